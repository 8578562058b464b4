#include "print/reportsettings.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "database/tvkini.h"
#include "platform/core/text.h"
#include "platform/print/pagedocument.h"
#include "print/reportcontext.h"

namespace {

struct Key {
    const char* name;
    int index;
};

// The data-sheet items in the order they are kept (reports 1 and 4).
const std::vector<Key> kSheetKeys = {
    {"PageNumbers", 22}, {"TodaysDate", 1},      {"PersonNumber", 0},
    {"FamilyName", 2},   {"GivenNames", 3},      {"Sex", 4},
    {"DateOfBirth", 5},  {"DateOfDeath", 6},     {"Age", 7},
    {"PlaceOfBirth", 8}, {"BaptismData", 9},     {"PlaceOfDeath", 10},
    {"Burial/Crem", 11}, {"Occupation", 12},     {"CurrentAddress", 13},
    {"Phone", 14},       {"CurrentPartner", 15}, {"Children", 16},
    {"AllPartners", 17}, {"MarriageDate", 18},   {"MarriageNotes", 19},
    {"Source", 20},      {"Notes", 21},
};

// The other reports' items, in load order, by report type.
std::vector<Key> otherKeys(int printType) {
    switch (printType) {
        case 2:
            return {{"PersonNumber", 1}, {"TodaysDate", 2},   {"PageNumbers", 3},  {"DateOfBirth", 4},
                    {"DateOfDeath", 5},  {"PlaceOfBirth", 6}, {"PlaceOfDeath", 7}, {"Partners", 8},
                    {"Marriage", 13},    {"Colour", 11}};
        case 3:
            return {{"Name", 0},        {"PersonNumber", 1}, {"TodaysDate", 2},   {"PageNumbers", 3},
                    {"DateOfBirth", 4}, {"DateOfDeath", 5},  {"PlaceOfBirth", 6}, {"PlaceOfDeath", 7},
                    {"Partners", 8},    {"PrintHeadings", 9}};
        case 5:
            return {{"PageNumbers", 3}, {"TodaysDate", 2},      {"PersonNumber", 1}, {"Sex", 12},
                    {"Dates", 4},       {"PrintBreakLine", 11}, {"Age", 5}};
        case 6:
            return {{"PageNumbers", 3},
                    {"TodaysDate", 2},
                    {"PersonNumber", 1},
                    {"PrintHeadings", 9},
                    {"PrintToFile", 10}};
        case 7:
            return {{"PageNumbers", 3}, {"TodaysDate", 2}, {"PersonNumber", 1}, {"PrintHeadings", 9}};
        case 8:
            return {{"PageNumbers", 3}, {"TodaysDate", 2}, {"PersonNumber", 1}};
        default:
            return {};
    }
}

using settings::Section;

settings::IntSetting item(const Section& section, const char* name) {
    return settings::reportItem(section, QString::fromLatin1(name));
}

QString number(long long n) {
    return QString::number(n);
}

// A check box takes 0 or 1; anything else a hand may have written leaves it.
bool isItemValue(int value) {
    return value == 0 || value == 1;
}

void loadItems1(const Section& section, const std::vector<Key>& keys, ReportItemSetter& setter) {
    for (const Key& k : keys) {
        const int value = settings::read(item(section, k.name));
        if (isItemValue(value)) setter.setPrintStyle1(k.index, value);
    }
}

void loadItems3(const Section& section, const std::vector<Key>& keys, ReportItemSetter& setter) {
    for (const Key& k : keys) {
        const int value = settings::read(item(section, k.name));
        if (isItemValue(value)) setter.setPrintStyle3(k.index, value);
    }
}

void loadFont(const Section& section, ReportFont& font, bool withSize) {
    font.name = settings::read(settings::reportFontName(section));
    if (withSize) font.size = settings::read(settings::reportFontSize(section));
    font.bold = settings::read(settings::reportFontBold(section));
    font.italic = settings::read(settings::reportFontItalic(section));
}

void loadOrientation(const Section& section, PageDocument& doc) {
    const int value = settings::read(settings::reportOrientation(section));
    if (value == 0 || value == 1) doc.setOrientation(value);
}

// Step 4 of a load: the first-page-number box beside the report's items.
void loadPageBox(int printType, const ReportItems& items, const PreviewVars& vars, ReportItemSetter& setter) {
    const bool sheet = printType == 1 || printType == 4;
    const bool ticked = sheet ? items.ticked1(22) : items.ticked3(3);
    setter.setText1(sheet ? 0 : 1, ticked ? number(vars.FirstPageNumber) : QString());
}

void loadMargins(PageDocument& doc) {
    const int left = settings::read(settings::LeftMargin);
    const int right = settings::read(settings::RightMargin);
    const int top = settings::read(settings::TopMargin);
    const int bottom = settings::read(settings::BottomMargin);
    // Margins that leave no page to print on are what the margins dialog
    // refuses; from the file they are not taken either.
    if (left < 0 || right < 0 || top < 0 || bottom < 0) return;
    if (left + right >= doc.pageWidth() || top + bottom >= doc.pageHeight()) return;
    doc.setMarginLeft(left);
    doc.setMarginRight(right);
    doc.setMarginTop(top);
    doc.setMarginBottom(bottom);
}

// Writes a report's settings one by one, and after the first one the
// settings file refuses, no more: the caller tells the user once.
class SettingsWriter {
public:
    template <typename Setting, typename Value>
    void operator()(const Setting& setting, const Value& value) {
        if (m_ok) m_ok = settings::write(setting, value);
    }
    bool ok() const { return m_ok; }

private:
    bool m_ok = true;
};

// Reports 5, 6 and 7 without a stored size print at 10 points.
void defaultSize(ReportFont& font) {
    if (font.size < 1) font.size = 10;
}

void saveItems1(SettingsWriter& write, const Section& section, const std::vector<Key>& keys,
                const ReportItems& items) {
    for (const Key& k : keys) write(item(section, k.name), items.chkPrintStyle1[k.index]);
}

void saveItems3(SettingsWriter& write, const Section& section, const std::vector<Key>& keys,
                const ReportItems& items) {
    for (const Key& k : keys) write(item(section, k.name), items.chkPrintStyle3[k.index]);
}

// Bold and italic are kept as the font dialog leaves them: -1 on, 0 off.
void saveFont(SettingsWriter& write, const Section& section, const ReportFont& font) {
    write(settings::reportFontName(section), font.name);
    write(settings::reportFontSize(section), Saturate16(font.size));
    write(settings::reportFontBold(section), font.bold);
    write(settings::reportFontItalic(section), font.italic);
}

int chosen(const ReportItems& items, int first, int last, int fallback, bool sort = false) {
    for (int i = first; i <= last; ++i)
        if (sort ? items.optSort[i] : items.Option1[i]) return i;
    return fallback;
}

}  // namespace

