#include "platform/gui/dialogbase.h"

#include <algorithm>
#include <cmath>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QShortcutEvent>
#include <QStyle>

#include "platform/core/helpservice.h"
#include "platform/gui/focusreturn.h"
#include "platform/gui/twips.h"

namespace {

HintLine* g_hintLine = nullptr;

// A key that no control takes travels up through its parents as the same
// event, and must act only once: the first window to see it stamps it with
// this time, which no keyboard gives. A mark on the event itself, not its
// address: two key presses made one after the other (by a test) may share
// one address and one time.
constexpr quint64 kKeyHandledStamp = ~quint64(0);

}  // namespace

void setHintLine(HintLine* line) {
    g_hintLine = line;
}

HintLine* hintLine() {
    return g_hintLine;
}

DialogBase::DialogBase(const QString& name, QWidget* parent) : QDialog(parent) {
    setObjectName(name);
    setModal(true);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    // Keys reach the window before its controls wherever the focus is.
    qApp->installEventFilter(this);
}

DialogBase::~DialogBase() {
    qApp->removeEventFilter(this);
}

int DialogBase::showModal() {
    const FocusReturn focusBack;
    return exec();
}

void DialogBase::setFormSize(double width, double height) {
    const QSize design(twips::toPixels(width - FrameWidth), twips::toPixels(height - FrameHeight));
    if (!m_scroller) {
        setFixedSize(design);
        return;
    }
    m_scroller->widget()->setFixedSize(design);
    if (isVisible()) fitToScreen();
}

QWidget* DialogBase::controlHolder() {
    return m_scroller ? m_scroller->widget() : this;
}

void DialogBase::fitToScreen() {
    const QScreen* s = screen();
    if (!s) return;
    const QSize design = m_scroller ? m_scroller->widget()->size() : size();
    // Until the window manager has framed the window its frame is unknown:
    // the design's frame stands in for it, in whole pixels taken down, so that
    // a window designed as large as the screen (the preview) still fits.
    const QRect frame = frameGeometry();
    const QRect inner = geometry();
    const bool framed = frame != inner;
    const int frameW = framed ? frame.width() - inner.width()
                              : static_cast<int>(std::floor(FrameWidth / twips::perPixelX()));
    const int frameH = framed ? frame.height() - inner.height()
                              : static_cast<int>(std::floor(FrameHeight / twips::perPixelY()));
    const QSize room = s->availableGeometry().size() - QSize(frameW, frameH);
    if (room.width() <= 0 || room.height() <= 0) return;
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    const ScrollDirections cut = DirectionsToScroll(design, room, bar);
    if (!cut.across && !cut.down) {
        if (!m_scroller) return;
        // Fits again (a smaller design): the scroll bars go, the controls stay where they are.
        m_scroller->setFixedSize(design);
        setFixedSize(design);
        return;
    }
    const QSize fitted(cut.across ? room.width() : design.width() + bar,
                       cut.down ? room.height() : design.height() + bar);
    if (!m_scroller) {
        // Every control moves, at its place, into the scrolled area.
        auto* content = new QWidget;
        content->setObjectName(QStringLiteral("scrolledControls"));
        content->setFixedSize(design);
        const QList<QWidget*> controls = findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
        for (QWidget* c : controls) {
            if (c->isWindow()) continue;
            const bool hidden = c->isHidden();
            const QPoint at = c->pos();
            c->setParent(content);
            c->move(at);
            c->setVisible(!hidden);
        }
        m_scroller = new QScrollArea(this);
        m_scroller->setObjectName(QStringLiteral("scroller"));
        m_scroller->setFrameShape(QFrame::NoFrame);
        m_scroller->setWidget(content);
        m_scroller->show();
    }
    m_scroller->setFixedSize(fitted);
    m_scroller->move(0, 0);
    setFixedSize(fitted);
}

