#pragma once
// The drawing helpers every report builder shares: a straight line, one row
// of a three-column table, and the one-line status text of a marriage.

#include <QString>

#include "database/openfamily.h"

class PageDocument;
struct MarriageDetailRecord;

// A line from (x1, y1) to (x2, y2) in twips on the current page, with the
// pen the caller set. Coordinates are kept within 16 bits.
void DrawLine(PageDocument& doc, int x1, int y1, int x2, int y2);

// One table row without borders. Style 1: cells 1 and 2 in "8000|3000|~";
// styles 2 to 4: three cells in a format that depends on whether the page
// is wider than 10000 twips; any other style adds nothing (the border is
// still set to none).
void AddTableRow(PageDocument& doc, const QString& cell1, const QString& cell2, const QString& cell3,
                 int style);
// The column format AddTableRow uses for a style on a page of that width;
// empty for a style it does not know.
QString TableRowFormat(int style, double pageWidth);

// "Married on <date>.", "Married on <date>.. Divorced." or "Not Married" by
// the marriage's flags in the family's marriage table and the date of its
// detail, which the caller has read for that marriage; empty for flags of
// any other value. Flags that are both positive are first set to 0 in the
// table. A marriage number outside the table gives an empty text.
QString MarriageEndText(OpenFamily& family, int marriage, const MarriageDetailRecord& detail);
