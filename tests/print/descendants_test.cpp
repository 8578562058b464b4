/*
 * Tests the descendants chart. A fixture writes a family, selects its first person and builds the
 * chart the way the preview does, with the generations text turned into a number by LeadingNumber.
 * Helpers read a page's chart rows (the texts after the key marker " <- Gens."), its vertical
 * generation lines and whether a text is bold. The cases check row order and status text, how
 * generations are clamped, the indent chosen from the page width, lines across page breaks, the
 * line colours, looped and damaged records, the rows for each ticked item, the walk through
 * partner slots, the page limit, the spacing between lines and text, the title cut, and that
 * building writes nothing to disk.
 */
#include <gtest/gtest.h>

#include <cmath>

#include <QFile>
#include <QRegularExpression>

#include "database/messages.h"
#include "database/names.h"
#include "database/recordfile.h"
#include "database/vars.h"
#include "platform/core/messagebox.h"
#include "platform/print/papersizes.h"
#include "print/reportbuilders.h"
#include "print/reportsupport.h"
#include "support/family.h"
#include "support/testenv.h"

namespace {

using testfamily::Marriage;
using testfamily::Person;
using testreport::Report;

// Packed colours compared against line and text colours. By the tests below, generation lines
// cycle red, blue, green and then red again.
constexpr int Red = rgb(255, 0, 0);
constexpr int Blue = rgb(0, 0, 255);
constexpr int Green = rgb(0, 128, 0);

// A family in a private working folder, with the marriage table and the
// selected person a chart reads; the first person is the selected one.
class DescendantsChart : public ::testing::Test {
protected:
    void SetUp() override { InitMessages(); }

    // Writes the people and couples, then selects person `first` as stored on disk.
    void family(const QList<Person>& persons, const QList<Marriage>& marriages, int first = 1) {
        testfamily::write(folder.family(), persons, marriages);
        folder.family().selected = testfamily::personOnDisk(folder.family(), first);
    }

    // Places are not in the family table: they go straight into the record.
    void setPlaces(int n, const QString& birthPlace, const QString& deathPlace) {
        ASSERT_TRUE(testfamily::changePerson(folder.family(), n, [&](PersonRecord& r) {
            r.BirthPlace = birthPlace;
            r.DeathPlace = deathPlace;
        }));
    }

    // Builds the chart as the preview does: the generations box read as a
    // number.
    void build(Report& r, const QString& generations = QStringLiteral("12")) {
        r.items.generations = generations;
        // items.generations keeps the typed text, and only its leading number reaches the builder,
        // so "abc" and "-3" test the clamping.
        BuildDescendantsChart(r.ctx, LeadingNumber(generations));
    }

