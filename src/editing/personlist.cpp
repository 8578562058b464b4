/*
 * Builds the text lines and sort keys for the person pick lists, and filters the family's person
 * records for a search or for connecting an existing person in a role. Each line from
 * PersonListLine ends with the person number right-aligned in five characters, which
 * PersonNumberOfLine reads back. CollectPersonList and CollectConnectCandidates both read records
 * 1 up to the smaller of the configured person count and the file's count into the shared
 * PersonRec, and stop at the first read that fails. Both depend on shared state set elsewhere:
 * SelectedRec, PartnerList, SiblingList, the AsMother/AsFather/AsPartner/AsChild/AsSibling flags,
 * the search texts and CancelFlag.
 */
#include "editing/personlist.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "database/connect.h"
#include "database/hooks.h"
#include "database/names.h"
#include "database/personfilereader.h"
#include "database/recordfile.h"
#include "database/vars.h"
#include "platform/core/dateparse.h"
#include "platform/core/text.h"

namespace {

// Person numbers are 16-bit on disk: tables indexed by them cover every such number.
constexpr int kNumbers = 32768;

const std::array<const char*, 12> kMonths = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                             "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// Men and women get different prefixes on their line; a record with any other sex letter gets
// none.
QString sexMarker(const PersonRecord& p) {
    if (p.Sex.str() == QLatin1String("M")) return QStringLiteral("\\1");
    if (p.Sex.str() == QLatin1String("F")) return QStringLiteral("\\2");
    return QString();
}

// The rows of PartnerList that belong to the selected person, row 0 (no
// partner) included, never beyond the list.
int partnerRows() {
    return std::clamp(int(SelectedRec.NumPartners), 0, limits::MaxPartners);
}

// The children of every couple of the selected person and a PartnerList
// partner, each couple's record found with the husband first.
std::vector<int> childrenOfPartners() {
    std::vector<int> children;
    const bool female = SelectedRec.Sex.str() == QLatin1String("F");
    const int me = SelectedRec.PerNum;
    for (int row = 0; row <= partnerRows(); ++row) {
        const int partner = PartnerList[row][1];
        // For a woman the marriage is looked up with the partner as husband. Row 0 is included; a
        // row whose lookup gives 0 adds no children.
        const int m = female ? FindMarriageIndex(partner, me) : FindMarriageIndex(me, partner);
        if (!m) continue;
        const MarriageRecord& r = MarIdx[m];
        for (int s = 0; s < KidCount(r); ++s) children.push_back(r.Kids[s]);
    }
    return children;
}

// For every person, the first and the last marriage record that lists him or
// her as a child: what GetFather, GetMother and ChildCountOfParents find, for
// all persons in one pass over the marriage table.
struct ChildFamilies {
    // Index of the lowest-numbered marriage record listing each person as a child; 0 for none.
    std::vector<int> first;
    // Index of the highest-numbered such record; a person listed in several records keeps the last
    // one here.
    std::vector<int> last;

    ChildFamilies() : first(kNumbers, 0), last(kNumbers, 0) {
        const int n = LastMarriageRecord();
        for (int k = 1; k <= n; ++k) {
            const MarriageRecord& r = MarIdx[k];
            for (int s = 0; s < KidCount(r); ++s) {
                const int kid = r.Kids[s];
                // Empty kid slots (numbers below 1) are skipped, so they never mark person 0.
                if (kid < 1) continue;
                if (!first[kid]) first[kid] = k;
                last[kid] = k;
            }
        }
    }
    bool hasParents(int p) const {
        const int k = valid(p) ? first[p] : 0;
        // A person counts as having parents only when the first marriage record listing them has a
        // husband or a wife set; a record with neither counts as no parents.
        return k && (MarIdx[k].Husband >= 1 || MarIdx[k].Wife >= 1);
    }
    int childCountOfParents(int p) const {
        const int k = valid(p) ? last[p] : 0;
        return k ? KidCount(MarIdx[k]) : 0;
    }

private:
    // Also keeps the tables from being read at a negative number or one beyond 32767.
    static bool valid(int p) { return p >= 1 && p < kNumbers; }
};

// The role flags are tested in order and the first one set decides. With no role flag set, every
// record passes.
bool candidateForRole(const PersonRecord& p, const ChildFamilies& families) {
    const QString& sex = p.Sex.str();
    if (AsMother) return sex == QLatin1String("F");
    if (AsFather) return sex == QLatin1String("M");
    // A partner must be of the opposite sex to the selected person; when the selected person's sex
    // is neither M nor F, nobody qualifies.
    if (AsPartner) {
        const QString& mine = SelectedRec.Sex.str();
        if (mine == QLatin1String("M")) return sex == QLatin1String("F");
        if (mine == QLatin1String("F")) return sex == QLatin1String("M");
        return false;
    }
    if (AsChild) return !families.hasParents(p.PerNum);
    // Worked example: a person with no parents has no marriage record as a child, so
    // childCountOfParents gives 0, which is below 2 and passes.
    if (AsSibling) return !families.hasParents(p.PerNum) && families.childCountOfParents(p.PerNum) < 2;
    return true;
}

bool matchesSearchTexts(const PersonRecord& p) {
    return NameBeginsWith(p.FamName, SearchFamilyName) && NameBeginsWith(p.GivenNames, SearchGivenNames);
}

}  // namespace

// ---- The person-list line -------------------------------------------------

QString PersonListLine(const PersonRecord& p) {
    const QChar tab = QLatin1Char('\t');
    // Pads to at least five characters, so right(5) gives, for 42, three spaces then "42". This is
    // the field PersonNumberOfLine reads back.
    const QString number = QString(5, QLatin1Char(' ')) + QString::number(p.PerNum);
    return sexMarker(p) + Trim(p.FamName) + tab + QLatin1Char(' ') + Trim(p.GivenNames) + tab + Trim(p.DOB) +
           tab + Trim(p.DOD) + tab + number.right(5);
}

