#include <optional>

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include "database/messages.h"
#include "database/names.h"
#include "database/recordfile.h"
#include "database/vars.h"
#include "editing/personeditor.h"
#include "mainwindow/filemenu.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/mainwindow_lifecycle.h"
#include "mainwindow/navigation.h"
#include "mainwindow/popuplists.h"
#include "platform/core/helpservice.h"
#include "platform/core/messagebox.h"
#include "platform/gui/listcontrol.h"
#include "platform/gui/panel.h"
#include "platform/gui/twips.h"
#include "relations/relationshipchooser.h"
#include "support/failingwriter.h"
#include "support/family.h"
#include "support/mainwindow.h"
#include "support/modal.h"
#include "support/testenv.h"
#include "support/userinput.h"
#include "support/waiting.h"

namespace {

// John (1) and Mary (2) with `children` children from 5 on; John is the
// second of the three (or, with Mark (18), four) children of Robert (3) and Ann (4) and also has a
// second wife, Sue (16), who has a second husband, Bob (17). The first child
// carries a "#" in his given names and has two children (14, 15) with Eve (13).
class NavigationTest : public testwindow::MainWindowFixture {
protected:
    void build(int children, bool fourthSibling = false) {
        QList<testfamily::Person> persons = {
            {1, "John", "SMITH", "M", "1 Jan 1950", ""},
            {2, "Mary", "JONES", "F", "4 Apr 1952", ""},
            {3, "Robert", "SMITH", "M", "2 Feb 1920", "5 May 1990"},
            {4, "Ann", "BROWN", "F", "3 Mar 1922", ""},
            {5, "Tom #9", "SMITH", "M", "1976", ""},
            {6, "Lucy", "SMITH", "F", "1978", ""},
            {7, "Sam", "SMITH", "M", "1980", ""},
            {8, "Kate", "SMITH", "F", "1982", ""},
            {9, "Will", "SMITH", "M", "1984", ""},
            {10, "Rose", "SMITH", "F", "1986", ""},
            {11, "Peter", "SMITH", "M", "1948", ""},
            {12, "Jane", "SMITH", "", "1955", ""},
            {13, "Eve", "GREEN", "F", "1977", ""},
            {14, "Zoe", "SMITH", "F", "2001", ""},
            {15, "Max", "SMITH", "M", "2003", ""},
            {16, "Sue", "WHITE", "F", "1951", ""},
            {17, "Bob", "BLACK", "M", "1949", ""},
            {18, "Mark", "SMITH", "M", "1958", ""},
        };
        QList<int> kids;
        for (int k = 0; k < children; ++k) kids.append(5 + k);
        QList<int> roots = {3, 4, 2, 13, 16, 17};
        for (int k = children; k < 6; ++k) roots.append(5 + k);
        QList<int> siblings = {11, 1, 12};
        (fourthSibling ? siblings : roots).append(18);
        testfamily::write(family(), persons,
                          {
                              {1, 0, 0, roots},
                              {2, 3, 4, siblings},
                              {3, 1, 2, kids},
                              {4, 5, 13, {14, 15}},
                              {5, 1, 16, {}},
                              {6, 17, 16, {}},
                          });
        openSizedWindow();
        w->show();
        select(1);
    }

    // The first partnership shown, as after a click on a person.
    static void select(int p) {
        theMainWindow().view().couple.row = 1;
        MainWindowFixture::select(p);
    }

    static void hover(QWidget* control) { testwindow::moveMouse(control, QPointF(2, 2)); }
    static void moveOn(QWidget* control, QPoint at) { testwindow::moveMouse(control, QPointF(at)); }

    // A move over a place of the window where no control lies.
    void moveOverBackground() {
        QWidget* canvas = w->familyView();
        for (int y = 0; y < canvas->height(); y += 4)
            for (int x = 0; x < canvas->width(); x += 4)
                if (!canvas->childAt(x, y)) {
                    moveOn(canvas, QPoint(x, y));
                    return;
                }
        FAIL() << "no background";
    }

    void key(int k, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QWidget* first = w->focusWidget() ? w->focusWidget() : w;
        QTest::keyClick(first, static_cast<Qt::Key>(k), mods);
    }

    static void click(Panel* box) { QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(3, 3)); }

    Panel* popup() { return navigation().popupPanel(); }
    ListControl* list() { return navigation().popupList(); }
    QTimer* timer() { return navigation().hoverTimer(); }
    int childShown(int i) { return w->view().child[i].person; }

    // John and Mary with children of the given names, all born 1859 and died
    // 1913, in a fresh window; their children's pop-up list shown.
    void showChildrensList(const QStringList& given, const char* sex) {
        QList<testfamily::Person> persons = {{1, "John", "SMITH", "M", "1830", "1890"},
                                             {2, "Mary", "JONES", "F", "1832", "1901"}};
        QList<int> kids;
        for (int k = 0; k < given.size(); ++k) {
            persons.append({3 + k, given[k], "SMITH", sex, "1859", "1913"});
            kids.append(3 + k);
        }
        destroyMainWindow();
        openSizedWindow();
        testfamily::write(family(), persons, {{1, 0, 0, {1, 2}}, {2, 1, 2, kids}});
        w->show();
        select(1);
        ASSERT_FALSE(w->butMoreChildren()->isHidden());
        navigation().listMode = listmode::Children;
        ShowPopupList(theMainWindow());
        // The list shows or hides its scroll bar by a queued call.
        QCoreApplication::sendPostedEvents(list(), QEvent::MetaCall);
    }

    // The pop-up hangs below the More button, their right edges level.
    void expectPopupBelow(QWidget* more) {
        const QRectF r = twips::geometry(more);
        EXPECT_NEAR(popup()->left() + popup()->width(), r.right(), 1e-6);
        EXPECT_NEAR(popup()->top(), r.bottom(), 1e-6);
    }
};

// ---- Selecting relatives -------------------------------------------------------

