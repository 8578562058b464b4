// A whole set of pages from one family: the golden pages, the pages as a
// browser reads them, what user text can and cannot do to them, and how a
// run stops on Cancel or on a file that cannot be written.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>

#include "database/openfamily.h"
#include "platform/core/clock.h"
#include "platform/core/messagebox.h"
#include "platform/core/text.h"
#include "support/failingwriter.h"
#include "support/family.h"
#include "support/files.h"
#include "support/testenv.h"
#include "testpaths.h"
#include "webpages/htmlparse.h"
#include "webpages/makepages.h"
#include "webpages/pagepieces.h"
#include "webpages/webfamily.h"
#include "webpages/webfixture.h"

namespace {

// Writes a full page set for a family stored in a temporary work folder into a second temporary
// output folder. It then checks the result as raw bytes, against golden files, and as a browser
// would read it through the test HTML parser. Each test stores a family with webtest::write or
// writeSampleFamily, builds the state with sampleState, may override user fields or hooks, and
// then calls WritePageSet through writeSet. The shared checks read every file in the output
// folder, so any stray or leftover file shows up in the page list. The failure tests aim the run
// at an unwritable path, at a folder standing in a page's place, or at a disk that breaks on sync
// or rename, and check that no partial set is left.
class PageSet : public ::testing::Test {
protected:
    // This is the folder WritePageSet receives, and page names are appended straight onto it, so
    // the trailing slash matters.
    QString folder() const { return m_out.path() + QLatin1Char('/'); }
    QByteArray page(const QString& name) const { return testfiles::bytesOf(folder() + name); }
    // Lists plain files sorted by name; a directory standing in a page's place is not listed.
    QStringList pages() const { return QDir(folder()).entryList(QDir::Files, QDir::Name); }

    PageSetResult writeSet(WebPageState& state) { return WritePageSet(family(), state, folder()); }

    // Every page of the set, read back by the parser.
    QList<webtest::ParsedPage> parsedPages() const {
        QList<webtest::ParsedPage> parsed;
        for (const QString& name : pages()) parsed.append(webtest::parsePage(page(name)));
        return parsed;
    }

    // Every link between the pages names a page of the set, and every
    // "#name" names an anchor of "listname".
    void expectLinksResolve() const {
        const QStringList names = pages();
        // The file names become a set for lookup; link targets are plain file names relative to
        // the folder.
        const QSet<QString> files(names.begin(), names.end());
        // Every fragment is checked against the anchors of listname.htm, whichever page the link
        // is on.
        const webtest::ParsedPage listname = webtest::parsePage(page("listname.htm"));
        for (const QString& name : names) {
            for (const QString& href : webtest::parsePage(page(name)).hrefs) {
                // Web and mail links point outside the set and are not checked.
                if (href.startsWith("http") || href.startsWith("mailto:")) continue;
                // Takes the file part before any '#'; a bare "#name" gives an empty file part,
                // which no page has, so every fragment link must name its page.
                const QString file = href.section('#', 0, 0);
                EXPECT_TRUE(files.contains(file)) << qPrintable(name + ": " + href);
                if (href.contains('#')) {
                    EXPECT_TRUE(listname.anchorNames.contains(href.section('#', 1)))
                        << qPrintable(name + ": " + href);
                }
            }
        }
    }

    // The family lives in the work folder owned by m_work.
    OpenFamily& family() const { return m_work.family(); }

    testfamily::WorkFolder m_work;
    QTemporaryDir m_out;
};

QByteArray golden(const QString& name) {
    // Golden files come from the test data folder, not from the output folder.
    return testfiles::bytesOf(QStringLiteral(TORVAK_TEST_DATA_DIR "/webpages/") + name);
}

}  // namespace

TEST_F(PageSet, SampleFamilyGivesTheGoldenPagesByteForByte) {
    webtest::writeSampleFamily(family());
    WebPageState state = webtest::sampleState(family());
    const PageSetResult result = writeSet(state);

    EXPECT_EQ(result.end, RunEnd::Finished);
    // Four marriages have both spouses and get one couple page each; marriage 5 has no husband and
    // gets none, and with the two index pages that makes 6.
    EXPECT_EQ(result.pagesWritten, 6);
    EXPECT_EQ(pages(), QStringList({"famnames.htm", "listname.htm", "tvk00001.htm", "tvk00002.htm",
                                    "tvk00003.htm", "tvk00004.htm"}));
    // Only one couple page has a golden file; the remaining pages are covered by the other tests.
    for (const QString name : {"tvk00001.htm", "listname.htm", "famnames.htm"}) {
        // A golden file that is absent reads as empty; stopping here reports the missing file
        // instead of a mismatch.
        ASSERT_FALSE(golden(name).isEmpty()) << qPrintable(name);
        EXPECT_EQ(page(name), golden(name)) << qPrintable(name);
    }
}

