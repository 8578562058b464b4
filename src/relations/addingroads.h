#pragma once
// The adding roads: a new person entered and joined to the family as the selected person's father,
// mother, sibling, partner, child or as an unrelated person. Each road is one function that asks
// its windows in order, decides from their answers what comes next and hands back what its writes
// came to; it stops at the first failed write.
//
// The windows answer (the role, the sex, a PositionAnswer, a ChildsOtherParent, a
// SecondParentAnswer, a NewPersonAnswer, a MarriageAnswer; declared here, in relations/relations.h
// and in editing/editing.h) and open nothing. A window that must write while it is up is handed the
// road's writer (unknownParentWriter or unknownOtherParentWriter, called while the "Unknown" notice
// shows; a CoupleWriter for the marriage editor's OK) or take-back (for Cancel), and hands back
// with its answer what that wrote, so that the road stops on it. The relative chooser of a child's
// other parent stays open beneath the rest of the road: the road's callback runs the child's place
// and the editor from it, and ShowOtherParentChooser hands back what they wrote. The working files
// are torvak.Per (persons), torvak.not (notes), torvak.mar (marriages), torvak.mce (marriage
// details), torvak.cfg (configuration, with the person and marriage counts) and the undo set
// Undo.*.
//
// The Add command (cmdAddPerson, the key A, Person → "Add a new person..." mnuAddPerson) calls
// StartAddingPerson (mainwindow/commandbar.cpp), which calls addNewPerson. That makes a local Road
// of kind Adding holding the couple the main window shows, refuses at 14,999 persons, and in a
// family with no live person goes straight to the person editor through enterFirstPerson, which
// guards the new person's writes (the start menu's Add, OfferStartMenu in
// mainwindow/filecommands.cpp, does the same through addFirstPerson). Otherwise addRelative runs
// under RunRoad's one guard: AskRelationship(family, AddingOrConnecting::Adding,
// road.couple.partner) answers the role, or nothing for Cancel, which ends the road with
// ResetAddModes and nothing written.
//
// Every new person goes through enterNewPerson(road, join), which asks, then writes. AskNewPerson
// (editing/editperson.cpp) refuses with the person-limit box (RoomForPersons) at 14,999 persons,
// which a road entering its second new person can reach after the Add command's own check;
// otherwise its blank PersonEditor, captioned for the road's role, checks the input at OK (a father
// or mother needs a family name, the dates' order) and answers the person and notes typed, or
// nothing when nothing was typed, and what a take-back at its Cancel wrote. The editor writes
// nothing of a new person. StoreNewPerson (editing/savepersonedit.cpp) then takes the road's one
// undo copy, raises config.PersonCount, calls SaveNewPerson (torvak.not, torvak.Per, torvak.cfg)
// and the road's join, which makes the record calls of its role and answers what comes next
// (NewPersonOutcome: nothing, the unrelated notice, the second-parent question or the marriage
// editor). The first person of an empty family gets marriage record 1, and the only live person a
// family of his or her own (NewFamilyForChild); neither is joined (joinNobody).
//
// The roads of the roles, each after the chooser (windows in order; record calls and files):
// - addFather / addMother → addParents (offered only without recorded parents): person editor;
//   joinParent: AddFatherToFamily / AddMotherToFamily (torvak.mar, the parent's own record by
//   SaveNewMarriage, torvak.cfg). With the other parent recorded, the marriage editor follows.
//   Otherwise the road's role becomes the other parent, firstParentAdded is set, and
//   AskSecondParent (relations/secondparentquestion.cpp) asks whether he or she is known: Yes →
//   person editor for the other parent → marriage editor; No → the "Unknown" parent written
//   while the notice shows (AddUnknownParent, then the other Add...ToFamily, which also raises both
//   partner counts in torvak.Per) → marriage editor. Its OK: writeParentsMarriage (SaveMarriage:
//   torvak.mar, torvak.mce).
// - addPartner: without partners, the sex question when the selected person's sex is not known;
//   with partners, the position question (insertingPartner); then person editor (joinPartner sets
//   road.couple.partner and road.newPartner) → marriage editor, whose OK is
//   writeAddedPartnersMarriage: InsertPartnerAt (the later partnerships move up one record) or
//   CreatePartnership (completing a record the selected person heads alone, else a new one), each
//   also giving the partner a family record of his or her own (torvak.Per, torvak.mar, torvak.mce,
//   torvak.cfg).
// - addChild → addChildWithOtherParent: (sex question) → ChildOtherParentQuestion, whose answer
//   FollowOtherParent turns into the road's marks and one step: NewPartner → person editor for
//   the partner → marriage editor → the child; ShownPartner → position question when the
//   couple has children → the child; NewPartnerAtPlace → position question for the partner's
//   place → person editor → marriage editor → the child; Listed → ShowOtherParentChooser
//   → addChildOfPickedParent (the couple's room, then the position question when the couple has
//   children) → the child; an "Unknown" partner the question wrote → the child; None →
//   ResetAddModes. The child: person editor; joinChild: InsertChildIntoMarriage with
//   road.childsOtherParent() (torvak.mar, torvak.cfg); undo reads "Undo addition of child".
// - addSibling: position question (when the parents' family has children) → person editor;
//   joinSibling: InsertSiblingAt (torvak.mar); undo reads "Undo addition of sibling".
// - addUnrelated: person editor → NewFamilyForChild (torvak.mar, torvak.mce, torvak.cfg) →
//   ShowUnrelatedNotice (relations/unrelatednotice.cpp), which closes by itself and selects the new
//   person.
//
// The take-backs write what a Cancel takes back. firstParentTakeBack (the person editor for the
// second new parent) takes the first out of the family (TakeParentOutOfFamily: torvak.mar) and, on
// Yes, removes him or her (RemoveRoadPerson) with his or her own record (DropEmptyRoadRecords); on
// No he or she stays as an unrelated person. addedPartnerTakeBack (the child's editor, after an
// "Unknown" partner was written) disconnects that partner (DisconnectAddedPartner: torvak.mar,
// torvak.mce, torvak.Per; a partner put at a place gives it back, the later partnerships moving
// down again), may delete him or her (RemoveFromParents, MarkPersonDeleted), then drops the records
// the road made that now hold nobody (DropEmptyRoadRecords). marriageTakeBacks, also for a
// connecting road's new partner: a new partner is deleted (WritePersonRecord with Deleted) or kept
// as an unrelated person (NewFamilyForChild), and the road's adding modes end; new parents are
// taken out of the family and optionally deleted (SaveMarriage, RemoveFromParents,
// WritePersonRecord, DropEmptyRoadRecords), or kept with the editor open.

