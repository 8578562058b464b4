#pragma once
// Paints recorded pages. The same code draws a page into the preview, onto a
// printer page and into a PDF file, so that all three agree to the twip.

#include <functional>
#include <optional>

#include <QImage>
#include <QList>
#include <QRectF>
#include <QString>

#include "platform/core/fileresult.h"

class QPagedPaintDevice;
class QPainter;
class PageDocument;
struct DocumentPage;
struct PageFont;

namespace pagerender {

// A header or footer line takes at most this share of the margin it stands
// in, so that a rule drawn in the rest of the margin keeps clear of it.
constexpr double BandShareOfMargin = 0.6;
constexpr double MinBandFontSize = 0.5;

// The font the page's header or footer is drawn in: the page's header font,
// made smaller where a line of it would take more than its share of the
// margin (a list printed in a large font keeps its page label on the page).
PageFont bandFont(const DocumentPage& page, double margin);
// Where the header's line stands: between the margins, in the middle of the
// top margin (never above the paper), as high as a line of its font.
QRectF headerRect(const DocumentPage& page);
// Where the footer's line stands: between the margins, in the middle of the
// bottom margin (never below the paper), as high as a line of its font.
QRectF footerRect(const DocumentPage& page);

// Paints page (1-based) of the document into target, a rectangle in the
// painter's coordinates that stands for the whole sheet; the page is scaled
// to it. Nothing is painted for a page that does not exist.
void renderPage(QPainter& painter, const PageDocument& document, int page, const QRectF& target);

// The page as an image at a zoom in percent: 100 percent is the paper's own
// size on a 96 dpi screen (15 twips a pixel). White paper.
QImage pageImage(const PageDocument& document, int page, double zoomPercent);

// Told after each page painted: the pages painted so far and the pages in
// all, so that a window can show how far a long job has come.
using PageProgress = std::function<void(int painted, int total)>;

// Paints the listed pages (1-based, in that order, repeats allowed) onto a
// paged device (a PDF writer, a printer), each device page set to the
// page's paper and orientation with no margins, so that its top-left corner
// is the paper's. Returns false with the reason when the device fails or a
// page does not exist. A printer must be set to full-page mode first.
bool paintPages(QPagedPaintDevice& device, const PageDocument& document, const QList<int>& pages,
                QString* error = nullptr, const PageProgress& progress = {});

// Writes the listed pages as one PDF file through the program's one writer
// (filewriter::replaceFile): the old file stays whole unless the new one is
// written and synced; error then names the file and the system's reason,
// and fileFailure (when given) gets what failed, the file's failure apart
// from pages that could not be painted.
bool writePdf(const PageDocument& document, const QString& path, const QList<int>& pages,
              QString* error = nullptr, const PageProgress& progress = {},
              std::optional<FileFailure>* fileFailure = nullptr);

// Writes pages first..last (1-based, clamped to the document) as one PDF
// file, each PDF page the size of its paper, as above. Returns false with
// the reason in error when nothing could be written or the range holds no
// page.
bool writePdf(const PageDocument& document, const QString& path, int first, int last,
              QString* error = nullptr);

}  // namespace pagerender
