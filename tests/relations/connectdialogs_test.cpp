// Carrying a connection out: the connect-parent question with its spouse,
// follow-up and "Unknown" roads, the connect-partner question with both of
// its questions, and the direct replacement of a childless "Unknown" partner.
// After each road the whole family still holds together.

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include "database/names.h"
#include "database/openfamily.h"
#include "editing/personeditor.h"
#include "editing/relativechooser.h"
#include "editing/road.h"
#include "platform/core/helpservice.h"
#include "platform/core/messagebox.h"
#include "platform/gui/listcontrol.h"
#include "relations/connectfamily.h"
#include "relations/connectingroads.h"
#include "relations/parentpartnerquestion.h"
#include "relations/relations.h"
#include "relations/unknownpartnerquestion.h"
#include "support/familycheck.h"
#include "support/listsequence.h"
#include "support/modal.h"
#include "support/recordinghooks.h"
#include "support/testenv.h"
#include "support/userinput.h"

namespace {

using testfamily::detailOnDisk;
using testfamily::personOnDisk;

// Reads marriage record m's children in stored order, KidCount entries from Kids, so tests can
// compare them with a QList; a record with no children gives an empty list.
QList<int> kidsOf(const OpenFamily& family, int m) {
    QList<int> kids;
    for (int k = 0; k < KidCount(family.marriages[m]); ++k) kids.append(family.marriages[m].Kids[k]);
    return kids;
}

// Each test gets a fresh work folder and family, a Road built over that family, and hooks that
// count redraws, save enabling and the busy state the connecting code reports.
class ConnectDialogsTest : public ::testing::Test {
protected:
    // The message boxes the test environment recorded, in the order they were asked; tests check
    // both how many there were and their text.
    const QList<MessageRequest>& messages() { return testenv::messages().requests(); }

    // Connects chosen in the role, answering the connect step's question Yes.
    void connectAs(RelativeRole role, int selected, int chosen) {
        // Selecting the person first loads their relatives, which ConnectPerson works from; role
        // and kind are set as the Connect command sets them.
        testfamily::selectWithRelatives(family(), selected);
        road.setRole(role);
        road.kind = RoadKind::Connecting;
        // The Yes is queued before ConnectPerson runs so that the connect step's message box takes
        // it; any window the road opens after that is answered by the surrounding ModalScript's
        // handlers.
        testenv::messages().addAnswer(mb::Yes);
        EXPECT_FALSE(ConnectPerson(road, chosen, nullptr).failed());
    }

    // A const accessor that still hands out a mutable family, since the folder owns it and the
    // tests write through it.
    OpenFamily& family() const { return folder.family(); }

