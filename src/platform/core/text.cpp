#include "platform/core/text.h"

#include <array>
#include <cmath>
#include <limits>
#include <unordered_map>

namespace text {
namespace {

// 0x80..0x9F of Windows-1252; 0 marks the five bytes the code page leaves
// undefined, which map to the C1 control of the same value.
constexpr std::array<char16_t, 32> kHigh = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                            0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                            0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                            0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

struct Table {
    std::array<char16_t, 256> toUnicode{};
    std::unordered_map<char16_t, unsigned char> fromUnicode;
    Table() {
        for (int b = 0; b < 256; ++b) {
            char16_t u = static_cast<char16_t>(b);
            if (b >= 0x80 && b <= 0x9F && kHigh[b - 0x80] != 0) u = kHigh[b - 0x80];
            toUnicode[b] = u;
        }
        for (int b = 0x80; b <= 0x9F; ++b) fromUnicode[toUnicode[b]] = static_cast<unsigned char>(b);
    }
};

const Table& table() {
    static const Table t;
    return t;
}

}  // namespace

QChar cp1252ToChar(unsigned char byte) {
    return QChar(table().toUnicode[byte]);
}

char charToCp1252(QChar c) {
    const char16_t u = c.unicode();
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) return static_cast<char>(u);
    const auto& map = table().fromUnicode;
    if (auto it = map.find(u); it != map.end()) return static_cast<char>(it->second);
    return '?';
}

QByteArray toCp1252(QStringView s) {
    QByteArray out;
    out.resize(s.size());
    for (qsizetype i = 0; i < s.size(); ++i) out[i] = charToCp1252(s[i]);
    return out;
}

QString fromCp1252(const char* data, qsizetype size) {
    QString out(size, Qt::Uninitialized);
    QChar* dst = out.data();
    const auto& t = table().toUnicode;
    for (qsizetype i = 0; i < size; ++i) dst[i] = QChar(t[static_cast<unsigned char>(data[i])]);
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
    return LTrim(RTrim(s));
}

QString UCase(const QString& s) {
    QString out = s;
    for (QChar& c : out) {
        const QString up = QString(c).toUpper();
        if (up.size() == 1) c = up[0];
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
    return s + QString(width - s.size(), u' ');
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
