// Splitting a GEDCOM text into lines and taking lines apart.

#include <gtest/gtest.h>

#include "gedcom/gedlines.h"

using namespace gedlines;

TEST(GedcomLines, EveryKindOfLineEndEndsALine) {
    const QStringList expected{QStringLiteral("0 HEAD"), QStringLiteral("1 SOUR X"),
                               QStringLiteral("0 TRLR")};
    for (const char* end : {"\r\n", "\n", "\r", "\n\r"}) {
        const QString e = QString::fromLatin1(end);
        // Each of the four line ends is tried twice, once with a trailing end and once without,
        // and both must give the same three lines.
        EXPECT_EQ(SplitLines(expected.join(e) + e), expected) << end;
        // A last line without a line end is a line too.
        EXPECT_EQ(SplitLines(expected.join(e)), expected) << end;
    }
    // CR LF counts as one line end, while two CRs in a row end two lines, so empty lines come back
    // as empty strings.
    EXPECT_EQ(SplitLines(QStringLiteral("a\r\n\r\nb\r\rc")), (QStringList{"a", "", "b", "", "c"}));
    // Leading blanks are dropped but trailing blanks are kept, because a continuation value may
    // end in blanks.
    EXPECT_EQ(SplitLines(QStringLiteral("   2 CONT x  \n")), QStringList{QStringLiteral("2 CONT x  ")});
    EXPECT_TRUE(SplitLines(QString()).isEmpty());
}

TEST(GedcomLines, LongLinesAreCut) {
    // The first of the two lines is cut to kMaxLineLength, and the rest of that line does not
    // become a line of its own.
    const QStringList lines = SplitLines(QString(kMaxLineLength * 2, u'x') + QStringLiteral("\n0 TRLR"));
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0].size(), kMaxLineLength);
}

TEST(GedcomLines, TakesALineApart) {
    const GedLine indi = ParseLine(u"0 @I12@ INDI");
    EXPECT_EQ(indi.level, 0);
    EXPECT_EQ(indi.xref, u"@I12@");
    EXPECT_EQ(indi.tag, u"INDI");
    EXPECT_TRUE(indi.rest.isEmpty());

    const GedLine occu = ParseLine(u"1 OCCU Farmer and  smith");
    EXPECT_EQ(occu.level, 1);
    EXPECT_TRUE(occu.xref.isEmpty());
    EXPECT_EQ(occu.tag, u"OCCU");
    // The raw rest keeps the blank after the tag, value() drops that one blank, and the double
    // blank inside stays.
    EXPECT_EQ(occu.rest, u" Farmer and  smith");
    EXPECT_EQ(occu.value(), u"Farmer and  smith");

    EXPECT_EQ(ParseLine(u"12 _UID abc").level, 12);
    EXPECT_EQ(ParseLine(u"12 _UID abc").tag, u"_UID");
    // A level too long for any number is read as 99.
    EXPECT_EQ(ParseLine(u"99999999999999999 X").level, 99);
    // These have no level, no blank after the level, or a negative level.
    for (const char16_t* loose : {u"", u"Main Street", u"1NAME x", u"@I1@ INDI", u"-1 NAME"})
        EXPECT_TRUE(IsLooseLine(loose)) << QString::fromUtf16(loose).toStdString();
    EXPECT_FALSE(IsLooseLine(u"1 _UID 1234"));
    EXPECT_FALSE(IsLooseLine(u"3"));
}

TEST(GedcomLines, TagShapeAndPointers) {
    for (const char16_t* yes : {u"NAME", u"SEX", u"CONT"}) EXPECT_TRUE(IsGedTag(yes));
    // Lowercase, too short, too long, leading underscore and digit are all refused here.
    for (const char16_t* no : {u"name", u"NA", u"NAMES", u"", u"_UID", u"AB1"}) EXPECT_FALSE(IsGedTag(no));

    EXPECT_EQ(PointerOf(u" @N0002@"), u"@N0002@");
    EXPECT_EQ(PointerOf(u" @P1@  "), u"@P1@");
    EXPECT_TRUE(PointerOf(u" Born @ sea").isEmpty());
    // An "@" inside the pointer makes it no pointer, and "@@" holds nothing between the signs.
    EXPECT_TRUE(PointerOf(u" @a@b@").isEmpty());
    EXPECT_TRUE(PointerOf(u" @@").isEmpty());
}