TEST_F(PageSet, LinesEndWithLineFeedsAndOnlyTheSignOffWithCarriageReturns) {
    webtest::writeSampleFamily(family());
    WebPageState state = webtest::sampleState(family());
    writeSet(state);
    for (const QString& name : pages()) {
        // Splitting on LF alone leaves a CR at the end of each line that ended with CR LF.
        const QList<QByteArray> lines = page(name).split('\n');
        int crLines = 0;
        for (const QByteArray& line : lines) {
            if (!line.contains('\r')) continue;
            ++crLines;
            // A CR anywhere but just before the LF would be a stray carriage return inside a line.
            EXPECT_TRUE(line.endsWith('\r')) << qPrintable(name);
        }
        // "Go Home", the blank line after it and the "Prepared by" line.
        EXPECT_EQ(crLines, 3) << qPrintable(name);
    }
}

TEST_F(PageSet, BrowserShowsNamesPlacesAndMarriageTextsAsTypedAndLinksResolve) {
    webtest::writeSampleFamily(family());
    WebPageState state = webtest::sampleState(family());
    writeSet(state);

    const webtest::ParsedPage couple = webtest::parsePage(page("tvk00001.htm"));
    // The title names the husband, then the wife, separated by a slash.
    EXPECT_EQ(couple.title, "John SMITH/Mary Ann JONES");
    // Ruth GREEN is John's second wife, and George Smith and Ellen WHITE are his parents, so the
    // couple page also shows the other marriage and the parents; George's surname keeps the case
    // it was stored in.
    for (const char* shown : {"John SMITH", "Mary Ann JONES", "London", "Hull", "Leeds Parish Church",
                              "Ruth GREEN", "George Smith", "Ellen WHITE", "Go Home"}) {
        EXPECT_TRUE(couple.text.contains(QString::fromUtf8(shown))) << shown;
    }
    // In this family the page numbers follow the marriage numbers, and tvk00002 holds marriage 2,
    // whose place is this text.
    EXPECT_TRUE(webtest::parsePage(page("tvk00002.htm")).text.contains("St Mary's, York"));
    // Hans is a child of marriage 3, and his non-ASCII letter must survive into the page.
    EXPECT_TRUE(webtest::parsePage(page("tvk00003.htm")).text.contains(QString::fromUtf8("Hans Ûlrich")));
    // The family names page shows surnames in upper case, including the accented capital.
    EXPECT_TRUE(webtest::parsePage(page("famnames.htm")).text.contains(QString::fromUtf8("ÛLRICH")));
    expectLinksResolve();
}

// A mother and her child whose family has no husband have no page of their
// own: the list of all people counts the people it lists, and each listed
// person's link leads to a page of the set.
TEST_F(PageSet, TheListCountsThePeopleItListsAndEachLinkResolves) {
    // Family 1 has both spouses and children 3 and 6; family 2 has no husband, only Ann and her
    // daughter Kim.
    webtest::write(family(),
                   {
                       {1, "John", "SMITH", "M", "1 Jan 1900", ""},
                       {2, "Mary", "SMITH", "F", "1 Jan 1902", ""},
                       {3, "Tom", "SMITH", "M", "1 Jan 1930", ""},
                       {4, "Ann", "LEE", "F", "1 Jan 1905", ""},
                       {5, "Kim", "LEE", "F", "1 Jan 1931", ""},
                       {6, "Bob", "SMITH", "M", "1 Jan 1932", ""},
                   },
                   {{1, 1, 2, {3, 6}}, {2, 0, 4, {5}}});
    WebPageState state = webtest::sampleState(family());
    ASSERT_EQ(writeSet(state).end, RunEnd::Finished);

    const webtest::ParsedPage list = webtest::parsePage(page("listname.htm"));
    QStringList entries;
    // Only links to couple pages count as entries of the list; other links are skipped.
    for (const QString& href : list.hrefs)
        if (href.startsWith("tvk")) entries.append(href);
    // John, Mary, Tom and Bob are listed through family 1, while Ann and Kim have no couple page
    // to link to, so the heading must say 4 and not 6.
    EXPECT_EQ(entries.size(), 4);
    EXPECT_TRUE(list.text.contains(QString(" List of %1 People - ").arg(entries.size())))
        << list.text.left(200).toStdString();
    const QStringList names = pages();
    for (const QString& href : entries) EXPECT_TRUE(names.contains(href)) << href.toStdString();
    expectLinksResolve();
}