TEST_F(NavigationTest, ChildBoxesSelectTheChildTheyShowFromTheOffset) {
    // Four children shown from offset 3: the ring starts at the fourth child.
    const int expected[4] = {8, 5, 6, 7};
    build(4);
    for (int box = 0; box < 4; ++box) {
        SCOPED_TRACE(box);
        select(1);
        w->view().childPageOffset = 3;
        ShowChildren(family(), w->view(), 3);
        w->applyView();
        EXPECT_EQ(childShown(box), expected[box]);
        w->view().couple.row = 2;
        click(w->butChild(box).box);
        EXPECT_EQ(family().selected.PerNum, expected[box]);
        EXPECT_EQ(family().config.CurrentPerson, expected[box]);
        EXPECT_EQ(w->view().couple.row, 1);
        EXPECT_EQ(w->lblSelectedNum()->text(), QString::number(expected[box]));
    }
}

TEST_F(NavigationTest, PartnerClickKeepsThePartnerRow) {
    build(4);
    auto* connectButton = w->findChild<QWidget*>(QStringLiteral("butConnect"));
    ASSERT_NE(connectButton, nullptr);
    connectButton->setToolTip(QStringLiteral("stale"));
    w->view().couple.row = 2;
    ShowPartnerArea(family(), w->view());
    w->applyView();
    ASSERT_EQ(w->view().couple.partner, 16);
    click(w->butPartner().box);
    EXPECT_EQ(family().selected.PerNum, 16);
    EXPECT_EQ(family().config.CurrentPerson, 16);
    EXPECT_EQ(w->view().couple.row, 2);
    // Sue's second partnership is the one shown.
    EXPECT_EQ(w->view().couple.partner, 17);
    EXPECT_EQ(w->view().partner.person, 17);
    // The selection refreshed the action buttons' tool tips for Sue.
    EXPECT_NE(connectButton->toolTip(), QStringLiteral("stale"));
}

TEST_F(NavigationTest, ParentsSiblingsAndGrandparentsAreSelectedByTheirBoxes) {
    build(4);
    click(w->butSibling(0).box);  // slot 1: the younger sibling
    EXPECT_EQ(family().selected.PerNum, 12);
    click(w->butParent(1).box);
    EXPECT_EQ(family().selected.PerNum, 4);
    EXPECT_EQ(w->view().childPageOffset, 0);

    select(5);
    click(w->butGrParent(1).box);
    EXPECT_EQ(family().selected.PerNum, 4);
    select(5);
    click(w->butParent(0).box);
    EXPECT_EQ(family().selected.PerNum, 1);
    EXPECT_EQ(w->butSelectedPer().name->text(), "John SMITH");
}

TEST_F(NavigationTest, EmptySlotsKeepTheSelection) {
    build(4);
    select(3);  // Robert: no parents recorded
    SelectFather(theMainWindow());
    SelectMother(theMainWindow());
    SelectGrandparent(theMainWindow(), 0);
    EXPECT_EQ(family().selected.PerNum, 3);
    EXPECT_EQ(family().config.CurrentPerson, 3);
    // A sibling slot with nobody in it stands for the selected person.
    select(5);
    w->view().siblings[1] = 0;
    SelectSibling(theMainWindow(), 0);
    EXPECT_EQ(family().selected.PerNum, 5);
}

TEST_F(NavigationTest, SelectedBoxOpensTheEditorAndStaysFlat) {
    build(4);
    QString caption;
    int opened = 0;
    Panel* box = w->butSelectedPer().box;
    const QPoint onName = w->butSelectedPer().name->geometry().center();
    QTest::mousePress(box, Qt::LeftButton, {}, onName);
    EXPECT_EQ(box->panelStyle(), Panel::Pressed);
    testmodal::ModalScript script;
    script.on<PersonEditor>([&](PersonEditor* editor) {
        ++opened;
        caption = editor->windowTitle();
        EXPECT_TRUE(editor->road().editing());
        testinput::click(editor->butCancel());
    });
    script.run([&] { QTest::mouseRelease(box, Qt::LeftButton, {}, onName); });
    EXPECT_EQ(box->panelStyle(), Panel::Flat);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(caption, "Edit Person Form");
    EXPECT_EQ(loadedPersonEditor(), nullptr);

    // A child's label presses its box and leaves it raised.
    Panel* childBox = w->butChild(1).box;
    const QPoint onLabel = w->butChild(1).date->geometry().center();
    QTest::mousePress(childBox, Qt::LeftButton, {}, onLabel);
    EXPECT_EQ(childBox->panelStyle(), Panel::Pressed);
    QTest::mouseRelease(childBox, Qt::LeftButton, {}, onLabel);
    EXPECT_EQ(childBox->panelStyle(), Panel::Raised);

    // Nobody alive: the editor is not opened.
    family().deletedCount = family().config.PersonCount;
    EditSelectedPerson(theMainWindow());
    EXPECT_EQ(opened, 1);
}

TEST_F(NavigationTest, HoverPromptsNameTheRelative) {
    build(4);
    w->view().couple.row = 2;
    ShowPartnerArea(family(), w->view());
    w->applyView();
    moveOn(w->butPartner().box, QPoint(3, 3));
    EXPECT_EQ(w->promptLine()->text(),
              w->butPartner().box->caption() + " is Sue WHITE  (# 16),  " + w->view().partnerDates);
    moveOn(w->butChild(0).box, QPoint(3, 3));
    EXPECT_EQ(w->promptLine()->text(), "Son is " + w->view().child[0].tip);
    EXPECT_TRUE(w->view().child[0].tip.contains("(#5)"));
    moveOn(w->butSelectedPer().box, QPoint(3, 3));
    EXPECT_EQ(w->promptLine()->text(), "Click to Edit or View the record of John SMITH");
}

