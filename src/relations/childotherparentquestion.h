#pragma once
// The questions about the other parent of a child being added to, or connected with, the selected
// person: the shown partner, another recorded partner, a partner not recorded yet, or nobody known.
// One question at a time, changed in place; the window answers an OtherParent and closes, and
// FollowOtherParent (relations/addingroads.h) turns that answer into the road's marks and step for
// both the adding and the connecting road. The questions and their answers:
// - The selected person has no partner: "is the other parent known?" Yes: NewPartner. No: once a
//   family the selected person heads alone has room for the child, the "Unknown" partner is written
//   as the first partner: UnknownFirstPartner.
// - One partner: "is the child the issue of the shown couple?" Yes, once the couple has room:
//   ShownPartner. No: "is the other parent known?" Yes: NewPartnerAtPlace. No: the "Unknown"
//   partner is written at a place among the partners, and becomes the shown partner:
//   UnknownPartnerAtPlace.
// - Several partners: the issue question, then "is the other parent listed?" Yes: Listed (the road
//   opens the relative chooser). No: as "is the other parent known?" above.
//
// The window writes nothing itself: when nobody is known it shows its notice while the writer the
// road gave it writes the "Unknown" partner, and hands back what the writer wrote. That is before
// the person editor opens and before any undo copy. Cancel, the close box and a refused limit
// answer None, and nothing is written.

#include <array>
#include <functional>

#include "database/openfamily.h"
#include "database/records.h"
#include "platform/gui/dialogbase.h"
#include "relations/relations.h"

class PictureBox;
class QPushButton;

// The child whose other parent is asked about: ChildAdded for one the road
// enters next, else the person being connected.
inline constexpr int ChildAdded = 0;

class ChildOtherParentQuestion : public DialogBase {
    Q_OBJECT
public:
    // child: the person a connecting road is connecting as a child;
    // ChildAdded while a new child is added. The questions are about
    // family's selected person.
    explicit ChildOtherParentQuestion(OpenFamily& family, int child, QWidget* parent = nullptr);
    int child() const { return m_child; }

    // Where the "Unknown" partner goes: first, or at a place among the
    // selected person's partners.
    enum class PartnerPlace { First, AmongPartners };
    // Writes the "Unknown" partner while the notice shows, and hands back
    // what it wrote: not done when the partner was refused, failed when he or
    // she could not be written.
    using UnknownWriter = std::function<RecordChange(PartnerPlace place)>;
    void setUnknownWriter(UnknownWriter writer) { m_writeUnknown = std::move(writer); }

    // How many partners the selected person had when nobody was known and
    // the "Unknown" partner took a place among them (UnknownPartnerAtPlace);
    // Several for every other answer.
    enum class PartnersHad { One, Several };

    // Titles and captions the window for adding or connecting.
    void load(AddingOrConnecting road);
    // The partner the main window shows with the selected person, whom the
    // question names; set before load.
    void setShownPartner(int partner) { m_shownPartner = partner; }

    // The answer once the window has closed (OtherParent::None: Cancel, the
    // close box or a refusal; nothing was written then).
    OtherParent answer() const { return m_answer; }
    // With One, the "Unknown" partner took the place of the one partner shown.
    PartnersHad partnersHad() const { return m_partnersHad; }
    // What the "Unknown" partner's writer handed back.
    const RecordChange& written() const { return m_written; }

    // The question on screen, 1 to 6.
    int questionStep() const { return m_step; }

    PictureBox* questionFrame() const { return m_questionFrame; }
    // The line above the question: "Is the child to be Added the issue of".
    PictureBox* leadLine() const { return m_leadLine; }
    PictureBox* question() const { return m_question; }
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
    // Starts the questions again from the selected person's partner count.
    void startQuestions();
    void answerYes();
    void answerNo();
    void cancelRoad();
    // The help; Yes stays the default button.
    void showQuestionHelp();

    void clearQuestion();
    // The notice and the "Unknown" partner; false when the partner was refused.
    bool addUnknownParent(PartnerPlace place);
    void finish(OtherParent answer);
    // The couple's marriage: the selected person and the partner shown.
    int coupleMarriage() const;

    void drawKnownQuestion();
    void drawAddingKnownQuestion();
    void drawListedQuestion();
    void drawIssueQuestion();

    void yesKnown();
    void yesIssue(int m);
    void yesPartnerPlace();
    void yesListed();
    void noUnknownFirstPartner();
    void noUnknownPartnerAtPlace(PartnersHad partnersHad);
    void endRoad();

    OpenFamily& m_family;
    PictureBox* m_questionFrame = nullptr;
    PictureBox* m_leadLine = nullptr;
    PictureBox* m_question = nullptr;
    int m_child = 0;
    QPushButton* m_butYes = nullptr;
    QPushButton* m_butNo = nullptr;
    QPushButton* m_butCancel = nullptr;
    QPushButton* m_butHelp = nullptr;
    int m_step = 1;
    bool m_connecting = false;
    UnknownWriter m_writeUnknown;
    RecordChange m_written;
    OtherParent m_answer = OtherParent::None;
    PartnersHad m_partnersHad = PartnersHad::Several;
    bool m_activated = false;
    bool m_wasInactive = false;
    int m_shownPartner = 0;
};
