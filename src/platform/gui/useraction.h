#pragma once
// What the user does, one command at a time. A key press, a hot key or a
// click starts a new command, unless it answers a message box
// (MessageBoxesOpen) or is the same press delivered once more inside the
// window it was pressed in (the window first, then the widget beneath it).
// A press inside a window that a command opened (the person editor opened by
// Enter, a list opened by a button of the editor) is a command of its own;
// a release belongs to the command of its press. The application sees every
// press before any event filter does (ProgramApplication::notify), so no
// filter that acts on a key first can make the key part of the command
// before it.
//
// A command tells a failure once. A failure is known by what failed, as its
// message names it (the file, the record and the reason): a road's stop
// shows a failed read unless the command has told it already
// (ShowFileFailure); a window that only shows a person says each failed
// read once in a command, in the same words, and nothing of a failure told
// since the first window now open over the main window opened, however many
// presses ago, nor of one the command is about to tell once what it does
// first has run (MainWindow::personRecordUnreadable). A failure not told
// yet, another record's, is told. The boxes a command opens, and the keys
// that answer them, are the same command.

#include <QApplication>
#include <QString>

class ProgramApplication : public QApplication {
public:
    ProgramApplication(int& argc, char** argv) : QApplication(argc, argv) {}
    bool notify(QObject* receiver, QEvent* event) override;
};

namespace useraction {
// Notes that the command under way tells failure (the words that name what
// failed); false when the command has told that failure already, and
// nothing is to be shown again.
bool firstTelling(const QString& failure);
// failure was told since the first window now open over the main window
// opened, or by the command under way when none is open.
bool toldInWindows(const QString& failure);
// Notes that the command under way tells failure once what it does first
// (a redraw that reads the record again) has run.
void noteAboutToTell(const QString& failure);
// The command under way is about to tell failure.
bool aboutToTell(const QString& failure);
// Forgets the commands before, as a new run would (tests).
void reset();
}  // namespace useraction
