#pragma once
// Gives the keyboard focus back to where it was. A modal dialog moves the
// focus into itself, and when it closes the window system may hand it to
// nobody (the window beneath stays without the focus until it is clicked);
// a window disabled for a while loses its focused control for good. Either
// way the keys typed next would reach nothing. A FocusReturn remembers the
// active window and its focused control when it is made, and `restore` (run
// by the destructor too) makes that window active again with that control
// focused, as long as both are still there to take it.
//
// DialogBase::showModal, every common dialog (gui/qtdialogservice.h) and
// every message box (gui/qtmessageservice.h) hold one while they are up, and
// MainWindow::setWindowEnabled holds one while the main window is disabled for
// a save or load.

#include <QPointer>
#include <QWidget>

class FocusReturn {
public:
    // Remembers the application's active window and its focused control.
    FocusReturn();
    // Remembers the given window and the control focused in it.
    explicit FocusReturn(QWidget* window);
    ~FocusReturn() { restore(); }
    FocusReturn(const FocusReturn&) = delete;
    FocusReturn& operator=(const FocusReturn&) = delete;

    void restore();
    // Nothing to give back any more (the window is going).
    void forget();

private:
    QPointer<QWidget> m_window;
    QPointer<QWidget> m_control;
};
