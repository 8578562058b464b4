#include "print/reportsettings.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

#include <QRegularExpression>

#include "database/settingkeys.h"
#include "platform/core/text.h"
#include "platform/print/pagedocument.h"
#include "print/reportcontext.h"
#include "print/reporttable.h"

namespace {

using settings::Section;

QString number(long long n) {
    return QString::number(n);
}

// A check box takes 0 or 1; anything else a hand may have written leaves it.
bool isItemValue(int value) {
    return value == 0 || value == 1;
}

settings::IntSetting item(const Section& section, const char* name) {
    return settings::reportItem(section, QString::fromLatin1(name));
}

// Each kept item through the setter of its set of check boxes.
void loadItems(const Section& section, const ReportDescription& report, ReportItemSetter& setter) {
    for (const ItemKey& k : report.loadKeys) {
        const int value = settings::read(item(section, k.key));
        if (!isItemValue(value)) continue;
        if (report.items == ItemSet::Sheet)
            setter.setSheetItem(k.index, value);
        else
            setter.setOtherItem(k.index, value);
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
void loadPageBox(const ReportDescription& report, const ReportItems& items, const PreviewVars& vars,
                 ReportItemSetter& setter) {
    const bool sheet = report.items == ItemSet::Sheet;
    const bool ticked = sheet ? items.ticked(sheetitem::PageNumbers) : items.ticked(otheritem::PageNumbers);
    setter.setFirstPageNumber(sheet ? firstpagebox::SheetItems : firstpagebox::OtherItems,
                              ticked ? number(vars.FirstPageNumber) : QString());
}

// A margin as the settings file keeps it: a number of twips, however a
// hand wrote the number (" 720 ", "1.5e3"); none, a margin of 0. A value
// that goes on after its number ("12pt", "1,5") is no length in twips: the
// margin stays as it was.
std::optional<double> storedMargin(const settings::MeasureSetting& margin) {
    static const QRegularExpression number(
        QStringLiteral(R"(^[ \t]*[+-]?(\d+(\.\d*)?|\.\d+)([eE][+-]?\d+)?[ \t]*$)"));
    const QString text = settings::read(settings::TextSetting{margin.section, margin.key});
    if (Trim(text).isEmpty()) return 0.0;
    if (!number.match(text).hasMatch()) return std::nullopt;
    return double(settings::read(margin));
}

void loadMargins(PageDocument& doc) {
    std::array<double, 4> margins = {doc.marginLeft(), doc.marginRight(), doc.marginTop(),
                                     doc.marginBottom()};
    const settings::MeasureSetting* const keys[4] = {&settings::LeftMargin, &settings::RightMargin,
                                                     &settings::TopMargin, &settings::BottomMargin};
    for (size_t i = 0; i < margins.size(); ++i)
        if (const std::optional<double> stored = storedMargin(*keys[i])) margins[i] = *stored;
    TakeMargins(doc, margins);
}

// Gathers a report's settings, which go into the settings file in one
// write: all of them or none, and the caller tells the user once.
class SettingsWriter {
public:
    template <typename Setting, typename Value>
    void operator()(const Setting& setting, const Value& value) {
        m_changes.set(setting, value);
    }
    FileResult write() const { return m_changes.write(); }

private:
    settings::Changes m_changes;
};

void saveItems(SettingsWriter& write, const Section& section, const ReportDescription& report,
               const ReportItems& items) {
    for (const ItemKey& k : report.saveKeys)
        write(item(section, k.key),
              report.items == ItemSet::Sheet ? items.sheetItems[k.index] : items.otherItems[k.index]);
}

void saveFont(SettingsWriter& write, const Section& section, const ReportFont& font) {
    write(settings::reportFontName(section), font.name);
    write(settings::reportFontSize(section), Saturate16(font.size));
    write(settings::reportFontBold(section), font.bold);
    write(settings::reportFontItalic(section), font.italic);
}

void loadOption(const Section& section, const OptionKey& option, ReportItemSetter& setter) {
    if (option.group == OptionKey::None) return;
    const int value = settings::read(settings::reportOption(section, QString::fromLatin1(option.key)));
    if (value < 0 || value > option.loadMax) return;
    if (option.group == OptionKey::Sort)
        setter.chooseSortOption(value + option.offset);
    else
        setter.chooseFormatOption(value + option.offset);
}

void saveOption(SettingsWriter& write, const Section& section, const OptionKey& option,
                const ReportItems& items) {
    if (option.group == OptionKey::None) return;
    int value = option.saveFallback;
    for (int i = option.saveFirst; i <= option.saveLast; ++i)
        if (option.group == OptionKey::Sort ? items.sortOptions[size_t(i)] : items.formatOptions[size_t(i)]) {
            value = i;
            break;
        }
    write(settings::reportOption(section, QString::fromLatin1(option.key)),
          std::max(0, value - option.offset));
}

}  // namespace

// ---- Values without a window ---------------------------------------------------------------

void ItemValues::setSheetItem(int index, int value) {
    if (index < 0 || index >= sheetitem::Count) return;
    m_items.sheetItems[size_t(index)] = value;
    if (!m_items.ticked(sheetitem::Partners))
        m_items.sheetItems[sheetitem::MarriageDates] = m_items.sheetItems[sheetitem::MarriageNotes] = 0;
    m_items.firstPageNumbers[firstpagebox::SheetItems] =
        m_items.ticked(sheetitem::PageNumbers) ? number(m_vars.FirstPageNumber) : QString();
}

void ItemValues::setOtherItem(int index, int value) {
    if (index < 0 || index >= otheritem::Count) return;
    m_items.otherItems[size_t(index)] = value;
    m_items.firstPageNumbers[firstpagebox::OtherItems] =
        m_items.ticked(otheritem::PageNumbers) ? number(m_vars.FirstPageNumber) : QString();
    const ReportDescription& report = DescribeReport(m_vars.report);
    // Print to File clears every item before it, and a blank form every item
    // before it too.
    if (report.printToFileItem && m_items.ticked(*report.printToFileItem)) {
        for (int i = 0; i < *report.printToFileItem; ++i) m_items.otherItems[size_t(i)] = 0;
        m_items.firstPageNumbers[firstpagebox::OtherItems].clear();
        if (m_items.formatOptions[formatoption::FourColumns]) chooseFormatOption(formatoption::ThreeColumns);
    }
    if (report.blankFormItem && m_items.ticked(*report.blankFormItem))
        for (int i = 0; i < *report.blankFormItem; ++i) m_items.otherItems[size_t(i)] = 0;
}

void ItemValues::chooseFormatOption(int index) {
    if (index < 0 || index >= formatoption::Count) return;
    // Two groups of three: the heading and the list format.
    const int first = index < formatoption::ThreeColumns ? 0 : formatoption::ThreeColumns;
    for (int j = first; j < first + 3; ++j) m_items.formatOptions[size_t(j)] = j == index;
}

void ItemValues::chooseSortOption(int index) {
    if (index < 0 || index >= sortoption::Count) return;
    // Two pairs: the list of all people's and the family name list's.
    const int first = index < sortoption::FamilyByName ? 0 : sortoption::FamilyByName;
    for (int j = first; j < first + 2; ++j) m_items.sortOptions[size_t(j)] = j == index;
}

void ItemValues::setFirstPageNumber(int box, const QString& text) {
    if (box < 0 || box >= firstpagebox::Count) return;
    m_items.firstPageNumbers[size_t(box)] = text;
}

// ---- The settings file -----------------------------------------------------------------------

bool MarginsLeaveRoom(const std::array<double, 4>& m, double pageWidth, double pageHeight) {
    for (double v : m)
        if (v < 0) return false;
    return m[0] + m[1] < pageWidth && m[2] + m[3] < pageHeight;
}

bool TakeMargins(PageDocument& doc, std::array<double, 4> margins) {
    // Margins that leave no page to print on are what the margins dialog
    // refuses; from elsewhere they are not taken either.
    for (double& m : margins) {
        if (!std::isfinite(m) || m < 0) return false;
        m = std::max(m, LeastMargin);
    }
    if (!MarginsLeaveRoom(margins, doc.pageWidth(), doc.pageHeight())) return false;
    doc.setMarginLeft(margins[0]);
    doc.setMarginRight(margins[1]);
    doc.setMarginTop(margins[2]);
    doc.setMarginBottom(margins[3]);
    return true;
}

QString ReportSection(ReportType type) {
    return QString::fromLatin1(DescribeReport(type).section);
}

int Saturate16(double value) {
    if (!std::isfinite(value)) return 0;
    return int(std::clamp<long long>(CInt(std::clamp(value, -40000.0, 40000.0)), -32768, 32767));
}

void LoadReportSettings(ReportType type, ReportItemSetter& setter, const ReportItems& items,
                        PreviewVars& vars, PageDocument& doc, int printerOrientation) {
    vars.FirstPageNumber = std::max(1, settings::read(settings::FirstPageNumber));
    loadMargins(doc);

    const ReportDescription& report = DescribeReport(type);
    if (report.type != ReportType::None) {
        const Section section = settings::reportSection(ReportSection(type));
        ReportFont& font = vars.fontOf(type);
        // A blank form stored ticked would hide the items being loaded.
        if (report.blankFormItem) setter.setOtherItem(*report.blankFormItem, 0);
        loadItems(section, report, setter);
        if (!report.option.loadedLast) loadOption(section, report.option, setter);
        const bool withSize = report.fontSize != FontSizeRule::TenOnly;
        loadFont(section, font, withSize);
        if (!report.landscapeOnly) loadOrientation(section, doc);
        if (withSize && font.size < 1) {
            // No size: the report's own, or the 0 its builder and preview
            // replace with theirs.
            font.size = report.defaultFontSize > 0 ? report.defaultFontSize : KeepLoadedFontSize;
        } else if (withSize && report.tooSmallFontSize > 0 && font.size < 4) {
            // The data sheet's own rule for a size too small to read.
            font.size = report.tooSmallFontSize;
        } else if (withSize) {
            // The file is anyone's to edit: a size the Font dialog would not
            // give ("1,5", a point and a half, reads as 1) prints nothing
            // anyone reads, lays the report out off its paper, or takes
            // minutes. It is the dialog's nearest size.
            font.size = FontSizesAllowed(report.fontSize).nearest(font.size);
        }
        loadPageBox(report, items, vars, setter);
        if (report.option.loadedLast) loadOption(section, report.option, setter);
    }
    // The printer's orientation wins over the stored one.
    doc.setOrientation(printerOrientation == 2 ? 1 : 0);
}

FileResult SaveReportSettings(ReportType type, const ReportItems& items, const PreviewVars& vars,
                              const PageDocument& doc) {
    SettingsWriter write;
    const ReportDescription& report = DescribeReport(type);
    if (report.type != ReportType::None) {
        const Section section = settings::reportSection(ReportSection(type));
        const ReportFont& font = vars.fontOf(type);
        if (report.constantKey) write(item(section, report.constantKey), 1);
        saveItems(write, section, report, items);
        if (report.fontSize == FontSizeRule::TenOnly) {
            // Its size is always 10 points, and kept nowhere.
            write(settings::reportFontName(section), font.name);
            write(settings::reportFontItalic(section), font.italic);
            write(settings::reportFontBold(section), font.bold);
        } else {
            saveFont(write, section, font);
        }
        if (!report.landscapeOnly) write(settings::reportOrientation(section), doc.orientation());
        saveOption(write, section, report.option, items);
    }
    // Both page-number items ticked: the second box wins.
    if (items.ticked(sheetitem::PageNumbers))
        write(settings::FirstPageNumber, LeadingNumber(items.firstPageNumbers[firstpagebox::SheetItems]));
    if (items.ticked(otheritem::PageNumbers))
        write(settings::FirstPageNumber, LeadingNumber(items.firstPageNumbers[firstpagebox::OtherItems]));
    write(settings::LeftMargin, Saturate16(doc.marginLeft()));
    write(settings::RightMargin, Saturate16(doc.marginRight()));
    write(settings::TopMargin, Saturate16(doc.marginTop()));
    write(settings::BottomMargin, Saturate16(doc.marginBottom()));
    return write.write();
}

// ---- The report font ---------------------------------------------------------------------------

FontDialogRequest ReportFontRequest(ReportType type, const ReportFont& font) {
    const FontSizeRule rule = DescribeReport(type).fontSize;
    FontDialogRequest request;
    request.name = font.name;
    // The dialog opens on the size the report prints in.
    request.size = PrintedFontSize(type, font);
    request.bold = font.bold;
    request.italic = font.italic;
    request.flags = cdl::CFScreenFonts | cdl::CFPrinterFonts;
    const FontSizeRange sizes = FontSizesAllowed(rule);
    if (rule == FontSizeRule::UpToTen) {
        // Only the largest size is limited.
        request.flags |= cdl::CFLimitSize;
        request.maxSize = sizes.largest;
    } else if (rule == FontSizeRule::TenOnly) {
        request.flags |= cdl::CFLimitSize;
        request.minSize = sizes.smallest;
        request.maxSize = sizes.largest;
        request.size = sizes.largest;
    }
    return request;
}

void KeepReportFont(ReportType type, const FontDialogResult& choice, ReportFont& font) {
    const FontSizeRule rule = DescribeReport(type).fontSize;
    font.name = choice.name;
    if (rule != FontSizeRule::TenOnly) font.size = FontSizesAllowed(rule).nearest(Saturate16(choice.size));
    font.bold = choice.bold;
    font.italic = choice.italic;
}

FourColumns FourColumnsRule(int fontSize, bool landscape, bool fourChosen) {
    FourColumns rule;
    rule.enabled = fontSize <= 10 || landscape;
    rule.chooseThree = fontSize > 10 && fourChosen;
    return rule;
}