QString frmSelectPerson_AddItemLine() {
    return PersonListLine(PersonRec);
}

int PersonNumberOfLine(const QString& line) {
    bool ok = false;
    // Any line whose last five characters are not a number gives 0.
    const int n = line.right(5).trimmed().toInt(&ok);
    return ok ? n : 0;
}

// ---- Orders ----------------------------------------------------------------

double BirthDateKey(const QString& dob) {
    const QString d = Trim(dob);
    // A fully parsed date becomes year*10000 + month*100 + day; for example 12 March 1850 gives
    // 18500312.
    if (const auto date = dateparse::parse(d))
        return date->year() * 10000.0 + date->month() * 100.0 + date->day();
    // When the last four characters read as a positive year, as in 1850, the key is 18500101, the
    // first of January of that year.
    const double year = Val(d.right(4));
    if (year > 0) return std::floor(year) * 10000.0 + 101;
    // The order of keys: 0 for a fully unknown date, 1 for text that is not recognised, 2 to 13
    // for a month name alone (Jan to Dec), and a date key for anything with a year.
    if (d == QLatin1String("? ??? ????")) return 0;
    for (int m = 0; m < 12; ++m)
        if (d.contains(QLatin1String(kMonths[m]), Qt::CaseInsensitive)) return m + 2;
    return 1;
}

// ---- Matching ------------------------------------------------------------------

bool NameBeginsWith(const QString& name, const QString& typed) {
    // The name is trimmed but the typed text is not, so a trailing space typed by the user must
    // also be in the name.
    return UCase(Trim(name)).startsWith(UCase(typed));
}

bool NamesEqual(const PersonRecord& p, const QString& family, const QString& given) {
    const QString f = UCase(Trim(family));
    const QString g = UCase(Trim(given));
    // Two empty search texts match nobody rather than everybody; otherwise only the non-empty ones
    // must equal the trimmed name, ignoring case.
    if (f.isEmpty() && g.isEmpty()) return false;
    if (!f.isEmpty() && UCase(Trim(p.FamName)) != f) return false;
    if (!g.isEmpty() && UCase(Trim(p.GivenNames)) != g) return false;
    return true;
}

// ---- The fills -----------------------------------------------------------------

QList<PersonListEntry> CollectPersonList(int order, bool search) {
    QList<PersonListEntry> entries;
    PersonFileReader file;
    const int last = std::min(int(Config.PersonCount), file.count());
    entries.reserve(std::max(last, 0));
    for (int n = 1; n <= last; ++n) {
        // A record that cannot be read ends the list; the entries gathered so far are still
        // returned.
        if (!file.readShown(n, PersonRec)) break;
        const PersonRecord& p = PersonRec;
        if (p.Deleted != 0) continue;
        if (search) {
            // A search never lists the selected person.
            if (p.PerNum == SelectedRec.PerNum) continue;
            // Precise search lists the persons the finder would have counted.
            const bool match =
                PreciseSearch ? NamesEqual(p, SearchFamilyName, SearchGivenNames) : matchesSearchTexts(p);
            if (!match) continue;
        }
        PersonListEntry e;
        e.line = PersonListLine(p);
        // Only the key for the chosen order is set; for the remaining orders, family name among
        // them, both keys keep their defaults.
        switch (order) {
            case OrderGivenNames:
                e.textKey = Trim(p.GivenNames);
                break;
            case OrderBirthDate:
                e.numericKey = BirthDateKey(p.DOB);
                break;
            case OrderNumber:
                e.numericKey = p.PerNum;
                break;
            default:
                break;
        }
        entries.append(std::move(e));
    }
    return entries;
}

bool IsPartnerOfCurrent(int p) {
    for (int row = 0; row <= partnerRows(); ++row)
        if (PartnerList[row][1] == p) return true;
    return false;
}

bool IsChildOfPartners(int p) {
    const std::vector<int> children = childrenOfPartners();
    return std::find(children.begin(), children.end(), p) != children.end();
}

// Returns false when CancelFlag is seen; lines then holds only the candidates found before it.
bool CollectConnectCandidates(QStringList& lines) {
    lines.clear();
    // What each record is tested against, worked out once for the pass: a
    // scan of the marriage table per record would make a large family crawl.
    const ChildFamilies families;
    // Sized like ChildFamilies so any person number from 1 to 32767 can be marked. The partners
    // (row 0 included), their children and the siblings are marked before the scan so none of them
    // is offered.
    std::vector<bool> excluded(kNumbers, false);
    auto exclude = [&excluded](int p) {
        if (p >= 1 && p < kNumbers) excluded[size_t(p)] = true;
    };
    for (int row = 0; row <= partnerRows(); ++row) exclude(PartnerList[row][1]);
    for (int child : childrenOfPartners()) exclude(child);
    for (int sibling : SiblingList) exclude(sibling);

    PersonFileReader file;
    const int last = std::min(int(Config.PersonCount), file.count());
    for (int n = 1; n <= last; ++n) {
        // Events are processed before each record so that a cancel request can set CancelFlag
        // during a long scan.
        mainWindow().processEvents();
        if (CancelFlag) return false;
        if (!file.readShown(n, PersonRec)) break;
        const PersonRecord& p = PersonRec;
        // Only records whose Deleted value is -1 are skipped here, while CollectPersonList skips
        // any non-zero value.
        if (!matchesSearchTexts(p) || p.Deleted == -1) continue;
        if (p.PerNum >= 1 && excluded[size_t(p.PerNum)]) continue;
        if (!candidateForRole(p, families)) continue;
        lines.append(PersonListLine(p));
    }
    return true;
}
