/*
 * Wraps the open family's marriage table and a record reader. It builds a per-person list of
 * marriages once, in the constructor, and checks every person and marriage number against the
 * counts it records there.
 */
#include "print/charts/chartrecords.h"

#include <algorithm>

#include "database/names.h"
#include "database/vars.h"
#include "platform/core/text.h"

ChartRecords::ChartRecords(const OpenFamily& family) : m_marriages(family.marriages), m_files(family) {
    // Person numbers above limits::MaxPersons are treated as outside the file.
    m_personCount = std::min(m_files.personCount(), limits::MaxPersons);
    m_marriageCount = family.lastMarriageRecord();

    m_marriagesOf.resize(m_personCount + 1);
    for (int m = 1; m <= m_marriageCount; ++m) {
        const MarriageRecord& r = m_marriages[m];
        if (isPerson(r.Husband)) m_marriagesOf[r.Husband].append(m);
        // A record naming the same person as husband and wife is listed only once for that person.
        if (isPerson(r.Wife) && r.Wife != r.Husband) m_marriagesOf[r.Wife].append(m);
    }
}

bool ChartRecords::person(int n, PersonRecord& out) {
    if (!isPerson(n) || !m_files.person(n, out)) return false;
    if (UCaseFamname) out.FamName = UCase(out.FamName);
    return true;
}

bool ChartRecords::marriageDetail(int m, MarriageDetailRecord& out) {
    return m_files.marriageDetail(m, out);
}

const QList<int>& ChartRecords::marriagesOf(int p) const {
    static const QList<int> none;
    return isPerson(p) ? m_marriagesOf[p] : none;
}

int ChartRecords::partnerIn(int m, int p) const {
    if (!isMarriage(m)) return 0;
    const MarriageRecord& r = m_marriages[m];
    // When p is neither partner, the wife is returned.
    return r.Wife == p ? r.Husband : r.Wife;
}

QList<int> ChartRecords::childrenOf(int m) const {
    QList<int> out;
    if (!isMarriage(m)) return out;
    const MarriageRecord& r = m_marriages[m];
    const int kids = KidCount(r);
    // Only the first KidCount slots are read; any slots after them are ignored.
    for (int k = 0; k < kids; ++k) {
        if (isPerson(r.Kids[size_t(k)])) out.append(r.Kids[size_t(k)]);
    }
    return out;
}
