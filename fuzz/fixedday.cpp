// Linked into every fuzz target. A repeatable run (scripts/fuzz --seed)
// names its day in TORVAK_FUZZ_TODAY (yyyy-mm-dd): what the date readers
// call later than today, and the ages they count, then do not change with
// the day the run is made, so that the same sources give the same answer on
// any day. Without it the targets see the system's clock.

#include <cstdio>
#include <cstdlib>

#include <QDateTime>
#include <QString>

#include "platform/core/clock.h"

// libFuzzer calls it once, before the first input (after every static
// object, the clock's own among them, is made).
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    const char* day = std::getenv("TORVAK_FUZZ_TODAY");
    if (!day || !*day) return 0;
    const QDate date = QDate::fromString(QString::fromLatin1(day), Qt::ISODate);
    if (!date.isValid()) {
        std::fprintf(stderr, "TORVAK_FUZZ_TODAY=%s is not a day written yyyy-mm-dd\n", day);
        std::exit(2);
    }
    sysclock::setFixedNow(QDateTime(date, QTime(12, 0)));
    return 0;
}
