/*
 * Asks, one question at a time in the same two picture boxes, about the other parent of a child
 * being added or connected, keeping the question on screen in m_step (1 to 6) so that Yes and No
 * both dispatch on it. startQuestions chooses the first question from the selected person's
 * partner count when the window is first shown, and again each time it regains activation after
 * losing it. Every path ends in finish, which keeps an OtherParent answer and accepts, or in
 * endRoad or cancelRoad, which answer None and reject. When nobody is known, addUnknownParent
 * shows a notice while the road's writer runs, and keeps what it handed back.
 */
#include "relations/childotherparentquestion.h"

#include <QEvent>
#include <QFont>
#include <QPushButton>

#include "database/connect.h"
#include "database/hooks.h"
#include "database/messages.h"
#include "database/namefit.h"
#include "database/openfamily.h"
#include "database/recordhelpers.h"
#include "database/relationshipchanges.h"
#include "editing/editing.h"
#include "platform/core/delay.h"
#include "platform/core/helptopics.h"
#include "relations/questionrow.h"
#include "relations/relations.h"
#include "windowhelpers/draw3d.h"
#include "windowhelpers/notices.h"
#include "windowhelpers/picturebox.h"
#include "windowhelpers/windowhelpers.h"

namespace {

// One wait shared by every question window; while it is empty, addUnknownParent falls back to
// Delay(3).
std::function<void()>& unknownPause() {
    static std::function<void()> pause;
    return pause;
}

// Names are fitted to a width of 4000 in the measurer's units, so long names are shortened rather
// than overflowing the picture.
QString nameOf(const OpenFamily& family, int p) {
    return PersonNameToFit(family, 4000, p, nameMeasurer());
}

// Centred on the top (0), middle (1) or bottom (2) line of the picture.
void say(PictureBox* picture, const QString& text, int line) {
    Print3DText(*picture, text, 2, line, 0, 0);
}

// The record in which the selected person is a partner on his or her own
// side with nobody on the other: a new partnership completes it, so its
// children become the new couple's. 0 when there is none.
int singleParentFamily(const OpenFamily& family) {
    // Example: selected male 7, record 3 with Husband 7 and Wife 0 gives 3. A selected number
    // below 1, or a sex other than "M" or "F", gives 0 without looking at the records.
    const int sel = family.selected.PerNum;
    const QString sex = family.selected.Sex.str();
    const bool male = sex == QLatin1String("M");
    if (sel < 1 || (!male && sex != QLatin1String("F"))) return 0;
    const int n = family.lastMarriageRecord();
    for (int k = 1; k <= n; ++k) {
        const MarriageRecord& r = family.marriages[k];
        if (male ? (r.Husband == sel && r.Wife == 0) : (r.Wife == sel && r.Husband == 0)) return k;
    }
    return 0;
}

}  // namespace

void ChildOtherParentQuestion::setUnknownPause(std::function<void()> pause) {
    unknownPause() = std::move(pause);
}

ChildOtherParentQuestion::ChildOtherParentQuestion(OpenFamily& family, int child, QWidget* parent)
    : DialogBase(QStringLiteral("frmAddChild"), parent), m_family(family), m_child(child) {
    setFormSize(5010, 2700);
    const QFont font = DialogFont();
    setFont(font);

    m_questionFrame = makeControl<PictureBox>(QStringLiteral("picFrame"), 120, 120, 4680, 1560);
    m_leadLine = makeControl<PictureBox>(QStringLiteral("picMessage1"), 140, 120, 4400, 330, m_questionFrame);
    m_question = makeControl<PictureBox>(QStringLiteral("picMessage2"), 140, 480, 4400, 960, m_questionFrame);
    QFont bold = font;
    bold.setBold(true);
    for (PictureBox* p : {m_leadLine, m_question}) p->setFont(bold);

    const QuestionRow row =
        MakeQuestionRow(this, 120, 1800, 1080, 120, {}, &ChildOtherParentQuestion::answerYes,
                        &ChildOtherParentQuestion::answerNo, &ChildOtherParentQuestion::cancelRoad,
                        &ChildOtherParentQuestion::showQuestionHelp);
    m_butYes = row.yes;
    m_butNo = row.no;
    m_butCancel = row.cancel;
    m_butHelp = row.help;
    // Only Yes can be the default button, so Enter always answers Yes.
    for (QPushButton* b : {m_butNo, m_butCancel, m_butHelp}) b->setAutoDefault(false);
}

