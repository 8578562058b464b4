#include "gedcom/gedlines.h"

#include <optional>

#include "database/dates.h"
#include "platform/core/text.h"

namespace gedlines {
namespace {

// A level needs no more digits than this; longer runs read as this level.
constexpr int kMaxLevel = 99;

bool isDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

qsizetype skipBlanks(QStringView s, qsizetype i) {
    while (i < s.size() && s[i] == u' ') ++i;
    return i;
}

bool allDigits(QStringView s) {
    if (s.isEmpty()) return false;
    for (QChar c : s)
        if (!isDigit(c)) return false;
    return true;
}

bool allLetters(QStringView s) {
    if (s.isEmpty()) return false;
    for (QChar c : s)
        if (!c.isLetter()) return false;
    return true;
}

// A year as GEDCOM writes it: digits, perhaps with a second year after a
// slash ("1750/51").
bool isYear(QStringView s) {
    const qsizetype slash = s.indexOf(u'/');
    if (slash < 0) return allDigits(s);
    return allDigits(s.first(slash)) && allDigits(s.sliced(slash + 1));
}

bool isEra(QStringView s) {
    return s.compare(u"BC", Qt::CaseInsensitive) == 0 || s.compare(u"B.C.", Qt::CaseInsensitive) == 0;
}

bool oneOf(QStringView word, std::initializer_list<const char16_t*> list) {
    for (const char16_t* w : list)
        if (word.compare(QStringView(w), Qt::CaseInsensitive) == 0) return true;
    return false;
}

// One calendar date: [day] [month] year [era].
struct DateParts {
    QString day, month, year, era;
};

std::optional<DateParts> dateParts(QStringList words) {
    DateParts d;
    if (!words.isEmpty() && isEra(words.back())) {
        d.era = words.back();
        words.removeLast();
    }
    if (words.isEmpty() || words.size() > 3 || !isYear(words.back())) return std::nullopt;
    d.year = words.back();
    if (words.size() >= 2) {
        if (!allLetters(words[words.size() - 2])) return std::nullopt;
        d.month = words[words.size() - 2];
    }
    if (words.size() == 3) {
        if (!allDigits(words[0])) return std::nullopt;
        d.day = words[0];
    }
    return d;
}

QString joinWords(const QStringList& words) {
    QStringList kept;
    for (const QString& w : words)
        if (!w.isEmpty()) kept.append(w);
    return kept.join(u' ');
}

// A text that is no date: about the first year it names, else unknown.
QString approximateYear(const QStringList& words, int width) {
    for (QString w : words) {
        while (!w.isEmpty() && !isDigit(w.front())) w.remove(0, 1);
        qsizetype n = 0;
        while (n < w.size() && isDigit(w[n])) ++n;
        if (n >= 3 && n <= 4) {
            const QString approx = QStringLiteral("ABT ") + w.first(n);
            if (approx.size() <= width) return approx;
        }
    }
    return UnknownDate.size() <= width ? UnknownDate : QString();
}

}  // namespace

QString FitDate(const QString& text, int width) {
    const QString whole = Trim(text);
    if (whole.size() <= width) return whole;
    QStringList words = whole.split(u' ', Qt::SkipEmptyParts);
    if (joinWords(words).size() <= width) return joinWords(words);
    if (whole.startsWith(u'(')) return approximateYear(words, width);

    QString qualifier;
    if (oneOf(words.front(), {u"ABT", u"CAL", u"EST", u"BEF", u"AFT", u"INT", u"FROM", u"TO", u"BET"})) {
        qualifier = words.takeFirst();
    }
    // The date ends at the second date of a range or period, or at the
    // words of an interpreted date.
    qsizetype end = 0;
    while (end < words.size() && !oneOf(words[end], {u"AND", u"TO"}) && !words[end].startsWith(u'(')) ++end;
    const bool range = end < words.size() && !words[end].startsWith(u'(');
    words = words.first(end);
    if (range && oneOf(qualifier, {u"BET"}))
        qualifier = qualifier.isLower() ? QStringLiteral("aft") : QStringLiteral("AFT");
    if (!words.isEmpty() && words.front().startsWith(QStringLiteral("@#D"))) words.removeFirst();

    const std::optional<DateParts> parsed = dateParts(words);
    if (!parsed) return approximateYear(whole.split(u' ', Qt::SkipEmptyParts), width);
    DateParts d = *parsed;
    auto form = [&] { return joinWords({qualifier, d.day, d.month, d.year, d.era}); };
    if (form().size() <= width) return form();
    if (const qsizetype slash = d.year.indexOf(u'/'); slash >= 0) d.year.truncate(slash);
    if (form().size() <= width) return form();
    d.day.clear();
    if (form().size() <= width) return form();
    d.month.clear();
    if (form().size() <= width) return form();
    qualifier.clear();
    if (form().size() <= width) return form();
    return UnknownDate.size() <= width ? UnknownDate : QString();
}

QStringList SplitLines(const QString& text) {
    QStringList lines;
    const qsizetype n = text.size();
    qsizetype pos = 0;
    while (pos < n) {
        qsizetype end = pos;
        while (end < n && text[end] != u'\r' && text[end] != u'\n') ++end;
        const qsizetype start = skipBlanks(text, pos);
        const qsizetype length = std::max<qsizetype>(0, end - start);
        lines.append(text.mid(start, std::min(length, kMaxLineLength)));
        if (end < n) {
            // CR LF and LF CR are one line end; CR alone and LF alone are one each.
            const QChar first = text[end];
            ++end;
            if (end < n && (text[end] == u'\r' || text[end] == u'\n') && text[end] != first) ++end;
        }
        pos = end;
    }
    return lines;
}

GedLine ParseLine(QStringView line) {
    GedLine g;
    qsizetype i = 0;
    int level = 0;
    while (i < line.size() && isDigit(line[i])) {
        level = std::min(kMaxLevel, level * 10 + (line[i].unicode() - u'0'));
        ++i;
    }
    if (i == 0 || (i < line.size() && line[i] != u' ')) return g;  // loose
    g.level = level;
    i = skipBlanks(line, i);
    if (i < line.size() && line[i] == u'@') {
        const qsizetype close = line.indexOf(u'@', i + 1);
        if (close > i) {
            g.xref = line.sliced(i, close - i + 1);
            i = skipBlanks(line, close + 1);
        }
    }
    qsizetype end = i;
    while (end < line.size() && line[end] != u' ') ++end;
    g.tag = line.sliced(i, end - i);
    g.rest = line.sliced(end);
    return g;
}

bool IsLooseLine(QStringView line) {
    return ParseLine(line).level < 0;
}

bool IsGedTag(QStringView word) {
    if (word.size() < 3 || word.size() > 4) return false;
    for (QChar c : word)
        if (c < u'A' || c > u'Z') return false;
    return true;
}

QStringView RightTrimmed(QStringView line) {
    qsizetype n = line.size();
    while (n > 0 && line[n - 1] == u' ') --n;
    return line.first(n);
}

QStringView PointerOf(QStringView value) {
    const QStringView v = RightTrimmed(value);
    qsizetype start = 0;
    while (start < v.size() && v[start] == u' ') ++start;
    const QStringView p = v.sliced(start);
    if (p.size() >= 3 && p.front() == u'@' && p.back() == u'@' && p.indexOf(u'@', 1) == p.size() - 1)
        return p;
    return {};
}

QString CleanDate(const QString& text) {
    QString out = text;
    for (QChar& c : out)
        if (c.unicode() < 32) c = u'?';
    return out;
}

}  // namespace gedlines
