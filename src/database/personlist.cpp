#include "database/personlist.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include <QDate>

#include "database/connect.h"
#include "database/dates.h"
#include "database/files.h"
#include "database/names.h"
#include "database/personfilereader.h"
#include "database/recordfile.h"
#include "database/vars.h"
#include "platform/core/dateparse.h"
#include "platform/core/text.h"

namespace {

// Person numbers are 16-bit on disk: tables indexed by them cover every such number.
constexpr int kNumbers = 32768;
// The birth-date key of a date in year 1 with no day known.
constexpr double kYearOneKey = 1 * 10000.0 + 101;

const std::array<const char*, 12> kLowerMonths = {"jan", "feb", "mar", "apr", "may", "jun",
                                                  "jul", "aug", "sep", "oct", "nov", "dec"};

QString sexMarker(const PersonRecord& p) {
    if (p.Sex.str() == QLatin1String("M")) return QStringLiteral("\\1");
    if (p.Sex.str() == QLatin1String("F")) return QStringLiteral("\\2");
    return QString();
}

// The rows of the selected person's partner list that count, row 0 (no
// partner) included, never beyond the list.
int partnerRows(const OpenFamily& family) {
    return std::clamp(int(family.selected.NumPartners), 0, limits::MaxPartners);
}

// The children of every couple of the selected person and a listed
// partner, each couple's record found with the husband first.
std::vector<int> childrenOfPartners(const OpenFamily& family, const PartnerList& partners) {
    std::vector<int> children;
    const bool female = family.selected.Sex.str() == QLatin1String("F");
    const int me = family.selected.PerNum;
    for (int row = 0; row <= partnerRows(family); ++row) {
        const int partner = partners[row].partner;
        const int m =
            female ? FindMarriageIndex(family, partner, me) : FindMarriageIndex(family, me, partner);
        if (!m) continue;
        const MarriageRecord& r = family.marriages[m];
        for (int s = 0; s < KidCount(r); ++s) children.push_back(r.Kids[s]);
    }
    return children;
}

// For every person, the first and the last marriage record that lists him or
// her as a child: what GetFather, GetMother and ChildCountOfParents find, for
// all persons in one pass over the marriage table.
struct ChildFamilies {
    const MarriageTable& marriages;
    std::vector<int> first;
    std::vector<int> last;

    explicit ChildFamilies(const OpenFamily& family)
        : marriages(family.marriages), first(kNumbers, 0), last(kNumbers, 0) {
        const int n = family.lastMarriageRecord();
        for (int k = 1; k <= n; ++k) {
            const MarriageRecord& r = marriages[k];
            for (int s = 0; s < KidCount(r); ++s) {
                const int kid = r.Kids[s];
                if (kid < 1) continue;
                if (!first[kid]) first[kid] = k;
                last[kid] = k;
            }
        }
    }
    bool hasParents(int p) const {
        const int k = valid(p) ? first[p] : 0;
        return k && (marriages[k].Husband >= 1 || marriages[k].Wife >= 1);
    }
    int childCountOfParents(int p) const {
        const int k = valid(p) ? last[p] : 0;
        return k ? KidCount(marriages[k]) : 0;
    }

private:
    static bool valid(int p) { return p >= 1 && p < kNumbers; }
};

// A stored text field without its leading and trailing blanks.
QByteArrayView storedField(const char* record, int offset, int width) {
    qsizetype b = 0, e = width;
    const char* f = record + offset;
    while (b < e && f[b] == ' ') ++b;
    while (e > b && f[e - 1] == ' ') --e;
    return QByteArrayView(f + b, e - b);
}

// PersonListLine made from a stored record: the line's length is known
// before it is made, so each line is one allocation and every character one
// table lookup.
class StoredLineBuilder {
public:
    StoredLineBuilder() {
        for (int b = 0; b < 256; ++b) {
            m_plain[size_t(b)] = text::cp1252ToChar(static_cast<unsigned char>(b));
            // What the shown record's family name holds: UCase of the character.
            m_family[size_t(b)] =
                UCaseFamname ? UCase(QString(m_plain[size_t(b)])).at(0) : m_plain[size_t(b)];
        }
    }

    QString line(const char* p) const {
        const char sex = p[personat::kSex];
        const int marker = sex == 'M' || sex == 'F' ? 2 : 0;
        const QByteArrayView fam = storedField(p, personat::kFamName, 20);
        const QByteArrayView given = storedField(p, personat::kGivenNames, 30);
        const QByteArrayView dob = storedField(p, personat::kDOB, 12);
        const QByteArrayView dod = storedField(p, personat::kDOD, 12);
        const qsizetype length =
            marker + fam.size() + 2 + given.size() + 1 + dob.size() + 1 + dod.size() + 1 + 5;
        QString out(length, Qt::Uninitialized);
        QChar* d = out.data();
        if (marker) {
            *d++ = u'\\';
            *d++ = sex == 'M' ? u'1' : u'2';
        }
        d = put(d, fam, m_family);
        *d++ = u'\t';
        *d++ = u' ';
        d = put(d, given, m_plain);
        *d++ = u'\t';
        d = put(d, dob, m_plain);
        *d++ = u'\t';
        d = put(d, dod, m_plain);
        *d++ = u'\t';
        // The number right-aligned in the last five characters.
        char digits[16];
        const int n = std::snprintf(digits, sizeof digits, "%5d", int(bytes::get16(p, personat::kPerNum)));
        for (int i = n - 5; i < n; ++i) *d++ = QChar(char16_t(digits[i]));
        return out;
    }

