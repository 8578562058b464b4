#pragma once
// The question asked while an existing person is connected as the
// father or mother of the selected person: who the other parent is. It
// answers; the connecting road carries the answer out. While that road
// records an "Unknown" other parent, the window shows the notice saying so.

#include <functional>

#include "database/openfamily.h"
#include "database/records.h"
#include "database/vars.h"
#include "platform/gui/dialogbase.h"

struct ConnectParentLabels;
class QFrame;
class QLabel;
class QPushButton;

// Who the other parent is, as the user answered.
enum class OtherParentAnswer {
    Cancelled,
    Spouse,             // the chosen parent's one spouse
    ListedPartner,      // one of the chosen parent's partners, picked next
    NewOtherParent,     // entered next in the person editor
    NewFurtherPartner,  // the same, after the chosen parent's partners were declined
    Unknown,            // recorded as "Unknown"
};

class ParentPartnerQuestion : public DialogBase {
    Q_OBJECT
public:
    // chosen: the person being connected as a parent, as stored.
    // spouseRecorded: a couple record names the chosen parent with a
    // spouse; without one, Yes to the spouse question asks whether the other
    // parent is known instead.
    // family: the family whose selected person gets the parent.
    ParentPartnerQuestion(OpenFamily& family, const PersonRecord& chosen, bool spouseRecorded = true,
                          QWidget* parent = nullptr);

    // The three lines as BuildOtherParentPrompt worded them.
    void fillFromPrompt(const ConnectParentLabels& prompt);
    // Shows the window until the user answers.
    OtherParentAnswer ask();
    OtherParentAnswer answer() const { return m_answer; }
    // The notice that stands while an "Unknown" other parent (the father when
    // fatherIsUnknown) is added to the selected person: shown for the wait.
    void showUnknownNotice(bool fatherIsUnknown);

    // The question's lines, 0 to 2 from the top.
    QLabel* questionLine(int line) const { return m_lines[line]; }
    QPushButton* butYes() const { return m_butYes; }
    QPushButton* butNo() const { return m_butNo; }
    QPushButton* butCancel() const { return m_butCancel; }
    QPushButton* butHelp() const { return m_butHelp; }

    // How the "Unknown" notice waits (seconds); tests need not wait.
    void setNoticeWait(std::function<void(int)> wait) { m_wait = std::move(wait); }

private:
    void answerYes();
    void answerNo();
    void cancelQuestion();
    void answerWith(OtherParentAnswer answer);
    void setLines(const QString& l1, const QString& l2, const QString& l3);
    void showFollowUp();

    OpenFamily& m_family;
    PersonRecord m_parent;
    bool m_spouseRecorded = true;
    OtherParentAnswer m_answer = OtherParentAnswer::Cancelled;
    QFrame* m_questionFrame = nullptr;
    QLabel* m_lines[3] = {};
    QPushButton* m_butYes = nullptr;
    QPushButton* m_butNo = nullptr;
    QPushButton* m_butCancel = nullptr;
    QPushButton* m_butHelp = nullptr;
    bool m_followUpShown = false;
    std::function<void(int)> m_wait;
};
