#include <gtest/gtest.h>

#include <map>
#include <memory>

#include <QDir>
#include <QFileInfo>
#include <QObject>
#include <QRegularExpression>
#include <QSet>

#include "database/messages.h"
#include "database/names.h"
#include "database/settingsfile.h"
#include "database/vars.h"
#include "platform/core/clock.h"
#include "platform/gui/fontsizedialog.h"
#include "platform/print/papersizes.h"
#include "print/hyphenfamily.h"
#include "print/previewrules.h"
#include "print/reportsettings.h"
#include "print/reportsupport.h"
#include "support/family.h"
#include "support/settingsfile.h"
#include "support/testenv.h"

// Every report, on the usual papers both ways round and at the smallest, a
// middle and the largest size its font dialog offers and at 24, 36 and 48
// points where it offers them, built from a family whose names, places and
// notes fill their fields: read from the page document, no two texts
// overlap, every text stays on the paper and between the side margins and
// the body above the bottom margin, every person the report shows is named
// (whole, or cut short with ".."), no word is broken over two lines or pages
// without ".." but after a hyphen that joins it, and every page holds a whole word of the body, not only what
// its page start drew. A report the paper and size leave no room for says so
// and builds nothing.
namespace printedpages {

using testfamily::Marriage;
using testfamily::Person;

// ---- The family ------------------------------------------------------------------------------

// Twenty letters, as much as a family name field holds.
const QString kFamilyNames[] = {
    "Vanderbiltingtonwolf", "Quackenbushwhitfield", "Montgomeryfitzgerald", "Wolstenholmebradshaw",
    "Featherstonehaughbye", "Postlethwaitemorgans", "Throckmortonbeaumont", "Sidebottomwilloughby",
};
// Thirty letters, as much as a given names field holds: one word, or words
// the fitting can take one by one.
const QString kMenNames[] = {"Bartholomew Maximilian Jacques", "Maximilianbartholomewjeremiahs",
                             "Christopher Alexander Benedict"};
const QString kWomenNames[] = {"Wilhelminagwendolynphilippaann", "Gwendolynn Philippa Wilhelmina",
                               "Hildegardtheodosiaevangelinejo"};
// Fifty letters, as much as a place field holds.
const QString kBirthPlace = "Saint Bartholomew's Hospital, Newcastle upon Tyne.";
const QString kBaptismPlace = "Holy Trinity Church, Stratford-upon-Avon, Warwicks";
const QString kDeathPlace = "Royal Infirmary of Kirkby-in-Ashfield, Nottingham.";
const QString kBurialPlace = "Llanfairpwllgwyngyllgogerychwyrndrobwllllantysilio";
const QString kOccupation = "Chief Engineer, the Great Western Railway Company.";
const QString kAddress = "Flat 12, Featherstonehaugh Mansions, Kensington W8";
const QString kPhone = "+44 (0)20 7946 0958 extension 4471 or 0161 496 0";
const QString kSource = "Parish registers of St Mary Magdalene, W";
const QString kNotes =
    "Apprenticed at fourteen to the Wolverhampton foundry of his uncle, he went on to build the "
    "Kirkby-in-Ashfield viaduct; his letters, kept by the Featherstonehaughbye family, tell of "
    "Llanfairpwllgwyngyllgogerychwyrndrobwllllantysiliogogogoch and of the long winter of 1947.";

// Person k of 1..31 has the father 2k and the mother 2k + 1: the selected
// person 1 and four generations of ancestors, as many as the pedigree
// shows. The selected person has two partners, 32 (eight children, 34..41,
// the first of them with a child of his own, 43, by 42, the second with two
// husbands, 44 and 45) and 33 (one child, 46); 32 has a partner of her own
// besides, 47, and her parents are 48 and 49.
constexpr int Selected = 1;
constexpr int FirstWife = 32;
constexpr int SecondWife = 33;
constexpr int Persons = 49;

struct LongNamesFamily {
    // The persons each report names, by report number.
    std::map<int, QList<int>> named;
    ShownCouple couple;
};

QString familyNameOf(int k) {
    // Fathers hand their name on; a mother keeps the one she was born with.
    while (k > 1 && k % 2 == 0) k /= 2;
    return k == 1 ? kFamilyNames[0] : kFamilyNames[1 + k % 7];
}

LongNamesFamily writeLongNamesFamily(OpenFamily& family) {
    QList<Person> persons;
    const auto add = [&](int k, const QString& familyName, bool man, const QString& born,
                         const QString& died) {
        const QString& given = man ? kMenNames[k % 3] : kWomenNames[k % 3];
        persons.append({k, given, familyName, man ? "M" : "F", born, died});
    };
    for (int k = 1; k <= 31; ++k) {
        const int generation = k >= 16 ? 4 : k >= 8 ? 3 : k >= 4 ? 2 : k >= 2 ? 1 : 0;
        const QString born = QString("%1 Mar %2").arg(1 + k % 28).arg(1930 - 27 * generation);
        add(k, familyNameOf(k), k == 1 || k % 2 == 0, born,
            k == 1 ? QString() : QString("2 May %1").arg(1990 - 27 * generation));
    }
    add(FirstWife, kFamilyNames[5], false, "14 Feb 1932", "");
    add(SecondWife, kFamilyNames[6], false, "15 Jun 1935", "");
    for (int k = 34; k <= 41; ++k)
        add(k, kFamilyNames[0], k % 2 == 0, QString("%1 Jul %2").arg(k - 30).arg(1920 + k), "");
    add(42, kFamilyNames[7], false, "3 Aug 1957", "");
    add(43, kFamilyNames[0], true, "9 Sep 1980", "");
    add(44, kFamilyNames[2], true, "4 Apr 1958", "");
    add(45, kFamilyNames[3], true, "5 May 1959", "");
    add(46, kFamilyNames[0], false, "6 Jun 1966", "");
    add(47, kFamilyNames[4], true, "7 Jul 1930", "");
    add(48, kFamilyNames[5], true, "8 Aug 1900", "1 May 1980");
    add(49, kFamilyNames[1], false, "9 Sep 1902", "2 May 1980");

    const QString marriagePlace = kBirthPlace + " " + kNotes.left(140);
    QList<Marriage> marriages;
    for (int k = 1; k <= 15; ++k)
        marriages.append({k,
                          2 * k,
                          2 * k + 1,
                          {k},
                          false,
                          false,
                          QString("%1 Apr %2").arg(k).arg(1925 - 20 * (k / 4)),
                          marriagePlace});
    marriages.append({16,
                      Selected,
                      FirstWife,
                      {34, 35, 36, 37, 38, 39, 40, 41},
                      false,
                      false,
                      "20 Jun 1955",
                      marriagePlace});
    marriages.append({17, Selected, SecondWife, {46}, true, false, "21 Jul 1965", marriagePlace});
    marriages.append({18, 34, 42, {43}, false, false, "22 Aug 1979", marriagePlace});
    marriages.append({19, 44, 35, {}, false, false, "23 Sep 1980", marriagePlace});
    marriages.append({20, 45, 35, {}, false, false, "24 Oct 1985", marriagePlace});
    marriages.append({21, 47, FirstWife, {}, false, true, "", marriagePlace});
    marriages.append({22, 48, 49, {FirstWife}, false, false, "10 Oct 1925", marriagePlace});
    // Those whose parents are not recorded are children of a record of
    // their own.
    QList<int> parentless;
    for (int k = 16; k <= 31; ++k) parentless.append(k);
    for (int k : {SecondWife, 42, 44, 45, 47, 48, 49}) parentless.append(k);
    marriages.append({23, 0, 0, parentless});
    testfamily::write(family, persons, marriages);

    for (int k = 1; k <= Persons; ++k) {
        const bool dead = (k >= 2 && k <= 31) || k >= 48;
        const qint32 notes = testfamily::notesChain(k, kNotes, family.workingFile(files::Notes));
        EXPECT_TRUE(testfamily::changePerson(family, k, [&](PersonRecord& p) {
            p.BirthPlace = kBirthPlace;
            p.Bap = "Yes";
            p.DOBap = "1 Jan 1900";
            p.Baptisplace = kBaptismPlace;
            p.Occupation = kOccupation;
            p.Source = kSource;
            p.FirstNote = notes;
            if (dead) {
                p.DeathPlace = kDeathPlace;
                p.InterDate = "9 May 1991";
                p.InteredPlace = kBurialPlace;
            } else {
                p.CurrAddress = kAddress;
                p.Phone = kPhone;
            }
        }));
    }

    LongNamesFamily f;
    f.couple = testfamily::selectWithRelatives(family, Selected);
    f.couple.partner = FirstWife;
    f.couple.marriage = 16;
    f.couple.partnerName = kWomenNames[FirstWife % 3] + " " + kFamilyNames[5];

    QList<int> everyone, ancestors, bearers;
    for (int k = 1; k <= Persons; ++k) {
        everyone.append(k);
        if (persons[k - 1].family == kFamilyNames[0]) bearers.append(k);
    }
    for (int k = 1; k <= 31; ++k) ancestors.append(k);
    const QList<int> children{34, 35, 36, 37, 38, 39, 40, 41, 46};
    f.named[1] = QList<int>{Selected, FirstWife, SecondWife} + children;
    f.named[2] = QList<int>{Selected, FirstWife, SecondWife, 42, 43, 44, 45} + children;
    f.named[3] = ancestors;
    f.named[4] = everyone;
    f.named[5] = bearers;
    f.named[6] = everyone;
    f.named[8] = {Selected, FirstWife, 2, 3, 48, 49, SecondWife, 47, 34, 35, 36, 37, 38, 39, 40, 41, 42, 44};
    return f;
}

// ---- The cases ---------------------------------------------------------------------------------

struct Paper {
    int code;
    int orientation;
    const char* name;
};

constexpr int A5 = 11;
constexpr int EnvelopeB6 = 35;
const Paper kPapers[] = {
    {paper::A4, 0, "A4"},
    {paper::A4, 1, "A4Landscape"},
    {paper::Letter, 0, "Letter"},
    {paper::Letter, 1, "LetterLandscape"},
    {A5, 0, "A5"},
    {A5, 1, "A5Landscape"},
    {EnvelopeB6, 0, "EnvelopeB6"},
    {EnvelopeB6, 1, "EnvelopeB6Landscape"},
};

struct Case {
    ReportType report;
    Paper paper;
    int size;
};

// The smallest, a middle and the largest size the report's font dialog
// offers, and the large sizes that leave a small paper room for a few lines
// only: 24, 36 and 48 points, where it offers them.
QList<int> sizesOffered(ReportType report) {
    const FontDialogRequest request = ReportFontRequest(report, ReportFont{"Arial", 10, false, false});
    const QList<int> offered =
        OfferedFontSizes(request.minSize, request.maxSize > 0 ? request.maxSize : 1000);
    QList<int> sizes{offered.first()};
    if (offered.size() > 2) sizes.append(offered[offered.size() / 2]);
    for (int large : {24, 36, 48})
        if (offered.contains(large) && !sizes.contains(large)) sizes.append(large);
    if (offered.size() > 1 && !sizes.contains(offered.last())) sizes.append(offered.last());
    return sizes;
}

QList<Case> allCases() {
    QList<Case> cases;
    for (const ReportDescription& report : AllReports())
        for (int size : sizesOffered(report.type))
            for (const Paper& paper : kPapers)
                if (paper.orientation == 1 || !report.landscapeOnly) cases.append({report.type, paper, size});
    return cases;
}

std::string caseName(const testing::TestParamInfo<Case>& info) {
    const QString report = QString::fromLatin1(DescribeReport(info.param.report).section).remove(' ');
    return QString("%1_%2_%3pt").arg(report, info.param.paper.name).arg(info.param.size).toStdString();
}

// Builds report on paper at size with every item ticked, for couple and the
// family name listed, the user going on where the report asks whether to;
// frameTexts gets how many texts each page's start drew. False when the
// builder stopped.
bool buildEverything(testreport::Report& r, ReportType report, const Paper& paper, int size,
                     const ShownCouple& couple, const QString& familyName,
                     std::map<int, qsizetype>& frameTexts) {
    PageDocument& doc = r.doc;
    doc.setPaperSize(paper.code);
    doc.setOrientation(paper.orientation);
    r.vars.couple = couple;
    r.vars.FamNameToList = familyName;
    r.items.familyName = familyName;
    testreport::tickEverything(r.ctx, size);
    ReportFont& font = r.vars.fontOf(report);
    font.name = "Arial";
    if (DescribeReport(report).fontSize != FontSizeRule::TenOnly) font.size = size;
    r.vars.NumGenerations = LeadingNumber(r.items.generations);
    r.host.answers = {mb::Yes};
    QObject::connect(&doc, &PageDocument::pageStart, &doc, [&doc, &frameTexts] {
        frameTexts[doc.pageCount()] = doc.page(doc.pageCount()).texts.size();
    });
    doc.setPreview(true);
    return RunReportBuilder(r.ctx);
}

// ---- The check ---------------------------------------------------------------------------------

class PrintedPages : public testing::TestWithParam<Case> {
protected:
    void SetUp() override {
        InitMessages();
        sysclock::setFixedNow(QDateTime(QDate(2026, 12, 28), QTime(12, 0)));
        folder = written.copy(fixture);
    }
    void TearDown() override { sysclock::clearFixedNow(); }
    static void TearDownTestSuite() { written.forget(); }

