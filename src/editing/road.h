#pragma once
// What a road is doing. A road is one thing the user does through a chain of
// windows: adding a relative, connecting a person, editing people or a
// marriage. Each road keeps what it learns in a Road of its own, a local of
// the function that starts it, handed down to its windows and record calls
// and gone when the road ends: the adding and connecting roads and Edit
// Marriage make theirs, and the person editor owns the road of editing the
// people already in the family. Nothing of one road is read by the next.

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
    bool addingChild = false;         // the road ends by adding a child
    bool childOfNewCouple = false;    // ... of the partner entered first in this road
    bool childOfShownCouple = false;  // ... of the partner shown on the main window
    bool otherParentPicked = false;   // ... of the partner picked in the relative chooser
    int otherParent = 0;              // the other parent picked in the relative chooser
    int pickedChild = 0;              // the child being connected (0 = none)
    bool insertingPartner = false;    // the new partner takes a place in the partner order
    int insertPosition = 0;           // 0-based slot of an insertion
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
// marriage is being edited, its role, the adding-child, inserting-partner
// and new-couple marks) and its insert position.
inline void ResetAddModes(Road& road) {
    // Editing a marriage is no add or connect mode.
    if (road.kind != RoadKind::EditingMarriage) road.kind = RoadKind::None;
    road.clearRole();
    road.addingChild = road.insertingPartner = road.childOfNewCouple = false;
    road.insertPosition = 0;
}
