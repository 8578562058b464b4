/*
 * Drives a ListControl inside a shown window and checks it from outside. It covers the text each
 * line shows and keeps, the markers that colour lines, the orderings, searches, marks, pictures
 * and tab columns, and which user actions fire selectionChanged, clicked, doubleClicked, keyDown
 * and keyPress. Pixels are read back by grabbing the viewport and testing each line's lineRect,
 * and clicks go to the viewport at the centre of a line's rectangle. Lines are added by code with
 * addLine, optionally with a text key and a numeric key that the chosen order sorts by.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QSignalSpy>
#include <QTest>

#include "platform/gui/colour.h"
#include "platform/gui/listcontrol.h"

namespace {

// window is declared before list, so it already exists when list is created as its child; the list
// has no other owner and is deleted with the window.
struct ListFixture : ::testing::Test {
    QWidget window;
    ListControl* list = new ListControl(&window);

    // The list is laid out and the window shown before each test, so lineRect and grabbed pixels
    // describe real rows on screen.
    void SetUp() override {
        window.resize(400, 300);
        list->setGeometry(10, 10, 300, 200);
        window.show();
    }

    QPoint centreOf(int index) { return list->lineRect(index).center(); }

    void clickLine(int index, Qt::KeyboardModifiers modifiers = {}) {
        QTest::mouseClick(list->viewport(), Qt::LeftButton, modifiers, centreOf(index));
    }

    // Whether any pixel of a line's row has the colour.
    bool rowHasColour(const QImage& image, int index, const QColor& colour) {
        // Every pixel of the row is compared exactly, so one pixel of exactly that colour anywhere
        // in the row is enough; anti-aliased edges in other shades do not count.
        const QRect row = list->lineRect(index);
        for (int y = row.top(); y <= row.bottom(); ++y)
            for (int x = row.left(); x <= row.right(); ++x)
                if (image.pixelColor(x, y) == colour) return true;
        return false;
    }

    QStringList shownLines() {
        QStringList lines;
        // shownText is the text as drawn, with any marker removed; lineText keeps the marker.
        for (int i = 0; i < list->count(); ++i) lines.append(list->shownText(i));
        return lines;
    }
};

TEST_F(ListFixture, MarkersChooseTheTwoColoursAndAreNotShown) {
    // Colours are given as 0xBBGGRR, so 0x0000FF is red and 0xFF0000 blue.
    list->setTextColour1(0x0000FF);  // red
    list->setTextColour2(0xFF0000);  // blue
    list->addLine(QStringLiteral("\\1\\ Mary\t1901-1980"));
    list->addLine(QStringLiteral("\\2\\ John\t1899-1950"));
    list->addLine(QStringLiteral("Unknown\t-"));
    // A marker needs no closing backslash: only \1 is taken off this line, and it still sets
    // marker 1.
    list->addLine(QStringLiteral("\\1SMITH\t Ann"));

    EXPECT_EQ(shownLines(), (QStringList{QStringLiteral("Mary\t1901-1980"), QStringLiteral("John\t1899-1950"),
                                         QStringLiteral("Unknown\t-"), QStringLiteral("SMITH\t Ann")}));
    EXPECT_EQ(list->lineText(0), QStringLiteral("\\1\\ Mary\t1901-1980"));
    EXPECT_EQ(list->marker(0), 1);
    EXPECT_EQ(list->marker(1), 2);
    EXPECT_EQ(list->marker(2), 0);
    EXPECT_EQ(list->marker(3), 1);

    // The third line has no marker, so neither colour may appear on its row.
    const QImage image = list->viewport()->grab().toImage();
    EXPECT_TRUE(rowHasColour(image, 0, Qt::red));
    EXPECT_FALSE(rowHasColour(image, 0, Qt::blue));
    EXPECT_TRUE(rowHasColour(image, 1, Qt::blue));
    EXPECT_FALSE(rowHasColour(image, 1, Qt::red));
    EXPECT_FALSE(rowHasColour(image, 2, Qt::red));
    EXPECT_FALSE(rowHasColour(image, 2, Qt::blue));
}

// Only user actions fire selectionChanged: filling, clearing and choosing a line by code,
// including -1 for no highlight, fire nothing.
TEST_F(ListFixture, ClearingFillingAndSettingByCodeFireNoSelectionChange) {
    QSignalSpy changes(list, &ListControl::selectionChanged);
    list->setOrder(ListControl::ByLineText);
    for (const char* name : {"Brown", "Adams", "Clark"}) list->addLine(QString::fromLatin1(name));
    list->setSelectedIndex(1);
    list->clear();
    list->addLine(QStringLiteral("Davis"));
    list->setSelectedIndex(0);
    list->setSelectedIndex(-1);
    EXPECT_EQ(changes.count(), 0);
    EXPECT_EQ(list->selectedIndex(), -1);
}

TEST_F(ListFixture, ClickOnALineIsTheUsersChoice) {
    for (const char* name : {"Adams", "Brown", "Clark"}) list->addLine(QString::fromLatin1(name));
    QSignalSpy changes(list, &ListControl::selectionChanged);
    QSignalSpy clicks(list, &ListControl::clicked);

    clickLine(1);
    clickLine(1);  // the same line again still counts (marks toggle on it)
    clickLine(2, Qt::ControlModifier);

    // Each signal carries the index, whether the keyboard made the choice and whether Ctrl was
    // held; a click always gives false for the keyboard.
    ASSERT_EQ(changes.count(), 3);
    EXPECT_EQ(changes.at(0), (QList<QVariant>{1, false, false}));
    EXPECT_EQ(changes.at(1), (QList<QVariant>{1, false, false}));
    EXPECT_EQ(changes.at(2), (QList<QVariant>{2, false, true}));
    EXPECT_EQ(clicks.count(), 3);
    EXPECT_EQ(list->selectedIndex(), 2);
}

TEST_F(ListFixture, ClickBelowTheLastLineChoosesNothing) {
    list->addLine(QStringLiteral("Adams"));
    QSignalSpy changes(list, &ListControl::selectionChanged);
    // With one line, five line heights down lies below every line, so the click hits none and the
    // highlight stays at -1.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(20, list->lineHeight() * 5));
    EXPECT_EQ(changes.count(), 0);
    EXPECT_EQ(list->selectedIndex(), -1);
}

TEST_F(ListFixture, KeysMoveTheHighlightAndSayItWasTheKeyboard) {
    for (const char* name : {"Adams", "Brown", "Clark"}) list->addLine(QString::fromLatin1(name));
    list->setFocus();
    QSignalSpy changes(list, &ListControl::selectionChanged);
    QSignalSpy downs(list, &ListControl::keyDown);

    // Right then Left from no highlight lands on the first line.
    QTest::keyClick(list, Qt::Key_Right);
    QTest::keyClick(list, Qt::Key_Left);
    EXPECT_EQ(list->selectedIndex(), 0);
    QTest::keyClick(list, Qt::Key_End);
    QTest::keyClick(list, Qt::Key_Down);  // already at the end: no change
    EXPECT_EQ(list->selectedIndex(), 2);

    // All four keys reach keyDown, but only two moves of the highlight are reported, each with the
    // keyboard flag set.
    ASSERT_EQ(changes.count(), 2);
    EXPECT_EQ(changes.at(0), (QList<QVariant>{0, true, false}));
    EXPECT_EQ(changes.at(1), (QList<QVariant>{2, true, false}));
    EXPECT_EQ(downs.count(), 4);
}

// consumeKey called from a keyDown handler keeps that key from moving the highlight; Alt+A then
// arrives at keyPress as lower-case 'a', and Return as 13.
TEST_F(ListFixture, KeyDownHandlerCanKeepAKeyFromTheList) {
    for (const char* name : {"Adams", "Brown"}) list->addLine(QString::fromLatin1(name));
    list->setSelectedIndex(0);
    QObject::connect(list, &ListControl::keyDown, list, [&](int key, int) {
        if (key == Qt::Key_Down) list->consumeKey();
    });
    QSignalSpy presses(list, &ListControl::keyPress);
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_A, Qt::AltModifier);
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_EQ(list->selectedIndex(), 0);
    ASSERT_EQ(presses.count(), 2);
    EXPECT_EQ(presses.at(0).at(0).toInt(), 'a');
    EXPECT_EQ(presses.at(1).at(0).toInt(), 13);
}

TEST_F(ListFixture, DoubleClickOnALine) {
    list->addLine(QStringLiteral("Adams"));
    QSignalSpy doubles(list, &ListControl::doubleClicked);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, centreOf(0));
    EXPECT_EQ(doubles.count(), 1);
}

// Each order decides where addLine puts a line at the moment it is added.
TEST_F(ListFixture, OrderingsKeepLinesSortedAsTheyAreAdded) {
    struct Entry {
        const char* line;
        const char* textKey;
        double numericKey;
    };
    // Upper and lower case do not split the list: adams and Adams sort together by what follows
    // them, and the text key mary sorts before Zed.
    const Entry entries[] = {
        {"\\1SMITH\t John", "John", 18000101},
        {"\\2adams\t Mary", "mary", 2},
        {"BROWN\t Alan", "Alan", 0},
        {"\\1Adams\t Zed", "Zed", 2},
    };
    struct Case {
        ListControl::Order order;
        QStringList expected;
    };
    const Case cases[] = {
        // The marker takes no part; equal keys keep their order of adding.
        {ListControl::ByLineText, {"adams\t Mary", "Adams\t Zed", "BROWN\t Alan", "SMITH\t John"}},
        {ListControl::ByTextKey, {"BROWN\t Alan", "SMITH\t John", "adams\t Mary", "Adams\t Zed"}},
        {ListControl::ByNumericKey, {"BROWN\t Alan", "adams\t Mary", "Adams\t Zed", "SMITH\t John"}},
        {ListControl::Unordered, {"SMITH\t John", "adams\t Mary", "BROWN\t Alan", "Adams\t Zed"}},
    };
    for (const Case& c : cases) {
        list->clear();
        list->setOrder(c.order);
        for (const Entry& e : entries)
            list->addLine(QString::fromLatin1(e.line), QString::fromLatin1(e.textKey), e.numericKey);
        EXPECT_EQ(shownLines(), c.expected) << c.order;
    }
}

// Adding a line that sorts ahead of the highlighted one moves the highlight index up by one, so it
// stays on the same line.
TEST_F(ListFixture, AddingBeforeTheHighlightKeepsTheSameLineHighlighted) {
    list->setOrder(ListControl::ByLineText);
    list->addLine(QStringLiteral("Brown"));
    list->setSelectedIndex(0);
    list->addLine(QStringLiteral("Adams"));
    EXPECT_EQ(list->selectedIndex(), 1);
    EXPECT_EQ(list->shownText(list->selectedIndex()), QStringLiteral("Brown"));
}

TEST_F(ListFixture, SearchModes) {
    for (const char* line : {"\\1SMITH\t John\t1 Jan 1900", "\\2SMYTHE\t Mary\t", "JONES\t Johanna\t"})
        list->addLine(QString::fromLatin1(line));
    struct Case {
        const char* text;
        int mode;
        int found;
    };
    // Search ignores markers and case and returns the first matching index or -1. The
    // second-column mode matches from just after the first tab, so the blank there is part of the
    // text, and an unknown mode number finds nothing.
    const Case cases[] = {
        {"smy", ListControl::PrefixOfLine, 1},
        {"SM", ListControl::PrefixOfLine, 0},
        {"John", ListControl::PrefixOfLine, -1},
        {"", ListControl::PrefixOfLine, 0},
        {" joh", ListControl::PrefixOfSecondColumn, 0},
        {" Joha", ListControl::PrefixOfSecondColumn, 2},
        {"Mary", ListControl::PrefixOfSecondColumn, -1},
        {"jones\t johanna\t", ListControl::WholeLine, 2},
        {"SMITH", 7, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(list->search(QString::fromLatin1(c.text), c.mode), c.found) << c.text;
}

// Marks, pictures and mark colours are stored per line; setLineText replaces the text but keeps
// the mark colour, and a marker in the new text takes effect.
TEST_F(ListFixture, MarksPicturesAndMarkColoursBelongToTheirLines) {
    list->addLine(QStringLiteral("Adams"));
    list->addLine(QStringLiteral("Brown"));
    QPixmap tick(13, 13);
    tick.fill(Qt::green);
    list->setMark(1, true);
    list->setPicture(1, tick);
    list->setMarkColour(0, 0x80FFFF);
    list->setLineText(0, QStringLiteral("\\2\\ Zeta"));

    EXPECT_FALSE(list->mark(0));
    EXPECT_TRUE(list->mark(1));
    EXPECT_TRUE(list->picture(0).isNull());
    EXPECT_FALSE(list->picture(1).isNull());
    EXPECT_EQ(list->markColour(0), 0x80FFFF);
    EXPECT_EQ(list->markColour(1), ListControl::NoMarkColour);
    EXPECT_EQ(list->shownText(0), QStringLiteral("Zeta"));
    EXPECT_EQ(list->marker(0), 2);

    const QImage image = list->viewport()->grab().toImage();
    // Mark colours are stored as 0xBBGGRR too, so the row is checked for colourFromBgr of the
    // value.
    EXPECT_TRUE(rowHasColour(image, 0, colourFromBgr(0x80FFFF)));
    EXPECT_TRUE(rowHasColour(image, 1, Qt::green));

    // Out-of-range indexes are ignored, not a crash.
    list->setMark(5, true);
    list->setLineText(-1, QStringLiteral("x"));
    EXPECT_EQ(list->lineText(9), QString());
}

// The scan starts at x = 20, past the drawn A, and takes the first non-white pixel of the row,
// which must be the B, between the tab at 120 and ten pixels after it; a tab never set reads as 0.
TEST_F(ListFixture, ColumnsStartAtTheTabPositions) {
    list->setTabPosition(0, 120);
    list->addLine(QStringLiteral("A\tB"));
    const QImage image = list->viewport()->grab().toImage();
    const QRect row = list->lineRect(0);
    // Nothing is drawn between the first column and the tab position.
    int firstInkAfterA = -1;
    for (int x = 20; x < row.width() && firstInkAfterA < 0; ++x)
        for (int y = row.top(); y <= row.bottom(); ++y)
            if (image.pixelColor(x, y) != Qt::white) {
                firstInkAfterA = x;
                break;
            }
    EXPECT_GE(firstInkAfterA, 120);
    EXPECT_LE(firstInkAfterA, 130);
    EXPECT_EQ(list->tabPosition(0), 120);
    EXPECT_EQ(list->tabPosition(3), 0);
}

// The columns a list cuts (a person's names) end a blank before the next
// tab with ".." where they would reach it, the blanks after them left out,
// so that every later column stands at its own tab; the last column and the
// columns of a list that cuts none are drawn whole, a long one pushing the
// next on to a later tab. What the line holds stays as it was added.
TEST_F(ListFixture, ColumnsCutAtTheirTabsKeepTheLaterColumnsInPlace) {
    // Each case gives how many leading columns are cut, the line, and whether the first and second
    // columns are expected to end in "..".
    const int tabs[] = {40, 80, 120};
    for (int i = 0; i < 3; ++i) list->setTabPosition(i, tabs[i]);
    const QString longName = QStringLiteral("Wolfeschlegelsteinhausen");
    const struct {
        int cut;
        QString line;
        bool firstCut, secondCut;
    } cases[] = {
        {2, QStringLiteral("Ann\tBo\t1900\t2000"), false, false},
        {2, longName + QStringLiteral("\t") + longName + QStringLiteral("\t1900\t") + longName, true, true},
        {2, QStringLiteral("Ann     \tBo\t1900\t2000"), false, false},
        {1, QStringLiteral("Ann\t") + longName + QStringLiteral("\t1900\t2000"), false, false},
        {0, longName + QStringLiteral("\tBo\t1900\t2000"), false, false},
    };
    const QFontMetrics fm = list->fontMetrics();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line.toStdString());
        list->clear();
        list->setColumnsCutAtTabs(c.cut);
        list->addLine(c.line);
        const QStringList whole = c.line.split(QLatin1Char('\t'));
        const QList<ListControl::DrawnColumn> drawn = list->drawnColumns(0);
        ASSERT_EQ(drawn.size(), whole.size());
        for (qsizetype k = 0; k < drawn.size(); ++k) {
            // A cut column keeps a prefix of the original and adds ".."; an uncut column within
            // the cut count is drawn trimmed of blanks, and any later one as it stands.
            const bool cut = (k == 0 && c.firstCut) || (k == 1 && c.secondCut);
            if (cut) {
                EXPECT_TRUE(drawn[k].text.endsWith("..")) << k;
                EXPECT_TRUE(whole[k].startsWith(drawn[k].text.chopped(2))) << k;
            } else {
                EXPECT_EQ(drawn[k].text, k < c.cut ? whole[k].trimmed() : whole[k]) << k;
            }
            // A column within the cut count, with one space after it, must end by its own tab.
            if (k < c.cut)
                EXPECT_LE(drawn[k].left + fm.horizontalAdvance(drawn[k].text) + fm.horizontalAdvance(' '),
                          tabs[k])
                    << k;
        }
        // Where the names are cut, every column stands at its own tab.
        if (c.cut == 2)
            for (qsizetype k = 1; k < drawn.size(); ++k) EXPECT_EQ(drawn[k].left, tabs[k - 1]) << k;
        // Uncut, the long first column pushes the others on.
        if (c.cut == 0) EXPECT_GT(drawn[1].left, tabs[0]);
        EXPECT_EQ(list->lineText(0), c.line);
    }
}

// Lines added with redraw off are all there once redraw is back, and indexAt at the centre of
// lineRect(150) must give 150, so hit testing and line geometry agree after the fill.
TEST_F(ListFixture, RedrawSuspensionStillAddsLines) {
    list->setRedraw(false);
    for (int i = 0; i < 200; ++i) list->addLine(QStringLiteral("Line %1").arg(i));
    list->setRedraw(true);
    EXPECT_EQ(list->count(), 200);
    list->setSelectedIndex(150);
    EXPECT_EQ(list->indexAt(centreOf(150)), 150);
}

// The same lines are filled twice per order, once one at a time and once with redraw suspended
// from the third line on. Both fills must give the same shown order and keep the highlight on the
// same line.
TEST_F(ListFixture, AFillWithRedrawSuspendedEndsInTheSameOrderAsOneLineAtATime) {
    struct Entry {
        const char* line;
        const char* textKey;
        double numericKey;
    };
    const Entry entries[] = {
        {"\\1SMITH\t John", "John", 18000101}, {"\\2adams\t Mary", "mary", 2}, {"BROWN\t Alan", "Alan", 0},
        {"\\1Adams\t Zed", "Zed", 2},          {"Clark\t Ann", "ann", 1},      {"\\2smith\t Jo", "Jo", 2},
    };
    for (auto order : {ListControl::ByLineText, ListControl::ByTextKey, ListControl::ByNumericKey}) {
        SCOPED_TRACE(order);
        auto fill = [&](bool suspend) {
            list->clear();
            list->setOrder(order);
            // Two lines go in before the suspension, one of them highlighted.
            for (int i = 0; i < 6; ++i) {
                if (i == 2 && suspend) list->setRedraw(false);
                list->addLine(QString::fromLatin1(entries[i].line), QString::fromLatin1(entries[i].textKey),
                              entries[i].numericKey);
                // The highlight is set by whole-line search after the second line, so later
                // additions that sort ahead of it must move it along.
                if (i == 1)
                    list->setSelectedIndex(
                        list->search(QStringLiteral("adams\t Mary"), ListControl::WholeLine));
            }
        };
        fill(false);
        const QStringList oneAtATime = shownLines();
        fill(true);
        // Reading while still suspended already sees the order.
        EXPECT_EQ(shownLines(), oneAtATime);
        EXPECT_EQ(list->shownText(list->selectedIndex()), QStringLiteral("adams\t Mary"));
        list->setRedraw(true);
        EXPECT_EQ(shownLines(), oneAtATime);
        EXPECT_EQ(list->shownText(list->selectedIndex()), QStringLiteral("adams\t Mary"));
    }
}

}  // namespace
