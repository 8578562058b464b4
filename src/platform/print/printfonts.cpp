#include "platform/print/printfonts.h"

#include <algorithm>

#include <QImage>
#include <QPaintDevice>

namespace printfonts {

QString resolveFamily(const QString& name) {
    const QString key = name.trimmed().toLower();
    if (key.isEmpty() || key == QLatin1String("arial") || key == QLatin1String("helvetica"))
        return QStringLiteral("Liberation Sans");
    if (key == QLatin1String("times new roman") || key == QLatin1String("times"))
        return QStringLiteral("Liberation Serif");
    if (key == QLatin1String("courier new") || key == QLatin1String("courier"))
        return QStringLiteral("Liberation Mono");
    if (key == QLatin1String("ms sans serif")) return QStringLiteral("DejaVu Sans");
    return name.trimmed();
}

double resolveSize(double points) {
    if (!(points > 0)) return 10;
    return std::min(points, 1000.0);
}

QFont twipsFont(const PageFont& font, const QPaintDevice* device) {
    QFont f(resolveFamily(font.name));
    // Point sizes become device pixels at the device's resolution; this puts
    // size x 20 units of the painter's coordinates into the font's height.
    const int dpi = device ? device->logicalDpiY() : 72;
    f.setPointSizeF(resolveSize(font.size) * 20.0 * 72.0 / std::max(1, dpi));
    f.setBold(font.bold);
    f.setItalic(font.italic);
    // Widths then scale with the size alone and are the sums of the glyphs'
    // advances, so that the preview, the printer and the PDF file lay out
    // alike and as the document measured.
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setKerning(false);
    f.setStyleStrategy(QFont::PreferOutline);
    return f;
}

const QPaintDevice* measuringDevice() {
    // 72 dots an inch, so that one point is one pixel and a twips font of
    // size x 20 points measures in twips.
    static const QImage device = [] {
        QImage image(1, 1, QImage::Format_ARGB32);
        image.setDotsPerMeterX(2835);
        image.setDotsPerMeterY(2835);
        return image;
    }();
    return &device;
}

}  // namespace printfonts
