// The relative chooser opened by the person editor and by the add-child and
// connect roads: what each mode lists, what a selection sets, Select, Cancel
// and the keys.

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QWidget>

#include "database/connect.h"
#include "database/messages.h"
#include "database/openfamily.h"
#include "database/recordhelpers.h"
#include "editing/editing.h"
#include "editing/personeditor.h"
#include "editing/relativechooser.h"
#include "editing/road.h"
#include "mainwindow/familyview.h"
#include "platform/core/messagebox.h"
#include "platform/gui/listcontrol.h"
#include "relations/addingroads.h"
#include "relations/connectingroads.h"
#include "relations/relations.h"
#include "support/family.h"
#include "support/listsequence.h"
#include "support/modal.h"
#include "support/recordinghooks.h"
#include "support/testenv.h"
#include "support/userinput.h"

namespace {

// Ed ROE (1) has only his mother recorded (5), four siblings (6..9), a wife
// Ann (2) with their son Jo (10), a divorced partner Bea (3) and a partner Cat
// (4) he was not married to (and divorced from). Kit (11) belongs to nobody.
void writeRoes(OpenFamily& family) {
    testfamily::write(family,
                      {{1, "Ed", "ROE", "M", "1950"},
                       {2, "Ann", "ROE", "F", "1952"},
                       {3, "Bea", "LAW", "F", "1953"},
                       {4, "Cat", "DOE", "F", "1954"},
                       {5, "Mum", "ROE", "F", "1925", "1990"},
                       {6, "Fay", "ROE", "F", "1951"},
                       {7, "Gus", "ROE", "M", "1952"},
                       {8, "Hal", "ROE", "M", "1953"},
                       {9, "Ivy", "ROE", "F", "1954"},
                       {10, "Jo", "ROE", "M", "1976"},
                       {11, "Kit", "NEW", "M", "1977"}},
                      {{1, 0, 5, {6, 1, 7, 8, 9}},
                       {2, 1, 2, {10}, false, false, "1 Jun 1975"},
                       {3, 1, 3, {}, true, false, "2 Jul 1978"},
                       {4, 1, 4, {}, true, true, "3 Aug 1980"},
                       {5, 0, 0, {5}},
                       {6, 0, 0, {2}},
                       {7, 0, 0, {3}},
                       {8, 0, 0, {4}},
                       {9, 0, 0, {11}}});
}

// Every test starts from the family writeRoes writes, with Ed (1) selected in memory and as the
// configuration's current person; the tests then check what a chooser selection changes in both.
class RelativeChooserTest : public ::testing::Test {
protected:
    void SetUp() override {
        OpenFamily& family = folder.family();
        writeRoes(family);
        // The selected record is read back from disk, so the chooser lists Ed's relatives exactly
        // as writeRoes wrote them.
        family.selected = testfamily::personOnDisk(family, 1);
        family.config.CurrentPerson = 1;
    }
    // How the choice is confirmed: Select, its key S, or a double click on
    // the chosen line.
    enum class Confirm { Button, Key, DoubleClick };
    // Select, with the person editor the choice opens recording whom it shows.
    void selectIntoEditor(RelativeChooser& w, Confirm how = Confirm::Button) {
        // The PersonEditor handler runs while the editor is modal. It records the selection at
        // that moment, so the tests see what the chooser set before opening the editor. Clicking
        // Cancel then lets the modal loop, and so script.run, return.
        testmodal::ModalScript script;
        script.on<PersonEditor>([this](PersonEditor* e) {
            edited.append(folder.family().selected.PerNum);
            shownNames.append(e->boxText(PersonField::GivenNames));
            testinput::click(e->butCancel());
        });
        script.run([&] {
            switch (how) {
                case Confirm::Button:
                    testinput::click(w.butSelect());
                    break;
                case Confirm::Key:
                    testinput::pressKey(&w, Qt::Key_S);
                    break;
                case Confirm::DoubleClick:
                    // A double click needs a line already chosen, so each caller clicks a line
                    // before confirming this way.
                    testinput::doubleClickLine(w.relativeList(), w.chosenLine());
                    break;
            }
        });
    }
    // Each line's fields are joined by tabs. Comparing the whole list checks both the order and
    // the layout of every field.
    QStringList lines(const RelativeChooser& w) {
        QStringList out;
        for (int i = 0; i < w.relativeList()->count(); ++i) out << w.relativeList()->lineText(i);
        return out;
    }
    // The editor, disabled while its chooser is open; the chooser opens the
    // choice in the editor.
    RelativeChooser& openFromEditor(SelectOtherList list) {
        // The chooser's parent starts disabled. Both Select and Cancel must enable it again, as
        // the first and the Cancel tests check.
        editor.setEnabled(false);
        // The chooser is kept in the fixture so it outlives this helper. A second call replaces it
        // and destroys the earlier chooser, as the Cancel test does.
        chooser = std::make_unique<RelativeChooser>(folder.family(), list, &editor);
        // With this set, a confirmed choice opens the person in a PersonEditor, which
        // selectIntoEditor catches. The road tests open the chooser modally without it, and there
        // it only answers the partner picked.
        chooser->setEditsChoice(true);
        chooser->show();
        return *chooser;
    }

