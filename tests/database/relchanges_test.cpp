/*
 * Tests the writers that change family relationships: the child lists inside marriage records,
 * partnerships and their order, parents added to a family, "Unknown" persons, and the other-parent
 * question. Each test builds its own WorkFolder, writes persons and numbered marriages into it,
 * sets family.selected and the shared joining and terms, and then calls one writer. The checks
 * compare the in-memory records with what is on disk, along with MarriageCount, NumPartners and
 * the saved flag. For a refusal, a Snapshot taken before the call must equal one taken after, and
 * the returned refusal's text, title and buttons are checked.
 */
#include <functional>
#include <optional>

#include <gtest/gtest.h>

#include <QFile>

#include "database/connect.h"
#include "database/messages.h"
#include "database/names.h"
#include "database/relationshipchanges.h"
#include "database/vars.h"
#include "platform/core/messagebox.h"
#include "relations_support.h"
#include "support/expectedtexts.h"
#include "support/family.h"
#include "support/recordinghooks.h"
#include "support/testenv.h"

using reltest::numbered;
using reltest::persons;
using testfamily::marriageOnDisk;
using testfamily::personOnDisk;

using testfamily::kidsOf;

namespace {

// Both ends are included, and from > to gives an empty list. For example, range(7, 47) has 47 - 7
// + 1 = 41 entries, which is a full child list in the tests below.
QList<int> range(int from, int to) {
    QList<int> list;
    for (int i = from; i <= to; ++i) list.append(i);
    return list;
}

// The person who joins a family and the terms of a new partnership, as the
// road, the editor or the connect step hands them to the writers; every test
// starts with blank ones.
PersonRecord joining;
// The lambdas in the attempt tables capture nothing, so they reach the joining person and the
// terms only through these two globals. A test must set them before it runs the lambda.
PartnershipTerms terms;

// Blanks the two globals before every test, so a value set by one test cannot reach the next. One
// example is PartnerOrder's terms.notMarried = -1 and its marriage date and place.
class BlankJoining : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override {
        joining = PersonRecord();
        terms = PartnershipTerms();
    }
};
// The lambda runs once during static initialisation of this file, before any test starts. Google
// Test takes ownership of an appended listener, so it is never deleted here. The bool exists only
// to force the call.
const bool blankJoiningInstalled = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new BlankJoining);
    return true;
}();

// Everything a refused change must leave alone.
struct Snapshot {
    // Captures the raw bytes of the person, marriage, marriage-detail and config files, the two
    // counters, the selected person, a copy of joining, and the first marriage rows held in
    // memory. A refused writer must leave all of these exactly as they were.
    explicit Snapshot(const testfamily::WorkFolder& f)
        : per(f.bytes(files::Person)),
          mar(f.bytes(files::Marriage)),
          mce(f.bytes(files::MarriageDetail)),
          cfg(f.bytes(files::Config)),
          count(f.family().config.MarriageCount),
          persons(f.family().config.PersonCount),
          selected(f.family().selected),
          edit(joining) {
        // At most 20 rows are copied because some tests raise MarriageCount to the limit or to
        // 5600 without writing that many records. Rows are read from 1 up to min(count, 20), so
        // row 5600 is never part of a snapshot.
        for (int k = 1; k <= std::min<int>(count, 20); ++k) rows.append(f.family().marriages[k]);
    }
    // The defaulted comparison checks every member in declaration order. A single changed byte in
    // any file, a counter, the selection or joining makes two snapshots unequal.
    bool operator==(const Snapshot&) const = default;
    QByteArray per, mar, mce, cfg;
    int count, persons;
    SelectedPerson selected;
    // Holds a copy of joining, so a refused writer that altered the person it was handed also
    // shows up as a difference.
    PersonRecord edit;
    QList<MarriageRecord> rows;
};

}  // namespace

// ---- Child lists ------------------------------------------------------------

TEST(ChildLists, InsertionAtTheChosenSlot) {
    // Each writer puts person 12 into the child list of record 2, the couple 1 and 2, at the given
    // position. The name is streamed with every failure so the writer at fault can be seen.
    struct Proc {
        const char* name;
        std::function<RecordChange(OpenFamily&, int position)> insert;
    };
    const Proc procs[] = {
        {"InsertSiblingAt", [](OpenFamily& f, int p) { return InsertSiblingAt(f, 12, 8, p); }},
        {"ReorderChildren", [](OpenFamily& f, int p) { return ReorderChildren(f, 1, 2, 12, p); }},
        {"InsertChildIntoMarriage",
         [](OpenFamily& f, int p) { return InsertChildIntoMarriage(f, 2, 1, 12, p); }},
    };
    struct Slot {
        int position;
        QList<int> expected;
    };
    // Positions are zero-based slots in the list {7, 8, 9}. Position 0 puts 12 first, 1 puts it
    // after 7, and 3, equal to the list size, appends it.
    const Slot places[] = {{0, {12, 7, 8, 9}}, {1, {7, 12, 8, 9}}, {3, {7, 8, 9, 12}}};
    for (const Proc& proc : procs) {
        for (const Slot& slot : places) {
            testfamily::WorkFolder folder;
            OpenFamily& family = folder.family();
            // Makes twelve persons. Record 1 has no partners and lists persons 1 to 6, 10 and 11;
            // record 2 is the couple 1 and 2 with children 7, 8 and 9. Person 12 is in no child
            // list before the insert.
            testfamily::write(family, persons("MFMFMFMMMMMM"),
                              numbered({{0, 0, 0, {1, 2, 3, 4, 5, 6, 10, 11}}, {0, 1, 2, {7, 8, 9}}}));
            // ASSERT returns from the whole test function, so one failed insert also skips the
            // remaining writer and position combinations.
            ASSERT_TRUE(proc.insert(family, slot.position)) << proc.name;
            EXPECT_EQ(kidsOf(family.marriages[2]), slot.expected) << proc.name << " at " << slot.position;
            // Checks that the writer wrote the changed record to the file and that the in-memory
            // copy agrees with it.
            EXPECT_EQ(marriageOnDisk(family, 2), family.marriages[2]) << proc.name;
            // A successful change leaves the family unsaved. The refusal test below checks the
            // opposite, that saved stays true.
            EXPECT_FALSE(family.saved);
        }
    }
}

