/*
 * Turns the builder's row string into columns and cells, fits the columns inside the right margin
 * and works out the room each cell's text has, all without a font. For rows taller than a page,
 * RowBreaks says where a page may end between lines and how much must stay together. It keeps the
 * row's cells by reference and works out which line breaks split a date once, the first time it is
 * asked. The page document wraps the cells into a Layout before RowBreaks is built from it.
 */
#include "platform/print/tablerow.h"

#include <algorithm>

#include <QRegularExpression>

#include "platform/print/pagedocument.h"

namespace tablerow {

std::optional<RowText> readRow(const QString& row, const QString& separators) {
    const QChar cellSep = separators.size() > 0 ? separators.at(0) : QLatin1Char('|');
    const QChar formatEnd = separators.size() > 1 ? separators.at(1) : QLatin1Char('~');
    // Only the first format-end character splits the row; any later one is just part of the cells.
    const qsizetype end = row.indexOf(formatEnd);
    if (end < 0) return std::nullopt;

    RowText text;
    for (const QString& piece : row.left(end).split(cellSep)) {
        // A format that ends "…|500|~" leaves an empty last piece, which is skipped here and adds
        // no column.
        if (piece.trimmed().isEmpty()) continue;
        Column c;
        c.centred = piece.contains(QLatin1Char('^'));
        // Only the digit characters are kept, so "^500" reads as 500, "3.5" as 35 and "-200" as
        // 200; a piece with no digits gives 0.
        QString digits;
        for (QChar ch : piece)
            if (ch.isDigit()) digits.append(ch);
        c.width = digits.toDouble();
        text.columns.push_back(c);
    }
    if (text.columns.empty()) return std::nullopt;

    // Example: "300|^500|~a|b|" gives column 300, centred column 500 and cells "a", "b"; only one
    // trailing empty cell is dropped, and only when more than one cell is left.
    text.cells = row.mid(end + 1).split(cellSep);
    if (text.cells.size() > 1 && text.cells.last().isEmpty()) text.cells.removeLast();
    while (text.cells.size() < static_cast<qsizetype>(text.columns.size())) text.cells.append(QString());
    return text;
}

void narrowToMargin(std::vector<Column>& columns, double left, double rightEdge) {
    // Example: left 1000, rightEdge 5000, widths 3000 and 3000 become 3000 and 1000; any later
    // column gets 0, since its room is negative and is raised to 0.
    double columnLeft = left;
    for (Column& c : columns) {
        c.width = std::max(0.0, std::min(c.width, rightEdge - columnLeft));
        columnLeft += c.width;
    }
}

std::vector<double> cellRooms(const std::vector<Column>& columns, const QStringList& cells, double padding,
                              double gap) {
    std::vector<double> rooms;
    // cells must hold at least one entry per column, as readRow ensures. Example: width 4000,
    // padding 60, gap 100 with text further right gives 4000 - 120 - 100 = 3780.
    for (size_t c = 0; c < columns.size(); ++c) {
        bool textAfter = false;
        for (size_t after = c + 1; after < columns.size(); ++after)
            textAfter = textAfter || !cells[static_cast<qsizetype>(after)].trimmed().isEmpty();
        rooms.push_back(std::max(0.0, columns[c].width - 2 * padding - (textAfter ? gap : 0)));
    }
    return rooms;
}

qsizetype Layout::lineCount() const {
    // A row with no cells, or only empty ones, still counts one line.
    qsizetype tallest = 1;
    for (const CellLines& cell : cells) tallest = std::max(tallest, cell.lines.size());
    return tallest;
}

double Layout::height() const {
    return static_cast<double>(lineCount()) * lineHeight + 2 * paddingY;
}

RowBreaks::RowBreaks(const Layout& row, double pageRoom)
    : m_cells(row.cells), m_lineHeight(row.lineHeight), m_pageRoom(pageRoom), m_lineCount(row.lineCount()) {}

bool RowBreaks::partsADate(qsizetype i) const {
    return i >= 1 && i < m_lineCount && datesParted()[static_cast<size_t>(i)];
}

// A date is read over a cell's lines joined by blanks, so that one broken
// over three lines ("16", "Dec", "2026" in a column narrower than "16 Dec")
// is one date too; an empty line (an empty text of the cell) parts the
// lines above and below it. Each line a date goes on to is marked.
const std::vector<bool>& RowBreaks::datesParted() const {
    // The result is cached in m_datesParted, so later calls do not scan the cells again.
    if (m_datesParted) return *m_datesParted;
    std::vector<bool> parted(static_cast<size_t>(m_lineCount), false);
    for (const CellLines& cell : m_cells) {
        QString joined;
        std::vector<qsizetype> blankBefore(static_cast<size_t>(cell.lines.size()), 0);
        for (qsizetype i = 0; i < cell.lines.size(); ++i) {
            if (i > 0) {
                // blankBefore[i] is the position in joined of the character put before line i.
                blankBefore[static_cast<size_t>(i)] = joined.size();
                const bool emptyBeside = cell.lines[i - 1].isEmpty() || cell.lines[i].isEmpty();
                joined += emptyBeside ? QLatin1Char('\n') : QLatin1Char(' ');
            }
            joined += cell.lines[i];
        }
        for (auto m = printedDateWords().globalMatch(joined); m.hasNext();) {
            const QRegularExpressionMatch date = m.next();
            for (qsizetype i = 1; i < cell.lines.size(); ++i) {
                const qsizetype blank = blankBefore[static_cast<size_t>(i)];
                // A match counts only if it starts before that joining character and reaches past
                // it, so text on both lines takes part.
                if (date.capturedStart() < blank && date.capturedEnd() > blank + 1)
                    parted[static_cast<size_t>(i)] = true;
            }
        }
    }
    m_datesParted = std::move(parted);
    return *m_datesParted;
}

bool RowBreaks::mayBreakBefore(qsizetype i) const {
    if (partsADate(i)) return false;
    for (const CellLines& cell : m_cells) {
        const std::vector<CellText>& texts = cell.texts;
        for (size_t k = 0; k < texts.size(); ++k) {
            const CellText& text = texts[k];
            if (text.first < i && i < text.end &&
                double(text.end - text.first) * m_lineHeight <= m_pageRoom + Slack)
                return false;
            // A one-line text that ends at i is kept with the next text of its cell, unless that
            // next text wrapped to nothing.
            if (text.end == i && text.end - text.first == 1 && k + 1 < texts.size() &&
                texts[k + 1].end > texts[k + 1].first)
                return false;
        }
    }
    return true;
}

bool RowBreaks::heads(qsizetype i) const {
    for (const CellLines& cell : m_cells) {
        const std::vector<CellText>& texts = cell.texts;
        for (size_t k = 0; k + 1 < texts.size(); ++k)
            if (texts[k].first == i && texts[k].end == i + 1 && texts[k + 1].end > texts[k + 1].first)
                return true;
    }
    return false;
}

double RowBreaks::dateDepth(qsizetype i) const {
    qsizetype next = i + 1;
    while (next < m_lineCount && partsADate(next)) ++next;
    return double(next - i) * m_lineHeight;
}

double RowBreaks::leadDepth(qsizetype i) const {
    // A heading needs at least two lines: itself and the first line it heads, plus any lines that
    // line's date carries on to.
    return i + 1 < m_lineCount && heads(i) ? std::max(2 * m_lineHeight, dateDepth(i + 1) + m_lineHeight)
                                           : dateDepth(i);
}

double RowBreaks::runDepth(qsizetype i) const {
    qsizetype next = i + 1;
    while (next < m_lineCount && !mayBreakBefore(next)) ++next;
    const double depth = double(next - i) * m_lineHeight;
    // Example: lineHeight 240 and pageRoom 1000; a six-line run is 1440, too deep for a page, so
    // only leadDepth is kept together, capped at 1000.
    return depth <= m_pageRoom + Slack ? depth : std::min(leadDepth(i), m_pageRoom);
}

BorderLines borderLinesOf(int style) {
    BorderLines lines;
    // Style 1 draws a bottom line, 2 a top line, 3 both, 4 both plus the two outer sides, 5 column
    // edges only, and 6 and 7 top, bottom and column edges; any other value draws nothing.
    lines.columnEdges = style == 5 || style == 6 || style == 7;
    lines.top = style == 2 || style == 3 || style == 4 || style == 6 || style == 7;
    lines.bottom = style == 1 || style == 3 || style == 4 || style == 6 || style == 7;
    lines.sides = style == 4;
    return lines;
}

}  // namespace tablerow
