#pragma once
// Families with every field the GEDCOM export writes, written straight into
// the working files of DataPath (notes as chains of 42-character pieces,
// MarIdx and the counts in step), for the export's tests.

#include <QList>
#include <QString>

#include "database/records.h"

namespace exportfamily {

// Notes of exactly 200 characters that wrap onto three lines.
extern const QString kText200;

struct ExportPerson {
    PersonRecord rec;
    QString notes;
};

PersonRecord person(int num, const QString& given, const QString& family, const QString& sex);
MarriageRecord marriage(int num, int husband, int wife, const QList<int>& kids);
MarriageDetailRecord detail(const QString& date, const QString& place);

// Persons and marriages numbered 1..n in list order; details by marriage.
void writeFamily(QList<ExportPerson> persons, const QList<MarriageRecord>& marriages,
                 const QList<MarriageDetailRecord>& details);

// Every kind of line: a dead man with all events, notes and source; a
// deleted person (2) still named in families 1 and 6, as only damaged files
// have it; a woman with a blank birth date, an address and long notes; a
// daughter with an unknown birth day and "Y" as baptised; a son without a
// sex; the marriages in every shape the writer knows.
void writeSampleFamily();

}  // namespace exportfamily
