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
#include "database/newconct.h"
#include "database/roadguard.h"
#include "database/vars.h"
#include "editing/editing.h"
#include "platform/gui/twips.h"
#include "relations/relations.h"
#include "windowhelpers/windowhelpers.h"

namespace {

// A partner or a child needs the selected person's sex for the sides of the
// couple; anything but "M" or "F" counts as not known.
bool sexSet() {
    const QString sex = SelectedRec.Sex.str();
    return sex == QLatin1String("M") || sex == QLatin1String("F");
}

QString selectedName() {
    return PersonNameToFit(4000, SelectedRec.PerNum, picdummy());
}

}  // namespace

void ShowRelationshipChooser() {
    // After a failed write the road goes no further.
    if (RoadGuard::failed()) return;
    RoadGuard road;
    RelationshipChooser chooser;
    chooser.Form_Load();
    chooser.showModal();
}

bool HasRecordedParents(int p) {
    const int n = LastMarriageRecord();
    for (int k = 1; k <= n; ++k) {
        const MarriageRecord& r = MarIdx[k];
        const int kids = KidCount(r);
        for (int s = 0; s < kids; ++s)
            if (r.Kids[s] == p && (r.Husband > 0 || r.Wife > 0)) return true;
    }
    return false;
}

RelationshipChooser::RelationshipChooser(QWidget* parent)
    : DialogBase(QStringLiteral("frmConnectAs"), parent) {
    setFormSize(3480, 4300);
    const QFont font = DialogFont();
    setFont(font);

    m_frame1 = makeFrame(QStringLiteral("Frame1"), 120, 60, 3150, 3280);
    m_frame1->setFrameShape(QFrame::StyledPanel);
    m_label1 = makeLabel(QStringLiteral("Label1"), QString(), 120, 120, 2910, 640, m_frame1);
    m_label1->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    for (int i = 0; i < 6; ++i) {
        m_command1[i] = makeButton(QStringLiteral("Command1%1").arg(i), QString(), 420, 800 + i * 390, 2310,
                                   350, m_frame1);
        m_command1[i]->setAutoDefault(false);
        m_command1[i]->setMouseTracking(true);
        m_command1[i]->installEventFilter(this);
        connect(m_command1[i], &QPushButton::clicked, this, [this, i] { Command1_Click(i); });
        if (i > 0) setTabOrder(m_command1[i - 1], m_command1[i]);
    }
    m_butHelp = makeButton(QStringLiteral("butHelp"), QString(), 120, 3500, 1500, 375);
    m_butCancel = makeButton(QStringLiteral("butCancel"), QString(), 1770, 3500, 1500, 375);
    for (QPushButton* b : {m_butHelp, m_butCancel}) b->setAutoDefault(false);
    setTabOrder(m_command1[5], m_butHelp);
    setTabOrder(m_butHelp, m_butCancel);
    setCancelButton(m_butCancel);
    connect(m_butHelp, &QPushButton::clicked, this, &RelationshipChooser::butHelp_Click);
    connect(m_butCancel, &QPushButton::clicked, this, &RelationshipChooser::butCancel_Click);

    mapKey(Qt::Key_H, m_butHelp);
    const int keys[] = {Qt::Key_F, Qt::Key_M, Qt::Key_S, Qt::Key_P, Qt::Key_D, Qt::Key_U};
    for (int i = 0; i < 6; ++i) mapKey(keys[i], m_command1[i]);

    // The prompt line follows the mouse over the window and its frame.
    setMouseTracking(true);
    m_frame1->setMouseTracking(true);
    m_label1->setMouseTracking(true);
}

void RelationshipChooser::Form_Load() {
    CurrentRoad.addingChild = false;
    CancelFlag = false;
    CurrentRoad.childOfNewCouple = false;
    CurrentRoad.pickedChild = 0;

    const msg::Id captions[] = {msg::FatherButton,  msg::MotherButton, msg::SiblingButton,
                                msg::PartnerButton, msg::ChildButton,  msg::UnrelatedButton};
    for (int i = 0; i < 6; ++i) m_command1[i]->setText(Msg[captions[i]]);
    m_butHelp->setText(Msg[msg::HelpButton]);
    m_butCancel->setText(Msg[msg::CancelButton]);

    // The limits: 33 children through this chooser, 20 partners, one set of
    // parents. Each rule stands on its own.
    m_command1[Child]->setEnabled(ChildCountOfSelectedCouple() <= 32);
    m_command1[Sibling]->setEnabled(ChildCountOfParents(SelectedRec.PerNum) <= 32);
    m_command1[Partner]->setEnabled(SelectedRec.NumPartners < 20);
    const bool parents = HasRecordedParents(SelectedRec.PerNum);
    m_command1[Father]->setEnabled(!parents);
    m_command1[Mother]->setEnabled(!parents);

    m_adding = CurrentRoad.adding();
    QString head;
    if (m_adding) {
        setHelpContext(201);
        setWindowTitle(QStringLiteral("Add a person"));
        m_command1[Unrelated]->setVisible(true);
        head = QStringLiteral("Add a person to ");
    } else {
        // Without Unrelated the window is one button shorter.
        setFormSize(3480, 3800);
        twips::setHeight(m_frame1, 2780);
        twips::setTop(m_butHelp, 3000);
        twips::setTop(m_butCancel, 3000);
        setHelpContext(700);
        setWindowTitle(QStringLiteral("Connect a person"));
        m_command1[Unrelated]->setVisible(false);
        head = QStringLiteral("Connect a person to ");
    }
    setCentreOnShow(true);
    m_label1->setText(head + NL + selectedName() + QLatin1Char('\n') + Msg[msg::AsA]);
}

