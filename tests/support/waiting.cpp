/*
 * Waits on a condition by running the Qt event loop. quietlyUntil tests done() before the loop and
 * after each batch of events, and it gives up once a single-shot timer marks the safety net as
 * spent. until wraps it and adds a test failure that names what was awaited.
 */
#include "support/waiting.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

namespace testwait {

bool quietlyUntil(const std::function<bool()>& done, std::chrono::milliseconds safetyNet) {
    // A condition that already holds returns at once, without starting the timer or touching the
    // event loop.
    if (done()) return true;
    bool late = false;
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, [&late] { late = true; });
    deadline.start(safetyNet);
    while (!done()) {
        // late can only turn true while processEvents handles the timer's event, so the check that
        // follows each turn sees it.
        if (late) return false;
        // Sleeps until an event comes (the deadline's own at the latest),
        // then handles what has come.
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
    return true;
}

bool until(const std::function<bool()>& done, const char* what, std::chrono::milliseconds safetyNet) {
    if (quietlyUntil(done, safetyNet)) return true;
    ADD_FAILURE() << "Still waiting for " << what << " after " << safetyNet.count() << " ms";
    return false;
}

}  // namespace testwait
