#include "database/dates.h"

#include <cmath>
#include <optional>

#include <QDate>
#include <QStringList>

#include "database/messages.h"
#include "database/vars.h"
#include "platform/core/clock.h"
#include "platform/core/dateparse.h"
#include "platform/core/text.h"

namespace {

// The month abbreviations and the "approximate" suffix are the fixed texts
// of msg::MonthAbbreviations and msg::ApproximateSuffix; stored dates use
// them whatever the system language.
const QString kMonths = QStringLiteral("Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec");
const QString kApprox = QStringLiteral(" (approx.)");
// A date field of a person or a marriage holds this many characters.
constexpr qsizetype kDateWidth = decltype(PersonRecord::DOB)::width;
static_assert(decltype(MarriageDetailRecord::MarriedDate)::width == kDateWidth);

// 1..12 when the text is exactly one of the abbreviations, else 0.
int monthOfAbbreviation(const QString& s) {
    for (int m = 1; m <= 12; ++m) {
        if (s == MonthAbbreviation(m)) return m;
    }
    return 0;
}

// The number formed by the leading digits, blanks among them skipped ("3 50"
// is 350, "r 50" is 0). Saturates instead of overflowing on long digit runs.
long long numericValue(const QString& s) {
    long long v = 0;
    for (const QChar c : s) {
        if (c == u' ') continue;
        if (c < u'0' || c > u'9') break;
        if (v < 1'000'000'000'000LL) v = v * 10 + (c.unicode() - u'0');
    }
    return v;
}

// The whole text, blanks around it allowed, read as a whole number.
std::optional<long long> strictNumber(const QString& s) {
    const QString t = Trim(s);
    qsizetype i = 0;
    bool negative = false;
    if (i < t.size() && (t[i] == u'+' || t[i] == u'-')) negative = t[i++] == u'-';
    if (i == t.size() || t.size() - i > 15) return std::nullopt;
    long long v = 0;
    for (; i < t.size(); ++i) {
        if (t[i] < u'0' || t[i] > u'9') return std::nullopt;
        v = v * 10 + (t[i].unicode() - u'0');
    }
    return negative ? -v : v;
}

// The eras written after a year before Christ, the longest first so that
// "B.C.E." is not taken for "B.C." and a stray letter. The date box turns
// the periods of a typed "B.C." into blanks, so "44 B.C." is stored as
// "44 B C".
const char16_t* const kEras[] = {u"B.C.E.", u"B.C.E", u"B C E", u"BCE", u"B.C.", u"B.C", u"B C", u"BC"};

// The era a date or a typed year ends with ("44 BC", "44 B C" as the date
// box keeps a typed "44 B.C.", "ABT 1183 BCE"); empty for none. Every
// reader of a year here finds its era so.
QStringView eraOf(const QString& text) {
    for (const char16_t* era : kEras) {
        const QStringView e(era);
        const qsizetype at = text.size() - e.size();
        if (at < 1 || !text.endsWith(e, Qt::CaseInsensitive)) continue;
        // "1850 abc" ends in no era.
        if (text[at - 1] == u' ' || (text[at - 1] >= u'0' && text[at - 1] <= u'9')) return e;
    }
    return {};
}

// Whether what stands before the era of a typed year is a year: one to four
// digits, not all naught.
bool isYearBeforeEra(const QString& year, QStringView era) {
    const QString digits = RTrim(year.left(year.size() - era.size()));
    for (const QChar c : digits)
        if (c < u'0' || c > u'9') return false;
    return !digits.isEmpty() && digits.size() <= 4 && numericValue(digits) >= 1;
}

// Where a stored date keeps its year: the last four characters, or, before
// an era, the last four of the word in front of it. The lists read only the
// last word (lastWord): a date kept as written, such as "ABT 85", has its
// year there, and the characters before the blank are no part of it.
struct YearPart {
    QString digits;
    bool beforeChrist = false;
};

YearPart yearPartOf(const QString& date, bool lastWord = false) {
    const QString t = Trim(date);
    if (const QStringView era = eraOf(t); !era.isEmpty()) {
        const QString rest = RTrim(t.left(t.size() - era.size()));
        return {Right(rest.mid(rest.lastIndexOf(u' ') + 1), 4), true};
    }
    if (lastWord) return {Right(t.mid(t.lastIndexOf(u' ') + 1), 4), false};
    return {Right(t, 4), false};
}

// A year before Christ counted back from year 1; nothing for a year 0 or
// below written with an era.
std::optional<long long> withEra(long long year, bool beforeChrist) {
    if (!beforeChrist) return year;
    if (year <= 0) return std::nullopt;
    return 1 - year;
}

// The year of a date read as a strict number, with its era.
std::optional<long long> strictYear(const QString& date) {
    const YearPart part = yearPartOf(date);
    const auto year = strictNumber(part.digits);
    if (!year) return std::nullopt;
    return withEra(*year, part.beforeChrist);
}

QString century() {
    return QString::number(sysclock::today().year()).left(2);
}

QString fullDateText(const QDate& d) {
    return QString::number(d.day()) + u' ' + MonthAbbreviation(d.month()) + u' ' + QString::number(d.year());
}

// Whole years completed between two dates, counted on the calendar so that
// a person who dies on a birthday has that birthday's age. A span running
// backwards stays negative (any reversed span is at least one year short),
// which is what the order checks look for.
long long wholeYears(const QDate& from, const QDate& to) {
    if (to < from) return static_cast<long long>(std::floor(static_cast<double>(from.daysTo(to)) / 365.25));
    long long years = to.year() - from.year();
    if (to.month() < from.month() || (to.month() == from.month() && to.day() < from.day())) --years;
    return years;
}

bool isPersonField(int code) {
    return code == datefield::Birth || code == datefield::Death || code == datefield::Baptism ||
           code == datefield::Burial;
}

// The date as the field's box and record take it, or nothing when the field
// takes none (see CheckedDate).
CheckedDate handedOn(MarriageDate marriage, const QString& date, int fieldCode,
                     DateEntry entry = DateEntry::Kept) {
    if (isPersonField(fieldCode)) return {entry, date};
    if (fieldCode == datefield::Marriage && marriage == MarriageDate::HandedOn) return {entry, Trim(date)};
    return {entry, std::nullopt};
}

QString fieldDescription(int code) {
    switch (code) {
        case datefield::Birth:
            return QStringLiteral("a birth date");
        case datefield::Death:
            return QStringLiteral("a date of death");
        case datefield::Baptism:
            return QStringLiteral("a ") + Msg[msg::BaptisedField] + QStringLiteral(" date");
        case datefield::Burial:
            return QStringLiteral("a burial or cremation date");
        case datefield::Marriage:
            return QStringLiteral("a marriage date");
        default:
            return QStringLiteral("");
    }
}

// Takes a text that the parser refused apart as day, month and year.
// Nothing when it cannot be read, so that the caller stores it as typed.
std::optional<CheckedDate> normalisePartial(MarriageDate marriage, const QString& w, int code) {
    QString day;
    if (w.startsWith(u'?')) {
        if (w.size() == 1) return handedOn(marriage, UnknownDate, code);
        day = QStringLiteral("?");
    }
    const qsizetype blank1 = w.indexOf(u' ');
    if (blank1 < 0) return std::nullopt;
    if (day.isEmpty()) {
        day = w.left(blank1);
        if (day == u"0") day = QStringLiteral("?");
    }
    const qsizetype blank2 = w.indexOf(u' ', blank1 + 1);
    if (blank2 < 0) return std::nullopt;

    QString month = RTrim(w.mid(blank1 + 1, blank2 - blank1 - 1));
    int monthNumber = 0;
    const long long monthValue = numericValue(month);
    if (monthValue >= 1 && monthValue <= 12) {
        monthNumber = static_cast<int>(monthValue);
        month = MonthAbbreviation(monthNumber);
    } else if (month == u"?" || month == u"??" || month == u"???") {
        month = QStringLiteral("???");
    } else {
        if (month.isEmpty()) return std::nullopt;
        month[0] = month[0].toUpper();
        monthNumber = monthOfAbbreviation(month);
        if (monthNumber == 0) return std::nullopt;
    }

    QString year = Trim(w.mid(blank2 + 1));
    if (year == u"?" || year == u"??" || year == u"???" || year == u"????") year = QStringLiteral("????");

    if (const QStringView era = eraOf(year); !era.isEmpty()) {
        // A year with its era is the year written, never a shorthand of this
        // century, and long past.
        if (!isYearBeforeEra(year, era)) return std::nullopt;
    } else if (year != u"????") {
        if (numericValue(year) < 10) {
            const auto first = strictNumber(year.left(1));
            if (!first) return std::nullopt;
            if (*first != 0) year.prepend(u'0');
        }
        if (numericValue(year) < 100) year.prepend(century());
        const long long value = numericValue(year);
        const QDate today = sysclock::today();
        if (value > today.year()) return CheckedDate{DateEntry::LaterThanToday, std::nullopt};
        // A month later in this year is just as much in the future; the box
        // still shows it, so the user must be told rather than left thinking
        // it was kept.
        if (value == today.year() && monthNumber > today.month())
            return CheckedDate{DateEntry::LaterThanToday, std::nullopt};
    }
    const QString date = day + u' ' + month + u' ' + year;
    // Spelt out, a date the field cannot hold would be cut unsaid: it is
    // kept as typed, which the box let in.
    if (date.size() > kDateWidth) return std::nullopt;
    return handedOn(marriage, date, code);
}

// What an age or a span of years shows, before it is made text: a number
// (with a blank before it where it is not negative, as Str writes it, or
// without, or followed by kApprox), a question mark, or nothing.
struct YearsShown {
    enum Form { Nothing, Question, BlankQuestion, StrNumber, Number, Approximate };
    Form form = Nothing;
    long long years = 0;
};

// What the years count: a person's age (birth to death, or to today), or
// the years between two dates. Counted to today, the years between show
// without Str's blank, and more than 120 from a year alone are a question.
enum class YearsOf { Age, Span };

YearsShown yearsShown(const QString& first, const QString& second, YearsOf counted) {
    using Y = YearsShown;
    if (first == UnknownDate || second == UnknownDate) return {};

    const auto from = dateparse::parse(first);
    const auto to = dateparse::parse(second);
    if (from && to) {
        const long long n = wholeYears(*from, *to);
        if (n < 0 || n > 120) return {Y::Question};
        return {Y::StrNumber, n};
    }

    const QString a = Trim(first);
    const QString b = Trim(second);
    if (b.isEmpty() && from) {
        const long long n = wholeYears(*from, sysclock::today());
        if (n > 120) return {Y::Question};
        return {counted == YearsOf::Span ? Y::Number : Y::StrNumber, n};
    }

    if (a == UnknownDate || b == UnknownDate) return {Y::BlankQuestion};
    if (yearPartOf(a).digits.contains(u'?') || yearPartOf(b).digits.contains(u'?')) return {Y::Question};

    if (const auto year = DateYearValue(a); b.isEmpty() && year) {
        const long long n = sysclock::today().year() - *year;
        if (n <= 0) return {};
        if (counted == YearsOf::Span && n > 120) return {Y::Question};
        return {Y::Approximate, n};
    }

    const auto y1 = strictYear(a);
    const auto y2 = strictYear(b);
    if (!y1 || !y2 || *y2 - *y1 < 0) return {Y::Question};
    return {Y::Approximate, *y2 - *y1};
}

QString yearsText(const QString& first, const QString& second, YearsOf counted) {
    const YearsShown shown = yearsShown(first, second, counted);
    switch (shown.form) {
        case YearsShown::Nothing:
            break;
        case YearsShown::Question:
            return QStringLiteral("?");
        case YearsShown::BlankQuestion:
            return QStringLiteral(" ?");
        case YearsShown::StrNumber:
            return Str(shown.years);
        case YearsShown::Number:
            return QString::number(shown.years);
        case YearsShown::Approximate:
            return QString::number(shown.years) + kApprox;
    }
    return QString();
}

}  // namespace

