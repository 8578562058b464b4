#pragma once
// The old-version reminder shown while the program closes: offers the maker's
// upgrade page; "Don't show this again" stops it for good.

#include "platform/gui/dialogbase.h"

class QCheckBox;
class QLabel;
class QPushButton;

class OldVersionReminder : public DialogBase {
    Q_OBJECT
public:
    explicit OldVersionReminder(QWidget* parent = nullptr);

    void dontShowAgainClicked();
    void Command1_Click(int index);

    QCheckBox* dontShowAgainBox() const { return m_dontShowAgain; }
    QLabel* messageLabel() const { return m_message; }

private:
    QLabel* m_message = nullptr;
    QCheckBox* m_dontShowAgain = nullptr;
    QPushButton* m_command1[2] = {nullptr, nullptr};
};
