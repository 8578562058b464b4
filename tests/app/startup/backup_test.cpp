// The backup window: the folder checks and questions, the save dialog, the
// extension fix, the [Backup] keys written only after a backup that worked.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "database/familyfileio.h"
#include "database/names.h"
#include "database/settingsfile.h"
#include "database/vars.h"
#include "platform/core/clock.h"
#include "platform/core/dialogservice.h"
#include "platform/core/messagebox.h"
#include "startup/backupwindow.h"
#include "support/failingwriter.h"
#include "support/family.h"
#include "support/files.h"
#include "support/recordinghooks.h"
#include "support/settingsfile.h"
#include "support/testenv.h"
#include "support/userinput.h"

namespace {

using testinput::click;
using testinput::retype;

// The [Backup] keys that only a backup that worked may write; Remind is not among them because it
// is written at each click of its box.
const char* const kAfterSuccess[] = {"CurBackupPath", "LastBackup", "LastBackupNumPer"};

class BackupTest : public ::testing::Test {
protected:
    void SetUp() override {
        QDir().mkpath(AppDataPath + files::SettingsFolder);
        OpenFamily& family = work.family();
        testfamily::write(family,
                          {{1, "Anna", "Berg", "F"}, {2, "Carl", "Berg", "M"}, {3, "Dora", "Berg", "F"}},
                          {{1, 0, 0, {1, 2, 3}}});
        // The first test expects LastBackupNumPer to be 2 with three people written and this count
        // set to 1.
        family.deletedCount = 1;
        // A fixed clock makes LastBackup predictable; TearDown clears it so later tests see the
        // real time.
        sysclock::setFixedNow(QDateTime(QDate(2026, 3, 4), QTime(9, 0)));
    }
    void TearDown() override { sysclock::clearFixedNow(); }

    // The window shown, with the folder typed into its box.
    std::unique_ptr<BackupWindow> open(const QString& folder = QString()) {
        auto backup = std::make_unique<BackupWindow>(work.family());
        backup->show();
        // A null folder leaves the box as the window filled it, for example from CurBackupPath; an
        // empty but non-null string is typed over it.
        if (!folder.isNull()) retype(backup->folderBox(), folder);
        return backup;
    }

