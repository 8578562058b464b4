/*
 * Asks how a person is to be related to the family's selected person and hands back the role
 * chosen, or nothing. AskRelationship builds the chooser, then load captions and enables its six
 * role buttons and sizes the window for the road, and showModal runs it until a button or Cancel
 * closes it. chooseRelation and cancelRoad set m_answer before closing, so answer is read only
 * after showModal returns. keyPreview and eventFilter share m_focused, the role whose button last
 * had the focus, so the arrow keys can wrap around the button column.
 */
#include "relations/relationshipchooser.h"

#include <QFont>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

#include "database/connect.h"
#include "database/hooks.h"
#include "database/messages.h"
#include "database/namefit.h"
#include "database/names.h"
#include "database/vars.h"
#include "editing/editing.h"
#include "editing/road.h"
#include "platform/core/helptopics.h"
#include "platform/gui/twips.h"
#include "relations/relations.h"
#include "windowhelpers/windowhelpers.h"

// answer is empty unless a role button closed the window, so Cancel and the close box both give
// nothing.
std::optional<RelativeRole> AskRelationship(OpenFamily& family, AddingOrConnecting road, int shownPartner) {
    RelationshipChooser chooser(family);
    chooser.load(road, shownPartner);
    chooser.showModal();
    return chooser.answer();
}

// True when p appears among the children of some marriage record, numbered 1 through
// lastMarriageRecord inclusive, that has a husband or a wife; a record with neither parent set
// does not count.
bool HasRecordedParents(const OpenFamily& family, int p) {
    const int n = family.lastMarriageRecord();
    for (int k = 1; k <= n; ++k) {
        const MarriageRecord& r = family.marriages[k];
        const int kids = KidCount(r);
        for (int s = 0; s < kids; ++s)
            if (r.Kids[s] == p && (r.Husband > 0 || r.Wife > 0)) return true;
    }
    return false;
}

RelationshipChooser::RelationshipChooser(OpenFamily& family, QWidget* parent)
    : DialogBase(QStringLiteral("frmConnectAs"), parent), m_family(family) {
    setFormSize(3480, 4300);
    const QFont font = DialogFont();
    setFont(font);

    // Button i's top is 800 + i * 390 twips inside this frame: Father at 800, Unrelated at 2750
    // ending at 3100, under the frame's 3280 height.
    m_buttonFrame = makeFrame(QStringLiteral("Frame1"), 120, 60, 3150, 3280);
    m_buttonFrame->setFrameShape(QFrame::StyledPanel);
    m_sentence = makeLabel(QStringLiteral("Label1"), QString(), 120, 120, 2910, 640, m_buttonFrame);
    m_sentence->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    for (int i = 0; i < 6; ++i) {
        m_relationButtons[i] = makeButton(QStringLiteral("Command1%1").arg(i), QString(), 420, 800 + i * 390,
                                          2310, 350, m_buttonFrame);
        m_relationButtons[i]->setAutoDefault(false);
        m_relationButtons[i]->setMouseTracking(true);
        m_relationButtons[i]->installEventFilter(this);
        // Roles[i] ties the button at place i to its role; position() maps a role back to the same
        // place.
        connect(m_relationButtons[i], &QPushButton::clicked, this, [this, i] { chooseRelation(Roles[i]); });
        if (i > 0) setTabOrder(m_relationButtons[i - 1], m_relationButtons[i]);
    }
    m_butHelp = makeButton(QStringLiteral("butHelp"), QString(), 120, 3500, 1500, 375);
    m_butCancel = makeButton(QStringLiteral("butCancel"), QString(), 1770, 3500, 1500, 375);
    for (QPushButton* b : {m_butHelp, m_butCancel}) b->setAutoDefault(false);
    setTabOrder(m_relationButtons[5], m_butHelp);
    setTabOrder(m_butHelp, m_butCancel);
    setCancelButton(m_butCancel);
    connect(m_butHelp, &QPushButton::clicked, this, &DialogBase::showHelp);
    connect(m_butCancel, &QPushButton::clicked, this, &RelationshipChooser::cancelRoad);

    mapKey(Qt::Key_H, m_butHelp);
    const int keys[] = {Qt::Key_F, Qt::Key_M, Qt::Key_S, Qt::Key_P, Qt::Key_D, Qt::Key_U};
    // Keys F, M, S, P, D and U go to the buttons in the order of Roles.
    for (int i = 0; i < 6; ++i) mapKey(keys[i], m_relationButtons[i]);

    // The prompt line follows the mouse over the window and its frame.
    setMouseTracking(true);
    m_buttonFrame->setMouseTracking(true);
    m_sentence->setMouseTracking(true);
}

