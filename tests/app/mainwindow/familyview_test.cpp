/*
 * Tests RefreshFamilyView, which fills a FamilyView with the boxes, lines, captions and command
 * states drawn around the selected person of an OpenFamily. Each test writes persons and marriage
 * records into a scratch work folder with testfamily::write, optionally picks the selected person
 * through config.CurrentPerson, refreshes a view and reads its fields. Marriage rows give the
 * record number, the father, the mother (0 when none is recorded) and the children in order;
 * persons with no recorded parents are listed as children of a parentless record. ShowChildren,
 * ApplyColourScheme, TipText and DateLine are checked on a view that has already been refreshed,
 * or on single records.
 */
#include <gtest/gtest.h>

#include "database/messages.h"
#include "database/namefit.h"
#include "database/names.h"
#include "database/openfamily.h"
#include "database/recordfile.h"
#include "database/roadguard.h"
#include "mainwindow/familyview.h"
#include "support/family.h"
#include "support/mainwindow.h"

using testfamily::Marriage;
using testfamily::Person;

namespace {

// Three generations around John SMITH (1): his wife Mary, their five
// children, his parents with his sister before him and his brother after
// him, three of his four grandparents, and a great-grandfather.
void writeThreeGenerations(OpenFamily& family) {
    // The helper supplies persons 1 to 7, among them Robert (#3) and Ann (#4), John's parents.
    // With the eight added here the family has 15 people, which is the count text checked later.
    QList<Person> persons = testwindow::johnAndHisElders();
    persons.append({
        {8, "Susan", "SMITH", "F", "1948", ""},
        {9, "Tom", "SMITH", "M", "1976", ""},
        {10, "Lucy", "SMITH", "F", "1978", ""},
        {11, "Sam", "SMITH", "", "1980", ""},
        {12, "Kate", "SMITH", "F", "1982", ""},
        {13, "Jack", "SMITH", "M", "1984", ""},
        {14, "William", "BROWN", "M", "1895", "1950"},
        {15, "Henry", "SMITH", "M", "1860", "1930"},
    });
    // Record 2 makes George (5) and Edith (6) Robert's parents, and record 5 makes William (14)
    // Ann's father with no mother. Record 1 gives George a father, Henry (15). Record 6 holds
    // those with no recorded parents. The order inside each child list matters: sibling and child
    // slots are filled by walking it.
    testfamily::write(family, persons,
                      {
                          {1, 15, 0, {5}},
                          {2, 5, 6, {3}},
                          {3, 3, 4, {8, 1, 7}, false, false, "10 Jun 1946"},
                          {4, 1, 2, {9, 10, 11, 12, 13}, false, false, "12 Mar 1975"},
                          {5, 14, 0, {4}},
                          {6, 0, 0, {15, 6, 2, 14}},
                      });
}

// Each test gets its own folder and family; v is refreshed repeatedly within one test, so anything
// left in it from an earlier refresh must be overwritten.
class FamilyViewTest : public ::testing::Test {
protected:
    testfamily::WorkFolder folder;
    FamilyView v;
};

// A change that failed and could not be put back yet leaves its records in
// the working files; the view still shows the family as it was before it,
// as a save would write it.
TEST_F(FamilyViewTest, WhileAPutBackIsPendingTheFamilyBeforeTheFailedChangeIsShown) {
    OpenFamily& family = folder.family();
    writeThreeGenerations(family);
    // The lambda's writes are done as a change that fails and leaves its put-back pending. Persons
    // 1, 2, 3 and 9 are renamed and marriage 4's date is changed on disk.
    ASSERT_TRUE(testfamily::failRoadLeavingPutBackPending(family, [](OpenFamily& f) {
        for (const int p : {1, 2, 3, 9})
            ASSERT_TRUE(testfamily::changePerson(
                f, p, [](PersonRecord& r) { r.GivenNames = QStringLiteral("Halfwrite"); }));
        MarriageDetailRecord detail = testfamily::detailOnDisk(f, 4);
        detail.MarriedDate = QStringLiteral("1 Jan 1999");
        ASSERT_TRUE(recordfile::writeOne(f.folder + files::MarriageDetail, 4, detail.encode()));
    }));
    // This proves the half-written record really is in the working file, so the "John" and "12 Mar
    // 1975" expected below cannot come from a plain read of the disk.
    ASSERT_EQ(testfamily::personOnDisk(family, 1).GivenNames.str().trimmed(), "Halfwrite");

    RefreshFamilyView(family, v);
    EXPECT_EQ(v.selected.name, "John SMITH");
    EXPECT_EQ(family.selected.GivenNames.str().trimmed(), "John");
    EXPECT_EQ(v.partner.name, "Mary JONES");
    EXPECT_EQ(v.parent[0].name, "Robert SMITH");
    EXPECT_EQ(v.child[0].person, 9);
    EXPECT_EQ(v.child[0].name, "Tom SMITH");
    EXPECT_EQ(v.butPartnersMarried.caption, "  Marri&ed 12 Mar 1975  ");

    // Once the put-back is done the working files are the family before.
    ASSERT_TRUE(RetryPutBack(family));
    RefreshFamilyView(family, v);
    EXPECT_EQ(v.selected.name, "John SMITH");
    EXPECT_EQ(testfamily::personOnDisk(family, 1).GivenNames.str().trimmed(), "John");
}

TEST_F(FamilyViewTest, ThreeGenerationsAroundTheSelectedPerson) {
    OpenFamily& family = folder.family();
    writeThreeGenerations(family);
    RefreshFamilyView(family, v);

    EXPECT_EQ(v.selected.name, "John SMITH");
    // The dates text is padded to 25 characters; with no death date it ends in " - ".
    EXPECT_EQ(v.selected.dates, FixedWidth("1 Jan 1950 - ", 25));
    EXPECT_EQ(v.selectedNum, "1");
    EXPECT_TRUE(v.selected.enabled);

    // Grandparents: George and Edith, William; the mother's mother is missing.
    const int gp[] = {5, 6, 14, 0};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(v.grParent[i].person, gp[i]);
        EXPECT_TRUE(v.grParent[i].visible);
        EXPECT_EQ(v.grParent[i].enabled, gp[i] != 0);
        EXPECT_EQ(v.grParent[i].panelColour, gp[i] ? v.grandparentColour : colour::EmptySlot);
        EXPECT_EQ(v.grandparents[i], gp[i]);
    }
    EXPECT_EQ(v.grParent[3].name, "");
    // Only George has a recorded father.
    EXPECT_TRUE(v.imgMoreParents[0]);
    EXPECT_FALSE(v.imgMoreParents[1]);
    EXPECT_FALSE(v.imgMoreParents[2]);
    EXPECT_EQ(v.lnePatGrandParent[0].colour, colour::Black);
    EXPECT_EQ(v.lneMatGrandParent[0].colour, colour::Black);

