#pragma once
// The report builders, one per report type, as the preview's dispatch calls
// them. Each follows the builder contract: it reads the record files itself,
// fits the preview, starts the document, draws only the body of its report
// (the page start draws headings, page labels and footers), looks at the
// context's CancelRequested where its report does, ends or discards the document and updates the page
// controls. None needs a window: tests run them on a ReportContext of their
// own.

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
