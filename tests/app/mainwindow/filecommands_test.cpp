#include "mainwindow/filecommands.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QPushButton>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <QUrl>

#include <functional>
#include <optional>

#include <gtest/gtest.h>

#include "database/familyfileio.h"
#include "database/names.h"
#include "database/recordhelpers.h"
#include "database/roadguard.h"
#include "database/runfolder.h"
#include "database/settingkeys.h"
#include "database/settingsfile.h"
#include "database/vars.h"
#include "editing/personeditor.h"
#include "mainwindow/filemenu.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/mainwindow_lifecycle.h"
#include "platform/core/clock.h"
#include "platform/core/dialogservice.h"
#include "platform/core/messagebox.h"
#include "platform/gui/panel.h"
#include "startup/startmenu.h"
#include "support/failingwriter.h"
#include "support/family.h"
#include "support/files.h"
#include "support/modal.h"
#include "support/settingsfile.h"
#include "support/testenv.h"
#include "support/userinput.h"
#include "windowhelpers/familyfilemessage.h"
#include "windowhelpers/weblinks.h"

namespace {

using testfiles::bytesOf;

// ---- Decisions without a window ----------------------------------------------

TEST(KnownSaveTarget, OnlyTheOpenFamilysOwnFileIsSavedWithoutADialog) {
    struct Case {
        const char* familyFilePath;
        const char* target;
    };
    const Case cases[] = {
        {"/home/u/A.tvk", "/home/u/A.tvk"},
        {"", ""},                // no file: Save As
        {"   ", ""},             //
        {"/home/u/", ""},        // only the folder the dialogs start in
        {"/home/u/  ", ""},      // a blank name counts as none
        {"/home/u/Torvak", ""},  // the old default name is no file of its own
        {"A.tvk", "A.tvk"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(KnownSaveTarget(QString::fromUtf8(c.familyFilePath)), QString::fromUtf8(c.target))
            << c.familyFilePath;
}

TEST(TvkExtensionFix, ReplacesTheExtensionAfterTheLastFullStop) {
    struct Case {
        const char* chosen;
        const char* name;
        const char* extension;
        const char* newName;
        const char* newPath;
    };
    const Case cases[] = {
        {"/d/family.txt", "family.txt", ".txt", "family.Tvk", "/d/family.Tvk"},
        {"/d/My.Family.txt", "My.Family.txt", ".txt", "My.Family.Tvk", "/d/My.Family.Tvk"},
        {"/d/family.jpeg", "family.jpeg", ".jpeg", "family.Tvk", "/d/family.Tvk"},
        {"/my.docs/family.doc", "family.doc", ".doc", "family.Tvk", "/my.docs/family.Tvk"},
        {"/d/family.", "family.", ".", "family.Tvk", "/d/family.Tvk"},
        {"/d/family", "family", "", "family.Tvk", "/d/family.Tvk"},
    };
    for (const Case& c : cases) {
        const ExtensionFix fix = TvkExtensionFix(QString::fromUtf8(c.chosen));
        EXPECT_EQ(fix.name, QString::fromUtf8(c.name)) << c.chosen;
        EXPECT_EQ(fix.extension, QString::fromUtf8(c.extension)) << c.chosen;
        EXPECT_EQ(fix.newName, QString::fromUtf8(c.newName)) << c.chosen;
        EXPECT_EQ(fix.newPath, QString::fromUtf8(c.newPath)) << c.chosen;
    }
}

// ---- The commands on the main window -------------------------------------------

class FileCommands : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(docs.isValid());
        QDir().mkpath(AppDataPath + files::SettingsFolder);
        destroyMainWindow();
        family().folder = work.path();
    }
    void TearDown() override {
        destroyMainWindow();
        setUrlOpener({});
    }

    QString doc(const QString& name) const { return docs.path() + u'/' + name; }
    // The family the main window works on, which its commands open, save and
    // replace.
    static OpenFamily& family() { return theMainWindow().family(); }

    // A family file of the given persons (each the only child of a record of his own).
    void makeFamilyFile(const QString& path, const QStringList& givenNames) {
        QList<testfamily::Person> persons;
        QList<testfamily::Marriage> marriages;
        for (int i = 0; i < givenNames.size(); ++i) {
            persons.append({i + 1, givenNames[i], QStringLiteral("SMITH"), QStringLiteral("M")});
            marriages.append({i + 1, 0, 0, {i + 1}});
        }
        testfamily::write(family(), persons, marriages);
        ASSERT_TRUE(SaveFamilyFile(family(), path));
    }

    // Runs a command that ends in the start menu, and answers the menu with
    // Add, for which the person editor saves a first person named given.
    // atMenu runs while the menu is open.
    void thenAddAtStartMenu(const std::function<void()>& command, const std::function<void()>& atMenu = {},
                            const QString& given = QStringLiteral("NEW")) {
        testmodal::ModalScript script;
        script.on<StartMenu>([&](StartMenu* menu) {
            ++startMenus;
            if (atMenu) atMenu();
            testinput::click(menu->choiceButton(StartMenuChoice::Add));
        });
        // The editor stands for the user typing the first person in.
        script.on<PersonEditor>([this, given](PersonEditor* editor) {
            EXPECT_TRUE(editor->road().adding());
            addPerson(given);
            editor->hide();
        });
        script.run(command);
    }

    void open(const QString& path) {
        dialogs.addFileAnswer(path);
        OpenFamilyFile(family());
    }

    // Adds a person through the record writer, which marks the family changed.
    void addPerson(const QString& given) {
        family().config.PersonCount = qint16(family().config.PersonCount + 1);
        PersonRecord added;
        added.GivenNames = given;
        added.FamName = QStringLiteral("JONES");
        ASSERT_TRUE(SaveNewPerson(family(), added, QString()));
        ASSERT_FALSE(family().saved);
    }

    static QString givenOnDisk(int n) { return Trim(testfamily::personOnDisk(family(), n).GivenNames); }
    static bool saveEnabled() {
        return theMainWindow().commandButton(cmdSave)->isEnabled() &&
               MenuItemEnabled(QStringLiteral("mnuSave"));
    }
    const FileDialogRequest& lastFileRequest() const { return dialogs.fileRequests().last(); }

    testfamily::WorkFolder work;
    QTemporaryDir docs;
    ScriptedDialogService& dialogs = testenv::dialogs();
    int startMenus = 0;
};

TEST_F(FileCommands, SaveAsMendsAWrongExtensionAfterAsking) {
    makeFamilyFile(doc(QStringLiteral("seed.tvk")), {QStringLiteral("ANN")});
    family().saved = false;
    theMainWindow().enableSave();
    testenv::messages().setNextAnswers({mb::OK});
    dialogs.addFileAnswer(doc(QStringLiteral("family.txt")));

    MenuItem(QStringLiteral("mnuSaveAs"))->trigger();

    ASSERT_EQ(testenv::messages().requests().size(), 1);
    const MessageRequest& q = testenv::messages().requests().first();
    EXPECT_EQ(q.title, QStringLiteral("Save Family File"));
    EXPECT_EQ(q.style, mb::OKCancel | mb::Exclamation);
    EXPECT_EQ(q.text, QStringLiteral("The file name family.txt with the \r\nextension .txt is not valid. \r\n"
                                     "It will be changed to family.Tvk. \r\nPress OK to continue."));
    EXPECT_TRUE(QFile::exists(doc(QStringLiteral("family.Tvk"))));
    EXPECT_FALSE(QFile::exists(doc(QStringLiteral("family.txt"))));
    EXPECT_EQ(family().filePath, doc(QStringLiteral("family.Tvk")));
    EXPECT_EQ(theMainWindow().windowTitle(), QStringLiteral("family.Tvk Family Tree"));
    EXPECT_TRUE(family().saved);
    EXPECT_FALSE(saveEnabled());
    EXPECT_TRUE(MenuItemEnabled(QStringLiteral("mnuNew")));
    EXPECT_EQ(theMainWindow().State, MainWindowState::Normal);
}

TEST_F(FileCommands, CancelledRenameOrReplaceSavesNothing) {
    // Cancel at the rename question; No at the question whether the mended
    // name may replace an existing file.
    struct Case {
        QList<int> answers;
        bool mendedExists;
    };
    const Case cases[] = {{{mb::Cancel}, false}, {{mb::OK, mb::No}, true}};
    for (const Case& c : cases) {
        makeFamilyFile(doc(QStringLiteral("A.tvk")), {QStringLiteral("ANN")});
        family().filePath = doc(QStringLiteral("A.tvk"));
        const QByteArray old = QByteArrayLiteral("keep me");
        QFile::remove(doc(QStringLiteral("family.Tvk")));
        if (c.mendedExists) {
            ASSERT_TRUE(testfiles::writeBytes(doc(QStringLiteral("family.Tvk")), old));
        }
        testenv::messages().clear();
        testenv::messages().setNextAnswers(c.answers);
        dialogs.addFileAnswer(doc(QStringLiteral("family.txt")));

        SaveFamilyAs(family());

        EXPECT_EQ(theMainWindow().State, MainWindowState::SaveAsCancelled);
        EXPECT_EQ(family().filePath, doc(QStringLiteral("A.tvk")));
        EXPECT_FALSE(QFile::exists(doc(QStringLiteral("family.txt"))));
        EXPECT_EQ(QFile::exists(doc(QStringLiteral("family.Tvk"))), c.mendedExists);
        if (c.mendedExists) {
            EXPECT_EQ(bytesOf(doc(QStringLiteral("family.Tvk"))), old);
        }
        EXPECT_EQ(testenv::messages().pendingAnswers(), 0);
    }
}

TEST_F(FileCommands, SaveAsThatCannotWriteTheFileSaysSo) {
    // The chosen name is a folder: the family file cannot be written there,
    // although the folder it is in exists and has room.
    makeFamilyFile(doc(QStringLiteral("A.tvk")), {QStringLiteral("ANN")});
    family().filePath = doc(QStringLiteral("A.tvk"));
    addPerson(QStringLiteral("NEW"));
    const QString target = doc(QStringLiteral("taken.tvk"));
    ASSERT_TRUE(QDir().mkpath(target));
    testenv::messages().clear();
    testenv::messages().addAnswer(mb::OK);
    dialogs.addFileAnswer(target);

    MenuItem(QStringLiteral("mnuSaveAs"))->trigger();

    ASSERT_EQ(testenv::messages().requests().size(), 1);
    const MessageRequest& m = testenv::messages().requests().first();
    // The file and the system's reason.
    EXPECT_TRUE(m.text.startsWith(QStringLiteral("Torvak Family Tree could not save the file: \r\n") +
                                  target + QStringLiteral("\r\n\r\n(")))
        << m.text.toStdString();
    EXPECT_TRUE(m.text.endsWith(QStringLiteral(")")));
    EXPECT_EQ(m.title, QStringLiteral("Save File"));
    EXPECT_EQ(m.style, mb::Critical);
    EXPECT_FALSE(family().saved);
    EXPECT_TRUE(saveEnabled());
    EXPECT_EQ(family().filePath, doc(QStringLiteral("A.tvk")));

    // A failure the writer has already explained is not reported twice.
    testenv::messages().clear();
    {
        testfiles::FailingWriter disk;
        disk.limitBytes(10);
        testenv::messages().addAnswer(mb::OK);
        dialogs.addFileAnswer(doc(QStringLiteral("full.tvk")));
        MenuItem(QStringLiteral("mnuSaveAs"))->trigger();
    }
    ASSERT_EQ(testenv::messages().requests().size(), 1);
    EXPECT_EQ(testenv::messages().requests().first().title, QStringLiteral("Save Torvak Family Tree File"));
    EXPECT_FALSE(QFile::exists(doc(QStringLiteral("full.tvk"))));
    EXPECT_TRUE(saveEnabled());
}

TEST_F(FileCommands, SaveAsDialogProposesTheOpenFileOrMyFamily) {
    WriteIniString(QStringLiteral("FilePaths"), QStringLiteral("FileLoadPath"), docs.path() + u'/');
    WriteIniString(QStringLiteral("FilePaths"), QStringLiteral("CurrentFile"), QStringLiteral("Old.tvk"));
    dialogs.addFileCancel();
    MenuItem(QStringLiteral("mnuSaveAs"))->trigger();
    EXPECT_EQ(lastFileRequest().title, QStringLiteral("Save Family File As"));
    EXPECT_EQ(lastFileRequest().filter, QStringLiteral("Torvak Family Tree Files (*.tvk)|*.tvk|"));
    EXPECT_EQ(lastFileRequest().defaultExt, QStringLiteral("tvk"));
    EXPECT_EQ(lastFileRequest().flags, 34830);
    EXPECT_EQ(lastFileRequest().fileName, QStringLiteral("My Family.tvk"));
    EXPECT_EQ(lastFileRequest().initialDir, docs.path() + u'/');
    // A cancelled Save As does not take the last opened file as the family's own.
    EXPECT_EQ(family().filePath, QString());
    EXPECT_EQ(theMainWindow().State, MainWindowState::SaveAsCancelled);

    family().filePath = QStringLiteral("/elsewhere/B.tvk");
    dialogs.addFileCancel();
    MenuItem(QStringLiteral("mnuSaveAs"))->trigger();
    EXPECT_EQ(lastFileRequest().fileName, QStringLiteral("B.tvk"));
    EXPECT_EQ(lastFileRequest().initialDir, QStringLiteral("/elsewhere/"));
    EXPECT_EQ(family().filePath, QStringLiteral("/elsewhere/B.tvk"));
}

TEST_F(FileCommands, OpenLoadsTheChosenFileAndMarksItSaved) {
    const QString a = doc(QStringLiteral("A.tvk"));
    makeFamilyFile(a, {QStringLiteral("ANN"), QStringLiteral("BOB")});
    testfamily::write(family(), {{1, QStringLiteral("ZED")}}, {{1, 0, 0, {1}}});
    WriteIniString(QStringLiteral("FilePaths"), QStringLiteral("FileLoadPath"),
                   QStringLiteral("/start/here/"));
    addPerson(QStringLiteral("YAN"));
    testenv::messages().setNextAnswers({mb::No});

    open(a);

    const FileDialogRequest& r = dialogs.fileRequests().first();
    EXPECT_EQ(r.title, QStringLiteral("Open Torvak Family Tree File"));
    EXPECT_EQ(r.filter, QStringLiteral("Torvak Family File (*.tvk)|*.tvk|All Files (*.*)|*.*|"));
    EXPECT_EQ(r.flags, 43020);
    EXPECT_EQ(r.initialDir, QStringLiteral("/start/here/"));
    ASSERT_EQ(testenv::messages().requests().size(), 1);
    EXPECT_EQ(testenv::messages().requests().first().title, QStringLiteral("Open a Torvak Family Tree File"));
    EXPECT_EQ(testenv::messages().requests().first().style, mb::YesNoCancel | mb::Critical);

    // The unsaved change is dropped with the old family.
    EXPECT_EQ(family().config.PersonCount, 2);
    EXPECT_EQ(givenOnDisk(2), QStringLiteral("BOB"));
    EXPECT_EQ(family().filePath, a);
    EXPECT_TRUE(family().saved);
    EXPECT_EQ(family().config.FamSaved, -1);
    EXPECT_FALSE(saveEnabled());
    EXPECT_TRUE(MenuItemEnabled(QStringLiteral("mnuNew")));
}

TEST_F(FileCommands, CancelInTheSaveQuestionOrTheDialogChangesNothing) {
    const QString a = doc(QStringLiteral("A.tvk"));
    makeFamilyFile(a, {QStringLiteral("ANN")});
    open(a);
    addPerson(QStringLiteral("YAN"));

    testenv::messages().setNextAnswers({mb::Cancel});
    dialogs.addFileAnswer(doc(QStringLiteral("other.tvk")));
    OpenFamilyFile(family());
    EXPECT_EQ(dialogs.pendingAnswers(), 1);  // the Open dialog never came

    dialogs.clear();
    testenv::messages().setNextAnswers({mb::No});
    dialogs.addFileCancel();
    OpenFamilyFile(family());

    EXPECT_FALSE(family().saved);
    EXPECT_TRUE(saveEnabled());
    EXPECT_EQ(givenOnDisk(2), QStringLiteral("YAN"));
    EXPECT_EQ(family().filePath, a);
}

TEST_F(FileCommands, SaveQuestionAfterNewNeverOverwritesTheFileOpenedBefore) {
    const QString a = doc(QStringLiteral("A.tvk"));
    makeFamilyFile(a, {QStringLiteral("ANN"), QStringLiteral("BOB")});
    open(a);
    const QByteArray before = bytesOf(a);

    thenAddAtStartMenu([] { NewFamily(family()); });
    EXPECT_EQ(testenv::messages().requests().size(), 0);  // nothing unsaved: no question

    testenv::messages().setNextAnswers({mb::Yes});
    dialogs.addFileCancel();  // Save As
    dialogs.addFileCancel();  // Open
    OpenFamilyFile(family());

    ASSERT_EQ(dialogs.kinds().size(), 3);
    EXPECT_EQ(dialogs.kinds()[1], ScriptedDialogService::Save);
    EXPECT_EQ(dialogs.fileRequests()[1].fileName, QStringLiteral("My Family.tvk"));
    EXPECT_EQ(dialogs.kinds()[2], ScriptedDialogService::Open);
    EXPECT_EQ(bytesOf(a), before);
    EXPECT_FALSE(family().saved);
    EXPECT_EQ(givenOnDisk(1), QStringLiteral("NEW"));
}

// Save As with the person file not whole (a record the count promises
// missing, as a failing disk leaves it) writes no family file and says so
// once, in one box, naming the file.
TEST_F(FileCommands, SaveAsWithThePersonFileNotWholeTellsItOnce) {
    const QString a = doc(QStringLiteral("A.tvk"));
    makeFamilyFile(a, {QStringLiteral("ANN"), QStringLiteral("BOB")});
    open(a);
    testenv::messages().clear();
    testenv::messages().setNextAnswers({mb::OK});
    dialogs.addFileAnswer(doc(QStringLiteral("B.tvk")));
    ASSERT_TRUE(QFile::resize(family().folder + files::Person, PersonRecord::kSize));
    SaveFamilyAs(family());
    QStringList texts;
    for (const MessageRequest& r : testenv::messages().requests()) texts.append(r.text);
    ASSERT_EQ(texts.size(), 1) << texts.join(QStringLiteral("\n----\n")).toStdString();
    EXPECT_TRUE(texts[0].contains(QStringLiteral("\"torvak.Per\""))) << texts[0].toStdString();
    EXPECT_FALSE(QFile::exists(doc(QStringLiteral("B.tvk"))));
}

// New empties the working files as one change: with any of its renames
// failing the open family stays as it was and the message says why.
TEST_F(FileCommands, NewWithARenameFailingKeepsTheOpenFamily) {
    const QString a = doc(QStringLiteral("A.tvk"));
    makeFamilyFile(a, {QStringLiteral("ANN"), QStringLiteral("BOB")});
    open(a);
    QMap<QString, QByteArray> before;
    for (const QString& name : testfamily::kWorkingFiles) before[name] = bytesOf(family().folder + name);
    for (int n = 1; n <= 3; ++n) {
        SCOPED_TRACE(n);
        testenv::messages().clear();
        testenv::messages().addAnswer(mb::OK);
        {
            testfiles::FailingWriter disk;
            disk.failAt(n);
            NewFamily(family());
        }
        ASSERT_EQ(testenv::messages().requests().size(), 1);
        EXPECT_TRUE(
            testenv::messages().requests()[0].text.contains(testfiles::FailingWriter::brokenReason()));
        EXPECT_TRUE(testenv::messages().requests()[0].text.endsWith("Nothing has been changed."));
        for (const QString& name : testfamily::kWorkingFiles)
            EXPECT_EQ(bytesOf(family().folder + name), before[name]) << name.toStdString();
        EXPECT_EQ(family().config.PersonCount, 2);
        EXPECT_EQ(family().filePath, a);
    }
}

TEST_F(FileCommands, SaveQuestionSavesToTheFileOfASaveAs) {
    const QString a = doc(QStringLiteral("A.tvk"));
    const QString b = doc(QStringLiteral("B.tvk"));
    makeFamilyFile(a, {QStringLiteral("ANN")});
    open(a);
    const QByteArray before = bytesOf(a);
    dialogs.addFileAnswer(b);
    MenuItem(QStringLiteral("mnuSaveAs"))->trigger();
    ASSERT_EQ(family().filePath, b);
    addPerson(QStringLiteral("NEW"));

    testenv::messages().setNextAnswers({mb::Yes});
    // B now holds the change: opening it from the start menu brings the new
    // person back.
    dialogs.addFileAnswer(b);
    testmodal::ModalScript script;
    script.on<StartMenu>(
        [](StartMenu* menu) { testinput::click(menu->choiceButton(StartMenuChoice::Open)); });
    script.run([] { NewFamily(family()); });

    EXPECT_EQ(bytesOf(a), before);
    EXPECT_EQ(family().filePath, b);
    EXPECT_EQ(family().config.PersonCount, 2);
    EXPECT_EQ(givenOnDisk(2), QStringLiteral("NEW"));
}

TEST_F(FileCommands, FailedOpenKeepsTheOpenFamilyAndItsUnsavedChanges) {
    const QString a = doc(QStringLiteral("A.tvk"));
    makeFamilyFile(a, {QStringLiteral("ANN")});
    open(a);
    addPerson(QStringLiteral("NEW"));
    const QString junk = doc(QStringLiteral("junk.tvk"));
    ASSERT_TRUE(testfiles::writeBytes(junk, QByteArray(3000, 'x')));
    testenv::messages().clear();
    testenv::messages().setNextAnswers({mb::No, mb::OK});

    open(junk);

    EXPECT_EQ(testenv::messages().requests().size(), 2);  // the question, then the load's own error
    EXPECT_FALSE(family().saved);
    EXPECT_TRUE(saveEnabled());
    EXPECT_EQ(family().filePath, a);
    EXPECT_EQ(family().config.PersonCount, 2);
    EXPECT_EQ(givenOnDisk(2), QStringLiteral("NEW"));

    // Save still goes to the family's own file.
    testinput::click(theMainWindow().commandButton(cmdSave));
    EXPECT_TRUE(family().saved);
    EXPECT_FALSE(saveEnabled());
    open(a);
    EXPECT_EQ(givenOnDisk(2), QStringLiteral("NEW"));
}

// A family without a file of its own may keep only the folder its file
// dialogs start in. Save As cancelled there leaves it so: each later Save,
// save question of New and save at exit asks for a file again, and never
// writes to the folder.
TEST_F(FileCommands, AFamilyWithOnlyAFolderIsSavedThroughSaveAsEachTime) {
    struct Case {
        const char* command;
        std::function<void()> save;
    };
    const Case cases[] = {
        {"Save", [] { SaveFamily(family()); }},
        {"New",
         [] {
             testenv::messages().setNextAnswers({mb::Yes});
             EXPECT_FALSE(AskToSaveChanges(family(), SaveQuestionFor::New));
         }},
        {"Exit",
         [] {
             testenv::messages().setNextAnswers({mb::Yes});
             EXPECT_TRUE(AskToSaveBeforeExit(family()));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        testfamily::write(family(), {{1, QStringLiteral("ANN")}}, {{1, 0, 0, {1}}});
        family().filePath = docs.path() + u'/';
        addPerson(QStringLiteral("NEW"));
        for (int attempt = 1; attempt <= 2; ++attempt) {
            SCOPED_TRACE(attempt);
            testenv::messages().clear();
            dialogs.clear();
            dialogs.addFileCancel();
            c.save();
            EXPECT_EQ(dialogs.pendingAnswers(), 0);
            EXPECT_EQ(lastFileRequest().title, QStringLiteral("Save Family File As"));
            EXPECT_EQ(lastFileRequest().initialDir, docs.path() + u'/');
            EXPECT_EQ(family().filePath, docs.path() + u'/');
            EXPECT_FALSE(family().saved);
        }
    }
}

TEST_F(FileCommands, SaveThatFailsSaysSoAndKeepsSaveEnabled) {
    const QString gone = doc(QStringLiteral("gone/A.tvk"));
    testfamily::write(family(), {{1, QStringLiteral("ANN")}}, {{1, 0, 0, {1}}});
    family().filePath = gone;
    addPerson(QStringLiteral("NEW"));
    testenv::messages().clear();
    // One message: the folder is missing.
    testenv::messages().setNextAnswers({mb::OK});

    SaveFamily(family());

    ASSERT_EQ(testenv::messages().requests().size(), 1);
    const MessageRequest& last = testenv::messages().requests().last();
    EXPECT_EQ(last.text,
              QStringLiteral("Drive ") + doc(QStringLiteral("gone")) + QStringLiteral(":  doesn't exist."));
    EXPECT_EQ(last.title, QStringLiteral("Save Torvak File"));
    EXPECT_FALSE(family().saved);
    EXPECT_TRUE(saveEnabled());

    // A full disk: one message too, the disk's.
    family().filePath = doc(QStringLiteral("A.tvk"));
    testenv::messages().clear();
    testenv::messages().setNextAnswers({mb::OK});
    {
        testfiles::FailingWriter disk;
        disk.limitBytes(10);
        SaveFamily(family());
    }
    ASSERT_EQ(testenv::messages().requests().size(), 1);
    EXPECT_EQ(testenv::messages().requests().first().title, QStringLiteral("Save Torvak Family Tree File"));
    EXPECT_FALSE(QFile::exists(family().filePath));
    EXPECT_FALSE(family().saved);
}

TEST_F(FileCommands, SaveQuestionOfNewEndsWhenTheChangesWereNotSaved) {
    // A family never saved: Yes leads to Save As; cancelling it, or Cancel
    // at the question, keeps the family and its files. No discards them.
    struct Case {
        int answer;
        bool saveAsCancelled;
        bool emptied;
    };
    const Case cases[] = {{mb::Cancel, false, false}, {mb::Yes, true, false}, {mb::No, false, true}};
    for (const Case& c : cases) {
        testfamily::write(family(), {{1, QStringLiteral("ANN")}}, {{1, 0, 0, {1}}});
        family().filePath.clear();
        addPerson(QStringLiteral("NEW"));
        testenv::messages().clear();
        dialogs.clear();
        startMenus = 0;
        testenv::messages().setNextAnswers({c.answer});
        if (c.saveAsCancelled) dialogs.addFileCancel();

        if (c.emptied) {
            thenAddAtStartMenu([] { NewFamily(family()); },
                               [&] {
                                   EXPECT_FALSE(QFile::exists(family().folder + files::Person));
                                   EXPECT_TRUE(family().saved);
                               },
                               QStringLiteral("FIRST"));
        } else {
            testmodal::ModalScript().run([] { NewFamily(family()); });
        }

        const MessageRequest& q = testenv::messages().requests().first();
        EXPECT_EQ(q.title, QStringLiteral("New Family"));
        EXPECT_EQ(q.text, QStringLiteral(
                              "You have made changes to your family records. \r\nDo you wish to save them?"));
        EXPECT_EQ(dialogs.kinds().size(), c.saveAsCancelled ? 1 : 0);
        EXPECT_EQ(startMenus, c.emptied ? 1 : 0) << c.answer;
        EXPECT_EQ(givenOnDisk(c.emptied ? 1 : 2),
                  c.emptied ? QStringLiteral("FIRST") : QStringLiteral("NEW"));
        EXPECT_FALSE(family().saved);
    }
}

TEST_F(FileCommands, NewEmptiesTheFamilyAndStartsOver) {
    const QString a = doc(QStringLiteral("A.tvk"));
    makeFamilyFile(a, {QStringLiteral("ANN"), QStringLiteral("BOB")});
    open(a);
    SetMenuShown(QStringLiteral("mnuFile"), true);
    theMainWindow().buttonBar()->show();
    family().deletedCount = 1;

    // The family is empty while the start menu is open; its Add brings the
    // editor for the first person.
    thenAddAtStartMenu(
        [] { MenuItem(QStringLiteral("mnuNew"))->trigger(); },
        [&] {
            for (const QString& f :
                 {files::Config, files::Person, files::Marriage, files::MarriageDetail, files::Notes})
                EXPECT_FALSE(QFile::exists(family().folder + f)) << qPrintable(f);
            EXPECT_EQ(family().config.PersonCount, 0);
            EXPECT_EQ(family().config.MarriageCount, 0);
            EXPECT_EQ(family().config.CurrentPerson, 0);
            EXPECT_EQ(family().deletedCount, 0);
            EXPECT_EQ(family().selected.PerNum, 0);
            EXPECT_EQ(family().marriages[1], MarriageRecord());
            EXPECT_EQ(family().filePath, QString());
            EXPECT_TRUE(family().saved);

            MainWindow& w = theMainWindow();
            EXPECT_EQ(w.State, MainWindowState::StartMode);
            EXPECT_EQ(w.windowTitle(), QStringLiteral("Torvak Family Tree"));
            EXPECT_TRUE(w.buttonBar()->isHidden());
            EXPECT_EQ(w.promptLine()->text(), QString());
            EXPECT_EQ(w.butSelectedPer().name->text(), QString());
            EXPECT_EQ(w.lblSelectedNum()->text(), QString());
            EXPECT_TRUE(w.butChild(0).box->isHidden());
            EXPECT_TRUE(w.butPartner().box->isHidden());
            EXPECT_FALSE(MenuShown(QStringLiteral("mnuFile")));
            EXPECT_TRUE(MenuShown(QStringLiteral("mnudummy")));
            for (const char* item : {"mnuNew", "mnuPrint", "mnuSaveAs", "mnuSave", "mnuGEDOut"})
                EXPECT_FALSE(MenuItemEnabled(QLatin1String(item))) << item;
            EXPECT_FALSE(w.commandButton(cmdSave)->isEnabled());

            // A redraw keeps the print menu off while there is nobody to print.
            w.updateMainWindow();
            EXPECT_FALSE(MenuItemEnabled(QStringLiteral("mnuPrint")));
        });
    EXPECT_EQ(startMenus, 1);
    MainWindow& w = theMainWindow();

    // The first person of the new family is saved through Save As, never into A.
    const QByteArray before = bytesOf(a);
    EXPECT_TRUE(saveEnabled());
    dialogs.addFileCancel();
    testinput::click(theMainWindow().commandButton(cmdSave));
    EXPECT_EQ(lastFileRequest().title, QStringLiteral("Save Family File As"));
    EXPECT_EQ(lastFileRequest().fileName, QStringLiteral("My Family.tvk"));
    EXPECT_EQ(bytesOf(a), before);
    EXPECT_EQ(w.State, MainWindowState::SaveAsCancelled);
}

// Every command of a family comes back with the next family, however it
// comes in: opened from the start menu, or its first person added there.
TEST_F(FileCommands, FamilyMenusComeBackWholeAfterNew) {
    const QString a = doc(QStringLiteral("A.tvk"));
    makeFamilyFile(a, {QStringLiteral("ANN"), QStringLiteral("BOB")});
    open(a);
    ActivateMainWindow(family());
    ASSERT_TRUE(MenuShown(QStringLiteral("mnuBuildWebPages")));
    const auto expectFamilyMenus = [](const char* how) {
        SCOPED_TRACE(how);
        for (const char* menu : {"mnuFile", "mnuTools", "mnuPerson", "mnuFamily", "mnuConfig", "mnuHelp",
                                 "mnuOrphans", "mnuBuildWebPages"})
            EXPECT_TRUE(MenuShown(QLatin1String(menu))) << menu;
    };

    dialogs.addFileAnswer(a);
    testmodal::ModalScript script;
    script.on<StartMenu>([](StartMenu* menu) {
        EXPECT_FALSE(MenuShown(QStringLiteral("mnuBuildWebPages")));
        testinput::click(menu->choiceButton(StartMenuChoice::Open));
    });
    script.run([] { MenuItem(QStringLiteral("mnuNew"))->trigger(); });
    ASSERT_EQ(family().config.PersonCount, 2);
    expectFamilyMenus("opened");
    ActivateMainWindow(family());
    expectFamilyMenus("opened, then activated");

    thenAddAtStartMenu([] { MenuItem(QStringLiteral("mnuNew"))->trigger(); });
    ASSERT_EQ(family().config.PersonCount, 1);
    family().config.CurrentPerson = 1;
    ActivateMainWindow(family());
    expectFamilyMenus("first person added");
}

TEST_F(FileCommands, RestoreReplacesTheFamilyWithoutAskingAndLeavesSavedAlone) {
    const QString backup = doc(QStringLiteral("backup.tvk"));
    makeFamilyFile(backup, {QStringLiteral("OLD")});
    testfamily::write(family(), {{1, QStringLiteral("ANN")}}, {{1, 0, 0, {1}}});
    WriteIniString(QStringLiteral("Backup"), QStringLiteral("CurBackupPath"), QStringLiteral("/backups/"));
    addPerson(QStringLiteral("NEW"));
    testenv::messages().clear();
    dialogs.addFileAnswer(backup);

    RestoreFromBackup(family());

    EXPECT_TRUE(testenv::messages().requests().isEmpty());
    EXPECT_EQ(lastFileRequest().title, QStringLiteral("Restore a Torvak Family Tree File"));
    EXPECT_EQ(lastFileRequest().initialDir, QStringLiteral("/backups/"));
    EXPECT_EQ(lastFileRequest().flags, 43020);
    EXPECT_EQ(family().config.PersonCount, 1);
    EXPECT_EQ(givenOnDisk(1), QStringLiteral("OLD"));
    EXPECT_EQ(family().config.FamSaved, -1);
    EXPECT_FALSE(family().saved);
    EXPECT_TRUE(saveEnabled());
}

// A failed change whose put-back is pending: Restore tries that put-back
// first, so a Restore cancelled leaves the family whole. On a disk that
// still fails, the restore is refused with the system's reason and the
// family stays as it was before the failed change.
TEST_F(FileCommands, RestoreFinishesAPendingPutBackFirstOrIsRefusedWithTheReason) {
    const QString backup = doc(QStringLiteral("backup.tvk"));
    makeFamilyFile(backup, {QStringLiteral("OLD"), QStringLiteral("OLDER")});
    for (const bool diskStillFails : {false, true}) {
        SCOPED_TRACE(diskStillFails);
        testfamily::write(family(), {{1, QStringLiteral("ANN")}}, {{1, 0, 0, {1}}});
        family().saved = true;
        ASSERT_TRUE(testfamily::failRoadLeavingPutBackPending(family(), [](OpenFamily& f) {
            ASSERT_TRUE(testfamily::changePerson(f, 1, [](PersonRecord& p) { p.GivenNames = "Halfwrite"; }));
        }));
        testenv::messages().clear();
        if (diskStillFails) {
            {
                testfiles::FailingWriter disk;
                disk.failFrom(1);
                testenv::messages().setNextAnswers({mb::OK});
                dialogs.addFileAnswer(backup);
                RestoreFromBackup(family());
            }
            ASSERT_EQ(testenv::messages().requests().size(), 1);
            EXPECT_TRUE(
                testenv::messages().requests()[0].text.contains(testfiles::FailingWriter::brokenReason()))
                << testenv::messages().requests()[0].text.toStdString();
            EXPECT_EQ(family().config.PersonCount, 1);
            EXPECT_EQ(Trim(PersonToWriteBack(family(), 1).shown().GivenNames), QStringLiteral("ANN"));
            EXPECT_FALSE(family().roadState.pendingPutBack.empty());
            ASSERT_TRUE(RetryPutBack(family()));
        } else {
            dialogs.addFileCancel();
            RestoreFromBackup(family());
            EXPECT_TRUE(testenv::messages().requests().isEmpty());
            EXPECT_TRUE(family().roadState.pendingPutBack.empty());
        }
        EXPECT_EQ(givenOnDisk(1), QStringLiteral("ANN"));
    }
}

// Exit while a failed change's put-back still fails, answered Yes: the
// configuration is neither removed nor written, so the copy that put-back
// kept is not undone by a later try; on a disk that works again the
// put-back is finished and the configuration written as the family has it.
TEST_F(FileCommands, ExitLeavesTheConfigurationAloneWhileAPutBackIsPending) {
    WriteIniString("Configure", "AskUpdate", "1");
    WriteIniString("Backup", "LastBackup", "No");
    for (const bool diskStillFails : {true, false}) {
        SCOPED_TRACE(diskStillFails);
        testfamily::write(family(), {{1, QStringLiteral("ANN")}, {2, QStringLiteral("BEN")}},
                          {{1, 0, 0, {1, 2}}});
        family().saved = true;
        ASSERT_TRUE(testfamily::failRoadLeavingPutBackPending(family(), [](OpenFamily& f) {
            f.config.CurrentPerson = 2;
            ASSERT_TRUE(WriteConfig(f));
        }));
        const QString config = family().folder + files::Config;
        const QByteArray configLeft = bytesOf(config);
        family().config.CurrentPerson = 2;
        testenv::messages().clear();
        if (diskStillFails) testenv::messages().setNextAnswers({mb::Yes});
        bool stays = true;
        {
            testfiles::FailingWriter disk;
            if (diskStillFails) disk.failFile(files::Config);
            testmodal::ModalScript none;
            none.run([&] { stays = RunClosingSteps(family()); });
        }
        EXPECT_FALSE(stays);
        if (diskStillFails) {
            ASSERT_EQ(testenv::messages().requests().size(), 1);
            EXPECT_EQ(testenv::messages().requests()[0].title, QStringLiteral("Exit Torvak Family Tree"));
            EXPECT_EQ(bytesOf(config), configLeft);
            EXPECT_FALSE(family().roadState.pendingPutBack.empty());
            ASSERT_TRUE(RetryPutBack(family()));
            EXPECT_EQ(ConfigRecord::decode(bytesOf(config).constData()).CurrentPerson, 1);
        } else {
            EXPECT_TRUE(testenv::messages().requests().isEmpty());
            EXPECT_TRUE(family().roadState.pendingPutBack.empty());
            EXPECT_EQ(ConfigRecord::decode(bytesOf(config).constData()).CurrentPerson, 2);
        }
    }
}

// Exit while a failed change's put-back still fails says what is at stake:
// with changes not saved, the copies kept of the family go with the folder;
// with nothing unsaved, nothing is lost, and the question says that.
TEST_F(FileCommands, TheExitQuestionWhileAPutBackIsPendingSaysWhetherAnythingUnsavedIsLost) {
    const QString intro =
        QStringLiteral(
            "The family records as they were before the change that failed could not be put "
            "back yet in the folder \"") +
        family().folder + QStringLiteral("\". ");
    const QString question = QStringLiteral("\r\n\r\nDo you really want to exit Torvak Family Tree?");
    struct Case {
        bool saved;
        QString text;
        int style;
    };
    for (const Case& c :
         {Case{true,
               intro +
                   "Exiting now deletes that folder, but nothing unsaved is lost: every "
                   "change made before the one that failed has been saved." +
                   question,
               mb::YesNo | mb::Question},
          Case{false,
               intro + "Exiting now deletes that folder, and the copies kept of them with it." + question,
               mb::YesNo | mb::Critical | mb::DefaultButton2}}) {
        SCOPED_TRACE(c.saved);
        testfamily::write(family(), {{1, QStringLiteral("ANN")}}, {{1, 0, 0, {1}}});
        family().saved = c.saved;
        ASSERT_TRUE(testfamily::failRoadLeavingPutBackPending(family(), [](OpenFamily& f) {
            ASSERT_TRUE(testfamily::changePerson(f, 1, [](PersonRecord& p) { p.GivenNames = "Halfwrite"; }));
        }));
        testenv::messages().clear();
        testenv::messages().setNextAnswers({mb::No});
        {
            testfiles::FailingWriter disk;
            disk.failFrom(1);
            EXPECT_FALSE(ExitDespitePendingPutBack(family()));
        }
        ASSERT_EQ(testenv::messages().requests().size(), 1);
        const MessageRequest& asked = testenv::messages().requests()[0];
        EXPECT_EQ(asked.text, c.text);
        EXPECT_EQ(asked.style, c.style);
        EXPECT_EQ(asked.title, QStringLiteral("Exit Torvak Family Tree"));
        ASSERT_TRUE(RetryPutBack(family()));
        EXPECT_EQ(givenOnDisk(1), QStringLiteral("ANN"));
    }
}

TEST_F(FileCommands, WindowHooksSwitchTheSaveCommandsTogether) {
    MainWindowHooks& hooks = mainWindow();
    ASSERT_EQ(&hooks, static_cast<MainWindowHooks*>(&theMainWindow()));
    EXPECT_FALSE(MenuItemEnabled(QStringLiteral("mnuSave")));
    hooks.enableSave();
    EXPECT_TRUE(saveEnabled());
    // A redraw keeps what the hook set.
    theMainWindow().updateMainWindow();
    EXPECT_TRUE(theMainWindow().commandButton(cmdSave)->isEnabled());
    hooks.disableSave();
    EXPECT_FALSE(theMainWindow().commandButton(cmdSave)->isEnabled());
    EXPECT_FALSE(MenuItemEnabled(QStringLiteral("mnuSave")));

    SetMenuItemEnabled(QStringLiteral("mnuSaveAs"), false);
    hooks.enableSaveAs();
    EXPECT_TRUE(MenuItemEnabled(QStringLiteral("mnuSaveAs")));

    // The person count and the selected person's box, as a load or an
    // addition asks for them.
    hooks.setPersonCountText(QStringLiteral("3 people recorded."));
    EXPECT_EQ(theMainWindow().personCountLabel()->text(), QStringLiteral("3 people recorded."));
    Panel* selected = theMainWindow().butSelectedPer().box;
    selected->setPanelEnabled(false);
    hooks.enableSelectedPerson();
    EXPECT_TRUE(selected->panelEnabled());
}

TEST_F(FileCommands, MenuItemsStartTheirCommandsOnlyWhileEnabled) {
    testfamily::write(family(), {{1, QStringLiteral("ANN")}}, {{1, 0, 0, {1}}});
    // Save is disabled while nothing is unsaved: Ctrl+S does nothing.
    MenuItem(QStringLiteral("mnuSave"))->trigger();
    EXPECT_TRUE(dialogs.kinds().isEmpty());

    addPerson(QStringLiteral("NEW"));
    dialogs.addFileCancel();
    MenuItem(QStringLiteral("mnuSave"))->trigger();
    EXPECT_EQ(dialogs.kinds(), QList<ScriptedDialogService::Kind>{ScriptedDialogService::Save});

    // Exit presses the Exit button, so its checks apply to the menu too.
    int quits = 0;
    QObject::connect(theMainWindow().commandButton(cmdQuit), &QPushButton::clicked, [&] { ++quits; });
    theMainWindow().commandButton(cmdQuit)->setEnabled(false);
    MenuItem(QStringLiteral("mnuExit"))->trigger();
    EXPECT_EQ(quits, 0);
}

TEST_F(FileCommands, ExitQuestionSavesANewFamilyThroughSaveAs) {
    testfamily::write(family(), {{1, QStringLiteral("ANN")}}, {{1, 0, 0, {1}}});
    addPerson(QStringLiteral("NEW"));
    testenv::messages().setNextAnswers({mb::Yes});
    dialogs.addFileAnswer(doc(QStringLiteral("Kept.tvk")));

    EXPECT_FALSE(AskToSaveBeforeExit(family()));

    EXPECT_TRUE(QFile::exists(doc(QStringLiteral("Kept.tvk"))));
    EXPECT_EQ(family().filePath, doc(QStringLiteral("Kept.tvk")));
    EXPECT_TRUE(family().saved);

    // Cancelling that Save As keeps the window open.
    addPerson(QStringLiteral("MORE"));
    family().filePath.clear();
    testenv::messages().setNextAnswers({mb::Yes});
    dialogs.addFileCancel();
    EXPECT_TRUE(AskToSaveBeforeExit(family()));
    EXPECT_EQ(theMainWindow().State, MainWindowState::SaveAsCancelled);
}

// A run that dies leaves its folder marked while the family has changes no
// file holds, so that the next start can offer them back: the mark names the
// family file and what it was on disk when this run opened it.
TEST_F(FileCommands, WorkingFolderIsMarkedWhileChangesAreUnsaved) {
    const QString mine = doc(QStringLiteral("A.tvk"));
    makeFamilyFile(mine, {QStringLiteral("ANN")});
    open(mine);
    const FileStamp opened = StampOfFile(mine);
    const QString mark = family().folder + runfolder::UnsavedMarkName;
    EXPECT_FALSE(QFile::exists(mark));
    addPerson(QStringLiteral("NEW"));
    EXPECT_EQ(bytesOf(mark), "stamp " + QByteArray::number(opened.size) + ' ' +
                                 QByteArray::number(opened.modifiedNs) + ' ' +
                                 QByteArray::number(opened.device) + ' ' + QByteArray::number(opened.inode) +
                                 '\n' + mine.toUtf8());
    SaveFamily(family());
    EXPECT_FALSE(QFile::exists(mark));
}

// Another copy of the program (or another program) wrote the family file
// since this run opened it: in place, or by putting a new file in its place.
TEST_F(FileCommands, FamilyFileChangedOnDiskIsNotReplacedWithoutAsking) {
    struct Case {
        const char* how;
        const char* other;  // the other copy's family
        std::function<void(const QString& file, const QString& others)> write;
    };
    const Case cases[] = {
        {"written in place", "BETA",
         [](const QString& file, const QString& others) {
             ASSERT_TRUE(testfiles::writeBytes(file, bytesOf(others)));
         }},
        // The same length, so that only the new file itself tells.
        {"replaced", "BOB",
         [](const QString& file, const QString& others) {
             ASSERT_TRUE(QFile::copy(others, file + QStringLiteral(".new")));
             ASSERT_TRUE(QFile::remove(file));
             ASSERT_TRUE(QFile::rename(file + QStringLiteral(".new"), file));
         }},
    };
    const QString mine = doc(QStringLiteral("A.tvk"));
    const QString others = doc(QStringLiteral("other.tvk"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        makeFamilyFile(others, {QString::fromLatin1(c.other)});
        makeFamilyFile(mine, {QStringLiteral("ANN")});
        open(mine);
        addPerson(QStringLiteral("ALPHA"));
        c.write(mine, others);
        const QByteArray theirs = bytesOf(mine);

        // No keeps their file, and the changes stay unsaved.
        testenv::messages().clear();
        testenv::messages().setNextAnswers({mb::No});
        SaveFamily(family());
        ASSERT_EQ(testenv::messages().requests().size(), 1);
        const MessageRequest& question = testenv::messages().requests().first();
        EXPECT_EQ(question.text, ChangedOnDiskQuestion(mine));
        EXPECT_EQ(question.title, ChangedOnDiskTitle);
        EXPECT_EQ(bytesOf(mine), theirs);
        EXPECT_FALSE(family().saved);
        EXPECT_TRUE(saveEnabled());

        // Yes replaces it; the next save has nothing to ask.
        testenv::messages().clear();
        testenv::messages().setNextAnswers({mb::Yes});
        SaveFamily(family());
        EXPECT_EQ(testenv::messages().requests().size(), 1);
        EXPECT_TRUE(family().saved);
        EXPECT_NE(bytesOf(mine), theirs);
        addPerson(QStringLiteral("OMEGA"));
        testenv::messages().clear();
        SaveFamily(family());
        EXPECT_TRUE(testenv::messages().requests().isEmpty());
        EXPECT_TRUE(family().saved);
    }
}

TEST_F(FileCommands, ExitAsksBeforeReplacingAChangedFileAndNamesWhyASaveFailed) {
    const QString mine = doc(QStringLiteral("A.tvk"));
    makeFamilyFile(mine, {QStringLiteral("ANN")});
    open(mine);
    addPerson(QStringLiteral("ALPHA"));
    ASSERT_TRUE(testfiles::writeBytes(mine, QByteArray("another program's")));

    // Save at the exit question, then No to replacing it: the save did not
    // happen, so the exit asks whether to leave without saving.
    testenv::messages().setNextAnswers({mb::Yes, mb::No, mb::No});
    EXPECT_TRUE(AskToSaveBeforeExit(family()));
    ASSERT_EQ(testenv::messages().requests().size(), 3);
    EXPECT_EQ(testenv::messages().requests()[1].text, ChangedOnDiskQuestion(mine));
    EXPECT_TRUE(testenv::messages().requests()[2].text.startsWith(
        QStringLiteral("You haven't successfully saved your family records. ")));
    EXPECT_EQ(bytesOf(mine), "another program's");

    // A file that may not be written: the reason comes before that question.
    ASSERT_EQ(::chmod(QFile::encodeName(mine).constData(), 0444), 0);
    family().filesOnDisk.clear();
    testenv::messages().clear();
    testenv::messages().setNextAnswers({mb::Yes, mb::OK, mb::No});
    EXPECT_TRUE(AskToSaveBeforeExit(family()));
    ASSERT_EQ(testenv::messages().requests().size(), 3);
    EXPECT_TRUE(testenv::messages().requests()[1].text.contains(filewriter::ReadOnlyFileReason));
    EXPECT_TRUE(testenv::messages().requests()[1].text.contains(mine));
    EXPECT_EQ(bytesOf(mine), "another program's");
    EXPECT_FALSE(family().saved);
}

// Staying after the exit question (its Cancel, or a Save As cancelled) is
// the end of closing: no reminder follows, however due.
TEST_F(FileCommands, StayingAtTheExitQuestionAsksNothingMore) {
    sysclock::setFixedNow(QDateTime(QDate(2026, 6, 1), QTime(12, 0)));
    ASSERT_TRUE(settings::write(settings::AskUpdate, 0));
    ASSERT_TRUE(settings::write(settings::LastBackupDate, QString()));
    struct Case {
        const char* name;
        QList<int> answers;
        bool saveAsShown;
    } cases[] = {
        {"Cancel", {mb::Cancel}, false},
        {"Yes, then Save As cancelled", {mb::Yes}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testfamily::write(family(), {{1, QStringLiteral("ANN")}}, {{1, 0, 0, {1}}});
        addPerson(QStringLiteral("NEW"));
        family().filePath.clear();
        testenv::messages().clear();
        testenv::messages().setNextAnswers(c.answers);
        if (c.saveAsShown) dialogs.addFileCancel();
        // A script without steps fails on any window shown: the upgrade
        // reminder is due.
        testmodal::ModalScript script;
        bool stays = false;
        script.run([&] { stays = RunClosingSteps(family()); });
        EXPECT_TRUE(stays);
        ASSERT_EQ(testenv::messages().requests().size(), 1);
        EXPECT_TRUE(testenv::messages().requests()[0].text.contains("Do you wish to save them?"));
        EXPECT_FALSE(family().saved);
    }
}

// A key as the window system delivers it: to the focused control of the
// window (the window itself when none has the focus), in the same storage
// as the key before it, with a time stamp of its own.
void keyFromTheWindowSystem(QWidget* window, Qt::Key key, quint64 time) {
    static std::optional<QKeyEvent> event;
    QWidget* to = window->focusWidget() ? window->focusWidget() : window;
    for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
        event.emplace(type, key, Qt::NoModifier);
        event->setTimestamp(time);
        QSpontaneKeyEvent::setSpontaneous(&*event);
        QApplication::sendEvent(to, &*event);
    }
}

// After Save As the letter keys and Enter work in the family view again at
// once: the dialog and the save that disabled the window give the focus
// back, and a key that reaches the window itself is no repeat of the last
// one because it comes in the same storage.
TEST_F(FileCommands, EnterOpensTheSelectedPersonRightAfterSaveAs) {
    const QString seed = doc(QStringLiteral("seed.tvk"));
    makeFamilyFile(seed, {QStringLiteral("ANN")});
    open(seed);
    MainWindow& w = theMainWindow();
    testinput::showActive(&w);
    ActivateMainWindow(family());
    // The control that the window focused of itself.
    QWidget* focused = w.focusWidget();
    ASSERT_NE(focused, nullptr);
    quint64 time = 1000;
    keyFromTheWindowSystem(&w, Qt::Key_Q, ++time);  // no command: nothing happens

    struct Case {
        const char* name;
        bool focusLostElsewhere;
    } cases[] = {{"focus given back", false}, {"focus on nothing", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dialogs.addFileAnswer(doc(QStringLiteral("saved.tvk")));
        MenuItem(QStringLiteral("mnuSaveAs"))->trigger();
        ASSERT_EQ(family().filePath, doc(QStringLiteral("saved.tvk")));
        EXPECT_EQ(w.focusWidget(), focused);
        if (c.focusLostElsewhere) focused->clearFocus();
        int editors = 0;
        testmodal::ModalScript script;
        script.on<PersonEditor>([&](PersonEditor* editor) {
            ++editors;
            editor->hide();
        });
        script.run([&] { keyFromTheWindowSystem(&w, Qt::Key_Return, ++time); });
        EXPECT_EQ(editors, 1);
        focused->setFocus();
    }
}

TEST_F(FileCommands, PrinterSetupAsksForThePrinterOnly) {
    dialogs.addPrintAnswer(PrintDialogResult{});  // cancelled
    MenuItem(QStringLiteral("mnuPrinterSetup"))->trigger();
    ASSERT_EQ(dialogs.kinds(), QList<ScriptedDialogService::Kind>{ScriptedDialogService::PrinterSetup});
    EXPECT_EQ(dialogs.printRequests().first().flags, cdl::PDPrintSetup);
}

TEST_F(FileCommands, UpgradeOpensOnlyAWebAddressAfterOk) {
    QList<QUrl> opened;
    setUrlOpener([&](const QUrl& u) {
        opened.append(u);
        return true;
    });
    struct Case {
        const char* setting;
        int answer;
        const char* opens;
    };
    const Case cases[] = {
        {"https://www.torvak.example/upgrade/", mb::OK, "https://www.torvak.example/upgrade/16306.htm"},
        {"https://www.torvak.example/upgrade/", mb::Cancel, nullptr},
        {"file:///etc/upgrade/", mb::OK, nullptr},
        {"", mb::OK, nullptr},
    };
    for (const Case& c : cases) {
        opened.clear();
        testenv::messages().clear();
        WriteIniString(QStringLiteral("Web"), QStringLiteral("UpgradePage"), QString::fromUtf8(c.setting));
        testenv::messages().setNextAnswers({c.answer});

        OfferUpgrade();

        const MessageRequest& q = testenv::messages().requests().first();
        EXPECT_EQ(q.title, QStringLiteral("Upgrade Torvak Family Tree."));
        EXPECT_EQ(q.style, mb::OKCancel | mb::Information);
        if (c.opens) {
            ASSERT_EQ(opened.size(), 1) << c.setting;
            EXPECT_EQ(opened.first().toString(), QString::fromUtf8(c.opens));
        } else {
            EXPECT_TRUE(opened.isEmpty()) << c.setting;
        }
    }
}

}  // namespace