ScrollDirections DirectionsToScroll(QSize content, QSize room, int bar) {
    ScrollDirections cut{content.width() > room.width(), content.height() > room.height()};
    if (cut.across && !cut.down) cut.down = content.height() + bar > room.height();
    if (cut.down && !cut.across) cut.across = content.width() + bar > room.width();
    return cut;
}

void DialogBase::showHelp() {
    if (m_helpContext > 0) ShowHelp(m_helpContext);
}

void DialogBase::mapKey(int key, QAbstractButton* button) {
    m_keys.insert(key, button);
}

bool DialogBase::pressKey(int key) {
    const auto it = m_keys.constFind(key);
    if (it == m_keys.constEnd()) return false;
    QAbstractButton* button = it.value();
    if (!button || !button->isEnabled() || !button->isVisibleTo(this) || !isVisible()) return false;
    button->click();
    return true;
}

void DialogBase::setHint(QWidget* control, const QString& hint, HintTo to, bool promptWhilePromptsOff) {
    if (!control) return;
    m_hints.insert(control, Hint{hint, to, promptWhilePromptsOff});
    // Its mouse and focus events reach the window's application-wide filter.
    control->setAttribute(Qt::WA_Hover, true);
    applyHint(control, m_hints.value(control), false);
}

QString DialogBase::hint(const QWidget* control) const {
    return m_hints.value(control).text;
}

void DialogBase::applyHint(QWidget* control, const Hint& h, bool writePrompt) {
    const bool on = g_hintLine && g_hintLine->promptsOn();
    if (h.to != HintTo::PromptOnly) control->setToolTip(on ? h.text : QString());
    if (!writePrompt || h.to == HintTo::TooltipOnly || !g_hintLine) return;
    if (on || h.promptWhilePromptsOff) g_hintLine->showHint(h.text);
}

void DialogBase::reject() {
    if (m_cancelButton) {
        // A disabled Cancel keeps the window open, as a click on it would.
        if (m_cancelButton->isEnabled()) m_cancelButton->click();
        return;
    }
    QDialog::reject();
}

void DialogBase::closeEvent(QCloseEvent* event) {
    if (!m_cancelButton) {
        QDialog::closeEvent(event);
        return;
    }
    if (m_cancelButton->isEnabled()) m_cancelButton->click();
    // The button's own handler decides whether the window closes.
    if (isVisible())
        event->ignore();
    else
        event->accept();
}

void DialogBase::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    fitToScreen();
    if (m_centreOnShow) screen::centre(this);
    keepOnScreen();
}

void DialogBase::keepOnScreen() {
    // Larger fonts make windows larger: one that would reach past the free
    // area of the screen is moved into it; one still larger than that area
    // shows its top left corner, where its caption and first controls are.
    const QRectF area = screen::availableAreaTwips();
    if (area.isEmpty()) return;
    const QRectF at = twips::geometry(this);
    const auto inside = [](double from, double size, double areaFrom, double areaSize) {
        return std::max(areaFrom, std::min(from, areaFrom + areaSize - size));
    };
    const double left = inside(at.left(), at.width(), area.left(), area.width());
    const double top = inside(at.top(), at.height(), area.top(), area.height());
    if (left != at.left() || top != at.top()) twips::move(this, left, top);
}

bool DialogBase::keyPreview(QKeyEvent* /*event*/) {
    return false;
}

bool DialogBase::handleKey(QKeyEvent* event) {
    if (event->timestamp() == kKeyHandledStamp) return false;
    event->setTimestamp(kKeyHandledStamp);
    if (keyPreview(event)) return true;
    const Qt::KeyboardModifiers mods = event->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier);
    if (event->key() == Qt::Key_F1 && mods == Qt::NoModifier) {
        showHelp();
        return true;
    }
    if (mods == Qt::NoModifier && pressKey(event->key())) return true;
    // Alt and a letter is an access key: a shown button's has already acted
    // by now, and one whose button is hidden or disabled does nothing. It is
    // never typed into the box that has the focus.
    if ((mods & Qt::AltModifier) && !(mods & Qt::ControlModifier) && !event->text().isEmpty() &&
        event->text().at(0).isPrint())
        return true;
    return false;
}

