#include "database/roadrecords.h"

#include "database/connect.h"
#include "database/filesubs.h"
#include "database/newconct.h"
#include "database/openfamily.h"
#include "database/road.h"
#include "database/roadguard.h"

bool MarkPersonDeleted(OpenFamily& family, int p) {
    if (!family.isPersonNumber(p)) return false;
    PersonRecord r = StoredPerson(family, p);
    if (r.Deleted != 0) return true;
    r.PerNum = p;
    r.Deleted = -1;
    if (!WritePersonRecord(family, r)) return false;
    ++family.deletedCount;
    return true;
}

void TakeParentOutOfFamily(const Road& road, int parent) {
    OpenFamily& family = road.family();
    if (!family.isPersonNumber(parent)) return;
    // The family this road joined the parent to: the one the selected person
    // is a child in; when connecting, failing that, the first family naming
    // the parent as a partner.
    int m = FindChildFamily(family, family.selected.PerNum);
    const auto holds = [&family, parent](int k) {
        return family.isMarriageNumber(k) &&
               (family.marriages[k].Husband == parent || family.marriages[k].Wife == parent);
    };
    if (!holds(m)) {
        m = 0;
        if (road.connecting())
            for (int k = 1; k <= family.lastMarriageRecord() && m == 0; ++k)
                if (holds(k)) m = k;
    }
    if (m == 0) return;
    MarriageRecord& r = family.marriages[m];
    if (r.Husband == parent) r.Husband = 0;
    if (r.Wife == parent) r.Wife = 0;
    static_cast<void>(WriteMarriage(family, m, r));  // a failure stops the road (RoadGuard)
}

void RemoveRoadPerson(OpenFamily& family, int p) {
    if (!family.isPersonNumber(p)) return;
    if (!RemoveFromParents(family, p)) return;
    if (p == family.config.PersonCount) {
        --family.config.PersonCount;
        static_cast<void>(WriteConfig(family));  // a failure stops the road (RoadGuard)
    } else {
        static_cast<void>(MarkPersonDeleted(family, p));  // a failure stops the road (RoadGuard)
    }
}

bool DisconnectAddedPartner(const Road& road, int partner) {
    OpenFamily& family = road.family();
    const int me = family.selected.PerNum;
    const int m = family.selected.Sex.str() == u"F" ? FindMarriageIndex(family, partner, me)
                                                    : FindMarriageIndex(family, me, partner);
    if (!family.isMarriageNumber(m)) return false;
    if (m == road.addedPartnerCompleted) {
        // The selected person headed this record before the road and stays
        // the parent of its children.
        if (family.marriages[m].Husband == partner) family.marriages[m].Husband = 0;
        if (family.marriages[m].Wife == partner) family.marriages[m].Wife = 0;
    } else {
        family.marriages[m].Husband = 0;
        family.marriages[m].Wife = 0;
    }
    // A record older than the road gets back its own date and place too.
    // The record number is in range, so neither write can be refused.
    const bool written = m == road.addedPartnerCompleted
                             ? SaveMarriage(family, m, family.marriages[m], road.completedDetail).ok()
                             : static_cast<bool>(WriteMarriage(family, m, family.marriages[m]));
    if (!written) return false;
    if (family.selected.NumPartners > 0) --family.selected.NumPartners;
    for (const int p : {me, partner}) {
        PersonRecord r = StoredPerson(family, p);
        if (r.NumPartners > 0) --r.NumPartners;
        r.PerNum = p;
        if (!WritePersonRecord(family, r)) return false;
    }
    return true;
}
