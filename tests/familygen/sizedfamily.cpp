#include "familygen/sizedfamily.h"

#include <algorithm>
#include <deque>

#include "database/names.h"
#include "familygen/familydraws.h"

namespace familygen {

namespace {

// Nobody is alive past this year.
constexpr int kThisYear = 2024;

class SizedFamily {
public:
    SizedFamily(quint32 seed, int persons) : m_draw(seed), m_size(persons) {}

    familyfile::Family make() {
        while (room()) {
            if (m_toLive.empty()) {
                // A founder, born early enough for a few generations.
                const int founder =
                    addPerson(familyName(m_draw), m_draw.oneIn(2), m_draw.between(1760, 1820));
                ownRecord(founder);
                m_toLive.push_back(founder);
            }
            const int p = m_toLive.front();
            m_toLive.pop_front();
            live(p);
        }
        finish();
        return std::move(m_family);
    }

private:
    struct Life {
        int born = 0;
        int died = 0;  // 0: alive
        bool man = false;
    };

    bool room(int persons = 1) const { return int(m_family.persons.size()) + persons <= m_size; }

    // A new person of the family name, with every kind of event for some.
    int addPerson(const QString& fam, bool man, int born) {
        const int k = int(m_family.persons.size()) + 1;
        const int span = m_draw.between(20, 95);
        const int died = born + span <= kThisYear ? born + span : 0;
        m_life.push_back({born, died, man});
        PersonRecord p;
        p.PerNum = qint16(k);
        p.FamName = fam;
        p.GivenNames = givenNames(m_draw);
        p.Sex = man ? QStringLiteral("M") : QStringLiteral("F");
        p.DOB = date(m_draw, born);
        if (died) p.DOD = date(m_draw, died);
        if (!m_draw.oneIn(4)) p.BirthPlace = place(m_draw, 50);
        if (m_draw.oneIn(2)) {
            p.Bap = QStringLiteral("Yes");
            p.DOBap = date(m_draw, born);
            p.Baptisplace = place(m_draw, 50);
        }
        if (died) {
            if (!m_draw.oneIn(3)) p.DeathPlace = place(m_draw, 50);
            if (m_draw.oneIn(2)) {
                p.InterDate = date(m_draw, died);
                p.InteredPlace = place(m_draw, 50);
            }
        } else {
            if (m_draw.oneIn(2)) p.CurrAddress = place(m_draw, 50);
            if (m_draw.oneIn(3)) p.Phone = QStringLiteral("+44 (0)20 7946 0958 extension 4471");
        }
        if (m_draw.oneIn(2)) p.Occupation = occupation(m_draw);
        if (m_draw.oneIn(3)) p.Source = QStringLiteral("Parish registers of St Mary Magdalene");
        // One in four has notes: the notes file's links reach about 1.4
        // million characters, which every note of the largest family must
        // fit in.
        const QString note = m_draw.oneIn(4) ? noteLines(m_draw) : QString();
        p.FirstNote = note.isEmpty() ? -1 : 1;
        m_family.persons.push_back(p);
        m_family.notes.push_back(note);
        return k;
    }

    const Life& life(int p) const { return m_life[size_t(p - 1)]; }
    Life& life(int p) { return m_life[size_t(p - 1)]; }

    // A record of the person's own, as a child of parents nobody recorded.
    void ownRecord(int p) {
        MarriageRecord r;
        r.NumKids = 1;
        r.Kids[0] = qint16(p);
        addRecord(r, MarriageDetailRecord());
    }

    int addRecord(MarriageRecord r, const MarriageDetailRecord& detail) {
        r.MarNum = qint16(m_family.marriages.size() + 1);
        m_family.marriages.push_back(r);
        m_family.details.push_back(detail);
        return r.MarNum;
    }

