#include <gtest/gtest.h>

#include <initializer_list>

#include <QFontMetricsF>
#include <QRegularExpression>

#include "database/dates.h"
#include "database/records.h"
#include "gedcom/geddates.h"
#include "pagecheck/pagecheck.h"
#include "pagecheck/pagerules.h"
#include "platform/core/clock.h"

#include "platform/print/pagedocument.h"
#include "platform/print/pagerenderer.h"
#include "platform/print/printfonts.h"

// The page rules themselves: pages placed by hand, each breaking one rule,
// are each reported for that rule; pages that keep them all are not.
namespace pagerulestest {

using pagecheck::PageReading;
using pagecheck::Rule;

constexpr int A5 = 11;

struct Placed {
    double x;
    double y;
    QString text;
};

// Pages of an A5 document with margins of 1440 twips, in Arial 12, each
// placed text by text: first what the page start drew, then the body.
class HandPages {
public:
    HandPages() {
        doc.setPaperSize(A5);
        doc.setOrientation(0);
        for (auto set : {&PageDocument::setMarginLeft, &PageDocument::setMarginRight,
                         &PageDocument::setMarginTop, &PageDocument::setMarginBottom})
            (doc.*set)(1440);
        doc.setFontName("Arial");
        doc.setFontSize(12);
        reading.words = pagecheck::wordsOf({"Family Event Time Line Page Birth of Bartholomew Smith Grace Li",
                                            "Oyelaran-Whitcombe CHILDREN: 12 Aug 2001 #3, Occupation: Nurse",
                                            "Married on 2001. Born ABT 44 B.C. ABT 42 BC"});
        reading.headings = {"CHILDREN:"};
    }
    void page(std::initializer_list<Placed> frame, std::initializer_list<Placed> body) {
        if (doc.pageCount() == 0)
            doc.startDoc();
        else
            doc.newPage();
        for (const Placed& t : frame) place(t);
        reading.frameTexts[doc.pageCount()] = doc.page(doc.pageCount()).texts.size();
        for (const Placed& t : body) place(t);
    }
    // A text where no margin lets the document put it: the margins are
    // back as they were before the page closes.
    void placeAnywhere(const Placed& t) {
        doc.setMarginRight(0);
        doc.setMarginBottom(0);
        place(t);
        doc.setMarginRight(1440);
        doc.setMarginBottom(1440);
    }
    QList<Rule> rulesBroken() {
        if (doc.isOpen()) doc.endDoc();
        QList<Rule> rules;
        for (const pagecheck::RuleBreak& b : pagecheck::checkPages(doc, reading)) {
            if (!rules.contains(b.rule)) rules.append(b.rule);
            texts.append(pagecheck::ruleName(b.rule) + ": " + b.text);
        }
        return rules;
    }

