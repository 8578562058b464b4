#pragma once
// Test environment shared by all test executables.

#include <QString>

#include <gtest/gtest.h>

#include <ostream>

#include <QList>

struct MessageRequest;
class ScriptedMessageService;
class ScriptedDialogService;
class RecordingHelpService;

namespace testenv {
// Points HOME and the XDG folders at root (created if needed).
void pointHomeAt(const QString& root);
// A listener that resets program state, the other modules' state and the
// scripted services before each test.
::testing::TestEventListener* makeResetListener();
// The scripted message service installed for the running test.
ScriptedMessageService& messages();
// The scripted dialog service (open, save, print, font, colour, folder).
ScriptedDialogService& dialogs();
// The help service: the help-context numbers asked for.
RecordingHelpService& help();
// Puts back what modules outside the program-wide state keep: the message
// table, the name-fitting measurer, the main-window hooks, the disk access,
// the fixed clock and date order, then the window seams of the installed
// WindowReset (the hint line, the main-window entry, the dialog host, the
// busy pointer).
void resetModuleState();
// What a window test program adds to the reset before each test. The layers
// without windows cannot name these, so the window main installs them.
struct WindowReset {
    void (*closeLeftWindows)() = nullptr;  // before the program state is reset
    void (*resetSeams)() = nullptr;        // with the module state
};
void setWindowReset(WindowReset reset);
// Installs the strict scripted message and dialog services and the
// recording help service, emptied.
void installScriptedServices();
// Fails the running test with the problem's text.
void failTest(const QString& problem);
// Fails the running test for every scripted answer it left unused, then drops
// them; the reset listener calls it at the end of every test.
void checkScriptsUsed();
// The message requests of the running test, in order.
const QList<MessageRequest>& asked();
}  // namespace testenv

// Failures show texts as text, not as lists of characters.
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}
