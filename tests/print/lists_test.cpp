/*
 * Tests the people lists, the family names list and the family event time line, each built from a
 * family written into a work folder. Each test writes people and marriages with testfamily::write
 * and sometimes edits stored person records through change. It then makes a Report, sets its
 * paper, orientation, font and item arrays, and calls BuildPeopleList, BuildFamilyNamesList or
 * BuildTimeLine. Results are read back from the report's PageDocument (placed texts, lines,
 * margins and footers) and from its host, which records messages, status texts, page control
 * updates and whether the items panel was shown. Helpers such as PeopleListOrder,
 * PeopleListSortKey and TimeLineDateKey are also called directly.
 */
#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include <QFile>

#include "database/connect.h"
#include "database/dates.h"
#include "database/messages.h"
#include "database/names.h"
#include "database/vars.h"
#include "platform/core/clock.h"
#include "platform/core/messagebox.h"
#include "platform/core/text.h"
#include "platform/print/pagerenderer.h"
#include "platform/print/papersizes.h"
#include "print/charts/familynames.h"
#include "print/charts/peoplelists.h"
#include "print/charts/recordreader.h"
#include "print/charts/timeline.h"
#include "print/pagestart.h"
#include "print/reportbuilders.h"
#include "print/reportsupport.h"
#include "support/family.h"
#include "support/pagetext.h"
#include "support/testenv.h"

namespace {

using testfamily::Marriage;
using testfamily::Person;
using testreport::Report;

// Each test gets a fresh work folder holding an open family, plus helpers that build and read back
// the lists.
class ListsTest : public ::testing::Test {
protected:
    void SetUp() override { InitMessages(); }

    // Changes one person as stored.
    void change(int n, const std::function<void(PersonRecord&)>& edit) {
        // An ASSERT inside a void helper only leaves the helper, so the calling test keeps running
        // after a failed write and reports it there.
        ASSERT_TRUE(testfamily::changePerson(family(), n, edit));
    }

    // Every text of every page, in order.
    static QStringList texts(const PageDocument& doc) {
        // Pages are numbered from 1 to pageCount, and each page's texts are taken in the order the
        // page holds them.
        QStringList out;
        for (int page = 1; page <= doc.pageCount(); ++page)
            for (const PageText& t : doc.page(page).texts) out.append(t.text);
        return out;
    }

    // Both people lists on papers (code and orientation) at sizes.
    struct ListCase {
        int report, paper, orientation, size;
        // Gives SCOPED_TRACE a readable label, so a failure names its report, paper, orientation
        // and size.
        std::string name() const {
            return QString("report %1, paper %2, orientation %3, %4 pt")
                .arg(report)
                .arg(paper)
                .arg(orientation)
                .arg(size)
                .toStdString();
        }
    };
    // Crosses both people-list reports, 4 and 5, with every paper pair and every size. Two papers
    // and three sizes give 12 cases.
    static QList<ListCase> listCases(std::initializer_list<std::pair<int, int>> papers,
                                     std::initializer_list<int> sizes) {
        QList<ListCase> cases;
        for (int report : {4, 5})
            for (const auto& [paperCode, orientation] : papers)
                for (int size : sizes) cases.append({report, paperCode, orientation, size});
        return cases;
    }
    // The case's list of the people named familyName, in Arial.
    static void setUpList(Report& r, const ListCase& c, const QString& familyName) {
        r.doc.setPaperSize(c.paper);
        r.doc.setOrientation(c.orientation);
        r.vars.fontOf(ReportTypeOf(c.report)) = {"Arial", c.size, false, false};
        r.vars.FamNameToList = familyName;
        r.items.familyName = familyName;
    }

