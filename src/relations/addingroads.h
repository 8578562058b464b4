#pragma once
// The adding roads: a new person entered and joined to the family as the selected person's father,
// mother, sibling, partner, child or as an unrelated person. A road is the function of its role below
// and the steps it calls, each asking one window and deciding what comes next; a failed write ends
// the road there. No window opens the next one but the relative chooser of a child's other parent,
// which stays open while the road runs the child's place and editor. A window that must write while
// it is up is handed a writer or take-back below. Each road, window by window with its record calls
// and files, is walked through at the top of addingroads.cpp.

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
// chosen. The whole road runs under one guard, taken here, which puts back
// everything the road wrote when it failed and says so once. shown: the
// couple the main window shows, the road's to begin with. The road works on
// family.
void addNewPerson(OpenFamily& family, const ShownCouple& shown);

// The start menu's Add: the person editor for the first person of an empty
// family.
void addFirstPerson(OpenFamily& family);

// The roads from the relationship chooser's answer on; road is the road
// under way, its role already set.
RecordChange addFather(Road& road);
RecordChange addMother(Road& road);
RecordChange addSibling(Road& road);
RecordChange addPartner(Road& road);
RecordChange addChild(Road& road);
RecordChange addUnrelated(Road& road);
// Every relative an adding or connecting road joins is joined to the
// selected person, whom its windows name: when he or she cannot be read the
// road stops before the relationship chooser, with unreadable for its guard
// to tell, and writes nothing.
RecordChange stopBeforeTheChooser(Road& road, const FileFailure& unreadable);

// The questions about the other parent of the child the road adds (child
// ChildAdded) or connects, worded for the road's kind; an "Unknown" other parent is
// written through the road while the window's notice shows. Answers the
// window's answer, how many partners the selected person had when the
// "Unknown" partner took a place among them, and what the "Unknown"
// partner's writes came to (a failed one ends the road).
struct ChildsOtherParent {
    OtherParent answer = OtherParent::None;
    ChildOtherParentQuestion::PartnersHad partnersHad = ChildOtherParentQuestion::PartnersHad::Several;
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
// road's marks (whose child it is, the partner entered before the child, the
// insertion, the child's role); then the road's own step for it, whose value
// it hands back. None ends the road.
RecordChange FollowOtherParent(Road& road, const ChildsOtherParent& other, const OtherParentSteps& steps);

// The child's road once the questions about the other parent answered: the
// child's place, the new partner first, the relative chooser, then the person
// editor for the child.
RecordChange addChildWithOtherParent(Road& road, OtherParent answer,
                                     ChildOtherParentQuestion::PartnersHad partnersHad);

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
