/*
 * Tests the date-entry helpers: how NormaliseDate turns typed text into the stored date form, the
 * later-than-today message, the DatesInOrder check, and the age and year readers. The fixture
 * fixes the clock at noon on 15 Jun 2024. The table test runs every NormaliseCase under both
 * day-month-year and month-day-year orders, set through dateparse::setOrder. It then writes each
 * result into a PersonRecord with SetPersonDate to check the 12-character field. The era test
 * feeds NormaliseDate's output to every year reader, to DatesInOrder and to AgeText, so a stored
 * "BC" year must read the same everywhere.
 */
#include <gtest/gtest.h>

#include <QList>
#include <QPair>

#include "database/dates.h"
#include "database/messages.h"
#include "platform/core/clock.h"
#include "platform/core/dateparse.h"
#include "platform/core/messagebox.h"
#include "support/testenv.h"

using dateparse::Order;

namespace {

// The exact birth-field warning, with its CRLF breaks and double spaces, is checked once more
// against the text built from parts in LaterThanTodayNamesTheField.
const QString kLaterMessage =
    QStringLiteral("You have entered a birth date for \r\n this person that is later than today.  \r\n ");

// Today is 15 Jun 2024 in every test here.
class Dates : public ::testing::Test {
protected:
    // Every later-than-today and age-up-to-today expectation depends on this date: "16 Jun 2024"
    // is later than today, while "15 Jun 2024" is kept without a warning.
    void SetUp() override { sysclock::setFixedNow(QDateTime(QDate(2024, 6, 15), QTime(12, 0))); }
    // The message requests that the test environment has recorded; the tests require this list to
    // stay empty, because none of these helpers may show a message box itself.
    const QList<MessageRequest>& asked() const { return testenv::messages().requests(); }
};

// ---- NormaliseDate --------------------------------------------------------

struct NormaliseCase {
    const char* typed;
    // A raw field code passed to NormaliseDate; personField maps it to the record member that
    // SetPersonDate fills.
    int code;
    const char* dayMonthYear;  // what is stored in that order; nullptr: nothing
    // The stored text expected under month-day-year order, with nullptr meaning nothing is handed
    // back, as for the day-month-year column.
    const char* monthDayYear;
    // When true, the entry must be DateEntry::LaterThanToday; otherwise it must be
    // DateEntry::Kept.
    bool laterThanToday;

