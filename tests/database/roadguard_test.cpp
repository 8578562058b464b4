#include "database/roadguard.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <stdexcept>

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include "database/connectrecords.h"
#include "database/familyfileio.h"
#include "database/names.h"
#include "database/notes.h"
#include "database/openfamily.h"
#include "database/recordhelpers.h"
#include "database/relationshipchanges.h"
#include "database/roadrecords.h"
#include "database/runfolder.h"
#include "database/undo.h"
#include "database/workingfiles.h"
#include "platform/core/messagebox.h"
#include "support/failingwriter.h"
#include "support/family.h"
#include "support/recordinghooks.h"
#include "support/testenv.h"

namespace {

class RoadGuardTest : public ::testing::Test {
protected:
    void SetUp() override {
        testfamily::write(family, {{1, "Ann", "Smith", "F"}, {2, "Bob", "Brown", "M"}}, {{1, 2, 1, {}}});
        ASSERT_TRUE(SaveUndoPoint(family, QStringLiteral("Undo the last change")).ok());
        family.saved = true;
    }
    QByteArray person() const { return folder.bytes(files::Person); }
    // The working files and the undo set, as the road may change them.
    QList<QByteArray> everyFile() const {
        QList<QByteArray> all;
        for (const QString* name : {&files::Config, &files::Person, &files::Marriage, &files::MarriageDetail,
                                    &files::Notes, &files::UndoConfig, &files::UndoPerson,
                                    &files::UndoMarriage, &files::UndoMarriageDetail, &files::UndoNotes})
            all.append(folder.bytes(*name));
        return all;
    }
    QStringList hiddenFiles() const {
        return QDir(family.folder).entryList(QDir::Files | QDir::Hidden).filter(QRegularExpression("^\\."));
    }
    // The given name of person n in the family file at path.
    static QString givenNameSaved(const QString& path, int n) {
        testfamily::WorkFolder reader;
        if (!LoadFamilyFile(reader.family(), path)) return QStringLiteral("(not loaded)");
        return PersonToWriteBack(reader.family(), n).shown().GivenNames.str().trimmed();
    }
    QByteArray undoPerson() const { return folder.bytes(files::UndoPerson); }

