#include "platform/core/text.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace text {
namespace {

// 0x80..0x9F of Windows-1252; 0 marks the five bytes the code page leaves
// undefined, which map to the C1 control of the same value.
constexpr std::array<char16_t, 32> kHigh = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                            0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                            0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                            0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

constexpr std::array<char16_t, 256> kToUnicode = [] {
    std::array<char16_t, 256> t{};
    for (int b = 0; b < 256; ++b)
        t[size_t(b)] = b >= 0x80 && b <= 0x9F && kHigh[size_t(b - 0x80)] != 0 ? kHigh[size_t(b - 0x80)]
                                                                              : static_cast<char16_t>(b);
    return t;
}();

// Every character the code page has lies below this; the rest become '?'.
constexpr char16_t kFromUnicodeEnd = 0x2200;

// One lookup per character: whole files go through these tables.
constexpr std::array<unsigned char, kFromUnicodeEnd> kFromUnicode = [] {
    std::array<unsigned char, kFromUnicodeEnd> t{};
    for (auto& b : t) b = '?';
    for (int u = 0; u < 0x80; ++u) t[size_t(u)] = static_cast<unsigned char>(u);
    for (int u = 0xA0; u <= 0xFF; ++u) t[size_t(u)] = static_cast<unsigned char>(u);
    for (int b = 0x80; b <= 0x9F; ++b) t[kToUnicode[size_t(b)]] = static_cast<unsigned char>(b);
    return t;
}();

inline char byteOf(char16_t u) {
    return static_cast<char>(u < kFromUnicodeEnd ? kFromUnicode[u] : '?');
}

}  // namespace

QChar cp1252ToChar(unsigned char byte) {
    return QChar(kToUnicode[byte]);
}

char charToCp1252(QChar c) {
    return byteOf(c.unicode());
}

void toCp1252(QStringView s, char* out) {
    // Nearly every character of a record is a plain one, the same in both:
    // such runs are narrowed sixteen (or eight) at a time, the rest looked
    // up one by one. Every record written goes through here.
    const char16_t* src = s.utf16();
    const qsizetype n = s.size();
    qsizetype i = 0;
#if defined(__SSE2__)
    const __m128i notPlainBits = _mm_set1_epi16(static_cast<short>(0xFF80));
    while (i + 16 <= n) {
        const __m128i low = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
        const __m128i high = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i + 8));
        const __m128i notPlain = _mm_and_si128(_mm_or_si128(low, high), notPlainBits);
        if (_mm_movemask_epi8(_mm_cmpeq_epi16(notPlain, _mm_setzero_si128())) == 0xFFFF) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_packus_epi16(low, high));
        } else {
            for (int k = 0; k < 16; ++k) out[i + k] = byteOf(src[i + k]);
        }
        i += 16;
    }
#endif
    constexpr quint64 NotPlain = 0xFF80FF80FF80FF80ULL;
    while (i < n) {
        if (i + 8 <= n) {
            quint64 low, high;
            std::memcpy(&low, src + i, sizeof low);
            std::memcpy(&high, src + i + 4, sizeof high);
            if (((low | high) & NotPlain) == 0) {
                for (int k = 0; k < 8; ++k) out[i + k] = static_cast<char>(src[i + k]);
                i += 8;
                continue;
            }
        }
        out[i] = byteOf(src[i]);
        ++i;
    }
}

void fromCp1252(const char* data, qsizetype size, QChar* out) {
    qsizetype i = 0;
#if defined(__SSE2__)
    // Runs of plain bytes, nearly all of every record, widened sixteen at a
    // time.
    char16_t* wide = reinterpret_cast<char16_t*>(out);
    const __m128i zero = _mm_setzero_si128();
    for (; i + 16 <= size; i += 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i));
        if (_mm_movemask_epi8(bytes) == 0) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(wide + i), _mm_unpacklo_epi8(bytes, zero));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(wide + i + 8), _mm_unpackhi_epi8(bytes, zero));
        } else {
            for (int k = 0; k < 16; ++k)
                out[i + k] = QChar(kToUnicode[static_cast<unsigned char>(data[i + k])]);
        }
    }
#endif
    for (; i < size; ++i) out[i] = QChar(kToUnicode[static_cast<unsigned char>(data[i])]);
}

QByteArray toCp1252(QStringView s) {
    QByteArray out(s.size(), Qt::Uninitialized);
    toCp1252(s, out.data());
    return out;
}

