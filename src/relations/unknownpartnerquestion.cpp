/*
 * Asks, while an existing person is being connected as the selected person's partner, whether that
 * person is the other parent of an "Unknown" partner's children. load picks the case: the chosen
 * person's own "Unknown" partner comes first, else the selected person's "Unknown" partners. For
 * that second case, it records which one would be replaced. ask resets the answer to Cancelled,
 * runs the window modally and returns what a button set. Yes gives TakeUnknownsPlace, No gives
 * FurtherPartner, and Cancel or the close box leave Cancelled.
 */
#include "relations/unknownpartnerquestion.h"

#include <algorithm>

#include <QFrame>
#include <QLabel>
#include <QPushButton>

#include "database/connect.h"
#include "database/hooks.h"
#include "database/messages.h"
#include "database/namefit.h"
#include "database/openfamily.h"
#include "database/recordhelpers.h"
#include "platform/core/helptopics.h"
#include "platform/core/text.h"
#include "relations/questionrow.h"
#include "windowhelpers/mainwindowroads.h"

namespace {

// A person counts as "Unknown" when the trimmed, upper-cased family name equals the message text
// for an unknown family name.
bool isUnknownPerson(const OpenFamily& family, int p) {
    return UCase(Trim(StoredPersonToShow(family, p).FamName.str())) == Msg[msg::UnknownFamilyNameUpper];
}

}  // namespace

UnknownPartnerQuestion::UnknownPartnerQuestion(OpenFamily& family, const PersonRecord& chosen,
                                               QWidget* parent)
    : DialogBase(QStringLiteral("frmConnectPartner"), parent), m_family(family), m_chosen(chosen) {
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
    // Captions are given in Yes, No, Cancel, Help order, matching the four handlers after them.
    const QuestionRow row = MakeQuestionRow(
        this, 240, 1785, 1155, 105,
        {Msg[msg::YesButton], Msg[msg::NoButton], Msg[msg::CancelButton], Msg[msg::HelpButton]},
        &UnknownPartnerQuestion::answerYes, &UnknownPartnerQuestion::answerNo,
        &UnknownPartnerQuestion::cancelQuestion, &DialogBase::showHelp);
    m_butYes = row.yes;
    m_butNo = row.no;
    m_butCancel = row.cancel;
    m_butHelp = row.help;
}

void UnknownPartnerQuestion::load() {
    // The prompt line is put away while the question stands; the main
    // window's next redraw brings it back while prompts are on.
    if (const auto& hide = mainWindowRoads().hidePromptLine) hide();

    const PersonFields& selected = m_family.selected;
    const bool selectedMale = IsMale(selected);
    // The road asks after it has read the same records; a read that fails
    // now shows the question for nobody's "Unknown".
    if (FindUnknownPartner(m_family, m_chosen).shown() >= 1) {
        m_question = UnknownPartnerCase::ChosensUnknown;
        m_lines[0]->setText(FittedPersonName(m_family, m_chosen.PerNum));
        m_lines[1]->setText(Msg[msg::HasUnknownPartnerWithChildren]);
        m_lines[2]->setText(Msg[msg::IsPrefix] + FittedPersonName(m_family, selected.PerNum));
        m_lines[3]->setText(selectedMale ? Msg[msg::FatherOfThoseChildren] : Msg[msg::MotherOfThoseChildren]);
    } else if (CountUnknownPartners(m_family).shown() > 0) {
        m_question = UnknownPartnerCase::SelectedsUnknown;
        // NumPartners is clamped to 0..MaxPartners, so a negative count scans nothing and a large
        // one stops at the list's limit.
        const int rows = std::clamp<int>(selected.NumPartners, 0, limits::MaxPartners);
        const PartnerList partners = PartnersOfSelected(m_family);
        for (int k = 1; k <= rows; ++k) {
            const int partner = partners[k].partner;
            // Every match overwrites the last, so the highest-numbered "Unknown" partner in the
            // list is kept; entries below 1 are skipped.
            if (partner >= 1 && isUnknownPerson(m_family, partner)) m_unknownToReplace = partner;
        }
        m_lines[0]->setText(Msg[msg::IsPrefix] + FittedPersonName(m_family, m_chosen.PerNum));
        m_lines[1]->setText(selectedMale ? Msg[msg::MotherOfTheChildren] : Msg[msg::FatherOfTheChildrenOf]);
        m_lines[2]->setText(FittedPersonName(m_family, selected.PerNum));
        // When neither case holds, m_question stays None and all four lines stay blank.
        m_lines[3]->setText(Msg[msg::DisplayedBelow]);
    }
}

UnknownPartnerAnswer UnknownPartnerQuestion::ask() {
    // Reset before showing so a close by the close box reads as Cancelled.
    m_answer = UnknownPartnerAnswer::Cancelled;
    showModal();
    return m_answer;
}

void UnknownPartnerQuestion::answerYes() {
    m_answer = UnknownPartnerAnswer::TakeUnknownsPlace;
    done(Accepted);
}

void UnknownPartnerQuestion::answerNo() {
    for (int i = 0; i < 3; ++i) m_lines[i]->clear();
    m_answer = UnknownPartnerAnswer::FurtherPartner;
    done(Accepted);
}

void UnknownPartnerQuestion::cancelQuestion() {
    m_answer = UnknownPartnerAnswer::Cancelled;
    done(Rejected);
}
