#pragma once
// The question asked while an existing person is connected as the
// father or mother of the selected person: who the other parent is. The
// chosen parent's only spouse takes the selected person into that couple's
// family; one of several partners is picked in the relative chooser; a new
// other parent is entered in the person editor; or an "Unknown" one is
// recorded here.

#include <functional>

#include "database/records.h"
#include "platform/gui/dialogbase.h"

struct ConnectParentLabels;
class QFrame;
class QLabel;
class QPushButton;

class ParentPartnerQuestion : public DialogBase {
    Q_OBJECT
public:
    // chosen: the person being connected as a parent, as stored.
    explicit ParentPartnerQuestion(const PersonRecord& chosen, QWidget* parent = nullptr);

    // The three lines as BuildOtherParentPrompt worded them.
    void fillFromPrompt(const ConnectParentLabels& prompt);

    // The question's lines, 0 to 2 from the top.
    QLabel* questionLine(int line) const { return m_lines[line]; }
    QPushButton* butYes() const { return m_butYes; }
    QPushButton* butNo() const { return m_butNo; }
    QPushButton* butCancel() const { return m_butCancel; }
    QPushButton* butHelp() const { return m_butHelp; }

    // How the "Unknown" notice waits (seconds); tests need not wait.
    void setNoticeWait(std::function<void(int)> wait) { m_wait = std::move(wait); }

private:
    // Yes: the chosen parent's spouse, one of the partners, or the editor for
    // the other parent.
    void answerYes();
    // No: the follow-up question, or an "Unknown" other parent after it.
    void answerNo();
    void cancelRoad();
    void setLines(const QString& l1, const QString& l2, const QString& l3);
    void showFollowUp();
    // The chosen parent becomes the husband (the Father role) or wife of the
    // selected person's family.
    bool enterChosenParent();
    void enterOtherParent(bool asNewPartner);
    void connectToSpouse();
    void recordUnknownParent();
    void finish();

    PersonRecord m_parent;
    QFrame* m_questionFrame = nullptr;
    QLabel* m_lines[3] = {};
    QPushButton* m_butYes = nullptr;
    QPushButton* m_butNo = nullptr;
    QPushButton* m_butCancel = nullptr;
    QPushButton* m_butHelp = nullptr;
    bool m_followUpShown = false;
    std::function<void(int)> m_wait;
};
