// The dates of GEDCOM files, as other programs write them, made to fit the
// family's 12-character date fields: what is stored, and what the family's
// own date readers (the age texts, the full-date reader of the order checks,
// the time line) read back from it.

#include <gtest/gtest.h>

#include "database/dates.h"
#include "gedcom/geddates.h"
#include "platform/core/clock.h"
#include "platform/core/dateparse.h"
#include "platform/core/text.h"
#include "print/charts/timeline.h"

namespace geddates_test {

constexpr int kDateWidth = 12;

struct Case {
    const char* written;  // the DATE line's value
    const char* stored;
    // What the date says, as the readers must read it back from what is
    // stored: the year an age is counted from (0: the date names none that
    // the readers can use, as for a year before Christ, and then they must
    // read none), and the exact day, "yyyymmdd", for a date without a
    // qualifier ("": not an exact day).
    int year;
    const char* day;
    bool shortened;  // something the file said is left out
};

// From the files of other programs: the GEDCOM test files and sample
// exports, and real family files.
const Case kCases[] = {
    // Dates that fit and read right stay as written.
    {"12 JAN 1850", "12 JAN 1850", 1850, "18500112", false},
    {"ABT 1930", "ABT 1930", 1930, "", false},
    {"abt. 1850", "abt. 1850", 1850, "", false},
    {"by 1850", "by 1850", 1850, "", false},
    {"BEF 1828", "BEF 1828", 1828, "", false},
    {"Summer 1537", "Summer 1537", 1537, "", false},
    {"   AFT 1726", "AFT 1726", 1726, "", false},
    // Qualifiers with a period or as words, in any letter case.
    {"AFT. FEB 1922", "AFT FEB 1922", 1922, "", false},
    {"BEF. 3 MAR 1201", "BEF MAR 1201", 1201, "", true},
    {"Abt. 15 Jan 1850", "ABT Jan 1850", 1850, "", true},
    {"ABOUT 5 MAY 1850", "ABT MAY 1850", 1850, "", true},
    {"circa 1 JAN 1700", "ABT JAN 1700", 1700, "", true},
    {"c. 12 Sep 1750/51", "ABT Sep 1750", 1750, "", true},
    {"Est. 1 Jun 1801", "EST Jun 1801", 1801, "", true},
    {"CAL 31 DEC 1997", "CAL DEC 1997", 1997, "", true},
    {"soon bef. 12 MAR 1850", "BEF MAR 1850", 1850, "", true},
    {"by 3 March 1850", "BEF MAR 1850", 1850, "", true},
    {"after 7 September 1533", "AFT SEP 1533", 1533, "", true},
    {"BEF    OCT 1382", "BEF OCT 1382", 1382, "", false},
    {"ABT    1103/1105", "ABT 1103", 1103, "", true},
    // Ranges and periods keep their first date.
    {"BET. 1831 AND 1835", "AFT 1831", 1831, "", true},
    {"BET 1794 AND 1796", "AFT 1794", 1794, "", true},
    {"BET Nov 1485 AND 8 Feb 1485/6", "AFT Nov 1485", 1485, "", true},
    {"FROM 1 JAN 1980 TO 1 FEB 1982", "FROM 1980", 1980, "", true},
    {"from 1900 to 1905", "FROM 1900", 1900, "", true},
    {"FROM 28 Jun 1483 TO 1 Feb 1513/4", "FROM 1483", 1483, "", true},
    {"FROM 22 Apr 509", "FROM Apr 509", 509, "", true},
    {"TO 31 DEC 1997", "TO DEC 1997", 1997, "", true},
    {"INT 31 DEC 1997 (12/31/97)", "INT DEC 1997", 1997, "", true},
    {"INT 1995 (from estimated age)", "INT 1995", 1995, "", true},
    // Of alternatives the first counts; an era stays; short years are years.
    {"abt 1148 or 55", "ABT 1148", 1148, "", true},
    {"abt. 56 (or 171?)", "ABT 56", 0, "", true},
    {"abt. 952 BC (or abt. 736 BC)", "ABT 952 B.C.", 0, "", true},
    {"952 BC", "952 B.C.", 0, "", false},
    {"5 AUG 1100 B.C.", "1100 B.C.", 0, "", true},
    {"5 MAY 0005 B.C.", "0005 B.C.", 0, "", true},
    {"5 JAN 56", "5 JAN 0056", 56, "00560105", false},
    // A question mark makes the date uncertain.
    {"1908 ?", "ABT 1908", 1908, "", false},
    // Dual years: the first year, which the age texts read.
    {"12 FEB 1654/55", "12 FEB 1654", 1654, "16540212", true},
    {"\t1733/34", "1733", 1733, "", true},
    {"JAN 1652/53", "JAN 1652", 1652, "", true},
    {"1 APR 1872/73", "1 APR 1872", 1872, "18720401", true},
    {"Mar 1527/1528", "Mar 1527", 1527, "", true},
    {"12 SEPTEMBER 1850", "12 SEP 1850", 1850, "18500912", false},
    {"@#DJULIAN@ 15 JAN 1700", "15 JAN 1700", 1700, "17000115", true},
    {"@#DGREGORIAN@ 31 DEC 1997", "31 DEC 1997", 1997, "19971231", false},
    // Date phrases: uncertain, about their first date unless they say more.
    {"(Soon after 26 August 1467)", "AFT AUG 1467", 1467, "", true},
    {"(Perhaps after 25 September 1505)", "AFT SEP 1505", 1505, "", true},
    {"(Probably about 1470)", "ABT 1470", 1470, "", true},
    {"(Early in May 1533)", "ABT May 1533", 1533, "", true},
    {"(Early 1553)", "ABT 1553", 1553, "", true},
    {"(Possibly 13 May 1502 - Jan/Mar 1503/4)", "ABT May 1502", 1502, "", true},
    // Nothing that fits keeps the meaning: the date is unknown.
    {"(No idea of the date)", "? ??? ????", 0, "", true},
    {"INT 2 TVT 5758 (interpreted Hebrew date)", "? ??? ????", 0, "", true},
    {"@#DHEBREW@ 2 TVT 5758", "? ??? ????", 0, "", true},
};

TEST(GedcomDates, RealDatesFitTheFieldAndReadBackWithTheirMeaning) {
    sysclock::setFixedNow(QDateTime(QDate(2020, 6, 1), QTime(12, 0)));
    dateparse::setOrder(dateparse::Order::DayMonthYear);
    for (const Case& c : kCases) {
        const std::string what = c.written;
        const geddates::FittedDate fitted = geddates::FitDate(QString::fromUtf8(c.written), kDateWidth);
        EXPECT_EQ(fitted.text, QString::fromUtf8(c.stored)) << what;
        EXPECT_LE(fitted.text.size(), kDateWidth) << what;
        EXPECT_EQ(fitted.shortened, c.shortened) << what;

        // Read back as the family reads its dates.
        const QString stored = FixedWidth(fitted.text, kDateWidth);
        const QString day = QString::fromUtf8(c.day);
        EXPECT_EQ(TimeLineDateKey(stored), day) << what;
        // The full-date reader takes no year below 100 written with four
        // digits; it must never read another day.
        const std::optional<QDate> full = dateparse::parse(Trim(stored));
        if (full || c.year >= 100) {
            EXPECT_EQ(full ? full->toString(QStringLiteral("yyyyMMdd")) : QString(), day) << what;
        }
        if (!day.isEmpty()) continue;
        // An age counted from the date to a full date, and to today.
        const QString toDeath = AgeText(stored, QStringLiteral("31 Dec 2000"));
        const QString toToday = AgeText(stored, QString());
        if (c.year > 0) {
            EXPECT_EQ(toDeath, QString::number(2000 - c.year) + QStringLiteral(" (approx.)")) << what;
            EXPECT_EQ(toToday, QString::number(2020 - c.year) + QStringLiteral(" (approx.)")) << what;
        } else {
            EXPECT_FALSE(toDeath.contains(QStringLiteral("approx"))) << what << " " << toDeath.toStdString();
            EXPECT_FALSE(toToday.contains(QStringLiteral("approx"))) << what << " " << toToday.toStdString();
        }
    }
    dateparse::clearOrder();
}

// Tabs and other control characters, which other programs warn about, are
// blanks between the words of a date.
TEST(GedcomDates, ControlCharactersAreBlanks) {
    EXPECT_EQ(geddates::FitDate(QStringLiteral("1\tJAN\x01"
                                               "1900"),
                                kDateWidth)
                  .text,
              QStringLiteral("1 JAN 1900"));
    EXPECT_EQ(geddates::FitDate(QStringLiteral("\t\r"), kDateWidth).text, QString());
    EXPECT_EQ(geddates::FitDate(QStringLiteral("Unknown\t"), kDateWidth).text, QStringLiteral("Unknown"));
}

}  // namespace geddates_test
