#include "gedcom/gedlines.h"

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

}  // namespace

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
