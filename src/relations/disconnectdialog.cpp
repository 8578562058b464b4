/*
 * Runs the window that disconnects the main window's selected person from the family he or she is
 * a child in, from the partnership with the shown partner, or from both. ShowDisconnectDialog
 * first makes sure the person can be read. load() then names the person and enables only the
 * choices that apply. Each choice button calls disconnectFrom, which checks room with
 * RoomToDisconnect before anything is written. Inside RunRoad it then saves an undo point and
 * calls DisconnectFromPartners and/or DisconnectFromParents, which edit family.marriages in place
 * and write each changed record. Mouse moves over the window drive the main window's prompt line
 * through the event filter.
 */
#include "relations/disconnectdialog.h"

#include <algorithm>

#include <QEvent>
#include <QFont>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

#include "database/connect.h"
#include "database/connectrecords.h"
#include "database/dates.h"
#include "database/hooks.h"
#include "database/messages.h"
#include "database/namefit.h"
#include "database/names.h"
#include "database/openfamily.h"
#include "database/recordhelpers.h"
#include "database/relationshipchanges.h"
#include "database/undo.h"
#include "editing/road.h"
#include "platform/core/helptopics.h"
#include "platform/core/messagebox.h"
#include "platform/core/text.h"
#include "relations/relations.h"
#include "windowhelpers/notices.h"
#include "windowhelpers/roadreport.h"
#include "windowhelpers/windowhelpers.h"

namespace {


// Shown when the marriage table cannot take the records a choice adds; RoomToDisconnect then
// returns false and the choice stops before any undo point or write.
void refuse() {
    MsgBox(QStringLiteral("You gave reached the maximum number of marriages permitted.") + QLatin1Char('\n') +
               QStringLiteral("Please contact the author."),
           mb::OKOnly | mb::Information, QStringLiteral("Problem"));
}

}  // namespace

// shownPartner goes to load unchanged; the window is modal, so this returns only after a choice or
// a cancel has closed it.
void ShowDisconnectDialog(OpenFamily& family, int shownPartner) {
    // The window names the selected person: one who cannot be read is never
    // offered to be disconnected as a blank; the command says why.
    if (const PersonRead selected = PersonToShowOrFailure(family, family.selected.PerNum); !selected) {
        ShowFileFailure(selected.failure());
        return;
    }
    DisconnectDialog window(family);
    window.load(shownPartner);
    window.showModal();
}

// Counts the records a choice adds: one for the person's own family whenever parents are involved
// (ParentsAndSiblings or All), and one more when partners are involved and the couple has
// children. Example: All, with two children and MarriageCount 40, needs 40 + 2 to stay within
// MaxMarriages.
bool RoomToDisconnect(const OpenFamily& family, int choice, int shownPartner) {
    const bool parents = choice != DisconnectDialog::SpouseAndChildren;
    const bool placeholder = choice != DisconnectDialog::ParentsAndSiblings &&
                             ChildCountOfSelectedCouple(family, shownPartner) > 0;
    const int records = (parents ? 1 : 0) + (placeholder ? 1 : 0);
    // A negative stored count is taken as 0, so it cannot pull the sum below the records added.
    if (std::max<int>(family.config.MarriageCount, 0) + records > limits::MaxMarriages) {
        refuse();
        return false;
    }
    if (placeholder && family.config.PersonCount >= limits::MaxPersons) {
        MsgBox(Msg[msg::MaximumPeopleReached], mb::OKOnly | mb::Critical, QStringLiteral("Problem"));
        return false;
    }
    return true;
}

