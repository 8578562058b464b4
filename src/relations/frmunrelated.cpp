/*
 * Shows the short notice that a person was added as unrelated. ShowUnrelated does nothing after an
 * earlier failed write and holds a RoadGuard while the notice lives. Form_Load, run before
 * showing, starts a family with the new person as its child while the road's role is Unrelated. If
 * that write fails, the notice closes unseen. Every close goes through done, so Form_Unload's
 * cleanup runs once and selects the new person.
 */
#include "relations/frmunrelated.h"

#include <QFont>
#include <QFrame>
#include <QLabel>
#include <QTimer>

#include "database/hooks.h"
#include "database/messages.h"
#include "database/newconct.h"
#include "database/roadguard.h"
#include "database/vars.h"
#include "platform/core/text.h"
#include "relations/relations.h"
#include "windowhelpers/windowhelpers.h"

void ShowUnrelated(const PersonRecord& added) {
    // After a failed write the road goes no further.
    if (RoadGuard::failed()) return;
    // Lives until the function returns, covering both the write in Form_Load and the modal notice.
    RoadGuard road;
    frmUnrelated notice(added);
    notice.Form_Load();
    // The notice says the person was added: never after a failed write.
    if (RoadGuard::failed()) {
        notice.done(QDialog::Rejected);
        return;
    }
    notice.showModal();
}

// The single-shot timer closes the notice as Accepted; it is started in Form_Load, not here.
frmUnrelated::frmUnrelated(const PersonRecord& added, int intervalMs, QWidget* parent)
    : DialogBase(QStringLiteral("frmUnrelated"), parent), m_added(added) {
    setFormSize(4800, 1800);
    const QFont font = DialogFont();
    setFont(font);
    setWindowTitle(QStringLiteral("Torvak Family Tree"));

    m_frame1 = makeFrame(QStringLiteral("Frame1"), 120, 60, 4470, 1185);
    m_label1 = makeLabel(QStringLiteral("Label1"), QString(), 120, 240, 4230, 300, m_frame1);
    m_label2 = makeLabel(QStringLiteral("Label2"), QStringLiteral("has been added to the records."), 120, 660,
                         4230, 300, m_frame1);
    QFont bold = font;
    bold.setBold(true);
    m_label1->setFont(bold);
    for (QLabel* l : {m_label1, m_label2}) l->setAlignment(Qt::AlignCenter);

    m_timer1 = new QTimer(this);
    m_timer1->setObjectName(QStringLiteral("Timer1"));
    m_timer1->setSingleShot(true);
    m_timer1->setInterval(intervalMs);
    connect(m_timer1, &QTimer::timeout, this, [this] { done(Accepted); });
}

void frmUnrelated::Form_Load() {
    setCentreOnShow(true);
    // Only a road still in the Unrelated role gets the new family.
    if (CurrentRoad.is(RelativeRole::Unrelated)) StartFamilyWithChild(m_added.PerNum);
    m_timer1->start();
    m_label1->setText(Trim(m_added.GivenNames) + QLatin1Char(' ') + Trim(m_added.FamName));
    m_label2->setText(Msg[msg::AddedAsUnrelated]);
}

void frmUnrelated::showEvent(QShowEvent* event) {
    DialogBase::showEvent(event);
    Form_Activate();
}

void frmUnrelated::Form_Activate() {
    // Sets the label again on each show.
    m_label1->setText(Trim(m_added.GivenNames) + QLatin1Char(' ') + Trim(m_added.FamName));
}

void frmUnrelated::done(int result) {
    Form_Unload();
    DialogBase::done(result);
}

// However the notice goes, by its timer or its close box, the new person is
// the one the main window shows next.
void frmUnrelated::Form_Unload() {
    // The timer close and any later done both reach here; the flag keeps the cleanup to one run.
    if (m_unloaded) return;
    m_unloaded = true;
    // Stopped first, so the timer cannot fire into a notice that is already closing.
    m_timer1->stop();
    Config.CurrentPerson = m_added.PerNum;
    CurrentRoad.stopConnecting();
    // The role is cleared only if it is still Unrelated.
    if (CurrentRoad.role == RelativeRole::Unrelated) CurrentRoad.clearRole();
    mainWindow().setWindowEnabled(true);
    mainWindow().updateMainWindow();
}
