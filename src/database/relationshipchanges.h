#pragma once
// Relationship changes: child lists (taking a person out of a family, putting a person into one at
// a position or at the end, a record of a person's own), partnerships and their order, parents,
// "Unknown" stand-ins, and the other-parent question.
//
// The procedures are given the family they change and plain values, never the road: the persons,
// the couple, the position, whether the person who joins gets a family record of his or her own,
// what a new partnership is stored with. The person a road adds or connects belongs to the window
// working on it, which hands it in. They read the family's selected person, keep its marriage
// table in step and write every changed record through at once; the caller redraws. A new
// marriage record takes the number MarriageCount + 1.
//
// Limits are checked before anything changes: a record holds 41 children, a person 20
// partnerships, the table 15,000 records, the family 14,999 persons. A refusal leaves records,
// counts and buffers as they were and hands back its "Problem" box, which the window that asked
// shows (DoneElseTellRefusal, windowhelpers/notices.h). Each result is not ok when it refused,
// found nothing to change, or a working file could not be written; a change stops at the first
// write that failed and hands that failure back.
//
// The "Unknown" writers hand back the person they wrote; the road keeps AddUnknownPartner's
// AddedPartner (Road::addedPartner, editing/road.h) so that the person editor's Cancel can take
// that partner back.

#include <optional>

#include <QString>

#include "database/openfamily.h"
#include "database/recordchange.h"
#include "database/records.h"
#include "database/vars.h"

// What a new partnership is stored with: its marriage date and place and
// whether the couple is divorced or not married.
struct PartnershipTerms {
    MarriageDetailRecord detail;
    qint16 divorced = 0;
    qint16 notMarried = 0;
};

// Whether a person who joins a family as partner or parent, just written
// and nobody's child yet, is given a family record of his or her own here,
// with him or her as its only child; None for a person who has one.
enum class OwnRecord { Make, None };

// ---- Child lists ------------------------------------------------------------

// Takes p out of the first record listing p as a child, closing the gap.
// Fails when the changed record could not be written (done also when no
// record lists p).
FileResult RemoveFromParents(OpenFamily& family, int p);
// Takes p out of the child list of every record that names him or her (a
// family read from elsewhere may list one person in two). Fails with the
// first changed record that could not be written.
FileResult RemoveFromEveryFamily(OpenFamily& family, int p);
// Inserts child at slot position (0: first) into the first family listing
// sibling.
RecordChange InsertSiblingAt(OpenFamily& family, int child, int sibling, int position);
// Inserts child at slot position into the record of exactly this husband and
// wife; writes the configuration.
RecordChange ReorderChildren(OpenFamily& family, int husband, int wife, int child, int position);
// Inserts child at slot position into the first record of a and b (either
// side); writes the configuration.
RecordChange InsertChildIntoMarriage(OpenFamily& family, int a, int b, int child, int position);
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

// ---- Partnerships and parents ---------------------------------------------

// The husband and wife of a couple of the selected person and partner, as
// the selected person's partnerships place them: the selected person on the
// husband's side when a man, else on the wife's. The one placement rule:
// every writer of a couple of the selected person places it so, and
// MarriageOfSelected finds the record by it.
struct Couple {
    int husband = 0;
    int wife = 0;
};
Couple CoupleOfSelected(const OpenFamily& family, int partner);
// The record of that couple, its sides as CoupleOfSelected places them; 0
// when there is none.
int MarriageOfSelected(const OpenFamily& family, int partner);

// The writers of a partnership, one per shape of couple. Each raises both
// partner counts through RaisePartnerCount (failed, writing nothing more,
// when the person file does not hold a person in the record his or her
// number names) and keeps partner's count in step.
//
// partner becomes a partner of the selected person, who has none yet: the
// first record in which the selected person is a single parent is completed
// (refused above record 5,500), otherwise a new record is made. own: whether
// partner also gets a record of his or her own.
RecordChange CreatePartnership(OpenFamily& family, PersonRecord& partner, const PartnershipTerms& terms,
                               OwnRecord own);
// partner becomes the selected person's partner at place position (0:
// first) of the partner order; later partnerships move one record up with
// their children and details. Reloads the marriage table. Past the last
// partnership it is WritePartnership.
RecordChange InsertPartnerAt(OpenFamily& family, PersonRecord& partner, const PartnershipTerms& terms,
                             int position, OwnRecord own);
// partner becomes the selected person's partner in a new, last record.
RecordChange WritePartnership(OpenFamily& family, PersonRecord& partner, const PartnershipTerms& terms,
                              OwnRecord own);
// parent (of that sex, "M" or "F") becomes the partner of single in the last
// record in which single heads a family alone (FindMarriageWithoutPartner),
// which gets detail; both counts are raised, and parent gets a record of his
// or her own with the same detail. Refused, writing nothing, when the table
// has no room for that record; not done when single heads no record alone.
RecordChange JoinSingleParent(OpenFamily& family, int single, int parent, const QString& sex,
                              const MarriageDetailRecord& detail);
// Ok when each of a and b (0: nobody) can take one more partnership;
// otherwise refused with the "Problem" box naming the one who cannot.
RecordChange RoomForPartnership(const OpenFamily& family, int a, int b);
// father / mother becomes the father / mother of the last family listing the
// selected person as a child, and the other parent's partner.
RecordChange AddFatherToFamily(OpenFamily& family, int father, OwnRecord own);
RecordChange AddMotherToFamily(OpenFamily& family, int mother, OwnRecord own);
// parent becomes the husband ("M") or wife ("F") of record m, which keeps
// its marriage detail.
RecordChange SetParentOfFamily(OpenFamily& family, int m, const QString& sex, int parent);

// ---- "Unknown" persons ------------------------------------------------------
// A new person named "Unknown", born on an unknown date, who stands in for a
// parent or partner the user does not know; left in added.

// An "Unknown" parent of that sex; the caller joins him or her to the
// family (AddFatherToFamily, AddMotherToFamily). Refused when the other
// parent has no room for one more partner or the table none for his or her
// own record.
RecordChange AddUnknownParent(OpenFamily& family, const QString& sex, PersonRecord& added);
// An "Unknown" partner the selected person's road added, and what taking him
// or her back needs.
struct AddedPartner {
    int person = 0;
    // The record, older than the road, that the partner completed as the
    // selected person's partner; 0 when the partnership got a record of its
    // own. Taking the partner back clears only that side of it.
    int completedRecord = 0;
    // That record's date and place before the partner completed it.
    MarriageDetailRecord completedDetail;
    // The partner took a place among the selected person's partners.
    bool atPlace = false;
};
// An "Unknown" parent the road added, kept as its last "Unknown" person:
// there is no partnership to take back.
inline AddedPartner UnknownParentAdded(int person) {
    AddedPartner added;
    added.person = person;
    return added;
}
// An "Unknown" partner of the selected person, of that sex, with a record of
// his or her own: at place (InsertPartnerAt) when one is given, else as the
// first partner (CreatePartnership). The partnership has an unknown date and
// no place, or the date and place of the record it completes.
RecordChange AddUnknownPartner(OpenFamily& family, const QString& sex, std::optional<int> place,
                               AddedPartner& added);
// An "Unknown" person of that sex who takes the place of a partner being
// disconnected in a partnership with children: one partnership, and a
// record of his or her own.
RecordChange AddUnknownStandIn(OpenFamily& family, const QString& sex, PersonRecord& added);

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