    EXPECT_EQ(v.parent[0].name, "Robert SMITH");
    EXPECT_EQ(v.parent[0].panelColour, v.parentColour);
    EXPECT_EQ(v.parent[1].name, "Ann BROWN");
    // Tip format: full name, two spaces, "(#number)", a comma, three spaces, then birth and death
    // dates.
    EXPECT_EQ(v.parent[0].tip, "Robert SMITH  (#3),   2 Feb 1920 - 5 May 1990");
    EXPECT_EQ(v.lneParents[1].colour, colour::Black);
    EXPECT_TRUE(v.lblParentsMarried.visible);
    EXPECT_EQ(v.lblParentsMarried.caption, " Married 10 Jun 1946  ");

    // The sibling after John comes first, then the family wraps round.
    EXPECT_EQ(v.sibling[0].person, 7);
    EXPECT_EQ(v.sibling[0].word, "Brother");
    EXPECT_EQ(v.sibling[1].person, 8);
    EXPECT_EQ(v.sibling[1].word, "Sister");
    EXPECT_FALSE(v.butMoreSiblings);
    EXPECT_EQ(v.siblings[0], 1);
    EXPECT_EQ(v.siblings[1], 7);
    EXPECT_EQ(v.siblings[2], 8);

    EXPECT_TRUE(v.partner.visible);
    EXPECT_EQ(v.partner.word, "Wife");
    EXPECT_EQ(v.partner.name, "Mary JONES");
    EXPECT_EQ(v.couple.partner, 2);
    // couple.marriage is the record number of the pair, not a row index.
    EXPECT_EQ(v.couple.marriage, 4);
    EXPECT_EQ(v.couple.partnerName, "Mary JONES");
    EXPECT_EQ(v.butPartnersMarried.caption, "  Marri&ed 12 Mar 1975  ");
    EXPECT_TRUE(v.butPartnersMarried.visible);
    EXPECT_FALSE(v.butMoreSpouses);

