#include "gedcom/geddates.h"

#include <optional>

#include <QDate>
#include <QRegularExpression>
#include <QStringList>

#include "database/dates.h"
#include "platform/core/dateparse.h"
#include "platform/core/text.h"

// A date is read by the GEDCOM date grammar, "[qualifier] date [AND|TO date]
// [(phrase)]" with "[day] [month] year [era]" for each date, and read
// leniently as other programs write it: a qualifier in any letter case, with
// or without a period, or as a word ("about", "circa", "c.", "before", "by",
// "after", "between"); a period "x to y" without FROM and a range "x-y",
// "x - y" or "x and y" without BET; the month before the day ("MAR 3, 1850",
// "March 3, 1850"); alternatives ("1148 or 55", "935/950") of which the
// first counts; a dual year ("1731/32", "1700/1701"), the year as it is
// counted today (from January to 24 March the later one, after it the
// first; a date without its day in March or without its month takes the
// later); years of any number of digits up to four, a question mark before or after
// one, or one in brackets before or after the date ("15 Nov 1090 (?)"),
// making it uncertain; an era "BC", "B.C." or "B.C", written once for every
// year of the date (both years of a range, the first of "1183 or 1185 BC"),
// or against the next year ("44 BC/43 BC"); a range of days of one month
// ("3-5 MAR 1850", "MAR 3-5, 1850", "3 - 5 MAR 1850", "BET 3 AND 5 MAR 1850"), whose days share the
// month and the year. A word with letters where the month stands that is no
// month ("17 0ct 1986") leaves the year, never the day, as the date's year.
// A number of one or two digits is never the year of a text that names one of
// three or four digits before its first alternative: "INT 1 1850" holds a
// day without its month, "3-5 1850" days without it, "TO 32 DEC 1997" a
// stray number. A range starts at its earlier end, whichever end the file
// writes first ("18 to 26 BC" starts in 26 BC).
//
// A date that fits and that the family's own date readers (the age texts
// and the lists, which read the year at the end of the text or before its
// era, and the full-date reader of the time line and of the order checks)
// read as the file meant it stays as written; an exact day is written
// "d mmm yyyy", the one form every reader takes for a day, and a range of
// days "d-d mmm yyyy". The readers must all read the date's year there, so
// a date they would read no year from ("1700/01", "ABT 85") or another year
// ("1030 or 36", "3-5 99") is rewritten. Any other date is written in the
// GEDCOM form with as much as fits, its dual year as the one year counted
// today ("11 FEB 1731/32" becomes "11 FEB 1732"), a year of fewer than
// four digits padded where the readers need it ("ABT 0085"), given up in
// this order: the second date of a range ("BET 1831 AND 1835" becomes "AFT
// 1831", "FROM 1900 TO 1910" "FROM 1900"), a calendar escape (Gregorian or
// Julian only), the day, the month. The qualifier, the year and the era are
// never given up, but for a range of days of one month: without its days it
// lies wholly in its month ("10-12 SEPTEMBER 1850" becomes "SEP 1850"), one
// without a month in its year ("BET 3 AND 5 1850" becomes "1850"). A day
// without its month is left out. An era is written "B.C.", or "BC" where
// only that fits. A doubted date is uncertain. A date phrase or a text with
// words the grammar does not know is uncertain: without a qualifier of its
// own it becomes "ABT" its first date. A text that names no date, or a date
// whose qualifier, year and era alone do not fit, becomes the unknown date
// "? ??? ????". A text in which no date is found stays as written only when
// the readers read no year from it and it names none of three or four
// digits, or when they read one it names ("c1850").

namespace geddates {

QString BareWord(QStringView word) {
    qsizetype from = 0, to = word.size();
    while (from < to && (word[from] == u'(' || word[from] == u'[')) ++from;
    while (to > from && (word[to - 1] == u')' || word[to - 1] == u']' || word[to - 1] == u',' ||
                         word[to - 1] == u';' || word[to - 1] == u'.'))
        --to;
    return word.sliced(from, to - from).toString().toLower();
}

namespace {

// The longest year a date may have: the calendars' years have four digits.
constexpr int kMaxYearDigits = 4;
// The shortest number that is a year whatever stands around it: a day has
// at most two digits.
constexpr int kLongYearDigits = 3;
// The last day of March that belonged to the year before, while the year
// began on 25 March.
constexpr int kLastOldStyleDay = 24;

bool isDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

bool allDigits(QStringView s) {
    if (s.isEmpty()) return false;
    for (QChar c : s)
        if (!isDigit(c)) return false;
    return true;
}

bool oneOf(const QString& word, std::initializer_list<const char16_t*> list) {
    for (const char16_t* w : list)
        if (word == QStringView(w)) return true;
    return false;
}

// The GEDCOM qualifier a word stands for, empty for none.
QString qualifierOf(const QString& w) {
    if (oneOf(w, {u"abt", u"about", u"circa", u"circ", u"cir", u"ca", u"c", u"approx", u"approximately",
                  u"around"}))
        return QStringLiteral("ABT");
    if (oneOf(w, {u"cal", u"calc", u"calculated"})) return QStringLiteral("CAL");
    if (oneOf(w, {u"est", u"estimated"})) return QStringLiteral("EST");
    if (oneOf(w, {u"bef", u"before", u"by"})) return QStringLiteral("BEF");
    if (oneOf(w, {u"aft", u"after"})) return QStringLiteral("AFT");
    if (oneOf(w, {u"bet", u"betw", u"between", u"btw"})) return QStringLiteral("BET");
    if (w == u"from") return QStringLiteral("FROM");
    if (w == u"to") return QStringLiteral("TO");
    if (oneOf(w, {u"int", u"interpreted"})) return QStringLiteral("INT");
    return {};
}

const char16_t* const kMonths[] = {u"jan", u"feb", u"mar", u"apr", u"may", u"jun",
                                   u"jul", u"aug", u"sep", u"oct", u"nov", u"dec"};
const char16_t* const kMonthNames[] = {u"january",   u"february", u"march",    u"april",
                                       u"may",       u"june",     u"july",     u"august",
                                       u"september", u"october",  u"november", u"december"};

// 1..12 for an English month, written short or in full; else 0.
int englishMonth(const QString& w) {
    for (int m = 0; m < 12; ++m)
        if (w == QStringView(kMonths[m]) || w == QStringView(kMonthNames[m])) return m + 1;
    if (w == u"sept") return 9;
    return 0;
}

// The months of the Hebrew and French republican calendars.
bool calendarMonth(const QString& w) {
    return oneOf(w, {u"tsh",  u"csh",  u"ksl",  u"tvt",  u"shv",  u"adr",  u"ads",  u"nsn",  u"iyr",
                     u"svn",  u"tmz",  u"aav",  u"ell",  u"vend", u"brum", u"frim", u"nivo", u"pluv",
                     u"vent", u"germ", u"flor", u"prai", u"mess", u"ther", u"fruc", u"comp"});
}

bool isEra(const QString& w) {
    // BareWord() has taken the last period off "B.C." and "B.C.E.".
    return oneOf(w, {u"bc", u"b.c", u"bce", u"b.c.e"});
}

// The numbers of three or four digits written in text, each a year
// whatever stands around it.
QList<long long> longNumbers(const QString& text) {
    QList<long long> numbers;
    qsizetype digits = 0;
    for (qsizetype i = 0; i <= text.size(); ++i) {
        if (i < text.size() && isDigit(text[i])) {
            ++digits;
            continue;
        }
        if (digits >= kLongYearDigits && digits <= kMaxYearDigits)
            numbers.append(text.mid(i - digits, digits).toLongLong());
        digits = 0;
    }
    return numbers;
}

// One calendar date of the text.
struct Date {
    QString escape;  // "@#DJULIAN@", or empty
    QString day, month, year;
    QString dual;         // "/32" of "1731/32", until resolveDual has read it
    QString rangeEnd;     // the second year of "1486-1487"
    QString dayEnd;       // the second day of "3-5 MAR 1850"
    int monthNumber = 0;  // 1..12 for an English month
    bool bc = false;
    bool foreign = false;  // a calendar whose years are not ours
    bool uncertain = false;
    bool monthUnread = false;  // a word stood where the month goes and is none
    // "1731/32" written as the year it is counted in today.
    bool dualYear = false;
    // "935/950": a second year that is no dual year, an alternative to the
    // first, which counts.
    bool alternative = false;

