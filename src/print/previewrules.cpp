/*
 * Builds the preview's status line, zoom, go-to and message texts from plain values, and runs a
 * report's builder through the report table. None of these functions reads any window state, so
 * they can be called without a window. The Select All lists and RunReportBuilder look the report
 * up with DescribeReport. What they return therefore follows that report's entry: its item set,
 * its select-all items, its builder and its header order.
 */
#include "print/previewrules.h"

#include <QFontInfo>

#include "database/messages.h"
#include "platform/core/text.h"
#include "platform/print/pagedocument.h"
#include "platform/print/printfonts.h"
#include "print/reportcontext.h"
#include "print/reporttable.h"

QString BuildPrinterProblemText() {
    return Msg[msg::PrinterProblemCannotPrint] + Msg[msg::PrinterProblemPossibleCauses] +
           Msg[msg::PrinterProblemNoneSelected] + Msg[msg::PrinterProblemNotOnline] +
           Msg[msg::PrinterProblemJammed] + Msg[msg::PrinterProblemTextOnly];
}

int StartZoom(bool smallScreen, int screenWidthTwips) {
    if (smallScreen) return 35;
    // A width of exactly 12000 twips still starts at 45; 12001 starts at 60.
    return screenWidthTwips <= 12000 ? 45 : 60;
}

int ZoomedIn(int zoom) {
    return zoom + 10;
}

int ZoomedOut(int zoom) {
    // From 20 this gives 10; from 15 it gives 5, which is below 11 and so becomes 10. Whatever the
    // input, the result is never below 10.
    const int z = zoom - 10;
    return z < 11 ? 10 : z;
}

QString ZoomLabel(int zoom) {
    return QStringLiteral("Zoom ") + Str(zoom) + QLatin1Char('%');
}

QString DisplayFont(const QString& name, int size, bool bold, bool italic) {
    QString text = QStringLiteral("Font: ") + name + QLatin1Char(' ') + Str(size) + QStringLiteral(" Pts.");
    if (bold) text += QStringLiteral(" Bold ");
    if (italic) text += QStringLiteral(" Italic");
    return text;
}

QString PrintedFontFamily(const QString& name) {
    return QFontInfo(printfonts::twipsFont(PageFont{name}, printfonts::measuringDevice())).family();
}

QString PageLabel(int page, int pageCount) {
    return QStringLiteral("Page ") + QString::number(page) + QLatin1Char('/') + QString::number(pageCount);
}

int GoToIndex(const QString& text, int firstPageNumber) {
    // With first page number 5 and the text "7", the index is 7 - 5 + 1 = 3, the third page of the
    // document.
    return LeadingNumber(text) - firstPageNumber + 1;
}

QString GoToRefusal(int firstPageNumber, int pageCount) {
    // The upper bound is the last printed page number: first page 5 with 4 pages gives "between 5
    // and 8".
    return QStringLiteral("Page Number Must be between ") + QStringLiteral("\r\n") +
           QString::number(firstPageNumber) + QStringLiteral(" and ") +
           QString::number(firstPageNumber + pageCount - 1);
}

QString DescendantsSummary(const QString& givenNames, const QString& familyName, int descendants,
                           int deepestGeneration) {
    // The generation count is deepestGeneration plus one, so a deepest generation of 2 reads "3
    // generations".
    return Trim(givenNames) + QLatin1Char(' ') + Trim(familyName) + QStringLiteral(" has ") +
           QString::number(descendants) + QStringLiteral(" recorded descendants in ") +
           QString::number(deepestGeneration + 1) + QStringLiteral(" generations");
}

bool AnySheetItemTicked(const ReportItems& items) {
    // The break line and print to file print nothing of a person.
    for (int i = sheetitem::PersonNumber; i <= sheetitem::PageNumbers; ++i)
        if (items.sheetItems[size_t(i)] == 1) return true;
    return false;
}

namespace {

QList<int> listOf(std::span<const int> items) {
    return QList<int>(items.begin(), items.end());
}

}  // namespace

QList<int> SelectAllSheetItems(ReportType type) {
    const ReportDescription& report = DescribeReport(type);
    // A report has only one item set, so for any report at most one of the two Select All lists is
    // non-empty.
    return report.items == ItemSet::Sheet ? listOf(report.selectAllItems) : QList<int>{};
}

QList<int> SelectAllOtherItems(ReportType type) {
    const ReportDescription& report = DescribeReport(type);
    return report.items == ItemSet::Other ? listOf(report.selectAllItems) : QList<int>{};
}

bool RunReportBuilder(ReportContext& ctx) {
    const ReportDescription& report = DescribeReport(ctx.vars.report);
    // Without a builder the header text is left as it was.
    if (!report.build) return false;
    // Whether the header is cleared before or after the build, it ends empty after any report that
    // has a builder.
    if (report.headerClearedFirst) ctx.doc.setHeader(QString());
    report.build(ctx);
    if (!report.headerClearedFirst) ctx.doc.setHeader(QString());
    return true;
}
