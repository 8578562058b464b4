#pragma once
// The print control of the preview window: a scrollable view that shows one
// page of its page document at the document's zoom, and the output side of
// that document: the printers (devices), the paper they take, the printer's
// properties dialog and printing a range of pages as one job.
//
// The devices are the installed printers (QPrinterInfo) followed by the PDF
// file output, which is always there, so there is always somewhere to print
// to. With a printer installed the default printer is the device at start,
// otherwise the PDF output. Printing to the PDF output asks for the file name
// through the dialog service's save dialog unless one was set.
//
// Geometry (Left, Top, Width, Height from TwipsGeometry) and mouse positions
// are in twips; the view draws the page with the same renderer as the
// printer (pagerenderer.h).

#include <functional>
#include <memory>
#include <optional>

#include <QAbstractScrollArea>
#include <QString>
#include <QStringList>

#include "platform/core/dialogservice.h"
#include "platform/core/fileresult.h"
#include "platform/gui/twips.h"
#include "platform/print/pagedocument.h"

namespace printers {

// The name the PDF file output has in the device list.
QString pdfDeviceName();
// Installed printers by name, then the PDF output.
QStringList deviceNames();
// The device used when nobody chose one.
QString defaultDeviceName();

}  // namespace printers

class PrintControl : public TwipsGeometry<QAbstractScrollArea> {
    Q_OBJECT

public:
    explicit PrintControl(QWidget* parent = nullptr);
    ~PrintControl() override;

    // What the reports are built into; zoom, page shown and preview mode
    // live there too.
    PageDocument& document();
    const PageDocument& document() const;

    // ---- Devices -----------------------------------------------------------
    // The number of devices, asking the system afresh.
    int deviceCount() const;
    // The device at a position from 0 in the list the count saw; empty
    // outside it.
    QString deviceName(int index) const;
    // The current device; setting a name not in the list changes nothing.
    QString device() const;
    void setDevice(const QString& name);
    bool isPdfDevice() const;
    // Whether the current device takes paper of a code (the PDF output takes
    // every code of papersizes.h).
    bool paperSizeSupported(int code) const;
    // The printer's own properties through the dialog service's printer
    // setup dialog; the chosen orientation and paper go to the document.
    // False on Cancel.
    bool printerProperties();

    // ---- Printing ----------------------------------------------------------
    // Where the PDF output writes; empty (the start) asks each time.
    QString outputFileName() const;
    void setOutputFileName(const QString& path);
    // FileFailed: the PDF output's file could not be written
    // (lastFileFailure() says which and why); Failed: any other failure.
    enum PrintResult { Printed, Cancelled, Failed, FileFailed };
    // Pages first..last of the document (1-based, clamped) as one job on
    // the current device, copies times. A failure says why in lastError().
    PrintResult printPages(int first, int last, int copies = 1);
    PrintResult printShownPage();
    PrintResult printAllPages();
    // Prints what the print dialog chose: its printer (the PDF output when
    // it names none of the devices), its copies and, when it chose a page
    // range, those pages, numbered from firstNumber for the user (page
    // firstNumber is document page 1); otherwise all pages.
    PrintResult printChoice(const PrintDialogResult& choice, int firstNumber = 1);
    QString lastError() const;
    // The file and the system's reason of the last FileFailed.
    const std::optional<FileFailure>& lastFileFailure() const;
    // Told after each page a job has painted (pagerender::PageProgress).
    void setPageProgress(std::function<void(int painted, int total)> progress);

signals:
    // button: 1 left, 2 right, 4 middle; shift: 1 Shift, 2 Ctrl, 4 Alt;
    // position in twips from the control's top-left corner.
    void mouseMove(int button, int shift, double x, double y);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    // The page shown, in pixels at the zoom, and where it stands in the view.
    QSize pagePixels() const;
    QRect pageRect() const;
    void updateScrollRange();

    struct State;
    std::unique_ptr<State> d;
};
