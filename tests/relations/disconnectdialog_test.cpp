// Disconnecting a person: which choices the window offers, what each choice
// writes, the "Unknown" stand-in, the undo copy that brings the family back,
// and the refusals that leave everything as it was.

#include <gtest/gtest.h>

#include <QFile>
#include <QLabel>
#include <QPushButton>

#include "database/messages.h"
#include "database/names.h"
#include "database/undo.h"
#include "platform/core/helpservice.h"
#include "platform/core/messagebox.h"
#include "relations/disconnectdialog.h"
#include "relations/relations.h"
#include "support/mainwindow.h"
#include "support/modal.h"
#include "support/testenv.h"
#include "support/userinput.h"

// The family and its helpers share names with other test files of this
// program, which are compiled with this one.
namespace disconnectdialog_test {

using testfamily::kidsOf;

namespace {

using testfamily::detailOnDisk;
using testfamily::marriageOnDisk;
using testfamily::personOnDisk;
using testwindow::select;

// Person numbers 1 to 17 in the same order as the records SetUp writes, so Paul is 1 and Uma is
// 17.
enum : int { Paul = 1, Rose, Amy, Ben, Carl, Dora, Ed, Jane, Kim, Lou, Tom, Pat, Val, Nell, Zed, Una, Uma };
// Counts of written records. New records take the next numbers: kMarriages + 1 is 8 and kPersons +
// 1 is 18.
constexpr int kMarriages = 7;
constexpr int kPersons = 17;

// Carl is the third of Paul and Rose's five children and has Kim and Lou
// with Jane; his brother Ben has no children with Nell; Pat (no sex set) is
// the wife of Tom with Val; Zed is alone; Una, an "Unknown", has Uma with Ed.
class DisconnectTest : public testwindow::MainWindowFixture {
protected:
    void SetUp() override {
        testfamily::write(
            family(),
            {
                {Paul, "Paul", "SMITH", "M", "1920"},
                {Rose, "Rose", "SMITH", "F", "1922"},
                {Amy, "Amy", "SMITH", "F", "1945"},
                {Ben, "Ben", "SMITH", "M", "1946"},
                {Carl, "Carl", "SMITH", "M", "1948"},
                {Dora, "Dora", "SMITH", "F", "1950"},
                {Ed, "Ed", "SMITH", "M", "1952"},
                {Jane, "Jane", "WHITE", "F", "1949"},
                {Kim, "Kim", "SMITH", "F", "1972"},
                {Lou, "Lou", "SMITH", "M", "1974"},
                {Tom, "Tom", "GREY", "M", "1940"},
                {Pat, "Pat", "GREY", "", "1941"},
                {Val, "Val", "GREY", "F", "1966"},
                {Nell, "Nell", "BLACK", "F", "1947"},
                {Zed, "Zed", "ALONE", "M", "1930"},
                {Una, "Una", "unknown", "F", "? ??? ????"},
                {Uma, "Uma", "SMITH", "F", "1980"},
            },
            {
                {1, 0, 0, {Paul, Rose, Jane, Tom, Pat, Nell, Una}},
                {2, Paul, Rose, {Amy, Ben, Carl, Dora, Ed}, false, false, "1 May 1944", "Leeds"},
                {3, Carl, Jane, {Kim, Lou}, false, false, "2 Jun 1970", "York"},
                {4, Tom, Pat, {Val}, false, false, "3 Jul 1965", "Hull"},
                {5, Ben, Nell, {}, false, false, "4 Aug 1975", "Bath"},
                {6, 0, 0, {Zed}},
                {7, Ed, Una, {Uma}},
            });
        // Opened after writing, so the main window loads this family and select() can show its
        // people.
        openWindow();
    }

    // The window over the selected person, loaded as the main window opens it.
    std::unique_ptr<DisconnectDialog> open(int p) {
        // The dialog is loaded with the partner the main window shows for the selected person,
        // just as the main window loads it.
        select(p);
        auto d = std::make_unique<DisconnectDialog>(family());
        d->load(w->view().couple.partner);
        return d;
    }

