// Orphan entries: the one test that the list and the Tools menu share,
// marking, the confirmation, the deletion with its undo copy, and what
// follows when the selected person is among the deleted.

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "database/connect.h"
#include "database/names.h"
#include "database/personlist.h"
#include "database/recordhelpers.h"
#include "database/undo.h"
#include "editing/personpicker.h"
#include "mainwindow/deleteperson.h"
#include "mainwindow/filemenu.h"
#include "mainwindow/menus.h"
#include "platform/core/messagebox.h"
#include "platform/gui/listcontrol.h"
#include "platform/gui/panel.h"
#include "relations/orphanfinder.h"
#include "relations/relations.h"
#include "support/mainwindow.h"
#include "support/modal.h"
#include "support/testenv.h"
#include "support/userinput.h"

// The family and its helpers share names with other test files of this
// program, which are compiled with this one.
namespace orphanfinder_test {

namespace {

using testfamily::marriageOnDisk;
using testfamily::personOnDisk;
using testwindow::select;

// Record numbers of the persons that write() puts on disk, in the order they are listed there:
// Lone is 1, Cub is 3 and Ann is 11. kPersons must equal the last of them, because one test loops
// over every number from 1 to kPersons.
enum : int { Lone = 1, Mo, Cub, Dad, Kid, Sib1, Sib2, Husb, Wife, Gone, Ann };
constexpr int kPersons = 11;

// Each test starts from the family that SetUp writes. A test that needs more marriage records
// calls write() again, which rewrites the whole family and reopens the window.
class OrphanTest : public testwindow::MainWindowFixture {
protected:
    void SetUp() override { write({}); }

    // The family below, with more records after record 11.
    void write(const QList<testfamily::Marriage>& more) {
        // Records 1 to 11 each name one person as a child, and only records 2, 4 and 7 name a
        // parent or partner. Gone is written as a deleted record, so the orphans of this family
        // are exactly Lone, Cub and Ann.
        testfamily::write(family(),
                          {
                              {Lone, "Lone", "ASH", "M", "1950"},
                              {Mo, "Mo", "BAY", "F", "1930"},
                              {Cub, "Cub", "BAY", "M", "1955"},
                              {Dad, "Dad", "COE", "M", "1931"},
                              {Kid, "Kid", "COE", "F", "1956"},
                              {Sib1, "Sib", "DEE", "M", "1940"},
                              {Sib2, "Sis", "DEE", "F", "1942"},
                              {Husb, "Hugh", "EBB", "M", "1920"},
                              {Wife, "Wynn", "EBB", "F", "1921"},
                              {Gone, "Gone", "FOX", "M", "1900", "", true},
                              {Ann, "Ann", "ADAMS", "F", "? ??? ????"},
                          },
                          QList<testfamily::Marriage>{
                              {1, 0, 0, {Lone}},
                              // A child with only a mother recorded.
                              {2, 0, Mo, {Cub}},
                              {3, 0, 0, {Mo}},
                              // A father added without a mother: no partner counted.
                              {4, Dad, 0, {Kid}},
                              {5, 0, 0, {Dad}},
                              {6, 0, 0, {Sib1, Sib2}},
                              {7, Husb, Wife, {}},
                              {8, 0, 0, {Husb}},
                              {9, 0, 0, {Wife}},
                              {10, 0, 0, {Gone}},
                              {11, 0, 0, {Ann}},
                          } + more);
        // Gone is the one record written deleted. Deleting the three orphans later must bring this
        // count to 4.
        family().deletedCount = 1;
        openWindow();
        // Sib1 is not an orphan, so deletions in most tests leave the selection alone. The picker
        // test selects Lone instead.
        select(Sib1);
    }

    // Reads the person number back from each line, in list order, so an order check does not
    // depend on the columns' text.
    QList<int> listed(const OrphanFinder& f) {
        QList<int> people;
        for (int i = 0; i < f.orphanList()->count(); ++i)
            people.append(PersonNumberOfLine(f.orphanList()->lineText(i)));
        return people;
    }

    // Builds and loads the list without showing it. Tests that click headers or lines show it
    // themselves.
    std::unique_ptr<OrphanFinder> open() {
        auto f = std::make_unique<OrphanFinder>(family());
        f->load();
        return f;
    }