// Each call below names a record or person that is not there. All three must return false and
// leave the snapshot and the saved flag as they were.
TEST(ChildLists, InsertionIntoAFamilyThatIsNotThereChangesNothing) {
    testfamily::WorkFolder folder;
    OpenFamily& family = folder.family();
    testfamily::write(family, persons("MFM"), numbered({{0, 0, 0, {1, 2}}, {0, 1, 2, {}}}));
    const Snapshot before(folder);
    // There are only three persons, so person 42 is in no child list.
    EXPECT_FALSE(InsertSiblingAt(family, 3, 42, 0));
    EXPECT_FALSE(ReorderChildren(family, 2, 1, 3, 0));  // sides swapped: no such record
    EXPECT_FALSE(InsertChildIntoMarriage(family, 1, 3, 3, 0));
    EXPECT_EQ(Snapshot(folder), before);
    EXPECT_TRUE(family.saved);
}

// The removed child's slot is closed up and the freed tail is zeroed. The record keeps its own
// number and partners. The case with 41 children uses a full list, and removing 20 leaves 40.
TEST(ChildLists, RemoveFromParentsClosesTheGap) {
    struct Case {
        const char* what;
        QList<int> kids;
        int removed;
        QList<int> expected;
    };
    const QList<Case> cases = {
        {"middle child", {7, 8, 9}, 8, {7, 9}},
        {"last child", {7, 8, 9}, 9, {7, 8}},
        {"only child", {7}, 7, {}},
        {"one of 41", range(7, 47), 20, range(7, 19) + range(21, 47)},
    };
    for (const Case& c : cases) {
        testfamily::WorkFolder folder;
        OpenFamily& family = folder.family();
        // Forty-seven persons are written so that every child number 7 to 47 names an existing
        // person. Record 1 is the couple 1 and 2.
        testfamily::write(family, persons(QString(47, QLatin1Char('M'))), numbered({{0, 1, 2, c.kids}}));
        ASSERT_TRUE(RemoveFromParents(family, c.removed)) << c.what;
        EXPECT_EQ(kidsOf(family.marriages[1]), c.expected) << c.what;
        // Every slot from the new length up to kMaxKids must hold 0. For the middle child, the
        // length becomes 2, so slot 2, which held 9, must be cleared along with all later slots.
        for (int s = c.expected.size(); s < kMaxKids; ++s)
            EXPECT_EQ(family.marriages[1].Kids[s], 0) << c.what << s;
        EXPECT_EQ(marriageOnDisk(family, 1), family.marriages[1]) << c.what;
        EXPECT_EQ(family.marriages[1].Husband, 1) << "the record keeps its partners";
    }
}

// Person 6 is listed in both record 4 and record 9. Only the first record in file order loses the
// child; record 9 keeps 6.
TEST(ChildLists, RemoveFromParentsTakesTheFirstRecordOnly) {
    testfamily::WorkFolder folder;
    OpenFamily& family = folder.family();
    QList<testfamily::Marriage> marriages;
    // Records carry explicit numbers 1 to 9, so list index k-1 holds record k. This is why index 3
    // is record 4 and index 8 is record 9.
    for (int k = 1; k <= 9; ++k) marriages.append({k, 0, 0, {}});
    marriages[3].kids = {5, 6};
    marriages[8].kids = {6};
    testfamily::write(family, persons("MMMMMM"), marriages);
    // Here, returning true means the child was taken from record 4 only. The next lines check that
    // record 9 still lists person 6.
    ASSERT_TRUE(RemoveFromParents(family, 6));
    EXPECT_EQ(kidsOf(family.marriages[4]), QList<int>{5});
    EXPECT_EQ(kidsOf(family.marriages[9]), QList<int>{6});
    // Nobody's child: nothing to take out, and nothing failed.
    EXPECT_TRUE(RemoveFromParents(family, 42));
}

// Every attempt targets record 2, which already holds 41 children (persons 3 to 43). The expected
// refusal mentions 41, uses the title "Problem" and offers an OK button only, and none of the
// files or counters may change.
TEST(ChildLists, AFortySecondChildIsRefused) {
    const std::pair<const char*, std::function<RecordChange(OpenFamily&)>> attempts[] = {
        {"InsertSiblingAt", [](OpenFamily& family) { return InsertSiblingAt(family, 43, 3, 5); }},
        {"ReorderChildren", [](OpenFamily& family) { return ReorderChildren(family, 1, 2, 43, 5); }},
        {"InsertChildIntoMarriage",
         [](OpenFamily& family) { return InsertChildIntoMarriage(family, 1, 2, 43, 5); }},
        {"ConnectChildToPartner",
         [](OpenFamily& family) { return ConnectChildToPartner(family, joining.PerNum, 2); }},
    };
    // Each attempt gets a fresh folder and a cleared message list, so nothing from an earlier
    // attempt can satisfy or spoil the checks.
    for (const auto& [name, attempt] : attempts) {
        testfamily::WorkFolder folder;
        OpenFamily& family = folder.family();
        testfamily::write(family, persons("MF" + QString(41, QLatin1Char('M'))),
                          numbered({{0, 0, 0, {1, 2}}, {0, 1, 2, range(3, 43)}}));
        family.selected = personOnDisk(family, 1);
        joining = personOnDisk(family, 43);
        testenv::messages().clear();
        const Snapshot before(folder);
        // The refusal comes back inside the result rather than being shown. Because the family
        // stays saved, no partial write is expected before the limit is checked.
        const RecordChange result = attempt(family);
        EXPECT_FALSE(result) << name;
        EXPECT_EQ(Snapshot(folder), before) << name;
        ASSERT_TRUE(result.refusal()) << name;
        EXPECT_EQ(result.refusal()->title, QStringLiteral("Problem"));
        EXPECT_EQ(result.refusal()->buttons(), mb::OKOnly);
        EXPECT_TRUE(result.refusal()->text.contains(QStringLiteral("41"))) << name;
        EXPECT_TRUE(family.saved) << name;
    }
}

