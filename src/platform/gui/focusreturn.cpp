#include "platform/gui/focusreturn.h"

#include <QApplication>

FocusReturn::FocusReturn() : FocusReturn(QApplication::activeWindow()) {}

FocusReturn::FocusReturn(QWidget* window) : m_window(window) {
    if (window) m_control = window->focusWidget();
}

void FocusReturn::restore() {
    QWidget* window = m_window;
    if (!window || !window->isVisible()) return;
    // A modal window opened meanwhile and still open keeps the focus.
    QWidget* modal = QApplication::activeModalWidget();
    if (modal && modal != window && !window->isAncestorOf(modal)) return;
    // A control that the window's own code focused meanwhile keeps the focus
    // (not one that the activation below picks for a window without one).
    const QWidget* now = window->focusWidget();
    const bool focusedMeanwhile = now && now != m_control && now->isVisible() && now->isEnabled();
    // Only a window that nobody else took the activation from: not over a
    // window the program showed meanwhile (the splash, another dialog).
    const QWidget* active = QApplication::activeWindow();
    if (active != window && (!active || !active->isVisible())) window->activateWindow();
    QWidget* control = m_control;
    if (!focusedMeanwhile && control && control->window() == window && control->isVisible() &&
        control->isEnabled())
        control->setFocus(Qt::OtherFocusReason);
}

void FocusReturn::forget() {
    m_window = nullptr;
    m_control = nullptr;
}