    // Members are built in declaration order, so the folder must stay above road, whose
    // initializer calls folder.family().
    testfamily::WorkFolder folder;
    // Counts redraws, save enabling and the busy flag during a test, so tests can assert the road
    // asked for them.
    RecordingHooks hooks;
    // The connecting road under test, as the Connect command makes it.
    Road road{folder.family()};
};

// ---- Connecting a parent -------------------------------------------------------

// Carl (1) has no parents; Frank (2) and Wendy (3) are a couple, childless
// unless kids are given.
void writeKings(OpenFamily& family, const QList<int>& kids = {}) {
    // Record 1 holds Carl as the child of no couple, record 2 is Frank and Wendy's couple (married
    // 1 Jun 1975 at Bath) with the given kids, and records 3 and 4 hold Frank and Wendy as
    // children of no couple.
    QList<testfamily::Person> persons{{1, "Carl", "KING", "M", "1980"},
                                      {2, "Frank", "KING", "M", "1950"},
                                      {3, "Wendy", "KING", "F", "1952"}};
    QList<testfamily::Marriage> marriages{
        {1, 0, 0, {1}}, {2, 2, 3, kids, false, false, "1 Jun 1975", "Bath"}, {3, 0, 0, {2}}, {4, 0, 0, {3}}};
    // Dora is always person 4, so callers that pass kids pass {4}; she comes with a fifth, empty
    // marriage record.
    if (!kids.isEmpty()) {
        persons.append({4, "Dora", "KING", "F", "1977"});
        marriages.append({5, 0, 0, {}});
    }
    testfamily::write(family, persons, marriages);
}

// Frank has exactly one wife, so the question names her; Yes moves Carl out of his own record 1
// into the couple's record 2 and ends the road.
TEST_F(ConnectDialogsTest, AFatherWithOneWifeYesMakesThePersonTheirFirstChild) {
    writeKings(family());
    // The script maps each modal window type to a handler; run executes the lambda and hands every
    // modal window that opens to the matching handler.
    testmodal::ModalScript script;
    script.on<ParentPartnerQuestion>([](ParentPartnerQuestion* w) {
        EXPECT_EQ(w->windowTitle(), "Connect a Parent");
        EXPECT_EQ(w->helpContext(), 209);
        EXPECT_EQ(w->questionLine(0)->text(), "Frank KING has a spouse.");
        EXPECT_EQ(w->questionLine(1)->text(), "She is Wendy KING.");
        EXPECT_EQ(w->questionLine(2)->text(), "Is she the Mother of Carl KING?");
        testinput::click(w->butYes());
    });
    script.run([this] { connectAs(RelativeRole::Father, 1, 2); });
    // Carl becomes the only child of record 2, and record 1 no longer lists him.
    EXPECT_EQ(kidsOf(family(), 2), QList<int>{1});
    EXPECT_TRUE(kidsOf(family(), 1).isEmpty());
    // Wendy (3) stays recorded as the other parent even after the road has stopped connecting and
    // dropped the Father role.
    EXPECT_EQ(road.otherParent, 3);
    EXPECT_FALSE(road.connecting());
    EXPECT_FALSE(road.is(RelativeRole::Father));
    // At least one redraw shows the connection has been drawn.
    EXPECT_GE(hooks.redraws, 1);
    familycheck::expectConsistentFamily(family());
}

// With Dora already a child of the couple, Yes leads to a position question before anything is
// written, because Carl must be placed among existing children.
TEST_F(ConnectDialogsTest, ACoupleWithChildrenAsksThePlaceFirst) {
    writeKings(family(), {4});
    testlist::Shown asked;
    testmodal::ModalScript script;
    script.on<ParentPartnerQuestion>([](ParentPartnerQuestion* w) { testinput::click(w->butYes()); });
    // testlist::expect attaches a handler for the position question that fills asked with its
    // caption, rows and question text.
    testlist::expect(script, asked, [this](PositionQuestion*) {
        // Nothing is written before the place is chosen.
        EXPECT_EQ(kidsOf(family(), 1), QList<int>{1});
    });
    script.run([this] { connectAs(RelativeRole::Father, 1, 2); });
    // One question, whose caption and rows are Dora's padded line followed by a blank row.
    EXPECT_EQ(asked.times, 1);
    EXPECT_EQ(QStringList{asked.caption} + asked.rows,
              (QStringList{"Connect Parents to Carl KING",
                           " 1\tDora                          \t1977        \t            \t 4", " "}));
    // The window's own question, for a child.
    EXPECT_EQ(asked.question,
              "Enter the number where the child is to inserted in the existing sequence of children:");
    // The road still holds the Father role afterwards, unlike the first test where it is cleared
    // once the connection is written.
    EXPECT_EQ(road.otherParent, 3);
    EXPECT_TRUE(road.is(RelativeRole::Father));
}

// No to the spouse question turns the same window into a follow-up about the mother; a second No
// makes an "Unknown" mother and pairs her with Frank.
TEST_F(ConnectDialogsTest, AFatherWithOneWifeNoNoRecordsAnUnknownMother) {
    writeKings(family());
    QStringList notice;
    int waited = 0;
    testmodal::ModalScript script;
    script.on<ParentPartnerQuestion>([&](ParentPartnerQuestion* w) {
        testinput::click(w->butNo());
        // The window stays open after the first No because the follow-up is asked in it.
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(w->questionLine(0)->text(), "Is the Mother of");
        EXPECT_EQ(w->questionLine(1)->text(), "Carl KING");
        EXPECT_EQ(w->questionLine(2)->text(), "known?");
        // The wait hook runs instead of a real pause, so the test records its length and the three
        // lines the window shows during the notice; it must be set before the second No, which
        // triggers the notice.
        w->setNoticeWait([&, w](int seconds) {
            waited = seconds;
            notice << w->questionLine(0)->text() << w->questionLine(1)->text() << w->questionLine(2)->text();
        });
        testinput::click(w->butNo());
    });
    script.run([this] { connectAs(RelativeRole::Father, 1, 2); });
    // The notice is held for three seconds.
    EXPECT_EQ(waited, 3);
    EXPECT_EQ(notice, (QStringList{"Torvak Family Tree is adding a Mother to", "Carl KING", "as 'Unknown'"}));

    // personOnDisk reads the record back from the files, so this checks what was written, not only
    // memory.
    const PersonRecord unknown = personOnDisk(family(), 4);
    // PersonCount going from 3 to 4 shows exactly one person was added, as number 4.
    EXPECT_EQ(family().config.PersonCount, 4);
    EXPECT_EQ(unknown.FamName.str().trimmed(), "Unknown");
    EXPECT_EQ(unknown.Sex.str(), "F");
    EXPECT_EQ(unknown.DOB.str().trimmed(), "? ??? ????");
    // Carl's own record 1 is reused as the couple's record: Frank as husband, the Unknown as wife,
    // and Carl stays its child.
    EXPECT_EQ(family().marriages[1].Husband, 2);
    EXPECT_EQ(family().marriages[1].Wife, 4);
    EXPECT_EQ(kidsOf(family(), 1), QList<int>{1});
    // Frank now counts two partners, Wendy and the new Unknown; the Unknown counts one.
    EXPECT_EQ(personOnDisk(family(), 2).NumPartners, 2);
    EXPECT_EQ(unknown.NumPartners, 1);
    EXPECT_FALSE(road.connecting());
    familycheck::expectConsistentFamily(family());
}

// Connecting Wendy as mother asks about the father in the follow-up; H opens help and C cancels,
// leaving the family unchanged and the road cleared.
TEST_F(ConnectDialogsTest, AMotherWithOneHusbandAsksWhetherTheFatherIsKnownAndCancelWritesNothing) {
    writeKings(family());
    testmodal::ModalScript script;
    script.on<ParentPartnerQuestion>([](ParentPartnerQuestion* w) {
        testinput::click(w->butNo());
        EXPECT_EQ(w->questionLine(0)->text(), "Is the Father of");
        EXPECT_EQ(w->questionLine(2)->text(), " known?");
        // The letter keys press the buttons; H asks for help at 209.
        testinput::key(w, Qt::Key_H);
        testinput::key(w, Qt::Key_C);
    });
    script.run([this] { connectAs(RelativeRole::Mother, 1, 3); });
    // Only one help request, at the context the question window gives.
    EXPECT_EQ(testenv::help().contexts(), QList<int>{209});
    EXPECT_FALSE(road.connecting());
    EXPECT_FALSE(road.is(RelativeRole::Mother));
    // saved stays true, so the cancelled road left nothing unsaved.
    EXPECT_TRUE(family().saved);
    familycheck::expectConsistentFamily(family());
}

// Wendy's couple record is absent, so she has no partner; Yes records her and opens the editor to
// enter the unknown-yet-known father.
TEST_F(ConnectDialogsTest, AMotherWithoutPartnersYesEntersHerAndOpensTheEditorForTheFather) {
    // Wendy (3) has no partner: her couple record is left out.
    testfamily::write(family(),
                      {{1, "Carl", "KING", "M", "1980"},
                       {2, "Frank", "KING", "M", "1950"},
                       {3, "Wendy", "KING", "F", "1952"}},
                      {{1, 0, 0, {1}}, {2, 0, 0, {2}}, {3, 0, 0, {3}}});
    QStringList editor;
    testmodal::ModalScript script;
    script.on<ParentPartnerQuestion>([](ParentPartnerQuestion* w) {
        EXPECT_EQ(w->questionLine(0)->text(), "Is the Father of ");
        EXPECT_EQ(w->questionLine(1)->text(), "Carl KING");
        EXPECT_EQ(w->questionLine(2)->text(), "known?");
        // Yes opens the editor modally: pressed from the event loop, so that
        // the script sees the editor.
        QTimer::singleShot(0, w, [w] { testinput::click(w->butYes()); });
    });
    script.on<PersonEditor>([&](PersonEditor* e) {
        // The road's state is captured while the editor is open and checked as one string: Father
        // role set, Mother role cleared, Wendy (3) as first parent added, a new couple, not adding
        // a child.
        editor << QStringLiteral("father %1 mother %2 first %3 couple %4 child %5")
                      .arg(road.is(RelativeRole::Father))
                      .arg(road.is(RelativeRole::Mother))
                      .arg(road.firstParentAdded)
                      .arg(road.childOf == ChildOf::NewCouple)
                      .arg(road.addingChild);
        // Wendy is written as wife of Carl's record 1 before the editor opens.
        EXPECT_EQ(family().marriages[1].Wife, 3);
        // Cancelling the editor still leaves a family that passes the consistency check below.
        testinput::click(e->butCancel());
    });
    script.run([this] { connectAs(RelativeRole::Mother, 1, 3); });
    EXPECT_EQ(editor, QStringList{"father 1 mother 0 first 3 couple 1 child 0"});
    // The busy flag is cleared again once the editor is cancelled.
    EXPECT_FALSE(hooks.busy);
    familycheck::expectConsistentFamily(family());
}

// A couple already holding 41 children refuses a 42nd: the road shows a limit message and writes
// nothing.
TEST_F(ConnectDialogsTest, ACoupleWithFortyOneChildrenTakesNoMore) {
    QList<testfamily::Person> persons{{1, "Carl", "KING", "M", "1980"},
                                      {2, "Frank", "KING", "M", "1950"},
                                      {3, "Wendy", "KING", "F", "1952"}};
    QList<int> kids;
    // Kids are persons 4 to 44, all children of record 2.
    for (int k = 0; k < 41; ++k) {
        persons.append({4 + k, QStringLiteral("Kid%1").arg(k), "KING", "M", "1990"});
        kids.append(4 + k);
    }
    testfamily::write(family(), persons, {{1, 0, 0, {1}}, {2, 2, 3, kids}, {3, 0, 0, {2}}, {4, 0, 0, {3}}});
    // The two answers are queued together: Yes for the connect step's question, OK for the limit
    // message; connectAs is not used because it would queue its own Yes.
    testenv::messages().setNextAnswers({mb::Yes, mb::OK});
    testmodal::ModalScript script;
    script.on<ParentPartnerQuestion>([](ParentPartnerQuestion* w) { testinput::click(w->butYes()); });
    script.run([this] {
        testfamily::selectWithRelatives(family(), 1);
        road.kind = RoadKind::Connecting;
        road.setRole(RelativeRole::Father);
        // A refusal here still does not make ConnectPerson report failure.
        EXPECT_FALSE(ConnectPerson(road, 2, nullptr).failed());
    });
    // Two messages: the connect question and the limit notice.
    ASSERT_EQ(messages().size(), 2);
    EXPECT_EQ(messages()[1].text, "This family already has 41 children, the most a family can hold.");
    // No position question: the script fails on a window it does not expect.
    EXPECT_EQ(script.done(), 1);
    // Carl stays in his own record 1.
    EXPECT_EQ(kidsOf(family(), 1), QList<int>{1});
    EXPECT_TRUE(family().saved);
    familycheck::expectConsistentFamily(family());
}

// Frank (2) has three wives; Carl (1) is to be his son by the second.
void writeFrankWithThreeWives(OpenFamily& family) {
    // Frank is husband in records 2, 3 and 4; their flags and dates come out in the partner
    // chooser below as a dated marriage, a divorce and Not Married.
    testfamily::write(family,
                      {{1, "Carl", "KING", "M", "1980"},
                       {2, "Frank", "KING", "M", "1950"},
                       {3, "Wendy", "KING", "F", "1952"},
                       {4, "Vera", "HALL", "F", "1953"},
                       {5, "Gail", "ROSS", "F", "1954"}},
                      {{1, 0, 0, {1}},
                       {2, 2, 3, {}, false, false, "1 Jun 1975"},
                       {3, 2, 4, {}, true, false, "2 Jul 1978"},
                       {4, 2, 5, {}, true, true},
                       {5, 0, 0, {2}},
                       {6, 0, 0, {3}},
                       {7, 0, 0, {4}},
                       {8, 0, 0, {5}}});
}

// With three wives the question cannot name one, so Yes opens a chooser of his partners; picking
// Vera makes Carl the child of Frank and Vera's record 3.
TEST_F(ConnectDialogsTest, AFatherWithThreeWivesIsPairedInTheRelativeChooserAndItsNextOpeningListsPartners) {
    writeFrankWithThreeWives(family());
    testmodal::ModalScript script;
    script.on<ParentPartnerQuestion>([](ParentPartnerQuestion* w) {
        EXPECT_EQ(w->questionLine(0)->text(), "Is the mother of");
        // Yes opens the chooser modally: pressed from the event loop, so that
        // the script sees the chooser.
        QTimer::singleShot(0, w, [w] { testinput::click(w->butYes()); });
    });
    script.on<RelativeChooser>([](RelativeChooser* w) {
        EXPECT_EQ(w->windowTitle(), "Select a Partner as the Mother of the Child");
        ASSERT_EQ(w->relativeList()->count(), 3);
        EXPECT_EQ(w->relativeList()->lineText(1), "HALL\tVera\t1953\t\t      4");
        EXPECT_FALSE(w->butSelect()->isEnabled());
        testinput::clickLine(w->relativeList(), 1);
        testinput::key(w, Qt::Key_S);
    });
    script.run([this] { connectAs(RelativeRole::Father, 1, 2); });
    EXPECT_EQ(kidsOf(family(), 3), QList<int>{1});
    // Carl leaves his own record 1, and saving becomes possible.
    EXPECT_TRUE(kidsOf(family(), 1).isEmpty());
    EXPECT_GE(hooks.saveEnabled, 1);
    EXPECT_NE(road.childOf, ChildOf::PickedPartner);
    familycheck::expectConsistentFamily(family());

    // The editor's Partners button on Frank next: his partners, by marriage.
    testfamily::selectWithRelatives(family(), 2);
    // After Frank is selected, a Partners chooser set to edit the choice lists his partners in
    // record order, showing the marriage date or Not Married and a Divorced column.
    RelativeChooser chooser(family(), SelectOtherList::Partners);
    chooser.setEditsChoice(true);
    EXPECT_EQ(chooser.windowTitle(), " Select a Partner to Edit. ");
    ASSERT_EQ(chooser.relativeList()->count(), 3);
    EXPECT_EQ(chooser.relativeList()->lineText(0), "KING\tWendy\t1 Jun 1975\t");
    EXPECT_EQ(chooser.relativeList()->lineText(1), "HALL\tVera\t2 Jul 1978\tDivorced");
    EXPECT_EQ(chooser.relativeList()->lineText(2), "ROSS\tGail\tNot Married\t");
}

// ---- Connecting a partner ----------------------------------------------------------

TEST_F(ConnectDialogsTest, YesPutsTheSelectedManInTheUnknownHusbandsPlace) {
    // Wilma (2) has two children (4, 5) by an "Unknown" husband (3).
    testfamily::write(family(),
                      {{1, "Sam", "OAK", "M", "1950"},
                       {2, "Wilma", "ASH", "F", "1952"},
                       {3, "Unknown", "Unknown", "M", "? ??? ????"},
                       {4, "Ann", "ASH", "F", "1975"},
                       {5, "Ben", "ASH", "M", "1977"}},
                      {{1, 0, 0, {1}},
                       {2, 0, 0, {2}},
                       {3, 0, 0, {3}},
                       {4, 3, 2, {4, 5}, false, false, "1 May 1974", "Leeds"}});
    // Sam (selected) is connected as Wilma's partner; her partner is an Unknown with children, so
    // the question asks whether Sam is their father.
    testmodal::ModalScript script;
    script.on<UnknownPartnerQuestion>([](UnknownPartnerQuestion* w) {
        EXPECT_EQ(w->question(), UnknownPartnerCase::ChosensUnknown);
        EXPECT_EQ(w->helpContext(), 700);
        EXPECT_EQ(w->questionLine(0)->text(), "Wilma ASH");
        EXPECT_EQ(w->questionLine(1)->text(), " has an Unknown partner with children.");
        EXPECT_EQ(w->questionLine(2)->text(), "Is Sam OAK");
        EXPECT_EQ(w->questionLine(3)->text(), "the father of those children?");
        testinput::click(w->butYes());
    });
    // Yes puts Sam in the Unknown's husband slot of record 4, keeps both children and removes the
    // Unknown.
    script.run([this] { connectAs(RelativeRole::Partner, 1, 2); });
    EXPECT_EQ(family().marriages[4].Husband, 1);
    EXPECT_EQ(family().marriages[4].Wife, 2);
    EXPECT_EQ(kidsOf(family(), 4), (QList<int>{4, 5}));
    // The record's date and place are reset to unknown and blank, although it held "1 May 1974" at
    // Leeds.
    EXPECT_EQ(detailOnDisk(family(), 4).MarriedDate.str().trimmed(), "? ??? ????");
    EXPECT_EQ(detailOnDisk(family(), 4).MarriedAt.str().trimmed(), "");
    // Deleted -1 marks the Unknown as deleted, and the family counts one deleted person.
    EXPECT_EQ(personOnDisk(family(), 3).Deleted, -1);
    EXPECT_EQ(family().deletedCount, 1);
    EXPECT_EQ(personOnDisk(family(), 1).NumPartners, 1);
    EXPECT_EQ(personOnDisk(family(), 2).NumPartners, 1);
    // saved false: the changes are pending a save.
    EXPECT_FALSE(family().saved);
    familycheck::expectConsistentFamily(family());
}

// The partner limit is checked before the Unknown is replaced, so Sam, already at twenty, is
// refused and record 4 keeps the Unknown.
TEST_F(ConnectDialogsTest, TakingTheUnknownsPlaceIsRefusedToAManWithTwentyPartners) {
    // As above, but Sam already has twenty wives.
    QList<testfamily::Person> persons{{1, "Sam", "OAK", "M", "1950"},
                                      {2, "Wilma", "ASH", "F", "1952"},
                                      {3, "Unknown", "Unknown", "M", "? ??? ????"},
                                      {4, "Ann", "ASH", "F", "1975"}};
    QList<testfamily::Marriage> marriages{{1, 0, 0, {1}}, {2, 0, 0, {2}}, {3, 0, 0, {3}}, {4, 3, 2, {4}}};
    // Wife k is person 5+k with her own record 5+2k and a couple record 6+2k with Sam; for k = 0
    // that is person 5 in records 5 and 6, for k = 19 person 24 in records 43 and 44.
    for (int k = 0; k < 20; ++k) {
        persons.append({5 + k, QStringLiteral("Wife%1").arg(k), "OAK", "F", "1955"});
        marriages.append({5 + 2 * k, 0, 0, {5 + k}});
        marriages.append({6 + 2 * k, 1, 5 + k, {}});
    }
    testfamily::write(family(), persons, marriages);
    // Yes for the connect question, OK for the limit message.
    testenv::messages().setNextAnswers({mb::Yes, mb::OK});
    testmodal::ModalScript script;
    script.on<UnknownPartnerQuestion>([](UnknownPartnerQuestion* w) { testinput::click(w->butYes()); });
    script.run([this] {
        testfamily::selectWithRelatives(family(), 1);
        road.kind = RoadKind::Connecting;
        road.setRole(RelativeRole::Partner);
        EXPECT_FALSE(ConnectPerson(road, 2, nullptr).failed());
    });
    ASSERT_EQ(messages().size(), 2);
    EXPECT_EQ(messages()[1].text, "Sam OAK already has 20 partners, the most a person can have.");
    // The Unknown keeps its place and is not deleted.
    EXPECT_EQ(family().marriages[4].Husband, 3);
    EXPECT_EQ(personOnDisk(family(), 3).Deleted, 0);
    EXPECT_TRUE(family().saved);
    familycheck::expectConsistentFamily(family());
}

// Sam (1) has a child (4) by an "Unknown" wife (2, her name in odd capitals
// and blanks); Cora (3) is connected to him.
void writeSamWithUnknownWife(OpenFamily& family) {
    // The Unknown wife has no first name and a surname in mixed case with blanks around it; the
    // tests below still see her as Unknown.
    testfamily::write(
        family,
        {{1, "Sam", "OAK", "M", "1950"},
         {2, "", " unKnown ", "F", "? ??? ????"},
         {3, "Cora", "ELM", "F", "1955"},
         {4, "Dan", "OAK", "M", "1980"}},
        {{1, 0, 0, {1}}, {2, 0, 0, {2}}, {3, 0, 0, {3}}, {4, 1, 2, {4}, false, false, "2 Feb 1979"}});
}

// Here the Unknown belongs to the selected man, so the question names the chosen woman as possible
// mother of his children; Y answers Yes from the keyboard.
TEST_F(ConnectDialogsTest, YesPutsTheChosenWomanInTheSelectedMansUnknownWifesPlace) {
    writeSamWithUnknownWife(family());
    testmodal::ModalScript script;
    script.on<UnknownPartnerQuestion>([](UnknownPartnerQuestion* w) {
        EXPECT_EQ(w->question(), UnknownPartnerCase::SelectedsUnknown);
        // The question finds the Unknown to replace, person 2, before it is shown.
        EXPECT_EQ(w->unknownToReplace(), 2);
        EXPECT_EQ(w->questionLine(0)->text(), "Is Cora ELM");
        EXPECT_EQ(w->questionLine(1)->text(), "the mother of the children ");
        EXPECT_EQ(w->questionLine(2)->text(), "Sam OAK");
        EXPECT_EQ(w->questionLine(3)->text(), "displayed below?");
        testinput::key(w, Qt::Key_Y);
    });
    script.run([this] { connectAs(RelativeRole::Partner, 1, 3); });
    // Cora takes the Unknown's wife slot in record 4 and Dan stays its child.
    EXPECT_EQ(family().marriages[4].Husband, 1);
    EXPECT_EQ(family().marriages[4].Wife, 3);
    EXPECT_EQ(kidsOf(family(), 4), QList<int>{4});
    // The replaced "Unknown" belongs to no family any more, so it is deleted.
    EXPECT_EQ(personOnDisk(family(), 2).Deleted, -1);
    EXPECT_EQ(family().deletedCount, 1);
    // Cora gets one partner and keeps her sex; Sam still has one partner, since Cora replaced the
    // Unknown.
    EXPECT_EQ(personOnDisk(family(), 3).NumPartners, 1);
    EXPECT_EQ(personOnDisk(family(), 3).Sex.str(), "F");
    EXPECT_EQ(personOnDisk(family(), 1).NumPartners, 1);
    familycheck::expectConsistentFamily(family());
}

// No keeps the Unknown and her child but gives Cora record 4, with the Unknown's partnership
// shifted to a new record 5.
TEST_F(ConnectDialogsTest, NoMakesTheChosenWomanTheFirstPartnerWithAnUnknownDate) {
    writeSamWithUnknownWife(family());
    testmodal::ModalScript script;
    script.on<UnknownPartnerQuestion>([](UnknownPartnerQuestion* w) { testinput::click(w->butNo()); });
    script.run([this] { connectAs(RelativeRole::Partner, 1, 3); });
    EXPECT_EQ(family().marriages[4].Husband, 1);
    EXPECT_EQ(family().marriages[4].Wife, 3);
    // Record 4 now holds Sam and Cora with no children, neither flag set, an unknown date and no
    // place.
    EXPECT_TRUE(kidsOf(family(), 4).isEmpty());
    EXPECT_EQ(family().marriages[4].Divorced, 0);
    EXPECT_EQ(family().marriages[4].NotMarried, 0);
    EXPECT_EQ(detailOnDisk(family(), 4).MarriedDate.str().trimmed(), "? ??? ????");
    EXPECT_EQ(detailOnDisk(family(), 4).MarriedAt.str().trimmed(), "");
    // The "Unknown" partnership moved on with its children and date.
    EXPECT_EQ(family().marriages[5].Wife, 2);
    EXPECT_EQ(kidsOf(family(), 5), QList<int>{4});
    EXPECT_EQ(detailOnDisk(family(), 5).MarriedDate.str().trimmed(), "2 Feb 1979");
    // Sam now has two partners, and the Unknown is kept.
    EXPECT_EQ(personOnDisk(family(), 1).NumPartners, 2);
    EXPECT_EQ(personOnDisk(family(), 3).NumPartners, 1);
    EXPECT_EQ(personOnDisk(family(), 2).Deleted, 0);
    familycheck::expectConsistentFamily(family());
}

// The search for Sam's Unknown wife must look past record 4, where he has no wife, to record 5.
TEST_F(ConnectDialogsTest, AnUnknownWifeAfterARecordWithoutAPartnerIsStillFound) {
    // Sam's first record names no wife (his son Eli, 5); the "Unknown" wife
    // comes in the record after it.
    testfamily::write(family(),
                      {{1, "Sam", "OAK", "M", "1950"},
                       {2, "", "Unknown", "F", "? ??? ????"},
                       {3, "Cora", "ELM", "F", "1955"},
                       {4, "Dan", "OAK", "M", "1980"},
                       {5, "Eli", "OAK", "M", "1978"}},
                      {{1, 0, 0, {1}}, {2, 0, 0, {2}}, {3, 0, 0, {3}}, {4, 1, 0, {5}}, {5, 1, 2, {4}}});
    UnknownPartnerCase question = UnknownPartnerCase::None;
    int unknown = 0;
    testmodal::ModalScript script;
    // The handler only records what the question found, then cancels so nothing is written.
    script.on<UnknownPartnerQuestion>([&](UnknownPartnerQuestion* w) {
        question = w->question();
        unknown = w->unknownToReplace();
        testinput::click(w->butCancel());
    });
    script.run([this] { connectAs(RelativeRole::Partner, 1, 3); });
    EXPECT_EQ(question, UnknownPartnerCase::SelectedsUnknown);
    EXPECT_EQ(unknown, 2);
    EXPECT_TRUE(family().saved);
}

// Sam's first record names no wife (his son Eli); Cora, his wife in the
// record after it, is refused as his partner a second time, whatever the
// descendant check walked through before the partner check.
TEST_F(ConnectDialogsTest, AWifeAfterARecordWithoutAPartnerIsRefusedAsAPartnerAgain) {
    // Cora is already Sam's wife in record 4, after his wifeless record 3, so connecting them
    // again must be refused before any question.
    testfamily::write(
        family(),
        {{1, "Sam", "OAK", "M", "1950"}, {2, "Cora", "ELM", "F", "1955"}, {3, "Eli", "OAK", "M", "1978"}},
        {{1, 0, 0, {1}}, {2, 0, 0, {2}}, {3, 1, 0, {3}}, {4, 1, 2, {}}});
    // Raw file bytes are kept so the check after the road compares them byte for byte.
    const QByteArray persons = folder.bytes(files::Person);
    const QByteArray marriages = folder.bytes(files::Marriage);
    testmodal::ModalScript script;
    // No handler is registered: any question window would fail the script.
    script.run([this] { connectAs(RelativeRole::Partner, 1, 2); });
    // The refusal is the only message, so the connect question is never reached.
    ASSERT_EQ(messages().size(), 1);
    EXPECT_TRUE(messages()[0].text.contains("is already recorded as a partner of"));
    EXPECT_EQ(folder.bytes(files::Person), persons);
    EXPECT_EQ(folder.bytes(files::Marriage), marriages);
    EXPECT_TRUE(family().saved);
}

// Escape closes the Unknown question as Cancel: nothing is saved and the road drops the Partner
// role.
TEST_F(ConnectDialogsTest, CancelWritesNothing) {
    writeSamWithUnknownWife(family());
    testmodal::ModalScript script;
    script.on<UnknownPartnerQuestion>([](UnknownPartnerQuestion* w) { testinput::key(w, Qt::Key_Escape); });
    script.run([this] { connectAs(RelativeRole::Partner, 1, 3); });
    EXPECT_TRUE(family().saved);
    EXPECT_FALSE(road.connecting());
    EXPECT_FALSE(road.is(RelativeRole::Partner));
    familycheck::expectConsistentFamily(family());
}

// Carl's Unknown wife has no children, so Ada replaces her in record 6 without a question window.
TEST_F(ConnectDialogsTest, AChildlessUnknownWifeIsReplacedAtOnce) {
    // Ada (1) is married to Bob (2); Carl (3) has an "Unknown" wife (4) and
    // no children by her.
    testfamily::write(family(),
                      {{1, "Ada", "FERN", "F", "1950"},
                       {2, "Bob", "FERN", "M", "1948"},
                       {3, "Carl", "PINE", "M", "1945"},
                       {4, "", "Unknown", "F", "? ??? ????"}},
                      {{1, 0, 0, {1}},
                       {2, 0, 0, {2}},
                       {3, 0, 0, {3}},
                       {4, 0, 0, {4}},
                       {5, 2, 1, {}, false, false, "1 Apr 1970"},
                       {6, 3, 4, {}, false, false, "3 Mar 1966", "York"}});
    // Run without a ModalScript, since no modal window is expected.
    connectAs(RelativeRole::Partner, 1, 3);
    // Only the connect step's message box was shown.
    EXPECT_EQ(messages().size(), 1);
    // Ada becomes wife in record 6, which keeps its date and place, unlike the record with
    // children, whose date was reset.
    EXPECT_EQ(family().marriages[6].Husband, 3);
    EXPECT_EQ(family().marriages[6].Wife, 1);
    EXPECT_EQ(detailOnDisk(family(), 6).MarriedDate.str().trimmed(), "3 Mar 1966");
    EXPECT_EQ(detailOnDisk(family(), 6).MarriedAt.str().trimmed(), "York");
    // Ada counts Bob and Carl; Carl keeps one partner, since Ada replaced the Unknown.
    EXPECT_EQ(personOnDisk(family(), 1).NumPartners, 2);
    EXPECT_EQ(personOnDisk(family(), 2).NumPartners, 1);
    EXPECT_EQ(personOnDisk(family(), 3).NumPartners, 1);
    EXPECT_EQ(personOnDisk(family(), 4).Deleted, -1);
    EXPECT_EQ(family().deletedCount, 1);
    EXPECT_GE(hooks.redraws, 1);
    familycheck::expectConsistentFamily(family());
}

// ---- The questions answer; only the road writes ------------------------------------

QByteArray workingFiles(const testfamily::WorkFolder& folder) {
    // The five working files joined into one array, so a single comparison shows whether any of
    // them changed.
    QByteArray all;
    for (const QString& name :
         {files::Person, files::Marriage, files::MarriageDetail, files::Config, files::Notes})
        all += folder.bytes(name);
    return all;
}

// Presses the buttons of keys in turn: Y, N, C (Cancel) or E (Esc).
template <class Question>
void press(Question* w, const QString& keys) {
    // Keys are handled in order; any letter other than Y, N or E presses Cancel.
    for (QChar k : keys) {
        if (k == QLatin1Char('E'))
            testinput::key(w, Qt::Key_Escape);
        else
            testinput::click(k == QLatin1Char('Y')   ? w->butYes()
                             : k == QLatin1Char('N') ? w->butNo()
                                                     : w->butCancel());
    }
}

// Each row asks the parent-partner question alone and checks its answer; the answer decides, but
// the files must stay as they were.
TEST_F(ConnectDialogsTest, TheOtherParentQuestionAnswersEachWayAndWritesNothing) {
    writeKings(family());
    testfamily::selectWithRelatives(family(), 1);
    const struct {
        const char* what;
        int partners;
        bool spouseRecorded;
        const char* keys;
        OtherParentAnswer answer;
        bool followUpShown;
    } cases[] = {
        {"the spouse", 1, true, "Y", OtherParentAnswer::Spouse, false},
        {"not the spouse, known", 1, true, "NY", OtherParentAnswer::NewFurtherPartner, true},
        {"not the spouse, not known", 1, true, "NN", OtherParentAnswer::Unknown, true},
        {"not the spouse, then Cancel", 1, true, "NC", OtherParentAnswer::Cancelled, true},
        {"a spouse no record names", 1, false, "YY", OtherParentAnswer::NewFurtherPartner, true},
        {"no partner, known", 0, true, "Y", OtherParentAnswer::NewOtherParent, false},
        {"no partner, not known", 0, true, "N", OtherParentAnswer::Unknown, false},
        {"one of several", 3, true, "Y", OtherParentAnswer::ListedPartner, false},
        {"Cancel", 3, true, "C", OtherParentAnswer::Cancelled, false},
        {"Esc", 1, true, "E", OtherParentAnswer::Cancelled, false},
    };
    const QByteArray before = workingFiles(folder);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A copy of Frank's shown record with its partner count taken from the row, so one family
        // serves every row while the files stay untouched.
        PersonRecord frank = PersonToWriteBack(family(), 2).shown();
        frank.PerNum = 2;
        frank.NumPartners = static_cast<qint16>(c.partners);
        // spouseRecorded false describes a spouse no record names: the first Yes then leads to the
        // follow-up, and the second Yes answers NewFurtherPartner.
        ParentPartnerQuestion question(family(), frank, c.spouseRecorded);
        QString firstLine;
        testmodal::ModalScript script;
        // The first line is read after the keys, so it shows the window's last question.
        script.on<ParentPartnerQuestion>([&](ParentPartnerQuestion* w) {
            press(w, QString::fromLatin1(c.keys));
            firstLine = w->questionLine(0)->text();
        });
        OtherParentAnswer answer = OtherParentAnswer::Cancelled;
        // ask() returns the answer; answer() must give the same value afterwards.
        script.run([&] { answer = question.ask(); });
        EXPECT_EQ(answer, c.answer);
        EXPECT_EQ(question.answer(), c.answer);
        EXPECT_FALSE(question.isVisible());
        // After a follow-up the first line asks about the mother; Unknown answers are skipped,
        // because the notice text replaces that line.
        if (c.followUpShown && c.answer != OtherParentAnswer::Unknown) {
            EXPECT_EQ(firstLine, "Is the Mother of");
        }
        // Every row leaves the five files byte for byte as before and the family saved.
        EXPECT_EQ(workingFiles(folder), before);
        EXPECT_TRUE(family().saved);
    }
}

