#include "relations/unknownpartnerquestion.h"

#include <algorithm>

#include <QFrame>
#include <QLabel>
#include <QPushButton>

#include "database/connect.h"
#include "database/connectrecords.h"
#include "database/filesubs.h"
#include "database/hooks.h"
#include "database/messages.h"
#include "database/namefit.h"
#include "database/newconct.h"
#include "database/roadguard.h"
#include "database/vars.h"
#include "platform/core/helptopics.h"
#include "platform/core/text.h"
#include "platform/gui/panel.h"
#include "relations/questionrow.h"
#include "relations/relations.h"
#include "windowhelpers/mainwindowroads.h"
#include "windowhelpers/notices.h"
#include "windowhelpers/roadreport.h"

namespace {

const QString kUnknownDate = QStringLiteral("? ??? ????");

bool isUnknownPerson(int p) {
    return UCase(Trim(StoredPerson(p).FamName.str())) == Msg[msg::UnknownFamilyNameUpper];
}

}  // namespace

void ShowUnknownPartnerQuestion(const PersonRecord& chosen) {
    RunRoad([&] {
        // After a failed write the road goes no further.
        if (RoadGuard::failed()) return;
        UnknownPartnerQuestion dialog(chosen);
        dialog.load();
        dialog.showModal();
    });
}

UnknownPartnerQuestion::UnknownPartnerQuestion(const PersonRecord& chosen, QWidget* parent)
    : DialogBase(QStringLiteral("frmConnectPartner"), parent), m_chosen(chosen) {
    setWindowTitle(QStringLiteral("Connect a Partner"));
    setFormSize(5550, 2655);
    setCentreOnShow(true);
    setHelpContext(helptopic::Connecting);

    m_questionFrame = makeFrame(QStringLiteral("Frame1"), 120, 60, 5220, 1590);
    m_questionFrame->setFrameShape(QFrame::Box);
    const char* names[4] = {"Label1", "Label2", "Label3", "Label4"};
    for (int i = 0; i < 4; ++i) {
        m_lines[i] =
            makeLabel(QLatin1String(names[i]), QString(), 120, 150 + i * 345, 4980, 285, m_questionFrame);
        m_lines[i]->setAlignment(Qt::AlignCenter);
    }
    const QuestionRow row = MakeQuestionRow(
        this, 240, 1785, 1155, 105,
        {Msg[msg::YesButton], Msg[msg::NoButton], Msg[msg::CancelButton], Msg[msg::HelpButton]},
        &UnknownPartnerQuestion::replaceUnknown, &UnknownPartnerQuestion::addAsFurtherPartner,
        &UnknownPartnerQuestion::cancelRoad, &DialogBase::showHelp);
    m_butYes = row.yes;
    m_butNo = row.no;
    m_butCancel = row.cancel;
    m_butHelp = row.help;
}

void UnknownPartnerQuestion::load() {
    // The prompt line is put away while the question stands; the main
    // window's next redraw brings it back while prompts are on.
    if (const auto& hide = mainWindowRoads().hidePromptLine) hide();

    const bool selectedMale = IsMale(SelectedRec);
    if (FindUnknownPartner(m_chosen) >= 1) {
        m_question = 1;
        m_lines[0]->setText(FittedPersonName(m_chosen.PerNum));
        m_lines[1]->setText(Msg[msg::HasUnknownPartnerWithChildren]);
        m_lines[2]->setText(Msg[msg::IsPrefix] + FittedPersonName(SelectedRec.PerNum));
        m_lines[3]->setText(selectedMale ? Msg[msg::FatherOfThoseChildren] : Msg[msg::MotherOfThoseChildren]);
    } else if (CountUnknownPartners() > 0) {
        m_question = 2;
        const int rows = std::clamp<int>(SelectedRec.NumPartners, 0, limits::MaxPartners);
        for (int k = 1; k <= rows; ++k) {
            const int partner = PartnerList[k][1];
            if (partner >= 1 && isUnknownPerson(partner)) m_unknownToReplace = partner;
        }
        m_lines[0]->setText(Msg[msg::IsPrefix] + FittedPersonName(m_chosen.PerNum));
        m_lines[1]->setText(selectedMale ? Msg[msg::MotherOfTheChildren] : Msg[msg::FatherOfTheChildrenOf]);
        m_lines[2]->setText(FittedPersonName(SelectedRec.PerNum));
        m_lines[3]->setText(Msg[msg::DisplayedBelow]);
    }
}

void UnknownPartnerQuestion::replaceUnknown() {
    mainWindow().setBusy(true);
    if (m_question == 1)
        replaceChosensUnknown();
    else if (m_question == 2)
        replaceSelectedsUnknown();
    ResetAddModes(CurrentRoad);
    mainWindow().setBusy(false);
    mainWindow().updateMainWindow();
    done(Accepted);
}

bool UnknownPartnerQuestion::replaceInCouple(int partner, int u, bool partnerIsHusband, int newcomer) {
    const int m = CoupleRecord(partner, u, partnerIsHusband);
    if (!IsMarriageNumber(m)) return false;
    // The children keep their family; only the partner changes.
    MarriageRecord& r = MarIdx[m];
    (r.Husband == u ? r.Husband : r.Wife) = static_cast<qint16>(newcomer);
    r.MarNum = static_cast<qint16>(m);
    MarriageDetailRecord detail;
    detail.MarriedDate = kUnknownDate;
    return TellIfRefused(SaveMarriage(m, r, detail));
}

// The selected person takes the place of the chosen person's "Unknown" partner.
void UnknownPartnerQuestion::replaceChosensUnknown() {
    const int sel = SelectedRec.PerNum;
    const int u = FindUnknownPartner(m_chosen);
    if (u < 1 || !TellIfRefused(RoomForPartnership(sel, 0))) return;
    if (!replaceInCouple(m_chosen.PerNum, u, IsMale(m_chosen), sel)) return;
    RaisePartnerCount(sel);
    RetireUnknownPerson(u);
}

// The chosen person takes the place of the selected person's "Unknown" partner.
void UnknownPartnerQuestion::replaceSelectedsUnknown() {
    const int u = m_unknownToReplace;
    const int chosen = m_chosen.PerNum;
    if (u < 1 || !TellIfRefused(RoomForPartnership(chosen, 0))) return;
    if (!replaceInCouple(SelectedRec.PerNum, u, IsMale(SelectedRec), chosen)) return;
    // The stored record is raised, not m_chosen: its sex was set for the
    // couple's sides and must not be written over the person's own.
    RaisePartnerCount(chosen);
    // No family names u any longer: left live, he or she would belong nowhere.
    RetireUnknownPerson(u);
}

void UnknownPartnerQuestion::addAsFurtherPartner() {
    for (int i = 0; i < 3; ++i) m_lines[i]->clear();
    // A partnership of its own, with an unknown date, no place and no flags.
    PartnershipTerms terms;
    terms.detail.MarriedDate = kUnknownDate;
    PersonRecord chosen = m_chosen;
    // No place was asked: the newcomer becomes the first partner.
    CurrentRoad.insertPosition = 0;
    TellIfRefused(InsertPartnerAt(CurrentRoad, chosen, terms));
    mainWindow().updateMainWindow();
    done(Accepted);
}

void UnknownPartnerQuestion::cancelRoad() {
    ResetAddModes(CurrentRoad);
    done(Rejected);
}
