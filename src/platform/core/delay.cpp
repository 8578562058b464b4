/*
 * Delay runs DelayOn with the monotonic clock and 10 ms sleeps.
 */
#include "platform/core/delay.h"

#include <QThread>

#include "platform/core/clock.h"

void DelayOn(int seconds, const std::function<qint64()>& clockMs, const std::function<void()>& pause) {
    if (seconds < 1) return;
    // Start 4300 ms, 2 seconds: target second 5, so the wait ends at 6000 ms.
    const qint64 target = clockMs() / 1000 + seconds - 1;
    while (clockMs() / 1000 <= target) pause();
}

void Delay(int seconds) {
    DelayOn(
        seconds, [] { return sysclock::monotonicMs(); }, [] { QThread::msleep(10); });
}
