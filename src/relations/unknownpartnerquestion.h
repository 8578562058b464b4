#pragma once
// The question asked while an existing person is connected as a
// partner of the selected person and one of the two has an "Unknown"
// partner: is the newcomer the other parent of that partner's children? Yes
// puts the newcomer in the "Unknown" person's place in that family; No makes
// the chosen person a further partner.

#include "database/records.h"
#include "platform/gui/dialogbase.h"

class QFrame;
class QLabel;
class QPushButton;

class UnknownPartnerQuestion : public DialogBase {
    Q_OBJECT
public:
    // chosen: the person being connected, with the sex that puts the
    // couple's sides.
    explicit UnknownPartnerQuestion(const PersonRecord& chosen, QWidget* parent = nullptr);

    // Chooses the question: the chosen person's "Unknown" partner with
    // children, else the selected person's last "Unknown" partner.
    void load();

    // The question's lines, 0 to 3 from the top.
    QLabel* questionLine(int line) const { return m_lines[line]; }
    QPushButton* butYes() const { return m_butYes; }
    QPushButton* butNo() const { return m_butNo; }
    QPushButton* butCancel() const { return m_butCancel; }
    QPushButton* butHelp() const { return m_butHelp; }
    // 1 or 2: the question shown; 0: none applies.
    int question() const { return m_question; }
    int unknownToReplace() const { return m_unknownToReplace; }

private:
    // Yes: the "Unknown" partner of the question is replaced.
    void replaceUnknown();
    // No: the chosen person becomes a further partner, the first in order.
    void addAsFurtherPartner();
    void cancelRoad();
    void replaceChosensUnknown();
    void replaceSelectedsUnknown();
    // Puts newcomer in u's place in the couple record of partner and u
    // (partner on the husband's side when partnerIsHusband); the marriage
    // gets an unknown date and no place.
    bool replaceInCouple(int partner, int u, bool partnerIsHusband, int newcomer);

    PersonRecord m_chosen;
    QFrame* m_questionFrame = nullptr;
    QLabel* m_lines[4] = {};
    QPushButton* m_butYes = nullptr;
    QPushButton* m_butNo = nullptr;
    QPushButton* m_butCancel = nullptr;
    QPushButton* m_butHelp = nullptr;
    int m_question = 0;
    int m_unknownToReplace = 0;
};
