#include "support/modal.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>

namespace testmodal {

namespace {

QString describe(QWidget* w) {
    return QString::fromLatin1(w->metaObject()->className()) + QStringLiteral(" \"") + w->objectName() +
           QStringLiteral("\" (") + w->windowTitle() + QStringLiteral(")");
}

void forceClose(QWidget* w) {
    if (auto* d = qobject_cast<QDialog*>(w))
        d->done(QDialog::Rejected);
    else
        w->hide();
}

}  // namespace

ModalScript& ModalScript::onNamed(const QString& objectName, std::function<void(QWidget*)> act) {
    m_steps.append(
        Step{objectName, std::move(act), [objectName](QWidget* w) { return w->objectName() == objectName; }});
    return *this;
}

void ModalScript::poll() {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || !modal->isVisible()) return;
    // A window whose step is still acting (it opened this loop) is left alone.
    if (m_running.contains(modal)) return;
    if (m_handled.contains(modal)) {
        // Its step ran and returned, yet it is still open: nobody will close it.
        ADD_FAILURE() << "Modal window still open after its step: " << describe(modal).toStdString();
        forceClose(modal);
        return;
    }
    if (m_next >= m_steps.size() || !m_steps[m_next].matches(modal)) {
        ADD_FAILURE() << "Unexpected modal window: " << describe(modal).toStdString()
                      << (m_next < m_steps.size() ? " while waiting for " + m_steps[m_next].what.toStdString()
                                                  : std::string(" after the last step"));
        forceClose(modal);
        return;
    }
    m_handled.append(modal);
    // A window of the next step may be made where this one was destroyed:
    // once gone, it is no longer "handled".
    QObject::connect(modal, &QObject::destroyed, &m_lifetime, [this, modal] { m_handled.removeAll(modal); });
    const QPointer<QWidget> guard(modal);
    const Step step = m_steps[m_next++];
    m_running.append(modal);
    step.act(modal);
    m_running.removeAll(modal);
    // A step that leaves its window open fails at the next poll; one whose
    // window closed is done with it.
    if (!guard || !guard->isVisible()) m_handled.removeAll(modal);
}

void ModalScript::run(const std::function<void()>& open, int timeoutMs) {
    // Each poll arms the next one before it acts, as a timer of its own: a
    // step that opens a further window runs that window's loop inside the
    // step, and only a new timer fires there.
    QObject context;
    QElapsedTimer waiting;
    waiting.start();
    std::function<void()> tick = [&] {
        QTimer::singleShot(5, &context, tick);
        const int before = m_next;
        poll();
        if (m_next != before) waiting.restart();
        if (waiting.elapsed() > timeoutMs) {
            waiting.restart();
            QWidget* modal = QApplication::activeModalWidget();
            if (modal && !m_running.contains(modal)) {
                ADD_FAILURE() << "Modal window left open: " << describe(modal).toStdString();
                forceClose(modal);
            }
        }
    };
    QTimer::singleShot(5, &context, tick);
    open();
    for (int i = m_next; i < m_steps.size() && !m_allowUnseen; ++i)
        ADD_FAILURE() << "Modal window never appeared: " << m_steps[i].what.toStdString();
    closeModalWindows();
}

void closeModalWindows() {
    for (int i = 0; i < 20; ++i) {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal) return;
        forceClose(modal);
        QApplication::processEvents();
    }
}

}  // namespace testmodal
