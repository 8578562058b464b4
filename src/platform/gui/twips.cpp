#include "platform/gui/twips.h"

#include <algorithm>
#include <cmath>

#include <QGuiApplication>
#include <QHash>
#include <QPointer>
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

// The twips a widget was last placed at and the pixel geometry they gave,
// kept beside the widgets. Not properties of the widgets: a property is
// looked for by name among all its class's properties at each read, and
// each write is an event that every filter of the program sees, where the
// windows read and place their controls again and again as they lay
// themselves out.
struct Placed {
    QPointer<const QObject> widget;  // null once it is gone, whoever comes at its address
    QRectF twips;
    QRect pixels;
};

struct PlacedWidgets {
    QHash<const QObject*, Placed> byWidget;
    // The entries of widgets gone are let go once the table has doubled
    // since the last time, so that it keeps to twice the widgets alive.
    qsizetype sweepAt = 64;
};

// Never freed: a widget may outlive the program's static objects.
PlacedWidgets& placedWidgets() {
    static auto* placed = new PlacedWidgets;
    return *placed;
}

const Placed* placedOf(const QWidget* widget) {
    const QHash<const QObject*, Placed>& placed = placedWidgets().byWidget;
    const auto known = placed.constFind(widget);
    return known != placed.cend() && !known->widget.isNull() ? &*known : nullptr;
}

void remember(QWidget* widget, const QRectF& rect) {
    PlacedWidgets& placed = placedWidgets();
    auto known = placed.byWidget.find(widget);
    if (known == placed.byWidget.end()) {
        if (placed.byWidget.size() >= placed.sweepAt) {
            placed.byWidget.removeIf([](const auto& entry) { return entry.value().widget.isNull(); });
            placed.sweepAt = std::max<qsizetype>(64, 2 * placed.byWidget.size());
        }
        known = placed.byWidget.insert(widget, {});
    }
    if (known->widget.data() != widget) known->widget = widget;
    known->twips = rect;
    known->pixels = outerPixels(widget);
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
    if (const Placed* known = placedOf(widget); known && known->pixels == px) return known->twips;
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

QPointF centredPosition(double screenWidth, double screenHeight, double width, double height) {
    return QPointF((screenWidth - width) / 2, (screenHeight - height) / 2.5);
}

void centre(QWidget* window) {
    const QRectF at = twips::geometry(window);
    const QPointF to = centredPosition(widthTwips(), heightTwips(), at.width(), at.height());
    twips::move(window, to.x(), to.y());
}
}  // namespace screen
