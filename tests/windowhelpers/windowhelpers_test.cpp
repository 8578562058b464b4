#include <gtest/gtest.h>

#include <QLineEdit>
#include <QWidget>

#include "platform/gui/twips.h"
#include "windowhelpers/windowhelpers.h"

namespace {

TEST(NumberWord, WordsForOneToNineDigitsOtherwise) {
    struct Case {
        int n;
        const char* word;
    };
    for (const Case& c : {Case{1, "One"}, Case{2, "Two"}, Case{7, "Seven"}, Case{9, "Nine"}, Case{0, "0"},
                          Case{10, "10"}, Case{-3, "-3"}, Case{32767, "32767"}})
        EXPECT_EQ(NumberWord(c.n), QString::fromLatin1(c.word)) << c.n;
}

TEST(ScreenColourCount, TwoToTheDepthCappedAtTwentyFour) {
    struct Case {
        int depth;
        qint32 colours;
    };
    for (const Case& c : {Case{32, 16777216}, Case{24, 16777216}, Case{16, 65536}, Case{8, 256}, Case{1, 2}})
        EXPECT_EQ(ColourCountForDepth(c.depth), c.colours) << c.depth;
    EXPECT_GE(ScreenColourCount(), 2);
}

TEST(CentreForm, CentresAcrossAndALittleAboveTheMiddleDown) {
    EXPECT_EQ(screen::centredPosition(12000, 9000, 12000, 9000), QPointF(0, 0));
    EXPECT_EQ(screen::centredPosition(12000, 9000, 6000, 4000), QPointF(3000, 2000));

    QWidget window;
    twips::resize(&window, 3000, 1500);
    CentreForm(&window);
    EXPECT_DOUBLE_EQ(twips::left(&window), (screen::widthTwips() - 3000) / 2.0);
    EXPECT_DOUBLE_EQ(twips::top(&window), (screen::heightTwips() - 1500) / 2.5);

    QWidget full;
    twips::resize(&full, screen::widthTwips(), screen::heightTwips());
    CentreForm(&full);
    EXPECT_DOUBLE_EQ(twips::left(&full), 0);
    EXPECT_DOUBLE_EQ(twips::top(&full), 0);
}

TEST(TakeLineThatFits, LeadingWordsThatFitButNeverTheLast) {
    // 100 twips a character; the usable width is the width less 200. A
    // first word too wide for the line is cut short with "..", never
    // dropped: at least its first letter stays.
    const FixedWidthMeasurer device(100);
    struct Case {
        const char* text;
        double width;
        const char* line;
    };
    const Case cases[] = {
        {"  born in Leeds  ", 1500, "born in Leeds"},  // fits whole, trimmed
        {"born in Leeds", 1500, "born in Leeds"},      // exactly 1300 wide
        {"born in Leeds", 1499, "born in"},            // " born in" is 800
        {"born in Leeds", 799, "born"},
        {"born in Leeds", 699, "bo.."},       // " born" needs 500; "bor.." 500
        {"Leeds", 300, "L.."},                // single word too long, not even "L.." fits
        {"Leeds", 600, "Le.."},               // "Le.." is the 400 there is
        {"a b", 400, "a"},                    // "a b" is 300 > 200
        {"aa bb cc dd", 1000, "aa bb cc"},    // the last word never joins
        {"one  two three", 1100, "one two"},  // doubled blank counts no word
        {"", 100, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TakeLineThatFits(QString::fromLatin1(c.text), c.width, device), QString::fromLatin1(c.line))
            << c.text << " in " << c.width;
}

TEST(ControlHelpers, ShrinkSmallFontAndSelectAll) {
    QWidget parent;
    QLineEdit box(&parent);
    twips::setGeometry(&box, 300, 450, 1000, 330);
    ShrinkControl(&box);
    EXPECT_DOUBLE_EQ(twips::width(&box), 950);
    EXPECT_DOUBLE_EQ(twips::height(&box), 330);
    EXPECT_DOUBLE_EQ(twips::left(&box), 300);
    EXPECT_DOUBLE_EQ(twips::top(&box), 450);

    QFont bold = box.font();
    bold.setBold(true);
    bold.setPointSizeF(14);
    box.setFont(bold);
    SetSmallFont(&box);
    EXPECT_FALSE(box.font().bold());
    EXPECT_DOUBLE_EQ(box.font().pointSizeF(), 8.25);

    box.setText(QStringLiteral("Smith"));
    box.setCursorPosition(2);
    SelectAllText(&box);
    EXPECT_EQ(box.selectionStart(), 0);
    EXPECT_EQ(box.selectedText(), QStringLiteral("Smith"));
}

}  // namespace