    // Only four child slots exist, so Jack (13) is the one left for the More Children button. Sam
    // has no sex recorded and is called "Child".
    const int kids[] = {9, 10, 11, 12};
    const char* words[] = {"Son", "Daughter", "Child", "Daughter"};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(v.child[i].visible);
        EXPECT_EQ(v.child[i].person, kids[i]);
        EXPECT_EQ(v.child[i].word, words[i]);
        EXPECT_TRUE(v.lneVertChild[i]);
    }
    EXPECT_TRUE(v.butMoreChildren);
    EXPECT_TRUE(v.lneVertParentsToKids);
    EXPECT_EQ(v.child[0].tip, "Tom SMITH  (#9),   1976 - ");

    // A partner shown and recorded parents: Edit Marriage, but no Delete.
    EXPECT_TRUE(v.command[cmdEditMarr].enabled);
    // Delete stays off because John has a partner and recorded parents.
    EXPECT_FALSE(v.command[cmdDelete].enabled);
    EXPECT_TRUE(v.command[cmdDisconnect].enabled);
    EXPECT_TRUE(v.mnuDisconnect);
    EXPECT_EQ(v.countText, "15 people recorded.");
    EXPECT_EQ(v.helpContext, 101);
    EXPECT_EQ(v.prompt, Msg[msg::FamilyViewHint]);
}

TEST_F(FamilyViewTest, ChildrenRowIsARingFromTheOffset) {
    OpenFamily& family = folder.family();
    writeThreeGenerations(family);
    RefreshFamilyView(family, v);
    // The offset counts from zero in the record's list {9, 10, 11, 12, 13}: index 3 is 12, then
    // 13, then the ring wraps to 9 and 10. v.children keeps the record's own order, so index 4 is
    // 13.
    ShowChildren(family, v, 3);
    // Children 4, 5, 1 and 2 of the record's order.
    const int kids[] = {12, 13, 9, 10};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(v.child[i].person, kids[i]) << i;
    EXPECT_TRUE(v.butMoreChildren);
    EXPECT_EQ(v.children[4], 13);
}

TEST_F(FamilyViewTest, FewerChildrenHideTheUnusedSlots) {
    OpenFamily& family = folder.family();
    struct Case {
        QList<int> kids;
        int shown;
    } cases[] = {{{3, 4, 5, 6}, 4}, {{3, 4}, 2}, {{}, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        QList<Person> persons = {{1, "Al", "X", "M"}, {2, "Bea", "X", "F"}, {3, "C", "X", "M"},
                                 {4, "D", "X", "F"},  {5, "E", "X", "M"},   {6, "F", "X", "F"}};
        testfamily::write(family, persons, {{1, 0, 0, {1, 2}}, {2, 1, 2, c.kids}});
        FamilyView view;
        RefreshFamilyView(family, view);
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(view.child[i].visible, i < c.shown) << i;
            EXPECT_EQ(view.lneHorKids[i], i < c.shown) << i;
            EXPECT_EQ(view.lneVertChild[i], i < c.shown) << i;
        }
        EXPECT_FALSE(view.butMoreChildren);
        EXPECT_EQ(view.lneVertParentsToKids, c.shown > 0);
    }
}

