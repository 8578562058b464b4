/*
 * Shows one page of a PageDocument in a scrollable view and sends page ranges of that document to
 * a printer or to a PDF file. The device list always ends with the PDF output, and the current
 * device decides which way printPages goes. State lives behind a private pointer: the document,
 * the chosen device, the PDF file name, the last error and file failure, and a progress callback.
 * Document signals drive the view: they recompute the scroll range and repaint. Painting reads the
 * scroll bars afresh each time. printerProperties and printChoice go through the dialog service,
 * and both end in the same document settings or in printPages.
 */
#include "platform/gui/printcontrol.h"

#include <algorithm>

#include <QMouseEvent>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QScrollBar>

#include "platform/core/dialogservice.h"
#include "platform/gui/inputcodes.h"
#include "platform/gui/qtdialogservice.h"
#include "platform/print/pagerenderer.h"
#include "platform/print/papersizes.h"

namespace printers {

QString pdfDeviceName() {
    return QStringLiteral("PDF File");
}

QStringList deviceNames() {
    QStringList names = QPrinterInfo::availablePrinterNames();
    // Removing the name first keeps a system printer of the same name from showing up twice; the
    // PDF output always comes last.
    names.removeAll(pdfDeviceName());
    names.append(pdfDeviceName());
    return names;
}

QString defaultDeviceName() {
    const QString name = QPrinterInfo::defaultPrinterName();
    // With no default printer, the PDF output is the device, so there is always one to use.
    return name.isEmpty() ? pdfDeviceName() : name;
}

}  // namespace printers

namespace {

// The gap between the page and the view's edges, in pixels.
constexpr int Gap = 10;

bool sameSize(const QSizeF& a, const QSizeF& b) {
    // Sizes match when each side differs by less than one unit, which absorbs rounding between the
    // two sizes' own units.
    return std::abs(a.width() - b.width()) < 1 && std::abs(a.height() - b.height()) < 1;
}

}  // namespace

struct PrintControl::State {
    PageDocument document;
    // Both members are filled at construction, so the device starts as the default one and
    // deviceName works before deviceCount is first called.
    QString device = printers::defaultDeviceName();
    QString outputFileName;
    QString lastError;
    std::optional<FileFailure> lastFileFailure;
    std::function<void(int, int)> pageProgress;
    // The device list as last asked for: the count reads it afresh, the
    // names by position read what the count saw.
    QStringList devices = printers::deviceNames();
};

PrintControl::PrintControl(QWidget* parent)
    : TwipsGeometry<QAbstractScrollArea>(parent), d(std::make_unique<State>()) {
    // Tracking is needed so that mouseMove arrives without any button held.
    viewport()->setMouseTracking(true);
    auto refresh = [this] {
        updateScrollRange();
        viewport()->update();
    };
    // A new layout or zoom changes the page's pixel size, so the scroll range is computed again
    // before the repaint.
    connect(&d->document, &PageDocument::documentChanged, this, refresh);
    connect(&d->document, &PageDocument::zoomChanged, this, refresh);
    connect(&d->document, &PageDocument::previewPageChanged, this, [this] {
        // A different page is shown from its top.
        verticalScrollBar()->setValue(0);
        viewport()->update();
    });
}

PrintControl::~PrintControl() = default;

PageDocument& PrintControl::document() {
    return d->document;
}

const PageDocument& PrintControl::document() const {
    return d->document;
}

// ---- Devices -----------------------------------------------------------------------

int PrintControl::deviceCount() const {
    // The const method can store the list because it lives behind the pointer; deviceName then
    // reads this snapshot, not a newer one.
    d->devices = printers::deviceNames();
    return static_cast<int>(d->devices.size());
}

QString PrintControl::deviceName(int index) const {
    return d->devices.value(index);
}

QString PrintControl::device() const {
    return d->device;
}

void PrintControl::setDevice(const QString& name) {
    // The check uses a fresh list, so a printer installed after the last deviceCount can still be
    // chosen.
    if (printers::deviceNames().contains(name)) d->device = name;
}

bool PrintControl::isPdfDevice() const {
    return d->device == printers::pdfDeviceName();
}

bool PrintControl::paperSizeSupported(int code) const {
    // Codes outside 1..41 are refused before any device is asked.
    if (code < 1 || code > 41) return false;
    if (isPdfDevice()) return true;
    const QPrinterInfo info = QPrinterInfo::printerInfo(d->device);
    if (info.isNull()) return false;
    // Sizes are compared in millimetres within the tolerance of sameSize, so a driver's name for a
    // paper does not matter, only its dimensions.
    const QSizeF wanted = paper::pageSize(code).size(QPageSize::Millimeter);
    for (const QPageSize& size : info.supportedPageSizes())
        if (sameSize(size.size(QPageSize::Millimeter), wanted)) return true;
    return false;
}

