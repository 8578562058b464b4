/*
 * Asks whether the selected person's other parent is known once the first new parent has been
 * saved. AskSecondParent builds the question, gives it the writer of an "Unknown" parent, loads it
 * for the missing role and runs it modally, then returns the answer together with what the writer
 * handed back. Yes answers Known and closes at once. No rewrites the message, runs the writer,
 * hides the buttons and starts a single-shot timer whose timeout answers Unknown and closes. A
 * close by the close box leaves the answer None, even after the writer has run.
 */
#include "relations/secondparentquestion.h"

#include <QFont>
#include <QPushButton>
#include <QTimer>

#include "database/hooks.h"
#include "database/messages.h"
#include "database/namefit.h"
#include "database/openfamily.h"
#include "editing/editing.h"
#include "editing/road.h"
#include "platform/core/helptopics.h"
#include "platform/gui/twips.h"
#include "relations/questionrow.h"
#include "relations/relations.h"
#include "windowhelpers/draw3d.h"
#include "windowhelpers/notices.h"
#include "windowhelpers/picturebox.h"
#include "windowhelpers/windowhelpers.h"

SecondParentAnswer AskSecondParent(OpenFamily& family, RelativeRole missing,
                                   const std::function<RecordChange()>& writeUnknown) {
    SecondParentQuestion question(family);
    question.setUnknownWriter(writeUnknown);
    question.load(missing);
    question.showModal();
    return {question.answer(), question.written()};
}

SecondParentQuestion::SecondParentQuestion(OpenFamily& family, int intervalMs, QWidget* parent)
    : DialogBase(QStringLiteral("frmAddParent"), parent), m_family(family) {
    setFormSize(5010, 2700);
    const QFont font = DialogFont();
    setFont(font);

    m_questionFrame = makeControl<PictureBox>(QStringLiteral("picFrame"), 120, 120, 4680, 1560);
    m_question = makeControl<PictureBox>(QStringLiteral("picMessage"), 140, 300, 4400, 960, m_questionFrame);
    QFont bold = font;
    bold.setBold(true);
    m_question->setFont(bold);
    // The row has no Cancel handler; Yes calls enterOtherParent and No calls recordUnknownParent.
    const QuestionRow row =
        MakeQuestionRow(this, 720, 1800, 1080, 120, {}, &SecondParentQuestion::enterOtherParent,
                        &SecondParentQuestion::recordUnknownParent, nullptr, &DialogBase::showHelp);
    m_butYes = row.yes;
    m_butNo = row.no;
    m_butHelp = row.help;

    m_noticeTimer = new QTimer(this);
    m_noticeTimer->setObjectName(QStringLiteral("Timer1"));
    m_noticeTimer->setSingleShot(true);
    // intervalMs defaults to 2000, so the notice stays two seconds unless a caller passes another
    // interval.
    m_noticeTimer->setInterval(intervalMs);
    connect(m_noticeTimer, &QTimer::timeout, this, &SecondParentQuestion::noticeEnded);
}

void SecondParentQuestion::load(RelativeRole missing) {
    m_mother = missing == RelativeRole::Mother;
    setCentreOnShow(true);
    m_butYes->setText(Msg[msg::YesButton]);
    m_butNo->setText(Msg[msg::NoButton]);
    m_butHelp->setText(Msg[msg::HelpButton]);
    // The frame picture centres the message picture in itself.
    twips::move(m_question, (twips::width(m_questionFrame) - twips::width(m_question)) / 2,
                (twips::height(m_questionFrame) - twips::height(m_question)) / 2);
    Draw3DFrame(*m_questionFrame);
    setHelpContext(helptopic::SecondParentQuestion);
    if (missing == RelativeRole::Mother) setWindowTitle(Msg[msg::AddAMother]);
    if (missing == RelativeRole::Father) setWindowTitle(Msg[msg::AddAFather]);
    // Three centred lines, rows 0 to 2: the role text, the selected person's name fitted to 4000
    // twips, and the question.
    Print3DText(*m_question, m_mother ? Msg[msg::IsTheMotherOf] : Msg[msg::IsTheFatherOf], 2, 0, 0, 0);
    Print3DText(*m_question, PersonNameToFit(m_family, 4000, m_family.selected.PerNum, nameMeasurer()), 2, 1,
                0, 0);
    Print3DText(*m_question, Msg[msg::KnownQuestion], 2, 2, 0, 0);
    // The busy state set by whoever opened the question is cleared so the user can answer.
    mainWindow().setBusy(false);
}

void SecondParentQuestion::enterOtherParent() {
    mainWindow().setBusy(true);
    m_answer = SecondParent::Known;
    done(Accepted);
}

void SecondParentQuestion::recordUnknownParent() {
    // The question is cleared and the same three rows now carry the notice instead.
    m_question->Cls();
    const bool mother = m_mother;
    Print3DText(*m_question, mother ? Msg[msg::AddingAMotherTo] : Msg[msg::AddingAFatherTo], 2, 0, 0, 0);
    Print3DText(*m_question, PersonNameToFit(m_family, 4000, m_family.selected.PerNum, nameMeasurer()), 2, 1,
                0, 0);
    Print3DText(*m_question, Msg[msg::AsUnknown], 2, 2, 0, 0);
    // Without a writer nothing is written and m_written keeps its default.
    if (m_writeUnknown) m_written = m_writeUnknown();
    // With every button hidden, only the timer or the close box can end the window.
    m_butNo->hide();
    m_butYes->hide();
    m_butHelp->hide();
    mainWindow().setBusy(true);
    m_noticeTimer->start();
}

void SecondParentQuestion::noticeEnded() {
    // Known or Unknown is set only by a button or by this timeout; done alone leaves None.
    m_answer = SecondParent::Unknown;
    done(Accepted);
}

// However the window closes, the notice's timer goes with it: the close box
// opens no marriage editor.
void SecondParentQuestion::done(int result) {
    m_noticeTimer->stop();
    DialogBase::done(result);
}
