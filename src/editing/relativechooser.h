#pragma once
// The relative chooser: a short list of the selected person's parents,
// siblings, partners or children (opened from the person editor), of a
// child's children (the main window's further-children button), or of the
// partners who may be the other parent of a child (the add-child and
// connect-parent questions). What it lists is its opener's parameter; what it
// does with the choice follows from that and the road under way. The window
// acts on the choice itself and hands nothing back.
//
// Every line that names a person by more than its place in a program-wide
// list ends with the person number in its last 5 characters.

#include <array>

#include "database/records.h"
#include "editing/editing.h"
#include "platform/gui/dialogbase.h"

class ListControl;
class QFrame;
class QLabel;
class QPushButton;

class RelativeChooser : public DialogBase {
    Q_OBJECT
public:
    // Loads the window: caption, header and list of what it is to list.
    // opener: the window disabled while the chooser is open (the person
    // editor), enabled again when it closes; may be null. chosen: the person
    // a connecting road is connecting, whose partners or child position the
    // chooser offers.
    explicit RelativeChooser(SelectOtherList list, QWidget* opener = nullptr,
                             const PersonRecord& chosen = PersonRecord());
    SelectOtherList list() const { return m_list; }
    // What Select does with an other parent chosen (OtherParents only).
    void setOnSelect(std::function<void(QDialog& chooser)> onSelect) { m_onSelect = std::move(onSelect); }

    void Form_Load();
    void listParents();
    void listSiblings();
    void listPartners();
    void applySelectedRelative();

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

    SelectOtherList m_list;
    QWidget* m_opener = nullptr;
    PersonRecord m_chosen;
    std::function<void(QDialog& chooser)> m_onSelect;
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
