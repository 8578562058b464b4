#include "print/previewrules.h"

#include "database/messages.h"
#include "platform/core/text.h"
#include "platform/print/pagedocument.h"
#include "print/reportbuilders.h"
#include "print/reportcontext.h"

QString BuildPrinterProblemText() {
    return Msg[msg::PrinterProblemCannotPrint] + Msg[msg::PrinterProblemPossibleCauses] +
           Msg[msg::PrinterProblemNoneSelected] + Msg[msg::PrinterProblemNotOnline] +
           Msg[msg::PrinterProblemJammed] + Msg[msg::PrinterProblemTextOnly];
}

int StartZoom(bool smallScreen, int screenWidthTwips) {
    if (smallScreen) return 35;
    return screenWidthTwips <= 12000 ? 45 : 60;
}

int ZoomedIn(int zoom) {
    return zoom + 10;
}

int ZoomedOut(int zoom) {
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

QString PageLabel(int page, int pageCount) {
    return QStringLiteral("Page ") + QString::number(page) + QLatin1Char('/') + QString::number(pageCount);
}

int GoToIndex(const QString& text, int firstPageNumber) {
    return LeadingNumber(text) - firstPageNumber + 1;
}

QString GoToRefusal(int firstPageNumber, int pageCount) {
    return QStringLiteral("Page Number Must be between ") + QStringLiteral("\r\n") +
           QString::number(firstPageNumber) + QStringLiteral(" and ") +
           QString::number(firstPageNumber + pageCount - 1);
}

QString DescendantsSummary(const QString& givenNames, const QString& familyName, int descendants,
                           int deepestGeneration) {
    return Trim(givenNames) + QLatin1Char(' ') + Trim(familyName) + QStringLiteral(" has ") +
           QString::number(descendants) + QStringLiteral(" recorded descendants in ") +
           QString::number(deepestGeneration + 1) + QStringLiteral(" generations");
}

bool AnySheetItemTicked(const ReportItems& items) {
    for (int i = 0; i <= 22; ++i)
        if (items.chkPrintStyle1[i] == 1) return true;
    return false;
}

namespace {

QList<int> range(int from, int to) {
    QList<int> out;
    for (int i = from; i <= to; ++i) out.append(i);
    return out;
}

}  // namespace

QList<int> SelectAllSheetItems(int printType) {
    if (printType == 1) return range(0, 22);
    if (printType == 4) return range(0, 24);
    return {};
}

QList<int> SelectAllOtherItems(int printType) {
    switch (printType) {
        case 2:
            return range(1, 8);
        case 3:
            return range(0, 9);
        case 5:
            return range(0, 5) + QList<int>{11, 12};
        case 6:
        case 7:
            return range(0, 10);
        default:
            return {};
    }
}

bool RunReportBuilder(ReportContext& ctx) {
    PreviewVars& v = ctx.vars;
    switch (v.PrintType) {
        case 1:
            BuildPersonDataSheet(ctx, v.FirstPageNumber);
            ctx.doc.setHeader(QString());
            return true;
        case 2: {
            int generations = LeadingNumber(Trim(ctx.items.txtNumOfGenerations));
            BuildDescendantsChart(ctx, generations, v.FirstPageNumber);
            ctx.doc.setHeader(QString());
            return true;
        }
        case 3:
            PrintPedigreeChart(ctx);
            ctx.doc.setHeader(QString());
            return true;
        case 4:
        case 5:
            PrintPeopleList(ctx, v.FirstPageNumber);
            ctx.doc.setHeader(QString());
            return true;
        case 6:
            PrintTimeLine(ctx);
            ctx.doc.setHeader(QString());
            return true;
        case 7:
            ctx.doc.setHeader(QString());
            BuildFamilyNamesList(ctx);
            return true;
        case 8:
            ctx.doc.setHeader(QString());
            PrintFamilyDataForm(ctx);
            return true;
        default:
            return false;
    }
}
