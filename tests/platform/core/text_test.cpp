/*
 * Tests the text helpers: conversion between strings and Windows-1252 bytes, both whole and one
 * character at a time; blank trimming; number printing and reading; rounding and clamping to whole
 * numbers; and upper-casing.
 */
#include <limits>
#include <utility>

#include <gtest/gtest.h>

#include "platform/core/text.h"

// Each of the 256 byte values, read as one character and written back, must give the same single
// byte.
TEST(Text, Cp1252RoundTripsEveryDefinedByte) {
    for (int b = 0; b < 256; ++b) {
        const char byte = static_cast<char>(b);
        const QString s = text::fromCp1252(&byte, 1);
        EXPECT_EQ(text::toCp1252(s), QByteArray(1, byte)) << b;
    }
}

TEST(Text, CharactersOutsideCp1252BecomeQuestionMarks) {
    // The literal is split in two because "\x80c" would read c as a further hex digit. The Greek
    // delta has no Windows-1252 byte, while the euro sign becomes 0x80.
    EXPECT_EQ(text::toCp1252(QStringLiteral("a\u0394b\u20ACc")), QByteArray("a?b\x80"
                                                                            "c"));
}

// Long texts go through in blocks of plain characters: a character that is
// not plain stands at every place of a block, and the text converts both
// ways as its characters one by one do.
TEST(Text, LongTextsConvertAsTheirCharactersDo) {
    const QString plain = QStringLiteral("Featherstonehaughbye, Grace Elizabeth");
    // A mix of characters that Windows-1252 holds and characters it lacks, each put in turn at
    // every position of the plain text.
    for (const char16_t odd : {u'\u00E9', u'\u20AC', u'\u0100', u'\u0394', u'\u0080', u'\u2122'}) {
        for (qsizetype at = 0; at < plain.size(); ++at) {
            QString text = plain;
            text[at] = QChar(odd);
            QByteArray expected;
            // The expected bytes come from the one-character converter, so the whole-text path
            // must agree with it everywhere.
            for (const QChar c : text) expected += text::charToCp1252(c);
            EXPECT_EQ(text::toCp1252(text), expected) << int(odd) << " at " << at;
            QString back;
            for (const char b : expected) back += text::cp1252ToChar(static_cast<unsigned char>(b));
            EXPECT_EQ(text::fromCp1252(expected), back) << int(odd) << " at " << at;
        }
    }
}

TEST(Text, TrimStripsBlanksOnly) {
    // Only spaces are cut. In the first case the two trailing spaces go, and the newline then
    // stops the trim, so the tab, CR and LF stay.
    EXPECT_EQ(Trim(QStringLiteral("  a b \t\r\n  ")), QStringLiteral("a b \t\r\n"));
    EXPECT_EQ(Trim(QStringLiteral("\tx ")), QStringLiteral("\tx"));
}

TEST(Text, StrAndValAndRounding) {
    // Non-negative numbers get a leading space where a minus sign would stand.
    EXPECT_EQ(Str(42), QStringLiteral(" 42"));
    EXPECT_EQ(Str(0), QStringLiteral(" 0"));
    EXPECT_EQ(Str(-3), QStringLiteral("-3"));
    // Val skips leading blanks, reads the number at the start and stops at the first character
    // that cannot continue it. A text with no number gives 0.
    EXPECT_EQ(Val(QStringLiteral("  12abc")), 12);
    EXPECT_EQ(Val(QStringLiteral("-1.5x")), -1.5);
    EXPECT_EQ(Val(QStringLiteral("abc")), 0);
    // Halves round to the even neighbour: 2.5 gives 2, 3.5 gives 4 and -2.5 gives -2.
    EXPECT_EQ(CInt(2.5), 2);
    EXPECT_EQ(CInt(3.5), 4);
    EXPECT_EQ(CInt(-2.5), -2);
}

TEST(Text, CIntClampsWhatTheTypeCannotHold) {
    constexpr long long kMax = std::numeric_limits<long long>::max();
    constexpr long long kMin = std::numeric_limits<long long>::min();
    // 9223372036854775808.0 is 2^63, one past the largest long long, and still clamps. 2^53 is
    // exact in a double and passes through unchanged. NaN gives 0.
    const std::pair<double, long long> cases[] = {
        {1e300, kMax},
        {9223372036854775808.0, kMax},
        {std::numeric_limits<double>::infinity(), kMax},
        {-1e300, kMin},
        {-9223372036854775808.0, kMin},
        {-std::numeric_limits<double>::infinity(), kMin},
        {std::numeric_limits<double>::quiet_NaN(), 0},
        {9007199254740992.0, 9007199254740992LL},
        {-32768.5, -32768},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(CInt(in), out) << in;
    EXPECT_EQ(CInt(Val(QStringLiteral("99999999999999999999999"))), kMax);
}

TEST(Text, WholeNumbersFromTextStayInRange) {
    constexpr int kMax = std::numeric_limits<int>::max();
    constexpr int kMin = std::numeric_limits<int>::min();
    // The fraction is dropped toward zero, so -7.9 gives -7. Results beyond int clamp, and
    // 2147483648 is one past the maximum.
    const std::pair<const char*, int> cases[] = {
        {"12abc", 12},
        {"-7.9", -7},
        {"7.9", 7},
        {"", 0},
        {"x1", 0},
        {"2147483647", kMax},
        {"2147483648", kMax},
        {"-2147483649", kMin},
        {"14444444444444444444444444444444444 CHAR ANSI", kMax},
        {"-99999999999999999999999999999999999", kMin},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(ValInt(QString::fromLatin1(in)), out) << in;
}

TEST(Text, UpperCaseKeepsLength) {
    // German sharp s would upper-case to two letters under full Unicode casing, but UCase keeps
    // the six characters.
    const QString s = QStringLiteral("stra\u00DFe");
    EXPECT_EQ(UCase(s).size(), s.size());
    EXPECT_EQ(UCase(QStringLiteral("smith")), QStringLiteral("SMITH"));
}