void ChildOtherParentQuestion::load(AddingOrConnecting road) {
    m_connecting = road == AddingOrConnecting::Connecting;
    // The busy state is cleared because the window now waits for the user; the answers set it
    // again before they write.
    mainWindow().setBusy(false);
    setWindowTitle(m_connecting ? Msg[msg::ConnectAChild] : Msg[msg::AddAChild]);
    setHelpContext(m_connecting ? helptopic::ConnectingChildOtherParent : helptopic::AddingChildOtherParent);
    m_butYes->setText(Msg[msg::YesButton]);
    m_butNo->setText(Msg[msg::NoButton]);
    m_butCancel->setText(Msg[msg::CancelButton]);
    m_butHelp->setText(Msg[msg::HelpButton]);
    setCentreOnShow(true);
    Draw3DFrame(*m_questionFrame);
}

void ChildOtherParentQuestion::showEvent(QShowEvent* event) {
    DialogBase::showEvent(event);
    // Only the first show starts the questions; later restarts come from changeEvent.
    if (!m_activated) startQuestions();
}

// Activation starts the questions again, but only after the window really
// lost the activation to another window (the help, a box): being shown, or
// the window system's own activation that follows, does not repeat it.
void ChildOtherParentQuestion::changeEvent(QEvent* event) {
    DialogBase::changeEvent(event);
    if (event->type() != QEvent::ActivationChange || !isVisible()) return;
    if (!isActiveWindow()) {
        m_wasInactive = true;
    } else if (m_wasInactive) {
        m_wasInactive = false;
        startQuestions();
    }
}

// The answer and partnersHad are reset, so a restart after the help discards any earlier step.
// With 0 partners the known question is step 1; with one partner the issue question is step 2;
// with several it is step 3.
void ChildOtherParentQuestion::startQuestions() {
    m_activated = true;
    m_butYes->show();
    m_butNo->show();
    clearQuestion();
    m_answer = OtherParent::None;
    m_partnersHad = PartnersHad::Several;
    m_butYes->setDefault(true);
    if (m_family.selected.NumPartners < 1) {
        drawKnownQuestion();
        m_step = 1;
    } else {
        drawIssueQuestion();
        m_step = m_family.selected.NumPartners == 1 ? 2 : 3;
    }
}

void ChildOtherParentQuestion::clearQuestion() {
    m_leadLine->Cls();
    m_question->Cls();
}

// yesIssue treats a value below 1 as no record for the shown couple.
int ChildOtherParentQuestion::coupleMarriage() const {
    return MarriageOfSelected(m_family, m_shownPartner);
}

// ---- The questions ------------------------------------------------------------------

void ChildOtherParentQuestion::drawKnownQuestion() {
    if (!m_connecting) {
        drawAddingKnownQuestion();
        return;
    }
    say(m_question, IsMale(m_family.selected) ? Msg[msg::IsMotherOfTheChild] : Msg[msg::IsFatherOfTheChild],
        0);
    say(m_question, Msg[msg::ToBeConnectedKnown], 1);
}

void ChildOtherParentQuestion::drawAddingKnownQuestion() {
    say(m_question,
        IsMale(m_family.selected) ? Msg[msg::IsMotherOfAddedChildKnown] : Msg[msg::IsFatherOfAddedChildKnown],
        0);
}

void ChildOtherParentQuestion::drawListedQuestion() {
    say(m_question, IsMale(m_family.selected) ? Msg[msg::IsMotherOfTheChild] : Msg[msg::IsFatherOfTheChild],
        0);
    say(m_question, Msg[msg::ListedInRecords], 1);
}

void ChildOtherParentQuestion::drawIssueQuestion() {
    say(m_leadLine, m_connecting ? Msg[msg::IsConnectedChildTheIssueOf] : Msg[msg::IsAddedChildTheIssueOf],
        1);
    say(m_question, nameOf(m_family, m_family.selected.PerNum), 0);
    say(m_question, Msg[msg::AndJoiner], 1);
    say(m_question, nameOf(m_family, m_shownPartner) + QLatin1Char('?'), 2);
}

// ---- The answers --------------------------------------------------------------------

void ChildOtherParentQuestion::answerYes() {
    clearQuestion();
    // Yes never changes m_step: step 1 gives NewPartner, steps 2 and 3 the shown couple, steps 4
    // and 6 a new partner at a place, and step 5 a listed partner.
    const int m = coupleMarriage();
    switch (m_step) {
        case 1:
            yesKnown();
            break;
        case 2:
        case 3:
            yesIssue(m);
            break;
        case 4:
        case 6:
            yesPartnerPlace();
            break;
        case 5:
            yesListed();
            break;
        default:
            break;
    }
}

void ChildOtherParentQuestion::answerNo() {
    clearQuestion();
    // No moves 2 to 4, 3 to 5 and 5 to 6; at 1, 4 and 6 it writes the "Unknown" partner. Example
    // with several partners: No at step 3 asks the listed question (5), No asks the known question
    // (6), and No writes "Unknown" at a place with Several.
    switch (m_step) {
        case 1:
            noUnknownFirstPartner();
            break;
        case 2:
            m_step = 4;
            drawKnownQuestion();
            break;
        case 3:
            m_step = 5;
            drawListedQuestion();
            break;
        case 4:
            noUnknownPartnerAtPlace(PartnersHad::One);
            break;
        case 5:
            m_step = 6;
            drawAddingKnownQuestion();
            break;
        case 6:
            noUnknownPartnerAtPlace(PartnersHad::Several);
            break;
        default:
            break;
    }
}

