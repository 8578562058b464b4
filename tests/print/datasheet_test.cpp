/*
 * Tests the person data sheet report. Each test writes a small family into a working folder, picks
 * the selected person, ticks sheet items by index, calls BuildPersonDataSheet and then reads the
 * Report harness: page text, host messages, progress and page-control counters, and the cancel
 * flag. The fixture pins the clock so ages are fixed, and its build helper resets the items and
 * the font before each build so one case cannot leak into the next. The cases cover the dates
 * line, name and sex lines, a pending put-back after a failed change, the font-size question on
 * narrow paper, cancelling, the interment line and an unreadable person record.
 */
#include <gtest/gtest.h>

#include <functional>

#include <QFile>
#include <QRegularExpression>

#include "database/messages.h"
#include "database/names.h"
#include "database/openfamily.h"
#include "database/recordhelpers.h"
#include "platform/core/clock.h"
#include "platform/core/messagebox.h"
#include "print/reportbuilders.h"
#include "print/reportsupport.h"
#include "print/reporttable.h"
#include "support/family.h"
#include "support/pagetext.h"
#include "support/testenv.h"

namespace {

using testreport::Report;

class DataSheetTest : public ::testing::Test {
protected:
    // Messages are loaded so that Msg lookups and message texts resolve. The clock is pinned so
    // every Age in the cases is fixed: Ann, born 1 Jan 1950, is 76 at the pinned time.
    void SetUp() override {
        InitMessages();
        sysclock::setFixedNow(QDateTime(QDate(2026, 6, 1), QTime(12, 0)));
    }

    // An ASSERT in a void helper returns only from this helper, so a failed change marks the test
    // failed but the calling test goes on running.
    void change(int n, const std::function<void(PersonRecord&)>& edit) {
        ASSERT_TRUE(testfamily::changePerson(family(), n, edit));
    }

    // The data sheet of person `selected` with the items ticked.
    void build(Report& r, int selected, std::initializer_list<int> items) {
        // The selected person is taken from the record as it is on disk, so edits made through
        // change() show on the sheet.
        family().selected = testfamily::personOnDisk(family(), selected);
        // Clearing first leaves ticked only the indices passed in, whatever an earlier case
        // ticked.
        r.items.sheetItems = {};
        for (int i : items) r.items.sheetItems[size_t(i)] = 1;
        // The font is fixed here so the layout does not depend on the font stored for the report.
        r.vars.fontOf(ReportType::PersonDataSheet) = {"Arial", 10, false, false};
        int first = 1;
        BuildPersonDataSheet(r.ctx, first);
    }

    // Joins the text of pages 1 to pageCount, one newline after each page; a document with no
    // pages gives an empty string.
    static QString all(const PageDocument& doc) {
        QString out;
        for (int page = 1; page <= doc.pageCount(); ++page) out += testpages::pageText(doc, page) + "\n";
        return out;
    }