TEST_F(PageSet, TypedAndImportedTextShowsAsTextAndNeverAsMarkup) {
    // A fixed clock keeps anything the pages take from the current time the same on every run.
    sysclock::setFixedNow(QDateTime(QDate(2026, 12, 14), QTime(10, 0)));
    const QString nasty = QStringLiteral("<img src=x onerror=alert(1)>");
    // Names, places and marriage texts are filled with markup, quotes and entities.
    webtest::write(
        family(),
        {
            {1, "A & <B>", "O\"Brien<i>", "M", "1 Jan 1900", "2 Feb 1970", "<b>Here</b>", "\"><hr"},
            {2, nasty, "Lee", "F", "1 Jan 1901", "2 Feb 1971", "York", "York"},
            {3, "Kid", "<script>", "M", "1 Jan 1930", "2 Feb 1990", "&amp;", ""},
            {4, "Wife", "Kay", "F", "1 Jan 1931", "2 Feb 1991", "", ""},
        },
        {
            {1, 1, 2, {3}, false, false, "1 Jan 1925", "<script>alert('x')</script>"},
            {2, 3, 4, {}, false, false, "1 Jan 1950", "St <Ann>'s & Co"},
        });
    WebPageState state = webtest::sampleState(family());
    // The user's name, email and web site go into the sign-off of every page.
    state.UserName = QStringLiteral("<b onclick=x>Jane</b>");
    state.UserEmail = QStringLiteral("a@b.org\" onmouseover=\"x");
    state.UserWebSite = QStringLiteral("https://example.org/?a=1&b=\"><script>");
    ASSERT_EQ(writeSet(state).end, RunEnd::Finished);

    const QByteArray couple = page("tvk00001.htm");
    // In the raw bytes, the ampersand and brackets of a given name appear as entities.
    EXPECT_TRUE(couple.contains("A &amp; &lt;B&gt;"));
    EXPECT_TRUE(couple.contains("&lt;script&gt;alert('x')&lt;/script&gt;"));
    // No raw script tag appears anywhere in the bytes, whichever field it came from.
    EXPECT_FALSE(couple.contains("<script"));

    // Only these elements and attributes may appear, so any tag or attribute built from user text
    // would fall outside them.
    const QSet<QString> elements{"html", "head", "title", "meta", "body", "center",
                                 "b",    "pre",  "hr",    "a",    "br"};
    const QSet<QString> attributes{"name",  "content", "bgcolor", "text", "link",
                                   "vlink", "noshade", "size",    "href", "http-equiv"};
    for (const QString& name : pages()) {
        const webtest::ParsedPage p = webtest::parsePage(page(name));
        for (const QString& tag : p.tags)
            EXPECT_TRUE(elements.contains(tag)) << qPrintable(name + ": " + tag);
        for (const auto& [attribute, value] : p.attributes) {
            EXPECT_TRUE(attributes.contains(attribute)) << qPrintable(name + ": " + attribute + "=" + value);
            // The web site is a link, and its quote and brackets stay
            // inside the attribute.
            if (attribute == u"href" && value.startsWith("https://example")) {
                // The parser decodes entities, so equality with the typed value shows that the
                // quote and brackets were escaped inside the attribute rather than ending it.
                EXPECT_EQ(value, state.UserWebSite);
            }
        }
        // An email address containing a quote does not appear as a mailto link carrying it, yet it
        // still shows as text after "EMail:".
        EXPECT_FALSE(p.hrefs.contains(QStringLiteral("mailto:") + state.UserEmail)) << qPrintable(name);
        EXPECT_TRUE(p.text.contains(QStringLiteral(" EMail: ") + state.UserEmail)) << qPrintable(name);
        EXPECT_TRUE(p.text.contains(QStringLiteral("Prepared by: ") + state.UserName)) << qPrintable(name);
    }
    const webtest::ParsedPage first = webtest::parsePage(couple);
    // Read through the parser, the title gives back every name exactly as it was stored.
    EXPECT_EQ(first.title, QStringLiteral("A & <B> O\"Brien<i>/") + nasty + QStringLiteral(" Lee"));
    for (const QString& shown :
         {QStringLiteral("<b>Here</b>"), QStringLiteral("\"><hr"),
          QStringLiteral("<script>alert('x')</script>"), QStringLiteral("Kid <script>")}) {
        EXPECT_TRUE(first.text.contains(shown)) << qPrintable(shown);
    }
    EXPECT_TRUE(webtest::parsePage(page("tvk00002.htm")).text.contains("St <Ann>'s & Co"));
    // A place typed as an entity shows as the entity's own letters, so it was escaped again rather
    // than passed through.
    EXPECT_TRUE(webtest::parsePage(page("tvk00002.htm")).text.contains("&amp;"));
    expectLinksResolve();
}