    testfamily::WorkFolder folder;
    // Declared after folder, so the folder and its family exist before the Report that refers to
    // them is built.
    Report r{folder.family(), 2};
};

// The chart's own texts on a page: what follows the key's " <- Gens.".
QStringList rowTexts(const PageDocument& doc, int page) {
    QStringList out;
    bool afterKey = false;
    for (const PageText& t : doc.page(page).texts) {
        if (afterKey) out.append(t.text);
        // The check comes after the append, so the marker text itself is never added.
        if (t.text == " <- Gens.") afterKey = true;
    }
    return out;
}

QStringList allRowTexts(const PageDocument& doc) {
    QStringList out;
    for (int p = 1; p <= doc.pageCount(); ++p) out += rowTexts(doc, p);
    return out;
}

// Returns a pointer into the page's text list, or null when no text matches exactly. Callers
// dereference it unchecked, so a missing text crashes the test.
const PageText* findText(const PageDocument& doc, int page, const QString& text) {
    for (const PageText& t : doc.page(page).texts)
        if (t.text == text) return &t;
    return nullptr;
}

bool isBold(const PageDocument& doc, const PageText& t) {
    // t.font indexes the document's font table.
    return doc.fonts()[t.font].bold;
}

// The vertical lines of a page (the generation lines).
QList<PageLine> verticalLines(const PageDocument& doc, int page) {
    QList<PageLine> out;
    for (const PageLine& l : doc.page(page).lines)
        if (l.from.x() == l.to.x() && l.from.y() != l.to.y()) out.append(l);
    return out;
}

const QList<Person> Smiths = {
    {1, "John", "Smith", "M", "1 Jan 1895"},
    {2, "Mary", "Jones", "F"},
    {3, "Ann", "Smith", "F"},
    {4, "Bob", "Smith", "M"},
    {5, "Cy", "Smith", "M"},
};
// Couple 1 is John and Mary, with children Ann, Bob and Cy, dated 5 Jun 1920.
const QList<Marriage> SmithMarriages = {{1, 1, 2, {3, 4, 5}, false, false, "5 Jun 1920"}};

TEST_F(DescendantsChart, ACoupleWithThreeChildrenShowsPersonMarriagePartnerAndChildrenInOrder) {
    family(Smiths, SmithMarriages);
    r.items.otherItems[8] = 1;  // Partners
    build(r, "2");

    ASSERT_EQ(r.doc.pageCount(), 1);
    EXPECT_FALSE(r.doc.isOpen());
    // The first person comes first, then the marriage row and the partner, then the children in
    // their list order.
    EXPECT_EQ(rowTexts(r.doc, 1), QStringList({"John Smith", "Married on 5 Jun 1920", "Mary Jones",
                                               "Ann Smith", "Bob Smith", "Cy Smith"}));
    EXPECT_TRUE(isBold(r.doc, *findText(r.doc, 1, "John Smith")));
    EXPECT_FALSE(isBold(r.doc, *findText(r.doc, 1, "Mary Jones")));
    EXPECT_TRUE(isBold(r.doc, *findText(r.doc, 1, "Ann Smith")));
    // Three children give 3 descendants. DeepestGeneration counts from 0 at the first person, so 1
    // here means 2 generations in the status text.
    EXPECT_EQ(r.host.status[0], "John Smith has 3 recorded descendants in 2 generations");
    EXPECT_EQ(r.vars.DescendantCount, 3);
    EXPECT_EQ(r.vars.DeepestGeneration, 1);
    EXPECT_EQ(r.host.progress, QStringList({"Preparing Descendant Chart/" + NL + "Please Wait"}));
    EXPECT_FALSE(r.host.panelShown);
    EXPECT_EQ(r.host.pageControlUpdates, 1);
    EXPECT_EQ(r.vars.GenerationKeyFlag, 0);
    // The first person's line is red and runs from his name row to the last
    // child's name row; each child has a red connector.
    const QList<PageLine> lines = verticalLines(r.doc, 1);
    // Only John has children, so there is one vertical line. It is red and 15 wide at x 1440,
    // starting above the marriage row and ending below Cy's row.
    ASSERT_EQ(lines.size(), 1);
    EXPECT_EQ(lines[0].colour, Red);
    EXPECT_EQ(lines[0].width, 15);
    EXPECT_EQ(lines[0].from.x(), 1440);
    EXPECT_LT(lines[0].from.y(), findText(r.doc, 1, "Married on 5 Jun 1920")->topLeft.y());
    EXPECT_GT(lines[0].to.y(), findText(r.doc, 1, "Cy Smith")->topLeft.y());
}

TEST_F(DescendantsChart, GenerationsAreClampedToOneToTwelve) {
    // A line of 14 generations, each an only child of a couple.
    QList<Person> persons;
    QList<Marriage> marriages;
    // Gen g marries Wife g in couple g+1, and their only child is Gen g+1. Gen13's couple has no
    // children.
    for (int g = 0; g < 14; ++g) {
        persons.append({2 * g + 1, "Gen" + QString::number(g), "Line", "M"});
        persons.append({2 * g + 2, "Wife" + QString::number(g), "Other", "F"});
        marriages.append({g + 1, 2 * g + 1, 2 * g + 2, g < 13 ? QList<int>{2 * g + 3} : QList<int>{}});
    }
    family(persons, marriages);
    r.items.otherItems[8] = 1;
    struct Case {
        const char* typed;
        int deepest;
        int keyNumbers;
    };
    // A count below 1 builds only the first person. Above 12 it stops at 12: "13" gives 12 key
    // numbers and reaches Gen11, 11 descendants below Gen0.
    for (const Case& c : {Case{"abc", 0, 0}, Case{"0", 0, 0}, Case{"-3", 0, 0}, Case{"1", 0, 1},
                          Case{"3", 2, 3}, Case{"12", 11, 12}, Case{"13", 11, 12}}) {
        SCOPED_TRACE(c.typed);
        build(r, c.typed);
        const QStringList rows = allRowTexts(r.doc);
        EXPECT_EQ(r.vars.DeepestGeneration, c.deepest);
        EXPECT_EQ(r.vars.DescendantCount, c.deepest);
        // One Gen row is expected per generation shown, which is deepest+1.
        EXPECT_EQ(rows.filter(QRegularExpression("^Gen")).size(), c.deepest + 1);
        // The deepest person still shows the marriage; his child does not.
        EXPECT_TRUE(rows.contains("Wife" + QString::number(c.deepest) + " Other"));
        EXPECT_FALSE(rows.contains("Gen" + QString::number(c.deepest + 1) + " Line"));
        // When no key numbers are expected, NumGenerations still holds the typed number as read.
        EXPECT_EQ(r.vars.NumGenerations, c.keyNumbers > 0 ? c.keyNumbers : LeadingNumber(c.typed));
        EXPECT_EQ(r.host.status[0], "Gen0 Line has " + QString::number(c.deepest) +
                                        " recorded descendants in " + QString::number(c.deepest + 1) +
                                        " generations");
    }
    // "abc" gives the first person and the marriage only.
    build(r, "abc");
    // With no children shown, the rows are the first person, a marriage row with an empty date,
    // and the wife.
    EXPECT_EQ(allRowTexts(r.doc), QStringList({"Gen0 Line", "Married on ", "Wife0 Other"}));
}

TEST_F(DescendantsChart, PageWidthChoosesTheLayout) {
    family(Smiths, SmithMarriages);
    struct Case {
        int paper;
        double width;
        int indent;
    };
    for (const Case& c :
         {Case{256, 9990, 300}, Case{256, 9991, 500}, Case{paper::A4, 0, 500}, Case{paper::Letter, 0, 500}}) {
        SCOPED_TRACE(c.width);
        r.doc.setPaperSize(c.paper);
        if (c.paper == 256) r.doc.setUserPaperSize(c.width, 16838);
        build(r);
        EXPECT_EQ(r.vars.GenIndent, c.indent);
        // A child's name stands in its generation's column, one blank of
        // its bold font right of the connector's end.
        PageDocument bold;
        bold.setFontName(r.vars.fontOf(ReportType::DescendantsChart).name);
        bold.setFontSize(r.vars.fontOf(ReportType::DescendantsChart).size);
        bold.setFontBold(true);
        EXPECT_EQ(findText(r.doc, 1, "Ann Smith")->topLeft.x(),
                  1440 + c.indent + 50 + std::ceil(bold.textWidth(" ")));
        // The key numbers stand one indent apart.
        EXPECT_EQ(findText(r.doc, 1, "2")->topLeft.x(), 1440 + c.indent);
    }
}

// A parent with many children: the page breaks in the middle of the family.
QList<Person> bigFamily(int children) {
    QList<Person> persons = {{1, "Big", "Parent", "M"}, {2, "Wife", "Parent", "F"}};
    for (int k = 0; k < children; ++k)
        persons.append({3 + k, "Child" + QString::number(k + 1), "Parent", "F", "1 Jan 1920", "2 Feb 1990"});
    return persons;
}

QList<int> childNumbers(int children) {
    QList<int> kids;
    for (int k = 0; k < children; ++k) kids.append(3 + k);
    return kids;
}

TEST_F(DescendantsChart, OpenLinesRunToTheBottomMarginAndRestartOnTheNextPage) {
    // 41 children, each with a birth and a death row, do not fit on one page.
    family(bigFamily(41), {{1, 1, 2, childNumbers(41)}});
    r.items.otherItems[4] = 1;  // Date of birth
    r.items.otherItems[5] = 1;  // Date of death
    build(r);
    ASSERT_GE(r.doc.pageCount(), 2);

    // The bottom margin is 1440 twips up from the page's lower edge.
    const double bottom = r.doc.pageHeight() - 1440;
    const QList<PageLine> first = verticalLines(r.doc, 1);
    ASSERT_EQ(first.size(), 1);
    // The first page's line is left open to the bottom margin, in the parent's red.
    EXPECT_EQ(first[0].to.y(), bottom);
    EXPECT_EQ(first[0].colour, Red);
    const QList<PageLine> second = verticalLines(r.doc, 2);
    ASSERT_EQ(second.size(), r.doc.pageCount() == 2 ? 1 : 1);
    // On the next page the line starts again 250 twips below the top margin, at the same x.
    EXPECT_EQ(second[0].from.y(), 1440 + 250);
    EXPECT_EQ(second[0].from.x(), 1440);
    // The key is on every page of the chart.
    for (int p = 1; p <= r.doc.pageCount(); ++p) {
        SCOPED_TRACE(p);
        EXPECT_NE(findText(r.doc, p, " <- Gens."), nullptr);
        EXPECT_EQ(findText(r.doc, p, "1")->colour, Red);
    }
    // No row is lost over the break; every death row follows its birth row.
    const QStringList rows = allRowTexts(r.doc);
    // Each of the 41 dates appears exactly once in all pages, and the last row is a death row, so
    // no row is lost or repeated at a break.
    EXPECT_EQ(rows.count("Born 1 Jan 1920"), 41);
    EXPECT_EQ(rows.count("Died 2 Feb 1990"), 41);
    EXPECT_EQ(rows.last(), "Died 2 Feb 1990");
}

TEST_F(DescendantsChart, GenerationLinesGoRedBlueGreenRed) {
    QList<Person> persons;
    QList<Marriage> marriages;
    // Five generations, each the only child of the one before; Gen4 has no children.
    for (int g = 0; g < 5; ++g) {
        persons.append({2 * g + 1, "Gen" + QString::number(g), "Line", "M"});
        persons.append({2 * g + 2, "Wife" + QString::number(g), "Other", "F"});
        marriages.append({g + 1, 2 * g + 1, 2 * g + 2, g < 4 ? QList<int>{2 * g + 3} : QList<int>{}});
    }
    family(persons, marriages);
    build(r);
    QList<int> colours;
    for (const PageLine& l : verticalLines(r.doc, 1)) colours.append(l.colour);
    // Each line closes at its last child's name, from the top down.
    EXPECT_EQ(colours, QList<int>({Red, Blue, Green, Red}));
    QList<int> xs;
    for (const PageLine& l : verticalLines(r.doc, 1)) xs.append(int(l.from.x()));
    // Each generation's line is one indent of 500 right of its parent's line.
    EXPECT_EQ(xs, QList<int>({1440, 1440 + 500, 1440 + 2 * 500, 1440 + 3 * 500}));
    // The connectors to each child's name are in the parent's colour.
    QList<int> connectors;
    for (const PageLine& l : r.doc.page(1).lines)
        if (l.from.y() == l.to.y() && l.to.x() - l.from.x() == 550) connectors.append(l.colour);
    EXPECT_EQ(connectors, QList<int>({Red, Blue, Green, Red}));
}

TEST_F(DescendantsChart, AChildListedTwiceInOneCoupleEndsWithAFinishedDocument) {
    family({{1, "Pa", "Loop", "M"}, {2, "Ma", "Loop", "F"}, {3, "Ann", "Loop", "F"}, {4, "Bob", "Loop", "M"}},
           {{1, 1, 2, {3, 4, 3}}});
    build(r);
    EXPECT_FALSE(r.doc.isOpen());
    EXPECT_EQ(r.doc.pageCount(), 1);
    // Ann is drawn at both list positions, and DescendantCount counts all three entries.
    EXPECT_EQ(allRowTexts(r.doc), QStringList({"Pa Loop", "Ann Loop", "Bob Loop", "Ann Loop"}));
    EXPECT_EQ(r.vars.DescendantCount, 3);
}

TEST_F(DescendantsChart, AChildListedInAnEarlierFamilyKeepsItsSiblings) {
    // After an import Bob also stands in an earlier couple's list.
    family({{1, "Pa", "Two", "M"},
            {2, "Ma", "Two", "F"},
            {3, "Ann", "Two", "F"},
            {4, "Bob", "Two", "M"},
            {5, "Cy", "Two", "M"},
            {6, "Other", "Dad", "M"},
            {7, "Other", "Mum", "F"}},
           {{1, 6, 7, {4}}, {2, 1, 2, {3, 4, 5}}});
    // Bob also appears as the child of couple 1, but under Pa's couple he still stands between Ann
    // and Cy.
    build(r);
    EXPECT_EQ(allRowTexts(r.doc), QStringList({"Pa Two", "Ann Two", "Bob Two", "Cy Two"}));
}

TEST_F(DescendantsChart, LoopedAndDamagedRecordsEndTheWalk) {
    // Person 1 is his own grandchild, and person 3's couple lists numbers
    // no person has.
    family({{1, "Loop", "Start", "M"},
            {2, "Wife", "Start", "F"},
            {3, "Son", "Start", "M"},
            {4, "Wife", "Son", "F"}},
           {{1, 1, 2, {3}}, {2, 3, 4, {1, 3}}});
    // Couple 2's child count is raised to 40, and its list gains a negative number and one past
    // the person file.
    folder.family().marriages[2].NumKids = 40;
    folder.family().marriages[2].Kids[2] = -7;
    folder.family().marriages[2].Kids[3] = 30000;
    build(r);
    EXPECT_FALSE(r.doc.isOpen());
    // The walk stops at the loop and the bad numbers: only Loop Start and Son Start are drawn, and
    // the document is finished.
    EXPECT_EQ(allRowTexts(r.doc), QStringList({"Loop Start", "Son Start"}));

    // A couple whose partner number is past the person file.
    folder.family().marriages[1].Wife = 9999;
    folder.family().marriages[1].NumKids = -4;
    r.items.otherItems[8] = 1;
    r.items.otherItems[13] = 1;
    build(r);
    EXPECT_FALSE(r.doc.isOpen());
    EXPECT_EQ(allRowTexts(r.doc), QStringList({"Loop Start"}));
}

TEST_F(DescendantsChart, AParentOfUnknownSexOpensHisLineUnderHisOwnRow) {
    family({{1, "Pat", "Blank", ""}, {2, "Wife", "Blank", "F"}, {3, "Kid", "Blank", "M"}}, {{1, 1, 2, {3}}});
    build(r);
    const QList<PageLine> lines = verticalLines(r.doc, 1);
    ASSERT_EQ(lines.size(), 1);
    // For a parent with an empty sex, the line starts below his name row. In the first test, a
    // male's line starts above the marriage row.
    EXPECT_GT(lines[0].from.y(), findText(r.doc, 1, "Pat Blank")->topLeft.y());
}

TEST_F(DescendantsChart, CancelDiscardsTheDocument) {
    family(Smiths, SmithMarriages);
    int persons = 0;
    // Events are counted only while the document is open; Cancel is raised at the third of them.
    r.host.onEvents = [&] {
        if (r.doc.isOpen() && ++persons == 3) r.vars.CancelRequested = true;
    };
    build(r);
    EXPECT_EQ(r.doc.pageCount(), 0);
    EXPECT_FALSE(r.doc.isOpen());
    EXPECT_EQ(r.vars.GenerationKeyFlag, 0);
    // A cancelled chart leaves no pages, no key flag and no page-control update.
    EXPECT_EQ(r.host.pageControlUpdates, 0);
}

TEST_F(DescendantsChart, PersonAndPartnerTextsFollowTheTickedItems) {
    family({{1, "John", "Smith", "M", "1 Jan 1895", "3 Mar 1960"},
            {2, "Mary", "Jones", "F", "2 Feb 1899", "4 Apr 1970"},
            {3, "Ann", "Smith", "F", "", "5 May 1990"},
            {4, "Liz", "Brown", "F"},
            {5, "Sue", "Green", "F"}},
           {{1, 1, 2, {3}, true, false, "5 Jun 1920", "St Mary's\r\nLondon\r\n\r\n"},
            {2, 1, 4, {}, false, true, "1930"},
            {3, 1, 5, {}, false, false, ""}});
    setPlaces(1, "York", "Leeds");
    setPlaces(2, "Hull", "");
    setPlaces(3, "", "Bath");
    r.items.otherItems[8] = 1;
    struct Case {
        const char* what;
        QList<int> items;
        QStringList rows;
    };
    // By these rows item 1 adds the person number, 4 and 5 the birth and death dates, 6 and 7 the
    // places, and 13 the marriage notes. A ticked date item prints "Born " even when no date is
    // recorded. Liz's couple shows Not Married, and the note's trailing blank lines make no rows.
    const Case cases[] = {
        {"dates only",
         {4, 5},
         {"John Smith", "Born 1 Jan 1895", "Died 3 Mar 1960", "Married on 5 Jun 1920 (divorced) ",
          "Mary Jones", "Born 2 Feb 1899", "   Died 4 Apr 1970", "Ann Smith", "Born ", "Died 5 May 1990",
          "Not Married", "Liz Brown", "Born ", "Married on ", "Sue Green", "Born "}},
        {"places only",
         {6, 7},
         {"John Smith", "Born at York", "Died at Leeds", "Married on 5 Jun 1920 (divorced) ", "Mary Jones",
          "Born at Hull", "Ann Smith", "Died at Bath", "Not Married", "Liz Brown", "Married on ",
          "Sue Green"}},
        {"dates and places, numbers and marriage notes",
         {1, 4, 5, 6, 7, 13},
         {"John Smith (1)", "Born 1 Jan 1895 at York", "Died 3 Mar 1960 at Leeds",
          "Married on 5 Jun 1920 (divorced) ", "Marriage notes: St Mary's", "London", "Mary Jones (2)",
          "Born 2 Feb 1899 at Hull", "Died 4 Apr 1970", "Ann Smith (3)", "Born ", "Died 5 May 1990 at Bath",
          "Not Married", "Liz Brown (4)", "Born ", "Married on ", "Sue Green (5)", "Born "}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The same Report is reused, so each listed item is set on or off explicitly for every
        // case.
        for (int i : {1, 4, 5, 6, 7, 13}) r.items.otherItems[size_t(i)] = c.items.contains(i) ? 1 : 0;
        build(r);
        EXPECT_EQ(allRowTexts(r.doc), c.rows);
    }
}

TEST_F(DescendantsChart, NotesWithANulCharacterAreLeftOut) {
    family({{1, "John", "Smith", "M"}, {2, "Mary", "Jones", "F"}},
           {{1, 1, 2, {}, false, false, "1920", QStringLiteral("Church") + QChar(0) + "x"}});
    r.items.otherItems[8] = 1;
    r.items.otherItems[13] = 1;
    build(r);
    EXPECT_EQ(allRowTexts(r.doc), QStringList({"John Smith", "Married on 1920", "Mary Jones"}));
}

TEST_F(DescendantsChart, TheFirstPersonStandsAloneWithoutPartnersAndSiblings) {
    // Ann, person 3, is selected. She is a child of couple 1 but has no couple of her own.
    family(Smiths, SmithMarriages, 3);
    r.items.otherItems[8] = 1;
    build(r);
    EXPECT_EQ(allRowTexts(r.doc), QStringList({"Ann Smith"}));
    // Her parents and siblings are not drawn, and the count gives 0 descendants in 1 generation.
    EXPECT_EQ(r.host.status[0], "Ann Smith has 0 recorded descendants in 1 generations");
}

TEST_F(DescendantsChart, PartnerSlotsEndAtTheFirstLaterSlotWithoutAPartner) {
    struct Case {
        const char* what;
        QList<Marriage> marriages;
        QStringList rows;
    };
    const QList<Person> persons = {{1, "Pa", "Slot", "M"},  {2, "Wife", "One", "F"}, {3, "Kid", "Three", "M"},
                                   {4, "Kid", "Four", "M"}, {5, "Wife", "Two", "F"}, {6, "Kid", "Six", "M"}};
    const Case cases[] = {
        {"an empty second slot ends the list",
         {{1, 1, 2, {3}}, {2, 1, 0, {4}}, {3, 1, 5, {6}}},
         {"Pa Slot", "Married on ", "Wife One", "Kid Three"}},
        {"an empty first slot is still walked",
         {{1, 1, 0, {3}}, {2, 1, 2, {4}}},
         {"Pa Slot", "Kid Three", "Married on ", "Wife One", "Kid Four"}},
        {"a couple without children, then the next partner",
         {{1, 1, 2, {}}, {2, 1, 5, {6}}},
         {"Pa Slot", "Married on ", "Wife One", "Married on ", "Wife Two", "Kid Six"}},
    };
    r.items.otherItems[8] = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The family is rewritten for each case, and the reused Report is built again.
        family(persons, c.marriages);
        build(r);
        EXPECT_EQ(allRowTexts(r.doc), c.rows);
    }
}

TEST_F(DescendantsChart, NoStoredRecordChanges) {
    family(Smiths, SmithMarriages);
    // The raw bytes of the person, marriage and marriage-detail files, and the in-memory row of
    // couple 1, are kept for comparison after a build with every item ticked.
    const QByteArray per = folder.bytes(files::Person), mar = folder.bytes(files::Marriage),
                     mce = folder.bytes(files::MarriageDetail);
    const MarriageRecord row = folder.family().marriages[1];
    r.items.otherItems.fill(1);
    build(r);
    EXPECT_EQ(folder.bytes(files::Person), per);
    EXPECT_EQ(folder.bytes(files::Marriage), mar);
    EXPECT_EQ(folder.bytes(files::MarriageDetail), mce);
    EXPECT_EQ(folder.family().marriages[1], row);
}

}  // namespace

