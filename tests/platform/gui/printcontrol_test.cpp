/*
 * Tests PrintControl, which prints a PageDocument to a chosen device and shows it as a zoomable
 * preview. The fixture selects the PDF output and builds a three-page A4 document whose pages read
 * "First", "Second" and "Third". Each job's PDF is read back one page at a time, and its first
 * words show which pages were printed and in what order. The tests cover device listing and
 * fallback, paper codes, page ranges and copies, print dialog choices, the PDF output's file
 * dialog, error reporting, rendering through QPrinter, printer properties and the preview's
 * scrolling, colours and twips mouse positions. Dialogs are answered by the scripted service from
 * testenv.
 */
#include <cerrno>

#include <gtest/gtest.h>

#include <QFile>
#include <QPrinter>
#include <QPrinterInfo>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "platform/core/dialogservice.h"
#include "platform/core/filewriter.h"
#include "platform/gui/printcontrol.h"
#include "platform/print/pagerenderer.h"
#include "support/pdf.h"
#include "support/testenv.h"
#include "support/waiting.h"

namespace {

// A control on the PDF output with a three-page document, each page naming
// itself at one inch from the corner.
struct PrintControlFixture : ::testing::Test {
    // Each test writes its PDF files into its own temporary folder, and SetUp stops the test if
    // that folder could not be made.
    QTemporaryDir dir;
    // In the view test the control becomes the window's child. Because it is destroyed first, it
    // leaves the window's children before the window would delete it.
    QWidget window;  // before the control, so that the control goes first
    PrintControl control;

    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        // The PDF output is the device here, so no installed printer is needed.
        control.setDevice(printers::pdfDeviceName());
        PageDocument& doc = control.document();
        doc.setPaperSize(paper::A4);
        // startDoc opens page 1, and newPage before each later name gives three pages. 1440 twips
        // is one inch.
        doc.startDoc();
        const QString names[] = {QStringLiteral("First"), QStringLiteral("Second"), QStringLiteral("Third")};
        for (int i = 0; i < 3; ++i) {
            if (i > 0) doc.newPage();
            doc.setCurrentX(1440);
            doc.setCurrentY(1440);
            doc.printText(names[i]);
        }
        doc.endDoc();
    }

    QString path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }

    // The first word of every page of a PDF file.
    static QStringList firstWords(const QString& file) {
        QStringList out;
        // Pages are counted from 1. A page without words adds an empty string, so the list keeps
        // one entry per page.
        const int pages = testpdf::pageCount(file);
        for (int p = 1; p <= pages; ++p) {
            const QList<testpdf::Word> words = testpdf::words(file, p);
            out.append(words.isEmpty() ? QString() : words[0].text);
        }
        return out;
    }
};

TEST_F(PrintControlFixture, ThePdfOutputIsAlwaysADevice) {
    const QStringList names = printers::deviceNames();
    ASSERT_FALSE(names.isEmpty());
    // The PDF output is always the last device, and the control's index matches that list. The
    // indices -1 and deviceCount() lie outside it and give empty names.
    EXPECT_EQ(names.last(), printers::pdfDeviceName());
    EXPECT_EQ(control.deviceCount(), names.size());
    EXPECT_EQ(control.deviceName(control.deviceCount() - 1), printers::pdfDeviceName());
    EXPECT_EQ(control.deviceName(-1), QString());
    EXPECT_EQ(control.deviceName(control.deviceCount()), QString());
    // The PDF output is expected to be the default, and a new control's device, only on machines
    // with no printer.
    if (QPrinterInfo::availablePrinterNames().isEmpty()) {
        EXPECT_EQ(printers::defaultDeviceName(), printers::pdfDeviceName());
        EXPECT_EQ(PrintControl().device(), printers::pdfDeviceName());
    }
    // An unknown device name is not kept: the control falls back to the PDF output.
    control.setDevice(QStringLiteral("no such printer"));
    EXPECT_EQ(control.device(), printers::pdfDeviceName());
    EXPECT_TRUE(control.isPdfDevice());
}

TEST_F(PrintControlFixture, ThePdfOutputTakesEveryPaperCode) {
    // Codes 1 to 41 are the paper table's codes. 0 and 42 lie just outside that table.
    for (int code = 1; code <= 41; ++code) EXPECT_TRUE(control.paperSizeSupported(code)) << code;
    EXPECT_FALSE(control.paperSizeSupported(0));
    EXPECT_FALSE(control.paperSizeSupported(42));
}