    // The folder owns the family; family() hands out a reference into it, so the folder must
    // outlive every Report built on it.
    testfamily::WorkFolder folder;
    OpenFamily& family() const { return folder.family(); }
};

// The dates line holds the ticked facts that are recorded, and a separator
// only between two of them.
TEST_F(DataSheetTest, DatesLineShowsOnlyTheRecordedFacts) {
    // Three people and couple record 1, whose two partner numbers are 0 and whose children are
    // people 1, 2 and 3. Ann has only a birth date, Bo has both dates and Cy has only a death
    // date.
    testfamily::write(family(),
                      {{1, "Ann", "SMITH", "F", "1 Jan 1950", ""},
                       {2, "Bo", "SMITH", "M", "1 Jan 1900", "2 Feb 1980"},
                       {3, "Cy", "SMITH", "M", "", "3 Mar 1990"}},
                      {{1, 0, 0, {1, 2, 3}}});
    // By these cases item 5 shows the birth, 6 the death and 7 the age. Bo's age is counted to his
    // death: 1900 to 1980 gives 80.
    struct Case {
        int person;
        std::initializer_list<int> items;
        const char* line;  // "" for no dates line at all
    } cases[] = {
        {1, {5, 6, 7}, "Born 1 Jan 1950,  Age 76"},
        {1, {5, 7}, "Born 1 Jan 1950,  Age 76"},
        {1, {5, 6}, "Born 1 Jan 1950"},
        {1, {6, 7}, "Age 76"},
        {1, {6}, ""},
        {2, {5, 6, 7}, "Born 1 Jan 1900,  Died 2 Feb 1980,  Age 80"},
        {2, {6, 7}, "Died 2 Feb 1980,  Age 80"},
        {3, {5, 6}, "Died 3 Mar 1990"},
        {3, {5}, ""},
    };
    // Each case uses a fresh Report, so no text or message is carried over from the case before
    // it.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.person << " " << c.line);
        Report r(family(), 1);
        build(r, c.person, c.items);
        QString found;
        // The page text is split on any run of CR and LF. The last line that starts with Born,
        // Died or Age is kept; when none is found, found stays empty and matches the "" cases.
        for (const QString& line :
             testpages::pageText(r.doc, 1).split(QRegularExpression(QStringLiteral("[\r\n]+"))))
            if (line.startsWith("Born ") || line.startsWith("Died ") || line.startsWith("Age ")) found = line;
        EXPECT_EQ(found, QString::fromLatin1(c.line)) << testpages::pageText(r.doc, 1).toStdString();
    }
}

// A change that failed and could not be put back yet leaves its records in
// the working files; the sheet is made from the family as it was before it,
// as a save would write it: names, partners and notes.
TEST_F(DataSheetTest, WhileAPutBackIsPendingTheSheetShowsTheFamilyBeforeTheFailedChange) {
    // Couple 2 has Sam as partner 2 and Ann as partner 1, with the date 1970 and the note Church.
    testfamily::write(family(), {{1, "Ann", "SMITH", "F"}, {2, "Sam", "JONES", "M"}},
                      {{1, 0, 0, {1, 2}}, {2, 2, 1, {}, false, false, "1970", "Church"}});
    // Saving Ann's note before the failing change sets the state the sheet must show, which is
    // "Her old note".
    PersonRecord ann = PersonToWriteBack(family(), 1).shown();
    ASSERT_TRUE(SaveEditedPerson(family(), ann, 1, "Her old note", NotesEdit::Changed));
    // The helper runs the lambda as a change that fails and leaves its put-back pending. Inside
    // it, both people get the given name Halfwrite and a new note.
    ASSERT_TRUE(testfamily::failRoadLeavingPutBackPending(family(), [](OpenFamily& f) {
        for (const int p : {1, 2}) {
            PersonRecord r = PersonToWriteBack(f, p).shown();
            r.GivenNames = QStringLiteral("Halfwrite");
            ASSERT_TRUE(SaveEditedPerson(f, r, p, "A note that failed", NotesEdit::Changed));
        }
    }));
    // This confirms the failed change really reached the working file, so the checks below that
    // hide Halfwrite test something.
    ASSERT_EQ(testfamily::personOnDisk(family(), 1).GivenNames.str().trimmed(), "Halfwrite");

    // The selected person comes from PersonToShow, not from the disk copy, which already holds the
    // failed change.
    family().selected = PersonToShow(family(), 1);
    Report r(family(), 1);
    r.items.sheetItems = {};
    for (const int item : {sheetitem::DataSheetFamilyName, sheetitem::DataSheetGivenNames,
                           sheetitem::Partners, sheetitem::MarriageDates, sheetitem::Notes})
        r.items.sheetItems[size_t(item)] = 1;
    r.vars.fontOf(ReportType::PersonDataSheet) = {"Arial", 10, false, false};
    int first = 1;
    BuildPersonDataSheet(r.ctx, first);
    const QString text = all(r.doc);
    // Name, partner and note come from the state before the failed change; neither its given name
    // nor its note appears.
    EXPECT_TRUE(text.contains("SMITH, Ann")) << text.toStdString();
    EXPECT_TRUE(text.contains("Sam JONES")) << text.toStdString();
    EXPECT_TRUE(text.contains("Her old note")) << text.toStdString();
    EXPECT_FALSE(text.contains("Halfwrite")) << text.toStdString();
    EXPECT_FALSE(text.contains("failed")) << text.toStdString();
}

