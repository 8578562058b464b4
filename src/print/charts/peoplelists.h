#pragma once
// The people lists' choice and order of persons without a window: report 4
// takes every person record, report 5 those who bear one family name; both
// in name order or in number order.

#include <functional>

#include <QList>
#include <QString>

#include "database/openfamily.h"

class ReportRecordReader;
struct PersonRecord;

// The 60-character sort key of a person for report 4 or 5.
QString PeopleListSortKey(int report, const PersonRecord& person);

// Whether a person bears the family name report 5 lists (trimmed, letter
// case ignored; a name of more than 20 characters never matches).
bool BearsFamilyName(const QString& nameToList, const PersonRecord& person);

// The person numbers to list in order. Report 4 lists every record (deleted
// ones are skipped when printed); report 5 only the matching ones. Name
// order sorts by the keys, stably, and keeps each key's own person number.
// `cancelled` is asked between records; the list built so far is returned
// when it says yes.
QList<int> PeopleListOrder(const OpenFamily& family, int report, bool byName, const QString& nameToList,
                           ReportRecordReader& files, const std::function<bool()>& cancelled);
