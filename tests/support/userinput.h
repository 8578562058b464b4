#pragma once
// What the user does to a window's controls, sent as the keyboard and the
// mouse send it, so that the controls' own handling (a disabled control
// ignoring input, a list reporting a choice, a box's selection being typed
// over) takes part in the test.

#include <algorithm>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRadioButton>
#include <QString>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include "platform/gui/listcontrol.h"
#include "support/waiting.h"

namespace testinput {

// A left click in the middle of the control.
inline void click(QWidget* control) {
    QTest::mouseClick(control, Qt::LeftButton);
}

// A check box takes a click only on its caption or its square, which the
// middle of a wide box may miss.
inline void click(QCheckBox* box) {
    QStyleOptionButton option;
    option.initFrom(box);
    option.text = box->text();
    const QRect caption = box->style()->subElementRect(QStyle::SE_CheckBoxClickRect, &option, box);
    QTest::mouseClick(box, Qt::LeftButton, {}, caption.center());
}

// A click on an option's round mark or a check box's square at its left:
// the middle of a wide one may lie beyond its caption, where a click does
// nothing.
inline void clickOption(QAbstractButton* option) {
    QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(6, option->height() / 2));
}

// A key pressed and let go at the control, as the keyboard sends it. Unlike
// QTest::keyClick it sends no release to a control the press has destroyed
// (a key that closes its window for good).
inline void pressKey(QWidget* control, Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
    const char ascii = QTest::keyToAscii(key);
    const QString text = ascii ? QString(QLatin1Char(ascii)) : QString();
    if (!qt_sendShortcutOverrideEvent(control, 0, key, modifiers, text)) {
        QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
        QSpontaneKeyEvent::setSpontaneous(&press);
        const QPointer<QWidget> stays(control);
        QApplication::sendEvent(control, &press);
        if (!stays) return;
    }
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QSpontaneKeyEvent::setSpontaneous(&release);
    QApplication::sendEvent(control, &release);
}

// A key pressed at a window: to the control that has the focus in it (the
// window itself when none has).
inline void key(QWidget* window, Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
    pressKey(window->focusWidget() ? window->focusWidget() : window, key, modifiers);
}

// Types text at the caret as a keyboard with these letters sends it: a key
// event with its text for each letter, which QTest's keys cannot name (a
// letter beyond the first 65,536 comes as one event with its pair).
inline void typeLetters(QWidget* box, const QString& text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        const qsizetype n = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, text.mid(i, n), Qt::NoModifier);
        i += n - 1;
    }
}

// Replaces what a box holds: all of it selected, then typed over (letters
// beyond ASCII as typeLetters sends them), or deleted when the new text is
// empty.
inline void retype(QLineEdit* box, const QString& text) {
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    if (text.isEmpty())
        QTest::keyClick(box, Qt::Key_Backspace);
    else if (std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 128; }))
        QTest::keyClicks(box, text);
    else
        typeLetters(box, text);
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
    // The time-out is only a safety net: activation is an event.
    EXPECT_TRUE(QTest::qWaitForWindowActive(window, int(testwait::kSafetyNet.count())));
}

// Ticks or clears a check box with a click, when it is not so already.
inline void setChecked(QCheckBox* box, bool checked) {
    if (box->isChecked() != checked) click(box);
    EXPECT_EQ(box->isChecked(), checked);
}

// Moves on from the control that has the focus with Tab, so that the
// window's rules for leaving it run.
inline void tabAway(QWidget* control) {
    EXPECT_TRUE(control->hasFocus());
    QTest::keyClick(control, Qt::Key_Tab);
}

// Moves the mouse over the control, as the user points at it.
inline void hover(QWidget* control) {
    QTest::mouseMove(control);
}

}  // namespace testinput
