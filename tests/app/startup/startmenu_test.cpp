// The start menu of an empty family and the main window carrying out its
// choice: Add, Open, Import and Exit.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>

#include "database/familyfileio.h"
#include "database/files.h"
#include "database/names.h"
#include "database/recordhelpers.h"
#include "database/settingsfile.h"
#include "database/vars.h"
#include "editing/personeditor.h"
#include "gedcom/gedcomimportwindow.h"
#include "mainwindow/filecommands.h"
#include "mainwindow/filemenu.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/mainwindow_lifecycle.h"
#include "platform/core/dialogservice.h"
#include "platform/core/helpservice.h"
#include "platform/core/messagebox.h"
#include "platform/gui/panel.h"
#include "startup/oldversionreminder.h"
#include "startup/startmenu.h"
#include "support/family.h"
#include "support/files.h"
#include "support/modal.h"
#include "support/settingsfile.h"
#include "support/testenv.h"
#include "support/userinput.h"
#include "support/waiting.h"

namespace {

// Fixture for each test: a fresh main window over an empty family in its own work folder. It is
// loaded in SetUp and destroyed in TearDown, so no menu state, family or queued dialog answer
// carries over from one test to the next.
class StartMenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The settings folder is made before the first value is written into the settings file.
        QDir().mkpath(AppDataPath + files::SettingsFolder);
        // Leaving asks nothing of an empty family: no reminders due.
        WriteIniString("Configure", "AskUpdate", "1");
        // The window is loaded only after the AskUpdate value is in the settings file, so it reads
        // that value when it loads.
        LoadMainWindow();
    }
    void TearDown() override { destroyMainWindow(); }

    // The family of the main window, which shows the menu.
    static OpenFamily& family() { return theMainWindow().family(); }

    // A family file of one person in the work folder; the working files
    // are emptied again afterwards.
    QString familyFile(const QString& name) {
        // The one-person family is written straight into the main window's family, so the file
        // saved from it holds Anna Berg.
        testfamily::write(family(), {{1, "Anna", "Berg", "F"}}, {{1, 0, 0, {1}}});
        const QString path = work.path() + name;
        // This is EXPECT, not ASSERT, because gtest's ASSERT cannot be used in a function that
        // returns a value. A failed save is reported, and the path is still returned.
        EXPECT_TRUE(SaveFamilyFile(family(), path));
        // The record files and the in-memory config and marriages are cleared after saving. The
        // family is then empty again, and a PersonCount of 1 in a later check can only come from
        // loading the file.
        for (const QString& f : {files::Config, files::Person, files::Marriage, files::MarriageDetail})
            QFile::remove(family().folder + f);
        family().config = ConfigRecord();
        family().marriages.fill(MarriageRecord());
        return path;
    }

    // Runs the start menu as the main window shows it, with these steps.
    void runStartMenu(testmodal::ModalScript& script) {
        // OfferStartMenu runs inside the script, so each StartMenu it shows is handled by the next
        // step the test added with on<StartMenu>.
        script.run([] { OfferStartMenu(family()); });
    }

    // The main window is made first, unseen, so that the folder holds its family.
    testfamily::WorkFolder work{theMainWindow().family()};
    // Scripted file dialogs. The answers queued with addFileAnswer and addFileCancel are given out
    // in the order they were added, and every request is recorded in fileRequests() for later
    // checks.
    ScriptedDialogService& dialogs = testenv::dialogs();
};

TEST_F(StartMenuTest, FirstActivationOfAnEmptyFamilyShowsTheMenuWithoutCommands) {
    // With this flag set, activating the window shows the start menu.
    theMainWindow().FirstActivationDue = true;
    testmodal::ModalScript script;
    script.on<StartMenu>([](StartMenu* menu) {
        EXPECT_EQ(menu->windowTitle(), "Torvak Family Tree");
        EXPECT_EQ(menu->choiceButton(StartMenuChoice::Open)->text(), "&Open a Torvak Family Tree 'Tvk' File");
        EXPECT_EQ(menu->choiceButton(StartMenuChoice::Add)->toolTip(),
                  "Add the first person to start a new family tree. ");
        // These are checked while the menu is still open, because that is when the window is in
        // start mode, with its button bar hidden and only the placeholder menu shown.
        EXPECT_EQ(theMainWindow().State, MainWindowState::StartMode);
        EXPECT_TRUE(theMainWindow().buttonBar()->isHidden());
        EXPECT_TRUE(MenuShown("mnudummy"));
        // H asks for the menu's help.
        QTest::keyClick(menu, Qt::Key_H);
        EXPECT_EQ(testenv::help().contexts(), QList<int>{100});
        QTest::mouseClick(menu->choiceButton(StartMenuChoice::Exit), Qt::LeftButton);
    });
    script.run([] {
        ActivateMainWindow(family());
        // Lets the events queued by the activation run before the flag is checked.
        QApplication::processEvents();
    });
    // The activation clears the flag, so a later activation does not show the menu a second time.
    EXPECT_FALSE(theMainWindow().FirstActivationDue);
}