    // A day without its month ("INT 1 1850") says nothing the family's
    // date fields can hold.
    bool dayWithoutMonth() const { return !day.isEmpty() && month.isEmpty(); }
};

// A dash between two dates, as people type it: "-", "--", an en or em dash.
bool isDash(const QString& w) {
    if (w.isEmpty()) return false;
    for (QChar c : w)
        if (c != u'-' && c != u'\u2013' && c != u'\u2014') return false;
    return true;
}

// Words that join two dates or two alternatives, never a month.
bool isJoiner(const QString& w) {
    return oneOf(w, {u"to", u"and", u"&", u"or"}) || isDash(w);
}

// An alternative: of "1148 or 55" only the first date counts.
bool isAlternative(const QString& w) {
    return w == u"or";
}

// The qualifier a word gives a range when it joins two dates after the
// qualifier already read: "FROM" for "x to y", "BET" for "x - y" and "x and
// y"; empty when the word joins nothing there.
QString rangeQualifier(const QString& w, const QString& qualifier) {
    if (w == u"to") return qualifier.isEmpty() ? QStringLiteral("FROM") : qualifier;
    if ((w == u"and" || w == u"&" || isDash(w)) && (qualifier.isEmpty() || qualifier == u"BET"))
        return QStringLiteral("BET");
    return {};
}

// The year of a date with its era, a year before Christ counted back from
// year 1.
int signedYear(const Date& d) {
    const int year = d.year.toInt();
    return d.bc ? 1 - year : year;
}

// True when b lies before a on the calendar, as far as both say.
bool isBefore(const Date& b, const Date& a) {
    if (a.foreign || b.foreign) return false;
    if (signedYear(b) != signedYear(a)) return signedYear(b) < signedYear(a);
    if (a.monthNumber == 0 || b.monthNumber == 0 || a.monthNumber != b.monthNumber)
        return b.monthNumber > 0 && a.monthNumber > 0 && b.monthNumber < a.monthNumber;
    return !a.day.isEmpty() && !b.day.isEmpty() && b.day.toInt() < a.day.toInt();
}

// What the whole text says.
struct DateValue {
    QString qualifier;
    Date first;
    std::optional<Date> second;
    // "3-5 MAR 1850": the two dates differ only in their day.
    bool dayRange = false;
    bool uncertain = false;
    bool complete = true;  // every word of the text was read
};

class Reader {
public:
    explicit Reader(const QStringList& words)
        : m_words(erasApart(words)), m_shortNumbersFrom(firstWordOfShortNumbers(m_words)) {}

    std::optional<DateValue> read() {
        DateValue v;
        bool unknownWords = false;
        // "(?) 15 Nov 1037": a question mark in brackets doubts the date; a
        // bare one before it is a part not known ("? MAR 1850").
        bool doubted = false;
        // Words before the first date: a qualifier, or words of a phrase.
        std::optional<Date> first;
        while (m_at < m_words.size()) {
            if ((first = daysOfOneDate(v)) || (first = date())) break;
            const QString w = BareWord(m_words[m_at]);
            const QString q = qualifierOf(w);
            if (!q.isEmpty() && v.qualifier.isEmpty())
                v.qualifier = q;
            else if (w == u"?" && (m_words[m_at].startsWith(u'(') || m_words[m_at].startsWith(u'[')))
                doubted = true;
            else if (!w.isEmpty() && w != u"?")
                unknownWords = true;
            ++m_at;
        }
        if (!first) return std::nullopt;
        v.first = *first;
        // "BET 3 AND 5 MAR 1850" came with its second date.
        if (!v.second) readSecondDate(v);
        // "1183 or 1185 BC", "10 or 12 BC": an era written once covers every
        // year of the date, also those of the alternatives after it.
        if (eraFurtherOn()) (v.second ? v.second->bc : v.first.bc) = true;
        if (v.second) {
            // "500 to 400 BC": the era written once stands for both years.
            if (v.second->bc && !v.first.bc) v.first.bc = true;
            if (v.first.bc && v.first.rangeEnd == v.second->year) v.second->bc = true;
            // "18 to 26 BC": a range starts at its earlier end. The end of
            // "1850-56" is written short and is the later year.
            const bool shortEnd =
                !v.first.rangeEnd.isEmpty() && v.first.rangeEnd.size() < v.first.year.size();
            v.first.rangeEnd.clear();
            if (!shortEnd && isBefore(*v.second, v.first)) {
                std::swap(v.first, *v.second);
                v.first.uncertain = v.first.uncertain || v.second->uncertain;
            }
        }
        v.dayRange = v.second && !v.first.day.isEmpty() && !v.second->day.isEmpty() &&
                     v.first.escape == v.second->escape &&
                     v.first.month.compare(v.second->month, Qt::CaseInsensitive) == 0 &&
                     v.first.year == v.second->year && v.first.bc == v.second->bc;
        // A question mark right after the date, in brackets or not, makes it
        // uncertain.
        if (m_at < m_words.size() && BareWord(m_words[m_at]) == u"?") {
            v.first.uncertain = true;
            ++m_at;
        }
        v.uncertain = unknownWords || doubted || v.first.uncertain;
        v.complete = !unknownWords && !v.first.monthUnread && !v.first.dayWithoutMonth() &&
                     !v.first.alternative &&
                     !(v.second && (v.second->dayWithoutMonth() || v.second->alternative)) &&
                     m_at == m_words.size() && !(v.uncertain && !v.qualifier.isEmpty());
        return v;
    }

private:
    // The first word from which a number of one or two digits is a day or
    // a stray number, never the date's year: the first word when the text
    // names, before any alternative, a year of three or four digits, alone
    // or within a word ("INT 1 1850", "TO 32 DEC 1997"); else the word after
    // the first that names one ("56 or 1850a or 51": the 51 is 1851 written
    // short); else none.
    static qsizetype firstWordOfShortNumbers(const QStringList& words) {
        bool alternative = false;
        for (qsizetype i = 0; i < words.size(); ++i) {
            if (isAlternative(BareWord(words[i])))
                alternative = true;
            else if (!longNumbers(words[i]).isEmpty())
                return alternative ? i + 1 : 0;
        }
        return words.size();
    }

