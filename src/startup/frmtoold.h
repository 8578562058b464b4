#pragma once
// The old-version reminder shown while the program closes: offers the maker's
// upgrade page; "Don't show this again" stops it for good.

#include "platform/gui/dialogbase.h"

class QCheckBox;
class QLabel;
class QPushButton;

class frmToOld : public DialogBase {
    Q_OBJECT
public:
    explicit frmToOld(QWidget* parent = nullptr);

    void Check1_Click();
    void Command1_Click(int index);

    QCheckBox* Check1() const { return m_check1; }
    QLabel* Label1() const { return m_label1; }

private:
    QLabel* m_label1 = nullptr;
    QCheckBox* m_check1 = nullptr;
    QPushButton* m_command1[2] = {nullptr, nullptr};
};
