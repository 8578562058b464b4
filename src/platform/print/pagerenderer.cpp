#include "platform/print/pagerenderer.h"

#include <algorithm>
#include <vector>

#include <QBuffer>
#include <QDir>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>

#include "platform/core/filewriter.h"
#include "platform/print/pagedocument.h"
#include "platform/print/printfonts.h"

namespace pagerender {

namespace {

QColor colourOf(int bgr, bool grey) {
    const QColor c(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
    if (!grey) return c;
    const int g = qGray(c.rgb());
    return QColor(g, g, g);
}

// The on and off lengths of a line style, in units of the pen's width (at
// least MinDashUnit): a device's own dash patterns are measured in its pixels
// for the thinnest pen, which on a printer or in a PDF file closes the gaps.
QList<double> dashPatternOf(int style) {
    switch (style) {
        case 1:
            return {4, 2};
        case 2:
            return {1, 2};
        case 3:
            return {4, 2, 1, 2};
        case 4:
            return {4, 2, 1, 2, 1, 2};
        default:
            return {};
    }
}

// One pixel of a 96 dpi screen at 100 percent, in twips.
constexpr double MinDashUnit = 15;

// Draws a styled line as its solid pieces, measured in twips on the page,
// so that every device shows the same pattern at its own scale.
void drawPatterned(QPainter& painter, const QLineF& line, const QList<double>& pattern, double unit) {
    const double length = line.length();
    if (length <= 0) return;
    double period = 0;
    for (double part : pattern) period += part * unit;
    // A line of millions of pieces cannot be seen as one anyway.
    if (period <= 0 || length / period > 100000) {
        painter.drawLine(line);
        return;
    }
    double at = 0;
    for (qsizetype i = 0; at < length; i = (i + 1) % pattern.size()) {
        const double piece = pattern[i] * unit;
        if (i % 2 == 0)
            painter.drawLine(
                QLineF(line.pointAt(at / length), line.pointAt(std::min(at + piece, length) / length)));
        at += piece;
    }
}

// The ascent of a font in twips, as the document measured it: text placed
// with its top at Y has its base line one ascent lower.
double ascentOf(const PageFont& font) {
    const QPaintDevice* device = printfonts::measuringDevice();
    return QFontMetricsF(printfonts::twipsFont(font, device), device).ascent();
}

// Header and footer: "left|centre|right" between the margins, with its top
// at y, in the painter's font.
void drawBand(QPainter& painter, const DocumentPage& page, const QString& text, const QFontMetricsF& metrics,
              double y) {
    const QStringList parts = text.split(QLatin1Char('|'));
    const double left = page.marginLeft;
    const double right = page.width - page.marginRight;
    const double base = y + metrics.ascent();
    for (int i = 0; i < std::min<qsizetype>(3, parts.size()); ++i) {
        const QString& part = parts[i];
        if (part.isEmpty()) continue;
        const double w = metrics.horizontalAdvance(part);
        double x = left;
        if (i == 1) x = (left + right - w) / 2;
        if (i == 2) x = right - w;
        painter.drawText(QPointF(x, base), part);
    }
}

// The height of a line of the header or footer in the margin it stands in.
double bandHeight(const DocumentPage& page, double margin) {
    const PageFont f = bandFont(page, margin);
    const QPaintDevice* measuring = printfonts::measuringDevice();
    return QFontMetricsF(printfonts::twipsFont(f, measuring), measuring).height();
}

void paint(QPainter& painter, const DocumentPage& page, const QList<PageFont>& fonts, bool grey,
           const QRectF& target) {
    if (page.width <= 0 || page.height <= 0) return;
    painter.save();
    painter.fillRect(target, Qt::white);
    painter.setClipRect(target);
    painter.translate(target.topLeft());
    painter.scale(target.width() / page.width, target.height() / page.height);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);

    const QPaintDevice* device = painter.device();
    for (const PageLine& line : page.lines) {
        QPen pen(colourOf(line.colour, grey));
        pen.setWidthF(line.width);  // 0 draws the device's thinnest line
        pen.setCapStyle(Qt::FlatCap);
        painter.setPen(pen);
        const QList<double> pattern = dashPatternOf(line.style);
        if (pattern.isEmpty())
            painter.drawLine(line.from, line.to);
        else
            drawPatterned(painter, QLineF(line.from, line.to), pattern, std::max(line.width, MinDashUnit));
    }

    std::vector<QFont> drawFonts(static_cast<size_t>(fonts.size()));
    std::vector<double> ascents(static_cast<size_t>(fonts.size()), -1);
    int current = -1;
    for (const PageText& text : page.texts) {
        if (text.font < 0 || text.font >= fonts.size()) continue;
        const auto i = static_cast<size_t>(text.font);
        if (ascents[i] < 0) {
            drawFonts[i] = printfonts::twipsFont(fonts[text.font], device);
            ascents[i] = ascentOf(fonts[text.font]);
        }
        if (current != text.font) {
            painter.setFont(drawFonts[i]);
            current = text.font;
        }
        painter.setPen(colourOf(text.colour, grey));
        painter.drawText(QPointF(text.topLeft.x(), text.topLeft.y() + ascents[i]), text.text);
    }

    painter.setPen(Qt::black);
    const QPaintDevice* measuring = printfonts::measuringDevice();
    if (!page.header.isEmpty()) {
        const PageFont f = bandFont(page, page.marginTop);
        const QFontMetricsF metrics(printfonts::twipsFont(f, measuring), measuring);
        painter.setFont(printfonts::twipsFont(f, device));
        drawBand(painter, page, page.header, metrics, headerRect(page).top());
    }
    if (!page.footer.isEmpty()) {
        const PageFont f = bandFont(page, page.marginBottom);
        const QFontMetricsF metrics(printfonts::twipsFont(f, measuring), measuring);
        painter.setFont(printfonts::twipsFont(f, device));
        drawBand(painter, page, page.footer, metrics, footerRect(page).top());
    }
    painter.restore();
}

}  // namespace

PageFont bandFont(const DocumentPage& page, double margin) {
    PageFont f = page.headerFont;
    f.size = printfonts::resolveSize(f.size);
    const QPaintDevice* measuring = printfonts::measuringDevice();
    const double h = QFontMetricsF(printfonts::twipsFont(f, measuring), measuring).height();
    const double room = std::max(0.0, margin) * BandShareOfMargin;
    if (h > room && h > 0) f.size = std::max(MinBandFontSize, f.size * room / h);
    return f;
}

QRectF headerRect(const DocumentPage& page) {
    const double h = bandHeight(page, page.marginTop);
    const double top = std::max(0.0, (page.marginTop - h) / 2);
    return QRectF(page.marginLeft, top, page.width - page.marginLeft - page.marginRight, h);
}

QRectF footerRect(const DocumentPage& page) {
    const double h = bandHeight(page, page.marginBottom);
    // Never below the paper, whatever margin a document was given.
    const double top = std::min(page.height - h,
                                page.height - page.marginBottom + std::max(0.0, (page.marginBottom - h) / 2));
    return QRectF(page.marginLeft, top, page.width - page.marginLeft - page.marginRight, h);
}

void renderPage(QPainter& painter, const PageDocument& document, int page, const QRectF& target) {
    if (page < 1 || page > document.pageCount()) return;
    paint(painter, document.page(page), document.fonts(), document.colourMode() == 2, target);
}

QImage pageImage(const PageDocument& document, int page, double zoomPercent) {
    if (page < 1 || page > document.pageCount()) return {};
    const DocumentPage& p = document.page(page);
    const double scale = std::max(zoomPercent, 1.0) / 100.0 / 15.0;  // pixels per twip
    const QSize size(std::max(1, qRound(p.width * scale)), std::max(1, qRound(p.height * scale)));
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    renderPage(painter, document, page, QRectF(0, 0, p.width * scale, p.height * scale));
    painter.end();
    return image;
}

bool paintPages(QPagedPaintDevice& device, const PageDocument& document, const QList<int>& pages,
                QString* error, const PageProgress& progress) {
    auto fail = [&](const QString& why) {
        if (error) *error = why;
        return false;
    };
    if (pages.isEmpty()) return fail(QStringLiteral("There are no pages to print."));
    for (int page : pages)
        if (page < 1 || page > document.pageCount())
            return fail(QStringLiteral("Page %1 is not in the document.").arg(page));

    auto layoutOf = [](const DocumentPage& p) {
        const bool landscape = p.width > p.height;
        const QSizeF portrait = landscape ? QSizeF(p.height, p.width) : QSizeF(p.width, p.height);
        return QPageLayout(QPageSize(portrait / 1440.0, QPageSize::Inch, QString(), QPageSize::FuzzyMatch),
                           landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(0, 0, 0, 0));
    };
    device.setPageLayout(layoutOf(document.page(pages.first())));
    QPainter painter;
    if (!painter.begin(&device)) return fail(QStringLiteral("The output could not be started."));
    bool first = true;
    int painted = 0;
    for (int page : pages) {
        const DocumentPage& p = document.page(page);
        if (!first) {
            device.setPageLayout(layoutOf(p));
            if (!device.newPage()) {
                painter.end();
                return fail(QStringLiteral("The output could not take a new page."));
            }
        }
        first = false;
        const double perTwipX = device.logicalDpiX() / 1440.0;
        const double perTwipY = device.logicalDpiY() / 1440.0;
        renderPage(painter, document, page, QRectF(0, 0, p.width * perTwipX, p.height * perTwipY));
        ++painted;
        if (progress) progress(painted, int(pages.size()));
    }
    if (!painter.end()) return fail(QStringLiteral("The output could not be finished."));
    return true;
}

bool writePdf(const PageDocument& document, const QString& path, const QList<int>& pages, QString* error,
              const PageProgress& progress, std::optional<FileFailure>* fileFailure) {
    // Painted in memory, then written through the program's one writer: the
    // PDF writer does not say when a write under it fails, and the old file
    // must stay whole unless the new one is.
    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&pdf);
        writer.setCreator(QStringLiteral("Torvak Family Tree"));
        writer.setResolution(1200);
        if (!paintPages(writer, document, pages, error, progress)) return false;
    }
    if (const FileResult written = filewriter::replaceFile(path, pdf.data()); !written) {
        if (error) *error = QDir::toNativeSeparators(path) + QStringLiteral(": ") + written.failure().reason;
        if (fileFailure) *fileFailure = written.failure();
        return false;
    }
    return true;
}

bool writePdf(const PageDocument& document, const QString& path, int first, int last, QString* error) {
    QList<int> pages;
    for (int i = std::max(1, first); i <= std::min(document.pageCount(), last); ++i) pages.append(i);
    if (pages.isEmpty()) {
        if (error) *error = QStringLiteral("There are no pages to print.");
        return false;
    }
    return writePdf(document, path, pages, error);
}

}  // namespace pagerender
