#pragma once
// Geometry in twips, the unit every window and control of the program is laid
// out in: 1440 per inch, 15 per pixel at the 96 dpi logical resolution that
// Qt's device-independent pixels stand for. Every conversion between twips and
// pixels goes through here.
//
// A widget placed in twips remembers the twips it was given, so that reading
// its geometry back gives the same values (1000 twips stay 1000, not the 1005
// that 67 pixels would give) as long as nobody moved it by pixels since.

#include <QRect>
#include <QRectF>

class QWidget;

namespace twips {

constexpr int PerPixel = 15;

// Windows are laid out on whole pixels, and their frames are one-pixel
// lines: a display scale that is no whole number (a font setting a little
// larger than 96 dpi gives one) would put those lines between pixels, where
// they vanish. Rounds the scale down to a whole number instead, so that such
// a setting gives larger fonts. Takes effect only before the application
// object is made.
void useWholePixelScale();
constexpr int PerInch = 1440;
constexpr int PerCentimetre = 567;

// Twips to whole pixels (rounded to the nearest) and back.
int toPixels(double twips);
double fromPixels(double pixels);
QRect toPixels(const QRectF& twipsRect);
QRectF fromPixels(const QRect& pixelRect);

// Geometry of any widget in twips. For a window (a top-level widget) left and
// top are those of its frame and width and height its outer size; for a child
// they are relative to its parent.
void setGeometry(QWidget* widget, double left, double top, double width, double height);
QRectF geometry(const QWidget* widget);
double left(const QWidget* widget);
double top(const QWidget* widget);
double width(const QWidget* widget);
double height(const QWidget* widget);
void setLeft(QWidget* widget, double left);
void setTop(QWidget* widget, double top);
void setWidth(QWidget* widget, double width);
void setHeight(QWidget* widget, double height);
void move(QWidget* widget, double left, double top);
void resize(QWidget* widget, double width, double height);

}  // namespace twips

// A control whose Left, Top, Width and Height are in twips, relative to its
// parent, as the windows place and read their controls. They hide the pixel
// accessors of the Qt base on purpose: code that holds the control itself
// always means twips.
template <class Base>
class TwipsGeometry : public Base {
public:
    using Base::Base;

    void setTwipsGeometry(double left, double top, double width, double height) {
        twips::setGeometry(this, left, top, width, height);
    }
    double left() const { return twips::left(this); }
    double top() const { return twips::top(this); }
    double width() const { return twips::width(this); }
    double height() const { return twips::height(this); }
    void setLeft(double value) { twips::setLeft(this, value); }
    void setTop(double value) { twips::setTop(this, value); }
    void setWidth(double value) { twips::setWidth(this, value); }
    void setHeight(double value) { twips::setHeight(this, value); }
};

// Facts of the screen the program runs on (the primary screen).
namespace screen {
// Size of the screen in twips.
int widthTwips();
int heightTwips();
// Twips per pixel across and down (always 15: sizes are logical pixels).
// The part of the screen that windows may cover (the screen less the
// desktop's own panels), in twips.
QRectF availableAreaTwips();
int twipsPerPixelX();
int twipsPerPixelY();
// Bits per pixel of the screen (for example 24 or 32).
int colourDepth();
}  // namespace screen