    static bool isLongYear(const QString& year) { return year.size() >= kLongYearDigits; }

    // The words with an era written against the year after it ("44 BC/43
    // BC", "44 B.C./43 B.C.") standing apart from that year, so that the era
    // is read with the year before it.
    static QStringList erasApart(const QStringList& words) {
        QStringList out;
        for (const QString& w : words) {
            const qsizetype slash = w.indexOf(u'/');
            if (slash > 0 && isEra(BareWord(QStringView(w).first(slash)))) {
                out.append(w.left(slash));
                if (slash + 1 < w.size()) out.append(w.mid(slash + 1));
            } else {
                out.append(w);
            }
        }
        return out;
    }

    // Whether an era follows the date read, past only the dates of its
    // alternatives, with their days, months and qualifiers, and the words
    // that join them ("or 1185 BC", "or 16 MAR 44 BC", "or ABT 1185 BC");
    // nothing is read.
    bool eraFurtherOn() const {
        for (qsizetype at = m_at; at < m_words.size(); ++at) {
            const QString w = BareWord(m_words[at]);
            if (isEra(w)) return true;
            Date probe;
            const bool partOfDate = isJoiner(w) || readYear(m_words[at], probe) || isDayRange(m_words[at]) ||
                                    englishMonth(w) > 0 || calendarMonth(w) || !qualifierOf(w).isEmpty();
            if (!partOfDate) return false;
        }
        return false;
    }

    // "3 - 5 MAR 1850", "BET 3 AND 5 1850": a day, a word that joins, and a
    // date with a day, whose month and year the first day shares. The first
    // of the two dates comes back, the second goes into v with the range's
    // qualifier.
    std::optional<Date> daysOfOneDate(DateValue& v) {
        const qsizetype n = m_words.size();
        if (m_at + 2 >= n || !isDay(m_words[m_at])) return std::nullopt;
        const QString q = rangeQualifier(BareWord(m_words[m_at + 1]), v.qualifier);
        if (q.isEmpty()) return std::nullopt;
        const qsizetype start = m_at;
        m_at += 2;
        std::optional<Date> end = date();
        if (!end || end->day.isEmpty() || !end->dayEnd.isEmpty() || !end->rangeEnd.isEmpty()) {
            m_at = start;
            return std::nullopt;
        }
        Date from = *end;
        from.day = BareWord(m_words[start]);
        v.second = end;
        v.qualifier = q;
        return from;
    }

    // A second date: "BET x AND y", "FROM x TO y", and as people write them
    // "x to y" (a period) and "x - y", "x-y" or "x and y" (a range).
    void readSecondDate(DateValue& v) {
        if (!v.first.dayEnd.isEmpty()) {
            Date end = v.first;
            end.day = v.first.dayEnd;
            end.dayEnd.clear();
            v.first.dayEnd.clear();
            v.second = end;
            if (v.qualifier.isEmpty()) v.qualifier = QStringLiteral("BET");
        } else if (!v.first.rangeEnd.isEmpty()) {
            Date end;
            end.year = v.first.rangeEnd;
            v.second = end;
            if (v.qualifier.isEmpty()) v.qualifier = QStringLiteral("BET");
        } else if (m_at < m_words.size()) {
            if (const QString q = rangeQualifier(BareWord(m_words[m_at]), v.qualifier); !q.isEmpty()) {
                const qsizetype before = m_at++;
                if (std::optional<Date> second = date()) {
                    v.second = second;
                    v.qualifier = q;
                } else {
                    m_at = before;
                }
            }
        }
    }

