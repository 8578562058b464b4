#pragma once
// The per-test time limit inside a test executable. ctest runs each
// executable in a few shards, so its own time-out covers many tests; this
// listener stops the process when one test runs over its limit and names
// that test, so that a window nobody answers shows where it hangs.

#include <chrono>

#include <gtest/gtest.h>

namespace testenv {
// A listener that aborts the process when a test runs longer than limit.
::testing::TestEventListener* makeWatchdog(std::chrono::seconds limit);
}  // namespace testenv
