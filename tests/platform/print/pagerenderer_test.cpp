/*
 * Tests the PDF writer and the page preview in pagerender against a PageDocument built in the
 * fixture, which has A4 paper, one-inch margins and Arial at 12. Each test builds pages with
 * startDoc, printText, drawLine and endDoc. It then either writes a PDF and reads it back through
 * the testpdf helpers (page count, page size, word boxes, rasterised images) or renders a preview
 * with pagerender::pageImage. Positions are in twips: dividing by 20 gives points, and at 100
 * percent the preview divides by 15. inkBox and inkRuns measure dark pixels so that the preview
 * and PDF rasters can be compared.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include "platform/print/pagedocument.h"
#include "platform/print/pagerenderer.h"
#include "support/failingwriter.h"
#include "support/files.h"
#include "support/pdf.h"

namespace {

// The bounding box of the non-white pixels of an image inside a region.
QRect inkBox(const QImage& image, const QRect& region) {
    // A null QRect united with a pixel gives that pixel, so the box grows from the first dark
    // pixel found, and a region with no dark pixel returns an empty rect.
    QRect box;
    // Clamping to the image keeps pixel() inside a raster smaller than the region, such as a PDF
    // raster a pixel narrower than the preview.
    const QRect r = region.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (qGray(image.pixel(x, y)) < 160) box |= QRect(x, y, 1, 1);
    return box;
}

// Every test gets a fresh temporary directory and a document with the same paper, margins and
// font.
struct PageRendererFixture : ::testing::Test {
    QTemporaryDir dir;
    PageDocument doc;

    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        doc.setPaperSize(paper::A4);
        // 1440 twips is one inch, or 72 points.
        doc.setMarginLeft(1440);
        doc.setMarginRight(1440);
        doc.setMarginTop(1440);
        doc.setMarginBottom(1440);
        doc.setFontName(QStringLiteral("Arial"));
        doc.setFontSize(12);
    }

    QString path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }

    // Three pages, each with its number in words at one inch from the corner.
    void buildThreePages() {
        // The footer is reset on each pageStart, before that page's text. The first test expects 5
        // on page one and 7 on page three, so pageCount already counts the page being started. The
        // connection is made before startDoc so that any pageStart it emits is caught.
        QObject::connect(&doc, &PageDocument::pageStart, &doc,
                         [this] { doc.setFooter(QStringLiteral("||Page  %1").arg(doc.pageCount() + 4)); });
        doc.startDoc();
        const QString names[] = {QStringLiteral("First"), QStringLiteral("Second"), QStringLiteral("Third")};
        for (int i = 0; i < 3; ++i) {
            // newPage is called only between pages, so the document ends with exactly three.
            if (i > 0) doc.newPage();
            doc.setCurrentX(1440);
            doc.setCurrentY(1440);
            doc.printText(names[i]);
        }
        doc.endDoc();
    }
};

TEST_F(PageRendererFixture, PdfPlacesTextOneInchFromTheCornerAndTheFooterBottomRight) {
    buildThreePages();
    const QString file = path("report.pdf");
    QString error;
    // The range 1 to 3 is inclusive, so every page is written.
    ASSERT_TRUE(pagerender::writePdf(doc, file, 1, 3, &error)) << error.toStdString();
    ASSERT_EQ(testpdf::pageCount(file), 3) << "is poppler-utils installed (scripts/setup)?";

    const QSizeF size = testpdf::pageSize(file, 1);
    // 11906 twips / 20 = 595.3 points wide and 16838 / 20 = 841.9 points tall.
    EXPECT_NEAR(size.width(), 11906 / 20.0, 0.5);  // points
    EXPECT_NEAR(size.height(), 16838 / 20.0, 0.5);

    const QList<testpdf::Word> words = testpdf::words(file, 1);
    ASSERT_EQ(words.size(), 3);
    EXPECT_EQ(words[0].text, QStringLiteral("First"));
    // The text's left edge at 72 points; its top (the font's ascent box)
    // within a point of 72.
    EXPECT_NEAR(words[0].box.left(), 72, 1.0);
    EXPECT_NEAR(words[0].box.top(), 72, 1.5);

    // "Page  5": right-aligned at the right margin, below the bottom margin.
    EXPECT_EQ(words[1].text, QStringLiteral("Page"));
    EXPECT_EQ(words[2].text, QStringLiteral("5"));
    // The right margin falls at (11906 - 1440) / 20 = 523.3 points and the bottom margin at (16838
    // - 1440) / 20 = 769.9 points.
    const double right = (11906 - 1440) / 20.0;
    const double bottomMargin = (16838 - 1440) / 20.0;
    EXPECT_NEAR(words[2].box.right(), right, 1.0);
    EXPECT_GT(words[2].box.top(), bottomMargin);
    EXPECT_LT(words[2].box.bottom(), size.height());
    // Index 2 on page three is the footer's number.
    EXPECT_EQ(testpdf::words(file, 3)[2].text, QStringLiteral("7"));
}

// A header and a footer stay on the paper whatever margin the document has:
// the reports keep a margin for them, and any other document of no margin
// keeps them at the paper's edge rather than off it.
TEST_F(PageRendererFixture, TheHeaderAndFooterStayOnThePaperAtAnyMargin) {
    // Margins run from none at all up to one inch, so the zero case checks that the header and
    // footer are clamped to the paper's edge.
    for (const double margin : {0.0, 5.0, 288.0, 1440.0}) {
        SCOPED_TRACE(margin);
        DocumentPage page;
        page.width = 11906;
        page.height = 16838;
        page.marginLeft = page.marginRight = page.marginTop = page.marginBottom = margin;
        page.headerFont = {QStringLiteral("Arial"), 48, false, false};
        const QRectF paper(0, 0, page.width, page.height);
        // On failure the stream prints the edge that left the paper.
        EXPECT_TRUE(paper.contains(pagerender::footerRect(page))) << pagerender::footerRect(page).bottom();
        EXPECT_TRUE(paper.contains(pagerender::headerRect(page))) << pagerender::headerRect(page).top();
    }
}

TEST_F(PageRendererFixture, PrintingARangeWritesOnlyThosePages) {
    buildThreePages();
    const QString file = path("range.pdf");
    // Only pages 2 and 3 are written, so the PDF's first page holds "Second".
    ASSERT_TRUE(pagerender::writePdf(doc, file, 2, 3));
    ASSERT_EQ(testpdf::pageCount(file), 2);
    EXPECT_EQ(testpdf::words(file, 1)[0].text, QStringLiteral("Second"));
    EXPECT_EQ(testpdf::words(file, 2)[0].text, QStringLiteral("Third"));
}

TEST_F(PageRendererFixture, AnEmptyRangeOrAnUnwritableFileFailsWithAReason) {
    buildThreePages();
    QString error;
    // A first page after the last is an empty range; it must fail, give a reason and create no
    // file.
    EXPECT_FALSE(pagerender::writePdf(doc, path("none.pdf"), 3, 2, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(QFile::exists(path("none.pdf")));
    error.clear();
    // The missing folder makes the file unwritable.
    EXPECT_FALSE(pagerender::writePdf(doc, path("missing/folder/x.pdf"), 1, 3, &error));
    EXPECT_FALSE(error.isEmpty());
}

// A PDF written over an older one through the program's one writer, the
// disk breaking at the flush or at the move into place: the old file keeps
// every byte and the error names the file and the system's reason.
TEST_F(PageRendererFixture, APdfWhoseFlushOrMoveFailsKeepsTheOldFile) {
    buildThreePages();
    for (const auto& c : testfiles::kFlushOrMoveFailures) {
        SCOPED_TRACE(c.what);
        const QString file = path("report.pdf");
        ASSERT_TRUE(testfiles::writeBytes(file, "an older report"));
        // Each case calls one member of FailingWriter through a pointer from the case table,
        // breaking either the flush or the move for the write that follows.
        testfiles::FailingWriter disk;
        (disk.*c.fail)();
        QString error;
        EXPECT_FALSE(pagerender::writePdf(doc, file, 1, 3, &error));
        // The error is the file's path, a colon and a space, then the reason the broken disk
        // reports.
        EXPECT_EQ(error, file + QStringLiteral(": ") + testfiles::FailingWriter::brokenReason());
        EXPECT_EQ(testfiles::bytesOf(file), "an older report");
        // Listing hidden files too shows that no temporary file is left beside the report.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"report.pdf"});
    }
}

TEST_F(PageRendererFixture, LandscapePagesStayLandscapeInThePdf) {
    // With orientation 1 the page size swaps, to 841.9 by 595.3 points.
    doc.setOrientation(1);
    doc.startDoc();
    doc.printText(QStringLiteral("wide"));
    doc.endDoc();
    const QString file = path("landscape.pdf");
    ASSERT_TRUE(pagerender::writePdf(doc, file, 1, 1));
    const QSizeF size = testpdf::pageSize(file, 1);
    EXPECT_NEAR(size.width(), 16838 / 20.0, 0.5);
    EXPECT_NEAR(size.height(), 11906 / 20.0, 0.5);
}

TEST_F(PageRendererFixture, PreviewAndPdfAgreeWhereTheTextFalls) {
    doc.startDoc();
    doc.setCurrentX(1440);
    doc.setCurrentY(1440);
    doc.printText(QStringLiteral("Where the text falls"));
    doc.setCurrentX(6000);
    doc.setCurrentY(9000);
    doc.printText(QStringLiteral("Second place"));
    doc.drawLine(1440, 12000, 10466, 12000);
    doc.endDoc();
    const QString file = path("agree.pdf");
    ASSERT_TRUE(pagerender::writePdf(doc, file, 1, 1));

    // 100 percent is 96 dots an inch.
    const QImage preview = pagerender::pageImage(doc, 1, 100);
    const QImage printed = testpdf::pageImage(file, 1, 96);
    ASSERT_FALSE(printed.isNull());
    ASSERT_EQ(preview.size(), QSize(qRound(11906 / 15.0), qRound(16838 / 15.0)));
    EXPECT_LE(std::abs(printed.width() - preview.width()), 1);

    // The bands hold the first text at 96 pixels, the second text at (400, 600) pixels from (6000,
    // 9000) twips, and the line at y 800 pixels from 12000 twips.
    const QRect regions[] = {QRect(0, 0, 800, 200), QRect(300, 500, 500, 200), QRect(0, 750, 800, 100)};
    for (const QRect& region : regions) {
        const QRect a = inkBox(preview, region);
        const QRect b = inkBox(printed, region);
        ASSERT_FALSE(a.isEmpty());
        ASSERT_FALSE(b.isEmpty());
        EXPECT_LE(std::abs(a.left() - b.left()), 1);
        EXPECT_LE(std::abs(a.top() - b.top()), 1);
        EXPECT_LE(std::abs(a.right() - b.right()), 2);
        EXPECT_LE(std::abs(a.bottom() - b.bottom()), 1);
    }
    // The first text starts one inch (96 pixels) from the corner.
    EXPECT_NEAR(inkBox(preview, regions[0]).left(), 96, 2);
}

TEST_F(PageRendererFixture, ZoomScalesThePreview) {
    doc.startDoc();
    doc.endDoc();
    // Zoom 50 is 48 dots an inch, so 11906 / 30 = 396.9 rounds to 397 pixels.
    EXPECT_EQ(pagerender::pageImage(doc, 1, 50).width(), qRound(11906 / 30.0));
    // Page 2 does not exist in a one-page document, so the image is null.
    EXPECT_TRUE(pagerender::pageImage(doc, 2, 100).isNull());
}

TEST_F(PageRendererFixture, ColourModeTwoPrintsInGrey) {
    doc.startDoc();
    doc.setPenColour(rgb(255, 0, 0));
    doc.setPenWidth(100);
    doc.drawLine(1440, 3000, 5000, 3000);
    doc.endDoc();
    doc.setColourMode(0);
    // The line is at y 3000 twips, or 200 pixels, and is about 6.7 pixels thick; x 200 pixels is
    // 3000 twips, which lies within the line's 1440 to 5000 twips.
    const QColor colour = pagerender::pageImage(doc, 1, 100).pixelColor(200, 200);
    EXPECT_EQ(colour, QColor(255, 0, 0));
    // Colour mode 2 must give equal channels, and the grey must be dark enough to read as ink.
    doc.setColourMode(2);
    const QColor grey = pagerender::pageImage(doc, 1, 100).pixelColor(200, 200);
    EXPECT_EQ(grey.red(), grey.green());
    EXPECT_EQ(grey.green(), grey.blue());
    EXPECT_LT(grey.red(), 200);
}

}  // namespace

namespace {

// The number of separate inked runs along a horizontal band of an image.
int inkRuns(const QImage& image, int y, int fromX, int toX) {
    // The function counts light-to-dark changes along the row. Each column looks at five rows (y -
    // 2 to y + 2), so a line a pixel or two from the computed row still counts. valid() keeps rows
    // near the image edge from being read outside it.
    int runs = 0;
    bool inInk = false;
    for (int x = fromX; x <= toX; ++x) {
        bool ink = false;
        for (int dy = -2; dy <= 2; ++dy)
            if (image.valid(x, y + dy) && qGray(image.pixel(x, y + dy)) < 200) ink = true;
        if (ink && !inInk) ++runs;
        inInk = ink;
    }
    return runs;
}

// A dotted or dashed line shows its gaps on paper as on the screen, whatever
// the pen's width.
TEST_F(PageRendererFixture, StyledLinesKeepTheirGapsInPdfAndOnScreen) {
    doc.startDoc();
    const double ys[] = {3000, 4000, 5000};
    const struct {
        int style;
        double width;
    } lines[] = {{2, 0}, {2, 15}, {1, 0}};
    for (int i = 0; i < 3; ++i) {
        doc.setPenStyle(lines[i].style);
        doc.setPenWidth(lines[i].width);
        doc.drawLine(1440, ys[i], 8640, ys[i]);
    }
    // The solid, thin reference line must show as one unbroken run.
    doc.setPenStyle(0);
    doc.setPenWidth(0);
    doc.drawLine(1440, 6000, 8640, 6000);
    doc.endDoc();

    const QString file = path("lines.pdf");
    QString error;
    ASSERT_TRUE(pagerender::writePdf(doc, file, 1, 1, &error)) << error.toStdString();
    const int dpi = 150;
    const QImage pdf = testpdf::pageImage(file, 1, dpi);
    ASSERT_FALSE(pdf.isNull());
    const QImage screen = pagerender::pageImage(doc, 1, 100);
    // The same checks run on the PDF raster at 150 dots an inch and on the preview at 96.
    for (const auto& [image, pixelsPerInch] : {std::pair{&pdf, double(dpi)}, std::pair{&screen, 96.0}}) {
        SCOPED_TRACE(pixelsPerInch);
        // Twips become pixels in proportion; for example, 3000 twips is 312 pixels at 150 dots an
        // inch and 200 pixels at 96.
        const auto px = [perInch = pixelsPerInch](double twips) { return int(twips * perInch / 1440); };
        for (int i = 0; i < 3; ++i)
            EXPECT_GE(inkRuns(*image, px(ys[i]), px(1440), px(8640)), 20) << "line " << i;
        EXPECT_EQ(inkRuns(*image, px(6000), px(1440), px(8640)), 1);
    }
}

}  // namespace
