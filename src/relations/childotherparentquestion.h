#pragma once
// The questions about the other parent of a child being added to, or
// connected with, the selected person: the shown partner, another recorded
// partner, a partner not recorded yet, or nobody known, in which case an
// "Unknown" partner is made here. One question at a time, changed in place;
// the answer travels on through the road and the records.

#include <array>
#include <functional>

#include "database/records.h"
#include "platform/gui/dialogbase.h"

class PictureBox;
class QPushButton;

class ChildOtherParentQuestion : public DialogBase {
    Q_OBJECT
public:
    // child: the person a connecting road is connecting as a child; 0 while
    // a new child is added.
    explicit ChildOtherParentQuestion(int child = 0, QWidget* parent = nullptr);
    int child() const { return m_child; }

    void Form_Load();
    // Starts the questions again from the selected person's partner count.
    void Form_Activate();

    void butYes_Click();
    void butNo_Click();
    void butCancel_Click();
    void butHelp_Click();

    // The question on screen, 1 to 6.
    int QuestionStep() const { return m_step; }

    PictureBox* picFrame() const { return m_picFrame; }
    PictureBox* picMessage1() const { return m_picMessage1; }
    PictureBox* picMessage2() const { return m_picMessage2; }
    QPushButton* butYes() const { return m_butYes; }
    QPushButton* butNo() const { return m_butNo; }
    QPushButton* butCancel() const { return m_butCancel; }
    QPushButton* butHelp() const { return m_butHelp; }

    // How long the "Unknown" notice stays up: Delay(3) unless a test sets
    // another wait (nullptr: Delay(3) again).
    static void setUnknownPause(std::function<void()> pause);

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // The child being connected as stored; blank while a child is added.
    PersonRecord childRecord() const;
    void ClearMessages();
    // The notice and the "Unknown" partner; false when the partner was refused.
    bool AddUnknownParent();
    // The couple's marriage: the selected person and CouplePartner.
    int coupleMarriage() const;
    bool selectedIsMale() const;

    void drawKnownQuestion();
    void drawAddingKnownQuestion();
    void drawListedQuestion();
    void drawIssueQuestion();

    void yesKnown();
    void yesIssue(int m);
    void yesPartnerPlace();
    void yesListed();
    void noUnknownFirstPartner();
    void noUnknownPartnerAtPlace(bool onePartner);
    void endRoad();

    PictureBox* m_picFrame = nullptr;
    PictureBox* m_picMessage1 = nullptr;
    PictureBox* m_picMessage2 = nullptr;
    int m_child = 0;
    QPushButton* m_butYes = nullptr;
    QPushButton* m_butNo = nullptr;
    QPushButton* m_butCancel = nullptr;
    QPushButton* m_butHelp = nullptr;
    int m_step = 1;
    bool m_activated = false;
    bool m_wasInactive = false;
};
