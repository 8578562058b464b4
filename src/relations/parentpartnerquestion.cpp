#include "relations/parentpartnerquestion.h"

#include <QCoreApplication>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

#include "database/connect.h"
#include "database/connectrecords.h"
#include "database/hooks.h"
#include "database/messages.h"
#include "database/namefit.h"
#include "database/newconct.h"
#include "database/roadguard.h"
#include "database/vars.h"
#include "editing/editing.h"
#include "platform/core/delay.h"
#include "platform/core/helptopics.h"
#include "platform/core/text.h"
#include "relations/questionrow.h"
#include "relations/relations.h"
#include "windowhelpers/notices.h"
#include "windowhelpers/roadreport.h"

void ShowParentPartnerQuestion(const PersonRecord& parent, const ConnectParentLabels& prompt) {
    RunRoad([&] {
        // After a failed write the road goes no further.
        if (RoadGuard::failed()) return;
        ParentPartnerQuestion dialog(parent);
        dialog.fillFromPrompt(prompt);
        dialog.showModal();
    });
}

ParentPartnerQuestion::ParentPartnerQuestion(const PersonRecord& chosen, QWidget* parent)
    : DialogBase(QStringLiteral("frmConnectParent"), parent), m_parent(chosen), m_wait(Delay) {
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
        &ParentPartnerQuestion::cancelRoad, &DialogBase::showHelp);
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
    const bool mother = IsFemale(m_parent);
    setLines(mother ? Msg[msg::IsTheFatherOf] : Msg[msg::IsTheMotherOf], FittedPersonName(SelectedRec.PerNum),
             mother ? QStringLiteral(" known?") : Msg[msg::KnownQuestion]);
    m_followUpShown = true;
}

// Every road out of this window ends the connection.
void ParentPartnerQuestion::finish() {
    ResetAddModes(CurrentRoad);
}

void ParentPartnerQuestion::answerYes() {
    const int partners = m_parent.NumPartners;
    if (m_followUpShown || partners == 0) {
        enterOtherParent(m_followUpShown);
    } else if (partners == 1) {
        connectToSpouse();
    } else {
        done(Accepted);
        ChooseOtherParent(m_parent);
    }
}

void ParentPartnerQuestion::answerNo() {
    if (!m_followUpShown && m_parent.NumPartners >= 1) {
        showFollowUp();
        return;
    }
    recordUnknownParent();
}

void ParentPartnerQuestion::cancelRoad() {
    finish();
    done(Rejected);
    mainWindow().updateMainWindow();
}

bool ParentPartnerQuestion::enterChosenParent() {
    const int m = FindChildFamily(SelectedRec.PerNum);
    if (!IsMarriageNumber(m)) return false;
    const bool father = CurrentRoad.is(RelativeRole::Father);
    const int other = father ? MarIdx[m].Wife : MarIdx[m].Husband;
    if (!TellIfRefused(
            SetParentOfFamily(m, father ? QStringLiteral("M") : QStringLiteral("F"), m_parent.PerNum)))
        return false;
    // A parent already recorded there becomes the chosen parent's partner.
    if (other >= 1) {
        RaisePartnerCount(other);
        RaisePartnerCount(m_parent.PerNum);
    }
    return true;
}

void ParentPartnerQuestion::enterOtherParent(bool asNewPartner) {
    CurrentRoad.firstParentAdded = m_parent.PerNum;
    CurrentRoad.addingChild = false;
    CurrentRoad.childOfNewCouple = true;
    if (asNewPartner) CurrentRoad.insertingPartner = true;
    if (!enterChosenParent()) {
        finish();
        done(Rejected);
        mainWindow().updateMainWindow();
        return;
    }
    // The person editor enters the other parent in the role the road now names.
    const bool father = CurrentRoad.is(RelativeRole::Father);
    CurrentRoad.setRole(father ? RelativeRole::Mother : RelativeRole::Father);
    done(Accepted);
    mainWindow().setBusy(true);
    AddPersonInRoad();
    mainWindow().setBusy(false);
    CurrentRoad.otherParentPicked = false;
}

void ParentPartnerQuestion::connectToSpouse() {
    const int chosen = m_parent.PerNum;
    const bool male = IsMale(m_parent);
    int m = 0;
    const int last = LastMarriageRecord();
    for (int k = 1; k <= last && !m; ++k) {
        const MarriageRecord& r = MarIdx[k];
        if (male ? (r.Husband == chosen && r.Wife != 0) : (r.Wife == chosen && r.Husband != 0)) m = k;
    }
    if (!m) {
        // No couple names the chosen parent with a spouse: nobody's family
        // but the chosen parent's own may take the selected person, so the
        // user says who the other parent is instead.
        showFollowUp();
        return;
    }
    const int spouse = male ? MarIdx[m].Wife : MarIdx[m].Husband;
    CouplePartner = spouse;
    CurrentRoad.otherParent = spouse;
    const int sel = SelectedRec.PerNum;

    if (!TellIfRefused(RoomForChild(m))) {
        finish();
        done(Rejected);
        mainWindow().updateMainWindow();
        return;
    }
    if (KidCount(MarIdx[m]) > 0) {
        const QStringList rows = ChildSequenceRows(m);
        const QString caption = QStringLiteral("Connect Parents to ") + FittedPersonName(SelectedRec.PerNum);
        done(Accepted);
        ShowPositionQuestion(caption, rows, QString(), m_parent);
        CurrentRoad.otherParentPicked = false;
        return;
    }
    RemoveFromParents(sel);
    CurrentRoad.insertPosition = 0;
    const int husband = male ? chosen : spouse;
    const int wife = male ? spouse : chosen;
    TellIfRefused(ReorderChildren(CurrentRoad, wife, husband, sel));
    finish();
    mainWindow().updateMainWindow();
    done(Accepted);
}

void ParentPartnerQuestion::recordUnknownParent() {
    setLines(QString(), QString(), QString());
    const QString unknownSex = IsMale(m_parent) ? QStringLiteral("F") : QStringLiteral("M");
    // The chosen parent takes the "Unknown" person as partner: refused before
    // anything is written when he or she has no room for one more.
    PersonRecord unknown;
    bool ok = TellIfRefused(RoomForPartnership(m_parent.PerNum, 0)) && enterChosenParent() &&
              TellIfRefused(AddUnknownPerson(CurrentRoad, unknownSex, unknown));
    if (ok) {
        setLines(CurrentRoad.is(RelativeRole::Mother) ? Msg[msg::AddingAFatherTo] : Msg[msg::AddingAMotherTo],
                 FittedPersonName(SelectedRec.PerNum), Msg[msg::AsUnknown]);
        QCoreApplication::processEvents();
        if (m_wait) m_wait(3);
        CurrentRoad.addingUnknownParent = true;
        ok = unknownSex == QLatin1String("M") ? TellIfRefused(AddFatherToFamily(CurrentRoad, unknown.PerNum))
                                              : TellIfRefused(AddMotherToFamily(CurrentRoad, unknown.PerNum));
        CurrentRoad.addingUnknownParent = false;
    }
    finish();
    mainWindow().updateMainWindow();
    done(ok ? Accepted : Rejected);
}
