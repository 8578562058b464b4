#include <gtest/gtest.h>

#include "database/connect.h"
#include "database/openfamily.h"
#include "relations_support.h"
#include "support/family.h"

using reltest::numbered;
using reltest::persons;

namespace {

// Three generations around the selected person 7:
//   grandparents 1+2 (father's side) and 3+4 (mother's side),
//   parents 5+6 with children 8 (older) and 7,
//   7 with wife 9 (child 11) and wife 10 (child 12),
//   12 with husband 13 (child 15) and husband 14 (child 16).
class WalkFamily : public ::testing::Test {
protected:
    void SetUp() override {
        testfamily::write(family, persons("MFMFMFMMFFMFMMMF"),
                          numbered({
                              {0, 0, 0, {1, 2, 3, 4}},     // 1
                              {0, 1, 2, {5}},              // 2
                              {0, 3, 4, {6}},              // 3
                              {0, 5, 6, {8, 7}},           // 4
                              {0, 7, 9, {11}},             // 5
                              {0, 7, 10, {12}},            // 6
                              {0, 13, 12, {15}},           // 7
                              {0, 14, 12, {16}},           // 8
                              {0, 0, 0, {9, 10, 13, 14}},  // 9
                          }));
    }
    testfamily::WorkFolder folder;
    OpenFamily& family = folder.family();
    reltest::BusyHooks hooks;
};

}  // namespace

TEST_F(WalkFamily, AncestorsThroughFathersAndMothers) {
    struct Case {
        int person;
        int candidate;
        bool ancestor;
    };
    const Case cases[] = {
        {7, 1, true},                    // father's father
        {7, 2, true},                    // father's mother
        {7, 3, true},                    // mother's father
        {7, 6, true},                    // mother
        {7, 8, false},                   // brother
        {7, 7, false},                   // the person itself
        {7, 0, false},   {1, 5, false},  // no recorded parents
        {16, 7, true},                   // through the mother's father
        {16, 13, false},
    };
    for (const Case& c : cases) {
        hooks.busyCalls = 0;
        EXPECT_EQ(IsAncestorOf(family, c.person, c.candidate), c.ancestor)
            << c.person << " / " << c.candidate;
        EXPECT_FALSE(hooks.busy);
        EXPECT_EQ(hooks.busyCalls, 2);
    }
    // Father unknown, mother known: her father is still found.
    family.marriages[4].Husband = 0;
    EXPECT_TRUE(IsAncestorOf(family, 7, 3));
    EXPECT_FALSE(IsAncestorOf(family, 7, 1));
}

TEST_F(WalkFamily, DescendantsThroughEveryPartnership) {
    struct Case {
        int candidate;
        bool descendant;
    };
    const Case cases[] = {
        {11, true},  // child of the first partnership
        {12, true},  // child of the second
        {15, true},  // grandchild through the second partnership
        {16, true},  // child of that grandchild's second partnership
        {5, false},  // father
        {8, false},  // brother
        {7, false},  // the selected person
        {9, false},  // a partner
        {0, false},
    };
    family.selected = testfamily::personOnDisk(family, 7);
    for (const Case& c : cases) {
        EXPECT_EQ(IsDescendantOf(family, c.candidate), c.descendant) << c.candidate;
        EXPECT_FALSE(hooks.busy) << c.candidate;
        // The walk went through the selected person's partnerships.
        const PartnerList partners = PartnersOf(family, 7);
        EXPECT_EQ(partners[1].partner, 9);
        EXPECT_EQ(partners[2].partner, 10);
        EXPECT_EQ(partners[3].partner, 0);
    }
}

TEST_F(WalkFamily, NoPartnershipMeansNoDescendants) {
    family.selected = testfamily::personOnDisk(family, 8);
    EXPECT_FALSE(IsDescendantOf(family, 7));  // younger brother
    EXPECT_EQ(hooks.pumped, 0) << "the record layer lets no window events run";
    EXPECT_FALSE(hooks.busy);
}

TEST(DescendantWalk, PartnershipWithoutPartnerEndsTheRows) {
    testfamily::WorkFolder folder;
    OpenFamily& family = folder.family();
    struct Case {
        const char* what;
        QList<testfamily::Marriage> marriages;
        QList<std::pair<int, bool>> answers;
    };
    // Person 1 with wives 2 and 3; child 4 with 2, 5 alone, 6 with 3.
    const QList<Case> cases = {
        {"rows (2, 0, 3): the rows after the empty one are not walked",
         numbered({{0, 0, 0, {1, 2, 3}}, {0, 1, 2, {4}}, {0, 1, 0, {5}}, {0, 1, 3, {6}}}),
         {{4, true}, {5, false}, {6, false}}},
        {"rows (0, 2): both walked",
         numbered({{0, 0, 0, {1, 2, 3}}, {0, 1, 0, {5}}, {0, 1, 2, {4}}}),
         {{5, true}, {4, true}}},
    };
    for (const Case& c : cases) {
        testfamily::write(family, persons("MFFMMM"), c.marriages);
        family.selected = testfamily::personOnDisk(family, 1);
        for (const auto& [candidate, expected] : c.answers)
            EXPECT_EQ(IsDescendantOf(family, candidate), expected) << c.what << ": " << candidate;
    }
}

TEST(DescendantWalk, LoopedRecordsEndBothWalks) {
    testfamily::WorkFolder folder;
    OpenFamily& family = folder.family();
    reltest::BusyHooks hooks;
    struct Case {
        const char* what;
        QList<testfamily::Marriage> marriages;
    };
    const QList<Case> cases = {
        // 1 and 2 are the parents of 3, who with 4 is the parent of 1.
        {"own grandfather", numbered({{0, 1, 2, {3}}, {0, 3, 4, {1}}, {0, 0, 0, {2, 4}}})},
        {"own father", numbered({{0, 1, 2, {1, 3}}, {0, 0, 0, {2, 4}}})},
        // A child listed twice makes its brother follow it and it follow him.
        {"child listed twice", numbered({{0, 0, 0, {1, 2}}, {0, 1, 2, {3, 4, 3}}, {0, 3, 4, {1}}})},
    };
    for (const Case& c : cases) {
        testfamily::write(family, persons("MFMF"), c.marriages);
        family.selected = testfamily::personOnDisk(family, 1);
        EXPECT_FALSE(IsAncestorOf(family, 1, 99)) << c.what;
        EXPECT_FALSE(IsDescendantOf(family, 99)) << c.what;
        EXPECT_TRUE(IsAncestorOf(family, 3, 1) || IsDescendantOf(family, 3)) << c.what;
        EXPECT_FALSE(hooks.busy) << c.what;
    }
}