TEST_F(FamilyViewTest, CoupleCaptionAndPartnerWord) {
    OpenFamily& family = folder.family();
    struct Case {
        const char* what;
        bool divorced, notMarried;
        const char* date;
        int selected;
        const char* caption;
        const char* word;
    } cases[] = {
        {"married", false, false, "12 Mar 1950", 1, "  Marri&ed 12 Mar 1950  ", "Wife"},
        {"married, seen from her", false, false, "12 Mar 1950", 2, "  Marri&ed 12 Mar 1950  ", "Husband"},
        {"divorced", true, false, "12 Mar 1950", 1, " Marri&ed 12 Mar 1950  (divorced) ", "Ex Wife"},
        {"divorced, seen from her", true, false, "12 Mar 1950", 2, " Marri&ed 12 Mar 1950  (divorced) ",
         "Ex Husb."},
        {"divorced without a date", true, false, "", 1, "", "Wife"},
        {"married without a date", false, false, "", 2, "", "Husband"},
        {"not married", false, true, "", 1, " Not Marri&ed ", "Partner"},
        {"both flags", true, true, "1 May 1960", 1, "", "Wife"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        testfamily::write(family, {{1, "Al", "X", "M"}, {2, "Bea", "Y", "F"}},
                          {{1, 0, 0, {1, 2}}, {2, 1, 2, {}, c.divorced, c.notMarried, c.date}});
        // CurrentPerson chooses which of the two is drawn as the selected person.
        family.config.CurrentPerson = c.selected;
        FamilyView view;
        RefreshFamilyView(family, view);
        EXPECT_EQ(view.butPartnersMarried.caption, c.caption);
        EXPECT_EQ(view.butPartnersMarried.visible, QString(c.caption) != "");
        EXPECT_EQ(view.partner.word, c.word);
        EXPECT_TRUE(view.partner.visible);
    }
}

TEST_F(FamilyViewTest, OnlyTheFatherRecorded) {
    OpenFamily& family = folder.family();
    // Al's record names only a father; Gran is a member of no family but the parentless record.
    testfamily::write(family, {{1, "Al", "X", "M"}, {2, "Dad", "X", "M"}, {3, "Gran", "X", "F"}},
                      {{1, 0, 0, {2, 3}}, {2, 2, 0, {1}}});
    RefreshFamilyView(family, v);
    EXPECT_EQ(v.parent[0].person, 2);
    EXPECT_TRUE(v.parent[0].enabled);
    EXPECT_TRUE(v.parent[1].visible);
    EXPECT_FALSE(v.parent[1].enabled);
    EXPECT_EQ(v.parent[1].panelColour, colour::EmptySlot);
    EXPECT_EQ(v.parent[1].name, "");
    // With one parent missing, all six pieces of the parent lines are drawn in the missing-line
    // colour, and no married caption is shown.
    for (int i = 0; i < 6; ++i) {
        EXPECT_TRUE(v.lneParents[i].visible) << i;
        EXPECT_EQ(v.lneParents[i].colour, colour::MissingLine) << i;
    }
    EXPECT_FALSE(v.lblParentsMarried.visible);
    // No grandparents: all four grey, both connectors grey.
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(v.grParent[i].enabled) << i;
    EXPECT_EQ(v.lnePatGrandParent[1].colour, colour::MissingLine);
    EXPECT_EQ(v.lneMatGrandParent[1].colour, colour::MissingLine);
}

TEST_F(FamilyViewTest, SiblingsFollowTheSelectedPersonRoundTheFamily) {
    OpenFamily& family = folder.family();
    // Family order A B C D E.
    QList<Person> persons;
    // Persons 1 to 5 are named A to E; odd numbers are male.
    for (int i = 1; i <= 5; ++i) persons.append({i, QString(QChar('A' + i - 1)), "Z", i % 2 ? "M" : "F"});
    struct Case {
        int selected;
        int box0, box1;
    } cases[] = {{3, 4, 5}, {5, 1, 2}, {1, 2, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.selected);
        testfamily::write(family, persons, {{1, 0, 0, {1, 2, 3, 4, 5}}});
        family.config.CurrentPerson = c.selected;
        FamilyView view;
        RefreshFamilyView(family, view);
        EXPECT_EQ(view.sibling[0].person, c.box0);
        EXPECT_EQ(view.sibling[1].person, c.box1);
        EXPECT_TRUE(view.butMoreSiblings);
        // A shown sibling turns the two pieces down to the selected person black.
        EXPECT_EQ(view.lneParents[4].colour, colour::Black);
        EXPECT_EQ(view.lneParents[1].colour, colour::MissingLine);
    }

    // A single sibling fills the first box; the second box and its line are hidden.
    testfamily::write(family, {{1, "A", "Z", "M"}, {2, "B", "Z", "F"}}, {{1, 0, 0, {1, 2}}});
    FamilyView two;
    RefreshFamilyView(family, two);
    EXPECT_TRUE(two.sibling[0].visible);
    EXPECT_FALSE(two.sibling[1].visible);
    EXPECT_FALSE(two.lneSibling[1].visible);
    EXPECT_FALSE(two.butMoreSiblings);

    // A person with no siblings shows neither box.
    testfamily::write(family, {{1, "A", "Z", "M"}}, {{1, 0, 0, {1}}});
    FamilyView only;
    RefreshFamilyView(family, only);
    EXPECT_FALSE(only.sibling[0].visible);
    EXPECT_FALSE(only.sibling[1].visible);
}

TEST_F(FamilyViewTest, EmptyFamily) {
    OpenFamily& family = folder.family();
    testfamily::write(family, {}, {});
    // The refresh of an empty family turns prompts back on but shows no prompt text. The help
    // context is 100 here, against 101 when someone is selected.
    family.config.EnblPrompts = 0;
    RefreshFamilyView(family, v);
    EXPECT_EQ(v.helpContext, 100);
    EXPECT_EQ(family.config.EnblPrompts, 1);
    EXPECT_EQ(v.prompt, "");
    EXPECT_EQ(v.countText, "No persons recorded.");
    // With nobody recorded, Connect, Select and Disconnect are disabled, while Add Person, Connect
    // and Quit are hidden.
    for (int b : {cmdConnect, cmdSelect, cmdDisconnect}) EXPECT_FALSE(v.command[b].enabled) << b;
    for (int b : {cmdAddPerson, cmdConnect, cmdQuit}) EXPECT_FALSE(v.command[b].visible) << b;
    EXPECT_FALSE(v.selected.enabled);
    EXPECT_EQ(v.selected.name, "");
    EXPECT_EQ(v.selectedNum, "");
    EXPECT_FALSE(v.mnuDeletePerson);
    EXPECT_FALSE(v.partner.visible);
    EXPECT_FALSE(v.child[0].visible);
}

TEST_F(FamilyViewTest, CountTextCountsLivePersons) {
    OpenFamily& family = folder.family();
    struct Case {
        int persons, deleted;
        const char* text;
        bool connect;
    } cases[] = {{3, 1, "2 people recorded.", true}, {1, 0, "1 person recorded.", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        QList<Person> persons;
        QList<int> kids;
        for (int i = 1; i <= c.persons; ++i) {
            // The seventh field marks the last c.deleted persons deleted; they are also left out
            // of the family's child list, and deletedCount is set to match.
            persons.append({i, "P", "Q", "M", "", "", i > c.persons - c.deleted});
            if (i <= c.persons - c.deleted) kids.append(i);
        }
        testfamily::write(family, persons, {{1, 0, 0, kids}});
        family.deletedCount = c.deleted;
        FamilyView view;
        RefreshFamilyView(family, view);
        EXPECT_EQ(view.countText, c.text);
        EXPECT_EQ(view.command[cmdConnect].enabled, c.connect);
        EXPECT_EQ(view.command[cmdSelect].enabled, c.connect);
        EXPECT_EQ(view.selectedNum, "1");
        EXPECT_TRUE(view.command[cmdAddPerson].visible);
    }
}

TEST_F(FamilyViewTest, MissingBirthDateIsShownAsUnknownOnly) {
    OpenFamily& family = folder.family();
    // Person rows give number, given names, family name, sex, birth date and death date.
    testfamily::write(family, {{1, "Al", "X", "M", "", "9 Jan 1990"}}, {{1, 0, 0, {1}}});
    RefreshFamilyView(family, v);
    EXPECT_EQ(v.selected.dates.trimmed(), "? ??? ???? - 9 Jan 1990");
    EXPECT_EQ(Trim(v.selectedDates), "? ??? ???? - 9 Jan 1990");
    // The placeholder for a missing birth date is only displayed; it is never written back to the
    // record.
    EXPECT_EQ(Trim(testfamily::personOnDisk(family, 1).DOB), "");
}

TEST_F(FamilyViewTest, WhoCanBeDeleted) {
    OpenFamily& family = folder.family();
    struct Case {
        const char* what;
        QList<Person> persons;
        QList<Marriage> marriages;
        bool deletable;
    } cases[] = {
        {"alone", {{1, "A", "Z", "M"}}, {{1, 0, 0, {1}}}, true},
        {"with a sibling", {{1, "A", "Z", "M"}, {2, "B", "Z", "F"}}, {{1, 0, 0, {1, 2}}}, false},
        {"with a partner",
         {{1, "A", "Z", "M"}, {2, "B", "Y", "F"}},
         {{1, 0, 0, {1, 2}}, {2, 1, 2, {}}},
         false},
        // His only family record has no partner: the child would keep a deleted father.
        {"single parent", {{1, "A", "Z", "M"}, {2, "B", "Z", "F"}}, {{1, 0, 0, {1}}, {2, 1, 0, {2}}}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        testfamily::write(family, c.persons, c.marriages);
        family.deletedCount = 0;
        // A partner left over from an earlier drawing must not matter.
        FamilyView view;
        // A partner left in the view from an earlier drawing must not decide the answer; it comes
        // from the records.
        view.couple.partner = 2;
        RefreshFamilyView(family, view);
        EXPECT_EQ(view.command[cmdDelete].enabled, c.deletable);
        EXPECT_EQ(view.mnuDeletePerson, c.deletable);
    }
}

TEST_F(FamilyViewTest, UnknownSpouseWithChildrenKeepsOnlyTheDisconnectButton) {
    OpenFamily& family = folder.family();
    // She is the only child of a parentless record, so her parents' family is not shared.
    testfamily::write(family, {{1, "", " unknown ", "F"}, {2, "Bob", "X", "M"}, {3, "Kid", "X", "M"}},
                      {{1, 0, 0, {1}}, {2, 0, 0, {2}}, {3, 2, 1, {3}}});
    RefreshFamilyView(family, v);
    EXPECT_EQ(v.partner.person, 2);
    // The Disconnect command stays enabled while the Disconnect menu item is off.
    EXPECT_TRUE(v.command[cmdDisconnect].enabled);
    EXPECT_FALSE(v.mnuDisconnect);
}

TEST_F(FamilyViewTest, GrandchildIndicatorSumsEveryPartnership) {
    OpenFamily& family = folder.family();
    QList<Person> persons = {{1, "Al", "X", "M"}, {2, "Bea", "X", "F"}, {3, "Son", "X", "M"},
                             {4, "W1", "Y", "F"}, {5, "W2", "Z", "F"},  {6, "Girl", "X", "F"}};
    for (int i = 7; i <= 11; ++i) persons.append({i, "G", "X", "M"});
    // Son has two partnerships: two children with W1 and three with W2. Girl has none.
    testfamily::write(
        family, persons,
        {{1, 0, 0, {1, 2, 4, 5}}, {2, 1, 2, {3, 6}}, {3, 3, 4, {7, 8}}, {4, 3, 5, {9, 10, 11}}});
    RefreshFamilyView(family, v);
    EXPECT_EQ(v.child[0].person, 3);
    // The indicator sums both partnerships, 2 + 3 = 5, giving the caption and the number on the
    // button. Girl's indicator is hidden.
    EXPECT_EQ(v.moreKids[0].caption, "Five Children");
    EXPECT_TRUE(v.moreKids[0].visible);
    EXPECT_EQ(v.butMoreKids[0], "5");
    EXPECT_FALSE(v.moreKids[1].visible);
}

TEST_F(FamilyViewTest, RemovedPartnershipFallsBackToTheFirst) {
    OpenFamily& family = folder.family();
    testfamily::write(family, {{1, "Al", "X", "M"}, {2, "Bea", "Y", "F"}, {3, "Cy", "Z", "F"}},
                      {{1, 0, 0, {1, 2, 3}}, {2, 1, 2, {}}, {3, 1, 3, {}}});
    // Al has two partnerships, so rows 1 and 2 exist. Row 3 is out of range, so the refresh falls
    // back to row 1 and shows Bea; row 2 shows Cy.
    v.couple.row = 3;
    RefreshFamilyView(family, v);
    EXPECT_EQ(v.couple.row, 1);
    EXPECT_EQ(v.partner.person, 2);
    EXPECT_TRUE(v.butMoreSpouses);

    v.couple.row = 2;
    RefreshFamilyView(family, v);
    EXPECT_EQ(v.partner.person, 3);
}

TEST_F(FamilyViewTest, TipTexts) {
    PersonRecord p;
    p.PerNum = 17;
    p.GivenNames = "Mary Ann";
    p.FamName = "JONES";
    p.DOB = "3 May 1921";
    p.DOD = "9 Jan 1990";
    // By default the dates are trimmed; passing false keeps their padding. An empty record's date
    // line is just " - ".
    EXPECT_EQ(TipText(p), "Mary Ann JONES  (#17),   3 May 1921 - 9 Jan 1990");
    EXPECT_EQ(TipText(p, false), "Mary Ann JONES  (#17),   3 May 1921   - 9 Jan 1990  ");
    EXPECT_EQ(DateLine(PersonRecord()), " - ");
}

TEST_F(FamilyViewTest, ColourSchemes) {
    OpenFamily& family = folder.family();
    writeThreeGenerations(family);
    RefreshFamilyView(family, v);
    // Two schemes, selected by the values 256 and 1 << 24, give different panel and text colours.
    // Empty slots keep the empty-slot colour under either scheme.
    ApplyColourScheme(v, 256);
    EXPECT_EQ(v.grandparentColour, 0x80FFFF);
    EXPECT_EQ(v.parentColour, 0x00FF00);
    EXPECT_EQ(v.grParent[0].panelColour, 0x80FFFF);
    EXPECT_EQ(v.grParent[3].panelColour, colour::EmptySlot);
    EXPECT_EQ(v.parent[1].panelColour, 0x00FF00);
    EXPECT_EQ(v.selected.panelColour, 0x0040C0);
    EXPECT_EQ(v.selected.textColour, colour::White);
    EXPECT_EQ(v.partner.edgeColour, colour::White);
    EXPECT_EQ(v.child[2].panelColour, 0x00FFFF);

    ApplyColourScheme(v, 1 << 24);
    EXPECT_EQ(v.grParent[0].panelColour, 0xC0FFFF);
    EXPECT_EQ(v.sibling[0].panelColour, 0xFFFFC0);
    EXPECT_EQ(v.partner.panelColour, 0xFECDD7);
    EXPECT_EQ(v.child[0].panelColour, 0xECFEC9);
    EXPECT_EQ(v.selected.textColour, colour::Black);

    // With no father shown, both parent boxes keep their colours.
    FamilyView empty;
    ApplyColourScheme(empty, 256);
    EXPECT_EQ(empty.parent[0].panelColour, colour::EmptySlot);
    EXPECT_EQ(empty.parent[1].panelColour, colour::EmptySlot);
}

TEST_F(FamilyViewTest, DamagedNumbersShowNobody) {
    OpenFamily& family = folder.family();
    // A child slot and a partner beyond the person file.
    testfamily::write(family, {{1, "Al", "X", "M"}, {2, "Bea", "Y", "F"}},
                      {{1, 0, 0, {1, 2}}, {2, 1, 2, {2, 900}}});
    RefreshFamilyView(family, v);
    EXPECT_EQ(v.child[1].person, 0);
    EXPECT_EQ(v.child[1].name, "");
    EXPECT_FALSE(v.child[1].enabled);

    testfamily::write(family, {{1, "Al", "X", "M"}}, {{1, 0, 0, {1}}, {2, 1, 700, {}}});
    // The stale selection and the stale partner name prove that the refresh clears the partner box
    // rather than leaving old text in it.
    family.selected = PersonRecord();
    FamilyView view;
    view.partner.name = "Somebody Else";
    RefreshFamilyView(family, view);
    EXPECT_FALSE(view.partner.visible);
    EXPECT_NE(view.partner.name, "Somebody Else");
}

}  // namespace
