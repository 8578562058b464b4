#pragma once
// Waiting for something the event loop brings about (a timer of the
// program's, a window's queued work), for a condition and never for a
// time. The loop sleeps until an event comes and looks at the condition
// after each turn, so a busy machine only makes the wait longer. The
// deadline is a safety net that turns a condition never met into a failure
// naming it instead of a hang; it is far above any wait the tests expect.

#include <chrono>
#include <functional>

namespace testwait {

constexpr std::chrono::milliseconds kSafetyNet{60000};

// Runs the event loop until done() holds; true then. When the safety net
// runs out first, the running test fails naming what and false is returned.
bool until(const std::function<bool()>& done, const char* what,
           std::chrono::milliseconds safetyNet = kSafetyNet);

// The same without the failure: false when the safety net ran out.
bool quietlyUntil(const std::function<bool()>& done, std::chrono::milliseconds safetyNet = kSafetyNet);

}  // namespace testwait