TEST_F(PageSet, EveryPageDeclaresItsCodePageNestsItsTagsAndShowsNamesAsTyped) {
    // Markup, an ampersand and both kinds of quote, attached to names, places and the marriage
    // text.
    const QString odd = QStringLiteral("<b>&\"'");
    webtest::write(family(),
                   {
                       {1, "Ren\u00e9e " + odd, "Dupr\u00e9", "M", "1 Jan 1900", "2 Feb 1970",
                        "Saint-\u00c9tienne " + odd, "Orl\u00e9ans"},
                       {2, "Zo\u00e9", odd + "Lee", "F", "1 Jan 1901", "2 Feb 1971", "Caf\u00e9", odd},
                       {3, "L\u00e9on", "Dupr\u00e9", "M", "1 Jan 1930", "2 Feb 1990", "", ""},
                       {4, "Ana\u00efs", "O'Hara & Co", "F", "1 Jan 1931", "2 Feb 1991", "", ""},
                   },
                   {
                       {1, 1, 2, {3}, false, false, "1 Jan 1925", "\u00c9glise " + odd},
                       {2, 3, 4, {}, false, false, "1 Jan 1950", "Caf\u00e9"},
                   });
    WebPageState state = webtest::sampleState(family());
    // Letters the code page lacks, one beyond the first 65,536 among them,
    // show as typed too.
    const QString typed = QStringLiteral("Jos\u00e9 \u0141ukasz \U00020B9F ") + odd;
    // Ł is outside windows-1252, and the character beyond the first 65,536 is a surrogate pair in
    // QString; both must still read back unchanged.
    state.UserName = typed;
    ASSERT_EQ(writeSet(state).end, RunEnd::Finished);

    for (const QString& name : pages()) {
        SCOPED_TRACE(name.toStdString());
        // strictProblems lists what a strict reading objects to, and every page must give none.
        EXPECT_EQ(webtest::strictProblems(page(name)), QStringList());
        const webtest::ParsedPage p = webtest::parsePage(page(name));
        EXPECT_EQ(p.parseErrors, 0);
        // The code page the bytes are in, which parsePage reads them with.
        EXPECT_EQ(p.charset, "windows-1252");
        EXPECT_TRUE(p.text.contains("Prepared by: " + typed)) << p.text.toStdString();
    }
    const webtest::ParsedPage couple = webtest::parsePage(page("tvk00001.htm"));
    // The title holds the husband's given and family name, a slash, then the wife's, with the odd
    // characters intact.
    EXPECT_EQ(couple.title, "Ren\u00e9e " + odd + " Dupr\u00e9/Zo\u00e9 " + odd + "Lee");
    // The last entry is Zoé's death place, which is the odd text alone, after its label.
    for (const QString& shown : QStringList{"Saint-\u00c9tienne " + odd, "Orl\u00e9ans", "\u00c9glise " + odd,
                                            "L\u00e9on Dupr\u00e9", "at: " + odd}) {
        EXPECT_TRUE(couple.text.contains(shown)) << shown.toStdString();
    }
    EXPECT_TRUE(webtest::parsePage(page("tvk00002.htm")).text.contains("Ana\u00efs O'Hara & Co"));
    const webtest::ParsedPage listname = webtest::parsePage(page("listname.htm"));
    // The list puts the upper-cased surname before the given name; upper-casing turns the
    // surname's <b> into <B> and leaves the punctuation as it is.
    EXPECT_TRUE(listname.text.contains("DUPR\u00c9 Ren\u00e9e " + odd));
    EXPECT_TRUE(listname.text.contains("<B>&\"'LEE Zo\u00e9"));
    EXPECT_TRUE(webtest::parsePage(page("famnames.htm")).text.contains("O'HARA & CO"));
    expectLinksResolve();
}

