#pragma once
// The finder: names the existing person to be connected to the selected
// person, by person number or by family and given names (a prefix search, or
// an exact one with "Precise Search" ticked). One match is the answer;
// several are listed in the person list picker, whose choice is.

#include "platform/gui/dialogbase.h"

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

class FindPersonDialog : public DialogBase {
    Q_OBJECT
public:
    explicit FindPersonDialog(QWidget* parent = nullptr);

    void Form_Load();

    void Text1_Change();
    void Text1_LostFocus();
    void Check1_Click();
    // OK, List All, Cancel, Help.
    void Command1_Click(int index);

    QLabel* Label2() const { return m_label2; }
    QLabel* Label1(int i) const { return m_label1[i]; }
    // 1: family name or number; 0: given names.
    QLineEdit* Text1(int i) const { return m_text1[i]; }
    QCheckBox* Check1() const { return m_check1; }
    QPushButton* Command1(int i) const { return m_command1[i]; }
    // The person to connect, found or picked; 0 when none was.
    int chosenPerson() const { return m_chosenPerson; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // The family box's number when it begins with one of 1 or more.
    bool familyBoxNumber(double& value) const;
    void findByNumber(double value);
    void findByName();
    void handToPicker();

    QLabel* m_label2 = nullptr;
    QFrame* m_frame1 = nullptr;
    QLabel* m_label1[2] = {};
    QLineEdit* m_text1[2] = {};
    QCheckBox* m_check1 = nullptr;
    QPushButton* m_command1[4] = {};
    int m_chosenPerson = 0;
};