void RelationshipChooser::Command1_Click(int index) {
    if (index < 0 || index > 5) return;
    const RelativeRole roles[] = {RelativeRole::Father,  RelativeRole::Mother, RelativeRole::Sibling,
                                  RelativeRole::Partner, RelativeRole::Child,  RelativeRole::Unrelated};
    CurrentRoad.setRole(roles[index]);
    mainWindow().setBusy(true);
    if (CurrentRoad.adding())
        add(index);
    else if (CurrentRoad.connecting())
        connectExisting(index);
}

void RelationshipChooser::add(int index) {
    switch (index) {
        case Sibling: {
            const int f = FindParentsFamily(SelectedRec.PerNum);
            const int kids = f ? KidCount(MarIdx[f]) : 0;
            if (kids < 1) {
                done(Accepted);
                AddPersonInRoad();
                return;
            }
            QStringList rows;
            for (int k = 0; k < kids; ++k) rows.append(PositionRow(k + 1, MarIdx[f].Kids[k]));
            rows.append(QStringLiteral(" "));
            const QString caption = QStringLiteral("Add a ") + QStringLiteral("Sibling to ") + selectedName();
            done(Accepted);
            ShowPositionQuestion(caption, rows, QString());
            return;
        }
        case Partner: {
            const int n = SelectedRec.NumPartners;
            if (n < 1) {
                done(Accepted);
                if (sexSet())
                    AddPersonInRoad();
                else
                    AskSexThenGoOn();
                return;
            }
            CurrentRoad.insertingPartner = true;
            const QStringList rows = PartnerPositionRows();
            const QString caption = QStringLiteral("Add a") + NewPartnerOrdinal(n) +
                                    QStringLiteral("Partner for ") + selectedName();
            done(Accepted);
            ShowPositionQuestion(caption, rows, PartnerPositionQuestion(rows.size()));
            return;
        }
        case Child:
            done(Accepted);
            if (!sexSet()) {
                AskSexThenGoOn();
                return;
            }
            Config.CurrentPerson = SelectedRec.PerNum;
            ShowChildOtherParentQuestion();
            return;
        default:  // Father, Mother, Unrelated
            done(Accepted);
            AddPersonInRoad();
            return;
    }
}

void RelationshipChooser::connectExisting(int index) {
    if (index == Unrelated) return;
    if ((index == Child || index == Partner) && !sexSet()) {
        done(Accepted);
        AskSexThenGoOn();
        return;
    }
    mainWindow().setBusy(false);
    done(Accepted);
    ConnectFoundPerson();
}

void RelationshipChooser::butCancel_Click() {
    CancelFlag = true;
    ResetAddModes();
    done(Rejected);
}

void RelationshipChooser::butHelp_Click() {
    showHelp();
}

bool RelationshipChooser::keyPreview(QKeyEvent* event) {
    const bool fatherOn = m_command1[Father]->isEnabled();
    switch (event->key()) {
        case Qt::Key_Down:
            if ((m_focusIndex == Unrelated || (!m_adding && m_focusIndex == Child)) && fatherOn)
                m_command1[Father]->setFocus();
            else
                focusNextChild();
            return true;
        case Qt::Key_Up:
            if (m_focusIndex != Father && m_focusIndex != Sibling) return false;
            m_command1[m_adding ? Unrelated : Child]->setFocus();
            return true;
        default:
            return false;
    }
}

bool RelationshipChooser::eventFilter(QObject* watched, QEvent* event) {
    for (int i = 0; i < 6; ++i) {
        if (watched != m_command1[i]) continue;
        if (event->type() == QEvent::FocusIn) m_focusIndex = i;
        if (event->type() == QEvent::MouseMove) {
            mainWindow().setPrompt(QString());
            // Not passed on to the window, which would write its own prompt.
            if (static_cast<QMouseEvent*>(event)->buttons() == Qt::NoButton) return true;
        }
    }
    return DialogBase::eventFilter(watched, event);
}

void RelationshipChooser::mouseMoveEvent(QMouseEvent* event) {
    if (m_butHelp->isEnabled()) mainWindow().setPrompt(Msg[msg::SelectRelationshipFromList]);
    DialogBase::mouseMoveEvent(event);
}