TEST_F(DataSheetTest, ProgressAndPageControlsOfTheSheet) {
    testfamily::write(family(), {{1, "Ann", "SMITH", "F", "1 Jan 1950", ""}}, {{1, 0, 0, {1}}});
    Report r(family(), 1);
    build(r, 1, {5, 6, 7});
    // The progress text is the sheet's title and the person's name, joined by a slash and CRLF.
    EXPECT_EQ(r.host.progress.first(), "Data Sheet/\r\nAnn SMITH");
    EXPECT_FALSE(r.host.panelShown);
    // The data sheet updates the page controls exactly once and does not show the panel.
    EXPECT_EQ(r.host.pageControlUpdates, 1);
}

TEST_F(DataSheetTest, NameAndSexLinesByTheirItems) {
    // The sex is stored in lower case, so item 4 does not show it as male.
    testfamily::write(family(), {{1, "Ann Mary", "SMITH", "m", "", ""}}, {{1, 0, 0, {1}}});
    struct Case {
        std::initializer_list<int> items;
        const char* expected;
    } cases[] = {
        {{2, 3}, "Name: SMITH, Ann Mary"},
        {{2}, "Name: SMITH"},
        {{3, 4}, "Name: Ann Mary"},
        {{4}, "Not Set"},  // "m" is not "M"
    };
    for (const Case& c : cases) {
        Report r(family(), 1);
        build(r, 1, c.items);
        EXPECT_TRUE(testpages::pageText(r.doc, 1).contains(c.expected)) << c.expected;
    }
}

// John has two couples: 20 children with Mary and 15 with Kate, 35 in all, numbered 4 to 38.
TEST_F(DataSheetTest, EveryChildOfEveryMarriageIsListed) {
    QList<testfamily::Person> people{
        {1, "John", "SMITH", "M"}, {2, "Mary", "JONES", "F"}, {3, "Kate", "BROWN", "F"}};
    QList<int> first, second;
    // Children 4 to 23 go to the first couple and 24 to 38 to the second.
    for (int i = 4; i < 4 + 35; ++i) {
        people.append({i, QString("Child%1").arg(i), "SMITH", "M"});
        (i < 4 + 20 ? first : second).append(i);
    }
    QList<int> everyone;
    for (int i = 1; i <= 3; ++i) everyone.append(i);
    // Couple 1 has no partners and lists the three adults. Couple 2 is John and Mary, couple 3
    // John and Kate.
    testfamily::write(family(), people, {{1, 0, 0, everyone}, {2, 1, 2, first}, {3, 1, 3, second}});
    Report r(family(), 1);
    build(r, 1, {0, 16});
    const QString text = all(r.doc);
    for (int i = 4; i < 4 + 35; ++i) EXPECT_TRUE(text.contains(QString("Child%1 SMITH").arg(i))) << i;
    // Child23 is the last child of the first couple and Child24 the first of the second, so the
    // couples keep their order across any page break.
    EXPECT_LT(text.indexOf("Child23 SMITH"), text.indexOf("Child24 SMITH"));
}

