#include "editing/sexquestion.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

#include "database/filesubs.h"
#include "database/hooks.h"
#include "database/messages.h"
#include "database/namefit.h"
#include "database/newconct.h"
#include "database/roadguard.h"
#include "database/roadrecords.h"
#include "database/vars.h"
#include "editing/editing.h"
#include "platform/gui/busycursor.h"

bool ShowSexQuestion() {
    SexQuestion question;
    return question.showModal() == QDialog::Accepted;
}

SexQuestion::SexQuestion(QWidget* parent) : DialogBase(QStringLiteral("frmNoSex"), parent) {
    setWindowTitle(QStringLiteral("Problem!"));
    setFormSize(5100, 2700);
    setCentreOnShow(true);
    setBusyPointer(false);

    QFrame* frame = makeFrame(QStringLiteral("Frame1"), 120, 80, 4770, 1440);
    const QString texts[] = {Msg[msg::TheSexOf], PersonNameToFit(4000, SelectedRec.PerNum, picdummy()),
                             QStringLiteral("is not recorded."), Msg[msg::MustEnterSex]};
    for (int i = 0; i < 4; ++i) {
        m_label[i] =
            makeLabel(QStringLiteral("Label%1").arg(i + 1), texts[i], 120, 100 + i * 320, 4530, 285, frame);
        m_label[i]->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    }
    m_butSex[0] = makeButton(QStringLiteral("butSex0"), Msg[msg::FemaleButton], 120, 1680, 1110, 400);
    m_butSex[1] = makeButton(QStringLiteral("butSex1"), Msg[msg::MaleButton], 1340, 1680, 1110, 400);
    m_butCancel = makeButton(QStringLiteral("butCancel"), Msg[msg::CancelButton], 2560, 1680, 1110, 400);
    m_butHelp = makeButton(QStringLiteral("butHelp"), Msg[msg::HelpButton], 3780, 1680, 1110, 400);
    // Female is the default button and first in the tab order, Male last.
    m_butSex[0]->setDefault(true);
    m_butSex[0]->setAutoDefault(true);
    setTabOrder(m_butSex[0], m_butCancel);
    setTabOrder(m_butCancel, m_butHelp);
    setTabOrder(m_butHelp, m_butSex[1]);
    setCancelButton(m_butCancel);
    mapKey(Qt::Key_H, m_butHelp);
    mapKey(Qt::Key_C, m_butCancel);
    mapKey(Qt::Key_F, m_butSex[0]);
    mapKey(Qt::Key_M, m_butSex[1]);
    setHelpContext(202);

    connect(m_butSex[0], &QPushButton::clicked, this, [this] { butSex_Click(0); });
    connect(m_butSex[1], &QPushButton::clicked, this, [this] { butSex_Click(1); });
    connect(m_butCancel, &QPushButton::clicked, this, &SexQuestion::butCancel_Click);
    connect(m_butHelp, &QPushButton::clicked, this, &DialogBase::showHelp);
    m_butSex[0]->setFocus();
}

void SexQuestion::butSex_Click(int index) {
    const QString letter = index == 0 ? QStringLiteral("F") : QStringLiteral("M");
    RoadGuard road;
    // Only the sex changes: the family name is written back as stored, never
    // in the display capitals the name label was read with.
    PersonRecord stored = StoredPerson(SelectedRec.PerNum);
    stored.PerNum = SelectedRec.PerNum;
    stored.Sex = letter;
    if (!WritePersonRecord(stored)) {
        // The road this question belongs to ends with it.
        ResetAddModes();
        setBusyPointer(false);
        done(Rejected);
        return;
    }
    SelectedRec.Sex = letter;
    Saved = false;
    mainWindow().setVars(false);
    mainWindow().enableSave();
    setBusyPointer(false);

    done(Accepted);
}

void SexQuestion::butCancel_Click() {
    done(Rejected);
}
