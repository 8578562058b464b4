/*
 * Table-driven checks of the exit reminders' plain functions: whether the old-version reminder is
 * due, which backup reminder comes first from today's date and the stored facts, when the
 * every-change reminder follows the first-time question, and how a stored yyyymmdd text becomes a
 * shown date.
 */
#include <gtest/gtest.h>

#include "mainwindow/exitreminders.h"

namespace {

QDate day(int y, int m, int d) {
    return QDate(y, m, d);
}

// Dates are compared as yyyymmdd numbers: 20071210 - 20041010 = 30200 is not yet due, while
// 20071211 gives 30201 and is. A nonzero askUpdate keeps it off even years later.
TEST(OldVersionReminder, DueOnlyAfterTheYyyymmddGapAndWhileAsked) {
    struct Case {
        QDate today;
        int askUpdate;
        bool due;
    } cases[] = {
        {day(2007, 12, 10), 0, false},  // exactly 30200 after 20041010
        {day(2007, 12, 11), 0, true},  {day(2024, 6, 15), 0, true},
        {day(2024, 6, 15), 1, false},  {day(2004, 10, 10), 0, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(OldVersionReminderDue(c.today, c.askUpdate), c.due) << c.today.toString().toStdString();
}

// Gaps are yyyymmdd differences too: 20240331 - 20240301 = 30 is not due, while 20240401 -
// 20240301 = 100 is, and then the periodic reminder wins over the every-change one. A stored "No"
// drops the periodic branch, and unreadable text counts as 0, which makes the periodic reminder
// due.
TEST(BackupReminders, ChoosesTheBranchFromTodayAndTheSettings) {
    struct Case {
        const char* label;
        QDate today;
        BackupReminderFacts facts;
        BackupReminder expected;
    } cases[] = {
        {"first time with persons", day(2024, 3, 31), {"", 3, 0, true}, BackupReminder::FirstTime},
        {"no record, empty family, remind 1 after changes",
         day(2024, 3, 31),
         {"", 0, 1, false},
         BackupReminder::EveryChange},
        {"no record, empty family, nothing changed",
         day(2024, 3, 31),
         {"", 0, 1, true},
         BackupReminder::None},
        {"30 by yyyymmdd is not due", day(2024, 3, 31), {"20240301", 3, 0, true}, BackupReminder::None},
        {"1 April is 100 later", day(2024, 4, 1), {"20240301", 3, 0, true}, BackupReminder::Every30},
        {"periodic wins over remind", day(2024, 4, 1), {"20240301", 3, 1, false}, BackupReminder::Every30},
        {"recent backup, remind after changes",
         day(2024, 3, 5),
         {"20240301", 3, 1, false},
         BackupReminder::EveryChange},
        {"No stops the periodic one", day(2030, 1, 1), {"No", 3, 1, false}, BackupReminder::EveryChange},
        {"No and nothing changed", day(2030, 1, 1), {"No", 3, 1, true}, BackupReminder::None},
        {"a stored text that is no number counts as 0",
         day(2024, 3, 31),
         {"junk", 3, 0, true},
         BackupReminder::Every30},
    };
    for (const Case& c : cases) EXPECT_EQ(FirstBackupReminder(c.today, c.facts), c.expected) << c.label;
}

TEST(BackupReminders, EveryChangeFollowsTheFirstTimeQuestionOnlyAfterChangesWithRemindOn) {
    EXPECT_TRUE(EveryChangeReminderFollows({"", 3, 1, false}));
    EXPECT_FALSE(EveryChangeReminderFollows({"", 3, 1, true}));
    EXPECT_FALSE(EveryChangeReminderFollows({"", 3, 0, false}));
}

TEST(BackupReminders, DateTextOfTheStoredDate) {
    EXPECT_EQ(BackupDateText("20240301"), "01 Mar 2024");
    EXPECT_EQ(BackupDateText("19991231"), "31 Dec 1999");
    EXPECT_EQ(BackupDateText("20241301"), "20241301");  // no such month: shown as stored
    EXPECT_EQ(BackupDateText("No"), "No");
    // DateNumber packs a date as year * 10000 + month * 100 + day, the form the gaps above are
    // taken in.
    EXPECT_EQ(DateNumber(day(2007, 12, 11)), 20071211);
}

}  // namespace
