/*
 * Checks, against built PageDocuments, the sentence that ends a marriage, the table row formats
 * and how a row's cells fit a page, and the title block, header, footer and generation key at the
 * start of a report's pages. Most tests make a Report for a WorkFolder's family by report number
 * and set its items, vars, paper and font. They then call startDoc, which lays out the first page,
 * and read back the placed texts, lines, fonts and positions. Tests whose pages print a date fix
 * the clock with sysclock::setFixedNow, so the date text is known.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "database/messages.h"
#include "database/vars.h"
#include "platform/core/clock.h"
#include "platform/print/pagedocument.h"
#include "platform/print/papersizes.h"
#include "print/charts/timeline.h"
#include "print/pagestart.h"
#include "print/primitives.h"
#include "print/reportsupport.h"
#include "support/family.h"
#include "support/pagetext.h"

namespace {

using testreport::Report;

// Each case sets marriage 7's Divorced and NotMarried flags and its date, then checks both the
// text MarriageEndText returns and the flags it leaves behind. Two positive flags are reset to 0
// and read as a plain marriage, while a positive Divorced alone gives an empty text and is left as
// it is.
TEST(ReportPrimitives, MarriageEndTextFollowsTheFlags) {
    struct Case {
        const char* what;
        int divorced, notMarried;
        const char* date;
        QString expected;
        int divorcedAfter, notMarriedAfter;
    };
    // Msg must be loaded before the cases are built, since the expected texts are made from it.
    InitMessages();
    OpenFamily family;
    const Case cases[] = {
        {"married", 0, 0, "12 Mar 1975", Msg[msg::MarriedOn] + " 12 Mar 1975.", 0, 0},
        {"divorced", -1, 0, "12 Mar 1975", Msg[msg::MarriedOn] + " 12 Mar 1975" + Msg[msg::DivorcedSentence],
         -1, 0},
        {"divorced without a date", -1, 0, "", Msg[msg::MarriedOn] + " " + Msg[msg::DivorcedSentence], -1, 0},
        {"divorced and not married", -1, -1, "1970",
         Msg[msg::MarriedOn] + " 1970" + Msg[msg::DivorcedSentence], -1, -1},
        {"not married", 0, -1, "", Msg[msg::NotMarried], 0, -1},
        {"both positive are cleared", 1, 1, "1980", Msg[msg::MarriedOn] + " 1980.", 0, 0},
        {"any other value", 1, 0, "1980", QString(), 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The same marriage record is reused, so both flags are set again for each case rather
        // than carried over from the last.
        family.marriages[7].Divorced = qint16(c.divorced);
        family.marriages[7].NotMarried = qint16(c.notMarried);
        MarriageDetailRecord detail;
        detail.MarriedDate = QString::fromLatin1(c.date);
        EXPECT_EQ(MarriageEndText(family, 7, detail), c.expected);
        EXPECT_EQ(family.marriages[7].Divorced, c.divorcedAfter);
        EXPECT_EQ(family.marriages[7].NotMarried, c.notMarriedAfter);
    }
    // Marriage numbers 0 and 15001 both give an empty text, even with a blank detail record.
    EXPECT_EQ(MarriageEndText(family, 0, MarriageDetailRecord()), QString());
    EXPECT_EQ(MarriageEndText(family, 15001, MarriageDetailRecord()), QString());
}

TEST(ReportPrimitives, TableRowFormatsByStyleAndPageWidth) {
    // Style 1 gives the same two-column format at any width, 0 included. Style 2 switches once the
    // width passes 10000, so 10000 gives 150|4000|5000 while 10001 gives 400|5000|5000. Style 0
    // gives no format at all.
    EXPECT_EQ(TableRowFormat(1, 0), "8000|3000|~");
    EXPECT_EQ(TableRowFormat(1, 20000), "8000|3000|~");
    EXPECT_EQ(TableRowFormat(2, 10000), "150|4000|5000|~");
    EXPECT_EQ(TableRowFormat(2, 10001), "400|5000|5000|~");
    EXPECT_EQ(TableRowFormat(3, 10001), "700|5000|5000|~");
    EXPECT_EQ(TableRowFormat(4, 10000), "400|6000|3000|~");
    EXPECT_EQ(TableRowFormat(0, 12000), "");

    testfamily::WorkFolder folder;
    Report r(folder.family(), 4);
    r.doc.startDoc();
    // A border of 6 is set first, so the check below proves that AddTableRow resets it to 0.
    r.doc.setTableBorder(6);
    AddTableRow(r.doc, "a", "b", "c", 5);
    EXPECT_EQ(r.doc.tableBorder(), 0);
    // The page text before a style-1 row is kept, so that the row's change to page 1 can be seen.
    const QString before = testpages::pageText(r.doc, 1);
    // Style 1 has two columns, so the third text is dropped: "left" appears and "ignored" does
    // not.
    AddTableRow(r.doc, "left", "right", "ignored", 1);
    EXPECT_TRUE(testpages::pageText(r.doc, 1).contains("left"));
    EXPECT_FALSE(testpages::pageText(r.doc, 1).contains("ignored"));
    EXPECT_NE(testpages::pageText(r.doc, 1), before);
}

// A row made to fit its page: where it fits, at the columns its format
// gives; past the right margin, the last column gives up the room its text
// does not need; on a small paper the columns share what is left; a number
// wider than its column widens it; and where a column cannot hold a letter
// the cells stand one under another. No text reaches past the right margin.
TEST(ReportPrimitives, ARowFitsItsPage) {
    // Each case gives the expected left of each cell's first text, measured from the left margin.
    // An entry below 0 is not checked, and an empty list means all three cells start at the
    // margin, one under another.
    struct Case {
        const char* what;
        int paper;
        int size;
        QList<double> lefts;  // of the cells' first texts, from the left margin; empty: one under another
    };
    const int envelopeB6 = 35;
    // The A4 case's lefts 0, 700 and 5700 are the running sums of the 700|5000|5000 columns that
    // TableRowFormat gives style 3 at a width of 10001.
    const Case cases[] = {
        {"A4 in the format's columns", paper::A4, 10, {0, 700, 5700}},
        {"B6: the columns share the room", envelopeB6, 6, {0, 400, -1}},
        {"a wide number widens its column", paper::A4, 36, {0, -1, -1}},
        {"A4 at 48 points: the name's column holds no letters and a blank", paper::A4, 48, {}},
        {"B6 at 72 points: one under another", envelopeB6, 72, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testfamily::WorkFolder folder;
        Report r(folder.family(), 4);
        r.doc.setPaperSize(c.paper);
        r.doc.startDoc();
        // The size is set after startDoc, so it applies to the row rather than to the page start.
        r.doc.setFontSize(c.size);
        AddTableRow(r.doc, "1234.", "Maximilianbartholomew Vanderbiltingtonwolf", "4 Jul 1954 - 2 May 1980",
                    3);
        const double left = r.doc.marginLeft();
        const double right = r.doc.pageWidth() - r.doc.marginRight();
        QList<double> lefts;
        // Each cell's first text is looked for by how it starts, across every page, since a cell
        // may spill onto a later page; the first page holding it gives its left.
        for (const char* start : {"1234.", "Max", "4 Jul"}) {
            for (int page = 1; page <= r.doc.pageCount() && lefts.size() < 3; ++page) {
                const auto& texts = r.doc.page(page).texts;
                const auto found = std::find_if(texts.begin(), texts.end(), [&](const PageText& t) {
                    return t.text.startsWith(QString::fromLatin1(start));
                });
                if (found == texts.end()) continue;
                lefts.append(found->topLeft.x() - left);
                break;
            }
        }
        ASSERT_EQ(lefts.size(), 3);
        // One under another means that each cell's first text starts at the left margin.
        if (c.lefts.isEmpty()) {
            for (double x : lefts) EXPECT_EQ(x, 0);
        } else {
            for (qsizetype i = 0; i < 3; ++i) {
                if (c.lefts[i] < 0) continue;
                EXPECT_EQ(lefts[i], c.lefts[i]) << i;
            }
            // Wherever the columns stand side by side, they keep their order from left to right.
            EXPECT_LT(lefts[0], lefts[1]);
            EXPECT_LT(lefts[1], lefts[2]);
            // The number's column holds the number.
            EXPECT_GE(lefts[1], r.doc.textWidth("1234."));
        }
        // Every placed text body must end by the right margin, with one twip allowed over.
        for (int page = 1; page <= r.doc.pageCount(); ++page)
            for (const testreport::TextBody& b : testreport::textBodies(r.doc, page))
                EXPECT_LE(b.box.right(), right + 1) << b.text.toStdString();
    }
}

// The texts of a page in the order placed, with their colours.
// Starts r's first page with the title block dated: today's date ticked in
// both item sets and the heading printed, in the report's font at size.
void startDatedTitle(Report& r, ReportType report, int paper, int orientation, int size) {
    // Paper and orientation are set before startDoc, which lays out the first page at them.
    r.doc.setPaperSize(paper);
    r.doc.setOrientation(orientation);
    // Today's date is ticked in both the data sheet's item set and the other reports' set, so the
    // title block carries it whichever set the report reads.
    r.items.sheetItems[sheetitem::TodaysDate] = 1;
    r.items.otherItems[otheritem::TodaysDate] = 1;
    r.items.otherItems[otheritem::PrintHeading] = 1;
    r.vars.fontOf(report) = {"Arial", size, false, false};
    // The font goes to the document before startDoc, so the title block is measured and drawn in
    // it.
    UseReportFont(r.doc, r.vars.fontOf(report));
    r.doc.startDoc();
}

// Pairs each text with its colour, so that a run of leading texts, such as the generation key, can
// be compared in one equality.
QList<QPair<QString, int>> coloured(const PageDocument& doc, int page) {
    QList<QPair<QString, int>> out;
    for (const PageText& t : doc.page(page).texts) out.append({t.text, t.colour});
    return out;
}

// A relative's dates keep their dash beside a date: the last column
// reaches the right margin, and where it is still too narrow for a date and
// its dash it takes the room from the name column, as far as the name's
// longest word leaves it (rows at 36 and 48 points that once left "-" on a
// line of its own).
TEST(ReportPrimitives, ARelativesDatesKeepTheirDashBesideADate) {
    testfamily::WorkFolder folder;
    const struct {
        int paper;
        int orientation;
        int size;
        const char* name;
        const char* dates;
        QStringList lines;
    } cases[] = {
        {paper::Letter, 0, 36, "Elizabeth Ng", "12 Oct 1976 - ", {"12 Oct 1976 -"}},
        {paper::Letter, 0, 36, "Elizabeth Ng", "10 Nov 1894 - 12 Sep 1983", {"10 Nov 1894 -", "12 Sep 1983"}},
        {paper::A4, 1, 48, "Smith-Jones-Ng-Hale", "6 Dec 1950 - ", {"6 Dec 1950 -"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dates);
        Report r(folder.family(), 4);
        r.doc.setPaperSize(c.paper);
        r.doc.setOrientation(c.orientation);
        r.doc.startDoc();
        r.doc.setFontSize(c.size);
        AddTableRow(r.doc, "18.", c.name, c.dates, 3);
        // The dates column is taken as the rightmost left edge on page 1, and every text starting
        // there is one of its lines; a trailing " - " is trimmed to " -" so that a dash ending a
        // line still matches.
        QList<PageText> texts = r.doc.page(1).texts;
        const double datesLeft =
            std::max_element(texts.begin(), texts.end(), [](const auto& a, const auto& b) {
                return a.topLeft.x() < b.topLeft.x();
            })->topLeft.x();
        QStringList lines;
        for (const PageText& t : texts)
            if (t.topLeft.x() == datesLeft) lines.append(t.text.trimmed());
        // A dash pushed onto a line of its own would show here as an extra "-" entry.
        EXPECT_EQ(lines, c.lines);
    }
}

// With three generations and GenIndent 500, each page begins with the key's numbers in red, blue
// and green, then " <- Gens." in colour 0. The first page gets it from startDoc and the second
// from newPage.
TEST(PageStart, TheGenerationKeyIsOnEveryPageWhileTheChartWalksAndRowsStartAtTheMargin) {
    testfamily::WorkFolder folder;
    Report r(folder.family(), 2);
    r.vars.NumGenerations = 3;
    r.vars.GenIndent = 500;
    r.items.formatOptions = {false, false, true, false, false, true};  // no heading
    r.vars.GenerationKeyFlag = 1;
    r.doc.startDoc();
    EXPECT_EQ(r.doc.currentX(), r.doc.marginLeft());
    r.doc.newPage();
    r.doc.endDoc();
    const QList<QPair<QString, int>> key = {
        {"1", rgb(255, 0, 0)}, {"2", rgb(0, 0, 255)}, {"3", rgb(0, 128, 0)}, {" <- Gens.", 0}};
    for (int page : {1, 2}) {
        SCOPED_TRACE(page);
        // The first four texts of each page are the key. texts[1], the key's "2", stands at the
        // 1440-twip margin plus GenIndent, which is 1940.
        EXPECT_EQ(coloured(r.doc, page).mid(0, 4), key);
        // Numbers stand GenIndent apart from the left margin.
        EXPECT_EQ(r.doc.page(page).texts[1].topLeft.x(), 1440 + 500);
    }
}

// sheetItems[22] and otherItems[3] tick page numbers for the data sheet and for other reports, and
// firstPageNumbers gives each its first number, 5 and 9. When both are ticked the second wins, and
// each later page counts on by one, so page 2 shows 6 or 10. With neither ticked, the footer is a
// single blank.
TEST(PageStart, FooterCarriesTheFirstPageNumberFromTheTickedItems) {
    struct Case {
        const char* what;
        bool dataSheetPages, otherPages;
        QString footerPage1, footerPage2;
    };
    const Case cases[] = {
        {"data-sheet page numbers", true, false, "||Page  5", "||Page  6"},
        {"other page numbers win", true, true, "||Page  9", "||Page  10"},
        {"no page numbers", false, false, " ", " "},
    };
    testfamily::WorkFolder folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Report r(folder.family(), 1);
        r.items.sheetItems[22] = c.dataSheetPages ? 1 : 0;
        r.items.otherItems[3] = c.otherPages ? 1 : 0;
        r.items.firstPageNumbers = {"5", "9"};
        r.doc.startDoc();
        // In every case the status and progress message report "Page  1" at the first page start,
        // whatever the footer shows.
        EXPECT_EQ(r.host.status[6], "Page  1");
        EXPECT_EQ(r.host.progressMessage, NL + "Page  1");
        r.doc.newPage();
        r.doc.endDoc();
        EXPECT_EQ(r.doc.page(1).footer, c.footerPage1);
        EXPECT_EQ(r.doc.page(2).footer, c.footerPage2);
    }
}

TEST(PageStart, HeadingSizeSwitchesAtTenThousandTwipsOfPageWidth) {
    testfamily::WorkFolder folder;
    // Widths of 10000 and 9999 straddle the switch: the heading is 14 points at 10000 twips and
    // over and 12 below it, bold either way.
    for (double width : {10000.0, 9999.0}) {
        SCOPED_TRACE(width);
        Report r(folder.family(), 6);
        // The page width is set through setUserPaperSize with paper 256, the height held at 16838
        // twips.
        r.doc.setPaperSize(256);
        r.doc.setUserPaperSize(width, 16838);
        r.items.otherItems[9] = 1;
        r.vars.fontOf(ReportType::TimeLine) = {"Arial", 10, false, false};
        r.doc.startDoc();
        const DocumentPage& p = r.doc.page(1);
        ASSERT_FALSE(p.texts.isEmpty());
        EXPECT_EQ(p.texts[0].text, "Family Event Time Line");
        const PageFont& f = r.doc.fonts()[p.texts[0].font];
        EXPECT_DOUBLE_EQ(f.size, width >= 10000 ? 14.0 : 12.0);
        EXPECT_TRUE(f.bold);
        // The column titles follow in the report's own size, bold.
        ASSERT_GE(p.texts.size(), 3);
        EXPECT_EQ(p.texts[p.texts.size() - 2].text, "Date");
        EXPECT_EQ(p.texts.last().text, "Event");
        EXPECT_DOUBLE_EQ(r.doc.fonts()[p.texts.last().font].size, 10.0);
    }
}

// "Event" stands over the column the events begin in, at any size: the
// blanks of one title line put it there at one size only.
TEST(PageStart, TheTimeLinesEventTitleStandsOverItsColumn) {
    testfamily::WorkFolder folder;
    for (int size : {10, 24}) {
        SCOPED_TRACE(size);
        Report r(folder.family(), 6);
        r.doc.setPaperSize(11);  // A5
        r.vars.fontOf(ReportType::TimeLine) = {"Arial", size, false, false};
        UseReportFont(r.doc, r.vars.fontOf(ReportType::TimeLine));
        r.doc.startDoc();
        const DocumentPage& p = r.doc.page(1);
        ASSERT_FALSE(p.texts.isEmpty());
        EXPECT_EQ(p.texts.last().text, "Event");
        // A separate document with the same paper and font measures the column afresh, so the
        // check does not rest on r.doc's state after its title block.
        PageDocument measure;
        measure.setPaperSize(11);
        UseReportFont(measure, r.vars.fontOf(ReportType::TimeLine));
        EXPECT_DOUBLE_EQ(p.texts.last().topLeft.x(), TimeLineEventColumn(measure));
    }
}

// A list's or the time line's title is never cut short for the date beside
// it: where the two do not fit one line, the date goes below the title.
TEST(PageStart, AListsTitleStaysWholeAndTheDateGoesBelowIt) {
    InitMessages();
    sysclock::setFixedNow(QDateTime(QDate(2026, 12, 16), QTime(12, 0)));
    testfamily::WorkFolder folder;
    struct Case {
        ReportType report;
        QString title;
    };
    // The family-names list's title is built from the field name in Msg, so it follows the loaded
    // messages.
    const Case cases[] = {
        {ReportType::TimeLine, "Family Event Time Line"},
        {ReportType::AllPeopleList, "List of All Recorded People"},
        {ReportType::FamilyNamesList, "List of Recorded " + Msg[msg::FamilyNameField] + "s"}};
    // Each title is tried on A5 and A4 at 10, 24 and 36 points, where the title and the date may
    // or may not share a line.
    for (const Case& c : cases)
        for (int paper : {11, paper::A4})  // A5, A4
            for (int size : {10, 24, 36}) {
                SCOPED_TRACE(c.title.toStdString() + " on paper " + std::to_string(paper) + " at " +
                             std::to_string(size));
                Report r(folder.family(), ReportNumber(c.report));
                startDatedTitle(r, c.report, paper, 0, size);
                const DocumentPage& p = r.doc.page(1);
                // The heading is what stands above its rule.
                double rule = p.height;
                for (const PageLine& l : p.lines)
                    if (l.from.y() == l.to.y() && l.from.y() < p.height / 2)
                        rule = std::min(rule, l.from.y());
                QStringList heading;
                for (const PageText& t : p.texts)
                    if (t.topLeft.y() < rule) heading.append(t.text);
                // Joining the heading's texts and closing up blanks must give the whole title
                // followed by the printed date, wherever the lines break, so no word of the title
                // may be lost.
                EXPECT_EQ(heading.join(' ').simplified(),
                          c.title + " " + Msg[msg::PrintedPrefix] + "16 Dec 2026");
                EXPECT_EQ(testreport::overlappingTexts(r.doc, 1), QStringList());
            }
    sysclock::clearFixedNow();
}

// The printing date of a list's title block is never torn: where
// "Printed: 16 Dec 2026" does not fit a line, it breaks after "Printed:",
// the date whole on the line below, wherever a line holds the date.
TEST(PageStart, TheTitleBlocksDateBreaksAfterItsPrefixAndStaysWhole) {
    InitMessages();
    sysclock::setFixedNow(QDateTime(QDate(2026, 12, 16), QTime(12, 0)));
    testfamily::WorkFolder folder;
    constexpr int EnvelopeB6 = 35, A5 = 11;
    // Three lists on three papers at three large sizes, where "Printed: 16 Dec 2026" may not fit
    // on one line.
    for (ReportType report :
         {ReportType::AllPeopleList, ReportType::FamilyNameList, ReportType::FamilyNamesList})
        for (int paper : {EnvelopeB6, A5, paper::A4})
            for (int size : {24, 36, 48}) {
                SCOPED_TRACE(DescribeReport(report).section + std::string(" on paper ") +
                             std::to_string(paper) + " at " + std::to_string(size));
                Report r(folder.family(), ReportNumber(report));
                startDatedTitle(r, report, paper, 0, size);
                const DocumentPage& p = r.doc.page(1);
                QStringList dateLines;
                for (const PageText& t : p.texts)
                    if (t.text.contains("Printed") || t.text.contains("Dec") || t.text.contains("2026"))
                        dateLines.append(t.text.trimmed());
                PageDocument measure;
                // The date is measured in the report's font made bold, and the check applies only
                // where the date alone fits between the margins; on a narrower line nothing is
                // expected.
                UseReportFont(measure, {"Arial", size, true, false});
                if (measure.textWidth("16 Dec 2026") <= p.width - r.doc.marginLeft() - r.doc.marginRight()) {
                    // Either the prefix and the date share one line, or the trimmed prefix stands
                    // alone with the whole date below it; any other split fails.
                    EXPECT_TRUE(dateLines == QStringList({Msg[msg::PrintedPrefix] + "16 Dec 2026"}) ||
                                dateLines == QStringList({Msg[msg::PrintedPrefix].trimmed(), "16 Dec 2026"}))
                        << dateLines.join(" / ").toStdString();
                }
            }
    sysclock::clearFixedNow();
}

// A title and the date beside it stand at least a blank of the title's
// font apart, so that they never read as one ("Line Printed:" at 36 points
// on Letter stood 245 twips apart, less than the 50-point title's blank).
TEST(PageStart, ATitleAndTheDateBesideItStandABlankApart) {
    InitMessages();
    sysclock::setFixedNow(QDateTime(QDate(2026, 12, 16), QTime(12, 0)));
    testfamily::WorkFolder folder;
    for (ReportType report : {ReportType::TimeLine, ReportType::AllPeopleList, ReportType::FamilyNamesList})
        for (int paper : {paper::Letter, paper::A4})
            for (int orientation : {0, 1})
                for (int size : {14, 24, 36, 48}) {
                    SCOPED_TRACE(DescribeReport(report).section + std::string(" on paper ") +
                                 std::to_string(paper) + " at " + std::to_string(size));
                    Report r(folder.family(), ReportNumber(report));
                    startDatedTitle(r, report, paper, orientation, size);
                    const DocumentPage& p = r.doc.page(1);
                    // Each date text is paired with every text to its left whose top lies within
                    // one line height of the date's, taken as the title on that line.
                    for (const PageText& date : p.texts) {
                        if (!date.text.startsWith(Msg[msg::PrintedPrefix])) continue;
                        for (const PageText& title : p.texts) {
                            if (title.topLeft.x() >= date.topLeft.x() ||
                                std::abs(title.topLeft.y() - date.topLeft.y()) > r.doc.lineHeight())
                                continue;
                            // The title's own font is rebuilt in a fresh document, so its width
                            // and its blank are measured as they were drawn.
                            PageDocument measure;
                            const PageFont& f = r.doc.fonts()[title.font];
                            UseReportFont(measure, {f.name, int(f.size), f.bold, f.italic});
                            // The size is set again as a double, since the font record takes an
                            // int and a fractional size would otherwise be cut.
                            measure.setFontSize(f.size);
                            // The gap from the end of the title to the start of the date must be
                            // at least one blank wide in the title's font.
                            EXPECT_GE(date.topLeft.x() - title.topLeft.x() - measure.textWidth(title.text),
                                      measure.textWidth(" "))
                                << title.text.toStdString();
                        }
                    }
                }
    sysclock::clearFixedNow();
}

// The header names the partner first and then the selected person; the trailing blank in
// GivenNames leaves a single blank before SMITH.
TEST(PageStart, FamilyFormHeaderNamesThePartnerThenTheSelectedPerson) {
    sysclock::setFixedNow(QDateTime(QDate(2026, 3, 7), QTime(12, 0)));
    testfamily::WorkFolder folder;
    OpenFamily& family = folder.family();
    Report r(family, 8);
    r.vars.couple.partnerName = "Mary JONES";
    r.vars.couple.partner = 2;
    family.selected.GivenNames = "John ";
    family.selected.FamName = "SMITH";
    r.doc.startDoc();
    EXPECT_EQ(r.doc.header(), "Family of Mary JONES and John SMITH");
    // Once otherItems[2] is ticked, the next page start, here newPage, adds "||Date 7 Mar 2026 "
    // from the fixed clock.
    r.items.otherItems[2] = 1;
    r.doc.newPage();
    EXPECT_EQ(r.doc.header(), "Family of Mary JONES and John SMITH||Date 7 Mar 2026 ");
}

TEST(PageStart, FamilyFormHeaderWithoutAPartnerNamesThePersonAlone) {
    testfamily::WorkFolder folder;
    OpenFamily& family = folder.family();
    Report r(family, 8);
    // An empty partner name with partner 0 leaves the header naming the person alone.
    r.vars.couple.partnerName = "";
    r.vars.couple.partner = 0;
    family.selected.GivenNames = "John ";
    family.selected.FamName = "SMITH";
    r.doc.startDoc();
    EXPECT_EQ(r.doc.header(), "Family of John SMITH");
}

TEST(PageStart, ItalicIsBackAfterThePageStartAndThePenIsThin) {
    testfamily::WorkFolder folder;
    Report r(folder.family(), 3);
    r.items.otherItems[9] = 1;
    // Italic is set before startDoc, so the check shows that italic is still on after the page
    // start and that the pen width is 0.
    r.doc.setFontItalic(true);
    r.doc.startDoc();
    EXPECT_TRUE(r.doc.fontItalic());
    EXPECT_EQ(r.doc.penWidth(), 0);
    // The pedigree chart's bottom rule: 20 twips wide, margin to margin.
    const QList<PageLine>& lines = r.doc.page(1).lines;
    ASSERT_GE(lines.size(), 2);
    EXPECT_EQ(lines.last().width, 20);
    EXPECT_EQ(lines.last().from.x(), 1440);
    EXPECT_EQ(lines.last().to.x(), r.doc.pageWidth() - 1440);
}

// A long name beside the date: on narrow and wide pages and at every usual
// size, the title keeps clear of the date and of the right margin.
TEST(PageStart, ALongNameInTheChartsHeadingsKeepsClearOfTheDate) {
    InitMessages();
    sysclock::setFixedNow(QDateTime(QDate(2026, 12, 14), QTime(12, 0)));
    testfamily::WorkFolder folder;
    OpenFamily& family = folder.family();
    // Person 1 has long given names and person 2 a long family name, so either part of the name
    // may push the title toward the date.
    testfamily::write(family,
                      {{1, "Bartholomew Alexander Maximil", "Huddleston-Smythe", "M"},
                       {2, "Bartholomew", "Huddleston-Smythe-Fortescue-Wolverhampton", "M"}},
                      {});
    struct Case {
        int report;
        int person;
        int orientation;
        int size;
    };
    QList<Case> cases;
    // Both charts, both people, both orientations and three sizes make 24 cases.
    for (int report : {2, 3})
        for (int person : {1, 2})
            for (int orientation : {0, 1})
                for (int size : {8, 10, 12}) cases.append({report, person, orientation, size});
    for (const Case& c : cases) {
        SCOPED_TRACE(QString("report %1, person %2, orientation %3, %4 pt")
                         .arg(c.report)
                         .arg(c.person)
                         .arg(c.orientation)
                         .arg(c.size)
                         .toStdString());
        // The selected person is read back from disk for each case, so the title is built from the
        // record as written.
        family.selected = testfamily::personOnDisk(family, c.person);
        Report r(family, c.report);
        r.doc.setOrientation(c.orientation);
        // With otherItems[2] and [9] ticked, the heading must carry the fixed date, as the
        // assertion below checks.
        r.items.otherItems[2] = 1;
        r.items.otherItems[9] = 1;
        // Both charts' fonts are set to the case's size, so either report number draws in it.
        r.vars.fontOf(ReportType::DescendantsChart) =
            r.vars.fontOf(ReportType::PedigreeChart) = {"Arial", c.size, false, false};
        r.doc.startDoc();
        QStringList heading;
        for (const PageText& t : r.doc.page(1).texts) heading.append(t.text);
        ASSERT_TRUE(heading.contains(Msg[msg::PrintedPrefix] + "14 Dec 2026"))
            << heading.join('|').toStdString();
        // The first text is the title: its prefix and at least the start of the family name,
        // "Huddle", must be there and not cut away for the date.
        EXPECT_TRUE(heading[0].startsWith(c.report == 2 ? "Descendants of " : "Pedigree of "));
        EXPECT_TRUE(heading[0].contains("Huddle"));
        EXPECT_EQ(testreport::overlappingTexts(r.doc, 1), QStringList());
        for (const testreport::TextBody& t : testreport::textBodies(r.doc, 1))
            EXPECT_LE(t.box.right(), r.doc.pageWidth() - r.doc.marginRight() + 1) << t.text.toStdString();
    }
}

// On a paper too narrow for the title and the date on one line, the title
// keeps the start of the person's name: the date goes below it rather than
// leave the title its prefix alone; every text of the block on the paper.
TEST(PageStart, AChartTitleKeepsTheStartOfTheName) {
    InitMessages();
    sysclock::setFixedNow(QDateTime(QDate(2026, 12, 14), QTime(12, 0)));
    testfamily::WorkFolder folder;
    OpenFamily& family = folder.family();
    testfamily::write(family,
                      {{1, "Harold", "Smith", "M"},
                       {2, "Bartholomew Alexander Maximil", "Huddleston-Smythe-Fortescue", "M"}},
                      {});
    const int envelopeB6 = 35;
    for (int report : {2, 3})
        for (int person : {1, 2})
            for (int size : {6, 8, 10})
                for (const bool dated : {true, false}) {
                    SCOPED_TRACE(QString("report %1, person %2, %3 pt%4")
                                     .arg(report)
                                     .arg(person)
                                     .arg(size)
                                     .arg(dated ? ", dated" : "")
                                     .toStdString());
                    family.selected = testfamily::personOnDisk(family, person);
                    Report r(family, report);
                    r.doc.setPaperSize(envelopeB6);
                    r.doc.setOrientation(0);
                    // The date is switched on and off across the cases, so the title is checked
                    // both with the date competing for its line and without it.
                    r.items.otherItems[2] = dated ? 1 : 0;
                    r.items.otherItems[9] = 1;
                    r.items.formatOptions[0] = true;
                    r.vars.fontOf(ReportType::DescendantsChart) =
                        r.vars.fontOf(ReportType::PedigreeChart) = {"Arial", size, false, false};
                    r.doc.startDoc();
                    const QString prefix = report == 2 ? "Descendants of " : "Pedigree of ";
                    QStringList titles;
                    for (const PageText& t : r.doc.page(1).texts)
                        if (t.text.startsWith(prefix.trimmed())) titles.append(t.text);
                    // Exactly one title text must start with the prefix, and the name after the
                    // full prefix must begin with a letter, so a title left as its prefix alone
                    // fails.
                    ASSERT_EQ(titles.size(), 1);
                    const QString name = titles[0].mid(prefix.size());
                    EXPECT_TRUE(titles[0].startsWith(prefix) && !name.isEmpty() && name.at(0).isLetter())
                        << titles[0].toStdString();
                    EXPECT_EQ(testreport::overlappingTexts(r.doc, 1), QStringList());
                    for (const testreport::TextBody& t : testreport::textBodies(r.doc, 1)) {
                        // No text may rise above the top of the page or pass the right margin,
                        // each allowed one twip over.
                        EXPECT_GE(t.box.top(), -1) << t.text.toStdString();
                        EXPECT_LE(t.box.right(), r.doc.pageWidth() - r.doc.marginRight() + 1)
                            << t.text.toStdString();
                    }
                }
}

}  // namespace
