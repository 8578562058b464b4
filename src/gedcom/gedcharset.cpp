#include "gedcom/gedcharset.h"

#include <array>
#include <optional>

#include <QList>
#include <QStringDecoder>

#include "platform/core/nearestletters.h"
#include "platform/core/text.h"

namespace gedcharset {
namespace {

// The header's CHAR line is looked for only this far into the file: the
// header comes first, and a file must not make us scan it all for it.
constexpr qsizetype kHeaderScanBytes = 64 * 1024;

// Code page 437, bytes 0x80..0xFF.
constexpr std::array<char16_t, 128> kIbmpc = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE,
    0x00EC, 0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9, 0x00FF, 0x00D6,
    0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA,
    0x00BA, 0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB, 0x2591, 0x2592, 0x2593, 0x2502,
    0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510, 0x2514,
    0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F, 0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550,
    0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518, 0x250C,
    0x2588, 0x2584, 0x258C, 0x2590, 0x2580, 0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229, 0x2261, 0x00B1, 0x2265, 0x2264, 0x2320,
    0x2321, 0x00F7, 0x2248, 0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,
};

// ANSEL (with the GEDCOM additions) bytes 0xA0..0xFF; 0 = no character.
// 0xE0.. are combining marks, written before the letter they belong to.
// clang-format off
constexpr std::array<char16_t, 96> kAnsel = {
    // A0
    0,      0x0141, 0x00D8, 0x0110, 0x00DE, 0x00C6, 0x0152, 0x02B9,
    0x00B7, 0x266D, 0x00AE, 0x00B1, 0x01A0, 0x01AF, 0x02BC, 0,
    // B0
    0x02BB, 0x0142, 0x00F8, 0x0111, 0x00FE, 0x00E6, 0x0153, 0x02BA,
    0x0131, 0x00A3, 0x00F0, 0,      0x01A1, 0x01B0, 0x25A1, 0x25A0,
    // C0: C7 is the eszett of MARC, CD and CE the midline e and o, CF the eszett of GEDCOM.
    0x00B0, 0x2113, 0x2117, 0x00A9, 0x266F, 0x00BF, 0x00A1, 0x00DF,
    0x20AC, 0,      0,      0,      0,      0x0065, 0x006F, 0x00DF,
    // D0
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    // E0
    0x0309, 0x0300, 0x0301, 0x0302, 0x0303, 0x0304, 0x0306, 0x0307,
    0x0308, 0x030C, 0x030A, 0xFE20, 0xFE21, 0x0315, 0x030B, 0x0310,
    // F0
    0x0327, 0x0328, 0x0323, 0x0324, 0x0325, 0x0333, 0x0332, 0x0326,
    0x031C, 0x032E, 0xFE22, 0xFE23, 0,      0,      0x0313, 0,
};
// clang-format on

// The value of the header's "1 CHAR" line, in capitals; empty when the
// header has none.
QByteArray charValue(const QByteArray& bytes) {
    const qsizetype end = std::min(bytes.size(), kHeaderScanBytes);
    qsizetype pos = 0;
    bool first = true;
    while (pos < end) {
        qsizetype next = pos;
        while (next < end && bytes[next] != '\r' && bytes[next] != '\n') ++next;
        const QByteArray line = bytes.mid(pos, next - pos).trimmed();
        while (next < end && (bytes[next] == '\r' || bytes[next] == '\n')) ++next;
        pos = next;
        if (!first && line.startsWith("0 ")) break;  // the header has ended
        first = false;
        const QList<QByteArray> words = line.simplified().split(' ');
        if (words.size() >= 3 && words[0] == "1" && words[1] == "CHAR") return words[2].toUpper();
    }
    return {};
}

// Well-formed UTF-8: no stray continuation byte, no overlong or
// surrogate form, nothing past U+10FFFF.
bool isValidUtf8(const QByteArray& bytes) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.constData());
    const qsizetype n = bytes.size();
    for (qsizetype i = 0; i < n;) {
        const unsigned char b = p[i];
        int more = 0;
        char32_t c = 0;
        if (b < 0x80) {
            ++i;
            continue;
        } else if (b >= 0xC2 && b <= 0xDF) {
            more = 1;
            c = b & 0x1F;
        } else if (b >= 0xE0 && b <= 0xEF) {
            more = 2;
            c = b & 0x0F;
        } else if (b >= 0xF0 && b <= 0xF4) {
            more = 3;
            c = b & 0x07;
        } else {
            return false;
        }
        if (i + more >= n) return false;
        for (int k = 1; k <= more; ++k) {
            if ((p[i + k] & 0xC0) != 0x80) return false;
            c = (c << 6) | (p[i + k] & 0x3F);
        }
        if ((more == 2 && (c < 0x800 || (c >= 0xD800 && c <= 0xDFFF))) ||
            (more == 3 && (c < 0x10000 || c > 0x10FFFF)))
            return false;
        i += more + 1;
    }
    return true;
}

