// The position question: the number typed as a slot (rounded, limited, the
// "less than one" refusal), the proposal that a repaint leaves alone, the
// list click, Enter, what OK carries on, the connections it makes itself
// with the room of the family checked first, Cancel and the close box.

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "database/relationshipchanges.h"
#include "database/vars.h"
#include "editing/marriageeditor.h"
#include "editing/personeditor.h"
#include "editing/road.h"
#include "platform/core/helpservice.h"
#include "platform/core/messagebox.h"
#include "platform/gui/listcontrol.h"
#include "relations/connectingroads.h"
#include "relations/positionquestion.h"
#include "relations/relations.h"
#include "relations/relatives.h"
#include "support/modal.h"
#include "support/recordinghooks.h"
#include "support/testenv.h"
#include "support/userinput.h"

namespace {

// John SMITH (1) and Mary JONES (2) with Amy (3), Ben (4) and Cat (5); Dan
// (6) is the child of Ed (7) and Flo (8).
class PositionQuestionTest : public ::testing::Test {
protected:
    // The road is reset before the family is rewritten. Tests that loop call SetUp again so that
    // each case starts from the unmoved family. Record 1 holds the four parents as children of
    // nobody, record 2 is John and Mary's, and record 3 is Ed and Flo's.
    void SetUp() override {
        road = Road(family());
        testfamily::write(family(),
                          {
                              {1, "John", "SMITH", "M", "1950", ""},
                              {2, "Mary", "JONES", "F", "1952", ""},
                              {3, "Amy", "SMITH", "F", "1976", ""},
                              {4, "Ben", "SMITH", "M", "1978", ""},
                              {5, "Cat", "SMITH", "F", "1980", ""},
                              {6, "Dan", "LEE", "M", "1979", ""},
                              {7, "Ed", "LEE", "M", "1940", ""},
                              {8, "Flo", "LEE", "F", "1942", ""},
                          },
                          {
                              {1, 0, 0, {1, 2, 7, 8}},
                              {2, 1, 2, {3, 4, 5}},
                              {3, 7, 8, {6}},
                          });
    }
    void TearDown() override {
        // Hides the window only when a test opened one.
        if (w) w->hide();
    }

    // The window filled with the children of record m and shown.
    PositionQuestion& open(int m) {
        // Each call replaces the window of the previous case.
        w = std::make_unique<PositionQuestion>();
        // The window's kind and mode come from the road as each test has set it.
        w->load(PositionForRoad(road), road.addingOrConnecting());
        const QList<int> kids = relatives::kidsOnDisk(family(), m);
        // One row for each child of record m, numbered from 1 in disk order.
        for (int k = 0; k < kids.size(); ++k)
            w->entryList()->addLine(relatives::positionRow(family(), k + 1, kids[k]));
        // A blank row after the children stands for the place after the last one. For record 2
        // this makes 4 rows, and 4 is the place proposed.
        w->entryList()->addLine(QStringLiteral(" "));
        w->show();
        return *w;
    }
    // John is selected and Mary is the other parent, so Dan is to move from record 3 into record
    // 2.
    void connectingDanAsChild() {
        relatives::select(family(), 1);
        road.kind = RoadKind::Connecting;
        road.setRole(RelativeRole::Child);
        road.otherParent = 2;
        person = testfamily::personOnDisk(family(), 6);
    }
    // The window answers; the connecting road goes on from its answer.
    void goOn() { EXPECT_FALSE(ConnectAtPlace(road, person, {w->answer(), w->cancelled()}).failed()); }
    const QList<MessageRequest>& messages() { return testenv::messages().requests(); }
    // Runs act, which opens the person editor (counted in editors and
    // closed unsaved) or, when editorExpected is false, no window at all.
    void expectEditor(const std::function<void()>& act, bool editorExpected = true) {
        // Without an editor expected, act runs with no modal script, so any window it opened would
        // hold the test up.
        if (!editorExpected) {
            act();
            return;
        }
        testmodal::ModalScript script;
        // Each editor that opens is counted and unloaded without saving.
        script.on<PersonEditor>([this](PersonEditor* e) {
            ++editors;
            e->unload();
        });
        bool stillOpen = false;
        script.run([&] {
            act();
            // Visibility is taken before the script closes whatever is left open.
            stillOpen = w && w->isVisible();
        });
        // The script closes what is left open; the test sees it as it was.
        if (stillOpen && !w->isVisible()) w->show();
    }

