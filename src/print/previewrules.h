#pragma once
// The preview window's rules that need no window: the texts of its status
// line, go-to box and messages, its zoom steps, the items the Select All
// buttons change per report, and running the builder of a report. The window
// (printpreviewwindow.h) applies them to its controls; tests call them directly.

#include <QList>
#include <QString>

#include "print/reporttable.h"

struct ReportContext;
struct ReportItems;

// The printer-problem message: the six msg::PrinterProblem texts joined.
QString BuildPrinterProblemText();

// The zoom a preview starts at: 35 on a small screen, else 45 up to 12000
// twips of screen width and 60 above.
int StartZoom(bool smallScreen, int screenWidthTwips);
// "Zoom In" adds 10; "Zoom Out" takes 10 and goes no lower than 10.
int ZoomedIn(int zoom);
int ZoomedOut(int zoom);
// "Zoom  45%": the number with the blank of its sign position.
QString ZoomLabel(int zoom);

// The status line's font text: "Font: Arial  10 Pts. Bold  Italic".
QString DisplayFont(const QString& name, int size, bool bold, bool italic);
// The family a report's font name prints in: the installed font that
// stands for it ("Arial" prints in Liberation Sans here, a name no font
// answers to in the system's substitute), which the status line names.
QString PrintedFontFamily(const QString& name);

// "Page 2/5" for the status line: numbers without blanks.
QString PageLabel(int page, int pageCount);

// The document page Go To shows for the text of the go-to box: the number at
// its start less the first page number plus 1.
int GoToIndex(const QString& text, int firstPageNumber);
// The message of a Go To outside the document.
QString GoToRefusal(int firstPageNumber, int pageCount);

// "John SMITH has 4 recorded descendants in 3 generations".
QString DescendantsSummary(const QString& givenNames, const QString& familyName, int descendants,
                           int deepestGeneration);

// Whether any data-sheet item 0..22 is ticked (items 23 and 24 do not count).
bool AnySheetItemTicked(const ReportItems& items);
// The data-sheet items Select All changes for a report: 0..22 for the data
// sheet, 0..24 for the list of all people, none for the others.
QList<int> SelectAllSheetItems(ReportType type);
// The other items Select All changes for a report (none for the reports of
// data-sheet items and the family data form).
QList<int> SelectAllOtherItems(ReportType type);

// Runs the builder of ctx.vars.report with what it takes, and clears the
// header text as the report asks; no report builds nothing.
// False when there was no builder to run.
bool RunReportBuilder(ReportContext& ctx);
