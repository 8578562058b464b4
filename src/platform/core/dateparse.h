#pragma once
// The date parser in the user's regional settings: decides whether a typed
// text is one calendar day. It always reads the stored form "d mmm yyyy"
// (English month abbreviations, any letter case, month names in full too),
// and three numbers in the day, month and year order of the user's QLocale;
// tests fix that order with setOrder. Numbers and names may be separated by
// blanks, "/", "-" or ".". Today's year comes from core/clock.h.

#include <optional>

#include <QDate>
#include <QString>

namespace dateparse {

enum class Order { DayMonthYear, MonthDayYear, YearMonthDay };

// The order of the user's locale, unless a test has fixed one.
Order order();
void setOrder(Order order);
void clearOrder();
// The numeric order a locale's short date format uses.
Order orderOfLocale(const QLocale& locale);

// The calendar day the text names, or nothing. A year of one or two digits
// is taken as the latest such year that is not after today's year
// (sysclock), so "3/4/45" is 1945 and "3/4/05" 2005 in the year 2024.
std::optional<QDate> parse(const QString& text);

}  // namespace dateparse
