#include <functional>

#include <gtest/gtest.h>

#include "database/connect.h"
#include "database/vars.h"
#include "relations_support.h"
#include "support/family.h"

using reltest::numbered;
using reltest::persons;

namespace {

// Person 5 is listed as a child in records 3 and 7 (damaged but possible);
// person 9 is husband in record 9 and wife in record 8.
class QueryFamily : public ::testing::Test {
protected:
    void SetUp() override {
        testfamily::write(persons("MFMFMFMF-M"), numbered({
                                                     {0, 0, 0, {1, 2}},   // 1
                                                     {0, 0, 0, {3}},      // 2
                                                     {0, 1, 2, {5, 6}},   // 3
                                                     {0, 0, 0, {4}},      // 4
                                                     {0, 3, 0, {}},       // 5: 3 a single parent
                                                     {0, 0, 0, {7, 8}},   // 6
                                                     {0, 3, 4, {5}},      // 7
                                                     {0, 10, 9, {}},      // 8
                                                     {0, 9, 8, {}},       // 9
                                                     {0, 0, 0, {9, 10}},  // 10
                                                 }));
    }
    testfamily::WorkFolder folder;
};

}  // namespace

TEST_F(QueryFamily, FirstAndLastMatchesOfChildScans) {
    struct Case {
        const char* what;
        std::function<int()> query;
        int expected;
    };
    const QList<Case> cases = {
        {"GetFather uses the first record", [] { return GetFather(5); }, 1},
        {"GetMother uses the first record", [] { return GetMother(5); }, 2},
        {"FindParentsFamily is the first record", [] { return FindParentsFamily(5); }, 3},
        {"FindChildFamily is the last record", [] { return FindChildFamily(5); }, 7},
        {"ChildCountOfParents counts the last record", [] { return ChildCountOfParents(5); }, 1},
        {"GetFather of a person in no child list", [] { return GetFather(42); }, 0},
        {"FindChildFamily of a person in no child list", [] { return FindChildFamily(42); }, 0},
        {"NotAnOnlyChild: only child of record 7", [] { return int(NotAnOnlyChild(5)); }, 0},
        {"NotAnOnlyChild: one of two", [] { return int(NotAnOnlyChild(6)); }, 1},
        {"NotAnOnlyChild: in no record", [] { return int(NotAnOnlyChild(42)); }, 1},
        {"IsListedAsHusband: wife in record 8 comes first", [] { return int(IsListedAsHusband(9)); }, 0},
        {"IsListedAsHusband: husband", [] { return int(IsListedAsHusband(3)); }, 1},
        {"IsListedAsHusband: in no couple", [] { return int(IsListedAsHusband(42)); }, 0},
        {"FindMarriageIndex is exact about sides", [] { return FindMarriageIndex(2, 1); }, 0},
        {"FindCoupleMarriage puts 9 on the wife's side", [] { return FindCoupleMarriage(9, 10); }, 8},
        {"FindCoupleMarriage either order", [] { return FindCoupleMarriage(4, 3); }, 7},
        {"FindMarriageWithoutPartner", [] { return FindMarriageWithoutPartner(3); }, 5},
        {"CountMarriagesOf counts single-parent records", [] { return CountMarriagesOf(3); }, 2},
        {"CountPartnershipsOf does not", [] { return CountPartnershipsOf(3); }, 1},
    };
    for (const Case& c : cases) EXPECT_EQ(c.query(), c.expected) << c.what;
}

TEST_F(QueryFamily, MotherAndParentsFamilyOfAChild) {
    EXPECT_EQ(GetMother(42), 0);
    EXPECT_EQ(FindParentsFamily(42), 0);
    EXPECT_EQ(GetMother(8), 0);
    EXPECT_EQ(FindParentsFamily(8), 6);
    EXPECT_TRUE(HasParents(5));
    EXPECT_FALSE(HasParents(1));
}

