#pragma once
// The rules of a table row of the page document (PageDocument::addTableRow)
// that need no font: reading the column format and the cells, the room a
// cell's text has in its column, where a row taller than a page may break
// between its lines, and the border lines a style draws. The page document
// measures, wraps and places; these decide. Only the page document and its
// tests include this header.

#include <optional>
#include <vector>

#include <QString>
#include <QStringList>

namespace tablerow {

// Rounding slack for comparing laid-out lengths, the page document's too.
inline constexpr double Slack = 0.01;

struct Column {
    double width = 0;  // twips
    bool centred = false;
};

// A row as the builder gave it: its columns and one cell for each (missing
// cells empty; cells beyond the last column are kept and never placed).
struct RowText {
    std::vector<Column> columns;
    QStringList cells;
};

// Reads a row: the column format (widths in twips, the digits of each piece
// read, a piece without any a column of 0; "^" anywhere in a piece centres
// its column; blank pieces skipped) up to the format's end, then the cells.
// separators holds the cell separator and the format's end ("|~" where it is
// shorter). Nothing where the row has no format end or no column.
std::optional<RowText> readRow(const QString& row, const QString& separators);

// A row never runs past the right margin: each column, from left on, is
// narrowed to end by rightEdge at the latest (0 where it begins beyond it).
void narrowToMargin(std::vector<Column>& columns, double left, double rightEdge);

// The room of each column's text: its width less padding on each side and,
// where a later column holds text (not only blanks), less gap, so that the
// two texts never read as one word. Never below 0.
std::vector<double> cellRooms(const std::vector<Column>& columns, const QStringList& cells, double padding,
                              double gap);

// One text of a cell (the part between two line feeds) among the cell's
// lines: from line first up to, not including, line end. A text that wraps
// to nothing (its ".." did not fit) has first == end.
struct CellText {
    qsizetype first = 0;
    qsizetype end = 0;
};

// A cell wrapped in its column: its lines and its texts, in order.
struct CellLines {
    QStringList lines;
    std::vector<CellText> texts;
};

// A row wrapped in its columns, as the page document places it: one cell a
// column, its lines lineHeight apart, and the padding a row with borders
// keeps around each cell's text (PageDocument::CellPaddingX, CellPaddingY;
// 0 without borders).
struct Layout {
    std::vector<Column> columns;
    std::vector<CellLines> cells;
    double lineHeight = 0;
    double paddingX = 0;
    double paddingY = 0;

    // The row's lines: those of its tallest cell, at least 1.
    qsizetype lineCount() const;
    // Its lines and its padding above and below.
    double height() const;
};

// Where a row taller than the room a page has (pageRoom) may break between
// its lines, and how deep the lines that stay together are. Line i is the
// i-th line of every cell. The row must outlive it.
class RowBreaks {
public:
    RowBreaks(const Layout& row, double pageRoom);
    RowBreaks(Layout&&, double) = delete;

    // Lines i - 1 and i of a cell share a date (one wider than its column,
    // broken at its blanks over two lines or more): no page parts them.
    bool partsADate(qsizetype i) const;
    // A page may break before line i: it parts no date, splits no text of a
    // cell that a page holds whole, and parts no one-line text from the text
    // below it in its cell.
    bool mayBreakBefore(qsizetype i) const;
    // Line i is a one-line text of a cell that heads the text below it.
    bool heads(qsizetype i) const;
    // The depth of line i and the lines after it that hold a date with it.
    double dateDepth(qsizetype i) const;
    // The depth a page holds together from line i however tall what follows:
    // a heading with the first line it heads (and that line's date), else
    // line i with its date.
    double leadDepth(qsizetype i) const;
    // The depth of the lines from i on that stay together; where they are
    // deeper than a page, what of them a page must hold together (leadDepth,
    // at most a page).
    double runDepth(qsizetype i) const;

private:
    const std::vector<bool>& datesParted() const;

    const std::vector<CellLines>& m_cells;
    double m_lineHeight;
    double m_pageRoom;
    qsizetype m_lineCount;
    // partsADate of every line, read once when first asked.
    mutable std::optional<std::vector<bool>> m_datesParted;
};

// The lines a border style draws around a row (PageDocument::setTableBorder):
// a line along its top, along its bottom, at every column edge, or at its
// two outer sides only.
struct BorderLines {
    bool top = false;
    bool bottom = false;
    bool columnEdges = false;
    bool sides = false;
    bool operator==(const BorderLines&) const = default;
};
BorderLines borderLinesOf(int style);

}  // namespace tablerow
