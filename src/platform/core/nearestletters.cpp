#include "platform/core/nearestletters.h"

#include "platform/core/text.h"

namespace text {
namespace {

// Letters with a stroke or without a dot have no decomposition; their base
// letter is plain all the same.
char16_t strokeBase(char16_t c) {
    switch (c) {
        case 0x0141:
            return u'L';
        case 0x0142:
            return u'l';
        case 0x0110:
            return u'D';
        case 0x0111:
            return u'd';
        case 0x0126:
            return u'H';
        case 0x0127:
            return u'h';
        case 0x0131:
            return u'i';
        case 0x0166:
            return u'T';
        case 0x0167:
            return u't';
        case 0x0180:
            return u'b';
        case 0x01B5:
            return u'Z';
        case 0x01B6:
            return u'z';
        default:
            return 0;
    }
}

// The C1 controls U+0080 to U+009F are no characters of the code page:
// the five bytes it leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) carry
// the C1 control of the same value through the family's files, but a
// letter stored so shows as nothing at all.
bool isC1Control(QChar c) {
    return c.unicode() >= 0x80 && c.unicode() <= 0x9F;
}

bool inCp1252(QChar c) {
    return c == u'?' || (charToCp1252(c) != '?' && !isC1Control(c));
}

bool isMark(QChar c) {
    const QChar::Category cat = c.category();
    return cat == QChar::Mark_NonSpacing || cat == QChar::Mark_SpacingCombining ||
           cat == QChar::Mark_Enclosing;
}

// The Windows-1252 stand-in for one character the code page lacks.
void appendBase(QString& out, char32_t c, int depth = 0) {
    if (c <= 0xFFFF) {
        const QChar q(static_cast<char16_t>(c));
        if (inCp1252(q)) {
            out += q;
            return;
        }
        if (const char16_t base = strokeBase(q.unicode())) {
            out += QChar(base);
            return;
        }
    }
    const QString parts = QChar::decomposition(c);
    if (parts.isEmpty() || depth > 4) {
        out += u'?';
        return;
    }
    const qsizetype before = out.size();
    if (QChar::decompositionTag(c) == QChar::Canonical) {
        // The first part is the base letter; the rest are its marks.
        appendBase(out, parts.at(0).unicode(), depth + 1);
    } else {
        // A compatibility form (a ligature, a superscript): all its letters.
        for (QChar p : parts)
            if (!isMark(p)) appendBase(out, p.unicode(), depth + 1);
    }
    if (out.size() == before) out += u'?';
}

bool isAscii(const QString& s) {
    for (QChar c : s)
        if (c.unicode() >= 0x80) return false;
    return true;
}

}  // namespace

QString nearestCp1252(const QString& text) {
    if (isAscii(text)) return text;
    const QString composed = text.normalized(QString::NormalizationForm_C);
    QString out;
    out.reserve(composed.size());
    for (qsizetype i = 0; i < composed.size(); ++i) {
        const QChar c = composed[i];
        if (inCp1252(c)) {
            out += c;
        } else if (c.isHighSurrogate() && i + 1 < composed.size() && composed[i + 1].isLowSurrogate()) {
            appendBase(out, QChar::surrogateToUcs4(c, composed[i + 1]));
            ++i;
        } else if (c.isSurrogate()) {
            out += u'?';
        } else if (!isMark(c)) {
            appendBase(out, c.unicode());
        }
    }
    return out;
}

QStringList lettersOutsideCp1252(const QString& text) {
    QStringList letters;
    if (isAscii(text)) return letters;
    const QString composed = text.normalized(QString::NormalizationForm_C);
    for (qsizetype i = 0; i < composed.size();) {
        // A character with the marks that follow it, and a pair of UTF-16 units, are one letter.
        qsizetype end = i + 1;
        if (composed[i].isHighSurrogate() && end < composed.size() && composed[end].isLowSurrogate()) ++end;
        while (end < composed.size() && isMark(composed[end])) ++end;
        const QString letter = composed.mid(i, end - i);
        bool held = true;
        for (QChar c : letter) held = held && inCp1252(c);
        if (!held && !letters.contains(letter)) letters.append(letter);
        i = end;
    }
    return letters;
}

}  // namespace text
