#include "support/modal.h"

#include <gtest/gtest.h>

#include <chrono>

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QTimer>

#include "support/waiting.h"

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

QEvent::Type lookEvent() {
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

}  // namespace

// Sees every window shown or hidden while the script runs and queues a look
// at the active modal window for each. The look is queued at low priority:
// events the window queued while showing (a conversion, a reminder, a
// focus change) are delivered before it, as they come before the user's
// first press on the screen.
class ModalScript::Watcher : public QObject {
public:
    explicit Watcher(ModalScript& script) : m_script(script) {}

    void start() {
        m_on = true;
        qApp->installEventFilter(this);
    }
    void stop() {
        m_on = false;
        qApp->removeEventFilter(this);
    }
    void post() { QCoreApplication::postEvent(this, new QEvent(lookEvent()), Qt::LowEventPriority); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if ((event->type() == QEvent::Show || event->type() == QEvent::Hide) && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->isWindow())
            post();
        return false;
    }

    bool event(QEvent* event) override {
        if (event->type() != lookEvent()) return QObject::event(event);
        if (m_on) m_script.look();
        return true;
    }

private:
    ModalScript& m_script;
    bool m_on = false;
};

ModalScript::ModalScript() : m_watcher(std::make_unique<Watcher>(*this)) {}

ModalScript::~ModalScript() = default;

ModalScript& ModalScript::onNamed(const QString& objectName, std::function<void(QWidget*)> act) {
    m_steps.append(Step{
        objectName, std::move(act), [objectName](QWidget* w) { return w->objectName() == objectName; }, {}});
    return *this;
}

ModalScript& ModalScript::leaveAlone(QWidget* window) {
    m_leftAlone.append(QPointer<QWidget>(window));
    return *this;
}

bool ModalScript::isLeftAlone(QWidget* w) const {
    for (const QPointer<QWidget>& p : m_leftAlone)
        if (p == w) return true;
    return false;
}

void ModalScript::lookSoon() {
    m_watcher->post();
}

void ModalScript::look() {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || !modal->isVisible()) return;
    // A window whose step is still acting (it opened this loop) is left alone,
    // and so is one the test drives itself.
    if (m_running.contains(modal) || isLeftAlone(modal)) return;
    if (m_handled.contains(modal)) {
        // Its step ran and returned, and what it queued has run, yet it is
        // still open: nobody will close it.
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
    if (m_steps[m_next].ready && !m_steps[m_next].ready(modal)) {
        lookSoon();
        return;
    }
    m_handled.append(modal);
    // A window of the next step may be made where this one was destroyed:
    // once gone, it is no longer "handled".
    QObject::connect(modal, &QObject::destroyed, m_watcher.get(),
                     [this, modal] { m_handled.removeAll(modal); });
    const QPointer<QWidget> guard(modal);
    const Step step = m_steps[m_next++];
    m_running.append(modal);
    step.act(modal);
    m_running.removeAll(modal);
    if (guard && guard->isVisible()) {
        // The step may have queued the press that closes it; once that has
        // run, a window still open fails.
        lookSoon();
    } else {
        m_handled.removeAll(modal);
    }
}

void ModalScript::run(const std::function<void()>& open, int waitMs) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible()) leaveAlone(w);
    m_watcher->start();
    // Only a safety net: a look now and then finds a window whose showing
    // went unseen; every window is met by the look its showing queued.
    QTimer safetyNet;
    QObject::connect(&safetyNet, &QTimer::timeout, m_watcher.get(), [this] { lookSoon(); });
    safetyNet.start(waitMs);
    open();
    // A window may still be on its way (queued by the last one to close).
    // A script that allows unanswered steps waits for none of them: its road
    // may have stopped anywhere, so only what is already queued is let run.
    if (m_allowUnseen)
        QCoreApplication::processEvents();
    else
        testwait::quietlyUntil([this] { return m_next >= m_steps.size(); }, std::chrono::milliseconds(waitMs));
    safetyNet.stop();
    m_watcher->stop();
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
