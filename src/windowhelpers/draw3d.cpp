/*
 * Implements the drawing surface's line, step and print on top of each subclass's drawLine and
 * drawText, a QPainter surface that turns twips into device pixels, and the 3D frame, border, text
 * and caption routines. Each routine rounds the surface's scale to whole twips and draws with
 * width 1 through ThinLines, which puts the caller's width back. Edges drawn with line and
 * lineStep chain, because each line leaves the current position at its end.
 */
#include "windowhelpers/draw3d.h"

#include <QPainter>

#include "platform/core/text.h"
#include "platform/gui/colour.h"
#include "platform/gui/qttextmeasurer.h"
#include "platform/gui/twips.h"

// The line takes the surface's current draw width, and moving the current position to the end
// point is what lets lineStep carry on from here.
void DrawSurface::line(double x1, double y1, double x2, double y2, int colour) {
    drawLine(x1, y1, x2, y2, colour, m_drawWidth);
    m_x = x2;
    m_y = y2;
}

void DrawSurface::lineStep(double dx, double dy, int colour) {
    line(m_x, m_y, m_x + dx, m_y + dy, colour);
}

// Acts like a new line: the text's height moves the position down, and the position goes back to
// the scale's left edge.
void DrawSurface::print(const QString& text) {
    drawText(m_x, m_y, text, m_foreColour);
    m_y += textHeight(text);
    m_x = scaleLeft();
}

PainterSurface::PainterSurface(QPainter& painter, double widthTwips, double heightTwips)
    : m_painter(painter), m_width(widthTwips), m_height(heightTwips) {}

double PainterSurface::textWidth(const QString& text) const {
    return QtTextMeasurer(m_painter.font()).textWidth(text);
}

double PainterSurface::textHeight(const QString& text) const {
    return QtTextMeasurer(m_painter.font()).textHeight(text);
}

// The painter's pen is saved and restored so the caller's pen survives; twips are divided by twips
// per pixel, and a width below 1 still draws one pixel wide.
void PainterSurface::drawLine(double x1, double y1, double x2, double y2, int colour, int width) {
    m_painter.save();
    QPen pen(colourFromBgr(colour));
    pen.setWidth(std::max(1, width));
    m_painter.setPen(pen);
    const double across = twips::perPixelX();
    const double down = twips::perPixelY();
    m_painter.drawLine(QPointF(x1 / across, y1 / down), QPointF(x2 / across, y2 / down));
    m_painter.restore();
}

// The y given is the top of the text, so the font's ascent is added to reach the baseline that
// QPainter draws on.
void PainterSurface::drawText(double x, double y, const QString& text, int colour) {
    m_painter.save();
    m_painter.setPen(colourFromBgr(colour));
    const QFontMetricsF fm(m_painter.font(), m_painter.device());
    m_painter.drawText(QPointF(x / twips::perPixelX(), y / twips::perPixelY() + fm.ascent()), text);
    m_painter.restore();
}

namespace {
// Coordinates are whole numbers; halves go to the even neighbour.
int whole(double value) {
    return static_cast<int>(CInt(value));
}

// The surface's drawing area in whole twips.
struct WholeScale {
    int left, top, width, height;
};
WholeScale wholeScale(const DrawSurface& s) {
    return {whole(s.scaleLeft()), whole(s.scaleTop()), whole(s.scaleWidth()), whole(s.scaleHeight())};
}

// Saves the line width, draws with width 1 and puts the saved width back.
class ThinLines {
public:
    explicit ThinLines(DrawSurface& surface) : m_surface(surface), m_saved(surface.drawWidth()) {
        surface.setDrawWidth(1);
    }
    ~ThinLines() { m_surface.setDrawWidth(m_saved); }

private:
    DrawSurface& m_surface;
    int m_saved;
};

// A rectangle from (x, y) drawn right, down, left and up by relative steps.
void stepRectangle(DrawSurface& s, int x, int y, int w, int downH, int upH, int top, int right, int bottom,
                   int left) {
    // Only the top edge is absolute; the others step from where the last one ended. When upH
    // differs from downH, the left edge does not close on the start point.
    s.line(x, y, x + w, y, top);
    s.lineStep(0, downH, right);
    s.lineStep(-w, 0, bottom);
    s.lineStep(0, -upH, left);
}
}  // namespace

void Draw3DFrame(DrawSurface& s) {
    ThinLines thin(s);
    using namespace draw3d;
    // A surface of 1500 by 600 gives an outer rectangle of 1485 by 585 at the scale's corner and
    // an inner one 1455 wide starting 10 in. The inner rectangle is white on top and left
    // (raised); the outer is grey there (sunken).
    const auto [sl, st, sw, sh] = wholeScale(s);
    // The inner left edge goes up the full height from 15 above its bottom,
    // so it ends 15 above where the rectangle started.
    const int w = sw - 45;
    const int h = sh - 30;
    stepRectangle(s, sl + 10, st + 10, w, h - 15, h, White, Grey, Grey, White);
    stepRectangle(s, sl, st, sw - 15, sh - 15, sh - 15, Grey, White, White, Grey);
}

