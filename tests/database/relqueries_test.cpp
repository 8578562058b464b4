/*
 * Checks the family relationship queries against small tables of persons and family records built
 * in a work folder. A shared fixture holds ten records where one child is listed twice, a person
 * sits on both sides of couples, and one record has a single parent; other tests build their own
 * tables. Together the cases pin down which queries take a person's first listing and which take
 * the last, that rows beyond the marriage count are never read, that damaged counts are held to
 * the table sizes, and how partner, sibling and name text is laid out.
 */
#include <functional>

#include <gtest/gtest.h>

#include "database/connect.h"
#include "database/openfamily.h"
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
        // Persons take their sex from the letters in order, so person 9 has none given; the record
        // numbers follow position, as the trailing comments show.
        testfamily::write(family, persons("MFMFMFMF-M"),
                          numbered({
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
    OpenFamily& family = folder.family();
};

}  // namespace

// Each query is wrapped in a std::function so one loop checks them all and names a failing case.
// Person 5 is listed in record 3 (parents 1 and 2) before record 7 (parents 3 and 4), so the
// parent lookups answer 1, 2 and 3, while FindChildFamily answers 7 and ChildCountOfParents counts
// record 7's single child. Person 3 is in records 5 (no wife) and 7 (wife 4): CountMarriagesOf
// gives 2, CountPartnershipsOf only 1.
TEST_F(QueryFamily, FirstAndLastMatchesOfChildScans) {
    struct Case {
        const char* what;
        std::function<int()> query;
        int expected;
    };
    const QList<Case> cases = {
        {"GetFather uses the first record", [this] { return GetFather(family, 5); }, 1},
        {"GetMother uses the first record", [this] { return GetMother(family, 5); }, 2},
        {"FindParentsFamily is the first record", [this] { return FindParentsFamily(family, 5); }, 3},
        {"FindChildFamily is the last record", [this] { return FindChildFamily(family, 5); }, 7},
        {"ChildCountOfParents counts the last record", [this] { return ChildCountOfParents(family, 5); }, 1},
        {"GetFather of a person in no child list", [this] { return GetFather(family, 42); }, 0},
        {"FindChildFamily of a person in no child list", [this] { return FindChildFamily(family, 42); }, 0},
        {"NotAnOnlyChild: only child of record 7",
         [this] { return int(testfamily::notAnOnlyChild(family, 5)); }, 0},
        {"NotAnOnlyChild: one of two", [this] { return int(testfamily::notAnOnlyChild(family, 6)); }, 1},
        {"NotAnOnlyChild: in no record", [this] { return int(testfamily::notAnOnlyChild(family, 42)); }, 1},
        {"IsListedAsHusband: wife in record 8 comes first",
         [this] { return int(IsListedAsHusband(family, 9)); }, 0},
        {"IsListedAsHusband: husband", [this] { return int(IsListedAsHusband(family, 3)); }, 1},
        {"IsListedAsHusband: in no couple", [this] { return int(IsListedAsHusband(family, 42)); }, 0},
        {"FindMarriageIndex is exact about sides", [this] { return FindMarriageIndex(family, 2, 1); }, 0},
        {"FindCoupleMarriage puts 9 on the wife's side", [this] { return FindCoupleMarriage(family, 9, 10); },
         8},
        {"FindCoupleMarriage either order", [this] { return FindCoupleMarriage(family, 4, 3); }, 7},
        {"FindMarriageWithoutPartner", [this] { return FindMarriageWithoutPartner(family, 3); }, 5},
        {"CountMarriagesOf counts single-parent records", [this] { return CountMarriagesOf(family, 3); }, 2},
        {"CountPartnershipsOf does not", [this] { return CountPartnershipsOf(family, 3); }, 1},
    };
    for (const Case& c : cases) EXPECT_EQ(c.query(), c.expected) << c.what;
}

// Person 8 is listed only in record 6, which has neither husband nor wife: it has a parents'
// family but no mother.
TEST_F(QueryFamily, MotherAndParentsFamilyOfAChild) {
    EXPECT_EQ(GetMother(family, 42), 0);
    EXPECT_EQ(FindParentsFamily(family, 42), 0);
    EXPECT_EQ(GetMother(family, 8), 0);
    EXPECT_EQ(FindParentsFamily(family, 8), 6);
    EXPECT_TRUE(HasParents(family, 5));
    EXPECT_FALSE(HasParents(family, 1));
}

// The query reads only selected.PerNum; a person is shared when the last record listing them has a
// parent or another child.
TEST_F(QueryFamily, ParentFamilyIsSharedReadsTheLastRecordOfTheSelected) {
    struct Case {
        int sel;
        bool shared;
    };
    // 5: last record 7 has parents; 3: alone in record 2; 1: one of two in
    // record 1; 42: in no record.
    for (const Case c : {Case{5, true}, Case{3, false}, Case{1, true}, Case{42, false}}) {
        family.selected.PerNum = c.sel;
        EXPECT_EQ(ParentFamilyIsShared(family), c.shared) << c.sel;
    }
    // Only the last record counts: 3 is also listed with a parent in 11.
    family.marriages[11] = MarriageRecord{11, 0, 0, 1, {3}};
    family.marriages[2].Husband = 1;
    // Raising the count is what lets record 11 be read at all.
    family.config.MarriageCount = 11;
    family.selected.PerNum = 3;
    EXPECT_FALSE(ParentFamilyIsShared(family));
}

// Record 11 sits past the count of 10, so its child 42 has no father and the couple 1 and 2 is
// found only in record 3.
TEST_F(QueryFamily, RowsAboveTheCountAreNeverRead) {
    family.marriages[11] = MarriageRecord{11, 1, 2, 1, {42}};
    EXPECT_EQ(GetFather(family, 42), 0);
    EXPECT_EQ(FindMarriageIndex(family, 1, 2), 3);
    EXPECT_EQ(CountMarriagesOf(family, 1), 1);
    // A damaged count beyond the table is held to the table.
    family.config.MarriageCount = 32000;
    EXPECT_EQ(GetFather(family, 42), 1);
}

// The selected person 4 and partner 3 share record 7, which lists one child; 4 and 1 share no
// record.
TEST_F(QueryFamily, SelectedCoupleQueries) {
    family.selected.PerNum = 4;
    EXPECT_EQ(ChildCountOfSelectedCouple(family, 3), 1);
    EXPECT_TRUE(FindSelectedCoupleMarriage(family, 3));
    EXPECT_EQ(ChildCountOfSelectedCouple(family, 1), 0);
    EXPECT_FALSE(FindSelectedCoupleMarriage(family, 1));
}

TEST_F(QueryFamily, ChildListsOfCouples) {
    const Children couple = ChildrenOfCouple(family, 2, 1);
    EXPECT_EQ(couple.count, 2);
    EXPECT_EQ(couple.people[0], 5);
    EXPECT_EQ(couple.people[1], 6);

    // A couple with no record gives an empty list whose slots are all zero.
    const Children none = ChildrenOfCouple(family, 1, 4);
    EXPECT_EQ(none.count, 0);
    for (int c : none.people) EXPECT_EQ(c, 0);

    // Person 5's next child comes from the family of their first-listed parents (record 3), not
    // from record 7.
    EXPECT_EQ(NextChildOf(family, 5), 6);
    EXPECT_EQ(NextChildOf(family, 6), 0);
    EXPECT_EQ(NextChildOf(family, 1), 2);
    // Without recorded parents the first record without husband and wife is
    // the family looked in, so 7 (in record 6) has no next child.
    EXPECT_EQ(NextChildOf(family, 7), 0);
    // The parents of 7 are both 0, and the couple 0 and 0 resolves to record 1, whose first child
    // is 1.
    EXPECT_EQ(ChildrenOfCouple(family, GetFather(family, 7), GetMother(family, 7)).people[0], 1);
    EXPECT_EQ(NextChildOf(family, 42), 0);
}

// One record filling all 41 child slots: the last child has no next one.
TEST(RelationshipQueries, NextChildOfTheLastOfFortyOneIsNone) {
    testfamily::WorkFolder folder;
    OpenFamily& family = folder.family();
    QList<int> kids;
    for (int i = 1; i <= 41; ++i) kids.append(i);
    testfamily::write(family, persons(QString(41, QLatin1Char('M'))), {{1, 0, 0, kids}});
    EXPECT_EQ(NextChildOf(family, 40), 41);
    EXPECT_EQ(NextChildOf(family, 41), 0);
    // A damaged child count is held to the 41 slots.
    family.marriages[1].NumKids = 300;
    // A child count of 300 is held to the 41 slots rather than read beyond them.
    EXPECT_EQ(ChildrenOfCouple(family, 0, 0).count, 41);
}

// Man 1 is in records 2, 4 and 5; record 5 has no wife and is not made a row of the wives' list.
TEST(RelationshipQueries, PartnersOfTheSelected) {
    testfamily::WorkFolder folder;
    OpenFamily& family = folder.family();
    // Man 1: wives 2 (divorced, married 1 Jan 1950) and 3 (not married), and
    // a last record without a wife.
    testfamily::write(family, persons("MFFM"),
                      numbered({
                          {0, 0, 0, {1, 2, 3}},
                          {0, 1, 2, {}, true, false, "1 Jan 1950"},
                          {0, 4, 0, {}},
                          {0, 1, 3, {}, false, true},
                          {0, 1, 0, {4}},
                      }));
    family.selected = testfamily::personOnDisk(family, 1);
    const PartnerList wives = WivesOfSelected(family);
    EXPECT_EQ(wives[1].partner, 2);
    // The flags use -1 for set and 0 for clear.
    EXPECT_EQ(wives[1].divorced, -1);
    EXPECT_EQ(wives[1].notMarried, 0);
    // The date is padded with blanks to twelve characters.
    EXPECT_EQ(wives[1].marriedDate, QStringLiteral("1 Jan 1950  "));
    EXPECT_EQ(wives[2].partner, 3);
    EXPECT_EQ(wives[2].notMarried, -1);
    EXPECT_EQ(wives[3].partner, 0);
    EXPECT_EQ(wives[1].marriage, 2);
    EXPECT_EQ(wives[2].marriage, 4);
    EXPECT_EQ(wives[3].marriage, 0);
    // lastListed is the last record given a row, while lastPartner is 0 because the last record of
    // man 1 has no wife, so no name is given.
    EXPECT_EQ(wives.lastListed, 4);
    EXPECT_EQ(wives.lastPartner, 0);
    EXPECT_TRUE(LastPartnerName(family, wives).isEmpty());
    EXPECT_EQ(PartnersOfSelected(family).rows, wives.rows) << "a man's partners are his wives";
    // Rows outside the list stand for nobody.
    EXPECT_EQ(wives[-1].partner, 0);
    EXPECT_EQ(wives[21].marriage, 0);

    // Without the wifeless record the name of the last wife is given, the
    // family name as stored with its trailing blanks.
    family.config.MarriageCount = 4;
    EXPECT_EQ(LastPartnerName(family, WivesOfSelected(family)), QStringLiteral("P3 Fam                 "));

    // A woman's husbands; a person without partnerships lists nobody.
    family.selected = testfamily::personOnDisk(family, 3);
    const PartnerList husbands = HusbandsOfSelected(family);
    EXPECT_EQ(husbands[1].partner, 1);
    EXPECT_EQ(husbands.lastListed, 4);
    EXPECT_EQ(PartnersOfSelected(family).rows, husbands.rows);
    // Person 4 is husband only in record 3 with no wife, so the wives' list is empty.
    family.selected = testfamily::personOnDisk(family, 4);
    const PartnerList none = WivesOfSelected(family);
    EXPECT_EQ(none[1].partner, 0);
    EXPECT_EQ(none.lastListed, 0);

    // PartnersOf lists single-parent records too, with partner 0.
    family.config.MarriageCount = 5;
    // Record 5 becomes row 3 with partner 0 and a date of twelve blanks.
    const PartnerList all = PartnersOf(family, 1);
    EXPECT_EQ(all[3].partner, 0);
    EXPECT_EQ(all[3].marriage, 5);
    EXPECT_EQ(all[3].marriedDate, QStringLiteral("            "));
    EXPECT_TRUE(all.hasPartner(1));
    EXPECT_FALSE(all.hasPartner(2));
    // Row numbers outside the list give false, not a read past it.
    EXPECT_FALSE(all.hasPartner(20));
    EXPECT_FALSE(all.hasPartner(-1));
}

// Twenty-five wives for man 1 in records 1 to 25: row 20 holds wife 21 from record 20 and the rows
// stop there.
TEST(RelationshipQueries, PartnersHoldTwentyRows) {
    testfamily::WorkFolder folder;
    OpenFamily& family = folder.family();
    QList<testfamily::Marriage> marriages;
    for (int i = 0; i < 25; ++i) marriages.append({0, 1, 2 + i, {}});
    testfamily::write(family, persons("M" + QString(25, QLatin1Char('F'))), numbered(marriages));
    EXPECT_EQ(PartnersOf(family, 1)[20].partner, 21);
    family.selected = testfamily::personOnDisk(family, 1);
    const PartnerList wives = WivesOfSelected(family);
    EXPECT_EQ(wives[20].marriage, 20);
    EXPECT_EQ(wives.lastListed, 20);
    // The stored partner count keeps all 25 even though only twenty rows are listed.
    EXPECT_EQ(family.selected.NumPartners, 25);
    EXPECT_TRUE(IsInPartnerList(family, 21));
    // Wife 22 would be row 21, beyond the list, so she is not found.
    EXPECT_FALSE(IsInPartnerList(family, 22));
}

TEST(RelationshipQueries, PartnerAndSiblingListTests) {
    testfamily::WorkFolder folder;
    OpenFamily& family = folder.family();
    testfamily::write(family, persons("MFF"), numbered({{0, 1, 2, {}}, {0, 1, 3, {}}}));
    family.selected = testfamily::personOnDisk(family, 1);
    // Lowering the count to 1 leaves only record 1's wife to be checked.
    family.selected.NumPartners = 1;
    EXPECT_TRUE(IsInPartnerList(family, 2));
    // Only as many rows as the selected person has partnerships.
    EXPECT_FALSE(IsInPartnerList(family, 3));
}

// A partner stays a partner whatever the walks of the connecting checks
// looked at before: a record of the selected person without a partner
// coming first does not hide the partner after it.
TEST(RelationshipQueries, APartnerAfterASingleParentRecordIsStillAPartner) {
    testfamily::WorkFolder folder;
    OpenFamily& family = folder.family();
    // Man 1: a son 3 without a recorded mother, then wife 2.
    testfamily::write(family, persons("MFMM"), numbered({{0, 1, 0, {3}}, {0, 1, 2, {}}}));
    family.selected = testfamily::personOnDisk(family, 1);
    // Record 1 has no wife, so man 1 still has only one partnership.
    ASSERT_EQ(family.selected.NumPartners, 1);
    EXPECT_TRUE(IsInPartnerList(family, 2));
    // The descendant walk runs between two identical checks; the second must still find wife 2.
    EXPECT_FALSE(IsDescendantOf(family, 4));
    EXPECT_TRUE(IsInPartnerList(family, 2));
}

// Siblings come from the last record listing the person: 6 from record 3, 5 from record 7.
TEST_F(QueryFamily, SiblingsAreTheLastFamilyListingThePerson) {
    EXPECT_EQ(SiblingsOf(family, 6), (ChildNumbers{5, 6}));
    // Record 7 lists 5 after record 3 did: only record 7's children count.
    EXPECT_EQ(SiblingsOf(family, 5), (ChildNumbers{5}));
    EXPECT_EQ(SiblingsOf(family, 42), ChildNumbers{});

    family.selected.PerNum = 6;
    EXPECT_TRUE(IsInSiblingList(family, 5));
    EXPECT_TRUE(IsInSiblingList(family, 6));
    EXPECT_FALSE(IsInSiblingList(family, 8));
    // With 5 selected only record 7's children count, so 6 is not a sibling.
    family.selected.PerNum = 5;
    EXPECT_FALSE(IsInSiblingList(family, 6));
}

TEST(RelationshipQueries, UnknownPartners) {
    testfamily::WorkFolder folder;
    OpenFamily& family = folder.family();
    // Letter case and leading blanks in the family name do not stop it from counting as unknown.
    QList<testfamily::Person> people = persons("MFFF");
    people[1].family = QStringLiteral("Unknown");
    people[3].family = QStringLiteral("  unknown");
    testfamily::write(family, people, numbered({{0, 1, 2, {}}, {0, 1, 3, {}}, {0, 1, 4, {}}}));
    family.selected = testfamily::personOnDisk(family, 1);
    EXPECT_EQ(CountUnknownPartners(family).record(), 2);

    EXPECT_EQ(FindUnknownPartner(family, testfamily::personOnDisk(family, 1)).record(), 2);
    // Person 3 has the ordinary family name, so no unknown partner is found for her.
    EXPECT_EQ(FindUnknownPartner(family, testfamily::personOnDisk(family, 3)).record(), 0);
    EXPECT_EQ(FindUnknownPartner(family, testfamily::personOnDisk(family, 2)).record(),
              0);  // her partner is 1, not an "Unknown"
}

// The given name is cut to the length left after the family name: 10 minus 5 for "Smith" keeps
// "Eliza"; with 5 nothing is left but the separating blank; with 4 the family name alone is given
// in full. Blanks around either part are trimmed first.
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

// The text describes the record listing the selected child: " Married " then the date padded to
// twelve characters and a blank, then "(divorced) " when set; a date outranks the not-married
// flag, and with no date and no not-married flag the text passed in is handed back.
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
        // Each case gets a fresh folder so no record from an earlier case is read.
        testfamily::WorkFolder folder;
        OpenFamily& family = folder.family();
        testfamily::write(family, persons("MFM"), {{1, 1, 2, {3}, c.divorced, c.notMarried, c.date}});
        family.selected = testfamily::personOnDisk(family, 3);
        EXPECT_EQ(MarriageStatusText(family, QStringLiteral("previous")), QString::fromUtf8(c.expected))
            << c.what;
    }
    // A child listed in two records: the parents are the first.
    testfamily::WorkFolder folder;
    OpenFamily& family = folder.family();
    // Child 3 is in both records; only the first, with its date, gives the text.
    testfamily::write(family, persons("MFMMF"),
                      {{1, 1, 2, {3}, false, false, "1 Jan 1950"}, {2, 4, 5, {3}, false, true}});
    family.selected = testfamily::personOnDisk(family, 3);
    EXPECT_EQ(MarriageStatusText(family, QStringLiteral("previous")), " Married 1 Jan 1950   ");
}

TEST(RelationshipQueries, ShortNamesOfPersonsAndOfNobody) {
    testfamily::WorkFolder folder;
    OpenFamily& family = folder.family();
    testfamily::write(family, persons("MFF"), numbered({{0, 1, 2, {}}, {0, 1, 3, {}}}));
    // The name is given without the padding the stored names carry.
    EXPECT_EQ(PersonShortName(family, 50, 2), QStringLiteral("P2 Fam"));
    // A number that names nobody gives a blank name, not the person read before.
    EXPECT_EQ(PersonShortName(family, 50, 0), QStringLiteral(" "));
    EXPECT_EQ(PersonShortName(family, 50, 9), QStringLiteral(" "));
}
