#pragma once
// Drives modal windows in tests. A modal window runs its own event loop, so
// the test cannot act on it after the call that shows it; instead the test
// lists, in order, what to do with each window that will appear, then runs
// the call that opens the first one:
//
//     testmodal::ModalScript script;
//     script.on<RelationshipChooser>([](RelationshipChooser* w) {
//     w->findChild<QPushButton*>("Command10")->click(); }); script.on<PersonEditor>([](PersonEditor* w) { ...
//     w->butCancel()->click(); }); script.run([] { StartAddingPerson(); });
//
// Each step runs once, when a window of its type is the active modal window;
// a step may open further windows, whose steps then run in turn. The test
// fails, never hangs: a modal window that no step expects, or one that is
// still open after its step ran, is closed with a failure naming it, and so is
// a step whose window never appears within the time-out.

#include <functional>

#include <QList>
#include <QString>
#include <QWidget>

namespace testmodal {

class ModalScript {
public:
    template <class W>
    ModalScript& on(std::function<void(W*)> act) {
        m_steps.append(Step{W::staticMetaObject.className(), [act](QWidget* w) { act(qobject_cast<W*>(w)); },
                            [](QWidget* w) { return qobject_cast<W*>(w) != nullptr; }});
        return *this;
    }
    // A window by its object name (for windows of a shared class).
    ModalScript& onNamed(const QString& objectName, std::function<void(QWidget*)> act);

    // Runs open() (which shows the first window and returns when the chain of
    // windows is done) and then checks that every step ran. timeoutMs bounds
    // the wait for each window.
    void run(const std::function<void()>& open, int timeoutMs = 5000);

    // Steps whose window never appears are no failure (a road that may stop
    // anywhere, as on a disk that fills).
    void allowUnanswered() { m_allowUnseen = true; }

    // How many steps ran.
    int done() const { return m_next; }

private:
    struct Step {
        QString what;
        std::function<void(QWidget*)> act;
        std::function<bool(QWidget*)> matches;
    };
    void poll();

    QList<Step> m_steps;
    int m_next = 0;
    bool m_allowUnseen = false;
    QList<QWidget*> m_handled;
    QObject m_lifetime;  // the context of the connections that drop destroyed windows
    QList<QWidget*> m_running;
};

// Closes every modal window still open (after a failure), so that the next
// test starts clean.
void closeModalWindows();

}  // namespace testmodal