TEST_F(NavigationTest, GrandparentDateLineLeavesThePopupOpen) {
    build(4);
    select(5);
    popup()->show();
    const PersonBoxWidgets gp = w->butGrParent(1);
    moveOn(gp.box, gp.date->geometry().center());
    EXPECT_FALSE(popup()->isHidden());
    EXPECT_EQ(w->promptLine()->text(), gp.box->caption() + " is " + w->view().grParent[1].tip);
    moveOn(gp.box, gp.name->geometry().center());
    EXPECT_TRUE(popup()->isHidden());
}

// ---- Pop-up lists ------------------------------------------------------------

TEST_F(NavigationTest, SiblingsListOpensAfterTheDelayBelowTheMoreButton) {
    build(4, true);
    ASSERT_FALSE(w->butMoreSiblings()->isHidden());
    const SelectedPerson before = family().selected;
    hover(w->butMoreSiblings());
    EXPECT_EQ(navigation().listMode, listmode::Siblings);
    EXPECT_TRUE(timer()->isActive());
    EXPECT_EQ(timer()->interval(), 700);
    EXPECT_TRUE(popup()->isHidden());

    ShowPendingPopupList(theMainWindow());
    EXPECT_FALSE(timer()->isActive());
    ASSERT_FALSE(popup()->isHidden());
    EXPECT_EQ(popup()->caption(), "Four Siblings...");
    ASSERT_EQ(list()->count(), 4);
    EXPECT_EQ(list()->markColour(1), kSelectedLineColour);
    EXPECT_NEAR(list()->height(), 800, 1e-6);
    EXPECT_NEAR(popup()->height(), 1090, 1e-6);
    EXPECT_NEAR(popup()->width(), 2080, 1e-6);
    expectPopupBelow(w->butMoreSiblings());
    // The persons were read into records of the list's own.
    EXPECT_EQ(family().selected, before);
}

// Children with long given names: every line of the children's pop-up shows
// its years whole ("1859-1913", never "1859-191"), in a short list and in a
// long one, whose scroll bar takes part of the width; the panel keeps its
// margin round the widened list and still hangs below the More button.
TEST_F(NavigationTest, ChildrensListWidensSoThatEveryLineShowsItsYearsWhole) {
    for (const int children : {6, 10}) {
        SCOPED_TRACE(children);
        QStringList given;
        for (int k = 0; k < children; ++k)
            given.append(QStringLiteral("Bartholomew Alexander Maxim %1").arg(k));
        showChildrensList(given, "M");
        ASSERT_FALSE(popup()->isHidden());
        ASSERT_EQ(list()->count(), children);
        EXPECT_EQ(list()->lineText(0), "\\2\\ Bartholomew Alexander Maxim 0\t1859-1913");
        for (int i = 0; i < children; ++i)
            EXPECT_LE(list()->lineWidth(i), list()->viewport()->width()) << "line " << i;
        EXPECT_GT(list()->width(), 2000);
        EXPECT_NEAR(popup()->width(), list()->width() + 80, 1e-6);
        expectPopupBelow(w->butMoreChildren());
    }
}

// A name as wide as the tab stop keeps its years in the column of the
// others' years.
TEST_F(NavigationTest, ChildrensYearsStayInOneColumnRightOfEveryName) {
    const QStringList given = {"Ann", "Beatrice Evangeline", "Bo", "Beatrix", "Cy", "Di"};
    showChildrensList(given, "F");
    ASSERT_EQ(list()->count(), given.size());
    const QFontMetrics fm = list()->fontMetrics();
    const int tab = list()->tabPosition(0);
    for (int i = 0; i < list()->count(); ++i) {
        SCOPED_TRACE(list()->lineText(i).toStdString());
        EXPECT_LT(fm.horizontalAdvance(given[i]), tab);
        // Every line's years start at the same tab stop, so every line ends alike.
        EXPECT_EQ(list()->lineWidth(i), list()->lineWidth(0));
        EXPECT_LE(list()->lineWidth(i), list()->viewport()->width());
    }
}

TEST_F(NavigationTest, EscapeClosesThePopupListAndDoesNothingElse) {
    build(4, true);
    hover(w->butMoreSiblings());
    ShowPendingPopupList(theMainWindow());
    ASSERT_FALSE(popup()->isHidden());
    const SelectedPerson before = family().selected;
    key(Qt::Key_Escape);
    EXPECT_TRUE(popup()->isHidden());
    EXPECT_FALSE(timer()->isActive());
    EXPECT_EQ(family().selected, before);
}

TEST_F(NavigationTest, SiblingsListOfThreeLinesSizesAndMarks) {
    // The list itself, for the family of three (whose More button the view
    // keeps hidden).
    build(4);
    navigation().listMode = listmode::Siblings;
    ShowPopupList(theMainWindow());
    ASSERT_FALSE(popup()->isHidden());
    EXPECT_EQ(popup()->caption(), "Three Siblings...");
    ASSERT_EQ(list()->count(), 3);
    EXPECT_EQ(list()->lineText(0), "\\2\\ Peter\t1948-");
    EXPECT_EQ(list()->lineText(1), "\\2\\ John\t1950-");
    EXPECT_EQ(list()->lineText(2), "Jane\t1955-");  // no sex recorded: no marker
    EXPECT_EQ(list()->markColour(1), kSelectedLineColour);
    EXPECT_EQ(list()->markColour(0), ListControl::NoMarkColour);
    EXPECT_EQ(list()->tabPosition(0), 80);
    EXPECT_NEAR(list()->height(), 600, 1e-6);
    EXPECT_NEAR(list()->width(), 2000, 1e-6);
    EXPECT_NEAR(list()->left(), 40, 1e-6);
    EXPECT_NEAR(popup()->height(), 890, 1e-6);
    EXPECT_NEAR(popup()->width(), 2080, 1e-6);
    expectPopupBelow(w->butMoreSiblings());
    EXPECT_EQ((std::array<int, 3>{navigation().siblingNumbers[0], navigation().siblingNumbers[1],
                                  navigation().siblingNumbers[2]}),
              (std::array<int, 3>{11, 1, 12}));

    // Choosing the third line selects the third child.
    ChoosePopupListLine(theMainWindow(), 2);
    EXPECT_EQ(family().selected.PerNum, 12);
    EXPECT_EQ(w->butSelectedPer().name->text(), "Jane SMITH");
}