    testfamily::WorkFolder folder;
    OpenFamily& family = folder.family();
    RecordingHooks hooks;
};

// Writes person 1 renamed, then marriage 1 with a child, in one road.
void renamePerson(OpenFamily& family, int n, const char* given) {
    PersonRecord p = PersonToWriteBack(family, n).shown();
    p.GivenNames = QString::fromLatin1(given);
    ASSERT_TRUE(WritePersonRecord(family, p));
}

void changeTwoRecords(OpenFamily& family) {
    PersonRecord ann = PersonToWriteBack(family, 1).shown();
    ann.GivenNames = QStringLiteral("Anne");
    if (!WritePersonRecord(family, ann)) return;
    MarriageRecord r = family.marriages[1];
    r.NumKids = 1;
    r.Kids[0] = 2;
    family.config.MarriageCount = 9;
    static_cast<void>(WriteMarriage(family, 1, r));
}

TEST_F(RoadGuardTest, AFailedWriteAnywhereInANestedRoadPutsBackAllAndTheRoadsEndSaysWhy) {
    const QByteArray personBefore = person();
    const QByteArray marriageBefore = folder.bytes(files::Marriage);
    const QByteArray undoBefore = undoPerson();
    const ConfigRecord config = family.config;
    for (const int failing : {1, 2}) {
        SCOPED_TRACE(failing);
        testfiles::FailingWriter disk;
        std::optional<FileFailure> failure;
        {
            RoadGuard road(family);
            {
                RoadGuard inner(family);
                // The undo copy of a road is put back too.
                ASSERT_TRUE(SaveUndoPoint(family, QStringLiteral("Undo this road")).ok());
                disk.failAt(failing);
                changeTwoRecords(family);
                EXPECT_TRUE(family.roadState.failed());
                // An inner guard's failure is the road's.
                EXPECT_FALSE(inner.finish(RecordChange()));
            }
            EXPECT_TRUE(family.roadState.failed());
            failure = road.finish(RecordChange());
        }
        // The guard shows and draws nothing; its road's window does.
        EXPECT_TRUE(testenv::messages().requests().isEmpty());
        EXPECT_EQ(hooks.redraws, 0);
        EXPECT_FALSE(family.roadState.failed());
        EXPECT_EQ(person(), personBefore);
        EXPECT_EQ(folder.bytes(files::Marriage), marriageBefore);
        EXPECT_EQ(undoPerson(), undoBefore);
        EXPECT_EQ(family.config, config);
        EXPECT_TRUE(family.saved);
        EXPECT_TRUE(hooks.undoOn);
        EXPECT_EQ(hooks.undoText(), "Undo the last change");
        ASSERT_TRUE(failure);
        const QString file = failing == 1 ? files::Person : files::Marriage;
        EXPECT_EQ(failure->path, family.folder + file);
        EXPECT_FALSE(failure->putBackFailed);
        EXPECT_EQ(FileFailureMessage(*failure),
                  "The family data could not be written to \"" + file + "\" in the folder \"" +
                      family.folder + "\" (writing: " + testfiles::FailingWriter::brokenReason() +
                      "). Nothing has been changed.");
        EXPECT_TRUE(family.workingFilesDamage.isEmpty());
    }
}

// A disk that stops taking anything: the put-back fails too. The road says
// so plainly, and the family file is made from the copies kept, never from
// what is left.
TEST_F(RoadGuardTest, APutBackThatFailsIsSaidPlainlyAndTheFamilyIsReadFromTheKeptCopies) {
    const QByteArray personBefore = person();
    testfiles::FailingWriter disk;
    std::optional<FileFailure> failure;
    {
        RoadGuard road(family);
        PersonRecord ann = PersonToWriteBack(family, 1).shown();
        ann.GivenNames = QStringLiteral("Anne");
        ASSERT_TRUE(WritePersonRecord(family, ann));
        disk.failFrom(1);
        changeTwoRecords(family);
        failure = road.finish(RecordChange());
    }
    ASSERT_TRUE(failure);
    EXPECT_TRUE(failure->putBackFailed);
    EXPECT_EQ(failure->putBackReason, testfiles::FailingWriter::brokenReason());
    const QString message = FileFailureMessage(*failure);
    EXPECT_FALSE(message.contains("Nothing has been changed"));
    EXPECT_TRUE(message.contains("could not be put back"));
    EXPECT_TRUE(message.contains(family.folder));
    EXPECT_EQ(family.workingFilesDamage, message);
    bool ok = false;
    const familyfile::StoredFamily stored = familyfile::storedFromWorkingFiles(family, family.folder, ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(stored.persons, personBefore);
}

// While a put-back is pending every reader and the save read a changed file
// from its kept copy; a kept copy that is gone counts as moved back, as the
// next try takes it, so readers and the save then read the working file
// rather than nothing.
TEST_F(RoadGuardTest, AKeptCopyThatIsGoneIsReadAsTheWorkingFile) {
    const QByteArray personBefore = person();
    ASSERT_TRUE(
        testfamily::failRoadLeavingPutBackPending(family, [](OpenFamily& f) { renamePerson(f, 1, "Anne"); }));
    const QString working = family.folder + files::Person;
    const auto kept =
        std::find_if(family.roadState.pendingPutBack.begin(), family.roadState.pendingPutBack.end(),
                     [&](const KeptFile& k) { return k.path == working; });
    ASSERT_NE(kept, family.roadState.pendingPutBack.end());
    EXPECT_EQ(family.fileToRead(files::Person), kept->kept);
    EXPECT_EQ(PersonToWriteBack(family, 1).shown().GivenNames.str().trimmed(), "Ann");

    // Another program (or the user) moved the copy back by hand.
    ASSERT_TRUE(QFile::remove(working));
    ASSERT_TRUE(QFile::rename(kept->kept, working));
    EXPECT_EQ(family.fileToRead(files::Person), working);
    EXPECT_EQ(family.pathToRead(working), working);
    EXPECT_EQ(PersonToWriteBack(family, 1).shown().GivenNames.str().trimmed(), "Ann");
    bool ok = false;
    const familyfile::StoredFamily stored = familyfile::storedFromWorkingFiles(family, family.folder, ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(stored.persons, personBefore);
    ASSERT_TRUE(RetryPutBack(family));
    EXPECT_EQ(person(), personBefore);
}

// The kept copies moved back are on the disk only once their folder is: a
// put-back syncs the folder after its last move, and while that sync fails
// the journal stays and the next try syncs it again.
TEST_F(RoadGuardTest, APutBackEndsWithTheSyncOfItsFolderAndKeepsItsJournalUntilThen) {
    const QByteArray personBefore = person();
    ASSERT_TRUE(
        testfamily::failRoadLeavingPutBackPending(family, [](OpenFamily& f) { renamePerson(f, 1, "Anne"); }));
    {
        testfiles::FailingWriter disk;
        disk.failNextFolderSync();
        const FileResult first = RetryPutBack(family);
        ASSERT_FALSE(first);
        EXPECT_EQ(first.failure().step, writestep::Sync);
        EXPECT_EQ(first.failure().reason, testfiles::FailingWriter::brokenReason());
        EXPECT_TRUE(first.failure().path.startsWith(family.folder));
        EXPECT_FALSE(family.roadState.pendingPutBack.empty());
        EXPECT_EQ(person(), personBefore);
    }
    testfiles::FailingWriter disk;
    ASSERT_TRUE(RetryPutBack(family));
    ASSERT_FALSE(disk.paths().isEmpty());
    EXPECT_EQ(disk.paths().last(), family.folder);
    EXPECT_TRUE(family.roadState.pendingPutBack.empty());
    EXPECT_TRUE(hiddenFiles().filter(QStringLiteral(".torvak-road")).isEmpty());
    EXPECT_EQ(person(), personBefore);
}

TEST_F(RoadGuardTest, AnExceptionInsideARoadPutsItsWritesBack) {
    const QByteArray personBefore = person();
    const ConfigRecord config = family.config;
    EXPECT_THROW(
        {
            RoadGuard road(family);
            changeTwoRecords(family);
            throw std::runtime_error("stopped");
        },
        std::runtime_error);
    EXPECT_FALSE(family.roadState.failed());
    EXPECT_EQ(person(), personBefore);
    EXPECT_EQ(family.config, config);
    EXPECT_TRUE(testenv::messages().requests().isEmpty());
}

TEST_F(RoadGuardTest, ARoadThatWritesEverythingKeepsItAndSaysNothing) {
    {
        RoadGuard road(family);
        changeTwoRecords(family);
        EXPECT_FALSE(family.roadState.failed());
        EXPECT_FALSE(road.finish(RecordChange()));
    }
    EXPECT_EQ(PersonToWriteBack(family, 1).shown().GivenNames.str().trimmed(), "Anne");
    EXPECT_EQ(family.config.MarriageCount, 9);
    EXPECT_FALSE(family.saved);
    // The kept copies are gone with the road; the mark of changes no family
    // file holds stays.
    for (const QString& name : QDir(family.folder).entryList(QDir::Files | QDir::Hidden))
        EXPECT_TRUE(!name.startsWith(u'.') || name == runfolder::UnsavedMarkName) << name.toStdString();
    EXPECT_TRUE(QFile::exists(family.folder + runfolder::UnsavedMarkName));
}

// An undo copy that cannot be made whole keeps the undo set before, whole,
// and hands back the failure with the system's reason.
TEST_F(RoadGuardTest, AFailedUndoCopyKeepsTheSetBeforeAndGivesItsReason) {
    PersonRecord ann = PersonToWriteBack(family, 1).shown();
    ann.GivenNames = QStringLiteral("Anne");
    ASSERT_TRUE(WritePersonRecord(family, ann));
    const QByteArray undoBefore = undoPerson();
    for (const bool full : {false, true}) {
        SCOPED_TRACE(full);
        testfiles::FailingWriter disk;
        if (full)
            disk.limitBytes(ConfigRecord::kSize + 100);
        else
            disk.failAt(4);
        const FileResult copied = SaveUndoPoint(family, QStringLiteral("Undo"));
        ASSERT_FALSE(copied.ok());
        EXPECT_EQ(copied.failure().reason,
                  full ? testfiles::FailingWriter::fullReason() : testfiles::FailingWriter::brokenReason());
        EXPECT_EQ(undoPerson(), undoBefore);
        EXPECT_EQ(hooks.undoText(), "Undo the last change");
        EXPECT_TRUE(testenv::messages().requests().isEmpty());
    }
}

// A working file nobody may change (made immutable): the road fails at its
// write, but it never changed that file, so nothing has to move it back.
TEST_F(RoadGuardTest, AFileTheRoadNeverChangedIsWholeAndNeedsNoMove) {
    const QList<QByteArray> before = everyFile();
    std::optional<FileFailure> failure;
    {
        testfiles::FailingWriter disk;
        disk.failFile(files::Person);
        RoadGuard road(family);
        ASSERT_TRUE(SaveUndoPoint(family, QStringLiteral("Undo this road")).ok());
        changeTwoRecords(family);
        failure = road.finish(RecordChange());
    }
    ASSERT_TRUE(failure);
    EXPECT_FALSE(failure->putBackFailed);
    EXPECT_TRUE(FileFailureMessage(*failure).endsWith("Nothing has been changed."))
        << FileFailureMessage(*failure).toStdString();
    EXPECT_EQ(everyFile(), before);
    EXPECT_TRUE(family.workingFilesDamage.isEmpty());
    EXPECT_TRUE(hiddenFiles().isEmpty()) << hiddenFiles().join(' ').toStdString();
    testfamily::WorkFolder elsewhere;
    EXPECT_TRUE(SaveFamilyFile(family, elsewhere.path() + "saved.tvk"));
}

// The put-back moves each changed file back on its own; wherever a move
// fails, the copies stay as the journal and the next try finishes the job:
// the files whole, no hidden file left.
TEST_F(RoadGuardTest, APutBackThatFailsAtAnyMoveIsFinishedByTheNextTry) {
    const QList<QByteArray> before = everyFile();
    bool failedSomewhere = true;
    for (int move = 1; failedSomewhere; ++move) {
        SCOPED_TRACE(move);
        std::optional<FileFailure> failure;
        {
            testfiles::FailingWriter disk;
            RoadGuard road(family);
            ASSERT_TRUE(SaveUndoPoint(family, QStringLiteral("Undo this road")).ok());
            changeTwoRecords(family);
            family.config.PersonCount = 7;
            ASSERT_TRUE(WriteConfig(family));
            // The road fails after its writes; only the put-back meets the disk.
            static_cast<void>(family.roadState.note(
                FileResult::failed(writestep::Write, family.folder + files::Notes, "stopped")));
            disk.failAt(move);
            failure = road.finish(RecordChange());
            failedSomewhere = disk.failed();
        }
        ASSERT_TRUE(failure);
        if (!failedSomewhere) break;
        EXPECT_TRUE(failure->putBackFailed);
        EXPECT_TRUE(failure->putBackKept);
        EXPECT_FALSE(family.workingFilesDamage.isEmpty());
        // The disk works again: the next road's guard finishes the put-back first.
        {
            RoadGuard next(family);
            EXPECT_FALSE(family.roadState.failed());
            EXPECT_FALSE(next.finish(RecordChange()));
        }
        EXPECT_EQ(everyFile(), before);
        EXPECT_TRUE(family.workingFilesDamage.isEmpty());
        EXPECT_TRUE(family.roadState.pendingPutBack.empty());
        EXPECT_TRUE(hiddenFiles().isEmpty()) << hiddenFiles().join(' ').toStdString();
    }
}

// A change made before a road whose put-back fails is never lost: while the
// working folder's disk still fails, Save As writes the family as it was
// before the road from the copies kept; once the disk works, the put-back
// finishes and the files hold that change again.
TEST_F(RoadGuardTest, TheChangesBeforeAFailedRoadAreSavedWhileAndAfterItsPutBackFails) {
    renamePerson(family, 1, "Anne");
    family.saved = false;
    const QList<QByteArray> before = everyFile();
    testfamily::WorkFolder elsewhere;
    std::optional<FileFailure> failure;
    {
        testfiles::FailingWriter disk;
        {
            RoadGuard road(family);
            renamePerson(family, 2, "Robert");
            disk.failFolder(family.folder);
            changeTwoRecords(family);
            failure = road.finish(RecordChange());
        }
        ASSERT_TRUE(failure);
        ASSERT_TRUE(failure->putBackFailed);
        const QString message = FileFailureMessage(*failure);
        EXPECT_FALSE(message.contains("Open your family file again")) << message.toStdString();
        EXPECT_TRUE(message.contains("Save As")) << message.toStdString();
        EXPECT_EQ(family.workingFilesDamage, message);

        const QString saved = elsewhere.path() + "while-failing.tvk";
        ASSERT_TRUE(SaveFamilyFile(family, saved));
        EXPECT_EQ(givenNameSaved(saved, 1), "Anne");
        EXPECT_EQ(givenNameSaved(saved, 2), "Bob");
        // A road while the put-back still fails writes nothing.
        {
            RoadGuard next(family);
            EXPECT_TRUE(family.roadState.failed());
            EXPECT_TRUE(next.finish(RecordChange()));
        }
    }
    ASSERT_TRUE(RetryPutBack(family));
    EXPECT_EQ(everyFile(), before);
    EXPECT_TRUE(hiddenFiles().isEmpty()) << hiddenFiles().join(' ').toStdString();
    const QString saved = elsewhere.path() + "after.tvk";
    ASSERT_TRUE(SaveFamilyFile(family, saved));
    EXPECT_EQ(givenNameSaved(saved, 1), "Anne");
    EXPECT_EQ(givenNameSaved(saved, 2), "Bob");
}

// While an earlier change's put-back still fails, a new change is refused
// before it writes anything, and its message says so, besides what it says
// of the earlier change. So does an undo asked for meanwhile.
TEST_F(RoadGuardTest, AChangeRefusedWhileAPutBackStillFailsSaysItWasNotMade) {
    testfiles::FailingWriter disk;
    {
        RoadGuard road(family);
        renamePerson(family, 2, "Robert");
        disk.failFrom(1);
        changeTwoRecords(family);
        ASSERT_TRUE(road.finish(RecordChange()));
    }
    const QString earlier = family.workingFilesDamage;
    ASSERT_FALSE(earlier.isEmpty());
    const QString notMade = QStringLiteral("The change you have just asked for has not been made.");
    EXPECT_FALSE(earlier.contains(notMade)) << earlier.toStdString();

    std::optional<FileFailure> refused;
    {
        RoadGuard next(family);
        PersonRecord ann = PersonToWriteBack(family, 1).shown();
        ann.GivenNames = QStringLiteral("Anne");
        EXPECT_FALSE(WritePersonRecord(family, ann));
        refused = next.finish(RecordChange());
    }
    ASSERT_TRUE(refused);
    const FileResult undone = RestoreUndo(family);
    ASSERT_FALSE(undone);
    for (const FileFailure& f : {*refused, undone.failure()}) {
        const QString message = FileFailureMessage(f);
        EXPECT_TRUE(message.startsWith("The family data could not be written to \"" + files::Person + "\""))
            << message.toStdString();
        EXPECT_TRUE(message.contains("could not be put back yet")) << message.toStdString();
        EXPECT_TRUE(message.contains(testfiles::FailingWriter::brokenReason())) << message.toStdString();
        EXPECT_FALSE(message.contains("Nothing has been changed")) << message.toStdString();
        EXPECT_TRUE(message.endsWith(notMade)) << message.toStdString();
    }
    // What the earlier failure left is told in its own words still.
    EXPECT_EQ(family.workingFilesDamage, earlier);
}

// A run that dies while a road changes a saved family's files, or while a
// failed road's put-back is still pending, leaves a folder the next start
// offers back: its mark names the family file, so that it is offered under
// that name and saved to it. Once the files are whole again, a saved
// family's folder has no mark and is nothing to offer.
TEST_F(RoadGuardTest, AChangeUnderWayMarksASavedFamilysFolderWithItsFamilyFile) {
    family.filePath = QStringLiteral("/families/Smith.tvk");
    const QString mark = family.folder + runfolder::UnsavedMarkName;
    const auto markNamesTheFile = [&] {
        QFile file(mark);
        return file.open(QIODevice::ReadOnly) && file.readAll().endsWith(family.filePath.toUtf8());
    };

    {
        RoadGuard road(family);
        EXPECT_TRUE(markNamesTheFile()) << "while a road writes";
        EXPECT_FALSE(road.finish(RecordChange()));
    }
    EXPECT_FALSE(QFile::exists(mark)) << "after a road that changed nothing";

    testfiles::FailingWriter disk;
    {
        RoadGuard road(family);
        renamePerson(family, 1, "Anne");
        disk.failFrom(1);
        changeTwoRecords(family);
        const std::optional<FileFailure> failure = road.finish(RecordChange());
        ASSERT_TRUE(failure);
        ASSERT_TRUE(failure->putBackFailed);
    }
    EXPECT_TRUE(family.saved);
    EXPECT_TRUE(markNamesTheFile()) << "while the put-back is pending";

    disk.failFrom(0);
    ASSERT_TRUE(RetryPutBack(family));
    EXPECT_FALSE(QFile::exists(mark)) << "once the put-back is done";
}

// The guard reports the value its road hands back, also one the road made
// itself that no write failed for; a write whose value the road dropped is
// caught only by the family's safety net, which the roads do not need.
TEST_F(RoadGuardTest, TheGuardReportsTheValueTheRoadHandsBackAndTheNetOnlyWhatNoValueCarried) {
    const QString configFile = family.folder + files::Config;
    const QString notesFile = family.folder + files::Notes;
    // The configuration written on a disk that fails at that write.
    const auto configOnAFailingDisk = [](OpenFamily& f, testfiles::FailingWriter& disk) {
        disk.failAt(1);
        return WriteConfig(f);
    };
    const struct {
        const char* what;
        bool safetyNet;
        // The road after Ann's rename: the value it hands back.
        std::function<RecordChange(OpenFamily&, testfiles::FailingWriter&)> road;
        QString reported;  // the file of the failure reported; empty: none
    } cases[] = {
        {"a failed write handed back", false,
         [&](OpenFamily& f, testfiles::FailingWriter& disk) {
             return RecordChange(configOnAFailingDisk(f, disk));
         },
         configFile},
        {"a failure the road made itself", false,
         [&](OpenFamily&, testfiles::FailingWriter&) {
             return RecordChange(FileResult::failed(writestep::Check, notesFile, "made"));
         },
         notesFile},
        {"a failed write dropped, without the net",
         false,
         [&](OpenFamily& f, testfiles::FailingWriter& disk) {
             static_cast<void>(configOnAFailingDisk(f, disk));  // the case under test
             return RecordChange();
         },
         {}},
        {"a failed write dropped, caught by the net", true,
         [&](OpenFamily& f, testfiles::FailingWriter& disk) {
             static_cast<void>(configOnAFailingDisk(f, disk));  // the case under test
             return RecordChange();
         },
         configFile},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        const QByteArray personBefore = person();
        family.roadState.safetyNet = c.safetyNet;
        std::optional<FileFailure> failure;
        {
            testfiles::FailingWriter disk;
            RoadGuard guard(family);
            renamePerson(family, 1, "Anne");
            const RecordChange road = c.road(family, disk);
            disk.failAt(0);
            failure = guard.finish(road);
        }
        EXPECT_EQ(failure.has_value(), !c.reported.isEmpty());
        if (failure) {
            EXPECT_EQ(failure->path, c.reported);
            EXPECT_FALSE(failure->putBackFailed);
            EXPECT_EQ(person(), personBefore);
        } else {
            EXPECT_EQ(PersonToWriteBack(family, 1).shown().GivenNames.str().trimmed(), "Anne");
        }
        EXPECT_FALSE(family.roadState.failed());
        family.roadState.safetyNet = true;
    }
}

// Once a write of the road has failed, the safety net refuses every later
// write of every writer, each through the same door: nothing more reaches
// the disk, and the refusal says the change had already failed.
TEST_F(RoadGuardTest, EveryWriterIsRefusedOnceTheRoadHasFailed) {
    const struct {
        const char* what;
        std::function<FileResult(OpenFamily&)> write;
        const QString& file;
    } cases[] = {
        {"the configuration", [](OpenFamily& f) { return WriteConfig(f); }, files::Config},
        {"a new notes chain",
         [](OpenFamily& f) {
             qint32 first = -1;
             const RecordChange written = WriteNewNotes(f, 1, QStringLiteral("Born at sea."), first);
             return written.failed() ? FileResult(written.failure()) : FileResult();
         },
         files::Notes},
        {"the undo copy", [](OpenFamily& f) { return SaveUndoPoint(f, QStringLiteral("Undo again")); },
         files::UndoConfig},
        {"lowered partner counts",
         [](OpenFamily& f) {
             return LowerPartnerCounts(f, {1, 2});
         },
         files::Person},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        const QList<QByteArray> before = everyFile();
        testfiles::FailingWriter disk;
        RoadGuard guard(family);
        disk.failAt(1);
        ASSERT_FALSE(WritePersonRecord(family, PersonToWriteBack(family, 1).shown()));
        const int writesBefore = disk.count();
        const FileResult written = c.write(family);
        ASSERT_FALSE(written.ok());
        EXPECT_EQ(written.failure().path, family.folder + c.file);
        EXPECT_EQ(written.failure().reason, "the change had already failed");
        EXPECT_EQ(disk.count(), writesBefore);
        EXPECT_TRUE(guard.finish(RecordChange()));
        EXPECT_EQ(everyFile(), before);
    }
}

// Two families open side by side: a road of one that fails neither refuses
// the other's writes nor ends the other's road.
TEST(TwoFamilies, AFailedWriteInOneLeavesTheOthersRoadsAlone) {
    RecordingHooks hooks;
    testfamily::WorkFolder firstFolder;
    testfamily::WorkFolder secondFolder;
    OpenFamily& first = firstFolder.family();
    OpenFamily& second = secondFolder.family();
    testfamily::write(first, {{1, "Ann", "Smith", "F"}}, {{1, 0, 0, {1}}});
    testfamily::write(second, {{1, "Dora", "Holm", "F"}}, {{1, 0, 0, {1}}});
    testfiles::FailingWriter disk;
    disk.failFolder(first.folder);
    RoadGuard firstRoad(first);
    PersonRecord ann = PersonToWriteBack(first, 1).shown();
    ann.GivenNames = QStringLiteral("Anne");
    EXPECT_FALSE(WritePersonRecord(first, ann));
    EXPECT_TRUE(first.roadState.failed());
    {
        RoadGuard secondRoad(second);
        PersonRecord dora = PersonToWriteBack(second, 1).shown();
        dora.GivenNames = QStringLiteral("Dorothy");
        EXPECT_TRUE(WritePersonRecord(second, dora));
        EXPECT_FALSE(second.roadState.failed());
        EXPECT_FALSE(secondRoad.finish(RecordChange()));
    }
    EXPECT_EQ(PersonToWriteBack(second, 1).shown().GivenNames.str().trimmed(), "Dorothy");
    const std::optional<FileFailure> failure = firstRoad.finish(RecordChange());
    ASSERT_TRUE(failure);
    EXPECT_TRUE(failure->path.startsWith(first.folder)) << failure->path.toStdString();
}

// What a change hands back to the road: a write that failed, with its file
// and reason (also when it is only a part of the change, and the parts after
// it are refused), is told apart from a change with nothing to change, which
// stops nothing and tells nothing.
TEST_F(RoadGuardTest, AChangeHandsBackTheWriteThatFailedAndTellsItFromNothingToChange) {
    const QString personFile = family.folder + files::Person;
    const QString marriageFile = family.folder + files::Marriage;
    const struct {
        const char* what;
        int failAt;  // the write that fails (0: none)
        std::function<RecordChange(OpenFamily&)> change;
        bool done;
        bool failed;
        QString path;  // the file of the failure handed back
    } cases[] = {
        {"a person written",
         0,
         [](OpenFamily& f) { return WritePersonRecord(f, PersonToWriteBack(f, 1).shown()); },
         true,
         false,
         {}},
        // Person 0 is nobody: refused before anything is written, as a
        // failure the road's guard tells.
        {"a person without a number", 0, [](OpenFamily& f) { return WritePersonRecord(f, PersonRecord()); },
         false, true, personFile},
        {"a child of a couple that is not there",
         0,
         [](OpenFamily& f) { return InsertChildIntoMarriage(f, 1, 99, 2, 0); },
         false,
         false,
         {}},
        {"a partner the road did not add",
         0,
         [](OpenFamily& f) { return DisconnectAddedPartner(f, AddedPartner{99}, f.config.MarriageCount); },
         false,
         false,
         {}},
        {"a person that cannot be written", 1,
         [](OpenFamily& f) { return WritePersonRecord(f, PersonToWriteBack(f, 1).shown()); }, false, true,
         personFile},
        // The record is written first; the configuration after it is refused.
        {"a family record that cannot be written", 1, [](OpenFamily& f) { return NewFamilyForChild(f, 2); },
         false, true, marriageFile},
        {"a person written after the road failed", 1,
         [](OpenFamily& f) {
             static_cast<void>(WriteConfig(f));  // the safety net's case: a value dropped
             return WritePersonRecord(f, PersonToWriteBack(f, 1).shown());
         },
         false, true, personFile},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        testfiles::FailingWriter disk;
        RoadGuard guard(family);
        disk.failAt(c.failAt);
        const RecordChange change = c.change(family);
        EXPECT_EQ(change.ok(), c.done);
        EXPECT_EQ(change.failed(), c.failed);
        EXPECT_FALSE(change.refusal());
        if (change.failed()) {
            EXPECT_EQ(change.failure().path, c.path);
        }
        // The road's guard knows the same failure: it puts back and tells.
        const std::optional<FileFailure> failure = guard.finish(RecordChange());
        EXPECT_EQ(failure.has_value(), c.failed);
    }
}

}  // namespace
