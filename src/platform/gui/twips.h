#pragma once
// Geometry in twips, the unit every window and control of the program is laid
// out in: 1440 per inch. A pixel is 1440 / dpi twips at the screen's logical
// dots per inch: 15 at 96, 12 at 120, 10 at 144, and no whole number at
// some settings (13.46 at 107). Fonts grow with the dots per inch, and so do
// windows laid out in twips, so that a text keeps its room at every setting.
// Every conversion between twips and pixels goes through here.
//
// A widget placed in twips remembers the twips it was given, so that reading
// its geometry back gives the same values (1000 twips stay 1000, not the 1005
// that 67 pixels would give) as long as nobody moved it by pixels since.
//
// - gui/twips: the one place twips and pixels convert. A pixel is 1440 / dpi twips of the screen's
//   logical dots per inch (twips::perPixelX/Y, a double: 15 at 96, 12 at 120, 10 at 144, 13.46 at
//   107), so every window, control, list column and dialog placement laid out in twips grows with
//   the fonts. useWholePixelScale, called by main and the window tests' main before the application
//   object exists, makes the display scale a whole number, down below .75 (1 at 125% and 150%, 2 at 175% and 200%):
//   the rest of the setting raises the logical dots per inch, so frames keep their one-pixel lines
//   while fonts and windows grow alike. A child control whose twips end at its parent's edge is cut
//   back to that edge when rounding its size would put it a pixel past it. Sizes given in pixels of
//   the 96 dpi design (a list's tab positions, twips::PerDesignPixel) are 15 twips each; text
//   measured for layouts (gui/qttextmeasurer) is in twips at 96 dpi and so the same at every
//   setting. DialogBase moves a window that would reach past the screen's free area into it (its top
//   left corner first); a window whose design, frame included, is larger than that area (large fonts
//   on a small screen: the options and the person editor at 150% on 1024 x 768) is cut to it when
//   shown, and its controls move, at their places, into a scroll area (DialogBase::scroller);
//   controls made afterwards go there too (controlHolder). The frame is the window manager's once
//   known, else the design's (FrameWidth, FrameHeight). The main window's command bar and prompt
//   panel span its client width, also below their design width, and the preview's button bar, when
//   its row would reach Exit, narrows its buttons to their captions, and where that is not enough puts Print
//   and the zoom buttons in a second row; the preview's items panel stands in a scroller of its own
//   (itemsScroller) that is cut to the room between the bar and the status line and scrolls where the panel
//   is larger (fitItemsScroller); TwipsGeometry<Base> gives a control Left/Top/Width/Height in twips (the
//   panel and the list control derive from it); screen:: gives the screen's size and its free area (less the
//   desktop's panels) in twips and its colour depth. The main window covers that free area frame included
//   (MainWindow::coverScreen), again once the window manager has framed it. Its view (MainWindow::familyView:
//   the boxes, lines, command bar and prompt panel) stands in a scroll area: where the window is smaller than
//   the view's least size (MainWindow::leastSize: as high as the couple's Married button needs to clear their
//   boxes, LeastLayoutHeight, and as wide as the prompt line's hint at rest needs beside the person count,
//   PromptPanelWidthFor; the same in twips at every display setting), as at 200% on a 1366 x 768 or 1280 x
//   720 screen, the view is laid out at that size and scrolls; otherwise it fills the window without scroll
//   bars. The layout follows the scroll area's size, which the window's layout sets only after the window's
//   own resize.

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
}  // namespace screen
