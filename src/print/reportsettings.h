#pragma once
// Each report's settings in the settings file: its items, heading, sort and
// list-format options, font and orientation in one section per report type,
// and the first page number and the margins shared by all reports in
// [Printing]. Loading sets every value through a ReportItemSetter, so that in
// the preview window each value runs the click rules of its control; tests and
// code without a window use ItemValues, which sets ReportItems directly.
//
// The two directions differ on purpose and stored files rely on it: the
// descendants chart's "Name" and the list's "PageBreak" are written and never
// read, the family names' "PersonNumber" is read and never written, the
// family data form keeps no font size and no orientation, and a load always
// ends on the system printer's orientation.
//
// What a hand-edited file may hold is checked here: a check-box value other
// than 0 or 1 and an option index with no button leave the control as it was,
// a margin written as no number of twips ("12pt") leaves its margin as it
// was, one below LeastMargin is raised to it, and margins that leave no
// printable area are not taken.

#include <array>

#include <QString>

#include "platform/core/dialogservice.h"
#include "platform/core/fileresult.h"
#include "print/reporttable.h"

class PageDocument;
struct PreviewVars;
struct ReportFont;
struct ReportItems;

// What loading sets on the items panel, in the order it loads.
class ReportItemSetter {
public:
    virtual ~ReportItemSetter() = default;
    // Indexes are the numbers of sheetitem, otheritem, formatoption,
    // sortoption and firstpagebox (reporttable.h); others are ignored.
    virtual void setSheetItem(int index, int value) = 0;
    virtual void setOtherItem(int index, int value) = 0;
    virtual void chooseFormatOption(int index) = 0;
    virtual void chooseSortOption(int index) = 0;
    virtual void setFirstPageNumber(int box, const QString& text) = 0;
};

// Sets the values straight into ReportItems, with the panel's rules that
// change other values (partners, page-number boxes, print to file, blank form).
class ItemValues : public ReportItemSetter {
public:
    ItemValues(ReportItems& items, const PreviewVars& vars) : m_items(items), m_vars(vars) {}
    void setSheetItem(int index, int value) override;
    void setOtherItem(int index, int value) override;
    void chooseFormatOption(int index) override;
    void chooseSortOption(int index) override;
    void setFirstPageNumber(int box, const QString& text) override;

private:
    ReportItems& m_items;
    const PreviewVars& m_vars;
};

// The least margin on each side of a page, in twips (0.2 inch): the page
// number below the body and a header above it take their share of it in a
// size still read (some 7 points), and no text of the page reaches the
// paper's edge, where a title or a footer of a margin of 0 was lost. A
// margin from the settings file below it is raised to it; the margins
// dialog refuses one in words.
inline constexpr double LeastMargin = 288;

// Whether margins (left, right, top, bottom, twips) leave a printable area
// on a page of the size given.
bool MarginsLeaveRoom(const std::array<double, 4>& margins, double pageWidth, double pageHeight);

// Gives the document the margins a user asked for (left, right, top,
// bottom, twips; from the settings file): each below LeastMargin raised to
// it; none taken, and false, where one is negative or they leave no
// printable area.
bool TakeMargins(PageDocument& doc, std::array<double, 4> margins);

// "Print Data", "Print Descendants", ... : the name of the report's section
// for settings::reportSection; empty for None.
QString ReportSection(ReportType type);

// Loads [Printing] and the report's section. printerOrientation is the system
// printer's (1 portrait, 2 landscape); the document ends on it. The font size
// ends within the sizes the report's Font dialog allows (FontSizesAllowed).
void LoadReportSettings(ReportType type, ReportItemSetter& setter, const ReportItems& items,
                        PreviewVars& vars, PageDocument& doc, int printerOrientation);
// Writes the report's section and [Printing] from the items, the report's
// font and the document's margins and orientation, in one write of the
// settings file: all of them, or, when the file refuses, none (with why).
[[nodiscard]] FileResult SaveReportSettings(ReportType type, const ReportItems& items,
                                            const PreviewVars& vars, const PageDocument& doc);

// A value kept as a 16-bit setting: rounded half to even and saturated.
int Saturate16(double value);

// The font dialog's request for a report's font, limited by its size rule.
FontDialogRequest ReportFontRequest(ReportType type, const ReportFont& font);
// Keeps the font dialog's choice in the report's font: the size rounded half
// to even within the report's size rule (a report of 10 points only keeps
// none), bold and italic as chosen.
void KeepReportFont(ReportType type, const FontDialogResult& choice, ReportFont& font);

// The family names' "4 Columns" for a report font size: enabled up to 10
// points, and above 10 only in landscape; a chosen "4 Columns" becomes
// "3 Columns" when the size is above 10.
struct FourColumns {
    bool enabled = true;
    bool chooseThree = false;
};
FourColumns FourColumnsRule(int fontSize, bool landscape, bool fourChosen);
