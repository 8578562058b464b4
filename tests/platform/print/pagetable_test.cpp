#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/print/pagedocument.h"
#include "support/pagetext.h"

namespace {

struct PageTableFixture : ::testing::Test {
    PageDocument doc;
    int pageStarts = 0;

    void SetUp() override {
        doc.setPaperSize(paper::A4);
        doc.setMarginLeft(1000);
        doc.setMarginRight(1000);
        doc.setMarginTop(1000);
        doc.setMarginBottom(1000);
        doc.setFontName(QStringLiteral("Arial"));
        doc.setFontSize(10);
        QObject::connect(&doc, &PageDocument::pageStart, &doc, [this] { ++pageStarts; });
        doc.startDoc();
    }

    // The texts of the last page whose left edge lies in [from, to).
    QList<PageText> textsIn(double from, double to) const {
        QList<PageText> out;
        for (const PageText& t : doc.page(doc.pageCount()).texts)
            if (t.topLeft.x() >= from && t.topLeft.x() < to) out.append(t);
        return out;
    }
};

TEST_F(PageTableFixture, CentredColumnAndACellWrappedInsideItsColumn) {
    const double top = doc.currentY();
    doc.addTableRow(QStringLiteral("^500|3000|~M|a name long enough to wrap inside three thousand twips"));
    const QList<PageText> first = textsIn(1000, 1500);
    ASSERT_EQ(first.size(), 1);
    EXPECT_EQ(first[0].text, QStringLiteral("M"));
    EXPECT_NEAR(first[0].topLeft.x(), 1000 + (500 - doc.textWidth(QStringLiteral("M"))) / 2, 0.01);

    const QList<PageText> second = textsIn(1500, 4500);
    ASSERT_GE(second.size(), 2);
    QStringList words;
    for (int i = 0; i < second.size(); ++i) {
        EXPECT_EQ(second[i].topLeft.x(), 1500);
        EXPECT_LE(doc.textWidth(second[i].text), 3000);
        EXPECT_DOUBLE_EQ(second[i].topLeft.y(), top + i * doc.lineHeight());
        words.append(second[i].text);
    }
    EXPECT_EQ(words.join(QLatin1Char(' ')),
              QStringLiteral("a name long enough to wrap inside three thousand twips"));
    // Afterwards X is the left margin and Y the row's bottom.
    EXPECT_EQ(doc.currentX(), 1000);
    EXPECT_DOUBLE_EQ(doc.currentY(), top + second.size() * doc.lineHeight());
}

// A column's text ends at least a blank of the row's font before the next
// column's text, whole or cut short, so that the two never read as one word
// ("Thadd..30 Aug"); beside an empty column the text has its whole column.
TEST_F(PageTableFixture, AColumnsTextKeepsABlankFromTheNextColumnsText) {
    const QString name = QStringLiteral("Thaddeus");
    const double column = std::ceil(doc.textWidth(name));
    const QString format = QString::number(column) + QStringLiteral("|3000|~");
    doc.addTableRow(format + name + QStringLiteral("|30 Aug 1901"));
    const double beside = doc.currentY();
    doc.addTableRow(format + name + QStringLiteral("|"));
    const double blank = doc.textWidth(QStringLiteral(" "));
    QStringList nextToDate, alone;
    for (const PageText& t : textsIn(1000, 1000 + column)) {
        (t.topLeft.y() < beside ? nextToDate : alone).append(t.text);
        if (t.topLeft.y() < beside)
            EXPECT_LE(t.topLeft.x() + doc.textWidth(t.text), 1000 + column - blank) << t.text.toStdString();
    }
    EXPECT_FALSE(nextToDate.contains(name));
    EXPECT_EQ(alone, QStringList({name}));
}

TEST_F(PageTableFixture, FormatEndingsAndCellSeparatorsGiveTheSameRow) {
    const QString rows[] = {QStringLiteral("700|5000|2000|~1.|Name|dates"),
                            QStringLiteral("700|5000|2000~1.|Name|dates"),
                            QStringLiteral("700|5000|2000|~1.|Name|dates|")};
    QList<QList<QPointF>> places;
    for (const QString& row : rows) {
        doc.startDoc();
        doc.addTableRow(row);
        QList<QPointF> at;
        for (const PageText& t : doc.page(1).texts) at.append(t.topLeft);
        EXPECT_EQ(testpages::pageText(doc, 1), QStringLiteral("1.\nName\ndates")) << row.toStdString();
        places.append(at);
    }
    EXPECT_EQ(places[0], places[1]);
    EXPECT_EQ(places[0], places[2]);
    EXPECT_EQ(places[0][1].x(), 1700);
    EXPECT_EQ(places[0][2].x(), 6700);
}

TEST_F(PageTableFixture, MissingCellsAreEmptyAndExtraCellsDropped) {
    doc.addTableRow(QStringLiteral("1000|1000|1000|~only"));
    EXPECT_EQ(testpages::pageText(doc, 1), QStringLiteral("only"));
    doc.addTableRow(QStringLiteral("1000|~a|b|c"));
    EXPECT_EQ(testpages::pageText(doc, 1), QStringLiteral("only\na"));
    // A row without a column format adds nothing.
    const double y = doc.currentY();
    doc.addTableRow(QStringLiteral("no format"));
    EXPECT_EQ(doc.currentY(), y);
}

TEST_F(PageTableFixture, LineFeedsInACellBreakItsLine) {
    const double top = doc.currentY();
    doc.addTableRow(QStringLiteral("3000|3000|~SMITH, John\n|x"));
    // The trailing line feed gives the row a second, empty line, as the
    // family form's child rows and its empty rows have.
    EXPECT_DOUBLE_EQ(doc.currentY(), top + 2 * doc.lineHeight());
    doc.addTableRow(QStringLiteral("3000|3000|~\n"));
    EXPECT_DOUBLE_EQ(doc.currentY(), top + 4 * doc.lineHeight());
    doc.addTableRow(QStringLiteral("3000|~one\ntwo"));
    EXPECT_EQ(testpages::pageText(doc, 1), QStringLiteral("SMITH, John\nx\none\ntwo"));
}

TEST_F(PageTableFixture, ARowThatDoesNotFitMovesToANewPageOnce) {
    doc.setCurrentY(doc.pageHeight() - 1000 - doc.lineHeight() / 2);
    doc.printText(QStringLiteral("last line of page one"));
    doc.setCurrentY(doc.pageHeight() - 1000 - doc.lineHeight() / 2);
    doc.addTableRow(QStringLiteral("2000|2000|~a|b"));
    EXPECT_EQ(doc.pageCount(), 2);
    EXPECT_EQ(pageStarts, 2);
    EXPECT_EQ(testpages::pageText(doc, 2), QStringLiteral("a\nb"));
    EXPECT_EQ(doc.page(2).texts[0].topLeft.y(), 1000);
}

TEST_F(PageTableFixture, ARowTallerThanAPageIsPlacedOnceAndTheBuildEnds) {
    doc.printText(QStringLiteral("body\r\n"));
    QString tall;
    for (int i = 0; i < 200; ++i) tall += QStringLiteral("line %1\n").arg(i);
    doc.addTableRow(QStringLiteral("3000|~") + tall);
    doc.addTableRow(QStringLiteral("3000|~after"));
    doc.endDoc();
    // The tall row begins where it stands, below "body", and goes on, line
    // by line, on the pages after: each of its lines is placed once, inside
    // the margins, and the next row follows it.
    ASSERT_GE(doc.pageCount(), 3);
    qsizetype placed = 0;
    for (int page = 1; page <= doc.pageCount(); ++page) {
        for (const PageText& t : doc.page(page).texts) {
            if (!t.text.startsWith(QStringLiteral("line "))) continue;
            ++placed;
            EXPECT_LE(t.topLeft.y() + doc.lineHeight(), doc.pageHeight() - doc.marginBottom() + 1)
                << t.text.toStdString();
        }
    }
    EXPECT_EQ(placed, 200);
    EXPECT_TRUE(testpages::pageText(doc, 1).startsWith(QStringLiteral("body\nline 0\n")));
    EXPECT_TRUE(testpages::pageText(doc, doc.pageCount()).endsWith(QStringLiteral("after")));
}

// A row taller than a page begins where it stands; it breaks over the pages
// only where no text of a cell that a page holds is split (the dates beside
// a long place stay whole) and where a one-line text is not parted from the
// text below it ("Marriage:" from its place).
// A date its column breaks over two lines or more (narrower than the date)
// keeps them on one page where a row taller than a page goes on line by
// line: no page ends with a day and month whose year opens the next, nor
// with a day whose month and year open it.
TEST_F(PageTableFixture, ARowTallerThanAPageNeverPartsADatesLines) {
    const double h = doc.lineHeight();
    // The row after some lines of text, in a document of its own.
    const auto placeAfter = [this](int lines, const QString& row) {
        doc.startDoc();
        for (int i = 0; i < lines; ++i) doc.printText(QStringLiteral("line\n"));
        doc.addTableRow(row);
        doc.endDoc();
    };
    doc.setMarginBottom(doc.pageHeight() - 1000 - std::ceil(12 * h));
    QString dates;
    for (int i = 0; i < 10; ++i) dates += QStringLiteral("25 May 1963 ");
    // Columns that break the date over two lines, and over three, narrower
    // than its day and month.
    const QStringList twoLines{QStringLiteral("25 May"), QStringLiteral("1963")};
    const QStringList threeLines{QStringLiteral("25"), QStringLiteral("May"), QStringLiteral("1963")};
    for (const QStringList& dateLines : {twoLines, threeLines}) {
        double column = 0;
        for (const QString& line : dateLines) column = std::max(column, std::ceil(doc.textWidth(line)));
        ASSERT_EQ(doc.wrappedLines(QStringLiteral("25 May 1963"), column), dateLines);
        for (int lines = 0; lines <= 12; ++lines) {
            SCOPED_TRACE(QStringLiteral("%1 lines of the date, %2 before")
                             .arg(dateLines.size())
                             .arg(lines)
                             .toStdString());
            placeAfter(lines,
                       QStringLiteral("1200|") + QString::number(column) + QStringLiteral("|~Name|") + dates);
            for (int page = 1; page < doc.pageCount(); ++page) {
                const QString last = testpages::pageText(doc, page).split(QLatin1Char('\n')).last();
                EXPECT_FALSE(dateLines.mid(0, dateLines.size() - 1).contains(last))
                    << page << " ends with " << last.toStdString();
            }
        }
    }
    // Nor where the lines of a name beside it must part instead: a row three
    // lines deep on pages two lines deep.
    doc.setMarginBottom(doc.pageHeight() - 1000 - std::ceil(2.5 * h));
    const double dateColumn = std::ceil(doc.textWidth(QStringLiteral("Abt 1922 -")));
    for (int lines = 0; lines <= 2; ++lines) {
        SCOPED_TRACE(lines);
        placeAfter(lines, QStringLiteral("1200|") + QString::number(dateColumn) +
                              QStringLiteral("|~Maximilian Featherstonehaughbye|Abt 1922 - 25 May 1963"));
        for (int page = 1; page <= doc.pageCount(); ++page) {
            const QStringList texts = testpages::pageText(doc, page).split(QLatin1Char('\n'));
            EXPECT_EQ(texts.contains("25 May"), texts.contains("1963")) << page;
        }
    }
}

TEST_F(PageTableFixture, ARowTallerThanAPageBreaksOnlyBetweenWhatIsReadApart) {
    const double h = doc.lineHeight();
    // A body twelve lines deep.
    doc.setMarginBottom(doc.pageHeight() - 1000 - std::ceil(12 * h));
    doc.startDoc();
    QString place;
    for (int i = 0; i < 40; ++i) place += QStringLiteral("place%1 ").arg(i);
    const QString dates = QStringLiteral("7 Jul 1957 - 12 Aug 2001");
    const QStringList dateLines = doc.wrappedLines(dates, 700);
    ASSERT_GE(dateLines.size(), 3);
    for (int lines = 1; lines <= 12; ++lines) {
        SCOPED_TRACE(lines);
        doc.startDoc();
        for (int i = 0; i < lines; ++i) doc.printText(QStringLiteral("line\n"));
        doc.addTableRow(QStringLiteral("1200|700|~Marriage:\n") + place + QStringLiteral("|") + dates);
        doc.endDoc();
        ASSERT_GE(doc.pageCount(), 3);
        // It begins on page 1 where the dates fit there.
        EXPECT_EQ(testpages::pageText(doc, 1).contains(QStringLiteral("Marriage:")),
                  12 - lines >= dateLines.size());
        int datesPage = 0;
        for (int page = 1; page <= doc.pageCount(); ++page) {
            const QStringList texts = testpages::pageText(doc, page).split(QLatin1Char('\n'));
            EXPECT_NE(texts.last(), QStringLiteral("Marriage:")) << page;
            for (const QString& line : dateLines) {
                if (!texts.contains(line)) continue;
                if (datesPage == 0) datesPage = page;
                EXPECT_EQ(page, datesPage) << line.toStdString();
            }
        }
        EXPECT_NE(datesPage, 0);
    }

    // The cells one under another, as a narrow page stacks them: the dates
    // go on to the next page whole rather than leave their year there.
    doc.setMarginBottom(doc.pageHeight() - 1000 - std::ceil(5 * h));
    doc.startDoc();
    doc.printText(QStringLiteral("line\n"));
    doc.addTableRow(QStringLiteral("700|~17.\nAnn\nLee\nBo\n") + dates);
    doc.endDoc();
    ASSERT_EQ(doc.pageCount(), 2);
    EXPECT_EQ(testpages::pageText(doc, 1), QStringLiteral("line\n17.\nAnn\nLee\nBo"));
    EXPECT_EQ(testpages::pageText(doc, 2), dateLines.join(QLatin1Char('\n')));
}

// A one-line text at the head of a row that is taller than a page with it
// but whose text below it fits a page ("Marriage:" above a long place)
// still begins a page with that text's first line, never alone at a foot.
TEST_F(PageTableFixture, AHeadingOfARowTallerThanAPageMovesWithItsFirstLine) {
    const double h = doc.lineHeight();
    // A body twelve lines deep.
    doc.setMarginBottom(doc.pageHeight() - 1000 - std::ceil(12 * h));
    // A column as wide as "Marriage:", which holds one place word a line.
    const double column = std::ceil(doc.textWidth(QStringLiteral("Marriage:"))) + 10;
    QString place;
    for (int i = 10; i < 22; ++i) place += QStringLiteral("place%1 ").arg(i);
    ASSERT_EQ(doc.wrappedLines(place.trimmed(), column).size(), 12);
    doc.startDoc();
    for (int i = 0; i < 11; ++i) doc.printText(QStringLiteral("line\n"));
    doc.addTableRow(QString::number(column) + QStringLiteral("|~Marriage:\n") + place.trimmed());
    doc.endDoc();
    ASSERT_GE(doc.pageCount(), 2);
    EXPECT_FALSE(testpages::pageText(doc, 1).contains(QStringLiteral("Marriage:")));
    EXPECT_TRUE(testpages::pageText(doc, 2).startsWith(QStringLiteral("Marriage:\nplace10")));
}

// A row that fits a page, but not with the heading drawn above it in one
// group, takes the heading to the next page and goes on there line by
// line, rather than leave the heading at the foot of the page.
TEST_F(PageTableFixture, AHeadingMovesWithARowThatFitsAPageOnlyWithoutIt) {
    const double h = doc.lineHeight();
    // A body twelve lines deep.
    doc.setMarginBottom(doc.pageHeight() - 1000 - std::ceil(12 * h));
    const QString dates = QStringLiteral("7 Jul 1957 - 12 Aug 2001");
    ASSERT_EQ(doc.wrappedLines(dates, 700).size(), 4);
    // Twelve lines: three dates of four lines each.
    const QString row = QStringLiteral("700|~") + QStringList(3, dates).join(QLatin1Char('\n'));
    doc.startDoc();
    for (int i = 0; i < 10; ++i) doc.printText(QStringLiteral("line\n"));
    doc.keepOnOnePage([&] {
        doc.printText(QStringLiteral("CHILDREN:\n"));
        doc.addTableRow(row);
    });
    doc.endDoc();
    ASSERT_EQ(doc.pageCount(), 3);
    EXPECT_FALSE(testpages::pageText(doc, 1).contains(QStringLiteral("CHILDREN:")));
    EXPECT_TRUE(testpages::pageText(doc, 2).startsWith(QStringLiteral("CHILDREN:\n7 Jul")));
    EXPECT_EQ(testpages::pageText(doc, 3).split(QLatin1Char('\n')).size(), 4);
}

TEST_F(PageTableFixture, BorderStylesFrameTheRow) {
    struct Case {
        int border;
        int lines;  // lines drawn for a row of three columns
    };
    const Case cases[] = {{0, 0}, {1, 1}, {2, 1}, {3, 2}, {4, 4}, {5, 4}, {6, 6}, {7, 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.border);
        doc.startDoc();
        doc.setTableBorder(c.border);
        doc.addTableRow(QStringLiteral("1000|1000|1000|~a|b|c"));
        EXPECT_EQ(doc.page(1).lines.size(), c.lines);
        if (c.border != 0) {
            // Text keeps clear of the lines.
            EXPECT_GT(doc.page(1).texts[0].topLeft.x(), 1000);
            EXPECT_GT(doc.page(1).texts[0].topLeft.y(), 1000);
        }
    }
}

TEST_F(PageTableFixture, SeparatorsCanBeChanged) {
    doc.setTableSeparators(QStringLiteral(";#"));
    doc.addTableRow(QStringLiteral("1000;1000#a;b|c"));
    EXPECT_EQ(testpages::pageText(doc, 1), QStringLiteral("a\nb|c"));
}

}  // namespace
