#pragma once
// The dates of a GEDCOM file made to fit the family's 12-character date
// fields without changing what they say.
//
// A date is read by the GEDCOM date grammar, "[qualifier] date [AND|TO date]
// [(phrase)]" with "[day] [month] year [era]" for each date, and read
// leniently as other programs write it: a qualifier in any letter case, with
// or without a period, or as a word ("about", "circa", "c.", "before", "by",
// "after", "between"); alternatives ("1148 or 55") of which the first counts;
// years of any number of digits up to four; an era "BC", "B.C." or "B.C".
//
// A date that fits and that the family's own date readers (the age texts,
// which read the year at the end of the text, and the full-date reader of the
// time line and of the order checks) read as the file meant it stays as
// written. Any other date is written in the GEDCOM form with as much as fits,
// given up in this order: the second date of a range ("BET 1831 AND 1835"
// becomes "AFT 1831", "FROM 1900 TO 1910" "FROM 1900"), a calendar escape
// (Gregorian or Julian only), the second year of a dual year ("1750/51"),
// the day, the month. The qualifier, the year and the era are never given
// up; an era is written "B.C.", which the age texts do not take for a year.
// A date phrase or a text with words the grammar does not know is uncertain:
// without a qualifier of its own it becomes "ABT" its first date. A text that
// names no date, or a date whose qualifier, year and era alone do not fit,
// becomes the unknown date "? ??? ????".

#include <QString>

namespace geddates {

struct FittedDate {
    QString text;
    // Something the file said was left out: a day, a month, the second date
    // of a range, words around the date, or the whole date.
    bool shortened = false;
};

FittedDate FitDate(const QString& value, int width);

}  // namespace geddates
