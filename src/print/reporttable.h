#pragma once
// The reports, each described once, in one row of the table in
// reporttable.cpp: the chooser's button, the File menu's Print entry and the
// help it opens, where its settings are kept and under which keys, which
// items its panel offers and how the panel is laid out for them, its font at
// the start and how it may be chosen, what its pages start with, which
// builder draws it and how the preview first shows it. The menu, the chooser,
// the preview, the settings and the page start read these facts from here
// rather than asking for a report by its number, so that a new report is a
// name below, a row and a builder.
//
// The number of a report (1..ReportCount) is data: the chooser and the menu
// hand it to the preview through the program state, and a settings file never
// names it.

#include <optional>
#include <span>

#include <QString>

struct ReportContext;
struct FontAsPageBegan;

enum class ReportType : int {
    None = 0,
    PersonDataSheet = 1,
    DescendantsChart = 2,
    PedigreeChart = 3,
    AllPeopleList = 4,
    FamilyNameList = 5,
    TimeLine = 6,
    FamilyNamesList = 7,
    FamilyDataForm = 8,
    // A new report is named above this line.
    AfterLast,
};

// How many reports there are: the reports are numbered from 1 in chooser
// order. The table, the chooser's buttons and the preview's fonts all follow
// from it.
inline constexpr int ReportCount = static_cast<int>(ReportType::AfterLast) - 1;

// The report of a number 1..ReportCount; None for any other number.
ReportType ReportTypeOf(int number);
int ReportNumber(ReportType type);

// The check boxes a report's panel offers: the data-sheet items or the other
// reports' items, each set with its own first-page-number box.
enum class ItemSet { None, Sheet, Other };

// ---- The items panel's items ------------------------------------------------------------
// An item's number is data: it ends the object name of its check box
// ("chkPrintStyle1" and "chkPrintStyle3" followed by the number), which tests
// find, and it is where ReportItems keeps the item's value; the settings keys
// of each report (reporttable.cpp) name the items they keep.

namespace sheetitem {
// The data-sheet items, which the data sheet and the list of all people offer.
enum SheetItem : int {
    PersonNumber = 0,
    TodaysDate = 1,
    // Items 2 to 7 are read two ways. The list of all people reads the three
    // shown ones as their captions say: "Sex", "Birth and death dates" and
    // "Age". The data sheet reads 2..4 as its name line and 5..7 as its dates
    // line, as the settings keys name them, with the hidden 4 and 5 ticked
    // from the start; so for the data sheet a caption does not describe its
    // item alone.
    Sex = 2,
    BirthAndDeathDates = 3,
    Age = 7,
    DataSheetFamilyName = 2,
    DataSheetGivenNames = 3,
    DataSheetSex = 4,          // hidden
    DataSheetDateOfBirth = 5,  // hidden
    DataSheetDateOfDeath = 6,  // hidden
    DataSheetAge = 7,
    PlaceOfBirth = 8,
    Baptism = 9,  // captioned with the baptism field's name and " data"
    PlaceOfDeath = 10,
    BurialOrCremation = 11,
    Occupation = 12,
    CurrentAddress = 13,
    Phone = 14,
    // Hidden and read by no report; it keeps its place among the settings keys.
    CurrentPartner = 15,
    Children = 16,
    // "Partners": without it the two marriage items are unticked and
    // disabled. The reports list the partners under "Marriage date(s)";
    // "Partners" adds each couple's marriage status and "Marriage notes"
    // their notes.
    Partners = 17,
    MarriageDates = 18,
    MarriageNotes = 19,
    Source = 20,
    Notes = 21,
    PageNumbers = 22,  // enables the first-page-number box
    BreakLine = 23,    // the list of all people only
    // "Print to file": hidden and disabled, read by no report; the list of
    // all people writes it as "PageBreak".
    PrintToFile = 24,
    Count = 25,
};
}  // namespace sheetitem

namespace otheritem {
// The items of the other reports. Some reports caption a box for what it
// means to them; those readings have names of their own below.
enum OtherItem : int {
    Name = 0,
    PersonNumber = 1,
    TodaysDate = 2,
    PageNumbers = 3,  // enables the first-page-number box
    DateOfBirth = 4,
    DateOfDeath = 5,
    PlaceOfBirth = 6,
    PlaceOfDeath = 7,
    Partners = 8,
    PrintHeading = 9,
    PrintToFile = 10,  // the family names saved as a text file
    BreakLine = 11,
    Sex = 12,
    MarriageDetails = 13,
    // The list of one family name.
    BirthAndDeathDates = 4,
    Age = 5,
    // The family data form: "Print blank form".
    BlankForm = 9,
    // The descendants chart: the generations in colour.
    Colour = 11,
    Count = 14,
};
}  // namespace otheritem

