#include "platform/gui/useraction.h"

#include <QList>
#include <QSet>
#include <QWidget>
#include <QWindow>

#include "platform/core/messagebox.h"

namespace {

struct Commands {
    // What the command under way has told: each failure by its message.
    QSet<QString> told;
    // What was told since the first window now open over the main window
    // opened (or by the command under way, when none is open).
    QSet<QString> toldInWindows;
    // What the command under way tells once what it does first has run.
    QSet<QString> aboutToTell;
    // The windows of the key presses, clicks and their releases being
    // handled, one inside the other: the same press reaches the window and
    // then the widget beneath it, and a command started by a click runs as
    // its release is handled, with the windows it opens and every key and
    // click in them.
    QList<const QObject*> handling;
};

Commands& commands() {
    static Commands c;
    return c;
}

// A press inside a window (a modal window, opened by a key, a click or the
// program) starts a command of its own, which tells its failures afresh;
// what was told since the first window opened is remembered until a press
// comes with no window open.
void startCommand(Commands& c) {
    c.told.clear();
    c.aboutToTell.clear();
    if (!QApplication::activeModalWidget()) c.toldInWindows.clear();
}

// What the user does with the keyboard or the mouse. A hot key reaches its
// action as a shortcut, without a key press.
bool isInput(const QEvent* event) {
    switch (event->type()) {
        case QEvent::ShortcutOverride:
        case QEvent::Shortcut:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
            return true;
        default:
            return false;
    }
}

bool startsCommand(const QEvent* event) {
    const QEvent::Type t = event->type();
    return t != QEvent::KeyRelease && t != QEvent::MouseButtonRelease;
}

// The top-level window an input goes to: the system's window of a widget
// (or the widget's own window before it has one), the window itself, or
// the window of the widget owning an action.
const QObject* windowOf(const QObject* receiver) {
    for (const QObject* o = receiver; o; o = o->parent()) {
        if (const auto* window = qobject_cast<const QWindow*>(o)) return window;
        if (const auto* widget = qobject_cast<const QWidget*>(o)) {
            const QWidget* top = widget->window();
            if (const QWindow* handle = top->windowHandle()) return handle;
            return top;
        }
    }
    return nullptr;
}

}  // namespace

bool ProgramApplication::notify(QObject* receiver, QEvent* event) {
    if (!isInput(event)) return QApplication::notify(receiver, event);
    Commands& c = commands();
    const QObject* window = windowOf(receiver);
    // A key or click that answers a message box is part of the command that
    // showed it; one delivered again inside the window it was pressed in is
    // the same press.
    const bool samePress = !c.handling.isEmpty() && c.handling.last() == window;
    if (startsCommand(event) && !samePress && MessageBoxesOpen() == 0) startCommand(c);
    c.handling.append(window);
    const bool handled = QApplication::notify(receiver, event);
    c.handling.removeLast();
    return handled;
}

namespace useraction {

bool firstTelling(const QString& failure) {
    Commands& c = commands();
    c.aboutToTell.remove(failure);
    c.toldInWindows.insert(failure);
    if (c.told.contains(failure)) return false;
    c.told.insert(failure);
    return true;
}

bool toldInWindows(const QString& failure) {
    return commands().toldInWindows.contains(failure);
}

void noteAboutToTell(const QString& failure) {
    commands().aboutToTell.insert(failure);
}

bool aboutToTell(const QString& failure) {
    return commands().aboutToTell.contains(failure);
}

void reset() {
    Commands& c = commands();
    c.handling.clear();
    startCommand(c);
    c.toldInWindows.clear();
}

}  // namespace useraction