// The other parent is entered as a new partner first.
void ChildOtherParentQuestion::yesKnown() {
    mainWindow().setBusy(true);
    finish(OtherParent::NewPartner);
}

// The shown couple's family must have room for one more child before the
// road goes on.
void ChildOtherParentQuestion::yesIssue(int m) {
    const bool hasChildren = m >= 1 && KidCount(m_family.marriages[m]) > 0;
    if (m_connecting) {
        // For connecting, the target is the couple's record when it exists, else the record the
        // selected person heads without a partner; room is checked only when a target is found.
        const int target =
            hasChildren ? m : (m >= 1 ? m : FindMarriageWithoutPartner(m_family, m_family.selected.PerNum));
        if (target >= 1 && !DoneElseTellRefusal(RoomForChild(m_family, target))) {
            endRoad();
            return;
        }
        finish(OtherParent::ShownPartner);
        return;
    }
    mainWindow().setBusy(true);
    // When adding, room is checked only if the couple already has children; a couple without any
    // takes the child as its first.
    if (hasChildren && !DoneElseTellRefusal(RoomForChild(m_family, m))) {
        mainWindow().setBusy(false);
        endRoad();
        return;
    }
    finish(OtherParent::ShownPartner);
}

void ChildOtherParentQuestion::yesPartnerPlace() {
    mainWindow().setBusy(true);
    finish(OtherParent::NewPartnerAtPlace);
}

void ChildOtherParentQuestion::yesListed() {
    finish(OtherParent::Listed);
}

void ChildOtherParentQuestion::noUnknownFirstPartner() {
    mainWindow().setBusy(true);
    // The new partnership may complete a family the selected person already
    // heads alone; the child must fit there before anything is written.
    if (const int family = singleParentFamily(m_family);
        family && !DoneElseTellRefusal(RoomForChild(m_family, family))) {
        mainWindow().setBusy(false);
        endRoad();
        return;
    }
    if (!addUnknownParent(PartnerPlace::First)) {
        endRoad();
        return;
    }
    finish(OtherParent::UnknownFirstPartner);
}

// The "Unknown" partner takes a place in the partner order; the new couple
// has no children, so the child goes in without a position question.
void ChildOtherParentQuestion::noUnknownPartnerAtPlace(PartnersHad partnersHad) {
    // partnersHad is One when the road came through step 4 (one partner) and Several through step
    // 6.
    mainWindow().setBusy(true);
    if (!addUnknownParent(PartnerPlace::AmongPartners)) {
        endRoad();
        return;
    }
    m_partnersHad = partnersHad;
    finish(OtherParent::UnknownPartnerAtPlace);
}

void ChildOtherParentQuestion::finish(OtherParent answer) {
    m_answer = answer;
    // An accepted close always carries an answer other than None.
    done(Accepted);
}

bool ChildOtherParentQuestion::addUnknownParent(PartnerPlace place) {
    // The notice replaces the question text, which clearQuestion removed before the answer ran.
    say(m_question, Msg[msg::AddedUnknownAs], 0);
    say(m_question, IsMale(m_family.selected) ? Msg[msg::AddedUnknownMother] : Msg[msg::AddedUnknownFather],
        1);
    // The notice is read while the partner is written; the window takes no
    // answer meanwhile.
    setEnabled(false);
    if (m_writeUnknown) m_written = m_writeUnknown(place);
    // Without a writer, or when the writer hands back anything but ok, the road ends; m_written
    // still keeps a refusal or failure for the caller.
    const bool ok = m_writeUnknown && m_written.ok();
    m_question->repaint();
    // The repaint and event pass draw the notice before the pause, so it is visible for the whole
    // wait.
    mainWindow().processEvents();
    if (unknownPause())
        unknownPause()();
    else
        Delay(3);
    setEnabled(true);
    // The busy state is cleared whether or not the write succeeded.
    mainWindow().setBusy(false);
    return ok;
}

// A refusal ends the road with nothing written.
void ChildOtherParentQuestion::endRoad() {
    // Same effect as cancelRoad; both leave the answer None, which the road reads as the end with
    // nothing more written here.
    m_answer = OtherParent::None;
    done(Rejected);
}

void ChildOtherParentQuestion::cancelRoad() {
    m_answer = OtherParent::None;
    done(Rejected);
}

void ChildOtherParentQuestion::showQuestionHelp() {
    showHelp();
    // The help can move the default to another button, so Yes is made the default again
    // afterwards.
    m_butYes->setDefault(true);
}
