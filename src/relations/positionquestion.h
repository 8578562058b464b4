#pragma once
// The position question: where a new or connected child, sibling or partner
// goes in an existing order. Its opener fills the list with the entries in
// their present order and one blank row for the place after the last. OK
// leaves the chosen slot in the road's insert position and carries the road on: the
// person editor when a person is being added, the connection itself for a
// child, a sibling or a parent, the marriage editor for a partner.

#include "database/records.h"
#include "platform/gui/dialogbase.h"

class ListControl;
class Panel;
class QLabel;
class QLineEdit;
class QPushButton;

class PositionQuestion : public DialogBase {
    Q_OBJECT
public:
    explicit PositionQuestion(QWidget* parent = nullptr);

    // The person a connecting road is connecting, whom the place is for.
    void setPerson(const PersonRecord& person) { m_person = person; }

    // Run once the opener has made the window, before it fills it.
    void Form_Load();
    // Proposes the place after the last entry, selected, and places the
    // question with the number box beside it.
    void Form_Activate();

    void SBList1_SelChange(int index);
    void Text1_Change();
    void Command1_Click();  // OK
    void Command2_Click();  // Cancel
    void Command3_Click();  // Help

    QLabel* Label1() const { return m_label1; }
    QLabel* Label2() const { return m_label2; }
    QLineEdit* Text1() const { return m_text1; }
    ListControl* SBList1() const { return m_sbList1; }
    QPushButton* Command1() const { return m_command1; }
    QPushButton* Command2() const { return m_command2; }
    QPushButton* Command3() const { return m_command3; }

protected:
    bool keyPreview(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void propose();
    // The connections OK makes itself; each checks the family's room first.
    void connectChild();
    void connectSibling();
    void connectParent();

    PersonRecord m_person;
    Panel* m_krwPanel = nullptr;
    QLabel* m_label1 = nullptr;
    QLineEdit* m_text1 = nullptr;
    QLabel* m_label2 = nullptr;
    ListControl* m_sbList1 = nullptr;
    QPushButton* m_command1 = nullptr;
    QPushButton* m_command2 = nullptr;
    QPushButton* m_command3 = nullptr;
    bool m_proposed = false;
};