namespace {

// A family of three generations below its first person: `children` sons,
// each married with `grandchildren` children. Person 1 is the first person.
void generatedFamily(OpenFamily& family, int children, int grandchildren) {
    QList<Person> persons{{1, "Root", "Tree", "M", "1 Jan 1900", "2 Feb 1980"}, {2, "Wife", "Tree", "F"}};
    QList<Marriage> marriages{{1, 1, 2, {}}};
    for (int c = 0; c < children; ++c) {
        // New people are numbered from the list size, so numbers follow the order they are
        // appended.
        const int son = int(persons.size()) + 1;
        persons.append({son, QString("Son%1").arg(c), "Tree", "M", "1 Jan 1930", "1 Jan 1990"});
        persons.append({son + 1, QString("Bride%1").arg(c), "Other", "F"});
        marriages[0].kids.append(son);
        Marriage m{int(marriages.size()) + 1, son, son + 1, {}};
        for (int g = 0; g < grandchildren; ++g) {
            persons.append({int(persons.size()) + 1, QString("Grand%1x%2").arg(c).arg(g), "Tree", "F",
                            "1 Jan 1960", "1 Jan 2020"});
            m.kids.append(int(persons.size()));
        }
        marriages.append(m);
    }
    testfamily::write(family, persons, marriages);
    family.selected = testfamily::personOnDisk(family, 1);
}

// A chart that reaches the document's page limit stops there, keeps what it
// made and says where it was cut.
TEST_F(DescendantsChart, AChartAtThePageLimitStopsAndSaysWhereItWasCut) {
    generatedFamily(folder.family(), 20, 6);
    // The document is allowed 3 pages, far fewer than the 140 descendants with two date rows each
    // need.
    r.doc.setPageLimit(3);
    r.items.otherItems[4] = 1;
    r.items.otherItems[5] = 1;
    int events = 0;
    r.host.onEvents = [&] { ++events; };
    build(r, "3");

    EXPECT_EQ(r.doc.pageCount(), 3);
    EXPECT_FALSE(r.doc.isOpen());
    EXPECT_FALSE(allRowTexts(r.doc).isEmpty());
    ASSERT_EQ(r.host.messages.size(), 1);
    const auto& said = r.host.messages.first();
    EXPECT_EQ(said.title, "Descendants Chart");
    // Exactly one message, under the chart's title, names the page limit and the generation where
    // the walk stopped.
    EXPECT_EQ(said.text, "The chart has reached the limit of 3 pages and was cut short after generation 3.");
    // The walk stopped at the limit instead of going on through the family.
    const QStringList rows = allRowTexts(r.doc);
    // The last son is never reached, and fewer than all 140 are counted.
    EXPECT_FALSE(rows.contains("Son19 Tree"));
    EXPECT_LT(r.vars.DescendantCount, 20 * 7);
    EXPECT_TRUE(r.host.status[0].startsWith("Root Tree has ")) << r.host.status[0].toStdString();

    // The same family with room for it all says nothing.
    Report whole(folder.family(), 2);
    whole.items.otherItems[4] = 1;
    whole.items.otherItems[5] = 1;
    build(whole, "3");
    EXPECT_GT(whole.doc.pageCount(), 3);
    EXPECT_TRUE(whole.host.messages.isEmpty());
    EXPECT_EQ(whole.vars.DescendantCount, 20 * 7);
}

// Neither a generation's line nor a connector comes closer to a row's text
// than one blank of the chart's font, in either layout.
TEST_F(DescendantsChart, LinesKeepABlankAwayFromTheText) {
    generatedFamily(folder.family(), 3, 2);
    // 9990 twips gives the narrow layout and 12240 the wide one, as in PageWidthChoosesTheLayout.
    for (const double width : {9990.0, 12240.0}) {
        SCOPED_TRACE(width);
        Report c(folder.family(), 2);
        c.doc.setPaperSize(256);
        c.doc.setUserPaperSize(width, 16838);
        c.items.otherItems[4] = 1;
        c.items.otherItems[5] = 1;
        c.items.otherItems[8] = 1;
        build(c, "3");
        ASSERT_EQ(c.doc.pageCount(), 1);
        PageDocument measure;
        measure.setFontName(c.vars.fontOf(ReportType::DescendantsChart).name);
        measure.setFontSize(c.vars.fontOf(ReportType::DescendantsChart).size);
        // One blank in the chart's regular font is the smallest gap allowed; its width must be
        // positive or the check means nothing.
        const double blank = measure.textWidth(" ");
        ASSERT_GT(blank, 0);
        const double textHeight = measure.lineHeight();
        int checked = 0;
        bool afterKey = false;
        // Only the chart's rows after the key marker are checked; the key and the title are
        // skipped.
        for (const PageText& t : c.doc.page(1).texts) {
            if (!afterKey) {
                afterKey = t.text == " <- Gens.";
                continue;
            }
            for (const PageLine& l : c.doc.page(1).lines) {
                // Lines end flat: a pen's width spreads across the line only.
                const bool vertical = l.from.x() == l.to.x();
                // Half the pen width widens a vertical line sideways and a horizontal line up and
                // down, but neither line at its ends.
                const double across = l.width / 2;
                const double top = std::min(l.from.y(), l.to.y()) - (vertical ? 0 : across);
                const double bottom = std::max(l.from.y(), l.to.y()) + (vertical ? 0 : across);
                // Lines that do not overlap the text's height band are skipped.
                if (bottom <= t.topLeft.y() || top >= t.topLeft.y() + textHeight) continue;
                const double right = std::max(l.from.x(), l.to.x()) + (vertical ? across : 0);
                const double left = std::min(l.from.x(), l.to.x()) - (vertical ? across : 0);
                // Lines starting right of the text's left edge are skipped, so only lines to its
                // left must keep one blank of space before it.
                if (left > t.topLeft.x()) continue;  // lines right of the text's start
                ++checked;
                EXPECT_GE(t.topLeft.x() - right, blank) << t.text.toStdString();
            }
        }
        // At least one line and text pair must have been checked, or the loop proved nothing.
        EXPECT_GT(checked, 0);
    }
}

// The title names the selected person; on a narrow paper at a large size
// a family name of several words is cut short for it, the dots on a word
// rather than standing as a word of their own after the blank.
TEST_F(DescendantsChart, ATitleCutInAFamilyNameOfSeveralWordsKeepsItsDotsOnAWord) {
    // One person, whose family name has two words; there are no couples.
    family({{1, "Anna", "ter Horst", "F"}}, {});
    const int envelopeB6 = 35;
    bool cut = false;
    for (int orientation : {0, 1}) {
        // Every font size from 8 to 28 points is tried in both orientations on envelope B6.
        for (int size = 8; size <= 28; ++size) {
            SCOPED_TRACE(QString("orientation %1, %2 pt").arg(orientation).arg(size).toStdString());
            Report p(folder.family(), 2);
            p.items.otherItems[8] = 1;  // Partners
            p.doc.setPaperSize(envelopeB6);
            p.doc.setOrientation(orientation);
            p.vars.fontOf(ReportType::DescendantsChart) = {"Arial", size, false, false};
            build(p);
            ASSERT_GE(p.doc.pageCount(), 1);
            for (const PageText& t : p.doc.page(1).texts) {
                // No text may hold ".." as a word of its own.
                EXPECT_FALSE(t.text.split(' ', Qt::SkipEmptyParts).contains("..")) << t.text.toStdString();
                cut = cut || (t.text.startsWith("Descendants of") && t.text.endsWith(".."));
            }
        }
    }
    // At least one size must actually cut the title to end in "..", or the word check above tested
    // nothing.
    EXPECT_TRUE(cut);
}

}  // namespace