    OpenFamily& family() const { return folder->family(); }

    static inline testfamily::WrittenOnce<LongNamesFamily> written{writeLongNamesFamily};
    std::unique_ptr<testfamily::WorkFolder> folder;
    LongNamesFamily fixture;
};

// The words a report prints: every word of the family's texts, and every
// word of the report built from them in its smallest size on a wide paper,
// where nothing is cut (a word cut short with ".." by a name fitter there is
// left out). Built once for each report.
const QSet<QString>& wordsOf(ReportType report, OpenFamily& family, const ShownCouple& couple) {
    static std::map<ReportType, QSet<QString>> known;
    const auto found = known.find(report);
    if (found != known.end()) return found->second;
    QSet<QString> words;
    QStringList texts{kBirthPlace, kBaptismPlace, kDeathPlace, kBurialPlace, kOccupation,
                      kAddress,    kPhone,        kSource,     kNotes};
    for (const QString& n : kFamilyNames) texts.append(n);
    for (const QString& n : kMenNames) texts.append(n);
    for (const QString& n : kWomenNames) texts.append(n);
    testreport::Report r(family, ReportNumber(report));
    std::map<int, qsizetype> frameTexts;
    EXPECT_TRUE(buildEverything(r, report, Paper{paper::A4, 1, "A4"}, sizesOffered(report).first(), couple,
                                kFamilyNames[0], frameTexts));
    for (int page = 1; page <= r.doc.pageCount(); ++page)
        for (const PageText& t : r.doc.page(page).texts) texts.append(t.text);
    // A line breaks after a hyphen that joins a word: each run of a compound
    // word's parts is a whole word too. A date's comma or full stop is left
    // out at a line's end that holds the date but not it.
    static const QRegularExpression partEnd("(?<=\\w-)(?=\\w)");
    static const QRegularExpression marks("[,.;:]+$");
    for (const QString& text : texts)
        for (const QString& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            // A year before ".. Divorced.", not a word cut short.
            const QString bare = QString(word).remove(marks);
            if (!word.endsWith("..") || !bare.contains(QRegularExpression("[A-Za-z]"))) words.insert(bare);
            if (word.endsWith("..")) continue;
            words.insert(word);
            const QStringList parts = word.split(partEnd);
            for (qsizetype i = 0; i < parts.size(); ++i)
                for (qsizetype j = i + 1; j <= parts.size(); ++j)
                    words.insert(parts.mid(i, j - i).join(QString()));
        }
    return known[report] = words;
}

// A word as the pages print it: whole, or cut short with "..".
bool wholeOrCut(const QSet<QString>& words, const QString& word) {
    return word.endsWith("..") || words.contains(word);
}

// A person is named where his family name and his first given name each
// stand whole in the pages' text, or cut short with "..". A word may be
// broken between lines and pages: the texts are read on in the order they
// were placed, and a table's column on down the column.
bool named(const QStringList& runs, const QStringList& cut, const QString& name) {
    for (const QString& run : runs)
        if (run.contains(name)) return true;
    for (qsizetype n = name.size() - 1; n >= 1; --n) {
        const QString shortened = name.left(n) + "..";
        for (const QString& t : cut)
            if (t.contains(shortened)) return true;
    }
    return false;
}

TEST_P(PrintedPages, KeepEveryTextApartOnThePaperAndNameEveryPerson) {
    const Case c = GetParam();
    testreport::Report r(family(), ReportNumber(c.report));
    PageDocument& doc = r.doc;
    // What the page start drew on each page, which a page must hold more than.
    std::map<int, qsizetype> frameTexts;
    ASSERT_TRUE(buildEverything(r, c.report, c.paper, c.size, fixture.couple, kFamilyNames[0], frameTexts));

    QStringList problems;
    if (doc.pageCount() == 0) {
        // A report that builds nothing says why.
        EXPECT_FALSE(r.host.messages.isEmpty());
        return;
    }
    ASSERT_FALSE(doc.isOpen());
    testreport::BodyMeasure measure;
    QString all;
    std::map<double, QString> columns;
    QStringList texts;
    for (int page = 1; page <= doc.pageCount(); ++page) {
        const DocumentPage& p = doc.page(page);
        const QString at = QString(" on page %1").arg(page);
        if (p.texts.size() <= frameTexts[page]) problems.append("nothing but the page start" + at);
        QList<testreport::TextBody> bodies;
        for (qsizetype i = 0; i < p.texts.size(); ++i) {
            const PageText& t = p.texts[i];
            if (t.text.trimmed().isEmpty()) continue;
            const testreport::TextBody b = measure.body(doc.fonts()[t.font], t.topLeft, t.text);
            const QString what = "\"" + b.text + "\"" + at;
            if (b.box.left() < p.marginLeft - 1 || b.box.right() > p.width - p.marginRight + 1)
                problems.append(what + " in the side margins");
            if (b.box.top() < -1 || b.box.bottom() > p.height + 1) problems.append(what + " off the paper");
            // The body, after what the page start drew, stays above the
            // bottom margin.
            if (i >= frameTexts[page] && b.box.bottom() > p.height - p.marginBottom + 1)
                problems.append(what + " below the bottom margin");
            bodies.append(b);
        }
        for (const testreport::TextBody& b : testreport::frameBodies(p, measure)) {
            if (b.box.top() < -1 || b.box.bottom() > p.height + 1 || b.box.left() < -1 ||
                b.box.right() > p.width + 1)
                problems.append("\"" + b.text + "\"" + at + " off the paper");
            bodies.append(b);
        }
        for (const auto& [i, j] : testreport::overlappingPairs(bodies))
            problems.append("\"" + bodies[i].text + "\" over \"" + bodies[j].text + "\"" + at);
        // A name broken between pages reads on past what the next page
        // starts with.
        for (qsizetype i = 0; i < p.texts.size(); ++i) {
            if (i >= frameTexts[page]) {
                all += p.texts[i].text;
                columns[p.texts[i].topLeft.x()] += p.texts[i].text;
            }
            // Only a text cut short can name a person by a part of a name.
            if (p.texts[i].text.contains("..")) texts.append(p.texts[i].text);
        }
    }
    // No word is broken over two lines or pages unless it is cut short with
    // "..", and every page holds a whole word of the report's body at least.
    const QSet<QString>& words = wordsOf(c.report, family(), fixture.couple);
    static const QRegularExpression letterOrDigit("[A-Za-z0-9]");
    for (int page = 1; page <= doc.pageCount(); ++page) {
        const DocumentPage& p = doc.page(page);
        const QString at = QString(" on page %1").arg(page);
        bool wholeWord = false;
        for (qsizetype i = 0; i < p.texts.size(); ++i) {
            for (const QString& word : p.texts[i].text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
                const bool whole = wholeOrCut(words, word);
                if (!whole)
                    problems.append("\"" + word + "\" of \"" + p.texts[i].text + "\"" + at +
                                    " is a piece of a word");
                if (!wholeWord && whole && i >= frameTexts[page] && word.contains(letterOrDigit))
                    wholeWord = true;
            }
        }
        if (!wholeWord) problems.append("no whole word" + at);
    }

    QStringList runs{all};
    for (const auto& [x, run] : columns) runs.append(run);
    const QList<int> persons = fixture.named[ReportNumber(c.report)];
    for (int k : persons) {
        const PersonRecord p = testfamily::personOnDisk(family(), k);
        const QString given = Trim(p.GivenNames.str()).section(' ', 0, 0);
        if (!named(runs, texts, Trim(p.FamName.str())) || !named(runs, texts, given))
            problems.append(QString("#%1 %2 %3 not named").arg(k).arg(given, Trim(p.FamName.str())));
    }
    if (c.report == ReportType::FamilyNamesList)
        for (const QString& name : kFamilyNames)
            if (!named(runs, texts, name)) problems.append(name + " not listed");

    const qsizetype count = problems.size();
    if (count > 12) problems = problems.mid(0, 12) << QString("and %1 more").arg(count - 12);
    EXPECT_EQ(problems, QStringList()) << doc.pageCount() << " pages";
}

INSTANTIATE_TEST_SUITE_P(EveryReport, PrintedPages, testing::ValuesIn(allCases()), caseName);

// ---- Margins of 0 ------------------------------------------------------------------------------

class MarginsOfZero : public testing::Test {
protected:
    void SetUp() override {
        InitMessages();
        sysclock::setFixedNow(QDateTime(QDate(2026, 12, 28), QTime(12, 0)));
        folder = written.copy(fixture);
        QDir().mkpath(QFileInfo(SettingsFilePath()).path());
    }
    void TearDown() override { sysclock::clearFixedNow(); }
    static void TearDownTestSuite() { written.forget(); }

