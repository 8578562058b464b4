// One level of undo as copies of the working files.

#include <map>

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "database/names.h"
#include "database/openfamily.h"
#include "database/recordhelpers.h"
#include "database/roadguard.h"
#include "database/undo.h"
#include "platform/core/messagebox.h"
#include "support/failingwriter.h"
#include "support/family.h"
#include "support/files.h"
#include "support/recordinghooks.h"
#include "support/testenv.h"

using testfamily::kWorkingFiles;

namespace {

std::map<QString, QByteArray> workingFiles(const testfamily::WorkFolder& work) {
    std::map<QString, QByteArray> m;
    for (const QString& f : kWorkingFiles) m[f] = work.bytes(f);
    return m;
}

void writeNotesFile(const OpenFamily& family, const QByteArray& data) {
    ASSERT_TRUE(testfiles::writeBytes(family.folder + files::Notes, data));
}

}  // namespace

TEST(Undo, RestoreBringsBackTheStateOfTheLastUndoPoint) {
    testfamily::WorkFolder work;
    OpenFamily& family = work.family();
    RecordingHooks hooks;
    testfamily::write(family, {{1, "Ann", "Smith", "F"}}, {{1, 0, 0, {1}}});
    ASSERT_TRUE(SaveUndoPoint(family, QStringLiteral("Undo editing of Ann Smith")));

    // The second state: a couple and a note.
    testfamily::write(family, {{1, "Ann", "Smith", "F"}, {2, "Bob", "Brown", "M"}},
                      {{1, 0, 0, {1}}, {2, 0, 0, {2}}, {3, 2, 1, {}, false, false, "1 May 1950", "Leeds"}});
    writeNotesFile(family, QByteArray(48, 'n'));
    const std::map<QString, QByteArray> second = workingFiles(work);
    const std::vector<MarriageRecord> secondTable(family.marriages.begin(), family.marriages.begin() + 4);
    family.selected.PerNum = 2;
    ASSERT_TRUE(SaveUndoPoint(family, QStringLiteral("Undo disconnection of Bob Brown")));
    EXPECT_EQ(family.config.CurrentPerson, 2);

    // A later change that took no undo point of its own.
    testfamily::write(family, {{1, "Zed", "Other", "M"}}, {{1, 0, 0, {1}}});
    QFile::remove(family.folder + files::Notes);
    family.saved = true;

    ASSERT_TRUE(RestoreUndo(family));
    std::map<QString, QByteArray> restored = workingFiles(work);
    // The configuration comes back with the person shown at the undo point.
    ConfigRecord cfg = ConfigRecord::decode(second.at(files::Config).constData());
    cfg.CurrentPerson = 2;
    EXPECT_EQ(restored[files::Config], cfg.encode());
    restored.erase(files::Config);
    std::map<QString, QByteArray> expected = second;
    expected.erase(files::Config);
    EXPECT_EQ(restored, expected);

    EXPECT_EQ(family.config.PersonCount, 2);
    EXPECT_EQ(family.config.MarriageCount, 3);
    EXPECT_EQ(family.config.CurrentPerson, 2);
    EXPECT_EQ(std::vector<MarriageRecord>(family.marriages.begin(), family.marriages.begin() + 4),
              secondTable);
    EXPECT_FALSE(family.saved);
    EXPECT_EQ(hooks.undoDescriptions,
              (QStringList{"Undo editing of Ann Smith", "Undo disconnection of Bob Brown"}));
    EXPECT_EQ(hooks.unchangedSinceBackupCalls, QList<bool>{false});
    EXPECT_GE(hooks.saveEnabled, 1);
    EXPECT_EQ(hooks.redraws, 1);
}

TEST(Undo, FileMissingAtTheUndoPointIsMissingAfterTheRestore) {
    testfamily::WorkFolder work;
    OpenFamily& family = work.family();
    testfamily::write(family, {{1, "Ann", "Smith", "F"}}, {{1, 0, 0, {1}}});
    writeNotesFile(family, QByteArray(48, 'n'));
    ASSERT_TRUE(SaveUndoPoint(family, QString()));
    // The next undo point has no notes file: the older copy must not come back.
    QFile::remove(family.folder + files::Notes);
    ASSERT_TRUE(SaveUndoPoint(family, QString()));
    EXPECT_FALSE(QFile::exists(family.folder + files::UndoNotes));
    writeNotesFile(family, QByteArray(96, 'm'));

    ASSERT_TRUE(RestoreUndo(family));
    EXPECT_FALSE(QFile::exists(family.folder + files::Notes));
    EXPECT_EQ(testfamily::personOnDisk(family, 1).GivenNames.str().trimmed(), QStringLiteral("Ann"));
}

