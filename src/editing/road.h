#pragma once
// What a road is doing. A road is one thing the user does through a chain of windows: adding a
// relative, connecting a person, editing people or a marriage. Each road keeps what it learns in
// a Road of its own, made over the family it works on (Road road(family), given back as
// road.family()): a local of the function that starts it, passed as Road& to every window and
// step of the road, and gone when the road ends. Nothing of one road is read by the next, and no
// window reads a program-wide road.
//
// The adding roads addNewPerson(family, shown) and addFirstPerson(family)
// (relations/addingroads.cpp), the connecting roads of StartConnectingPerson
// (relations/connectingroads.cpp, connectingsteps.cpp) and Edit Marriage (EditShownMarriage) make
// theirs; the person editor owns the road of editing the people already in the family
// (startEditing(family)), which ends when the editor unloads. couple is set by the main window's
// command that starts the road (addNewPerson's shown, Connect, Edit Marriage); insertPosition is
// the place chosen in the position question.
//
// The road goes on to the person editor (AskNewPerson(road), kept as PersonEditor::road(); an
// editor already open is left alone and answers nothing), which hands it back as it unloads, with
// the road's take-backs, so that it never holds a road that has ended; a connecting road's editor
// drops it once the person it was to enter is answered. It goes on to the new person's writes
// (StoreNewPerson(road, typed, join); enterNewPerson and AddPersonInRoad call AskNewPerson and
// then it), to the marriage editor (ShowMarriageEditor(road, person, write),
// MarriageEditor::road(); with no road handed, that editor has one of its own) and to the editor's
// save (SaveEditedPersonAndRelations(road, ...)). The windows that adding and connecting share
// (the relationship chooser, the position question, the child's other-parent question) are handed
// addingOrConnecting(). They, the disconnect and re-arrange windows and the print preview
// (PreviewVars::couple) take the couple or its partner from their opener, and besides the road
// read and write the road's family (its selected, config and marriages). A road that inserts a
// partner into the order tells the main window through the showNextPartnerRow hook, so that the
// redraw shows the next row.
//
// A window that acts for a road is told by its opener what it is for, and hands its answer back:
// the person picker its PickerPurpose (the editor's Search: edit; the main window's Select and the
// picker after a deletion: view, or edit at its Edit button); the relative chooser what to list
// (SelectOtherList) and whether Select opens the choice in the editor (setEditsChoice); the
// editor's save whether to keep the editor open (AfterSave); the other-parent question its three
// lines; the options dialog what lies beneath it (OptionsBeneath: a person editor adding or
// editing people, and how to make it drop its unsaved input). The child's other parent picked in
// the relative chooser is read off the chooser's chosen line by the road's own callback.
//
// The record layer (src/database) never sees a road: the road's functions hand it what the road
// knows as plain arguments (the position for InsertSiblingAt, ReorderChildren and
// InsertChildIntoMarriage; the place among the partners and OwnRecord, whether a person who joins
// gets a record of his or her own, for CreatePartnership, WritePartnership, InsertPartnerAt,
// AddFatherToFamily and AddMotherToFamily; the AddedPartner for DisconnectAddedPartner;
// marriagesBefore for DropEmptyRoadRecords; the role for CollectConnectCandidates;
// MarriageDate::HandedOn for NormaliseDate) and keep the road's marks themselves (ResetAddModes
// below). How a failure travels up a road is told in docs/architecture.md.

#include "database/openfamily.h"
#include "database/records.h"
#include "database/relationshipchanges.h"
#include "database/relativerole.h"
#include "database/showncouple.h"

enum class RoadKind {
    None,
    Editing,          // the person editor on people already in the family
    Adding,           // a new person
    Connecting,       // a person already in the family, joined to the selected one
    EditingMarriage,  // the marriage editor on the couple shown
};

// Whether a window of a road is asked for a person being added or for one
// being connected, which words it.
enum class AddingOrConnecting { Adding, Connecting };

// Whose child the road adds or connects, besides the selected person's: who
// the other parent is. Each but NobodyYet has its person in the road
// (childsOtherParent()).
enum class ChildOf {
    // Nobody named yet: what a road starts from, and what its resets and the
    // end of a child's step go back to.
    NobodyYet,
    UnknownPartner,  // the "Unknown" partner the road wrote (addedPartner)
    NewCouple,       // the partner entered first in this road (newPartner)
    ShownCouple,     // the partner shown on the main window (couple.partner)
    PickedPartner,   // the partner picked in the relative chooser (otherParent)
};

struct Road {
    // Every road works on one open family, which it is handed as it starts.
    explicit Road(OpenFamily& family) : marriagesBefore(family.config.MarriageCount), m_family(&family) {}
    OpenFamily& family() const { return *m_family; }

