/*
 * Keeps each line and text drawn through the DrawSurface hooks as an item and paints the whole
 * list again on every paint event, so drawings last until Cls. Coordinates are stored in twips and
 * turned into pixels only when painted. The scale's origin is at 0,0, and its size is the widget's
 * size in twips.
 */
#include "windowhelpers/picturebox.h"

#include <QFontMetricsF>
#include <QPainter>

#include "platform/gui/colour.h"
#include "platform/gui/qttextmeasurer.h"
#include "platform/gui/twips.h"

PictureBox::PictureBox(QWidget* parent) : QWidget(parent) {}

// Cls also resets the current position, so the next print starts at the top left.
void PictureBox::Cls() {
    m_items.clear();
    setCurrentX(0);
    setCurrentY(0);
    update();
}

// Only text items are collected; line items are skipped.
QStringList PictureBox::texts() const {
    QStringList out;
    for (const Item& i : m_items)
        if (i.isText) out.append(i.text);
    return out;
}

double PictureBox::scaleWidth() const {
    return twips::width(this);
}

double PictureBox::scaleHeight() const {
    return twips::height(this);
}

double PictureBox::textWidth(const QString& text) const {
    return QtTextMeasurer(font()).textWidth(text);
}

double PictureBox::textHeight(const QString& text) const {
    return QtTextMeasurer(font()).textHeight(text);
}

void PictureBox::drawLine(double x1, double y1, double x2, double y2, int colour, int width) {
    m_items.append(Item{false, x1, y1, x2, y2, colour, width, QString()});
    update();
}

void PictureBox::drawText(double x, double y, const QString& text, int colour) {
    m_items.append(Item{true, x, y, 0, 0, colour, 1, text});
    update();
}

void PictureBox::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    const QFontMetricsF fm(font(), this);
    const double across = twips::perPixelX();
    const double down = twips::perPixelY();
    for (const Item& i : m_items) {
        if (i.isText) {
            painter.setPen(colourFromBgr(i.colour));
            // Adding the font's ascent turns the stored top of the text into the baseline.
            painter.drawText(QPointF(i.x1 / across, i.y1 / down + fm.ascent()), i.text);
        } else {
            QPen pen(colourFromBgr(i.colour));
            // A stored width below 1 still paints one pixel wide.
            pen.setWidth(std::max(1, i.width));
            painter.setPen(pen);
            painter.drawLine(QPointF(i.x1 / across, i.y1 / down), QPointF(i.x2 / across, i.y2 / down));
        }
    }
}