TEST_F(PrintControlFixture, APageRangeIsOneJobWithItsCopies) {
    control.setOutputFileName(path("range.pdf"));
    // Pages are the document's own numbers, counted from 1, so 2 to 3 prints Second and Third.
    EXPECT_EQ(control.printPages(2, 3), PrintControl::Printed);
    EXPECT_EQ(firstWords(path("range.pdf")),
              (QStringList{QStringLiteral("Second"), QStringLiteral("Third")}));

    control.setOutputFileName(path("copies.pdf"));
    // The third argument is the number of copies. Copies are collated: the whole range repeats,
    // rather than each page twice in a row.
    EXPECT_EQ(control.printPages(2, 3, 2), PrintControl::Printed);
    EXPECT_EQ(firstWords(path("copies.pdf")),
              (QStringList{QStringLiteral("Second"), QStringLiteral("Third"), QStringLiteral("Second"),
                           QStringLiteral("Third")}));

    control.setOutputFileName(path("shown.pdf"));
    control.document().setPreviewPage(2);
    // Only the preview's current page is printed.
    EXPECT_EQ(control.printShownPage(), PrintControl::Printed);
    EXPECT_EQ(firstWords(path("shown.pdf")), QStringList{QStringLiteral("Second")});

    control.setOutputFileName(path("all.pdf"));
    EXPECT_EQ(control.printAllPages(), PrintControl::Printed);
    EXPECT_EQ(testpdf::pageCount(path("all.pdf")), 3);

    // A range whose first page is above its last prints nothing.
    control.setOutputFileName(path("empty.pdf"));
    // The result is still Printed, but no file is created.
    EXPECT_EQ(control.printPages(3, 2), PrintControl::Printed);
    EXPECT_FALSE(QFile::exists(path("empty.pdf")));
}

TEST_F(PrintControlFixture, ThePrintDialogsChoiceIsPrintedInTheUsersPageNumbers) {
    // Pages numbered from 5: the user's 6 to 7 are the document's 2 and 3.
    PrintDialogResult choice;
    choice.accepted = true;
    choice.flags = cdl::PDPageNums;
    choice.fromPage = 6;
    choice.toPage = 7;
    choice.outputFileName = path("choice.pdf");
    // The second argument is the user's number for the first page: user page 6 is 6 - 5 + 1 =
    // document page 2, and 7 is page 3.
    EXPECT_EQ(control.printChoice(choice, 5), PrintControl::Printed);
    EXPECT_EQ(firstWords(path("choice.pdf")),
              (QStringList{QStringLiteral("Second"), QStringLiteral("Third")}));
    EXPECT_EQ(control.outputFileName(), QString());  // the dialog's file was for that job only

    choice.flags = 0;  // all pages
    choice.copies = 2;
    choice.outputFileName = path("all.pdf");
    EXPECT_EQ(control.printChoice(choice, 5), PrintControl::Printed);
    // Three pages times two copies gives six.
    EXPECT_EQ(testpdf::pageCount(path("all.pdf")), 6);

    // A default result is not accepted, so nothing is printed and the job counts as cancelled.
    EXPECT_EQ(control.printChoice(PrintDialogResult{}, 5), PrintControl::Cancelled);
}

TEST_F(PrintControlFixture, ThePdfOutputAsksForItsFile) {
    // With no output file set, the PDF output asks for one. The answer "asked" has no extension,
    // and the default extension "pdf" makes it asked.pdf.
    testenv::dialogs().addFileAnswer(path("asked"));
    EXPECT_EQ(control.printAllPages(), PrintControl::Printed);
    EXPECT_EQ(testpdf::pageCount(path("asked.pdf")), 3);
    ASSERT_EQ(testenv::dialogs().fileRequests().size(), 1);
    const FileDialogRequest& asked = testenv::dialogs().fileRequests()[0];
    EXPECT_EQ(asked.defaultExt, QStringLiteral("pdf"));
    EXPECT_TRUE(asked.flags & cdl::OFNOverwritePrompt);

    // Cancelling the file dialog is not an error, so lastError stays empty.
    testenv::dialogs().addFileCancel();
    EXPECT_EQ(control.printAllPages(), PrintControl::Cancelled);
    EXPECT_EQ(control.lastError(), QString());
}

// A PDF file that cannot be written is the file's failure, with the file and
// the system's reason; a document without pages is a failure of its own.
TEST_F(PrintControlFixture, FailuresAreReportedNotSwallowed) {
    // The folder does not exist, so the write fails with ENOENT. The stored reason must be
    // filewriter's text for that code.
    control.setOutputFileName(path("no/such/folder/out.pdf"));
    EXPECT_EQ(control.printAllPages(), PrintControl::FileFailed);
    EXPECT_FALSE(control.lastError().isEmpty());
    ASSERT_TRUE(control.lastFileFailure().has_value());
    EXPECT_EQ(control.lastFileFailure()->path, path("no/such/folder/out.pdf"));
    EXPECT_EQ(control.lastFileFailure()->reason, filewriter::systemReason(ENOENT));

    // After killDoc there are no pages. Printing then fails with an error of its own, records no
    // file failure and creates no file.
    control.document().killDoc();
    control.setOutputFileName(path("nothing.pdf"));
    EXPECT_EQ(control.printAllPages(), PrintControl::Failed);
    EXPECT_FALSE(control.lastError().isEmpty());
    EXPECT_FALSE(control.lastFileFailure().has_value());
    EXPECT_FALSE(QFile::exists(path("nothing.pdf")));
}

