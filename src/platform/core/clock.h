#pragma once
// The program's clock. Everything that asks for today or now comes here, so
// that tests can fix the date.

#include <QDateTime>

namespace sysclock {
QDateTime now();
QDate today();
// Fixes now() until clearFixedNow(); the fixed time does not advance.
void setFixedNow(const QDateTime& when);
void clearFixedNow();
// Milliseconds on a monotonic clock, for waits and timeouts.
qint64 monotonicMs();
}  // namespace sysclock