    // Lets gtest name a failing parameter by its typed text and code instead of dumping raw bytes.
    friend void PrintTo(const NormaliseCase& c, std::ostream* os) {
        *os << '"' << c.typed << "\" code " << c.code;
    }
};

// Each parameter pairs one case with one input order, so every row of the table runs twice.
class NormaliseTable : public Dates,
                       public ::testing::WithParamInterface<std::tuple<NormaliseCase, Order>> {};

// Reads back the member that SetPersonDate wrote for the code; any code other than Birth, Death or
// Baptism lands in InterDate, which is where the burial test reads too.
QString personField(const PersonRecord& r, int code) {
    switch (code) {
        case datefield::Birth:
            return r.DOB;
        case datefield::Death:
            return r.DOD;
        case datefield::Baptism:
            return r.DOBap;
        default:
            return r.InterDate;
    }
}

TEST_P(NormaliseTable, StoresTheNormalisedDate) {
    const auto& [c, order] = GetParam();
    dateparse::setOrder(order);
    // A null expectation means NormaliseDate must hand back no date at all, although its entry is
    // still checked below.
    const char* expected = order == Order::DayMonthYear ? c.dayMonthYear : c.monthDayYear;

    // A mutable copy is needed because NormaliseDate takes the text by reference and rewrites it.
    QString text = QString::fromLatin1(c.typed);
    const CheckedDate checked = NormaliseDate(text, c.code, MarriageDate::NotHandedOn);

    if (expected) {
        ASSERT_TRUE(checked.date.has_value());
        EXPECT_EQ(*checked.date, QString::fromLatin1(expected));
        PersonRecord record;
        SetPersonDate(record, c.code, *checked.date);
        // The record keeps a fixed 12-character field, so the stored value is compared padded with
        // FixedWidth.
        EXPECT_EQ(personField(record, c.code), FixedWidth(QString::fromLatin1(expected), 12));
    } else {
        EXPECT_FALSE(checked.date.has_value());
    }
    // The entry is checked even without a date: a partial date later than today hands back
    // nothing, yet it still reports LaterThanToday.
    EXPECT_EQ(checked.entry, c.laterThanToday ? DateEntry::LaterThanToday : DateEntry::Kept);
    EXPECT_TRUE(asked().isEmpty()) << "the editor that asked shows the warning";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NormaliseTable,
    ::testing::Combine(::testing::Values(
                           // Full dates in the user's order, separators of every kind.
                           NormaliseCase{"12/3/1950", 3, "12 Mar 1950", "3 Dec 1950", false},
                           NormaliseCase{" 12.3.1950 ", 4, "12 Mar 1950", "3 Dec 1950", false},
                           NormaliseCase{"5 Jun 1945", 8, "5 Jun 1945", "5 Jun 1945", false},
                           NormaliseCase{"12 MAR 1950", 11, "12 Mar 1950", "12 Mar 1950", false},
                           NormaliseCase{"1/2/45", 3, "1 Feb 1945", "2 Jan 1945", false},
                           // A day that is no date in one order is a partial date.
                           NormaliseCase{"12 13 1950", 3, "12 13 1950", "13 Dec 1950", false},
                           // Partial dates: the day always comes first.
                           NormaliseCase{"6-5-?", 3, "6 May ????", "6 May ????", false},
                           NormaliseCase{"? May ?", 3, "? May ????", "? May ????", false},
                           NormaliseCase{"12 ? ????", 4, "12 ??? ????", "12 ??? ????", false},
                           NormaliseCase{"0 Jun 1950", 3, "? Jun 1950", "? Jun 1950", false},
                           NormaliseCase{"? mar 1931", 3, "? Mar 1931", "? Mar 1931", false},
                           NormaliseCase{"?? ?? 1931", 3, "? ??? 1931", "? ??? 1931", false},
                           NormaliseCase{"? ??? 5", 3, "? ??? 2005", "? ??? 2005", false},
                           NormaliseCase{"3 ? 950", 3, "3 ??? 950", "3 ??? 950", false},
                           NormaliseCase{"?", 4, "? ??? ????", "? ??? ????", false},
                           // Empty: a birth happened, other events may not have.
                           NormaliseCase{"", 3, "? ??? ????", "? ??? ????", false},
                           NormaliseCase{"   ", 4, nullptr, nullptr, false},
                           // Kept as typed.
                           NormaliseCase{"about 1950", 3, "about 1950", "about 1950", false},
                           NormaliseCase{"12 March 1950x", 3, "12 March 1950x", "12 March 1950x", false},
                           NormaliseCase{"12 MAR 19x0", 3, "12 MAR 19x0", "12 MAR 19x0", false},
                           NormaliseCase{"? ??? x", 3, "? ??? x", "? ??? x", false},
                           NormaliseCase{"before the war began", 3, "before the war began",
                                         "before the war began", false},
                           // Later than today: a full date is kept, a partial one is not.
                           NormaliseCase{"16 Jun 2024", 3, "16 Jun 2024", "16 Jun 2024", true},
                           NormaliseCase{"1 Jan 2025", 4, "1 Jan 2025", "1 Jan 2025", true},
                           NormaliseCase{"? ??? 45", 3, nullptr, nullptr, true},
                           NormaliseCase{"? ??? 2025", 3, nullptr, nullptr, true},
                           NormaliseCase{"? Jul 2024", 3, nullptr, nullptr, true},
                           NormaliseCase{"? Jun 2024", 3, "? Jun 2024", "? Jun 2024", false},
                           NormaliseCase{"15 Jun 2024", 3, "15 Jun 2024", "15 Jun 2024", false},
                           // Read only once the trailing separator is a blank, and
                           // read as the same text without it.
                           NormaliseCase{"1/2/1950/", 4, "1 Feb 1950", "2 Jan 1950", false},
                           NormaliseCase{"1/2/45/", 3, "1 Feb 1945", "2 Jan 1945", false},
                           NormaliseCase{"1/2/25/", 3, "1 Feb 1925", "2 Jan 1925", false},
                           NormaliseCase{"1/2/25", 3, "1 Feb 1925", "2 Jan 1925", false},
                           NormaliseCase{"1/1/5/", 3, "1 Jan 2005", "1 Jan 2005", false},
                           // A year with its era is that year before Christ, never a
                           // year of this century, and its era stays as typed.
                           NormaliseCase{"15 Mar 44 BC", 3, "15 Mar 44 BC", "15 Mar 44 BC", false},
                           NormaliseCase{"15.3.44 BC", 3, "15 Mar 44 BC", "15 Mar 44 BC", false},
                           NormaliseCase{"? ? 44 BC", 3, "? ??? 44 BC", "? ??? 44 BC", false},
                           NormaliseCase{"? ? 44 B.C.", 4, "? ??? 44 B C", "? ??? 44 B C", false},
                           NormaliseCase{"? jun 5 bc", 8, "? Jun 5 bc", "? Jun 5 bc", false},
                           NormaliseCase{"1 1 205 BC", 11, "1 Jan 205 BC", "1 Jan 205 BC", false},
                           NormaliseCase{"? ? 0 BC", 3, "? ? 0 BC", "? ? 0 BC", false},
                           NormaliseCase{"? ? 12345 BC", 3, "? ? 12345 BC", "? ? 12345 BC", false},
                           NormaliseCase{"? ? 1850 abc", 3, "? ? 1850 abc", "? ? 1850 abc", false},
                           // Spelt out wider than the field, a date is kept as typed,
                           // which the box let in, rather than cut.
                           NormaliseCase{"? ? 1183 bc", 3, "? ? 1183 bc", "? ? 1183 bc", false},
                           NormaliseCase{"1 1 2050 BC", 11, "1 1 2050 BC", "1 1 2050 BC", false},
                           NormaliseCase{"abcdef 1 ?", 4, "abcdef 1 ?", "abcdef 1 ?", false}),
                       ::testing::Values(Order::DayMonthYear, Order::MonthDayYear)));

// The working text comes back trimmed, with separators turned into spaces. A full date is
// rewritten to its normalised form, a partial date keeps its digits ("6-5-?" becomes "6 5 ?"), and
// a blank entry becomes an empty QString.
TEST_F(Dates, NormaliseHandsBackTheWorkingText) {
    dateparse::setOrder(Order::DayMonthYear);
    const QList<QPair<QString, QString>> cases = {
        {QStringLiteral(" 12/3/1950 "), QStringLiteral("12 Mar 1950")},
        {QStringLiteral("6-5-?"), QStringLiteral("6 5 ?")},
        {QStringLiteral("? ??? 45"), QStringLiteral("? ??? 45")},
        {QStringLiteral("  "), QString()},
    };
    for (const auto& [typed, back] : cases) {
        // The text is copied because NormaliseDate overwrites its argument.
        QString text = typed;
        (void)NormaliseDate(text, datefield::Death, MarriageDate::NotHandedOn);
        EXPECT_EQ(text, back) << typed.toStdString();
    }
}

// Long text is handed back whole, but the record field keeps only its first 12 characters:
// "sometime in spring" is cut to "sometime in " (eight letters, space, "in", space).
TEST_F(Dates, StoredLongTextIsCutInTheRecordButNotInTheBox) {
    QString text = QStringLiteral("sometime in spring");
    const CheckedDate checked = NormaliseDate(text, datefield::Burial, MarriageDate::NotHandedOn);
    EXPECT_EQ(checked.entry, DateEntry::Kept);
    ASSERT_TRUE(checked.date.has_value());
    EXPECT_EQ(*checked.date, QStringLiteral("sometime in spring"));
    PersonRecord record;
    SetPersonDate(record, datefield::Burial, *checked.date);
    EXPECT_EQ(record.InterDate.str(), QStringLiteral("sometime in "));
}

// A year far too long for any integer must still count as later than today, and it stores nothing
// instead of wrapping round to a past year.
TEST_F(Dates, ManyDigitsNeitherOverflowNorPass) {
    QString text = QStringLiteral("1 Jan 99999999999999999999999");
    const CheckedDate checked = NormaliseDate(text, datefield::Birth, MarriageDate::NotHandedOn);
    EXPECT_EQ(checked.entry, DateEntry::LaterThanToday);
    EXPECT_FALSE(checked.date.has_value());
}

// ---- The marriage date --------------------------------------------------------

TEST_F(Dates, MarriageDateIsStoredOnlyWhileAMarriageIsEdited) {
    // With MarriageDate::NotHandedOn, a marriage date is accepted as Kept but no date is handed
    // back to store.
    QString text = QStringLiteral("12/3/1950");
    const CheckedDate none = NormaliseDate(text, datefield::Marriage, MarriageDate::NotHandedOn);
    EXPECT_EQ(none.entry, DateEntry::Kept);
    EXPECT_FALSE(none.date.has_value());

    QString typed = QStringLiteral(" 5 Jun 1945 ");
    const CheckedDate checked = NormaliseDate(typed, datefield::Marriage, MarriageDate::HandedOn);
    EXPECT_EQ(checked.entry, DateEntry::Kept);
    EXPECT_EQ(checked.date, std::optional<QString>(QStringLiteral("5 Jun 1945")));
    QString partial = QStringLiteral("? May ?");
    EXPECT_EQ(NormaliseDate(partial, datefield::Marriage, MarriageDate::HandedOn).date,
              std::optional<QString>(QStringLiteral("? May ????")));
}

// Code 7 matches none of the fields here: nothing is stored, no warning is raised, and the typed
// text is left untouched.
TEST_F(Dates, UnknownCodeHandsNothingOn) {
    QString text = QStringLiteral("5 Jun 1945");
    const CheckedDate checked = NormaliseDate(text, 7, MarriageDate::NotHandedOn);
    EXPECT_EQ(checked.entry, DateEntry::Kept);
    EXPECT_FALSE(checked.date.has_value());
    EXPECT_EQ(text, QStringLiteral("5 Jun 1945"));
}

// ---- DateLaterThanTodayMessage --------------------------------------------

TEST_F(Dates, LaterThanTodayNamesTheField) {
    // The baptism description uses the configured field word, so setting it to "Christened" gives
    // "a Christened date".
    Msg[msg::BaptisedField] = QStringLiteral("Christened");
    // An unknown code such as 99 gives an empty description, which leaves two spaces after
    // "entered" in the text.
    const QList<QPair<int, QString>> cases = {
        {datefield::Birth, QStringLiteral("a birth date")},
        {datefield::Death, QStringLiteral("a date of death")},
        {datefield::Baptism, QStringLiteral("a Christened date")},
        {datefield::Burial, QStringLiteral("a burial or cremation date")},
        {datefield::Marriage, QStringLiteral("a marriage date")},
        {99, QStringLiteral("")},
    };
    for (const auto& [code, description] : cases) {
        // Building the message only returns the request; the empty queue check at the end of the
        // test confirms that nothing is shown.
        const MessageRequest told = DateLaterThanTodayMessage(code);
        EXPECT_EQ(told.text, QStringLiteral("You have entered ") + description +
                                 QStringLiteral(" for \r\n this person that is later than today.  \r\n "));
        EXPECT_EQ(told.title, QStringLiteral("Date Error"));
        // The style is the OK-only button combined with the exclamation icon.
        EXPECT_EQ(told.style, mb::OKOnly + mb::Exclamation);
    }
    EXPECT_EQ(DateLaterThanTodayMessage(datefield::Birth).text, kLaterMessage);
    EXPECT_TRUE(asked().isEmpty());
}

// ---- DatesInOrder -----------------------------------------------------------

TEST_F(Dates, DatesInOrderRefusesOnlyPlainReversals) {
    // Cases that look alike behave differently. Full dates compare by day. "? Mar 1950" before "?
    // Feb 1950" passes, so months with an unknown day are not compared. A known year alone is
    // enough to refuse, even in "about 1950" against "1 Jan 1940". Any side that is empty, blank,
    // or has an unknown year passes.
    struct Case {
        const char* earlier;
        const char* later;
        bool inOrder;
    };
    const Case cases[] = {
        {"12 Mar 1950", "11 Mar 1950", false},
        {"11 Mar 1950", "12 Mar 1950", true},
        {"12 Mar 1950", "12 Mar 1950", true},
        {"? ??? 1950", "? ??? 1949", false},
        {"1 Jan 1950", "? Dec 1949", false},
        {"? Mar 1950", "? Feb 1950", true},
        {"? ??? ????", "1 Jan 1900", true},
        {"1 Jan 1900", "? ??? ????", true},
        {"", "1 Jan 1900", true},
        {"1 Jan 1900", "   ", true},
        {"? ??? 1950", "12 Mar ????", true},
        {"abc", "1 Jan 1900", true},
        {"about 1950", "1 Jan 1940", false},
    };
    for (const Case& c : cases) {
        QString earlier = QString::fromLatin1(c.earlier);
        QString later = QString::fromLatin1(c.later);
        EXPECT_EQ(DatesInOrder(earlier, later), c.inOrder) << c.earlier << " / " << c.later;
    }
}

// Both arguments are trimmed in place, because DatesInOrder takes them by reference.
TEST_F(Dates, DatesInOrderTrimsInPlace) {
    QString earlier = QStringLiteral("  1 Jan 1900  ");
    QString later = QStringLiteral("2 Jan 1900 ");
    EXPECT_TRUE(DatesInOrder(earlier, later));
    EXPECT_EQ(earlier, QStringLiteral("1 Jan 1900"));
    EXPECT_EQ(later, QStringLiteral("2 Jan 1900"));
}

// ---- AgeText and YearsBetweenText ----------------------------------------

struct AgeCase {
    QString first;
    QString second;
    // The text AgeText is expected to return for this pair.
    const char* age;
    // The text YearsBetweenText is expected to return; it differs from the age text only in some
    // cases, such as the missing leading space when counting up to today.
    const char* between;
};

// Mimics the padded 12-character record field, so the readers are checked against trailing blanks
// as well as trimmed text.
QString padded(const char* s) {
    return FixedWidth(QString::fromLatin1(s), 12);
}

TEST_F(Dates, AgeAndYearsBetween) {
    // A null second date means counting up to today, 15 Jun 2024.
    const QString none;
    const AgeCase cases[] = {
        // Two full dates: calendar years completed, so a birthday counts in
        // full on the day itself.
        {"1 Jan 1900", "31 Dec 1949", " 49", " 49"},
        {"1 Jan 1900", "1 Jan 1950", " 50", " 50"},
        {"1 Jan 1900", "2 Jan 1950", " 50", " 50"},
        {padded("1 Jan 1900"), padded("2 Jan 1950"), " 50", " 50"},
        {"1 Jan 1950", "1 Jan 1900", "?", "?"},
        {"1 Jan 1800", "3 Jan 1920", " 120", " 120"},
        {"1 Jan 1800", "5 Jan 1921", "?", "?"},
        // Across leap days.
        {"1 Mar 1903", "1 Mar 1904", " 1", " 1"},
        {"29 Feb 1904", "28 Feb 1905", " 0", " 0"},
        {"29 Feb 1904", "1 Mar 1905", " 1", " 1"},
        {"1 Jan 2001", "1 Jan 2005", " 4", " 4"},
        {"28 Feb 2000", "29 Feb 2000", " 0", " 0"},
        // No second date: up to today, 15 Jun 2024.
        {"1 Jan 1950", none, " 74", "74"},
        {padded("16 Jun 1950"), padded(""), " 73", "73"},
        {"1 Jan 1874", none, "?", "?"},
        {"15 Jun 1903", none, "?", "?"},
        {"14 Jun 1904", none, " 120", "120"},
        {"16 Jun 2024", none, "-1", "-1"},
        // The event is known, its date is not.
        {"1 Jan 1900", padded("? ??? ????"), " ?", " ?"},
        {"1 Jan 1900", "? ??? ????", "", ""},
        {"? ??? ????", none, "", ""},
        {padded("? ??? ????"), none, " ?", " ?"},
        // Partial dates.
        {"? ??? 1950", none, "74 (approx.)", "74 (approx.)"},
        {padded("12 ??? 1950"), padded(""), "74 (approx.)", "74 (approx.)"},
        {"? ??? 1894", none, "130 (approx.)", "?"},
        {"? ??? 2024", none, "", ""},
        {"? ??? 2030", none, "", ""},
        {"? ??? 1900", "5 Jun 1950", "50 (approx.)", "50 (approx.)"},
        {"5 Jun 1950", "? ??? 1900", "?", "?"},
        {"12 Mar ????", none, "?", "?"},
        {"1 Jan 1900", "? Mar ????", "?", "?"},
        // Years before Christ, in either spelling, counted across the era.
        {"ABT 1183 BC", "ABT 1120 B.C.", "63 (approx.)", "63 (approx.)"},
        {"AFT 10 BC", "ABT 0020", "29 (approx.)", "29 (approx.)"},
        {"BEF 1917 BC", none, "3940 (approx.)", "?"},
        {"ABT 1120 BC", "ABT 1183 BC", "?", "?"},
        // Not dates.
        {none, none, "?", "?"},
        {padded(""), padded(""), "?", "?"},
        {"abc", none, "?", "?"},
        {"1 Jan 1900", "abc", "?", "?"},
    };
    for (const AgeCase& c : cases) {
        // Names the failing pair in the assertion output, with quotes so that padding is visible.
        const std::string label = ("'" + c.first + "' / '" + c.second + "'").toStdString();
        EXPECT_EQ(AgeText(c.first, c.second).toStdString(), c.age) << label;
        EXPECT_EQ(YearsBetweenText(c.first, c.second).toStdString(), c.between) << label;
        // The number alone, as the GEDCOM import's check of an age reads it.
        EXPECT_EQ(AgeTextYears(c.first, c.second),
                  static_cast<long long>(Val(Trim(QString::fromLatin1(c.age)))))
            << label;
    }
}

// A year before Christ as the date box stores it, whichever way the era was
// typed ("44 B.C." is stored "44 B C"): every reader of a stored date reads
// the year before Christ, counted back from year 1.
TEST_F(Dates, EveryEraTheDateBoxStoresIsReadBeforeChrist) {
    struct Case {
        const char* typed;
        const char* stored;
        // The year counted back from year 1, so 1 BC is 0 and 44 BC is -43.
        long long year;
        // The stored form swaps the periods of "B.C." for spaces, while the shown form always
        // reads "BC".
        const char* shown;  // the year as the short lists show it
    };
    const Case cases[] = {
        {"44 B.C.", "44 B C", -43, "44 BC"},
        {"44 b.c.", "44 b c", -43, "44 BC"},
        {"44 BC", "44 BC", -43, "44 BC"},
        {"44 B.C.E.", "44 B C E", -43, "44 BC"},
        {"1183 B.C.", "1183 B C", -1182, "1183 BC"},
        {"ABT 1183 B.C.", "ABT 1183 B C", -1182, "1183 BC"},
        {"? ? 144 BC", "? ??? 144 BC", -143, "144 BC"},
        {"? jun 144 bc", "? Jun 144 bc", -143, "144 BC"},
        // A year of one or two digits with its era: never this century's.
        {"15 Mar 44 BC", "15 Mar 44 BC", -43, "44 BC"},
        {"? ? 44 BC", "? ??? 44 BC", -43, "44 BC"},
        {"? ? 44 B.C.", "? ??? 44 B C", -43, "44 BC"},
        {"? Mar 5 bc", "? Mar 5 bc", -4, "5 BC"},
    };
    for (const Case& c : cases) {
        const std::string what = c.typed;
        QString typed = QString::fromUtf8(c.typed);
        // Each case goes through the Birth field, so the date must not be refused as later than
        // today.
        const CheckedDate checked = NormaliseDate(typed, datefield::Birth, MarriageDate::NotHandedOn);
        ASSERT_TRUE(checked.date) << what;
        PersonRecord r;
        // Assigning into DOB pads the value to the record's 12 characters, which is the form every
        // reader below receives.
        r.DOB = *checked.date;
        const QString stored = r.DOB;  // as the record keeps it, 12 characters
        EXPECT_EQ(Trim(stored), QString::fromUtf8(c.stored)) << what;

        // All four year readers must agree on the same negative year for a stored era.
        EXPECT_EQ(DateYearValue(stored), std::optional<long long>(c.year)) << what;
        EXPECT_EQ(DateStrictYear(stored), std::optional<long long>(c.year)) << what;
        EXPECT_EQ(DateListYear(stored), std::optional<long long>(c.year)) << what;
        EXPECT_EQ(DateYearText(stored), QString::fromUtf8(c.shown)) << what;
        // Ages and the order checks count across the era.
        EXPECT_EQ(AgeText(stored, QStringLiteral("ABT 0010")),
                  QString::number(10 - c.year) + QStringLiteral(" (approx.)"))
            << what;
        // Year 1500 BC is -1499, earlier than every case year (the earliest is -1182 for 1183 BC),
        // so putting it second must be refused and putting it first must pass.
        QString earlier = stored;
        QString later = QStringLiteral("? ??? 1500 BC");
        EXPECT_FALSE(DatesInOrder(earlier, later)) << what;
        earlier = QStringLiteral("? ??? 1500 BC");
        later = stored;
        EXPECT_TRUE(DatesInOrder(earlier, later)) << what;
    }
}

TEST_F(Dates, ApproximateAgeForAnyYearsAgo) {
    for (int n : {1, 2, 99, 121, 500}) {
        const QString birth = QStringLiteral("? ??? ") + QString::number(2024 - n);
        EXPECT_EQ(AgeText(birth, QString()), QString::number(n) + QStringLiteral(" (approx.)")) << n;
    }
}

}  // namespace
