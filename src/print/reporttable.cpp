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
    {"PageNumbers", 22}, {"TodaysDate", 1},      {"PersonNumber", 0},
    {"FamilyName", 2},   {"GivenNames", 3},      {"Sex", 4},
    {"DateOfBirth", 5},  {"DateOfDeath", 6},     {"Age", 7},
    {"PlaceOfBirth", 8}, {"BaptismData", 9},     {"PlaceOfDeath", 10},
    {"Burial/Crem", 11}, {"Occupation", 12},     {"CurrentAddress", 13},
    {"Phone", 14},       {"CurrentPartner", 15}, {"Children", 16},
    {"AllPartners", 17}, {"MarriageDate", 18},   {"MarriageNotes", 19},
    {"Source", 20},      {"Notes", 21},
}};
constexpr auto kListLoadKeys = join(kSheetKeys, std::array<ItemKey, 1>{{{"PrintBreakLine", 23}}});
constexpr auto kListSaveKeys =
    join(kSheetKeys, std::array<ItemKey, 2>{{{"PrintBreakLine", 23}, {"PageBreak", 24}}});

constexpr std::array<ItemKey, 10> kDescendantsKeys{{{"PersonNumber", 1},
                                                    {"TodaysDate", 2},
                                                    {"PageNumbers", 3},
                                                    {"DateOfBirth", 4},
                                                    {"DateOfDeath", 5},
                                                    {"PlaceOfBirth", 6},
                                                    {"PlaceOfDeath", 7},
                                                    {"Partners", 8},
                                                    {"Marriage", 13},
                                                    {"Colour", 11}}};
constexpr std::array<ItemKey, 10> kPedigreeKeys{{{"Name", 0},
                                                 {"PersonNumber", 1},
                                                 {"TodaysDate", 2},
                                                 {"PageNumbers", 3},
                                                 {"DateOfBirth", 4},
                                                 {"DateOfDeath", 5},
                                                 {"PlaceOfBirth", 6},
                                                 {"PlaceOfDeath", 7},
                                                 {"Partners", 8},
                                                 {"PrintHeadings", 9}}};
constexpr std::array<ItemKey, 7> kFamilyNameListKeys{{{"PageNumbers", 3},
                                                      {"TodaysDate", 2},
                                                      {"PersonNumber", 1},
                                                      {"Sex", 12},
                                                      {"Dates", 4},
                                                      {"PrintBreakLine", 11},
                                                      {"Age", 5}}};
constexpr std::array<ItemKey, 5> kTimeLineKeys{
    {{"PageNumbers", 3}, {"TodaysDate", 2}, {"PersonNumber", 1}, {"PrintHeadings", 9}, {"PrintToFile", 10}}};
// The family names keep no person number: it is read and never written.
constexpr std::array<ItemKey, 4> kFamilyNamesLoadKeys{
    {{"PageNumbers", 3}, {"TodaysDate", 2}, {"PersonNumber", 1}, {"PrintHeadings", 9}}};
constexpr std::array<ItemKey, 3> kFamilyNamesSaveKeys{
    {{"PageNumbers", 3}, {"TodaysDate", 2}, {"PrintHeadings", 9}}};
constexpr std::array<ItemKey, 3> kFamilyFormLoadKeys{
    {{"PageNumbers", 3}, {"TodaysDate", 2}, {"PersonNumber", 1}}};
constexpr std::array<ItemKey, 3> kFamilyFormSaveKeys{
    {{"TodaysDate", 2}, {"PageNumbers", 3}, {"PersonNumber", 1}}};

// ---- Select All ---------------------------------------------------------------------------

constexpr auto kDataSheetAll = span<0, 22>();
constexpr auto kListAll = span<0, 24>();
constexpr auto kListCaption = span<1, 23>();
constexpr auto kDescendantsAll = span<1, 8>();
constexpr auto kPedigreeAll = span<0, 9>();
constexpr std::array<int, 8> kFamilyNameListAll{0, 1, 2, 3, 4, 5, 11, 12};
constexpr std::array<int, 7> kFamilyNameListCaption{1, 2, 3, 4, 5, 11, 12};
constexpr auto kUpToTen = span<0, 10>();
constexpr std::array<int, 4> kTimeLineCaption{1, 2, 3, 9};

// ---- Builders -----------------------------------------------------------------------------

void buildDataSheet(ReportContext& ctx) {
    BuildPersonDataSheet(ctx, ctx.vars.FirstPageNumber);
}

void buildDescendants(ReportContext& ctx) {
    int generations = LeadingNumber(Trim(ctx.items.txtNumOfGenerations));
    BuildDescendantsChart(ctx, generations, ctx.vars.FirstPageNumber);
}

void buildPeopleList(ReportContext& ctx) {
    PrintPeopleList(ctx, ctx.vars.FirstPageNumber);
}

