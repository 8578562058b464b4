#include <gtest/gtest.h>

#include <optional>
#include <span>
#include <vector>

#include "platform/print/tablerow.h"

namespace tablerow_test {
namespace {

using tablerow::BorderLines;
using tablerow::CellLines;
using tablerow::Column;
using tablerow::Layout;
using tablerow::RowBreaks;

// Turns UTF-8 literals into a `QStringList`, so that expected cells compare directly with
// `RowText::cells`.
QStringList listOf(std::initializer_list<const char*> texts) {
    QStringList list;
    for (const char* t : texts) list.append(QString::fromUtf8(t));
    return list;
}

// Pulls out just the widths, so that the column vectors compare as `std::vector<double>` with
// exact equality; expected widths must therefore be exact values.
std::vector<double> widthsOf(const std::vector<Column>& columns) {
    std::vector<double> widths;
    for (const Column& c : columns) widths.push_back(c.width);
    return widths;
}

TEST(TableRowRules, TheColumnFormatAndTheCellsAreReadFromTheRow) {
    struct Case {
        const char* row;
        const char* separators;
        std::vector<double> widths;  // none: the row is not read
        std::vector<bool> centred;
        QStringList cells;
    };
    // The first separator splits columns and cells and the second ends the format; where fewer
    // than two are given, the missing ones are `|` and `~`. So with ";#", "700;2000#a;b|c" gives
    // columns 700 and 2000 and cells "a" and "b|c", and with ";" the format still ends at `~`.
    const Case cases[] = {
        {"700|5000|2000|~1.|Name|dates",
         "|~",
         {700, 5000, 2000},
         {false, false, false},
         listOf({"1.", "Name", "dates"})},
        {"^500|3000|~M|a", "|~", {500, 3000}, {true, false}, listOf({"M", "a"})},
        // "^" anywhere in a piece; a piece of no digits is a column of 0.
        {"5^00|abc|~x", "|~", {500, 0}, {true, false}, listOf({"x", ""})},
        // A trailing separator adds no cell; missing cells are empty.
        {"700|2000~a|b|", "|~", {700, 2000}, {false, false}, listOf({"a", "b"})},
        {"700|2000|3000~a", "|~", {700, 2000, 3000}, {false, false, false}, listOf({"a", "", ""})},
        {"700|~", "|~", {700}, {false}, listOf({""})},
        // Cells beyond the last column are kept.
        {"700~a|b|c", "|~", {700}, {false}, listOf({"a", "b", "c"})},
        // Blank pieces are no column.
        {"700| |  |2000~a|b", "|~", {700, 2000}, {false, false}, listOf({"a", "b"})},
        // Other separators; too few given, the usual ones.
        {"700;2000#a;b|c", ";#", {700, 2000}, {false, false}, listOf({"a", "b|c"})},
        {"700|2000~a|b", "", {700, 2000}, {false, false}, listOf({"a", "b"})},
        {"700;2000~a;b", ";", {700, 2000}, {false, false}, listOf({"a", "b"})},
        // No format end, or no column.
        {"700|2000|a|b", "|~", {}, {}, {}},
        {"~a|b", "|~", {}, {}, {}},
        {" | ~a", "|~", {}, {}, {}},
        {"", "|~", {}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        const std::optional<tablerow::RowText> read =
            tablerow::readRow(QString::fromUtf8(c.row), QString::fromUtf8(c.separators));
        // An empty `widths` marks a row that must not be read at all, so no columns, flags or
        // cells are checked for it.
        if (c.widths.empty()) {
            EXPECT_FALSE(read.has_value());
            continue;
        }
        // `ASSERT_TRUE` leaves the whole test, not just this case, so a failure here hides any
        // later case.
        ASSERT_TRUE(read.has_value());
        EXPECT_EQ(widthsOf(read->columns), c.widths);
        std::vector<bool> centred;
        for (const Column& column : read->columns) centred.push_back(column.centred);
        EXPECT_EQ(centred, c.centred);
        EXPECT_EQ(read->cells, c.cells);
    }
}

TEST(TableRowRules, ColumnsAreNarrowedToEndByTheRightMargin) {
    struct Case {
        std::vector<double> widths;
        double left;
        double rightEdge;
        std::vector<double> narrowed;
    };
    // Each column is cut to what is left before `rightEdge`: from 1000 to 5000 there are 4000
    // twips, so 1000 and 2000 fit (ending at 4000) and 3000 becomes 1000. With {1000, 4000, 500},
    // 4000 is cut to 3000 and 500 gets 0, because nothing is left.
    const Case cases[] = {
        {{1000, 2000}, 1000, 5000, {1000, 2000}},
        {{1000, 2000, 3000}, 1000, 5000, {1000, 2000, 1000}},
        {{5000}, 1000, 5000, {4000}},
        {{1000, 4000, 500}, 1000, 5000, {1000, 3000, 0}},
        // Margins that leave no room.
        {{1000, 500}, 6000, 5000, {0, 0}},
    };
    for (const Case& c : cases) {
        std::vector<Column> columns;
        for (double w : c.widths) columns.push_back({w, false});
        tablerow::narrowToMargin(columns, c.left, c.rightEdge);
        EXPECT_EQ(widthsOf(columns), c.narrowed) << c.widths.size() << " columns from " << c.left;
    }
}

// Padding 60 each side, a blank 50 wide.
TEST(TableRowRules, ACellsTextKeepsItsPaddingAndABlankFromALaterColumnsText) {
    struct Case {
        std::vector<double> widths;
        QStringList cells;
        double padding;
        double gap;
        std::vector<double> rooms;
    };
    // The room is the width less twice the padding, less the gap when any later placed column has
    // non-blank text, and never below 0. For example, 1000 − 120 − 50 = 830, while the last column
    // has 3000 − 120 = 2880. A column 100 wide gives 100 − 120 − 50 < 0, so its room is 0.
    const Case cases[] = {
        {{1000, 2000, 3000}, listOf({"a", "b", "c"}), 60, 50, {830, 1830, 2880}},
        {{1000, 2000, 3000}, listOf({"a", "b", "c"}), 0, 50, {950, 1950, 3000}},
        {{1000, 2000, 3000}, listOf({"a", "b", "c"}), 60, 0, {880, 1880, 2880}},
        // Blanks or nothing later are no text to keep apart from.
        {{1000, 2000, 3000}, listOf({"a", "  ", ""}), 60, 50, {880, 1880, 2880}},
        {{1000, 2000, 3000}, listOf({"", "", "c"}), 60, 50, {830, 1830, 2880}},
        // Nor a cell beyond the last column, which is never placed.
        {{1000}, listOf({"a", "b"}), 60, 50, {880}},
        // Never below nothing.
        {{100, 40}, listOf({"a", "b"}), 60, 50, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cells.join(QLatin1Char('|')).toStdString());
        std::vector<Column> columns;
        for (double w : c.widths) columns.push_back({w, false});
        EXPECT_EQ(tablerow::cellRooms(columns, c.cells, c.padding, c.gap), c.rooms);
    }
}

// A cell of texts, each given as its lines ("" a text that wrapped to no
// line).
CellLines cellOf(std::initializer_list<std::initializer_list<const char*>> texts) {
    // Each text is recorded as the half-open range [first, end) of its lines in `cell.lines`. An
    // empty inner list gives an empty range, which is a text of no line, whereas {""} is one empty
    // line.
    CellLines cell;
    for (const auto& text : texts) {
        const qsizetype first = cell.lines.size();
        for (const char* line : text) cell.lines.append(QString::fromUtf8(line));
        cell.texts.push_back({first, cell.lines.size()});
    }
    return cell;
}

// Lines 100 deep, one cell a column.
Layout rowOf(std::vector<CellLines> cells) {
    // Gives one column per cell, each 1000 wide and not centred. `paddingY` is left as `Layout`
    // sets it, which the depth test expects to add nothing.
    Layout row;
    row.columns.resize(cells.size(), Column{1000, false});
    row.cells = std::move(cells);
    row.lineHeight = 100;
    return row;
}

// A row, and what a question of RowBreaks answers for each of its lines
// from line 0 on, where a page holds pageRoom.
struct LineAnswers {
    const char* name;
    std::vector<CellLines> cells;
    // The expected answer for each line index from 0; only this many lines are checked.
    std::vector<bool> answers;
    // Deeper than any case's row, so that unless a case sets it, no page limit changes the
    // answers.
    double pageRoom = 10000;
};

// Calls the `RowBreaks` member named by `question` for each line, so that the three per-line rules
// share one loop.
void expectEachLine(std::span<const LineAnswers> cases, bool (RowBreaks::*question)(qsizetype) const) {
    for (const LineAnswers& c : cases) {
        const Layout row = rowOf(c.cells);
        const RowBreaks breaks(row, c.pageRoom);
        for (size_t i = 0; i < c.answers.size(); ++i)
            EXPECT_EQ((breaks.*question)(qsizetype(i)), c.answers[i]) << c.name << ", line " << i;
    }
}

TEST(TableRowRules, TheRowIsAsDeepAsItsTallestCellAndItsPadding) {
    Layout row = rowOf({cellOf({{"a", "b"}, {"c"}}), cellOf({{"d"}})});
    // The row is as deep as its tallest cell: the first cell's two texts hold three lines and the
    // second cell holds one, so the count is 3.
    EXPECT_EQ(row.lineCount(), 3);
    EXPECT_EQ(row.height(), 300);
    // Padding is added above and below: 300 + 2 × 30 = 360.
    row.paddingY = 30;
    EXPECT_EQ(row.height(), 360);
    // A row of cells that wrapped to nothing still takes a line.
    EXPECT_EQ(rowOf({cellOf({{}})}).lineCount(), 1);
}

// Line i and the line before it share a date only where a date read over
// the two lines joined begins on the first and ends on the second.
TEST(TableRowRules, TwoLinesThatShareADateArePartedByNoPage) {
    // A date is read only within one cell, across the texts of that cell, and never across an
    // empty line. So "Abt" in one cell and "1976" in another share nothing, and neither do two
    // lines that each hold a whole date.
    const LineAnswers cases[] = {
        {"a date over two lines", {cellOf({{"born 16 Dec", "2026 in London"}})}, {false, true}},
        {"a qualifier and its year", {cellOf({{"Abt", "1976"}})}, {false, true}},
        {"a date over three lines", {cellOf({{"16", "Dec", "2026"}})}, {false, true, true}},
        {"a range over four lines",
         {cellOf({{"Abt", "1850 to", "5 Mar", "1900"}})},
         {false, true, true, true}},
        {"texts of one cell", {cellOf({{"born 16 Dec"}, {"2026"}})}, {false, true}},
        {"an empty text between", {cellOf({{"16 Dec"}, {""}, {"2026"}})}, {false, false, false}},
        {"a whole date on each line", {cellOf({{"16 Dec 2026", "3 Jan 1900"}})}, {false, false}},
        {"no date", {cellOf({{"John", "Smith"}})}, {false, false}},
        {"a date in a second cell",
         {cellOf({{"John", "Smith"}}), cellOf({{"1 Jan", "1900"}})},
         {false, true}},
        {"lines beyond a short cell", {cellOf({{"Abt"}}), cellOf({{"a", "1976"}})}, {false, false}},
    };
    expectEachLine(cases, &RowBreaks::partsADate);
}

TEST(TableRowRules, AOneLineTextHeadsTheTextBelowItInItsCell) {
    // A line heads the text below it where it is a one-line text and the next text in its cell has
    // at least one line. An empty line counts, but a text of no line does not. The answer is true
    // where any cell has such a heading on that line.
    const LineAnswers cases[] = {
        {"a heading", {cellOf({{"Marriage:"}, {"London", "England"}})}, {true, false, false}},
        {"a one-line text under it", {cellOf({{"Born:"}, {"London"}})}, {true, false}},
        {"the last text", {cellOf({{"a", "b"}, {"c"}})}, {false, false, false}},
        {"a text of two lines", {cellOf({{"a", "b"}, {"c", "d"}})}, {false, false, false, false}},
        {"over an empty line", {cellOf({{"Notes:"}, {""}})}, {true, false}},
        {"over a text of no line", {cellOf({{"Notes:"}, {}})}, {false}},
        {"in a second cell", {cellOf({{"a", "b", "c"}}), cellOf({{"x"}, {"y"}, {"z"}})}, {true, true, false}},
    };
    expectEachLine(cases, &RowBreaks::heads);
}

// Lines 100 deep; a page holds 300 unless a case says.
TEST(TableRowRules, APageBreaksARowOnlyBetweenWhatIsReadApart) {
    const LineAnswers cases[] = {
        {"between texts", {cellOf({{"a", "b"}, {"c", "d"}})}, {true, false, true, false}, 300},
        {"inside a text a page holds", {cellOf({{"a", "b", "c"}})}, {true, false, false}, 300},
        {"inside a text deeper than a page", {cellOf({{"a", "b", "c", "d"}})}, {true, true, true, true}, 300},
        {"a text just a page deep", {cellOf({{"a", "b", "c"}})}, {true, false, false}, 300 - 0.005},
        {"after a heading",
         {cellOf({{"Born:"}, {"a", "b", "c", "d"}})},
         {true, false, true, true, true},
         300},
        {"across a date",
         {cellOf({{"a", "b", "c", "d"}, {"16 Dec", "2026"}})},
         {true, true, true, true, true, false},
         300},
        {"held by another cell",
         {cellOf({{"a", "b", "c", "d"}}), cellOf({{"x", "y"}, {"z", "w"}})},
         {true, false, true, false},
         300},
    };
    expectEachLine(cases, &RowBreaks::mayBreakBefore);
}

// Lines 100 deep.
TEST(TableRowRules, TheDepthsThatStayTogether) {
    struct Case {
        const char* name;
        std::vector<CellLines> cells;
        double pageRoom;
        qsizetype line;
        double dateDepth;
        double leadDepth;
        double runDepth;
    };
    // `dateDepth` is the date beginning at the line, and `leadDepth` adds a heading's next line
    // with its date (100 + 200 = 300). `runDepth` is the rest of the text a page holds, plus a
    // heading. When the run is deeper than `pageRoom`, it comes down, in these cases, to the lead
    // (200) or to `pageRoom` (150).
    const Case cases[] = {
        {"a line alone", {cellOf({{"a"}})}, 1000, 0, 100, 100, 100},
        {"a text a page holds", {cellOf({{"a", "b", "c"}})}, 1000, 0, 100, 100, 300},
        {"from inside it", {cellOf({{"a", "b", "c"}})}, 1000, 1, 100, 100, 200},
        {"a date over two lines", {cellOf({{"16 Dec", "2026", "x"}})}, 1000, 0, 200, 200, 300},
        // A heading with its first line, and that line's date.
        {"a heading", {cellOf({{"Born:"}, {"a", "b"}})}, 1000, 0, 100, 200, 300},
        {"a heading over a date", {cellOf({{"Born:"}, {"16 Dec", "2026", "x"}})}, 1000, 0, 100, 300, 400},
        // What stays together is deeper than a page: what a page must hold.
        {"a heading over a deep text", {cellOf({{"Born:"}, {"a", "b", "c", "d"}})}, 300, 0, 100, 200, 200},
        {"a date and a heading",
         {cellOf({{"16 Dec", "2026"}}), cellOf({{"Born:"}, {"a", "b", "c"}})},
         150,
         0,
         200,
         200,
         150},
        {"a deep text at its second line",
         {cellOf({{"a", "b", "c", "d"}}), cellOf({{"x", "y", "z", "w"}})},
         250,
         1,
         100,
         100,
         100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Layout row = rowOf(c.cells);
        const RowBreaks breaks(row, c.pageRoom);
        EXPECT_EQ(breaks.dateDepth(c.line), c.dateDepth);
        EXPECT_EQ(breaks.leadDepth(c.line), c.leadDepth);
        EXPECT_EQ(breaks.runDepth(c.line), c.runDepth);
    }
}

TEST(TableRowRules, EachBorderStyleDrawsItsLines) {
    struct Case {
        int style;
        BorderLines lines;  // top, bottom, column edges, outer sides
    };
    // Styles 1 to 7 each draw a fixed set of lines, and style 7 draws the same set as style 6. Any
    // other value, such as 8 or −1, draws nothing.
    const Case cases[] = {
        {0, {false, false, false, false}}, {1, {false, true, false, false}},
        {2, {true, false, false, false}},  {3, {true, true, false, false}},
        {4, {true, true, false, true}},    {5, {false, false, true, false}},
        {6, {true, true, true, false}},    {7, {true, true, true, false}},
        {8, {false, false, false, false}}, {-1, {false, false, false, false}},
    };
    for (const Case& c : cases) {
        const BorderLines lines = tablerow::borderLinesOf(c.style);
        EXPECT_EQ(lines.top, c.lines.top) << c.style;
        EXPECT_EQ(lines.bottom, c.lines.bottom) << c.style;
        EXPECT_EQ(lines.columnEdges, c.lines.columnEdges) << c.style;
        EXPECT_EQ(lines.sides, c.lines.sides) << c.style;
    }
}

}  // namespace
}  // namespace tablerow_test