TEST_F(QueryFamily, ParentFamilyIsSharedReadsTheLastRecordOfTheSelected) {
    struct Case {
        int sel;
        bool shared;
    };
    // 5: last record 7 has parents; 3: alone in record 2; 1: one of two in
    // record 1; 42: in no record.
    for (const Case c : {Case{5, true}, Case{3, false}, Case{1, true}, Case{42, false}}) {
        SelectedRec.PerNum = c.sel;
        EXPECT_EQ(ParentFamilyIsShared(), c.shared) << c.sel;
    }
    // Only the last record counts: 3 is also listed with a parent in 11.
    MarIdx[11] = MarriageRecord{11, 0, 0, 1, {3}};
    MarIdx[2].Husband = 1;
    Config.MarriageCount = 11;
    SelectedRec.PerNum = 3;
    EXPECT_FALSE(ParentFamilyIsShared());
}

TEST_F(QueryFamily, RowsAboveTheCountAreNeverRead) {
    MarIdx[11] = MarriageRecord{11, 1, 2, 1, {42}};
    EXPECT_EQ(GetFather(42), 0);
    EXPECT_EQ(FindMarriageIndex(1, 2), 3);
    EXPECT_EQ(CountMarriagesOf(1), 1);
    // A damaged count beyond the table is held to the table.
    Config.MarriageCount = 32000;
    EXPECT_EQ(GetFather(42), 1);
}

TEST_F(QueryFamily, SelectedCoupleQueries) {
    SelectedRec.PerNum = 4;
    EXPECT_EQ(ChildCountOfSelectedCouple(3), 1);
    EXPECT_TRUE(FindSelectedCoupleMarriage(3));
    EXPECT_EQ(ChildCountOfSelectedCouple(1), 0);
    EXPECT_FALSE(FindSelectedCoupleMarriage(1));
}

TEST_F(QueryFamily, ChildListsOfCouples) {
    const Children couple = ChildrenOfCouple(2, 1);
    EXPECT_EQ(couple.count, 2);
    EXPECT_EQ(couple.people[0], 5);
    EXPECT_EQ(couple.people[1], 6);

    const Children none = ChildrenOfCouple(1, 4);
    EXPECT_EQ(none.count, 0);
    for (int c : none.people) EXPECT_EQ(c, 0);

    EXPECT_EQ(NextChildOf(5), 6);
    EXPECT_EQ(NextChildOf(6), 0);
    EXPECT_EQ(NextChildOf(1), 2);
    // Without recorded parents the first record without husband and wife is
    // the family looked in, so 7 (in record 6) has no next child.
    EXPECT_EQ(NextChildOf(7), 0);
    EXPECT_EQ(ChildrenOfCouple(GetFather(7), GetMother(7)).people[0], 1);
    EXPECT_EQ(NextChildOf(42), 0);
}

TEST(RelationshipQueries, NextChildOfTheLastOfFortyOneIsNone) {
    testfamily::WorkFolder folder;
    QList<int> kids;
    for (int i = 1; i <= 41; ++i) kids.append(i);
    testfamily::write(persons(QString(41, QLatin1Char('M'))), {{1, 0, 0, kids}});
    EXPECT_EQ(NextChildOf(40), 41);
    EXPECT_EQ(NextChildOf(41), 0);
    // A damaged child count is held to the 41 slots.
    MarIdx[1].NumKids = 300;
    EXPECT_EQ(ChildrenOfCouple(0, 0).count, 41);
}