void Draw3DBorder(DrawSurface& s) {
    ThinLines thin(s);
    using namespace draw3d;
    const auto [sl, st, sw, sh] = wholeScale(s);
    // The inner rectangle is closed and drawn grey top and left (sunken), and the outer is drawn
    // white there (raised), the reverse of Draw3DFrame.
    stepRectangle(s, sl + 10, st + 10, sw - 45, sh - 40, sh - 40, Grey, White, White, Grey);
    stepRectangle(s, sl, st, sw - 15, sh - 15, sh - 15, White, Grey, Grey, White);
}

void Print3DText(DrawSurface& s, const QString& text, int horizontal, int vertical, int colour,
                 int /*style*/) {
    ThinLines thin(s);
    const double sw = s.scaleWidth();
    const double sh = s.scaleHeight();
    // Any other horizontal or vertical value leaves that coordinate at 0.
    int x = 0;
    switch (horizontal) {
        case 0:
            x = 90;
            break;
        case 1:
            // With a width of 3000 and text 1000 wide, right gives 1910 (a 90 margin) and centre
            // gives 1000.
            x = whole(sw - s.textWidth(text) - 90);
            break;
        case 2:
            x = whole((sw - s.textWidth(text)) / 2);
            break;
    }
    int y = 0;
    switch (vertical) {
        case 0:
            y = 40;
            break;
        case 1:
            // The height of "I" stands for the line's height. Middle is raised 10 above true
            // centre, and bottom leaves 50 below the text.
            y = whole((sh - s.textHeight(QStringLiteral("I"))) / 2) - 10;
            break;
        case 2:
            y = whole(sh - s.textHeight(QStringLiteral("I")) - 50);
            break;
    }
    s.setCurrentX(x);
    s.setCurrentY(y);
    s.setForeColour(colour);
    s.print(text);
}

void Draw3DCaption(DrawSurface& s, const QString& text, int alignment, int colour, int /*style*/) {
    ThinLines thin(s);
    using namespace draw3d;
    const int tw = whole(s.textWidth(text));
    const int th = whole(s.textHeight(QStringLiteral("I")));
    const double sl = s.scaleLeft();
    const double st = s.scaleTop();

    const int a = whole(sl + 10);
    const int b = whole(s.scaleWidth() - 30);
    // The top edges run through the caption's middle: with "I" 240 high, the inner top is 120
    // below the scale's top and the outer top 110.
    const int t1 = whole(st + th / 2.0);
    const int b1 = whole(s.scaleHeight() - 30);
    const int e = whole(sl);
    const int f = whole(s.scaleWidth() - 15);
    const int t2 = whole(st + th / 2.0 - 10);
    const int b2 = whole(s.scaleHeight() - 10);

    // c to d and g to h are the gaps in the inner and outer top edges, and x is where the text
    // starts. Any other alignment leaves all five at 0.
    int c = 0, d = 0, g = 0, h = 0, x = 0;
    switch (alignment) {
        case 0:
            c = 120;
            d = tw + 360;
            g = 110;
            h = tw + 350;
            x = 240;
            break;
        case 1:
            c = b - tw - 350;
            d = b - 120;
            g = f - tw - 350;
            h = f - 130;
            x = c + 120;
            break;
        case 2:
            // The gap is centred. For example, with a width of 3000 and text 600 wide, b is 2970,
            // c is 1065, d is 1905, and the text starts at 1185, which is 120 inside the gap.
            c = whole((b - (tw + 240)) / 2.0);
            d = b - c;
            g = whole((f - (tw + 240)) / 2.0);
            h = f - g;
            x = c + 120;
            break;
    }

    // The text is printed at the very top, and the frames' top edges pass through it, broken only
    // at the gaps.
    s.setCurrentX(x);
    s.setCurrentY(0);
    s.setForeColour(colour);
    s.print(text);

    // Absolute lines are needed here because each top edge is split in two. The inner rectangle is
    // white top and left and grey right and bottom; the outer one is the reverse.
    s.line(a, t1, c, t1, White);
    s.line(d, t1, b, t1, White);
    s.line(b, t1, b, b1, Grey);
    s.line(b, b1, a, b1, Grey);
    s.line(a, b1, a, t1, White);
    s.line(e, t2, g, t2, Grey);
    s.line(h, t2, f, t2, Grey);
    s.line(f, t2, f, b2, White);
    s.line(f, b2, e, b2, White);
    s.line(e, b2, e, t2, Grey);
}
