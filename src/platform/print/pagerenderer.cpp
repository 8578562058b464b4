#include "platform/print/pagerenderer.h"

#include <QPainter>

#include "platform/print/pagedocument.h"

namespace pagerender {

void renderPage(QPainter&, const PageDocument&, int, const QRectF&) {}
QImage pageImage(const PageDocument&, int, double) { return {}; }
bool writePdf(const PageDocument&, const QString&, int, int, QString*) { return false; }

}  // namespace pagerender