const std::array<ReportDescription, 8>& table() {
    static const std::array<ReportDescription, 8> reports = [] {
        std::array<ReportDescription, 8> r;

        ReportDescription& sheet = r[0];
        sheet.type = ReportType::PersonDataSheet;
        sheet.section = "Print Data";
        sheet.chooserCaption = "Print a Data &Sheet for the selected person";
        sheet.chooserKey = Qt::Key_S;
        sheet.menuHelpContext = 602;
        sheet.itemsHelpContext = 602;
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
        sheet.fontChoiceShowsPanel = true;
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
        descendants.menuHelpContext = 603;
        descendants.itemsHelpContext = 603;
        descendants.items = ItemSet::Other;
        descendants.loadKeys = kDescendantsKeys;
        descendants.saveKeys = kDescendantsKeys;
        descendants.constantKey = "Name";
        descendants.option = {OptionKey::Option1, "PrintHeadings", 2, 0, 0, 2, 0, false};
        descendants.colourItem = 11;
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
        pedigree.menuHelpContext = 604;
        pedigree.itemsHelpContext = 604;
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
        pedigree.build = PrintPedigreeChart;
        pedigree.fontChoiceShowsPanel = true;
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
        all.menuHelpContext = 605;
        all.itemsHelpContext = 605;
        all.items = ItemSet::Sheet;
        all.loadKeys = kListLoadKeys;
        all.saveKeys = kListSaveKeys;
        all.option = {OptionKey::Sort, "SortBy", 1, 0, 0, 1, 0, false};
        all.selectAllItems = kListAll;
        all.selectAllCaptionItems = kListCaption;
        all.selectAllKeepsTip = true;
        all.drawHeadingTitle = DrawAllPeopleTitle;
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
        family.menuHelpContext = 605;
        family.itemsHelpContext = 606;
        family.items = ItemSet::Other;
        family.loadKeys = kFamilyNameListKeys;
        family.saveKeys = kFamilyNameListKeys;
        family.option = {OptionKey::Sort, "SortBy", 1, 2, 2, 3, 2, true};
        family.selectAllItems = kFamilyNameListAll;
        family.selectAllCaptionItems = kFamilyNameListCaption;
        family.deselectAllStopsPreview = true;
        family.defaultFontSize = 10;
        family.drawHeadingTitle = DrawFamilyNameListTitle;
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
        timeLine.menuHelpContext = 609;
        timeLine.itemsHelpContext = 609;
        timeLine.items = ItemSet::Other;
        timeLine.loadKeys = kTimeLineKeys;
        timeLine.saveKeys = kTimeLineKeys;
        timeLine.selectAllItems = kUpToTen;
        timeLine.selectAllCaptionItems = kTimeLineCaption;
        timeLine.defaultFontSize = 10;
        timeLine.chartPenWidth = 15;
        timeLine.headingScaled = true;
        timeLine.drawHeadingTitle = DrawTimeLineTitle;
        timeLine.startPage = StartTimeLinePage;
        timeLine.pageFont = PageStartFont::Body;
        timeLine.build = PrintTimeLine;
        timeLine.firstBuild = FirstBuild::OnActivation;
        timeLine.fontChoiceShowsPanel = true;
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
        names.menuHelpContext = 610;
        names.itemsHelpContext = 610;
        names.items = ItemSet::Other;
        names.loadKeys = kFamilyNamesLoadKeys;
        names.saveKeys = kFamilyNamesSaveKeys;
        // A missing Format reads 0, the heading option "Every page", and so
        // leaves the list format as it was.
        names.option = {OptionKey::Option1, "Format", 5, 0, 3, 5, 0, true};
        names.printToFileItem = 10;
        names.selectAllItems = kUpToTen;
        names.defaultFontSize = 10;
        names.chartPenWidth = 15;
        names.drawHeadingTitle = DrawFamilyNamesTitle;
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
        form.menuHelpContext = 608;
        form.itemsHelpContext = 608;
        form.items = ItemSet::Other;
        form.loadKeys = kFamilyFormLoadKeys;
        form.saveKeys = kFamilyFormSaveKeys;
        form.blankFormItem = 9;
        form.fontSize = FontSizeRule::TenOnly;
        form.landscapeOnly = true;
        // The form's two columns need a landscape A4 or US Letter at least.
        form.minimumPageWidth = 15000;
        form.fixedMargins = true;
        form.startPage = StartFamilyFormPage;
        form.build = PrintFamilyDataForm;
        form.headerClearedFirst = true;
        form.firstBuild = FirstBuild::AtOnceWithPanel;
        form.fontChoiceShowsPanel = true;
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
    if (number < 1 || number > 8) return ReportType::None;
    return static_cast<ReportType>(number);
}

int ReportNumber(ReportType type) {
    return static_cast<int>(type);
}

const ReportDescription& DescribeReport(ReportType type) {
    static const ReportDescription none;
    const int n = ReportNumber(type);
    if (n < 1 || n > 8) return none;
    return table()[n - 1];
}

std::span<const ReportDescription> AllReports() {
    return table();
}
