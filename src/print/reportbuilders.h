#pragma once
// The report builders, one per report type, as the preview's dispatch calls them. None needs a
// window: tests run them on a ReportContext of their own.
//
// Each follows the builder contract: it reads the record files itself, fits the preview, starts
// the document, draws only the body of its report (the page start, pagestart.h, draws headings,
// page labels and footers), looks at the context's CancelRequested where its report does, ends or
// discards the document and updates the page controls. It shows no box itself: every box it has,
// a question it waits on or why it ended, goes through ReportHost::showMessage (reportcontext.h,
// which also holds the items panel's values and each report's font). The lists, the time line,
// the family names and the data sheet refuse a size that leaves no room for one line below the
// heading, or no page for an entry's name (pagestart.h's RoomBelowTheHeading and RoomForAnEntry):
// the page is discarded, RefusedForPaperOrSize is set and NoRoomForReportMessage shown, unless
// RefusalSaid says the user has been told already.
//
// What they share: reporttable.h describes each report once by its ReportType (its builder among
// it) and names the items panel's items (sheetitem::, otheritem::, formatoption::, sortoption::,
// firstpagebox::), an item's number ending its box's object name; textfit.h fits a text to its
// room; primitives.h makes a row of cells fit the page (AddRowThatFits); previewrules.h holds the
// status texts and Select All; reportsettings.h loads and saves [Printing] and each report's
// section; the charts read records through ReportRecordReader (charts/recordreader.h, the person,
// marriage-detail and notes files whole once per build) and ChartRecords.
//
// How each keeps its texts apart:
// - the pedigree chart: a crowded column closes its lines up, then takes a smaller font (below 4
//   points where the paper leaves no more room), so that no text touches another and the chart
//   stays on one page on every paper; the parents' marriage stands between the father's texts and
//   the mother's; a place takes two lines of its box at most; a ticked person number is printed
//   whole, the family name shortened for it
// - every report: lines break at blanks, after a hyphen joining a word, and only then inside a
//   word with ".." (pagedocument.h); what is read as one (a heading with its first line, an entry,
//   a date with its event, a data-sheet item) moves to the next page whole where it fits one
//   (PageDocument::keepOnOnePage)
// - the people lists (charts/peoplelists.h): the sex goes to the next line where the name leaves
//   it no room; in an entry taller than a page, the name and the line below it stay together, but
//   never on a page that holds nothing yet
// - the family names (charts/familynames.h): a name wider than its column is cut short, and a
//   column too narrow for every name's first letters gives way to fewer columns
// - the time line (charts/timeline.h): each event a row of two cells, the event column beginning
//   past the widest date and no further than the middle of the line; refused where that column
//   cannot hold the words its events are told in and an ordinary name whole
// - the family data form (sheets/familyform.h, its page geometry a pure function): every value
//   kept in its field, cut short with ".." (a name's given names first, so that a parent's dates
//   stay whole; a date never, it moves the place beside it along), a children's cell to two lines

struct ReportContext;

// Report 1: the person data sheet of the selected person.
void BuildPersonDataSheet(ReportContext& ctx, int& firstPageNumber);
// Report 2: the descendants of the selected person over `generations`.
void BuildDescendantsChart(ReportContext& ctx, int generations);
// Report 3: the pedigree chart of the selected person.
void BuildPedigreeChart(ReportContext& ctx);
// Reports 4 (all people) and 5 (the people of FamNameToList).
void BuildPeopleList(ReportContext& ctx, int& firstPageNumber);
// Report 6: the family event time line.
void BuildTimeLine(ReportContext& ctx);
// Report 7: the list of family names (and its Print to File text).
void BuildFamilyNamesList(ReportContext& ctx);
// Report 8: the family data form of the selected person and the partner shown.
void BuildFamilyDataForm(ReportContext& ctx);
