#pragma once
// Dates of persons and marriages: turning what the user types into the
// stored date text that the editor shows and keeps, checking the order of
// two dates and the age and years-between texts. Ages count calendar years.
//
// A stored date text is 12 characters: blank (not recorded), a full date
// "5 Jun 1945", a partial date such as "? May ????" or "12 ??? 1950",
// "? ??? ????" (happened, date unknown), or whatever was typed when it could
// not be read. A typed full date takes the parser's year, two digits too,
// with or without a trailing separator; a year typed with its era ("15 Mar
// 44 BC", "? ? 44 BC") is that year before Christ, never one of this
// century. A partial date that spelt out would not fit the field is kept as
// typed, never cut. The GEDCOM import (gedcom/geddates.cpp)
// checks the years of its dates with the year readers below.
//
// The person and marriage editors (editing/personeditor.cpp, marriageeditor.cpp)
// show DateLaterThanTodayMessage once the focus has arrived where it went, never
// from inside the box's focus-out, and once only for what the box holds.

#include <optional>

#include <QString>

#include "database/records.h"
#include "platform/core/messagebox.h"

// Which date field is meant.
namespace datefield {
constexpr int Birth = 3;
constexpr int Death = 4;
constexpr int Baptism = 8;
constexpr int Burial = 11;
constexpr int Marriage = 50;
}  // namespace datefield

// Puts date into the field of person that the field code names; other codes
// change nothing.
void SetPersonDate(PersonRecord& person, int fieldCode, const QString& date);

// "? ??? ????": the event happened, its date is unknown.
inline const QString UnknownDate = QStringLiteral("? ??? ????");

// What became of a typed date.
enum class DateEntry {
    // Stored as read or as typed, or nothing to store.
    Kept,
    // Later than today: a full date is stored all the same, a partial one is
    // not. The window shows DateLaterThanTodayMessage and puts the focus back
    // into the field's box.
    LaterThanToday,
};

// A typed date as read: what became of it, and the date the field's box
// shows and the editor's record keeps from now on (nothing: both keep what
// they hold). The person codes always hand a date on; the marriage code only
// when the caller asks for it (MarriageDate), and then trimmed.
struct CheckedDate {
    DateEntry entry = DateEntry::Kept;
    std::optional<QString> date;
};

// Whether a marriage date read is handed on to the box and the record: for
// the couple a road makes of a partner or of parents, and for the marriage
// edited; the person codes do not look at it.
enum class MarriageDate { HandedOn, NotHandedOn };
// Reads a typed date. On return text holds the trimmed text with ".", "-"
// and "/" turned into blanks (or the rewritten full date).
[[nodiscard]] CheckedDate NormaliseDate(QString& text, int fieldCode, MarriageDate marriage);

// The "Date Error" warning for a date of the field later than today, for
// the window to show.
MessageRequest DateLaterThanTodayMessage(int fieldCode);

// False only when the later date is plainly before the earlier one; dates
// that cannot be compared count as in order. Both are trimmed in place.
bool DatesInOrder(QString& earlier, QString& later);

// Age at death, or today's age with no death date, as shown beside a person.
QString AgeText(const QString& birth, const QString& death);
// The number AgeText begins with (Val of it), 0 when it shows none; without
// making the text, for a check that reads only the number.
long long AgeTextYears(const QString& birth, const QString& death);
// The years from the first date to the second (or to today).
QString YearsBetweenText(const QString& first, const QString& second);

// The year the age texts, the order checks and the lists read from a date
// that is no full date: the number that its last four characters, trimmed,
// begin with (blanks among the digits skipped). A year before Christ, its era
// written after it ("1183 BC", "1183 B.C.", or "1183 B C" as the date box
// stores a typed "1183 B.C."), is counted back from year 1, so
// that spans across the era come out right: 1 BC is 0, 1183 BC is -1182.
// Nothing when no year above 0 stands there.
std::optional<long long> DateYearValue(const QString& date);

// The year the age between two dates that are no full dates and the order
// checks read: the last four characters, trimmed, as a whole number (or
// before an era, as DateYearValue). Nothing when they are no number.
std::optional<long long> DateStrictYear(const QString& date);

// The year the lists show and sort by: the last four characters of the
// date's last word ("ABT 85" is 85, never "T 85"), read as DateYearValue
// reads them. Nothing when no year above 0 stands there.
std::optional<long long> DateListYear(const QString& date);

// The year of a date as the short lists show it: the last four characters of
// its last word, or a year before Christ with its era ("1183 BC").
QString DateYearText(const QString& date);

// The three-letter abbreviation of month 1..12 ("Jan" ... "Dec").
QString MonthAbbreviation(int month);

// The time line's sort key, "yyyymmdd", of a stored date text that is a
// complete calendar date ("5 Jun 1945"); empty for a blank, partial or
// unreadable date.
QString TimeLineDateKey(const QString& stored);
// The date of a key as the time line prints it: "5 Jun 1945".
QString TimeLineDateText(const QString& key);
