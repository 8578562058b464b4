// One couple's page: which dates and partner lines show for living and
// deceased persons, parents, other partners, children and their links.

#include <gtest/gtest.h>

#include "database/vars.h"
#include "support/family.h"
#include "webpages/familypage.h"
#include "webpages/pagepieces.h"
#include "webpages/webfamily.h"
#include "webpages/webfixture.h"

namespace {

// Fixture that writes a family into a temporary working folder and builds one family page from it.
// build reads m_includeLiving and m_ext, so a test sets them before calling build.
class FamilyPage : public ::testing::Test {
protected:
    // The text of page `page` of the family now in the working folder.
    QString build(int page = 1) {
        // Each call starts from a fresh sample state, so only IncludeLivingDates and PageExt carry
        // the test's choices. The page text is then read back from the state.
        m_state = webtest::sampleState(family());
        m_state.IncludeLivingDates = m_includeLiving;
        m_state.PageExt = m_ext;
        WebFamily pages(family());
        // An ASSERT cannot stand in a function that returns a value, so a failed open is only
        // recorded and the page is still built.
        EXPECT_TRUE(pages.open(m_state.CoupleList));
        BuildFamilyPage(m_state, pages, page);
        return m_state.PageText;
    }

    OpenFamily& family() const { return m_work.family(); }

    testfamily::WorkFolder m_work;
    WebPageState m_state;
    bool m_includeLiving = false;
    QString m_ext = QStringLiteral(".htm");
};

// Husband 1 and wife 2 with children 3, 4, 5; the husband has a second
// partner 6 (page 2); child 3 has a partner 7 (page 3).
void writeCouple(OpenFamily& family, const QString& husbandDeath, const QString& wifeDeath,
                 const QStringList& childDeaths) {
    // Couple 4 pairs Sam (8) with the wife, so she has one other partner as well, on page 4.
    // childDeaths is indexed 0 to 2 and needs at least three entries. An empty death date is what
    // the tests treat as living.
    webtest::write(family,
                   {
                       {1, "John", "SMITH", "M", "5 Jun 1920", husbandDeath, "London", ""},
                       {2, "Mary", "JONES", "F", "1 Feb 1922", wifeDeath, "York", ""},
                       {3, "Ann", "SMITH", "F", "1 Jan 1946", childDeaths[0], "Leeds", ""},
                       {4, "Bob", "SMITH", "M", "2 Jan 1948", childDeaths[1], "Leeds", ""},
                       {5, "Cat", "SMITH", "F", "3 Jan 1950", childDeaths[2], "Leeds", ""},
                       {6, "Ruth", "GREEN", "F", "", "2000", "", ""},
                       {7, "Tim", "TAYLOR", "M", "", "2001", "", ""},
                       {8, "Sam", "JONES", "M", "", "1990", "", ""},
                   },
                   {
                       {1, 1, 2, {3, 4, 5}, false, false, "10 Oct 1945", "Leeds"},
                       {2, 1, 6, {}},
                       {3, 7, 3, {}},
                       {4, 8, 2, {}},
                   });
}

// Matches whole lines only, so text inside a longer line does not count. Trailing spaces in an
// expected line are part of the comparison.
bool hasLine(const QString& page, const QString& line) {
    return page.split('\n').contains(line);
}

}  // namespace

// John's empty death date makes him living. His birth date is masked and the marriage line
// disappears. His own link to Ruth on page 2 stays, while Mary's link to Sam and Ann's partners
// line are both gone.
TEST_F(FamilyPage, LivingHusbandHidesHisBirthDateAndEveryPartnerLineButHisOwn) {
    writeCouple(family(), "", "1980", {"2000", "2001", "2002"});
    const QString page = build();
    EXPECT_TRUE(hasLine(page, "<HR NOSHADE SIZE=1>   Born: ? ??? ????        at: London"));
    EXPECT_FALSE(page.contains("Married:"));
    EXPECT_TRUE(hasLine(page, "  Other Partners: <A HREF=\"tvk00002.htm\">Ruth GREEN</a>   "));
    EXPECT_EQ(page.count("Other Partners:"), 1);
    EXPECT_FALSE(page.contains("Partners: <A HREF=\"tvk00003.htm\""));
    EXPECT_FALSE(page.contains("\nPartners: "));
}