// Man 1 is selected and child 5 joins. When the shown record is his, the child is added there and
// the count stays 2. When it is another couple's, the expected record is 4, the later of his two
// single-parent records, with the count still 4. When he has no record, a third one is made.
TEST(ChildLists, ConnectChildToPartnerFindsTheSelectedPersonsOwnRecord) {
    struct Case {
        const char* what;
        int shownRecord;
        QList<testfamily::Marriage> marriages;
        int expectedRecord;
        int expectedCount;
    };
    // Man 1, wife 2, another man 3 with wife 4; child 5 is connected.
    const QList<Case> cases = {
        {"the shown partnership", 2, numbered({{0, 0, 0, {1, 2, 3, 4, 5}}, {0, 1, 2, {6}}}), 2, 2},
        {"shown record of another couple: single-parent record", 3,
         numbered({{0, 0, 0, {1, 2, 3, 4, 5}}, {0, 1, 0, {6}}, {0, 3, 4, {}}, {0, 1, 0, {}}}), 4, 4},
        {"no record of his own: a new one", 2, numbered({{0, 0, 0, {1, 2, 3, 4, 5}}, {0, 3, 4, {6}}}), 3, 3},
    };
    for (const Case& c : cases) {
        testfamily::WorkFolder folder;
        OpenFamily& family = folder.family();
        testfamily::write(family, persons("MFMFMM"), c.marriages);
        family.selected = personOnDisk(family, 1);
        joining = personOnDisk(family, 5);
        // Child 5 must end up last in the chosen record's list, on disk as well as in memory.
        ASSERT_TRUE(ConnectChildToPartner(family, joining.PerNum, c.shownRecord)) << c.what;
        EXPECT_EQ(family.config.MarriageCount, c.expectedCount) << c.what;
        const MarriageRecord& r = family.marriages[c.expectedRecord];
        EXPECT_EQ(r.Husband, 1) << c.what;
        EXPECT_EQ(kidsOf(r).last(), 5) << c.what;
        EXPECT_EQ(marriageOnDisk(family, c.expectedRecord), r) << c.what;
        // The selected copy's partner count must match the stored one, so the writer keeps
        // family.selected in step with the person file.
        EXPECT_EQ(personOnDisk(family, 1).NumPartners, family.selected.NumPartners) << c.what;
    }
}

// A record made for the child names one parent: no marriage, so no date or
// place, whatever partnership was read last.
TEST(ChildLists, ConnectChildToPartnerGivesANewRecordABlankDetail) {
    testfamily::WorkFolder folder;
    OpenFamily& family = folder.family();
    testfamily::write(
        family, persons("MFMFMM"),
        numbered({{0, 0, 0, {1, 2, 3, 4, 5}}, {0, 3, 4, {6}, false, false, "2 Feb 1960", "Paris"}}));
    family.selected = personOnDisk(family, 1);
    // The other couple's partnership is the last one read.
    EXPECT_EQ(PartnersOf(family, 3)[1].marriedDate.trimmed(), QStringLiteral("2 Feb 1960"));
    // Shown record 2 belongs to the couple 3 and 4, so man 1 has no record there. A third record
    // is made, holding only child 5.
    ASSERT_TRUE(ConnectChildToPartner(family, 5, 2));
    ASSERT_EQ(family.config.MarriageCount, 3);
    EXPECT_EQ(kidsOf(marriageOnDisk(family, 3)), QList<int>{5});
    // The new record's detail must equal a default-constructed one. The date read by the
    // PartnersOf call above must not leak into it.
    EXPECT_EQ(testfamily::detailOnDisk(family, 3), MarriageDetailRecord());
}

TEST(ChildLists, ConnectChildToPartnerNeverPartnersThePersonWithHimself) {
    // The selected person's single-parent record names him or her on the
    // side the sex does not give (an unset sex, or inconsistent data).
    struct Case {
        const char* what;
        QString sexes;
        testfamily::Marriage own;
    };
    const Case cases[] = {
        {"sex not set, listed as husband", "-F", {0, 1, 0, {}}},
        {"a man listed as wife", "MF", {0, 0, 1, {}}},
    };
    for (const Case& c : cases) {
        testfamily::WorkFolder folder;
        OpenFamily& family = folder.family();
        // Record 2 is the selected person's own single-parent record, with person 1 on the side
        // given in the case.
        testfamily::write(family, persons(c.sexes), numbered({{0, 0, 0, {1, 2}}, c.own}));
        family.selected = personOnDisk(family, 1);
        joining = personOnDisk(family, 2);
        // Shown record 0 means no partnership is shown, so the writer must use person 1's existing
        // record. The expectation is that the child lands there with Husband and Wife unchanged,
        // so person 1 never appears on both sides.
        ASSERT_TRUE(ConnectChildToPartner(family, joining.PerNum, 0)) << c.what;
        const MarriageRecord r = marriageOnDisk(family, 2);
        EXPECT_EQ(r.Husband, c.own.husband) << c.what;
        EXPECT_EQ(r.Wife, c.own.wife) << c.what;
        EXPECT_EQ(kidsOf(r), QList<int>{2}) << c.what;
    }
}

// With the room available, NewFamilyForChild appends record 2 holding only person 2 and giving a
// blank detail. It must also leave person 2's record in place with the same number.
TEST(ChildLists, NewFamilyForChildAndTheMarriageLimit) {
    testfamily::WorkFolder folder;
    OpenFamily& family = folder.family();
    testfamily::write(family, persons("MF"), numbered({{0, 0, 0, {1}}}));
    joining = personOnDisk(family, 2);
    ASSERT_TRUE(NewFamilyForChild(family, joining.PerNum));
    EXPECT_EQ(family.config.MarriageCount, 2);
    EXPECT_EQ(marriageOnDisk(family, 2), (MarriageRecord{2, 0, 0, 1, {2}}));
    EXPECT_EQ(testfamily::detailOnDisk(family, 2), MarriageDetailRecord());
    EXPECT_EQ(testfamily::personOnDisk(family, 2).PerNum, 2);

    // The counter is raised in memory only. The snapshot is taken after this, so it includes the
    // raised count, and the refusal must keep it.
    family.config.MarriageCount = limits::MaxMarriages;
    const Snapshot before(folder);
    const RecordChange result = NewFamilyForChild(family, joining.PerNum);
    EXPECT_FALSE(result);
    EXPECT_EQ(Snapshot(folder), before);
    ASSERT_TRUE(result.refusal());
    EXPECT_EQ(result.refusal()->text, expectedtext::MaxMarriages);
    EXPECT_EQ(result.refusal()->title, QStringLiteral("Problem"));
}

// ---- Partnerships -------------------------------------------------------------