TEST_F(DataSheetTest, APersonWithoutSexListsPartnersButNoMarriageRows) {
    // Pat's sex is X, neither M nor F. Couple 2 is Sam with Pat, dated 1970 with the note Church.
    testfamily::write(family(), {{1, "Pat", "SMITH", "X"}, {2, "Sam", "JONES", "M"}},
                      {{1, 0, 0, {1, 2}}, {2, 2, 1, {}, false, false, "1970", "Church"}});
    Report r(family(), 1);
    build(r, 1, {17, 18, 19});
    const QString text = testpages::pageText(r.doc, 1);
    EXPECT_TRUE(text.contains("Sam JONES"));
    // With no usable sex, the partner is listed but no marriage status or note rows are made, and
    // no message is raised.
    EXPECT_FALSE(text.contains("Married on"));
    EXPECT_FALSE(text.contains("Marriage:"));
    EXPECT_TRUE(r.host.messages.isEmpty());

    // With the sex set the status and notes follow the partner.
    change(1, [](PersonRecord& p) { p.Sex = "F"; });
    Report r2(family(), 1);
    build(r2, 1, {17, 18, 19});
    // Once the sex is F, the same couple yields the MarriedOn text with its date and the note
    // Church.
    EXPECT_TRUE(testpages::pageText(r2.doc, 1).contains(Msg[msg::MarriedOn] + " 1970."));
    EXPECT_TRUE(testpages::pageText(r2.doc, 1).contains("Church"));
}

TEST_F(DataSheetTest, BaptismDeathAndAddressLines) {
    // Ann has both dates and Bo has none. The fields below are written straight into their
    // records.
    testfamily::write(family(),
                      {{1, "Ann", "SMITH", "F", "1 Jan 1900", "2 Feb 1980"}, {2, "Bo", "SMITH", "M", "", ""}},
                      {{1, 0, 0, {1, 2}}});
    change(1, [](PersonRecord& p) {
        p.Bap = "Yes";
        p.InteredPlace = "Old Yard";
        p.CurrAddress = "Gone Street";
    });
    change(2, [](PersonRecord& p) {
        p.Phone = "555 1234";
        p.DeathPlace = "Nowhere";
    });
    Report r(family(), 1);
    build(r, 1, {9, 11, 13});
    // A baptism marked Yes with no date prints the unknown-date placeholder.
    EXPECT_TRUE(testpages::pageText(r.doc, 1).contains(Msg[msg::BaptisedOn] + "? ??? ????"));
    EXPECT_TRUE(testpages::pageText(r.doc, 1).contains(Msg[msg::InterredAt] + "Old Yard"));
    // Ann's address text and Bo's death place are absent from their sheets, while the interment
    // place and the phone appear.
    EXPECT_FALSE(testpages::pageText(r.doc, 1).contains("Gone Street"));
    Report r2(family(), 1);
    build(r2, 2, {10, 13, 14});
    EXPECT_TRUE(testpages::pageText(r2.doc, 1).contains(Msg[msg::PhonePrefix] + " 555 1234"));
    EXPECT_FALSE(testpages::pageText(r2.doc, 1).contains("Nowhere"));
}

TEST_F(DataSheetTest, ANarrowPageAsksAboutTheFontSizeAndNoBuildsNothing) {
    testfamily::write(family(), {{1, "Ann", "SMITH", "F"}}, {{1, 0, 0, {1}}});
    // Each answer is tried in turn. The paper is 8000 twips wide and the font 9 points, which
    // raises the "Problem" question.
    for (int answer : {mb::No, mb::Yes}) {
        Report r(family(), 1);
        r.doc.setPaperSize(256);
        r.doc.setUserPaperSize(8000, 12000);
        r.vars.fontOf(ReportType::PersonDataSheet).size = 9;
        r.host.answers = {answer};
        family().selected = testfamily::personOnDisk(family(), 1);
        r.items.sheetItems[0] = 1;
        // No also clears a Cancel left from an earlier build.
        r.vars.CancelRequested = answer == mb::No;
        int first = 1;
        r.vars.fontOf(ReportType::PersonDataSheet).name = "Arial";
        BuildPersonDataSheet(r.ctx, first);
        EXPECT_EQ(r.host.messages.last().title, "Problem");
        EXPECT_FALSE(r.vars.CancelRequested);
        // Answering No builds no page; answering Yes goes on and builds one.
        EXPECT_EQ(r.doc.pageCount(), answer == mb::No ? 0 : 1);
    }
}

