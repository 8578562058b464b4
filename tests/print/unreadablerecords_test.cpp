// A report never prints a family with a record it could not read left out
// or blank: every report that reads the working files whole is refused with
// the read's one message (the file, its folder, the record and the reason),
// and no page is left.

#include <gtest/gtest.h>

#include "database/messages.h"
#include "database/names.h"
#include "platform/core/clock.h"
#include "print/previewrules.h"
#include "print/reportsupport.h"
#include "support/failingwriter.h"
#include "support/family.h"
#include "support/testenv.h"

namespace unreadablerecords_test {
namespace {

// Ann (1) and Bo (2) SMITH with their son Cy (3); Cy's record cannot be read.
constexpr int kUnreadable = 3;

class UnreadableRecordsTest : public ::testing::TestWithParam<ReportType> {
protected:
    void SetUp() override {
        InitMessages();
        sysclock::setFixedNow(QDateTime(QDate(2026, 6, 1), QTime(12, 0)));
        testfamily::write(family(),
                          {{1, "Ann", "SMITH", "F", "1950", ""},
                           {2, "Bo", "SMITH", "M", "1948", ""},
                           {3, "Cy", "SMITH", "M", "1975", ""}},
                          {{1, 2, 1, {3}}, {2, 0, 0, {1, 2}}});
        family().selected = testfamily::personOnDisk(family(), 1);
    }

    testfamily::WorkFolder folder;
    OpenFamily& family() const { return folder.family(); }
};

TEST_P(UnreadableRecordsTest, TheReportIsRefusedWithTheReadsMessage) {
    testreport::Report r(family(), ReportNumber(GetParam()));
    r.vars.FamNameToList = QStringLiteral("SMITH");
    {
        testfiles::FailingWriter disk;
        disk.failRead(files::Person, kUnreadable);
        ASSERT_TRUE(RunReportBuilder(r.ctx));
    }
    QStringList texts;
    for (const MessageRequest& m : r.host.messages) texts.append(m.text);
    ASSERT_EQ(r.host.messages.size(), 1) << texts.join(QStringLiteral("\n----\n")).toStdString();
    EXPECT_EQ(r.host.messages[0].text,
              QStringLiteral("The family data could not be read from \"torvak.Per\" in the folder \"") +
                  folder.path() + QStringLiteral("\" (reading record 3: ") +
                  testfiles::FailingWriter::brokenReason() + QStringLiteral("). Nothing has been changed."));
    EXPECT_EQ(r.doc.pageCount(), 0);
    EXPECT_TRUE(testenv::asked().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Reports, UnreadableRecordsTest,
                         ::testing::Values(ReportType::DescendantsChart, ReportType::PedigreeChart,
                                           ReportType::AllPeopleList, ReportType::FamilyNameList,
                                           ReportType::TimeLine, ReportType::FamilyNamesList),
                         [](const ::testing::TestParamInfo<ReportType>& info) {
                             return std::to_string(ReportNumber(info.param));
                         });

}  // namespace
}  // namespace unreadablerecords_test