namespace {

// Man 1 with wives 2, 3 and 4 in records 3, 8 and 12, each with one child
// (6, 7, 8); woman 5 is the new partner.
class PartnerOrder : public ::testing::Test {
protected:
    // Twelve numbered records: record 1 lists persons 1 to 5, and records 3, 8 and 12 are man 1's
    // partnerships with their dates, places and flags; the rest are empty. Record 8's true flag is
    // the one expected later as Divorced -1 on record 12.
    void SetUp() override {
        QList<testfamily::Marriage> m;
        for (int k = 1; k <= 12; ++k) m.append({k, 0, 0, {}});
        m[0].kids = {1, 2, 3, 4, 5};
        m[2] = {3, 1, 2, {6}, false, false, "1 Jan 1950", "first"};
        m[7] = {8, 1, 3, {7}, true, false, "2 Feb 1960", "second"};
        m[11] = {12, 1, 4, {8}, false, false, "3 Mar 1970", "third"};
        testfamily::write(family, persons("MFFFFMMM"), m);
        family.selected = personOnDisk(family, 1);
        joining = personOnDisk(family, 5);
        terms.notMarried = -1;
        terms.detail.MarriedDate = QStringLiteral("4 Apr 1980");
        terms.detail.MarriedAt = QStringLiteral("new");
    }
    // Reads the stored place from the detail file and trims it before it is compared with the
    // short test strings.
    QString place(int k) const { return testfamily::detailOnDisk(family, k).MarriedAt.str().trimmed(); }
    // Woman 5, connected, has a family record of her own already.
    RecordChange insertAt(int position) {
        // OwnRecord::None is used because woman 5 needs no record made for her.
        return InsertPartnerAt(family, joining, terms, position, OwnRecord::None);
    }
    testfamily::WorkFolder folder;
    // The reference binds to the folder member declared just above it. Members are initialised in
    // declaration order, so the folder already exists when family is bound.
    OpenFamily& family = folder.family();
};

}  // namespace

// Position 1 places the new partnership second in man 1's order. Trace: record 3 stays, the new
// partnership takes record 8, old record 8 moves to 12, and old record 12 moves to the new record
// 13. Children, places and flags all move with their partnerships.
TEST_F(PartnerOrder, InsertionMovesLaterPartnershipsUpWithTheirChildren) {
    ASSERT_TRUE(insertAt(1));

    EXPECT_EQ(family.config.MarriageCount, 13);
    struct Expect {
        int record;
        int wife;
        QList<int> kids;
        QString place;
    };
    const Expect expected[] = {
        {3, 2, {6}, "first"}, {8, 5, {}, "new"}, {12, 3, {7}, "second"}, {13, 4, {8}, "third"}};
    for (const Expect& e : expected) {
        const MarriageRecord r = marriageOnDisk(family, e.record);
        EXPECT_EQ(r.MarNum, e.record);
        EXPECT_EQ(r.Husband, 1) << e.record;
        EXPECT_EQ(r.Wife, e.wife) << e.record;
        EXPECT_EQ(kidsOf(r), e.kids) << e.record;
        EXPECT_EQ(place(e.record), e.place) << e.record;
        EXPECT_EQ(family.marriages[e.record], r) << e.record;
    }
    EXPECT_EQ(marriageOnDisk(family, 8).NotMarried, -1);
    EXPECT_EQ(marriageOnDisk(family, 12).Divorced, -1) << "flags travel with the partnership";
    // Child 7 must still find mother 3 after the partnership holding him moved from record 8 to
    // record 12.
    EXPECT_EQ(GetMother(family, 7), 3);
    EXPECT_EQ(personOnDisk(family, 1).NumPartners, 4);
    EXPECT_EQ(personOnDisk(family, 5).NumPartners, 1);

    family.selected = personOnDisk(family, 1);
    EXPECT_EQ(WivesOfSelected(family)[2].partner, 5) << "the new wife is second in the partner order";
}

// Resizing to 8 detail records keeps the details of records 1 to 8 and drops record 12's
// ("third"). After the insert, "second" moves from 8 to 12, the missing detail arrives at 13 as a
// blank one, and record 8 gets "new".
TEST_F(PartnerOrder, AMissingDetailMovesAsABlankOne) {
    // The detail file ends before the third partnership's detail.
    QFile details(folder.file(files::MarriageDetail));
    ASSERT_TRUE(details.resize(8 * MarriageDetailRecord::kSize));
    ASSERT_TRUE(insertAt(1));
    EXPECT_EQ(place(12), QStringLiteral("second"));
    EXPECT_EQ(testfamily::detailOnDisk(family, 13), MarriageDetailRecord());
    EXPECT_EQ(place(8), QStringLiteral("new"));
}

// Position 3 comes after all three existing partnerships, so the new one is appended as record 13.
// The prefix comparison checks that records 1 to 12 are unchanged byte for byte.
TEST_F(PartnerOrder, InsertionAtTheEndMovesNothing) {
    const QByteArray oldRecords = folder.bytes(files::Marriage);
    ASSERT_TRUE(insertAt(3));
    EXPECT_EQ(family.config.MarriageCount, 13);
    EXPECT_EQ(folder.bytes(files::Marriage).left(oldRecords.size()), oldRecords);
    EXPECT_EQ(marriageOnDisk(family, 13).Wife, 5);
    EXPECT_EQ(place(13), QStringLiteral("new"));
}

// Position 0 with OwnRecord::Make puts the new partnership in record 3, shifting the three
// existing ones up. It also appends record 14 listing woman 5 as a child, so the count goes from
// 12 to 14.
TEST_F(PartnerOrder, AddingAPersonGivesThePartnerARecordOfItsOwn) {
    ASSERT_TRUE(InsertPartnerAt(family, joining, terms, 0, OwnRecord::Make));
    EXPECT_EQ(family.config.MarriageCount, 14);
    EXPECT_EQ(kidsOf(marriageOnDisk(family, 14)), QList<int>{5});
    EXPECT_EQ(marriageOnDisk(family, 3).Wife, 5);
}

// The in-memory records 8 and 12 still name their old wives, so the refusal happens before any
// partnership is moved.
TEST_F(PartnerOrder, NoInsertionAtTheMarriageLimit) {
    family.config.MarriageCount = limits::MaxMarriages;
    const Snapshot before(folder);
    const RecordChange result = insertAt(1);
    EXPECT_FALSE(result);
    EXPECT_EQ(Snapshot(folder), before);
    EXPECT_EQ(family.marriages[8].Wife, 3);
    EXPECT_EQ(family.marriages[12].Wife, 4);
    ASSERT_TRUE(result.refusal());
    EXPECT_EQ(result.refusal()->text, expectedtext::MaxMarriages);
    EXPECT_TRUE(family.saved);
}