// Sizes and positions are in the form's own units; button i is wired to disconnectFrom(i), so the
// button order must match the Choice values.
DisconnectDialog::DisconnectDialog(OpenFamily& family, QWidget* parent)
    : DialogBase(QStringLiteral("frmDisconnectAs"), parent), m_family(family) {
    setFormSize(4530, 3900);
    const QFont font = DialogFont();
    setFont(font);
    setWindowTitle(QStringLiteral("Disconnect a Person"));

    m_choiceFrame = makeFrame(QStringLiteral("Frame1"), 120, 60, 4200, 2850);
    m_choiceFrame->setFrameShape(QFrame::StyledPanel);
    m_disconnectCaption =
        makeLabel(QStringLiteral("Label1"), QStringLiteral("Disconnect"), 120, 120, 3960, 255, m_choiceFrame);
    m_personName = makeLabel(QStringLiteral("lblPersonName"), QString(), 35, 420, 4130, 300, m_choiceFrame);
    m_fromCaption =
        makeLabel(QStringLiteral("Label2"), QStringLiteral("from"), 120, 780, 3960, 255, m_choiceFrame);
    QFont bold = font;
    bold.setBold(true);
    m_personName->setFont(bold);
    for (QLabel* l : {m_disconnectCaption, m_personName, m_fromCaption}) l->setAlignment(Qt::AlignCenter);

    const QString captions[] = {QStringLiteral("&Parents and siblings"),
                                QStringLiteral("&Spouse and children"), QStringLiteral("&All")};
    for (int i = 0; i < 3; ++i) {
        m_choiceButtons[i] = makeButton(QStringLiteral("Command1%1").arg(i), captions[i], 600, 1170 + i * 510,
                                        3000, 405, m_choiceFrame);
        // A choice button with focus does not become the default, so Enter alone does not
        // disconnect anyone.
        m_choiceButtons[i]->setAutoDefault(false);
        // Tracking plus the filter lets eventFilter see moves over a button while no mouse button
        // is held.
        m_choiceButtons[i]->setMouseTracking(true);
        m_choiceButtons[i]->installEventFilter(this);
        connect(m_choiceButtons[i], &QPushButton::clicked, this, [this, i] { disconnectFrom(i); });
    }
    m_butHelp = makeButton(QStringLiteral("butHelp"), QString(), 120, 3060, 1500, 375);
    m_butCancel = makeButton(QStringLiteral("butCancel"), QString(), 2820, 3060, 1500, 375);
    for (QPushButton* b : {m_butHelp, m_butCancel}) b->setAutoDefault(false);
    setCancelButton(m_butCancel);
    connect(m_butHelp, &QPushButton::clicked, this, &DialogBase::showHelp);
    connect(m_butCancel, &QPushButton::clicked, this, &DisconnectDialog::cancel);

    // Letter keys match the captions' ampersand shortcuts; C and H reach Cancel and Help, whose
    // captions are only set in load.
    mapKey(Qt::Key_P, m_choiceButtons[0]);
    mapKey(Qt::Key_S, m_choiceButtons[1]);
    mapKey(Qt::Key_A, m_choiceButtons[2]);
    mapKey(Qt::Key_C, m_butCancel);
    mapKey(Qt::Key_H, m_butHelp);

    // The prompt line follows the mouse over the rest of the window too.
    for (QWidget* w : {static_cast<QWidget*>(this), static_cast<QWidget*>(m_choiceFrame)}) {
        w->setMouseTracking(true);
        w->installEventFilter(this);
    }
}

// Must run before showModal: the person's name and the Cancel and Help captions stay empty until
// here.
void DisconnectDialog::load(int shownPartner) {
    m_shownPartner = shownPartner;
    setCentreOnShow(true);
    m_butCancel->setText(Msg[msg::CancelButton]);
    m_butHelp->setText(Msg[msg::HelpButton]);
    setHelpContext(helptopic::Disconnecting);
    m_personName->setText(PersonNameToFit(m_family, 4000, m_family.selected.PerNum, nameMeasurer()));

    // ParentsAndSiblings needs a shared parent family, SpouseAndChildren needs a marriage with
    // shownPartner, and All needs both.
    const bool parents = ParentFamilyIsShared(m_family);
    const bool partner = FindSelectedCoupleMarriage(m_family, shownPartner);
    m_choiceButtons[ParentsAndSiblings]->setEnabled(parents);
    m_choiceButtons[SpouseAndChildren]->setEnabled(partner);
    m_choiceButtons[All]->setEnabled(parents && partner);
    // An "Unknown" stand-in who has children with the shown partner stays with them.
    if (UCase(Trim(m_family.selected.FamName)) == Msg[msg::UnknownFamilyNameUpper] &&
        ChildCountOfSelectedCouple(m_family, shownPartner) >= 1) {
        // The name is compared trimmed and upper-cased, so stored case and padding do not matter;
        // only the two choices that touch the partnership are turned off.
        m_choiceButtons[SpouseAndChildren]->setEnabled(false);
        m_choiceButtons[All]->setEnabled(false);
    }
}

