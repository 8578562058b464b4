// Decoding GEDCOM files by the character set they declare, and folding the
// text into what the family's Windows-1252 files hold.

#include <gtest/gtest.h>

#include <QStringEncoder>

#include "gedcom/gedcharset.h"
#include "platform/core/text.h"

using namespace gedcharset;

namespace {

QByteArray header(const char* charLine) {
    return QByteArray("0 HEAD\r\n1 SOUR X\r\n") + charLine + "\r\n0 @I1@ INDI\r\n1 NAME ";
}

// The text in UTF-16 of the given byte order, without a byte-order mark.
QByteArray utf16(QStringView text, QStringConverter::Encoding order) {
    QStringEncoder encoder(order, QStringConverter::Flag::Stateless);
    return encoder.encode(text);
}

}  // namespace

TEST(GedcomCharset, DetectsWhatTheFileSays) {
    struct Case {
        QByteArray bytes;
        Encoding expected;
    } cases[] = {
        {"\xEF\xBB\xBF"
         "0 HEAD\r\n1 CHAR ANSEL\r\n",
         Encoding::Utf8},  // the mark wins
        {"\xFF\xFE"
         "0\0",
         Encoding::Utf16LE},
        {"\xFE\xFF"
         "\0"
         "0",
         Encoding::Utf16BE},
        // Without a byte-order mark, UTF-16 shows in the zero bytes of "0 HEAD".
        {utf16(u"0 HEAD\r\n1 CHAR UNICODE\r\n", QStringConverter::Utf16LE), Encoding::Utf16LE},
        {utf16(u"0 HEAD\r\n1 CHAR UNICODE\r\n", QStringConverter::Utf16BE), Encoding::Utf16BE},
        {utf16(u"\r\n0 HEAD\r\n1 CHAR ANSEL\r\n", QStringConverter::Utf16LE), Encoding::Utf16LE},
        {QByteArray("0\0 \0H\0", 6), Encoding::Windows1252},  // too short to tell
        {header("1 CHAR UTF-8") + "J\xC3\xB6rg", Encoding::Utf8},
        {header("1 CHAR ANSEL") + "J\xE8org", Encoding::Ansel},
        {header("1 CHAR IBMPC") + "J\x94rg", Encoding::Ibmpc},
        {header("1 CHAR ANSI") + "J\xC3\xB6rg", Encoding::Windows1252},
        {header("1 CHAR ASCII") + "J\xF6rg", Encoding::Windows1252},
        {header("1 CHAR ansel") + "x", Encoding::Ansel},
        {header("2 NOTE 1 CHAR UTF-8") + "J\xF6rg", Encoding::Windows1252},
        // No CHAR line: valid UTF-8 beyond ASCII is UTF-8, anything else the PC's code page.
        {header("1 GEDC") + "J\xC3\xB6rg", Encoding::Utf8},
        {header("1 GEDC") + "J\xF6rg", Encoding::Windows1252},
        {header("1 GEDC") + "Jorg", Encoding::Windows1252},
    };
    for (const Case& c : cases) EXPECT_EQ(DetectEncoding(c.bytes), c.expected) << c.bytes.toStdString();
}

TEST(GedcomCharset, EachCharacterSetGivesTheSameWindows1252Text) {
    const QString expected = QStringLiteral("0 HEAD\r\n1 NAME J\u00F6rg /Fr\u00E9mont/\r\n");
    const QByteArray utf8 = expected.toUtf8();
    QByteArray utf16le("\xFF\xFE");
    QByteArray utf16be("\xFE\xFF");
    for (QChar c : expected) {
        utf16le += char(c.unicode() & 0xFF);
        utf16le += char(c.unicode() >> 8);
        utf16be += char(c.unicode() >> 8);
        utf16be += char(c.unicode() & 0xFF);
    }
    EXPECT_EQ(DecodeGedcom("\xEF\xBB\xBF" + utf8), expected);
    EXPECT_EQ(DecodeGedcom(utf16le), expected);
    EXPECT_EQ(DecodeGedcom(utf16be), expected);
    EXPECT_EQ(DecodeGedcom(utf16le.sliced(2)), expected);
    EXPECT_EQ(DecodeGedcom(utf16be.sliced(2)), expected);
    EXPECT_EQ(DecodeGedcom("0 HEAD\r\n1 NAME J\xF6rg /Fr\xE9mont/\r\n"), expected);
    EXPECT_EQ(DecodeGedcom("0 HEAD\r\n1 CHAR IBMPC\r\n1 NAME J\x94rg /Fr\x82mont/\r\n"),
              QStringLiteral("0 HEAD\r\n1 CHAR IBMPC\r\n1 NAME J\u00F6rg /Fr\u00E9mont/\r\n"));
    // ANSEL writes the mark before its letter.
    EXPECT_EQ(DecodeGedcom("0 HEAD\r\n1 CHAR ANSEL\r\n1 NAME J\xE8org /Fr\xE2"
                           "emont/\r\n"),
              QStringLiteral("0 HEAD\r\n1 CHAR ANSEL\r\n1 NAME J\u00F6rg /Fr\u00E9mont/\r\n"));
}