// The font-size question asks about the size chosen for the sheet, not the
// size the document was left in by the build before: after a build at 72
// points a sheet of 6 points on A4 is not asked about, and one of 16 names
// 16.
TEST_F(DataSheetTest, TheFontSizeQuestionNamesTheChosenSize) {
    testfamily::write(family(), {{1, "Ann", "SMITH", "F"}}, {{1, 0, 0, {1}}});
    struct Case {
        double lastBuilt;  // the document's font size when the sheet is asked for
        int chosen;
        double paperWidth;  // portrait, twips
        const char* asked;  // "" for no question
    };
    // 11906 twips is the A4 portrait width used by the test's own comment. Sizes 6 and 10 on it
    // raise no question even after a build at 72, while 16 and 72 do. The 8000-twip paper asks
    // even at 9.
    const Case cases[] = {
        {72, 6, 11906, ""},
        {72, 10, 11906, ""},
        {6, 16, 11906, "The current font size setting is 16 points."},
        {72, 9, 8000, "The current font size setting is 9 points."},
        {6, 72, 11906, "The current font size setting is 72 points."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.lastBuilt << " " << c.chosen << " " << c.paperWidth);
        Report r(family(), 1);
        r.doc.setPaperSize(256);
        // The document's font size is set to the earlier build's size. The chosen size differs
        // from it, so the question must name the chosen one.
        r.doc.setUserPaperSize(c.paperWidth, 16838);
        r.doc.setFontSize(c.lastBuilt);
        r.host.answers = {mb::Yes};
        family().selected = testfamily::personOnDisk(family(), 1);
        r.items.sheetItems[0] = 1;
        r.vars.fontOf(ReportType::PersonDataSheet) = {"Arial", c.chosen, false, false};
        int first = 1;
        BuildPersonDataSheet(r.ctx, first);
        QStringList asked;
        for (const MessageRequest& m : r.host.messages)
            if (m.title == "Problem") asked.append(m.text.section('\n', 0, 0));
        EXPECT_EQ(asked, *c.asked ? QStringList{c.asked} : QStringList());
        // In every case the sheet builds at least one page, because the answer queued is Yes.
        EXPECT_GE(r.doc.pageCount(), 1);
    }
}

// A size the sheet built in after its question is not asked about again:
// where a larger size is refused on an envelope B6, the preview goes back to
// the 36 points that built and builds them without a question.
TEST_F(DataSheetTest, ASizeThatBuiltIsNotAskedAboutAgain) {
    testfamily::write(family(), {{1, "Ann", "SMITH", "F"}}, {{1, 0, 0, {1}}});
    family().selected = testfamily::personOnDisk(family(), 1);
    // One Report is used for all four builds, so its messages pile up and questions() counts the
    // total so far.
    Report r(family(), 1);
    r.doc.setPaperSize(35);  // envelope B6
    r.items.sheetItems[0] = 1;
    const auto questions = [&r] {
        qsizetype asked = 0;
        for (const MessageRequest& m : r.host.messages)
            if (m.text.contains("Continue anyway?")) ++asked;
        return asked;
    };
    int first = 1;
    r.vars.fontOf(ReportType::PersonDataSheet) = {"Arial", 36, false, false};
    r.host.answers = {mb::Yes};
    // 36 points on envelope B6 is asked about once; answering Yes builds it.
    BuildPersonDataSheet(r.ctx, first);
    ASSERT_GE(r.doc.pageCount(), 1);
    EXPECT_EQ(questions(), 1);

    r.vars.fontOf(ReportType::PersonDataSheet).size = 72;
    r.host.answers = {mb::Yes};
    // 72 points is refused on this paper, so it raises a second question.
    BuildPersonDataSheet(r.ctx, first);
    EXPECT_EQ(questions(), 2);

    r.vars.fontOf(ReportType::PersonDataSheet).size = 36;
    r.host.answers = {mb::No};
    // Back at 36, the size that already built, no question comes, so the No answer queued is never
    // used and the page is still built.
    BuildPersonDataSheet(r.ctx, first);
    EXPECT_GE(r.doc.pageCount(), 1);
    EXPECT_EQ(questions(), 2);

    // Another paper width is asked about.
    r.doc.setPaperSize(11);  // A5
    r.host.answers = {mb::Yes};
    BuildPersonDataSheet(r.ctx, first);
    EXPECT_EQ(questions(), 3);
}

