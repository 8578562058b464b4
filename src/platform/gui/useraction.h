#pragma once
// What the user does, one command at a time. A key press, a hot key or a
// click starts a new command, unless it comes while another key or click is
// still being handled (the same press delivered to the widget beneath its
// window, or a key or click in a window the command opened) or answers a
// message box (MessageBoxesOpen). The application sees every press before
// any event filter does (ProgramApplication::notify), so no filter that acts
// on a key first can make the key part of the command before it.
//
// A command tells a record it could not read once: a road's stop shows its
// message and marks it told (ShowFileFailure), and a window that only shows
// a person then adds nothing (MainWindow::personRecordUnreadable); the
// boxes a command opens, and the keys that answer them, are the same
// command.

#include <QApplication>

class ProgramApplication : public QApplication {
public:
    ProgramApplication(int& argc, char** argv) : QApplication(argc, argv) {}
    bool notify(QObject* receiver, QEvent* event) override;
};

namespace useraction {
// The command under way has told the user that a record could not be read.
bool readFailureTold();
void noteReadFailureTold();
// Forgets the commands before, as a new run would (tests).
void reset();
}  // namespace useraction
