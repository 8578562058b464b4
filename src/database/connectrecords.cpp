#include "database/connectrecords.h"

#include <algorithm>

#include "database/connect.h"
#include "database/filesubs.h"
#include "database/newconct.h"
#include "database/roadrecords.h"
#include "database/vars.h"
#include "platform/core/text.h"

bool RaisePartnerCount(int p) {
    PersonRecord rec = StoredPerson(p);
    if (rec.PerNum != p) return false;
    ++rec.NumPartners;
    if (p == SelectedRec.PerNum) SelectedRec.NumPartners = rec.NumPartners;
    return WritePersonRecord(rec);
}

bool RetireUnknownPerson(int u) {
    if (!IsPersonNumber(u)) return false;
    if (CountMarriagesOf(u) > 0) {
        // Still a husband or wife elsewhere: he or she stays, one partnership fewer.
        PersonRecord rec = StoredPerson(u);
        if (rec.NumPartners <= 0) return true;
        --rec.NumPartners;
        return WritePersonRecord(rec);
    }
    bool ok = true;
    if (FindParentsFamily(u)) ok = RemoveFromParents(u);
    MarkPersonDeleted(u);
    return ok;
}

int CoupleRecord(int a, int b, bool aIsHusband) {
    const int m = aIsHusband ? FindMarriageIndex(a, b) : FindMarriageIndex(b, a);
    if (m) return m;
    return aIsHusband ? FindMarriageIndex(b, a) : FindMarriageIndex(a, b);
}

QString ListSequenceRow(int place, int p) {
    const PersonRecord r = StoredPerson(p);
    const QChar tab = QLatin1Char('\t');
    return Str(place) + tab + r.GivenNames.str() + tab + r.DOB.str() + tab + r.DOD.str() + tab + Str(p);
}

QStringList ChildSequenceRows(int m) {
    QStringList rows;
    if (IsMarriageNumber(m)) {
        const MarriageRecord& r = MarIdx[m];
        for (int k = 0; k < KidCount(r); ++k) rows.append(ListSequenceRow(k + 1, r.Kids[k]));
    }
    rows.append(QStringLiteral(" "));
    return rows;
}
