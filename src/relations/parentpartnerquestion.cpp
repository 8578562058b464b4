/*
 * Asks, while an existing person is connected as a father or mother of the selected person, who
 * the other parent is, and turns the buttons pressed into one OtherParentAnswer. The window starts
 * with three centred lines set through fillFromPrompt. ask shows it modally and returns whatever
 * answerYes, answerNo or Cancel stored through answerWith. Depending on the chosen parent's
 * partner count, a first Yes or No may instead replace the lines with a follow-up question, after
 * which the same buttons answer differently. showUnknownNotice reuses the three lines as a short
 * non-modal notice.
 */
#include "relations/parentpartnerquestion.h"

#include <QCoreApplication>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

#include "database/connect.h"
#include "database/hooks.h"
#include "database/messages.h"
#include "database/namefit.h"
#include "database/vars.h"
#include "platform/core/delay.h"
#include "platform/core/helptopics.h"
#include "platform/core/text.h"
#include "relations/questionrow.h"

// m_wait starts as Delay; setNoticeWait can replace it, and an empty function makes
// showUnknownNotice skip the wait altogether.
ParentPartnerQuestion::ParentPartnerQuestion(OpenFamily& family, const PersonRecord& chosen,
                                             bool spouseRecorded, QWidget* parent)
    : DialogBase(QStringLiteral("frmConnectParent"), parent),
      m_family(family),
      m_parent(chosen),
      m_spouseRecorded(spouseRecorded),
      m_wait(Delay) {
    setWindowTitle(Msg[msg::ConnectAParent]);
    setFormSize(5550, 2310);
    setCentreOnShow(true);
    setHelpContext(helptopic::ParentPartnerQuestion);

    m_questionFrame = makeFrame(QStringLiteral("Frame1"), 120, 60, 5220, 1245);
    m_questionFrame->setFrameShape(QFrame::Box);
    const char* names[3] = {"Label1", "Label2", "Label3"};
    for (int i = 0; i < 3; ++i) {
        m_lines[i] =
            makeLabel(QLatin1String(names[i]), QString(), 120, 150 + i * 345, 4980, 285, m_questionFrame);
        m_lines[i]->setAlignment(Qt::AlignCenter);
    }
    const QuestionRow row = MakeQuestionRow(
        this, 240, 1440, 1155, 105,
        {Msg[msg::YesButton], Msg[msg::NoButton], Msg[msg::CancelButton], Msg[msg::HelpButton]},
        &ParentPartnerQuestion::answerYes, &ParentPartnerQuestion::answerNo,
        &ParentPartnerQuestion::cancelQuestion, &DialogBase::showHelp);
    m_butYes = row.yes;
    m_butNo = row.no;
    m_butCancel = row.cancel;
    m_butHelp = row.help;
    mainWindow().setBusy(false);
}

void ParentPartnerQuestion::fillFromPrompt(const ConnectParentLabels& prompt) {
    setLines(prompt.top, prompt.middle, prompt.question);
}

void ParentPartnerQuestion::setLines(const QString& l1, const QString& l2, const QString& l3) {
    m_lines[0]->setText(l1);
    m_lines[1]->setText(l2);
    m_lines[2]->setText(l3);
}

void ParentPartnerQuestion::showFollowUp() {
    // The follow-up asks about the opposite parent: a female chosen parent gets the father
    // question, any other the mother question, and the middle line names the selected person.
    const bool mother = IsFemale(m_parent);
    setLines(mother ? Msg[msg::IsTheFatherOf] : Msg[msg::IsTheMotherOf],
             FittedPersonName(m_family, m_family.selected.PerNum),
             mother ? QStringLiteral(" known?") : Msg[msg::KnownQuestion]);
    m_followUpShown = true;
}

OtherParentAnswer ParentPartnerQuestion::ask() {
    // Reset before showing, so a window shut by its close box, which calls no answer method, still
    // returns Cancelled.
    m_answer = OtherParentAnswer::Cancelled;
    showModal();
    return m_answer;
}

void ParentPartnerQuestion::answerWith(OtherParentAnswer answer) {
    m_answer = answer;
    // Only Cancelled closes as Rejected; every other answer, Unknown included, closes as Accepted.
    done(answer == OtherParentAnswer::Cancelled ? Rejected : Accepted);
}

void ParentPartnerQuestion::cancelQuestion() {
    answerWith(OtherParentAnswer::Cancelled);
}

void ParentPartnerQuestion::answerYes() {
    const int partners = m_parent.NumPartners;
    // Worked cases: after the follow-up, Yes is NewFurtherPartner; with 0 partners it is
    // NewOtherParent; with 2 or more, ListedPartner; with exactly 1, Spouse when spouseRecorded,
    // otherwise the follow-up.
    if (m_followUpShown || partners == 0)
        answerWith(m_followUpShown ? OtherParentAnswer::NewFurtherPartner
                                   : OtherParentAnswer::NewOtherParent);
    else if (partners >= 2)
        answerWith(OtherParentAnswer::ListedPartner);
    else if (m_spouseRecorded)
        answerWith(OtherParentAnswer::Spouse);
    else
        // No couple names the chosen parent with a spouse: nobody's family
        // but the chosen parent's own may take the selected person, so the
        // user says who the other parent is instead.
        showFollowUp();
}

void ParentPartnerQuestion::answerNo() {
    // No shows the follow-up only once and only when the chosen parent has a partner; with 0
    // partners, or after the follow-up, No records Unknown.
    if (!m_followUpShown && m_parent.NumPartners >= 1) {
        showFollowUp();
        return;
    }
    setLines(QString(), QString(), QString());
    answerWith(OtherParentAnswer::Unknown);
}

void ParentPartnerQuestion::showUnknownNotice(bool fatherIsUnknown) {
    setLines(fatherIsUnknown ? Msg[msg::AddingAFatherTo] : Msg[msg::AddingAMotherTo],
             FittedPersonName(m_family, m_family.selected.PerNum), Msg[msg::AsUnknown]);
    // The question is answered: the notice only stands while the road writes,
    // and the wait lets no input through.
    setWindowModality(Qt::NonModal);
    show();
    // Lets the notice paint before the wait blocks the event loop.
    QCoreApplication::processEvents();
    if (m_wait) m_wait(3);
    hide();
}