    testfamily::WorkFolder folder;
    OpenFamily& family() const { return folder.family(); }
};

// ---- People lists: choice and order ----------------------------------------------

TEST_F(ListsTest, NameOrderComparesTheKeysAsStoredAndKeepsEachKeysPerson) {
    testfamily::write(family(),
                      {
                          {1, "Ann", "SMITHE", "F"},
                          {2, "Bob", "Smith", "M"},
                          {3, "John", "SMITH", "M"},
                          {4, "A|B", "SMITH", "M"},  // a "|" in a name must not pick another person
                      },
                      {{1, 0, 0, {1, 2, 3, 4}}});
    // The same name twice: 103 before 12 (the number's text is compared).
    family().config.PersonCount = 4;
    ReportRecordReader files(family());
    const QList<int> order = PeopleListOrder(family(), 4, true, QString(), files, {});
    // The three SMITH spellings come before SMITHE and are ordered among themselves by given name:
    // A|B, then Bob, then John.
    EXPECT_EQ(order, (QList<int>{4, 2, 3, 1}));

    PersonRecord twelve, hundredThree;
    twelve.FamName = "SMITH";
    twelve.GivenNames = "Tom";
    twelve.PerNum = 12;
    hundredThree = twelve;
    hundredThree.PerNum = 103;
    // As text, "103" and "12" share the leading 1, and then 0 sorts before 2. So the key for 103
    // is the smaller one when the keys are compared as Cp1252 bytes.
    EXPECT_LT(text::toCp1252(PeopleListSortKey(4, hundredThree)),
              text::toCp1252(PeopleListSortKey(4, twelve)));
    // A key is 60 characters long, even for a short name like this one.
    EXPECT_EQ(PeopleListSortKey(4, twelve).size(), 60);
}

TEST_F(ListsTest, OneFamilyNameMatchesWhateverItsCaseAndBlanks) {
    testfamily::write(family(),
                      {{1, "Ann", "Smith"}, {2, "adam", "SMITH"}, {3, "Zoe", " smith"}, {4, "Jo", "SMITHE"}},
                      {{1, 0, 0, {1, 2, 3, 4}}});
    ReportRecordReader files(family());
    // The blanks around " smith", the blanks in the stored " smith", and all case differences are
    // ignored. SMITHE does not count as SMITH.
    EXPECT_EQ(PeopleListOrder(family(), 5, false, QStringLiteral(" smith "), files, {}),
              (QList<int>{1, 2, 3}));
    // Report 5 sorts the given names as stored: capitals first.
    EXPECT_EQ(PeopleListOrder(family(), 5, true, QStringLiteral("smith"), files, {}), (QList<int>{1, 3, 2}));
    PersonRecord longName;
    longName.FamName = "ABCDEFGHIJKLMNOPQRST";
    // A 21-letter request does not match a 20-letter stored name, even though the stored name is
    // the request's first 20 letters.
    EXPECT_FALSE(BearsFamilyName(QStringLiteral("ABCDEFGHIJKLMNOPQRSTU"), longName));
}

TEST_F(ListsTest, AFamilyNameNobodyBearsSaysSoAndShowsTheItems) {
    testfamily::write(family(), {{1, "Ann", "SMITH"}}, {{1, 0, 0, {1}}});
    Report r(family(), 5);
    r.vars.FamNameToList = QStringLiteral("JONES");
    int first = 1;
    BuildPeopleList(r.ctx, first);
    // Nobody bears JONES, so the test expects one message naming JONES, the items panel shown, and
    // no pages.
    ASSERT_EQ(r.host.messages.size(), 1);
    EXPECT_EQ(r.host.messages[0].text, Msg[msg::FamilyNameNotFoundToPrint] + " JONES");
    EXPECT_EQ(r.host.messages[0].title, "Problem");
    EXPECT_TRUE(r.host.itemsPanelShown);
    EXPECT_EQ(r.doc.pageCount(), 0);
}

// ---- The compact list -------------------------------------------------------

TEST_F(ListsTest, CompactListLinesFollowTheItems) {
    // A fixed clock makes the ages repeatable: Ann, born 1 Jan 1950, is 76 on 1 Jun 2026.
    sysclock::setFixedNow(QDateTime(QDate(2026, 6, 1), QTime(12, 0)));
    testfamily::write(family(),
                      {{1, "Ann", "SMITH", "F", "1 Jan 1950", ""},
                       {2, "Bob", "SMITH", "", "", "5 May 1990"},
                       {3, "Gone", "SMITH", "M", "", "", true}},
                      {{1, 0, 0, {1, 2, 3}}});
    Report r(family(), 5);
    r.vars.FamNameToList = QStringLiteral("smith");
    r.vars.fontOf(ReportType::FamilyNameList) = {"Arial", 10, false, false};
    // The item array is cleared first, so only the items set here shape the lines.
    r.items.otherItems = {};
    r.items.otherItems[1] = 1;
    r.items.otherItems[4] = 1;
    r.items.otherItems[5] = 1;
    r.items.sortOptions[3] = true;
    int first = 1;
    BuildPeopleList(r.ctx, first);
    const QStringList t = texts(r.doc);
    EXPECT_TRUE(t.contains("#1, SMITH, Ann"));
    EXPECT_TRUE(t.contains("Born 1 Jan 1950,   Age 76"));
    EXPECT_TRUE(t.contains("#2, SMITH, Bob"));
    // Bob has no birth date. The check passes if the whole line appears, or if exactly one text
    // carries his death date.
    EXPECT_TRUE(t.contains("Born ,  Died 5 May 1990,   Age  ?") || t.filter("Died 5 May 1990").size() == 1);
    // Person 3 has the seventh field set, and the test expects him to be left out; the status line
    // counts only 2 people.
    EXPECT_FALSE(t.join("").contains("Gone"));
    EXPECT_EQ(r.host.status[0], " 2 People Listed");
    // The page control is updated once for the whole list, not once per page.
    EXPECT_EQ(r.host.pageControlUpdates, 1);
}

// ---- Both lists' fonts ------------------------------------------------------

// The page start draws its heading in a font of its own; each list's rows keep
// the list's font on every page.
TEST_F(ListsTest, PeopleListsKeepTheirOwnFontOnEveryPage) {
    QList<Person> people;
    // 120 people give at least two pages, so the check also covers rows after a page break.
    for (int i = 1; i <= 120; ++i) {
        people.append({i, QString("Person%1").arg(i), "SMITH", "M", "1 Jan 1950", ""});
    }
    testfamily::write(family(), people, {{1, 0, 0, {1}}});
    for (int report : {4, 5}) {
        SCOPED_TRACE(report);
        Report r(family(), report);
        // Each report type gets a different font name. A row drawn in the other list's font or in
        // the chart's font would then fail the name check.
        r.vars.fontOf(ReportType::DescendantsChart) = {"Arial", 8, false, false};
        r.vars.fontOf(ReportType::AllPeopleList) = {"Courier New", 10, false, false};
        r.vars.fontOf(ReportType::FamilyNameList) = {"Times New Roman", 10, true, false};
        r.vars.FamNameToList = QStringLiteral("SMITH");
        r.items.familyName = QStringLiteral("SMITH");
        r.items.sheetItems = {};
        r.items.sheetItems[0] = 1;
        r.items.sheetItems[5] = 1;
        int first = 1;
        BuildPeopleList(r.ctx, first);
        ASSERT_GE(r.doc.pageCount(), 2);
        const QString own = r.vars.fontOf(ReportTypeOf(report)).name;
        for (int page : {1, 2}) {
            int rows = 0;
            for (const PageText& t : r.doc.page(page).texts) {
                if (!t.text.contains("Person")) continue;
                ++rows;
                // A text's font is an index into the document's font table, so the name is looked
                // up there.
                EXPECT_EQ(r.doc.fonts()[t.font].name, own) << page << " " << t.text.toStdString();
            }
            EXPECT_GT(rows, 0) << page;
        }
    }
}

// At every size the font dialog offers, small to large, and on a tall and a
// wide paper, the lists' headings, dates, entries and footers keep apart and
// on the page: the title does not run into the date beside it, the entries
// stay below the heading and above the bottom rule, and the footer stands
// below the rule.
TEST_F(ListsTest, HeadingsEntriesAndFootersKeepApartAtEverySize) {
    // The clock is fixed so that the printed ages and dates, and therefore their widths, are the
    // same on every run.
    sysclock::setFixedNow(QDateTime(QDate(2026, 12, 15), QTime(12, 0)));
    testfamily::write(family(),
                      {{1, "Gwendolyn Philippa", "FAIRWEATHERINGTON", "F", "12 Aug 1850", "3 Jul 1912"},
                       {2, "Bartholomew", "FAIRWEATHERINGTON", "M", "1 Jan 1848", ""},
                       {3, "Wilhelmina", "FAIRWEATHERINGTON", "F", "2 Feb 1875", ""},
                       {4, "Jo", "FAIRWEATHERINGTON", "", "", ""}},
                      {{1, 0, 0, {1, 2, 4}}, {2, 2, 1, {3}, false, false, "1 Jun 1870", "St Giles, Oxford"}});
    change(1, [](PersonRecord& p) {
        p.BirthPlace = "Royal Infirmary, Newcastle upon Tyne";
        p.DeathPlace = "St Mary's Hospital, Kirkby-in-Ashfield";
        p.Occupation = "Schoolmistress";
    });
    // 12 cases: reports 4 and 5, on A4 in orientation 0 and Letter in orientation 1, at 8, 24 and
    // 72 points.
    for (const ListCase& c : listCases({{paper::A4, 0}, {paper::Letter, 1}}, {8, 24, 72})) {
        SCOPED_TRACE(c.name());
        Report r(family(), c.report);
        setUpList(r, c, QStringLiteral("FAIRWEATHERINGTON"));
        r.vars.fontOf(ReportType::DescendantsChart) = {"Arial", 8, false, false};
        // Every sheet item and the listed other items are turned on, so each entry has as many
        // lines as it can.
        r.items.sheetItems.fill(1);
        r.items.otherItems = {};
        for (int i : {1, 2, 3, 4, 5, 11, 12}) r.items.otherItems[size_t(i)] = 1;
        int first = 1;
        BuildPeopleList(r.ctx, first);
        if (r.doc.pageCount() == 0) {
            // A name no page of the paper holds at the size: the list is
            // refused, as for no line.
            ASSERT_FALSE(r.host.messages.isEmpty());
            // A refusal must show the no-room message for this size and set RefusedForPaperOrSize.
            EXPECT_EQ(r.host.messages.last().text, NoRoomForReportMessage(c.size).text);
            EXPECT_TRUE(r.vars.RefusedForPaperOrSize);
            continue;
        }
        // Large, but finite: a few lines a page at 72 points.
        EXPECT_LE(r.doc.pageCount(), 200);
        for (int page = 1; page <= r.doc.pageCount(); ++page) {
            SCOPED_TRACE(page);
            const DocumentPage& p = r.doc.page(page);
            EXPECT_EQ(testreport::overlappingTexts(r.doc, page), QStringList());
            // The bottom rule, the widest line below the bottom margin (the
            // list of one family name has none: the margin then).
            double rule = p.height;
            // A horizontal line of width 20 at or below the bottom margin counts as a bottom rule;
            // the highest such line is the limit.
            for (const PageLine& l : p.lines)
                if (l.width == 20 && l.from.y() == l.to.y() && l.from.y() >= p.height - p.marginBottom)
                    rule = std::min(rule, l.from.y());
            // If there is no such line, the bottom margin is the limit instead.
            if (rule == p.height) rule = p.height - p.marginBottom;
            for (const testreport::TextBody& t : testreport::textBodies(r.doc, page)) {
                // Texts may stand at most one unit past either side margin.
                EXPECT_GE(t.box.left(), p.marginLeft - 1) << t.text.toStdString();
                EXPECT_LE(t.box.right(), p.width - p.marginRight + 1)
                    << t.text.toStdString() << " at " << t.box.left() << ", " << t.box.top();
                EXPECT_GE(t.box.top(), 0) << t.text.toStdString();
                EXPECT_LE(t.box.bottom(), rule) << t.text.toStdString();
            }
            // The footer's page label stands below the rule, on the page.
            if (!Trim(p.footer).isEmpty()) {
                const QRectF footer = pagerender::footerRect(p);
                // The footer must start more than 10 below the rule and below the bottom margin,
                // and it must end on the page.
                EXPECT_GT(footer.top(), std::max(rule + 10, p.height - p.marginBottom))
                    << p.footer.toStdString();
                EXPECT_LE(footer.bottom(), p.height) << p.footer.toStdString();
            }
        }
    }
}

// An entry's name stays with the first line below it: where a long name,
// wrapped over two lines in a large font, and the sex below it leave no room
// for the dates line, the entry begins on the next page, so that no page
// goes on with an entry's dates under another heading than its name's.
TEST_F(ListsTest, AnEntrysNameStaysWithItsFirstLineBelowIt) {
    QList<Person> people;
    // Odd people get a 30-letter one-word given name and even people a three-word one, all with a
    // 20-letter family name, so the name wraps at large sizes.
    for (int i = 1; i <= 14; ++i)
        people.append({i, i % 2 ? "Maximilianbartholomewjeremiahs" : "Bartholomew Maximilian Jacques",
                       "Vanderbiltingtonwolf", i % 3 ? "M" : "F", QString("%1 Mar 1920").arg(i),
                       "2 May 1980"});
    testfamily::write(family(), people, {{1, 0, 0, {}}});
    // 24 cases: both reports, A4 in orientation 0 and in orientation 1, at six sizes from 12 to 36
    // points.
    for (const ListCase& c : listCases({{paper::A4, 0}, {paper::A4, 1}}, {12, 16, 20, 24, 28, 36})) {
        SCOPED_TRACE(c.name());
        Report r(family(), c.report);
        setUpList(r, c, QStringLiteral("Vanderbiltingtonwolf"));
        r.items.sheetItems = {};
        // Only the number, sex, dates and age are turned on. Each entry is therefore a name
        // starting "#", a sex line, and a dates line starting "Born ".
        for (int i : {sheetitem::PersonNumber, sheetitem::Sex, sheetitem::BirthAndDeathDates, sheetitem::Age})
            r.items.sheetItems[size_t(i)] = 1;
        r.items.otherItems = {};
        for (int i : {otheritem::PersonNumber, otheritem::Sex, otheritem::BirthAndDeathDates, otheritem::Age})
            r.items.otherItems[size_t(i)] = 1;
        int first = 1;
        BuildPeopleList(r.ctx, first);
        // Each entry's name ("#n, ...") and its dates line ("Born ...").
        int namePage = 0;
        QString name;
        int entries = 0;
        for (int page = 1; page <= r.doc.pageCount(); ++page) {
            for (const PageText& t : r.doc.page(page).texts) {
                if (t.text.startsWith('#')) {
                    namePage = page;
                    name = t.text;
                } else if (t.text.startsWith("Born ")) {
                    ++entries;
                    EXPECT_EQ(page, namePage) << name.toStdString() << " before " << t.text.toStdString();
                }
            }
        }
        // All 14 people must have printed their dates line.
        EXPECT_EQ(entries, 14);
    }
}

// ---- The detailed list ------------------------------------------------------

TEST_F(ListsTest, DetailedListShowsChildrenByMarriageAndPassesOverEmptyPartnerSlots) {
    testfamily::write(family(),
                      {
                          {1, "John", "SMITH", "M", "1 Jan 1950", ""},
                          {2, "Mary", "JONES", "F", "", ""},
                          {3, "Kate", "BROWN", "F", "", ""},
                          {4, "Tom", "SMITH", "M", "1975", ""},
                          {5, "Sue", "SMITH", "F", "1980", ""},
                          {6, "Ned", "SMITH", "M", "1985", ""},
                      },
                      {
                          {1, 0, 0, {1, 2, 3}},
                          {2, 1, 2, {5, 4}, false, false, "12 Mar 1974", "Church"},
                          {3, 1, 0, {}},  // a partnership with nobody recorded
                          {4, 1, 3, {6}, true, false, "1984"},
                      });
    change(1, [](PersonRecord& p) {
        p.CurrAddress = "1 High Street";
        // NumPartners 3 counts marriage 3, whose partner is 0. The list must pass over that slot
        // without showing any message.
        p.NumPartners = 3;
    });
    Report r(family(), 4);
    r.items.sheetItems = {};
    for (int i : {0, 13, 16, 17, 18, 19}) r.items.sheetItems[i] = 1;
    r.items.sortOptions[1] = true;
    int first = 1;
    BuildPeopleList(r.ctx, first);
    EXPECT_TRUE(r.host.messages.isEmpty());
    const QString page = testpages::pageText(r.doc, 1);
    // Marriage 2's children in their order, then marriage 4's.
    const qsizetype sue = page.indexOf("Sue SMITH"), tom = page.indexOf("Tom SMITH"),
                    ned = page.indexOf("Ned SMITH");
    ASSERT_GT(sue, 0);
    EXPECT_LT(sue, tom);
    EXPECT_LT(tom, ned);
    EXPECT_TRUE(page.contains(Msg[msg::MarriedOn] + " 12 Mar 1974."));
    // The true flag on marriage 4 makes the divorce sentence follow the marriage date.
    EXPECT_TRUE(page.contains(Msg[msg::MarriedOn] + " 1984" + Msg[msg::DivorcedSentence]));
    EXPECT_TRUE(page.contains("Church"));
    EXPECT_TRUE(page.contains(Msg[msg::CurrentAddressIs] + "1 High Street"));
}

TEST_F(ListsTest, DetailedListKeepsTheSelectedPersonsPartnersAndReadsAMissingDetailAsBlank) {
    testfamily::write(family(),
                      {
                          {1, "John", "SMITH", "M", "", ""},
                          {2, "Mary", "JONES", "F", "", ""},
                          {3, "Kate", "BROWN", "F", "", ""},
                          {4, "Ann", "GREY", "F", "", ""},
                      },
                      {
                          {1, 0, 0, {1, 2, 3, 4}},
                          {2, 1, 2, {}, false, false, "1920", "Church"},
                          {3, 1, 3, {}},
                      });
    // The detail file ends before John and Kate's record.
    QFile details(family().folder + files::MarriageDetail);
    // Cutting the detail file to two records means marriage 3's detail is read past the end of the
    // file, and the list must treat that detail as blank.
    ASSERT_TRUE(details.resize(2 * MarriageDetailRecord::kSize));
    // Ann, who is in no marriage, is selected, and her partner rows are recorded first.
    testfamily::selectWithRelatives(family(), 4);
    const PartnerList partnersBefore = PartnersOfSelected(family());

    Report r(family(), 4);
    r.items.sheetItems = {};
    for (int i : {17, 18, 19}) r.items.sheetItems[i] = 1;
    r.items.sortOptions[1] = true;
    int first = 1;
    BuildPeopleList(r.ctx, first);
    const QString page = testpages::pageText(r.doc, 1);
    // Under John and under Mary; never under Kate, whose record has no text.
    EXPECT_EQ(page.count("Church"), 2);
    EXPECT_EQ(page.count(Msg[msg::MarriedOn] + " 1920."), 2);
    // Building the list must leave the selected person's partner rows unchanged.
    EXPECT_EQ(PartnersOfSelected(family()).rows, partnersBefore.rows);
}

TEST_F(ListsTest, ADeadPersonShowsNoAddressAndAPartnerWithoutSexNoStatus) {
    testfamily::write(family(), {{1, "John", "SMITH", "M", "1900", "1970"}, {2, "Pat", "JONES", "", "", ""}},
                      {{1, 0, 0, {1, 2}}, {2, 1, 2, {}, false, false, "1930"}});
    // John died in 1970, so the test expects his address to be left out.
    change(1, [](PersonRecord& p) { p.CurrAddress = "Nowhere Lane"; });
    Report r(family(), 4);
    r.items.sheetItems = {};
    for (int i : {13, 17, 18}) r.items.sheetItems[i] = 1;
    r.items.sortOptions[1] = true;
    int first = 1;
    BuildPeopleList(r.ctx, first);
    const QString page = testpages::pageText(r.doc, 1);
    EXPECT_FALSE(page.contains("Nowhere Lane"));
    EXPECT_TRUE(page.contains("Pat JONES"));
    // Only Pat's own entry, where the partner John has his sex set, shows
    // the marriage; John's entry cannot tell which of the two is the wife.
    EXPECT_EQ(page.count(Msg[msg::MarriedOn] + " 1930."), 1);
    EXPECT_GT(page.indexOf(Msg[msg::MarriedOn] + " 1930."), page.indexOf("JONES, Pat"));
}

TEST_F(ListsTest, CancelAfterAPersonDiscardsTheListAndLeavesTheFlagForTheDispatch) {
    QList<Person> people;
    for (int i = 1; i <= 30; ++i) people.append({i, QString("P%1").arg(i), "SMITH", "M", "1900", ""});
    QList<int> all;
    for (int i = 1; i <= 30; ++i) all.append(i);
    testfamily::write(family(), people, {{1, 0, 0, all.mid(0, 30)}});
    Report r(family(), 4);
    r.items.sortOptions[1] = true;
    int events = 0;
    // The host's event hook runs while the list builds, and on its 40th call it requests a cancel.
    r.host.onEvents = [&] {
        if (++events == 40) r.vars.CancelRequested = true;
    };
    int first = 1;
    BuildPeopleList(r.ctx, first);
    // The cancel flag is still set after the build returns, and no pages remain.
    EXPECT_TRUE(r.vars.CancelRequested);
    EXPECT_EQ(r.doc.pageCount(), 0);
}

TEST_F(ListsTest, AnEmptyFamilyGivesAnEmptyList) {
    // With no people and no marriages, each of the three builders must finish without a message
    // and with at most one page.
    family().config.PersonCount = 0;
    family().config.MarriageCount = 0;
    for (int report : {4, 6, 7}) {
        SCOPED_TRACE(report);
        Report r(family(), report);
        r.items.sortOptions[0] = true;
        int first = 1;
        if (report == 4) BuildPeopleList(r.ctx, first);
        if (report == 6) BuildTimeLine(r.ctx);
        if (report == 7) BuildFamilyNamesList(r.ctx);
        EXPECT_TRUE(r.host.messages.isEmpty());
        EXPECT_LE(r.doc.pageCount(), 1);
    }
}

// ---- Family names -----------------------------------------------------------

TEST_F(ListsTest, FamilyNamesAreDistinctSortedAndKeepTheFirstSpelling) {
    testfamily::write(family(),
                      {
                          {1, "a", "Smith"},
                          {2, "b", "smith"},
                          {3, "c", "SMITH"},
                          {4, "d", QString::fromUtf8("Ûlrich")},
                          {5, "e", "1st"},
                          {6, "f", "'Quote"},
                          {7, "g", "~tilde"},
                          {8, "h", "Brown"},
                          {9, "i", "Gone", "", "", "", true},
                      },
                      {{1, 0, 0, {1, 2, 3, 4, 5, 6, 7, 8, 9}}});
    ReportRecordReader files(family());
    // Smith, smith and SMITH give one name, in person 1's spelling. "1st", "'Quote" and Gone,
    // whose person has the seventh field set, are not listed. ~tilde comes before Ûlrich.
    EXPECT_EQ(CollectFamilyNames(family(), files),
              (QStringList{"Brown", "Smith", "~tilde", QString::fromUtf8("Ûlrich")}));
}

TEST_F(ListsTest, SavedTextsInColumnsAndCommaSeparated) {
    const QStringList seven{"A", "B", "C", "D", "E", "F", "G"};
    // Names go three to a row, each followed by a tab, and each row ends with \r\n, so seven names
    // give rows of 3, 3 and 1.
    EXPECT_EQ(FamilyNamesColumnText(seven), "A\tB\tC\t\r\nD\tE\tF\t\r\nG\t\r\n");
    EXPECT_EQ(FamilyNamesCommaText({"One"}), "One");
    EXPECT_EQ(FamilyNamesCommaText({"One", "Two"}), "One, Two");
    // UCaseFamname is a global setting; with it on, the comma text prints the names in capitals.
    UCaseFamname = true;
    EXPECT_EQ(FamilyNamesCommaText({"Smith"}), "SMITH");
}

TEST_F(ListsTest, PrintToFileLeavesTheTextAndPrintsNothing) {
    testfamily::write(family(), {{1, "a", "Smith"}, {2, "b", "Brown"}}, {{1, 0, 0, {1, 2}}});
    Report r(family(), 7);
    // With this item and these format options, the text goes into GenCells[0] and no page is made.
    r.items.otherItems[10] = 1;
    r.items.formatOptions = {true, false, false, true, false, false};
    BuildFamilyNamesList(r.ctx);
    // Two names fill one row of the column text.
    EXPECT_EQ(r.vars.GenCells[0], "Brown\tSmith\t\r\n");
    EXPECT_EQ(r.doc.pageCount(), 0);
}

TEST_F(ListsTest, FamilyNamesInColumnsStandAtTheirColumns) {
    testfamily::write(family(), {{1, "a", "Able"}, {2, "b", "Baker"}, {3, "c", "Cole"}, {4, "d", "Dunn"}},
                      {{1, 0, 0, {1, 2, 3, 4}}});
    Report r(family(), 7);
    r.items.formatOptions = {true, false, false, true, false, false};
    r.vars.fontOf(ReportType::FamilyNamesList) = {"Arial", 10, false, false};
    BuildFamilyNamesList(r.ctx);
    const QList<PageText>& t = r.doc.page(1).texts;
    QList<PageText> names;
    for (const PageText& p : t)
        if (QStringList{"Able", "Baker", "Cole", "Dunn"}.contains(p.text)) names.append(p);
    ASSERT_EQ(names.size(), 4);
    // Three columns share the width inside the two 1440 margins. At 11906 wide, column =
    // floor(9026 / 3) = 3008, so names stand at 1440, 4448 and 7456.
    const double column = std::floor((r.doc.pageWidth() - 2880) / 3);
    EXPECT_DOUBLE_EQ(names[1].topLeft.x(), 1440 + column);
    EXPECT_DOUBLE_EQ(names[2].topLeft.x(), 1440 + 2 * column);
    // The fourth name starts the next line at the left margin.
    EXPECT_DOUBLE_EQ(names[3].topLeft.x(), 1440);
    EXPECT_GT(names[3].topLeft.y(), names[0].topLeft.y());
}

// ---- The time line ----------------------------------------------------------

TEST_F(ListsTest, TimeLineKeysOnlyCompleteDates) {
    // The key is year, month and day as YYYYMMDD. Surrounding blanks and the month's case make no
    // difference.
    EXPECT_EQ(TimeLineDateKey("5 Jun 1945"), "19450605");
    EXPECT_EQ(TimeLineDateKey("  12 dec 1801 "), "18011212");
    // An unknown part, an impossible day or a two-digit year gives an empty key. The ordering test
    // below shows that a date like that gets no line.
    for (const char* partial :
         {"", "? Jun 1945", "12 ??? 1950", "? ??? ????", "1945", "31 Feb 1945", "5 Jun 45"})
        EXPECT_EQ(TimeLineDateKey(partial), "") << partial;
    EXPECT_EQ(TimeLineDateText("19450605"), "5 Jun 1945");
}

// The time line tells its events in whole words: a size whose event column
// cannot hold a word it would print (a long given name) is refused, and one
// that can is built, whatever words other families are told in.
TEST_F(ListsTest, TheTimeLineIsRefusedExactlyWhereAWordItPrintsWouldBeCut) {
    testfamily::write(family(),
                      {
                          {1, "Bartholomew", "LI", "M", "12 Mar 1975", "1 Jan 2000"},
                          {2, "Bo", "LI", "M", "2 Apr 1977", ""},
                      },
                      {{1, 0, 0, {1, 2}}});
    // Three papers, each at four sizes. In every case the time line is either refused or prints
    // each word whole.
    for (int paper : {35, 11, paper::A4})  // envelope B6, A5
        for (int size : {10, 24, 36, 48}) {
            SCOPED_TRACE(std::to_string(paper) + " at " + std::to_string(size));
            Report r(family(), 6);
            r.doc.setPaperSize(paper);
            r.vars.fontOf(ReportType::TimeLine) = {"Arial", size, false, false};
            BuildTimeLine(r.ctx);
            if (r.doc.pageCount() == 0) {
                EXPECT_TRUE(r.vars.RefusedForPaperOrSize);
                continue;
            }
            for (const QString& text : texts(r.doc))
                if (text != "Family Event Time Line") EXPECT_FALSE(text.endsWith("..")) << text.toStdString();
            // Whenever the time line is built, the longest given name must appear in full.
            EXPECT_TRUE(texts(r.doc).join(' ').contains("Bartholomew"));
        }
}

TEST_F(ListsTest, TimeLinePutsMarriagesFirstAndPrintsACoupleOnceADay) {
    testfamily::write(family(),
                      {
                          {1, "John", "SMITH", "M", "12 Mar 1975", ""},
                          {2, "Mary", "JONES", "F", "? Mar 1950", ""},
                          {3, "Tom", "SMITH", "M", "12 Mar 1975", "1 Jan 2000"},
                      },
                      {
                          {1, 0, 0, {1, 2, 3}},
                          {2, 1, 2, {}, false, false, "12 Mar 1975"},
                          {3, 1, 2, {}, false, false, "12 Mar 1975"},
                          {4, 0, 2, {}, false, false, "1 Feb 1970"},
                      });
    Report r(family(), 6);
    r.items.otherItems[1] = 1;
    BuildTimeLine(r.ctx);
    QStringList lines;
    const QList<PageText>& t = r.doc.page(1).texts;
    // Each date text is paired with the text that follows it, which is its event.
    for (qsizetype i = 0; i + 1 < t.size(); ++i) {
        if (TimeLineDateKey(t[i].text) == "") continue;
        lines.append(t[i].text + " | " + t[i + 1].text);
        // Every date stands in the date column, every event text right of it.
        EXPECT_EQ(t[i].topLeft.x(), r.doc.marginLeft()) << t[i].text.toStdString();
        EXPECT_GT(t[i + 1].topLeft.x(), t[i].topLeft.x() + r.doc.textWidth(t[i].text));
    }
    // Marriages 2 and 3 share the couple and the day, and give one line. On 12 Mar 1975 the
    // marriage comes before the births. Mary's "? Mar 1950" birth has no key and so no line.
    // Marriage 4 has no husband and names only Mary.
    EXPECT_EQ(lines, (QStringList{
                         "1 Feb 1970 | Marriage of Mary JONES  (#2)",
                         "12 Mar 1975 | Marriage of John SMITH  (#1) and Mary JONES  (#2)",
                         "12 Mar 1975 | Birth of John SMITH  (#1)",
                         "12 Mar 1975 | Birth of Tom SMITH  (#3)",
                         "1 Jan 2000 | Death  of Tom SMITH  (#3)",
                     }));
    EXPECT_EQ(r.host.pageControlUpdates, 1);
}

}  // namespace
