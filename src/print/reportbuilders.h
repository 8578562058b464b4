#pragma once
// The report builders, named by the rows of the report table (reporttable.cpp); the two people
// lists share one. None needs a window: tests run them on a ReportContext of their own. Each reads
// the record files itself, starts the document, draws only its report's body (the page start,
// pagestart.h, draws headings, page labels and footers, and says whether a body has room), looks
// at CancelRequested where its report can be cancelled, ends or discards the document and updates
// the page controls. Every box it has goes through ReportHost::showMessage (reportcontext.h).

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
