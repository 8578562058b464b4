#pragma once
// What the connect dialogs share besides the editor's record helpers
// (database/roadrecords.h): partner counts, the couple record, the rows of the
// position question, and retiring an "Unknown" person whose place a
// connected person takes. Plain functions, without windows.

#include <optional>
#include <vector>

#include <QString>
#include <QStringList>

#include "database/openfamily.h"
#include "database/recordchange.h"
#include "database/records.h"
#include "platform/core/fileresult.h"

// Raises p's stored partner count by one (and the selected person's copy
// when p is the selected person): the one writer that raises a count.
// Failed, with nothing written, when the person file does not hold p's
// record in its place (it cannot be read, or holds another person).
RecordChange RaisePartnerCount(OpenFamily& family, int p);
// Lowers the stored partner count of each of persons by one, never below 0,
// keeping every other field as stored, in one opening of the person file.
// Fails with the first opening, read or write that failed (a record that
// cannot be read, or that the file does not hold, is a failed read), which
// the road stops on.
FileResult LowerPartnerCounts(OpenFamily& family, const std::vector<int>& persons);
// The "Unknown" person u, just replaced in one partnership, leaves his or
// her family and is marked deleted; the family's deleted count follows. While
// another record still names u as husband or wife, u stays, with one partner
// fewer. Not done for a number that is nobody's.
RecordChange RetireUnknownPerson(OpenFamily& family, int u);
// A side of a couple's record.
enum class CoupleSide { Husband, Wife };
// The family record of the couple a and b, a on side aSide; the other way
// round when that finds none.
int CoupleRecord(const OpenFamily& family, int a, int b, CoupleSide aSide);

// A row of the position question for the entry at place (1, 2, ...): place,
// given names, birth and death dates as stored, and the person number. A
// person who cannot be read is kept in unreadable (PersonToList), and the
// question is not to be asked.
QString ListSequenceRow(const OpenFamily& family, int place, int p, std::optional<FileFailure>& unreadable);
// The rows of the children of family record m, with the blank last row.
QStringList ChildSequenceRows(const OpenFamily& family, int m, std::optional<FileFailure>& unreadable);