TEST(RelationshipQueries, PartnersOfTheSelected) {
    testfamily::WorkFolder folder;
    // Man 1: wives 2 (divorced, married 1 Jan 1950) and 3 (not married), and
    // a last record without a wife.
    testfamily::write(persons("MFFM"), numbered({
                                           {0, 0, 0, {1, 2, 3}},
                                           {0, 1, 2, {}, true, false, "1 Jan 1950"},
                                           {0, 4, 0, {}},
                                           {0, 1, 3, {}, false, true},
                                           {0, 1, 0, {4}},
                                       }));
    SelectedRec = testfamily::personOnDisk(1);
    const Partners wives = WivesOfSelected();
    EXPECT_EQ(wives[1].partner, 2);
    EXPECT_EQ(wives[1].divorced, -1);
    EXPECT_EQ(wives[1].notMarried, 0);
    EXPECT_EQ(wives[1].marriedDate, QStringLiteral("1 Jan 1950  "));
    EXPECT_EQ(wives[2].partner, 3);
    EXPECT_EQ(wives[2].notMarried, -1);
    EXPECT_EQ(wives[3].partner, 0);
    EXPECT_EQ(wives[1].marriage, 2);
    EXPECT_EQ(wives[2].marriage, 4);
    EXPECT_EQ(wives[3].marriage, 0);
    EXPECT_EQ(wives.lastListed, 4);
    EXPECT_TRUE(wives.lastPartnerName.isEmpty());
    EXPECT_EQ(PartnersOfSelected().rows, wives.rows) << "a man's partners are his wives";
    // Rows outside the list stand for nobody.
    EXPECT_EQ(wives[-1].partner, 0);
    EXPECT_EQ(wives[21].marriage, 0);

    // Without the wifeless record the name of the last wife is given, the
    // family name as stored with its trailing blanks.
    Config.MarriageCount = 4;
    EXPECT_EQ(WivesOfSelected().lastPartnerName, QStringLiteral("P3 Fam                 "));

    // A woman's husbands; a person without partnerships lists nobody.
    SelectedRec = testfamily::personOnDisk(3);
    const Partners husbands = HusbandsOfSelected();
    EXPECT_EQ(husbands[1].partner, 1);
    EXPECT_EQ(husbands.lastListed, 4);
    EXPECT_EQ(PartnersOfSelected().rows, husbands.rows);
    SelectedRec = testfamily::personOnDisk(4);
    const Partners none = WivesOfSelected();
    EXPECT_EQ(none[1].partner, 0);
    EXPECT_EQ(none.lastListed, 0);

    // PartnersOf lists single-parent records too, with partner 0.
    Config.MarriageCount = 5;
    const Partners all = PartnersOf(1);
    EXPECT_EQ(all[3].partner, 0);
    EXPECT_EQ(all[3].marriage, 5);
    EXPECT_EQ(all[3].marriedDate, QStringLiteral("            "));
    EXPECT_TRUE(all.hasPartner(1));
    EXPECT_FALSE(all.hasPartner(2));
    EXPECT_FALSE(all.hasPartner(20));
    EXPECT_FALSE(all.hasPartner(-1));
}

TEST(RelationshipQueries, PartnersHoldTwentyRows) {
    testfamily::WorkFolder folder;
    QList<testfamily::Marriage> marriages;
    for (int i = 0; i < 25; ++i) marriages.append({0, 1, 2 + i, {}});
    testfamily::write(persons("M" + QString(25, QLatin1Char('F'))), numbered(marriages));
    EXPECT_EQ(PartnersOf(1)[20].partner, 21);
    SelectedRec = testfamily::personOnDisk(1);
    const Partners wives = WivesOfSelected();
    EXPECT_EQ(wives[20].marriage, 20);
    EXPECT_EQ(wives.lastListed, 20);
    EXPECT_EQ(SelectedRec.NumPartners, 25);
    EXPECT_TRUE(IsInPartnerList(21));
    EXPECT_FALSE(IsInPartnerList(22));
}

TEST(RelationshipQueries, PartnerAndSiblingListTests) {
    testfamily::WorkFolder folder;
    testfamily::write(persons("MFF"), numbered({{0, 1, 2, {}}, {0, 1, 3, {}}}));
    SelectedRec = testfamily::personOnDisk(1);
    SelectedRec.NumPartners = 1;
    EXPECT_TRUE(IsInPartnerList(2));
    // Only as many rows as the selected person has partnerships.
    EXPECT_FALSE(IsInPartnerList(3));
}

// A partner stays a partner whatever the walks of the connecting checks
// looked at before: a record of the selected person without a partner
// coming first does not hide the partner after it.
TEST(RelationshipQueries, APartnerAfterASingleParentRecordIsStillAPartner) {
    testfamily::WorkFolder folder;
    // Man 1: a son 3 without a recorded mother, then wife 2.
    testfamily::write(persons("MFMM"), numbered({{0, 1, 0, {3}}, {0, 1, 2, {}}}));
    SelectedRec = testfamily::personOnDisk(1);
    ASSERT_EQ(SelectedRec.NumPartners, 1);
    EXPECT_TRUE(IsInPartnerList(2));
    EXPECT_FALSE(IsDescendantOf(4));
    EXPECT_TRUE(IsInPartnerList(2));
}

