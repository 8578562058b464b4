#include <gtest/gtest.h>

#include <cmath>

#include <QFontInfo>
#include <QFontMetricsF>
#include <QRegularExpression>
#include <QSignalSpy>

#include "platform/print/pagedocument.h"
#include "platform/print/printfonts.h"
#include "support/pagetext.h"

namespace {

// An A4 portrait document with one-inch margins and a 10-point Arial.
struct PageDocumentFixture : ::testing::Test {
    PageDocument doc;
    // What the notifications saw: "start N" / "new N" with the page count.
    QStringList events;

    void SetUp() override {
        doc.setPaperSize(paper::A4);
        doc.setOrientation(0);
        doc.setMarginLeft(1440);
        doc.setMarginRight(1440);
        doc.setMarginTop(1440);
        doc.setMarginBottom(1440);
        doc.setFontName(QStringLiteral("Arial"));
        doc.setFontSize(10);
        QObject::connect(&doc, &PageDocument::pageStart, &doc,
                         [this] { events.append(QStringLiteral("start %1").arg(doc.pageCount())); });
        QObject::connect(&doc, &PageDocument::newPageBegun, &doc,
                         [this] { events.append(QStringLiteral("new %1").arg(doc.pageCount())); });
    }

    double bottom() const { return doc.pageHeight() - doc.marginBottom(); }