    // The family lives in the work folder, which outlives each window.
    OpenFamily& family() const { return folder.family(); }

    testfamily::WorkFolder folder;
    // Counts the main-window redraws the roads ask for.
    RecordingHooks hooks;
    std::unique_ptr<PositionQuestion> w;
    // The road under test, and the person it is connecting.
    Road road{folder.family()};
    PersonRecord person;
    int editors = 0;
    int marriageEditors = 0;
};

TEST_F(PositionQuestionTest, TheTypedNumberBecomesTheSlotOfTheConnectedChild) {
    struct Case {
        const char* typed;
        QList<int> kids;
    } cases[] = {
        {"1", {6, 3, 4, 5}},   {"2", {3, 6, 4, 5}},     {"4", {3, 4, 5, 6}},
        {"99", {3, 4, 5, 6}},  {"99999", {3, 4, 5, 6}}, {"2.5", {3, 6, 4, 5}},
        {"1.5", {3, 6, 4, 5}}, {" 3 ", {3, 4, 6, 5}},   {"3abc", {3, 4, 6, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // The previous case moved Dan, so the family is rewritten.
        SetUp();
        connectingDanAsChild();
        // The redraw count is taken here so that each case checks for exactly one more.
        const int redraws = hooks.redraws;
        open(2);
        testinput::retype(w->placeBox(), QString::fromLatin1(c.typed));
        testinput::click(w->butOK());
        EXPECT_FALSE(w->isVisible());
        // The window itself moves nobody.
        EXPECT_EQ(relatives::kidsOnDisk(family(), 3), QList<int>({6}));
        goOn();
        EXPECT_EQ(relatives::kidsOnDisk(family(), 2), c.kids);
        // Record 3 is left empty once its only child leaves.
        EXPECT_EQ(relatives::kidsOnDisk(family(), 3), QList<int>());
        // The road's connecting mode and child role are cleared once the connection is made.
        EXPECT_FALSE(road.connecting());
        EXPECT_FALSE(road.is(RelativeRole::Child));
        EXPECT_EQ(hooks.redraws, redraws + 1);
        EXPECT_TRUE(messages().isEmpty());
    }
}

TEST_F(PositionQuestionTest, ANumberBelowOneIsRefusedAndProposedAgain) {
    // A word reads as 0 and 0.5 rounds to 0, so each of these is below one.
    for (const char* typed : {"0", "-2", "abc", "0.5", "-99999"}) {
        SCOPED_TRACE(typed);
        testenv::messages().clear();
        testenv::messages().setNextAnswers({mb::OK});
        connectingDanAsChild();
        open(2);
        testinput::retype(w->placeBox(), QString::fromLatin1(typed));
        testinput::click(w->butOK());
        EXPECT_FALSE(w->answer().has_value());
        ASSERT_EQ(messages().size(), 1);
        // The top of the range is 4: three children plus the place after them.
        EXPECT_EQ(messages()[0].text,
                  "You entered a number less than one. \r\n Please enter a number between 1 and  4");
        EXPECT_EQ(messages()[0].title, "Problem");
        EXPECT_EQ(messages()[0].icon(), mb::Exclamation);
        EXPECT_TRUE(w->isVisible());
        // The proposal comes back selected, so typing replaces it.
        EXPECT_EQ(w->placeBox()->text(), "4");
        EXPECT_EQ(w->placeBox()->selectedText(), "4");
        // Nothing has moved and the road is still connecting, so the question can be answered
        // again.
        EXPECT_EQ(relatives::kidsOnDisk(family(), 2), QList<int>({3, 4, 5}));
        EXPECT_EQ(relatives::kidsOnDisk(family(), 3), QList<int>({6}));
        EXPECT_TRUE(road.connecting());
    }
}

TEST_F(PositionQuestionTest, ARepaintKeepsTheTypedNumber) {
    connectingDanAsChild();
    open(2);
    // The proposal is the place after the last of three children.
    EXPECT_EQ(w->placeBox()->text(), "4");
    testinput::retype(w->placeBox(), QStringLiteral("1"));
    w->repaint();
    w->hide();
    w->show();
    QApplication::processEvents();
    // Neither a repaint nor hiding and showing brings the proposal back over the typed 1.
    EXPECT_EQ(w->placeBox()->text(), "1");
    testinput::click(w->butOK());
    goOn();
    EXPECT_EQ(relatives::kidsOnDisk(family(), 2), QList<int>({6, 3, 4, 5}));
}

TEST_F(PositionQuestionTest, AddingAnswersTheSlotAndOpensNothing) {
    struct Case {
        const char* typed;
        int slot;
    } cases[] = {{"1", 0}, {"3", 2}, {"4", 3}, {"99", 3}, {"2.5", 1}, {"3.5", 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        relatives::select(family(), 1);
        road.kind = RoadKind::Adding;
        road.setRole(RelativeRole::Child);
        road.addingChild = true;
        road.childOf = ChildOf::ShownCouple;
        editors = 0;
        open(2);
        testinput::retype(w->placeBox(), QString::fromLatin1(c.typed));
        // No window opens from the answer: the road asks the editor next.
        expectEditor([this] { testinput::click(w->butOK()); }, false);
        EXPECT_FALSE(w->isVisible());
        EXPECT_EQ(editors, 0);
        EXPECT_EQ(w->answer(), std::optional<int>(c.slot));
        EXPECT_FALSE(w->cancelled());
        // The road's modes stand for the save.
        EXPECT_TRUE(road.adding());
        EXPECT_TRUE(road.is(RelativeRole::Child));
        // Adding moves nobody until the new person is saved.
        EXPECT_EQ(relatives::kidsOnDisk(family(), 2), QList<int>({3, 4, 5}));
    }
}

TEST_F(PositionQuestionTest, EnterWithAnEmptyBoxDoesNothing) {
    relatives::select(family(), 1);
    road.kind = RoadKind::Adding;
    road.setRole(RelativeRole::Child);
    open(2);
    QApplication::setActiveWindow(w.get());
    w->placeBox()->setFocus();
    testinput::retype(w->placeBox(), QString());
    // An empty box disables OK, so Return answers nothing and shows no message.
    EXPECT_FALSE(w->butOK()->isEnabled());
    expectEditor([this] { testinput::key(w.get(), Qt::Key_Return); }, false);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(editors, 0);
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_FALSE(w->answer().has_value());
    // One typed digit enables OK, and Return answers slot 1 for place 2.
    QTest::keyClick(w->placeBox(), Qt::Key_2);
    EXPECT_TRUE(w->butOK()->isEnabled());
    EXPECT_TRUE(w->isVisible());
    testinput::key(w.get(), Qt::Key_Return);
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(w->answer(), std::optional<int>(1));
}

TEST_F(PositionQuestionTest, AClickOnARowPutsItsPlaceInTheBox) {
    relatives::select(family(), 1);
    road.kind = RoadKind::Adding;
    road.setRole(RelativeRole::Child);
    open(2);
    // Three children plus the blank row.
    EXPECT_EQ(w->entryList()->count(), 4);
    for (int row : {1, 3, 0}) {
        testinput::clickLine(w->entryList(), row);
        // Row r puts place r + 1 in the box, the blank row included.
        EXPECT_EQ(w->placeBox()->text(), QString::number(row + 1));
    }
    const int tabs[] = {50, 250, 340, 425};
    // The list's four tab stops are fixed.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(w->entryList()->tabPosition(i), tabs[i]);
}

TEST_F(PositionQuestionTest, HelpContextsByRoleAndMode) {
    struct Case {
        RelativeRole role;
        bool connecting;
        int help;
    } cases[] = {
        {RelativeRole::Child, false, 212},   {RelativeRole::Child, true, 212},
        {RelativeRole::Partner, false, 213}, {RelativeRole::Partner, true, 215},
        {RelativeRole::Sibling, false, 214}, {RelativeRole::Sibling, true, 216},
    };
    for (const Case& c : cases) {
        // Clears the previous case's role and insert modes before the next role is set.
        ResetAddModes(road);
        road.setRole(c.role);
        PositionQuestion seq;
        seq.load(PositionForRoad(road),
                 c.connecting ? AddingOrConnecting::Connecting : AddingOrConnecting::Adding);
        // Children share one context in both modes, while partners and siblings have one for
        // adding and another for connecting.
        EXPECT_EQ(seq.helpContext(), c.help);
        testinput::click(seq.butHelp());
        EXPECT_EQ(testenv::help().lastContext(), c.help);
    }
}

TEST_F(PositionQuestionTest, ConnectingASiblingOrParentsMovesTheRightPerson) {
    struct Case {
        const char* what;
        RelativeRole role;
        int selected, chosen, other, listed;
        const char* typed;
        // Each case lists the children of records 1, 2 and 3 afterwards. The selected person and
        // the chosen one decide who leaves which record; other is the other parent, and listed is
        // the record shown.
        QList<QList<int>> families;
    } cases[] = {
        // The chosen Dan has parents: the selected Amy joins his family.
        {"the selected joins the chosen's family",
         RelativeRole::Sibling,
         3,
         6,
         0,
         3,
         "1",
         {{1, 2, 7, 8}, {4, 5}, {3, 6}}},
        // The chosen Ed has none: he joins the selected Amy's family.
        {"the chosen joins the selected's family",
         RelativeRole::Sibling,
         3,
         7,
         0,
         2,
         "1",
         {{1, 2, 8}, {7, 3, 4, 5}, {6}}},
        {"into the middle of it", RelativeRole::Sibling, 6, 3, 0, 2, "2", {{1, 2, 7, 8}, {3, 6, 4, 5}, {}}},
        {"father with his wife", RelativeRole::Father, 6, 1, 2, 2, "1", {{1, 2, 7, 8}, {6, 3, 4, 5}, {}}},
        {"mother with her husband", RelativeRole::Mother, 6, 2, 1, 2, "9", {{1, 2, 7, 8}, {3, 4, 5, 6}, {}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        relatives::select(family(), c.selected);
        road.kind = RoadKind::Connecting;
        road.setRole(c.role);
        person = testfamily::personOnDisk(family(), c.chosen);
        road.otherParent = c.other;
        open(c.listed);
        testinput::retype(w->placeBox(), QString::fromLatin1(c.typed));
        testinput::click(w->butOK());
        goOn();
        // For example, in the first case Amy leaves record 2 and goes before Dan in record 3. The
        // place typed decides where the moved person goes.
        EXPECT_EQ(relatives::familiesOnDisk(family()), c.families);
        EXPECT_FALSE(road.connecting());
    }
}

// No road takes a person out of a family before the family it goes to is
// known to have room for one more child.
TEST_F(PositionQuestionTest, AFamilyOf41ChildrenIsRefusedBeforeAnythingMoves) {
    QList<testfamily::Person> persons{{1, "John", "SMITH", "M", "1950", ""},
                                      {2, "Mary", "JONES", "F", "1952", ""},
                                      {3, "Dan", "LEE", "M", "1979", ""}};
    // Record 2 gets 41 children, numbered from 4.
    persons += relatives::many(4, 41);
    testfamily::write(family(), persons, {{1, 0, 0, {1, 2, 3}}, {2, 1, 2, relatives::numbers(4, 41)}});
    struct Case {
        const char* what;
        RelativeRole role;
        int selected, chosen, other;
    } cases[] = {
        {"a child", RelativeRole::Child, 1, 3, 2},
        {"a sibling", RelativeRole::Sibling, 3, 4, 0},
        {"a mother", RelativeRole::Mother, 3, 2, 1},
    };
    const auto before = relatives::familiesOnDisk(family());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testenv::messages().clear();
        testenv::messages().setNextAnswers({mb::OK});
        ResetAddModes(road);
        relatives::select(family(), c.selected);
        road.kind = RoadKind::Connecting;
        road.setRole(c.role);
        person = testfamily::personOnDisk(family(), c.chosen);
        road.otherParent = c.other;
        open(2);
        testinput::retype(w->placeBox(), QStringLiteral("1"));
        testinput::click(w->butOK());
        goOn();
        ASSERT_EQ(messages().size(), 1);
        EXPECT_EQ(messages()[0].text, "This family already has 41 children, the most a family can hold.");
        EXPECT_EQ(messages()[0].title, "Problem");
        // The family is unchanged after the refusal, so the cases need no fresh SetUp.
        EXPECT_EQ(relatives::familiesOnDisk(family()), before);
        // The refusal still ends the connecting mode.
        EXPECT_FALSE(road.connecting());
    }
}

TEST_F(PositionQuestionTest, APartnerGoesOnToTheMarriageEditorWithThePlace) {
    relatives::select(family(), 1);
    road.kind = RoadKind::Connecting;
    road.setRole(RelativeRole::Partner);
    road.insertingPartner = true;
    person = testfamily::personOnDisk(family(), 6);
    w = std::make_unique<PositionQuestion>();
    w->load(PositionFor::Partner, AddingOrConnecting::Connecting);
    for (const QString& row : relatives::partnerRows(family())) w->entryList()->addLine(row);
    w->show();
    testinput::retype(w->placeBox(), QStringLiteral("1"));
    testmodal::ModalScript script;
    script.on<MarriageEditor>([&](MarriageEditor* editor) {
        ++marriageEditors;
        // Typed place 1 reaches the marriage editor as insert position 0, with the road still
        // connecting a partner.
        EXPECT_EQ(road.insertPosition, 0);
        EXPECT_TRUE(road.insertingPartner);
        EXPECT_TRUE(road.connecting());
        EXPECT_EQ(editor->lblConnectedPerson()->text(), "Dan LEE");
        // Cancelling the editor ends the case; nothing is saved.
        testinput::click(editor->butCancel());
    });
    script.run([&] {
        testinput::click(w->butOK());
        goOn();
    });
    EXPECT_EQ(marriageEditors, 1);
}

// A child being connected whose other parent is a partner not recorded yet:
// the editor enters that partner at the place chosen; the child stays put.
TEST_F(PositionQuestionTest, ANewPartnerForAConnectedChildGoesToTheEditor) {
    connectingDanAsChild();
    road.pickedChild = 6;
    // The road is set to record the new partner before the child.
    road.partnerBeforeChild();
    road.insertingPartner = road.addingChild = true;
    road.childOf = ChildOf::NewCouple;
    w = std::make_unique<PositionQuestion>();
    w->load(PositionFor::Partner, AddingOrConnecting::Connecting);
    for (const QString& row : relatives::partnerRows(family())) w->entryList()->addLine(row);
    w->show();
    testinput::retype(w->placeBox(), QStringLiteral("1"));
    expectEditor([this] {
        testinput::click(w->butOK());
        goOn();
    });
    // One person editor opens, for the partner.
    EXPECT_EQ(editors, 1);
    EXPECT_EQ(road.insertPosition, 0);
    // The road is now on the partner. The child's couple and the picked child stay as they were,
    // and Dan is still in record 3.
    EXPECT_FALSE(road.addingChild);
    EXPECT_TRUE(road.is(RelativeRole::Partner));
    EXPECT_EQ(road.childOf, ChildOf::NewCouple);
    EXPECT_EQ(road.pickedChild, 6);
    EXPECT_EQ(relatives::kidsOnDisk(family(), 3), QList<int>({6}));
}

TEST_F(PositionQuestionTest, CancelEscAndTheCloseBox) {
    struct Case {
        const char* what;
        RelativeRole role;
        bool connecting;
        // The numbers mean Cancel, Esc and the close box, in that order.
        int how;  // 0 Cancel, 1 Esc, 2 close box
        bool modesCleared;
    } cases[] = {
        {"cancel connecting a mother", RelativeRole::Mother, true, 0, true},
        {"esc connecting a father", RelativeRole::Father, true, 1, true},
        {"cancel adding a sibling", RelativeRole::Sibling, false, 0, true},
        {"the close box only closes", RelativeRole::Mother, true, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ResetAddModes(road);
        // Dan is selected in each case; the shown record is 2.
        relatives::select(family(), 6);
        road.setRole(c.role);
        road.kind = c.connecting ? RoadKind::Connecting : RoadKind::Adding;
        open(2);
        testinput::retype(w->placeBox(), QStringLiteral("2"));
        if (c.how == 0) testinput::click(w->butCancel());
        if (c.how == 1) {
            testinput::key(w.get(), Qt::Key_Escape);
        }
        if (c.how == 2) w->close();
        EXPECT_FALSE(w->isVisible());
        EXPECT_FALSE(w->answer().has_value());
        // Cancel and Esc mark the window cancelled, and the road then drops its role. The close
        // box only hides the window and leaves the role set.
        EXPECT_EQ(w->cancelled(), c.how != 2);
        goOn();
        EXPECT_EQ(road.is(c.role), !c.modesCleared);
        // No case sets an insert position or moves Dan.
        EXPECT_EQ(road.insertPosition, 0);
        EXPECT_EQ(relatives::kidsOnDisk(family(), 3), QList<int>({6}));
    }
}

}  // namespace
