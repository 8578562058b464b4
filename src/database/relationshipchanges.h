#pragma once
// Relationship changes: child lists (taking a person out of a family,
// putting a person into one at the road's insert position or at the end, a record of a
// person's own), partnerships and their order, parents, "Unknown" stand-ins,
// the pending add and connect modes, and the other-parent question.
//
// The procedures are given the road under way (its kind, role, insert
// position, partner insertion and partner disconnection; each says what it
// reads or changes of it) or, outside a road, the open family, the person
// who joins a family and what a new partnership is stored with; they read the
// family's selected person, keep its marriage table in step and write every
// changed record through at once; the caller redraws. A new marriage record
// takes the number MarriageCount + 1.
//
// Limits are checked before anything changes: a record holds 41 children, a
// person 20 partnerships, the table 15,000 records, the family 14,999
// persons. A refusal leaves records, counts and buffers as they were and
// hands back its "Problem" box, which the window that asked shows. Each
// result is not ok when it refused, found nothing to change, or a working
// file could not be written.

#include <optional>

#include <QString>

#include "database/openfamily.h"
#include "database/recordchange.h"
#include "database/records.h"
#include "database/vars.h"

struct Road;

// What a new partnership is stored with: its marriage date and place and
// whether the couple is divorced or not married.
struct PartnershipTerms {
    MarriageDetailRecord detail;
    qint16 divorced = 0;
    qint16 notMarried = 0;
};

// Clears the road's pending add and connect modes (its kind, unless a
// marriage is being edited, its role, the unknown-parent, adding-child,
// inserting-partner and new-couple marks) and its insert position.
void ResetAddModes(Road& road);

// ---- Child lists ------------------------------------------------------------

// Takes p out of the first record listing p as a child, closing the gap.
// Fails when the changed record could not be written (done also when no
// record lists p).
WriteResult RemoveFromParents(OpenFamily& family, int p);
// Takes p out of the child list of every record that names him or her (a
// family read from elsewhere may list one person in two). Fails with the
// first changed record that could not be written.
WriteResult RemoveFromEveryFamily(OpenFamily& family, int p);
// Inserts child at the road's insert position into the first family listing sibling.
RecordChange InsertSiblingAt(const Road& road, int child, int sibling);
// Inserts child at the road's insert position into the record of exactly this husband and
// wife; writes the configuration.
RecordChange ReorderChildren(const Road& road, int husband, int wife, int child);
// Inserts child at the road's insert position into the first record of a and b (either
// side); writes the configuration, ends the road's adding step and clears its insert position.
RecordChange InsertChildIntoMarriage(Road& road, int a, int b, int child);
// Appends child to the selected person's shown partnership (record
// shownMarriage, when it is the selected person's own), or to the last
// record in which the selected person has no partner, or to a new one (with
// a blank marriage detail).
RecordChange ConnectChildToPartner(OpenFamily& family, int child, int shownMarriage);
// Ok when family record m can take one more child; otherwise refused with
// the "Problem" box. A number outside the table has no room and no box.
RecordChange RoomForChild(const OpenFamily& family, int m);
// Ok when the marriage table has room for that many more records; otherwise
// refused with the "Problem" box.
RecordChange RoomForRecords(const OpenFamily& family, int records);
// Ok when the family can take that many more persons; otherwise refused
// with the "Problem" box of the person limit.
RecordChange RoomForPersons(const OpenFamily& family, int persons);
// A new record whose only child is child, with a blank marriage detail;
// writes the configuration.
RecordChange NewFamilyForChild(OpenFamily& family, int child);
RecordChange StartFamilyWithChild(OpenFamily& family, int child);

// ---- Partnerships and parents ---------------------------------------------

// partner becomes a partner of the selected person, who has none yet: the
// first record in which the selected person is a single parent is completed
// (refused above record 5,500), otherwise a new record is made. partner's
// count of partnerships is raised and written. Unless the road is
// connecting, partner also gets a record of his or her own.
RecordChange CreatePartnership(const Road& road, PersonRecord& partner, const PartnershipTerms& terms);
// partner becomes the selected person's partner at the road's insert position of
// the partner order; later partnerships move one record up with their
// children and details. Reloads the marriage table. Clears the road's insert
// position; past the last partnership it is WritePartnership, and like it sends a road
// that is not adding and has the partner role back to the child.
RecordChange InsertPartnerAt(Road& road, PersonRecord& partner, const PartnershipTerms& terms);
// partner becomes the selected person's partner in a new, last record;
// partner gets a record of his or her own when the road is adding, or
// connecting a child. A road that is not adding and has the partner role
// goes back to the child.
RecordChange WritePartnership(Road& road, PersonRecord& partner, const PartnershipTerms& terms);
// Ok when each of a and b (0: nobody) can take one more partnership;
// otherwise refused with the "Problem" box naming the one who cannot.
RecordChange RoomForPartnership(const OpenFamily& family, int a, int b);
// father / mother becomes the father / mother of the last family listing the
// selected person as a child; when the road is adding or connecting, the
// parent also gets a record of his or her own.
RecordChange AddFatherToFamily(const Road& road, int father);
RecordChange AddMotherToFamily(const Road& road, int mother);
// parent becomes the husband ("M") or wife ("F") of record m, which keeps
// its marriage detail.
RecordChange SetParentOfFamily(OpenFamily& family, int m, const QString& sex, int parent);
// A new "Unknown" person of that sex, left in added, linked as the road's
// role, partner insertion and partner disconnection say; a partnership it
// makes has an unknown date and no place. Records on the road the added
// partner, the record it completed and that record's old detail, and turns
// a partner's road to the partner role.
RecordChange AddUnknownPerson(Road& road, const QString& sex, PersonRecord& added);

// ---- The other-parent question ----------------------------------------------

// What ParentPartnerQuestion asks about the other parent when parent is
// connected to child (the selected person): the parent as stored and the
// three lines of the question.
struct OtherParentPrompt {
    PersonRecord parent;
    ConnectParentLabels labels;
};
// Words the question for connecting parent to child; nothing when child is
// in no family, and the road asks nothing.
std::optional<OtherParentPrompt> BuildOtherParentPrompt(const OpenFamily& family, int child, int parent);