// ---- Values without a window ---------------------------------------------------------------

void ItemValues::setPrintStyle1(int index, int value) {
    if (index < 0 || index >= 25) return;
    m_items.chkPrintStyle1[index] = value;
    if (!m_items.ticked1(17)) m_items.chkPrintStyle1[18] = m_items.chkPrintStyle1[19] = 0;
    m_items.Text1[0] = m_items.ticked1(22) ? number(m_vars.FirstPageNumber) : QString();
}

void ItemValues::setPrintStyle3(int index, int value) {
    if (index < 0 || index >= 14) return;
    m_items.chkPrintStyle3[index] = value;
    m_items.Text1[1] = m_items.ticked3(3) ? number(m_vars.FirstPageNumber) : QString();
    if (m_vars.PrintType == 7 && m_items.ticked3(10)) {
        for (int i = 0; i <= 9; ++i) m_items.chkPrintStyle3[i] = 0;
        m_items.Text1[1].clear();
        if (m_items.Option1[4]) setOption1(3);
    }
    if (m_vars.PrintType == 8 && m_items.ticked3(9))
        for (int i = 0; i <= 8; ++i) m_items.chkPrintStyle3[i] = 0;
}

void ItemValues::setOption1(int index) {
    if (index < 0 || index >= 6) return;
    const int first = index < 3 ? 0 : 3;
    for (int j = first; j < first + 3; ++j) m_items.Option1[j] = j == index;
}

