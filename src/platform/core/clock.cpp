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
    return now().date();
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