// Each attempt would give someone a 21st partner: man 1 through a new wife, woman 24 through man
// 23, or woman 24 as the mother beside a new father of child 25. The refusal text must mention 20,
// and nothing may change.
TEST(Partnerships, ATwentyFirstPartnershipIsRefused) {
    // Man 1 has 20 wives (2..21); woman 22 and man 23 have none; woman 24 has
    // 20 husbands and is the single mother of 25.
    struct Attempt {
        const char* name;
        int selected;
        int partner;
        std::function<RecordChange(OpenFamily&)> run;
    };
    // A person being added, who gets a family record of his or her own.
    const Attempt attempts[] = {
        {"WritePartnership", 1, 22,
         [](OpenFamily& f) { return WritePartnership(f, joining, terms, OwnRecord::Make); }},
        {"InsertPartnerAt", 1, 22,
         [](OpenFamily& f) { return InsertPartnerAt(f, joining, terms, 4, OwnRecord::Make); }},
        {"CreatePartnership for a partner who has 20", 23, 24,
         [](OpenFamily& f) { return CreatePartnership(f, joining, terms, OwnRecord::Make); }},
        {"AddFatherToFamily with a mother who has 20", 25, 23,
         [](OpenFamily& f) { return AddFatherToFamily(f, joining.PerNum, OwnRecord::Make); }},
        {"AddUnknownPartner", 1, 22,
         [](OpenFamily& f) {
             AddedPartner added;
             return AddUnknownPartner(f, QStringLiteral("F"), std::nullopt, added);
         }},
        {"AddUnknownParent as father beside a mother who has 20", 25, 23,
         [](OpenFamily& f) { return AddUnknownParent(f, QStringLiteral("M"), joining); }},
    };
    for (const Attempt& a : attempts) {
        testfamily::WorkFolder folder;
        OpenFamily& family = folder.family();
        // Record 1 lists persons 1 to 24. It is followed by 20 records pairing man 1 with wives 2
        // to 21, and 20 records pairing husbands 26 to 45 with woman 24. The last record is 24's
        // single-parent record for child 25, giving 42 records in all.
        QList<testfamily::Marriage> m{{0, 0, 0, range(1, 24)}};
        for (int w = 2; w <= 21; ++w) m.append({0, 1, w, {}});
        for (int h = 26; h <= 45; ++h) m.append({0, h, 24, {}});
        m.append({0, 0, 24, {25}});
        // The sex string gives man 1, women 2 to 22, man 23, woman 24, man 25 and men 26 to 45,
        // which is 45 persons.
        testfamily::write(
            family, persons("M" + QString(21, QLatin1Char('F')) + "MFM" + QString(20, QLatin1Char('M'))),
            numbered(m));
        family.selected = personOnDisk(family, a.selected);
        joining = personOnDisk(family, a.partner);
        testenv::messages().clear();
        const Snapshot before(folder);
        const RecordChange result = a.run(family);
        EXPECT_FALSE(result) << a.name;
        EXPECT_EQ(Snapshot(folder), before) << a.name;
        ASSERT_TRUE(result.refusal()) << a.name;
        EXPECT_EQ(result.refusal()->title, QStringLiteral("Problem")) << a.name;
        EXPECT_TRUE(result.refusal()->text.contains(QStringLiteral("20"))) << a.name;
    }
}

TEST(Partnerships, CreatePartnershipCompletesASingleParentsRecord) {
    struct Case {
        const char* what;
        bool connecting;
        int expectedCount;
    };
    // When connecting, the empty wife side of man 1's single-parent record 2 is filled in place
    // and the count stays 2. When adding, OwnRecord::Make also appends record 3 listing woman 2 as
    // a child. In both cases the children 3 and 4 stay in record 2.
    for (const Case c : {Case{"connecting", true, 2}, Case{"adding", false, 3}}) {
        testfamily::WorkFolder folder;
        OpenFamily& family = folder.family();
        testfamily::write(family, persons("MFMM"), numbered({{0, 0, 0, {1, 2}}, {0, 1, 0, {3, 4}}}));
        family.selected = personOnDisk(family, 1);
        joining = personOnDisk(family, 2);
        terms.detail.MarriedDate = QStringLiteral("5 May 1955");
        ASSERT_TRUE(
            CreatePartnership(family, joining, terms, c.connecting ? OwnRecord::None : OwnRecord::Make))
            << c.what;
        const MarriageRecord r = marriageOnDisk(family, 2);
        EXPECT_EQ(r.Wife, 2) << c.what;
        EXPECT_EQ(kidsOf(r), (QList<int>{3, 4})) << c.what;
        EXPECT_EQ(testfamily::detailOnDisk(family, 2).MarriedDate.str().trimmed(),
                  QStringLiteral("5 May 1955"));
        EXPECT_EQ(personOnDisk(family, 1).NumPartners, 1) << c.what;
        EXPECT_EQ(personOnDisk(family, 2).NumPartners, 1) << c.what;
        EXPECT_EQ(family.config.MarriageCount, c.expectedCount) << c.what;
        if (!c.connecting) {
            EXPECT_EQ(kidsOf(marriageOnDisk(family, 3)), QList<int>{2});
        }
    }
}

// The count is forced to 5600, and record 5600 is man 1's single-parent record with child 3.
// Completing it is refused with the MaxMarriages text and an Information icon.
TEST(Partnerships, CreatePartnershipRefusesToCompleteARecordAbove5500) {
    testfamily::WorkFolder folder;
    OpenFamily& family = folder.family();
    testfamily::write(family, persons("MFM"), numbered({{0, 0, 0, {1, 2}}}));
    family.config.MarriageCount = 5600;
    family.marriages[5600] = MarriageRecord{5600, 1, 0, 1, {3}};
    family.selected = personOnDisk(family, 1);
    joining = personOnDisk(family, 2);
    const Snapshot before(folder);
    const RecordChange result = CreatePartnership(family, joining, terms, OwnRecord::None);
    EXPECT_FALSE(result);
    EXPECT_EQ(Snapshot(folder), before);
    // The snapshot holds only rows 1 to 20, so record 5600 is checked here directly for an
    // unchanged wife side.
    EXPECT_EQ(family.marriages[5600].Wife, 0);
    ASSERT_TRUE(result.refusal());
    EXPECT_EQ(result.refusal()->text, expectedtext::MaxMarriages);
    EXPECT_EQ(result.refusal()->icon(), mb::Information);
}

