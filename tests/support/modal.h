#pragma once
// Drives modal windows in tests. A modal window runs its own event loop, so
// the test cannot act on it after the call that shows it; instead the test
// lists, in order, what to do with each window that will appear, then runs
// the call that opens the first one:
//
//     testmodal::ModalScript script;
//     script.on<RelationshipChooser>(
//         [](RelationshipChooser* w) { testinput::click(w->relationButton(RelativeRole::Sibling)); });
//     script.on<PersonEditor>([](PersonEditor* w) { testinput::click(w->butCancel()); });
//     script.run([&] { StartAddingPerson(family, view); });
//
// Each step runs once, when a window of its type is the active modal window.
// The script reacts to windows being shown and hidden, never to the clock:
// a window's showing (or the hiding of one above it) queues a look at the
// active modal window behind the events already queued, so a step runs once
// the window's own queued work (what its show event started) has run, in
// whichever loop runs next, however the machine is loaded. A step may open
// further windows, whose steps then run in turn inside it.
//
// The test fails, never hangs: a modal window that no step expects, or one
// that is still open after its step ran, is closed with a failure naming it;
// a step whose window never appears fails when run() ends. Windows already
// open when run() starts are the test's own (it shows them and presses their
// buttons itself): the script leaves them alone, as it does a window handed
// to leaveAlone().

#include <functional>
#include <memory>

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

namespace testmodal {

class ModalScript {
public:
    ModalScript();
    ~ModalScript();
    ModalScript(const ModalScript&) = delete;
    ModalScript& operator=(const ModalScript&) = delete;

    template <class W>
    ModalScript& on(std::function<void(W*)> act) {
        m_steps.append(Step{W::staticMetaObject.className(),
                            [act](QWidget* w) { act(qobject_cast<W*>(w)); },
                            [](QWidget* w) { return qobject_cast<W*>(w) != nullptr; },
                            {}});
        return *this;
    }
    // A step that waits until ready() holds for its window (work the window
    // runs under its own loop, such as building a report, has ended): the
    // look at the window is queued again after each turn of the loop until
    // then.
    template <class W>
    ModalScript& on(std::function<void(W*)> act, std::function<bool(W*)> ready) {
        m_steps.append(Step{W::staticMetaObject.className(), [act](QWidget* w) { act(qobject_cast<W*>(w)); },
                            [](QWidget* w) { return qobject_cast<W*>(w) != nullptr; },
                            [ready](QWidget* w) { return ready(qobject_cast<W*>(w)); }});
        return *this;
    }
    // A window by its object name (for windows of a shared class).
    ModalScript& onNamed(const QString& objectName, std::function<void(QWidget*)> act);

    // A window the test shows and acts on itself while the script runs.
    ModalScript& leaveAlone(QWidget* window);

    // Runs open() (which shows the first window and returns when the chain of
    // windows is done), lets the windows still to come appear, and then checks
    // that every step ran. waitMs is the safety net of that wait: it only
    // ends a script whose window never comes.
    void run(const std::function<void()>& open, int waitMs = 60000);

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
        std::function<bool(QWidget*)> ready;  // none: at once
    };
    class Watcher;
    friend class Watcher;

    // Looks at the active modal window and runs its step, or fails it.
    void look();
    // Queues a look behind the events queued so far.
    void lookSoon();
    bool isLeftAlone(QWidget* w) const;

    QList<Step> m_steps;
    int m_next = 0;
    bool m_allowUnseen = false;
    QList<QWidget*> m_handled;
    QList<QWidget*> m_running;
    QList<QPointer<QWidget>> m_leftAlone;
    std::unique_ptr<Watcher> m_watcher;  // also the context of the connections that drop destroyed windows
};

// Closes every modal window still open (after a failure), so that the next
// test starts clean.
void closeModalWindows();

}  // namespace testmodal