    // A date at the current word: [escape] [[day] month] year [era].
    std::optional<Date> date() {
        Date d;
        qsizetype at = m_at;
        const qsizetype n = m_words.size();
        // A joiner may be the text's last word: no date follows it.
        if (at >= n) return std::nullopt;
        if (m_words[at].startsWith(QStringLiteral("@#D"))) {
            // "@#DFRENCH R@" holds a blank.
            QStringList escape;
            while (at < n && escape.size() < 3) {
                escape.append(m_words[at++]);
                if (escape.back().endsWith(u'@')) break;
            }
            if (!escape.back().endsWith(u'@')) return std::nullopt;
            d.escape = escape.join(u' ');
            const QString calendar = d.escape.toUpper();
            // Only the calendars GEDCOM names: any other "@#D...@" is text,
            // which a phrase keeps, not a calendar to carry as it stands.
            if (!oneOf(calendar, {u"@#DGREGORIAN@", u"@#DJULIAN@", u"@#DHEBREW@", u"@#DFRENCH R@",
                                  u"@#DROMAN@", u"@#DUNKNOWN@"}))
                return std::nullopt;
            d.foreign = calendar != u"@#DGREGORIAN@" && calendar != u"@#DJULIAN@";
        }
        auto monthAt = [&](qsizetype i) {
            if (i >= n) return false;
            const QString w = BareWord(m_words[i]);
            return englishMonth(w) > 0 || calendarMonth(w);
        };
        auto takeMonth = [&](qsizetype i) {
            const QString w = BareWord(m_words[i]);
            d.monthNumber = englishMonth(w);
            if (d.monthNumber == 0) d.foreign = true;
            // A month written short stays as written; one in full becomes short.
            d.month = w.size() == 3 || d.monthNumber == 0
                          ? m_words[i]
                          : QStringView(kMonths[d.monthNumber - 1]).toString().toUpper();
            while (d.month.endsWith(u'.') || d.month.endsWith(u',')) d.month.chop(1);
            while (d.month.startsWith(u'(')) d.month.remove(0, 1);
        };
        // The day or the days of one month before it: "3", "3-5".
        auto takeDays = [&](qsizetype i) {
            if (dayRange(m_words[i], d)) return true;
            if (!isDay(m_words[i])) return false;
            d.day = BareWord(m_words[i]);
            return true;
        };
        auto yearAt = [&](qsizetype i, bool longOnly) {
            Date probe;
            return i < n && readYear(m_words[i], probe) && (!longOnly || isLongYear(probe.year));
        };
        if (at < n && monthAt(at + 1) && takeDays(at)) {
            takeMonth(at + 1);
            at += 2;
        } else if (monthAt(at)) {
            takeMonth(at);
            at += 1;
            // "MAR 3, 1850", "MAR 3-5, 1850": the day after the month.
            if (yearAt(at + 1, false) && takeDays(at)) ++at;
        } else if (at + 2 < n && isUnreadMonth(m_words[at + 1]) && yearAt(at + 2, false) && takeDays(at)) {
            // "17 0ct 1986", "1-3 Jqly 1035": a month that cannot be read
            // leaves the year.
            d.monthUnread = true;
            at += 2;
        } else if (yearAt(at + 1, false) && (yearAt(at + 1, true) || isDayRange(m_words[at])) &&
                   takeDays(at)) {
            // "INT 1 1850", "3-5 1850", "3-5 99": days without their month.
            at += 1;
        }
        if (at >= n || !readYear(m_words[at], d)) return std::nullopt;
        if (at >= m_shortNumbersFrom && !isLongYear(d.year)) return std::nullopt;
        resolveDual(d);
        ++at;
        if (at < n && isEra(BareWord(m_words[at]))) {
            d.bc = true;
            ++at;
        }
        m_at = at;
        return d;
    }

    static bool isDay(const QString& word) {
        const QString w = BareWord(word);
        return w.size() <= 2 && allDigits(w) && w.toInt() >= 1 && w.toInt() <= 31;
    }

    static bool isDayRange(const QString& word) {
        Date probe;
        return dayRange(word, probe);
    }

    // A dual year ("1731/32", "1700/1701", "1699/00"), written so in the
    // years when the year began on 25 March, is the year as it is counted
    // today: from January to 24 March, and for a date without its day in
    // March or without its month, the later year; after it the first. A
    // second year that does not follow the first ("935/950", "1700/05"), or
    // that follows a year of one or two digits ("13/4"), is an alternative:
    // the first year counts.
    static void resolveDual(Date& d) {
        if (d.dual.isEmpty()) return;
        const QString written = d.dual.mid(1);
        d.dual.clear();
        const int first = d.year.toInt();
        int later = written.toInt();
        if (written.size() < d.year.size()) {
            int scale = 1;
            for (qsizetype i = 0; i < written.size(); ++i) scale *= 10;
            later += first / scale * scale;
            if (later <= first) later += scale;
        }
        // A year of one or two digits has no dual year: the years were
        // counted so only from the sixteenth century on.
        if (later != first + 1 || !isLongYear(d.year)) {
            d.alternative = true;
            return;
        }
        const bool newYearsSide =
            d.monthNumber == 0 || d.monthNumber <= 2 ||
            (d.monthNumber == 3 && (d.day.isEmpty() || d.day.toInt() <= kLastOldStyleDay));
        // The later year keeps the digits the first is written with ("090/1"
        // is "091"): a year of three digits is no day, and the end of a
        // range written short ("090/1-16") is read against it.
        if (newYearsSide && !d.foreign) d.year = QString::number(later).rightJustified(d.year.size(), u'0');
        d.dualYear = true;
    }

    // "3-5" or "3\u20135": two days of one month; they go into d.
    static bool dayRange(const QString& word, Date& d) {
        const QString w = BareWord(word);
        const qsizetype dash = std::max(w.indexOf(u'-'), w.indexOf(u'\u2013'));
        if (dash < 0) return false;
        const QString from = w.left(dash), to = w.mid(dash + 1);
        if (!isDay(from) || !isDay(to)) return false;
        d.day = from;
        d.dayEnd = to;
        return true;
    }

    // A word with letters where a month stands, that says no more of the
    // date: no qualifier, joiner or era.
    static bool isUnreadMonth(const QString& word) {
        const QString w = BareWord(word);
        bool letters = false;
        for (QChar c : w) letters = letters || c.isLetter();
        return letters && qualifierOf(w).isEmpty() && !isJoiner(w) && !isEra(w);
    }

    // "1850", "56", "1750/51", "1908?", "?1189", "1486-1487"; the brackets,
    // commas and periods around it are not part of it.
    static bool readYear(const QString& word, Date& d) {
        QString w = BareWord(word);
        if (w.endsWith(u'?') || (w.startsWith(u'?') && w.size() > 1)) {
            w.remove(w.startsWith(u'?') ? 0 : w.size() - 1, 1);
            d.uncertain = true;
        }
        if (const qsizetype dash = std::max(w.indexOf(u'-'), w.indexOf(u'\u2013')); dash > 0) {
            const QString end = w.mid(dash + 1);
            if (!allDigits(end) || end.size() > kMaxYearDigits) return false;
            d.rangeEnd = end;
            w.truncate(dash);
        }
        const qsizetype slash = w.indexOf(u'/');
        const QString year = slash < 0 ? w : w.left(slash);
        if (!allDigits(year) || year.size() > kMaxYearDigits) return false;
        if (slash >= 0) {
            const QString dual = w.mid(slash + 1);
            if (!allDigits(dual) || dual.size() > kMaxYearDigits) return false;
            d.dual = QStringLiteral("/") + dual;
        }
        d.year = year;
        return true;
    }