TEST_F(PageSet, FamilyWithoutCouplesGetsTheTwoIndexPagesOnly) {
    // Person 2 is a child of the only family, which has a husband but no wife.
    webtest::write(family(), {{1, "Lone", "WOLF", "M"}, {2, "Sole", "WOLF", "F"}}, {{1, 1, 0, {2}}});
    WebPageState state = webtest::sampleState(family());
    // For this family the couple list holds just 0.
    EXPECT_EQ(state.CoupleList, QList<int>{0});
    const PageSetResult result = writeSet(state);
    EXPECT_EQ(result.pagesWritten, 2);
    EXPECT_EQ(pages(), QStringList({"famnames.htm", "listname.htm"}));
    // With no couple page, the list of all people has no link to a tvk page.
    EXPECT_FALSE(page("listname.htm").contains("<A HREF=\"tvk"));
}

TEST_F(PageSet, CancelDuringPageSevenIsNoticedWhenPageEightStarts) {
    QList<webtest::Person> persons;
    QList<testfamily::Marriage> marriages;
    // Ten couples, persons 2k-1 and 2k in marriage k, give ten couple pages, tvk00001 to tvk00010.
    for (int k = 1; k <= 10; ++k) {
        persons.append({2 * k - 1, "Husband", QString("H%1").arg(k), "M", "1900", "1950"});
        persons.append({2 * k, "Wife", QString("W%1").arg(k), "F", "1900", "1950"});
        marriages.append({k, 2 * k - 1, 2 * k});
    }
    // Yes confirms the cancel, and No lets the run go on.
    for (const int answer : {mb::Yes, mb::No}) {
        SCOPED_TRACE(answer);
        // The files of the previous round are removed, so the checks for pages 8 and 10 see only
        // this round's output.
        for (const QString& name : pages()) QFile::remove(folder() + name);
        webtest::write(family(), persons, marriages);
        WebPageState state = webtest::sampleState(family());
        // The click arrives while page 7 is written and is handled when the
        // events next run.
        QString shown;
        state.showProgress = [&shown](const QString& text) { shown = text; };
        state.doEvents = [&state, &shown] {
            // This test sets CancelPages to -1 to signal the click to the run.
            if (shown.endsWith("Page No. 7")) state.CancelPages = -1;
            // Clearing the text means the cancel is set only once: a second events call before the
            // next progress text does nothing, which keeps the run to one question.
            shown.clear();
        };
        QList<MessageRequest> asked;
        // Every question is recorded, and each one gets this round's answer.
        state.ask = [&asked, answer](const MessageRequest& question) {
            asked.append(question);
            return answer;
        };
        const PageSetResult result = writeSet(state);

        ASSERT_EQ(asked.size(), 1);
        EXPECT_EQ(
            asked[0].text,
            "Torvak Family Tree has generated 9 web pages. \r\n  \r\n Do you wish to cancel this operation?");
        EXPECT_EQ(asked[0].style, mb::YesNo | mb::Question);
        // Page 7 is finished before the cancel is noticed.
        EXPECT_TRUE(QFile::exists(folder() + "tvk00007.htm"));
        EXPECT_EQ(QFile::exists(folder() + "tvk00008.htm"), answer == mb::No);
        EXPECT_EQ(QFile::exists(folder() + "tvk00010.htm"), answer == mb::No);
        // A No answer lets the run write the remaining pages and end as Finished.
        EXPECT_EQ(result.end, answer == mb::Yes ? RunEnd::Cancelled : RunEnd::Finished);
    }
}