    // The text broken into the lines, in a cell and printed, where a line
    // is as wide as roomFor.
    void expectLines(const char* text, const char* roomFor, const QStringList& lines) {
        SCOPED_TRACE(text);
        const double room = std::ceil(doc.textWidth(QString::fromLatin1(roomFor)));
        EXPECT_EQ(doc.wrappedLines(QString::fromLatin1(text), room), lines);
        doc.setMarginRight(doc.pageWidth() - doc.marginLeft() - room);
        doc.startDoc();
        doc.printText(QString::fromLatin1(text));
        QStringList printed;
        for (const PageText& t : doc.page(1).texts) printed.append(t.text.trimmed());
        EXPECT_EQ(printed, lines);
        doc.setMarginRight(1440);
    }
    double right() const { return doc.pageWidth() - doc.marginRight(); }
};

TEST_F(PageDocumentFixture, LineBreaksCountPairsFromTheLeft) {
    struct Case {
        const char* breaks;
        int lines;  // line breaks between "a" and "b"
    };
    const Case cases[] = {{"\r", 1},     {"\n", 1},     {"\r\n", 1},        {"\n\r", 1},
                          {"\r\r", 2},   {"\n\n", 2},   {"\n\r\n\r", 2},    {"\r\n\r\n", 2},
                          {"\n\r\r", 2}, {"\r\n\n", 2}, {"\r\n\n\r\r\n", 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(QByteArray(c.breaks).toPercentEncoding().constData());
        doc.startDoc();
        doc.printText(QStringLiteral("a") + QString::fromLatin1(c.breaks) + QStringLiteral("b"));
        const DocumentPage& page = doc.page(1);
        ASSERT_EQ(page.texts.size(), 2);
        EXPECT_DOUBLE_EQ(page.texts[1].topLeft.y() - page.texts[0].topLeft.y(), c.lines * doc.lineHeight());
        EXPECT_DOUBLE_EQ(page.texts[1].topLeft.x(), doc.marginLeft());
    }
}

TEST_F(PageDocumentFixture, DataSheetItemEndLeavesOneEmptyLine) {
    doc.startDoc();
    const double top = doc.currentY();
    doc.printText(QStringLiteral("a\n\r\n\rb"));
    EXPECT_DOUBLE_EQ(doc.page(1).texts[1].topLeft.y(), top + 2 * doc.lineHeight());
    // X moved past "b", Y stays on its line.
    EXPECT_DOUBLE_EQ(doc.currentX(), doc.marginLeft() + doc.textWidth(QStringLiteral("b")));
    EXPECT_DOUBLE_EQ(doc.currentY(), top + 2 * doc.lineHeight());
}

TEST_F(PageDocumentFixture, TextPastTheBottomMarginStartsPageTwoWithItsNotifications) {
    doc.startDoc();
    EXPECT_EQ(events, QStringList{QStringLiteral("start 1")});
    const int fit = static_cast<int>((bottom() - doc.marginTop()) / doc.lineHeight());
    for (int i = 0; i < fit + 3; ++i) doc.printText(QStringLiteral("line %1\r\n").arg(i));
    doc.endDoc();

    EXPECT_EQ(doc.pageCount(), 2);
    EXPECT_EQ(events,
              (QStringList{QStringLiteral("start 1"), QStringLiteral("new 2"), QStringLiteral("start 2")}));
    EXPECT_EQ(doc.page(1).texts.size(), fit);
    EXPECT_EQ(doc.page(2).texts.size(), 3);
    for (const PageText& t : doc.page(1).texts) EXPECT_LE(t.topLeft.y() + doc.lineHeight(), bottom() + 0.01);
    EXPECT_DOUBLE_EQ(doc.page(2).texts[0].topLeft.y(), doc.marginTop());
}

TEST_F(PageDocumentFixture, NewPageNotifiesOnlyAfterStartAndBeforeThePageStart) {
    doc.startDoc();
    doc.newPage();
    doc.newPage();
    doc.endDoc();
    EXPECT_EQ(events,
              (QStringList{QStringLiteral("start 1"), QStringLiteral("new 2"), QStringLiteral("start 2"),
                           QStringLiteral("new 3"), QStringLiteral("start 3")}));
    EXPECT_FALSE(doc.isOpen());
}

TEST_F(PageDocumentFixture, OutputGoesOnWhereThePageStartLeftY) {
    QObject::connect(&doc, &PageDocument::pageStart, &doc, [this] {
        doc.setCurrentX(doc.marginLeft());
        doc.printText(QStringLiteral("Heading\r\n"));
        doc.setCurrentY(doc.marginTop() + 500);
        doc.setCurrentX(3000);
    });
    doc.startDoc();
    doc.setCurrentY(bottom() - 10);
    doc.setCurrentX(5000);
    doc.printText(QStringLiteral("moved"));
    ASSERT_EQ(doc.pageCount(), 1);  // page 1 had no output of its own yet

    doc.printText(QStringLiteral("\r\nnext"));
    ASSERT_EQ(doc.pageCount(), 2);
    const DocumentPage& page = doc.page(2);
    ASSERT_EQ(page.texts.size(), 2);
    EXPECT_EQ(page.texts[0].text, QStringLiteral("Heading"));
    EXPECT_EQ(page.texts[1].text, QStringLiteral("next"));
    EXPECT_EQ(page.texts[1].topLeft, QPointF(doc.marginLeft(), doc.marginTop() + 500));
}

TEST_F(PageDocumentFixture, TextWrapsAtBlanksInsideTheMarginsAndOntoNewPages) {
    doc.startDoc();
    QString words;
    for (int i = 0; i < 2000; ++i) words += QStringLiteral("word%1 ").arg(i);
    doc.printText(words);
    doc.endDoc();
    ASSERT_GE(doc.pageCount(), 2);
    QString joined;
    for (int p = 1; p <= doc.pageCount(); ++p) {
        for (const PageText& t : doc.page(p).texts) {
            EXPECT_GE(t.topLeft.x(), doc.marginLeft());
            EXPECT_LE(t.topLeft.x() + doc.textWidth(t.text), right() + 0.01) << t.text.toStdString();
            EXPECT_LE(t.topLeft.y() + doc.lineHeight(), bottom() + 0.01);
            EXPECT_FALSE(t.text.startsWith(QLatin1Char(' ')));
            joined += t.text + QLatin1Char(' ');
        }
    }
    // Every word is printed once, whole, in order.
    EXPECT_EQ(joined.simplified(), words.simplified());
}

TEST_F(PageDocumentFixture, TextThatNoLongerFitsTheLineStartsTheNextOne) {
    doc.startDoc();
    doc.setCurrentX(right());
    const double y = doc.currentY();
    doc.printText(QStringLiteral("Smith John"));
    const PageText& t = doc.page(1).texts.last();
    EXPECT_EQ(t.text, QStringLiteral("Smith John"));
    EXPECT_EQ(t.topLeft, QPointF(doc.marginLeft(), y + doc.lineHeight()));
}

// A word wider than a whole line is never broken over two lines or pages:
// it stands on a line of its own, cut short with "..", and the text goes on
// after it; in a table cell the same within its column. A line too narrow
// for a letter and the dots holds the dots.
TEST_F(PageDocumentFixture, AWordWiderThanTheLineIsCutShortWithDotsAndNeverLoops) {
    doc.setMarginLeft(5000);
    doc.setMarginRight(5000);  // about 1900 twips of line
    doc.startDoc();
    doc.printText(QString(300, QLatin1Char('W')) + QStringLiteral(" and on"));
    doc.addTableRow(QStringLiteral("900|~") + QString(40, QLatin1Char('W')) + QStringLiteral(" on|"));
    doc.endDoc();
    ASSERT_EQ(doc.pageCount(), 1);
    QStringList texts;
    for (const PageText& t : doc.page(1).texts) {
        texts.append(t.text);
        EXPECT_LE(t.topLeft.x() + doc.textWidth(t.text), right() + 0.01) << t.text.toStdString();
    }
    ASSERT_EQ(texts.size(), 4);
    EXPECT_TRUE(texts[0].startsWith(QStringLiteral("WWW")) && texts[0].endsWith(QStringLiteral("..")))
        << texts[0].toStdString();
    EXPECT_EQ(texts[0].count(QLatin1Char('W')) + 2, texts[0].size());
    EXPECT_EQ(texts[1], QStringLiteral("and on"));
    EXPECT_TRUE(texts[2].startsWith(QStringLiteral("WW")) && texts[2].endsWith(QStringLiteral("..")))
        << texts[2].toStdString();
    EXPECT_LE(doc.textWidth(texts[2]), 900);
    EXPECT_EQ(texts[3], QStringLiteral("on"));

    // A line narrower than ".." itself holds nothing of the text: the dots
    // would run past the margin.
    doc.setMarginLeft(5900);
    doc.setMarginRight(5900);  // about 100 twips of line
    doc.startDoc();
    doc.printText(QString(300, QLatin1Char('W')));
    doc.endDoc();
    ASSERT_EQ(doc.pageCount(), 1);
    EXPECT_TRUE(doc.page(1).texts.isEmpty());
}

// Every line breaks by one rule: at a blank, else after a hyphen joining a
// word, and only then inside a word with "..". A compound name is read
// whole over two lines, in running text, in a table cell and in the lines
// the lists measure alike.
TEST_F(PageDocumentFixture, ACompoundNameBreaksAfterItsHyphenBeforeAnythingIsCut) {
    doc.startDoc();
    const QString name = QStringLiteral("Oyelaran-Whitcombe");
    const double room = std::ceil(doc.textWidth(QStringLiteral("Papadimitriou-")));
    doc.setMarginRight(doc.pageWidth() - doc.marginLeft() - room);
    doc.printText(name + QStringLiteral(" Papadimitriou-Lee"));
    doc.setCurrentY(doc.currentY() + doc.lineHeight());
    doc.addTableRow(QString::number(room) + QStringLiteral("|~") + name);
    QStringList texts;
    for (const PageText& t : doc.page(1).texts) texts.append(t.text);
    EXPECT_EQ(texts,
              QStringList({"Oyelaran-", "Whitcombe", "Papadimitriou-", "Lee", "Oyelaran-", "Whitcombe"}));
    EXPECT_EQ(doc.wrappedLines(name, room), QStringList({"Oyelaran-", "Whitcombe"}));
    EXPECT_EQ(doc.wrappedLineWidths(name, room).size(), 2);
    // A part wider than the line is cut short on its own; the next part
    // goes on whole, so that two names sharing a first part stay apart.
    EXPECT_EQ(doc.wrappedLines(QStringLiteral("Featherstonehaughbye-Lee"), room).last(),
              QStringLiteral("Lee"));
    // A hyphen between blanks, or ending a word, is no place to break.
    EXPECT_EQ(doc.wrappedLines(QStringLiteral("1 May 1899 - 2 May 1980"), doc.textWidth("1 May 1899 -")),
              QStringList({"1 May 1899 -", "2 May 1980"}));
}

// A date is read as one word, and a dash standing alone between blanks
// goes with the word before it: a line breaks inside a date, or before such
// a dash, only where no other break fits the line (at the start of a line;
// after what a line holds the date goes on to the next line whole). So no
// day and month end a line, or a page, above their year, and no dash is
// left on a line of its own where the line above holds it.
TEST_F(PageDocumentFixture, ADateIsReadWholeAndALoneDashStaysWithTheWordBeforeIt) {
    const struct {
        const char* text;
        const char* roomFor;  // the line is as wide as this text
        QStringList lines;
    } cases[] = {
        {"Printed: 16 Dec 2026", "Printed: 16 Dec", {"Printed:", "16 Dec 2026"}},
        {"Interred at Ely on 4 Aug 1996", "Interred at Ely on 4 Aug", {"Interred at Ely on", "4 Aug 1996"}},
        {"Baptised on ? ??? ????", "Baptised on ? ???", {"Baptised on", "? ??? ????"}},
        {"born Abt 1976 in Ely", "born Abt 19", {"born", "Abt 1976 in", "Ely"}},
        {"10 Nov 1894 - 12 Sep 1983", "10 Nov 1894 - 12 Sep", {"10 Nov 1894 -", "12 Sep 1983"}},
        {"27 Jan 1975 - ", "27 Jan 1975 -", {"27 Jan 1975 -"}},
        // Only where the date with its dash is wider than the line does the
        // dash go on with the next date.
        {"10 Nov 1894 - 1 Jul 1980", "10 Nov 1894", {"10 Nov 1894", "- 1 Jul 1980"}},
        // A date wider than the line breaks at its blanks.
        {"16 Dec 2026", "16 Dec", {"16 Dec", "2026"}},
    };
    for (const auto& c : cases) expectLines(c.text, c.roomFor, c.lines);
    // A date that does not fit after what a line holds goes on whole.
    doc.startDoc();
    doc.setMarginRight(doc.pageWidth() - doc.marginLeft() - std::ceil(doc.textWidth("Died: 4 Aug")));
    doc.printText(QStringLiteral("Died: "));
    doc.printText(QStringLiteral("4 Aug 1996"));
    QStringList printed;
    for (const PageText& t : doc.page(1).texts) printed.append(t.text.trimmed());
    EXPECT_EQ(printed, QStringList({"Died:", "4 Aug 1996"}));
}

// Every form of date the family's date fields keep, as the person editor
// and the GEDCOM import store them, is one word to the line rule: a line
// that holds the date holds it whole. A comma or full stop after a date goes
// with it; where a line holds the date but not its mark, the line ends with
// the date and the mark, which the line's end stands for, is left out,
// rather than the date be torn ("Married on" / "1 Jun" / "1844." at 48
// points).
TEST_F(PageDocumentFixture, EveryStoredDateFormIsOneWordWithItsMark) {
    const char* const stored[] = {
        "16 Dec 2026", "? ??? ????",        "? Jun 1895",        "12 ??? 1850", "? Jun ????",  "Abt 1976",
        "ABT 1850",    "BEF 1850",          "AFT MAR 1850",      "EST 1850",    "CAL 1850",    "INT 1850",
        "FROM 1900",   "TO 1910",           "3-5 MAR 1850",      "ABT 44 B.C.", "ABT 1183 BC", "44 B C",
        "1183 B.C.",   "ABT 0085",          "Jun 1850",          "JUN 1850",    "about 1850",  "c. 1850",
        "circa 1850",  "BET 1850 AND 1860", "FROM 1900 TO 1910", "ABT 85",      "15 Mar 44BC", "44B C"};
    for (const char* s : stored) {
        const QString date = QString::fromLatin1(s);
        SCOPED_TRACE(s);
        const QRegularExpressionMatch m = printedDateWords().match("Born " + date + ", in Ely");
        EXPECT_EQ(m.captured(), date);
        // After what a line holds the date goes on whole, with its comma.
        const QString text = "Born " + date + ",  Died";
        const double room = std::ceil(doc.textWidth(date + ","));
        EXPECT_EQ(doc.wrappedLines(text, room), QStringList({"Born", date + ",", "Died"}));
    }
    const struct {
        const char* text;
        const char* roomFor;
        QStringList lines;
    } cases[] = {
        {"Married on 1 Jun 1844.", "1 Jun 1844", {"Married on", "1 Jun 1844"}},
        {"Born 12 Feb 1848,  Died 3 Mar 1900", "12 Feb 1848", {"Born", "12 Feb 1848", "Died", "3 Mar 1900"}},
        {"ABT 44 B.C., Rome", "ABT 44 B.C.", {"ABT 44 B.C.", "Rome"}},
        // Where the line does not hold the date itself, it breaks at its blanks.
        {"Married on 1 Jun 1844.", "1 Jun 18", {"Married", "on", "1 Jun", "1844."}},
        {"BET 1850 AND 1860", "BET 1850 AND", {"BET 1850 AND", "1860"}},
        // Marks standing alone after a blank date go with the word before
        // them, as a lone dash does.
        {"Married on .. Divorced.", "Married on", {"Married", "on ..", "Divorced."}},
    };
    for (const auto& c : cases) expectLines(c.text, c.roomFor, c.lines);
    // Numbers that are no date.
    for (const char* text : {"Age 52", "#12, SMITH", "(42)", "Page  4", "3 children"})
        EXPECT_FALSE(printedDateWords().match(QString::fromLatin1(text)).hasMatch()) << text;
}

// ".." says that a word goes on; it never stands on a line of its own before
// the word, and never reaches past its room, in a line or a table cell.
TEST_F(PageDocumentFixture, DotsStayInTheirRoomAndNeverStandAlone) {
    doc.setMarginLeft(5000);
    doc.setMarginRight(5000);
    doc.startDoc();
    doc.printText(QStringLiteral("   ") + QString(40, QLatin1Char('W')));
    ASSERT_EQ(doc.page(1).texts.size(), 1);
    EXPECT_TRUE(doc.page(1).texts[0].text.startsWith(QStringLiteral("WW")));
    EXPECT_TRUE(doc.page(1).texts[0].text.endsWith(QStringLiteral("..")));

    // A column narrower than ".." holds nothing; the columns beside it keep
    // their own texts, each inside its column, the last at the right margin.
    doc.setMarginLeft(1440);
    doc.setMarginRight(1440);
    doc.startDoc();
    const double right = doc.pageWidth() - doc.marginRight();
    const QList<QList<double>> rows{{1440, 1500, 3000, right}, {1440, 3440, right}};
    doc.addTableRow(QStringLiteral("60|1500|") + QString::number(right - 3000) +
                    QStringLiteral("|~Wide|Wider than its column|Wide at the margin"));
    const double second = doc.currentY();
    doc.addTableRow(QStringLiteral("2000|") + QString::number(right - 3440 + 500) +
                    QStringLiteral("|~Two thousand|   ") + QString(60, QLatin1Char('W')));
    for (const PageText& t : doc.page(1).texts) {
        EXPECT_NE(t.text.trimmed(), QStringLiteral("..")) << t.text.toStdString();
        const QList<double>& edges = rows[t.topLeft.y() < second ? 0 : 1];
        qsizetype c = 0;
        while (c + 1 < edges.size() && edges[c + 1] <= t.topLeft.x()) ++c;
        ASSERT_LT(c + 1, edges.size()) << t.text.toStdString();
        EXPECT_NE(edges[c + 1] - edges[c], 60) << t.text.toStdString();
        EXPECT_LE(t.topLeft.x() + doc.textWidth(t.text), edges[c + 1] + 0.01) << t.text.toStdString();
    }
}

// A group read as one moves to the next page whole where it would be split
// and fits one; one taller than a page, or one that begins a page, stays
// where it begins.
TEST_F(PageDocumentFixture, AGroupMovesToTheNextPageWholeWhereItFitsOne) {
    doc.startDoc();
    const double h = doc.lineHeight();
    doc.printText(QStringLiteral("first\n"));
    doc.setCurrentY(bottom() - 1.5 * h);
    doc.keepOnOnePage([&] { doc.printText(QStringLiteral("heading\nits first line\n")); });
    ASSERT_EQ(doc.pageCount(), 2);
    EXPECT_EQ(testpages::pageText(doc, 1), QStringLiteral("first"));
    EXPECT_EQ(testpages::pageText(doc, 2), QStringLiteral("heading\nits first line"));
    EXPECT_EQ(doc.page(2).texts[0].topLeft.y(), doc.marginTop());

    QString tall;
    for (int i = 0; i < 200; ++i) tall += QStringLiteral("line %1\n").arg(i);
    doc.setCurrentY(bottom() - 1.5 * h);
    doc.keepOnOnePage([&] { doc.printText(tall); });
    EXPECT_TRUE(testpages::pageText(doc, 2).endsWith(QStringLiteral("line 0")));
    const int pages = doc.pageCount();
    doc.newPage();
    doc.keepOnOnePage([&] { doc.printText(tall); });
    EXPECT_GT(doc.pageCount(), pages + 1);
    EXPECT_TRUE(testpages::pageText(doc, pages + 1).startsWith(QStringLiteral("line 0")));
}

// A group taller than a page stays where it begins, but a heading it has
// drawn alone at the foot of a page, before a row that goes on to the next
// page, goes there with the row: a heading moves with its first line.
TEST_F(PageDocumentFixture, AHeadingOfAGroupTallerThanAPageMovesWithItsFirstRow) {
    doc.startDoc();
    const double h = doc.lineHeight();
    doc.printText(QStringLiteral("first\n"));
    QString tall;
    for (int i = 0; i < 200; ++i) tall += QStringLiteral("line %1\n").arg(i);
    doc.setCurrentY(bottom() - 2.5 * h);
    doc.keepOnOnePage([&] {
        doc.printText(QStringLiteral("CHILDREN:\n"));
        // Dates that wrap into lines a page keeps together.
        doc.addTableRow(QStringLiteral("700|~7 Jul 1957 - 12 Aug 2001"));
        doc.printText(tall);
    });
    ASSERT_GT(doc.pageCount(), 2);
    EXPECT_EQ(testpages::pageText(doc, 1), QStringLiteral("first"));
    EXPECT_TRUE(testpages::pageText(doc, 2).startsWith(QStringLiteral("CHILDREN:\n7 Jul")));
    EXPECT_EQ(doc.page(2).texts[0].topLeft.y(), doc.marginTop());
}

// Each group is drawn once, however deep groups nest (a list's entry holds
// a heading that holds its first row), and one moved to the next page stands
// there as it would had it been drawn there: below the page start, with the
// page start's footer of that page.
TEST_F(PageDocumentFixture, NestedGroupsAreDrawnOnceAndMovedAsIfDrawnOnTheirPage) {
    QObject::connect(&doc, &PageDocument::pageStart, &doc, [this] {
        doc.printText(QStringLiteral("title\n"));
        doc.setFooter(QStringLiteral("||Page %1").arg(doc.pageCount()));
    });
    const auto texts = [](const DocumentPage& p) {
        QStringList out;
        for (const PageText& t : p.texts) out.append(QStringLiteral("%1 %2").arg(t.topLeft.y()).arg(t.text));
        return out;
    };

    // The reference: the entry drawn on a page of its own.
    doc.startDoc();
    const double h = doc.lineHeight();
    doc.printText(QStringLiteral("first\n"));
    doc.newPage();
    doc.printText(QStringLiteral("name\nheading\nrow one\nrow two\nlast\n"));
    doc.endDoc();
    const QStringList onItsPage = texts(doc.page(2));

    struct Case {
        const char* what;
        double room;   // left on page 1 when the entry begins
        bool reserve;  // a row reserves more room than page 1 has left after the heading
    };
    const Case cases[] = {{"the innermost group runs over", 2.5 * h, false},
                          {"the middle group's reservation runs over", 2.5 * h, true},
                          {"the outer group runs over", 4.5 * h, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int outer = 0, middle = 0, inner = 0;
        doc.startDoc();
        doc.printText(QStringLiteral("first\n"));
        doc.setCurrentY(bottom() - c.room);
        doc.keepOnOnePage([&] {
            ++outer;
            doc.printText(QStringLiteral("name\n"));
            doc.keepOnOnePage([&] {
                ++middle;
                doc.printText(QStringLiteral("heading\n"));
                if (c.reserve) doc.reserveRoom(3 * h);
                doc.keepOnOnePage([&] {
                    ++inner;
                    doc.printText(QStringLiteral("row one\nrow two\n"));
                });
            });
            doc.printText(QStringLiteral("last\n"));
        });
        doc.endDoc();
        EXPECT_EQ(outer, 1);
        EXPECT_EQ(middle, 1);
        EXPECT_EQ(inner, 1);
        ASSERT_EQ(doc.pageCount(), 2);
        EXPECT_EQ(testpages::pageText(doc, 1), QStringLiteral("title\nfirst"));
        EXPECT_EQ(texts(doc.page(2)), onItsPage);
        EXPECT_EQ(doc.page(2).footer, QStringLiteral("||Page 2"));
        EXPECT_DOUBLE_EQ(doc.currentY(), doc.page(2).texts.last().topLeft.y() + h);
    }
}

// The blank line before a heading that falls at the foot of a page ends the
// page as an empty line does: carried over, it opened the next page, and the
// heading moving with its first row then left that page with nothing else.
TEST_F(PageDocumentFixture, ABlankLineAtTheFootOfAPageIsNotCarriedOver) {
    const double h = doc.lineHeight();
    // A body two lines deep.
    doc.setMarginBottom(doc.pageHeight() - doc.marginTop() - std::ceil(2 * h));
    doc.startDoc();
    doc.printParagraph(QStringLiteral("Born at Stratford"));
    doc.printParagraph(QStringLiteral("Occupation: signalman"));
    doc.printParagraph(QStringLiteral(" "));
    doc.keepOnOnePage([&] {
        doc.reserveRoom(2 * h);
        doc.printParagraph(QStringLiteral("CHILDREN:"));
        doc.printParagraph(QStringLiteral("17. Jean-Baptiste"));
    });
    doc.endDoc();
    ASSERT_EQ(doc.pageCount(), 2);
    EXPECT_EQ(testpages::pageText(doc, 2), QStringLiteral("CHILDREN:\n17. Jean-Baptiste"));
    EXPECT_EQ(doc.page(2).texts[0].topLeft.y(), doc.marginTop());
}

// Blanks wider than their room show nothing: never "..", in running text or
// in a table cell.
TEST_F(PageDocumentFixture, BlanksWiderThanTheirRoomAreNeverCutShort) {
    const QString blanks(400, QLatin1Char(' '));
    doc.startDoc();
    doc.printText(blanks);
    doc.printText(QStringLiteral("\n"));
    doc.addTableRow(QStringLiteral("300|2000|~") + blanks + QStringLiteral("|") + blanks);
    for (const PageText& t : doc.page(1).texts) EXPECT_EQ(t.text.trimmed(), QString());
    EXPECT_EQ(doc.wrappedLines(blanks, 300), QStringList{QString()});
    EXPECT_EQ(doc.wrappedLineWidths(blanks, 300), QList<double>{0});
}

TEST_F(PageDocumentFixture, CuttingAWordNeverSplitsACharacter) {
    doc.setMarginLeft(5900);
    doc.setMarginRight(5900);
    doc.startDoc();
    const QString clef = QString::fromUtf8("𝄞");
    doc.printText(clef + clef + clef + clef);
    for (const PageText& t : doc.page(1).texts) {
        EXPECT_FALSE(t.text.isEmpty());
        EXPECT_FALSE(t.text.front().isLowSurrogate());
        EXPECT_FALSE(t.text.back().isHighSurrogate());
    }
}

// The lines a text will take are the lines printText makes of it: broken at
// blanks, a word wider than the line cut short with "..", and a text that
// fits on one line.
TEST_F(PageDocumentFixture, WrappedLineWidthsAreTheLinesTheTextIsPrintedIn) {
    doc.setMarginRight(7340);  // about 3100 twips of line
    const QString texts[] = {
        QStringLiteral("Smith"),
        QStringLiteral("#1234, VANDERBILTINGTONWOLF, Bartholomew Maximilian Jacques"),
        QStringLiteral("Maximilianbartholomewjeremiahsvanderbiltingtonwolf and more"),
        QStringLiteral("two  blanks   between    words     here and there again"),
        QString::fromUtf8("𝄞𝄞𝄞𝄞𝄞𝄞𝄞𝄞𝄞𝄞𝄞𝄞𝄞𝄞𝄞𝄞𝄞𝄞𝄞𝄞𝄞𝄞𝄞𝄞𝄞𝄞𝄞𝄞𝄞𝄞"),
    };
    for (const QString& text : texts) {
        SCOPED_TRACE(text.toStdString());
        doc.startDoc();
        doc.setFontBold(true);
        doc.printText(text);
        QList<double> printed;
        for (const PageText& t : doc.page(1).texts) printed.append(doc.textWidth(t.text));
        // One line for the text that fits and for the one word cut short.
        ASSERT_GT(printed.size(), text == texts[0] || text == texts[4] ? 0 : 1);
        EXPECT_EQ(doc.wrappedLineWidths(text), printed);
    }
}

TEST_F(PageDocumentFixture, ParagraphEndsWithALineBreak) {
    doc.startDoc();
    const double y = doc.currentY();
    doc.printParagraph(QStringLiteral("one"));
    EXPECT_DOUBLE_EQ(doc.currentX(), doc.marginLeft());
    EXPECT_DOUBLE_EQ(doc.currentY(), y + doc.lineHeight());
}

TEST_F(PageDocumentFixture, TextIsMeasuredAtTheDocumentsOwnResolution) {
    // Liberation Sans has Arial's widths: "X" is 1366/2048 of the em, and a
    // 10-point em is 200 twips whatever the screen.
    EXPECT_NEAR(doc.textWidth(QStringLiteral("X")), 1366.0 / 2048.0 * 200.0, 1.0);
    doc.setFontSize(20);
    EXPECT_NEAR(doc.textWidth(QStringLiteral("XX")), 2 * 1366.0 / 2048.0 * 400.0, 2.0);

    const QSizeF one = doc.measureText(QStringLiteral("X"));
    EXPECT_DOUBLE_EQ(one.height(), doc.lineHeight());
    EXPECT_DOUBLE_EQ(doc.measuredHeight(), doc.lineHeight());
    const QSizeF two = doc.measureText(QStringLiteral("wide line\r\nX"));
    EXPECT_DOUBLE_EQ(two.height(), 2 * doc.lineHeight());
    EXPECT_DOUBLE_EQ(doc.measuredWidth(), doc.textWidth(QStringLiteral("wide line")));
    // A line is about 1.15 em of Liberation Sans.
    EXPECT_NEAR(doc.lineHeight(), 400 * 1.15, 15);
}

// A new document has measured nothing: the page start of its first page,
// which reads the last measurement, sees the same whether or not an earlier
// document of the window measured text, so each build of a report draws its
// pages alike.
TEST_F(PageDocumentFixture, ANewDocumentStartsWithNothingMeasured) {
    QList<double> seenAtFirstPage;
    QObject::connect(&doc, &PageDocument::pageStart, &doc, [this, &seenAtFirstPage] {
        if (doc.pageCount() == 1) seenAtFirstPage.append(doc.measuredHeight());
    });
    for (int build = 0; build < 2; ++build) {
        doc.startDoc();
        doc.setFontSize(14);
        doc.measureText(QStringLiteral("X\nX"));
        doc.endDoc();
    }
    EXPECT_EQ(seenAtFirstPage, (QList<double>{0, 0}));
    EXPECT_GT(doc.measuredHeight(), 0);
}

TEST_F(PageDocumentFixture, MeasuredWidthsAreWhatTheFontLaysOut) {
    const QPaintDevice* device = printfonts::measuringDevice();
    for (const QString& text : {QStringLiteral("AVATAR Wally, To"), QStringLiteral("Fräulein Ødegård"),
                                QStringLiteral("汉字 and text"), QString::fromUtf8("𝄞 clef")}) {
        for (bool bold : {false, true}) {
            doc.setFontBold(bold);
            const QFontMetricsF metrics(
                printfonts::twipsFont(PageFont{QStringLiteral("Arial"), 10, bold, false}, device), device);
            EXPECT_NEAR(doc.textWidth(text), metrics.horizontalAdvance(text), 0.5) << text.toStdString();
        }
    }
}

TEST(PrintFonts, ReportFontsResolveToInstalledTwins) {
    struct Case {
        QString name;
        QString family;
    };
    const Case cases[] = {{QStringLiteral("Arial"), QStringLiteral("Liberation Sans")},
                          {QStringLiteral("arial"), QStringLiteral("Liberation Sans")},
                          {QString(), QStringLiteral("Liberation Sans")},
                          {QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif")},
                          {QStringLiteral("Courier New"), QStringLiteral("Liberation Mono")},
                          {QStringLiteral("MS Sans Serif"), QStringLiteral("DejaVu Sans")}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        EXPECT_EQ(printfonts::resolveFamily(c.name), c.family);
        const QFont font =
            printfonts::twipsFont(PageFont{c.name, 10, false, false}, printfonts::measuringDevice());
        EXPECT_EQ(QFontInfo(font).family(), c.family) << "is scripts/setup's font installed?";
    }
    EXPECT_EQ(printfonts::resolveSize(0), 10);
    EXPECT_EQ(printfonts::resolveSize(-3), 10);
    EXPECT_EQ(printfonts::resolveSize(8.25), 8.25);
}

TEST_F(PageDocumentFixture, MissingSettingsStillBuildADocument) {
    doc.setFontName(QString());
    doc.setFontSize(0);
    doc.setMarginLeft(0);
    doc.setMarginRight(0);
    doc.setMarginTop(0);
    doc.setMarginBottom(0);
    doc.startDoc();
    doc.printText(QStringLiteral("text\r\n"));
    doc.addTableRow(QStringLiteral("1000|1000|~a|b"));
    doc.endDoc();
    EXPECT_EQ(doc.pageCount(), 1);
    EXPECT_EQ(doc.page(1).texts.size(), 3);
    EXPECT_GT(doc.lineHeight(), 100);
}

TEST_F(PageDocumentFixture, MarginsLeavingNoPrintableAreaEndTheBuild) {
    struct Case {
        double left, right, top, bottom;
    };
    const Case cases[] = {{1440, 1440, 9000, 9000},
                          {7000, 7000, 1440, 1440},
                          {20000, 20000, 20000, 20000},
                          {-20000, -20000, -20000, -20000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.left);
        doc.setMarginLeft(c.left);
        doc.setMarginRight(c.right);
        doc.setMarginTop(c.top);
        doc.setMarginBottom(c.bottom);
        doc.startDoc();
        for (int i = 0; i < 50; ++i) {
            doc.printText(QStringLiteral("some words to print %1\r\n").arg(i));
            doc.addTableRow(QStringLiteral("500|3000|~a|b c d e f"));
            doc.printParagraph(QStringLiteral("a paragraph"));
        }
        doc.endDoc();
        EXPECT_GE(doc.pageCount(), 1);
        EXPECT_LE(doc.pageCount(), 50 * 3 * 40);
    }
}

TEST_F(PageDocumentFixture, HandlersCannotStartAChainOfPages) {
    QObject::connect(&doc, &PageDocument::pageStart, &doc, [this] {
        doc.newPage();
        for (int i = 0; i < 200; ++i) doc.printText(QStringLiteral("header line\r\n"));
        doc.addTableRow(QStringLiteral("3000|~cell"));
    });
    QObject::connect(&doc, &PageDocument::newPageBegun, &doc, [this] { doc.newPage(); });
    doc.startDoc();
    EXPECT_EQ(doc.pageCount(), 1);
    doc.newPage();
    EXPECT_EQ(doc.pageCount(), 2);
    // The page is full of the handler's lines; builder output then breaks
    // once, and the next page is filled by its handler again.
    doc.printText(QStringLiteral("body"));
    EXPECT_EQ(doc.pageCount(), 2);
    doc.printText(QStringLiteral("\r\nmore"));
    EXPECT_EQ(doc.pageCount(), 3);
    doc.endDoc();
}

TEST_F(PageDocumentFixture, FooterAndHeaderAreCapturedWhenEachPageCloses) {
    QObject::connect(&doc, &PageDocument::pageStart, &doc,
                     [this] { doc.setFooter(QStringLiteral("||Page  %1").arg(doc.pageCount() + 4)); });
    doc.setHeader(QStringLiteral("Family of A|B|C"));
    doc.setHeaderFontName(QStringLiteral("Arial"));
    doc.setHeaderFontBold(true);
    doc.startDoc();
    doc.newPage();
    doc.setHeader(QString());
    doc.setMarginLeft(2000);
    doc.newPage();
    doc.endDoc();
    ASSERT_EQ(doc.pageCount(), 3);
    EXPECT_EQ(doc.page(1).footer, QStringLiteral("||Page  5"));
    EXPECT_EQ(doc.page(3).footer, QStringLiteral("||Page  7"));
    EXPECT_EQ(doc.page(1).header, QStringLiteral("Family of A|B|C"));
    EXPECT_EQ(doc.page(2).header, QString());
    EXPECT_TRUE(doc.page(1).headerFont.bold);
    EXPECT_EQ(doc.page(2).marginLeft, 2000);
    EXPECT_EQ(doc.page(1).marginLeft, 1440);
}

TEST_F(PageDocumentFixture, TheMarginsInForceApplyToLaterOutput) {
    doc.startDoc();
    doc.printText(QStringLiteral("one\r\n"));
    doc.setMarginLeft(3000);
    doc.printText(QStringLiteral("two\r\nthree"));
    const DocumentPage& page = doc.page(1);
    EXPECT_EQ(page.texts[0].topLeft.x(), 1440);
    EXPECT_EQ(page.texts[1].topLeft.x(), 1440);  // X was placed before the change
    EXPECT_EQ(page.texts[2].topLeft.x(), 3000);
}

TEST_F(PageDocumentFixture, LinesUseThePenAndTheLineCoordinates) {
    doc.startDoc();
    doc.setPenWidth(20);
    doc.setPenColour(rgb(255, 0, 0));
    doc.setPenStyle(2);
    doc.setX1(100.4);
    doc.setY1(200);
    doc.setX2(300);
    doc.setY2(400);
    doc.drawLine();
    doc.setPenWidth(0);
    doc.drawLine(1, 2, 3, 4);
    const DocumentPage& page = doc.page(1);
    ASSERT_EQ(page.lines.size(), 2);
    EXPECT_EQ(page.lines[0].from, QPointF(100.4, 200));
    EXPECT_EQ(page.lines[0].to, QPointF(300, 400));
    EXPECT_EQ(page.lines[0].width, 20);
    EXPECT_EQ(page.lines[0].colour, 0x0000FF);
    EXPECT_EQ(page.lines[0].style, 2);
    EXPECT_EQ(page.lines[1].width, 0);
    EXPECT_EQ(doc.x2(), 3);
}

TEST_F(PageDocumentFixture, PageShownZoomAndDiscarding) {
    QSignalSpy zooms(&doc, &PageDocument::zoomChanged);
    doc.setZoom(5);
    EXPECT_EQ(doc.zoom(), 10);
    doc.setZoom(60);
    EXPECT_EQ(zooms.count(), 2);
    EXPECT_EQ(zooms.last()[0].toInt(), 60);
    doc.setZoom(1000000);
    EXPECT_EQ(doc.zoom(), PageDocument::MaxZoom);
    doc.setZoom(60);

    doc.startDoc();
    doc.newPage();
    doc.newPage();
    doc.endDoc();
    doc.setPreviewPage(7);
    EXPECT_EQ(doc.previewPage(), 3);
    doc.setPreviewPage(0);
    EXPECT_EQ(doc.previewPage(), 1);
    doc.setPreviewPage(2);
    doc.killDoc();
    EXPECT_EQ(doc.pageCount(), 0);
    EXPECT_EQ(doc.previewPage(), 1);
    EXPECT_FALSE(doc.isOpen());
    doc.printText(QStringLiteral("nowhere"));  // no document: nothing happens
    EXPECT_EQ(doc.pageCount(), 0);
}

TEST_F(PageDocumentFixture, TheDocumentStopsGrowingAtItsLastPage) {
    doc.startDoc();
    for (int i = 0; i < PageDocument::MaxPages + 10; ++i) doc.newPage();
    EXPECT_EQ(doc.pageCount(), PageDocument::MaxPages);
    doc.setCurrentY(bottom());
    for (int i = 0; i < 5; ++i) doc.printText(QStringLiteral("more\r\n"));
    doc.endDoc();
    EXPECT_EQ(doc.pageCount(), PageDocument::MaxPages);
    EXPECT_TRUE(doc.page(PageDocument::MaxPages).texts.isEmpty());
}

TEST(PaperSizes, NamesKeepTheirTrailingBlanks) {
    struct Case {
        int code;
        const char* name;
    };
    const Case cases[] = {
        {1, "Letter, 8 1/2 x 11 in.   "},
        {4, "Ledger, 17 x 11 in.  "},
        {9, "A4, 210 x 297 mm   "},
        {24, "C size sheet   "},
        {41, "German Legal Fanfold, 8 1/2 x 13 in.   "},
        {256, "User-defined "},
        {0, ""},
        {42, ""},
        {255, ""},
        {-1, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(paper::name(c.code), QString::fromLatin1(c.name)) << c.code;
}

TEST(PaperSizes, CodesGiveTheirPagesInTwips) {
    EXPECT_EQ(paper::sizeTwips(paper::A4), QSizeF(11906, 16838));
    EXPECT_EQ(paper::sizeTwips(paper::Letter), QSizeF(12240, 15840));
    EXPECT_EQ(paper::sizeTwips(5), QSizeF(12240, 20160));  // Legal
    EXPECT_EQ(paper::sizeTwips(8), QSizeF(16838, 23811));  // A3
    for (int code = 1; code <= 41; ++code) {
        SCOPED_TRACE(code);
        EXPECT_TRUE(paper::isKnownCode(code));
        EXPECT_GT(paper::sizeTwips(code).width(), 0);
        EXPECT_TRUE(paper::pageSize(code).isValid());
        // Qt's size of the code agrees with the table.
        const QSizeF mm = paper::pageSize(code).size(QPageSize::Millimeter);
        EXPECT_NEAR(mm.width(), paper::sizeTwips(code).width() / 1440 * 25.4, 1);
        EXPECT_NEAR(mm.height(), paper::sizeTwips(code).height() / 1440 * 25.4, 1);
    }
    EXPECT_TRUE(paper::isKnownCode(paper::UserDefined));
    EXPECT_FALSE(paper::isKnownCode(0));
    EXPECT_FALSE(paper::isKnownCode(42));
    EXPECT_EQ(paper::codeOf(QPageSize::A4), paper::A4);
    EXPECT_EQ(paper::codeOfSize(QSizeF(12240, 15840)), paper::Letter);
}

TEST_F(PageDocumentFixture, PageSizeFollowsPaperAndOrientation) {
    EXPECT_EQ(doc.pageWidth(), 11906);
    EXPECT_EQ(doc.pageHeight(), 16838);
    doc.setOrientation(1);
    EXPECT_EQ(doc.pageWidth(), 16838);
    doc.setPaperSize(paper::Letter);
    EXPECT_EQ(doc.pageWidth(), 15840);
    EXPECT_EQ(doc.pageHeight(), 12240);
    doc.setPaperSize(99);  // unknown: ignored
    EXPECT_EQ(doc.paperSize(), paper::Letter);
    doc.setUserPaperSize(5000, 8000);
    doc.setPaperSize(paper::UserDefined);
    EXPECT_EQ(doc.pageWidth(), 8000);
    doc.setOrientation(0);
    doc.startDoc();
    EXPECT_EQ(doc.page(1).width, 5000);
    EXPECT_EQ(doc.page(1).height, 8000);
}

// Papers whose size is written long side first are still tall in portrait
// and wide in landscape.
TEST_F(PageDocumentFixture, LandscapeIsWideOnEveryPaper) {
    const int envelopeB6 = 35;
    const int ledger = 4;
    for (const int code : {paper::A4, envelopeB6, ledger}) {
        SCOPED_TRACE(code);
        doc.setPaperSize(code);
        doc.setOrientation(0);
        EXPECT_LT(doc.pageWidth(), doc.pageHeight());
        doc.setOrientation(1);
        EXPECT_GT(doc.pageWidth(), doc.pageHeight());
        doc.startDoc();
        EXPECT_GT(doc.page(1).width, doc.page(1).height);
        doc.endDoc();
    }
    doc.setPaperSize(envelopeB6);
    EXPECT_EQ(doc.pageWidth(), 9978);   // 176 mm
    EXPECT_EQ(doc.pageHeight(), 7087);  // 125 mm
}

TEST_F(PageDocumentFixture, MarginsAreWholeTwips) {
    doc.setMarginLeft(1000.5);
    doc.setMarginTop(1001.5);
    doc.setMarginRight(99.4);
    EXPECT_EQ(doc.marginLeft(), 1000);
    EXPECT_EQ(doc.marginTop(), 1002);
    EXPECT_EQ(doc.marginRight(), 99);
}

}  // namespace
