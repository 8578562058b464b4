/*
 * Holds one fixed description per report type: the settings keys it reads and writes, which items
 * Select All ticks, how the shared items panel is rearranged, and its builder, titles, font rules
 * and menu place. The descriptions are built once, on first use, into a static array that
 * DescribeReport indexes by the report's number minus one, so callers get references and never
 * copies. The settings code walks loadKeys, saveKeys and the option entry, while the panel and the
 * builders read the rest. For some reports the load and save key lists differ, and each difference
 * changes what a stored file yields.
 */
#include "print/reporttable.h"

#include <array>

#include "database/messages.h"
#include "platform/core/dialogservice.h"
#include "platform/core/text.h"
#include "platform/print/pagedocument.h"
#include "print/itemspanel.h"
#include "print/pagestart.h"
#include "print/reportbuilders.h"
#include "print/reportcontext.h"

namespace {

// Concatenates two key lists at compile time, a's entries first, so the list reports reuse the
// data sheet's 23 keys and append their own without a second copy to keep in step.
template <std::size_t N, std::size_t M>
constexpr std::array<ItemKey, N + M> join(const std::array<ItemKey, N>& a, const std::array<ItemKey, M>& b) {
    std::array<ItemKey, N + M> out{};
    for (std::size_t i = 0; i < N; ++i) out[i] = a[i];
    for (std::size_t i = 0; i < M; ++i) out[N + i] = b[i];
    return out;
}

// Every integer from First to Last inclusive, in order: span<2, 5>() gives {2, 3, 4, 5}. Last must
// not be below First. Used for Select All ranges that follow the item numbering.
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
// The list reads the data sheet's keys plus PrintBreakLine, 24 in all, and loadItems sets them
// through the setter in this order.
constexpr auto kListLoadKeys =
    join(kSheetKeys, std::array<ItemKey, 1>{{{"PrintBreakLine", sheetitem::BreakLine}}});
// Save adds PageBreak, taken from sheetitem::PrintToFile. The load list lacks it, so the value is
// written on each save but a stored one is never read back.
constexpr auto kListSaveKeys =
    join(kSheetKeys, std::array<ItemKey, 2>{
                         {{"PrintBreakLine", sheetitem::BreakLine}, {"PageBreak", sheetitem::PrintToFile}}});

// Used both to load and to save the descendants chart. Its Name item is not here:
// SaveReportSettings writes it as the constant 1 through constantKey, and nothing reads it.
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
// Unlike the descendants chart, the pedigree chart reads and writes Name like any other item.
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
// The sort choice of this list is kept by its OptionKey, not by any of these item keys.
constexpr std::array<ItemKey, 7> kFamilyNameListKeys{{{"PageNumbers", otheritem::PageNumbers},
                                                      {"TodaysDate", otheritem::TodaysDate},
                                                      {"PersonNumber", otheritem::PersonNumber},
                                                      {"Sex", otheritem::Sex},
                                                      {"Dates", otheritem::BirthAndDeathDates},
                                                      {"PrintBreakLine", otheritem::BreakLine},
                                                      {"Age", otheritem::Age}}};
// The same list serves load and save, so each of these five values comes back as it was written.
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
// The same three keys as loading, in another order, so only the order of the writes differs.
constexpr std::array<ItemKey, 3> kFamilyFormSaveKeys{{{"TodaysDate", otheritem::TodaysDate},
                                                      {"PageNumbers", otheritem::PageNumbers},
                                                      {"PersonNumber", otheritem::PersonNumber}}};

// ---- Select All ---------------------------------------------------------------------------

constexpr auto kDataSheetAll = span<sheetitem::PersonNumber, sheetitem::PageNumbers>();
// The list's Select All reaches past the data sheet's range up to PrintToFile, its page-break
// item; its caption range runs from TodaysDate to BreakLine.
constexpr auto kListAll = span<sheetitem::PersonNumber, sheetitem::PrintToFile>();
constexpr auto kListCaption = span<sheetitem::TodaysDate, sheetitem::BreakLine>();
constexpr auto kDescendantsAll = span<otheritem::PersonNumber, otheritem::Partners>();
constexpr auto kPedigreeAll = span<otheritem::Name, otheritem::PrintHeading>();
// The eight items the family-name list's Select All ticks. The caption list below is the same
// without Name, which this report hides.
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
// Every item from Name to PrintToFile. The time line's Select All uses it, so, unlike the family
// names list, it ticks PrintToFile too.
constexpr auto kUpToPrintToFile = span<otheritem::Name, otheritem::PrintToFile>();
// Print to File is not something the family names list shows but where it
// goes: ticking it unticks and disables every other item and turns Print
// into a save, so selecting all never ticks it.
constexpr auto kFamilyNamesAll = span<otheritem::Name, otheritem::PrintHeading>();
// The four time-line items its Select All caption covers; none of them is among kTimeLineHidden.
constexpr std::array<int, 4> kTimeLineCaption{otheritem::PersonNumber, otheritem::TodaysDate,
                                              otheritem::PageNumbers, otheritem::PrintHeading};

// ---- The items panel's layout ------------------------------------------------------------
// The panel's controls are placed for the data sheet's items and the pedigree
// chart's; the other reports move, rename and hide some.

constexpr ItemChange kDataSheetChanges[] = {
    {.item = sheetitem::PrintToFile, .top = 2700},
};
// Each entry names one item and sets only the fields given, the rest keeping ItemChange's
// defaults. Here Colour goes to the frame's far right and the marriage details to its left edge.
constexpr ItemChange kDescendantsChanges[] = {
    {.item = otheritem::Colour, .left = 6800, .width = 1000, .caption = "Colour", .shown = true},
    {.item = otheritem::MarriageDetails, .left = 180, .top = 1380, .shown = true},
};
// The pedigree layout is one of the two the panel is placed for, so the only changes are enabling
// Name and showing the heading item.
constexpr ItemChange kPedigreeChanges[] = {
    {.item = otheritem::Name, .enabled = true},
    {.item = otheritem::PrintHeading, .shown = true},
};
// The only change to the data sheet's layout is showing BreakLine.
constexpr ItemChange kAllPeopleChanges[] = {
    {.item = sheetitem::BreakLine, .shown = true},
};
// Birth and death dates take the name's place, age that of the date of birth.
constexpr int kFamilyNameListHidden[] = {otheritem::Name, otheritem::PlaceOfBirth, otheritem::PlaceOfDeath,
                                         otheritem::Partners, otheritem::PrintToFile};
// Positions come from kOtherItemPlaces rather than written numbers, so moving Name or the date of
// birth in the base layout moves these two items with them.
constexpr ItemChange kFamilyNameListChanges[] = {
    {.item = otheritem::BirthAndDeathDates,
     .left = kOtherItemPlaces[otheritem::Name].left,
     .width = 2500,
     .caption = "Birth and death dates"},
    {.item = otheritem::Age, .left = kOtherItemPlaces[otheritem::DateOfBirth].left, .caption = "Age"},
    {.item = otheritem::BreakLine, .shown = true},
    {.item = otheritem::Sex, .shown = true},
};
// The heading item stands where the name was; todays date stays in the
// person number's row.
constexpr int kTimeLineHidden[] = {otheritem::Name,         otheritem::DateOfBirth,  otheritem::DateOfDeath,
                                   otheritem::PlaceOfBirth, otheritem::PlaceOfDeath, otheritem::Partners};
// Name is disabled as well as hidden through kTimeLineHidden. PrintToFile is only moved to the 650
// row; unlike in the family names layout, it is not marked shown here.
constexpr ItemChange kTimeLineChanges[] = {
    {.item = otheritem::Name, .enabled = false},
    {.item = otheritem::TodaysDate, .top = kOtherItemPlaces[otheritem::PersonNumber].top},
    {.item = otheritem::PrintHeading, .top = 650, .shown = true},
    {.item = otheritem::PrintToFile, .top = 650},
};
// The heading item takes the person number's place and print to file the
// name's; todays date stays in the first row.
constexpr int kFamilyNamesHidden[] = {
    otheritem::Name,         otheritem::PersonNumber, otheritem::DateOfBirth, otheritem::DateOfDeath,
    otheritem::PlaceOfBirth, otheritem::PlaceOfDeath, otheritem::Partners};
// TodaysDate and the heading item both take the person number's top, a row left free because that
// item is hidden. Print to file takes its left edge in the 650 row.
constexpr ItemChange kFamilyNamesChanges[] = {
    {.item = otheritem::TodaysDate, .top = kOtherItemPlaces[otheritem::PersonNumber].top},
    {.item = otheritem::PrintHeading, .top = kOtherItemPlaces[otheritem::PersonNumber].top, .shown = true},
    {.item = otheritem::PrintToFile,
     .left = kOtherItemPlaces[otheritem::PersonNumber].left,
     .top = 650,
     .shown = true},
};
// The heading item becomes the blank form, where the name was.
constexpr int kFamilyFormHidden[] = {otheritem::Name,         otheritem::DateOfBirth,  otheritem::DateOfDeath,
                                     otheritem::PlaceOfBirth, otheritem::PlaceOfDeath, otheritem::Partners,
                                     otheritem::PrintToFile};
// BlankForm is the only change: it is shown at 180, 650 under its own caption.
constexpr ItemChange kFamilyFormChanges[] = {
    {.item = otheritem::BlankForm, .left = 180, .top = 650, .caption = "Print blank form", .shown = true},
};

// ---- Builders -----------------------------------------------------------------------------

void buildDataSheet(ReportContext& ctx) {
    // Pages are numbered from the first page number, which LoadReportSettings sets to at least 1.
    BuildPersonDataSheet(ctx, ctx.vars.FirstPageNumber);
}

void buildDescendants(ReportContext& ctx) {
    // The generation count is kept as the panel's text, so at every build it is trimmed and
    // reduced to its leading number.
    BuildDescendantsChart(ctx, LeadingNumber(Trim(ctx.items.generations)));
}

// Shared by both people lists, the all-people list (r[3]) and the family-name list (r[4]).
void buildPeopleList(ReportContext& ctx) {
    BuildPeopleList(ctx, ctx.vars.FirstPageNumber);
}

// The lambda below fills the table on the first call; C++ runs a function static's initialiser
// once, even with several callers. The table lives for the whole program, so every reference
// handed out stays valid.
const std::array<ReportDescription, ReportCount>& table() {
    static const std::array<ReportDescription, ReportCount> reports = [] {
        std::array<ReportDescription, ReportCount> r;

        // Entry i must describe the report numbered i + 1, since DescribeReport looks a type up at
        // table()[number - 1]. Reordering entries without their types would mismatch every lookup.
        ReportDescription& sheet = r[0];
        sheet.type = ReportType::PersonDataSheet;
        sheet.section = "Print Data";
        sheet.chooserCaption = "Print a Data &Sheet for the selected person";
        sheet.chooserKey = Qt::Key_S;
        sheet.menuName = "mnuPrintData";
        sheet.menuCaption = "&Person's Data Sheet...";
        sheet.menuOrder = 1;
        sheet.menuHelpContext = 602;
        sheet.itemsHelpContext = 602;
        sheet.items = ItemSet::Sheet;
        sheet.loadKeys = kSheetKeys;
        sheet.saveKeys = kSheetKeys;
        sheet.selectAllItems = kDataSheetAll;
        sheet.selectAllCaptionItems = kDataSheetAll;
        // With this default, a stored size below 1 becomes KeepLoadedFontSize in
        // LoadReportSettings whichever branch it takes, and the builder and preview then replace
        // it with their own size.
        sheet.defaultFontSize = KeepLoadedFontSize;
        // When the size is loaded, a stored 1 to 3 becomes 12 (3 gives 12); a size of 4 and up
        // goes to the nearest allowed size instead.
        sheet.tooSmallFontSize = 12;
        sheet.sizeWithoutOne = 12;
        sheet.fontAtOpen = true;
        sheet.startFontName = "Arial";
        sheet.startFontSize = 10;
        sheet.startPage = StartDataSheetPage;
        sheet.pageFont = PageStartFont::Header;
        sheet.build = buildDataSheet;
        sheet.titleNameWidth = 4000;
        sheet.titleAtOpen = [](const QString& names) {
            return QStringLiteral("Print Data Sheet for ") + names;
        };
        sheet.itemsPanelHeight = 4750;
        sheet.itemsCaption = [] { return Msg[msg::SetItemsToIncludeIn] + Msg[msg::DataSheet]; };
        sheet.panel = {.frameLeft = 160, .frameHeight = 3425, .changes = kDataSheetChanges};

        ReportDescription& descendants = r[1];
        descendants.type = ReportType::DescendantsChart;
        descendants.section = "Print Descendants";
        descendants.chooserCaption = "Print &Descendants Chart of the selected person";
        descendants.chooserKey = Qt::Key_D;
        descendants.menuName = "mnuPrintDesc";
        descendants.menuCaption = "&Descendants Chart...";
        descendants.menuOrder = 3;
        descendants.menuHelpContext = 603;
        descendants.itemsHelpContext = 603;
        descendants.items = ItemSet::Other;
        descendants.loadKeys = kDescendantsKeys;
        descendants.saveKeys = kDescendantsKeys;
        // SaveReportSettings writes this item as 1 on every save; no load key reads it.
        descendants.constantKey = "Name";
        // A stored 0 to 2 chooses the format button that many places after HeadingOnEveryPage.
        // Saving writes the first chosen button from HeadingOnEveryPage to NoHeading, minus the
        // offset. When none is chosen, the fallback equals the offset, so 0 is written.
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
        // The font dialog caps only the largest size. A loaded size goes to the nearest size in
        // the range from SmallestListedFontSize to 10.
        descendants.fontSize = FontSizeRule::UpToTen;
        descendants.defaultFontSize = KeepLoadedFontSize;
        descendants.chartPenWidth = 0;
        descendants.headingScaled = true;
        descendants.drawHeadingTitle = DrawDescendantsTitle;
        descendants.startFontName = "Arial";
        descendants.startFontSize = 8;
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
        // The chart is titled the same when it is built as when its window opens.
        descendants.titleAtBuild = descendants.titleAtOpen;
        descendants.itemsPanelHeight = 4400;
        descendants.itemsCaption = [] { return Msg[msg::SetItemsToIncludeIn] + Msg[msg::DescendantsChart]; };
        descendants.panel = {
            .frameHeight = 3100, .changes = kDescendantsChanges, .options = PanelOptions::Heading};

        ReportDescription& pedigree = r[2];
        pedigree.type = ReportType::PedigreeChart;
        pedigree.section = "Print Pedigree";
        pedigree.chooserCaption = "Print &Pedigree Chart of the selected person";
        pedigree.chooserKey = Qt::Key_P;
        pedigree.menuName = "mnuPrintPed";
        pedigree.menuCaption = "&Pedigree Chart...";
        pedigree.menuOrder = 4;
        pedigree.menuHelpContext = 604;
        pedigree.itemsHelpContext = 604;
        pedigree.items = ItemSet::Other;
        pedigree.loadKeys = kPedigreeKeys;
        pedigree.saveKeys = kPedigreeKeys;
        pedigree.selectAllItems = kPedigreeAll;
        pedigree.selectAllCaptionItems = kPedigreeAll;
        pedigree.deselectAllStopsPreview = true;
        pedigree.fontSize = FontSizeRule::UpToTen;
        pedigree.defaultFontSize = KeepLoadedFontSize;
        pedigree.sizeWithoutOne = 8;
        pedigree.chartPenWidth = 15;
        pedigree.headingScaled = true;
        pedigree.drawHeadingTitle = DrawPedigreeTitle;
        pedigree.startFontName = "Arial";
        pedigree.startFontSize = 8;
        pedigree.startPage = StartPedigreePage;
        pedigree.pageFont = PageStartFont::Header;
        // The builder is assigned directly because it needs nothing beyond the context, unlike the
        // wrappers above that also pass a page number or a generation count.
        pedigree.build = BuildPedigreeChart;
        pedigree.resetsGenerationKey = true;
        pedigree.titleNameWidth = 4000;
        // The pedigree chart sets only a build-time title, no titleAtOpen.
        pedigree.titleAtBuild = [](const QString& names) {
            return Msg[msg::PedigreeChartFor] + QLatin1Char(' ') + names;
        };
        pedigree.itemsCaption = [] { return QStringLiteral("Set items to include in pedigree chart"); };
        pedigree.panel = {.frameLeft = 160, .frameHeight = 2950, .changes = kPedigreeChanges};

        ReportDescription& all = r[3];
        all.type = ReportType::AllPeopleList;
        all.section = "Print All List";
        all.chooserCaption = "Print a Complete &List of all people on record";
        all.chooserKey = Qt::Key_L;
        all.menuName = "mnuPrintListAll";
        all.menuCaption = "&All People...";
        all.menuPlace = MenuPlace::Lists;
        all.menuOrder = 5;
        all.menuHelpContext = 605;
        all.itemsHelpContext = 605;
        all.items = ItemSet::Sheet;
        all.loadKeys = kListLoadKeys;
        all.saveKeys = kListSaveKeys;
        // A stored 0 or 1 chooses AllPeopleByName plus that value; anything else leaves the sort
        // as it was. Because loadedLast is not set, this option loads before the items.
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
        all.defaultFontSize = KeepLoadedFontSize;
        all.listTitle = AllPeopleListTitle;
        all.startFontName = "Arial";
        all.startFontSize = 10;
        all.startPage = StartAllPeoplePage;
        all.pageFont = PageStartFont::Header;
        all.build = buildPeopleList;
        all.firstBuild = FirstBuild::AfterItems;
        all.titleAtOpen = [](const QString&) {
            return QStringLiteral("Print a List of All Recorded People");
        };
        all.itemsPanelHeight = 5600;
        all.itemsCaption = [] { return Msg[msg::SetItemsToIncludeIn] + QStringLiteral("List"); };
        all.panel = {.frameLeft = 160,
                     .frameHeight = 4280,
                     .changes = kAllPeopleChanges,
                     .options = PanelOptions::Sort,
                     .selectAllTop = 3550};

        ReportDescription& family = r[4];
        family.type = ReportType::FamilyNameList;
        family.section = "Print Family List";
        family.chooserCaption = "Print List of all People with the same family &name";
        family.chooserKey = Qt::Key_N;
        family.menuName = "mnuPrintListName";
        family.menuCaption = "Same Family &Name...";
        family.menuPlace = MenuPlace::Lists;
        family.menuOrder = 6;
        family.menuHelpContext = 605;
        family.itemsHelpContext = 606;
        family.items = ItemSet::Other;
        family.loadKeys = kFamilyNameListKeys;
        family.saveKeys = kFamilyNameListKeys;
        // loadedLast moves this option after the items, the font and the page box, as the final
        // step of a load.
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
        // A stored size that is missing or below 1 loads as 10 points.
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
        family.panel = {.frameLeft = 160,
                        .hiddenItems = kFamilyNameListHidden,
                        .changes = kFamilyNameListChanges,
                        .options = PanelOptions::Sort};

        ReportDescription& timeLine = r[5];
        timeLine.type = ReportType::TimeLine;
        timeLine.section = "Print TimeLine";
        timeLine.chooserCaption = "Print a &Time Line ";
        timeLine.chooserKey = Qt::Key_T;
        timeLine.menuName = "mnuTimeLine";
        timeLine.menuCaption = "&Time Line...";
        timeLine.menuOrder = 8;
        timeLine.menuHelpContext = 609;
        timeLine.itemsHelpContext = 609;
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
        timeLine.panel = {.frameLeft = 160,
                          .frameHeight = 2950,
                          .hiddenItems = kTimeLineHidden,
                          .changes = kTimeLineChanges,
                          .exitReadsClose = true};

        ReportDescription& names = r[6];
        names.type = ReportType::FamilyNamesList;
        names.section = "Print Family Names";
        names.chooserCaption = "P&rint a list of family names";
        names.chooserKey = Qt::Key_R;
        names.menuName = "mnuFamNames";
        names.menuCaption = "All Famil&y Names...";
        names.menuPlace = MenuPlace::Lists;
        names.menuOrder = 7;
        names.menuHelpContext = 610;
        names.itemsHelpContext = 610;
        names.items = ItemSet::Other;
        names.loadKeys = kFamilyNamesLoadKeys;
        // These two lists make PersonNumber read but never written.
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
        // Ticking this item through ItemValues zeroes every lower-numbered item, clears the other
        // items' first-page box and turns a chosen 4 Columns into 3 Columns. Because Format loads
        // last, a stored format replaces the 3 Columns that a stored ticked PrintToFile may have
        // chosen while the items loaded.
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
        names.panel = {.frameLeft = 160,
                       .frameHeight = 2950,
                       .hiddenItems = kFamilyNamesHidden,
                       .changes = kFamilyNamesChanges,
                       .options = PanelOptions::ListFormat,
                       .selectAllHidden = true,
                       .exitReadsClose = true};

        ReportDescription& form = r[7];
        form.type = ReportType::FamilyDataForm;
        form.section = "Print Family Data";
        form.chooserCaption = "Print a &Family Data Sheet for the displayed family";
        form.chooserKey = Qt::Key_F;
        form.menuName = "mnuPrintFam";
        form.menuCaption = "&Family Data Sheet...";
        form.menuOrder = 2;
        form.menuHelpContext = 608;
        form.itemsHelpContext = 608;
        form.items = ItemSet::Other;
        // Loading runs in this order: page numbers before today's date, the reverse of the save
        // order.
        form.loadKeys = kFamilyFormLoadKeys;
        form.saveKeys = kFamilyFormSaveKeys;
        // LoadReportSettings unticks this item before the items load. ItemValues zeroes every
        // lower-numbered item whenever this one is ticked.
        form.blankFormItem = otheritem::BlankForm;
        // Ten points only: no size is read or written, the font dialog is fixed at 10, and
        // KeepReportFont ignores a chosen size.
        form.fontSize = FontSizeRule::TenOnly;
        // Its orientation is neither loaded nor saved; the orientation setting is skipped for this
        // report in both directions.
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
        form.panel = {.frameHeight = 2990,
                      .hiddenItems = kFamilyFormHidden,
                      .changes = kFamilyFormChanges,
                      .selectAllHidden = true,
                      .exitReadsClose = true};
        return r;
    }();
    return reports;
}

}  // namespace