TEST(Partnerships, NewPartnershipSidesFollowTheSexes) {
    struct Case {
        const char* what;
        QString sexes;  // selected person 1, partner 2
        bool create;
        int husband;
        int wife;
    };
    // For example, with "-F" the selected person is not "M", so person 1 goes on the wife side and
    // the partner fills the husband side, giving 2 and 1.
    const Case cases[] = {
        {"WritePartnership, selected man", "MF", false, 1, 2},
        {"WritePartnership, selected person's sex not set", "-M", false, 2, 1},
        {"CreatePartnership, partner a man", "FM", true, 2, 1},
        {"CreatePartnership, partner a woman", "MF", true, 1, 2},
        {"CreatePartnership, no sex on either side", "--", true, 2, 1},
        // One placement rule for every writer: the selected person on the
        // husband's side when a man, else on the wife's.
        {"CreatePartnership, two men", "MM", true, 1, 2},
        {"CreatePartnership, two women", "FF", true, 2, 1},
        {"CreatePartnership, selected person's sex not set, partner a woman", "-F", true, 2, 1},
        {"WritePartnership, two men", "MM", false, 1, 2},
    };
    // Every case also expects a single new record 2, one partner for each side, and record 2 found
    // as person 2's partnership with the selected person.
    for (const Case& c : cases) {
        testfamily::WorkFolder folder;
        OpenFamily& family = folder.family();
        testfamily::write(family, persons(c.sexes), numbered({{0, 0, 0, {1, 2}}}));
        family.selected = personOnDisk(family, 1);
        joining = personOnDisk(family, 2);
        ASSERT_TRUE(c.create ? CreatePartnership(family, joining, terms, OwnRecord::None)
                             : WritePartnership(family, joining, terms, OwnRecord::None))
            << c.what;
        EXPECT_EQ(family.config.MarriageCount, 2) << c.what;
        EXPECT_EQ(marriageOnDisk(family, 2).Husband, c.husband) << c.what;
        EXPECT_EQ(marriageOnDisk(family, 2).Wife, c.wife) << c.what;
        EXPECT_EQ(personOnDisk(family, 1).NumPartners, 1) << c.what;
        EXPECT_EQ(personOnDisk(family, 2).NumPartners, 1) << c.what;
        EXPECT_EQ(CountPartnershipsOf(family, 1), 1) << c.what;
        EXPECT_EQ(MarriageOfSelected(family, 2), 2) << c.what;
    }
}

