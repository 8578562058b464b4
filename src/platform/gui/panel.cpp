/*
 * Panel is a self-painted box with an edge colour, a caption and an optional raised or pressed
 * bevel. It turns mouse events into mouseDown, mouseMove and mouseUp signals carrying a button
 * code, a shift state and a position in twips, plus clicked. With auto press, a left press on a
 * raised panel shows it pressed until release. m_buttonDown makes a release count only after a
 * press seen here. MouseLabel is a QLabel that sends the same signals and can cut its text short
 * with "..".
 */
#include "platform/gui/panel.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyle>

#include "platform/gui/colour.h"
#include "platform/gui/inputcodes.h"
#include "platform/gui/twips.h"

namespace {
// Positions go out in twips, the unit the panel's geometry uses, not in pixels.
double twipsX(const QMouseEvent* e) {
    return twips::fromPixels(e->position().x());
}
double twipsY(const QMouseEvent* e) {
    return twips::fromPixels(e->position().y());
}
}  // namespace

Panel::Panel(QWidget* parent) : TwipsGeometry(parent) {
    // Tracking makes mouseMove fire even when no button is held.
    setMouseTracking(true);
    // paintEvent fills the whole rectangle, so Qt need not clear the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void Panel::setCaption(const QString& caption) {
    if (caption == m_caption) return;
    m_caption = caption;
    update();
}

void Panel::setCaptionAlignment(Qt::Alignment alignment) {
    m_alignment = alignment;
    update();
}

void Panel::setPanelColour(int bgr) {
    m_panelColour = bgr;
    update();
}

void Panel::setEdgeColour(int bgr) {
    m_edgeColour = bgr;
    update();
}

void Panel::setForeColour(int bgr) {
    m_foreColour = bgr;
    update();
}

void Panel::setPanelStyle(int style) {
    // The owner decides the look from here on; a press in progress no longer
    // restores the raised look on release.
    m_pressedByMouse = false;
    m_style = style;
    update();
}

void Panel::setPanelEnabled(bool enabled) {
    m_enabled = enabled;
    if (!enabled) {
        // The release after disabling is dropped, so the look from a mouse press is put back here
        // or the panel would stay pressed.
        m_buttonDown = false;
        if (m_pressedByMouse) {
            m_pressedByMouse = false;
            m_style = Raised;
        }
    }
    update();
}

void Panel::forwardMouse(QLabel* label) {
    if (label) label->setAttribute(Qt::WA_TransparentForMouseEvents);
}

void Panel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QRect r = rect();
    p.fillRect(r, colourFromBgr(m_panelColour));

    const QColor light(Qt::white);
    const QColor shadow(0x80, 0x80, 0x80);
    if (m_style == Raised || m_style == Pressed) {
        const bool raised = m_style == Raised;
        // The bevel sits one pixel inside the edge: on a 100 by 20 panel the edge runs from (0,0)
        // to (99,19) and the bevel from (1,1) to (98,18).
        const QRect in = r.adjusted(1, 1, -2, -2);
        p.setPen(raised ? light : shadow);
        p.drawLine(in.topLeft(), in.topRight());
        p.drawLine(in.topLeft(), in.bottomLeft());
        p.setPen(raised ? shadow : light);
        p.drawLine(in.bottomLeft(), in.bottomRight());
        p.drawLine(in.topRight(), in.bottomRight());
    }
    // The edge is drawn after the bevel, so it lies on top of it.
    p.setPen(colourFromBgr(m_edgeColour));
    p.drawRect(r.adjusted(0, 0, -1, -1));

    if (!m_caption.isEmpty()) {
        p.setPen(m_enabled ? colourFromBgr(m_foreColour)
                           : palette().color(QPalette::Disabled, QPalette::WindowText));
        p.drawText(captionRect(), static_cast<int>(m_alignment) | Qt::TextSingleLine, m_caption);
    }
}

QRect Panel::captionRect() const {
    const QRect room = rect().adjusted(3, 2, -3, -2);
    // A pressed panel shifts its caption one pixel right and down, so the text looks pushed in.
    return m_style == Pressed ? room.translated(1, 1) : room;
}

