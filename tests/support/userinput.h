#pragma once
// What the user does to a window's controls, sent as the keyboard and the
// mouse send it, so that the controls' own handling (a disabled control
// ignoring input, a list reporting a choice, a box's selection being typed
// over) takes part in the test.

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QString>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include "platform/gui/listcontrol.h"

namespace testinput {

// A left click in the middle of the control.
inline void click(QWidget* control) {
    QTest::mouseClick(control, Qt::LeftButton);
}

// A click on an option's or a check box's mark at its left: the middle of a
// wide one may lie beyond its caption, where a click does nothing.
inline void clickOption(QAbstractButton* option) {
    QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(6, option->height() / 2));
}

// A click on a line of a list: the list reports it as the user's own choice.
inline void clickLine(ListControl* list, int line) {
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->lineRect(line).center());
}

// A key pressed and let go as the keyboard sends it to a window: to the
// control that has the focus in it (the window itself when none has), each
// press with a time of its own. A window tells a press still travelling up
// through a control's parents from the next press by its time, and
// QTest::keyClick gives every press the same time, so that a window would
// take the second of two presses for the first.
inline void key(QWidget* window, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    static ulong time = 0;
    QWidget* target = window->focusWidget() ? window->focusWidget() : window;
    const char ascii = QTest::keyToAscii(key);
    const QString text = ascii ? QString(QLatin1Char(ascii)) : QString();
    ++time;
    if (!qt_sendShortcutOverrideEvent(target, time, key, modifiers, text)) {
        QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
        press.setTimestamp(time);
        QSpontaneKeyEvent::setSpontaneous(&press);
        const QPointer<QWidget> stays(target);
        QApplication::sendEvent(target, &press);
        // The press may have closed the window for good.
        if (!stays) return;
    }
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    release.setTimestamp(time);
    QSpontaneKeyEvent::setSpontaneous(&release);
    QApplication::sendEvent(target, &release);
}

// Replaces what a box holds: all of it selected, then typed over, or deleted
// when the new text is empty.
inline void retype(QLineEdit* box, const QString& text) {
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    if (text.isEmpty())
        QTest::keyClick(box, Qt::Key_Backspace);
    else
        QTest::keyClicks(box, text);
}

// Moves a closed list's choice to the item with Home and the arrow keys; each
// step is a choice of its own, as it is for the user.
inline void chooseByKeys(QComboBox* list, int index) {
    QTest::keyClick(list, Qt::Key_Home);
    for (int i = 0; i < index; ++i) QTest::keyClick(list, Qt::Key_Down);
    EXPECT_EQ(list->currentIndex(), index);
}

// Shows the window and waits until it is active, so that the focus moves
// between its controls as it does on the screen.
inline void showActive(QWidget* window) {
    window->show();
    window->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(window));
}

}  // namespace testinput