bool DialogBase::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::KeyPress: {
            auto* widget = qobject_cast<QWidget*>(watched);
            if (!widget || widget->window() != this || !isVisible()) break;
            if (handleKey(static_cast<QKeyEvent*>(event))) return true;
            break;
        }
        case QEvent::Shortcut: {
            // A button's access key (Alt and its letter) takes the focus first, as
            // a click does, so the box being typed in is left, and its leaving
            // rules run, before the button acts.
            auto* button = qobject_cast<QAbstractButton*>(watched);
            if (button && button->window() == this && button->focusPolicy() != Qt::NoFocus &&
                !static_cast<QShortcutEvent*>(event)->isAmbiguous())
                button->setFocus(Qt::ShortcutFocusReason);
            break;
        }
        case QEvent::HoverEnter:
        case QEvent::HoverMove:
        case QEvent::Enter:
        case QEvent::FocusIn: {
            auto* widget = qobject_cast<QWidget*>(watched);
            // The focus arriving late in a window on its way out (once another
            // has come up) no longer speaks on the prompt line.
            if (event->type() == QEvent::FocusIn && widget && !widget->isVisible()) break;
            const auto it = widget ? m_hints.constFind(widget) : m_hints.constEnd();
            if (it != m_hints.constEnd()) applyHint(widget, it.value(), true);
            break;
        }
        default:
            break;
    }
    return QDialog::eventFilter(watched, event);
}

void DialogBase::placeControl(QWidget* control, const QString& name, double left, double top, double width,
                              double height) {
    control->setObjectName(name);
    twips::setGeometry(control, left, top, width, height);
}

QPushButton* DialogBase::makeButton(const QString& name, const QString& caption, double left, double top,
                                    double width, double height, QWidget* parent) {
    auto* b = makeControl<QPushButton>(name, left, top, width, height, parent);
    b->setText(caption);
    b->setAutoDefault(false);
    return b;
}

QLabel* DialogBase::makeLabel(const QString& name, const QString& caption, double left, double top,
                              double width, double height, QWidget* parent) {
    auto* l = makeControl<QLabel>(name, left, top, width, height, parent);
    l->setText(caption);
    l->setTextFormat(Qt::PlainText);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return l;
}

QLineEdit* DialogBase::makeTextBox(const QString& name, double left, double top, double width, double height,
                                   QWidget* parent) {
    return makeControl<QLineEdit>(name, left, top, width, height, parent);
}

QPlainTextEdit* DialogBase::makeTextArea(const QString& name, double left, double top, double width,
                                         double height, QWidget* parent) {
    return makeControl<QPlainTextEdit>(name, left, top, width, height, parent);
}

QCheckBox* DialogBase::makeCheckBox(const QString& name, const QString& caption, double left, double top,
                                    double width, double height, QWidget* parent) {
    auto* c = makeControl<QCheckBox>(name, left, top, width, height, parent);
    c->setText(caption);
    return c;
}

QRadioButton* DialogBase::makeOption(const QString& name, const QString& caption, double left, double top,
                                     double width, double height, QWidget* parent) {
    auto* o = makeControl<QRadioButton>(name, left, top, width, height, parent);
    o->setText(caption);
    return o;
}

QComboBox* DialogBase::makeComboBox(const QString& name, double left, double top, double width, double height,
                                    QWidget* parent) {
    return makeControl<QComboBox>(name, left, top, width, height, parent);
}

QFrame* DialogBase::makeFrame(const QString& name, double left, double top, double width, double height,
                              QWidget* parent) {
    auto* f = makeControl<QFrame>(name, left, top, width, height, parent);
    f->setFrameShape(QFrame::StyledPanel);
    return f;
}

QGroupBox* DialogBase::makeGroupBox(const QString& name, const QString& caption, double left, double top,
                                    double width, double height, QWidget* parent) {
    auto* g = makeControl<QGroupBox>(name, left, top, width, height, parent);
    g->setTitle(caption);
    return g;
}