TEST_F(NavigationTest, LeavingBeforeTheDelayShowsNothing) {
    build(6);
    hover(w->butMoreChildren());
    EXPECT_TRUE(timer()->isActive());
    moveOverBackground();
    EXPECT_FALSE(timer()->isActive());
    EXPECT_TRUE(popup()->isHidden());
    // A move that a control lets through to the window is not a background move.
    hover(w->butMoreChildren());
    QMouseEvent passed(QEvent::MouseMove, twips::geometry(w->butMoreChildren()).center() / twips::perPixelX(),
                       QPointF(), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w->familyView(), &passed);
    EXPECT_TRUE(timer()->isActive());
}

TEST_F(NavigationTest, ContinuousMovementOpensTheListOnce) {
    build(6);
    ASSERT_FALSE(w->butMoreChildren()->isHidden());
    // Moves closer together than the delay must not keep putting it off: the
    // mouse moves every 10 ms, seventy times within the delay, until the
    // list opens (at every turn of the event loop it would keep the loop
    // busy for the whole delay).
    hover(w->butMoreChildren());
    QTimer moving;
    QObject::connect(&moving, &QTimer::timeout, [this] { hover(w->butMoreChildren()); });
    moving.start(10);
    testwait::until([this] { return !popup()->isHidden(); }, "the list to open");
    moving.stop();
    ASSERT_FALSE(popup()->isHidden());
    EXPECT_EQ(popup()->caption(), "Six Children...");
    // While it is open no new delay starts; a choice in another mode waits.
    hover(w->butMoreChildren());
    hover(w->butMoreSpouses());
    EXPECT_FALSE(timer()->isActive());
    EXPECT_EQ(navigation().listMode, listmode::Partners);
    EXPECT_EQ(popup()->caption(), "Six Children...");
}

TEST_F(NavigationTest, MovesOverMoreControlsAreNoBackgroundMovesOfTheLoadedWindow) {
    // With the window's own background handler in place, a move that a More
    // button or a mark passes on to the view must neither close the pop-up
    // nor overwrite the mark's prompt.
    build(6);
    LoadMainWindow();
    select(1);
    hover(w->butMoreChildren());
    ShowPendingPopupList(theMainWindow());
    ASSERT_FALSE(popup()->isHidden());
    hover(w->butMoreChildren());
    hover(w->butMoreSpouses());
    EXPECT_FALSE(popup()->isHidden());
    EXPECT_EQ(popup()->caption(), "Six Children...");
    moveOverBackground();
    EXPECT_TRUE(popup()->isHidden());

    select(2);
    ASSERT_FALSE(w->imgMoreParents(4)->isHidden());
    hover(w->imgMoreParents(4));
    EXPECT_EQ(w->promptLine()->text(), "Parents recorded.");
    EXPECT_TRUE(timer()->isActive());

    // The background itself closes the pop-up and cancels a pending one.
    moveOverBackground();
    EXPECT_FALSE(timer()->isActive());
    EXPECT_TRUE(popup()->isHidden());
}

TEST_F(NavigationTest, ChoosingAGrandchildSelectsIt) {
    build(4);
    // Box 0 shows "Tom #9": the name's "#" must not decide whose children are listed.
    ASSERT_EQ(childShown(0), 5);
    hover(w->moreKidsPanel(0));
    EXPECT_EQ(navigation().grandchildCount, 2);
    EXPECT_EQ(navigation().listMode, listmode::Grandchildren);
    ShowPendingPopupList(theMainWindow());
    EXPECT_EQ(popup()->caption(), "Tom #9 has Two Children...");
    ASSERT_EQ(list()->count(), 2);
    EXPECT_EQ(list()->lineText(0), "\\1\\ Zoe\t2001-");
    EXPECT_NEAR(list()->height(), 420, 1e-6);
    EXPECT_NEAR(popup()->height(), 700, 1e-6);

    QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, list()->lineRect(1).center());
    EXPECT_EQ(family().selected.PerNum, 15);
    EXPECT_EQ(family().config.CurrentPerson, 15);
    EXPECT_EQ(w->lblSelectedNum()->text(), "15");
    EXPECT_EQ(list()->count(), 0);
    EXPECT_TRUE(popup()->isHidden());
    // The grandparents are redrawn for the new person: John is Max's father's father.
    EXPECT_EQ(w->view().grandparents[0], 1);
}