    QString text(QByteArrayView s) const {
        QString out(s.size(), Qt::Uninitialized);
        put(out.data(), s, m_plain);
        return out;
    }

private:
    static QChar* put(QChar* d, QByteArrayView s, const std::array<QChar, 256>& table) {
        for (const char c : s) *d++ = table[static_cast<unsigned char>(c)];
        return d;
    }

    std::array<QChar, 256> m_plain;
    std::array<QChar, 256> m_family;
};

// BirthDateKey of a stored, trimmed birth date. The stored form "d mmm yyyy"
// is read here from the bytes; anything else goes the long way.
double storedBirthDateKey(QByteArrayView dob) {
    auto digit = [&](qsizetype i) { return dob[i] >= '0' && dob[i] <= '9'; };
    auto letter = [&](qsizetype i) {
        const char c = dob[i];
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    };
    const qsizetype n = dob.size();
    const qsizetype dayDigits = n == 10 ? 1 : n == 11 ? 2 : 0;
    if (dayDigits && digit(0) && (dayDigits == 1 || digit(1)) && dob[dayDigits] == ' ' &&
        letter(dayDigits + 1) && letter(dayDigits + 2) && letter(dayDigits + 3) &&
        dob[dayDigits + 4] == ' ' && digit(n - 4) && digit(n - 3) && digit(n - 2) && digit(n - 1)) {
        const int day = dayDigits == 1 ? dob[0] - '0' : (dob[0] - '0') * 10 + (dob[1] - '0');
        const int year = (dob[n - 4] - '0') * 1000 + (dob[n - 3] - '0') * 100 + (dob[n - 2] - '0') * 10 +
                         (dob[n - 1] - '0');
        char name[3];
        for (int i = 0; i < 3; ++i) name[i] = char(dob[dayDigits + 1 + i] | 0x20);
        int month = 0;
        for (int m = 0; m < 12; ++m)
            if (std::memcmp(name, kLowerMonths[size_t(m)], 3) == 0) month = m + 1;
        if (month && year >= 100 && QDate::isValid(year, month, day))
            return year * 10000.0 + month * 100.0 + day;
    }
    return BirthDateKey(text::fromCp1252(dob.data(), dob.size()));
}

bool candidateForRole(const OpenFamily& family, RelativeRole role, const PersonRecord& p,
                      const ChildFamilies& families) {
    const QString& sex = p.Sex.str();
    if (role == RelativeRole::Mother) return sex == QLatin1String("F");
    if (role == RelativeRole::Father) return sex == QLatin1String("M");
    if (role == RelativeRole::Partner) {
        const QString& mine = family.selected.Sex.str();
        if (mine == QLatin1String("M")) return sex == QLatin1String("F");
        if (mine == QLatin1String("F")) return sex == QLatin1String("M");
        return false;
    }
    if (role == RelativeRole::Child) return !families.hasParents(p.PerNum);
    if (role == RelativeRole::Sibling)
        return !families.hasParents(p.PerNum) && families.childCountOfParents(p.PerNum) < 2;
    return true;
}

bool matchesSearchTexts(const PersonRecord& p, const PersonSearch& search) {
    return NameBeginsWith(p.FamName, search.familyName) && NameBeginsWith(p.GivenNames, search.givenNames);
}

}  // namespace

// ---- The person-list line -------------------------------------------------

QString PersonListLine(const PersonRecord& p) {
    const QChar tab = QLatin1Char('\t');
    const QString number = QString(5, QLatin1Char(' ')) + QString::number(p.PerNum);
    return sexMarker(p) + Trim(p.FamName) + tab + QLatin1Char(' ') + Trim(p.GivenNames) + tab + Trim(p.DOB) +
           tab + Trim(p.DOD) + tab + number.right(5);
}

int PersonNumberOfLine(const QString& line) {
    bool ok = false;
    const int n = line.right(5).trimmed().toInt(&ok);
    return ok ? n : 0;
}

// ---- Orders ----------------------------------------------------------------

double BirthDateKey(const QString& dob) {
    const QString d = Trim(dob);
    if (const auto date = dateparse::parse(d))
        return date->year() * 10000.0 + date->month() * 100.0 + date->day();
    // Years before Christ come after the dates without a year and before
    // year 1, in their order.
    if (const auto year = DateListYear(d)) {
        if (*year <= 0) return kYearOneKey - 1 + double(*year) / 10000;
        return double(*year) * 10000.0 + 101;
    }
    if (d == UnknownDate) return 0;
    for (int m = 0; m < 12; ++m)
        if (d.contains(QLatin1String(kLowerMonths[size_t(m)]), Qt::CaseInsensitive)) return m + 2;
    return 1;
}

