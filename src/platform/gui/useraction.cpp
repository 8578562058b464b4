#include "platform/gui/useraction.h"

#include "platform/core/messagebox.h"

namespace {

struct Commands {
    quint64 current = 1;
    quint64 readFailureToldIn = 0;
    // Key presses, clicks and their releases being handled, one inside the
    // other: the same press reaches the window and then the widget beneath
    // it, and a command started by a click runs as its release is handled,
    // with the windows it opens and every key and click in them.
    int handling = 0;
};

Commands& commands() {
    static Commands c;
    return c;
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

}  // namespace

bool ProgramApplication::notify(QObject* receiver, QEvent* event) {
    if (!isInput(event)) return QApplication::notify(receiver, event);
    Commands& c = commands();
    // A key or click that answers a message box is part of the command that
    // showed it.
    if (c.handling == 0 && startsCommand(event) && MessageBoxesOpen() == 0) ++c.current;
    ++c.handling;
    const bool handled = QApplication::notify(receiver, event);
    --c.handling;
    return handled;
}

namespace useraction {

bool readFailureTold() {
    return commands().readFailureToldIn == commands().current;
}

void noteReadFailureTold() {
    commands().readFailureToldIn = commands().current;
}

void reset() {
    Commands& c = commands();
    ++c.current;
    c.readFailureToldIn = 0;
}

}  // namespace useraction