    RoadKind kind = RoadKind::None;
    RelativeRole role = RelativeRole::None;
    // A child's road that enters the other parent as a new partner first:
    // the role is Partner, and the child follows once the couple stands.
    bool childFollows = false;

    // The child's other parent, and where the child goes.
    bool addingChild = false;              // the road ends by adding a child
    ChildOf childOf = ChildOf::NobodyYet;  // ... whose child: who the other parent is
    int otherParent = 0;                   // the other parent picked in the relative chooser
    int pickedChild = 0;                   // the child being connected (0 = none)
    bool insertingPartner = false;         // the new partner takes a place in the partner order
    int insertPosition = 0;                // 0-based slot of an insertion
    // The new partner this road wrote: the other parent when a child of
    // that new couple follows.
    int newPartner = 0;
    // The couple the main window showed as the road began; the partner
    // becomes the one the road picks as the other parent or new partner.
    ShownCouple couple;

    // What the road added, so that its Cancel can take it back.
    // The marriage count as the road began: the records above it are the
    // road's own.
    int marriagesBefore = 0;
    // The parent saved first while both parents are added (0 = none).
    int firstParentAdded = 0;
    // The last "Unknown" person made (an "Unknown" partner with what taking
    // him or her back needs).
    AddedPartner addedPartner;

    bool adding() const { return kind == RoadKind::Adding; }
    bool connecting() const { return kind == RoadKind::Connecting; }
    AddingOrConnecting addingOrConnecting() const {
        return connecting() ? AddingOrConnecting::Connecting : AddingOrConnecting::Adding;
    }
    bool editing() const { return kind == RoadKind::Editing; }
    bool editingMarriage() const { return kind == RoadKind::EditingMarriage; }

    // The person childOf names: the child's other parent; 0 while nobody is
    // named, as no child is joined before the other-parent step has named one.
    int childsOtherParent() const {
        switch (childOf) {
            case ChildOf::UnknownPartner:
                return addedPartner.person;
            case ChildOf::NewCouple:
                return newPartner;
            case ChildOf::ShownCouple:
                return couple.partner;
            case ChildOf::PickedPartner:
                return otherParent;
            case ChildOf::NobodyYet:
                break;
        }
        return 0;
    }

    bool is(RelativeRole r) const { return role == r; }
    bool asParent() const { return role == RelativeRole::Father || role == RelativeRole::Mother; }
    // The road ends by placing a child: its role, or the child that follows
    // the partner entered first.
    bool placesChild() const { return role == RelativeRole::Child || childFollows; }
    // The couple the marriage editor writes is one the road makes of a
    // partner or of parents, or the marriage it edits: its date is kept.
    bool makesOrEditsCouple() const { return is(RelativeRole::Partner) || asParent() || editingMarriage(); }

    void setRole(RelativeRole r) {
        role = r;
        childFollows = false;
    }
    void clearRole() { setRole(RelativeRole::None); }
    // The child's other parent is entered first, as a new partner.
    void partnerBeforeChild() {
        childFollows = placesChild();
        role = RelativeRole::Partner;
    }
    // The partner or parent step is over: the child, if one was to follow,
    // is what the road is about again.
    void backToChild() { setRole(placesChild() ? RelativeRole::Child : RelativeRole::None); }
    // The child is placed: a partner step still under way stays.
    void dropChild() {
        if (role == RelativeRole::Child) role = RelativeRole::None;
        childFollows = false;
    }
    // The road's adding step is over; a connecting road goes on connecting.
    void stopAdding() {
        if (kind == RoadKind::Adding) kind = RoadKind::None;
    }
    void stopConnecting() {
        if (kind == RoadKind::Connecting) kind = RoadKind::None;
    }
    void stopEditing() {
        if (kind == RoadKind::Editing) kind = RoadKind::None;
    }
    void stopEditingMarriage() {
        if (kind == RoadKind::EditingMarriage) kind = RoadKind::None;
    }
    // Nobody was picked: the road adds and connects nothing more.
    void dropRelative() {
        stopConnecting();
        clearRole();
        stopAdding();
        addingChild = false;
    }

private:
    OpenFamily* m_family;
};

// Clears the road's pending add and connect modes (its kind, unless a
// marriage is being edited, its role, the adding-child and inserting-partner
// marks, and whose child it is: nobody yet) and its insert position.
inline void ResetAddModes(Road& road) {
    // Editing a marriage is no add or connect mode.
    if (road.kind != RoadKind::EditingMarriage) road.kind = RoadKind::None;
    road.clearRole();
    road.addingChild = road.insertingPartner = false;
    road.childOf = ChildOf::NobodyYet;
    road.insertPosition = 0;
}
