#include "print/reporttable.h"

#include <array>

#include "database/messages.h"
#include "platform/core/text.h"
#include "platform/print/pagedocument.h"
#include "print/pagestart.h"
#include "print/reportbuilders.h"
#include "print/reportcontext.h"

namespace {

template <std::size_t N, std::size_t M>
constexpr std::array<ItemKey, N + M> join(const std::array<ItemKey, N>& a, const std::array<ItemKey, M>& b) {
    std::array<ItemKey, N + M> out{};
    for (std::size_t i = 0; i < N; ++i) out[i] = a[i];
    for (std::size_t i = 0; i < M; ++i) out[N + i] = b[i];
    return out;
}

template <int First, int Last>
constexpr std::array<int, Last - First + 1> span() {
    std::array<int, Last - First + 1> out{};
    for (int i = First; i <= Last; ++i) out[i - First] = i;
    return out;
}

// ---- Settings keys ------------------------------------------------------------------------

// The data-sheet items in the order they are kept (data sheet and list).
constexpr std::array<ItemKey, 23> kSheetKeys{{
    {"PageNumbers", sheetitem::PageNumbers},
    {"TodaysDate", sheetitem::TodaysDate},
    {"PersonNumber", sheetitem::PersonNumber},
    {"FamilyName", sheetitem::DataSheetFamilyName},
    {"GivenNames", sheetitem::DataSheetGivenNames},
    {"Sex", sheetitem::DataSheetSex},
    {"DateOfBirth", sheetitem::DataSheetDateOfBirth},
    {"DateOfDeath", sheetitem::DataSheetDateOfDeath},
    {"Age", sheetitem::DataSheetAge},
    {"PlaceOfBirth", sheetitem::PlaceOfBirth},
    {"BaptismData", sheetitem::Baptism},
    {"PlaceOfDeath", sheetitem::PlaceOfDeath},
    {"Burial/Crem", sheetitem::BurialOrCremation},
    {"Occupation", sheetitem::Occupation},
    {"CurrentAddress", sheetitem::CurrentAddress},
    {"Phone", sheetitem::Phone},
    {"CurrentPartner", sheetitem::CurrentPartner},
    {"Children", sheetitem::Children},
    {"AllPartners", sheetitem::Partners},
    {"MarriageDate", sheetitem::MarriageDates},
    {"MarriageNotes", sheetitem::MarriageNotes},
    {"Source", sheetitem::Source},
    {"Notes", sheetitem::Notes},
}};
constexpr auto kListLoadKeys =
    join(kSheetKeys, std::array<ItemKey, 1>{{{"PrintBreakLine", sheetitem::BreakLine}}});
constexpr auto kListSaveKeys =
    join(kSheetKeys, std::array<ItemKey, 2>{
                         {{"PrintBreakLine", sheetitem::BreakLine}, {"PageBreak", sheetitem::PrintToFile}}});

constexpr std::array<ItemKey, 10> kDescendantsKeys{{{"PersonNumber", otheritem::PersonNumber},
                                                    {"TodaysDate", otheritem::TodaysDate},
                                                    {"PageNumbers", otheritem::PageNumbers},
                                                    {"DateOfBirth", otheritem::DateOfBirth},
                                                    {"DateOfDeath", otheritem::DateOfDeath},
                                                    {"PlaceOfBirth", otheritem::PlaceOfBirth},
                                                    {"PlaceOfDeath", otheritem::PlaceOfDeath},
                                                    {"Partners", otheritem::Partners},
                                                    {"Marriage", otheritem::MarriageDetails},
                                                    {"Colour", otheritem::Colour}}};
constexpr std::array<ItemKey, 10> kPedigreeKeys{{{"Name", otheritem::Name},
                                                 {"PersonNumber", otheritem::PersonNumber},
                                                 {"TodaysDate", otheritem::TodaysDate},
                                                 {"PageNumbers", otheritem::PageNumbers},
                                                 {"DateOfBirth", otheritem::DateOfBirth},
                                                 {"DateOfDeath", otheritem::DateOfDeath},
                                                 {"PlaceOfBirth", otheritem::PlaceOfBirth},
                                                 {"PlaceOfDeath", otheritem::PlaceOfDeath},
                                                 {"Partners", otheritem::Partners},
                                                 {"PrintHeadings", otheritem::PrintHeading}}};
constexpr std::array<ItemKey, 7> kFamilyNameListKeys{{{"PageNumbers", otheritem::PageNumbers},
                                                      {"TodaysDate", otheritem::TodaysDate},
                                                      {"PersonNumber", otheritem::PersonNumber},
                                                      {"Sex", otheritem::Sex},
                                                      {"Dates", otheritem::BirthAndDeathDates},
                                                      {"PrintBreakLine", otheritem::BreakLine},
                                                      {"Age", otheritem::Age}}};
constexpr std::array<ItemKey, 5> kTimeLineKeys{{{"PageNumbers", otheritem::PageNumbers},
                                                {"TodaysDate", otheritem::TodaysDate},
                                                {"PersonNumber", otheritem::PersonNumber},
                                                {"PrintHeadings", otheritem::PrintHeading},
                                                {"PrintToFile", otheritem::PrintToFile}}};
// The family names keep no person number: it is read and never written.
constexpr std::array<ItemKey, 4> kFamilyNamesLoadKeys{{{"PageNumbers", otheritem::PageNumbers},
                                                       {"TodaysDate", otheritem::TodaysDate},
                                                       {"PersonNumber", otheritem::PersonNumber},
                                                       {"PrintHeadings", otheritem::PrintHeading}}};
constexpr std::array<ItemKey, 3> kFamilyNamesSaveKeys{{{"PageNumbers", otheritem::PageNumbers},
                                                       {"TodaysDate", otheritem::TodaysDate},
                                                       {"PrintHeadings", otheritem::PrintHeading}}};
constexpr std::array<ItemKey, 3> kFamilyFormLoadKeys{{{"PageNumbers", otheritem::PageNumbers},
                                                      {"TodaysDate", otheritem::TodaysDate},
                                                      {"PersonNumber", otheritem::PersonNumber}}};
constexpr std::array<ItemKey, 3> kFamilyFormSaveKeys{{{"TodaysDate", otheritem::TodaysDate},
                                                      {"PageNumbers", otheritem::PageNumbers},
                                                      {"PersonNumber", otheritem::PersonNumber}}};

// ---- Select All ---------------------------------------------------------------------------

constexpr auto kDataSheetAll = span<sheetitem::PersonNumber, sheetitem::PageNumbers>();
constexpr auto kListAll = span<sheetitem::PersonNumber, sheetitem::PrintToFile>();
constexpr auto kListCaption = span<sheetitem::TodaysDate, sheetitem::BreakLine>();
constexpr auto kDescendantsAll = span<otheritem::PersonNumber, otheritem::Partners>();
constexpr auto kPedigreeAll = span<otheritem::Name, otheritem::PrintHeading>();
constexpr std::array<int, 8> kFamilyNameListAll{otheritem::Name,
                                                otheritem::PersonNumber,
                                                otheritem::TodaysDate,
                                                otheritem::PageNumbers,
                                                otheritem::BirthAndDeathDates,
                                                otheritem::Age,
                                                otheritem::BreakLine,
                                                otheritem::Sex};
constexpr std::array<int, 7> kFamilyNameListCaption{
    otheritem::PersonNumber, otheritem::TodaysDate, otheritem::PageNumbers, otheritem::BirthAndDeathDates,
    otheritem::Age,          otheritem::BreakLine,  otheritem::Sex};
constexpr auto kUpToPrintToFile = span<otheritem::Name, otheritem::PrintToFile>();
// Print to File is not something the family names list shows but where it
// goes: ticking it unticks and disables every other item and turns Print
// into a save, so selecting all never ticks it.
constexpr auto kFamilyNamesAll = span<otheritem::Name, otheritem::PrintHeading>();
constexpr std::array<int, 4> kTimeLineCaption{otheritem::PersonNumber, otheritem::TodaysDate,
                                              otheritem::PageNumbers, otheritem::PrintHeading};

// ---- Builders -----------------------------------------------------------------------------

void buildDataSheet(ReportContext& ctx) {
    BuildPersonDataSheet(ctx, ctx.vars.FirstPageNumber);
}

void buildDescendants(ReportContext& ctx) {
    BuildDescendantsChart(ctx, LeadingNumber(Trim(ctx.items.generations)));
}

void buildPeopleList(ReportContext& ctx) {
    BuildPeopleList(ctx, ctx.vars.FirstPageNumber);
}

const std::array<ReportDescription, ReportCount>& table() {
    static const std::array<ReportDescription, ReportCount> reports = [] {
        std::array<ReportDescription, ReportCount> r;

        ReportDescription& sheet = r[0];
        sheet.type = ReportType::PersonDataSheet;
        sheet.section = "Print Data";
        sheet.chooserCaption = "Print a Data &Sheet for the selected person";
        sheet.chooserKey = Qt::Key_S;
        sheet.menuHelpContext = helptopic::DataSheet;
        sheet.itemsHelpContext = helptopic::DataSheet;
        sheet.items = ItemSet::Sheet;
        sheet.loadKeys = kSheetKeys;
        sheet.saveKeys = kSheetKeys;
        sheet.selectAllItems = kDataSheetAll;
        sheet.selectAllCaptionItems = kDataSheetAll;
        sheet.tooSmallFontSize = 12;
        sheet.fontAtOpen = true;
        sheet.startPage = StartDataSheetPage;
        sheet.pageFont = PageStartFont::Header;
        sheet.build = buildDataSheet;
        sheet.titleNameWidth = 4000;
        sheet.titleAtOpen = [](const QString& names) {
            return QStringLiteral("Print Data Sheet for ") + names;
        };
        sheet.itemsPanelHeight = 4750;
        sheet.itemsCaption = [] { return Msg[msg::SetItemsToIncludeIn] + Msg[msg::DataSheet]; };

        ReportDescription& descendants = r[1];
        descendants.type = ReportType::DescendantsChart;
        descendants.section = "Print Descendants";
        descendants.chooserCaption = "Print &Descendants Chart of the selected person";
        descendants.chooserKey = Qt::Key_D;
        descendants.menuHelpContext = helptopic::DescendantsChart;
        descendants.itemsHelpContext = helptopic::DescendantsChart;
        descendants.items = ItemSet::Other;
        descendants.loadKeys = kDescendantsKeys;
        descendants.saveKeys = kDescendantsKeys;
        descendants.constantKey = "Name";
        descendants.option = {.group = OptionKey::Format,
                              .key = "PrintHeadings",
                              .loadMax = 2,
                              .offset = formatoption::HeadingOnEveryPage,
                              .saveFirst = formatoption::HeadingOnEveryPage,
                              .saveLast = formatoption::NoHeading,
                              .saveFallback = formatoption::HeadingOnEveryPage};
        descendants.colourItem = otheritem::Colour;
        descendants.selectAllItems = kDescendantsAll;
        descendants.selectAllCaptionItems = kDescendantsAll;
        descendants.deselectAllStopsPreview = true;
        descendants.selectAllTip = "Select all the item check boxes.";
        descendants.fontSize = FontSizeRule::UpToTen;
        descendants.chartPenWidth = 0;
        descendants.headingScaled = true;
        descendants.drawHeadingTitle = DrawDescendantsTitle;
        descendants.startPage = StartDescendantsPage;
        descendants.pageFont = PageStartFont::Header;
        descendants.build = buildDescendants;
        descendants.firstBuild = FirstBuild::AfterItems;
        descendants.countsDescendants = true;
        descendants.resetsGenerationKey = true;
        descendants.titleNameWidth = 4000;
        descendants.titleAtOpen = [](const QString& names) {
            return Msg[msg::PrintDescendantsOf] + QLatin1Char(' ') + names;
        };
        descendants.titleAtBuild = descendants.titleAtOpen;
        descendants.itemsPanelHeight = 4400;
        descendants.itemsCaption = [] { return Msg[msg::SetItemsToIncludeIn] + Msg[msg::DescendantsChart]; };

        ReportDescription& pedigree = r[2];
        pedigree.type = ReportType::PedigreeChart;
        pedigree.section = "Print Pedigree";
        pedigree.chooserCaption = "Print &Pedigree Chart of the selected person";
        pedigree.chooserKey = Qt::Key_P;
        pedigree.menuHelpContext = helptopic::PedigreeChart;
        pedigree.itemsHelpContext = helptopic::PedigreeChart;
        pedigree.items = ItemSet::Other;
        pedigree.loadKeys = kPedigreeKeys;
        pedigree.saveKeys = kPedigreeKeys;
        pedigree.selectAllItems = kPedigreeAll;
        pedigree.selectAllCaptionItems = kPedigreeAll;
        pedigree.deselectAllStopsPreview = true;
        pedigree.fontSize = FontSizeRule::UpToTen;
        pedigree.chartPenWidth = 15;
        pedigree.headingScaled = true;
        pedigree.drawHeadingTitle = DrawPedigreeTitle;
        pedigree.startPage = StartPedigreePage;
        pedigree.pageFont = PageStartFont::Header;
        pedigree.build = BuildPedigreeChart;
        pedigree.resetsGenerationKey = true;
        pedigree.titleNameWidth = 4000;
        pedigree.titleAtBuild = [](const QString& names) {
            return Msg[msg::PedigreeChartFor] + QLatin1Char(' ') + names;
        };
        pedigree.itemsCaption = [] { return QStringLiteral("Set items to include in pedigree chart"); };

        ReportDescription& all = r[3];
        all.type = ReportType::AllPeopleList;
        all.section = "Print All List";
        all.chooserCaption = "Print a Complete &List of all people on record";
        all.chooserKey = Qt::Key_L;
        all.menuHelpContext = helptopic::PeopleList;
        all.itemsHelpContext = helptopic::PeopleList;
        all.items = ItemSet::Sheet;
        all.loadKeys = kListLoadKeys;
        all.saveKeys = kListSaveKeys;
        all.option = {.group = OptionKey::Sort,
                      .key = "SortBy",
                      .loadMax = 1,
                      .offset = sortoption::AllPeopleByName,
                      .saveFirst = sortoption::AllPeopleByName,
                      .saveLast = sortoption::AllPeopleByNumber,
                      .saveFallback = sortoption::AllPeopleByName};
        all.selectAllItems = kListAll;
        all.selectAllCaptionItems = kListCaption;
        all.selectAllKeepsTip = true;
        all.listTitle = AllPeopleListTitle;
        all.startPage = StartAllPeoplePage;
        all.pageFont = PageStartFont::Header;
        all.build = buildPeopleList;
        all.firstBuild = FirstBuild::AfterItems;
        all.titleAtOpen = [](const QString&) {
            return QStringLiteral("Print a List of All Recorded People");
        };
        all.itemsPanelHeight = 5600;
        all.itemsCaption = [] { return Msg[msg::SetItemsToIncludeIn] + QStringLiteral("List"); };

        ReportDescription& family = r[4];
        family.type = ReportType::FamilyNameList;
        family.section = "Print Family List";
        family.chooserCaption = "Print List of all People with the same family &name";
        family.chooserKey = Qt::Key_N;
        family.menuHelpContext = helptopic::PeopleList;
        family.itemsHelpContext = helptopic::FamilyNamePeopleList;
        family.items = ItemSet::Other;
        family.loadKeys = kFamilyNameListKeys;
        family.saveKeys = kFamilyNameListKeys;
        family.option = {.group = OptionKey::Sort,
                         .key = "SortBy",
                         .loadMax = 1,
                         .offset = sortoption::FamilyByName,
                         .saveFirst = sortoption::FamilyByName,
                         .saveLast = sortoption::FamilyByNumber,
                         .saveFallback = sortoption::FamilyByName,
                         .loadedLast = true};
        family.selectAllItems = kFamilyNameListAll;
        family.selectAllCaptionItems = kFamilyNameListCaption;
        family.deselectAllStopsPreview = true;
        family.defaultFontSize = 10;
        family.listTitle = FamilyNameListTitle;
        family.startPage = StartFamilyNameListPage;
        family.build = buildPeopleList;
        family.firstBuild = FirstBuild::AfterItems;
        family.asksFamilyName = true;
        family.resetsGenerationKey = true;
        family.titleAtOpen = [](const QString&) {
            return QStringLiteral("Print List of all People with the same ") + Msg[msg::FamilyNameField];
        };
        family.itemsPanelHeight = 4390;
        family.itemsCaption = [] { return Msg[msg::SetItemsToIncludeIn] + Msg[msg::Lists]; };

        ReportDescription& timeLine = r[5];
        timeLine.type = ReportType::TimeLine;
        timeLine.section = "Print TimeLine";
        timeLine.chooserCaption = "Print a &Time Line ";
        timeLine.chooserKey = Qt::Key_T;
        timeLine.menuHelpContext = helptopic::TimeLine;
        timeLine.itemsHelpContext = helptopic::TimeLine;
        timeLine.items = ItemSet::Other;
        timeLine.loadKeys = kTimeLineKeys;
        timeLine.saveKeys = kTimeLineKeys;
        timeLine.selectAllItems = kUpToPrintToFile;
        timeLine.selectAllCaptionItems = kTimeLineCaption;
        timeLine.defaultFontSize = 10;
        timeLine.chartPenWidth = 15;
        timeLine.headingScaled = true;
        timeLine.listTitle = TimeLineTitle;
        timeLine.startPage = StartTimeLinePage;
        timeLine.pageFont = PageStartFont::Body;
        timeLine.build = BuildTimeLine;
        timeLine.firstBuild = FirstBuild::OnActivation;
        timeLine.resetsGenerationKey = true;
        timeLine.busyWhileBuilding = true;
        timeLine.titleAtOpen = [](const QString&) { return QStringLiteral("Print Time Line"); };
        timeLine.titleAtBuild = timeLine.titleAtOpen;
        timeLine.itemsCaption = [] { return QStringLiteral("Set Items to Include in Time Line"); };

        ReportDescription& names = r[6];
        names.type = ReportType::FamilyNamesList;
        names.section = "Print Family Names";
        names.chooserCaption = "P&rint a list of family names";
        names.chooserKey = Qt::Key_R;
        names.menuHelpContext = helptopic::FamilyNamesList;
        names.itemsHelpContext = helptopic::FamilyNamesList;
        names.items = ItemSet::Other;
        names.loadKeys = kFamilyNamesLoadKeys;
        names.saveKeys = kFamilyNamesSaveKeys;
        // A missing Format reads 0, the heading option "Every page", and so
        // leaves the list format as it was.
        names.option = {.group = OptionKey::Format,
                        .key = "Format",
                        .loadMax = formatoption::CommaSeparated,
                        .offset = 0,
                        .saveFirst = formatoption::ThreeColumns,
                        .saveLast = formatoption::CommaSeparated,
                        .saveFallback = 0,
                        .loadedLast = true};
        names.printToFileItem = otheritem::PrintToFile;
        names.selectAllItems = kFamilyNamesAll;
        names.defaultFontSize = 10;
        names.chartPenWidth = 15;
        names.listTitle = FamilyNamesListTitle;
        names.startPage = StartFamilyNamesPage;
        names.pageFont = PageStartFont::Body;
        names.build = BuildFamilyNamesList;
        names.headerClearedFirst = true;
        names.offersListColumns = true;
        names.resetsGenerationKey = true;
        names.titleAtBuild = [](const QString&) {
            return QStringLiteral("Print ") + Msg[msg::FamilyNameField] + QStringLiteral("s List");
        };
        names.itemsCaption = [] {
            return QStringLiteral("Set Items to Include in List of ") + Msg[msg::FamilyNameField] +
                   QStringLiteral("s");
        };

        ReportDescription& form = r[7];
        form.type = ReportType::FamilyDataForm;
        form.section = "Print Family Data";
        form.chooserCaption = "Print a &Family Data Sheet for the displayed family";
        form.chooserKey = Qt::Key_F;
        form.menuHelpContext = helptopic::FamilyDataForm;
        form.itemsHelpContext = helptopic::FamilyDataForm;
        form.items = ItemSet::Other;
        form.loadKeys = kFamilyFormLoadKeys;
        form.saveKeys = kFamilyFormSaveKeys;
        form.blankFormItem = otheritem::BlankForm;
        form.fontSize = FontSizeRule::TenOnly;
        form.landscapeOnly = true;
        // The form's two columns need a landscape A4 or US Letter at least.
        form.minimumPageWidth = 15000;
        form.fixedMargins = true;
        form.startPage = StartFamilyFormPage;
        form.build = BuildFamilyDataForm;
        form.headerClearedFirst = true;
        form.firstBuild = FirstBuild::AtOnceWithPanel;
        form.titleNameWidth = 3000;
        form.titleWithPartner = true;
        form.titleAtOpen = [](const QString& names) {
            return QStringLiteral("Print Family Data Sheet ") + names;
        };
        form.itemsCaption = [] { return QStringLiteral("Set Items to Include in Family Data Sheet"); };
        return r;
    }();
    return reports;
}

}  // namespace

ReportType ReportTypeOf(int number) {
    if (number < 1 || number > ReportCount) return ReportType::None;
    return static_cast<ReportType>(number);
}

int ReportNumber(ReportType type) {
    return static_cast<int>(type);
}

const ReportDescription& DescribeReport(ReportType type) {
    static const ReportDescription none;
    const int n = ReportNumber(type);
    if (n < 1 || n > ReportCount) return none;
    return table()[n - 1];
}

std::span<const ReportDescription> AllReports() {
    return table();
}
