#pragma once
// A second GEDCOM reader for the tests, strict where this program's import
// is lenient, so that a test sees what a careful other program reads from an
// exported file: GEDCOM 5.5.1 lines and nothing else.
//
// A line is "level [@xref@] TAG [value]" ended by CR LF, at most 255
// characters, one blank between its parts, its level at most one deeper
// than the line before. A value is a pointer ("@I5@", the whole value) or
// text in which every "@" is doubled; a date may start with a calendar
// escape ("@#DJULIAN@"). A CONT line starts a new line of the value above
// it, a CONC line goes on with it exactly as written, blanks included.
// A blank after the tag with nothing after it is taken as an empty value.
// The DATE of every INDI and FAM record is read as a DATE_VALUE (below).

#include <optional>

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace strictged {

struct Node {
    int line = 0;  // 1-based, for messages
    int level = 0;
    QString xref;
    QString tag;
    QString value;  // text with its "@@" single again; a pointer as written
    bool pointer = false;
    QList<Node> children;

    // The first child with the tag, or nullptr.
    const Node* child(const QString& tag) const;
    QList<const Node*> all(const QString& tag) const;
    // The value with its CONT and CONC lines: CONT as "\n".
    QString text() const;
};

struct File {
    QList<Node> records;
    // Every line that breaks the rules above, and every pointer that names
    // no record, each with its line number.
    QStringList errors;

    const Node* record(const QString& xref) const;
    QList<const Node*> recordsTagged(const QString& tag) const;
};

// The file from its bytes (Windows-1252, as "1 CHAR ANSI" says).
File read(const QByteArray& bytes);

// A person's notes: the texts of the record's NOTE lines, joined with "\n".
QString notesOf(const Node& individual);

// Every link of the families and the persons that is not matched by the one
// back: a HUSB, WIFE or CHIL line without the person's FAMS or FAMC line
// back to that family, and a FAMS or FAMC line without the family's line
// naming the person.
QStringList oneWayLinks(const File& file);

// A DATE_VALUE of GEDCOM 5.5.1 as its grammar spells it, read production
// by production:
//
//   DATE_VALUE        := DATE | DATE_PERIOD | DATE_RANGE | DATE_APPROXIMATED
//                        | INT DATE (DATE_PHRASE) | (DATE_PHRASE)     {1:35}
//   DATE              := [DATE_CALENDAR_ESCAPE ] DATE_CALENDAR           {4:35}
//   DATE_GREG         := YEAR_GREG[ B.C.] | MONTH YEAR_GREG
//                        | DAY MONTH YEAR_GREG
//   DATE_JULN         := YEAR[ B.C.] | MONTH YEAR | DAY MONTH YEAR
//   YEAR_GREG         := NUMBER | NUMBER/DIGIT DIGIT                     {3:7}
//   YEAR              := NUMBER                                          {3:4}
//   DAY               := dd (1 to 31)                                    {1:2}
//   MONTH             := JAN | FEB | MAR | APR | MAY | JUN | JUL | AUG
//                        | SEP | OCT | NOV | DEC
//   DATE_APPROXIMATED := ABT DATE | CAL DATE | EST DATE
//   DATE_RANGE        := BEF DATE | AFT DATE | BET DATE AND DATE
//   DATE_PERIOD       := FROM DATE | TO DATE | FROM DATE TO DATE
//   DATE_PHRASE       := TEXT, enclosed in matching parentheses          {1:35}
//
// Words are apart by one blank and spelt as the standard writes them, in
// capitals; the Gregorian calendar (without escape or "@#DGREGORIAN@") and
// the Julian ("@#DJULIAN@") are read, no other. A phrase's parentheses are
// its own: a parenthesis inside it could be taken for its end, so the
// phrase holds none.
struct Date {
    QString calendar;  // "@#DJULIAN@"; empty for the Gregorian
    int day = 0;       // 0: none
    QString month;     // "JAN" .. "DEC"; empty for none
    int year = 0;
    QString alternateYear;  // the "00" of "1699/00"
    bool beforeChrist = false;
    bool operator==(const Date&) const = default;
};

struct DateValue {
    // "" for a date alone; ABT, CAL, EST, BEF, AFT, BET, FROM, TO or INT; "("
    // for a phrase alone.
    QString keyword;
    std::optional<Date> first;
    std::optional<Date> second;  // of BET .. AND and FROM .. TO
    QString phrase;              // of INT and of a phrase alone, without its parentheses
};

// The value read by the grammar above; nothing when it is no DATE_VALUE.
std::optional<DateValue> readDateValue(const QString& value);
bool isDateValue(const QString& value);

}  // namespace strictged