TEST_F(FamilyPage, LivingChildHidesPartnerLinesFromThereOn) {
    writeCouple(family(), "1990", "1980", {"2000", "", "2002"});
    const QString page = build();
    EXPECT_TRUE(hasLine(page, "Married: 10 Oct 1945       at: Leeds"));
    EXPECT_TRUE(hasLine(page, "  Other Partners: <A HREF=\"tvk00004.htm\">Sam JONES</a>      "));
    // Ann, before the living Bob, keeps her line; Bob and Cat have none.
    EXPECT_TRUE(hasLine(page, "Partners: <A HREF=\"tvk00003.htm\">Tim TAYLOR</a>  "));
    EXPECT_EQ(page.count("\nPartners: "), 1);
    // Bob's birth is masked, but Cat, who has a death date, shows hers. Only the partner lines
    // stop at the living child; each date is judged per person.
    EXPECT_TRUE(hasLine(page, "<HR NOSHADE SIZE=1>   Born: ? ??? ????        at: Leeds"));
    EXPECT_TRUE(hasLine(page, "<HR NOSHADE SIZE=1>   Born: 3 Jan 1950        at: Leeds"));
}

// Everyone is living, but living dates are included. The page gives both other-partner lines (Ruth
// and Sam) and one partners line per child, three in all, even though only Ann has a partner.
TEST_F(FamilyPage, LivingDatesIncludedShowEveryDateAndLine) {
    writeCouple(family(), "", "", {"", "", ""});
    m_includeLiving = true;
    const QString page = build();
    EXPECT_TRUE(hasLine(page, "<HR NOSHADE SIZE=1>   Born: 5 Jun 1920        at: London"));
    EXPECT_TRUE(page.contains("Married: 10 Oct 1945"));
    EXPECT_EQ(page.count("Other Partners: <A"), 2);
    EXPECT_EQ(page.count("\nPartners: "), 3);
    EXPECT_FALSE(page.contains("? ??? ????"));
}

TEST_F(FamilyPage, UnknownDeathDateCountsAsDeceased) {
    writeCouple(family(), "? ??? ????", "1980", {"1", "2", "3"});
    const QString page = build();
    EXPECT_TRUE(hasLine(page, "<HR NOSHADE SIZE=1>   Born: 5 Jun 1920        at: London"));
    EXPECT_TRUE(hasLine(page, "   Died: ? ??? ????        at: "));
}