TEST_F(DataSheetTest, CancelDuringTheBuildDiscardsTheSheetAndClearsTheFlag) {
    testfamily::write(family(), {{1, "Ann", "SMITH", "F"}}, {{1, 0, 0, {1}}});
    Report r(family(), 1);
    // Every time the host processes events during the build, Cancel is raised.
    r.host.onEvents = [&r] { r.vars.CancelRequested = true; };
    build(r, 1, {0, 2, 3});
    EXPECT_FALSE(r.vars.CancelRequested);
    // A cancelled build leaves no page and resets the flag for the next build.
    EXPECT_EQ(r.doc.pageCount(), 0);
}

// Fixed-width fields read back with their padding; the interment line
// shows the place and the date as words, whatever the field widths.
TEST_F(DataSheetTest, TheIntermentLineIsTrimmed) {
    // Ann has a death date. Each case overwrites both interment fields on the same record before
    // building with item 11 only.
    testfamily::write(family(), {{1, "Ann", "SMITH", "F", "1 Jan 1900", "2 Feb 1980"}}, {{1, 0, 0, {1}}});
    struct Case {
        const char* place;
        const char* date;
        const char* line;
    };
    const Case cases[] = {
        {"Leeds", "8 Jul 1990", "Interred at Leeds on 8 Jul 1990"},
        {"Leeds", "", "Interred at Leeds on ? ??? ????"},
        {"", "8 Jul 1990", "Interred on 8 Jul 1990"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        change(1, [&](PersonRecord& p) {
            p.InteredPlace = c.place;
            p.InterDate = c.date;
        });
        Report r(family(), 1);
        build(r, 1, {11});
        QStringList lines;
        for (const PageText& t : r.doc.page(1).texts)
            if (t.text.startsWith("Interred")) lines.append(t.text);
        // Exactly one text starting with "Interred" is allowed, equal to the expected line with no
        // padding.
        EXPECT_EQ(lines, QStringList{c.line});
    }
}

}  // namespace

// The sheet of a person who cannot be read would print a blank numbered 0
// with his or her children: it is refused with the read's message, and no
// page is left.
TEST_F(DataSheetTest, TheSheetOfAPersonWhoCannotBeReadIsRefusedWithTheReadsMessage) {
    // Bo is the child in couple 2 and is the person selected below.
    testfamily::write(family(), {{1, "Ann", "SMITH", "F"}, {2, "Bo", "SMITH", "M"}},
                      {{1, 0, 0, {1}}, {2, 0, 1, {2}}});
    Report r(family(), 1);
    family().selected = testfamily::personOnDisk(family(), 2);
    r.items.sheetItems = {};
    for (int i : {0, 2, 3, 5, 6, 7}) r.items.sheetItems[size_t(i)] = 1;
    r.vars.fontOf(ReportType::PersonDataSheet) = {"Arial", 10, false, false};
    // The person file ends before Bo's record, which the count says is there.
    QFile file(folder.file(files::Person));
    // Cutting the person file to the size of one record removes Bo's record while the count still
    // claims it.
    ASSERT_TRUE(file.resize(PersonRecord::kSize));
    int first = 1;
    BuildPersonDataSheet(r.ctx, first);
    // The build reports one message naming the file, the folder and the record it failed on. It
    // builds no page and asks no question.
    ASSERT_EQ(r.host.messages.size(), 1);
    EXPECT_EQ(r.host.messages[0].text,
              QStringLiteral("The family data could not be read from \"torvak.Per\" in the folder \"") +
                  folder.path() +
                  QStringLiteral("\" (reading record 2: the file ends before this record). Nothing has been "
                                 "changed."));
    EXPECT_EQ(r.doc.pageCount(), 0);
    EXPECT_TRUE(testenv::asked().isEmpty());
}