TEST_F(StartMenuTest, OpenCancelledKeepsTheMenuAndAFileThatLoadsEndsIt) {
    const QString path = familyFile("Anna.tvk");
    dialogs.addFileCancel();
    dialogs.addFileAnswer(path);
    // A prompt is set beforehand so the test can see the menu empty the prompt line.
    theMainWindow().setPrompt("Hello");
    testmodal::ModalScript script;
    script.on<StartMenu>([](StartMenu* menu) {
        // The first file request takes the queued cancel, so the menu must stay open. The click
        // that follows takes the queued path.
        QTest::keyClick(menu, Qt::Key_O);  // Cancel in the dialog
        EXPECT_TRUE(menu->isVisible());
        EXPECT_EQ(theMainWindow().promptLine()->text(), "");
        QTest::mouseClick(menu->choiceButton(StartMenuChoice::Open), Qt::LeftButton);
    });
    runStartMenu(script);

    // One file request for each Open: the cancelled one and the one that loaded.
    ASSERT_EQ(dialogs.fileRequests().size(), 2);
    const FileDialogRequest& asked = dialogs.fileRequests()[0];
    EXPECT_EQ(asked.title, "Open Torvak Family Tree File");
    EXPECT_EQ(asked.filter, "Torvak Family File (*.tvk)|*.tvk|All Files (*.*)|*.*|");
    EXPECT_EQ(asked.flags, 0xA80C);
    // Nothing recorded yet: the documents folder.
    EXPECT_EQ(asked.initialDir, GetMyDocumentsFolder());
    // After the load the family holds the saved person and counts as saved. This is why Save is
    // disabled while the normal menus and the button bar are shown.
    EXPECT_EQ(family().config.PersonCount, 1);
    EXPECT_EQ(family().filePath, path);
    EXPECT_TRUE(family().saved);
    for (const char* menu : {"mnuFile", "mnuConfig", "mnuHelp"}) EXPECT_TRUE(MenuShown(menu)) << menu;
    EXPECT_TRUE(MenuItemEnabled("mnuNew"));
    EXPECT_FALSE(theMainWindow().commandButton(cmdSave)->isEnabled());
    EXPECT_FALSE(theMainWindow().buttonBar()->isHidden());
}

// New Family on an open family, then Open in the start menu: the family that
// comes in can be exported at once, as after any other way of opening it.
TEST_F(StartMenuTest, OpenAfterNewFamilyEnablesTheGedcomExport) {
    const QString path = familyFile("Anna.tvk");
    MainWindow& w = theMainWindow();
    // The window is shown and active, as when a family is open, before New Family is chosen.
    testinput::showActive(&w);
    dialogs.addFileAnswer(path);
    testmodal::ModalScript first;
    first.on<StartMenu>([](StartMenu* menu) { QTest::keyClick(menu, Qt::Key_O); });
    runStartMenu(first);
    ActivateMainWindow(family());
    ASSERT_EQ(family().config.PersonCount, 1);
    // A precondition: export is enabled after the first way of opening a family.
    ASSERT_TRUE(MenuItemEnabled("mnuGEDOut"));

    dialogs.addFileAnswer(path);
    testmodal::ModalScript again;
    again.on<StartMenu>([](StartMenu* menu) {
        // While the menu is open after New Family, export is disabled because the family is empty.
        EXPECT_FALSE(MenuItemEnabled("mnuGEDOut"));
        QTest::keyClick(menu, Qt::Key_O);
    });
    again.run([] { MenuItem("mnuNew")->trigger(); });
    QApplication::processEvents();
    // Exactly one start menu step ran, so New Family showed the menu once and the Open in it ended
    // it.
    ASSERT_EQ(again.done(), 1);
    EXPECT_EQ(family().config.PersonCount, 1);
    for (const char* item : {"mnuGEDOut", "mnuNew", "mnuSaveAs"}) EXPECT_TRUE(MenuItemEnabled(item)) << item;
}

