// A record read that fails is a value: the file, the record and the
// system's reason, which a road stops on as on a failed write. The fault
// hook fails the reads a test names (one record of a file, or the Nth read).

#include <gtest/gtest.h>

#include "database/connectrecords.h"
#include "database/files.h"
#include "database/recordfile.h"
#include "database/recordhelpers.h"
#include "support/failingwriter.h"
#include "support/family.h"
#include "support/testenv.h"

namespace recordread {
namespace {

const QList<testfamily::Person> kPersons = {
    {1, "John", "SMITH", "M", "1950", ""},
    {2, "Mary", "JONES", "F", "1952", ""},
    {3, "Ann", "SMITH", "F", "1980", ""},
};
const QList<testfamily::Marriage> kMarriages = {
    {1, 1, 2, {3}, false, false, "1 May 1975", "Leeds"},
    {2, 0, 0, {1, 2}, false, false, "2 Jun 1976", "York"},
};

TEST(RecordRead, TheHookFailsTheNamedRecordOfTheNamedFileOnly) {
    testfamily::WorkFolder folder;
    OpenFamily& family = folder.family();
    testfamily::write(family, kPersons, kMarriages);
    testfiles::FailingWriter disk;
    disk.failRead(files::MarriageDetail, 2);

    const MarriageDetailRead failed = StoredMarriageDetails(family, 2);
    ASSERT_FALSE(failed);
    EXPECT_EQ(failed.failure().step, writestep::Read);
    EXPECT_EQ(failed.failure().path, family.workingFile(files::MarriageDetail));
    EXPECT_EQ(failed.failure().record, 2);
    EXPECT_EQ(failed.failure().reason, testfiles::FailingWriter::brokenReason());
    // A window that only shows it shows a blank.
    EXPECT_EQ(failed.shown(), MarriageDetailRecord());

    const MarriageDetailRead read = StoredMarriageDetails(family, 1);
    ASSERT_TRUE(read);
    EXPECT_EQ(read.record().MarriedDate.str().trimmed(), QStringLiteral("1 May 1975"));
    // Record 2 of another file reads.
    QByteArray bytes;
    EXPECT_EQ(recordfile::readOne(family.workingFile(files::Marriage), 2, MarriageRecord::kSize, bytes),
              recordfile::Read::Ok);
    EXPECT_EQ(disk.readsFailed(), 1);
    // The writes are counted apart.
    EXPECT_EQ(disk.count(), 0);
}

TEST(RecordRead, TheHookFailsTheNthReadAndThatOneOnly) {
    testfamily::WorkFolder folder;
    OpenFamily& family = folder.family();
    testfamily::write(family, kPersons, kMarriages);
    testfiles::FailingWriter disk;
    disk.failReadAt(2);
    EXPECT_TRUE(StoredMarriageDetails(family, 1));
    const MarriageDetailRead second = StoredMarriageDetails(family, 1);
    ASSERT_FALSE(second);
    EXPECT_EQ(second.failure().record, 1);
    EXPECT_TRUE(StoredMarriageDetails(family, 1));
    EXPECT_EQ(disk.readCount(), 3);
}

TEST(RecordRead, ADetailPastTheEndOfTheFileIsBlankNotAFailure) {
    testfamily::WorkFolder folder;
    OpenFamily& family = folder.family();
    testfamily::write(family, kPersons, kMarriages);
    const MarriageDetailRead read = StoredMarriageDetails(family, 5);
    ASSERT_TRUE(read);
    EXPECT_EQ(read.record(), MarriageDetailRecord());
}

// A person whose count cannot be lowered, because his record cannot be read
// or is not in the file, fails the change, which its road stops on; before,
// the record was passed over and the change answered success.
TEST(LowerPartnerCounts, APersonRecordThatCannotBeReadFailsTheChange) {
    struct Case {
        const char* name;
        int failing;  // the person record whose read fails; 0: none
        std::vector<int> persons;
        qint64 record;
        bool systemReason;
        const QString& step;
    };
    // A number past the count is nobody's: refused before anything is written.
    const Case cases[] = {
        {"unreadable", 2, {1, 2}, 2, true, writestep::Read},
        {"not in the file", 0, {1, 7}, 0, false, writestep::Write},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testfamily::WorkFolder folder;
        OpenFamily& family = folder.family();
        testfamily::write(family, kPersons, kMarriages);
        testfiles::FailingWriter disk;
        if (c.failing) disk.failRead(files::Person, c.failing);
        const FileResult lowered = LowerPartnerCounts(family, c.persons);
        ASSERT_FALSE(lowered);
        EXPECT_EQ(lowered.failure().step, c.step);
        EXPECT_EQ(lowered.failure().path, family.workingFile(files::Person));
        EXPECT_EQ(lowered.failure().record, c.record);
        if (c.systemReason) {
            EXPECT_EQ(lowered.failure().reason, testfiles::FailingWriter::brokenReason());
        }
        EXPECT_FALSE(lowered.failure().reason.isEmpty());
    }
}

}  // namespace
}  // namespace recordread
