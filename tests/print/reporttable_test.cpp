/*
 * Checks the report table against the items panel's arrays and against numbers stored outside the
 * program. Report numbers run from 1 to ReportCount, and any other number maps to
 * ReportType::None, whose description is empty. Each row from AllReports() is walked, and every
 * index it holds (settings keys, select-all lists, named items, option ranges, hidden and changed
 * panel items) must fall inside the array of the item set it names. Fixed tables then pin the
 * eight reports' menu entries, settings key numbers, named items, option ranges and help topics.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "print/reportcontext.h"
#include "print/reporttable.h"

namespace {

TEST(ReportTable, NumbersOutsideTheTableAreNoReport) {
    // 0 and -1 lie below the first report number, ReportCount + 1 lies just past the last, and 256
    // lies far beyond it.
    for (int n : {0, -1, ReportCount + 1, 256}) {
        EXPECT_EQ(ReportTypeOf(n), ReportType::None) << n;
    }
    // The test takes 42 as outside the table, so its description must be the empty one: a caller
    // that looks up an unknown number finds no builder to call and no keys to load.
    const ReportDescription& none = DescribeReport(ReportTypeOf(42));
    EXPECT_EQ(none.build, nullptr);
    EXPECT_EQ(none.items, ItemSet::None);
    EXPECT_TRUE(none.loadKeys.empty());
}

// The table is read by index into the items panel's arrays: every item it
// names must be one the panel has.
TEST(ReportTable, EveryReportNamesOnlyItemsItsPanelHas) {
    // Default-constructed only so the sizes of its arrays can serve as bounds.
    const ReportItems items;
    std::set<std::string> sections;
    // Rows are counted from 1 as they come, so the table's order must agree with ReportNumber: the
    // third row must be report 3, both ways.
    int number = 0;
    for (const ReportDescription& report : AllReports()) {
        ++number;
        SCOPED_TRACE(number);
        EXPECT_EQ(ReportNumber(report.type), number);
        EXPECT_EQ(ReportTypeOf(number), report.type);
        // A section name seen before makes insert return false in second, which fails here.
        EXPECT_TRUE(sections.insert(report.section).second) << report.section;
        EXPECT_NE(report.build, nullptr);
        // Sheet reports index sheetItems and every other item set indexes otherItems, so the bound
        // depends on the row's set.
        const int count =
            report.items == ItemSet::Sheet ? int(items.sheetItems.size()) : int(items.otherItems.size());
        // ASSERT ends the whole test, since a row with no item set would make count meaningless
        // for the checks after it.
        ASSERT_NE(report.items, ItemSet::None) << "a row names the items its panel offers (items)";
        // Load and save keys are held to the same bound.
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
        // The named items are optional and an empty one is skipped; a present one is bounded by
        // otherItems whatever the row's item set.
        for (const auto item : {report.blankFormItem, report.printToFileItem, report.colourItem}) {
            if (!item) continue;
            EXPECT_GE(*item, 0);
            EXPECT_LT(*item, int(items.otherItems.size()));
        }
        // The highest index loaded (loadMax shifted by offset) and the last index saved must both
        // fit the group's array; a row in neither group is not checked.
        if (report.option.group == OptionKey::Sort) {
            EXPECT_LT(report.option.loadMax + report.option.offset, int(items.sortOptions.size()));
            EXPECT_LT(report.option.saveLast, int(items.sortOptions.size()));
        } else if (report.option.group == OptionKey::Format) {
            EXPECT_LT(report.option.loadMax + report.option.offset, int(items.formatOptions.size()));
            EXPECT_LT(report.option.saveLast, int(items.formatOptions.size()));
        }
    }
    // The loop must have seen exactly ReportCount rows, so a table longer or shorter than the
    // count fails.
    EXPECT_EQ(number, ReportCount);
}

// A row is all a report needs to be offered: without a menu entry or a
// builder a new report would be missing from the File menu or build nothing,
// and a panel change naming an item its frame does not have would index past
// the panel's boxes. A help topic is its own or none (0).
TEST(ReportTable, EveryReportHasAMenuEntryABuilderAndAPanelItsItemsFit) {
    const ReportItems items;
    std::set<std::string> menuNames;
    std::set<int> menuOrders;
    for (const ReportDescription& report : AllReports()) {
        SCOPED_TRACE(report.section);
        // Names and orders are gathered in sets, so a second row with the same menu name or order
        // fails at insert.
        EXPECT_TRUE(menuNames.insert(report.menuName).second) << report.menuName;
        EXPECT_TRUE(std::string(report.menuName).starts_with("mnu")) << report.menuName;
        EXPECT_FALSE(std::string(report.menuCaption).empty());
        EXPECT_TRUE(menuOrders.insert(report.menuOrder).second) << report.menuOrder;
        // 0 stands for no help topic, so only negatives fail.
        EXPECT_GE(report.menuHelpContext, 0);
        EXPECT_GE(report.itemsHelpContext, 0);
        EXPECT_NE(report.build, nullptr);
        EXPECT_NE(report.itemsCaption, nullptr) << "a row captions its items (itemsCaption)";
        const int count =
            report.items == ItemSet::Sheet ? int(items.sheetItems.size()) : int(items.otherItems.size());
        // Hidden and changed panel items are held to the same bound as the row's item set.
        for (int i : report.panel.hiddenItems) {
            EXPECT_GE(i, 0);
            EXPECT_LT(i, count);
        }
        for (const ItemChange& change : report.panel.changes) {
            EXPECT_GE(change.item, 0);
            EXPECT_LT(change.item, count);
        }
    }
}

// The File menu's entries of the eight reports keep their object names,
// captions, places and order, which tests and users find them by; a new
// report's entry may stand anywhere among them.
TEST(ReportTable, TheEightReportsKeepTheirMenuEntries) {
    const struct {
        ReportType type;
        const char* name;
        const char* caption;
        MenuPlace place;
    } cases[] = {
        // In menu order.
        {ReportType::PersonDataSheet, "mnuPrintData", "&Person's Data Sheet...", MenuPlace::Print},
        {ReportType::FamilyDataForm, "mnuPrintFam", "&Family Data Sheet...", MenuPlace::Print},
        {ReportType::DescendantsChart, "mnuPrintDesc", "&Descendants Chart...", MenuPlace::Print},
        {ReportType::PedigreeChart, "mnuPrintPed", "&Pedigree Chart...", MenuPlace::Print},
        {ReportType::AllPeopleList, "mnuPrintListAll", "&All People...", MenuPlace::Lists},
        {ReportType::FamilyNameList, "mnuPrintListName", "Same Family &Name...", MenuPlace::Lists},
        {ReportType::FamilyNamesList, "mnuFamNames", "All Famil&y Names...", MenuPlace::Lists},
        {ReportType::TimeLine, "mnuTimeLine", "&Time Line...", MenuPlace::Print},
    };
    // Each order must exceed the one before it, starting above 0, so the cases must be listed in
    // menu order; gaps are allowed, which leaves room for a new report's entry between them.
    int lastOrder = 0;
    for (const auto& c : cases) {
        const ReportDescription& report = DescribeReport(c.type);
        SCOPED_TRACE(c.name);
        EXPECT_STREQ(report.menuName, c.name);
        EXPECT_STREQ(report.menuCaption, c.caption);
        EXPECT_EQ(report.menuPlace, c.place);
        EXPECT_GT(report.menuOrder, lastOrder);
        lastOrder = report.menuOrder;
    }
}

// An item's number ends its check box's object name and is where a settings
// key's value goes, so the named items must keep the numbers the settings
// files were written with: a name given to the wrong item would load a
// stored tick into another box. The numbers below are those files' own.
TEST(ReportTable, EverySettingsKeyKeepsTheItemNumberItWasWrittenWith) {
    using Keys = std::vector<std::pair<std::string, int>>;
    // One list serves both loading and saving for the person sheet.
    const Keys sheet{{"PageNumbers", 22}, {"TodaysDate", 1},      {"PersonNumber", 0},
                     {"FamilyName", 2},   {"GivenNames", 3},      {"Sex", 4},
                     {"DateOfBirth", 5},  {"DateOfDeath", 6},     {"Age", 7},
                     {"PlaceOfBirth", 8}, {"BaptismData", 9},     {"PlaceOfDeath", 10},
                     {"Burial/Crem", 11}, {"Occupation", 12},     {"CurrentAddress", 13},
                     {"Phone", 14},       {"CurrentPartner", 15}, {"Children", 16},
                     {"AllPartners", 17}, {"MarriageDate", 18},   {"MarriageNotes", 19},
                     {"Source", 20},      {"Notes", 21}};
    // The all-people list loads the sheet's keys plus the break line at 23, and saves those plus
    // the page break at 24, so its load and save lists differ by one key.
    Keys listLoad = sheet;
    listLoad.push_back({"PrintBreakLine", 23});
    Keys listSave = listLoad;
    listSave.push_back({"PageBreak", 24});
    // The whole vectors are compared, so order counts too: Marriage at 13 must come before Colour
    // at 11.
    const Keys descendants{{"PersonNumber", 1}, {"TodaysDate", 2},   {"PageNumbers", 3},  {"DateOfBirth", 4},
                           {"DateOfDeath", 5},  {"PlaceOfBirth", 6}, {"PlaceOfDeath", 7}, {"Partners", 8},
                           {"Marriage", 13},    {"Colour", 11}};
    const Keys pedigree{{"Name", 0},        {"PersonNumber", 1}, {"TodaysDate", 2},   {"PageNumbers", 3},
                        {"DateOfBirth", 4}, {"DateOfDeath", 5},  {"PlaceOfBirth", 6}, {"PlaceOfDeath", 7},
                        {"Partners", 8},    {"PrintHeadings", 9}};
    const Keys familyList{{"PageNumbers", 3}, {"TodaysDate", 2},      {"PersonNumber", 1}, {"Sex", 12},
                          {"Dates", 4},       {"PrintBreakLine", 11}, {"Age", 5}};
    const Keys timeLine{{"PageNumbers", 3},
                        {"TodaysDate", 2},
                        {"PersonNumber", 1},
                        {"PrintHeadings", 9},
                        {"PrintToFile", 10}};
    // The family names list loads PersonNumber but does not save it.
    const Keys namesLoad{{"PageNumbers", 3}, {"TodaysDate", 2}, {"PersonNumber", 1}, {"PrintHeadings", 9}};
    const Keys namesSave{{"PageNumbers", 3}, {"TodaysDate", 2}, {"PrintHeadings", 9}};
    const Keys formLoad{{"PageNumbers", 3}, {"TodaysDate", 2}, {"PersonNumber", 1}};
    // The form saves the same three keys in another order than it loads them, and both orders must
    // be kept.
    const Keys formSave{{"TodaysDate", 2}, {"PageNumbers", 3}, {"PersonNumber", 1}};
    // The references point at the lists above, which outlive the loop.
    const struct {
        ReportType type;
        const Keys& load;
        const Keys& save;
    } cases[] = {
        {ReportType::PersonDataSheet, sheet, sheet},
        {ReportType::DescendantsChart, descendants, descendants},
        {ReportType::PedigreeChart, pedigree, pedigree},
        {ReportType::AllPeopleList, listLoad, listSave},
        {ReportType::FamilyNameList, familyList, familyList},
        {ReportType::TimeLine, timeLine, timeLine},
        {ReportType::FamilyNamesList, namesLoad, namesSave},
        {ReportType::FamilyDataForm, formLoad, formSave},
    };
    // Turns a row's keys into (name, index) pairs so a list compares whole with EXPECT_EQ, order
    // included.
    auto keysOf = [](std::span<const ItemKey> keys) {
        Keys out;
        for (const ItemKey& k : keys) out.push_back({k.key, k.index});
        return out;
    };
    for (const auto& c : cases) {
        const ReportDescription& report = DescribeReport(c.type);
        SCOPED_TRACE(report.section);
        EXPECT_EQ(keysOf(report.loadKeys), c.load);
        EXPECT_EQ(keysOf(report.saveKeys), c.save);
    }
}

// The items a report reads by name rather than by key, its option groups as
// stored, and its help topics keep their numbers too.
TEST(ReportTable, NamedItemsOptionsAndHelpTopicsKeepTheirNumbers) {
    // -1 marks an item the report does not name; optionFirst and optionLast are the first and last
    // indices of the saved option range.
    const struct {
        ReportType type;
        int blankForm, printToFile, colour;
        int optionOffset, optionFirst, optionLast;
        int menuHelp, itemsHelp;
    } cases[] = {
        {ReportType::PersonDataSheet, -1, -1, -1, 0, 0, 0, 602, 602},
        {ReportType::DescendantsChart, -1, -1, 11, 0, 0, 2, 603, 603},
        {ReportType::PedigreeChart, -1, -1, -1, 0, 0, 0, 604, 604},
        {ReportType::AllPeopleList, -1, -1, -1, 0, 0, 1, 605, 605},
        {ReportType::FamilyNameList, -1, -1, -1, 2, 2, 3, 605, 606},
        {ReportType::TimeLine, -1, -1, -1, 0, 0, 0, 609, 609},
        {ReportType::FamilyNamesList, -1, 10, -1, 0, 3, 5, 610, 610},
        {ReportType::FamilyDataForm, 9, -1, -1, 0, 0, 0, 608, 608},
    };
    for (const auto& c : cases) {
        const ReportDescription& report = DescribeReport(c.type);
        SCOPED_TRACE(report.section);
        // An empty optional becomes -1 so it compares with the case's -1; a named item compares by
        // its number, as with the form's blank form item at 9.
        EXPECT_EQ(report.blankFormItem.value_or(otheritem::OtherItem(-1)), c.blankForm);
        EXPECT_EQ(report.printToFileItem.value_or(otheritem::OtherItem(-1)), c.printToFile);
        EXPECT_EQ(report.colourItem.value_or(otheritem::OtherItem(-1)), c.colour);
        EXPECT_EQ(report.option.offset, c.optionOffset);
        EXPECT_EQ(report.option.saveFirst, c.optionFirst);
        EXPECT_EQ(report.option.saveLast, c.optionLast);
        EXPECT_EQ(report.menuHelpContext, c.menuHelp);
        EXPECT_EQ(report.itemsHelpContext, c.itemsHelp);
    }
}

}  // namespace