TEST_F(StartMenuTest, AFileThatDoesNotLoadBringsTheMenuBack) {
    const QString junk = work.path() + "junk.tvk";
    // 300 bytes of 'x' make a file that the loader rejects.
    ASSERT_TRUE(testfiles::writeBytes(junk, QByteArray(300, 'x')));
    // The recorded load folder is where the file dialog starts, which the second step checks.
    WriteIniString("FilePaths", "FileLoadPath", work.path());
    dialogs.addFileAnswer(junk);
    testenv::messages().setNextAnswers({mb::OK});  // the loader's own report
    testmodal::ModalScript script;
    script.on<StartMenu>([](StartMenu* menu) {
        QTest::mouseClick(menu->choiceButton(StartMenuChoice::Open), Qt::LeftButton);
    });
    // The second step shows that the menu came back after the failed load, with the file menu
    // still hidden.
    script.on<StartMenu>([&](StartMenu* menu) {
        EXPECT_EQ(dialogs.fileRequests()[0].initialDir, work.path());
        EXPECT_FALSE(MenuShown("mnuFile"));
        QTest::mouseClick(menu->choiceButton(StartMenuChoice::Exit), Qt::LeftButton);
    });
    runStartMenu(script);
    // The family is still empty, and the one message is the loader's rejection of the file.
    EXPECT_EQ(family().config.PersonCount, 0);
    ASSERT_EQ(testenv::messages().requests().size(), 1);
    EXPECT_TRUE(testenv::messages().requests()[0].text.contains("is not a Torvak Family Tree File"));
}

TEST_F(StartMenuTest, AddOpensTheEditorForTheFirstPersonAndComesBackWhenNobodyWasAdded) {
    struct Case {
        bool editorAddsSomeone;
        int menus;
    } cases[] = {{true, 1}, {false, 2}};
    for (const Case& c : cases) {
        // The config is reset for each case, since the first case leaves a person behind.
        family().config = ConfigRecord();
        int opened = 0;
        int menus = 0;
        testmodal::ModalScript script;
        script.on<StartMenu>([&](StartMenu* menu) {
            ++menus;
            QTest::mouseClick(menu->choiceButton(StartMenuChoice::Add), Qt::LeftButton);
        });
        // The editor stands for the user typing the first person in, or not.
        script.on<PersonEditor>([&](PersonEditor* editor) {
            ++opened;
            EXPECT_TRUE(editor->road().adding());
            EXPECT_EQ(family().config.CurrentPerson, 1);
            if (c.editorAddsSomeone)
                testfamily::write(family(), {{1, "Anna", "Berg", "F"}}, {{1, 0, 0, {1}}});
            // Hiding the editor ends its modal step, as closing it would.
            editor->hide();
        });
        if (!c.editorAddsSomeone)
            script.on<StartMenu>([&](StartMenu* menu) {
                ++menus;
                QTest::keyClick(menu, Qt::Key_X);
            });
        runStartMenu(script);
        EXPECT_EQ(opened, 1);
        EXPECT_EQ(menus, c.menus);
        // Either way, no person editor is left loaded afterwards.
        EXPECT_EQ(loadedPersonEditor(), nullptr);
    }
}

TEST_F(StartMenuTest, TheFirstPersonAddedShowsHisDatesInTheSelectedBoxAtOnce) {
    testmodal::ModalScript script;
    script.on<StartMenu>(
        [](StartMenu* menu) { QTest::mouseClick(menu->choiceButton(StartMenuChoice::Add), Qt::LeftButton); });
    script.on<PersonEditor>([](PersonEditor* editor) {
        testinput::showActive(editor);
        for (const auto& [box, text] : {std::pair{PersonField::FamilyName, "Smith"},
                                        {PersonField::GivenNames, "John"},
                                        {PersonField::BirthDate, "12 Mar 1950"}}) {
            // Each box is clicked, retyped and left with Tab, so the editor takes each value as
            // typed.
            testinput::click(editor->lineBox(box));
            testinput::retype(editor->lineBox(box), QString::fromLatin1(text));
            testinput::tabAway(editor->lineBox(box));
        }
        testinput::click(editor->butOK());
    });
    runStartMenu(script);
    ASSERT_EQ(family().config.PersonCount, 1);
    // The new person becomes the selected one. His box shows the birth date followed by " - " with
    // nothing after it, since no other date was typed.
    EXPECT_EQ(family().selected.PerNum, 1);
    EXPECT_TRUE(theMainWindow().butSelectedPer().date->text().startsWith("12 Mar 1950 - "))
        << theMainWindow().butSelectedPer().date->text().toStdString();
}

