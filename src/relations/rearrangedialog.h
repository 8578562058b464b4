#pragma once
// Re-arranging the order of the selected person's partners, of his or her
// siblings, or of the children of the couple shown on the main window. The
// user picks one of the three, moves rows with Earlier and Later, and OK
// writes the new order; no undo copy is taken.
//
// Children and siblings are reordered inside their family record. A
// person's partners come in the order of the record numbers of the
// partnerships, so partners are reordered by moving whole partnerships
// (partners, children, flags, date and place) among those record numbers.

#include <QList>

#include "database/records.h"
#include "platform/gui/dialogbase.h"

class ListControl;
class QFrame;
class QLabel;
class QPushButton;

class RearrangeDialog : public DialogBase {
    Q_OBJECT
public:
    enum Kind { None = 0, Partners = 1, Siblings = 2, Children = 3 };

    explicit RearrangeDialog(QWidget* parent = nullptr);

    void Form_Load();
    // 0 partners, 1 siblings, 2 children.
    void Command3_Click(int index);
    // 0 Earlier, 1 Later.
    void Command2_Click(int index);
    // 0 OK, 1 Cancel, 2 Help.
    void Command1_Click(int index);
    void SBList1_SelChange(int index);

    Kind kind() const { return m_kind; }
    ListControl* SBList1() const { return m_list; }
    QPushButton* Command1(int i) const { return m_command1[i]; }
    QPushButton* Command2(int i) const { return m_command2[i]; }
    QPushButton* Command3(int i) const { return m_command3[i]; }
    QLabel* Label2() const { return m_label2; }
    QLabel* Label3() const { return m_label3; }

protected:
    bool keyPreview(QKeyEvent* event) override;

private:
    void addPersonRow(int p);
    void fillPartners();
    void fillFamily(int record);
    void writeOrder();
    void writeChildOrder(int record);
    void writePartnerOrder();
    int rowPerson(int row) const;

    Kind m_kind = None;
    int m_row = -1;
    bool m_changed = false;
    // The family whose children are listed (siblings or children).
    int m_family = 0;
    // The partnerships and their details as they were when listed, in their
    // record order.
    struct Partnership {
        int record = 0;
        MarriageRecord marriage;
        MarriageDetailRecord detail;
    };
    QList<Partnership> m_kept;

    QFrame* m_frame1 = nullptr;
    QLabel* m_label1 = nullptr;
    QLabel* m_label2 = nullptr;
    QLabel* m_label3 = nullptr;
    ListControl* m_list = nullptr;
    QWidget* m_picture1 = nullptr;
    QPushButton* m_command1[3] = {};
    QPushButton* m_command2[2] = {};
    QPushButton* m_command3[3] = {};
};