QString MonthAbbreviation(int month) {
    if (month < 1 || month > 12) return QString();
    return kMonths.mid((month - 1) * 4, 3);
}

CheckedDate NormaliseDate(QString& text, int fieldCode, MarriageDate marriage) {
    QString w = Trim(text);
    if (const auto full = dateparse::parse(w)) w = fullDateText(*full);
    w.replace(u'.', u' ').replace(u'-', u' ').replace(u'/', u' ');
    text = w;

    if (w.isEmpty()) {
        // A birth is always an event; a blank birth date says only that its
        // date is unknown.
        if (fieldCode == datefield::Birth) return handedOn(marriage, UnknownDate, fieldCode);
        return {};
    }

    if (const auto full = dateparse::parse(w)) {
        // Read only once its separators were blanks (a trailing "/"): the
        // parser's year, a short one too, is the one it gives the same text
        // without that separator.
        return handedOn(marriage, fullDateText(*full), fieldCode,
                        *full > sysclock::today() ? DateEntry::LaterThanToday : DateEntry::Kept);
    }

    if (const auto checked = normalisePartial(marriage, w, fieldCode)) return *checked;
    return handedOn(marriage, w, fieldCode);
}

void SetPersonDate(PersonRecord& person, int fieldCode, const QString& date) {
    switch (fieldCode) {
        case datefield::Birth:
            person.DOB = date;
            break;
        case datefield::Death:
            person.DOD = date;
            break;
        case datefield::Baptism:
            person.DOBap = date;
            break;
        case datefield::Burial:
            person.InterDate = date;
            break;
    }
}

