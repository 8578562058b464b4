/*
 * Runs a warning at most once between user presses: an event filter on the application clears the
 * said flag on any key press, mouse press or double click.
 */
#include "platform/gui/onceperaction.h"

#include <QCoreApplication>
#include <QEvent>

OncePerUserAction::OncePerUserAction(QObject* parent) : QObject(parent) {
    if (QCoreApplication* app = QCoreApplication::instance()) app->installEventFilter(this);
}

void OncePerUserAction::operator()(const std::function<void()>& say) {
    if (m_said) return;
    m_said = true;
    m_saying = true;
    say();
    m_saying = false;
}

bool OncePerUserAction::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            // Presses made while say runs, such as closing a message box it opened, leave the flag
            // set, so they count as part of the same action.
            if (!m_saying) m_said = false;
            break;
        default:
            break;
    }
    return QObject::eventFilter(watched, event);
}
