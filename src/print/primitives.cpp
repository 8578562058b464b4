#include "print/primitives.h"

#include <algorithm>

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
    QString row = format + cell1 + QLatin1Char('|') + cell2;
    if (style != 1) row += QLatin1Char('|') + cell3;
    doc.addTableRow(row);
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
