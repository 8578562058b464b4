#include "database/roadrecords.h"

#include "database/connect.h"
#include "database/filesubs.h"
#include "database/newconct.h"
#include "database/road.h"
#include "database/roadguard.h"
#include "database/vars.h"

bool MarkPersonDeleted(int p) {
    if (!IsPersonNumber(p)) return false;
    PersonRecord r = StoredPerson(p);
    if (r.Deleted != 0) return true;
    r.PerNum = p;
    r.Deleted = -1;
    if (!WritePersonRecord(r)) return false;
    ++DeletedCount;
    return true;
}

void TakeParentOutOfFamily(const Road& road, int parent) {
    if (!IsPersonNumber(parent)) return;
    // The family this road joined the parent to: the one the selected person
    // is a child in; when connecting, failing that, the first family naming
    // the parent as a partner.
    int m = FindChildFamily(SelectedRec.PerNum);
    const auto holds = [parent](int k) {
        return IsMarriageNumber(k) && (MarIdx[k].Husband == parent || MarIdx[k].Wife == parent);
    };
    if (!holds(m)) {
        m = 0;
        if (road.connecting())
            for (int k = 1; k <= LastMarriageRecord() && m == 0; ++k)
                if (holds(k)) m = k;
    }
    if (m == 0) return;
    MarriageRecord& r = MarIdx[m];
    if (r.Husband == parent) r.Husband = 0;
    if (r.Wife == parent) r.Wife = 0;
    static_cast<void>(WriteMarriage(m, r));  // a failure stops the road (RoadGuard)
}

void RemoveRoadPerson(int p) {
    if (!IsPersonNumber(p)) return;
    RemoveFromParents(p);
    if (RoadGuard::failed()) return;
    if (p == Config.PersonCount) {
        --Config.PersonCount;
        static_cast<void>(WriteConfig());  // a failure stops the road (RoadGuard)
    } else {
        MarkPersonDeleted(p);
    }
}

bool DisconnectAddedPartner(const Road& road, int partner) {
    const int me = SelectedRec.PerNum;
    const int m =
        SelectedRec.Sex.str() == u"F" ? FindMarriageIndex(partner, me) : FindMarriageIndex(me, partner);
    if (!IsMarriageNumber(m)) return false;
    if (m == road.addedPartnerCompleted) {
        // The selected person headed this record before the road and stays
        // the parent of its children.
        if (MarIdx[m].Husband == partner) MarIdx[m].Husband = 0;
        if (MarIdx[m].Wife == partner) MarIdx[m].Wife = 0;
    } else {
        MarIdx[m].Husband = 0;
        MarIdx[m].Wife = 0;
    }
    // A record older than the road gets back its own date and place too.
    // The record number is in range, so neither write can be refused.
    const bool written = m == road.addedPartnerCompleted
                             ? SaveMarriage(m, MarIdx[m], road.completedDetail).ok()
                             : static_cast<bool>(WriteMarriage(m, MarIdx[m]));
    if (!written) return false;
    if (SelectedRec.NumPartners > 0) --SelectedRec.NumPartners;
    for (const int p : {me, partner}) {
        PersonRecord r = StoredPerson(p);
        if (r.NumPartners > 0) --r.NumPartners;
        r.PerNum = p;
        if (!WritePersonRecord(r)) return false;
    }
    return true;
}