TEST(Undo, MissingOrUnreadableUndoSetRestoresNothing) {
    testfamily::WorkFolder work;
    OpenFamily& family = work.family();
    RecordingHooks hooks;
    testfamily::write(family, {{1, "Ann", "Smith", "F"}}, {{1, 0, 0, {1}}});
    const std::map<QString, QByteArray> before = workingFiles(work);
    EXPECT_FALSE(RestoreUndo(family));
    EXPECT_EQ(workingFiles(work), before);

    // An undo point of another family whose last copy cannot be read.
    testfamily::write(family, {{1, "Zed", "Other", "M"}, {2, "Bo", "Other", "M"}}, {{1, 0, 0, {1, 2}}});
    ASSERT_TRUE(SaveUndoPoint(family, QString()));
    testfamily::write(family, {{1, "Ann", "Smith", "F"}}, {{1, 0, 0, {1}}});
    QFile::remove(family.folder + files::UndoNotes);
    ASSERT_TRUE(QDir(family.folder).mkdir(files::UndoNotes));
    EXPECT_FALSE(RestoreUndo(family));
    EXPECT_EQ(workingFiles(work), before);

    EXPECT_TRUE(family.saved);
    EXPECT_EQ(hooks.redraws, 0);
}

// The files are restored but cannot be read back (an undo set whose
// marriage file was missing while its counts name marriages): the family
// has changed on disk, so the message must not say that nothing has.
TEST(Undo, ARestoredSetThatCannotBeReadBackIsNotCalledUnchanged) {
    testfamily::WorkFolder work;
    OpenFamily& family = work.family();
    RecordingHooks hooks;
    testfamily::write(family, {{1, "Ann", "Smith", "F"}}, {{1, 0, 0, {1}}});
    ASSERT_TRUE(SaveUndoPoint(family, QString()));
    ASSERT_TRUE(QFile::remove(family.folder + files::UndoMarriage));
    testfamily::write(family, {{1, "Zed", "Other", "M"}}, {{1, 0, 0, {1}}});
    family.saved = true;

    const FileResult restored = RestoreUndo(family);
    ASSERT_FALSE(restored);
    EXPECT_FALSE(FileFailureMessage(restored.failure()).contains(QStringLiteral("Nothing has been changed")));
    EXPECT_FALSE(family.workingFilesDamage.isEmpty());
    EXPECT_FALSE(family.saved);
}

TEST(Undo, AFailedCopyKeepsTheUndoSetBeforeWholeAndSaysWhy) {
    testfamily::WorkFolder work;
    OpenFamily& family = work.family();
    RecordingHooks hooks;
    testfamily::write(family, {{1, "Ann", "Smith", "F"}}, {{1, 0, 0, {1}}});
    writeNotesFile(family, QByteArray(48, 'n'));
    ASSERT_TRUE(SaveUndoPoint(family, QStringLiteral("Undo editing of Ann Smith")));
    std::map<QString, QByteArray> copies;
    for (const QString& copy : {files::UndoConfig, files::UndoPerson, files::UndoMarriage,
                                files::UndoMarriageDetail, files::UndoNotes})
        copies[copy] = work.bytes(copy);

    // The marriage file cannot be read: its copy fails after the
    // configuration and person copies of the new point were staged.
    testfamily::write(family, {{1, "Zed", "Other", "M"}}, {{1, 0, 0, {1}}});
    ASSERT_TRUE(QFile::remove(family.folder + files::Marriage));
    ASSERT_TRUE(QDir(family.folder).mkdir(files::Marriage));
    const FileResult copied = SaveUndoPoint(family, QStringLiteral("Undo editing of Zed Other"));
    ASSERT_FALSE(copied.ok());
    EXPECT_EQ(copied.failure().path, family.folder + files::Marriage);
    EXPECT_FALSE(copied.failure().reason.isEmpty());

    // The set of the earlier point, whole; the caller tells the user.
    for (const auto& [copy, bytes] : copies) EXPECT_EQ(work.bytes(copy), bytes) << copy.toStdString();
    EXPECT_EQ(hooks.undoDescriptions, QStringList{"Undo editing of Ann Smith"});
    EXPECT_TRUE(testenv::messages().requests().isEmpty());
    ASSERT_TRUE(QDir(family.folder).rmdir(files::Marriage));
    ASSERT_TRUE(RestoreUndo(family).ok());
    EXPECT_EQ(testfamily::personOnDisk(family, 1).GivenNames.str().trimmed(), QStringLiteral("Ann"));
}