    PageDocument doc;
    PageReading reading;
    QStringList texts;

private:
    void place(const Placed& t) {
        doc.setCurrentX(t.x);
        doc.setCurrentY(t.y);
        doc.printText(t.text);
    }
};

// The page start of every page: the title at the top margin's middle.
const Placed kTitle{1440, 600, "Family Event Time Line"};

TEST(PageRules, PagesThatKeepEveryRuleBreakNone) {
    HandPages pages;
    pages.page({kTitle},
               {{1440, 1440, "Birth of Bartholomew"}, {1440, 1800, "Oyelaran-"}, {1440, 2100, "Whitcombe"}});
    pages.page({kTitle}, {{1440, 1440, "12 Aug 2001"}, {1440, 1800, "Grace Li"}});
    EXPECT_EQ(pages.rulesBroken(), QList<Rule>()) << pages.texts.join("\n").toStdString();
}

TEST(PageRules, EachBrokenRuleIsReported) {
    const struct {
        const char* what;
        Rule rule;
        std::function<void(HandPages&)> make;
    } cases[] = {
        {"a page of the page start alone", Rule::BlankPage,
         [](HandPages& p) {
             p.page({kTitle}, {{1440, 1440, "Grace Li"}});
             p.page({kTitle}, {});
         }},
        {"a word cut in a column it fits", Rule::WordCut,
         [](HandPages& p) {
             p.page({kTitle}, {{1440, 1440, "Birth of Bartholome.."}, {5000, 1440, "Smith"}});
         }},
        {"a word the time line cuts where it would refuse", Rule::WordCut,
         [](HandPages& p) {
             p.reading.cutsNoWord = true;
             p.reading.names = {{"Maximilianbartholomewjeremiahs", "Smith"}};
             p.page({kTitle}, {{6000, 1440, "Birth of"}, {6000, 1800, "Maximi.."}, {6000, 2100, "Smith"}});
         }},
        {"\"..\" alone", Rule::WordCut,
         [](HandPages& p) {
             p.page({kTitle}, {{1440, 1440, "Grace"}, {1440, 1800, ".."}});
         }},
        {"a title cut for its date though it fits a line of its own", Rule::WordCut,
         [](HandPages& p) {
             p.reading.wholeFrameTexts = {kTitle.text};
             p.page({{1440, 600, "Family Event Time.."}, {4000, 600, "16 Dec 2026"}},
                    {{1440, 1440, "Grace Li"}});
         }},
        {"a name fitted to its line cut though the line holds it", Rule::WordCut,
         [](HandPages& p) {
             p.reading.namesFittedToOneLine = true;
             p.reading.wholeTexts = {"Grace Smith"};
             p.page({kTitle}, {{1440, 1440, "Grace Sm.."}, {4400, 1440, "Li"}});
         }},
        {"\"..\" for what had no room in a line", Rule::WordCut,
         [](HandPages& p) {
             p.page({kTitle}, {{1440, 1440, "Married on"}, {1440, 1800, ".. Grace"}});
         }},
        {"a piece of a word", Rule::WordBroken,
         [](HandPages& p) {
             p.page({kTitle}, {{1440, 1440, "Bartho"}, {1440, 1800, "lomew"}});
         }},
        {"a heading that ends its page", Rule::HeadingEndsPage,
         [](HandPages& p) {
             p.page({kTitle}, {{1440, 1440, "Grace Li"}, {1440, 1800, "CHILDREN:"}});
             p.page({kTitle}, {{1440, 1440, "Bartholomew Smith"}});
         }},
        {"the year of a date on the page after", Rule::LineTorn,
         [](HandPages& p) {
             p.page({kTitle}, {{1440, 1440, "Grace Li"}, {1440, 1800, "12 Aug"}});
             p.page({kTitle}, {{1440, 1440, "2001"}, {1440, 1800, "Bartholomew Smith"}});
         }},
        {"the rest of a date its column breaks over three lines on the page after", Rule::LineTorn,
         [](HandPages& p) {
             // A column at the right margin that holds "2001" but not "Aug 2001".
             const double narrow = p.doc.pageWidth() - 1440 - p.doc.textWidth("2001") - 5;
             p.page({kTitle}, {{1440, 1440, "Grace Li"}, {narrow, 1440, "12"}});
             p.page({kTitle},
                    {{narrow, 1440, "Aug"}, {narrow, 1800, "2001"}, {1440, 2100, "Bartholomew Smith"}});
         }},
        {"a lone \"-\" opening a page", Rule::LineTorn,
         [](HandPages& p) {
             p.page({kTitle}, {{1440, 1440, "12 Aug 2001"}});
             p.page({kTitle}, {{1440, 1440, "-"}, {1440, 1800, "Grace Li"}});
         }},
        {"a time line page that opens without a date", Rule::LineTorn,
         [](HandPages& p) {
             p.reading.pagesOpenWithADate = true;
             p.page({kTitle}, {{1440, 1440, "12 Aug 2001"}});
             p.page({kTitle}, {{1440, 1440, "Bartholomew Smith"}});
         }},
        {"an entry split though it fits a page", Rule::GroupSplit,
         [](HandPages& p) {
             p.reading.entries.append({"#3, Li, Grace", PageFont{"Arial", 12, false, false}});
             p.page({kTitle}, {{1440, 1440, "Bartholomew"}, {1440, 1800, "#3, Li,"}});
             p.page({kTitle}, {{1440, 1440, "Grace"}, {1440, 1800, "Smith"}});
         }},
        {"a text in the side margin", Rule::OffPaper,
         [](HandPages& p) {
             p.page({kTitle}, {{1440, 1440, "Grace"}});
             p.placeAnywhere({p.doc.pageWidth() - 1000, 1440, "Li"});
         }},
        {"a text below the bottom margin", Rule::OffPaper,
         [](HandPages& p) {
             p.page({kTitle}, {{1440, 1440, "Grace"}});
             p.placeAnywhere({1440, p.doc.pageHeight() - 1000, "Li"});
         }},
        {"a line off the paper's edge", Rule::OffPaper,
         [](HandPages& p) {
             p.page({kTitle}, {{1440, 1440, "Grace"}});
             p.doc.setPenWidth(20);
             p.doc.drawLine(1440, p.doc.pageHeight() - 5, 5000, p.doc.pageHeight() - 5);
         }},
        {"a text off the paper's top edge", Rule::OffPaper,
         [](HandPages& p) {
             p.page({{1440, -100, "Family Event Time Line"}}, {{1440, 1440, "Grace"}});
         }},
        {"a text over another", Rule::Overlap,
         [](HandPages& p) {
             p.page({kTitle}, {{1440, 1440, "Grace"}, {1500, 1450, "Smith"}});
         }},
        {"a date torn over two lines, though a line holds it", Rule::LineTorn,
         [](HandPages& p) {
             p.page({kTitle}, {{1440, 1440, "Born on 12 Aug"}, {1440, 1440 + p.doc.lineHeight(), "2001"}});
         }},
        {"a date with nothing beside it torn, though the line to the margin holds it", Rule::LineTorn,
         [](HandPages& p) {
             p.page({kTitle}, {{2140, 1440, "Married on"},
                               {2140, 1440 + p.doc.lineHeight(), "12 Aug"},
                               {2140, 1440 + 2 * p.doc.lineHeight(), "2001."}});
         }},
        {"a date in a form the GEDCOM import keeps torn", Rule::LineTorn,
         [](HandPages& p) {
             p.page({kTitle}, {{1440, 1440, "Born ABT 44"}, {1440, 1440 + p.doc.lineHeight(), "B.C."}});
         }},
        {"the title block's date torn below its title", Rule::LineTorn,
         [](HandPages& p) {
             const double right = p.doc.pageWidth() - 1440;
             p.page(
                 {{1440, 200, "Family Event Time Line"},
                  {right - p.doc.textWidth("Printed: 16 Dec"), 200 + p.doc.lineHeight(), "Printed: 16 Dec"},
                  {right - p.doc.textWidth("2026"), 200 + 2 * p.doc.lineHeight(), "2026"}},
                 {{1440, 1440, "Grace Li"}});
         }},
        {"a lone \"-\" below a date its line has room for", Rule::LineTorn,
         [](HandPages& p) {
             p.page(
                 {kTitle},
                 {{1440, 1440, "12 Aug 2001"}, {1440, 1440 + p.doc.lineHeight(), "- "}, {5000, 1440, "Li"}});
         }},
        {"a cut name against the next column", Rule::RunTogether,
         [](HandPages& p) {
             p.page({kTitle},
                    {{1440, 1440, "Thadd.."}, {1440 + p.doc.textWidth("Thadd..") + 20, 1440, "12 Aug"}});
         }},
        {"a rule through a text", Rule::OverRule,
         [](HandPages& p) {
             p.page({kTitle}, {{1440, 1440, "Grace Li"}});
             p.doc.drawLine(1440, 1440 + p.doc.lineHeight() / 2, 5000, 1440 + p.doc.lineHeight() / 2);
         }},
        {"a rule through the page number", Rule::OverRule,
         [](HandPages& p) {
             p.page({kTitle}, {{1440, 1440, "Grace Li"}});
             p.doc.setFooter("||Page  1");
             // The footer's place as the page will be when it closes.
             DocumentPage closed = p.doc.page(1);
             closed.footer = p.doc.footer();
             closed.marginLeft = closed.marginRight = closed.marginTop = closed.marginBottom = 1440;
             closed.headerFont = {"Arial", 10, false, false};
             const double y = pagerender::footerRect(closed).center().y();
             p.doc.drawLine(1440, y, p.doc.pageWidth() - 1440, y);
         }},
        {"a page without its number", Rule::PageNumber,
         [](HandPages& p) {
             p.reading.firstPageNumber = 1;
             p.page({kTitle}, {{1440, 1440, "Grace Li"}});
             p.doc.setFooter("||Page  1");
             p.page({kTitle}, {{1440, 1440, "Bartholomew Smith"}});
             p.doc.setFooter(" ");
         }},
        {"pages out of order", Rule::PageNumber,
         [](HandPages& p) {
             p.reading.firstPageNumber = 5;
             p.page({kTitle}, {{1440, 1440, "Grace Li"}});
             p.doc.setFooter("||Page  5");
             p.page({kTitle}, {{1440, 1440, "Bartholomew Smith"}});
             p.doc.setFooter("||Page  7");
         }},
        {"a page with two numbers", Rule::PageNumber,
         [](HandPages& p) {
             p.reading.firstPageNumber = 1;
             p.page({kTitle, {1440, 1100, "Page 1"}}, {{1440, 1440, "Grace Li"}});
             p.doc.setFooter("||Page  1");
         }},
        {"a person of the list left out", Rule::EntryMissing,
         [](HandPages& p) {
             p.reading.numberedOnce = {"#3,", "#4,"};
             p.page({kTitle}, {{1440, 1440, "#3, Li, Grace"}});
         }},
        {"a person of the list printed twice", Rule::EntryTwice,
         [](HandPages& p) {
             p.reading.numberedOnce = {"#3,"};
             p.page({kTitle}, {{1440, 1440, "#3, Li, Grace"}});
             p.page({kTitle}, {{1440, 1440, "#3, Li, Grace"}});
         }},
        {"a family name left out", Rule::EntryMissing,
         [](HandPages& p) {
             p.reading.textsOnce = {"Smith", "Li"};
             p.page({kTitle}, {{1440, 1440, "Smith"}});
         }},
        {"a family name printed twice, once cut short", Rule::EntryTwice,
         [](HandPages& p) {
             p.reading.textsOnce = {"Smith", "Li"};
             p.page({kTitle}, {{1440, 1440, "Smith"}, {4000, 1440, "Li"}, {1440, 1800, "Smi.."}});
         }},
    };
    for (const auto& c : cases) {
        HandPages pages;
        c.make(pages);
        const QList<Rule> rules = pages.rulesBroken();
        EXPECT_TRUE(rules.contains(c.rule)) << c.what << " gives: " << pages.texts.join("\n").toStdString();
    }
}

// What the newer rules allow: a date wider than its line broken at its
// blanks; a text standing on a rule, its
// descenders over it; texts a blank apart; pages numbered in order, each
// once; every person and family name once, a name cut short counting for
// the one it stands for.
TEST(PageRules, AnEraWithItsFullStopIsAWord) {
    HandPages pages;
    pages.page({kTitle}, {{1440, 1440, "Born ABT 42 BC."}, {1440, 2000, "Grace Li"}});
    EXPECT_EQ(pages.rulesBroken(), QList<Rule>()) << pages.texts.join("\n").toStdString();
}

// A page that ends with a number, a whole date or an era and one that
// opens with a date hold no torn date: the number stands in another column,
// the date and the era end dates of their own, though the words of the two
// pages read on as one date ("12 Aug 2001", "17 Jun 1935 TO 1866",
// "C. Jun 1866").
TEST(PageRules, DatesOnEitherSideOfAPageBreakAreTwoDates) {
    HandPages pages;
    pages.reading.words.unite(pagecheck::wordsOf({"1894 - 17 Jun 1935", "TO 1866 - 26 May 1889", "80 B.C."}));
    pages.page({kTitle}, {{4000, 1440, "12 Aug 2001"}, {1440, 1800, "Grace Li 12"}});
    pages.page({kTitle}, {{4000, 1440, "Aug 2001"}, {1440, 1800, "1894 - 17 Jun 1935"}});
    pages.page({kTitle}, {{1440, 1440, "TO 1866 - 26 May 1889"}, {1440, 1800, "80 B.C."}});
    pages.page({kTitle}, {{1440, 1440, "Jun 1866"}, {1440, 1800, "Grace Li"}});
    EXPECT_EQ(pages.rulesBroken(), QList<Rule>()) << pages.texts.join("\n").toStdString();
}

TEST(PageRules, WhatTheRulesAllowBreaksNone) {
    HandPages pages;
    pages.reading.firstPageNumber = 3;
    pages.reading.numberedOnce = {"#3,", "#12,"};
    pages.reading.textsOnce = {"Oyelaran-Whitcombe", "Li"};
    pages.reading.words.unite(pagecheck::wordsOf({"#3, Li, Grace", "#12, Oyelaran-Whitcombe, Bartholomew"}));
    const double h = pages.doc.lineHeight();
    const double narrow = pages.doc.pageWidth() - 1440 - pages.doc.textWidth("12 Aug 200");
    pages.page({kTitle}, {{narrow, 1440, "12 Aug"},
                          {narrow, 1440 + h, "2001 -"},
                          {1440, 1440 + 4 * h, "#3, Li, Grace"},
                          {1440, 1440 + 5 * h, "Grace"},
                          {1440 + pages.doc.textWidth("Grace "), 1440 + 5 * h, "Li"}});
    pages.doc.setFooter("||Page  3");
    // A line where the text's letters end: its descenders cross it.
    const double base = 1440 + QFontMetricsF(printfonts::twipsFont({"Arial", 12, false, false},
                                                                   printfonts::measuringDevice()),
                                             printfonts::measuringDevice())
                                   .ascent();
    pages.page({kTitle},
               {{1440, 1440, "#12, Oyelaran-Whitcombe, Bartholomew"}, {1440, 2800, "Oyelaran-Whi.."}});
    pages.doc.drawLine(1440, base + 1, 5000, base + 1);
    pages.doc.setFooter("||Page  4");
    EXPECT_EQ(pages.rulesBroken(), QList<Rule>()) << pages.texts.join("\n").toStdString();
}

// A word cut in a table's column is judged by what stands beside its own
// row: the first line of the next row, begun by a number further left, and
// its wider column say nothing of it.
TEST(PageRules, ACutWordIsJudgedByItsOwnRowsColumn) {
    HandPages pages;
    pages.reading.words.unite(pagecheck::wordsOf({"Dijkstra Anne 25. Abt 1978"}));
    const double h = pages.doc.lineHeight();
    const double column = 2641;
    pages.page({kTitle}, {{column, 1440, "Dijkst.."},
                          {1440, 1440 + h, "25."},
                          {column, 1440 + h, "Anne"},
                          {column + pages.doc.textWidth("Dijkstra") * 2, 1440 + h, "Abt 1978"}});
    EXPECT_EQ(pages.rulesBroken(), QList<Rule>()) << pages.texts.join("\n").toStdString();
}

// A word cut in a column that lacks a fraction of a twip for it whole, a
// blank kept before the next column, is cut where it must be.
TEST(PageRules, AWordAFractionTooWideForItsColumnMayBeCut) {
    HandPages pages;
    pages.reading.words.unite(pagecheck::wordsOf({"Philippa 1922"}));
    const double next = 1440 + pages.doc.textWidth("Philippa") + pages.doc.textWidth(" ") - 0.5;
    pages.page({kTitle}, {{1440, 1440, "Philip.."}, {next, 1440, "1922"}});
    EXPECT_EQ(pages.rulesBroken(), QList<Rule>()) << pages.texts.join("\n").toStdString();
}

// A word cut short that may stand for a heading or for another word (a
// name "Marie-" cut to "Mar.." beside the heading "Marriage:") is no
// heading: a page may end with it.
TEST(PageRules, ACutWordThatMayBeANameIsNoHeading) {
    HandPages pages;
    pages.reading.headings.append("Marriage:");
    pages.reading.words.unite(pagecheck::wordsOf({"Anne-Marie-Louise Marriage: 26."}));
    pages.page({kTitle}, {{1440, 1440, "26."}, {2000, 1440, "Ann.."}, {2000, 1800, "Mar.."}});
    pages.page({kTitle}, {{2000, 1440, "Loui.."}});
    EXPECT_EQ(pages.rulesBroken(), QList<Rule>()) << pages.texts.join("\n").toStdString();
}

// The rest of the page from `from` down filled with an event's lines in the
// event column.
void fillWithEvent(HandPages& pages, double from) {
    const double h = pages.doc.lineHeight();
    for (double y = from; y + h <= pages.doc.pageHeight() - 1440; y += h) {
        pages.doc.setCurrentX(4000);
        pages.doc.setCurrentY(y);
        pages.doc.printText("Bartholomew");
    }
}

// A time line's event taller than a page goes on from the page before
// without its date: it begins where it stands.
TEST(PageRules, AnEventTallerThanAPageGoesOnWithoutItsDate) {
    HandPages pages;
    pages.reading.pagesOpenWithADate = true;
    pages.reading.words.unite(pagecheck::wordsOf({"Marriage of Bartholomew Smith and Grace Li 12 Aug 2001"}));
    const double h = pages.doc.lineHeight();
    pages.page({kTitle}, {{1440, 1440, "12 Aug 2001"}, {4000, 1440, "Marriage of"}});
    fillWithEvent(pages, 1440 + h);
    pages.page(
        {kTitle},
        {{4000, 1440, "Smith and"}, {4000, 1440 + h, "Grace Li"}, {1440, 1440 + 2 * h, "12 Aug 2001"}});
    EXPECT_EQ(pages.rulesBroken(), QList<Rule>()) << pages.texts.join("\n").toStdString();
}

// An event that fills a whole page without a date goes on from further
// back: it may go on to the next page without its date too.
TEST(PageRules, AnEventOverThreePagesGoesOnWithoutItsDate) {
    HandPages pages;
    pages.reading.pagesOpenWithADate = true;
    pages.reading.words.unite(pagecheck::wordsOf({"Marriage of Bartholomew Smith and Grace Li 12 Aug 2001"}));
    const double h = pages.doc.lineHeight();
    pages.page({kTitle}, {{1440, 1440, "12 Aug 2001"}, {4000, 1440, "Marriage of"}});
    fillWithEvent(pages, 1440 + h);
    pages.page({kTitle}, {});
    fillWithEvent(pages, 1440);
    pages.page({kTitle}, {{4000, 1440, "Grace Li"}, {1440, 1440 + h, "12 Aug 2001"}});
    EXPECT_EQ(pages.rulesBroken(), QList<Rule>()) << pages.texts.join("\n").toStdString();
}

// A heading at the foot of a page that heads nothing (an entry further out
// follows on the next page) is no break.
TEST(PageRules, AHeadingFollowedByAnEntryFurtherOutIsNoBreak) {
    HandPages pages;
    pages.page({kTitle}, {{1440, 1440, "Grace Li"}, {2140, 1800, "CHILDREN:"}});
    pages.page({kTitle}, {{1440, 1440, "Bartholomew Smith"}});
    EXPECT_EQ(pages.rulesBroken(), QList<Rule>()) << pages.texts.join("\n").toStdString();
}

// A person's name fitted to a width on purpose, its first given name cut
// short before the family name, is no break, wherever it stands.
TEST(PageRules, APersonsNameFittedToItsWidthIsNoBreak) {
    HandPages pages;
    pages.reading.names = {{"Bartholomew", "Smith"}};
    pages.reading.names.append(PageReading::Name{"Anne-Marie-Louise-Claire", "Oyelaran-Whitcombe"});
    pages.reading.words.unite(pagecheck::wordsOf({"Anne-Marie-Louise-Claire"}));
    pages.page({kTitle}, {{1440, 1440, "Bartho.. Smith"},
                          {5000, 1440, "Grace"},
                          {1440, 1800, "Anne-Marie-"},
                          {1440, 2100, "Louis.. Oyelaran-"},
                          {1440, 2400, "Whitcombe"}});
    EXPECT_EQ(pages.rulesBroken(), QList<Rule>()) << pages.texts.join("\n").toStdString();
}

// A name fitted to one line by design may be cut where its line is full:
// beside an upright line of its box, or beside the next text.
TEST(PageRules, ANameFittedToAFullLineMayBeCut) {
    HandPages pages;
    pages.reading.namesFittedToOneLine = true;
    pages.reading.wholeTexts = {"Bartholomew Smith"};
    pages.page({kTitle}, {{1440, 1440, "Bartholomew Sm.."}});
    pages.doc.drawLine(1440 + pages.doc.textWidth("Bartholomew Sm.. "), 1300,
                       1440 + pages.doc.textWidth("Bartholomew Sm.. "), 1900);
    EXPECT_EQ(pages.rulesBroken(), QList<Rule>()) << pages.texts.join("\n").toStdString();
}

// A report refuses only where its rules cannot hold: not at a size below
// one it builds without a break on the same paper, and never at an
// ordinary size on A4 or Letter.
TEST(PageRules, ARefusalWhereALargerSizeBuildsIsReported) {
    using pagecheck::CaseResult;
    const auto result = [](int paper, int size, bool refused, bool broken) {
        CaseResult r;
        r.at = {ReportType::TimeLine, paper, 1, size};
        r.refused = refused;
        if (broken) r.breaks.append({Rule::WordCut, 1, "Bartholome.."});
        return r;
    };
    constexpr int A5Paper = 11, A4 = 9;
    QList<CaseResult> results{result(A5Paper, 24, true, false), result(A5Paper, 36, false, false),
                              result(A5Paper, 48, true, false), result(A4, 12, true, false),
                              result(A4, 36, true, false),      result(A4, 48, false, true)};
    pagecheck::addRefusalBreaks(results);
    QList<int> refusedAt;
    for (const CaseResult& r : results)
        for (const pagecheck::RuleBreak& b : r.breaks)
            if (b.rule == Rule::Refused) refusedAt.append(r.at.paper * 100 + r.at.size);
    // A5 at 24 (36 builds cleanly) and A4 at 12; not A5 at 48, nor A4 at 36
    // (48 builds only with a break).
    EXPECT_EQ(refusedAt, QList<int>({A5Paper * 100 + 24, A4 * 100 + 12}));
}

// Every date the family's date fields keep, as the person editor reads a
// typed date (NormaliseDate) and the GEDCOM import a file's (FitDate), is
// one word to the line rule and to the check where it has several: a line
// that holds it never parts it, and the check sees it torn.
TEST(PageRules, EveryStoredDateOfSeveralWordsIsOneDateWord) {
    sysclock::setFixedNow(QDateTime(QDate(2026, 12, 16), QTime(12, 0)));
    QStringList stored;
    for (const char* typed :
         {"16/12/1950", "16-12-50", "? 6 1895", "0 Jun 1895", "12 ? 1850", "? ? ?", "Jun 1850", "abt 1850",
          "44 B.C.", "ABT 44 B.C.", "c 1850", "bef. 1850", "1850", "? Jun ?", "about 1850", "Est 1850"}) {
        QString text = QString::fromLatin1(typed);
        const CheckedDate checked = NormaliseDate(text, datefield::Birth, MarriageDate::NotHandedOn);
        stored.append(checked.date.value_or(text));
    }
    for (const char* value : {"ABT 1850",
                              "BEF 3 MAR 1850",
                              "AFT MAR 1850",
                              "BET 1850 AND 1860",
                              "FROM 1900 TO 1910",
                              "3-5 MAR 1850",
                              "ABT 44 B.C.",
                              "1183 BC",
                              "ABT 1183 B.C.",
                              "INT 1850 (about then)",
                              "EST 1850",
                              "CAL 1850",
                              "TO 1910",
                              "about 1850",
                              "circa 1850",
                              "c. 1850",
                              "11 FEB 1731/32",
                              "1030 or 36",
                              "@#DJULIAN@ 1700",
                              "ABT 85",
                              "18 to 26 BC",
                              "MAR 3, 1850",
                              "15 Nov 1090 (?)",
                              "BET 3 AND 5 MAR 1850",
                              "44 BC",
                              "FROM 1850",
                              "AFT 1 JAN 1900",
                              "BET 85 AND 90",
                              "5 JUN 1945"})
        stored.append(geddates::FitDate(QString::fromLatin1(value), decltype(PersonRecord::DOB)::width).text);
    sysclock::clearFixedNow();
    for (const QString& date : stored) {
        if (!date.trimmed().contains(QLatin1Char(' '))) continue;
        SCOPED_TRACE(date.toStdString());
        EXPECT_EQ(printedDateWords().match(date).captured(), date.trimmed());
    }
}

}  // namespace pagerulestest
