/*
 * Checks that dateparse::parse turns a text into one calendar day under the chosen day, month and
 * year order, or refuses it. The clock is fixed at noon on 15 June 2024 so that two-digit years
 * always resolve the same way. A second test checks that the order follows the default locale
 * until it is set, and returns to the locale once cleared.
 */
#include <gtest/gtest.h>

#include <QLocale>

#include "platform/core/clock.h"
#include "platform/core/dateparse.h"

using dateparse::Order;

namespace {

struct ParseCase {
    const char* text;
    Order order;
    QDate expected;  // invalid: refused

    // gtest calls this to name a failing case by its text and order, instead of printing the
    // struct's raw bytes.
    friend void PrintTo(const ParseCase& c, std::ostream* os) {
        *os << '"' << c.text << "\" order " << static_cast<int>(c.order);
    }
};

class DateParse : public ::testing::TestWithParam<ParseCase> {
protected:
    // Two-digit years depend on the current year. With 2024 fixed, "24" reads as 2024 and "25" as
    // 1925, the latest year with those digits not after 2024.
    void SetUp() override { sysclock::setFixedNow(QDateTime(QDate(2024, 6, 15), QTime(12, 0))); }
};

TEST_P(DateParse, ReadsOrRefuses) {
    const ParseCase& c = GetParam();
    // The order is process-wide state, so each case sets it before it parses.
    dateparse::setOrder(c.order);
    const auto got = dateparse::parse(QString::fromLatin1(c.text));
    if (c.expected.isValid()) {
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(*got, c.expected);
    } else {
        // The message is built only when the expectation fails, which is only when got holds a
        // date, so the dereference has a value behind it.
        EXPECT_FALSE(got.has_value()) << got->toString(Qt::ISODate).toStdString();
    }
}

constexpr Order DMY = Order::DayMonthYear;
constexpr Order MDY = Order::MonthDayYear;
constexpr Order YMD = Order::YearMonthDay;
// A default QDate is invalid and marks a case that must be refused.
const QDate kRefused;

// The same digits move with the order. "12/3/1950" is 12 March under DMY and 3 December under MDY.
// Under YMD it is refused because the year does not come first.
INSTANTIATE_TEST_SUITE_P(
    Cases, DateParse,
    ::testing::Values(
        // The stored form and month names are read in every order.
        ParseCase{"5 Jun 1945", DMY, QDate(1945, 6, 5)}, ParseCase{"5 Jun 1945", MDY, QDate(1945, 6, 5)},
        ParseCase{"5 Jun 1945", YMD, QDate(1945, 6, 5)}, ParseCase{"  5 jun 1945 ", DMY, QDate(1945, 6, 5)},
        ParseCase{"5 JUNE 1945", MDY, QDate(1945, 6, 5)}, ParseCase{"Jun 5 1945", DMY, QDate(1945, 6, 5)},
        ParseCase{"5-Jun-1945", DMY, QDate(1945, 6, 5)}, ParseCase{"12 Mar 950", DMY, QDate(950, 3, 12)},
        // Numbers follow the user's order.
        ParseCase{"12/3/1950", DMY, QDate(1950, 3, 12)}, ParseCase{"12/3/1950", MDY, QDate(1950, 12, 3)},
        ParseCase{"12.3.1950", DMY, QDate(1950, 3, 12)}, ParseCase{"12 3 1950", MDY, QDate(1950, 12, 3)},
        ParseCase{"12 - 3 - 1950", DMY, QDate(1950, 3, 12)}, ParseCase{"12/3/1950", YMD, kRefused},
        ParseCase{"1950-03-12", YMD, QDate(1950, 3, 12)}, ParseCase{"1950-03-12", DMY, kRefused},
        ParseCase{"13/12/1950", MDY, kRefused},
        // Two-digit years are the latest such year not after this year.
        ParseCase{"1/2/45", DMY, QDate(1945, 2, 1)}, ParseCase{"1/2/24", DMY, QDate(2024, 2, 1)},
        ParseCase{"1/2/25", MDY, QDate(1925, 1, 2)}, ParseCase{"1/2/5", DMY, QDate(2005, 2, 1)},
        // Days that do not exist.
        ParseCase{"31/4/1950", DMY, kRefused}, ParseCase{"29/2/1900", DMY, kRefused},
        ParseCase{"29/2/2000", DMY, QDate(2000, 2, 29)}, ParseCase{"0 Jun 1950", DMY, kRefused},
        // Not one calendar day.
        ParseCase{"", DMY, kRefused}, ParseCase{"12 Mar", DMY, kRefused},
        ParseCase{"? Mar 1950", DMY, kRefused}, ParseCase{"12 Marc 1950", DMY, kRefused},
        ParseCase{"12//3/1950", DMY, kRefused}, ParseCase{"12/3/1950/", DMY, kRefused},
        ParseCase{"/12/3/1950", DMY, kRefused}, ParseCase{"12 Mar 1950x", DMY, kRefused},
        ParseCase{"12 Mar 19500", DMY, kRefused}, ParseCase{"5 Jun 0050", DMY, kRefused},
        ParseCase{"about 1950", DMY, kRefused}, ParseCase{"1 2 3 1950", DMY, kRefused},
        ParseCase{"12\t3\t1950", DMY, kRefused}));

TEST(DateParseOrder, FollowsTheLocaleUnlessFixed) {
    EXPECT_EQ(dateparse::orderOfLocale(QLocale(QLocale::English, QLocale::UnitedStates)), MDY);
    EXPECT_EQ(dateparse::orderOfLocale(QLocale(QLocale::German, QLocale::Germany)), DMY);
    EXPECT_EQ(dateparse::orderOfLocale(QLocale(QLocale::English, QLocale::UnitedKingdom)), DMY);
    EXPECT_EQ(dateparse::orderOfLocale(QLocale(QLocale::Swedish, QLocale::Sweden)), YMD);

    // The default locale is restored at the end so that later tests see the locale they started
    // with.
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(dateparse::order(), MDY);
    dateparse::setOrder(DMY);
    EXPECT_EQ(dateparse::order(), DMY);
    dateparse::clearOrder();
    EXPECT_EQ(dateparse::order(), MDY);
    QLocale::setDefault(saved);
}

}  // namespace
