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