bool PrintControl::printerProperties() {
    // The platform's dialog works on the shared printer: it starts from this
    // control's device, paper and orientation.
    QPrinter& shared = QtDialogService::printer();
    if (isPdfDevice()) {
        shared.setOutputFormat(QPrinter::PdfFormat);
    } else {
        shared.setOutputFormat(QPrinter::NativeFormat);
        shared.setPrinterName(d->device);
    }
    // A user-defined paper has no page size to push, so the shared printer keeps whatever it had.
    if (d->document.paperSize() != paper::UserDefined)
        shared.setPageSize(paper::pageSize(d->document.paperSize()));
    shared.setPageOrientation(d->document.orientation() == 1 ? QPageLayout::Landscape
                                                             : QPageLayout::Portrait);

    PrintDialogRequest request;
    request.title = QStringLiteral("Printer Properties");
    const PrintDialogResult result = dialogService().printerSetup(request);
    if (!result.accepted) return false;
    if (!result.printerName.isEmpty()) setDevice(result.printerName);
    // The dialog reports 1 portrait, 2 landscape; the document keeps 0 and 1, so 2 becomes 1. Any
    // other value leaves the orientation as it was.
    if (result.orientation == 1 || result.orientation == 2)
        d->document.setOrientation(result.orientation - 1);
    if (paper::isKnownCode(result.paperSize)) d->document.setPaperSize(result.paperSize);
    return true;
}

// ---- Printing ----------------------------------------------------------------------

QString PrintControl::outputFileName() const {
    return d->outputFileName;
}

void PrintControl::setOutputFileName(const QString& path) {
    d->outputFileName = path;
}

QString PrintControl::lastError() const {
    return d->lastError;
}

const std::optional<FileFailure>& PrintControl::lastFileFailure() const {
    return d->lastFileFailure;
}

PrintControl::PrintResult PrintControl::printPages(int first, int last, int copies) {
    d->lastError.clear();
    d->lastFileFailure.reset();
    const PageDocument& doc = d->document;
    if (doc.pageCount() < 1) {
        d->lastError = QStringLiteral("There is nothing to print.");
        return Failed;
    }
    // Out-of-range bounds are clamped, e.g. first 0 and last 99 on a 5-page document print pages
    // 1..5; first 4 with last 2 ends here as Printed with no output.
    first = std::max(1, first);
    last = std::min(doc.pageCount(), last);
    if (first > last) return Printed;  // an empty range prints nothing
    copies = std::clamp(copies, 1, 999);

    QList<int> pages;
    auto addRange = [&] {
        for (int i = first; i <= last; ++i) pages.append(i);
    };

    if (isPdfDevice()) {
        QString path = d->outputFileName;
        if (path.isEmpty()) {
            FileDialogRequest request;
            request.title = QStringLiteral("Print to PDF File");
            request.filter = QStringLiteral("PDF Files (*.pdf)|*.pdf|All Files (*.*)|*.*|");
            request.defaultExt = QStringLiteral("pdf");
            request.flags = cdl::OFNOverwritePrompt | cdl::OFNPathMustExist;
            const FileDialogResult chosen = dialogService().saveFile(request);
            if (!chosen.accepted) return Cancelled;
            path = chosen.fileName;
        }
        // The PDF has no copy count of its own, so the range is repeated: pages 2..3 with 2 copies
        // become 2, 3, 2, 3.
        for (int c = 0; c < copies; ++c) addRange();
        QString error;
        if (!pagerender::writePdf(doc, path, pages, &error, d->pageProgress, &d->lastFileFailure)) {
            d->lastError = error;
            // FileFailed is chosen only when the writer filled the file failure; otherwise the
            // error text alone describes the failure.
            return d->lastFileFailure ? FileFailed : Failed;
        }
        return Printed;
    }

    const QPrinterInfo info = QPrinterInfo::printerInfo(d->device);
    if (info.isNull()) {
        d->lastError = QStringLiteral("The printer \"%1\" is not available.").arg(d->device);
        return Failed;
    }
    QPrinter printer(info, QPrinter::HighResolution);
    printer.setFullPage(true);
    printer.setDocName(QStringLiteral("Torvak Family Tree"));
    printer.setCopyCount(copies);
    // A driver that cannot make copies gets the pages as often as asked.
    const int passes = printer.supportsMultipleCopies() ? 1 : copies;
    if (passes > 1) printer.setCopyCount(1);
    for (int c = 0; c < passes; ++c) addRange();
    QString error;
    // A renderer that reports success can still leave the printer in its error state, so both are
    // checked.
    if (!pagerender::paintPages(printer, doc, pages, &error, d->pageProgress) ||
        printer.printerState() == QPrinter::Error) {
        d->lastError = error.isEmpty() ? QStringLiteral("The printer reported an error.") : error;
        return Failed;
    }
    return Printed;
}

