/*
 * Tells, for a timer's length, that a person was added as unrelated, and then selects that person
 * on the main window. ShowUnrelatedNotice loads the notice, which starts its single-shot timer,
 * and then shows it modally, or ends it at once when the person's own record failed to write. The
 * timer's timeout and every other close pass through done. done selects the added person once,
 * guarded by m_selected, before closing.
 */
#include "relations/unrelatednotice.h"

#include <QFont>
#include <QFrame>
#include <QLabel>
#include <QTimer>

#include "database/hooks.h"
#include "database/messages.h"
#include "database/openfamily.h"
#include "database/relationshipchanges.h"
#include "platform/core/text.h"
#include "relations/relations.h"
#include "windowhelpers/notices.h"
#include "windowhelpers/windowhelpers.h"

void ShowUnrelatedNotice(OpenFamily& family, const PersonRecord& added, const RecordChange& ownRecord) {
    UnrelatedNotice notice(family, added);
    notice.load();
    // The notice says the person was added: never after a failed write.
    if (ownRecord.failed()) {
        // done still runs selectAddedPerson here, so the main window moves to the added person's
        // number even though the notice is never shown.
        notice.done(QDialog::Rejected);
        return;
    }
    notice.showModal();
}

UnrelatedNotice::UnrelatedNotice(OpenFamily& family, const PersonRecord& added, int intervalMs,
                                 QWidget* parent)
    : DialogBase(QStringLiteral("frmUnrelated"), parent), m_family(family), m_added(added) {
    setFormSize(4800, 1800);
    const QFont font = DialogFont();
    setFont(font);
    setWindowTitle(QStringLiteral("Torvak Family Tree"));

    m_frame = makeFrame(QStringLiteral("Frame1"), 120, 60, 4470, 1185);
    m_name = makeLabel(QStringLiteral("Label1"), QString(), 120, 240, 4230, 300, m_frame);
    // This text is replaced by load with the AddedAsUnrelated message.
    m_message = makeLabel(QStringLiteral("Label2"), QStringLiteral("has been added to the records."), 120,
                          660, 4230, 300, m_frame);
    QFont bold = font;
    bold.setBold(true);
    m_name->setFont(bold);
    for (QLabel* l : {m_name, m_message}) l->setAlignment(Qt::AlignCenter);

    m_closeTimer = new QTimer(this);
    m_closeTimer->setObjectName(QStringLiteral("Timer1"));
    m_closeTimer->setSingleShot(true);
    m_closeTimer->setInterval(intervalMs);
    // The default interval of 2000 ms closes the notice as Accepted after two seconds.
    connect(m_closeTimer, &QTimer::timeout, this, [this] { done(Accepted); });
}

void UnrelatedNotice::load() {
    setCentreOnShow(true);
    // The timer starts before the window is shown, so the two seconds include the time it takes to
    // appear.
    m_closeTimer->start();
    showName();
    m_message->setText(Msg[msg::AddedAsUnrelated]);
}

void UnrelatedNotice::showEvent(QShowEvent* event) {
    DialogBase::showEvent(event);
    // The name is set again once the window is on screen, after the base class has handled the
    // show.
    showName();
}

void UnrelatedNotice::showName() {
    m_name->setText(Trim(m_added.GivenNames) + QLatin1Char(' ') + Trim(m_added.FamName));
}

void UnrelatedNotice::done(int result) {
    selectAddedPerson();
    DialogBase::done(result);
}

// However the notice goes, by its timer or its close box, the new person is
// the one the main window shows next.
void UnrelatedNotice::selectAddedPerson() {
    // The timer and the close box can both reach done; only the first one selects.
    if (m_selected) return;
    m_selected = true;
    // Stopped so a timeout arriving after a close cannot call done a second time.
    m_closeTimer->stop();
    m_family.config.CurrentPerson = m_added.PerNum;
    mainWindow().setWindowEnabled(true);
    mainWindow().updateMainWindow();
}
