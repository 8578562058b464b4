#pragma once
// The question asked while an existing person is connected as a
// partner of the selected person and one of the two has an "Unknown"
// partner: is the newcomer the other parent of that partner's children? It
// answers; the connecting road puts the newcomer in the "Unknown" person's
// place (Yes) or makes the chosen person a further partner (No).

#include "database/openfamily.h"
#include "database/records.h"
#include "platform/gui/dialogbase.h"

class QFrame;
class QLabel;
class QPushButton;

// Which "Unknown" partner the question is about.
enum class UnknownPartnerCase {
    None,              // neither has one: no question applies
    ChosensUnknown,    // the chosen person's "Unknown" partner with children
    SelectedsUnknown,  // the selected person's last "Unknown" partner
};

// What the user answered.
enum class UnknownPartnerAnswer { Cancelled, TakeUnknownsPlace, FurtherPartner };

class UnknownPartnerQuestion : public DialogBase {
    Q_OBJECT
public:
    // chosen: the person being connected, with the sex that puts the
    // couple's sides; family: the family whose selected person gets the
    // partner.
    UnknownPartnerQuestion(OpenFamily& family, const PersonRecord& chosen, QWidget* parent = nullptr);

    // Chooses the question: the chosen person's "Unknown" partner with
    // children, else the selected person's last "Unknown" partner.
    void load();
    // Shows the window until the user answers.
    UnknownPartnerAnswer ask();

    // The question's lines, 0 to 3 from the top.
    QLabel* questionLine(int line) const { return m_lines[line]; }
    QPushButton* butYes() const { return m_butYes; }
    QPushButton* butNo() const { return m_butNo; }
    QPushButton* butCancel() const { return m_butCancel; }
    QPushButton* butHelp() const { return m_butHelp; }
    // The question shown.
    UnknownPartnerCase question() const { return m_question; }
    // The selected person's "Unknown" partner the question names
    // (SelectedsUnknown), 0 otherwise.
    int unknownToReplace() const { return m_unknownToReplace; }

private:
    void answerYes();
    void answerNo();
    void cancelQuestion();

    OpenFamily& m_family;
    PersonRecord m_chosen;
    QFrame* m_questionFrame = nullptr;
    QLabel* m_lines[4] = {};
    QPushButton* m_butYes = nullptr;
    QPushButton* m_butNo = nullptr;
    QPushButton* m_butCancel = nullptr;
    QPushButton* m_butHelp = nullptr;
    UnknownPartnerCase m_question = UnknownPartnerCase::None;
    UnknownPartnerAnswer m_answer = UnknownPartnerAnswer::Cancelled;
    int m_unknownToReplace = 0;
};
