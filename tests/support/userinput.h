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
#include <QPlainTextEdit>
#include <QRadioButton>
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

// A click on an option's round mark or a check box's square at its left:
// the middle of a wide one may lie beyond its caption, where a click does
// nothing.
inline void clickOption(QAbstractButton* option) {
    QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(6, option->height() / 2));
}

// A key pressed and released at the control, for a key that the window
// itself acts on (Enter, Esc, a button's letter, an Alt key). The windows tell
// a new press from the same press passed on to a parent by the event and its
// time, and every key event of QTest has the time 0: a press sent here has a
// time of its own, later than the one before. Typing goes through QTest.
inline void pressKey(QWidget* control, Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
    static ulong time = 0;
    QKeyEvent press(QEvent::KeyPress, key, modifiers);
    press.setTimestamp(++time);
    QApplication::sendEvent(control, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers);
    release.setTimestamp(++time);
    QApplication::sendEvent(control, &release);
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

// The same for a box of several lines; a line end is a press of Enter.
inline void retype(QPlainTextEdit* box, const QString& text) {
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    if (text.isEmpty()) {
        QTest::keyClick(box, Qt::Key_Backspace);
        return;
    }
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (i > 0) QTest::keyClick(box, Qt::Key_Return);
        QTest::keyClicks(box, lines[i]);
    }
}

// Moves a closed list's choice to the item with Home and the arrow keys; each
// step is a choice of its own, as it is for the user.
inline void chooseByKeys(QComboBox* list, int index) {
    QTest::keyClick(list, Qt::Key_Home);
    for (int i = 0; i < index; ++i) QTest::keyClick(list, Qt::Key_Down);
    EXPECT_EQ(list->currentIndex(), index);
}

// A click on a list's line, which must be in view (a short list, or one
// scrolled to it).
inline void clickLine(ListControl* list, int index) {
    const QRect line = list->lineRect(index);
    ASSERT_TRUE(list->viewport()->rect().contains(line.center())) << "line " << index << " is out of view";
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, line.center());
}

// A double click on a list's line: the first click chooses it, the second
// press is the double click.
inline void doubleClickLine(ListControl* list, int index) {
    clickLine(list, index);
    const QPoint at = list->lineRect(index).center();
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, at);
}

// Moves a list's highlight to the line with Home and Down, as the user goes
// down a list longer than its window; each step is a choice of its own.
inline void chooseLineByKeys(ListControl* list, int index) {
    QTest::keyClick(list, Qt::Key_Home);
    for (int i = 0; i < index; ++i) QTest::keyClick(list, Qt::Key_Down);
    EXPECT_EQ(list->selectedIndex(), index);
}

// Shows the window and waits until it is active, so that the focus moves
// between its controls as it does on the screen.
inline void showActive(QWidget* window) {
    window->show();
    window->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(window));
}

}  // namespace testinput