// The partner who joins gains a partner through the one counter, which
// checks the person file first: a record that holds another person (record
// 5 claiming number 4) stops the writer with the file and the reason, and
// the record is not written over.
TEST(Partnerships, APartnerWhoseRecordHoldsAnotherPersonIsNotWrittenOver) {
    // Man 1's count is set to 1 to match record 2, and person 5's stored record is made to claim
    // number 4. Each writer must then return a failure, not a refusal, naming the person file and
    // the mismatch, and record 5 must stay unchanged.
    const struct {
        const char* what;
        std::function<RecordChange(OpenFamily&)> run;
    } cases[] = {
        {"CreatePartnership",
         [](OpenFamily& f) { return CreatePartnership(f, joining, terms, OwnRecord::None); }},
        {"WritePartnership",
         [](OpenFamily& f) { return WritePartnership(f, joining, terms, OwnRecord::None); }},
        {"InsertPartnerAt a place",
         [](OpenFamily& f) { return InsertPartnerAt(f, joining, terms, 0, OwnRecord::None); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        testfamily::WorkFolder folder;
        OpenFamily& family = folder.family();
        testfamily::write(family, persons("MFFFF"), numbered({{0, 0, 0, {1, 2, 3, 4, 5}}, {0, 1, 2, {}}}));
        ASSERT_TRUE(testfamily::changePerson(family, 1, [](PersonRecord& r) { r.NumPartners = 1; }));
        ASSERT_TRUE(testfamily::changePerson(family, 5, [](PersonRecord& r) { r.PerNum = 4; }));
        family.selected = personOnDisk(family, 1);
        // The road names the partner by the number the user chose.
        joining = personOnDisk(family, 5);
        // The copy read from disk carries 4, so the number is set back to 5.
        joining.PerNum = 5;
        const RecordChange result = c.run(family);
        // A failure is a different outcome from a refusal: it carries the file path and a reason
        // text that are checked next.
        ASSERT_TRUE(result.failed());
        EXPECT_EQ(result.failure().path, family.folder + files::Person);
        EXPECT_EQ(result.failure().reason, "the record of person 5 holds person 4");
        EXPECT_EQ(personOnDisk(family, 5).PerNum, 4);
        EXPECT_EQ(personOnDisk(family, 5).NumPartners, 0);
    }
}

// The main window shows the selected person with family names in capitals
// and an unknown birth date filled in; the partnership writers raise the
// person's partner count on the stored record and never write that display
// form back.
TEST(Partnerships, TheWritersKeepTheSelectedPersonAsStored) {
    struct Case {
        const char* what;
        std::function<RecordChange(OpenFamily&)> run;
    };
    // Bea, connected, has a family record of her own already.
    const Case cases[] = {
        {"CreatePartnership",
         [](OpenFamily& f) { return CreatePartnership(f, joining, terms, OwnRecord::None); }},
        {"WritePartnership",
         [](OpenFamily& f) { return WritePartnership(f, joining, terms, OwnRecord::None); }},
        {"InsertPartnerAt before the first partnership",
         [](OpenFamily& f) { return InsertPartnerAt(f, joining, terms, 0, OwnRecord::None); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from ResetProgramState(), before the global UCaseFamname is set again
        // below.
        ResetProgramState();
        testfamily::WorkFolder folder;
        OpenFamily& family = folder.family();
        // Man 1 has wife 3 already, so that InsertPartnerAt moves a partnership.
        testfamily::write(
            family,
            {{1, "Al", "McKay", "M", "", ""}, {2, "Bea", "Lund", "F", "", ""}, {3, "Cy", "Ode", "F", "", ""}},
            numbered({{0, 0, 0, {1, 2, 3}}, {0, 1, 3, {}}}));
        ASSERT_TRUE(testfamily::changePerson(family, 1, [](PersonRecord& r) { r.NumPartners = 1; }));
        // This is the stored form of man 1, with NumPartners 1 for his partnership with Cy. It is
        // the base the expected record is built from.
        const PersonRecord stored = personOnDisk(family, 1);
        UCaseFamname = true;
        family.selected = stored;
        // Only the in-memory selection takes the display form: the family name in capitals and the
        // unknown-date filler as the birth date.
        family.selected.FamName = QStringLiteral("MCKAY");
        family.selected.DOB = QStringLiteral("? ??? ????");
        joining = personOnDisk(family, 2);
        ASSERT_TRUE(c.run(family));
        // On disk, only the partner count may change, from 1 to 2. The selection keeps its display
        // name and gets the same count.
        PersonRecord expected = stored;
        expected.NumPartners = 2;
        EXPECT_EQ(personOnDisk(family, 1), expected);
        EXPECT_EQ(family.selected.NumPartners, 2);
        EXPECT_EQ(Trim(family.selected.FamName), "MCKAY");
    }
}

// ---- Parents and "Unknown" persons ------------------------------------------

TEST(Parents, AddFatherOrMotherToTheFamily) {
    // Person 3 is the child in record 2. A new father is set as Husband and a new mother as Wife.
    // The new parent's count, and the other parent's count, rise only when the record already
    // names another parent.
    struct Case {
        const char* what;
        bool father;
        QList<testfamily::Marriage> marriages;
        int otherParent;  // whose NumPartners goes up with the new parent's
    };
    // Selected person 3; the new parent is 4 (man) or 5 (woman).
    const QList<Case> cases = {
        {"father, no mother", true, numbered({{0, 0, 0, {1, 2, 4, 5}}, {0, 0, 0, {3}}}), 0},
        {"father, mother 2", true, numbered({{0, 0, 0, {1, 2, 4, 5}}, {0, 0, 2, {3}}}), 2},
        {"mother, father 1", false, numbered({{0, 0, 0, {1, 2, 4, 5}}, {0, 1, 0, {3}}}), 1},
    };
    for (const Case& c : cases) {
        testfamily::WorkFolder folder;
        OpenFamily& family = folder.family();
        testfamily::write(family, persons("MFMMF"), c.marriages);
        family.selected = personOnDisk(family, 3);
        const int parent = c.father ? 4 : 5;
        joining = personOnDisk(family, parent);
        ASSERT_TRUE(c.father ? AddFatherToFamily(family, joining.PerNum, OwnRecord::None)
                             : AddMotherToFamily(family, joining.PerNum, OwnRecord::None))
            << c.what;
        const MarriageRecord r = marriageOnDisk(family, 2);
        EXPECT_EQ(c.father ? r.Husband : r.Wife, parent) << c.what;
        // For example, in "father, mother 2", father 4 joins mother 2, so both 4 and 2 must have a
        // count of 1. With no mother, father 4 stays at 0.
        EXPECT_EQ(personOnDisk(family, parent).NumPartners, c.otherParent ? 1 : 0) << c.what;
        if (c.otherParent) {
            EXPECT_EQ(personOnDisk(family, c.otherParent).NumPartners, 1) << c.what;
        }
        // The writer takes only the person number, so the global copy of joining keeps its old
        // count.
        EXPECT_EQ(joining.NumPartners, 0) << c.what;
        // OwnRecord::None adds no record for the parent, so the two records stay two.
        EXPECT_EQ(family.config.MarriageCount, 2) << "no own record unless one is asked for";
    }
}

// The call takes a record number, a sex side and a person. Filling record 2's sides must keep that
// record's own date and place ("1 Jan 1950", "Leeds") and leave partner counts alone.
TEST(Parents, SetParentOfFamily) {
    testfamily::WorkFolder folder;
    OpenFamily& family = folder.family();
    testfamily::write(family, persons("MFMF"),
                      numbered({{0, 0, 0, {1, 2, 4}},
                                {0, 0, 0, {3}, false, false, "1 Jan 1950", "Leeds"},
                                {0, 1, 4, {}, false, false, "2 Feb 1960", "Paris"}}));
    // The chosen parent's partnerships were listed, as the other-parent
    // question does: the family keeps its own date and place, not those of
    // the partnership read last.
    EXPECT_EQ(PartnersOf(family, 1)[1].marriedDate.trimmed(), QStringLiteral("2 Feb 1960"));
    const int partnersOf1 = personOnDisk(family, 1).NumPartners;
    ASSERT_TRUE(SetParentOfFamily(family, 2, QStringLiteral("F"), 2));
    EXPECT_EQ(marriageOnDisk(family, 2).Wife, 2);
    EXPECT_EQ(testfamily::detailOnDisk(family, 2).MarriedAt.str().trimmed(), QStringLiteral("Leeds"));
    EXPECT_EQ(testfamily::detailOnDisk(family, 2).MarriedDate.str().trimmed(), QStringLiteral("1 Jan 1950"));
    ASSERT_TRUE(SetParentOfFamily(family, 2, QStringLiteral("M"), 1));
    EXPECT_EQ(marriageOnDisk(family, 2).Husband, 1);
    EXPECT_EQ(personOnDisk(family, 1).NumPartners, partnersOf1) << "counts are the caller's";

    const Snapshot before(folder);
    // Record 4 is past MarriageCount 3, and record 0 is no record. Both calls must return false
    // without touching anything.
    EXPECT_FALSE(SetParentOfFamily(family, 4, QStringLiteral("M"), 1));
    EXPECT_FALSE(SetParentOfFamily(family, 0, QStringLiteral("M"), 1));
    EXPECT_EQ(Snapshot(folder), before);
}

TEST(UnknownPersons, AnUnknownMother) {
    testfamily::WorkFolder folder;
    OpenFamily& family = folder.family();
    RecordingHooks hooks;
    testfamily::write(family, persons("MF-"), numbered({{0, 0, 0, {1, 2}}, {0, 1, 0, {3}}}));
    // With deletedCount 1 and PersonCount rising from 3 to 4, the person-count text expected is "
    // 3 people recorded.".
    family.deletedCount = 1;
    family.selected = personOnDisk(family, 3);
    // AddUnknownParent writes person 4 as "Unknown", with sex F, the unknown-date filler and no
    // partners. It fills joining with that record and makes no marriage record.
    ASSERT_TRUE(AddUnknownParent(family, QStringLiteral("F"), joining));
    const PersonRecord p = personOnDisk(family, 4);
    EXPECT_EQ(p.PerNum, 4);
    EXPECT_EQ(p.FamName.str().trimmed(), QStringLiteral("Unknown"));
    EXPECT_EQ(p.Sex.str(), QStringLiteral("F"));
    EXPECT_EQ(p.DOB.str().trimmed(), QStringLiteral("? ??? ????"));
    EXPECT_EQ(p.NumPartners, 0);
    EXPECT_EQ(family.config.PersonCount, 4);
    EXPECT_EQ(joining, p);
    EXPECT_EQ(family.config.MarriageCount, 2) << "the parent's own record comes with AddMotherToFamily";
    EXPECT_EQ(hooks.personCountTexts, QStringList{QStringLiteral(" 3 people recorded.")});

    // With OwnRecord::Make, person 4 becomes the wife in record 2, she and father 1 each get one
    // partner, and record 3 lists her as a child.
    ASSERT_TRUE(AddMotherToFamily(family, joining.PerNum, OwnRecord::Make));
    EXPECT_EQ(marriageOnDisk(family, 2).Wife, 4);
    EXPECT_EQ(personOnDisk(family, 4).NumPartners, 1);
    EXPECT_EQ(personOnDisk(family, 1).NumPartners, 1);
    EXPECT_EQ(kidsOf(marriageOnDisk(family, 3)), QList<int>{4});
}

// Counts start from 1 or 2 records. A new partner adds a partnership and the unknown person's own
// record. Placing one in the order does the same on top of the existing partnership.
// AddUnknownStandIn adds only the own record. FindChildFamily returning the count means the own
// record is the last one.
TEST(UnknownPersons, UnknownPartnerAndDisconnectedPartner) {
    struct Case {
        const char* what;
        bool disconnecting;
        bool insertMode;
        int expectedCount;
    };
    const Case cases[] = {
        {"new partner", false, false, 3},
        {"partner placed in the order", false, true, 4},
        {"stand-in for a disconnected partner", true, false, 2},
    };
    for (const Case& c : cases) {
        testfamily::WorkFolder folder;
        OpenFamily& family = folder.family();
        QList<testfamily::Marriage> m = numbered({{0, 0, 0, {1, 2}}});
        if (c.insertMode) m = numbered({{0, 0, 0, {1, 2}}, {0, 1, 2, {}}});
        testfamily::write(family, persons("MF"), m);
        family.selected = personOnDisk(family, 1);
        AddedPartner added;
        ASSERT_TRUE(c.disconnecting
                        ? AddUnknownStandIn(family, QStringLiteral("F"), joining)
                        : AddUnknownPartner(family, QStringLiteral("F"),
                                            c.insertMode ? std::optional<int>(0) : std::nullopt, added))
            << c.what;
        EXPECT_EQ(family.config.MarriageCount, c.expectedCount) << c.what;
        EXPECT_EQ(personOnDisk(family, 3).NumPartners, 1) << c.what;
        EXPECT_EQ(FindChildFamily(family, 3), c.expectedCount) << c.what;
        if (!c.disconnecting) {
            EXPECT_EQ(added.person, 3) << c.what;
            // atPlace must be true only when a position was passed, as in insert mode.
            EXPECT_EQ(added.atPlace, c.insertMode) << c.what;
            EXPECT_EQ(CountPartnershipsOf(family, 3), 1) << c.what;
            EXPECT_EQ(personOnDisk(family, 1).NumPartners, c.insertMode ? 2 : 1) << c.what;
        }
    }
}

// Each writer is refused before the unknown person is written. The first case is refused at the
// person limit. In the second, MaxMarriages - 1 leaves room for one record, but the partnership
// and the person's own record need two. added.person must stay 0.
TEST(UnknownPersons, LimitsAreCheckedBeforeThePersonIsWritten) {
    struct Case {
        const char* what;
        int persons;
        int marriages;
        QString text;
    };
    const Case cases[] = {
        {"person limit", limits::MaxPersons, 2,
         QStringLiteral(" You have reached the maximum number of people allowed.")},
        {"no room for the partnership and its own record", 3, limits::MaxMarriages - 1,
         expectedtext::MaxMarriages},
    };
    for (const Case& c : cases) {
        testfamily::WorkFolder folder;
        OpenFamily& family = folder.family();
        testfamily::write(family, persons("MFM"), numbered({{0, 0, 0, {1, 2, 3}}, {0, 1, 0, {}}}));
        family.config.PersonCount = c.persons;
        family.config.MarriageCount = c.marriages;
        family.selected = personOnDisk(family, 3);
        testenv::messages().clear();
        const Snapshot before(folder);
        AddedPartner added;
        const RecordChange result = AddUnknownPartner(family, QStringLiteral("F"), std::nullopt, added);
        EXPECT_FALSE(result) << c.what;
        EXPECT_EQ(Snapshot(folder), before) << c.what;
        EXPECT_EQ(added.person, 0) << c.what;
        ASSERT_TRUE(result.refusal()) << c.what;
        EXPECT_EQ(result.refusal()->text, c.text) << c.what;
        EXPECT_EQ(result.refusal()->title, QStringLiteral("Problem")) << c.what;
    }
}

// ---- The other-parent question ---------------------------------------------

TEST(OtherParentQuestion, LabelsFollowTheParentsPartnerships) {
    struct Case {
        const char* what;
        QList<testfamily::Marriage> marriages;
        int parent;
        QString label1, label2, label3;
    };
    // Selected person 3 ("P3 Fam"); parent 1 (man) or 2 (woman); 4 and 5
    // further partners.
    const QList<Case> cases = {
        {"father without partnership", numbered({{0, 0, 0, {1, 2, 3, 4, 5}}}), 1, "Is the Mother of ",
         "P3 Fam", "known?"},
        {"mother without partnership", numbered({{0, 0, 0, {1, 2, 3, 4, 5}}}), 2, "Is the Father of ",
         "P3 Fam", "known?"},
        {"father with one wife", numbered({{0, 0, 0, {1, 2, 3, 4, 5}}, {0, 1, 2, {}}}), 1,
         "P1 Fam has a spouse.", "She is P2 Fam.", "Is she the Mother of P3 Fam?"},
        {"mother with one husband", numbered({{0, 0, 0, {1, 2, 3, 4, 5}}, {0, 1, 2, {}}}), 2,
         "P2 Fam has a spouse.", "He is P1 Fam.", "Is he the Father of P3 Fam?"},
        {"father with two wives", numbered({{0, 0, 0, {1, 2, 3, 4, 5}}, {0, 1, 2, {}}, {0, 1, 5, {}}}), 1,
         "Is the mother of", "P3 Fam", "listed in the Torvak Family Tree records?"},
        {"mother with two husbands", numbered({{0, 0, 0, {1, 2, 3, 4, 5}}, {0, 1, 2, {}}, {0, 4, 2, {}}}), 2,
         "Is the father of", "P3 Fam", "listed in the Torvak Family Tree records?"},
    };
    for (const Case& c : cases) {
        testfamily::WorkFolder folder;
        OpenFamily& family = folder.family();
        testfamily::write(family, persons("MFMMF"), c.marriages);
        family.selected = personOnDisk(family, 3);
        // Argument 3 is the selected child and c.parent is the parent already known.
        const std::optional<OtherParentPrompt> prompt = BuildOtherParentPrompt(family, 3, c.parent);
        ASSERT_TRUE(prompt) << c.what;
        EXPECT_EQ(prompt->parent, personOnDisk(family, c.parent)) << c.what;
        EXPECT_EQ(prompt->labels.top, c.label1) << c.what;
        EXPECT_EQ(prompt->labels.middle, c.label2) << c.what;
        EXPECT_EQ(prompt->labels.question, c.label3) << c.what;
    }
}

// Person 2 is in no child list, so no prompt is built and the optional is empty.
TEST(OtherParentQuestion, NothingHappensForAPersonInNoFamily) {
    testfamily::WorkFolder folder;
    OpenFamily& family = folder.family();
    testfamily::write(family, persons("MF"), numbered({{0, 0, 0, {1}}}));
    EXPECT_FALSE(BuildOtherParentPrompt(family, 2, 1));
}
