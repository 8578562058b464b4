// One level of undo as copies of the working files.

#include <map>

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "database/filesubs.h"
#include "database/names.h"
#include "database/undo.h"
#include "database/vars.h"
#include "platform/core/messagebox.h"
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

void writeNotesFile(const QByteArray& data) {
    ASSERT_TRUE(testfiles::writeBytes(DataPath + files::Notes, data));
}

}  // namespace

TEST(Undo, RestoreBringsBackTheStateOfTheLastUndoPoint) {
    testfamily::WorkFolder work;
    RecordingHooks hooks;
    testfamily::write({{1, "Ann", "Smith", "F"}}, {{1, 0, 0, {1}}});
    ASSERT_TRUE(SaveUndoPoint(DataPath, QStringLiteral("Undo editing of Ann Smith")));

    // The second state: a couple and a note.
    testfamily::write({{1, "Ann", "Smith", "F"}, {2, "Bob", "Brown", "M"}},
                      {{1, 0, 0, {1}}, {2, 0, 0, {2}}, {3, 2, 1, {}, false, false, "1 May 1950", "Leeds"}});
    writeNotesFile(QByteArray(48, 'n'));
    const std::map<QString, QByteArray> second = workingFiles(work);
    const std::vector<MarriageRecord> secondTable(MarIdx.begin(), MarIdx.begin() + 4);
    SelectedRec.PerNum = 2;
    ASSERT_TRUE(SaveUndoPoint(DataPath, QStringLiteral("Undo disconnection of Bob Brown")));
    EXPECT_EQ(Config.CurrentPerson, 2);

    // A later change that took no undo point of its own.
    testfamily::write({{1, "Zed", "Other", "M"}}, {{1, 0, 0, {1}}});
    QFile::remove(DataPath + files::Notes);
    Saved = true;

    ASSERT_TRUE(RestoreUndo(DataPath));
    std::map<QString, QByteArray> restored = workingFiles(work);
    // The configuration comes back with the person shown at the undo point.
    ConfigRecord cfg = ConfigRecord::decode(second.at(files::Config).constData());
    cfg.CurrentPerson = 2;
    EXPECT_EQ(restored[files::Config], cfg.encode());
    restored.erase(files::Config);
    std::map<QString, QByteArray> expected = second;
    expected.erase(files::Config);
    EXPECT_EQ(restored, expected);

    EXPECT_EQ(Config.PersonCount, 2);
    EXPECT_EQ(Config.MarriageCount, 3);
    EXPECT_EQ(Config.CurrentPerson, 2);
    EXPECT_EQ(std::vector<MarriageRecord>(MarIdx.begin(), MarIdx.begin() + 4), secondTable);
    EXPECT_FALSE(Saved);
    EXPECT_EQ(hooks.undoDescriptions,
              (QStringList{"Undo editing of Ann Smith", "Undo disconnection of Bob Brown"}));
    EXPECT_EQ(hooks.setVarsCalls, QList<bool>{false});
    EXPECT_GE(hooks.saveEnabled, 1);
    EXPECT_EQ(hooks.redraws, 1);
}

TEST(Undo, FileMissingAtTheUndoPointIsMissingAfterTheRestore) {
    testfamily::WorkFolder work;
    testfamily::write({{1, "Ann", "Smith", "F"}}, {{1, 0, 0, {1}}});
    writeNotesFile(QByteArray(48, 'n'));
    ASSERT_TRUE(SaveUndoPoint(DataPath, QString()));
    // The next undo point has no notes file: the older copy must not come back.
    QFile::remove(DataPath + files::Notes);
    ASSERT_TRUE(SaveUndoPoint(DataPath, QString()));
    EXPECT_FALSE(QFile::exists(DataPath + files::UndoNotes));
    writeNotesFile(QByteArray(96, 'm'));

    ASSERT_TRUE(RestoreUndo(DataPath));
    EXPECT_FALSE(QFile::exists(DataPath + files::Notes));
    EXPECT_EQ(testfamily::personOnDisk(1).GivenNames.str().trimmed(), QStringLiteral("Ann"));
}

