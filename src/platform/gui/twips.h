#pragma once
// Geometry in twips, the unit every window and control of the program is laid
// out in: 1440 per inch. A pixel is 1440 / dpi twips at the screen's logical
// dots per inch: 15 at 96, 12 at 120, 10 at 144, and no whole number at
// some settings (13.46 at 107). Fonts grow with the dots per inch, and so do
// the windows, controls, list columns and dialog placements laid out in
// twips, so that a text keeps its room at every setting. Every conversion
// between twips and pixels goes through here. src/main.cpp and the window
// tests' main (tests/support/windowmain.cpp) call useWholePixelScale before
// the application object exists; it rounds the display scale down below .75
// (1 at 125% and 150%, 2 at 175% and 200%).
//
// A widget placed in twips remembers the twips it was given, so that reading
// its geometry back gives the same values (1000 twips stay 1000, not the 1005
// that 67 pixels would give) as long as nobody moved it by pixels since. A
// child control whose twips end at its parent's edge is cut back to that edge
// when rounding its size would put it a pixel past it. TwipsGeometry<Base>
// gives a control Left/Top/Width/Height in twips (the panel and the list
// control derive from it); screen:: gives the screen's size, its free area
// (less the desktop's panels) and its colour depth.
//
// Twips alone make windows grow with the fonts; what keeps them usable on a
// small screen lives with the windows. DialogBase (dialogbase.h) keeps its
// windows in the screen's free area and scrolls those larger than it. The
// main window (mainwindow/mainwindow.h) covers that area, frame included,
// again once the window manager has framed it; its command bar and prompt
// panel span its client width, also below their design width; its view
// (MainWindow::familyView) is laid out at least at MainWindow::leastSize
// (LeastLayoutHeight, PromptPanelWidthFor: the same twips at every setting)
// and scrolls where the window is smaller, as at 200% on a 1366 x 768 or
// 1280 x 720 screen, the layout following the scroll area's size, which is
// set only after the window's own resize. The preview
// (print/printpreviewwindow.h) narrows its bar's buttons to their captions
// when the row would reach Exit, else puts Print and the zoom buttons in a
// second row, and scrolls its items panel in a scroller of its own
// (fitItemsScroller) cut to the room between the bar and the status line.
// Text measured for layouts (gui/qttextmeasurer.h) is in twips at 96 dpi, the
// same at every setting.

#include <QPointF>
#include <QRect>
#include <QRectF>

class QWidget;

namespace twips {

// Twips per pixel at the 96 dots per inch windows are designed at: the unit
// of sizes given in pixels of that design (a list's tab positions).
constexpr int PerDesignPixel = 15;

// Twips per pixel of the screen across and down (1440 / its logical dots per
// inch; 15 while no screen is known): fewer than 15 at larger font settings
// ("Large Fonts"), not always a whole number.
double perPixelX();
double perPixelY();

// Windows are laid out on whole pixels, and their frames are one-pixel
// lines: a display scale that is no whole number (a font setting a little
// larger than 96 dpi gives one) would put those lines between pixels, where
// they vanish. Rounds the scale down to a whole number instead; what is left
// of the setting raises the logical dots per inch, which makes the fonts and,
// through the twips per pixel, the windows larger alike. Takes effect only
// before the application object is made.
void useWholePixelScale();
constexpr int PerInch = 1440;
constexpr int PerCentimetre = 567;

// Twips to whole pixels (rounded to the nearest) and back. The single values
// use the twips per pixel across, the rectangles each axis's own.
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
// The part of the screen that windows may cover (the screen less the
// desktop's own panels), in twips.
QRectF availableAreaTwips();
// Pixels of the screen itself per window pixel (1, or a whole number where
// the display is scaled).
double pixelRatio();
// Bits per pixel of the screen (for example 24 or 32).
int colourDepth();
// Where a window of a size stands centred on a screen of a size, all in
// twips: across the middle, and a little above the middle down, left
// (screen - width) / 2, top (screen - height) / 2.5.
QPointF centredPosition(double screenWidth, double screenHeight, double width, double height);
// Moves a window there on this screen.
void centre(QWidget* window);
}  // namespace screen