TEST_F(NavigationTest, PartnersAndParentsListsAndTheirChoices) {
    build(4);
    hover(w->butMoreSpouses());
    ShowPendingPopupList(theMainWindow());
    EXPECT_EQ(popup()->caption(), "Two Partners...");
    ASSERT_EQ(list()->count(), 2);
    EXPECT_EQ(list()->lineText(1), "\\1\\ Sue WHITE\t1951-");
    EXPECT_NEAR(list()->height(), 500, 1e-6);
    EXPECT_NEAR(popup()->height(), 770, 1e-6);
    EXPECT_NEAR(popup()->width(), 2580, 1e-6);
    EXPECT_NEAR(popup()->left(), twips::left(w->butMoreSpouses()), 1e-6);
    w->view().couple.row = 2;
    ChoosePopupListLine(theMainWindow(), 1);
    EXPECT_EQ(family().selected.PerNum, 16);
    EXPECT_EQ(w->view().couple.row, 2);

    // From Mary's side John is the shown partner, and his parents are recorded.
    select(2);
    ASSERT_EQ(w->view().couple.partner, 1);
    hover(w->imgMoreParents(4));
    EXPECT_EQ(w->promptLine()->text(), "Parents recorded.");
    ShowPendingPopupList(theMainWindow());
    EXPECT_EQ(popup()->caption(), "Partners Parents are... ");
    ASSERT_EQ(list()->count(), 2);
    EXPECT_TRUE(list()->lineText(0).startsWith("\\2\\ Robert SMITH\t"));
    EXPECT_TRUE(list()->lineText(1).startsWith("\\1\\ Ann BROWN\t"));
    EXPECT_NEAR(popup()->height(), 690, 1e-6);
    // 2800 wide by design, wider where the scroll bar of the two lines, which
    // do not fit the list's height, would cut the years.
    QCoreApplication::sendPostedEvents(list(), QEvent::MetaCall);
    EXPECT_GE(list()->width(), 2800);
    for (int i = 0; i < 2; ++i) EXPECT_LE(list()->lineWidth(i), list()->viewport()->width()) << "line " << i;
    EXPECT_NEAR(popup()->width(), list()->width() + 80, 1e-6);
    EXPECT_NEAR(popup()->top(), w->butPartner().box->top() - 690, 1e-6);
    ChoosePopupListLine(theMainWindow(), 1);
    EXPECT_EQ(family().selected.PerNum, 4);
}

TEST_F(NavigationTest, ChoicesMadeByTheListItselfAreIgnored) {
    build(4, true);
    hover(w->butMoreSiblings());
    ShowPendingPopupList(theMainWindow());
    // Setting the highlight in code is no choice.
    list()->setSelectedIndex(2);
    ChoosePopupListLine(theMainWindow(), -1);
    ChoosePopupListLine(theMainWindow(), 7);
    EXPECT_EQ(family().selected.PerNum, 1);
    EXPECT_FALSE(popup()->isHidden());
}

// A sibling the list cannot show is left out: one whose record the disk
// cannot read is told in the words of a road's stop (the file, its folder,
// the record and the reason); a number beyond the person file names nobody.
TEST_F(NavigationTest, UnreadablePersonIsReportedAndLeftOut) {
    const struct {
        const char* what;
        bool diskFails;  // else the fourth sibling's number is beyond the file
    } cases[] = {{"a record the disk cannot read", true}, {"a number beyond the person file", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        testenv::messages().clear();
        build(4, true);
        if (!c.diskFails) family().marriages[2].Kids[3] = 40;
        hover(w->butMoreSiblings());
        if (c.diskFails) testenv::messages().addAnswer(mb::OK);
        {
            std::optional<testfiles::FailingWriter> disk;
            if (c.diskFails) disk.emplace().failRead(files::Person, 18);
            ShowPendingPopupList(theMainWindow());
        }
        const QList<MessageRequest>& asked = testenv::messages().requests();
        ASSERT_EQ(asked.size(), c.diskFails ? 1 : 0);
        if (c.diskFails) {
            EXPECT_EQ(asked[0].text,
                      QStringLiteral("The family data could not be read from \"torvak.Per\" in "
                                     "the folder \"") +
                          family().folder + QStringLiteral("\" (reading record 18: ") +
                          testfiles::FailingWriter::brokenReason() +
                          QStringLiteral("). Nothing has been changed."));
            EXPECT_EQ(asked[0].title, QStringLiteral("Torvak Family Tree"));
            EXPECT_EQ(asked[0].style, mb::OKOnly | mb::Critical);
        }
        EXPECT_EQ(list()->count(), 3);
        EXPECT_FALSE(popup()->isHidden());
        popup()->hide();
    }
}

// ---- More buttons ------------------------------------------------------------

TEST_F(NavigationTest, ChildrenMoreButtonTurnsTheRowAndComesBack) {
    build(6);
    ASSERT_FALSE(w->butMoreChildren()->isHidden());
    for (int clickNo = 1; clickNo <= 6; ++clickNo) {
        testinput::click(w->butMoreChildren());
        EXPECT_EQ(w->view().childPageOffset, clickNo % 6);
        EXPECT_EQ(childShown(0), 5 + clickNo % 6);
        EXPECT_EQ(childShown(3), 5 + (clickNo + 3) % 6);
    }
}

TEST_F(NavigationTest, SiblingAndPartnerMoreButtonsWalkRound) {
    build(4);
    // The siblings' button walks the family from the selected person on.
    std::vector<int> seen;
    for (int k = 0; k < 3; ++k) {
        testinput::click(w->butMoreSiblings());
        seen.push_back(family().selected.PerNum);
    }
    EXPECT_EQ(seen, (std::vector<int>{12, 11, 1}));

    select(16);  // Sue, two husbands
    ShowNextPartner(theMainWindow());
    EXPECT_EQ(w->view().couple.row, 2);
    EXPECT_EQ(w->view().couple.partner, 17);
    ShowNextPartner(theMainWindow());
    EXPECT_EQ(w->view().couple.row, 1);
    EXPECT_EQ(w->view().couple.partner, 1);
}

// ---- Keys ----------------------------------------------------------------------

TEST_F(NavigationTest, KeysSelectRelativesUnlessCtrlIsHeld) {
    struct Case {
        int start;
        int key;
        Qt::KeyboardModifiers mods;
        int expected;
    };
    const Case cases[] = {
        {1, Qt::Key_End, Qt::NoModifier, 5},        // first child
        {1, Qt::Key_Down, Qt::NoModifier, 7},       // third child
        {1, Qt::Key_End, Qt::ControlModifier, 1},   // Ctrl: nothing
        {1, Qt::Key_Left, Qt::NoModifier, 2},       // shown partner
        {1, Qt::Key_Home, Qt::NoModifier, 3},       // father
        {1, Qt::Key_PageUp, Qt::ShiftModifier, 4},  // mother, Shift not looked at
        {3, Qt::Key_PageUp, Qt::NoModifier, 3},     // no mother recorded
        {1, Qt::Key_Right, Qt::NoModifier, 12},     // first sibling box
        {1, Qt::Key_O, Qt::NoModifier, 1},          // siblings' More hidden
    };
    build(4);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        select(c.start);
        key(c.key, c.mods);
        EXPECT_EQ(family().selected.PerNum, c.expected);
    }
}

