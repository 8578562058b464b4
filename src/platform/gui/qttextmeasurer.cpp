#include "platform/gui/qttextmeasurer.h"

#include <QFontMetricsF>
#include <QImage>

#include "platform/gui/twips.h"

namespace {
// A paint device of exactly 96 dpi: font point sizes turn into the same
// pixels on any machine, each 15 twips whatever the screen's dots per inch.
const QImage& referenceDevice() {
    static const QImage device = [] {
        QImage image(1, 1, QImage::Format_RGB32);
        const int dotsPerMetre = 3780;  // 96 dpi
        image.setDotsPerMeterX(dotsPerMetre);
        image.setDotsPerMeterY(dotsPerMetre);
        return image;
    }();
    return device;
}
}  // namespace

QtTextMeasurer::QtTextMeasurer() = default;

QtTextMeasurer::QtTextMeasurer(const QFont& font) : m_font(font) {}

void QtTextMeasurer::setFont(const QFont& font) {
    if (font == m_font) return;
    m_font = font;
    m_widths.clear();
}

double QtTextMeasurer::textWidth(const QString& text) const {
    // Enough for every name of the largest family and their shortened
    // forms; beyond that the widths are measured afresh.
    constexpr qsizetype MostKept = 50000;
    if (const auto known = m_widths.constFind(text); known != m_widths.cend()) return *known;
    const QFontMetricsF fm(m_font, &referenceDevice());
    const double width = fm.horizontalAdvance(text) * twips::PerDesignPixel;
    if (m_widths.size() >= MostKept) m_widths.clear();
    m_widths.insert(text, width);
    return width;
}

double QtTextMeasurer::textHeight(const QString& text) const {
    const QFontMetricsF fm(m_font, &referenceDevice());
    if (text.contains(QLatin1Char('\n'))) {
        const auto lines = text.count(QLatin1Char('\n')) + 1;
        return fm.height() * static_cast<double>(lines) * twips::PerDesignPixel;
    }
    return fm.height() * twips::PerDesignPixel;
}