    const QStringList m_words;
    const qsizetype m_shortNumbersFrom;
    qsizetype m_at = 0;
};

// True when the family's date readers read text as the value says: a full
// date only for an exact day, and the year at the end of the text, which
// the lists, the ages and the order checks all read, as the value's own
// year, of a range its start.
bool readsAsMeant(const QString& text, const DateValue& v) {
    const Date& d = v.first;
    if (d.foreign) return false;
    if (const std::optional<QDate> day = dateparse::parse(text)) {
        const bool exact = v.qualifier.isEmpty() && !v.uncertain && !v.second && !d.day.isEmpty() &&
                           d.monthNumber > 0 && !d.bc && !d.foreign;
        if (!exact || *day != QDate(d.year.toInt(), d.monthNumber, d.day.toInt())) return false;
        // Only "d mmm yyyy" is a day to the time line as well.
        const QStringList words = text.split(u' ');
        if (words.size() != 3 || words[0].size() > 2 || words[1].size() != 3 ||
            words[2].size() != kMaxYearDigits)
            return false;
    }
    const std::optional<long long> year = DateYearValue(text);
    return year && *year == signedYear(d) && DateListYear(text) == year && DateStrictYear(text) == year;
}

// Whether a number of three or four digits, a year whatever stands around
// it, is written in text as year.
bool writesYear(const QString& text, long long year) {
    return longNumbers(text).contains(year);
}

bool namesLongNumber(const QString& text) {
    return !longNumbers(text).isEmpty();
}

// A text in which the date grammar finds no date may still stand as
// written: when the family's readers find no year in it and it names none,
// or when they all read one year that it names ("c1850").
bool keepsNoDateAsWritten(const QString& text) {
    const std::optional<long long> year = DateYearValue(text);
    const std::optional<QDate> day = dateparse::parse(text);
    if (!year && !DateListYear(text) && !DateStrictYear(text) && !day) return !namesLongNumber(text);
    return year && DateListYear(text) == year && DateStrictYear(text) == year && writesYear(text, *year) &&
           (!day || day->year() == *year);
}

struct Parts {
    bool escape = true, day = true, month = true, padYear = false;
    // The era as GEDCOM writes it, or short when only that fits.
    bool longEra = true;
};

QString dateText(const Date& d, const Parts& p) {
    QStringList out;
    if (p.escape && !d.escape.isEmpty()) out.append(d.escape);
    // A day is written only with its month.
    if (p.day && p.month && !d.day.isEmpty() && !d.month.isEmpty()) out.append(d.day);
    if (p.month && !d.month.isEmpty()) out.append(d.month);
    QString year = d.year;
    if (p.padYear) year = year.rightJustified(kMaxYearDigits, u'0');
    out.append(year);
    if (d.bc) out.append(p.longEra ? QStringLiteral("B.C.") : QStringLiteral("BC"));
    return out.join(u' ');
}

QString joined(const QString& qualifier, const QString& date) {
    return qualifier.isEmpty() ? date : qualifier + u' ' + date;
}

// 1..12 for a month written short, in any letter case; else 0.
int shortMonth(QStringView w) {
    for (int m = 0; m < 12 && w.size() == 3; ++m)
        if (w.compare(QStringView(kMonths[m]), Qt::CaseInsensitive) == 0) return m + 1;
    return 0;
}

// The words of a date as most files write it, "12 JAN 1850", "ABT 1850",
// "bef Mar 1850": a four-digit year, before it perhaps a month written
// short in any letter case, a day of one or two digits before the month,
// and one word first, one blank between the words. Whether that word is a
// qualifier is the caller's to judge. Read through the letters themselves,
// without a copy: every date of an import and of an export passes here.
struct PlainDateWords {
    QStringView first;  // the word before the date; empty for none
    QStringView day;    // empty for none
    int month = 0;      // 1..12; 0 for none
    int year = 0;
};

std::optional<PlainDateWords> plainDateWords(QStringView t) {
    QStringView words[4];
    int n = 0;
    qsizetype from = 0;
    for (qsizetype i = 0; i <= t.size(); ++i) {
        if (i < t.size() && t[i] != u' ') continue;
        if (i == from || n == 4) return std::nullopt;  // two blanks, or too many words
        words[n++] = t.sliced(from, i - from);
        from = i + 1;
    }
    int at = n - 1;
    const QStringView year = words[at];
    if (year.size() != kMaxYearDigits || !allDigits(year) || year[0] == u'0') return std::nullopt;
    PlainDateWords d;
    d.year = year.toInt();
    if (at > 0) d.month = shortMonth(words[at - 1]);
    if (d.month > 0) {
        --at;
        if (at > 0 && words[at - 1].size() <= 2 && allDigits(words[at - 1])) d.day = words[--at];
    }
    if (at > 1) return std::nullopt;
    if (at == 1) d.first = words[0];
    return d;
}

// The dates most files write, "12 JAN 1850", "ABT 1850", "BEF MAR 1850":
// the words above, a qualifier in capitals first. Such a date needs no
// reading: the readers read it as written.
bool isPlainDate(QStringView t) {
    const std::optional<PlainDateWords> d = plainDateWords(t);
    if (!d) return false;
    if (d->first.isEmpty()) return true;
    for (const char16_t* q : {u"ABT", u"CAL", u"EST", u"BEF", u"AFT", u"INT", u"FROM", u"TO"})
        if (d->first == QStringView(q)) return true;
    return false;
}

}  // namespace

FittedDate FitDate(const QString& value, int width) {
    // A date as the export writes it comes back as it was stored.
    if (const QString stored = DateFromGedcom(value); !stored.isEmpty() && stored.size() <= width)
        return {stored, Fit::Whole};
    if (const QString t = Trim(value); t.size() <= width && isPlainDate(t)) return {t, Fit::Whole};
    QStringList words;
    {
        QString clean = value;
        for (QChar& c : clean)
            if (c.unicode() < 32) c = u' ';
        words = clean.split(u' ', Qt::SkipEmptyParts);
    }
    const QString written = words.join(u' ');
    std::optional<DateValue> v = Reader(words).read();
    const FittedDate leftOut{UnknownDate.size() <= width ? UnknownDate : QString(), Fit::LeftOut};
    if (!v)
        return written.size() <= width && keepsNoDateAsWritten(written) ? FittedDate{written, Fit::Whole}
                                                                        : leftOut;
    if (written.size() <= width && readsAsMeant(written, *v)) return {written, Fit::Whole};
    auto fitOf = [](bool keepsAll) { return keepsAll ? Fit::Whole : Fit::Shortened; };
    // A dual year in what is stored is the year counted today.
    const bool firstDual = v->first.dualYear;
    const bool eitherDual = firstDual || (v->second && v->second->dualYear);

    QString qualifier = v->qualifier;
    if (qualifier.isEmpty() && v->uncertain) qualifier = QStringLiteral("ABT");
    // The first forms keep everything the value says.
    bool lossless = v->complete;
    auto fits = [&](const QString& text) { return text.size() <= width && readsAsMeant(text, *v); };
    if (v->second && v->dayRange && qualifier == u"BET") {
        // "3-5 MAR 1850", as people write a few days of one month.
        for (const bool longEra : {true, false}) {
            Parts p;
            p.longEra = longEra;
            Date days = v->first;
            days.day += u'-' + v->second->day;
            const QString text = dateText(days, p);
            if (fits(text)) return {text, fitOf(lossless), firstDual};
        }
    }
    if (v->second) {
        const QString joiner = qualifier == u"BET" ? QStringLiteral(" AND ") : QStringLiteral(" TO ");
        for (const bool longEra : {true, false}) {
            Parts p;
            p.longEra = longEra;
            const QString text = joined(qualifier, dateText(v->first, p)) + joiner + dateText(*v->second, p);
            if (fits(text)) return {text, fitOf(lossless), eitherDual};
        }
        lossless = false;
    }
    // One date alone: a range still says the date came after its first. A
    // range of days in one month, once its day is given up, lies wholly in
    // that month: no qualifier then, for "AFT MAR 1850" would put it later.
    const bool withinMonth = v->dayRange && qualifier == u"BET";
    if (qualifier == u"BET") qualifier = QStringLiteral("AFT");
    const Date& d = v->first;
    const bool escapeMeansNothing =
        d.escape.compare(QStringLiteral("@#DGREGORIAN@"), Qt::CaseInsensitive) == 0;
    std::vector<std::pair<Parts, bool>> forms;  // each with whether it keeps everything
    Parts p;
    forms.push_back({p, lossless});
    if (!d.escape.isEmpty() && !d.foreign) {
        p.escape = false;
        forms.push_back({p, lossless && escapeMeansNothing});
    }
    if (!d.day.isEmpty()) {
        p.day = false;
        forms.push_back({p, false});
    }
    if (!d.month.isEmpty()) {
        p.month = false;
        forms.push_back({p, false});
    }
    for (const auto& [parts, keepsAll] : forms) {
        for (const bool pad : {false, true}) {
            for (const bool longEra : {true, false}) {
                Parts q = parts;
                q.padYear = pad;
                q.longEra = longEra;
                if (pad && d.year.size() >= kMaxYearDigits) continue;
                const bool dayGone = !q.day || !q.month;
                const QString text = joined(withinMonth && dayGone ? QString() : qualifier, dateText(d, q));
                if (fits(text)) return {text, fitOf(keepsAll), firstDual};
            }
        }
    }
    return leftOut;
}

namespace {

// What the family's date fields hold: the export writes each stored text so
// that the import gives it back within this width.
constexpr int kStoredDateWidth = decltype(PersonRecord::DOB)::width;
static_assert(decltype(MarriageDetailRecord::MarriedDate)::width == kStoredDateWidth);

// The longest GEDCOM 5.5.1 date value (DATE_VALUE {Size=1:35}).
constexpr qsizetype kMaxGedcomDateValue = 35;
// The shortest year the GEDCOM grammar writes (YEAR_GREG {Size=3:7}).
constexpr qsizetype kMinGedcomYearDigits = 3;
// The shortest date it writes (DATE {Size=4:35}): a year alone has four digits.
constexpr qsizetype kMinGedcomDate = 4;
constexpr int kLastDay = 31;

// ---- The GEDCOM 5.5.1 date grammar, strictly -----------------------------------

// YEAR_GREG: three or four digits, perhaps "/" and two digits after them.
bool isGedcomYear(QStringView w) {
    const qsizetype slash = w.indexOf(u'/');
    const QStringView year = slash < 0 ? w : w.first(slash);
    if (year.size() < kMinGedcomYearDigits || year.size() > kMaxYearDigits || !allDigits(year)) return false;
    return slash < 0 || (w.size() - slash - 1 == 2 && allDigits(w.sliced(slash + 1)));
}

// DAY: one or two digits, 1 to 31.
bool isGedcomDay(QStringView w) {
    return w.size() <= 2 && allDigits(w) && w.toInt() >= 1 && w.toInt() <= kLastDay;
}

// MONTH: JAN to DEC, in capitals as the grammar writes them.
bool isGedcomMonth(QStringView w) {
    for (const char16_t* m : kMonths)
        if (w == QStringView(m).toString().toUpper()) return true;
    return false;
}

// DATE_GREG, words from..to-1: "<YEAR_GREG>[ B.C.]", "<MONTH> <YEAR_GREG>"
// or "<DAY> <MONTH> <YEAR_GREG>"; the era only after a year alone, and at
// least four characters.
bool isGedcomDate(const QStringList& w, qsizetype from, qsizetype to) {
    const qsizetype n = to - from;
    if (n == 1 && w[from].size() < kMinGedcomDate) return false;
    if (n == 2 && w[to - 1] == u"B.C.") return isGedcomYear(w[from]);
    if (n < 1 || n > 3 || !isGedcomYear(w[to - 1])) return false;
    if (n >= 2 && !isGedcomMonth(w[to - 2])) return false;
    return n < 3 || isGedcomDay(w[from]);
}

// DATE_PHRASE: a text of its own between one pair of brackets, holding no
// bracket of its own that a reader could take for its end.
bool isGedcomPhrase(QStringView phrase) {
    return !phrase.isEmpty() && !phrase.contains(u'(') && !phrase.contains(u')');
}

// ---- What another program reads of a stored date --------------------------------

// A year written together with its era ("44BC", "44bce", "44B" of a typed
// "44B.C." before its "C"), which the family's own readers take for a year
// before Christ as they take "44 BC": the year and the era as two words.
QStringList yearsApartFromEras(const QString& text) {
    static const QRegularExpression yearThenEra(
        QStringLiteral(R"(^(\d{1,4})((?i:b(?:\.?c\.?(?:e\.?)?)?))$)"));
    const QStringList words = text.split(u' ', Qt::SkipEmptyParts);
    QStringList out;
    for (qsizetype i = 0; i < words.size(); ++i) {
        const QRegularExpressionMatch m = yearThenEra.match(words[i]);
        const bool eraGoesOn = m.hasMatch() && m.capturedLength(2) == 1 && i + 1 < words.size() &&
                               words[i + 1].compare(QStringLiteral("c"), Qt::CaseInsensitive) == 0;
        if (m.hasMatch() && (m.capturedLength(2) > 1 || eraGoesOn)) {
            out.append(m.captured(1));
            out.append(m.captured(2));
        } else {
            out.append(words[i]);
        }
    }
    return out;
}

// "B C", "b c", "B C E": an era stored with the periods of a typed "B.C."
// turned into blanks, one word again after the year it follows, so that
// the date reader reads it.
QStringList wordsWithErasJoined(const QString& text) {
    const QStringList words = yearsApartFromEras(text);
    auto is = [&](qsizetype i, char16_t letter) {
        return i < words.size() && words[i].compare(QString(QChar(letter)), Qt::CaseInsensitive) == 0;
    };
    QStringList out;
    for (qsizetype i = 0; i < words.size(); ++i) {
        const bool afterYear = !out.isEmpty() && !out.back().isEmpty() && isDigit(out.back().back());
        if (afterYear && is(i, u'b') && is(i + 1, u'c')) {
            const bool common = is(i + 2, u'e');
            out.append(common ? QStringLiteral("BCE") : QStringLiteral("BC"));
            i += common ? 2 : 1;
            continue;
        }
        out.append(words[i]);
    }
    return out;
}

// The parts of one date: a month of 1..12 (another number: none) and a day
// of 1..31 (0: none).
struct GedcomDateParts {
    int year = 0;
    bool beforeChrist = false;
    int month = 0;
    int day = 0;
};

// A date in the GEDCOM grammar's form: a year before Christ alone with its
// era, a day only with its month, the year of at least three digits and a
// year alone of four, so that every date has the grammar's four characters.
QString gedcomDate(const GedcomDateParts& d) {
    const QString y = QString::number(d.year).rightJustified(kMinGedcomYearDigits, u'0');
    if (d.beforeChrist) return y + QStringLiteral(" B.C.");
    if (d.month < 1 || d.month > 12) return y.rightJustified(kMinGedcomDate, u'0');
    QStringList out;
    if (d.day > 0) out.append(QString::number(d.day));
    out.append(QStringView(kMonths[d.month - 1]).toString().toUpper());
    out.append(y);
    return out.join(u' ');
}

// The date box's partial dates ("? Jun 1895", "12 ??? 1950", "ABT ??? 1893",
// "? ??? 144 BC"): a part written "?", "???" or "????" is not known, whatever
// a reader would make of what stands in its place. The date the known
// parts name (none without a year); nothing when the text is no such date.
std::optional<QString> partialDate(const QStringList& words) {
    if (words.size() < 3) return std::nullopt;
    const int month = englishMonth(words[1].toLower());
    const bool dayKnown = words[0] != u"?", monthKnown = words[1] != u"???";
    const bool yearKnown = !(words.size() == 3 && words[2] == u"????");
    if ((monthKnown && (month == 0 || words[1].size() != 3)) || (dayKnown && monthKnown && yearKnown))
        return std::nullopt;
    if (!yearKnown) return QString();
    // The year, and perhaps its era.
    const QString& year = words[2];
    const bool era = words.size() == 4 && isEra(BareWord(words[3]));
    if (words.size() > 3 + int(era) || year.size() > kMaxYearDigits || !allDigits(year) || year.toInt() < 1)
        return std::nullopt;
    return gedcomDate({.year = year.toInt(),
                       .beforeChrist = era,
                       .month = month,
                       .day = dayKnown && isGedcomDay(words[0]) ? words[0].toInt() : 0});
}

bool gregorian(const Date& d) {
    return !d.foreign && (d.escape.isEmpty() || d.escape.compare(u"@#DGREGORIAN@", Qt::CaseInsensitive) == 0);
}

// What a GEDCOM reader can be told of a stored date that is no GEDCOM date:
// the date it names, as the import's own reader reads it, for
// "INT <date> (<stored text>)"; empty when it names none.
QString interpretedDate(const QString& stored) {
    const QStringList words = wordsWithErasJoined(stored);
    if (const std::optional<QString> partial = partialDate(words)) return *partial;
    const std::optional<DateValue> v = Reader(words).read();
    if (!v || !gregorian(v->first) || v->first.year.toInt() < 1) return {};
    const Date& d = v->first;
    // A range of days lies in its month, and so does a day no calendar has.
    const int year = d.year.toInt(), day = d.day.isEmpty() ? 0 : d.day.toInt();
    const bool oneDay = !v->dayRange && d.dayEnd.isEmpty() && QDate(year, d.monthNumber, day).isValid();
    return gedcomDate({.year = year, .beforeChrist = d.bc, .month = d.monthNumber, .day = oneDay ? day : 0});
}

// One date of a reading as the grammar writes it exactly, or nothing where
// the grammar cannot say it: another calendar, a month not read, a day of no
// calendar ("31 FEB 1850") or a day or month of a year before Christ.
std::optional<QString> exactGedcomDate(const Date& d) {
    if (!gregorian(d) || d.monthUnread || d.alternative || !d.dayEnd.isEmpty() || !d.rangeEnd.isEmpty())
        return std::nullopt;
    const int year = d.year.toInt();
    const int day = d.day.isEmpty() ? 0 : d.day.toInt();
    if (year < 1 || (day > 0 && d.monthNumber == 0) || (d.bc && d.monthNumber > 0)) return std::nullopt;
    if (day > 0 && !QDate(year, d.monthNumber, day).isValid()) return std::nullopt;
    return gedcomDate({.year = year, .beforeChrist = d.bc, .month = d.monthNumber, .day = day});
}

// The GEDCOM date that says exactly what a stored text says, when there is
// one: its qualifier, its dates and its era in the grammar's words, which
// the import reads back to the same date. Nothing for a text with a part
// not known ("? Jun 1895": the date box's "?"), a doubt, words the grammar
// does not know, a range of days of one month ("3-5 MAR 1850", which says
// neither BET nor FROM), or a date the import would read back otherwise.
std::optional<QString> plainDate(const QString& stored) {
    const QStringList words = wordsWithErasJoined(stored);
    for (const QString& w : words)
        if (w.contains(u'?')) return std::nullopt;
    const std::optional<DateValue> v = Reader(words).read();
    if (!v || !v->complete || v->uncertain || v->dayRange) return std::nullopt;
    const std::optional<QString> first = exactGedcomDate(v->first);
    if (!first) return std::nullopt;
    const QString& q = v->qualifier;
    QString value;
    if (v->second) {
        const std::optional<QString> second = exactGedcomDate(*v->second);
        if (!second || (q != u"BET" && q != u"FROM")) return std::nullopt;
        value =
            q + u' ' + *first + (q == u"BET" ? QStringLiteral(" AND ") : QStringLiteral(" TO ")) + *second;
    } else if (q.isEmpty()) {
        value = *first;
    } else if (oneOf(q, {u"ABT", u"CAL", u"EST", u"BEF", u"AFT", u"FROM", u"TO"})) {
        value = q + u' ' + *first;
    } else {
        return std::nullopt;  // BET without its second date; INT, which needs its phrase
    }
    if (!IsGedcomDateValue(value)) return std::nullopt;
    const FittedDate back = FitDate(value, kStoredDateWidth);
    if (back.fit != Fit::Whole || !SameDateMeaning(back.text, stored)) return std::nullopt;
    return value;
}

// Whether neither the import's reader nor the family's own readers find a
// date or a year in text.
bool readsNoDate(const QString& text) {
    return !Reader(wordsWithErasJoined(text)).read() && !DateYearValue(text) && !DateListYear(text) &&
           !DateStrictYear(text) && !dateparse::parse(text);
}

// The forms the date box and most files store, said at once as the GEDCOM
// date plainDate finds for them: a year of four digits, before it a month
// written short, a day of that month before the month or a qualifier
// before either, each in any letter case, one blank between them ("5 Jun
// 1945", "1850", "abt 1850", "BEF Mar 1850"). The import keeps each such
// date as the export writes it (isPlainDate), so the reading plainDate
// checks is the same; any other text is read whole.
std::optional<QString> commonPlainDate(const QString& stored) {
    const std::optional<PlainDateWords> w = plainDateWords(stored);
    if (!w) return std::nullopt;
    QString qualifier;
    if (!w->first.isEmpty()) {
        for (const char16_t* q : {u"ABT", u"CAL", u"EST", u"BEF", u"AFT", u"FROM", u"TO"})
            if (w->first.compare(QStringView(q), Qt::CaseInsensitive) == 0) qualifier = QString::fromUtf16(q);
        if (qualifier.isEmpty() || !w->day.isEmpty()) return std::nullopt;
    }
    const int day = w->day.isEmpty() ? 0 : w->day.toInt();
    if (!w->day.isEmpty() && !QDate(w->year, w->month, day).isValid()) return std::nullopt;
    return joined(qualifier, gedcomDate({.year = w->year, .month = w->month, .day = day}));
}

// The text of a date phrase for a stored text that no date says: the text
// itself, the brackets of a text wholly in brackets that names no date being
// the phrase's own ("(about then)" goes out as "(about then)"); any other
// round bracket as a square one, which no reader takes for the phrase's end.
QString phraseOf(const QString& stored) {
    QString t = Trim(stored);
    if (t.size() > 2 && t.startsWith(u'(') && t.endsWith(u')')) {
        const QString inside = t.mid(1, t.size() - 2);
        // Blanks inside the brackets are the text's own: a phrase read back
        // is trimmed.
        if (isGedcomPhrase(inside) && Trim(inside) == inside && readsNoDate(t) && readsNoDate(inside))
            return inside;
    }
    return t.replace(u'(', u'[').replace(u')', u']');
}

}  // namespace

DateMeaning ReadDateMeaning(const QString& text) {
    DateMeaning m;
    const QString t = Trim(text);
    if (const std::optional<DateValue> v = Reader(wordsWithErasJoined(t)).read()) {
        auto point = [](const Date& d) {
            return DateMeaning::Point{d.day.isEmpty() ? 0 : d.day.toInt(), d.monthNumber, signedYear(d)};
        };
        DateMeaning::Reading r;
        r.qualifier = v->qualifier;
        r.calendar = gregorian(v->first) ? QString() : v->first.escape.toUpper();
        r.first = point(v->first);
        if (v->second) r.second = point(*v->second);
        r.uncertain = v->uncertain;
        r.everyWordRead = v->complete;
        m.reading = r;
    }
    // Words the date does not say stand for themselves.
    if (!m.reading || !m.reading->everyWordRead || m.reading->uncertain) m.phrase = phraseOf(t);
    m.ageYear = DateYearValue(t);
    m.listYear = DateListYear(t);
    m.strictYear = DateStrictYear(t);
    m.fullDay = dateparse::parse(t);
    return m;
}

bool SameDateMeaning(const QString& a, const QString& b) {
    return ReadDateMeaning(a) == ReadDateMeaning(b);
}

bool IsGedcomDateValue(const QString& value) {
    if (value.isEmpty() || value.size() > kMaxGedcomDateValue) return false;
    // (<DATE_PHRASE>)
    if (value.startsWith(u'('))
        return value.size() > 2 && value.endsWith(u')') &&
               isGedcomPhrase(QStringView(value).sliced(1).chopped(1));
    // INT <DATE> (<DATE_PHRASE>)
    QStringView dates = value;
    if (value.startsWith(QStringLiteral("INT "))) {
        const qsizetype open = value.indexOf(QStringLiteral(" ("));
        if (open < 0 || !value.endsWith(u')') ||
            !isGedcomPhrase(QStringView(value).sliced(open + 2).chopped(1)))
            return false;
        dates = dates.first(open);
    }
    const QStringList w = dates.toString().split(u' ');
    if (w.contains(QString())) return false;  // one blank between words, none around them
    const qsizetype n = w.size();
    const QString& first = w.front();
    if (first == u"INT") return isGedcomDate(w, 1, n);
    if (oneOf(first, {u"ABT", u"CAL", u"EST", u"BEF", u"AFT", u"TO"})) return isGedcomDate(w, 1, n);
    if (first == u"BET" || first == u"FROM") {
        const qsizetype joiner = w.indexOf(first == u"BET" ? QStringLiteral("AND") : QStringLiteral("TO"), 1);
        if (joiner < 0) return first == u"FROM" && isGedcomDate(w, 1, n);
        return isGedcomDate(w, 1, joiner) && isGedcomDate(w, joiner + 1, n);
    }
    return isGedcomDate(w, 0, n);
}

QString DateForGedcom(const QString& stored) {
    const QString s = Trim(stored);
    if (s.isEmpty()) return {};
    if (const std::optional<QString> common = commonPlainDate(s)) return *common;
    if (const std::optional<QString> plain = plainDate(s)) return *plain;
    QString date = interpretedDate(s);
    // Only the year the family's own lists and ages read from the text: a
    // text cut short ("? ??? 144 B", where "144 BC" did not fit) or one they
    // read no year from goes out as its phrase alone, so that another
    // program shows no year this one does not.
    const std::optional<long long> year = DateYearValue(s);
    if (!year || DateYearValue(date) != year) date.clear();
    const QString phrase = u'(' + phraseOf(s) + u')';
    return date.isEmpty() ? phrase : QStringLiteral("INT ") + date + u' ' + phrase;
}

QString DateFromGedcom(const QString& value) {
    const QString v = Trim(value);
    if (!v.endsWith(u')')) return {};
    const qsizetype open = v.startsWith(QStringLiteral("INT ")) ? v.indexOf(u'(')
                           : v.startsWith(u'(')                 ? 0
                                                                : -1;
    if (open < 0) return {};
    const QString stored = v.mid(open + 1, v.size() - open - 2);
    if (stored.isEmpty() || stored.size() > kStoredDateWidth) return {};
    // Control characters are blanks in every other date.
    for (QChar c : stored)
        if (c.unicode() < 32) return {};
    return DateForGedcom(stored) == v ? stored : QString();
}

}  // namespace geddates
