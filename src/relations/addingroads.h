#pragma once
// The adding roads: a new person entered and joined to the family as the
// selected person's father, mother, sibling, partner, child or as an
// unrelated person. Each road is one function that asks its windows in
// order and decides from their answers what comes next; the windows answer
// and open nothing. docs/architecture.md ("How a road runs") lists each road's windows
// and record calls.
//
// A road is one errand of the user across several windows. This section says, for each road, where
// it starts, which windows it opens in order (class and file under src/; the object names are in the
// table under "The windows"), what each window answers, which record calls it makes and which
// working file each writes, and what Cancel leaves behind. The working files are torvak.Per
// (persons), torvak.not (notes), torvak.mar (marriages), torvak.mce (marriage details), torvak.cfg
// (configuration, with the person and marriage counts) and the undo set Undo.*.
//
// Windows answer. The windows of the adding roads return their answer and open nothing: the
// relationship chooser the role (AskRelationship(family, AddingOrConnecting::Adding, partner)), the
// sex question the sex (AskSelectedPersonsSex, which the roads' AskAndWriteSelectedPersonsSex,
// relations/addingroads.cpp, writes to torvak.Per, handing back the RecordChange), the position
// question the slot (AskPosition, a PositionAnswer: the 0-based place, or nothing with cancelled for
// Cancel or Esc; the close box only closes), the questions about a child's other parent an
// OtherParent (ChildsOtherParent with what the "Unknown" writer wrote), the second-parent question a
// SecondParentAnswer, the person editor for a new person a NewPersonAnswer (AskNewPerson: the
// TypedPerson, the person and notes as typed and checked, or nothing; and what a take-back at its
// Cancel wrote) and the marriage editor a MarriageAnswer (whether the road's child is entered next,
// and what its writer or take-back wrote). Where a window shows a notice while an "Unknown" person
// is written (the child's other-parent questions, the second-parent question), the road hands it the
// writer (unknownOtherParentWriter, unknownParentWriter), the window calls it while the notice is up
// and hands back with its answer the RecordChange the writer returned. The relative chooser of a
// child's other parent stays open beneath the rest of the road: the road's own callback runs the
// child's place and the editor from it, and ShowOtherParentChooser hands back what they wrote.
//
// The new person (shared by every adding road). The road's enterNewPerson(road, join)
// (relations/addingroads.cpp) asks, then writes. AskNewPerson(road) (editing/editperson.cpp) first
// refuses, with the person-limit box (RoomForPersons), when the family already holds 14,999 persons
// (a road entering its second new person can get there after the Add command's own check), and
// answers nothing; otherwise it shows a blank PersonEditor (editing/personeditor.cpp) captioned for
// the road's role; its OK (PersonEditor::savePerson, editing/personeditor_modes.cpp) checks the
// input (a father or mother needs a family name, the dates' order), then closes and answers a
// TypedPerson (the person and the notes); with nothing typed (its dataChanged() false) it closes and
// answers nothing. The editor writes nothing of a new person. The road then calls
// StoreNewPerson(road, typed, join) (editing/savepersonedit.cpp), under the guard of the road's
// command: SaveUndoPoint, a second SaveUndoPoint, a raised config.PersonCount of the road's family,
// SaveNewPerson (torvak.not, torvak.Per, torvak.cfg), then the road's join, which makes the record
// calls of its role and answers what comes next (JoinAnswer, then NewPersonOutcome: nothing, the
// unrelated notice, the second-parent question or the marriage editor, with the person as written,
// and what the writes came to, written, which the road stops on). The first person of an empty
// family gets marriage record 1 (WriteConfig, SaveNewMarriage: torvak.cfg, torvak.mar, torvak.mce);
// the only live person after deletions gets a family of his or her own (NewFamilyForChild);
// neither is joined (their road hands the join joinNobody). Every road names its join: the
// connecting roads' new persons (AddPersonInRoad(road)) are joined by joinConnectedPerson(road)
// (relations/connectingsteps.cpp): a new partner goes on to the marriage editor, a new parent of a
// connecting road too; the connecting step does the rest. Editing existing people keeps the editor's
// own save (SaveEditedPersonAndRelations).
//
// Adding roads
//
// All start at the Add command: the cmdAddPerson button, the key A, or Person → "Add a new
// person..." (mnuAddPerson), each calling StartAddingPerson(family, view)
// (mainwindow/commandbar.cpp), which calls addNewPerson (relations/addingroads.cpp) with the main
// window's family and the couple its view shows. It starts a local Road of kind Adding over that
// family, holding that couple, refuses at 14,999 persons, and in an empty family goes straight to
// the person editor (the start menu's Add does the same through addFirstPerson, from OfferStartMenu
// in mainwindow/filecommands.cpp; enterFirstPerson guards the new person's writes). Otherwise, under
// the one guard of RunRoad around addRelative, AskRelationship(family, AddingOrConnecting::Adding,
// road.couple.partner) (relations/relationshipchooser.cpp) shows RelationshipChooser and answers the
// role; its Cancel answers nothing, and the road ends with ResetAddModes and nothing written. The
// road of the role follows; each is one function that hands back what its writes came to:
//
// - addFather / addMother → addParents (buttons enabled only without recorded parents); windows in
//   order, after the chooser: person editor; when the other parent is not recorded, AskSecondParent
//   (relations/secondparentquestion.cpp, "is the other parent known?"): Yes → person editor for the
//   other parent → marriage editor; No → "Unknown" other parent written by unknownParentWriter while
//   the notice shows, then (after its timer) marriage editor; when the other parent is recorded,
//   marriage editor; record calls (files): first person, joinParent: AddFatherToFamily /
//   AddMotherToFamily (torvak.mar row, the parent's own record by SaveNewMarriage, torvak.cfg), sets
//   role to the other parent and firstParentAdded; second save or No: the other of the two, which
//   also raises both partner counts (torvak.Per); No writes AddUnknownParent first; marriage editor
//   OK, writeParentsMarriage: SaveMarriage (torvak.mar, torvak.mce)
// - addPartner; windows in order, after the chooser: no partner yet: (sex question when the selected
//   person's sex is not known) → person editor → marriage editor; with partners: position question
//   (insertingPartner) → person editor → marriage editor; record calls (files): joinPartner: sets
//   road.couple.partner and road.newPartner; marriage editor OK, writeAddedPartnersMarriage:
//   InsertPartnerAt (moves the later partnerships up one record) or CreatePartnership (completes a
//   record the selected person heads alone, else a new record); each also gives the partner a family
//   record of his or her own (torvak.Per, torvak.mar, torvak.mce, torvak.cfg)
// - addChild → addChildWithOtherParent; windows in order, after the chooser: (sex question) →
//   ChildOtherParentQuestion (relations/childotherparentquestion.cpp), see below → (position
//   question) → (person editor for a new partner → marriage editor) → person editor for the child;
//   record calls (files): joinChild: InsertChildIntoMarriage(family, marriage, child, position)
//   (torvak.mar, torvak.cfg) with the other parent road.childsOtherParent(), the person road.childOf
//   names (NewCouple: newPartner, ShownCouple: couple.partner, PickedPartner: otherParent,
//   UnknownPartner: addedPartner); Undo gets "Undo addition of child"
// - addSibling; windows in order, after the chooser: position question (when the parents' family has
//   children) → person editor; record calls (files): joinSibling: InsertSiblingAt(family, child,
//   selected, insertPosition) (torvak.mar); Undo gets "Undo addition of sibling"
// - addUnrelated; windows in order, after the chooser: person editor → ShowUnrelatedNotice
//   (relations/unrelatednotice.cpp, closes by itself and selects the new person); record calls
//   (files): between the two, the road's NewFamilyForChild (torvak.mar, torvak.mce, torvak.cfg)
//
// Adding a child, in short: StartAddingPerson → addNewPerson → AskRelationship (Child) → addChild:
// (AskAndWriteSelectedPersonsSex) → the other-parent questions → addChildWithOtherParent: (AskPosition, or
// the new partner's person editor and marriage editor) → enterNewPerson(road, joinChild(road)): AskNewPerson
// (the editor answers the child as typed) → StoreNewPerson (undo copies, SaveNewPerson) → joinChild
// → InsertChildIntoMarriage.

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