TEST_F(PageSet, PageThatCannotBeWrittenIsReportedAndStopsTheRun) {
    webtest::writeSampleFamily(family());
    WebPageState state = webtest::sampleState(family());
    // A file where the folder should be: nothing can be written into it.
    ASSERT_TRUE(testfiles::writeBytes(folder() + "blocker", "x"));
    // The folder path goes through a plain file, so opening any page inside it fails.
    const PageSetResult result = WritePageSet(family(), state, folder() + "blocker/");

    EXPECT_EQ(result.end, RunEnd::Failed);
    ASSERT_TRUE(result.failure);
    // The same message is kept on the state as in the result.
    ASSERT_TRUE(state.FileFailure);
    EXPECT_EQ(state.FileFailure->text, result.failure->text);
    // The page and its folder are named; the family data is not at fault.
    EXPECT_EQ(result.failure->title, "Build Family Web Pages");
    EXPECT_EQ(result.failure->style, mb::OKOnly | mb::Critical);
    EXPECT_TRUE(result.failure->text.contains(QDir::toNativeSeparators(folder() + "blocker/")));
    // Only the blocking file is in the output folder, and no page was written beside it.
    EXPECT_EQ(pages(), QStringList{"blocker"});
}

TEST_F(PageSet, FamilyPageThatCannotBeWrittenIsReportedWithItsName) {
    webtest::writeSampleFamily(family());
    WebPageState state = webtest::sampleState(family());
    // tvk00002.htm is taken by a folder, so that page alone cannot be written.
    ASSERT_TRUE(QDir(folder()).mkdir("tvk00002.htm"));
    const PageSetResult result = writeSet(state);

    EXPECT_EQ(result.end, RunEnd::Failed);
    ASSERT_TRUE(result.failure);
    EXPECT_TRUE(result.failure->text.contains("tvk00002.htm"));
    // A run that fails leaves no half set: the pages written before the
    // failure go with it, and the box says so.
    EXPECT_TRUE(result.failure->text.endsWith("None of the pages of this run has been made."));
    // Hidden entries are included, so no temporary file remains either; only the directory in the
    // page's place is left.
    EXPECT_EQ(QDir(folder()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{"tvk00002.htm"});
}

namespace pageset_writing_test {
namespace {

// A run over an earlier set, the disk breaking where the run's pages are
// synced together or where the first of them is moved into place: every
// page of the earlier set keeps every byte, the run ends as failed with one
// message that names the folder or the page and the system's reason, and
// nothing of the new pages is left behind.
TEST_F(PageSet, AnEarlierSetSurvivesASyncOrAMoveThatFails) {
    webtest::writeSampleFamily(family());
    {
        WebPageState first = webtest::sampleState(family());
        // The first run produces the earlier set that the failing runs write over.
        ASSERT_EQ(writeSet(first).end, RunEnd::Finished);
    }
    const QStringList names = pages();
    ASSERT_GE(names.size(), 3);
    // Gives each page its own marker content, so any change to an earlier page is caught byte for
    // byte.
    const auto oldPage = [](const QString& name) { return "an earlier " + name.toLatin1(); };
    const struct {
        const char* what;
        // Points to the FailingWriter member that sets up this case's failure.
        void (testfiles::FailingWriter::*fail)();
        QString named;  // what the message names
    } cases[] = {{"the sync", &testfiles::FailingWriter::failNextSync, QDir::toNativeSeparators(folder())},
                 {"the first move", &testfiles::FailingWriter::failNextRename,
                  QDir::toNativeSeparators(folder() + "listname.htm")}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts again from the marker pages, whatever the previous case left.
        for (const QString& name : names) ASSERT_TRUE(testfiles::writeBytes(folder() + name, oldPage(name)));
        WebPageState state = webtest::sampleState(family());
        // A fresh writer is made for each case, and the member called next sets it to fail the
        // next sync or rename.
        testfiles::FailingWriter disk;
        (disk.*c.fail)();
        const PageSetResult result = writeSet(state);

        EXPECT_EQ(result.end, RunEnd::Failed);
        ASSERT_TRUE(result.failure);
        EXPECT_EQ(result.failure->style, mb::OKOnly | mb::Critical);
        // A failed sync names the folder, and a failed first move names listname.htm, the first
        // page moved into place.
        EXPECT_TRUE(result.failure->text.contains(c.named)) << result.failure->text.toStdString();
        // The system's reason appears exactly once and is not repeated for each page.
        EXPECT_EQ(result.failure->text.count(testfiles::FailingWriter::brokenReason()), 1);
        for (const QString& name : names) EXPECT_EQ(page(name), oldPage(name)) << name.toStdString();
        // Hidden files are listed too, so a leftover temporary file from the new pages would fail
        // this comparison.
        EXPECT_EQ(QDir(folder()).entryList(QDir::Files | QDir::Hidden), names);
    }
}

}  // namespace
}  // namespace pageset_writing_test
