// Deleting the selected person: the "Warning" question, what Yes writes and
// where the main window goes next, and which persons can be deleted at all.

#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>

#include "database/names.h"
#include "editing/personpicker.h"
#include "mainwindow/deleteperson.h"
#include "mainwindow/filemenu.h"
#include "mainwindow/mainwindow.h"
#include "platform/core/messagebox.h"
#include "platform/gui/listcontrol.h"
#include "startup/startmenu.h"
#include "support/family.h"
#include "support/mainwindow.h"
#include "support/modal.h"
#include "support/testenv.h"
#include "support/userinput.h"

// The family and its helpers share names with other test files of this
// program, which are compiled with this one.
namespace deleteperson_test {

namespace {

using testfamily::marriageOnDisk;
using testfamily::personOnDisk;

enum : int { John = 1, Mary, Zed, Tom };

const QString kWarning = QStringLiteral(
    "You are about to permanently DELETE   \r\nZed ALONE\r\n from the records. \r\n  \r\nDo you wish to "
    "delete this "
    "person? ");

// John and Mary with their son Tom; Zed belongs to nobody.
class DeletePersonTest : public testwindow::MainWindowFixture {
protected:
    void SetUp() override {
        testfamily::write(family(),
                          {
                              {John, "John", "SMITH", "M", "1950"},
                              {Mary, "Mary", "JONES", "F", "1952"},
                              {Zed, "Zed", "ALONE", "M", "1930"},
                              {Tom, "Tom", "SMITH", "M", "1975"},
                          },
                          {
                              {1, 0, 0, {John, Mary}},
                              {2, John, Mary, {Tom}},
                              {3, 0, 0, {Zed}},
                          });
        openWindow();
    }

