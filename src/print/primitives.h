#pragma once
// The drawing helpers every report builder shares: a straight line, one row
// of a three-column table, the one-line status text of a marriage, and
// whether a field holds anything to print.

#include <QList>
#include <QString>
#include <QStringList>

#include "database/openfamily.h"

class PageDocument;
struct MarriageDetailRecord;

// A line from (x1, y1) to (x2, y2) in twips on the current page, with the
// pen the caller set. Coordinates are kept within 16 bits.
void DrawLine(PageDocument& doc, int x1, int y1, int x2, int y2);

// One table row without borders. Style 1: cells 1 and 2 in "8000|3000|~";
// styles 2 to 4: three cells in a format that depends on whether the page
// is wider than 10000 twips; any other style adds nothing (the border is
// still set to none). The row is made to fit as AddRowThatFits says.
void AddTableRow(PageDocument& doc, const QString& cell1, const QString& cell2, const QString& cell3,
                 int style);
// One row of cells without borders, in columns of the given widths (twips)
// from the left margin, made to fit the page: the first column as wide as
// its text needs (a large font would otherwise run a number into the name
// beside it), taken from the second. Where the row would reach past the
// right margin, the other columns, the last first, give up what their text
// does not need on one line, and then what is still too much in
// proportion. Where a column cannot hold a word of its cell, whole or cut
// short with ".." after its first three letters, the cells stand one under
// another instead, each across the whole width, kept together on one page
// where they fit one. Empty cells at the row's end give their room to the
// last cell with text, which then reaches the right margin.
void AddRowThatFits(PageDocument& doc, QStringList cells, QList<double> widths);
// How deep AddRowThatFits lays that row out, in twips.
double RowThatFitsDepth(const PageDocument& doc, QStringList cells, QList<double> widths);
// The column format AddTableRow uses for a style on a page of that width;
// empty for a style it does not know.
QString TableRowFormat(int style, double pageWidth);

// "Married on <date>.", "Married on <date>.. Divorced." or "Not Married" by
// the marriage's flags in the family's marriage table and the date of its
// detail, which the caller has read for that marriage; empty for flags of
// any other value. Flags that are both positive are first set to 0 in the
// table. A marriage number outside the table gives an empty text.
QString MarriageEndText(OpenFamily& family, int marriage, const MarriageDetailRecord& detail);

// Whether a stored field holds more than blanks: a report prints an item
// only for a field that does.
bool IsRecorded(const QString& field);
