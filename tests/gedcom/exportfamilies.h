#pragma once
// Families with every field the GEDCOM export writes, written straight into
// the working files of the family's folder (notes as chains of 42-character
// pieces, the marriage table and the counts in step), for the export's tests.

#include <QList>
#include <QString>

#include "database/openfamily.h"
#include "database/records.h"
#include "support/samplefamilies.h"

namespace exportfamily {

// Notes of exactly 200 characters that wrap onto three lines.
extern const QString kText200;

struct ExportPerson {
    PersonRecord rec;
    QString notes;
};

using samplefamilies::marriage;
using samplefamilies::person;
MarriageDetailRecord detail(const QString& date, const QString& place);

// Persons and marriages numbered 1..n in list order; details by marriage.
void writeFamily(OpenFamily& family, QList<ExportPerson> persons, const QList<MarriageRecord>& marriages,
                 const QList<MarriageDetailRecord>& details);

// John William Smith (1), with every event, place and detail filled, and
// Marie Elise Dupre (3), with accented letters in her names, an address and
// a phone; both in the sample family and in the round trip's.
PersonRecord johnWithEveryField();
PersonRecord marieWithAccents();

// Every kind of line: a dead man with all events, notes and source; a
// deleted person (2) still named in families 1 and 6, as only damaged files
// have it; a woman with a blank birth date, an address and long notes; a
// daughter with an unknown birth day and "Y" as baptised; a son without a
// sex; the marriages in every shape the writer knows.
void writeSampleFamily(OpenFamily& family);

}  // namespace exportfamily