MessageRequest DateLaterThanTodayMessage(int fieldCode) {
    return {QStringLiteral("You have entered ") + fieldDescription(fieldCode) + QStringLiteral(" for ") + NL +
                QStringLiteral(" this person that is later than today.  ") + NL + QStringLiteral(" "),
            mb::OKOnly + mb::Exclamation, QStringLiteral("Date Error")};
}

bool DatesInOrder(QString& earlier, QString& later) {
    earlier = Trim(earlier);
    later = Trim(later);
    if (earlier.isEmpty() || later.isEmpty() || earlier == UnknownDate || later == UnknownDate) return true;

    const auto from = dateparse::parse(earlier);
    const auto to = dateparse::parse(later);
    if (from && to && wholeYears(*from, *to) < 0) return false;

    if (!earlier.endsWith(QStringLiteral("????")) && !later.endsWith(QStringLiteral("????"))) {
        const auto y1 = strictYear(earlier);
        const auto y2 = strictYear(later);
        if (y1 && y2 && *y2 - *y1 < 0) return false;
    }
    return true;
}

QString AgeText(const QString& birth, const QString& death) {
    return yearsText(birth, death, YearsOf::Age);
}

long long AgeTextYears(const QString& birth, const QString& death) {
    const YearsShown shown = yearsShown(birth, death, YearsOf::Age);
    switch (shown.form) {
        case YearsShown::StrNumber:
        case YearsShown::Number:
        case YearsShown::Approximate:
            return shown.years;
        default:
            return 0;
    }
}

