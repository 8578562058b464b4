#pragma once
// Boxes whose text is kept in a field of a file stop where the field ends,
// counted as the file keeps the text, so that nothing typed is cut on its
// way there without a word: a letter the family file or the GEDCOM file
// lacks is kept as its nearest letters (a ligature as two or three), an "@"
// of a GEDCOM value is written twice, and the settings file gives a value
// back only as far as its reads go (profile::MaxValueLength).

#include <initializer_list>
#include <vector>

#include <QString>

#include "windowhelpers/storedletters.h"

class QLineEdit;

// A field a box's text goes to, and how many characters it holds there.
struct StoredField {
    KeptIn file;
    qsizetype width;
};

// The characters text takes where it is kept.
qsizetype StoredLength(const QString& text, KeptIn file);

// Whether text fits every one of the fields.
bool FitsStoredFields(const QString& text, const std::vector<StoredField>& fields);

// Makes box take no more than each of its fields holds: a key or a paste
// that would pass a field's end is refused, as the box's own limit refuses
// it. A text the program puts in is never cut, and a longer one may only be
// shortened.
void StopAtStoredWidth(QLineEdit* box, std::initializer_list<StoredField> fields);
