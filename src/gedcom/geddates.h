#pragma once
// The dates of a GEDCOM file made to fit the family's 12-character date
// fields without changing what they say. A date that fits and that the
// family's own date readers read as the file meant it stays as written; any
// other is rewritten in the GEDCOM form with as much as fits, its year and
// era always kept; a text that names no date, or one whose qualifier, year
// and era alone do not fit, becomes the unknown date "? ??? ????". A value
// the export wrote for a stored date (DateForGedcom) comes back as that
// stored text. Which texts read as which dates, and what is given up first,
// is at the top of geddates.cpp.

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

// The GEDCOM value a stored date text goes out as, so that another program
// reads a GEDCOM 5.5.1 date and this program's import the stored text. A
// text that is a GEDCOM date and that the import stores as it is goes out
// as it is ("5 Jun 1945", "ABT 1850"; "ABT 1183 BC" with its era the GEDCOM
// way, "ABT 1183 B.C."). Any other goes out as the date it names,
// interpreted ("INT"), with the stored text as the phrase: "INT JUN 1895 (?
// Jun 1895)", "INT 1893 (ABT ??? 1893)", "INT 044 B.C. (44 B C)"; a part the
// date box wrote as "?" is not known. A text that names no date is the
// phrase alone: "(? May ????)", "(Not Married)". Empty for a blank text.
QString DateForGedcom(const QString& stored);

// The stored text back from a value DateForGedcom wrote: its phrase, when
// the phrase fits the date fields and DateForGedcom writes exactly this
// value for it; empty for any other value, which FitDate reads as a date.
QString DateFromGedcom(const QString& value);

// Whether value is a GEDCOM 5.5.1 date value of the Gregorian calendar, by
// the grammar: at most 35 characters; [[DAY] MONTH] YEAR, the year of three
// or four digits (perhaps with "/" and two digits), "B.C." only after a year
// alone; qualified (ABT, CAL, EST, BEF, AFT, BET .. AND .., FROM .. [TO ..],
// TO ..); "INT <date> (<phrase>)"; or "(<phrase>)". The month is taken in
// either letter case, as readers take it.
bool IsGedcomDateValue(const QString& value);

// A word of a date without the brackets, commas, semicolons and periods that
// stand around it, in small letters: what the date's words are matched
// against ("(1850)," is "1850", "B.C." is "b.c").
QString BareWord(QStringView word);

}  // namespace geddates