void ItemValues::setOptSort(int index) {
    if (index < 0 || index >= 4) return;
    const int first = index < 2 ? 0 : 2;
    for (int j = first; j < first + 2; ++j) m_items.optSort[j] = j == index;
}

void ItemValues::setText1(int index, const QString& text) {
    if (index < 0 || index >= 2) return;
    m_items.Text1[index] = text;
}

// ---- The settings file -----------------------------------------------------------------------

QString ReportSection(int printType) {
    static const char* const sections[9] = {"",
                                            "Print Data",
                                            "Print Descendants",
                                            "Print Pedigree",
                                            "Print All List",
                                            "Print Family List",
                                            "Print TimeLine",
                                            "Print Family Names",
                                            "Print Family Data"};
    if (printType < 1 || printType > 8) return QString();
    return QString::fromLatin1(sections[printType]);
}

int Saturate16(double value) {
    if (!std::isfinite(value)) return 0;
    return int(std::clamp<long long>(CInt(std::clamp(value, -40000.0, 40000.0)), -32768, 32767));
}

void LoadReportSettings(int printType, ReportItemSetter& setter, const ReportItems& items, PreviewVars& vars,
                        PageDocument& doc, int printerOrientation) {
    vars.FirstPageNumber = std::max(1, settings::read(settings::FirstPageNumber));
    loadMargins(doc);

    const QString sectionName = ReportSection(printType);
    if (!sectionName.isEmpty()) {
        const Section section = settings::reportSection(sectionName);
        ReportFont& font = vars.reportFont[printType];
        switch (printType) {
            case 1:
            case 4:
                loadItems1(section, kSheetKeys, setter);
                if (printType == 4) {
                    loadItems1(section, {{"PrintBreakLine", 23}}, setter);
                    const int sort = settings::read(settings::reportSortBy(section));
                    if (sort == 0 || sort == 1) setter.setOptSort(sort);
                }
                loadFont(section, font, true);
                loadOrientation(section, doc);
                loadPageBox(printType, items, vars, setter);
                break;
            case 2: {
                loadItems3(section, otherKeys(2), setter);
                const int heading = settings::read(settings::reportHeadings(section));
                if (heading >= 0 && heading <= 2) setter.setOption1(heading);
                loadFont(section, font, true);
                loadOrientation(section, doc);
                loadPageBox(printType, items, vars, setter);
                break;
            }
            case 3:
                loadItems3(section, otherKeys(3), setter);
                loadFont(section, font, true);
                loadOrientation(section, doc);
                loadPageBox(printType, items, vars, setter);
                break;
            case 5: {
                loadItems3(section, otherKeys(5), setter);
                loadFont(section, font, true);
                loadOrientation(section, doc);
                defaultSize(font);
                loadPageBox(printType, items, vars, setter);
                const int sort = settings::read(settings::reportSortBy(section));
                if (sort == 0 || sort == 1) setter.setOptSort(sort + 2);
                break;
            }
            case 6:
            case 7: {
                loadItems3(section, otherKeys(printType), setter);
                loadFont(section, font, true);
                loadOrientation(section, doc);
                defaultSize(font);
                loadPageBox(printType, items, vars, setter);
                if (printType == 7) {
                    // A missing Format reads 0, the heading option "Every page",
                    // and so leaves the list format as it was.
                    const int format = settings::read(settings::reportListFormat(section));
                    if (format >= 0 && format <= 5) setter.setOption1(format);
                }
                break;
            }
            case 8:
                setter.setPrintStyle3(9, 0);
                loadItems3(section, otherKeys(8), setter);
                loadFont(section, font, false);
                loadPageBox(printType, items, vars, setter);
                break;
            default:
                break;
        }
    }
    // The printer's orientation wins over the stored one.
    doc.setOrientation(printerOrientation == 2 ? 1 : 0);
}