// UTF-16 without a byte-order mark, told by its zero bytes: a GEDCOM file
// begins with "0 HEAD" (perhaps after blanks or line ends), characters that
// in UTF-16 are an ASCII byte and a zero byte, in the order of the file's
// byte order.
std::optional<Encoding> utf16ByZeros(const QByteArray& bytes) {
    constexpr qsizetype kChars = 6;  // "0 HEAD"
    if (bytes.size() < 2 * kChars) return std::nullopt;
    auto ascii = [](char c) { return c != 0 && static_cast<unsigned char>(c) < 0x80; };
    bool le = true, be = true;
    for (qsizetype i = 0; i < 2 * kChars; i += 2) {
        le = le && ascii(bytes[i]) && bytes[i + 1] == 0;
        be = be && bytes[i] == 0 && ascii(bytes[i + 1]);
    }
    if (le) return Encoding::Utf16LE;
    if (be) return Encoding::Utf16BE;
    return std::nullopt;
}

QString decodeUtf(const QByteArray& bytes, QStringDecoder::Encoding encoding, int bomLength) {
    QStringDecoder decoder(encoding, QStringDecoder::Flag::Stateless);
    return decoder.decode(QByteArrayView(bytes).sliced(bomLength));
}

}  // namespace

Encoding DetectEncoding(const QByteArray& bytes) {
    if (bytes.startsWith("\xEF\xBB\xBF")) return Encoding::Utf8;
    if (bytes.startsWith("\xFF\xFE")) return Encoding::Utf16LE;
    if (bytes.startsWith("\xFE\xFF")) return Encoding::Utf16BE;
    if (const std::optional<Encoding> utf16 = utf16ByZeros(bytes)) return *utf16;
    const QByteArray value = charValue(bytes);
    if (value == "UTF-8" || value == "UTF8") return Encoding::Utf8;
    if (value == "ANSEL") return Encoding::Ansel;
    if (value == "IBMPC") return Encoding::Ibmpc;
    if (value.isEmpty()) {
        bool high = false;
        for (char b : bytes)
            if (static_cast<unsigned char>(b) >= 0x80) {
                high = true;
                break;
            }
        if (high && isValidUtf8(bytes)) return Encoding::Utf8;
    }
    return Encoding::Windows1252;
}

QString DecodeAnsel(const QByteArray& bytes) {
    QString out;
    out.reserve(bytes.size());
    // Marks wait for the letter they stand before, then follow it as
    // Unicode wants them.
    QString marks;
    for (char ch : bytes) {
        const auto b = static_cast<unsigned char>(ch);
        char16_t c = b < 0x80 ? char16_t(b) : b >= 0xA0 ? kAnsel[b - 0xA0] : char16_t(0);
        if (c == 0) c = u'?';
        if (b >= 0xE0 && c != u'?') {
            marks += QChar(c);
            continue;
        }
        out += QChar(c);
        if (!marks.isEmpty()) {
            out += marks;
            marks.clear();
        }
    }
    return out;
}

QString DecodeIbmpc(const QByteArray& bytes) {
    QString out(bytes.size(), Qt::Uninitialized);
    QChar* dst = out.data();
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        dst[i] = QChar(b < 0x80 ? char16_t(b) : kIbmpc[b - 0x80]);
    }
    return out;
}

QString FoldToCp1252(const QString& text) {
    return text::nearestCp1252(text);
}

namespace {

// Whether a Windows-1252 file holds one of the five bytes the code page
// leaves undefined, which read as C1 control characters: they are folded
// like the letters of other character sets, and counted so.
bool holdsUndefinedBytes(const QByteArray& bytes) {
    for (const char b : bytes) {
        const auto u = static_cast<unsigned char>(b);
        if (u == 0x81 || u == 0x8D || u == 0x8F || u == 0x90 || u == 0x9D) return true;
    }
    return false;
}

QString decodeAs(const QByteArray& bytes, Encoding encoding) {
    switch (encoding) {
        case Encoding::Utf8:
            return decodeUtf(bytes, QStringDecoder::Utf8, bytes.startsWith("\xEF\xBB\xBF") ? 3 : 0);
        case Encoding::Utf16LE:
            return decodeUtf(bytes, QStringDecoder::Utf16LE, bytes.startsWith("\xFF\xFE") ? 2 : 0);
        case Encoding::Utf16BE:
            return decodeUtf(bytes, QStringDecoder::Utf16BE, bytes.startsWith("\xFE\xFF") ? 2 : 0);
        case Encoding::Ansel:
            return DecodeAnsel(bytes);
        case Encoding::Ibmpc:
            return DecodeIbmpc(bytes);
        case Encoding::Windows1252:
            if (holdsUndefinedBytes(bytes)) return text::fromCp1252(bytes);
            break;
    }
    return {};
}

}  // namespace

QString DecodeGedcomUnfolded(const QByteArray& bytes) {
    return decodeAs(bytes, DetectEncoding(bytes));
}

QString DecodeGedcom(const QByteArray& bytes) {
    const Encoding encoding = DetectEncoding(bytes);
    if (encoding == Encoding::Windows1252 && !holdsUndefinedBytes(bytes)) return text::fromCp1252(bytes);
    return FoldToCp1252(decodeAs(bytes, encoding));
}

}  // namespace gedcharset
