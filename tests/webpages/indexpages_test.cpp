// The index pages: who is listed on "listname" and in which order, and which
// family names "famnames" keeps and under which heading.

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "support/family.h"
#include "support/files.h"
#include "webpages/indexpages.h"
#include "webpages/webfamily.h"
#include "webpages/webfixture.h"

namespace {

// Fixture that writes a family to one temporary folder and its index pages to another. page()
// reads a written page back as Latin-1 text.
class IndexPages : public ::testing::Test {
protected:
    void writeIndex() {
        m_state = webtest::sampleState(family());
        m_state.IncludeLivingDates = m_includeLiving;
        WebFamily pages(family());
        // ASSERT in a helper returns only from writeIndex. The pages are then not written, and the
        // test goes on to fail its own checks.
        ASSERT_TRUE(pages.open(m_state.CoupleList));
        WriteIndexPages(m_state, pages, m_out.path() + '/');
    }
    QString page(const QString& name) const {
        return QString::fromLatin1(testfiles::bytesOf(m_out.path() + '/' + name));
    }
    // The person lines of "listname": link target and text.
    QStringList listed() const {
        QStringList lines;
        for (const QString& line : page("listname.htm").split('\n')) {
            // Person lines start with a space before "<A HREF=". Anchor lines start with "<A
            // NAME=" and are left out.
            if (line.startsWith(" <A HREF=")) lines.append(line);
        }
        return lines;
    }

    OpenFamily& family() const { return m_work.family(); }

    testfamily::WorkFolder m_work;
    QTemporaryDir m_out;
    WebPageState m_state;
    bool m_includeLiving = false;
};

}  // namespace

// Only persons 1 to 4, who belong to a couple, are listed, and the header counts just them.
// Children 3 and 4 link to their parents' page. Mary's empty family name sorts first under "?".
// AARDVARK gets an anchor in listname but no entry in famnames.
TEST_F(IndexPages, ListsOnlyPersonsWithAPageUnderTheirFamilyNameInNameOrder) {
    webtest::write(family(),
                   {
                       {1, "John", "SMITHERS", "M", "1 Jan 1900", "1970"},
                       {2, "Mary", "", "F", "", ""},
                       {3, "Zed", "SMITH", "M", "", "1999"},
                       {4, "Amy", "SMITH", "F", "", ""},
                       {5, "Nobody", "AARDVARK", "M", "", ""},
                       {6, "Gone", "ABLE", "M", "", "", "", "", true},
                   },
                   {{1, 1, 2, {3, 4}}});
    writeIndex();
    EXPECT_EQ(listed(), QStringList({
                            " <A HREF=\"tvk00001.htm\">? Mary</a>  ? ??? ???? - ",
                            " <A HREF=\"tvk00001.htm\">SMITH Amy</a>  ? ??? ???? - ",
                            " <A HREF=\"tvk00001.htm\">SMITH Zed</a>   - 1999",
                            " <A HREF=\"tvk00001.htm\">SMITHERS John</a>  1 Jan 1900 - 1970",
                        }));
    EXPECT_TRUE(page("listname.htm").contains("<A NAME=\"?\"></a>\n <A HREF=\"tvk00001.htm\">? Mary</a>"));
    EXPECT_TRUE(page("listname.htm").contains(" List of 4 People - "));
    EXPECT_TRUE(page("listname.htm").contains("<A NAME=\"aardvark\"></a>\n<A NAME=\"smith\"></a>"));
    EXPECT_FALSE(page("famnames.htm").contains("#?"));
    EXPECT_FALSE(page("famnames.htm").contains("AARDVARK"));
}

TEST_F(IndexPages, LivingPersonWithDatesIncludedShowsWhatIsRecorded) {
    webtest::write(family(), {{1, "John", "SMITH", "M", "", ""}, {2, "Mary", "SMITH", "F", "3 Mar 1950", ""}},
                   {{1, 1, 2, {}}});
    m_includeLiving = true;
    writeIndex();
    EXPECT_EQ(listed(), QStringList({" <A HREF=\"tvk00001.htm\">SMITH John</a>   - ",
                                     " <A HREF=\"tvk00001.htm\">SMITH Mary</a>  3 Mar 1950 - "}));
}

TEST_F(IndexPages, PartnersLinkToTheirFirstCoupleAndOthersToTheirParents) {
    webtest::write(family(),
                   {{1, "A", "X", "M", "", "1"},
                    {2, "B", "X", "F", "", "1"},
                    {3, "C", "X", "M", "", "1"},
                    {4, "D", "Y", "F", "", "1"},
                    {5, "E", "X", "F", "", "1"}},
                   {{1, 1, 2, {3, 5}}, {2, 3, 4, {}}});
    // C is a child of couple 1 and husband in couple 2, so he links to page 2. E, only a child,
    // links to her parents' page 1.
    writeIndex();
    const QStringList lines = listed();
    EXPECT_TRUE(lines.contains(" <A HREF=\"tvk00002.htm\">X C</a>   - 1"));
    EXPECT_TRUE(lines.contains(" <A HREF=\"tvk00001.htm\">X E</a>   - 1"));
}