TEST_F(NavigationTest, ArrowKeysInsideAnOpenMenuLeaveTheSelectionAlone) {
    build(4);
    // As once a family is open: the menus shown. Menu shortcuts reach only
    // the active window.
    for (const char* menu : {"mnuFile", "mnuPerson"}) SetMenuShown(QString::fromLatin1(menu), true);
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w, int(testwait::kSafetyNet.count())));
    auto* file = child<QMenu>("mnuFile");
    for (int k : {Qt::Key_Right, Qt::Key_Left}) {
        SCOPED_TRACE(k);
        select(1);
        // Alt+F opens the File menu from the keyboard, as a user does.
        QTest::keyClick(w, Qt::Key_F, Qt::AltModifier);
        ASSERT_EQ(QApplication::activePopupWidget(), file);
        QTest::keyClick(QApplication::activePopupWidget(), static_cast<Qt::Key>(k));
        EXPECT_EQ(family().selected.PerNum, 1);
        // The arrow went to the menu bar: another menu is open now.
        QWidget* open = QApplication::activePopupWidget();
        ASSERT_NE(open, nullptr);
        EXPECT_NE(open, file);
        while (QWidget* popup = QApplication::activePopupWidget()) popup->close();
        // The menu bar lets go of the keyboard.
        if (auto* bar = qobject_cast<QMenuBar*>(QApplication::focusWidget()))
            QTest::keyClick(bar, Qt::Key_Escape);
    }
    // With the menus closed the keys move the selection again.
    select(1);
    key(Qt::Key_Left);
    EXPECT_EQ(family().selected.PerNum, 2);
}

TEST_F(NavigationTest, KeysPressTheButtonsOnceAndHelpOpens) {
    build(6);
    // The keyboard reaches only the active window.
    testinput::showActive(w);
    int added = 0;
    key(Qt::Key_R);
    EXPECT_EQ(w->view().childPageOffset, 1);
    key(Qt::Key_R, Qt::ShiftModifier);
    EXPECT_EQ(w->view().childPageOffset, 2);
    key(Qt::Key_R, Qt::ControlModifier);
    EXPECT_EQ(w->view().childPageOffset, 2);

    testmodal::ModalScript chooser;
    chooser.on<RelationshipChooser>([&](RelationshipChooser* c) {
        ++added;
        testinput::click(c->butCancel());
    });
    chooser.run([&] { key(Qt::Key_A); });
    EXPECT_EQ(added, 1);
    // The closed chooser gives the activation back.
    ASSERT_TRUE(QTest::qWaitForWindowActive(w, int(testwait::kSafetyNet.count())));
    w->commandButton(cmdAddPerson)->setEnabled(false);
    key(Qt::Key_A);
    EXPECT_EQ(added, 1);

    // A key reaching the focused control and its parents acts once.
    w->commandButton(cmdPrint)->setFocus();
    key(Qt::Key_End);
    EXPECT_EQ(family().selected.PerNum, 7);  // box 0 showed the third child after two turns

    testenv::help().clear();
    key(Qt::Key_H);
    EXPECT_EQ(testenv::help().contexts(), QList<int>{w->helpContextId()});
}

// Counts the presses of one key that reach a control.
class KeyPressesAt : public QObject {
public:
    KeyPressesAt(QWidget* control, int key) : m_key(key) { control->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == m_key) ++count;
        return false;
    }

private:
    int m_key;
};

// The letters are the window's shortcuts: they act from wherever the focus
// is, once, and only while their button is in its row's state; a letter
// that does not act goes on to the focused control.
TEST_F(NavigationTest, LettersActAsTheWindowsShortcutsWhileTheirButtonAllows) {
    struct Case {
        const char* what;
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        bool moreSpousesEnabled;
        int partnerRow;
        int reachesFocusedControl;
    };
    const Case cases[] = {
        {"M: the next partner", Qt::Key_M, Qt::NoModifier, true, 2, 0},
        {"Shift+M: the same", Qt::Key_M, Qt::ShiftModifier, true, 2, 0},
        {"a disabled button: its click still", Qt::Key_M, Qt::NoModifier, false, 2, 0},
        {"Ctrl+M: nothing", Qt::Key_M, Qt::ControlModifier, true, 1, 1},
        {"O with the siblings' More hidden: nothing", Qt::Key_O, Qt::NoModifier, true, 1, 1},
    };
    build(4);
    testinput::showActive(w);
    ASSERT_FALSE(w->butMoreSpouses()->isHidden());
    ASSERT_TRUE(w->butMoreSiblings()->isHidden());
    QPushButton* focused = w->commandButton(cmdSelect);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        select(1);
        w->butMoreSpouses()->setEnabled(c.moreSpousesEnabled);
        focused->setFocus();
        KeyPressesAt reaching(focused, c.key);
        QTest::keyClick(focused, c.key, c.mods);
        EXPECT_EQ(w->view().couple.row, c.partnerRow);
        EXPECT_EQ(family().selected.PerNum, 1);
        EXPECT_EQ(reaching.count, c.reachesFocusedControl);
    }
}