    int marry(int husband, int wife, int year, bool widowed) {
        MarriageRecord r;
        r.Husband = qint16(husband);
        r.Wife = qint16(wife);
        if (!widowed && m_draw.oneIn(12)) r.Divorced = -1;
        if (!r.Divorced && m_draw.oneIn(15)) r.NotMarried = -1;
        MarriageDetailRecord d;
        if (!r.NotMarried && !m_draw.oneIn(5)) d.MarriedDate = date(m_draw, std::min(year, kThisYear));
        if (!m_draw.oneIn(4)) d.MarriedAt = place(m_draw, 84);
        return addRecord(r, d);
    }

    // Up to `most` children of the couple, each to live a life of his own.
    void children(int m, int most, int year) {
        const MarriageRecord& r = m_family.marriages[size_t(m - 1)];
        const QString fam = m_family.persons[size_t(r.Husband - 1)].FamName.str().trimmed();
        for (int kids = m_draw.between(0, most), k = 0; k < kids && room(); ++k) {
            const bool man = m_draw.oneIn(2);
            const int child = addPerson(fam, man, std::min(year + 1 + 2 * k, kThisYear));
            MarriageRecord& couple = m_family.marriages[size_t(m - 1)];
            couple.Kids[size_t(couple.NumKids++)] = qint16(child);
            m_toLive.push_back(child);
        }
    }

    // A wife who was a widow when she married: her first husband, died
    // before the wedding, and their children.
    void earlierMarriage(int wife, int wedding) {
        if (!room()) return;
        const int first = addPerson(familyName(m_draw), true, life(wife).born - m_draw.between(0, 8));
        ownRecord(first);
        life(first).died =
            std::min(std::max(life(first).born + 18, wedding - m_draw.between(1, 5)), kThisYear);
        m_family.persons[size_t(first - 1)].DOD = date(m_draw, life(first).died);
        const int m = marry(first, wife, life(wife).born + m_draw.between(17, 24), true);
        children(m, 3, life(wife).born + 20);
    }

    // The partnerships of person p, in turn, each with its children.
    void live(int p) {
        const int kind = m_draw.between(1, 20);
        const int partners = kind <= 3 ? 0 : kind <= 15 ? 1 : kind <= 19 ? 2 : 3;
        int year = life(p).born + m_draw.between(19, 32);
        for (int i = 0; i < partners && room(); ++i) {
            const bool man = life(p).man;
            const int spouse = addPerson(familyName(m_draw), !man, life(p).born + m_draw.between(-5, 5));
            ownRecord(spouse);
            const bool widow = man && m_draw.oneIn(6);
            if (widow) earlierMarriage(spouse, year);
            const bool remarries = !man && i + 1 < partners;
            if (remarries) {
                // Her husband dies before she marries again.
                Life& husband = life(spouse);
                husband.died = std::min(year + m_draw.between(2, 15), kThisYear);
                m_family.persons[size_t(spouse - 1)].DOD = date(m_draw, husband.died);
            }
            const int m = man ? marry(p, spouse, year, false) : marry(spouse, p, year, i > 0);
            children(m, 6, year);
            year = remarries ? life(spouse).died + m_draw.between(1, 4) : year + m_draw.between(3, 12);
        }
    }

    // The counts, each person's partnerships, the current person.
    void finish() {
        familyfile::Family& f = m_family;
        f.PersonCount = int(f.persons.size());
        f.MarriageCount = int(f.marriages.size());
        f.CurrentPerson = f.PersonCount > 0 ? 1 : 0;
        for (const MarriageRecord& r : f.marriages) {
            if (r.Husband == 0 || r.Wife == 0) continue;
            ++f.persons[size_t(r.Husband - 1)].NumPartners;
            ++f.persons[size_t(r.Wife - 1)].NumPartners;
        }
        if (f.MarriageCount > limits::MaxMarriages) qFatal("the generated family has too many marriages");
    }

    Draws m_draw;
    int m_size = 0;
    familyfile::Family m_family;
    std::vector<Life> m_life;
    // Persons whose partnerships are still to be drawn, oldest first.
    std::deque<int> m_toLive;
};

}  // namespace

familyfile::Family sizedFamily(quint32 seed, int persons) {
    return SizedFamily(seed, std::clamp(persons, 1, limits::MaxPersons)).make();
}

}  // namespace familygen
