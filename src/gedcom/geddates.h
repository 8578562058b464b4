#pragma once
// The dates of a GEDCOM file made to fit the family's 12-character date
// fields without changing what they say. A date that fits and that the
// family's own date readers read as the file meant it stays as written; any
// other is rewritten in the GEDCOM form with as much as fits, its year and
// era always kept; a text that names no date, or one whose qualifier, year
// and era alone do not fit, becomes the unknown date "? ??? ????". Which
// texts read as which dates, and what is given up first, is at the top of
// geddates.cpp.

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

// The family's partial dates, "? Jun 1895", "12 ??? 1950", "? ??? 1893",
// "? May ????", whose question marks no GEDCOM reader reads, as a GEDCOM
// date value: the parts known, interpreted ("INT"), with the stored text as
// the phrase, "INT JUN 1895 (? Jun 1895)", so that another program reads the
// year and month and this program's import the stored text; without a year,
// the phrase alone, "(? May ????)". Empty for any other text, which goes out
// as it is stored.
QString PartialDateForGedcom(const QString& stored);

// The stored text back from what PartialDateForGedcom wrote; empty when
// value is no such date, or its phrase does not say what its date says.
QString PartialDateFromGedcom(const QString& value);

// A word of a date without the brackets, commas, semicolons and periods that
// stand around it, in small letters: what the date's words are matched
// against ("(1850)," is "1850", "B.C." is "b.c").
QString BareWord(QStringView word);

}  // namespace geddates
