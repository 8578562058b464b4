#pragma once
// Test environment shared by all test executables.

#include <QString>

#include <gtest/gtest.h>

class ScriptedMessageService;

namespace testenv {
// Points HOME and the XDG folders at root (created if needed).
void pointHomeAt(const QString& root);
// A listener that resets program state and the scripted services before each test.
::testing::TestEventListener* makeResetListener();
// The scripted message service installed for the running test.
ScriptedMessageService& messages();
}  // namespace testenv
