#pragma once
// The relative chooser: a short list of the selected person's parents,
// siblings, partners or children (opened from the person editor), of a
// child's children (the main window's further-children button), or of the
// partners who may be the other parent of a child (the add-child and
// connect-parent questions). What it lists and what it does with the choice
// follow the list-mode flag its opener set (PickParent ... PickOtherParent);
// the window acts on the choice itself and hands nothing back.
//
// Every line that names a person by more than its place in a program-wide
// list ends with the person number in its last 5 characters.

#include <array>

#include "platform/gui/dialogbase.h"

class ListControl;
class QFrame;
class QLabel;
class QPushButton;

class frmSelectOther : public DialogBase {
    Q_OBJECT
public:
    // Loads the window: caption, header and list for the flag that is set.
    // opener: the window disabled while the chooser is open (the person
    // editor), enabled again when it closes; may be null.
    explicit frmSelectOther(QWidget* opener = nullptr);

    void Form_Load();
    void frmSelectOther_ListParents();
    void frmSelectOther_ListSiblings();
    void frmSelectOther_ListPartners();
    void frmSelectOther_ApplySelectedRelative();

    void SBList1_SelChange(int index);
    void SBList1_DblClick();
    void butSelect_Click();
    void butCancel_Click();
    void butHelp_Click();

    QLabel* lblListHead() const { return m_lblListHead; }
    ListControl* SBList1() const { return m_sbList1; }
    QPushButton* butSelect() const { return m_butSelect; }
    QPushButton* butCancel() const { return m_butCancel; }
    QPushButton* butHelp() const { return m_butHelp; }
    int PickIndex() const { return m_pickIndex; }
    // The person the highlighted line opens in the editor (0: none yet).
    int pickedPerson() const { return m_pickedPerson; }

private:
    void listOtherParents();
    void addPersonLine(int p, const QString& suffix = QString());
    void releaseOpener();

    QWidget* m_opener = nullptr;
    QLabel* m_lblListHead = nullptr;
    QFrame* m_frame1 = nullptr;
    ListControl* m_sbList1 = nullptr;
    QPushButton* m_butSelect = nullptr;
    QPushButton* m_butCancel = nullptr;
    QPushButton* m_butHelp = nullptr;
    int m_pickIndex = -1;
    int m_pickedPerson = 0;
    // The partners of the person being connected as a parent.
    std::array<int, 21> m_partners{};
};
