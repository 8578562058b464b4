#pragma once
// Sunken and raised frames and framed captions drawn with white and grey
// lines, and texts printed aligned on them, for the person editor and the
// add-child and add-parent dialogs. They draw on any surface with a current
// position, in the surface's own scale (twips on the windows), with their
// coordinates computed as whole numbers.

#include <QString>

class QPainter;

// What the drawing routines need of a surface: its scale, a line width, a
// text colour (&HBBGGRR), a current text position, text measures, lines and
// printing. Drawing a line moves the current position to its end; printing
// moves it to the start of the next line.
class DrawSurface {
public:
    virtual ~DrawSurface() = default;

    virtual double scaleLeft() const = 0;
    virtual double scaleTop() const = 0;
    virtual double scaleWidth() const = 0;
    virtual double scaleHeight() const = 0;
    virtual double textWidth(const QString& text) const = 0;
    virtual double textHeight(const QString& text) const = 0;

    int drawWidth() const { return m_drawWidth; }
    void setDrawWidth(int width) { m_drawWidth = width; }
    int foreColour() const { return m_foreColour; }
    void setForeColour(int bgr) { m_foreColour = bgr; }
    double currentX() const { return m_x; }
    double currentY() const { return m_y; }
    void setCurrentX(double x) { m_x = x; }
    void setCurrentY(double y) { m_y = y; }

    // A line between two points; from the current position by a step.
    void line(double x1, double y1, double x2, double y2, int colour);
    void lineStep(double dx, double dy, int colour);
    // Prints the text at the current position in the text colour.
    void print(const QString& text);

protected:
    virtual void drawLine(double x1, double y1, double x2, double y2, int colour, int width) = 0;
    virtual void drawText(double x, double y, const QString& text, int colour) = 0;

private:
    int m_drawWidth = 1;
    int m_foreColour = 0;
    double m_x = 0;
    double m_y = 0;
};

// A surface on a QPainter (a window, a picture, an image), in twips: the
// painter's device is taken at 15 twips per pixel.
class PainterSurface : public DrawSurface {
public:
    // size: the surface's scale width and height in twips.
    PainterSurface(QPainter& painter, double widthTwips, double heightTwips);

    double scaleLeft() const override { return 0; }
    double scaleTop() const override { return 0; }
    double scaleWidth() const override { return m_width; }
    double scaleHeight() const override { return m_height; }
    double textWidth(const QString& text) const override;
    double textHeight(const QString& text) const override;

protected:
    void drawLine(double x1, double y1, double x2, double y2, int colour, int width) override;
    void drawText(double x, double y, const QString& text, int colour) override;

private:
    QPainter& m_painter;
    double m_width;
    double m_height;
};

namespace draw3d {
constexpr int White = 0xFFFFFF;
constexpr int Grey = 0x808080;
}  // namespace draw3d

// An inner raised rectangle inside an outer sunken one.
void Draw3DFrame(DrawSurface& surface);
// An inner sunken rectangle inside an outer raised one.
void Draw3DBorder(DrawSurface& surface);
// Prints the text once at the aligned place: horizontal 0 left, 1 right,
// 2 centre; vertical 0 top, 1 middle, 2 bottom. The style has no effect.
void Print3DText(DrawSurface& surface, const QString& text, int horizontal, int vertical, int colour,
                 int style);
// A caption at the top and a double frame whose top edges leave a gap for it
// (alignment 0 left, 1 right, 2 centre). The style has no effect.
void Draw3DCaption(DrawSurface& surface, const QString& text, int alignment, int colour, int style);