// Only MouseMove is examined, and every event still goes on to DialogBase, so the filter changes
// nothing else.
bool DisconnectDialog::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseMove) {
        // A move over a choice that its button let through to the frame is
        // still a move over the choice.
        auto* widget = qobject_cast<QWidget*>(watched);
        QWidget* under =
            widget ? widget->childAt(static_cast<QMouseEvent*>(event)->position().toPoint()) : nullptr;
        // When the pointer is over a choice button, that button is passed; otherwise the watched
        // widget is passed, which matches no button and brings back the general prompt.
        showPrompt(under && std::find(std::begin(m_choiceButtons), std::end(m_choiceButtons), under) !=
                                std::end(m_choiceButtons)
                       ? under
                       : watched);
    }
    return DialogBase::eventFilter(watched, event);
}

void DisconnectDialog::showPrompt(QObject* over) {
    // Indexed like m_choiceButtons, so button i gets ending i.
    const msg::Id endings[] = {msg::FromParentsAndSiblings, msg::FromPartnerAndChildren,
                               msg::FromParentsSiblingsPartnerAndChildren};
    for (int i = 0; i < 3; ++i)
        if (over == m_choiceButtons[i]) {
            mainWindow().setPrompt(Msg[msg::DisconnectPrefix] +
                                   PersonNameToFit(m_family, 3000, m_family.selected.PerNum, nameMeasurer()) +
                                   Msg[endings[i]]);
            return;
        }
    // Any widget that is not a choice button shows the general instruction.
    mainWindow().setPrompt(Msg[msg::SelectRelationshipFromList]);
}

// The room check runs before the undo point, so a refusal closes the window with nothing saved or
// written.
void DisconnectDialog::disconnectFrom(int choice) {
    if (!RoomToDisconnect(m_family, choice, m_shownPartner)) {
        cancel();
        return;
    }
    // The guard has shown a failure; nothing else follows either way.
    static_cast<void>(RunRoad(
        m_family,
        [&]() -> RecordChange {
            // The undo copy is taken before any record changes; if it cannot be saved, the window
            // closes and the failure goes back to RunRoad for reporting.
            if (FileResult undo = SaveUndoPoint(
                    m_family, QStringLiteral("Undo disconnection of ") +
                                  PersonNameToFit(m_family, 3000, m_family.selected.PerNum, nameMeasurer()));
                !undo) {
                cancel();
                return undo;
            }
            // Stores the selected person as the config's current person before the records change.
            m_family.config.CurrentPerson = static_cast<qint16>(m_family.selected.PerNum);
            // SpouseAndChildren and All both start with the partnership. All adds the parents step
            // only when the first step has not failed, joining the two changes through also.
            RecordChange written = choice == ParentsAndSiblings
                                       ? DisconnectFromParents(m_family)
                                       : DisconnectFromPartners(m_family, m_shownPartner);
            if (choice == All && !written.failed()) written.also(DisconnectFromParents(m_family));
            // Any failure closes the window without redrawing the main window; the returned change
            // lets RunRoad report it.
            if (written.failed()) {
                cancel();
                return written;
            }
            // The main window is redrawn and the dialog accepted only after every write has
            // succeeded.
            mainWindow().updateMainWindow();
            accept();
            return written;
        },
        [this] { cancel(); }));
}

// Every close that is not a completed choice comes here and ends the dialog as Rejected.
void DisconnectDialog::cancel() {
    done(Rejected);
}