TEST_F(FamilyPage, ParentsAreLinkedToTheirPageAndNamedWithoutOneWhenThereIsNone) {
    struct Case {
        const char* name;
        int father;
        int mother;
        QStringList lines;  // the husband's parent lines
    };
    // With both parents the lines link to page 2, the parents' couple. A lone father is named
    // without a link, and a lone mother gives no parent line at all.
    const QList<Case> cases = {
        {"both parents, a couple",
         3,
         4,
         {" Father: <A HREF=\"tvk00002.htm\">Old SMITH</a>",
          " Mother: <A HREF=\"tvk00002.htm\">Ma BLACK</a>"}},
        {"father only", 3, 0, {" Father: Old SMITH"}},
        {"mother only", 0, 4, {}},
        {"no parents", 0, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case rewrites the whole family in the same working folder. Couple 2 holds the
        // husband's parents, with the husband as its only child.
        webtest::write(family(),
                       {{1, "John", "SMITH", "M", "", "1990"},
                        {2, "Mary", "JONES", "F", "", "1990"},
                        {3, "Old", "Smith", "M", "", "1950"},
                        {4, "Ma", "BLACK", "F", "", "1950"}},
                       {{1, 1, 2, {}}, {2, c.father, c.mother, {1}}});
        // A global switch that shows family names on the page in upper case. The stored "Smith"
        // comes out as "Old SMITH" in the parent lines above.
        UCaseFamname = true;
        const QString page = build();
        QStringList lines;
        for (const QString& line : page.split('\n')) {
            if (line.startsWith(" Father:") || line.startsWith(" Mother:")) lines.append(line);
        }
        EXPECT_EQ(lines, c.lines);
        // The parents' own page keeps the name as stored.
        if (c.father && c.mother) {
            EXPECT_TRUE(build(2).contains("Husband: <B>Old Smith</B>"));
        }
    }
}

// Couples 2, 3 and 5 have no partner. Kim's couple (4) links as tvk00002, so partnerless couples
// take no page number. John's other-partners line is left empty, and no link has empty text.
TEST_F(FamilyPage, PartnershipsWithoutAPartnerShowNothingAndNeverReadRecordZero) {
    webtest::write(family(),
                   {{1, "John", "SMITH", "M", "", "1990"},
                    {2, "Mary", "JONES", "F", "", "1990"},
                    {3, "Kid", "SMITH", "M", "", "1999"},
                    {4, "Kim", "LEE", "F", "", "1999"}},
                   {{1, 1, 2, {3}}, {2, 1, 0, {}}, {3, 3, 0, {}}, {4, 3, 4, {}}, {5, 0, 2, {}}});
    const QString page = build();
    EXPECT_TRUE(hasLine(page, "  Other Partners: "));
    EXPECT_TRUE(hasLine(page, "Partners: <A HREF=\"tvk00002.htm\">Kim LEE</a>  "));
    EXPECT_FALSE(page.contains(">  <") || page.contains("> </a>"));
}

// Pat has no sex recorded. Pat appears by name without a link, and the partnership with Kim still
// gives a "Partners: " line with nothing after it.
TEST_F(FamilyPage, ChildWithoutSexHasNoLinkAndAnEmptyPartnersLine) {
    webtest::write(family(),
                   {{1, "John", "SMITH", "M", "", "1990"},
                    {2, "Mary", "JONES", "F", "", "1990"},
                    {3, "Pat", "SMITH", "", "", "1999"},
                    {4, "Kim", "LEE", "M", "", "1999"}},
                   {{1, 1, 2, {3}}, {2, 4, 3, {}}});
    const QString page = build();
    EXPECT_TRUE(hasLine(page, "<HR NOSHADE SIZE=1> Name: <B>Pat SMITH</B>"));
    EXPECT_TRUE(hasLine(page, "Partners: "));
}

// Persons 3 to 43 give 41 children, one " Name: <B>" line each. Kid43, the last, must be on the
// page, so the list is not cut short.
TEST_F(FamilyPage, CoupleWithFortyOneChildrenListsThemAll) {
    QList<webtest::Person> persons = {{1, "John", "SMITH", "M", "", "1990"},
                                      {2, "Mary", "JONES", "F", "", "1990"}};
    QList<int> kids;
    for (int k = 3; k <= 43; ++k) {
        persons.append({k, QString("Kid%1").arg(k), "SMITH", "M", "", "1999"});
        kids.append(k);
    }
    webtest::write(family(), persons, {{1, 1, 2, kids}});
    const QString page = build();
    EXPECT_EQ(page.count(" Name: <B>"), 41);
    EXPECT_TRUE(page.contains("Kid43 SMITH"));
}

TEST_F(FamilyPage, PageTwelveWithHtmlExtensionIsNamedAndLinkedAlike) {
    QList<webtest::Person> persons;
    QList<testfamily::Marriage> marriages;
    for (int k = 1; k <= 12; ++k) {
        persons.append({2 * k - 1, "H", QString("H%1").arg(k), "M", "", "1990"});
        persons.append({2 * k, "W", QString("W%1").arg(k), "F", "", "1990"});
        // For k = 11 the child is 23, which is 2*12-1, the husband of couple 12. Page 11 therefore
        // links to page 12.
        marriages.append({k, 2 * k - 1, 2 * k, k == 11 ? QList<int>{23} : QList<int>{}});
    }
    webtest::write(family(), persons, marriages);
    m_ext = QStringLiteral(".html");
    EXPECT_EQ(FamilyPageFileName(12, ".html"), "tvk00012.html");
    EXPECT_TRUE(build(11).contains("<A HREF=\"tvk00012.html\">H H12</a>"));
    // The second build starts over from a fresh state, with the same ".html" extension, which the
    // index link also uses.
    EXPECT_TRUE(build(11).contains("<A HREF=\"famnames.html\">"));
}

TEST_F(FamilyPage, KeywordsNameTheCoupleAndTheirMothers) {
    webtest::write(family(),
                   {{1, "John", "SMITH", "M", "", "1990"},
                    {2, "Mary", "", "F", "", "1990"},
                    {3, "Ma", "BLACK", "F", "", "1950"},
                    {4, "Mum", "GREY", "F", "", "1950"}},
                   {{1, 1, 2, {}}, {2, 0, 3, {1}}, {3, 0, 4, {2}}});
    // Mary's empty family name adds no keyword. The wife's mother, GREY (couple 3), comes before
    // the husband's mother, BLACK (couple 2).
    EXPECT_TRUE(build().contains("CONTENT=\"Torvak Family Tree, SMITH, GREY, BLACK\"> \n"));
}