bool SaveReportSettings(int printType, const ReportItems& items, const PreviewVars& vars,
                        const PageDocument& doc) {
    SettingsWriter write;
    const QString sectionName = ReportSection(printType);
    if (!sectionName.isEmpty()) {
        const Section section = settings::reportSection(sectionName);
        const ReportFont& font = vars.reportFont[printType];
        const settings::IntSetting orientation = settings::reportOrientation(section);
        switch (printType) {
            case 1:
            case 4:
                saveItems1(write, section, kSheetKeys, items);
                if (printType == 4)
                    saveItems1(write, section, {{"PrintBreakLine", 23}, {"PageBreak", 24}}, items);
                saveFont(write, section, font);
                write(orientation, doc.orientation());
                if (printType == 4) write(settings::reportSortBy(section), chosen(items, 0, 1, 0, true));
                break;
            case 2:
                write(item(section, "Name"), 1);
                saveItems3(write, section, otherKeys(2), items);
                saveFont(write, section, font);
                write(orientation, doc.orientation());
                write(settings::reportHeadings(section), chosen(items, 0, 2, 0));
                break;
            case 3:
            case 6:
                saveItems3(write, section, otherKeys(printType), items);
                saveFont(write, section, font);
                write(orientation, doc.orientation());
                break;
            case 5:
                saveItems3(write, section, otherKeys(5), items);
                saveFont(write, section, font);
                write(orientation, doc.orientation());
                write(settings::reportSortBy(section), std::max(0, chosen(items, 2, 3, 2, true) - 2));
                break;
            case 7: {
                std::vector<Key> keys = otherKeys(7);
                std::erase_if(keys, [](const Key& k) { return k.index == 1; });
                saveItems3(write, section, keys, items);
                saveFont(write, section, font);
                write(orientation, doc.orientation());
                write(settings::reportListFormat(section), chosen(items, 3, 5, 0));
                break;
            }
            case 8:
                saveItems3(write, section, {{"TodaysDate", 2}, {"PageNumbers", 3}, {"PersonNumber", 1}},
                           items);
                write(settings::reportFontName(section), font.name);
                write(settings::reportFontItalic(section), font.italic);
                write(settings::reportFontBold(section), font.bold);
                break;
            default:
                break;
        }
    }
    // Both page-number items ticked: the second box wins.
    if (items.ticked1(22)) write(settings::FirstPageNumber, LeadingNumber(items.Text1[0]));
    if (items.ticked3(3)) write(settings::FirstPageNumber, LeadingNumber(items.Text1[1]));
    write(settings::LeftMargin, Saturate16(doc.marginLeft()));
    write(settings::RightMargin, Saturate16(doc.marginRight()));
    write(settings::TopMargin, Saturate16(doc.marginTop()));
    write(settings::BottomMargin, Saturate16(doc.marginBottom()));
    return write.ok();
}

// ---- The report font ---------------------------------------------------------------------------

FontDialogRequest ReportFontRequest(int printType, const ReportFont& font) {
    FontDialogRequest request;
    request.name = font.name;
    request.size = font.size;
    request.bold = font.bold;
    request.italic = font.italic;
    request.flags = cdl::CFScreenFonts | cdl::CFPrinterFonts;
    if (printType == 2 || printType == 3) {
        request.flags |= cdl::CFLimitSize;
        request.maxSize = 10;
    } else if (printType == 8) {
        request.flags |= cdl::CFLimitSize;
        request.minSize = 10;
        request.maxSize = 10;
        request.size = 10;
    }
    return request;
}

void KeepReportFont(int printType, const FontDialogResult& choice, ReportFont& font) {
    font.name = choice.name;
    // The charts offer sizes up to 10 points only.
    if (printType == 2 || printType == 3)
        font.size = std::min(Saturate16(choice.size), 10);
    else if (printType != 8)
        font.size = Saturate16(choice.size);
    font.bold = choice.bold;
    font.italic = choice.italic;
}

FourColumns FourColumnsRule(int fontSize, bool landscape, bool fourChosen) {
    FourColumns rule;
    rule.enabled = fontSize <= 10 || landscape;
    rule.chooseThree = fontSize > 10 && fourChosen;
    return rule;
}
