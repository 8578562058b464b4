#pragma once
// A bare main window that stands in for the start-up window until that
// window exists.

// Shows the window (modeless) and returns true.
bool showBootWindow();
