#include "database/roadguard.h"

#include <gtest/gtest.h>

#include "database/filesubs.h"
#include "database/names.h"
#include "database/undo.h"
#include "database/vars.h"
#include "platform/core/messagebox.h"
#include "support/failingwriter.h"
#include "support/family.h"
#include "support/recordinghooks.h"
#include "support/testenv.h"

namespace {

class RoadGuardTest : public ::testing::Test {
protected:
    void SetUp() override {
        testfamily::write({{1, "Ann", "Smith", "F"}, {2, "Bob", "Brown", "M"}}, {{1, 2, 1, {}}});
        ASSERT_TRUE(SaveUndoPoint(DataPath, QStringLiteral("Undo the last change")));
        Saved = true;
    }
    QByteArray person() const { return folder.bytes(files::Person); }
    QByteArray undoPerson() const { return folder.bytes(files::UndoPerson); }

    testfamily::WorkFolder folder;
    RecordingHooks hooks;
};

// Writes person 1 renamed, then marriage 1 with a child, in one road.
void changeTwoRecords() {
    PersonRecord ann = StoredPerson(1);
    ann.GivenNames = QStringLiteral("Anne");
    if (!WritePersonRecord(ann)) return;
    MarriageRecord r = MarIdx[1];
    r.NumKids = 1;
    r.Kids[0] = 2;
    Config.MarriageCount = 9;
    static_cast<void>(WriteMarriage(1, r));
}

TEST_F(RoadGuardTest, AFailedWriteAnywhereInANestedRoadPutsBackAllAndSaysSoOnce) {
    const QByteArray personBefore = person();
    const QByteArray marriageBefore = folder.bytes(files::Marriage);
    const QByteArray undoBefore = undoPerson();
    const ConfigRecord config = Config;
    for (const int failing : {1, 2}) {
        SCOPED_TRACE(failing);
        testenv::messages().setNextAnswers({mb::OK});
        testfiles::FailingWriter disk;
        {
            RoadGuard road;
            {
                RoadGuard inner;
                // The undo copy of a road is put back too.
                static_cast<void>(SaveUndoPoint(DataPath, QStringLiteral("Undo this road")));
                disk.failAt(failing);
                changeTwoRecords();
                EXPECT_TRUE(RoadGuard::failed());
            }
            EXPECT_TRUE(RoadGuard::failed());
            EXPECT_TRUE(testenv::messages().requests().isEmpty());
        }
        EXPECT_FALSE(RoadGuard::failed());
        EXPECT_EQ(person(), personBefore);
        EXPECT_EQ(folder.bytes(files::Marriage), marriageBefore);
        EXPECT_EQ(undoPerson(), undoBefore);
        EXPECT_EQ(Config, config);
        EXPECT_TRUE(Saved);
        EXPECT_TRUE(hooks.undoOn);
        EXPECT_EQ(hooks.undoText(), "Undo the last change");
        ASSERT_EQ(testenv::messages().requests().size(), 1);
        const QString file = failing == 1 ? files::Person : files::Marriage;
        EXPECT_EQ(testenv::messages().requests()[0].text, "The family data could not be written to \"" +
                                                              file + "\" in the folder \"" + DataPath +
                                                              "\". Nothing has been changed.");
        testenv::messages().clear();
    }
}

TEST_F(RoadGuardTest, ARoadThatWritesEverythingKeepsItAndSaysNothing) {
    {
        RoadGuard road;
        changeTwoRecords();
        EXPECT_FALSE(RoadGuard::failed());
    }
    EXPECT_EQ(StoredPerson(1).GivenNames.str().trimmed(), "Anne");
    EXPECT_EQ(Config.MarriageCount, 9);
    EXPECT_FALSE(Saved);
}

// Without a road an undo copy that fails still says so itself.
TEST_F(RoadGuardTest, AFailedUndoCopyOutsideARoadIsReportedByTheCopy) {
    testfiles::FailingWriter disk;
    disk.failAt(1);
    testenv::messages().setNextAnswers({mb::OK});
    EXPECT_FALSE(SaveUndoPoint(DataPath, QStringLiteral("Undo")));
    ASSERT_EQ(testenv::messages().requests().size(), 1);
    EXPECT_EQ(testenv::messages().requests()[0].title, "Undo");
}

}  // namespace
