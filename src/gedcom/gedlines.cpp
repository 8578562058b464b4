#include "gedcom/gedlines.h"

#include "platform/core/text.h"

namespace gedlines {
namespace {

// A level needs no more digits than this; longer runs read as this level.
constexpr int kMaxLevel = 99;

bool isDigit(char16_t c) {
    return c >= u'0' && c <= u'9';
}

// The first place from i on that is not a blank, at most end. The lines of
// a whole file pass through here letter by letter, so they are read as the
// letters themselves.
qsizetype skipBlanks(const char16_t* c, qsizetype i, qsizetype end) {
    while (i < end && c[i] == u' ') ++i;
    return i;
}

}  // namespace

QStringList SplitLines(const QString& text) {
    QStringList lines;
    const char16_t* c = QStringView(text).utf16();
    const qsizetype n = text.size();
    qsizetype pos = 0;
    while (pos < n) {
        qsizetype end = pos;
        while (end < n && c[end] != u'\r' && c[end] != u'\n') ++end;
        const qsizetype start = skipBlanks(c, pos, end);
        lines.append(
            QString(reinterpret_cast<const QChar*>(c + start), std::min(end - start, kMaxLineLength)));
        if (end < n) {
            // CR LF and LF CR are one line end; CR alone and LF alone are one each.
            const char16_t first = c[end];
            ++end;
            if (end < n && (c[end] == u'\r' || c[end] == u'\n') && c[end] != first) ++end;
        }
        pos = end;
    }
    return lines;
}

GedLine ParseLine(QStringView line) {
    GedLine g;
    const char16_t* c = line.utf16();
    const qsizetype n = line.size();
    qsizetype i = 0;
    int level = 0;
    while (i < n && isDigit(c[i])) {
        level = std::min(kMaxLevel, level * 10 + (c[i] - u'0'));
        ++i;
    }
    if (i == 0 || (i < n && c[i] != u' ')) return g;  // loose
    g.level = level;
    i = skipBlanks(c, i, n);
    if (i < n && c[i] == u'@') {
        qsizetype close = i + 1;
        while (close < n && c[close] != u'@') ++close;
        if (close < n) {
            g.xref = line.sliced(i, close - i + 1);
            i = skipBlanks(c, close + 1, n);
        }
    }
    qsizetype end = i;
    while (end < n && c[end] != u' ') ++end;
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
    const char16_t* c = line.utf16();
    qsizetype n = line.size();
    while (n > 0 && c[n - 1] == u' ') --n;
    return line.first(n);
}

QString Unescaped(QStringView value) {
    // Nearly every value holds no "@@": it is taken as it is, without a
    // search and replace of its own.
    const char16_t* c = value.utf16();
    bool doubled = false;
    for (qsizetype i = 0; i + 1 < value.size() && !doubled; ++i) doubled = c[i] == u'@' && c[i + 1] == u'@';
    if (!doubled) return value.toString();
    QString out = value.toString();
    return out.replace(QStringLiteral("@@"), QStringLiteral("@"));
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

}  // namespace gedlines