// ---- Matching ------------------------------------------------------------------

bool NameBeginsWith(const QString& name, const QString& typed) {
    return UCase(Trim(name)).startsWith(UCase(typed));
}

bool NamesEqual(const PersonRecord& p, const QString& family, const QString& given) {
    const QString f = UCase(Trim(family));
    const QString g = UCase(Trim(given));
    if (f.isEmpty() && g.isEmpty()) return false;
    if (!f.isEmpty() && UCase(Trim(p.FamName)) != f) return false;
    if (!g.isEmpty() && UCase(Trim(p.GivenNames)) != g) return false;
    return true;
}

// ---- The fills -----------------------------------------------------------------

QList<PersonListEntry> CollectPersonList(const OpenFamily& family, int order,
                                         const std::optional<PersonSearch>& typedSearch,
                                         std::optional<FileFailure>* unread) {
    QList<PersonListEntry> entries;
    const std::optional<PersonSearch> search =
        typedSearch ? std::optional(typedSearch->inStoredLetters()) : std::nullopt;
    // The whole person file in one read; a line is made straight from a
    // record's bytes, and only a record the search must look at is decoded.
    QByteArray file;
    const QString path = family.fileToRead(files::Person);
    if (path.isEmpty()) return entries;
    if (FileResult read = recordfile::readWhole(path, PersonRecord::kSize, file); !read) {
        if (unread) *unread = read.failure();
        return entries;
    }
    const int last = int(std::min<qsizetype>(family.config.PersonCount, file.size() / PersonRecord::kSize));
    entries.reserve(std::max(last, 0));
    const StoredLineBuilder builder;
    for (int n = 1; n <= last; ++n) {
        const char* p = file.constData() + qsizetype(n - 1) * PersonRecord::kSize;
        if (bytes::get16(p, personat::kDeleted) != 0) continue;
        if (search) {
            if (bytes::get16(p, personat::kPerNum) == family.selected.PerNum) continue;
            PersonRecord shown = PersonRecord::decode(p);
            if (UCaseFamname) shown.FamName = UCase(shown.FamName);
            // Precise search lists the persons the finder would have counted.
            const bool match = search->precise ? NamesEqual(shown, search->familyName, search->givenNames)
                                               : matchesSearchTexts(shown, *search);
            if (!match) continue;
        }
        PersonListEntry e;
        e.line = builder.line(p);
        switch (order) {
            case OrderGivenNames:
                e.textKey = builder.text(storedField(p, personat::kGivenNames, 30));
                break;
            case OrderBirthDate:
                e.numericKey = storedBirthDateKey(storedField(p, personat::kDOB, 12));
                break;
            case OrderNumber:
                e.numericKey = bytes::get16(p, personat::kPerNum);
                break;
            default:
                break;
        }
        entries.append(std::move(e));
    }
    return entries;
}

bool CollectConnectCandidates(const OpenFamily& family, RelativeRole role, const PersonSearch& typedSearch,
                              QStringList& lines, const std::function<bool()>& goOn,
                              std::optional<FileFailure>* unread) {
    lines.clear();
    const PersonSearch search = typedSearch.inStoredLetters();
    // What each record is tested against, worked out once for the pass: a
    // scan of the marriage table per record would make a large family crawl.
    const ChildFamilies families(family);
    std::vector<bool> excluded(kNumbers, false);
    auto exclude = [&excluded](int p) {
        if (p >= 1 && p < kNumbers) excluded[size_t(p)] = true;
    };
    const PartnerList partners = PartnersOfSelected(family);
    for (int row = 0; row <= partnerRows(family); ++row) exclude(partners[row].partner);
    for (int child : childrenOfPartners(family, partners)) exclude(child);
    for (int sibling : SiblingsOf(family, family.selected.PerNum)) exclude(sibling);

    PersonFileReader file(family);
    const int last = std::min(int(family.config.PersonCount), file.count());
    // One record for the whole pass: each read overwrites all of it.
    PersonRecord p;
    for (int n = 1; n <= last; ++n) {
        if (goOn && !goOn()) return false;
        const recordfile::Read read = file.read(n, p);
        if (read == recordfile::Read::Failed) {
            lines.clear();
            if (unread) *unread = file.lastFailure();
            return false;
        }
        if (read != recordfile::Read::Ok) break;
        if (UCaseFamname) p.FamName = UCase(p.FamName);
        if (!matchesSearchTexts(p, search) || p.Deleted == -1) continue;
        if (p.PerNum >= 1 && excluded[size_t(p.PerNum)]) continue;
        if (!candidateForRole(family, role, p, families)) continue;
        lines.append(PersonListLine(p));
    }
    return true;
}
