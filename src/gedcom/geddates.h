#pragma once
// The dates of a GEDCOM file made to fit the family's 12-character date
// fields without changing what they say. A date that fits and that the
// family's own date readers read as the file meant it stays as written; any
// other is rewritten in the GEDCOM form with as much as fits, its year and
// era always kept; a text that names no date, or one whose qualifier, year
// and era alone do not fit, becomes the unknown date "? ??? ????". A value
// the export wrote for a stored date (DateForGedcom) comes back as the same
// date: a phrase as the stored text, a GEDCOM date in the grammar's words. Which texts read as which dates,
// and what is given up first, is at the top of geddates.cpp.

#include <optional>

#include <QDate>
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
// reads a GEDCOM 5.5.1 date and this program's import the same date. A text
// that a GEDCOM date says exactly goes out as that date, in the grammar's
// words: "5 Jun 1945" as "5 JUN 1945", "abt 1850" as "ABT 1850", "44 B C"
// as "044 B.C.", "ABT 1183 BC" as "ABT 1183 B.C.". A text with a part not
// known or that no GEDCOM date says goes out as the date it names,
// interpreted ("INT"), with the stored text as the phrase: "INT JUN 1895 (?
// Jun 1895)", "INT 044 B.C. (15 Mar 44 BC)", "INT MAR 1850 (3-5 MAR 1850)";
// a part the date box wrote as "?" is not known. A text that names no date
// is the phrase alone: "(? May ????)", "(Not Married)", "(about then)" for
// "(about then)" too. A phrase holds no round bracket: any other of the
// text goes out as a square one. Empty for a blank text.
QString DateForGedcom(const QString& stored);

// The stored text back from a phrase DateForGedcom wrote: its phrase, when
// the phrase fits the date fields and DateForGedcom writes exactly this
// value for it; empty for any other value, which FitDate reads as a date.
QString DateFromGedcom(const QString& value);

// Whether value is a GEDCOM 5.5.1 date value of the Gregorian calendar, by
// the grammar, as it writes it: at most 35 characters; [[DAY] MONTH] YEAR,
// the month in capitals, the year of three or four digits (perhaps with "/"
// and two digits), a year alone of four, "B.C." only after a year alone;
// qualified (ABT, CAL, EST, BEF, AFT, BET .. AND .., FROM .. [TO ..], TO
// ..); "INT <date> (<phrase>)"; or "(<phrase>)", a phrase holding no
// bracket.
bool IsGedcomDateValue(const QString& value);

// What a date text says as this program reads it: the date the import's
// reader finds in its words, and what the family's own readers take from it
// (the year of the ages and of the order checks, the lists' year, and the
// day of the full-date reader). A text whose words say more than its date
// says them too (its phrase, round brackets read as square ones and one
// pair around a text that names no date left out). Two texts that read
// alike are the same date to the whole program: the export writes a date
// only where the import reads it back so.
struct DateMeaning {
    struct Point {
        int day = 0;    // 0: not given
        int month = 0;  // 1..12; 0: not given, or a month of another calendar
        // A year before Christ counted back from year 1: 1 BC is 0.
        long long year = 0;
        bool operator==(const Point&) const = default;
    };
    struct Reading {
        QString qualifier;  // "ABT", "BEF", "BET", "FROM", ... as GEDCOM writes it; empty for none
        QString calendar;   // the escape of a calendar other than the Gregorian
        Point first;
        std::optional<Point> second;
        bool uncertain = false;
        bool everyWordRead = true;
        bool operator==(const Reading&) const = default;
    };
    std::optional<Reading> reading;  // none: the text names no date
    QString phrase;
    std::optional<long long> ageYear, listYear, strictYear;
    std::optional<QDate> fullDay;
    bool operator==(const DateMeaning&) const = default;
};

DateMeaning ReadDateMeaning(const QString& text);
bool SameDateMeaning(const QString& a, const QString& b);

// A word of a date without the brackets, commas, semicolons and periods that
// stand around it, in small letters: what the date's words are matched
// against ("(1850)," is "1850", "B.C." is "b.c").
QString BareWord(QStringView word);

}  // namespace geddates