TEST(Undo, WithoutAWorkingFolderNoUndoPointIsMade) {
    testfamily::WorkFolder work;
    OpenFamily& family = work.family();
    RecordingHooks hooks;
    testfamily::write(family, {{1, "Ann", "Smith", "F"}}, {{1, 0, 0, {1}}});
    const QString folder = family.folder;
    family.folder.clear();
    EXPECT_FALSE(SaveUndoPoint(family, QString()));
    EXPECT_FALSE(RestoreUndo(family));
    EXPECT_FALSE(QFile::exists(folder + files::UndoConfig));
    EXPECT_TRUE(hooks.undoDescriptions.isEmpty());
}

// Restoring is one working-set change: whichever write, sync or rename
// fails, the working files are wholly as they were, never part restored.
TEST(Undo, ARestoreWithAnyStepFailingLeavesTheWorkingFilesWhole) {
    testfamily::WorkFolder work;
    OpenFamily& family = work.family();
    RecordingHooks hooks;
    testfamily::write(family, {{1, "Ann", "Smith", "F"}, {2, "Bob", "Brown", "M"}}, {{1, 2, 1, {}}});
    writeNotesFile(family, QByteArray(48, 'n'));
    ASSERT_TRUE(SaveUndoPoint(family, QString()));
    const std::map<QString, QByteArray> undoPoint = workingFiles(work);
    testfamily::write(family, {{1, "Zed", "Other", "M"}}, {{1, 0, 0, {1}}});
    QFile::remove(family.folder + files::Notes);
    const std::map<QString, QByteArray> later = workingFiles(work);

    int steps = 0;
    for (int n = 1; steps == 0 || n <= steps; ++n) {
        SCOPED_TRACE(n);
        testfiles::FailingWriter disk;
        disk.failAt(n);
        const FileResult restored = RestoreUndo(family);
        if (restored.ok()) {
            // Past the last step: the count of steps is known.
            steps = n - 1;
            EXPECT_FALSE(disk.failed());
            break;
        }
        EXPECT_FALSE(restored.failure().putBackFailed);
        EXPECT_EQ(restored.failure().reason, testfiles::FailingWriter::brokenReason());
        EXPECT_EQ(workingFiles(work), later);
    }
    // Five files written and synced, four moved aside (the notes had gone)
    // and five moved in, and the folder synced.
    EXPECT_EQ(steps, 20);
    std::map<QString, QByteArray> restored = workingFiles(work);
    restored.erase(files::Config);
    std::map<QString, QByteArray> expected = undoPoint;
    expected.erase(files::Config);
    EXPECT_EQ(restored, expected);
    EXPECT_TRUE(family.workingFilesDamage.isEmpty());
}

// The undo copy reads each working file whole: when one cannot be read the
// message says it was that read, since it names no record.
TEST(SaveUndoPoint, AWorkingFileThatCannotBeReadIsToldAsTheUndoCopysRead) {
    testfamily::WorkFolder folder;
    OpenFamily& family = folder.family();
    testfamily::write(family, {{1, "John", "SMITH", "M"}}, {{1, 0, 0, {1}}});
    ASSERT_TRUE(QFile::remove(folder.file(files::Person)));
    ASSERT_TRUE(QDir(folder.path()).mkdir(files::Person));
    const FileResult copied = SaveUndoPoint(family, QStringLiteral("Undo editing of John"));
    ASSERT_FALSE(copied);
    EXPECT_EQ(copied.failure().step, writestep::ReadForUndo);
    EXPECT_EQ(copied.failure().record, 0);
    const QString message = FileFailureMessage(copied.failure());
    EXPECT_TRUE(message.startsWith(QStringLiteral("The family data could not be read from \"torvak.Per\"")))
        << message.toStdString();
    EXPECT_TRUE(message.contains(QStringLiteral(" (reading the whole file for the undo copy: ")))
        << message.toStdString();
    EXPECT_TRUE(message.endsWith(QStringLiteral("Nothing has been changed."))) << message.toStdString();
}
