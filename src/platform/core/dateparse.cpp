#include "platform/core/dateparse.h"

#include <array>

#include <QLocale>

#include "platform/core/clock.h"

namespace dateparse {
namespace {

std::optional<Order> g_fixedOrder;

const std::array<const char*, 12> kMonthNames = {"january",   "february", "march",    "april",
                                                 "may",       "june",     "july",     "august",
                                                 "september", "october",  "november", "december"};

struct Token {
    QStringView text;
    bool digits = false;
};

// A date has three tokens; tokenize keeps no more than one past them.
constexpr int kMostTokens = 4;
using Tokens = std::array<Token, kMostTokens>;

// Splits into runs of digits and runs of letters. Between two runs there must
// be a separator: blanks with at most one of "/", "-", "." or ",". Anything
// else (a digit run touching a letter run, "12//3", other characters) refuses
// the whole text. The number of tokens, or nothing for a refused text; a
// text of more than three tokens is no date, so the count stops at four.
// Parsed as views of the text: every text a file holds as a date comes
// through here, and copies of its pieces cost more than reading them.
std::optional<int> tokenize(QStringView text, Tokens& tokens) {
    // Read as the letters themselves: every date of a file passes here
    // letter by letter.
    const char16_t* t = text.utf16();
    auto isDigit = [](char16_t c) { return c >= u'0' && c <= u'9'; };
    auto isLetter = [](char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); };
    int count = 0;
    qsizetype i = 0;
    const qsizetype n = text.size();
    bool needSeparator = false;
    while (i < n) {
        int marks = 0;
        bool sawSeparator = false;
        while (i < n && (t[i] == u' ' || t[i] == u'/' || t[i] == u'-' || t[i] == u'.' || t[i] == u',')) {
            if (t[i] != u' ') ++marks;
            sawSeparator = true;
            ++i;
        }
        if (marks > 1) return std::nullopt;
        if (i >= n) break;
        if (needSeparator && !sawSeparator) return std::nullopt;
        if (!needSeparator && marks > 0) return std::nullopt;  // leading "/" or "-"
        const bool digit = isDigit(t[i]);
        const bool letter = isLetter(t[i]);
        if (!digit && !letter) return std::nullopt;
        const qsizetype start = i;
        while (i < n && ((digit && isDigit(t[i])) || (letter && isLetter(t[i])))) ++i;
        tokens[size_t(count++)] = {text.sliced(start, i - start), digit};
        if (count == kMostTokens) return count;
        needSeparator = true;
    }
    // A trailing mark ("12/3/1950/") is not a date.
    qsizetype last = n;
    while (last > 0 && QChar(t[last - 1]).isSpace()) --last;
    if (last > 0) {
        const char16_t mark = t[last - 1];
        if (mark == u'/' || mark == u'-' || mark == u'.' || mark == u',') return std::nullopt;
    }
    return count;
}

// 1..12 for an English month name or its three-letter abbreviation, in any
// letter case (a token's letters are all plain ones).
int monthOfName(QStringView name) {
    // No two months begin with the same three letters: those name the only
    // month the whole name may be.
    if (name.size() < 3) return 0;
    for (int m = 0; m < 12; ++m) {
        const QLatin1StringView full(kMonthNames[size_t(m)]);
        if (!full.startsWith(name.first(3), Qt::CaseInsensitive)) continue;
        return name.size() == 3 || name.compare(full, Qt::CaseInsensitive) == 0 ? m + 1 : 0;
    }
    return 0;
}

int smallNumber(const Token& t, int maxDigits) {
    if (!t.digits || t.text.size() > maxDigits) return -1;
    return t.text.toInt();
}

int yearOf(const Token& t) {
    if (!t.digits || t.text.size() > 4) return -1;
    const int y = t.text.toInt();
    if (t.text.size() <= 2) {
        const int current = sysclock::today().year();
        int full = current - current % 100 + y;
        if (full > current) full -= 100;
        return full;
    }
    return y >= 100 ? y : -1;
}

std::optional<QDate> makeDate(int y, int m, int d) {
    if (y < 0 || m < 1 || d < 1) return std::nullopt;
    const QDate date(y, m, d);
    if (!date.isValid()) return std::nullopt;
    return date;
}

}  // namespace

Order orderOfLocale(const QLocale& locale) {
    const QString f = locale.dateFormat(QLocale::ShortFormat);
    const qsizetype d = f.indexOf(u'd');
    const qsizetype m = f.indexOf(u'M');
    const qsizetype y = f.indexOf(u'y');
    if (y >= 0 && (m < 0 || y < m) && (d < 0 || y < d)) return Order::YearMonthDay;
    if (m >= 0 && d >= 0 && m < d) return Order::MonthDayYear;
    return Order::DayMonthYear;
}

Order order() {
    return g_fixedOrder ? *g_fixedOrder : orderOfLocale(QLocale());
}
void setOrder(Order o) {
    g_fixedOrder = o;
}
void clearOrder() {
    g_fixedOrder.reset();
}

std::optional<QDate> parse(const QString& text) {
    Tokens tokens;
    if (tokenize(text, tokens) != 3) return std::nullopt;
    const Token& a = tokens[0];
    const Token& b = tokens[1];
    const Token& c = tokens[2];

    if (!b.digits) {  // "5 Jun 1945", the stored form
        return makeDate(yearOf(c), monthOfName(b.text), smallNumber(a, 2));
    }
    if (!a.digits) {  // "Jun 5 1945"
        return makeDate(yearOf(c), monthOfName(a.text), smallNumber(b, 2));
    }
    if (!c.digits) return std::nullopt;

    switch (order()) {
        case Order::DayMonthYear:
            return makeDate(yearOf(c), smallNumber(b, 2), smallNumber(a, 2));
        case Order::MonthDayYear:
            return makeDate(yearOf(c), smallNumber(a, 2), smallNumber(b, 2));
        case Order::YearMonthDay:
            // Only a full year may lead, or "12/3/4" would be read backwards.
            if (a.text.size() < 3) return std::nullopt;
            return makeDate(yearOf(a), smallNumber(b, 2), smallNumber(c, 2));
    }
    return std::nullopt;
}

}  // namespace dateparse