// Alt with a letter is the buttons' and menus' own mnemonic first; one that
// no mnemonic takes acts as the letter does: here the siblings' More button
// is disabled, so Alt+O shows the next sibling as its click does.
TEST_F(NavigationTest, AnAltLetterNoMnemonicTakesActsAsTheLetter) {
    build(4, true);
    testinput::showActive(w);
    ASSERT_FALSE(w->butMoreSiblings()->isHidden());
    select(1);
    testinput::click(w->butMoreSiblings());
    const int next = family().selected.PerNum;
    ASSERT_NE(next, 1);
    w->butMoreSiblings()->setEnabled(false);
    for (const Qt::KeyboardModifiers mods :
         {Qt::KeyboardModifiers(Qt::AltModifier), Qt::AltModifier | Qt::ShiftModifier}) {
        select(1);
        key(Qt::Key_O, mods);
        EXPECT_EQ(family().selected.PerNum, next);
    }
    select(1);
    key(Qt::Key_O, Qt::AltModifier | Qt::ControlModifier);
    EXPECT_EQ(family().selected.PerNum, 1);
}

// The cursor keys and Enter act before the focused control, which still
// gets them: the arrow selects the sibling and passes the focus on.
TEST_F(NavigationTest, CursorKeysActAndStillReachTheFocusedControl) {
    build(4);
    testinput::showActive(w);
    QPushButton* focused = w->commandButton(cmdSelect);
    focused->setFocus();
    KeyPressesAt reaching(focused, Qt::Key_Right);
    key(Qt::Key_Right);
    EXPECT_EQ(family().selected.PerNum, 12);
    EXPECT_EQ(reaching.count, 1);
    EXPECT_NE(w->focusWidget(), focused);
}

// Enter handed to the window twice as one keystroke opens the editor once;
// a later Enter in the same storage opens it again.
TEST_F(NavigationTest, EnterDeliveredTwiceOpensTheEditorOnce) {
    build(4);
    testinput::showActive(w);
    w->setFocus();
    QWidget* first = w->focusWidget() ? w->focusWidget() : w;
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    int editors = 0;
    auto deliver = [&](quint64 time, int times) {
        testmodal::ModalScript script;
        script.on<PersonEditor>([&](PersonEditor* editor) {
            ++editors;
            editor->hide();
        });
        enter.setTimestamp(time);
        script.run([&] {
            for (int i = 0; i < times; ++i) QApplication::sendEvent(first, &enter);
        });
    };
    deliver(4711, 2);
    EXPECT_EQ(editors, 1);
    deliver(4712, 1);
    EXPECT_EQ(editors, 2);
}

TEST(NavigationKeyTable, RowsActOnlyInTheirStateAndNeverWithCtrl) {
    NavigationKeyStates none;
    NavigationKeyStates all;
    all.childVisible = {true, true, true, true};
    all.sibling0Visible = all.partnerVisible = all.fatherVisible = all.motherVisible = true;
    all.moreChildrenVisible = all.moreSiblingsVisible = all.moreSpousesVisible = true;
    all.addPersonEnabled = all.editMarrEnabled = all.selectVisible = true;
    all.connectEnabled = all.connectVisible = all.disconnectEnabled = all.disconnectVisible = true;
    all.deleteEnabled = all.printVisible = true;
    using A = NavigationKeyAction;
    const std::pair<int, A> rows[] = {
        {Qt::Key_End, A::SelectChild0},
        {Qt::Key_Insert, A::SelectChild1},
        {Qt::Key_Down, A::SelectChild2},
        {Qt::Key_PageDown, A::SelectChild3},
        {Qt::Key_Right, A::SelectSibling0},
        {Qt::Key_Left, A::SelectPartner},
        {Qt::Key_PageUp, A::SelectMother},
        {Qt::Key_Home, A::SelectFather},
        {Qt::Key_R, A::MoreChildren},
        {Qt::Key_O, A::MoreSiblings},
        {Qt::Key_M, A::MoreSpouses},
        {Qt::Key_A, A::AddPerson},
        {Qt::Key_E, A::EditMarriage},
        {Qt::Key_S, A::Select},
        {Qt::Key_C, A::Connect},
        {Qt::Key_D, A::Disconnect},
        {Qt::Key_L, A::Delete},
        {Qt::Key_P, A::Print},
    };
    for (const auto& [k, action] : rows) {
        EXPECT_EQ(NavigationKeyActionFor(k, 0, all), action) << k;
        EXPECT_EQ(NavigationKeyActionFor(k, 1 | 4, all), action) << k;
        EXPECT_EQ(NavigationKeyActionFor(k, 0, none), A::None) << k;
        EXPECT_EQ(NavigationKeyActionFor(k, 2, all), A::None) << k;
    }
    for (int k : {int(Qt::Key_Return), int(Qt::Key_Enter)})
        EXPECT_EQ(NavigationKeyActionFor(k, 0, none), A::EditSelectedPerson);
    EXPECT_EQ(NavigationKeyActionFor(Qt::Key_H, 0, none), A::Help);
    EXPECT_EQ(NavigationKeyActionFor(Qt::Key_H, 2, all), A::None);
    // Connect and Disconnect need both settings.
    NavigationKeyStates half = all;
    half.connectVisible = false;
    half.disconnectEnabled = false;
    EXPECT_EQ(NavigationKeyActionFor(Qt::Key_C, 0, half), A::None);
    EXPECT_EQ(NavigationKeyActionFor(Qt::Key_D, 0, half), A::None);
}

// ---- Sizes and placement -------------------------------------------------------

TEST(PopupPlacement, SizesFollowTheCounts) {
    struct Case {
        int mode;
        int n;
        bool small;
        double listHeight, panelHeight, listWidth;
    };
    // Sizes depend only on the counts, so the families can stay empty.
    const Case cases[] = {
        {listmode::Partners, 2, false, 500, 770, 2500},
        {listmode::Partners, 9, false, 2250, 2100, 2500},
        {listmode::Partners, 10, false, 2000, 2270, 2300},
        {listmode::Grandchildren, 3, false, 630, 910, 2000},
        {listmode::Grandchildren, 7, true, 1200, 1480, 2000},
        {listmode::Grandchildren, 8, false, 1800, 2080, 2000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode * 100 + c.n);
        ResetProgramState();
        OpenFamily family;
        family.selected.NumPartners = static_cast<qint16>(c.n);
        family.selected.Sex = "X";  // no lines
        PopupInputs in;
        in.grandchildCount = c.n;
        in.smallScreen = c.small;
        std::array<int, 41> siblings{};
        const PopupList l = BuildPopupList(family, c.mode, in, siblings);
        ASSERT_TRUE(l.built);
        EXPECT_TRUE(l.lines.isEmpty());
        EXPECT_NEAR(l.listHeight, c.listHeight, 1e-6);
        EXPECT_NEAR(l.panelHeight, c.panelHeight, 1e-6);
        EXPECT_NEAR(l.panelWidth, c.listWidth + 80, 1e-6);
    }
    const OpenFamily family;
    std::array<int, 41> siblings{};
    EXPECT_FALSE(BuildPopupList(family, listmode::None, PopupInputs(), siblings).built);
    EXPECT_FALSE(BuildPopupList(family, 13, PopupInputs(), siblings).built);
}

