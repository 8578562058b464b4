#include "print/primitives.h"

#include <algorithm>
#include <cmath>

#include <QRegularExpression>

#include "database/messages.h"
#include "database/openfamily.h"
#include "platform/core/text.h"
#include "platform/print/pagedocument.h"

namespace {

int clamp16(int v) {
    return std::clamp(v, -32768, 32767);
}

}  // namespace

void DrawLine(PageDocument& doc, int x1, int y1, int x2, int y2) {
    doc.setX1(clamp16(x1));
    doc.setY1(clamp16(y1));
    doc.setX2(clamp16(x2));
    doc.setY2(clamp16(y2));
    doc.drawLine();
}

QString TableRowFormat(int style, double pageWidth) {
    const bool wide = pageWidth > 10000;
    switch (style) {
        case 1:
            return QStringLiteral("8000|3000|~");
        case 2:
            return wide ? QStringLiteral("400|5000|5000|~") : QStringLiteral("150|4000|5000|~");
        case 3:
            return wide ? QStringLiteral("700|5000|5000|~") : QStringLiteral("400|4000|5000|~");
        case 4:
            return wide ? QStringLiteral("700|8000|2000|~") : QStringLiteral("400|6000|3000|~");
        default:
            return {};
    }
}

void AddTableRow(PageDocument& doc, const QString& cell1, const QString& cell2, const QString& cell3,
                 int style) {
    doc.setTableBorder(PageDocument::BorderNone);
    const QString format = TableRowFormat(style, style == 1 ? 0 : doc.pageWidth());
    if (format.isEmpty()) return;
    QList<double> widths;
    for (const QString& width : format.split(QLatin1Char('|'), Qt::SkipEmptyParts))
        if (width != QLatin1String("~")) widths.append(width.toDouble());
    AddRowThatFits(doc, style == 1 ? QStringList{cell1, cell2} : QStringList{cell1, cell2, cell3}, widths);
}

namespace {

// Whether a column holds every word of a text, whole or cut short with ".."
// after its first letters (all of a short word): a column that would leave
// a name no more than its dots says nothing.
bool holdsEveryWord(const PageDocument& doc, const QString& text, double width) {
    constexpr int KeptLetters = 3;
    // A compound word's parts stand on lines of their own where need be.
    static const QRegularExpression partEnd(QStringLiteral("(?<=\\w-)(?=\\w)|\\s+"));
    for (const QString& word : text.split(partEnd, Qt::SkipEmptyParts)) {
        if (doc.textWidth(word) <= width) continue;
        if (doc.textWidth(word.left(KeptLetters) + QStringLiteral("..")) > width) return false;
    }
    return true;
}

}  // namespace