    static inline testfamily::WrittenOnce<LongNamesFamily> written{writeLongNamesFamily};
    std::unique_ptr<testfamily::WorkFolder> folder;
    LongNamesFamily fixture;
};

// Margins of 0 in the settings file (as the margins dialog took them too):
// on every report, on a large and a small paper, at a small and a large
// size, every page's number, title block and text, and every line, stand
// on the paper, and every page of a report that numbers its pages carries
// its number.
TEST_F(MarginsOfZero, KeepEveryPagesNumberAndTitleOnThePaper) {
    for (const char* key : {"LMarg", "RMarg", "TMarg", "BMarg"}) WriteIniString("Printing", key, "0");
    for (const ReportDescription& report : AllReports()) {
        const QList<int> offered = sizesOffered(report.type);
        for (const Paper& paper : {Paper{paper::A4, 0, "A4"}, Paper{EnvelopeB6, 0, "EnvelopeB6"}})
            for (const int size : {offered.first(), offered.last()}) {
                const Paper on{paper.code, report.landscapeOnly ? 1 : paper.orientation, paper.name};
                SCOPED_TRACE(
                    QString("%1 on %2 at %3 pt").arg(report.section, on.name).arg(size).toStdString());
                testreport::Report r(folder->family(), ReportNumber(report.type));
                ItemValues setter(r.items, r.vars);
                LoadReportSettings(report.type, setter, r.items, r.vars, r.doc, on.orientation + 1);
                r.items.firstPageNumbers.fill(QStringLiteral("1"));
                std::map<int, qsizetype> frameTexts;
                ASSERT_TRUE(
                    buildEverything(r, report.type, on, size, fixture.couple, kFamilyNames[0], frameTexts));
                const PageDocument& doc = r.doc;
                const bool numbered =
                    r.items.ticked(sheetitem::PageNumbers) || r.items.ticked(otheritem::PageNumbers);
                QStringList problems;
                for (int page = 1; page <= doc.pageCount(); ++page) {
                    const DocumentPage& p = doc.page(page);
                    const QRectF paperRect(-1, -1, p.width + 2, p.height + 2);
                    const QString at = QString(" on page %1").arg(page);
                    for (const testreport::TextBody& b : testreport::textBodies(doc, page))
                        if (!paperRect.contains(b.box))
                            problems.append("\"" + b.text + "\" off the paper" + at);
                    for (const testreport::TextBody& b : testreport::frameBodies(p))
                        if (!paperRect.contains(b.box))
                            problems.append("\"" + b.text + "\" off the paper" + at);
                    for (const PageLine& l : p.lines)
                        if (!paperRect.contains(l.from) || !paperRect.contains(l.to))
                            problems.append(
                                QString("a line to (%1, %2) off the paper").arg(l.to.x()).arg(l.to.y()) + at);
                    if (numbered && !p.footer.endsWith(QString("Page ") + Str(page)))
                        problems.append("no page number" + at);
                }
                EXPECT_EQ(problems.mid(0, 8), QStringList()) << doc.pageCount() << " pages";
            }
    }
}

// ---- Dates in narrow cells ---------------------------------------------------------------------

// A marriage's date after "Married on" in a cell of a large font goes to
// the next line whole, with its full stop, in the data sheet and the list
// of all people alike: the cell reaches the margin, as nothing stands
// beside it.
TEST(DatesInNarrowCells, AMarriageDateStaysWholeWithItsFullStop) {
    InitMessages();
    sysclock::setFixedNow(QDateTime(QDate(2026, 6, 1), QTime(12, 0)));
    testfamily::WorkFolder folder;
    OpenFamily& family = folder.family();
    testfamily::Marriage married{1, 1, 2, {}};
    married.date = QStringLiteral("1 Jun 1844");
    testfamily::write(family,
                      {{1, "Harold", "SMITH", "M", "12 Feb 1848", "3 Mar 1900"},
                       {2, "Jane", "BROWN", "F", "12 Feb 1848", ""}},
                      {married, {2, 0, 0, {1, 2}}});
    family.selected = testfamily::personOnDisk(family, 1);
    const struct {
        ReportType report;
        Paper paper;
        int size;
    } cases[] = {{ReportType::AllPeopleList, {paper::A4, 0, "A4"}, 48},
                 {ReportType::PersonDataSheet, {paper::A4, 0, "A4"}, 48},
                 {ReportType::PersonDataSheet, {A5, 0, "A5"}, 36}};
    for (const auto& c : cases) {
        SCOPED_TRACE(QString("%1 on %2 at %3 pt")
                         .arg(DescribeReport(c.report).section, c.paper.name)
                         .arg(c.size)
                         .toStdString());
        testreport::Report r(family, ReportNumber(c.report));
        std::map<int, qsizetype> frameTexts;
        ASSERT_TRUE(buildEverything(r, c.report, c.paper, c.size, ShownCouple{}, "SMITH", frameTexts));
        QStringList texts;
        for (int page = 1; page <= r.doc.pageCount(); ++page)
            for (const PageText& t : r.doc.page(page).texts) texts.append(t.text.trimmed());
        EXPECT_TRUE(texts.contains("1 Jun 1844.")) << texts.join('|').toStdString();
        EXPECT_FALSE(texts.contains("1 Jun")) << texts.join('|').toStdString();
    }
}

// ---- Pages read as a user reads them ---------------------------------------------------------

// The reports built from a family of compound, long and one-word names on
// small papers at large sizes, where a line holds a few words and a page a
// few lines, read as a user reads them: a compound name breaks after its
// hyphen before anything of it is cut; no page holds only a heading, only
// a date, or the rest of an entry or name that fits a page; a heading never
// ends a page; ".." never stands alone; and the time line tells its events
// in whole words or is refused.
struct ReadingCase {
    ReportType report;
    Paper paper;
    int size;
};

QList<ReadingCase> readingCases() {
    const Paper papers[] = {{EnvelopeB6, 0, "EnvelopeB6"}, {A5, 0, "A5"}, {paper::A4, 0, "A4"}};
    QList<ReadingCase> cases;
    for (const ReportDescription& report : AllReports()) {
        const bool large = report.fontSize == FontSizeRule::Free;
        for (int size : large ? QList<int>{24, 36, 48} : QList<int>{10})
            for (Paper paper : papers) {
                if (report.landscapeOnly) paper.orientation = 1;
                cases.append({report.type, paper, size});
            }
    }
    return cases;
}

std::string readingCaseName(const testing::TestParamInfo<ReadingCase>& info) {
    const QString report = QString::fromLatin1(DescribeReport(info.param.report).section).remove(' ');
    return QString("%1_%2_%3pt").arg(report, info.param.paper.name).arg(info.param.size).toStdString();
}

class PagesAsRead : public testing::TestWithParam<ReadingCase> {
protected:
    void SetUp() override {
        InitMessages();
        sysclock::setFixedNow(QDateTime(QDate(2026, 12, 28), QTime(12, 0)));
        folder = written.copy(fixture);
    }
    void TearDown() override { sysclock::clearFixedNow(); }
    static void TearDownTestSuite() { written.forget(); }

