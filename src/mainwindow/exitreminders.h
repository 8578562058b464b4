#pragma once
// The reminders shown while the main window closes, as rules of today's date
// and the stored settings, so that they can be checked for any day.
//
// Dates are compared as yyyymmdd numbers, not as day counts: 1 March to
// 31 March is 30, 1 March to 1 April is 100.

#include <QDate>
#include <QString>

// Today's date as the number yyyymmdd.
int DateNumber(const QDate& date);

// The old-version reminder is due more than 30200 (as yyyymmdd numbers) after
// the release date 10 October 2004, unless [Configure] AskUpdate says not to.
bool OldVersionReminderDue(const QDate& today, int askUpdate);

enum class BackupReminder {
    None,
    FirstTime,    // no backup was ever recorded
    Every30,      // the last backup is more than 30 "days" old
    EveryChange,  // [Backup] Remind 1 and changes since the last backup
};

struct BackupReminderFacts {
    QString lastBackup;  // [Backup] LastBackup as stored: yyyymmdd, "No" or empty
    int personCount = 0;
    int remind = 0;  // [Backup] Remind
    bool unchangedSinceBackup = true;
};

// Which reminder closing starts with.
BackupReminder FirstBackupReminder(const QDate& today, const BackupReminderFacts& facts);
// After the first-time question the periodic one cannot apply (nothing was
// recorded before); only the every-change reminder may still follow.
bool EveryChangeReminderFollows(const BackupReminderFacts& facts);

// A stored yyyymmdd date as "dd Mmm yyyy"; a text that is no such date is
// shown as it is.
QString BackupDateText(const QString& stored);