// Each row builds the Unknown question for Cora, loads it, and checks how Y, N, C and Escape map
// to answers, with no write.
TEST_F(ConnectDialogsTest, TheUnknownPartnerQuestionAnswersEachWayAndWritesNothing) {
    writeSamWithUnknownWife(family());
    testfamily::selectWithRelatives(family(), 1);
    const struct {
        const char* keys;
        UnknownPartnerAnswer answer;
    } cases[] = {
        {"Y", UnknownPartnerAnswer::TakeUnknownsPlace},
        {"N", UnknownPartnerAnswer::FurtherPartner},
        {"C", UnknownPartnerAnswer::Cancelled},
        {"E", UnknownPartnerAnswer::Cancelled},
    };
    const QByteArray before = workingFiles(folder);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        PersonRecord cora = PersonToWriteBack(family(), 3).shown();
        cora.PerNum = 3;
        UnknownPartnerQuestion question(family(), cora);
        // load() works out the case and the Unknown to replace before the window is shown; both
        // are checked first.
        question.load();
        EXPECT_EQ(question.question(), UnknownPartnerCase::SelectedsUnknown);
        EXPECT_EQ(question.unknownToReplace(), 2);
        testmodal::ModalScript script;
        script.on<UnknownPartnerQuestion>(
            [&](UnknownPartnerQuestion* w) { press(w, QString::fromLatin1(c.keys)); });
        UnknownPartnerAnswer answer = UnknownPartnerAnswer::Cancelled;
        script.run([&] { answer = question.ask(); });
        // Y takes the Unknown's place, N adds a further partner, and C and Escape both cancel.
        EXPECT_EQ(answer, c.answer);
        EXPECT_FALSE(question.isVisible());
        EXPECT_EQ(workingFiles(folder), before);
        EXPECT_TRUE(family().saved);
    }
}

}  // namespace