TEST_F(StartMenuTest, TheMenuComesBackWithAnEmptyPromptLine) {
    const QString junk = work.path() + "junk.tvk";
    ASSERT_TRUE(testfiles::writeBytes(junk, QByteArray(300, 'x')));
    struct Case {
        const char* name;
        bool editorOpens;
        std::function<void(StartMenu*)> choose;
    };
    const Case cases[] = {
        {"Add cancelled", true,
         [](StartMenu* menu) {
             QTest::mouseClick(menu->choiceButton(StartMenuChoice::Add), Qt::LeftButton);
         }},
        {"Open failed", false,
         [&](StartMenu* menu) {
             // The answers are queued inside the choice itself, so only the Open case uses them.
             dialogs.addFileAnswer(junk);
             testenv::messages().setNextAnswers({mb::OK});  // the loader's own report
             QTest::mouseClick(menu->choiceButton(StartMenuChoice::Open), Qt::LeftButton);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        family().config = ConfigRecord();
        // If the menu never returns, this text stays and makes the check at the end fail visibly.
        QString promptAtReturn = "(menu not shown again)";
        testmodal::ModalScript script;
        script.on<StartMenu>(c.choose);
        if (c.editorOpens)
            script.on<PersonEditor>([](PersonEditor* editor) {
                // Yes answers the question that Cancel raises, so the editor closes without adding
                // anyone.
                testenv::messages().setNextAnswers({mb::Yes});
                testinput::click(editor->butCancel());
            });
        script.on<StartMenu>([&](StartMenu* menu) {
            promptAtReturn = theMainWindow().promptLine()->text();
            QTest::keyClick(menu, Qt::Key_X);
        });
        runStartMenu(script);
        EXPECT_EQ(promptAtReturn, "");
    }
}

TEST_F(StartMenuTest, ImportHandsTheChosenFileToTheImportWhichMayOfferTheMenuAgain) {
    // A path with a file name is recorded beforehand. After the import only the folder part
    // remains, and the file dialog starts there.
    WriteIniString("FilePaths", "GEDCOMLoadPath", work.path() + "old.ged");
    const QString ged = work.path() + "family.ged";
    dialogs.addFileAnswer(ged);
    // A file that holds nobody: the import leaves the family empty and offers
    // the menu again, where the user leaves.
    ASSERT_TRUE(testfiles::writeBytes(ged, "0 HEAD\r\n1 CHAR ANSI\r\n0 TRLR\r\n"));
    testenv::messages().setNextAnswers({mb::OK});  // "GEDCOM Import abandoned."
    // The conversion runs to its end without letting the step in half-way,
    // so that the step can wait for the end and press the Cancel it shows.
    SetConversionEventsForTests(false);
    // The scope guard turns the conversion events back on even if an ASSERT ends the test early.
    const auto eventsBack = qScopeGuard([] { SetConversionEventsForTests(true); });
    testmodal::ModalScript script;
    script.on<StartMenu>([](StartMenu* menu) { QTest::keyClick(menu, Qt::Key_I); });
    script.on<GedcomImportWindow>([](GedcomImportWindow* import) {
        // An ASSERT inside the step only returns from the step. Cancel is pressed once the
        // conversion reports that it has finished.
        ASSERT_TRUE(testwait::until([import] { return import->converted(); }, "the conversion"));
        QTest::mouseClick(import->butCancel(), Qt::LeftButton);
    });
    script.on<StartMenu>([](StartMenu* menu) {
        QTest::mouseClick(menu->choiceButton(StartMenuChoice::Exit), Qt::LeftButton);
    });
    runStartMenu(script);

    EXPECT_EQ(GetIniString("FilePaths", "GEDCOMLoadPath"), work.path());
    const FileDialogRequest& asked = dialogs.fileRequests()[0];
    EXPECT_EQ(asked.title, "Select GEDCOM file to Import");
    EXPECT_EQ(asked.filter, "GEDCOM Files (*.ged)|*.ged|");
    // The filter and flags are compared as given, to the import's file request.
    EXPECT_EQ(asked.flags, 0x280C);
    EXPECT_EQ(asked.initialDir, work.path());
    // The empty import leaves the family counted as saved.
    EXPECT_TRUE(family().saved);
}

TEST_F(StartMenuTest, ExitAndTheCloseBoxEndTheProgramWithoutTheSaveQuestionButEscDoesNot) {
    theMainWindow().show();
    // The family is marked unsaved, which would normally lead to a save question when leaving.
    family().saved = false;
    testmodal::ModalScript script;
    script.on<StartMenu>([](StartMenu* menu) {
        // Esc does not close the menu. close() then stands for the close box.
        QTest::keyClick(menu, Qt::Key_Escape);
        EXPECT_TRUE(menu->isVisible());
        menu->close();
    });
    runStartMenu(script);
    // Closing the menu hides the main window and marks the family saved, and no message box was
    // asked for.
    EXPECT_FALSE(theMainWindow().isVisible());
    EXPECT_TRUE(family().saved);
    EXPECT_TRUE(testenv::messages().requests().isEmpty());
}

}  // namespace