    // The person and marriage files joined together. Comparing them shows that the confirmation
    // step writes nothing and that undo restores both files byte for byte.
    QByteArray files() { return folder.bytes(files::Person) + folder.bytes(files::Marriage); }
    // The undo button's tooltip names what undo would restore.
    QString undoTip() { return w->commandButton(cmdUndo)->toolTip(); }
};

TEST_F(OrphanTest, OnlyPersonsConnectedToNobodyAreOrphans) {
    struct Case {
        const char* what;
        int person;
        bool orphan;
    } cases[] = {
        {"a lone only child", Lone, true},
        {"a child with only a mother recorded", Cub, true},
        {"a mother named as a wife", Mo, false},
        {"a father named as a husband without a wife", Dad, false},
        {"a child with a father", Kid, false},
        {"a child with a sibling", Sib1, false},
        {"a partner", Husb, false},
        {"a deleted person", Gone, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The check is built afresh for each case from the family on disk. Gone stays unlisted
        // even though nobody names him, because only persons not marked deleted can be orphans.
        EXPECT_EQ(OrphanCheck(family()).isOrphan(personOnDisk(family(), c.person)), c.orphan);
    }
    auto f = open();
    EXPECT_EQ(f->windowTitle(), "List Orphan Records");
    EXPECT_EQ(f->helpContext(), 804);
    // By family name.
    EXPECT_EQ(listed(*f), QList<int>({Ann, Lone, Cub}));
    EXPECT_EQ(f->orphanList()->lineText(1), PersonListLine(personOnDisk(family(), Lone)));
    // Nothing is marked yet, so Delete stays disabled, and No is hidden until a deletion is being
    // confirmed.
    EXPECT_FALSE(f->butDelete()->isEnabled());
    EXPECT_FALSE(f->butNo()->isVisibleTo(f.get()));
}

// The check that reads the marriage table once for the whole list answers
// for each person as the scans of the table do: the first record listing a
// child decides the father, a later one with a husband does not; an only
// child of any record counts; numbers outside the family name nobody.
TEST_F(OrphanTest, TheCheckOfTheWholeFamilyAnswersAsTheScansForEachPerson) {
    // Record 12 names Dad as a later father of Lone, and record 13 gives Ann and Kid a sibling.
    // Record 14 names Cub as an only child again, and record 15 holds numbers that match nobody: a
    // husband of -3 and children 0 and 30000.
    write({{12, Dad, 0, {Lone}}, {13, 0, 0, {Ann, Kid}}, {14, 0, 0, {Cub}}, {15, -3, 0, {0, 30000}}});
    const OrphanCheck check(family());
    for (int n = 1; n <= kPersons; ++n) {
        const PersonRecord p = personOnDisk(family(), n);
        // The per-person answer put together from the separate scans; the whole-family check must
        // agree with it for every record.
        const bool scanned = p.Deleted == 0 && p.NumPartners == 0 && CountMarriagesOf(family(), n) == 0 &&
                             GetFather(family(), n) == 0 && !testfamily::notAnOnlyChild(family(), n);
        EXPECT_EQ(check.isOrphan(p), scanned) << "person " << n;
    }
    // Record 1 lists Lone first with no husband, so record 12's Dad does not count as his father
    // and he stays an orphan.
    EXPECT_TRUE(check.isOrphan(personOnDisk(family(), Lone)));
    EXPECT_FALSE(check.isOrphan(personOnDisk(family(), Kid)));
}

TEST_F(OrphanTest, HeadersReorderTheListAndDropTheMarks) {
    auto f = open();
    // A header takes a click only while it is on the screen.
    f->show();
    // Marking every line switches the box caption and enables Delete.
    testinput::clickOption(f->selectAllBox());
    EXPECT_EQ(f->selectAllBox()->text(), "Deselect All");
    EXPECT_TRUE(f->butDelete()->isEnabled());
    struct Case {
        int header;
        QList<int> order;
    } cases[] = {{3, {Lone, Cub, Ann}}, {1, {Ann, Cub, Lone}}, {2, {Ann, Lone, Cub}}, {0, {Ann, Lone, Cub}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.header);
        QTest::mousePress(f->header(c.header), Qt::LeftButton);
        EXPECT_EQ(f->header(c.header)->panelStyle(), Panel::Pressed);
        // While pressed, the header is drawn sunken with a red edge.
        EXPECT_EQ(f->header(c.header)->edgeColour(), 0xFF0000);
        QTest::mouseRelease(f->header(c.header), Qt::LeftButton);
        EXPECT_EQ(listed(*f), c.order);
        // Every reorder drops all marks, so Delete is disabled again.
        for (int i = 0; i < f->orphanList()->count(); ++i) EXPECT_FALSE(f->orphanList()->mark(i));
        EXPECT_FALSE(f->butDelete()->isEnabled());
    }
    // The first click marks all lines and the second clears them, leaving the caption Select All.
    testinput::clickOption(f->selectAllBox());
    testinput::clickOption(f->selectAllBox());
    EXPECT_EQ(f->selectAllBox()->text(), "Select All");
    EXPECT_FALSE(f->butDelete()->isEnabled());
    f->hide();
}

TEST_F(OrphanTest, SelectAllDeleteYesDeletesThemAndUndoBringsThemBack) {
    const QByteArray before = files();
    auto f = open();
    testinput::clickOption(f->selectAllBox());
    // The first Delete only asks. The list gives way to the question and the summary, and Delete
    // becomes Yes.
    testinput::click(f->butDelete());
    EXPECT_EQ(f->butDelete()->text(), "Yes");
    EXPECT_TRUE(f->butNo()->isVisibleTo(f.get()));
    EXPECT_TRUE(f->confirmView()->isVisibleTo(f.get()));
    EXPECT_FALSE(f->listView()->isVisibleTo(f.get()));
    EXPECT_EQ(f->confirmQuestion()->text(), "Delete all these records?");
    // One line for each marked person, in list order, with tabs between number, name, birth and
    // death.
    EXPECT_EQ(f->summary()->toPlainText(),
              " 11\tAnn ADAMS\tBorn: ? ??? ????\tDied: \n"
              " 1\tLone ASH\tBorn: 1950\tDied: \n"
              " 3\tCub BAY\tBorn: 1955\tDied: \n");
    EXPECT_EQ(files(), before);

    // The second press, now Yes, deletes.
    testinput::click(f->butDelete());
    EXPECT_EQ(f->deleted().count, 3);
    // Sib1 is still selected and is not an orphan, so the selected person survives.
    EXPECT_FALSE(f->deleted().selectedDeleted);
    EXPECT_FALSE(f->isVisible());

    for (int p : {Lone, Cub, Ann}) EXPECT_EQ(personOnDisk(family(), p).Deleted, -1) << p;
    // Deletion marks the record but keeps its name, so undo can bring it back as it was.
    EXPECT_EQ(personOnDisk(family(), Lone).GivenNames.str().trimmed(), "Lone");
    EXPECT_EQ(family().deletedCount, 4);
    // The records that named Lone and Cub as children lose them. Record 2 keeps Mo as wife,
    // because only the child link is removed.
    EXPECT_EQ(marriageOnDisk(family(), 1).NumKids, 0);
    EXPECT_EQ(marriageOnDisk(family(), 2).NumKids, 0);
    EXPECT_EQ(marriageOnDisk(family(), 2).Wife, Mo);
    EXPECT_EQ(undoTip(), "Restore orphaned records");
    EXPECT_FALSE(family().saved);

    ASSERT_TRUE(RestoreUndo(family()));
    EXPECT_EQ(files(), before);
    // Undo also restores the copy in memory, not only the files.
    EXPECT_EQ(family().marriages[1].NumKids, 1);
}

// A family read from elsewhere may list one person as a child of two
// records; deleted, the person is named by neither.
TEST_F(OrphanTest, ADeletedOrphanLeavesEveryRecordThatListsHim) {
    // A second record naming Lone as a child; he is still an orphan.
    write({{12, 0, 0, {Lone}}});
    ASSERT_TRUE(OrphanCheck(family()).isOrphan(personOnDisk(family(), Lone)));
    auto f = open();
    testinput::clickOption(f->selectAllBox());
    testinput::click(f->butDelete());
    testinput::click(f->butDelete());
    EXPECT_EQ(personOnDisk(family(), Lone).Deleted, -1);
    EXPECT_EQ(marriageOnDisk(family(), 1).NumKids, 0);
    EXPECT_EQ(marriageOnDisk(family(), 12).NumKids, 0);
    // Both records drop him. The freed child slot is zeroed on disk, and the copy in memory
    // agrees.
    EXPECT_EQ(marriageOnDisk(family(), 12).Kids[0], 0);
    EXPECT_EQ(family().marriages[12].NumKids, 0);
}

TEST_F(OrphanTest, OneMarkAsksForOneRecordAndNoGoesBackWithTheMarks) {
    auto f = open();
    f->show();
    // A plain click on a line marks it and shows the places.
    testinput::clickLine(f->orphanList(), 1);
    EXPECT_TRUE(f->orphanList()->mark(1));
    EXPECT_TRUE(f->butDelete()->isEnabled());
    // A highlight moved by a key leaves the marks.
    testinput::key(f.get(), Qt::Key_Down);
    EXPECT_EQ(f->orphanList()->selectedIndex(), 2);
    EXPECT_FALSE(f->orphanList()->mark(2));

    testinput::click(f->butDelete());
    // With one mark the question is singular.
    EXPECT_EQ(f->confirmQuestion()->text(), "Delete this record?");
    // No goes back to the list with its caption, its view and its marks.
    testinput::click(f->butNo());
    EXPECT_EQ(f->butDelete()->text(), "Delete");
    EXPECT_FALSE(f->butNo()->isVisible());
    EXPECT_TRUE(f->listView()->isVisible());
    EXPECT_TRUE(f->orphanList()->mark(1));

    testinput::click(f->butDelete());
    testinput::click(f->butDelete());
    EXPECT_EQ(f->deleted().count, 1);
    EXPECT_FALSE(f->deleted().selectedDeleted);
    EXPECT_EQ(personOnDisk(family(), Lone).Deleted, -1);
    EXPECT_EQ(personOnDisk(family(), Ann).Deleted, 0);
}

TEST_F(OrphanTest, DeletingTheSelectedPersonForcesAChoiceInThePicker) {
    // The selected person is now one of the orphans, so deleting them leaves nobody selected.
    select(Lone);
    // One OK is queued for the message that counts the deletions.
    testenv::messages().setNextAnswers({mb::OK});
    testmodal::ModalScript script;
    script.on<OrphanFinder>([](OrphanFinder* f) {
        testinput::clickOption(f->selectAllBox());
        testinput::click(f->butDelete());
        // Yes opens the picker: pressed once this step has returned, so
        // that the picker's own step can run.
        QTimer::singleShot(0, f->butDelete(), [yes = f->butDelete()] { testinput::click(yes); });
    });
    script.on<PersonPicker>([this](PersonPicker* p) {
        // Cancel is disabled because a new person must be chosen.
        EXPECT_FALSE(p->butCancel()->isEnabled());
        // The main window shows nobody while the next person is chosen.
        EXPECT_EQ(child<QLabel>("lblSelectedName")->text(), "");
        // Eleven written, less Gone and the three orphans, leaves 7.
        EXPECT_EQ(w->personCountLabel()->text(), "7 persons recorded.");
        // Closing the picker is refused, so it stays open.
        p->close();
        EXPECT_TRUE(p->isVisible());
        // The first line that starts with DEE is Sib1, the person the test then finds selected.
        testinput::chooseLineByKeys(
            p->personList(), p->personList()->search(QStringLiteral("DEE"), ListControl::PrefixOfLine));
        testinput::click(p->butSelect());
    });
    // DeleteOrphans runs the whole flow: the list, the confirmation, the picker and the closing
    // message.
    script.run([this] { DeleteOrphans(family()); });
    ASSERT_EQ(testenv::messages().requests().size(), 1);
    const MessageRequest& m = testenv::messages().requests().first();
    EXPECT_EQ(m.text, " 3 ophaned records deleted.");
    EXPECT_EQ(m.title, "Delete Orphaned Records");
    EXPECT_EQ(m.icon(), mb::Information);
    EXPECT_EQ(family().selected.PerNum, Sib1);
    EXPECT_EQ(personOnDisk(family(), Lone).Deleted, -1);
}

TEST_F(OrphanTest, TheToolsMenuOpensTheListOnlyWhenThereIsAnOrphan) {
    testmodal::ModalScript script;
    // While orphans exist, the menu item opens the list; the script cancels it.
    script.on<OrphanFinder>([](OrphanFinder* f) { testinput::click(f->butCancel()); });
    script.run([] { MenuItem(QStringLiteral("mnuOrphans"))->trigger(); });

    // Marking the three orphans deleted through the person save leaves none, so the menu shows a
    // message instead of the list.
    for (int p : {Lone, Cub, Ann}) {
        PersonRecord r = personOnDisk(family(), p);
        r.Deleted = -1;
        ASSERT_TRUE(SaveEditedPerson(family(), r, p, QString(), NotesEdit::Unchanged));
    }
    testenv::messages().setNextAnswers({mb::OK});
    MenuItem(QStringLiteral("mnuOrphans"))->trigger();
    ASSERT_EQ(testenv::messages().requests().size(), 1);
    const MessageRequest& m = testenv::messages().requests().first();
    EXPECT_EQ(m.text, "No orphaned records found.");
    EXPECT_EQ(m.title, "Delete Orphan Records");
    EXPECT_EQ(m.icon(), mb::Information);
    // The prompt line is left empty afterwards.
    EXPECT_EQ(w->promptLine()->text(), "");
}

}  // namespace

}  // namespace orphanfinder_test