QString YearsBetweenText(const QString& first, const QString& second) {
    return yearsText(first, second, YearsOf::Span);
}

std::optional<long long> DateYearValue(const QString& date) {
    const YearPart part = yearPartOf(date);
    const long long year = numericValue(part.digits);
    if (year <= 0) return std::nullopt;
    return withEra(year, part.beforeChrist);
}

std::optional<long long> DateStrictYear(const QString& date) {
    return strictYear(date);
}

std::optional<long long> DateListYear(const QString& date) {
    const YearPart part = yearPartOf(date, true);
    const long long year = numericValue(part.digits);
    if (year <= 0) return std::nullopt;
    return withEra(year, part.beforeChrist);
}

QString DateYearText(const QString& date) {
    const YearPart part = yearPartOf(date, true);
    return part.beforeChrist ? Trim(part.digits) + QStringLiteral(" BC") : part.digits;
}

QString TimeLineDateKey(const QString& stored) {
    const QStringList parts = Trim(stored).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (parts.size() != 3) return {};
    bool dayOk = false, yearOk = false;
    const int day = parts[0].toInt(&dayOk);
    const int year = parts[2].toInt(&yearOk);
    int month = 0;
    for (int m = 1; m <= 12; ++m)
        if (parts[1].compare(MonthAbbreviation(m), Qt::CaseInsensitive) == 0) month = m;
    if (!dayOk || !yearOk || month == 0 || parts[2].size() != 4 || !QDate(year, month, day).isValid())
        return {};
    return QStringLiteral("%1%2%3")
        .arg(year, 4, 10, QLatin1Char('0'))
        .arg(month, 2, 10, QLatin1Char('0'))
        .arg(day, 2, 10, QLatin1Char('0'));
}

QString TimeLineDateText(const QString& key) {
    if (key.size() != 8) return {};
    const int month = key.mid(4, 2).toInt();
    return QString::number(key.mid(6, 2).toInt()) + QLatin1Char(' ') + MonthAbbreviation(month) +
           QLatin1Char(' ') + key.left(4);
}
