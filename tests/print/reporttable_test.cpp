#include <gtest/gtest.h>

#include <set>
#include <string>

#include "print/reportcontext.h"
#include "print/reporttable.h"

namespace {

TEST(ReportTable, NumbersOutsideTheEightReportsAreNoReport) {
    for (int n : {0, -1, 9, 256}) {
        EXPECT_EQ(ReportTypeOf(n), ReportType::None) << n;
    }
    const ReportDescription& none = DescribeReport(ReportTypeOf(42));
    EXPECT_EQ(none.build, nullptr);
    EXPECT_EQ(none.items, ItemSet::None);
    EXPECT_TRUE(none.loadKeys.empty());
}

// The table is read by index into the items panel's arrays: every item it
// names must be one the panel has.
TEST(ReportTable, EveryReportNamesOnlyItemsItsPanelHas) {
    const ReportItems items;
    std::set<std::string> sections;
    int number = 0;
    for (const ReportDescription& report : AllReports()) {
        ++number;
        SCOPED_TRACE(number);
        EXPECT_EQ(ReportNumber(report.type), number);
        EXPECT_EQ(ReportTypeOf(number), report.type);
        EXPECT_TRUE(sections.insert(report.section).second) << report.section;
        EXPECT_NE(report.build, nullptr);
        const int count = report.items == ItemSet::Sheet ? int(items.chkPrintStyle1.size())
                                                         : int(items.chkPrintStyle3.size());
        ASSERT_NE(report.items, ItemSet::None);
        for (const auto keys : {report.loadKeys, report.saveKeys})
            for (const ItemKey& k : keys) {
                EXPECT_GE(k.index, 0) << k.key;
                EXPECT_LT(k.index, count) << k.key;
            }
        for (const auto list : {report.selectAllItems, report.selectAllCaptionItems})
            for (int i : list) {
                EXPECT_GE(i, 0);
                EXPECT_LT(i, count);
            }
        for (int item : {report.blankFormItem, report.printToFileItem, report.colourItem}) {
            EXPECT_GE(item, -1);
            EXPECT_LT(item, int(items.chkPrintStyle3.size()));
        }
        if (report.option.group == OptionKey::Sort) {
            EXPECT_LT(report.option.loadMax + report.option.offset, int(items.optSort.size()));
            EXPECT_LT(report.option.saveLast, int(items.optSort.size()));
        } else if (report.option.group == OptionKey::Option1) {
            EXPECT_LT(report.option.loadMax + report.option.offset, int(items.Option1.size()));
            EXPECT_LT(report.option.saveLast, int(items.Option1.size()));
        }
    }
    EXPECT_EQ(number, 8);
}

}  // namespace