    testfamily::WorkFolder folder;
    RecordingHooks hooks;
    QWidget editor;
    std::unique_ptr<RelativeChooser> chooser;
    // One entry per PersonEditor opened, holding the person selected when it showed; shownNames
    // holds the given names the editor displayed.
    QList<int> edited;
    QStringList shownNames;
};

TEST_F(RelativeChooserTest, PartnerLinesShowTheMarriageDateOrNotMarriedAndDivorced) {
    OpenFamily& family = folder.family();
    RelativeChooser& w = openFromEditor(SelectOtherList::Partners);
    EXPECT_EQ(w.windowTitle(), Msg[msg::SelectPartnerToEdit]);
    EXPECT_EQ(w.lblListHead()->text(), Msg[msg::PartnerListHeading]);
    // Ann's married line has an empty last field. Bea's record, with its first flag set, ends in
    // "Divorced". Cat's, with both flags set, shows "Not Married" in place of her date and nothing
    // after it.
    EXPECT_EQ(lines(w), (QStringList{"ROE\tAnn\t1 Jun 1975\t", "LAW\tBea\t2 Jul 1978\tDivorced",
                                     "DOE\tCat\tNot Married\t"}));
    // Select stays disabled until a line is chosen.
    EXPECT_FALSE(w.butSelect()->isEnabled());
    // Partner 1, then partner 2: the second is opened.
    testinput::clickLine(w.relativeList(), 0);
    testinput::clickLine(w.relativeList(), 1);
    EXPECT_EQ(w.chosenLine(), 1);
    selectIntoEditor(w);
    EXPECT_EQ(edited, QList<int>{3});
    EXPECT_EQ(shownNames, QStringList{"Bea"});
    EXPECT_EQ(family.selected.PerNum, 3);
    // The choice becomes both the selected person and the configuration's current person, before
    // the editor opens.
    EXPECT_EQ(family.config.CurrentPerson, 3);
    EXPECT_TRUE(editor.isEnabled());
    EXPECT_FALSE(w.isVisible());
}

TEST_F(RelativeChooserTest, OneRecordedParentGivesOneLineThatOpensThatParent) {
    RelativeChooser& w = openFromEditor(SelectOtherList::Parents);
    EXPECT_EQ(w.windowTitle(), "Select a Parent to Edit");
    // A parent line has family name, given name, birth, death, 30 spaces and the person number.
    // Ed's first family record has only a mother, so there is one line.
    ASSERT_EQ(lines(w), QStringList{"ROE\tMum\t1925\t1990\t" + QString(30, ' ') + " 5"});
    testinput::clickLine(w.relativeList(), 0);
    EXPECT_EQ(w.pickedPerson(), 5);
    selectIntoEditor(w, Confirm::Key);
    EXPECT_EQ(edited, QList<int>{5});
}

TEST_F(RelativeChooserTest, SiblingsLeaveTheSelectedPersonOut) {
    RelativeChooser& w = openFromEditor(SelectOtherList::Siblings);
    EXPECT_EQ(w.windowTitle(), "Select a Sibling to Edit");
    const QStringList listed = lines(w);
    // Five children are recorded in Ed's parents' record (6, 1, 7, 8, 9); Ed is left out, which
    // leaves Fay, Gus, Hal and Ivy in that order.
    ASSERT_EQ(listed.size(), 4);
    // Gus has no death year, so two tabs stand together.
    EXPECT_EQ(listed[1], "ROE\tGus\t1952\t\t" + QString(30, ' ') + " 7");
    testinput::clickLine(w.relativeList(), 3);
    EXPECT_EQ(w.pickedPerson(), 9);
    selectIntoEditor(w, Confirm::DoubleClick);
    EXPECT_EQ(edited, QList<int>{9});
    EXPECT_EQ(shownNames, QStringList{"Ivy"});
}

TEST_F(RelativeChooserTest, CancelFromTheEditorClearsItsModeForTheNextOpening) {
    RelativeChooser& w = openFromEditor(SelectOtherList::Siblings);
    // Select does nothing before a line is chosen; C cancels.
    testinput::pressKey(&w, Qt::Key_S);
    EXPECT_TRUE(w.isVisible());
    // C cancels: the chooser hides, its parent is enabled again and no editor opens.
    testinput::pressKey(&w, Qt::Key_C);
    EXPECT_FALSE(w.isVisible());
    EXPECT_TRUE(editor.isEnabled());
    EXPECT_TRUE(edited.isEmpty());

    // Ed's one child, Jo, of his marriage to Ann.
    RelativeChooser& again = openFromEditor(SelectOtherList::Children);
    EXPECT_EQ(again.windowTitle(), Msg[msg::SelectChildToEdit]);
    // Only Ed and Ann's record has children; Bea's and Cat's records list none. A child line has
    // no death field and no number.
    EXPECT_EQ(lines(again), QStringList{"ROE\tJo\t1976\t"});
    testinput::clickLine(again.relativeList(), 0);
    EXPECT_EQ(again.pickedPerson(), 10);
}

TEST_F(RelativeChooserTest, AddingAChildAsksThePlaceWhereTheCoupleHasChildren) {
    testlist::Shown asked;
    int added = 0;
    for (int line : {0, 1}) {
        Road road(folder.family());
        road.kind = RoadKind::Adding;
        road.setRole(RelativeRole::Child);
        testmodal::ModalScript script;
        script.on<RelativeChooser>([line](RelativeChooser* w) {
            EXPECT_EQ(w->windowTitle(), "Select a Partner as the Mother of the Child");
            ASSERT_EQ(w->relativeList()->count(), 3);
            // In the adding road's mode, a partner line ends with the birth year, an empty death
            // field and the padded person number.
            EXPECT_EQ(w->relativeList()->lineText(0), "ROE\tAnn\t1952\t\t      2");
            testinput::clickLine(w->relativeList(), line);
            testinput::click(w->butSelect());
        });
        if (line == 0)
            testlist::expect(script, asked,
                             [&](PositionQuestion*) { EXPECT_EQ(road.childOf, ChildOf::PickedPartner); });
        if (line == 1) {
            // No children with Bea: the editor opens for the new child.
            script.on<PersonEditor>([&](PersonEditor* e) {
                ++added;
                // The editor's save reads the other parent while it is open.
                EXPECT_EQ(&e->road(), &road);
                EXPECT_EQ(road.childOf, ChildOf::PickedPartner);
                EXPECT_TRUE(road.is(RelativeRole::Child));
                EXPECT_EQ(road.otherParent, 3);
                // An editor for adding counts as changed: its Cancel asks first.
                testenv::messages().setNextAnswers({mb::Yes});
                testinput::click(e->butCancel());
            });
        }
        script.run([&] {
            EXPECT_FALSE(addChildWithOtherParent(road, OtherParent::Listed,
                                                 ChildOtherParentQuestion::PartnersHad::Several)
                             .failed());
        });
        // The road's end clears its child mode, whichever line was chosen.
        EXPECT_NE(road.childOf, ChildOf::PickedPartner);
    }
    EXPECT_EQ(asked.times, 1);
    // The caption names Ed. The rows list Jo at place 1 and then a blank row.
    EXPECT_EQ(QStringList{asked.caption} + asked.rows,
              (QStringList{"Add a Child for Ed ROE",
                           " 1\tJo                            \t1976        \t            \t 10", " "}));
    EXPECT_EQ(added, 1);
}

// A couple with 41 children takes no more: the road ends at the chooser,
// before the editor saves anybody.
TEST_F(RelativeChooserTest, AddingAChildToAFullCoupleStopsBeforeTheEditor) {
    OpenFamily& family = folder.family();
    const int personsBefore = family.config.PersonCount;
    // Ed and Ann's record is filled to kMaxKids, with every slot naming Jo, so choosing Ann must
    // be refused.
    family.marriages[2].NumKids = kMaxKids;
    for (auto& kid : family.marriages[2].Kids) kid = 10;
    Road road(family);
    road.kind = RoadKind::Adding;
    road.setRole(RelativeRole::Child);
    // OK answers the one refusal message, which is all that appears.
    testenv::messages().setNextAnswers({mb::OK});
    testmodal::ModalScript script;
    script.on<RelativeChooser>([](RelativeChooser* w) {
        testinput::clickLine(w->relativeList(), 0);
        ASSERT_EQ(w->pickedPerson(), 2);
        testinput::click(w->butSelect());
        EXPECT_FALSE(w->isVisible());
    });
    script.run([&] {
        EXPECT_FALSE(
            addChildWithOtherParent(road, OtherParent::Listed, ChildOtherParentQuestion::PartnersHad::Several)
                .failed());
    });
    ASSERT_EQ(testenv::messages().requests().size(), 1);
    EXPECT_EQ(testenv::messages().requests()[0].text,
              "This family already has 41 children, the most a family can hold.");
    EXPECT_NE(road.childOf, ChildOf::PickedPartner);
    // The refusal ends the road: it is neither adding nor a child's road, and PersonCount shows
    // that no person was written.
    EXPECT_FALSE(road.adding());
    EXPECT_FALSE(road.is(RelativeRole::Child));
    EXPECT_EQ(family.config.PersonCount, personsBefore);
}

TEST_F(RelativeChooserTest, ConnectingAChildAsksItsPlaceAmongTheCouplesChildren) {
    testlist::Shown shown;
    Road road(folder.family());
    road.kind = RoadKind::Connecting;
    road.setRole(RelativeRole::Child);
    testmodal::ModalScript script;
    script.on<RelativeChooser>([](RelativeChooser* w) {
        // A connecting road opens the chooser in its own mode, not the adding road's.
        EXPECT_EQ(w->list(), SelectOtherList::ConnectedChildsOtherParent);
        testinput::clickLine(w->relativeList(), 0);
        EXPECT_EQ(w->pickedPerson(), 2);
        testinput::click(w->butSelect());
    });
    int otherParentWhenAsked = 0;
    // While the position question shows, this records the road's other parent, which proves Ann
    // (2) was set before the question.
    testlist::expect(script, shown, [&](PositionQuestion*) { otherParentWhenAsked = road.otherParent; });
    // Kit (11) is connected as Ed's child; Ed has several partners, and the
    // child's other parent is among them.
    script.run([&] {
        EXPECT_FALSE(ConnectChildWithOtherParent(road, 11, OtherParent::Listed,
                                                 ChildOtherParentQuestion::PartnersHad::Several)
                         .failed());
    });
    EXPECT_EQ(otherParentWhenAsked, 2);
    EXPECT_EQ(shown.times, 1);
    // The place range is 1 to 2: before or after Jo, Ed and Ann's one child.
    EXPECT_EQ(QStringList{shown.caption} + shown.rows + QStringList{shown.question},
              (QStringList{"Connect Kit NEW as a child",
                           " 1\tJo                            \t1976        \t            \t 10", " ",
                           "Enter the position number in the sequence below where the child is to be "
                           "inserted: (1 -  2):"}));
    EXPECT_NE(road.childOf, ChildOf::PickedPartner);
}

// For a connecting road the chooser only answers the partner picked: the road
// decides what follows and keeps what it learned.
TEST_F(RelativeChooserTest, TheConnectingChoosersAnswerThePartnerPickedOrNobody) {
    OpenFamily& family = folder.family();
    // The functions are given Ed's record with his number set explicitly.
    PersonRecord ed = PersonToWriteBack(family, 1).shown();
    ed.PerNum = 1;
    // Each case names the call, the caption expected, whether to press Select or Cancel, and the
    // number the call must return.
    const struct {
        const char* what;
        std::function<int()> choose;
        const char* caption;
        bool select;
        int answer;
    } cases[] = {
        {"a connected parent's partner", [&family, ed] { return ChooseConnectedParentsPartner(family, ed); },
         "Select a Partner as the Mother of the Child", true, 3},
        {"a connected parent's partner, Cancel",
         [&family, ed] { return ChooseConnectedParentsPartner(family, ed); },
         "Select a Partner as the Mother of the Child", false, 0},
        {"a connected child's other parent", [&family] { return ChooseOtherParentOfConnectedChild(family); },
         "Select a Partner as the Mother of the Child", true, 3},
        {"a connected child's other parent, Cancel",
         [&family] { return ChooseOtherParentOfConnectedChild(family); },
         "Select a Partner as the Mother of the Child", false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Ed is selected again for each case, so no case depends on what the one before left
        // behind.
        testfamily::selectWithRelatives(family, 1);
        testmodal::ModalScript script;
        script.on<RelativeChooser>([&](RelativeChooser* w) {
            EXPECT_EQ(w->windowTitle(), c.caption);
            ASSERT_EQ(w->relativeList()->count(), 3);
            EXPECT_EQ(w->relativeList()->lineText(1), "LAW\tBea\t1953\t\t      3");
            testinput::clickLine(w->relativeList(), 1);
            testinput::click(c.select ? w->butSelect() : w->butCancel());
        });
        // The value starts at -1, so a call that never returns is not mistaken for the 0 that
        // Cancel gives.
        int answer = -1;
        script.run([&] { answer = c.choose(); });
        EXPECT_EQ(answer, c.answer);
    }
}

}  // namespace