void Panel::mousePressEvent(QMouseEvent* e) {
    if (!m_enabled) {
        // Accepting the press keeps it from reaching the parent while the panel is disabled.
        e->accept();
        return;
    }
    m_buttonDown = true;
    // Only a left press on a raised panel changes the look; other styles stay as the owner set
    // them.
    if (m_autoPress && m_style == Raised && e->button() == Qt::LeftButton) {
        m_style = Pressed;
        m_pressedByMouse = true;
        update();
    }
    emit mouseDown(input::buttonCode(e->button()), input::shiftState(e->modifiers()), twipsX(e), twipsY(e));
}

void Panel::mouseMoveEvent(QMouseEvent* e) {
    emit mouseMove(input::buttonCode(e->buttons()), input::shiftState(e->modifiers()), twipsX(e), twipsY(e));
}

void Panel::mouseReleaseEvent(QMouseEvent* e) {
    if (!m_enabled || !m_buttonDown) {
        e->accept();
        return;
    }
    // m_buttonDown stays true while another button is still held, so that button's release is
    // reported too.
    m_buttonDown = e->buttons() != Qt::NoButton;
    if (m_pressedByMouse && m_style == Pressed) {
        m_style = Raised;
        update();
    }
    m_pressedByMouse = false;
    emit mouseUp(input::buttonCode(e->button()), input::shiftState(e->modifiers()), twipsX(e), twipsY(e));
    // A click needs the release over the panel; the handlers above may have
    // hidden or disabled it.
    if (e->button() == Qt::LeftButton && m_enabled && isVisible() && rect().contains(e->position().toPoint()))
        emit clicked();
}

void Panel::mouseDoubleClickEvent(QMouseEvent* e) {
    // A double click is a second press and release for the windows.
    mousePressEvent(e);
}

MouseLabel::MouseLabel(QWidget* parent) : QLabel(parent) {
    setMouseTracking(true);
}

MouseLabel::MouseLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {
    setMouseTracking(true);
}

void MouseLabel::setCutShort(bool on) {
    m_cutShort = on;
    update();
}

QString MouseLabel::shownText() const {
    const int room = contentsRect().width();
    const QFontMetrics metrics = fontMetrics();
    const QString whole = text();
    if (!m_cutShort || metrics.horizontalAdvance(whole) <= room) return whole;
    const QString dots = QStringLiteral("..");
    // Shorter prefixes are tried from the longest down, trailing blanks trimmed, until one plus
    // ".." fits. With one letter still too wide, ".." alone is shown, or nothing if even that does
    // not fit.
    for (qsizetype n = whole.size() - 1; n > 0; --n) {
        const QString cut = whole.left(n).trimmed() + dots;
        if (metrics.horizontalAdvance(cut) <= room) return cut;
    }
    return metrics.horizontalAdvance(dots) <= room ? dots : QString();
}

void MouseLabel::paintEvent(QPaintEvent* e) {
    const QString shown = shownText();
    // Uncut text is painted by QLabel itself; cut text goes through the style with the label's
    // alignment, palette and enabled state.
    if (shown == text()) {
        QLabel::paintEvent(e);
        return;
    }
    QPainter painter(this);
    style()->drawItemText(&painter, contentsRect(), int(alignment()), palette(), isEnabled(), shown,
                          foregroundRole());
}

void MouseLabel::mousePressEvent(QMouseEvent* e) {
    m_buttonDown = true;
    emit mouseDown(input::buttonCode(e->button()), input::shiftState(e->modifiers()), twipsX(e), twipsY(e));
}

void MouseLabel::mouseMoveEvent(QMouseEvent* e) {
    emit mouseMove(input::buttonCode(e->buttons()), input::shiftState(e->modifiers()), twipsX(e), twipsY(e));
}

void MouseLabel::mouseReleaseEvent(QMouseEvent* e) {
    // A release with no press recorded on this label emits nothing.
    if (!m_buttonDown) return;
    m_buttonDown = e->buttons() != Qt::NoButton;
    emit mouseUp(input::buttonCode(e->button()), input::shiftState(e->modifiers()), twipsX(e), twipsY(e));
    // As on Panel, clicked needs a left release over the visible label, but the label's enabled
    // state is not checked.
    if (e->button() == Qt::LeftButton && isVisible() && rect().contains(e->position().toPoint()))
        emit clicked();
}