TEST_F(QueryFamily, SiblingsAreTheLastFamilyListingThePerson) {
    EXPECT_EQ(SiblingsOf(6), (ChildNumbers{5, 6}));
    // Record 7 lists 5 after record 3 did: only record 7's children count.
    EXPECT_EQ(SiblingsOf(5), (ChildNumbers{5}));
    EXPECT_EQ(SiblingsOf(42), ChildNumbers{});

    SelectedRec.PerNum = 6;
    EXPECT_TRUE(IsInSiblingList(5));
    EXPECT_TRUE(IsInSiblingList(6));
    EXPECT_FALSE(IsInSiblingList(8));
    SelectedRec.PerNum = 5;
    EXPECT_FALSE(IsInSiblingList(6));
}

TEST(RelationshipQueries, UnknownPartners) {
    testfamily::WorkFolder folder;
    QList<testfamily::Person> people = persons("MFFF");
    people[1].family = QStringLiteral("Unknown");
    people[3].family = QStringLiteral("  unknown");
    testfamily::write(people, numbered({{0, 1, 2, {}}, {0, 1, 3, {}}, {0, 1, 4, {}}}));
    SelectedRec = testfamily::personOnDisk(1);
    EXPECT_EQ(CountUnknownPartners(), 2);

    EXPECT_EQ(FindUnknownPartner(testfamily::personOnDisk(1)), 2);
    EXPECT_EQ(FindUnknownPartner(testfamily::personOnDisk(3)), 0);
    EXPECT_EQ(FindUnknownPartner(testfamily::personOnDisk(2)), 0);  // her partner is 1, not an "Unknown"
}

TEST(RelationshipQueries, ShortenNameToLength) {
    struct Case {
        int maxLen;
        const char* given;
        const char* family;
        const char* expected;
    };
    const Case cases[] = {
        {10, "Elizabeth", "Smith", "Eliza Smith"},
        {5, "Elizabeth", "Smith", " Smith"},
        {4, "Elizabeth", "Smith", "Smith"},
        {30, "Ann  ", "  Smith  ", "Ann Smith"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ShortenNameToLength(c.maxLen, c.given, c.family), QString::fromUtf8(c.expected))
            << c.maxLen;
}

TEST(RelationshipQueries, MarriageStatusTextOfTheParents) {
    struct Case {
        const char* what;
        bool divorced;
        bool notMarried;
        const char* date;
        const char* expected;
    };
    const Case cases[] = {
        {"married with a date", false, false, "1 Jan 1950", " Married 1 Jan 1950   "},
        {"divorced, ten-character date", true, false, "1 Jan 1950", " Married 1 Jan 1950   (divorced) "},
        {"not married, no date", false, true, "", " Not Married "},
        {"divorced and not married with a date", true, true, "1 Jan 1950",
         " Married 1 Jan 1950   (divorced) "},
        {"neither, no date: unchanged", false, false, "", "previous"},
        {"divorced, no date: unchanged", true, false, "", "previous"},
    };
    for (const Case& c : cases) {
        testfamily::WorkFolder folder;
        testfamily::write(persons("MFM"), {{1, 1, 2, {3}, c.divorced, c.notMarried, c.date}});
        SelectedRec = testfamily::personOnDisk(3);
        EXPECT_EQ(MarriageStatusText(QStringLiteral("previous")), QString::fromUtf8(c.expected)) << c.what;
    }
    // A child listed in two records: the parents are the first.
    testfamily::WorkFolder folder;
    testfamily::write(persons("MFMMF"),
                      {{1, 1, 2, {3}, false, false, "1 Jan 1950"}, {2, 4, 5, {3}, false, true}});
    SelectedRec = testfamily::personOnDisk(3);
    EXPECT_EQ(MarriageStatusText(QStringLiteral("previous")), " Married 1 Jan 1950   ");
}

TEST(RelationshipQueries, ShortNamesOfPersonsAndOfNobody) {
    testfamily::WorkFolder folder;
    testfamily::write(persons("MFF"), numbered({{0, 1, 2, {}}, {0, 1, 3, {}}}));
    EXPECT_EQ(PersonShortName(50, 2), QStringLiteral("P2 Fam"));
    // A number that names nobody gives a blank name, not the person read before.
    EXPECT_EQ(PersonShortName(50, 0), QStringLiteral(" "));
    EXPECT_EQ(PersonShortName(50, 9), QStringLiteral(" "));
}
