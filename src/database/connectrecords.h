#pragma once
// What the connect dialogs share besides the editor's record helpers
// (database/roadrecords.h): partner counts, the couple record, the rows of the
// position question, and retiring an "Unknown" person whose place a
// connected person takes.

#include <QString>
#include <QStringList>

#include "database/records.h"

// Raises p's stored partner count by one (and the selected person's copy
// when p is the selected person).
bool RaisePartnerCount(int p);
// The "Unknown" person u, just replaced in one partnership, leaves his or
// her family and is marked deleted; the family's deleted count follows. While
// another record still names u as husband or wife, u stays, with one partner
// fewer.
bool RetireUnknownPerson(int u);
// The family record of the couple a and b, a on the husband's side when
// aIsHusband, else on the wife's; the other way round when that finds none.
int CoupleRecord(int a, int b, bool aIsHusband);

// A row of the position question for the entry at place (1, 2, ...): place,
// given names, birth and death dates as stored, and the person number.
QString ListSequenceRow(int place, int p);
// The rows of the children of family record m, with the blank last row.
QStringList ChildSequenceRows(int m);
