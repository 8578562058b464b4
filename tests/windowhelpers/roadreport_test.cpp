#include "windowhelpers/roadreport.h"

#include <gtest/gtest.h>

#include "database/recordhelpers.h"
#include "platform/core/messagebox.h"
#include "support/failingwriter.h"
#include "support/family.h"
#include "support/testenv.h"

namespace {

class RoadStepTest : public ::testing::Test {
protected:
    void SetUp() override {
        testfamily::write(family, {{1, "Ann", "Smith", "F"}, {2, "Bob", "Brown", "M"}}, {{1, 2, 1, {}}});
        testenv::messages().clear();
    }
    // A write of the road: Ann renamed.
    RecordChange renameAnn() {
        PersonRecord ann = StoredPerson(family, 1);
        ann.GivenNames = QStringLiteral("Anne");
        return WritePersonRecord(family, ann);
    }

    testfamily::WorkFolder folder;
    OpenFamily& family = folder.family();
};

// The windows of a road open one another: once a write of the road has
// failed, the steps it would still reach are not taken (an answering one
// answers as told), and the road ends with one message and nothing changed.
TEST_F(RoadStepTest, AStepOfARoadThatHasFailedIsNotTaken) {
    const QByteArray persons = folder.bytes(files::Person);
    testenv::messages().setNextAnswers({mb::OK});
    testfiles::FailingWriter disk;
    int stepsTaken = 0;
    int answered = 0;
    // The guard shows the failure.
    static_cast<void>(RunRoad(family, [&] {
        disk.failAt(1);
        EXPECT_TRUE(renameAnn().failed());
        RunRoadStep(family, [&] { ++stepsTaken; });
        answered = RunRoadStep(family, -1, [&] {
            ++stepsTaken;
            return 1;
        });
        return RecordChange();
    }));
    EXPECT_EQ(stepsTaken, 0);
    EXPECT_EQ(answered, -1);
    EXPECT_EQ(folder.bytes(files::Person), persons);
    ASSERT_EQ(testenv::messages().requests().size(), 1);
    EXPECT_TRUE(testenv::messages().requests()[0].text.contains(testfiles::FailingWriter::brokenReason()));
}

TEST_F(RoadStepTest, TheStepsOfASoundRoadAreTakenAndWrite) {
    int answered = 0;
    EXPECT_TRUE(RunRoad(family, [&] {
        answered = RunRoadStep(family, -1, [&] { return renameAnn().ok() ? 1 : 0; });
        return RecordChange();
    }));
    EXPECT_EQ(answered, 1);
    EXPECT_EQ(StoredPerson(family, 1).GivenNames.str().trimmed(), "Anne");
    EXPECT_TRUE(testenv::messages().requests().isEmpty());
}

}  // namespace