TEST(PopupPlacement, PopupStaysInsideTheWindow) {
    PopupList l;
    l.panelWidth = 2000;
    l.panelHeight = 700;
    PopupPlacement at;
    at.windowWidth = 12000;
    at.clientHeight = 8000;
    at.promptPanelHeight = 300;

    at.anchor = {-500, 5000, 1245, 300};  // indicator near the left edge
    TwipRect r = PlacePopup(listmode::Grandchildren, l, at);
    EXPECT_NEAR(r.left, 50, 1e-6);
    EXPECT_NEAR(r.top, 5020, 1e-6);  // fits below: starts at the indicator

    at.anchor = {11000, 7500, 1245, 300};  // near the right edge and the bottom
    r = PlacePopup(listmode::Grandchildren, l, at);
    EXPECT_NEAR(r.left, 12000 - 2000 - 150, 1e-6);
    EXPECT_NEAR(r.top, 8000 - 700 - 300, 1e-6);

    at.anchor = {11000, 2000, 2000, 600};
    at.stubX2 = 11800;
    r = PlacePopup(listmode::GreatGrandparents + 3, l, at);
    EXPECT_NEAR(r.left, 9850, 1e-6);
    EXPECT_NEAR(r.top, 1300, 1e-6);
    // The partner's parents are only kept off the left edge.
    r = PlacePopup(listmode::PartnersParents, l, at);
    EXPECT_NEAR(r.left, 10800, 1e-6);
    at.stubX2 = 100;
    EXPECT_NEAR(PlacePopup(listmode::PartnersParents, l, at).left, 50, 1e-6);
}

TEST(PopupLines, MarkerNameTabAndYears) {
    PersonRecord p;
    p.GivenNames = "Anna Maria";
    p.FamName = "LOPEZ";
    p.DOB = "12 Mar 1901";
    p.DOD = "? ??? ????";
    p.Sex = "F";
    EXPECT_EQ(PopupLineText(SexMarker(p), "Anna Maria", p), "\\1\\ Anna Maria\t1901-????");
    p.Sex = "M";
    EXPECT_EQ(SexMarker(p), "\\2\\ ");
    p.Sex = " ";
    EXPECT_EQ(SexMarker(p), "");
    p.DOB = "";
    p.DOD = "";
    EXPECT_EQ(YearsText(p), "-");
    // A year before Christ is shown whole, with its era, in either spelling.
    p.DOB = "ABT 1183 BC";
    p.DOD = "AFT 1120 B.C.";
    EXPECT_EQ(YearsText(p), "1183 BC-1120 BC");
    // A short year kept as written is the last word, not its last four
    // characters.
    p.DOB = "ABT 85";
    p.DOD = "AFT 137";
    EXPECT_EQ(YearsText(p), "85-137");
    p.DOB = "BEF 5";
    p.DOD = "? ??? ????";
    EXPECT_EQ(YearsText(p), "5-????");
}

}  // namespace

TEST_F(NavigationTest, ChosenPersonNeverShowsThePreviousPersonsPartner) {
    // Max (5) has a child on his own, and his stored partner count (from a
    // damaged or foreign file) counts that partnership although it names no
    // wife. Chosen from the pop-up after John, whose wife Mary is shown, he
    // must not be shown with Mary.
    testfamily::write(family(),
                      {{1, "John", "SMITH", "M", "1950", ""},
                       {2, "Mary", "JONES", "F", "1952", ""},
                       {3, "Tom", "SMITH", "M", "1976", ""},
                       {4, "Eve", "GREEN", "F", "1977", ""},
                       {5, "Max", "SMITH", "M", "2001", ""},
                       {6, "Amy", "SMITH", "F", "2020", ""}},
                      {{1, 1, 2, {3}}, {2, 3, 4, {5}}, {3, 5, 0, {6}}});
    QByteArray bytes;
    ASSERT_EQ(recordfile::readOne(family().folder + files::Person, 5, PersonRecord::kSize, bytes),
              recordfile::Read::Ok);
    PersonRecord max = PersonRecord::decode(bytes.constData());
    max.NumPartners = 1;
    ASSERT_TRUE(recordfile::writeOne(family().folder + files::Person, 5, max.encode()));

    w = &theMainWindow();
    w->prepareView(1 << 24);
    twips::resize(w, 12000, 9000);
    w->fitToSize();
    w->show();
    select(1);
    ASSERT_EQ(w->view().partner.person, 2);
    hover(w->moreKidsPanel(0));
    ShowPendingPopupList(theMainWindow());
    ASSERT_EQ(list()->count(), 1);
    ChoosePopupListLine(theMainWindow(), 0);
    ASSERT_EQ(family().selected.PerNum, 5);
    EXPECT_EQ(w->view().partner.person, 0);
    EXPECT_TRUE(w->butPartner().box->isHidden());
    EXPECT_FALSE(w->butPartner().name->text().contains("Mary"));
    EXPECT_EQ(w->view().couple.partner, 0);
    EXPECT_EQ(w->view().couple.marriage, 0);
}
