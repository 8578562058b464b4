#pragma once
// Test environment shared by all test executables.

#include <QString>

#include <gtest/gtest.h>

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
// table, the name-fitting measurer, the main-window hooks, the dialog host,
// the busy pointer, the fixed clock and date order. Every hook or seam a
// window installs is emptied here too.
void resetModuleState();
// Installs the strict scripted message and dialog services and the
// recording help service, emptied.
void installScriptedServices();
// Fails the running test with the problem's text.
void failTest(const QString& problem);
// Fails the running test for every scripted answer it left unused, then drops
// them; the reset listener calls it at the end of every test.
void checkScriptsUsed();
}  // namespace testenv