namespace {

// The columns AddRowThatFits lays a row out in; empty where the cells stand
// one under another instead.
QList<double> columnsThatFit(const PageDocument& doc, const QStringList& cells, QList<double> widths) {
    const double room = std::max(0.0, doc.pageWidth() - doc.marginRight() - doc.marginLeft());
    if (widths.size() >= 2 && !cells.value(0).isEmpty()) {
        const double need = std::ceil(doc.textWidth(cells[0] + QLatin1Char(' ')));
        if (need > widths[0]) {
            widths[1] = std::max(0.0, widths[1] - (need - widths[0]));
            widths[0] = need;
        }
    }
    widths[0] = std::floor(std::min(widths[0], room));
    double excess = -room;
    for (double w : widths) excess += w;
    // The columns from the right give up first what their text does not
    // need on one line, as the page once cut the last column at the margin;
    // what is still too much the columns give up in proportion.
    for (qsizetype c = widths.size() - 1; c >= 1 && excess > 0; --c) {
        const double need = std::ceil(doc.textWidth(cells.value(c)));
        const double spare = std::max(0.0, widths[c] - need);
        const double take = std::min(excess, spare);
        widths[c] = std::floor(widths[c] - take);
        excess -= take;
    }
    double rest = 0;
    for (qsizetype c = 1; c < widths.size(); ++c) rest += widths[c];
    if (widths[0] + rest > room && rest > 0) {
        const double share = (room - widths[0]) / rest;
        for (qsizetype c = 1; c < widths.size(); ++c) widths[c] = std::floor(widths[c] * share);
    }
    // The last column reaches the right margin, and where it is still too
    // narrow for what its text keeps on one line (a date with its dash) it
    // takes the room from the columns between the first and it that are
    // wider than what their own text keeps on one line, and a blank.
    const qsizetype last = widths.size() - 1;
    if (last >= 1) {
        double used = 0;
        for (qsizetype c = 0; c < last; ++c) used += widths[c];
        widths[last] = std::max(widths[last], std::floor(room - used));
        const double blank = doc.textWidth(QStringLiteral(" "));
        double lack = std::ceil(doc.widestUnbrokenWidth(cells.value(last))) - widths[last];
        for (qsizetype c = last - 1; c >= 1 && lack > 0; --c) {
            const double keep = std::ceil(doc.widestUnbrokenWidth(cells.value(c)) + blank);
            const double take = std::min(lack, std::max(0.0, widths[c] - keep));
            widths[c] -= take;
            widths[last] += take;
            lack -= take;
        }
    }
    // A column's text keeps a blank from a later column's (the page
    // document's rule): that is room the column does not have for it.
    for (qsizetype c = 0; c < widths.size() && c < cells.size(); ++c) {
        bool textAfter = false;
        for (qsizetype after = c + 1; after < cells.size(); ++after)
            textAfter = textAfter || !cells[after].trimmed().isEmpty();
        if (!holdsEveryWord(doc, cells[c], widths[c] - (textAfter ? doc.textWidth(QStringLiteral(" ")) : 0)))
            return {};
    }
    return widths;
}

// The cells of a row and their columns, the empty cells at its end left
// out and their room given to the last cell with text: nothing stands
// beside that one, and its lines hold there what nothing would part (a
// marriage's date with its full stop after "Married on").
void dropEmptyEnd(QStringList& cells, QList<double>& widths) {
    while (cells.size() < widths.size()) cells.append(QString());
    while (cells.size() > widths.size()) cells.removeLast();
    while (cells.size() > 1 && cells.last().trimmed().isEmpty()) {
        widths[widths.size() - 2] += widths.last();
        widths.removeLast();
        cells.removeLast();
    }
}

// The whole width, as the cells one under another are laid out across it.
double wholeWidth(const PageDocument& doc) {
    return std::floor(std::max(0.0, doc.pageWidth() - doc.marginRight() - doc.marginLeft()));
}

// The depth of the cells one under another, each across the whole width.
double stackedDepth(const PageDocument& doc, const QStringList& cells) {
    double depth = 0;
    for (const QString& cell : cells)
        if (!cell.trimmed().isEmpty())
            depth += double(doc.wrappedLineWidths(cell, wholeWidth(doc)).size()) * doc.lineHeight();
    return depth;
}

// The columns of a row and how deep they lay it out (its tallest cell's
// lines).
struct RowColumns {
    QList<double> widths;
    double depth = 0;
};

// The columns of a row, or none where the cells stand one under another:
// where columnsThatFit lays them out, but for a row those columns make too
// tall for a page's body below a heading line ("CHILDREN:") where one under
// another it is not, which no page would hold with its heading (the data
// sheet was refused at a size though it built at a larger one, whose
// narrower columns already stood one under another).
RowColumns rowColumns(const PageDocument& doc, const QStringList& cells, const QList<double>& widths) {
    const QList<double> columns = columnsThatFit(doc, cells, widths);
    if (columns.isEmpty()) return {};
    qsizetype tallest = 1;
    for (qsizetype c = 0; c < columns.size() && c < cells.size(); ++c)
        tallest = std::max(tallest, doc.wrappedLineWidths(cells[c], columns[c]).size());
    const double depth = double(tallest) * doc.lineHeight();
    const double body = doc.pageHeight() - doc.marginTop() - doc.marginBottom() - doc.lineHeight();
    if (depth > body && stackedDepth(doc, cells) <= body) return {};
    return {columns, depth};
}

}  // namespace

double RowThatFitsDepth(const PageDocument& doc, QStringList cells, QList<double> widths) {
    if (widths.isEmpty()) return 0;
    dropEmptyEnd(cells, widths);
    const RowColumns columns = rowColumns(doc, cells, widths);
    return columns.widths.isEmpty() ? stackedDepth(doc, cells) : columns.depth;
}

void AddRowThatFits(PageDocument& doc, QStringList cells, QList<double> widths) {
    doc.setTableBorder(PageDocument::BorderNone);
    if (widths.isEmpty()) return;
    dropEmptyEnd(cells, widths);
    const QList<double> columns = rowColumns(doc, cells, widths).widths;
    if (columns.isEmpty()) {
        // The cells one under another in one row, which moves to the next
        // page whole where it fits one, and where it does not, still
        // begins there with its first cell's lines (a date with its event).
        QStringList stacked;
        for (const QString& cell : cells)
            if (!cell.trimmed().isEmpty()) stacked.append(cell);
        doc.addTableRow(QString::number(wholeWidth(doc)) + QStringLiteral("|~") +
                        stacked.join(QLatin1Char('\n')));
        return;
    }
    QStringList format;
    for (double w : columns) format.append(QString::number(w));
    doc.addTableRow(format.join(QLatin1Char('|')) + QStringLiteral("|~") + cells.join(QLatin1Char('|')));
}

QString MarriageEndText(OpenFamily& family, int marriage, const MarriageDetailRecord& detail) {
    if (marriage < 1 || marriage >= family.marriages.size()) return {};
    MarriageRecord& row = family.marriages[marriage];
    if (row.Divorced > 0 && row.NotMarried > 0) {
        row.Divorced = 0;
        row.NotMarried = 0;
    }
    const QString date = Trim(detail.MarriedDate.str());
    if (row.Divorced == -1) return Msg[msg::MarriedOn] + QLatin1Char(' ') + date + Msg[msg::DivorcedSentence];
    if (row.NotMarried == -1) return Msg[msg::NotMarried];
    if (row.Divorced == 0 && row.NotMarried == 0)
        return Msg[msg::MarriedOn] + QLatin1Char(' ') + date + QLatin1Char('.');
    return {};
}

bool IsRecorded(const QString& field) {
    return !Trim(field).isEmpty();
}
