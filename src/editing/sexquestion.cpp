/*
 * Asks for the selected person's sex in a modal window and gives back "F" or "M", or nothing when
 * the window closes any other way. AskSelectedPersonsSex builds the question over the family,
 * shows it modally and reads answer() only after an accept. The constructor lays out four centred
 * lines naming the person, four buttons, their keys and tab order. Female and Male both go through
 * answerSex, which stores the letter before accepting.
 */
#include "editing/sexquestion.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

#include "database/hooks.h"
#include "database/messages.h"
#include "database/namefit.h"
#include "database/openfamily.h"
#include "database/recordhelpers.h"
#include "database/relationshipchanges.h"
#include "database/roadrecords.h"
#include "editing/editing.h"
#include "platform/core/helptopics.h"
#include "platform/gui/busycursor.h"

// Cancel, or any close that is not an accept, gives nullopt, so callers never read an empty
// answer.
std::optional<QString> AskSelectedPersonsSex(const OpenFamily& family) {
    SexQuestion question(family);
    if (question.showModal() != QDialog::Accepted) return std::nullopt;
    return question.answer();
}

SexQuestion::SexQuestion(const OpenFamily& family, QWidget* parent)
    : DialogBase(QStringLiteral("frmNoSex"), parent) {
    setWindowTitle(QStringLiteral("Problem!"));
    setFormSize(5100, 2700);
    setCentreOnShow(true);
    setBusyPointer(false);

    QFrame* frame = makeFrame(QStringLiteral("Frame1"), 120, 80, 4770, 1440);
    // The name is fitted to a width of 4000 so that it stays within the 4530-wide label.
    const QString texts[] = {Msg[msg::TheSexOf],
                             PersonNameToFit(family, 4000, family.selected.PerNum, nameMeasurer()),
                             QStringLiteral("is not recorded."), Msg[msg::MustEnterSex]};
    // Line i stands at 100 + 320 * i: the last starts at 1060 and ends at 1345, inside the frame's
    // 1440 height.
    for (int i = 0; i < 4; ++i) {
        m_questionLines[i] =
            makeLabel(QStringLiteral("Label%1").arg(i + 1), texts[i], 120, 100 + i * 320, 4530, 285, frame);
        m_questionLines[i]->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    }
    m_butFemale = makeButton(QStringLiteral("butSex0"), Msg[msg::FemaleButton], 120, 1680, 1110, 400);
    m_butMale = makeButton(QStringLiteral("butSex1"), Msg[msg::MaleButton], 1340, 1680, 1110, 400);
    m_butCancel = makeButton(QStringLiteral("butCancel"), Msg[msg::CancelButton], 2560, 1680, 1110, 400);
    m_butHelp = makeButton(QStringLiteral("butHelp"), Msg[msg::HelpButton], 3780, 1680, 1110, 400);
    // Female is the default button and first in the tab order, Male last.
    m_butFemale->setDefault(true);
    m_butFemale->setAutoDefault(true);
    // The chain Female, Cancel, Help, Male puts Male last, although it stands second on screen.
    setTabOrder(m_butFemale, m_butCancel);
    setTabOrder(m_butCancel, m_butHelp);
    setTabOrder(m_butHelp, m_butMale);
    setCancelButton(m_butCancel);
    mapKey(Qt::Key_H, m_butHelp);
    mapKey(Qt::Key_C, m_butCancel);
    mapKey(Qt::Key_F, m_butFemale);
    mapKey(Qt::Key_M, m_butMale);
    setHelpContext(helptopic::SexQuestion);

    connect(m_butFemale, &QPushButton::clicked, this, [this] { answerSex(QStringLiteral("F")); });
    connect(m_butMale, &QPushButton::clicked, this, [this] { answerSex(QStringLiteral("M")); });
    connect(m_butCancel, &QPushButton::clicked, this, [this] { done(Rejected); });
    connect(m_butHelp, &QPushButton::clicked, this, &DialogBase::showHelp);
    m_butFemale->setFocus();
}

// The letter is stored before done(Accepted), so whenever the result is Accepted, answer() holds
// "F" or "M".
void SexQuestion::answerSex(const QString& letter) {
    m_answer = letter;
    done(Accepted);
}
