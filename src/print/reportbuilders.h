#pragma once
// The report builders, one per report type, as the preview's dispatch calls
// them. Each follows the builder contract: it reads the record files itself,
// fits the preview, starts the document, draws only the body of its report
// (the page start draws headings, page labels and footers), looks at the
// context's CancelRequested where its report does, ends or discards the document and updates the page
// controls. None needs a window: tests run them on a ReportContext of their
// own.
//
// - The work library reports: reporttable (each report described once, by a
//   ReportType: chooser button, help topics (helptopic::), settings section and keys, items and
//   Select All ranges, font rules, heading title, page start, builder, how the preview first shows
//   it and its window titles; the preview, the settings, the page start, the printer setup and the
//   chooser read these facts from it, and the report travels as a ReportType from the chooser or the
//   File menu to ShowPrintPreview(family, owner, report, shown), which gives it and the family to
//   the preview it makes; the number 1..ReportCount is only the report's place in the table; reporttable.h
//   also names the items panel's items: sheetitem:: (the data sheet's and the list of all people's
//   check boxes chkPrintStyle1n), otheritem:: (the other reports' boxes chkPrintStyle3n, with a
//   second name where a report reads a box its own way, e.g. otheritem::BlankForm), formatoption::
//   (Option1n), sortoption:: (optSortn) and firstpagebox:: (Text1n); an item's number is data, the
//   end of its box's object name and the place its settings key's value goes, so
//   sheetitem::DataSheetFamilyName and sheetitem::Sex are the same box, read by the data sheet as
//   its key says and by the list as its caption says), reportcontext (ReportItems, the items panel's
//   values by those names: sheetItems, otherItems, formatOptions, sortOptions, firstPageNumbers,
//   ticked(item); the preview's shared variables with each report's font by fontOf(ReportType),
//   ReportHost (through whose showMessage a builder hands the preview every box it has, a question
//   it waits on or why it ended; the builders show none themselves), EndReportBuild, UseReportFont),
//   pagestart (headings, whose chart titles give way to the printed date by dropping trailing given
//   names, then cutting the family name, then on a narrow paper the prefix ("Pedigree of"), each cut
//   with ".."; the lists' and the time line's headings (listTitle), at any size one title line cut
//   with ".." and the date beside it or on lines of its own below, the block and its rule moved down
//   where it would leave the paper; the generation key, the time line's column titles, the family
//   form's header (its names cut short before the date), the bottom rule, kept above the footer, and
//   the footer; RoomBelowTheHeading, with which the lists, the time line, the family names and the
//   data sheet refuse a size that leaves no room for one line below the heading, and RoomForAnEntry, with
//   which the lists and the time line refuse one where no page holds an entry's name (an event up to its
//   first name): the page is discarded, RefusedForPaperOrSize is set, the box NoRoomForReportMessage goes
//   through ReportHost::showMessage and the items panel comes up), textfit (a text fitted to its room in the
//   document's font: one line cut with
//   "..", lines broken at blanks, two lines at most, beside or below the line just printed; the page
//   start and the builders share them), primitives (DrawLine, AddTableRow and AddRowThatFits, which
//   make a row of cells fit the page: the first column as wide as its number, the others, the last
//   first, narrowed to what their text needs on one line and then in proportion, and the cells one under
//   another, kept on one page, where a column cannot hold each word of its cell whole or as its first three
//   letters and ".."; RowThatFitsDepth; MarriageEndText), previewrules (the status texts, whose font is the
//   family the report prints in, PrintedFontFamily; Select All and running the table's builder),
//   reportsettings (loading and saving [Printing] and each report's section, through a setter so the click
//   rules run), and the builders of reportbuilders.h: sheets/datasheet, sheets/familyform (with its page
//   geometry as a pure function), charts/descendants (+ _rows), charts/pedigree (a place's lines stand a line
//   height apart; a crowded column closes them up to a little more than an em, then gets a smaller font,
//   below 4 points where a small or turned paper leaves no more room, as does a column whose date lines are
//   wider than it or than the room to the right margin, so that no text touches another and the
//   chart stays on one page on every paper; the parents' marriage stands in the middle of the room
//   between the father's texts and the mother's, which keep room for it; a place of birth or death
//   takes two lines of its box at most, the rest shortened with ".."; a place's texts end clear of
//   its connector and the parents' lines, and a ticked person number is printed whole, the family
//   name shortened for it), charts/peoplelists (the sex beside a name goes to the next line where
//   the name leaves it no room; an entry begins on a new page where its name, as wrapped, and the
//   line below it would not both fit, but never on a page that holds nothing of an entry yet),
//   charts/familynames (a name wider than its column is cut short, and a column too narrow for the
//   first letters of every name gives way to fewer columns), charts/timeline (each event a row of
//   two cells: the event column begins past the widest date and no further than the middle of the
//   line). The family data form keeps every value in its field, cut short with ".." (a name's given
//   names first, so that a parent's dates stay whole; a date is never cut, it moves the place beside
//   it along), and a cell of its children table to two lines. The charts read records through
//   ReportRecordReader (charts/recordreader, which reads the person, marriage-detail and notes files
//   whole once per build) and ChartRecords.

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
