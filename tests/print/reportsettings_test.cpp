#include <algorithm>
#include <set>

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "database/settingsfile.h"
#include "platform/gui/fontsizedialog.h"
#include "platform/print/pagedocument.h"
#include "print/reportcontext.h"
#include "print/reportsettings.h"
#include "print/reporttable.h"
#include "support/family.h"
#include "support/settingsfile.h"

namespace {

constexpr int Portrait = 1;
constexpr int Landscape = 2;

// A report's settings as the panel, the fonts and the print control hold
// them, loaded and saved without a window.
struct Settings {
    explicit Settings(int printType) : type(ReportTypeOf(printType)) { vars.report = type; }
    void load(int printerOrientation = Portrait) {
        ItemValues setter(items, vars);
        LoadReportSettings(type, setter, items, vars, doc, printerOrientation);
    }
    void save() const { EXPECT_TRUE(SaveReportSettings(type, items, vars, doc)); }
    ReportType type;
    ReportItems items;
    PreviewVars vars;
    PageDocument doc;
};

class ReportSettings : public ::testing::Test {
protected:
    void SetUp() override {
        QFile::remove(SettingsFilePath());
        QDir().mkpath(QFileInfo(SettingsFilePath()).path());
    }
    static QString stored(const QString& section, const QString& key) { return GetIniString(section, key); }
    // The settings file lives in the test's own folder.
    testfamily::WorkFolder folder;
};

// The items of a report that are both loaded and saved: those its row keeps
// under a key in both directions.
QList<int> keptItems(const ReportDescription& row) {
    QList<int> loaded, kept;
    for (const ItemKey& k : row.loadKeys) loaded.append(k.index);
    for (const ItemKey& k : row.saveKeys)
        if (loaded.contains(k.index) && !kept.contains(k.index)) kept.append(k.index);
    return kept;
}

// The option button a report's row keeps that a load gives back: its last,
// which no report starts with.
int keptOption(const OptionKey& option) {
    return std::min(option.saveLast, option.loadMax + option.offset);
}

TEST_F(ReportSettings, WhatIsBothSavedAndLoadedComesBackInEveryReport) {
    for (const ReportDescription& row : AllReports()) {
        const int type = ReportNumber(row.type);
        const bool sheet = row.items == ItemSet::Sheet;
        SCOPED_TRACE(row.section);
        QFile::remove(SettingsFilePath());
        Settings before(type);
        ItemValues set(before.items, before.vars);
        // Every other item ticked, with the ticks the panel's rules allow;
        // "Partners" on so that the marriage items may be.
        const QList<int> kept = keptItems(row);
        ASSERT_FALSE(kept.isEmpty());
        for (int i : kept) {
            const int value = (i + type) % 2;
            if (sheet)
                set.setSheetItem(i, i == sheetitem::Partners ? 1 : value);
            else
                set.setOtherItem(i, value);
        }
        if (sheet)
            set.setSheetItem(sheetitem::PageNumbers, 1);
        else
            set.setOtherItem(otheritem::PageNumbers, 1);
        before.items.firstPageNumbers[0] = before.items.firstPageNumbers[1] = QStringLiteral("4");
        if (row.option.group == OptionKey::Format) set.chooseFormatOption(keptOption(row.option));
        if (row.option.group == OptionKey::Sort) set.chooseSortOption(keptOption(row.option));
        before.vars.fontOf(row.type) = ReportFont{QStringLiteral("Courier New"), 9, true, true};
        before.doc.setMarginLeft(700);
        before.doc.setMarginRight(800);
        before.doc.setMarginTop(900);
        before.doc.setMarginBottom(1000);
        before.save();

        Settings after(type);
        after.load();
        for (int i : kept) {
            if (sheet)
                EXPECT_EQ(after.items.sheetItems[i], before.items.sheetItems[i]) << "item " << i;
            else
                EXPECT_EQ(after.items.otherItems[i], before.items.otherItems[i]) << "item " << i;
        }
        EXPECT_EQ(after.vars.FirstPageNumber, 4);
        EXPECT_EQ(after.items.firstPageNumbers[sheet ? firstpagebox::SheetItems : firstpagebox::OtherItems],
                  "4");
        const ReportFont& font = after.vars.fontOf(row.type);
        EXPECT_EQ(font.name, "Courier New");
        EXPECT_TRUE(font.bold);
        EXPECT_TRUE(font.italic);
        if (row.fontSize != FontSizeRule::TenOnly) {
            EXPECT_EQ(font.size, 9);
        }
        EXPECT_EQ(after.doc.marginLeft(), 700);
        EXPECT_EQ(after.doc.marginRight(), 800);
        EXPECT_EQ(after.doc.marginTop(), 900);
        EXPECT_EQ(after.doc.marginBottom(), 1000);
        if (row.option.group == OptionKey::Format) {
            EXPECT_TRUE(after.items.formatOptions[keptOption(row.option)]);
        }
        if (row.option.group == OptionKey::Sort) {
            EXPECT_TRUE(after.items.sortOptions[keptOption(row.option)]);
        }
    }
}

TEST_F(ReportSettings, TheTwoDirectionsDifferAsStoredFilesExpect) {
    // The printer's orientation wins over the stored one.
    {
        Settings s(3);
        s.doc.setOrientation(1);
        s.save();
        EXPECT_EQ(stored("Print Pedigree", "Orientation"), "1");
        Settings portrait(3);
        portrait.load(Portrait);
        EXPECT_EQ(portrait.doc.orientation(), 0);
        Settings landscape(3);
        landscape.load(Landscape);
        EXPECT_EQ(landscape.doc.orientation(), 1);
    }
    // The descendants chart writes "Name" as 1 and never reads it.
    {
        Settings s(2);
        s.items.otherItems[0] = 0;
        s.save();
        EXPECT_EQ(stored("Print Descendants", "Name"), "1");
        WriteIniString("Print Descendants", "Name", "0");
        Settings loaded(2);
        loaded.load();
        EXPECT_EQ(loaded.items.otherItems[0], 1);
    }
    // The list of all people writes "PageBreak" and never reads it.
    {
        Settings s(4);
        s.items.sheetItems[24] = 1;
        s.save();
        EXPECT_EQ(stored("Print All List", "PageBreak"), "1");
        Settings loaded(4);
        loaded.load();
        EXPECT_EQ(loaded.items.sheetItems[24], 0);
    }
    // The family names read "PersonNumber" and never write it.
    {
        Settings s(7);
        s.items.otherItems[1] = 1;
        s.save();
        EXPECT_EQ(stored("Print Family Names", "PersonNumber"), "");
        WriteIniString("Print Family Names", "PersonNumber", "1");
        Settings loaded(7);
        loaded.load();
        EXPECT_EQ(loaded.items.otherItems[1], 1);
    }
    // The family data form keeps no font size and no orientation.
    {
        Settings s(8);
        s.vars.fontOf(ReportType::FamilyDataForm).size = 14;
        s.doc.setOrientation(1);
        s.save();
        EXPECT_EQ(stored("Print Family Data", "FontSize"), "");
        EXPECT_EQ(stored("Print Family Data", "Orientation"), "");
        WriteIniString("Print Family Data", "FontSize", "14");
        Settings loaded(8);
        loaded.vars.fontOf(ReportType::FamilyDataForm).size = 3;
        loaded.load();
        EXPECT_EQ(loaded.vars.fontOf(ReportType::FamilyDataForm).size, 3);
    }
}

// Every report's save says when the settings file refuses it, and stops at
// the first refusal rather than trying each of the other keys in vain.
TEST_F(ReportSettings, ASaveTheFileRefusesSaysSo) {
    for (int type = 1; type <= 8; ++type) {
        Settings s(type);
        RefusingSettingsStore refusing;
        EXPECT_FALSE(SaveReportSettings(s.type, s.items, s.vars, s.doc)) << type;
        EXPECT_EQ(refusing.refused(), 1) << type;
    }
    EXPECT_FALSE(QFileInfo::exists(SettingsFilePath()));
}

TEST_F(ReportSettings, TheFirstPageNumberIsSavedOnlyWithAPageNumberItemTicked) {
    WriteIniString("Printing", "StartPageNumber", "9");
    Settings neither(6);
    neither.items.firstPageNumbers = {QStringLiteral("3"), QStringLiteral("7")};
    neither.save();
    EXPECT_EQ(stored("Printing", "StartPageNumber"), "9");

    Settings both(6);
    both.items.sheetItems[22] = 1;
    both.items.otherItems[3] = 1;
    both.items.firstPageNumbers = {QStringLiteral("3"), QStringLiteral("7")};
    both.save();
    EXPECT_EQ(stored("Printing", "StartPageNumber"), "7");

    for (const char* low : {"0", "-5"}) {
        WriteIniString("Printing", "StartPageNumber", low);
        Settings s(1);
        s.load();
        EXPECT_EQ(s.vars.FirstPageNumber, 1) << low;
    }
}

TEST_F(ReportSettings, MissingSectionsLeaveItemsUntickedAndSizesAsThePartSays) {
    // No file at all: margins 0, raised to the least a page needs for its
    // page number and title, and the first page 1.
    Settings timeLine(6);
    timeLine.items.otherItems[2] = 1;
    timeLine.load();
    EXPECT_EQ(timeLine.items.otherItems[2], 0);
    EXPECT_EQ(timeLine.vars.fontOf(ReportType::TimeLine).name, "");
    EXPECT_EQ(timeLine.vars.fontOf(ReportType::TimeLine).size, 10);
    EXPECT_EQ(timeLine.vars.FirstPageNumber, 1);
    EXPECT_EQ(timeLine.doc.marginLeft(), LeastMargin);
    EXPECT_EQ(timeLine.doc.marginBottom(), LeastMargin);

    // A family list without a size prints at 10; the time line is not touched.
    WriteIniString("Print Family List", "FontName", "Arial");
    Settings list(5);
    list.vars.fontOf(ReportType::TimeLine).size = 7;
    list.load();
    EXPECT_EQ(list.vars.fontOf(ReportType::FamilyNameList).size, 10);
    EXPECT_EQ(list.vars.fontOf(ReportType::TimeLine).size, 7);

    // The family data form always starts without its blank-form item.
    Settings form(8);
    form.items.otherItems[9] = 1;
    form.load();
    EXPECT_EQ(form.items.otherItems[9], 0);
}

// A section that keeps no size: the first four reports load the 0 their
// stored files expect (the data sheet's preview makes it 12); every other
// report, a new one too, loads a size its status line can show rather than
// "0 Pts.". The family data form keeps no size at all.
TEST_F(ReportSettings, ASectionWithoutASizeLoadsOneThePreviewCanShow) {
    const std::set<ReportType> loadZero{ReportType::PersonDataSheet, ReportType::DescendantsChart,
                                        ReportType::PedigreeChart, ReportType::AllPeopleList};
    for (const ReportDescription& report : AllReports()) {
        if (report.fontSize == FontSizeRule::TenOnly) continue;
        SCOPED_TRACE(report.section);
        WriteIniString(report.section, "FontName", "Arial");
        Settings s(ReportNumber(report.type));
        s.load();
        if (loadZero.contains(report.type))
            EXPECT_EQ(s.vars.fontOf(report.type).size, 0);
        else
            EXPECT_GE(s.vars.fontOf(report.type).size, 1);
    }
}

TEST_F(ReportSettings, SortByAndFormatSelectTheirOptions) {
    WriteIniString("Print Family List", "SortBy", "1");
    WriteIniString("Print All List", "SortBy", "1");
    Settings list(5);
    list.load();
    EXPECT_TRUE(list.items.sortOptions[3]);
    EXPECT_FALSE(list.items.sortOptions[2]);
    Settings all(4);
    all.load();
    EXPECT_TRUE(all.items.sortOptions[1]);
    EXPECT_FALSE(all.items.sortOptions[0]);

    // A saved bold flag is the font dialog's -1, and loads as bold again;
    // the other reports' fonts are not touched.
    Settings pedigree(3);
    pedigree.vars.fontOf(ReportType::PedigreeChart).bold = true;
    pedigree.save();
    EXPECT_EQ(stored("Print Pedigree", "FontBold"), "-1");
    Settings again(3);
    again.vars.fontOf(ReportType::DescendantsChart).bold = false;
    again.load();
    EXPECT_TRUE(again.vars.fontOf(ReportType::PedigreeChart).bold);
    EXPECT_FALSE(again.vars.fontOf(ReportType::DescendantsChart).bold);

    // An empty font name removes the key.
    WriteIniString("Print TimeLine", "FontName", "Arial");
    Settings noName(6);
    noName.vars.fontOf(ReportType::TimeLine).name.clear();
    noName.save();
    EXPECT_EQ(stored("Print TimeLine", "FontName"), "");
}

// Hand-edited values that name no control, or numbers past 16 bits, change
// nothing; nothing crashes.
TEST_F(ReportSettings, OutOfRangeValuesAreIgnoredOrSaturate) {
    const struct {
        const char* section;
        const char* key;
        const char* value;
    } edits[] = {
        {"Print Family Names", "Format", "9"},        {"Print Family Names", "PageNumbers", "5"},
        {"Print Descendants", "PrintHeadings", "-1"}, {"Print All List", "SortBy", "7"},
        {"Print Family List", "SortBy", "70000"},     {"Print Family Names", "Orientation", "4"},
        {"Printing", "StartPageNumber", "40000"},
    };
    for (const auto& e : edits) WriteIniString(e.section, e.key, e.value);
    WriteIniString("Print Family Names", "TodaysDate", "1");

    Settings names(7);
    names.items.otherItems[3] = 1;
    names.load();
    EXPECT_TRUE(names.items.formatOptions[5]);  // "Comma separated" as it was
    EXPECT_EQ(names.items.otherItems[3], 1);
    EXPECT_EQ(names.items.otherItems[2], 1);
    EXPECT_EQ(names.vars.fontOf(ReportType::FamilyNamesList).size, 10);
    EXPECT_EQ(names.vars.FirstPageNumber, 1);

    Settings chart(2);
    chart.load();
    EXPECT_TRUE(chart.items.formatOptions[0]);
    Settings all(4);
    all.load();
    EXPECT_FALSE(all.items.sortOptions[0] || all.items.sortOptions[1]);

    // Margins that leave nothing to print on are not taken.
    WriteIniString("Printing", "LMarg", "9000");
    WriteIniString("Printing", "RMarg", "9000");
    WriteIniString("Printing", "TMarg", "-20");
    Settings margins(1);
    margins.doc.setMarginLeft(1440);
    margins.load();
    EXPECT_EQ(margins.doc.marginLeft(), 1440);

    // Sizes and margins past 16 bits are written saturated.
    Settings big(1);
    big.vars.fontOf(ReportType::PersonDataSheet).size = 100000;
    big.doc.setMarginLeft(1e9);
    big.save();
    EXPECT_EQ(stored("Print Data", "FontSize"), "32767");
    EXPECT_EQ(stored("Printing", "LMarg"), "32767");
    EXPECT_EQ(Saturate16(-1e12), -32768);
}

// The settings file is anyone's to edit: a stored size comes within the
// sizes the report's Font dialog offers (the charts up to 10 points, the
// others 1 to 512); a size below 1 is none, which becomes the report's
// default where it has one and stays 0 where its builder and preview give
// their own (the data sheet's 12, the pedigree's 8).
TEST_F(ReportSettings, AStoredFontSizeComesWithinWhatTheFontDialogOffers) {
    const struct {
        int type;
        int huge, lowest, large, zero, ten;
    } cases[] = {
        {1, 512, 0, 48, 0, 10},   {2, 10, 0, 10, 0, 10},    {3, 10, 0, 10, 0, 10},    {4, 512, 0, 48, 0, 10},
        {5, 512, 10, 48, 10, 10}, {6, 512, 10, 48, 10, 10}, {7, 512, 10, 48, 10, 10},
    };
    for (const auto& c : cases) {
        const ReportType type = ReportTypeOf(c.type);
        const QString section = ReportSection(type);
        const std::pair<const char*, int> stored[] = {
            {"32767", c.huge}, {"-32768", c.lowest}, {"48", c.large}, {"0", c.zero}, {"10", c.ten}};
        for (const auto& [value, expected] : stored) {
            WriteIniString(section, "FontSize", value);
            Settings s(c.type);
            s.load();
            EXPECT_EQ(s.vars.fontOf(type).size, expected) << section.toStdString() << " " << value;
        }
    }
    // The family data form keeps no size: 10 points whatever the file says.
    WriteIniString("Print Family Data", "FontSize", "32767");
    Settings form(8);
    const int before = form.vars.fontOf(ReportType::FamilyDataForm).size;
    form.load();
    EXPECT_EQ(form.vars.fontOf(ReportType::FamilyDataForm).size, before);
}

// A stored size is the number it spells, however a hand wrote it: past the
// largest size the Font dialog offers it is that largest ("1e9" is not 1
// point, "99999999999" not the report's default); its fraction is dropped
// as before; a number below 1 is no size. Margins are read alike.
TEST_F(ReportSettings, AStoredFontSizeIsTheNumberItSpells) {
    const struct {
        const char* value;
        int allPeople, descendants;  // reports 4 and 2
    } cases[] = {
        {"1e9", 512, 10},   {"1E9", 512, 10},   {"+1e4", 512, 10},  {"99999999999", 512, 10},
        {"32768", 512, 10}, {"1e999", 512, 10}, {"1.5e2", 150, 10}, {"  2e1pt", 20, 10},
        {"12.7", 12, 10},   {"1.2e1", 12, 10},  {"9", 9, 9},        {"1e-9", 0, 0},
        {"-1e9", 0, 0},     {"e9", 0, 0},
    };
    for (const auto& c : cases) {
        for (const auto& [type, expected] : {std::pair(4, c.allPeople), std::pair(2, c.descendants)}) {
            const ReportType report = ReportTypeOf(type);
            WriteIniString(ReportSection(report), "FontSize", c.value);
            Settings s(type);
            s.load();
            EXPECT_EQ(s.vars.fontOf(report).size, expected) << c.value << " in report " << type;
        }
    }
    // A margin is a length read the same way: "1e9" is no margin of one
    // twip but one that leaves no page, which is not taken.
    WriteIniString("Printing", "LMarg", "1e9");
    WriteIniString("Printing", "RMarg", "720");
    WriteIniString("Printing", "TMarg", "720");
    WriteIniString("Printing", "BMarg", "720");
    Settings margins(1);
    margins.doc.setMarginLeft(1440);
    margins.load();
    EXPECT_EQ(margins.doc.marginLeft(), 1440);
    WriteIniString("Printing", "LMarg", "1.5e3");
    margins.load();
    EXPECT_EQ(margins.doc.marginLeft(), 1500);
}

// A size the Font dialog does not offer, below the smallest it lists,
// reads as that smallest: "1,5" (a point and a half, the number 1 as the
// file spells it) prints no text of 1 point in any report; the data sheet
// keeps its own rule for a size below 4. A size typed into the dialog
// below its list is kept as that smallest too.
TEST_F(ReportSettings, ASizeTheFontDialogDoesNotListReadsAsItsNearest) {
    const struct {
        const char* value;
        int sheet, descendants, allPeople, timeLine;  // reports 1, 2, 4, 6
    } cases[] = {
        {"1,5", 12, 6, 6, 6}, {"1", 12, 6, 6, 6},  {"3", 12, 6, 6, 6},     {"5", 6, 6, 6, 6},
        {"6", 6, 6, 6, 6},    {"7,5", 7, 7, 7, 7}, {"13", 13, 10, 13, 13},
    };
    for (const auto& c : cases) {
        for (const auto& [type, expected] : {std::pair(1, c.sheet), std::pair(2, c.descendants),
                                             std::pair(4, c.allPeople), std::pair(6, c.timeLine)}) {
            const ReportType report = ReportTypeOf(type);
            WriteIniString(ReportSection(report), "FontSize", c.value);
            Settings s(type);
            s.load();
            EXPECT_EQ(s.vars.fontOf(report).size, expected) << c.value << " in report " << type;
        }
    }
    EXPECT_EQ(SmallestListedFontSize, OfferedFontSizes(1, cdl::FontLargestSize).first());
    for (const int type : {1, 2, 4}) {
        ReportFont kept{QStringLiteral("Arial"), 12, false, false};
        KeepReportFont(ReportTypeOf(type), FontDialogResult{true, QStringLiteral("Arial"), 2, false, false},
                       kept);
        EXPECT_EQ(kept.size, SmallestListedFontSize) << type;
    }
}

// A margin in the settings file is a number of twips: one written with a
// unit or a decimal comma ("12pt", "1,5") is no length the dialog would take
// and leaves its margin as it was; one below what the page number and the
// title need (blanks around it, 0, none) is raised to it.
TEST_F(ReportSettings, AStoredMarginIsANumberOfTwipsNoSmallerThanAPageNeeds) {
    const struct {
        const char* value;
        double left;
    } cases[] = {{"12pt", 1440},     {"1,5", 1440},     {"14 twips", 1440},   {" 14 ", LeastMargin},
                 {"0", LeastMargin}, {"", LeastMargin}, {"287", LeastMargin}, {"289", 289},
                 {"720", 720},       {"1.5e3", 1500}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        WriteIniString("Printing", "LMarg", c.value);
        WriteIniString("Printing", "RMarg", "720");
        WriteIniString("Printing", "TMarg", "0");
        WriteIniString("Printing", "BMarg", "10");
        Settings s(4);
        s.doc.setMarginLeft(1440);
        s.load();
        EXPECT_EQ(s.doc.marginLeft(), c.left);
        EXPECT_EQ(s.doc.marginRight(), 720);
        EXPECT_EQ(s.doc.marginTop(), LeastMargin);
        EXPECT_EQ(s.doc.marginBottom(), LeastMargin);
    }
}

TEST_F(ReportSettings, FontChoiceLimitsAndRounding) {
    ReportFont font{QStringLiteral("Arial"), 12, false, false};
    const FontDialogRequest pedigree = ReportFontRequest(ReportType::PedigreeChart, font);
    EXPECT_EQ(pedigree.maxSize, 10);
    EXPECT_EQ(pedigree.flags, 0x2003);
    const FontDialogRequest form = ReportFontRequest(ReportType::FamilyDataForm, font);
    EXPECT_EQ(form.minSize, 10);
    EXPECT_EQ(form.maxSize, 10);
    EXPECT_EQ(form.size, 10);
    EXPECT_EQ(ReportFontRequest(ReportType::PersonDataSheet, font).flags, 3);

    const struct {
        int type;
        double chosen;
        int kept;
    } cases[] = {{1, 10.5, 10}, {1, 11.5, 12}, {4, 1e7, 512}, {3, 14, 10}, {2, 9, 9}, {8, 20, 12}};
    for (const auto& c : cases) {
        ReportFont kept{QStringLiteral("Arial"), 12, false, false};
        KeepReportFont(ReportTypeOf(c.type),
                       FontDialogResult{true, QStringLiteral("Times New Roman"), c.chosen, true, false},
                       kept);
        EXPECT_EQ(kept.size, c.kept) << c.type << " " << c.chosen;
        EXPECT_EQ(kept.name, "Times New Roman");
        EXPECT_TRUE(kept.bold);
    }

    // "4 Columns" above 10 points: only in landscape, and never chosen.
    EXPECT_TRUE(FourColumnsRule(10, false, true).enabled);
    EXPECT_FALSE(FourColumnsRule(10, false, true).chooseThree);
    EXPECT_FALSE(FourColumnsRule(12, false, true).enabled);
    EXPECT_TRUE(FourColumnsRule(12, false, true).chooseThree);
    EXPECT_TRUE(FourColumnsRule(12, true, true).enabled);
    EXPECT_TRUE(FourColumnsRule(12, true, true).chooseThree);
}

}  // namespace