// Numbers 1 to ReportCount are cast straight to the enum; anything else, such as 0 or ReportCount
// + 1, gives None.
ReportType ReportTypeOf(int number) {
    if (number < 1 || number > ReportCount) return ReportType::None;
    return static_cast<ReportType>(number);
}

// The enum's underlying value; for 1 to ReportCount it is the inverse of ReportTypeOf.
int ReportNumber(ReportType type) {
    return static_cast<int>(type);
}

// A number outside 1 to ReportCount, which includes None's when its value lies outside that range,
// yields one shared default-constructed description. The settings code checks its type against
// None before using it.
const ReportDescription& DescribeReport(ReportType type) {
    static const ReportDescription none;
    const int n = ReportNumber(type);
    if (n < 1 || n > ReportCount) return none;
    return table()[n - 1];
}

// Sizes are in points. UpToTen allows SmallestListedFontSize to 10, and TenOnly exactly 10. Free,
// and any rule not listed here, falls through to the range from SmallestListedFontSize to
// cdl::FontLargestSize.
FontSizeRange FontSizesAllowed(FontSizeRule rule) {
    switch (rule) {
        case FontSizeRule::UpToTen:
            return {SmallestListedFontSize, 10};
        case FontSizeRule::TenOnly:
            return {10, 10};
        case FontSizeRule::Free:
            break;
    }
    return {SmallestListedFontSize, cdl::FontLargestSize};
}

// A view over the static table, in table order, that stays valid for the program's life; no copy
// is made.
std::span<const ReportDescription> AllReports() {
    return table();
}
