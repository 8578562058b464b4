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

#include <optional>

#include <QList>

#include "database/openfamily.h"
#include "database/recordchange.h"
#include "database/records.h"
#include "database/showncouple.h"
#include "platform/core/fileresult.h"
#include "platform/gui/dialogbase.h"

class ListControl;
class QFrame;
class QLabel;
class QPushButton;

class RearrangeDialog : public DialogBase {
    Q_OBJECT
public:
    enum Kind { None = 0, Partners = 1, Siblings = 2, Children = 3 };

    // Re-arranges the people of family around its selected person.
    explicit RearrangeDialog(OpenFamily& family, QWidget* parent = nullptr);

    // Enables the orders that have two or more entries.
    // shown: the couple the main window shows, whose children may be
    // re-ordered.
    void load(const ShownCouple& shown);

    Kind kind() const { return m_kind; }
    // The button that lists the order of the kind (Partners, Siblings or
    // Children).
    QPushButton* orderButton(Kind kind) const { return m_orderButtons[kind - Partners]; }
    ListControl* personList() const { return m_list; }
    QPushButton* butEarlier() const { return m_butEarlier; }
    QPushButton* butLater() const { return m_butLater; }
    QPushButton* butOK() const { return m_butOK; }
    QPushButton* butCancel() const { return m_butCancel; }
    QPushButton* butHelp() const { return m_butHelp; }
    QLabel* columnHeader() const { return m_columnHeader; }
    // What the window asks for, then whose order is listed.
    QLabel* heading() const { return m_heading; }

protected:
    bool keyPreview(QKeyEvent* event) override;

private:
    // Lists the order of the kind in place of the three order buttons.
    void chooseOrder(Kind kind);
    void rowChosen(int row);
    // Swaps the chosen row with the one before (-1) or after (1) it.
    void moveRow(int step);
    // Writes the order when a row was moved, and closes.
    void acceptOrder();
    void addPersonRow(int p);
    void fillPartners();
    void fillFamily(int record);
    // The order shown, written: a failure stops the road.
    RecordChange writeOrder();
    FileResult writeChildOrder(int record);
    RecordChange writePartnerOrder();
    int rowPerson(int row) const;

    OpenFamily& m_family;
    Kind m_kind = None;
    int m_row = -1;
    bool m_changed = false;
    // The family record whose children are listed (siblings or children).
    int m_listedRecord = 0;
    // The partnerships and their details as they were when listed, in their
    // record order.
    struct Partnership {
        int record = 0;
        MarriageRecord marriage;
        MarriageDetailRecord detail;
    };
    QList<Partnership> m_kept;
    // The first of their details that could not be read: the order is not
    // written, as a blank would go over it.
    std::optional<FileFailure> m_unreadDetail;
    // A person the list names who could not be read: the list is not shown.
    std::optional<FileFailure> m_unreadPerson;

    QFrame* m_frame = nullptr;
    QLabel* m_moveCaption = nullptr;
    QLabel* m_columnHeader = nullptr;
    QLabel* m_heading = nullptr;
    ListControl* m_list = nullptr;
    // Holds the list; shown once an order is chosen.
    QWidget* m_listPanel = nullptr;
    QPushButton* m_orderButtons[3] = {};
    QPushButton* m_butEarlier = nullptr;
    QPushButton* m_butLater = nullptr;
    QPushButton* m_butOK = nullptr;
    QPushButton* m_butCancel = nullptr;
    QPushButton* m_butHelp = nullptr;
    ShownCouple m_shown;
};
