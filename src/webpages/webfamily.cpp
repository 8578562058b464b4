/*
 * Reads the person and marriage-detail files once and indexes the family's marriage table, so that
 * each lookup the page writers make is an array read. open must run, and succeed, before any
 * lookup. The couple list it is given decides the page numbers: the couple at position k is page k
 * + 1. Person-indexed tables have a slot for each number 1 .. personCount with slot 0 unused,
 * while the decoded people sit at p - 1.
 */
#include "webpages/webfamily.h"

#include <algorithm>
#include <tuple>

#include "database/names.h"
#include "database/recordfile.h"

// Rows with a missing partner get no page. The trailing 0 marks the end, so the number of couples
// is the list's size less one.
QList<int> BuildCoupleList(const OpenFamily& family) {
    QList<int> couples;
    const int last = family.lastMarriageRecord();
    for (int m = 1; m <= last; ++m) {
        if (family.marriages[m].Husband > 0 && family.marriages[m].Wife > 0) couples.append(m);
    }
    couples.append(0);
    return couples;
}

namespace {

// One empty list is shared by every lookup for a number outside the family, so the reference
// handed back stays valid.
const QList<int>& noMarriages() {
    static const QList<int> none;
    return none;
}

}  // namespace

bool WebFamily::open(const QList<int>& coupleList) {
    m_unread.reset();
    // A negative stored count is taken as no persons.
    m_personCount = std::max<int>(m_family.config.PersonCount, 0);
    m_marriageCount = m_family.lastMarriageRecord();
    QByteArray records;
    // Both files are read the same way. The first that fails ends open with its failure kept,
    // before any table is built.
    for (const auto& [name, size, into] :
         {std::tuple{&files::Person, PersonRecord::kSize, &records},
          std::tuple{&files::MarriageDetail, MarriageDetailRecord::kSize, &m_details}}) {
        if (FileResult read = recordfile::readWhole(m_family.fileToRead(*name), size, *into, -1,
                                                    filereader::Missing::Fails);
            !read) {
            m_unread = std::move(read.failure());
            return false;
        }
    }
    // A record the file does not hold whole reads as a blank one.
    const qsizetype whole = std::min<qsizetype>(m_personCount, records.size() / PersonRecord::kSize);
    m_people.assign(size_t(m_personCount), PersonRecord());
    for (qsizetype k = 0; k < whole; ++k)
        m_people[size_t(k)] = PersonRecord::decode(records.constData() + k * PersonRecord::kSize);

    const auto persons = size_t(m_personCount) + 1;
    m_parentsFamily.assign(persons, 0);
    m_pageAsHusband.assign(persons, 0);
    m_pageAsWife.assign(persons, 0);
    m_pageAsChild.assign(persons, 0);
    m_asHusband.assign(persons, {});
    m_asWife.assign(persons, {});
    m_pageOfMarriage.assign(size_t(m_marriageCount) + 1, 0);

    // Goes in record order, so a child listed in several records gets the first of them as
    // parents' family.
    for (int m = 1; m <= m_marriageCount; ++m) {
        const MarriageRecord& r = marriage(m);
        if (isPerson(r.Husband)) m_asHusband[size_t(r.Husband)].append(m);
        if (isPerson(r.Wife)) m_asWife[size_t(r.Wife)].append(m);
        for (int i = 0; i < KidCount(r); ++i) {
            const int kid = r.Kids[size_t(i)];
            if (isPerson(kid) && m_parentsFamily[size_t(kid)] == 0) m_parentsFamily[size_t(kid)] = m;
        }
    }
    // The test k + 1 < size leaves out the trailing 0. For the list 3, 7, 0, marriage 3 is page 1
    // and marriage 7 page 2. A marriage, partner or child keeps only the first page found for it.
    for (int k = 0; k + 1 < coupleList.size(); ++k) {
        const int m = coupleList[k];
        if (m < 1 || m > m_marriageCount) continue;
        const int page = k + 1;
        if (m_pageOfMarriage[size_t(m)] == 0) m_pageOfMarriage[size_t(m)] = page;
        const MarriageRecord& r = marriage(m);
        if (isPerson(r.Husband) && m_pageAsHusband[size_t(r.Husband)] == 0)
            m_pageAsHusband[size_t(r.Husband)] = page;
        if (isPerson(r.Wife) && m_pageAsWife[size_t(r.Wife)] == 0) m_pageAsWife[size_t(r.Wife)] = page;
        for (int i = 0; i < KidCount(r); ++i) {
            const int kid = r.Kids[size_t(i)];
            if (isPerson(kid) && m_pageAsChild[size_t(kid)] == 0) m_pageAsChild[size_t(kid)] = page;
        }
    }
    return true;
}

const PersonRecord& WebFamily::person(int p) const {
    static const PersonRecord blank;
    // m_people has no slot 0, hence p - 1.
    return isPerson(p) ? m_people[size_t(p - 1)] : blank;
}

MarriageDetailRecord WebFamily::detail(int m) const {
    // Marriage 3 starts at 2 × kSize. A number outside the table, or one the file does not hold
    // whole, reads as a blank record.
    const qint64 offset = qint64(m - 1) * MarriageDetailRecord::kSize;
    if (m < 1 || m > m_marriageCount || offset + MarriageDetailRecord::kSize > m_details.size()) {
        return MarriageDetailRecord();
    }
    return MarriageDetailRecord::decode(m_details.constData() + offset);
}

// Guards every person-indexed table: any number outside 1 .. personCount gives 0.
int WebFamily::at(const std::vector<int>& v, int p) const {
    return isPerson(p) ? v[size_t(p)] : 0;
}

int WebFamily::father(int p) const {
    const int m = at(m_parentsFamily, p);
    return m ? marriage(m).Husband : 0;
}

int WebFamily::mother(int p) const {
    const int m = at(m_parentsFamily, p);
    return m ? marriage(m).Wife : 0;
}

int WebFamily::pageOfMarriage(int m) const {
    return m >= 1 && m <= m_marriageCount ? m_pageOfMarriage[size_t(m)] : 0;
}

int WebFamily::pageOfCouple(int husband, int wife) const {
    // Walks the husband's marriages in record order and skips one with the right wife but no page.
    // A husband outside the family has no marriages and gives 0.
    for (const int m : marriagesAsHusband(husband)) {
        if (marriage(m).Wife == wife) {
            if (const int page = pageOfMarriage(m)) return page;
        }
    }
    return 0;
}

int WebFamily::firstPageAsHusband(int p) const {
    return at(m_pageAsHusband, p);
}

int WebFamily::firstPageAsWife(int p) const {
    return at(m_pageAsWife, p);
}

int WebFamily::firstPageAsChild(int p) const {
    return at(m_pageAsChild, p);
}

const QList<int>& WebFamily::marriagesAsHusband(int p) const {
    return isPerson(p) ? m_asHusband[size_t(p)] : noMarriages();
}

const QList<int>& WebFamily::marriagesAsWife(int p) const {
    return isPerson(p) ? m_asWife[size_t(p)] : noMarriages();
}
