// The items panel fitted to its texts: every control as large as its text
// needs in the window's font, none touching another, and the frames and the
// panel large enough to hold them.

#include <algorithm>
#include <cmath>

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QStyle>

#include "platform/gui/dialogbase.h"
#include "platform/gui/panel.h"
#include "platform/gui/twips.h"
#include "print/printpreviewwindow.h"

namespace {

// Between two controls, and between a frame's edge and what it holds, in
// twips.
constexpr double ControlGap = 90;
constexpr double FrameMargin = 120;

QList<QWidget*> shownChildren(QWidget* parent) {
    QList<QWidget*> out;
    for (QWidget* w : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (!w->isWindow() && w->isVisibleTo(parent)) out.append(w);
    return out;
}

bool isItem(const QWidget* w) {
    return qobject_cast<const QCheckBox*>(w) || qobject_cast<const QRadioButton*>(w);
}

// The width a control's text needs, in twips.
double textWidthOf(const QWidget* w) {
    return twips::fromPixels(w->sizeHint().width());
}

// A control at least as large as its text needs; its place stays.
void fitToText(QWidget* w) {
    const double width = twips::width(w), height = twips::height(w);
    double needWidth = width, needHeight = height;
    if (auto* label = qobject_cast<QLabel*>(w); label && label->wordWrap()) {
        needHeight = std::max(height, twips::fromPixels(label->heightForWidth(label->width())));
    } else if (isItem(w) || qobject_cast<QLabel*>(w) || qobject_cast<QPushButton*>(w)) {
        needWidth = std::max(width, textWidthOf(w));
        needHeight = std::max(height, twips::fromPixels(w->sizeHint().height()));
    } else if (qobject_cast<QLineEdit*>(w)) {
        needHeight = std::max(height, twips::fromPixels(w->minimumSizeHint().height()));
    }
    if (needWidth != width || needHeight != height) twips::resize(w, needWidth, needHeight);
}

bool rowsMeet(const QRectF& a, const QRectF& b) {
    return a.top() < b.bottom() && b.top() < a.bottom();
}
bool columnsMeet(const QRectF& a, const QRectF& b) {
    return a.left() < b.right() && b.left() < a.right();
}

// The distance by which b must move right to clear a, or 0 when a does not
// reach into b from its left in a shared row.
double overlapBeside(const QRectF& a, const QRectF& b) {
    if (!rowsMeet(a, b) || a.left() >= b.left()) return 0;
    return std::max(0.0, a.right() + ControlGap - b.left());
}

// The distance by which b must move down to clear a, or 0 when a does not
// reach into b from above in a shared column.
double overlapBelow(const QRectF& a, const QRectF& b) {
    if (!columnsMeet(a, b) || a.top() >= b.top()) return 0;
    return std::max(0.0, a.bottom() + ControlGap / 2 - b.top());
}

// b moves right, and with it what stands beyond it in its rows or in its
// column.
void pushRight(const QList<QWidget*>& controls, const QWidget* b, double by) {
    const QRectF rb = twips::geometry(b);
    for (QWidget* c : controls) {
        const QRectF rc = twips::geometry(c);
        const bool sameColumn = std::abs(rc.left() - rb.left()) <= 45;
        if (c == b || (rc.left() >= rb.left() && (rowsMeet(rc, rb) || sameColumn)))
            twips::setLeft(c, rc.left() + by);
    }
}

// b moves down, and with it what stands below it in its columns.
void pushDown(const QList<QWidget*>& controls, const QWidget* b, double by) {
    const QRectF rb = twips::geometry(b);
    for (QWidget* c : controls) {
        const QRectF rc = twips::geometry(c);
        if (c == b || (rc.top() >= rb.top() && columnsMeet(rc, rb))) twips::setTop(c, rc.top() + by);
    }
}

// Clears a from b when it touches it; true when something moved.
bool clearPair(const QList<QWidget*>& controls, QWidget* a, QWidget* b) {
    const QRectF ra = twips::geometry(a), rb = twips::geometry(b);
    if (const double by = overlapBeside(ra, rb); by > 0) {
        if (isItem(a) && ra.width() > textWidthOf(a))
            twips::setWidth(a, std::max(textWidthOf(a), rb.left() - ControlGap - ra.left()));
        else
            pushRight(controls, b, by);
        return true;
    }
    if (const double by = overlapBelow(ra, rb); by > 0) {
        pushDown(controls, b, by);
        return true;
    }
    return false;
}

// Clears the first pair found touching; true when something moved. The
// places are read once: nothing moves until a pair is cleared, and reading
// a control's place for every pair of a panel of many made the panel's
// fitting the longest part of opening the preview.
bool clearFirstPair(const QList<QWidget*>& controls) {
    QList<QRectF> places;
    places.reserve(controls.size());
    for (const QWidget* c : controls) places.append(twips::geometry(c));
    const QRectF* place = places.constData();
    for (qsizetype i = 0; i < controls.size(); ++i)
        for (qsizetype j = 0; j < controls.size(); ++j)
            if (controls[i] != controls[j] &&
                (overlapBeside(place[i], place[j]) > 0 || overlapBelow(place[i], place[j]) > 0))
                return clearPair(controls, controls[i], controls[j]);
    return false;
}

// Moves controls apart until none touches another. An item reaching into
// the control beside it first gives up the room beyond its text; then the
// control beside it moves right, with what stands beyond it in its rows, or
// the one below moves down, with what stands below it in its columns.
void separate(const QList<QWidget*>& controls) {
    for (int round = 0; round < 400; ++round)
        if (!clearFirstPair(controls)) return;
}

// A frame or group box large enough for what it holds (and its title).
void holdChildren(QWidget* frame, const QList<QWidget*>& children) {
    QRectF need;
    for (QWidget* c : children) need |= twips::geometry(c);
    double width = std::max(twips::width(frame), need.right() + FrameMargin);
    if (auto* group = qobject_cast<QGroupBox*>(frame))
        width = std::max(width, twips::fromPixels(group->fontMetrics().horizontalAdvance(group->title())) +
                                    3 * FrameMargin);
    const double height = std::max(twips::height(frame), need.bottom() + FrameMargin);
    if (width != twips::width(frame) || height != twips::height(frame)) twips::resize(frame, width, height);
}

void fitContainer(QWidget* container) {
    const QList<QWidget*> children = shownChildren(container);
    for (QWidget* c : children) fitToText(c);
    separate(children);
    holdChildren(container, children);
}

}  // namespace

void PrintPreviewWindow::fitItemsPanel() {
    // Inner containers first: a group box that grows is then kept clear of
    // its neighbours in the frame, and a frame that grows in the panel.
    for (QWidget* group : {static_cast<QWidget*>(m_headingGroup), static_cast<QWidget*>(m_listFormatGroup),
                           static_cast<QWidget*>(m_sortGroups[0]), static_cast<QWidget*>(m_sortGroups[1])})
        fitContainer(group);
    for (QWidget* frame :
         {static_cast<QWidget*>(m_sheetItemsFrame), static_cast<QWidget*>(m_otherItemsFrame)})
        fitContainer(frame);
    // The panel's buttons stand in one row 500 twips above its foot, or
    // higher for taller buttons.
    QList<QWidget*> buttons;
    for (QPushButton* b : m_panelButtons)
        if (b->isVisibleTo(m_itemsPanel)) buttons.append(b);
    for (QWidget* b : buttons) fitToText(b);
    separate(buttons);
    QRectF body, row;
    for (QWidget* w : shownChildren(m_itemsPanel)) (buttons.contains(w) ? row : body) |= twips::geometry(w);
    const double foot = std::max(500.0, row.height() + FrameMargin);
    const double height = std::max(twips::height(m_itemsPanel), body.bottom() + ControlGap + foot);
    const double width =
        std::max({twips::width(m_itemsPanel), body.right() + FrameMargin, row.right() + FrameMargin});
    if (width != twips::width(m_itemsPanel) || height != twips::height(m_itemsPanel))
        twips::resize(m_itemsPanel, width, height);
    for (QWidget* b : buttons)
        if (twips::top(b) != height - foot) twips::setTop(b, height - foot);
    // A frame spans the panel as the buttons' row does.
    for (QWidget* frame :
         {static_cast<QWidget*>(m_sheetItemsFrame), static_cast<QWidget*>(m_otherItemsFrame)})
        if (frame->isVisibleTo(m_itemsPanel) && twips::width(frame) < width - 2 * twips::left(frame))
            twips::setWidth(frame, width - 2 * twips::left(frame));
    // The caption stays centred over what the panel holds.
    twips::setWidth(m_itemsCaption, width - 2 * twips::left(m_itemsCaption));
}

void PrintPreviewWindow::placeItemsPanel() {
    const double w = twips::width(m_itemsPanel);
    const double h = twips::height(m_itemsPanel);
    const QPoint place(twips::toPixels((screen::widthTwips() - w) / 2),
                       twips::toPixels((screen::heightTwips() - h) / 2 - 400));
    for (QPushButton* b : m_panelButtons) twips::setTop(b, h - 500);
    fitItemsPanel();
    twips::move(m_itemsPanel, 0, 0);
    m_itemsPlace = place;
    fitItemsScroller();
}

void PrintPreviewWindow::fitItemsScroller() {
    // The scroller takes the panel's place and its size, between the
    // button bar, while some reports show it with the panel, and the status
    // line. A panel that its texts made larger than that room (the largest
    // fonts on a small screen) is cut to it, as a window larger than the
    // screen is, and scrolls; it stays inside the room, its top left corner
    // first.
    const QSize content = m_itemsPanel->size();
    const int roomTop = m_buttonBar->isHidden() ? 0 : m_buttonBar->geometry().bottom() + 1;
    const QSize room(m_client->width(), m_statusStrip->y() - roomTop);
    const int bar =
        m_itemsScroller->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_itemsScroller);
    const ScrollDirections cut = DirectionsToScroll(content, room, bar);
    const QSize shown(cut.across ? room.width() : content.width() + (cut.down ? bar : 0),
                      cut.down ? room.height() : content.height() + (cut.across ? bar : 0));
    const auto inside = [](int at, int size, int roomSize) {
        return std::max(0, std::min(at, roomSize - size));
    };
    m_itemsScroller->setGeometry(inside(m_itemsPlace.x(), shown.width(), room.width()),
                                 roomTop + inside(m_itemsPlace.y() - roomTop, shown.height(), room.height()),
                                 shown.width(), shown.height());
}
