#pragma once
// The dates of a GEDCOM file made to fit the family's 12-character date
// fields without changing what they say.
//
// A date is read by the GEDCOM date grammar, "[qualifier] date [AND|TO date]
// [(phrase)]" with "[day] [month] year [era]" for each date, and read
// leniently as other programs write it: a qualifier in any letter case, with
// or without a period, or as a word ("about", "circa", "c.", "before", "by",
// "after", "between"); a period "x to y" without FROM and a range "x-y",
// "x - y" or "x and y" without BET; the month before the day ("MAR 3, 1850",
// "March 3, 1850"); alternatives ("1148 or 55", "935/950") of which the
// first counts; a dual year ("1731/32", "1700/1701"), the year as it is
// counted today (from January to 24 March the later one, after it the
// first; a date without its day in March or without its month takes the
// later); years of any number of digits up to four, a question mark before or after
// one, or one in brackets before or after the date ("15 Nov 1090 (?)"),
// making it uncertain; an era "BC", "B.C." or "B.C", written once for every
// year of the date (both years of a range, the first of "1183 or 1185 BC"),
// or against the next year ("44 BC/43 BC"); a range of days of one month ("3-5 MAR 1850", "MAR 3-5,
// 1850", "3 - 5 MAR 1850", "BET 3 AND 5 MAR 1850"), whose days share the
// month and the year. A word with letters where the month stands that is no
// month ("17 0ct 1986") leaves the year, never the day, as the date's year.
// A number of one or two digits is never the year of a text that names one of
// three or four digits before its first alternative: "INT 1 1850" holds a
// day without its month, "3-5 1850" days without it, "TO 32 DEC 1997" a
// stray number. A range starts at its earlier end, whichever end the file
// writes first ("18 to 26 BC" starts in 26 BC).
//
// A date that fits and that the family's own date readers (the age texts
// and the lists, which read the year at the end of the text or before its
// era, and the full-date reader of the time line and of the order checks)
// read as the file meant it stays as written; an exact day is written
// "d mmm yyyy", the one form every reader takes for a day, and a range of
// days "d-d mmm yyyy". The readers must all read the date's year there, so
// a date they would read no year from ("1700/01", "ABT 85") or another year
// ("1030 or 36", "3-5 99") is rewritten. Any other date is written in the
// GEDCOM form with as much as fits, its dual year as the one year counted
// today ("11 FEB 1731/32" becomes "11 FEB 1732"), a year of fewer than
// four digits padded where the readers need it ("ABT 0085"), given up in
// this order: the second date of a range ("BET 1831 AND 1835" becomes "AFT
// 1831", "FROM 1900 TO 1910" "FROM 1900"), a calendar escape (Gregorian or
// Julian only), the day, the month. The qualifier, the year and the era are
// never given up, but for a range of days of one month: without its days it
// lies wholly in its month ("10-12 SEPTEMBER 1850" becomes "SEP 1850"), one
// without a month in its year ("BET 3 AND 5 1850" becomes "1850"). A day
// without its month is left out. An era is written "B.C.", or "BC" where
// only that fits. A doubted date is uncertain. A date phrase or a text with
// words the grammar does not know is uncertain: without a qualifier of its
// own it becomes "ABT" its first date. A text that names no date, or a date
// whose qualifier, year and era alone do not fit, becomes the unknown date
// "? ??? ????". A text in which no date is found stays as written only when
// the readers read no year from it and it names none of three or four
// digits, or when they read one it names ("c1850").

#include <QString>

namespace geddates {

// What a date kept of what the file said.
enum class Fit {
    Whole,
    // Still there, less precise: a day, a month, the second date of a range
    // or words around the date were left out.
    Shortened,
    // Nothing of it fits: stored as the unknown date.
    LeftOut,
};

struct FittedDate {
    QString text;
    Fit fit = Fit::Whole;
    // A dual year ("1731/32") is stored as the year it is counted in today.
    bool dualYear = false;
};

FittedDate FitDate(const QString& value, int width);

// A word of a date without the brackets, commas, semicolons and periods that
// stand around it, in small letters: what the date's words are matched
// against ("(1850)," is "1850", "B.C." is "b.c").
QString BareWord(QStringView word);

}  // namespace geddates