#include <functional>

#include "database/openfamily.h"
#include "database/recordchange.h"
#include "database/showncouple.h"
#include "editing/editing.h"
#include "editing/road.h"
#include "relations/childotherparentquestion.h"
#include "relations/relations.h"

// The Add command: the person editor for the first person of an empty
// family, else the relationship chooser and the road of the relationship
// chosen. The whole road runs under one guard, taken here: each step hands
// back what it wrote, the road stops at the first failed write, and the
// guard puts back everything it wrote and says so once. shown: the couple
// the main window shows, the road's to begin with. The road works on family.
void addNewPerson(OpenFamily& family, const ShownCouple& shown);

// The start menu's Add: the person editor for the first person of an empty
// family.
void addFirstPerson(OpenFamily& family);

// The roads from the relationship chooser's answer on; road is the road
// under way, its role already set. Each hands back what it wrote; a failed
// write ends it there.
RecordChange addFather(Road& road);
RecordChange addMother(Road& road);
RecordChange addSibling(Road& road);
RecordChange addPartner(Road& road);
RecordChange addChild(Road& road);
RecordChange addUnrelated(Road& road);

// The questions about the other parent of the child the road adds (child
// ChildAdded) or connects, worded for the road's kind; an "Unknown" other parent is
// written through the road while the window's notice shows. Answers the
// window's answer, whether the selected person has one partner and what the
// "Unknown" partner's writes came to (a failed one ends the road).
struct ChildsOtherParent {
    OtherParent answer = OtherParent::None;
    bool onePartner = false;
    RecordChange written;
};
ChildsOtherParent askChildsOtherParent(Road& road, int child);

// What a road does with each answer about its child's other parent once
// FollowOtherParent has set the road's marks for it: the adding road enters
// the child in the person editor, the connecting road moves the child it
// connects.
// Each step hands back what it wrote.
struct OtherParentSteps {
    using Step = std::function<RecordChange()>;
    Step newPartner;         // entered first, as the selected person's new partner
    Step shownPartner;       // the partner the main window shows
    Step newPartnerAtPlace;  // a new partner at a place among the partners
    Step listed;             // picked in the relative chooser
    // The "Unknown" partner the question wrote: as the first partner, or at
    // a place among the partners.
    Step unknownFirstPartner;
    Step unknownPartnerAtPlace;
};
// The one place where an answer about the child's other parent sets the
// road's marks (the partner entered before the child, the insertion, the
// child's role); then the road's own step for it, whose value it hands
// back. None ends the road.
RecordChange FollowOtherParent(Road& road, const ChildsOtherParent& other, const OtherParentSteps& steps);

// The child's road once the questions about the other parent answered: the
// child's place, the new partner first, the relative chooser, then the person
// editor for the child.
RecordChange addChildWithOtherParent(Road& road, OtherParent answer, bool onePartner);

// What the person editor for the other of two new parents calls at Cancel:
// asks whether to delete the parent saved first, takes him or her out of the
// family and, on Yes, out of the records; false for the question's Cancel,
// which keeps the editor open.
FirstParentTakeBack firstParentTakeBack(Road& road);

// What the person editor for a child calls at a Cancel with changes after
// the road added an "Unknown" partner as the child's other parent: asks
// whether to disconnect that partner from the selected person and, once
// disconnected, whether to delete him or her from the records.
AddedPartnerTakeBack addedPartnerTakeBack(Road& road);

// What the marriage editor for the road's new couple calls at Cancel: for a
// new partner (nobody's partner yet), asks twice whether to delete him or
// her, else makes him or her an unrelated person with a family of his or her
// own; for new parents, asks whether to take them out of the selected
// person's family and whether to delete them.
MarriageTakeBacks marriageTakeBacks(Road& road);

// The record calls of a couple the marriage editor answered for a road.
// The selected person's partnership with the road's new partner: at the
// place chosen among his or her partners, else as the first (completing a
// record the selected person heads alone); then the child the road adds, if
// any, is entered next.
CoupleWriter writeAddedPartnersMarriage(Road& road);
// The two new parents' marriage, on the family record they head.
CoupleWriter writeParentsMarriage(Road& road);

// What the second-parent question calls to write an "Unknown" parent while
// its notice shows: the missing parent (Father or Mother) of the selected
// person.
std::function<RecordChange()> unknownParentWriter(Road& road, RelativeRole missing);

// What the other-parent questions call to write an "Unknown" other parent
// while their notice shows: the selected person's partner of the other sex,
// at a place among his or her partners or as the first.
ChildOtherParentQuestion::UnknownWriter unknownOtherParentWriter(Road& road);
