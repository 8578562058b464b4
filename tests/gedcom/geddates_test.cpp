// The dates of GEDCOM files, as other programs write them, made to fit the
// family's 12-character date fields: what is stored, and what the family's
// own date readers (the age texts, the full-date reader of the order checks,
// the time line) read back from it.

#include <gtest/gtest.h>

#include <limits>

#include "database/dates.h"
#include "gedcom/geddates.h"
#include "platform/core/clock.h"
#include "platform/core/dateparse.h"
#include "platform/core/text.h"
#include "support/strictgedcom.h"

namespace geddates_test {

constexpr int kDateWidth = 12;
// The date names no year the readers can use, and they must read none.
constexpr int kNoYear = std::numeric_limits<int>::min();

using geddates::Fit;
constexpr Fit kWhole = Fit::Whole;
constexpr Fit kShortened = Fit::Shortened;
constexpr Fit kLeftOut = Fit::LeftOut;

struct Case {
    const char* written;  // the DATE line's value
    const char* stored;
    // What the date says, as the readers must read it back from what is
    // stored: the year an age is counted from (a year before Christ counted
    // back from year 1: 1 BC is 0, 952 BC is -951), and the exact day,
    // "yyyymmdd", for a date without a qualifier ("": not an exact day).
    int year;
    const char* day;
    Fit fit;  // what is left of what the file said
};

// From the files of other programs: the GEDCOM test files and sample
// exports, and real family files.
const Case kCases[] = {
    // Dates that fit and read right stay as written.
    {"12 JAN 1850", "12 JAN 1850", 1850, "18500112", kWhole},
    {"ABT 1930", "ABT 1930", 1930, "", kWhole},
    {"abt. 1850", "abt. 1850", 1850, "", kWhole},
    {"by 1850", "by 1850", 1850, "", kWhole},
    {"BEF 1828", "BEF 1828", 1828, "", kWhole},
    {"Summer 1537", "Summer 1537", 1537, "", kWhole},
    {"   AFT 1726", "AFT 1726", 1726, "", kWhole},
    // Qualifiers with a period or as words, in any letter case.
    {"AFT. FEB 1922", "AFT FEB 1922", 1922, "", kWhole},
    {"BEF. 3 MAR 1201", "BEF MAR 1201", 1201, "", kShortened},
    {"Abt. 15 Jan 1850", "ABT Jan 1850", 1850, "", kShortened},
    {"ABOUT 5 MAY 1850", "ABT MAY 1850", 1850, "", kShortened},
    {"circa 1 JAN 1700", "ABT JAN 1700", 1700, "", kShortened},
    {"c. 12 Sep 1750/51", "ABT Sep 1750", 1750, "", kShortened},
    {"Est. 1 Jun 1801", "EST Jun 1801", 1801, "", kShortened},
    {"CAL 31 DEC 1997", "CAL DEC 1997", 1997, "", kShortened},
    {"soon bef. 12 MAR 1850", "BEF MAR 1850", 1850, "", kShortened},
    {"by 3 March 1850", "BEF MAR 1850", 1850, "", kShortened},
    {"after 7 September 1533", "AFT SEP 1533", 1533, "", kShortened},
    {"BEF    OCT 1382", "BEF OCT 1382", 1382, "", kWhole},
    {"ABT    1103/1105", "ABT 1103", 1103, "", kShortened},
    // Ranges and periods keep their first date.
    {"BET. 1831 AND 1835", "AFT 1831", 1831, "", kShortened},
    {"BET 1794 AND 1796", "AFT 1794", 1794, "", kShortened},
    {"BET Nov 1485 AND 8 Feb 1485/6", "AFT Nov 1485", 1485, "", kShortened},
    {"FROM 1 JAN 1980 TO 1 FEB 1982", "FROM 1980", 1980, "", kShortened},
    {"from 1900 to 1905", "FROM 1900", 1900, "", kShortened},
    {"FROM 28 Jun 1483 TO 1 Feb 1513/4", "FROM 1483", 1483, "", kShortened},
    {"FROM 22 Apr 509", "FROM Apr 509", 509, "", kShortened},
    {"TO 31 DEC 1997", "TO DEC 1997", 1997, "", kShortened},
    {"INT 31 DEC 1997 (12/31/97)", "INT DEC 1997", 1997, "", kShortened},
    {"INT 1995 (from estimated age)", "INT 1995", 1995, "", kShortened},
    // Of alternatives the first counts; an era stays; short years are years.
    {"abt 1148 or 55", "ABT 1148", 1148, "", kShortened},
    {"abt. 56 (or 171?)", "ABT 0056", 56, "", kShortened},
    {"abt. 952 BC (or abt. 736 BC)", "ABT 952 B.C.", -951, "", kShortened},
    {"952 BC", "952 BC", -951, "", kWhole},
    {"5 AUG 1100 B.C.", "AUG 1100 BC", -1099, "", kShortened},
    {"5 MAY 0005 B.C.", "MAY 0005 BC", -4, "", kShortened},
    // A qualifier with a four-digit year before Christ fits as written.
    {"ABT 1183 BC", "ABT 1183 BC", -1182, "", kWhole},
    {"AFT 2452 BC", "AFT 2452 BC", -2451, "", kWhole},
    {"BEF 1917 BC", "BEF 1917 BC", -1916, "", kWhole},
    {"abt 1183 B.C.", "ABT 1183 BC", -1182, "", kWhole},
    // The month before the day; a range or a period without its qualifier;
    // a question mark before the year; the era written once for two years.
    {"MAR 3, 1850", "3 MAR 1850", 1850, "18500303", kWhole},
    {"March 3, 1850", "3 MAR 1850", 1850, "18500303", kWhole},
    {"4 Mar 1486-1487", "AFT Mar 1486", 1486, "", kShortened},
    {"ABT 1850-1860", "ABT 1850", 1850, "", kShortened},
    {"1195\u20131226", "AFT 1195", 1195, "", kShortened},
    {"1850 - 1860", "AFT 1850", 1850, "", kShortened},
    {"1900 to 1905", "FROM 1900", 1900, "", kShortened},
    {"?1189 or 1194", "ABT 1189", 1189, "", kShortened},
    {"1850?", "ABT 1850", 1850, "", kWhole},
    {"500-400 BC", "AFT 500 B.C.", -499, "", kShortened},
    // A range starts at its earlier end, whichever the file writes first,
    // and says that it is no exact year.
    {"18 to 26 BC", "18 to 26 BC", -25, "", kWhole},
    {"26 to 18 BC", "FROM 26 B.C.", -25, "", kShortened},
    // An era written once covers every year of the date, also a second year
    // or an alternative after which it stands.
    {"44 BC/43 BC", "44 B.C.", -43, "", kShortened},
    {"44 B.C./43 B.C.", "44 B.C.", -43, "", kShortened},
    {"1183 or 1185 BC", "1183 B.C.", -1182, "", kShortened},
    {"10 or 12 BC", "10 B.C.", -9, "", kShortened},
    {"BET 1183 AND 1185 BC", "AFT 1185 BC", -1184, "", kShortened},
    {"ABT 1183 or 1185 B.C.", "ABT 1183 BC", -1182, "", kShortened},
    // Also past an alternative with a day, a month or a qualifier.
    {"15 MAR 44 or 16 MAR 44 BC", "15 MAR 44 BC", -43, "", kShortened},
    {"MAR 44 or APR 44 BC", "MAR 44 B.C.", -43, "", kShortened},
    {"1183 or ABT 1185 BC", "1183 B.C.", -1182, "", kShortened},
    {"1183 or 3-5 MAR 1185 BC", "1183 B.C.", -1182, "", kShortened},
    // A word that is no part of a date ends the search: the era may be another's.
    {"1183 or Adam 1185 BC", "1183", 1183, "", kShortened},
    {"1450 and 1456", "AFT 1450", 1450, "", kShortened},
    {"between 1014 &1020", "AFT 1014", 1014, "", kShortened},
    {"BET 1850 AND 1840", "AFT 1840", 1840, "", kShortened},
    {"BET 5 MAR 1850 AND 1 FEB 1850", "AFT FEB 1850", 1850, "", kShortened},
    // A number before the year never takes its place: a day without its
    // month is left out, and a range of days without it lies in its year.
    {"3-5 1850", "1850", 1850, "", kShortened},
    {"3 - 5 1850", "1850", 1850, "", kShortened},
    {"BET 3 AND 5 1850", "1850", 1850, "", kShortened},
    {"BET 12 AND 15 1850", "1850", 1850, "", kShortened},
    {"ABT 3-5 1850", "ABT 3-5 1850", 1850, "", kWhole},
    {"INT 1 1850", "INT 1 1850", 1850, "", kWhole},
    {"INT 1 1850 (interpreted)", "INT 1850", 1850, "", kShortened},
    {"TO 32 DEC 1997", "TO DEC 1997", 1997, "", kShortened},
    {"3 -- 5 MAR 1850", "3-5 MAR 1850", 1850, "", kWhole},
    {"1\u20133 Jqly 1035", "1035", 1035, "", kShortened},
    // A few days of one month keep their month and year: as written when
    // that fits, else in the short form, else without the day.
    {"3-5 MAR 1850", "3-5 MAR 1850", 1850, "", kWhole},
    {"1\u20133 July 1035", "1-3 JUL 1035", 1035, "", kWhole},
    {"3 - 5 MAR 1850", "3-5 MAR 1850", 1850, "", kWhole},
    {"MAR 3-5, 1850", "3-5 MAR 1850", 1850, "", kWhole},
    {"BET 3 AND 5 MAR 1850", "3-5 MAR 1850", 1850, "", kWhole},
    {"BET 3 MAR 1850 AND 5 MAR 1850", "3-5 MAR 1850", 1850, "", kWhole},
    {"10-12 SEPTEMBER 1850", "SEP 1850", 1850, "", kShortened},
    {"ABT 3-5 MAR 1850", "ABT MAR 1850", 1850, "", kShortened},
    {"FROM 3 TO 5 MAR 1850", "FROM 1850", 1850, "", kShortened},
    {"BET 3 MAR 1850 AND 5 APR 1850", "AFT MAR 1850", 1850, "", kShortened},
    // A month that cannot be read leaves the year, not the day.
    {"17 0ct 1986", "17 0ct 1986", 1986, "", kWhole},
    {"ABT 17 0ct 1986", "ABT 1986", 1986, "", kShortened},
    {"5 JAN 56", "5 JAN 0056", 56, "00560105", kWhole},
    // A question mark makes the date uncertain, also in brackets before or
    // after it (as written where that fits); a bare one before the day is a
    // day not known.
    {"1908 ?", "ABT 1908", 1908, "", kWhole},
    {"15 Nov 1090 (?)", "ABT Nov 1090", 1090, "", kShortened},
    {"(?) 15 Nov 1037", "ABT Nov 1037", 1037, "", kShortened},
    {"[?] 1850", "[?] 1850", 1850, "", kWhole},
    {"? MAR 1850", "? MAR 1850", 1850, "", kWhole},
    // Dual years: the year as it is counted today, the later one from
    // January to 24 March, the first one after it.
    {"12 FEB 1654/55", "12 FEB 1655", 1655, "16550212", kWhole},
    {"\t1733/34", "1734", 1734, "", kWhole},
    {"JAN 1652/53", "JAN 1653", 1653, "", kWhole},
    {"1 APR 1872/73", "1 APR 1872", 1872, "18720401", kWhole},
    {"Mar 1527/1528", "Mar 1528", 1528, "", kWhole},
    {"1700/01", "1701", 1701, "", kWhole},
    {"ABT 1700/01", "ABT 1701", 1701, "", kWhole},
    {"AFT 1700/01", "AFT 1701", 1701, "", kWhole},
    {"MAR 1700/01", "MAR 1701", 1701, "", kWhole},
    {"BEF 1850/51", "BEF 1851", 1851, "", kWhole},
    {"11 FEB 1731/32", "11 FEB 1732", 1732, "17320211", kWhole},
    {"1 JAN 1700/01", "1 JAN 1701", 1701, "17010101", kWhole},
    {"27 OCT 1699/00", "27 OCT 1699", 1699, "16991027", kWhole},
    {"22 Mar 1519/1520", "22 Mar 1520", 1520, "15200322", kWhole},
    {"26 Mar 1519/1520", "26 Mar 1519", 1519, "15190326", kWhole},
    {"ABT 25 Jan 1532/1533", "ABT Jan 1533", 1533, "", kShortened},
    {"Jan 1539/40", "Jan 1540", 1540, "", kWhole},
    // A dual year keeps the digits its first year is written with: a year
    // of three digits is no day, and the end of a range written short after
    // it is read against it.
    {"     090/1-16", "AFT 091", 91, "", kShortened},
    {"12 FEB 090/1", "12 FEB 091", 91, "", kWhole},
    // Alternatives: the first year, the one every reader reads.
    {"1030 or 36", "1030", 1030, "", kShortened},
    {"935/950", "935", 935, "", kShortened},
    {"1700/05", "1700", 1700, "", kShortened},
    {"3-5 99", "99", 99, "", kShortened},
    // A short number after a year is that year written short, even where
    // the year cannot be read.
    {"(or 1850a or 51)", "? ??? ????", kNoYear, "", kLeftOut},
    {"12 SEPTEMBER 1850", "12 SEP 1850", 1850, "18500912", kWhole},
    {"@#DJULIAN@ 15 JAN 1700", "15 JAN 1700", 1700, "17000115", kShortened},
    {"@#DGREGORIAN@ 31 DEC 1997", "31 DEC 1997", 1997, "19971231", kWhole},
    // Date phrases: uncertain, about their first date unless they say more.
    {"(Soon after 26 August 1467)", "AFT AUG 1467", 1467, "", kShortened},
    {"(Perhaps after 25 September 1505)", "AFT SEP 1505", 1505, "", kShortened},
    {"(Probably about 1470)", "ABT 1470", 1470, "", kShortened},
    {"(Early in May 1533)", "ABT May 1533", 1533, "", kShortened},
    {"(Early 1553)", "ABT 1553", 1553, "", kShortened},
    {"(Possibly 13 May 1502 - Jan/Mar 1503/4)", "ABT May 1502", 1502, "", kShortened},
    // Nothing that fits keeps the meaning: the date is unknown.
    {"(No idea of the date)", "? ??? ????", kNoYear, "", kLeftOut},
    {"INT 2 TVT 5758 (interpreted Hebrew date)", "? ??? ????", kNoYear, "", kLeftOut},
    {"@#DHEBREW@ 2 TVT 5758", "? ??? ????", kNoYear, "", kLeftOut},
};

TEST(GedcomDates, RealDatesFitTheFieldAndReadBackWithTheirMeaning) {
    sysclock::setFixedNow(QDateTime(QDate(2020, 6, 1), QTime(12, 0)));
    dateparse::setOrder(dateparse::Order::DayMonthYear);
    for (const Case& c : kCases) {
        const std::string what = c.written;
        const geddates::FittedDate fitted = geddates::FitDate(QString::fromUtf8(c.written), kDateWidth);
        EXPECT_EQ(fitted.text, QString::fromUtf8(c.stored)) << what;
        EXPECT_LE(fitted.text.size(), kDateWidth) << what;
        EXPECT_EQ(fitted.fit, c.fit) << what;

        // Read back as the family reads its dates.
        const QString stored = FixedWidth(fitted.text, kDateWidth);
        const QString day = QString::fromUtf8(c.day);
        EXPECT_EQ(TimeLineDateKey(stored), day) << what;
        // The full-date reader takes no year below 100 written with four
        // digits; it must never read another day.
        const std::optional<QDate> full = dateparse::parse(Trim(stored));
        if (full || (c.year != kNoYear && c.year >= 100)) {
            EXPECT_EQ(full ? full->toString(QStringLiteral("yyyyMMdd")) : QString(), day) << what;
        }
        // The lists sort by the year they read and show its last word.
        const std::optional<long long> listYear = DateListYear(stored);
        const std::optional<long long> ageYear = DateYearValue(stored);
        if (c.year != kNoYear) {
            EXPECT_EQ(listYear, std::optional<long long>(c.year)) << what;
            EXPECT_EQ(ageYear, std::optional<long long>(c.year)) << what;
            if (c.year > 0) {
                EXPECT_EQ(Val(DateYearText(stored)), c.year) << what;
            }
        } else {
            EXPECT_EQ(listYear, std::nullopt) << what;
            EXPECT_EQ(ageYear, std::nullopt) << what;
        }
        if (!day.isEmpty()) continue;
        // An age counted from the date to a full date, and to today.
        const QString toDeath = AgeText(stored, QStringLiteral("31 Dec 2000"));
        const QString toToday = AgeText(stored, QString());
        if (c.year != kNoYear) {
            EXPECT_EQ(toDeath, QString::number(2000 - c.year) + QStringLiteral(" (approx.)")) << what;
            EXPECT_EQ(toToday, QString::number(2020 - c.year) + QStringLiteral(" (approx.)")) << what;
            // The order checks read the same year.
            const int before = c.year - 1;
            QString earlier = stored;
            QString later =
                before > 0 ? QString::number(before) : QString::number(1 - before) + QStringLiteral(" BC");
            EXPECT_FALSE(DatesInOrder(earlier, later)) << what;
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

// A stored date goes out as a GEDCOM 5.5.1 date, as the grammar spells it:
// a date that a GEDCOM date says exactly as that date, its qualifier, month
// and era in the grammar's words and a short year padded; any other as the
// date it names, interpreted, with the stored text as its phrase (a part
// written "?" not known, a year only where the family's readers read that
// year), or as the phrase alone, which holds no round bracket. The import
// reads each back to the same date: a phrase as the text stored, a GEDCOM
// date in the grammar's words.
TEST(GedcomDates, StoredDatesGoOutAsGedcomDatesAndComeBackAsTheSameDate) {
    struct Case {
        const char* stored;
        const char* written;
        const char* back;  // nullptr: as stored
    };
    const Case cases[] = {
        // Dates a GEDCOM date says exactly, in its words.
        {"5 Jun 1945", "5 JUN 1945", "5 JUN 1945"},
        {"05 jun 1945", "5 JUN 1945", "5 JUN 1945"},
        {"1850", "1850", nullptr},
        {"ABT 1893", "ABT 1893", nullptr},
        {"bef  Mar 1850", "BEF MAR 1850", "BEF MAR 1850"},
        {"Jun 0945", "JUN 945", "JUN 945"},
        {"abt 1893", "ABT 1893", "ABT 1893"},
        {"Abt  1893", "ABT 1893", "ABT 1893"},
        {"ABT    1360", "ABT 1360", "ABT 1360"},
        {"c 1850", "ABT 1850", "ABT 1850"},
        {"ABT Jun 1893", "ABT JUN 1893", "ABT JUN 1893"},
        {"bef 1850", "BEF 1850", "BEF 1850"},
        {"aft Jun 1850", "AFT JUN 1850", "AFT JUN 1850"},
        {"est 1850", "EST 1850", "EST 1850"},
        {"cal 1850", "CAL 1850", "CAL 1850"},
        {"TO DEC 1997", "TO DEC 1997", nullptr},
        {"from 1850", "FROM 1850", "FROM 1850"},
        {"AFT 500 B.C.", "AFT 500 B.C.", nullptr},
        {"ABT 0085", "ABT 0085", nullptr},
        {"1815/1816", "1816", "1816"},
        // Eras as GEDCOM writes them, a year of one or two digits with three.
        {"ABT 1183 BC", "ABT 1183 B.C.", nullptr},
        {"ABT 990 BC", "ABT 990 B.C.", "ABT 990 B.C."},
        {"25 BC", "025 B.C.", "025 B.C."},
        {"44 B C", "044 B.C.", "044 B.C."},
        {"44 b c", "044 B.C.", "044 B.C."},
        {"44 B C E", "044 B.C.", "044 B.C."},
        {"1183 BC", "1183 B.C.", "1183 B.C."},
        {"ABT 1183 B C", "ABT 1183 B.C.", "ABT 1183 BC"},
        // The year and its era written together, as the date box keeps them.
        {"44BC", "044 B.C.", "044 B.C."},
        {"44bce", "044 B.C.", "044 B.C."},
        {"44B C", "044 B.C.", "044 B.C."},
        {"ABT 990BC", "ABT 990 B.C.", "ABT 990 B.C."},
        {"15 Mar 44BC", "INT 044 B.C. (15 Mar 44BC)", nullptr},
        // A year alone has the four characters of the grammar's shortest date.
        {"850", "0850", "0850"},
        {"44", "0044", "0044"},
        {"JUN 850", "JUN 850", nullptr},
        {"1 Jan 100", "1 JAN 100", "1 JAN 0100"},
        // A part not known, a day of a year before Christ, a range of days,
        // a day no calendar has: no GEDCOM date says them, the interpreted
        // date keeps what one can.
        {"? ??? 1893", "INT 1893 (? ??? 1893)", nullptr},
        {"? Jun 1895", "INT JUN 1895 (? Jun 1895)", nullptr},
        {"12 ??? 1950", "INT 1950 (12 ??? 1950)", nullptr},
        {"ABT ??? 1893", "INT 1893 (ABT ??? 1893)", nullptr},
        {"? ??? 893", "INT 0893 (? ??? 893)", nullptr},
        {"? Jun 893", "INT JUN 893 (? Jun 893)", nullptr},
        {"? ??? 144 BC", "INT 144 B.C. (? ??? 144 BC)", nullptr},
        {"? Jun 144 BC", "INT 144 B.C. (? Jun 144 BC)", nullptr},
        {"? ??? 44 BC", "INT 044 B.C. (? ??? 44 BC)", nullptr},
        {"15 Mar 44 BC", "INT 044 B.C. (15 Mar 44 BC)", nullptr},
        {"3-5 MAR 1850", "INT MAR 1850 (3-5 MAR 1850)", nullptr},
        {"1-3 JUL 1035", "INT JUL 1035 (1-3 JUL 1035)", nullptr},
        {"31 Feb 1950", "INT FEB 1950 (31 Feb 1950)", nullptr},
        {"18 to 26 BC", "INT 026 B.C. (18 to 26 BC)", nullptr},
        {"INT 1995", "INT 1995 (INT 1995)", nullptr},
        {"Easter 1850", "INT 1850 (Easter 1850)", nullptr},
        {"a@b 1850", "INT 1850 (a@b 1850)", nullptr},
        {"[?] 1850", "INT 1850 ([?] 1850)", nullptr},
        // An escape of no calendar GEDCOM names is text: the phrase keeps
        // it, a round bracket in it square.
        {"@#DREN)@ 1", "(@#DREN]@ 1)", "@#DREN]@ 1"},
        // No year the family's readers read: the phrase alone.
        {"? May ????", "(? May ?\?\?\?)", nullptr},
        {"12 Jun ????", "(12 Jun ?\?\?\?)", nullptr},
        {"ABT Jun ????", "(ABT Jun ?\?\?\?)", nullptr},
        {"? ??? 144 B", "(? ??? 144 B)", nullptr},
        {"BET 1890 AND", "(BET 1890 AND)", nullptr},
        {"10 JAN", "(10 JAN)", nullptr},
        {"@#DJULIAN@ 1", "(@#DJULIAN@ 1)", nullptr},
        {"unknown", "(unknown)", nullptr},
        {"1850?", "(1850?)", nullptr},
        {"c1850", "(c1850)", nullptr},
        {"Not Married", "(Not Married)", nullptr},
        // One pair of brackets: a text wholly in brackets that names no date
        // is the phrase itself; any other round bracket goes out square.
        {"(about then)", "(about then)", "about then"},
        {"(unknown)", "(unknown)", "unknown"},
        {"INT 1850 (x)", "(INT 1850 [x])", "INT 1850 [x]"},
        {"1850 (?)", "(1850 [?])", "1850 [?]"},
        {"(1850)", "([1850])", "[1850]"},
        {"(c1850)", "([c1850])", "[c1850]"},
        {"((x))", "([[x]])", "[[x]]"},
    };
    for (const Case& c : cases) {
        const std::string what = c.stored;
        const QString stored = QString::fromUtf8(c.stored);
        const QString written = geddates::DateForGedcom(stored);
        EXPECT_EQ(written, QString::fromUtf8(c.written)) << what;
        EXPECT_TRUE(strictged::isDateValue(written)) << what;
        const geddates::FittedDate back = geddates::FitDate(written, kDateWidth);
        EXPECT_EQ(back.text, QString::fromUtf8(c.back ? c.back : c.stored)) << what;
        EXPECT_EQ(back.fit, kWhole) << what;
        EXPECT_TRUE(geddates::SameDateMeaning(back.text, stored)) << what;
    }
    // A phrase the export would not write for its text is a date phrase of
    // another program, read as such.
    EXPECT_EQ(geddates::FitDate(QStringLiteral("INT 1850 (? ??? 1893)"), kDateWidth).text,
              QStringLiteral("INT 1850"));
    EXPECT_EQ(geddates::FitDate(QStringLiteral("(Early 1553)"), kDateWidth).text, QStringLiteral("ABT 1553"));
}

// The export's check of the GEDCOM 5.5.1 date grammar and the strict
// reader's agree on what the grammar allows and refuses, but for the other
// calendars, which the strict reader reads and the export never writes.
TEST(GedcomDates, TheGedcomDateGrammarIsCheckedStrictly) {
    struct Case {
        const char* value;
        bool valid;
        bool byTheStrictReader;
    };
    const Case cases[] = {
        {"1850", true, true},
        {"0850", true, true},
        {"850", false, false},  // a DATE has four characters at least
        {"JUN 1850", true, true},
        {"JUN 850", true, true},
        {"Jun 1850", false, false},  // the month as the grammar writes it
        {"jun 1850", false, false},
        {"5 JUN 1850", true, true},
        {"05 JUN 1850", true, true},
        {"5 Jun 1850", false, false},
        {"31 DEC 1850", true, true},
        {"1699/00", true, true},
        {"15 APR 1699/00", true, true},
        {"44 B.C.", false, false},  // a year of two digits
        {"044 B.C.", true, true},
        {"044 B.C", false, false},
        {"044 b.c.", false, false},
        {"ABT 1183 B.C.", true, true},
        {"JUN 1183 B.C.", false, false},  // the era only after a year alone
        {"5 JUN 1183 B.C.", false, false},
        {"1183 BC", false, false},
        {"1183 B.C", false, false},
        {"ABT 1850", true, true},
        {"CAL 1850", true, true},
        {"EST 1850", true, true},
        {"BEF 1850", true, true},
        {"AFT 1850", true, true},
        {"ABT 850", false, false},
        {"abt 1850", false, false},
        {"Abt 1850", false, false},
        {"ABT. 1850", false, false},
        {"BET 1850 AND 1860", true, true},
        {"BET 1850 and 1860", false, false},
        {"BET 1850", false, false},
        {"FROM 1850", true, true},
        {"FROM 1850 TO 1860", true, true},
        {"FROM 044 B.C. TO 030 B.C.", true, true},
        {"TO 1860", true, true},
        {"INT 1850 (Easter)", true, true},
        {"INT 1850 (ABT    1850)", true, true},  // the phrase keeps its blanks
        {"INT 1850 ((x))", false, false},        // a bracket inside a phrase
        {"INT 1850 (a (b) c)", false, false},
        {"INT 1850 (x) (y)", false, false},
        {"INT  1850 (x)", false, false},
        {"INT 1850  (x)", false, false},
        {"INT 1850 ()", false, false},
        {"INT 1850", false, false},
        {"INT 1850(x)", false, false},
        {"INT ABT 1850 (x)", false, false},
        {"INT JUN 1850 (? Jun 1850)", true, true},
        {"(Easter 1850)", true, true},
        {"(Easter  1850)", true, true},
        {"((about then))", false, false},
        {"(about (then))", false, false},
        {"(x))", false, false},
        {"()", false, false},
        {"(x", false, false},
        {"? ??? 1893", false, false},
        {"ABT ??? 1893", false, false},
        {"? JUN 1893", false, false},
        {"32 JUN 1850", false, false},
        {"0 JUN 1850", false, false},
        {"JUNE 1850", false, false},
        {"5 JUN", false, false},
        {"18500", false, false},
        {"1850/1", false, false},
        {"1850/1851", false, false},
        {"ABT  1850", false, false},
        {" 1850", false, false},
        {"1850 ", false, false},
        {"@#DGREGORIAN@ 1850", false, true},
        {"@#DJULIAN@ 1850", false, true},
        {"@#DJULIAN@ 1850/51", false, false},  // no dual year in the Julian calendar
        {"@#DHEBREW@ 5758", false, false},
        {"", false, false},
        {"INT 1850 (a phrase that makes the value too long)", false, false},
        // 35 characters at most.
        {"(xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx)", true, true},
        {"(xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx)", false, false},
    };
    for (const Case& c : cases) {
        const QString value = QString::fromUtf8(c.value);
        EXPECT_EQ(geddates::IsGedcomDateValue(value), c.valid) << c.value;
        EXPECT_EQ(strictged::isDateValue(value), c.byTheStrictReader) << c.value;
    }
}

// The strict reader reads each part of a date value as the grammar names it.
TEST(GedcomDates, TheStrictReaderReadsTheGrammarsParts) {
    using strictged::Date;
    struct Case {
        const char* value;
        const char* keyword;
        Date first;
        std::optional<Date> second;
        const char* phrase;
    };
    const Case cases[] = {
        {"5 JUN 1945", "", {{}, 5, "JUN", 1945}, {}, ""},
        {"ABT JUN 1893", "ABT", {{}, 0, "JUN", 1893}, {}, ""},
        {"044 B.C.", "", {{}, 0, {}, 44, {}, true}, {}, ""},
        {"15 APR 1699/00", "", {{}, 15, "APR", 1699, "00"}, {}, ""},
        {"BET 1850 AND 3 MAR 1860", "BET", {{}, 0, {}, 1850}, Date{{}, 3, "MAR", 1860}, ""},
        {"FROM 0850 TO JUN 0851", "FROM", {{}, 0, {}, 850}, Date{{}, 0, "JUN", 851}, ""},
        {"INT JUN 1895 (? Jun 1895)", "INT", {{}, 0, "JUN", 1895}, {}, "? Jun 1895"},
        {"@#DJULIAN@ 5 JAN 1700", "", {"@#DJULIAN@", 5, "JAN", 1700}, {}, ""},
    };
    for (const Case& c : cases) {
        const std::optional<strictged::DateValue> v = strictged::readDateValue(QString::fromUtf8(c.value));
        ASSERT_TRUE(v) << c.value;
        EXPECT_EQ(v->keyword, QString::fromUtf8(c.keyword)) << c.value;
        EXPECT_EQ(v->first, c.first) << c.value;
        EXPECT_EQ(v->second, c.second) << c.value;
        EXPECT_EQ(v->phrase, QString::fromUtf8(c.phrase)) << c.value;
    }
    const std::optional<strictged::DateValue> phrase =
        strictged::readDateValue(QStringLiteral("(about then)"));
    ASSERT_TRUE(phrase);
    EXPECT_EQ(phrase->keyword, QStringLiteral("("));
    EXPECT_FALSE(phrase->first);
    EXPECT_EQ(phrase->phrase, QStringLiteral("about then"));
}

}  // namespace geddates_test