TEST_F(PrintControlFixture, PrinterPagesAreFullSheetsOfTheDocumentsPaper) {
    // The path a real printer takes, with Qt's printer writing a PDF file.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path("printer.pdf"));
    // Full-page mode puts the origin at the sheet's corner, so the twips positions land on the
    // paper unshifted.
    printer.setFullPage(true);
    QString error;
    // The pages are given as a list, so 1 and 3 print without 2.
    ASSERT_TRUE(pagerender::paintPages(printer, control.document(), {1, 3}, &error)) << error.toStdString();
    const QString file = path("printer.pdf");
    EXPECT_EQ(firstWords(file), (QStringList{QStringLiteral("First"), QStringLiteral("Third")}));
    const QList<testpdf::Word> words = testpdf::words(file, 1);
    ASSERT_FALSE(words.isEmpty());
    // 1440 twips is one inch, or 72 points, so the first word's left edge sits near 72 points.
    EXPECT_NEAR(words[0].box.left(), 72, 1.0);
}

TEST_F(PrintControlFixture, PrinterPropertiesSetPaperAndOrientation) {
    PrintDialogResult answer;
    answer.accepted = true;
    // The test expects a dialog orientation of 2 to set the document's orientation to 1.
    answer.orientation = 2;
    answer.paperSize = paper::Letter;
    testenv::dialogs().addPrintAnswer(answer);
    EXPECT_TRUE(control.printerProperties());
    EXPECT_EQ(control.document().orientation(), 1);
    EXPECT_EQ(control.document().paperSize(), paper::Letter);

    // A rejected dialog changes nothing. Both calls open the printer setup dialog, as the recorded
    // kinds show.
    testenv::dialogs().addPrintAnswer(PrintDialogResult{});
    EXPECT_FALSE(control.printerProperties());
    EXPECT_EQ(control.document().orientation(), 1);
    EXPECT_EQ(testenv::dialogs().kinds(),
              (QList<ScriptedDialogService::Kind>{ScriptedDialogService::PrinterSetup,
                                                  ScriptedDialogService::PrinterSetup}));
}

TEST_F(PrintControlFixture, TheViewShowsThePageAtTheZoomAndReportsMovesInTwips) {
    window.resize(800, 600);
    control.setParent(&window);
    control.setTwipsGeometry(0, 0, 9000, 6000);  // 600 x 400 pixels
    window.show();
    // The wait for the window to appear is bounded by the tests' safety-net time.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, int(testwait::kSafetyNet.count())));

    // A4 at 50 percent is 11906/15 * 0.5 = 397 by 16838/15 * 0.5 = 561 pixels. That is taller than
    // the 400 pixel view but narrower than 600, so only the vertical bar scrolls. At 10 percent
    // the page is about 112 pixels tall and fits.
    control.document().setZoom(50);
    // A4 at 50 percent is about 397 x 561 pixels: taller than the view.
    EXPECT_GT(control.verticalScrollBar()->maximum(), 0);
    EXPECT_EQ(control.horizontalScrollBar()->maximum(), 0);
    control.document().setZoom(10);
    EXPECT_EQ(control.verticalScrollBar()->maximum(), 0);

    // The page is white paper on grey, with its text drawn.
    control.document().setZoom(100);
    control.document().setPreviewPage(1);
    const QImage shot = control.viewport()->grab().toImage();
    // The page is centred across the viewport. At 100 percent A4 is about 794 pixels wide, wider
    // than the view, so pageLeft is negative and std::max moves the sample point to x 30, on the
    // paper.
    const int pageLeft = (control.viewport()->width() - qRound(11906 / 15.0)) / 2;
    EXPECT_EQ(QColor(shot.pixel(5, 5)), QColor(128, 128, 128));
    EXPECT_EQ(QColor(shot.pixel(std::max(pageLeft, 10) + 20, 30)), QColor(Qt::white));

    QSignalSpy moves(&control, &PrintControl::mouseMove);
    QTest::mouseMove(control.viewport(), QPoint(100, 60));
    ASSERT_GE(moves.count(), 1);
    const QList<QVariant> last = moves.last();
    // mouseMove reports positions in the control's own coordinates, not the viewport's. The
    // viewport sits inside the frame, so the point is mapped first and then times 15 gives twips.
    const QPoint inControl = control.viewport()->mapTo(&control, QPoint(100, 60));
    EXPECT_DOUBLE_EQ(last[2].toDouble(), inControl.x() * 15.0);
    EXPECT_DOUBLE_EQ(last[3].toDouble(), inControl.y() * 15.0);
}

}  // namespace