    OpenFamily& family() const { return folder->family(); }

    static inline testfamily::WrittenOnce<hyphenfamily::Family> written{hyphenfamily::write};
    std::unique_ptr<testfamily::WorkFolder> folder;
    hyphenfamily::Family fixture;
};

// A page's body read on as one text: a line that ends after a hyphen goes on
// without a blank.
QString bodyText(const DocumentPage& p, qsizetype from) {
    QString text;
    for (qsizetype i = from; i < p.texts.size(); ++i) {
        const QString t = p.texts[i].text.trimmed();
        if (t.isEmpty()) continue;
        if (!text.isEmpty() && !text.endsWith('-')) text += ' ';
        text += t;
    }
    return text.simplified();
}

bool isHeading(const QString& text) {
    const QString t = text.trimmed();
    for (const QString& heading :
         {Msg[msg::ChildrenHeading], Msg[msg::PartnersHeading], QString("Marriage:")}) {
        if (t == heading) return true;
        if (t.endsWith("..") && t.size() > 2 && heading.startsWith(t.chopped(2))) return true;
    }
    return false;
}

bool isDate(const QString& text) {
    static const QRegularExpression date(
        R"(^(\d{1,2} [A-Za-z]{3} \d{4})?( ?- ?(\d{1,2} [A-Za-z]{3} \d{4})?)?$)");
    const QString t = text.trimmed();
    return !t.isEmpty() && t != "-" && date.match(t).hasMatch();
}

TEST_P(PagesAsRead, BreakNamesAtTheirHyphensAndKeepWhatIsReadTogetherOnAPage) {
    const ReadingCase c = GetParam();
    testreport::Report r(family(), ReportNumber(c.report));
    PageDocument& doc = r.doc;
    std::map<int, qsizetype> frameTexts;
    ASSERT_TRUE(buildEverything(r, c.report, c.paper, c.size, fixture.couple, hyphenfamily::kFamilies[0],
                                frameTexts));
    if (doc.pageCount() == 0) {
        // Refused, and said so once.
        qsizetype refusals = 0;
        for (const MessageRequest& m : r.host.messages)
            if (m.text.startsWith("The selected paper is too small")) ++refusals;
        EXPECT_EQ(refusals, 1);
        return;
    }

    // Measures an entry as the report prints it from the left margin.
    PageDocument measure;
    measure.setPaperSize(c.paper.code);
    measure.setOrientation(c.paper.orientation);
    measure.setMarginLeft(doc.marginLeft());
    measure.setMarginRight(doc.marginRight());
    measure.setFontName("Arial");
    measure.setFontSize(r.vars.fontOf(c.report).size);
    const double bodyTop = doc.pageCount() >= 2 && doc.page(2).texts.size() > frameTexts[2]
                               ? doc.page(2).texts[frameTexts[2]].topLeft.y()
                               : doc.marginTop();
    const double bodyDepth = doc.pageHeight() - doc.marginBottom() - bodyTop;
    const auto fitsAPage = [&](const QString& entry, bool bold) {
        measure.setFontBold(bold);
        return double(measure.wrappedLineWidths(entry).size()) * measure.lineHeight() <= bodyDepth + 1;
    };

    // What a user reads as one, by report: an item of the data sheet, a
    // person's name in the lists.
    struct Entry {
        QString text;
        bool bold;
    };
    QList<Entry> entries;
    if (c.report == ReportType::PersonDataSheet) {
        entries.append({Msg[msg::BornAt] + hyphenfamily::kPlace, false});
        entries.append({"Occupation: " + hyphenfamily::kOccupation, false});
        entries.append({hyphenfamily::kNotes, false});
    }
    if (c.report == ReportType::AllPeopleList || c.report == ReportType::FamilyNameList) {
        for (int k = 1; k <= hyphenfamily::Count; ++k) {
            const PersonRecord p = testfamily::personOnDisk(family(), k);
            entries.append(
                {QString("#%1, %2, %3").arg(k).arg(Trim(p.FamName.str()), Trim(p.GivenNames.str())),
                 c.report == ReportType::AllPeopleList});
        }
    }
    // Names fitted to a width on one line, cut short where they must be.
    const bool oneLineNames =
        c.report == ReportType::PedigreeChart || c.report == ReportType::FamilyNamesList ||
        c.report == ReportType::FamilyDataForm || c.report == ReportType::DescendantsChart;

    QStringList problems;
    QStringList pages;
    static const QRegularExpression cutAfterHyphen(R"(^(.*\w-)(\w*)\.\.$)");
    const QString eventWords[] = {"Marriage", "Birth", "Death", "Interment", Msg[msg::BaptisedField]};
    for (int page = 1; page <= doc.pageCount(); ++page) {
        const DocumentPage& p = doc.page(page);
        const QString at = QString(" on page %1").arg(page);
        pages.append(bodyText(p, frameTexts[page]));
        QStringList body;
        for (qsizetype i = frameTexts[page]; i < p.texts.size(); ++i)
            if (!p.texts[i].text.trimmed().isEmpty()) body.append(p.texts[i].text);
        if (!body.isEmpty() && std::all_of(body.begin(), body.end(), isHeading))
            problems.append("only a heading" + at);
        if (!body.isEmpty() && std::all_of(body.begin(), body.end(), isDate))
            problems.append("only a date" + at);
        if (!body.isEmpty() && isHeading(body.last()) && page < doc.pageCount())
            problems.append("\"" + body.last() + "\" ends the page" + at);
        if (c.report == ReportType::TimeLine && page > 1 && !body.isEmpty() && !isDate(body.first()))
            problems.append("\"" + body.first() + "\" goes on from the page before" + at);
        for (qsizetype i = 0; i < p.texts.size(); ++i) {
            const PageText& t = p.texts[i];
            if (t.text.trimmed() == "..") problems.append("\"..\" alone" + at);
            // The headings of the page start and the data sheet's title are
            // fitted to one line.
            const bool fitted =
                oneLineNames || i < frameTexts[page] ||
                (c.report == ReportType::PersonDataSheet && page == 1 && i == frameTexts[page]);
            for (const QString& word : t.text.split(' ', Qt::SkipEmptyParts)) {
                if (c.report == ReportType::TimeLine && word.endsWith("..") && word.size() > 2)
                    for (const QString& w : eventWords)
                        if (w.startsWith(word.chopped(2))) problems.append("\"" + word + "\" cut" + at);
                const QRegularExpressionMatch cut = cutAfterHyphen.match(word);
                if (fitted || !cut.hasMatch()) continue;
                for (const QString& name : hyphenfamily::kFamilies) {
                    if (!name.startsWith(cut.captured(1)) ||
                        !name.mid(cut.captured(1).size()).startsWith(cut.captured(2)))
                        continue;
                    measure.setFontBold(doc.fonts()[t.font].bold);
                    measure.setFontSize(doc.fonts()[t.font].size);
                    if (measure.textWidth(name.mid(cut.captured(1).size())) <=
                        doc.pageWidth() - doc.marginLeft() - doc.marginRight())
                        problems.append("\"" + word + "\" of " + name + " cut before its second part" + at);
                    measure.setFontSize(r.vars.fontOf(c.report).size);
                }
            }
        }
    }
    for (const Entry& e : entries) {
        const QString entry = e.text.simplified();
        bool whole = false, split = false;
        for (qsizetype page = 0; page < pages.size(); ++page) {
            if (pages[page].contains(entry)) whole = true;
            if (page + 1 < pages.size() && !pages[page].contains(entry) && !pages[page + 1].contains(entry) &&
                (pages[page] + ' ' + pages[page + 1]).contains(entry))
                split = true;
        }
        if (split && !whole && fitsAPage(entry, e.bold))
            problems.append("\"" + entry + "\" split over two pages");
    }

    const qsizetype count = problems.size();
    if (count > 12) problems = problems.mid(0, 12) << QString("and %1 more").arg(count - 12);
    EXPECT_EQ(problems, QStringList()) << doc.pageCount() << " pages";
}

INSTANTIATE_TEST_SUITE_P(SmallPapersLargeSizes, PagesAsRead, testing::ValuesIn(readingCases()),
                         readingCaseName);

}  // namespace printedpages