    testfamily::WorkFolder work;
    // Records what the backup window asks of the main window: the state it sets and each
    // unchangedSinceBackup call.
    RecordingHooks window;
    // The shared scripted service; file and folder answers queued on it are used in order, one per
    // dialog.
    ScriptedDialogService& dialogs = testenv::dialogs();
};

TEST_F(BackupTest, ABackupToANewFolderWritesTheFileAndTheFourKeys) {
    const QString folder = work.path() + "backups/2026";
    auto backup = open(folder);
    // Ticking the box is what makes Remind read "1" at the end.
    click(backup->remindBox());
    dialogs.addFileAnswer(folder + "/My.Family.txt");
    // Create the folder: Yes; the extension: OK; the success notice: OK.
    testenv::messages().setNextAnswers({mb::Yes, mb::OK, mb::OK});
    // Set beforehand so the final check shows the backup returns the main window to Normal.
    window.state = MainWindowState::StartMode;
    click(backup->okButton());

    const auto& asked = testenv::messages().requests();
    // The queued answers are used in order: Yes to create the folder, OK to the renamed extension,
    // OK to the success notice.
    ASSERT_EQ(asked.size(), 3);
    EXPECT_EQ(asked[0].text,
              "The Folder: \r\n" + folder + "\r\nwas not found. \r\n  \r\nDo you want to create it?");
    EXPECT_EQ(asked[0].title, "Backup Path");
    // Only the last extension is replaced, and the message names the new name.
    EXPECT_EQ(asked[1].text,
              "The file name My.Family.txt with the \r\nextension .txt is not valid. \r\n"
              "It will be changed to My.Family.Tvk. \r\nPress OK to continue.");
    EXPECT_EQ(asked[1].title, "Backup Family File");
    EXPECT_EQ(asked[2].text, "Your backup was successful.\r\n");
    // The file exists only under the corrected name; the name chosen in the dialog is never
    // written.
    EXPECT_TRUE(QFileInfo::exists(folder + "/My.Family.Tvk"));
    EXPECT_FALSE(QFileInfo::exists(folder + "/My.Family.txt"));

    const FileDialogRequest& save = dialogs.fileRequests()[0];
    EXPECT_EQ(save.title, "Backup Family File As");
    EXPECT_EQ(save.filter, "Torvak Family Tree Files (*.tvk)|*.tvk|");
    EXPECT_EQ(save.defaultExt, "tvk");
    EXPECT_EQ(save.flags, 34830);
    EXPECT_EQ(save.initialDir, folder);
    EXPECT_EQ(save.fileName, "My Family Backup.tvk");

    EXPECT_EQ(GetIniString("Backup", "Remind"), "1");
    EXPECT_EQ(GetIniString("Backup", "CurBackupPath"), folder);
    EXPECT_EQ(GetIniString("Backup", "LastBackup"), "20260304");
    EXPECT_EQ(GetIniString("Backup", "LastBackupNumPer"), "2");
    // One call, with true, made only after the file was written.
    EXPECT_EQ(window.unchangedSinceBackupCalls, QList<bool>{true});
    EXPECT_EQ(window.state, MainWindowState::Normal);
    EXPECT_EQ(backup->result(), QDialog::Accepted);
}

TEST_F(BackupTest, ABackupThatCannotBeWrittenSaysWhyAndWritesOnlyTheReminder) {
    // A name taken by a folder cannot become the backup file; the writer has
    // no word for that, so the failure names the file. A disk with no room
    // (the kernel's own folders) gets the writer's explanation first.
    const QString taken = work.path() + "taken";
    // A folder with the backup's file name inside "taken", so the write there cannot make a file.
    ASSERT_TRUE(QDir().mkpath(taken + "/Anna.tvk"));
    struct Case {
        QString folder;
        int messages;
        bool namesFile;
    } cases[] = {{taken, 1, true}, {QStringLiteral("/proc/sys"), 2, false}};
    for (const Case& c : cases) {
        testenv::messages().clear();
        dialogs.clear();
        work.family().filePath = "/home/u/Anna.tvk";
        // Preset values let the test show that Remind changes at the click while CurBackupPath
        // keeps its old value after a failure.
        WriteIniString("Backup", "CurBackupPath", "/old/place");
        WriteIniString("Backup", "Remind", "0");
        auto backup = open(c.folder);
        click(backup->remindBox());
        EXPECT_EQ(GetIniString("Backup", "Remind"), "1");  // at once, at every click
        dialogs.addFileAnswer(c.folder + "/Anna.tvk");
        // One OK per expected box: one for the taken name, two for /proc/sys.
        testenv::messages().setNextAnswers(QList<int>(c.messages, mb::OK));
        click(backup->okButton());

        EXPECT_EQ(dialogs.fileRequests()[0].fileName, "Anna.tvk");
        const auto& asked = testenv::messages().requests();
        ASSERT_EQ(asked.size(), c.messages) << c.folder.toStdString();
        EXPECT_TRUE(asked.last().text.startsWith("Your Torvak Family Tree records file backup failed."));
        // Only the taken-folder case names the file in the failure text.
        EXPECT_EQ(asked.last().text.contains(c.folder + "/Anna.tvk"), c.namesFile);
        EXPECT_EQ(asked.last().style, mb::OKOnly | mb::Critical);
        EXPECT_EQ(GetIniString("Backup", "CurBackupPath"), "/old/place");
        EXPECT_EQ(GetIniString("Backup", "LastBackup"), "");
        EXPECT_EQ(GetIniString("Backup", "LastBackupNumPer"), "");
        EXPECT_TRUE(window.unchangedSinceBackupCalls.isEmpty());
        EXPECT_EQ(window.state, MainWindowState::Normal);
        // The window closes even though the backup failed.
        EXPECT_FALSE(backup->isVisible());
    }
    // The folder standing in the file's way is still a folder afterwards.
    EXPECT_TRUE(QFileInfo(taken + "/Anna.tvk").isDir());
}

TEST_F(BackupTest, AFailedBackupLeavesTheOldBackupAsItWas) {
    const QString old = work.path() + "fam.tvk";
    ASSERT_TRUE(testfiles::writeBytes(old, "the old backup"));
    auto backup = open(work.path());
    dialogs.addFileAnswer(old);
    {
        testfiles::FailingWriter disk;
        // The writer refuses after 100 bytes while this scope lasts; it ends before the checks, so
        // they read the disk without the limit.
        disk.limitBytes(100);
        // The writer's report of the full disk, then the failure.
        testenv::messages().setNextAnswers({mb::OK, mb::OK});
        click(backup->okButton());
    }
    ASSERT_EQ(testenv::messages().requests().size(), 2);
    EXPECT_EQ(testenv::messages().requests()[1].text, "Your Torvak Family Tree records file backup failed.");
    // The old backup keeps its bytes although the same path was chosen.
    EXPECT_EQ(testfiles::bytesOf(old), QByteArray("the old backup"));
    EXPECT_EQ(GetIniString("Backup", "LastBackup"), "");
}

TEST_F(BackupTest, FirstUseExplainsAndAnEmptyFolderIsAskedFor) {
    struct Case {
        QList<int> answers;
        bool open;
    } cases[] = {
        {{mb::OK}, true},                // back to the box
        {{mb::Cancel, mb::Yes}, false},  // cancel the backup
    };
    for (const Case& c : cases) {
        testenv::messages().clear();
        auto backup = open();
        EXPECT_TRUE(backup->instructionsLabel()->text().startsWith(
            "Please select a drive and folder to store your backup file to.\r\n\r\n"));
        testenv::messages().setNextAnswers(c.answers);
        click(backup->okButton());
        const auto& asked = testenv::messages().requests();
        EXPECT_EQ(asked[0].text, "You need to enter a drive and folder to store the backup file into.");
        EXPECT_EQ(asked[0].title, "Configure Backup Path");
        if (!c.open) {
            EXPECT_EQ(asked[1].text, "Do you wish wish to cancel the backup?");
        }
        EXPECT_EQ(backup->isVisible(), c.open);
        // An empty folder is caught before any save dialog is asked for.
        EXPECT_TRUE(dialogs.fileRequests().isEmpty());
    }
    for (const char* key : kAfterSuccess) EXPECT_EQ(GetIniString("Backup", key), "") << key;
}

TEST_F(BackupTest, AnInvalidFolderIsRefusedAndCancelInTheSaveDialogComesBack) {
    // A folder typed as a bare "backups" is refused with one box before any save dialog.
    auto backup = open("backups");
    testenv::messages().setNextAnswers({mb::OK});
    click(backup->okButton());
    ASSERT_EQ(testenv::messages().requests().size(), 1);
    EXPECT_EQ(testenv::messages().requests()[0].text, "The path name you entered is invalid.");
    EXPECT_TRUE(dialogs.fileRequests().isEmpty());

    retype(backup->folderBox(), work.path());
    // Typing a usable folder changes the instructions back to the prompt that asks for a folder.
    EXPECT_EQ(backup->instructionsLabel()->text().left(10), "Please sel");
    dialogs.addFileCancel();
    click(backup->okButton());
    EXPECT_EQ(dialogs.fileRequests().size(), 1);
    // Cancel in the save dialog keeps the window open and writes none of the success keys.
    EXPECT_TRUE(backup->isVisible());
    for (const char* key : kAfterSuccess) EXPECT_EQ(GetIniString("Backup", key), "") << key;
}

TEST_F(BackupTest, SelectPutsTheChosenFolderInTheBoxAndCancelChangesNothing) {
    WriteIniString("Backup", "CurBackupPath", "/backups");
    auto backup = open();
    EXPECT_EQ(backup->folderBox()->text(), "/backups");
    EXPECT_TRUE(backup->instructionsLabel()->text().startsWith(" Click 'OK' to back up"));
    // Two queued answers for two clicks: the first, Cancel, leaves the box unchanged; the second
    // fills it.
    dialogs.addFolderCancel();
    dialogs.addFolderAnswer("/media/usb");
    click(backup->selectFolderButton());
    EXPECT_EQ(backup->folderBox()->text(), "/backups");
    click(backup->selectFolderButton());
    EXPECT_EQ(backup->folderBox()->text(), "/media/usb");
    EXPECT_EQ(dialogs.folderRequests()[0].title, "Select the folder where you wish to store your backup.");
    EXPECT_EQ(dialogs.folderRequests()[0].flags, cdl::BIFReturnOnlyFsDirs);
}

// A folder whose name Windows-1252 cannot write (chosen with Select) is
// offered again as it is, after the settings have been read anew.
TEST_F(BackupTest, AFolderOfAnyNameIsOfferedAgainUnchanged) {
    // The folder name is built from escapes so that it holds letters outside Windows-1252.
    const QString folder =
        work.path() + QStringLiteral("\u0414\u043e\u043a\u0443\u043c\u0435\u043d\u0442\u044b");
    ASSERT_TRUE(QDir().mkpath(folder));
    {
        auto backup = open();
        dialogs.addFolderAnswer(folder);
        click(backup->selectFolderButton());
        dialogs.addFileAnswer(folder + "/Anna.tvk");
        testenv::messages().setNextAnswers({mb::OK});
        click(backup->okButton());
        ASSERT_EQ(testenv::messages().requests().size(), 1);
        EXPECT_EQ(testenv::messages().requests()[0].text, "Your backup was successful.\r\n");
    }
    EXPECT_TRUE(QFileInfo::exists(folder + "/Anna.tvk"));
    // A new window reads the settings again and shows the stored folder exactly as written.
    auto again = open();
    EXPECT_EQ(again->folderBox()->text(), folder);
}

// The save dialog's service, noting whether the backup window was on screen
// while it was asked.
class WatchingDialogs : public ScriptedDialogService {
public:
    QWidget* watched = nullptr;
    QList<bool> shownWhileAsked;
    // Notes whether the watched window is visible at the moment each save dialog is asked for,
    // then answers from the script as usual.
    FileDialogResult saveFile(const FileDialogRequest& request) override {
        shownWhileAsked.append(watched && watched->isVisible());
        return ScriptedDialogService::saveFile(request);
    }
};

TEST_F(BackupTest, TheWindowHidesForTheSaveDialogAndComesBackWhenNothingWasWritten) {
    struct Case {
        const char* name;
        QString chosen;  // empty: Cancel
        QList<int> answers;
        bool shownAfter;
    };
    // Cancel and a refused extension both bring the window back; only a backup that was written
    // leaves it closed.
    const Case cases[] = {
        {"cancel", QString(), {}, true},
        {"extension refused", work.path() + "copy.txt", {mb::Cancel}, true},
        {"written", work.path() + "copy.tvk", {mb::OK}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WatchingDialogs seen;
        // The watching service is in place only for this case; the shared one is put back before
        // the checks.
        setDialogService(&seen);
        auto backup = open(work.path());
        // Set after open() because the window does not exist until then, and the save dialog comes
        // only at the OK click.
        seen.watched = backup.get();
        if (c.chosen.isEmpty())
            seen.addFileCancel();
        else
            seen.addFileAnswer(c.chosen);
        testenv::messages().setNextAnswers(c.answers);
        click(backup->okButton());
        setDialogService(&testenv::dialogs());
        // Exactly one save dialog per case, and the window was hidden while it was asked.
        EXPECT_EQ(seen.shownWhileAsked, QList<bool>{false});
        EXPECT_EQ(backup->isVisible(), c.shownAfter);
    }
}

}  // namespace
