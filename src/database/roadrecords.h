#pragma once
// The record changes of the adding roads that the person editor and the sex
// question make themselves: marking a person deleted and taking back what an
// add road wrote before the editor opened.

#include "database/openfamily.h"
#include "database/recordchange.h"
#include "database/records.h"
#include "database/relationshipchanges.h"
#include "platform/core/fileresult.h"

// Marks person p deleted and counts the deletion. Done when p is marked
// deleted on file (also when he or she was before); not done for a number
// that is nobody's.
RecordChange MarkPersonDeleted(OpenFamily& family, int p);
// The same with p's record as stored, read by the caller.
RecordChange MarkPersonDeleted(OpenFamily& family, int p, PersonRecord stored);

// Where the family a parent was joined to is looked for: the family the
// selected person is a child in, and, when that does not hold the parent,
// the first family that names him or her (a connected parent).
enum class ParentsFamily { SelectedIsChildIn, OrFirstNamingParent };
// The second of two parents is cancelled: the first parent, added in this
// road, leaves the family of the selected person again (only the side that
// holds that parent, only in the family found as where says). Fails when a
// working file could not be written.
FileResult TakeParentOutOfFamily(OpenFamily& family, int parent, ParentsFamily where);
// Takes out again a person made in this road: out of the family he or she
// was given; the person count goes down when the person is the last record,
// otherwise the person is marked deleted. Fails when a working file could
// not be written.
RecordChange RemoveRoadPerson(OpenFamily& family, int p);
// The records a road made (those above marriagesBefore, the marriage count
// as it began) that its take-backs left holding nobody (no partner, no
// child) are removed: the road's later records move down into their places,
// with their details, and the marriage count goes down, so that what the
// user took back leaves nothing. Record 1 always stays. Not done when a
// record to move could not be read (nothing is written then); fails when one
// could not be written.
RecordChange DropEmptyRoadRecords(OpenFamily& family, int marriagesBefore);
// The "Unknown" partner a road added (AddUnknownPartner) leaves the
// partnership with the selected person (the children stay); both lose a
// partner. A record made for the partnership loses both partners; one the
// selected person headed alone before keeps him or her and gets back its
// date and place; one put at a place of the partner order gives that place
// back, the later partnerships moving down again (those the road made, above
// marriagesBefore). Not done when no such partnership exists or a
// partnership to move down could not be read; fails when a working file
// could not be written.
RecordChange DisconnectAddedPartner(OpenFamily& family, const AddedPartner& partner, int marriagesBefore);