// Every character of a Windows-1252 file is read as it is; the five bytes
// the code page leaves undefined are no characters and read as "?".
TEST(GedcomCharset, Windows1252FilesKeepTheirBytes) {
    QByteArray all("0 HEAD\r\n1 NOTE ");
    QByteArray read = all;
    for (int b = 0x20; b < 0x100; ++b) {
        all += char(b);
        const bool undefined = b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D;
        read += undefined ? '?' : char(b);
    }
    EXPECT_EQ(text::toCp1252(DecodeGedcom(all)), read);
    all.replace('\x81', 'x')
        .replace('\x8D', 'x')
        .replace('\x8F', 'x')
        .replace('\x90', 'x')
        .replace('\x9D', 'x');
    EXPECT_EQ(text::toCp1252(DecodeGedcom(all)), all);
    EXPECT_TRUE(DecodeGedcomUnfolded(all).isEmpty());
}

TEST(GedcomCharset, AnselSpecialsAndMarks) {
    // Two marks on one letter compose in order; a mark with no precomposed
    // form leaves its letter; a mark before a blank is dropped.
    EXPECT_EQ(FoldToCp1252(DecodeAnsel("\xA5\xB5\xB9\xC3\xC5\xC6\xCF\xC7\xB2\xA2")),
              QStringLiteral("\u00C6\u00E6\u00A3\u00A9\u00BF\u00A1\u00DF\u00DF\u00F8\u00D8"));
    EXPECT_EQ(FoldToCp1252(DecodeAnsel("\xE1"
                                       "a\xE3o\xF0"
                                       "c\xEA"
                                       "a\xE8y")),
              QStringLiteral("\u00E0\u00F4\u00E7\u00E5\u00FF"));
    EXPECT_EQ(FoldToCp1252(DecodeAnsel("\xE8Q \xE2 x")), QStringLiteral("Q  x"));
    EXPECT_EQ(FoldToCp1252(DecodeAnsel("\xE9"
                                       "C\xE7"
                                       "e\xB1\xA1\xB8")),
              QStringLiteral("CelLi"));
    EXPECT_EQ(FoldToCp1252(DecodeAnsel("\xBE\xD5\xFF")), QStringLiteral("???"));
}

TEST(GedcomCharset, CharactersTheCodePageLacksBecomeTheirBaseLetter) {
    struct Case {
        QString in;
        QString out;
    } cases[] = {
        {QStringLiteral("\u0106uar\u00F3n"), QStringLiteral("Cuar\u00F3n")},               // C acute
        {QStringLiteral("\u0141owenst\u0117in"), QStringLiteral("Lowenstein")},            // L stroke, e dot
        {QStringLiteral("e\u0301"), QStringLiteral("\u00E9")},                             // composed
        {QStringLiteral("\u20AC \u0160 \u017D"), QStringLiteral("\u20AC \u0160 \u017D")},  // in the code page
        {QStringLiteral("\u03B1\u03B2"), QStringLiteral("??")},                            // Greek
        {QStringLiteral("\uFB01x"), QStringLiteral("fix")},                                // a ligature
        {QStringLiteral("\U0001F600"), QStringLiteral("?")},                               // beyond 16 bits
        {QString(QChar(0xD800)), QStringLiteral("?")},                                     // a lone surrogate
        // C1 controls, also those the code page's undefined bytes carry.
        {QStringLiteral("a\u0081b\u009Dc\u0085d"), QStringLiteral("a?b?c?d")},
    };
    for (const Case& c : cases) EXPECT_EQ(FoldToCp1252(c.in), c.out) << c.in.toStdString();
}
