// Feeds arbitrary text to the GEDCOM date reader and fitter as the value of
// one DATE line, and checks what it stores: never wider than the family's
// date field, a date of which nothing fits stored as the unknown date, and
// a date that names a year read back, by the readers the family's lists, ages
// and time line use, as one of the years it names. The same text taken as a
// stored date goes out as a GEDCOM 5.5.1 date that comes back as the same
// date (geddates::SameDateMeaning).

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <set>
#include <vector>

#include <QDate>
#include <QString>

#include "database/dates.h"
#include "gedcom/geddates.h"
#include "platform/core/dateparse.h"
#include "platform/core/text.h"

namespace {

constexpr int kDateWidth = 12;
// The longest year of the calendars; a year of three or four digits is a
// year whatever stands around it, where a shorter number may be a day.
constexpr int kMaxYearDigits = 4;
constexpr int kLongYearDigits = 3;
// An age counted to a death after every year of four digits reads the
// birth year back.
const QString kFarDeath = QStringLiteral("31 Dec 9999");
constexpr int kFarDeathYear = 9999;

bool isDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

struct Run {
    qsizetype start = 0, end = 0;  // [start, end) in the text
    long long value = 0;
};

bool isEra(const QString& bareWord) {
    return bareWord == u"bc" || bareWord == u"b.c" || bareWord == u"bce" || bareWord == u"b.c.e";
}

bool isYearNumber(const QString& s) {
    if (s.isEmpty() || s.size() > kMaxYearDigits) return false;
    for (QChar c : s)
        if (!isDigit(c)) return false;
    return true;
}

// A word that may stand between a year and the era that covers it: a word
// joining alternatives or a range, or another year of up to four digits,
// perhaps with a second year after a "-" or a "/".
bool joinsYearsOnly(const QString& bareWord) {
    if (bareWord == u"or" || bareWord == u"and" || bareWord == u"to" || bareWord == u"&") return true;
    const qsizetype mark = std::max(bareWord.indexOf(u'-'), bareWord.indexOf(u'/'));
    if (mark < 0) return isYearNumber(bareWord);
    return isYearNumber(bareWord.left(mark)) && isYearNumber(bareWord.mid(mark + 1));
}

// Whether an era covers the year that ends at position at: an era written
// once covers every year of the date, so one follows it past only other
// years and the words that join them ("1850 BC", "1183 or 1185 BC", "44
// BC/43 BC", an era written against the next year); and whether any word
// after it is an era, which may or may not be the year's ("1850 or MAR 1851
// BC").
struct EraAfter {
    bool covers = false, later = false;
};

EraAfter eraAfter(const QString& text, qsizetype at) {
    EraAfter era;
    qsizetype end = text.indexOf(u' ', at);
    if (end < 0) end = text.size();
    // The rest of the year's own word: nothing, or a second year after a "/".
    const QString own = text.mid(at, end - at);
    bool joined = own.isEmpty() || (own.startsWith(u'/') && isYearNumber(own.mid(1)));
    const QStringList words = text.mid(end).split(u' ', Qt::SkipEmptyParts);
    for (const QString& word : words) {
        QString bare = geddates::BareWord(word);
        // "bc/43": the era, then the year it is written against.
        if (const qsizetype slash = bare.indexOf(u'/');
            slash > 0 && isEra(geddates::BareWord(QStringView(bare).first(slash)))) {
            era.later = true;
            era.covers = era.covers || joined;
            bare = geddates::BareWord(QStringView(bare).sliced(slash + 1));
        }
        if (isEra(bare)) {
            era.later = true;
            era.covers = era.covers || joined;
        }
        joined = joined && joinsYearsOnly(bare);
    }
    return era;
}

// The years a text names, as a reader of the text would take them: every
// number of up to four digits, but a number of one or two digits only when
// no year of three or four digits comes before the text's first "or" (else
// it is a day, or a number beside the date); a number of one or two digits
// written after a year and a "/", "or" or dash ("1700/01", "1030 or 36",
// "1850-56") is that year's later year written short, and so may be a
// shorter number after a "/" ("1519/520"). A year an era covers is a year
// before Christ, counted back from year 1; one with an era further on that
// may not be its own may be either.
struct Written {
    std::set<long long> years;
    bool namesLongYear = false;
};

Written yearsWritten(const QString& value) {
    QString lower = value.toLower();
    for (QChar& c : lower)
        if (c.unicode() < 32) c = u' ';
    std::vector<Run> runs;
    for (qsizetype i = 0; i < lower.size();) {
        if (!isDigit(lower[i])) {
            ++i;
            continue;
        }
        Run r{i, i, 0};
        while (r.end < lower.size() && isDigit(lower[r.end])) {
            if (r.end - r.start < 9) r.value = r.value * 10 + (lower[r.end].unicode() - u'0');
            ++r.end;
        }
        runs.push_back(r);
        i = r.end;
    }
    qsizetype firstOr = lower.size();
    for (qsizetype at = lower.indexOf(QStringLiteral("or")); at >= 0;
         at = lower.indexOf(QStringLiteral("or"), at + 1)) {
        const bool wordStart = at == 0 || !lower[at - 1].isLetter();
        const bool wordEnd = at + 2 >= lower.size() || !lower[at + 2].isLetter();
        if (wordStart && wordEnd) {
            firstOr = at;
            break;
        }
    }
    Written w;
    bool longBeforeOr = false;
    for (const Run& r : runs) {
        const qsizetype digits = r.end - r.start;
        if (digits >= kLongYearDigits && digits <= kMaxYearDigits) {
            w.namesLongYear = true;
            if (r.start < firstOr) longBeforeOr = true;
        }
    }
    auto add = [&](long long year, qsizetype end) {
        const EraAfter era = eraAfter(lower, end);
        if (!era.covers) w.years.insert(year);
        if (era.later) w.years.insert(1 - year);
    };
    for (size_t i = 0; i < runs.size(); ++i) {
        const Run& r = runs[i];
        const qsizetype digits = r.end - r.start;
        if (digits > kMaxYearDigits) continue;
        if (i > 0) {
            const Run& before = runs[i - 1];
            const qsizetype beforeDigits = before.end - before.start;
            const QString gap = lower.mid(before.end, r.start - before.end);
            const QString between = gap.trimmed();
            // A dual year is one word ("1700/01"): after "1700/ 2" the 2
            // stands alone.
            const bool dual = gap == u"/";
            const bool shortLater = digits < kLongYearDigits &&
                                    (dual || between == u"or" || between == u"-" || between == u"\u2013");
            if (beforeDigits >= kLongYearDigits && beforeDigits <= kMaxYearDigits &&
                (shortLater || (dual && digits < beforeDigits))) {
                long long scale = 1;
                for (qsizetype d = 0; d < digits; ++d) scale *= 10;
                long long later = before.value / scale * scale + r.value;
                if (later <= before.value) later += scale;
                add(later, r.end);
                if (shortLater) continue;
            }
        }
        if (digits < kLongYearDigits && longBeforeOr) continue;
        add(r.value, r.end);
    }
    return w;
}

// What the family's own readers read from a stored date: the lists' year,
// the ages' year, the full date of the ages, the order checks and the time
// line. Each reading present must be one of the years written; when the
// text names a year, the lists and the ages must read one.
bool readsAYearWritten(const QString& value, const QString& stored) {
    const Written written = yearsWritten(value);
    auto isWritten = [&](long long year) { return written.years.count(year) > 0; };
    const QString field = FixedWidth(stored, kDateWidth);

    const std::optional<long long> ageYear = DateYearValue(field);
    const std::optional<long long> listYear = DateListYear(field);
    if (ageYear && !isWritten(*ageYear)) return false;
    if (listYear && !isWritten(*listYear)) return false;

    const std::optional<QDate> full = dateparse::parse(Trim(field));
    if (full && !isWritten(full->year())) return false;
    const QString key = TimeLineDateKey(field);
    if (!key.isEmpty() && !isWritten(key.left(kMaxYearDigits).toLongLong())) return false;

    // The age between two dates reads the year as a whole number.
    std::optional<long long> approxYear;
    const QString age = AgeText(field, kFarDeath);
    if (age.endsWith(QStringLiteral(" (approx.)"))) {
        approxYear = kFarDeathYear - Val(age);
        if (!isWritten(*approxYear)) return false;
    }

    if (written.namesLongYear) {
        if (!ageYear || !listYear) return false;
        if (!full && !approxYear) return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // A DATE line is one line of a file; longer inputs only slow the search.
    if (size > 512) return 0;
    const QString value = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    const geddates::FittedDate fitted = geddates::FitDate(value, kDateWidth);
    if (fitted.text.size() > kDateWidth) std::abort();
    if (fitted.fit == geddates::Fit::LeftOut && fitted.text != UnknownDate) std::abort();
    // A value the export writes for a stored date comes back as that text,
    // whatever year it reads as: it is the family's own date.
    const QString exported = geddates::DateFromGedcom(value);
    if (!exported.isEmpty() && fitted.text != exported) std::abort();
    // Any other date that is stored at all reads back as one of its years:
    // the lists sort by it, and the ages and the time line count from it.
    if (exported.isEmpty() && fitted.fit != geddates::Fit::LeftOut && !readsAYearWritten(value, fitted.text))
        std::abort();
    // The same text as a stored date, as the date box or an import may have
    // left it (control characters are blanks in stored dates): the export
    // writes a GEDCOM 5.5.1 date that the import reads back as the same date.
    QString stored = value.left(kDateWidth);
    for (QChar& c : stored)
        if (c.unicode() < 32) c = u' ';
    if (!Trim(stored).isEmpty()) {
        const QString written = geddates::DateForGedcom(stored);
        if (!geddates::IsGedcomDateValue(written)) std::abort();
        const geddates::FittedDate back = geddates::FitDate(written, kDateWidth);
        if (back.fit != geddates::Fit::Whole || !geddates::SameDateMeaning(back.text, stored)) std::abort();
    }
    // What is stored is read again when the family is exported and imported:
    // it must fit as it stands.
    const geddates::FittedDate again = geddates::FitDate(fitted.text, kDateWidth);
    if (again.text.size() > kDateWidth) std::abort();
    return 0;
}