    // The three data files joined. Comparing bytes with an earlier snapshot proves an undo or a
    // refusal left every record exactly as it was.
    QByteArray files() {
        return folder.bytes(files::Person) + folder.bytes(files::Marriage) +
               folder.bytes(files::MarriageDetail);
    }
    // The undo copy counts as taken once its marriage file exists in the folder.
    bool undoTaken() { return QFile::exists(folder.file(files::UndoMarriage)); }
    QString undoTip() { return w->commandButton(cmdUndo)->toolTip(); }
};

TEST_F(DisconnectTest, OffersOnlyTheChoicesThatApply) {
    struct Case {
        const char* what;
        int person;
        bool parents, spouse, all;
    } cases[] = {
        {"the only child of a family without parents, no partner", Zed, false, false, false},
        {"a child with siblings and no partner", Amy, true, false, false},
        {"a child with a partner", Carl, true, true, true},
        {"an Unknown stand-in with children by the shown partner", Una, true, false, false},
    };
    // Buttons 0, 1 and 2 are parents and siblings, partner and children, and all. Zed, the only
    // child of record 6, which has no parents, gets none of them.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto d = open(c.person);
        EXPECT_EQ(d->choiceButton(0)->isEnabled(), c.parents);
        EXPECT_EQ(d->choiceButton(1)->isEnabled(), c.spouse);
        EXPECT_EQ(d->choiceButton(2)->isEnabled(), c.all);
    }
    auto d = open(Carl);
    EXPECT_EQ(d->windowTitle(), "Disconnect a Person");
    EXPECT_EQ(d->personName()->text(), "Carl SMITH");
    // The same help context is reached by the H key in the cancel test.
    EXPECT_EQ(d->helpContext(), 702);
    EXPECT_EQ(d->butCancel()->text(), Msg[msg::CancelButton]);
}

TEST_F(DisconnectTest, FromParentsLeavesTheOtherChildrenInOrderAndGivesThePersonAFamilyOfHisOwn) {
    const QByteArray before = files();
    auto d = open(Carl);
    testinput::click(d->choiceButton(DisconnectDialog::ParentsAndSiblings));

    // Carl leaves record 2 and the others keep their order, which shows the list is closed up
    // rather than reordered.
    EXPECT_EQ(kidsOf(marriageOnDisk(family(), 2)), QList<int>({Amy, Ben, Dora, Ed}));
    EXPECT_EQ(marriageOnDisk(family(), 2).MarNum, 2);
    // Carl's own family is a new record, number kMarriages + 1 (8), with no parents, a blank date
    // and Carl as its only child.
    const MarriageRecord own = marriageOnDisk(family(), kMarriages + 1);
    EXPECT_EQ(own.MarNum, kMarriages + 1);
    EXPECT_EQ(own.Husband, 0);
    EXPECT_EQ(own.Wife, 0);
    EXPECT_EQ(kidsOf(own), QList<int>({Carl}));
    EXPECT_EQ(detailOnDisk(family(), kMarriages + 1).MarriedDate.str().trimmed(), "");
    EXPECT_EQ(family().config.MarriageCount, kMarriages + 1);
    // The in-memory table holds the same new record as the disk.
    EXPECT_EQ(family().marriages[kMarriages + 1], own);
    // His own partnership stays.
    EXPECT_EQ(kidsOf(marriageOnDisk(family(), 3)), QList<int>({Kim, Lou}));
    EXPECT_FALSE(family().saved);
    EXPECT_EQ(undoTip(), "Undo disconnection of Carl SMITH");
    // Carl stays the current person after the step.
    EXPECT_EQ(family().config.CurrentPerson, Carl);

    // One restore brings back every byte of the three files, the marriage count of 7 and the
    // in-memory list of record 2.
    ASSERT_TRUE(RestoreUndo(family()));
    EXPECT_EQ(files(), before);
    EXPECT_EQ(family().config.MarriageCount, kMarriages);
    EXPECT_EQ(kidsOf(family().marriages[2]), QList<int>({Amy, Ben, Carl, Dora, Ed}));
}

TEST_F(DisconnectTest, FromASpouseWithChildrenPutsAnUnknownOfTheSameSideInHisPlace) {
    struct Case {
        const char* what;
        int person, partner;
        bool asHusband;
        QString sex;
    } cases[] = {
        {"a husband", Carl, Jane, true, "M"},
        // Pat's sex is not set: the side that holds her decides.
        {"a wife without a sex set", Pat, Tom, false, "F"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The fixture's SetUp runs once per case to rewrite the family and reopen the window,
        // because the previous case changed both. The matching TearDown closes each round.
        SetUp();
        const QByteArray before = files();
        // Carl is a partner in record 3 and Pat in record 4.
        const int m = c.person == Carl ? 3 : 4;
        const MarriageRecord old = marriageOnDisk(family(), m);
        auto d = open(c.person);
        ASSERT_EQ(w->view().couple.partner, c.partner);
        testinput::click(d->choiceButton(DisconnectDialog::SpouseAndChildren));

        const int standIn = kPersons + 1;
        const MarriageRecord r = marriageOnDisk(family(), m);
        // The Unknown person (18) takes the side the person held. Carl was husband of record 3, so
        // 18 becomes husband beside Jane. Pat was wife of record 4, so Tom stays husband and 18
        // becomes wife.
        EXPECT_EQ(r.Husband, c.asHusband ? standIn : c.partner);
        EXPECT_EQ(r.Wife, c.asHusband ? c.partner : standIn);
        EXPECT_EQ(kidsOf(r), kidsOf(old));
        // The couple's date becomes the unknown-date text and the place is cleared.
        EXPECT_EQ(detailOnDisk(family(), m).MarriedDate.str().trimmed(), "? ??? ????");
        EXPECT_EQ(detailOnDisk(family(), m).MarriedAt.str().trimmed(), "");

        const PersonRecord unknown = personOnDisk(family(), standIn);
        EXPECT_EQ(unknown.FamName.str().trimmed(), "Unknown");
        // The sex comes from the side: Pat has none set, yet the Unknown person on the wife's side
        // gets F.
        EXPECT_EQ(unknown.Sex.str(), c.sex);
        EXPECT_EQ(unknown.DOB.str().trimmed(), "? ??? ????");
        // The Unknown person has one partnership and a family of his own (record 8) as its only
        // child. The person leaving drops to no partners, while the partner keeps one.
        EXPECT_EQ(unknown.NumPartners, 1);
        EXPECT_EQ(kidsOf(marriageOnDisk(family(), kMarriages + 1)), QList<int>({standIn}));
        EXPECT_EQ(personOnDisk(family(), c.person).NumPartners, 0);
        EXPECT_EQ(personOnDisk(family(), c.partner).NumPartners, 1);
        // PersonCount rises to 18 for the new person; after the undo it is back to 17.
        EXPECT_EQ(family().config.PersonCount, standIn);
        EXPECT_EQ(undoTip(),
                  "Undo disconnection of " + QString(c.person == Carl ? "Carl SMITH" : "Pat GREY"));

        ASSERT_TRUE(RestoreUndo(family()));
        EXPECT_EQ(files(), before);
        EXPECT_EQ(family().config.PersonCount, kPersons);
        TearDown();
    }
}

TEST_F(DisconnectTest, FromASpouseWithoutChildrenEmptiesTheRecordAndBothLoseAPartner) {
    auto d = open(Ben);
    ASSERT_EQ(w->view().couple.partner, Nell);
    testinput::click(d->choiceButton(DisconnectDialog::SpouseAndChildren));
    // With no children, no Unknown person is made. Record 5 keeps its number with nobody in it,
    // and both Ben and Nell lose the partnership.
    const MarriageRecord r = marriageOnDisk(family(), 5);
    EXPECT_EQ(r.MarNum, 5);
    EXPECT_EQ(r.Husband, 0);
    EXPECT_EQ(r.Wife, 0);
    EXPECT_EQ(r.NumKids, 0);
    // The record keeps its own date, never another couple's.
    EXPECT_EQ(detailOnDisk(family(), 5).MarriedDate.str().trimmed(), "4 Aug 1975");
    EXPECT_EQ(personOnDisk(family(), Ben).NumPartners, 0);
    EXPECT_EQ(personOnDisk(family(), Nell).NumPartners, 0);
    // Neither count moves, because no record is added.
    EXPECT_EQ(family().config.PersonCount, kPersons);
    EXPECT_EQ(family().config.MarriageCount, kMarriages);
}

TEST_F(DisconnectTest, AllRunsThePartnerStepFirstUnderOneUndoCopy) {
    const QByteArray before = files();
    auto d = open(Carl);
    testinput::click(d->choiceButton(DisconnectDialog::All));
    // The Unknown person's family takes record 8 and Carl's own family record 9. This order shows
    // the partner step ran before the parents step.
    EXPECT_EQ(kidsOf(marriageOnDisk(family(), kMarriages + 1)), QList<int>({kPersons + 1}));
    EXPECT_EQ(kidsOf(marriageOnDisk(family(), kMarriages + 2)), QList<int>({Carl}));
    EXPECT_EQ(kidsOf(marriageOnDisk(family(), 2)), QList<int>({Amy, Ben, Dora, Ed}));
    EXPECT_EQ(marriageOnDisk(family(), 3).Husband, kPersons + 1);
    // A single restore undoes both steps, so they share one undo copy.
    ASSERT_TRUE(RestoreUndo(family()));
    EXPECT_EQ(files(), before);
}

TEST_F(DisconnectTest, AFullMarriageTableOrPersonFileIsRefusedBeforeAnythingIsWritten) {
    struct Case {
        const char* what;
        int choice, marriages, persons;
    } cases[] = {
        {"parents, table full", DisconnectDialog::ParentsAndSiblings, 15000, kPersons},
        {"all, room for one record only", DisconnectDialog::All, 14999, kPersons},
        {"spouse with children, no person number left", DisconnectDialog::SpouseAndChildren, kMarriages,
         14999},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Opened before the counts are changed, so the window loads normally; the snapshot taken
        // next is what the refusal must keep.
        auto d = open(Carl);
        const QByteArray before = files();
        family().config.MarriageCount = static_cast<qint16>(c.marriages);
        family().config.PersonCount = static_cast<qint16>(c.persons);
        testenv::messages().clear();
        testenv::messages().setNextAnswers({mb::OK});
        testinput::click(d->choiceButton(c.choice));
        ASSERT_EQ(testenv::messages().requests().size(), 1);
        EXPECT_EQ(testenv::messages().requests().first().title, "Problem");
        EXPECT_EQ(files(), before);
        // The refusal comes before the undo copy is taken, and the dialog is hidden afterwards.
        EXPECT_FALSE(undoTaken());
        EXPECT_FALSE(d->isVisible());
        // The true counts are put back so the next case, and TearDown, see the real family.
        family().config.MarriageCount = kMarriages;
        family().config.PersonCount = kPersons;
    }
}

// The stand-in is written before the marriage names him: with no person
// number left (a caller that skipped the window's check), the step is
// refused and shown, and no record names a person who was never written.
TEST_F(DisconnectTest, TheStandInIsWrittenBeforeTheMarriageTakesHisNumber) {
    select(Carl);
    const QByteArray before = files();
    family().config.PersonCount = 14999;
    testenv::messages().clear();
    testenv::messages().setNextAnswers({mb::OK});
    // The step is called directly with Jane, the partner shown for Carl. The result is neither ok
    // nor failed: a refusal that was shown to the user, not an error.
    const RecordChange written = DisconnectFromPartners(family(), Jane);
    EXPECT_FALSE(written.ok());
    EXPECT_FALSE(written.failed());
    ASSERT_EQ(testenv::messages().requests().size(), 1);
    EXPECT_EQ(testenv::messages().requests().first().title, "Problem");
    EXPECT_EQ(files(), before);
    // Record 3 in memory still names Carl, because no Unknown person could be written to take his
    // place.
    EXPECT_EQ(family().marriages[3].Husband, Carl);
    family().config.PersonCount = kPersons;
}

TEST_F(DisconnectTest, CancelTheCloseBoxAndKeysLeaveEverything) {
    const QByteArray before = files();
    testmodal::ModalScript script;
    // The script answers the modal dialog by its close box, which must hide it and write nothing.
    script.on<DisconnectDialog>([](DisconnectDialog* d) {
        d->close();
        EXPECT_FALSE(d->isVisible());
    });
    select(Carl);
    script.run([this] { ShowDisconnectDialog(family(), w->view().couple.partner); });
    EXPECT_EQ(files(), before);
    EXPECT_FALSE(undoTaken());

    // P presses Parents and siblings only while it is enabled.
    auto zed = open(Zed);
    zed->show();
    testinput::key(zed.get(), Qt::Key_P);
    EXPECT_TRUE(zed->isVisible());
    EXPECT_EQ(files(), before);
    zed->hide();
    auto carl = open(Carl);
    carl->show();
    testinput::key(carl.get(), Qt::Key_H);
    EXPECT_EQ(testenv::help().lastContext(), 702);
    // On Carl, P runs the parents step and closes the dialog. His removal from record 2 shows the
    // step was done.
    testinput::key(carl.get(), Qt::Key_P);
    EXPECT_FALSE(carl->isVisible());
    EXPECT_EQ(kidsOf(marriageOnDisk(family(), 2)), QList<int>({Amy, Ben, Dora, Ed}));
}

TEST_F(DisconnectTest, ThePromptLineNamesTheChoiceUnderTheMouse) {
    auto d = open(Carl);
    d->show();
    const QString ends[] = {Msg[msg::FromParentsAndSiblings], Msg[msg::FromPartnerAndChildren],
                            Msg[msg::FromParentsSiblingsPartnerAndChildren]};
    for (int i = 0; i < 3; ++i) {
        // Hovering each choice sets the main window's prompt line to the prefix, the person's name
        // and that choice's ending.
        testwindow::moveMouse(d->choiceButton(i), QPointF(5, 5));
        EXPECT_EQ(w->promptLine()->text(), Msg[msg::DisconnectPrefix] + "Carl SMITH" + ends[i]);
    }
    // A point on the dialog outside the buttons puts back the general prompt.
    testwindow::moveMouse(d.get(), QPointF(2, 2));
    EXPECT_EQ(w->promptLine()->text(), Msg[msg::SelectRelationshipFromList]);
    d->hide();
}

}  // namespace

}  // namespace disconnectdialog_test