namespace formatoption {
// The option buttons of two groups: the descendants chart's heading and the
// family names' list format.
enum FormatOption : int {
    HeadingOnEveryPage = 0,
    HeadingOnFirstPageOnly = 1,
    NoHeading = 2,
    ThreeColumns = 3,
    FourColumns = 4,
    CommaSeparated = 5,
    Count = 6,
};
}  // namespace formatoption

namespace sortoption {
// The sort buttons: one pair for the list of all people, one for the list of
// one family name.
enum SortOption : int {
    AllPeopleByName = 0,
    AllPeopleByNumber = 1,
    FamilyByName = 2,
    FamilyByNumber = 3,
    Count = 4,
};
}  // namespace sortoption

namespace firstpagebox {
// The first-page-number box beside each item set.
enum FirstPageBox : int {
    SheetItems = 0,
    OtherItems = 1,
    Count = 2,
};
}  // namespace firstpagebox

// A check box's value kept under a settings key.
struct ItemKey {
    const char* key;
    int index;
};

// An option group kept as one number: the format buttons or the sort buttons.
struct OptionKey {
    enum Group { None, Format, Sort };
    Group group = None;
    const char* key = nullptr;
    // A loaded value 0..loadMax chooses button value + offset; the saved value
    // is the chosen button of saveFirst..saveLast (saveFallback when none)
    // less offset.
    int loadMax = 0;
    int offset = 0;
    int saveFirst = 0;
    int saveLast = 0;
    int saveFallback = 0;
    // Loaded after the page-number box rather than before the font.
    bool loadedLast = false;
};

// What a report changes of one of its items on the panel; anything not given
// stays as the panel was built.
struct ItemChange {
    int item = 0;
    std::optional<double> left = {}, top = {}, width = {};
    const char* caption = nullptr;
    // Shows an item the panel starts with hidden.
    bool shown = false;
    std::optional<bool> enabled = {};
};

// The option group a report shows beside its items.
enum class PanelOptions { None, Heading, ListFormat, Sort };

// How a report lays out the preview's items panel (itemspanel.h holds where
// each item is made). Its items are those of the frame its ItemSet names; the
// report's row also says whether the generations box and the family-name box
// take part.
struct PanelLayout {
    std::optional<double> frameLeft = {}, frameHeight = {};
    std::span<const int> hiddenItems = {};
    std::span<const ItemChange> changes = {};
    PanelOptions options = PanelOptions::None;
    bool selectAllHidden = false;
    std::optional<double> selectAllTop = {};
    // The panel's Exit reads Close from the start.
    bool exitReadsClose = false;
};

// Where a report's entry stands in the File menu's Print menu.
enum class MenuPlace {
    Print,  // the Print menu itself
    Lists,  // its Lists submenu, which stands where its first entry falls
};

// A report whose section without a size loads 0, as its stored files expect.
inline constexpr int KeepLoadedFontSize = 0;

// What the font dialog offers for a report's font.
enum class FontSizeRule {
    Free,     // any size, kept as chosen
    UpToTen,  // sizes up to 10 points
    TenOnly,  // 10 points and nothing else; no size is kept
};

// The smallest size a report's Font dialog lists: the usual point sizes
// begin at 6. A smaller one, from anywhere, prints a text nobody reads.
inline constexpr int SmallestListedFontSize = 6;

// The sizes, in points, a report's font may have under its rule: those its
// Font dialog lets the user choose, from the smallest it lists. A size from
// anywhere else (the settings file, a size typed into the dialog) is
// brought into them: the dialog's nearest size.
struct FontSizeRange {
    int smallest = SmallestListedFontSize;
    int largest = SmallestListedFontSize;
    int nearest(int size) const { return size < smallest ? smallest : size > largest ? largest : size; }
};
FontSizeRange FontSizesAllowed(FontSizeRule rule);

// Which document font the page start sets from the report's font.
enum class PageStartFont { None, Header, Body };

// How the preview first shows a report.
enum class FirstBuild {
    AtOnce,           // built when the window opens
    AtOnceWithPanel,  // built when the window opens; the panel may stay up
    AfterItems,       // the items panel first; built by its Preview
    OnActivation,     // built each time the window becomes active
};

// Every row sets its type, section, chooser button, File menu entry (name,
// caption, place, order), items, itemsCaption and build; any other field it
// leaves out defaults to what works for a new report.
struct ReportDescription {
    ReportType type = ReportType::None;
    // The settings section of the report.
    const char* section = "";
    // The chooser's button and its key.
    const char* chooserCaption = "";
    int chooserKey = 0;  // a Qt::Key
    // The File menu's entry: its object name, its caption with its access
    // key, where it stands and its place there (entries are listed by
    // menuOrder).
    const char* menuName = "";
    const char* menuCaption = "";
    MenuPlace menuPlace = MenuPlace::Print;
    int menuOrder = 0;
    // The help file's topics of the File menu's entry and of the items
    // panel, named here rather than among the other windows' topics
    // (helptopics.h); 0: none of its own, the main window's and the
    // preview's topics stay.
    int menuHelpContext = 0;
    int itemsHelpContext = 0;

