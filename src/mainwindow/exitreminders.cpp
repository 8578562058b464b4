/*
 * Decides the reminders shown on closing from plain numbers, so that each rule is a pure function
 * of today's date and the stored settings. FirstBackupReminder picks the first reminder, and
 * EveryChangeReminderFollows is the rule that can still apply after it. BackupDateText only
 * formats a stored date for display.
 */
#include "mainwindow/exitreminders.h"

#include "platform/core/text.h"

namespace {

constexpr int kReleaseDate = 20041010;
constexpr int kOldAfter = 30200;

// A stored date that is no number counts as 0.
int storedNumber(const QString& text) {
    const double v = Val(text);
    // Anything that is not a positive number of at most eight digits counts as 0.
    if (v <= 0 || v > 99999999) return 0;
    return static_cast<int>(v);
}

}  // namespace

int DateNumber(const QDate& date) {
    return date.year() * 10000 + date.month() * 100 + date.day();
}

bool OldVersionReminderDue(const QDate& today, int askUpdate) {
    return DateNumber(today) - kReleaseDate > kOldAfter && askUpdate == 0;
}

BackupReminder FirstBackupReminder(const QDate& today, const BackupReminderFacts& facts) {
    // With no backup recorded and nobody recorded there is nothing to remind about yet. Only the
    // every-change rule can still apply, because an empty lastBackup blocks the periodic test
    // below.
    if (facts.lastBackup.isEmpty() && facts.personCount >= 1) return BackupReminder::FirstTime;
    const int gap = DateNumber(today) - storedNumber(facts.lastBackup);
    // Across a month boundary the gap is at least 70 (the 31st of one month to the 1st of the
    // next), so any change of month passes the 30 test.
    if (gap > 30 && !facts.lastBackup.isEmpty() && facts.lastBackup != QStringLiteral("No"))
        return BackupReminder::Every30;
    if (EveryChangeReminderFollows(facts)) return BackupReminder::EveryChange;
    return BackupReminder::None;
}

bool EveryChangeReminderFollows(const BackupReminderFacts& facts) {
    return facts.remind == 1 && !facts.unchangedSinceBackup;
}

QString BackupDateText(const QString& stored) {
    const QString t = Trim(stored);
    // The text must be exactly eight digits that form a valid date; anything else is returned
    // untrimmed.
    if (t.size() != 8) return stored;
    bool ok = false;
    t.toInt(&ok);
    if (!ok) return stored;
    const QDate d(t.left(4).toInt(), t.mid(4, 2).toInt(), t.mid(6, 2).toInt());
    if (!d.isValid()) return stored;
    static const char* const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    return t.mid(6, 2) + u' ' + QLatin1String(months[d.month() - 1]) + u' ' + t.left(4);
}