void RelationshipChooser::load(AddingOrConnecting road, int shownPartner) {
    const msg::Id captions[] = {msg::FatherButton,  msg::MotherButton, msg::SiblingButton,
                                msg::PartnerButton, msg::ChildButton,  msg::UnrelatedButton};
    for (int i = 0; i < 6; ++i) m_relationButtons[i]->setText(Msg[captions[i]]);
    m_butHelp->setText(Msg[msg::HelpButton]);
    m_butCancel->setText(Msg[msg::CancelButton]);

    // The limits: 33 children through this chooser, 20 partners, one set of
    // parents. Each rule stands on its own.
    relationButton(RelativeRole::Child)
        ->setEnabled(ChildCountOfSelectedCouple(m_family, shownPartner) <= limits::MaxKidsToOfferMore);
    relationButton(RelativeRole::Sibling)
        ->setEnabled(ChildCountOfParents(m_family, m_family.selected.PerNum) <= limits::MaxKidsToOfferMore);
    relationButton(RelativeRole::Partner)->setEnabled(m_family.selected.NumPartners < 20);
    // A set of parents is found for the selected person: both Father and Mother turn off together.
    const bool parents = HasRecordedParents(m_family, m_family.selected.PerNum);
    relationButton(RelativeRole::Father)->setEnabled(!parents);
    relationButton(RelativeRole::Mother)->setEnabled(!parents);

    m_adding = road == AddingOrConnecting::Adding;
    QString head;
    if (m_adding) {
        setHelpContext(helptopic::AddingRelative);
        setWindowTitle(QStringLiteral("Add a person"));
        relationButton(RelativeRole::Unrelated)->setVisible(true);
        head = QStringLiteral("Add a person to ");
    } else {
        // Without Unrelated the window is one button shorter.
        setFormSize(3480, 3800);
        twips::setHeight(m_buttonFrame, 2780);
        twips::setTop(m_butHelp, 3000);
        twips::setTop(m_butCancel, 3000);
        setHelpContext(helptopic::Connecting);
        setWindowTitle(QStringLiteral("Connect a person"));
        relationButton(RelativeRole::Unrelated)->setVisible(false);
        head = QStringLiteral("Connect a person to ");
    }
    setCentreOnShow(true);
    // Three lines: the road's head, the selected person's name fitted to 4000 twips, then the "as
    // a" text.
    m_sentence->setText(head + NL +
                        PersonNameToFit(m_family, 4000, m_family.selected.PerNum, nameMeasurer()) +
                        QLatin1Char('\n') + Msg[msg::AsA]);
}

void RelationshipChooser::chooseRelation(RelativeRole role) {
    // Guards Unrelated in connecting mode, where its button is hidden, and leaves the window open.
    if (role == RelativeRole::Unrelated && !m_adding) return;
    m_answer = role;
    // The main window goes busy before the answer is acted on; the chooser does not clear it
    // again.
    mainWindow().setBusy(true);
    done(Accepted);
}

void RelationshipChooser::cancelRoad() {
    m_answer.reset();
    done(Rejected);
}

// Returning true swallows the key. Down from the bottom visible button (Unrelated when adding,
// Child when connecting) wraps to Father when Father is enabled; any other Down moves to the next
// child widget. Up from Father or Sibling wraps to the bottom visible button; any other Up falls
// through to the default handling.
bool RelationshipChooser::keyPreview(QKeyEvent* event) {
    const bool fatherOn = relationButton(RelativeRole::Father)->isEnabled();
    switch (event->key()) {
        case Qt::Key_Down:
            if ((m_focused == RelativeRole::Unrelated || (!m_adding && m_focused == RelativeRole::Child)) &&
                fatherOn)
                relationButton(RelativeRole::Father)->setFocus();
            else
                focusNextChild();
            return true;
        case Qt::Key_Up:
            if (m_focused != RelativeRole::Father && m_focused != RelativeRole::Sibling) return false;
            relationButton(m_adding ? RelativeRole::Unrelated : RelativeRole::Child)->setFocus();
            return true;
        default:
            return false;
    }
}

// Only the six relation buttons are checked; all other watched objects go straight to the base
// filter.
bool RelationshipChooser::eventFilter(QObject* watched, QEvent* event) {
    for (int i = 0; i < 6; ++i) {
        if (watched != m_relationButtons[i]) continue;
        if (event->type() == QEvent::FocusIn) m_focused = Roles[i];
        if (event->type() == QEvent::MouseMove) {
            mainWindow().setPrompt(QString());
            // Not passed on to the window, which would write its own prompt.
            if (static_cast<QMouseEvent*>(event)->buttons() == Qt::NoButton) return true;
        }
    }
    return DialogBase::eventFilter(watched, event);
}

// Mouse movement over the dialog body, frame or sentence writes the selection prompt, while button
// movement (filtered above) clears it.
void RelationshipChooser::mouseMoveEvent(QMouseEvent* event) {
    if (m_butHelp->isEnabled()) mainWindow().setPrompt(Msg[msg::SelectRelationshipFromList]);
    DialogBase::mouseMoveEvent(event);
}
