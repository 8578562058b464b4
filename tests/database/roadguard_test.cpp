#include "database/roadguard.h"

#include <optional>
#include <stdexcept>

#include <gtest/gtest.h>

#include <QDir>

#include "database/filesubs.h"
#include "database/names.h"
#include "database/openfamily.h"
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
    QByteArray undoPerson() const { return folder.bytes(files::UndoPerson); }

    testfamily::WorkFolder folder;
    OpenFamily& family = folder.family();
    RecordingHooks hooks;
};

// Writes person 1 renamed, then marriage 1 with a child, in one road.
void changeTwoRecords(OpenFamily& family) {
    PersonRecord ann = StoredPerson(family, 1);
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
        std::optional<WriteFailure> failure;
        {
            RoadGuard road(family);
            {
                RoadGuard inner(family);
                // The undo copy of a road is put back too.
                ASSERT_TRUE(SaveUndoPoint(family, QStringLiteral("Undo this road")).ok());
                disk.failAt(failing);
                changeTwoRecords(family);
                EXPECT_TRUE(RoadGuard::failed());
                // An inner guard's failure is the road's.
                EXPECT_FALSE(inner.finish());
            }
            EXPECT_TRUE(RoadGuard::failed());
            failure = road.finish();
        }
        // The guard shows nothing; its road's window does.
        EXPECT_TRUE(testenv::messages().requests().isEmpty());
        EXPECT_FALSE(RoadGuard::failed());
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
        EXPECT_EQ(WriteFailedMessage(*failure),
                  "The family data could not be written to \"" + file + "\" in the folder \"" +
                      family.folder + "\" (writing: " + testfiles::FailingWriter::brokenReason() +
                      "). Nothing has been changed.");
        EXPECT_TRUE(family.workingFilesDamage.isEmpty());
    }
}

// A disk that stops taking anything: the put-back fails too. The road says
// so plainly and no family file can be made from what is left.
TEST_F(RoadGuardTest, APutBackThatFailsIsSaidPlainlyAndTheFilesAreRefused) {
    testfiles::FailingWriter disk;
    std::optional<WriteFailure> failure;
    {
        RoadGuard road(family);
        PersonRecord ann = StoredPerson(family, 1);
        ann.GivenNames = QStringLiteral("Anne");
        ASSERT_TRUE(WritePersonRecord(family, ann));
        disk.failFrom(1);
        changeTwoRecords(family);
        failure = road.finish();
    }
    ASSERT_TRUE(failure);
    EXPECT_TRUE(failure->putBackFailed);
    EXPECT_EQ(failure->putBackReason, testfiles::FailingWriter::brokenReason());
    const QString message = WriteFailedMessage(*failure);
    EXPECT_FALSE(message.contains("Nothing has been changed"));
    EXPECT_TRUE(message.contains("could not be put back"));
    EXPECT_TRUE(message.contains(family.folder));
    EXPECT_EQ(family.workingFilesDamage, message);
    bool ok = true;
    QString why;
    static_cast<void>(familyfile::storedFromWorkingFiles(family, family.folder, ok, &why));
    EXPECT_FALSE(ok);
    EXPECT_EQ(why, message);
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
    EXPECT_FALSE(RoadGuard::failed());
    EXPECT_EQ(person(), personBefore);
    EXPECT_EQ(family.config, config);
    EXPECT_TRUE(testenv::messages().requests().isEmpty());
}

TEST_F(RoadGuardTest, ARoadThatWritesEverythingKeepsItAndSaysNothing) {
    {
        RoadGuard road(family);
        changeTwoRecords(family);
        EXPECT_FALSE(RoadGuard::failed());
        EXPECT_FALSE(road.finish());
    }
    EXPECT_EQ(StoredPerson(family, 1).GivenNames.str().trimmed(), "Anne");
    EXPECT_EQ(family.config.MarriageCount, 9);
    EXPECT_FALSE(family.saved);
    // The kept copies are gone with the road.
    for (const QString& name : QDir(family.folder).entryList(QDir::Files | QDir::Hidden))
        EXPECT_FALSE(name.startsWith(u'.')) << name.toStdString();
}

// An undo copy that cannot be made whole keeps the undo set before, whole,
// and hands back the failure with the system's reason.
TEST_F(RoadGuardTest, AFailedUndoCopyKeepsTheSetBeforeAndGivesItsReason) {
    PersonRecord ann = StoredPerson(family, 1);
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
        const WriteResult copied = SaveUndoPoint(family, QStringLiteral("Undo"));
        ASSERT_FALSE(copied.ok());
        EXPECT_EQ(copied.failure().reason,
                  full ? testfiles::FailingWriter::fullReason() : testfiles::FailingWriter::brokenReason());
        EXPECT_EQ(undoPerson(), undoBefore);
        EXPECT_EQ(hooks.undoText(), "Undo the last change");
        EXPECT_TRUE(testenv::messages().requests().isEmpty());
    }
}

}  // namespace