    QPushButton* deleteButton() { return child<QPushButton>("butDelete"); }
    QByteArray files() { return folder.bytes(files::Person) + folder.bytes(files::Marriage); }
};

TEST_F(DeletePersonTest, OnlyAPersonConnectedToNobodyCanBeDeleted) {
    struct Case {
        const char* what;
        int person;
        bool deletable;
    } cases[] = {
        {"a person alone", Zed, true},
        {"a person in a couple's record", John, false},
        {"a child with parents", Tom, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        select(c.person);
        EXPECT_EQ(deleteButton()->isEnabled(), c.deletable);
        EXPECT_EQ(MenuItemEnabled(QStringLiteral("mnuDeletePerson")), c.deletable);
    }
}

TEST_F(DeletePersonTest, NoOrClosingTheWarningChangesNothing) {
    select(Zed);
    const QByteArray before = files();
    for (int answer : {mb::No, mb::Cancel}) {
        testenv::messages().clear();
        testenv::messages().setNextAnswers({answer});
        testinput::click(deleteButton());
        ASSERT_EQ(testenv::messages().requests().size(), 1);
        const MessageRequest& q = testenv::messages().requests().first();
        EXPECT_EQ(q.text, kWarning);
        EXPECT_EQ(q.title, "Warning");
        EXPECT_EQ(q.style, mb::YesNo | mb::Critical | mb::DefaultButton2);
        EXPECT_EQ(files(), before);
        EXPECT_EQ(family().deletedCount, 0);
        EXPECT_TRUE(family().saved);
    }
    // The Person menu's item asks the same.
    testenv::messages().clear();
    testenv::messages().setNextAnswers({mb::No});
    MenuItem(QStringLiteral("mnuDeletePerson"))->trigger();
    ASSERT_EQ(testenv::messages().requests().size(), 1);
    EXPECT_EQ(testenv::messages().requests().first().text, kWarning);
}

TEST_F(DeletePersonTest, YesMarksThePersonDeletedAndTheUserMustChooseTheNextOne) {
    select(Zed);
    testenv::messages().setNextAnswers({mb::Yes});
    testmodal::ModalScript script;
    script.on<PersonPicker>([this](PersonPicker* p) {
        EXPECT_FALSE(p->butCancel()->isEnabled());
        EXPECT_EQ(w->personCountLabel()->text(), "3 persons recorded.");
        EXPECT_EQ(child<QLabel>("lblSelectedName")->text(), "");
        EXPECT_EQ(child<QLabel>("lblSelectedNum")->text(), "");
        // The deleted person is no longer on the list, and the close box
        // cannot leave him shown.
        EXPECT_EQ(p->personList()->search(QStringLiteral("ALONE"), ListControl::PrefixOfLine), -1);
        p->close();
        EXPECT_TRUE(p->isVisible());
        testinput::chooseLineByKeys(
            p->personList(), p->personList()->search(QStringLiteral("JONES"), ListControl::PrefixOfLine));
        testinput::click(p->butSelect());
    });
    script.run([this] { testinput::click(deleteButton()); });

    const PersonRecord zed = personOnDisk(family(), Zed);
    EXPECT_EQ(zed.Deleted, -1);
    EXPECT_EQ(zed.GivenNames.str().trimmed(), "Zed");
    EXPECT_EQ(zed.PerNum, Zed);
    EXPECT_EQ(family().deletedCount, 1);
    EXPECT_EQ(marriageOnDisk(family(), 3).NumKids, 0);
    EXPECT_FALSE(family().saved);
    EXPECT_EQ(family().selected.PerNum, Mary);
    EXPECT_TRUE(child<QLabel>("lblSelectedName")->text().contains("Mary"));
    // No undo copy is taken.
    EXPECT_FALSE(QFile::exists(folder.file(files::UndoPerson)));
}

// A person who could not be marked deleted stays where he is: his family
// keeps him and no next person is asked for.
TEST_F(DeletePersonTest, APersonWhoCannotBeMarkedDeletedKeepsHisFamily) {
    select(Zed);
    ASSERT_TRUE(QFile::remove(folder.file(files::Person)));
    ASSERT_TRUE(QDir(folder.path()).mkdir(files::Person));
    const QByteArray marriages = folder.bytes(files::Marriage);
    // The person is read before the warning would name him: the click shows
    // the one message of the failed road and asks nothing.
    testenv::messages().setNextAnswers({mb::OK});
    testmodal::ModalScript script;
    script.run([this] { testinput::click(deleteButton()); });
    const auto& asked = testenv::messages().requests();
    ASSERT_EQ(asked.size(), 1);
    // The road cannot even keep the person file aside: it changes nothing.
    EXPECT_TRUE(asked.last().text.contains("\"torvak.Per\" in the folder \"" + folder.path() + "\" ("))
        << asked.last().text.toStdString();
    EXPECT_TRUE(asked.last().text.endsWith("Nothing has been changed.")) << asked.last().text.toStdString();
    EXPECT_EQ(folder.bytes(files::Marriage), marriages);
    EXPECT_EQ(family().marriages[3].NumKids, 1);
    EXPECT_EQ(family().deletedCount, 0);
}

TEST_F(DeletePersonTest, DeletingTheLastLivePersonStartsANewFamilyWithoutASaveQuestion) {
    testfamily::write(family(), {{1, "Zed", "ALONE", "M", "1930"}}, {{1, 0, 0, {1}}});
    openWindow();
    select(1);
    ASSERT_TRUE(deleteButton()->isEnabled());
    int startMenus = 0;
    testenv::messages().setNextAnswers({mb::Yes});
    testmodal::ModalScript script;
    script.on<StartMenu>([&](StartMenu* menu) {
        ++startMenus;
        menu->close();  // the close box is Exit
    });
    script.run([this] { testinput::click(deleteButton()); });
    EXPECT_EQ(testenv::messages().requests().size(), 1);
    EXPECT_EQ(startMenus, 1);
    EXPECT_EQ(w->State, MainWindowState::StartMode);
    EXPECT_TRUE(family().saved);
    EXPECT_EQ(family().config.PersonCount, 0);
}

}  // namespace

}  // namespace deleteperson_test
