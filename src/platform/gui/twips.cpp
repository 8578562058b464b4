#include "platform/gui/twips.h"

#include <cmath>

#include <QGuiApplication>
#include <QHash>
#include <QScreen>
#include <QWidget>

namespace twips {

namespace {
double perPixelAt(double dotsPerInch) {
    return dotsPerInch > 0 ? PerInch / dotsPerInch : PerDesignPixel;
}
int roundedPixels(double twips, double perPixel) {
    return static_cast<int>(std::lround(twips / perPixel));
}
}  // namespace

double perPixelX() {
    const QScreen* s = QGuiApplication::primaryScreen();
    return s ? perPixelAt(s->logicalDotsPerInchX()) : PerDesignPixel;
}
double perPixelY() {
    const QScreen* s = QGuiApplication::primaryScreen();
    return s ? perPixelAt(s->logicalDotsPerInchY()) : PerDesignPixel;
}

void useWholePixelScale() {
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(
        Qt::HighDpiScaleFactorRoundingPolicy::RoundPreferFloor);
}

namespace {
QRect outerPixels(const QWidget* widget) {
    return widget->isWindow() ? widget->frameGeometry() : widget->geometry();
}

// The twips a widget was last placed at and the pixel geometry they gave.
struct Placed {
    QRectF twips;
    QRect pixels;
};

// Kept beside the widgets rather than as properties of each: a property is
// found by its name through every class of the widget, and setting one sends
// an event through the application's event filters, and the layouts that
// read places again and again (the preview's items panel) spent most of
// their time so. A widget's entry goes with it, so that a widget made where
// another stood starts without one. Never destroyed, so that a widget that
// outlives the program's statics still finds it.
QHash<const QWidget*, Placed>& placedWidgets() {
    static auto* const placed = new QHash<const QWidget*, Placed>;
    return *placed;
}

void remember(QWidget* widget, const QRectF& rect) {
    QHash<const QWidget*, Placed>& placed = placedWidgets();
    const auto found = placed.find(widget);
    if (found != placed.end()) {
        *found = {rect, outerPixels(widget)};
        return;
    }
    const QWidget* key = widget;
    QObject::connect(widget, &QObject::destroyed, [key] { placedWidgets().remove(key); });
    placed.insert(key, {rect, outerPixels(widget)});
}

// Left, top, width and height are each rounded to whole pixels, so a
// control whose twips end where its parent ends can reach a pixel past it
// when the twips per pixel is no divisor of its sizes; it is cut back to
// the parent's edge, where its twips put it.
QRect keptInParent(const QWidget* widget, const QRectF& rect, QRect px) {
    const QWidget* parent = widget->parentWidget();
    if (!parent) return px;
    const int right = roundedPixels(rect.left() + rect.width(), perPixelX());
    const int bottom = roundedPixels(rect.top() + rect.height(), perPixelY());
    if (px.left() + px.width() > parent->width() && right <= parent->width())
        px.setWidth(std::max(0, parent->width() - px.left()));
    if (px.top() + px.height() > parent->height() && bottom <= parent->height())
        px.setHeight(std::max(0, parent->height() - px.top()));
    return px;
}

void place(QWidget* widget, const QRectF& rect) {
    const QRect px = toPixels(rect);
    if (widget->isWindow()) {
        // Left and top are the frame's, width and height the outer size.
        const QRect frame = widget->frameGeometry();
        const QRect inner = widget->geometry();
        const int extraW = frame.width() - inner.width();
        const int extraH = frame.height() - inner.height();
        widget->move(px.topLeft());
        widget->resize(std::max(0, px.width() - extraW), std::max(0, px.height() - extraH));
    } else {
        widget->setGeometry(keptInParent(widget, rect, px));
    }
    remember(widget, rect);
}

// Changes one side of the geometry as last read back and places the widget
// there again, so that the other sides keep their twips.
template <class Change>
void reshape(QWidget* widget, Change change) {
    if (!widget) return;
    QRectF r = geometry(widget);
    change(r);
    place(widget, r);
}
}  // namespace

int toPixels(double twips) {
    return roundedPixels(twips, perPixelX());
}
double fromPixels(double pixels) {
    return pixels * perPixelX();
}

QRect toPixels(const QRectF& r) {
    const double across = perPixelX();
    const double down = perPixelY();
    return QRect(roundedPixels(r.left(), across), roundedPixels(r.top(), down),
                 roundedPixels(r.width(), across), roundedPixels(r.height(), down));
}

QRectF fromPixels(const QRect& r) {
    const double across = perPixelX();
    const double down = perPixelY();
    return QRectF(r.left() * across, r.top() * down, r.width() * across, r.height() * down);
}

QRectF geometry(const QWidget* widget) {
    if (!widget) return {};
    const QRect px = outerPixels(widget);
    const QHash<const QWidget*, Placed>& placed = placedWidgets();
    const auto found = placed.constFind(widget);
    if (found != placed.cend() && found->pixels == px) return found->twips;
    return fromPixels(px);
}

void setGeometry(QWidget* widget, double left, double top, double width, double height) {
    if (widget) place(widget, QRectF(left, top, width, height));
}

double left(const QWidget* widget) {
    return geometry(widget).left();
}
double top(const QWidget* widget) {
    return geometry(widget).top();
}
double width(const QWidget* widget) {
    return geometry(widget).width();
}
double height(const QWidget* widget) {
    return geometry(widget).height();
}

void setLeft(QWidget* widget, double value) {
    reshape(widget, [value](QRectF& r) { r.moveLeft(value); });
}
void setTop(QWidget* widget, double value) {
    reshape(widget, [value](QRectF& r) { r.moveTop(value); });
}
void setWidth(QWidget* widget, double value) {
    reshape(widget, [value](QRectF& r) { r.setWidth(value); });
}
void setHeight(QWidget* widget, double value) {
    reshape(widget, [value](QRectF& r) { r.setHeight(value); });
}
void move(QWidget* widget, double left, double top) {
    reshape(widget, [=](QRectF& r) { r.moveTo(left, top); });
}
void resize(QWidget* widget, double width, double height) {
    reshape(widget, [=](QRectF& r) { r.setSize(QSizeF(width, height)); });
}

}  // namespace twips

namespace screen {
namespace {
QScreen* primary() {
    return QGuiApplication::primaryScreen();
}
}  // namespace

int widthTwips() {
    QScreen* s = primary();
    return s ? static_cast<int>(std::lround(s->geometry().width() * twips::perPixelX())) : 0;
}

int heightTwips() {
    QScreen* s = primary();
    return s ? static_cast<int>(std::lround(s->geometry().height() * twips::perPixelY())) : 0;
}

QRectF availableAreaTwips() {
    QScreen* s = primary();
    return s ? twips::fromPixels(s->availableGeometry()) : QRectF();
}

double pixelRatio() {
    QScreen* s = primary();
    return s ? s->devicePixelRatio() : 1;
}

int colourDepth() {
    QScreen* s = primary();
    return s ? s->depth() : 0;
}
}  // namespace screen
