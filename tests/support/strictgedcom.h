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

// Whether value is a GEDCOM 5.5.1 date value of the Gregorian calendar, as
// its grammar writes it: at most 35 characters; a date ([[DAY] MONTH] YEAR,
// the day 1 to 31, the year of three or four digits, perhaps with "/" and
// two digits, "B.C." only after a year alone); qualified (ABT, CAL, EST,
// BEF, AFT, BET .. AND .., FROM .. [TO ..], TO ..); interpreted with a
// phrase ("INT date (phrase)"); or a phrase alone ("(phrase)"). One blank
// between the words; no question mark stands in a date. The month is taken
// in either letter case, as readers take it (the grammar lists it in
// capitals).
bool isDateValue(const QString& value);

}  // namespace strictged
