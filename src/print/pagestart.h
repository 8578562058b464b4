#pragma once
// What the preview draws at the start of every page of a report, so that the
// builders draw only the body: the report's title block, the descendants
// chart's generation key, the time line's column titles, the family data
// form's header text, the rule below the bottom margin and the footer with
// the page number. It also shows the page being built on the status line and
// in the progress panel, and leaves the document in the state each builder
// continues from (position, fonts, pen width 0).
//
// The preview connects the document's page-start notification to PageStart;
// a builder run without a window does the same.

#include <QString>

#include "platform/core/messagebox.h"

class QObject;
struct ReportContext;

// The page-start handler for the report in ctx.vars.report.
void PageStart(ReportContext& ctx);

// The title block of the current report at the top of the current page, with
// its rule; returns where the rule is: at the top margin, or lower where the
// block would reach above the paper's top edge. The pedigree chart also
// calls it after starting its document.
double PrintReportHeading(ReportContext& ctx);

// Where a title block stands above its rule at the top margin: the title's
// line at titleY and the rule at the margin, unless the title, its "X" h
// high, would come nearer the paper's top edge than a quarter of h (or of
// the margin, where that is less); then both move down by as much, so that
// the title stays on the paper.
struct HeadingPlace {
    double titleY;
    double ruleY;
};
HeadingPlace HeadingOnThePaper(double marginTop, double titleY, double h);

// Connects the document's page-start notification to PageStart for as long
// as `owner` lives; the context must live as long.
void ConnectPageStart(ReportContext& ctx, QObject* owner);

// After a report's first page has begun: whether a line of its body, in the
// document's current font, fits between where the page start left the
// current position and the bottom margin. Where it does not, the report is
// not built: its page is discarded, RefusedForPaperOrSize is set, the user
// is told (NoRoomForReportMessage of the report's font size) and the items
// panel is shown, where a smaller font can be chosen.
bool RoomBelowTheHeading(ReportContext& ctx, int fontSize);
// The same for an entry's first lines, which are never broken over two
// pages (a person's name in the lists): whether a block `depth` deep fits
// between bodyTop, where the page start leaves the body of a page, and the
// bottom margin; where it does not, the report is refused as above.
bool RoomForAnEntry(ReportContext& ctx, double bodyTop, double depth, int fontSize);
// The refusal itself, for a report that finds its paper or size too small
// in a way of its own (the time line's event column too narrow for a name).
void RefuseForPaperOrSize(ReportContext& ctx, int fontSize);
// The box that says a report has no room for its body at that font size.
MessageRequest NoRoomForReportMessage(int fontSize);

// The date of printing as the headings show it: "d mmm yyyy".
QString PrintedDateText();

// Each chart's title block, as the report table names them: the title in
// the heading's font above the rule at the top margin (moved down with the
// rule where it would reach above the paper), the date beside it or below
// it; nameWidth is what the person's name may take, h the height of the
// heading font's "X", date the printed date text. Returns where the rule is.
double DrawDescendantsTitle(ReportContext& ctx, double nameWidth, double h, const QString& date);
double DrawPedigreeTitle(ReportContext& ctx, double nameWidth, double h, const QString& date);
// The titles of the lists and the time line, whose headings are laid out
// alike at any size.
QString AllPeopleListTitle(const ReportContext& ctx);
QString FamilyNameListTitle(const ReportContext& ctx);
QString TimeLineTitle(const ReportContext& ctx);
QString FamilyNamesListTitle(const ReportContext& ctx);

enum class FontWeight { Regular, Bold };

// The document's font as a page began, before the page start changed it: the
// font of the report's body as it ran onto the page, in which the people
// lists go on below their heading.
struct FontAsPageBegan {
    double size = 0;  // points
    FontWeight weight = FontWeight::Regular;
};

// Each report's own part of the page start, as the report table names them.
void StartDataSheetPage(ReportContext& ctx, const FontAsPageBegan& font);
void StartDescendantsPage(ReportContext& ctx, const FontAsPageBegan& font);
void StartPedigreePage(ReportContext& ctx, const FontAsPageBegan& font);
void StartAllPeoplePage(ReportContext& ctx, const FontAsPageBegan& font);
void StartFamilyNameListPage(ReportContext& ctx, const FontAsPageBegan& font);
void StartTimeLinePage(ReportContext& ctx, const FontAsPageBegan& font);
void StartFamilyNamesPage(ReportContext& ctx, const FontAsPageBegan& font);
void StartFamilyFormPage(ReportContext& ctx, const FontAsPageBegan& font);
