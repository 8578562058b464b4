#pragma once
// The user's hand in window tests: clicks and typing as real input events,
// so that a test goes through the same event handling as the user does.

#include <QCheckBox>
#include <QLineEdit>
#include <QString>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>

namespace testinput {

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

// Replaces a box's text as the user does: all of it selected, then typed
// over (or deleted). Typing covers Latin-1 only.
inline void retype(QLineEdit* box, const QString& text) {
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    if (text.isEmpty())
        QTest::keyClick(box, Qt::Key_Backspace);
    else
        QTest::keyClicks(box, text);
}

}  // namespace testinput
