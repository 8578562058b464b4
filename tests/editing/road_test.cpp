// What a road keeps of itself: the modes its Cancel and its end clear, and
// which of its couples keep the marriage date the marriage editor reads.

#include "editing/road.h"

#include <gtest/gtest.h>

#include "database/openfamily.h"

namespace {

TEST(AddModes, ResetClearsThePendingModesOnly) {
    // The modes are the road's own: no family is read.
    OpenFamily family;
    Road road(family);
    for (const RoadKind kind : {RoadKind::Adding, RoadKind::Connecting, RoadKind::Editing}) {
        road.kind = kind;
        road.setRole(RelativeRole::Child);
        road.partnerBeforeChild();
        road.addingChild = road.insertingPartner = true;
        road.childOf = ChildOf::NewCouple;
        road.insertPosition = 3;
        road.addedPartner.person = 9;
        ResetAddModes(road);
        EXPECT_EQ(road.kind, RoadKind::None);
        EXPECT_EQ(road.role, RelativeRole::None);
        for (bool flag : {road.adding(), road.placesChild(), road.addingChild,
                          road.childOf == ChildOf::NewCouple, road.insertingPartner})
            EXPECT_FALSE(flag);
        EXPECT_EQ(road.insertPosition, 0);
        EXPECT_EQ(road.addedPartner.person, 9);
        // The "Unknown" partner kept for a take-back is nobody's other parent now.
        EXPECT_EQ(road.childOf, ChildOf::NobodyYet);
        EXPECT_EQ(road.childsOtherParent(), 0);
    }
    road.kind = RoadKind::EditingMarriage;
    ResetAddModes(road);
    EXPECT_TRUE(road.editingMarriage());
}

// A child's road that enters the other parent first is a partner's road
// until the couple stands: only then is it the child's again.
TEST(RoadRoles, APartnerEnteredBeforeTheChildIsAPartnersRoad) {
    OpenFamily family;
    Road road(family);
    road.setRole(RelativeRole::Child);
    road.partnerBeforeChild();
    EXPECT_TRUE(road.is(RelativeRole::Partner));
    EXPECT_FALSE(road.is(RelativeRole::Child));
    EXPECT_TRUE(road.placesChild());
    road.backToChild();
    EXPECT_TRUE(road.is(RelativeRole::Child));
    road.dropChild();
    EXPECT_FALSE(road.placesChild());
}

// The marriage date typed is kept for the couple a road makes of a partner
// or of parents, and for the marriage it edits.
TEST(RoadRoles, TheCouplesWhoseMarriageDateIsKept) {
    OpenFamily family;
    const auto road = [&family](RoadKind kind, RelativeRole role) {
        Road r(family);
        r.kind = kind;
        r.setRole(role);
        return r;
    };
    for (const RelativeRole role : {RelativeRole::Partner, RelativeRole::Father, RelativeRole::Mother})
        for (const RoadKind kind : {RoadKind::Adding, RoadKind::Connecting})
            EXPECT_TRUE(road(kind, role).makesOrEditsCouple());
    EXPECT_TRUE(road(RoadKind::EditingMarriage, RelativeRole::None).makesOrEditsCouple());
    for (const RelativeRole role :
         {RelativeRole::None, RelativeRole::Child, RelativeRole::Sibling, RelativeRole::Unrelated})
        EXPECT_FALSE(road(RoadKind::Adding, role).makesOrEditsCouple());
}

}  // namespace