TEST_F(IndexPages, BarInANameDoesNotPickAnotherPerson) {
    webtest::write(family(),
                   {{1, "Bo|b", "KAY", "M", "", "1"},
                    {2, "Bo", "KAY", "F", "", "1"},
                    {3, "Bo", "KAY", "M", "", "1"},
                    {4, "Zoe", "KAY", "F", "", "1"}},
                   {{1, 1, 2, {}}, {2, 3, 4, {}}});
    writeIndex();
    // The two "Bo"s in the order of their numbers' text, then "Bo|b".
    EXPECT_EQ(listed(), QStringList({" <A HREF=\"tvk00001.htm\">KAY Bo</a>   - 1",
                                     " <A HREF=\"tvk00002.htm\">KAY Bo</a>   - 1",
                                     " <A HREF=\"tvk00001.htm\">KAY Bo|b</a>   - 1",
                                     " <A HREF=\"tvk00002.htm\">KAY Zoe</a>   - 1"}));
}

TEST_F(IndexPages, EqualNamesFollowTheTextOfTheirNumbers) {
    QList<webtest::Person> persons;
    QList<testfamily::Marriage> marriages;
    for (int k = 1; k <= 12; ++k)
        persons.append({k, "Al", "MOE", k % 2 ? "M" : "F", "", QString::number(1900 + k)});
    for (int k = 1; k <= 6; ++k) marriages.append({k, 2 * k - 1, 2 * k});
    webtest::write(family(), persons, marriages);
    writeIndex();
    const QStringList lines = listed();
    ASSERT_EQ(lines.size(), 12);
    // 1, 10, 11, 12, 2, ...
    EXPECT_TRUE(lines[0].endsWith("- 1901"));
    EXPECT_TRUE(lines[1].endsWith("- 1910"));
    EXPECT_TRUE(lines[4].endsWith("- 1902"));
}

// Names starting with a digit, "@" or "£" are dropped, while "_X" is kept and sorted last.
// "BROWN", "BROWN" and "brown" leave a single BROWN. Each accented name follows its base-letter
// names: É after EVANS, Û after ULM.
TEST_F(IndexPages, FamilyNamesStartingWithAnyLetterAreKeptUnderTheirBaseLetter) {
    const QStringList kept = FamilyNamesForIndex({"BROWN", "1ST", "@HOME", "\u00dbLRICH", "ULM", "\u00c9MILE",
                                                  "EVANS", "BROWN", "brown", "_X", "\u00a3OLD"});
    EXPECT_EQ(kept, QStringList({"BROWN", "EVANS", "\u00c9MILE", "ULM", "\u00dbLRICH", "_X"}));
    EXPECT_EQ(FamilyNameHeading("\u00dbLRICH"), "U");
    EXPECT_EQ(FamilyNameHeading("\u00c9MILE"), "E");
    EXPECT_EQ(FamilyNameHeading("BROWN"), "B");
}

// Family names stored in mixed case show in upper case. Û is written as &#219;, and its lower-case
// anchor as &#251;. "2nd" is listed as 2ND on listname but gets no heading in famnames.
TEST_F(IndexPages, FamNamesHasOneHeadingPerLetterAndLinksToTheGroups) {
    webtest::write(family(),
                   {{1, "Hans", "\u00dblrich", "M", "", "1"},
                    {2, "Ute", "Ulm", "F", "", "1"},
                    {3, "Al", "Ames", "M", "", "1"},
                    {4, "Bea", "2nd", "F", "", "1"}},
                   {{1, 1, 2, {}}, {2, 3, 4, {}}});
    writeIndex();
    const QString famnames = QString::fromLatin1(testfiles::bytesOf(m_out.path() + "/famnames.htm"));
    EXPECT_TRUE(famnames.contains(
        "<CENTER><B>List of All Family Names</B></CENTER><HR NOSHADE SIZE=1>\n"
        "<br><b><HR>A<br></b>\n"
        "<A HREF=\"listname.htm#ames\">AMES</a>&nbsp;&nbsp;\n"
        "<br><b><HR>U<br></b>\n"
        "<A HREF=\"listname.htm#ulm\">ULM</a>&nbsp;&nbsp;\n"
        "<A HREF=\"listname.htm#&#251;lrich\">&#219;LRICH</a>&nbsp;&nbsp;\n"
        "<HR NOSHADE SIZE=3><CENTER><B><A HREF=\"listname.htm\">Go To List of All People</a>"));
    EXPECT_TRUE(page("listname.htm").contains("<A NAME=\"&#251;lrich\"></a>"));
    EXPECT_TRUE(page("listname.htm").contains(">2ND Bea</a>"));
}

TEST_F(IndexPages, CancelDuringTheListingLeavesListnameIncompleteAndNoFamnames) {
    webtest::writeSampleFamily(family());
    m_state = webtest::sampleState(family());
    int runs = 0;
    // The third doEvents call sets CancelPages to -1. Listname keeps the lines written before
    // that, such as BROWN Anne, but it gets no closing </HTML>, and famnames is never created.
    m_state.doEvents = [this, &runs] {
        if (++runs == 3) m_state.CancelPages = -1;
    };
    WebFamily pages(family());
    ASSERT_TRUE(pages.open(m_state.CoupleList));
    WriteIndexPages(m_state, pages, m_out.path() + '/');
    EXPECT_TRUE(page("listname.htm").contains("BROWN Anne"));
    EXPECT_FALSE(page("listname.htm").contains("</HTML>"));
    EXPECT_FALSE(QFile::exists(m_out.path() + "/famnames.htm"));
}
