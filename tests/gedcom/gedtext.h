#pragma once
// GEDCOM files for the import's tests: text written as a file's bytes, and
// the decoded form the converter takes.

#include <ostream>

#include <QString>
#include <QStringList>

#include "gedcom/gedconvert.h"
#include "support/testenv.h"

namespace gedtext {

// The lines joined with CR LF (and one after the last), as Windows-1252 bytes.
QByteArray bytesOf(const QStringList& lines);

// A file of these lines as the converter sees it after reading it.
gedcom::GedcomText textOf(const QStringList& lines);
gedcom::GedcomText textOfBytes(const QByteArray& bytes);

// A whole file: "0 HEAD", the records, "0 TRLR".
QStringList file(const QStringList& records);

// Converts a whole file made of the records.
gedcom::ImportResult convert(const QStringList& records);

// The trimmed family and given names of converted person n (from 1).
QString nameOf(const gedcom::ImportResult& r, int n);

// A stored date as this program reads it, part by part
// (geddates::ReadDateMeaning), for comparing dates that may come back from
// an export in the GEDCOM grammar's words ("5 Jun 1945" as "5 JUN 1945");
// empty for a blank date.
QString dateRead(const QString& date);

}  // namespace gedtext