TEST(Undo, MissingOrUnreadableUndoSetRestoresNothing) {
    testfamily::WorkFolder work;
    RecordingHooks hooks;
    testfamily::write({{1, "Ann", "Smith", "F"}}, {{1, 0, 0, {1}}});
    const std::map<QString, QByteArray> before = workingFiles(work);
    EXPECT_FALSE(RestoreUndo(DataPath));
    EXPECT_EQ(workingFiles(work), before);

    // An undo point of another family whose last copy cannot be read.
    testfamily::write({{1, "Zed", "Other", "M"}, {2, "Bo", "Other", "M"}}, {{1, 0, 0, {1, 2}}});
    ASSERT_TRUE(SaveUndoPoint(DataPath, QString()));
    testfamily::write({{1, "Ann", "Smith", "F"}}, {{1, 0, 0, {1}}});
    QFile::remove(DataPath + files::UndoNotes);
    ASSERT_TRUE(QDir(DataPath).mkdir(files::UndoNotes));
    EXPECT_FALSE(RestoreUndo(DataPath));
    EXPECT_EQ(workingFiles(work), before);

    EXPECT_TRUE(Saved);
    EXPECT_EQ(hooks.redraws, 0);
}

TEST(Undo, AFailedCopyLeavesNoUndoSetAndTellsTheUser) {
    testfamily::WorkFolder work;
    RecordingHooks hooks;
    testfamily::write({{1, "Ann", "Smith", "F"}}, {{1, 0, 0, {1}}});
    writeNotesFile(QByteArray(48, 'n'));
    ASSERT_TRUE(SaveUndoPoint(DataPath, QStringLiteral("Undo editing of Ann Smith")));

    // The marriage file cannot be read: its copy fails after the
    // configuration and person copies of the new point were made.
    testfamily::write({{1, "Zed", "Other", "M"}}, {{1, 0, 0, {1}}});
    ASSERT_TRUE(QFile::remove(DataPath + files::Marriage));
    ASSERT_TRUE(QDir(DataPath).mkdir(files::Marriage));
    testenv::messages().addAnswer(mb::OK);
    EXPECT_FALSE(SaveUndoPoint(DataPath, QStringLiteral("Undo editing of Zed Other")));

    for (const QString& copy : {files::UndoConfig, files::UndoPerson, files::UndoMarriage,
                                files::UndoMarriageDetail, files::UndoNotes})
        EXPECT_FALSE(QFile::exists(DataPath + copy)) << copy.toStdString();
    EXPECT_EQ(hooks.undoDescriptions, QStringList{"Undo editing of Ann Smith"});
    EXPECT_EQ(hooks.undoCleared, 1);
    ASSERT_EQ(testenv::messages().requests().size(), 1);
    EXPECT_EQ(testenv::messages().requests()[0].title, QStringLiteral("Undo"));
    EXPECT_EQ(testenv::messages().requests()[0].icon(), mb::Exclamation);
    EXPECT_FALSE(RestoreUndo(DataPath));
    EXPECT_EQ(testfamily::personOnDisk(1).GivenNames.str().trimmed(), QStringLiteral("Zed"));
}

TEST(Undo, WithoutAWorkingFolderNoUndoPointIsMade) {
    testfamily::WorkFolder work;
    RecordingHooks hooks;
    testfamily::write({{1, "Ann", "Smith", "F"}}, {{1, 0, 0, {1}}});
    const QString folder = DataPath;
    DataPath.clear();
    testenv::messages().addAnswer(mb::OK);
    EXPECT_FALSE(SaveUndoPoint(folder, QString()));
    EXPECT_FALSE(RestoreUndo(QString()));
    EXPECT_FALSE(QFile::exists(folder + files::UndoConfig));
    EXPECT_EQ(hooks.undoCleared, 1);
}
