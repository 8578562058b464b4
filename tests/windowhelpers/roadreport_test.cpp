#include "windowhelpers/roadreport.h"

#include <gtest/gtest.h>

#include "database/recordhelpers.h"
#include "platform/core/messagebox.h"
#include "support/failingwriter.h"
#include "support/family.h"
#include "support/testenv.h"

namespace {

class RunRoadTest : public ::testing::Test {
protected:
    void SetUp() override {
        testfamily::write(family, {{1, "Ann", "Smith", "F"}, {2, "Bob", "Brown", "M"}}, {{1, 2, 1, {}}});
        testenv::messages().clear();
    }
    // A write of the road: Ann renamed.
    RecordChange renameAnn() {
        PersonRecord ann = PersonToWriteBack(family, 1).shown();
        ann.GivenNames = QStringLiteral("Anne");
        return WritePersonRecord(family, ann);
    }

    testfamily::WorkFolder folder;
    OpenFamily& family = folder.family();
};

// The road hands its guard the value of the write that failed, and the
// guard reports that: without the family's safety net it is all the guard
// learns. The road is put back and its caller gets the value.
TEST_F(RunRoadTest, TheGuardReportsTheValueTheRoadHandsBack) {
    const QByteArray persons = folder.bytes(files::Person);
    family.roadState.safetyNet = false;
    testenv::messages().setNextAnswers({mb::OK});
    testfiles::FailingWriter disk;
    const RecordChange ended = RunRoad(family, [&] {
        EXPECT_TRUE(renameAnn());
        disk.failAt(1);
        return RecordChange(WriteConfig(family));
    });
    ASSERT_TRUE(ended.failed());
    EXPECT_EQ(ended.failure().path, family.folder + files::Config);
    EXPECT_EQ(folder.bytes(files::Person), persons);
    ASSERT_EQ(testenv::messages().requests().size(), 1);
    const QString message = testenv::messages().requests()[0].text;
    EXPECT_TRUE(message.contains(QStringLiteral("\"") + files::Config + QStringLiteral("\"")))
        << message.toStdString();
    EXPECT_TRUE(message.contains(testfiles::FailingWriter::brokenReason())) << message.toStdString();
}

// A road whose guard cannot keep its copies is not taken: what it would
// undo on the way out runs instead, and the one message says why.
TEST_F(RunRoadTest, ARoadThatCannotStartIsNotTaken) {
    const QByteArray persons = folder.bytes(files::Person);
    testenv::messages().setNextAnswers({mb::OK});
    testfiles::FailingWriter disk;
    disk.failAt(1);
    bool taken = false;
    bool notStarted = false;
    const RecordChange ended = RunRoad(
        family,
        [&] {
            taken = true;
            return renameAnn();
        },
        [&] { notStarted = true; });
    EXPECT_FALSE(taken);
    EXPECT_TRUE(notStarted);
    EXPECT_TRUE(ended.failed());
    EXPECT_EQ(folder.bytes(files::Person), persons);
    ASSERT_EQ(testenv::messages().requests().size(), 1);
    EXPECT_TRUE(testenv::messages().requests()[0].text.contains(testfiles::FailingWriter::brokenReason()));
}

TEST_F(RunRoadTest, ASoundRoadWritesAndSaysNothing) {
    EXPECT_TRUE(RunRoad(family, [&] { return renameAnn(); }));
    EXPECT_EQ(PersonToWriteBack(family, 1).shown().GivenNames.str().trimmed(), "Anne");
    EXPECT_TRUE(testenv::messages().requests().isEmpty());
}

}  // namespace