    ItemSet items = ItemSet::None;
    // The items kept in the settings, in the order they are loaded and saved.
    std::span<const ItemKey> loadKeys;
    std::span<const ItemKey> saveKeys;
    // A key written as 1 before the items and never read.
    const char* constantKey = nullptr;
    OptionKey option;
    // The item that blanks the form: ticked, it clears the items before it.
    std::optional<otheritem::OtherItem> blankFormItem;
    // The item that turns Print into Print to File.
    std::optional<otheritem::OtherItem> printToFileItem;
    // The item that prints in colour.
    std::optional<otheritem::OtherItem> colourItem;
    // The items Select All changes, and those whose ticks decide the button's
    // caption when the preview opens.
    std::span<const int> selectAllItems;
    std::span<const int> selectAllCaptionItems;
    // DeSelect All leaves nothing to preview or print.
    bool deselectAllStopsPreview = false;
    // The Select All button's tip when its caption is "Select All" (null: the
    // caption's own tip); or the tip the button had is kept.
    const char* selectAllTip = nullptr;
    bool selectAllKeepsTip = false;

    // The report's font before its settings are read (no name: none).
    const char* startFontName = nullptr;
    int startFontSize = 0;
    FontSizeRule fontSize = FontSizeRule::Free;
    // The size a report font takes when its section keeps none, so that the
    // preview shows and prints a size; KeepLoadedFontSize leaves the 0 read.
    int defaultFontSize = 10;
    // A loaded size below 4 points becomes this one (0: kept).
    int tooSmallFontSize = 0;
    // The size the report prints in while its font has none (0, a section
    // without a size): the page document's own 10 points unless the report
    // sets its own.
    int sizeWithoutOne = 10;
    // The report always prints landscape and keeps no orientation in its
    // section.
    bool landscapeOnly = false;
    // The page width a printable report needs (0: any).
    double minimumPageWidth = 0;
    // The margins dialog is not offered from the panel.
    bool fixedMargins = false;
    // The pen width a chart draws its lines with, table borders off (-1: the
    // document's own).
    int chartPenWidth = -1;

    // The heading's font grows with the report's font: the charts' and the
    // time line's heading.
    bool headingScaled = false;
    // The title of a list or of the time line: its heading is laid out by
    // the page start itself, the title cut short or the date put below it
    // where the two do not fit one line.
    QString (*listTitle)(const ReportContext& ctx) = nullptr;
    // Draws the report's title block above its rule and returns where the
    // rule is (none: the heading is its rule alone).
    double (*drawHeadingTitle)(ReportContext& ctx, double nameWidth, double h, const QString& date) = nullptr;
    // The report's own part of every page start.
    void (*startPage)(ReportContext& ctx, const FontAsPageBegan& font) = nullptr;
    PageStartFont pageFont = PageStartFont::None;

    // The builder, and whether the header is cleared before it rather than after.
    void (*build)(ReportContext& ctx) = nullptr;
    bool headerClearedFirst = false;
    FirstBuild firstBuild = FirstBuild::AtOnce;
    // The descendants chart's count and generation key.
    bool countsDescendants = false;
    // The family-name box and the list columns of the panel.
    bool asksFamilyName = false;
    bool offersListColumns = false;
    // The generation key is reset when the preview opens.
    bool resetsGenerationKey = false;
    // The pointer shows busy while the report builds.
    bool busyWhileBuilding = false;

    // The window's title from the person's name (fitted to titleNameWidth,
    // 0 where the title names nobody; the partner's too where
    // titleWithPartner), when the preview opens and when it builds; null
    // where the title is left as it is.
    double titleNameWidth = 0;
    bool titleWithPartner = false;
    QString (*titleAtOpen)(const QString& names) = nullptr;
    QString (*titleAtBuild)(const QString& names) = nullptr;
    // The caption above the panel's items, the panel's height in twips and
    // how its items are laid out.
    QString (*itemsCaption)() = nullptr;
    double itemsPanelHeight = 4250;
    PanelLayout panel;
    // The document takes the report's font when the preview opens.
    bool fontAtOpen = false;
};

// The description of a report; an empty one for None.
const ReportDescription& DescribeReport(ReportType type);
// The ReportCount reports in chooser order; report n is at n - 1.
std::span<const ReportDescription> AllReports();