// Takes the person out of the child list of the record that names him or her as a child (k > 0).
// It then appends a new record with no partners whose only child is the person. Example: Kids {5,
// 9, 12} with sel 9 gives j = 1, and Kids becomes {5, 12, 0} with NumKids 2.
RecordChange DisconnectFromParents(OpenFamily& family) {
    const int sel = family.selected.PerNum;
    const int k = FindChildFamily(family, sel);
    if (k > 0) {
        MarriageRecord& r = family.marriages[k];
        const int n = KidCount(r);
        int j = 0;
        while (j < n && r.Kids[j] != sel) ++j;
        for (int s = j; s < n - 1; ++s) r.Kids[s] = r.Kids[s + 1];
        // If sel is not found, j ends at n, the shift does nothing, and the count is kept.
        if (j < n) {
            r.Kids[n - 1] = 0;
            r.NumKids = static_cast<qint16>(n - 1);
        }
        // The record is written carrying its own index as MarNum.
        r.MarNum = static_cast<qint16>(k);
        if (FileResult written = WriteMarriage(family, k, r); !written) return written;
    }

    // The new record takes the number after the current count, a negative count counting as 0. The
    // config is written before the record itself.
    family.config.MarriageCount = static_cast<qint16>(std::max<int>(family.config.MarriageCount, 0) + 1);
    MarriageRecord own;
    own.MarNum = family.config.MarriageCount;
    own.NumKids = 1;
    own.Kids[0] = static_cast<qint16>(sel);
    family.marriages[family.config.MarriageCount] = own;
    if (FileResult config = WriteConfig(family); !config) return config;
    return ShowIfRefused(SaveNewMarriage(family, own, MarriageDetailRecord()));
}

RecordChange DisconnectFromPartners(OpenFamily& family, int shownPartner) {
    const int sel = family.selected.PerNum;
    const int m = SelectedCoupleRecord(family, shownPartner);
    // No record joins the couple: an empty change is returned and nothing is written.
    if (m < 1) return {};
    MarriageRecord& r = family.marriages[m];
    const bool withChildren = KidCount(r) > 0;
    // The side that holds the person, whatever his or her sex says.
    const bool asHusband = r.Husband == sel;

    MarriageDetailRecord detail;
    if (withChildren) {
        // The stand-in is written first and the record takes the number he or
        // she got, so that it never names a person who is not there; a
        // refusal (no room for a person) comes before anything is written.
        PersonRecord unknown;
        const RecordChange standIn = ShowIfRefused(
            AddUnknownStandIn(family, asHusband ? QStringLiteral("M") : QStringLiteral("F"), unknown));
        if (!standIn) return standIn;
        (asHusband ? r.Husband : r.Wife) = unknown.PerNum;
        // The kept partnership gets UnknownDate as its married date.
        detail.MarriedDate = UnknownDate;
    } else {
        // The record keeps its own date and place, never the last one read;
        // one that cannot be read stops the road before anything is written.
        const MarriageDetailRead kept = StoredMarriageDetails(family, m);
        if (!kept) return FileResult(kept.failure());
        detail = kept.record();
        // Without children, both partner fields are cleared, while the record keeps its number and
        // its stored details.
        r.Husband = 0;
        r.Wife = 0;
    }
    r.MarNum = static_cast<qint16>(m);
    // A refusal is shown and the choice goes on.
    if (const RecordChange saved = SaveMarriage(family, m, r, detail); !DoneElseTellRefusal(saved))
        return saved;

    std::vector<int> lowered;
    if (shownPartner > 0 && !withChildren) lowered.push_back(shownPartner);
    lowered.push_back(sel);
    const FileResult written = LowerPartnerCounts(family, lowered);
    // The in-memory copy drops by one, clamped at 0.
    family.selected.NumPartners = static_cast<qint16>(std::max(0, family.selected.NumPartners - 1));
    // The family is marked unsaved whatever LowerPartnerCounts returned; that result is what the
    // caller gets.
    MarkFamilyUnsaved(family);
    return written;
}