QString fromCp1252(const char* data, qsizetype size) {
    QString out(size, Qt::Uninitialized);
    fromCp1252(data, size, out.data());
    return out;
}

}  // namespace text

QString LTrim(const QString& s) {
    qsizetype i = 0;
    while (i < s.size() && s[i] == u' ') ++i;
    return s.mid(i);
}

QString RTrim(const QString& s) {
    qsizetype n = s.size();
    while (n > 0 && s[n - 1] == u' ') --n;
    return s.left(n);
}

QString Trim(const QString& s) {
    // Both ends found first, so that a text with blanks at both ends is
    // copied once: every field read from a record is trimmed.
    qsizetype end = s.size();
    while (end > 0 && s[end - 1] == u' ') --end;
    qsizetype first = 0;
    while (first < end && s[first] == u' ') ++first;
    if (first == 0 && end == s.size()) return s;
    return s.sliced(first, end - first);
}

QString UCase(const QString& s) {
    // Names are mostly plain letters: those are done here, and a text
    // already in capitals is shared, not copied.
    QString out = s;
    const qsizetype n = s.size();
    qsizetype i = 0;
    for (; i < n; ++i) {
        const char16_t u = s[i].unicode();
        if (u >= 0x80 || (u >= u'a' && u <= u'z')) break;
    }
    if (i == n) return out;
    QChar* d = out.data();
    for (; i < n; ++i) {
        const char16_t u = d[i].unicode();
        if (u < 0x80) {
            if (u >= u'a' && u <= u'z') d[i] = QChar(char16_t(u - (u'a' - u'A')));
            continue;
        }
        const QString up = QString(d[i]).toUpper();
        if (up.size() == 1) d[i] = up[0];
    }
    return out;
}

QString LCase(const QString& s) {
    QString out = s;
    for (QChar& c : out) {
        const QString low = QString(c).toLower();
        if (low.size() == 1) c = low[0];
    }
    return out;
}

QString Str(long long n) {
    return n < 0 ? QString::number(n) : QStringLiteral(" ") + QString::number(n);
}

double Val(const QString& s) {
    qsizetype i = 0;
    while (i < s.size() && (s[i] == u' ' || s[i] == u'\t')) ++i;
    QString digits;
    if (i < s.size() && (s[i] == u'-' || s[i] == u'+')) digits += s[i++];
    bool point = false;
    for (; i < s.size(); ++i) {
        const QChar c = s[i];
        if (c == u' ') continue;  // blanks inside a number are skipped
        if (c.isDigit() && c.unicode() < 128) {
            digits += c;
        } else if (c == u'.' && !point) {
            point = true;
            digits += c;
        } else {
            break;
        }
    }
    bool ok = false;
    const double v = digits.toDouble(&ok);
    return ok ? v : 0.0;
}

int ValInt(const QString& s) {
    const double v = std::trunc(Val(s));
    if (v >= double(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (v <= double(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return static_cast<int>(v);
}

long long CInt(double d) {
    // Numbers from files and settings may be anything; a cast of a value
    // outside the type's range would be undefined.
    constexpr double kTwoTo63 = 9223372036854775808.0;
    if (std::isnan(d)) return 0;
    const double r = std::nearbyint(d);
    if (r >= kTwoTo63) return std::numeric_limits<long long>::max();
    if (r < -kTwoTo63) return std::numeric_limits<long long>::min();
    return static_cast<long long>(r);
}

QString FixedWidth(const QString& s, int width) {
    if (s.size() >= width) return s.left(width);
    // One text made to its width: every field stored goes through here.
    QString out = s;
    out.resize(width, u' ');
    return out;
}

QString Left(const QString& s, qsizetype n) {
    return n <= 0 ? QString() : s.left(n);
}
QString Right(const QString& s, qsizetype n) {
    return n <= 0 ? QString() : s.right(n);
}

QString Mid(const QString& s, qsizetype start1, qsizetype n) {
    if (start1 < 1 || start1 > s.size()) return QString();
    return n < 0 ? s.mid(start1 - 1) : s.mid(start1 - 1, n);
}

qsizetype InStr(const QString& s, const QString& needle, qsizetype start1) {
    if (start1 < 1) start1 = 1;
    const qsizetype at = s.indexOf(needle, start1 - 1);
    return at < 0 ? 0 : at + 1;
}
