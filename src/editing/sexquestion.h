#pragma once
// The sex question: the selected person's sex is not recorded, and adding or
// connecting a partner or a child needs it. The answer is written into the
// person's record at once and the pending operation carried on; Cancel drops
// the operation.

#include <array>

#include "platform/gui/dialogbase.h"

class QLabel;
class QPushButton;

class SexQuestion : public DialogBase {
    Q_OBJECT
public:
    explicit SexQuestion(QWidget* parent = nullptr);

    QLabel* Label(int i) const { return m_label[i - 1]; }
    QPushButton* butSex(int i) const { return m_butSex[i]; }
    QPushButton* butCancel() const { return m_butCancel; }
    QPushButton* butHelp() const { return m_butHelp; }

    void butSex_Click(int index);
    void butCancel_Click();

private:
    std::array<QLabel*, 4> m_label{};
    std::array<QPushButton*, 2> m_butSex{};
    QPushButton* m_butCancel = nullptr;
    QPushButton* m_butHelp = nullptr;
};
