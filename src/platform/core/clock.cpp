#include "platform/core/clock.h"

#include <QElapsedTimer>

namespace sysclock {
namespace {
QDateTime g_fixed;
}

QDateTime now() {
    return g_fixed.isValid() ? g_fixed : QDateTime::currentDateTime();
}
QDate today() {
    if (g_fixed.isValid()) return g_fixed.date();
    // The local date costs a conversion through the time zone to read, and
    // the ages of a list or an import read it for every living person: it
    // is read again once a second at most.
    thread_local QElapsedTimer sinceRead;
    thread_local QDate known;
    if (!sinceRead.isValid() || sinceRead.elapsed() >= 1000) {
        known = QDate::currentDate();
        sinceRead.start();
    }
    return known;
}
void setFixedNow(const QDateTime& when) {
    g_fixed = when;
}
void clearFixedNow() {
    g_fixed = QDateTime();
}

qint64 monotonicMs() {
    static QElapsedTimer timer = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return timer.elapsed();
}
}  // namespace sysclock