void PrintControl::setPageProgress(std::function<void(int, int)> progress) {
    d->pageProgress = std::move(progress);
}

PrintControl::PrintResult PrintControl::printShownPage() {
    return printPages(d->document.previewPage(), d->document.previewPage(), 1);
}

PrintControl::PrintResult PrintControl::printAllPages() {
    return printPages(1, d->document.pageCount(), 1);
}

PrintControl::PrintResult PrintControl::printChoice(const PrintDialogResult& choice, int firstNumber) {
    if (!choice.accepted) return Cancelled;
    // The dialog names the printer; a file it chose, or no printer at all,
    // is the PDF output, written to the dialog's file for this job.
    const bool toFile = !choice.outputFileName.isEmpty() || choice.printerName.isEmpty() ||
                        !printers::deviceNames().contains(choice.printerName);
    setDevice(toFile ? printers::pdfDeviceName() : choice.printerName);
    // The dialog's file applies to this job only; the earlier name is put back afterwards, even on
    // failure.
    const QString kept = d->outputFileName;
    if (!choice.outputFileName.isEmpty()) d->outputFileName = choice.outputFileName;
    // The dialog's page numbers start at firstNumber: with firstNumber 3, pages 3..4 in the dialog
    // become document pages 1..2.
    const PrintResult result = choice.allPages() ? printPages(1, d->document.pageCount(), choice.copies)
                                                 : printPages(choice.fromPage - firstNumber + 1,
                                                              choice.toPage - firstNumber + 1, choice.copies);
    d->outputFileName = kept;
    return result;
}

// ---- The view ----------------------------------------------------------------------

QSize PrintControl::pagePixels() const {
    const DocumentPage& page = d->document.page(d->document.previewPage());
    // A page without width gives an empty size, which pageRect and paintEvent treat as nothing to
    // show.
    if (page.width <= 0) return QSize();
    // The page grows with the screen's twips per pixel, as the windows do.
    const double zoom = d->document.zoom() / 100.0;
    // A 12000-twip-wide page at zoom 100 and 15 twips per pixel is 800 pixels wide; at zoom 50 it
    // is 400. Each side is at least 1 pixel.
    return QSize(std::max(1, qRound(page.width * zoom / twips::perPixelX())),
                 std::max(1, qRound(page.height * zoom / twips::perPixelY())));
}

QRect PrintControl::pageRect() const {
    const QSize size = pagePixels();
    if (size.isEmpty()) return QRect();
    // A view wider than the page centres it, e.g. view 1000 and page 800 give x 100. A narrower
    // view keeps Gap on the left and shifts by the scroll value.
    const int x = std::max(Gap, (viewport()->width() - size.width()) / 2) - horizontalScrollBar()->value();
    const int y = Gap - verticalScrollBar()->value();
    return QRect(QPoint(x, y), size);
}

void PrintControl::updateScrollRange() {
    const QSize size = pagePixels();
    const QSize view = viewport()->size();
    // The range covers the page plus a gap on both sides: a page 800 pixels high in a 500-pixel
    // view scrolls 0..320.
    horizontalScrollBar()->setRange(0, std::max(0, size.width() + 2 * Gap - view.width()));
    verticalScrollBar()->setRange(0, std::max(0, size.height() + 2 * Gap - view.height()));
    horizontalScrollBar()->setPageStep(view.width());
    verticalScrollBar()->setPageStep(view.height());
    horizontalScrollBar()->setSingleStep(20);
    verticalScrollBar()->setSingleStep(20);
}

void PrintControl::paintEvent(QPaintEvent*) {
    QPainter painter(viewport());
    painter.fillRect(viewport()->rect(), QColor(128, 128, 128));
    const QRect page = pageRect();
    if (page.isEmpty()) return;
    // The dark shadow is offset by 3 pixels and drawn first, so the page covers all of it but its
    // right and bottom edges.
    painter.fillRect(page.translated(3, 3), QColor(64, 64, 64));
    pagerender::renderPage(painter, d->document, d->document.previewPage(), page);
    painter.setPen(Qt::black);
    painter.drawRect(page.adjusted(0, 0, -1, -1));
}

void PrintControl::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    updateScrollRange();
}

void PrintControl::mouseMoveEvent(QMouseEvent* event) {
    // The event arrives in viewport coordinates, so it is mapped to the control's corner before
    // pixels become twips: x 10 at 15 twips per pixel is sent as 150.
    const QPointF at = viewport()->mapTo(this, event->position());
    emit mouseMove(input::buttonCode(event->buttons()), input::shiftState(event->modifiers()),
                   at.x() * twips::perPixelX(), at.y() * twips::perPixelY());
}

void PrintControl::scrollContentsBy(int, int) {
    // pageRect reads the scroll bar values at each paint, so a repaint is enough and nothing is
    // moved by hand.
    viewport()->update();
}
