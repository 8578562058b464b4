#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "database/messages.h"
#include "database/names.h"
#include "database/recordfile.h"
#include "platform/core/clock.h"
#include "platform/print/papersizes.h"
#include "print/reportbuilders.h"
#include "print/reportsupport.h"
#include "support/family.h"
#include "support/pagetext.h"
#include "support/testenv.h"

namespace {

using testfamily::Marriage;
using testfamily::Person;
using testreport::Report;

class PedigreeChart : public ::testing::Test {
protected:
    void SetUp() override {
        InitMessages();
        r.items.otherItems.fill(0);
    }
    void TearDown() override { sysclock::clearFixedNow(); }

    void family(const QList<Person>& persons, const QList<Marriage>& marriages, int first = 1) {
        testfamily::write(folder.family(), persons, marriages);
        folder.family().selected = testfamily::personOnDisk(folder.family(), first);
    }

    // Five generations of one name, to fill every place of the chart with
    // the same long texts.
    void lookAlikePedigree(const QString& familyName, const QString& marriageDate) {
        QList<Person> persons;
        QList<Marriage> marriages;
        for (int k = 1; k <= 31; ++k)
            persons.append(
                {k, "Gwendolyn Philippa", familyName, k % 2 ? "F" : "M", "12 Aug 1850", "3 Jul 1912"});
        for (int k = 1; k <= 15; ++k)
            marriages.append({k, 2 * k, 2 * k + 1, {k}, false, false, marriageDate});
        family(persons, marriages);
    }

    void setPlaces(int n, const QString& birthPlace, const QString& deathPlace) {
        ASSERT_TRUE(testfamily::changePerson(folder.family(), n, [&](PersonRecord& r) {
            r.BirthPlace = birthPlace;
            r.DeathPlace = deathPlace;
        }));
    }

    void tick(std::initializer_list<int> items) {
        for (int i : items) r.items.otherItems[size_t(i)] = 1;
    }

    QStringList texts() const {
        QStringList out;
        for (const PageText& t : r.doc.page(1).texts) out.append(t.text);
        return out;
    }

    // The chart's own lines: the rule below the bottom margin is wider.
    QList<PageLine> chartLines(bool horizontal) const {
        QList<PageLine> out;
        for (const PageLine& l : r.doc.page(1).lines)
            if (l.width == 10 && (l.from.y() == l.to.y()) == horizontal) out.append(l);
        return out;
    }

    testfamily::WorkFolder folder;
    Report r{folder.family(), 3};
};

// Person k's father is 2k and mother 2k + 1, down to person 31.
void fullPedigree(QList<Person>& persons, QList<Marriage>& marriages) {
    for (int k = 1; k <= 31; ++k)
        persons.append({k, "Given" + QString::number(k), "Fam" + QString::number(k), k % 2 ? "F" : "M",
                        "1 Jan 1900", "2 Feb 1980"});
    for (int k = 1; k <= 15; ++k) marriages.append({k, 2 * k, 2 * k + 1, {k}, false, false, "3 Mar 1920"});
}

TEST_F(PedigreeChart, APersonWithoutParentsGivesTheWholeSkeletonAndOnePlace) {
    family({{1, "John", "Smith", "M", "1 Jan 1950"}}, {{1, 0, 0, {1}}});
    tick({0, 4});
    BuildPedigreeChart(r.ctx);
    ASSERT_EQ(r.doc.pageCount(), 1);
    EXPECT_FALSE(r.doc.isOpen());
    EXPECT_EQ(chartLines(true).size(), 31);
    EXPECT_EQ(chartLines(false).size(), 15);
    EXPECT_EQ(texts(), QStringList({"John", "Smith", "Born 1 Jan 1950"}));
    // Place 0's line is in the middle of the printable height.
    const double T = 1440, H = r.doc.pageHeight() - 2880;
    EXPECT_EQ(chartLines(true)[0].from.y(), qRound(T + H / 2));
}

TEST_F(PedigreeChart, NothingTickedGivesTheBoldTitleAlone) {
    family({{1, "John", "Smith", "M"}}, {{1, 0, 0, {1}}});
    BuildPedigreeChart(r.ctx);
    EXPECT_EQ(texts(), QStringList({"Pedigree of "}));
    EXPECT_TRUE(r.doc.fonts()[r.doc.page(1).texts[0].font].bold);
    EXPECT_EQ(chartLines(true).size(), 31);
}

TEST_F(PedigreeChart, PrintHeadingShowsTheTitleOnce) {
    family({{1, "John", "Smith", "M"}}, {{1, 0, 0, {1}}});
    tick({9});
    BuildPedigreeChart(r.ctx);
    EXPECT_EQ(texts().filter("Pedigree of").size(), 1);
    EXPECT_EQ(texts().filter("Pedigree of")[0], "Pedigree of John Smith");
}

TEST_F(PedigreeChart, ABlankFontBecomesArialEightAndIsKept) {
    family({{1, "John", "Smith", "M"}}, {{1, 0, 0, {1}}});
    tick({0});
    r.vars.fontOf(ReportType::PedigreeChart) = {"", 0, false, false};
    BuildPedigreeChart(r.ctx);
    EXPECT_EQ(r.vars.fontOf(ReportType::PedigreeChart).name, "Arial");
    EXPECT_EQ(r.vars.fontOf(ReportType::PedigreeChart).size, 8);
    const PageFont& f = r.doc.fonts()[r.doc.page(1).texts[0].font];
    EXPECT_EQ(f.name, "Arial");
    EXPECT_EQ(f.size, 8);
}

TEST_F(PedigreeChart, PlacesAndParentsMarriageOnlyInTheFirstThreeGenerations) {
    QList<Person> persons;
    QList<Marriage> marriages;
    fullPedigree(persons, marriages);
    family(persons, marriages);
    for (int k : {1, 2, 4, 8, 16}) setPlaces(k, "Born" + QString::number(k), "Died" + QString::number(k));
    tick({0, 1, 4, 5, 6, 7, 8});
    BuildPedigreeChart(r.ctx);
    const QStringList t = texts();
    for (int k = 1; k <= 31; ++k) {
        SCOPED_TRACE(k);
        EXPECT_TRUE(t.contains("Fam" + QString::number(k) + "  #" + QString::number(k)));
    }
    for (int k : {1, 2, 4}) {
        EXPECT_TRUE(t.contains("Born" + QString::number(k)));
        EXPECT_TRUE(t.contains("Died" + QString::number(k)));
    }
    for (int k : {8, 16}) {
        EXPECT_FALSE(t.contains("Born" + QString::number(k)));
        EXPECT_FALSE(t.contains("Died" + QString::number(k)));
    }
    // The parents' marriage beside persons of generations 0 to 2: 1 + 2 + 4.
    EXPECT_EQ(t.count("Married on"), 7);
    EXPECT_EQ(t.count("3 Mar 1920."), 7);
    EXPECT_EQ(t.count("Born 1 Jan 1900"), 31);
    EXPECT_EQ(t.count("Died 2 Feb 1980"), 31);
    EXPECT_EQ(r.doc.pageCount(), 1);
}

TEST_F(PedigreeChart, AMotherAloneFillsHerPlaceAndShowsNoMarriage) {
    family({{1, "Kid", "Smith", "M", "", "1 Jan 2000"}, {2, "Mum", "Jones", "F"}}, {{1, 0, 2, {1}}});
    tick({0, 4, 5, 8});
    BuildPedigreeChart(r.ctx);
    EXPECT_EQ(texts(), QStringList({"Kid", "Smith", "Born ", "Died 1 Jan 2000", "Mum", "Jones", "Born "}));
    // The mother's place is the lower of generation 1: below the middle.
    const PageText* mum = nullptr;
    for (const PageText& t : r.doc.page(1).texts)
        if (t.text == "Mum") mum = &t;
    ASSERT_NE(mum, nullptr);
    EXPECT_GT(mum->topLeft.y(), r.doc.pageHeight() / 2);
}

TEST_F(PedigreeChart, ParentsMarriageTextsFollowTheFlags) {
    struct Case {
        const char* what;
        int divorced, notMarried;
        const char* date;
        QStringList lines;
    };
    const Case cases[] = {
        {"married", 0, 0, "3 Mar 1920", {"Married on", "3 Mar 1920."}},
        {"divorced without a date", -1, 0, "", {"Married on", " - Div."}},
        {"not married", 0, -1, "1920", {"Not Married"}},
        {"both flags 1 are cleared", 1, 1, "1920", {"Married on", "1920."}},
        {"other flags", 1, 0, "1920", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        family({{1, "Kid", "Smith", "M"}, {2, "Dad", "Smith", "M"}, {3, "Mum", "Smith", "F"}},
               {{1, 2, 3, {1}, false, false, c.date}});
        folder.family().marriages[1].Divorced = qint16(c.divorced);
        folder.family().marriages[1].NotMarried = qint16(c.notMarried);
        tick({8});
        BuildPedigreeChart(r.ctx);
        EXPECT_EQ(texts(), c.lines);
    }
    EXPECT_EQ(folder.family().marriages[1].Divorced, 1);
    // The flags of the last case were cleared in memory only.
    EXPECT_EQ(testfamily::marriageOnDisk(folder.family(), 1).Divorced, 0);
}

TEST_F(PedigreeChart, LongTextsAreShortened) {
    family({{1, "Wolfeschlegelsteinhausen Smith", "Bergenhammerstein", "M"},
            {2, "Alexandra Bartholomew Christopherson", "Short", "F"},
            {3, "Anna Maria", "Short", "F"}},
           {{1, 0, 0, {1}}, {2, 0, 0, {2, 3}}});
    tick({0, 1});
    r.vars.fontOf(ReportType::PedigreeChart) = {"Arial", 10, false, false};
    BuildPedigreeChart(r.ctx);
    // The first given name alone is too wide: it is cut short with "..",
    // never left out; the family name is cut to at most 20 characters and
    // "..", and the ticked number after it is printed whole.
    const QStringList t = texts();
    ASSERT_EQ(t.size(), 2);
    EXPECT_TRUE(t[0].endsWith("..")) << t[0].toStdString();
    EXPECT_GE(t[0].size(), 3) << t[0].toStdString();
    EXPECT_TRUE(QString("Wolfeschlegelsteinhausen").startsWith(t[0].chopped(2))) << t[0].toStdString();
    EXPECT_TRUE(t[1].endsWith("..  #1")) << t[1].toStdString();
    EXPECT_TRUE(QString("Bergenhammerstein").startsWith(t[1].chopped(6))) << t[1].toStdString();

    folder.family().selected = testfamily::personOnDisk(folder.family(), 2);
    BuildPedigreeChart(r.ctx);
    EXPECT_EQ(texts(), QStringList({"Alexandra", "Short  #2"}));
    folder.family().selected = testfamily::personOnDisk(folder.family(), 3);
    BuildPedigreeChart(r.ctx);
    EXPECT_EQ(texts(), QStringList({"Anna Maria", "Short  #3"}));
}

TEST_F(PedigreeChart, CancelDiscardsTheDocument) {
    QList<Person> persons;
    QList<Marriage> marriages;
    fullPedigree(persons, marriages);
    family(persons, marriages);
    tick({0});
    int places = 0;
    r.host.onEvents = [&] {
        if (r.doc.isOpen() && ++places == 10) r.vars.CancelRequested = true;
    };
    BuildPedigreeChart(r.ctx);
    EXPECT_EQ(r.doc.pageCount(), 0);
    EXPECT_FALSE(r.doc.isOpen());
}

TEST_F(PedigreeChart, LoopedAndDamagedRecordsEndWithAFinishedPage) {
    // Person 1 is listed twice as his parents' child and is his own
    // grandfather; the parents' record names persons past the file.
    family({{1, "Pa", "Loop", "M"}, {2, "Ma", "Loop", "F"}, {3, "Bob", "Loop", "M"}},
           {{1, 1, 2, {3, 1, 3}}, {2, 3, 2, {1}}});
    folder.family().marriages[2].Wife = 9999;
    folder.family().marriages[2].NumKids = 99;
    tick({0, 1, 4, 5, 6, 7, 8});
    folder.family().selected = testfamily::personOnDisk(folder.family(), 3);
    BuildPedigreeChart(r.ctx);
    EXPECT_FALSE(r.doc.isOpen());
    EXPECT_EQ(r.doc.pageCount(), 1);
    EXPECT_TRUE(texts().contains("Loop  #3"));
}

TEST_F(PedigreeChart, NoStoredRecordChanges) {
    QList<Person> persons;
    QList<Marriage> marriages;
    fullPedigree(persons, marriages);
    family(persons, marriages);
    const QByteArray per = folder.bytes(files::Person), mar = folder.bytes(files::Marriage),
                     mce = folder.bytes(files::MarriageDetail);
    r.items.otherItems.fill(1);
    BuildPedigreeChart(r.ctx);
    EXPECT_EQ(folder.bytes(files::Person), per);
    EXPECT_EQ(folder.bytes(files::Marriage), mar);
    EXPECT_EQ(folder.bytes(files::MarriageDetail), mce);
}

}  // namespace

namespace {

// The trace of a case on a paper, its orientation and a font size.
std::string paperCase(int paper, int orientation, int size) {
    return QString("paper %1, orientation %2, %3 pt").arg(paper).arg(orientation).arg(size).toStdString();
}

// Five full generations with every date, the template's items (name, today's
// date, page numbers, birth and death dates, heading): one page on the usual
// papers, each text whole and between the margins.
TEST_F(PedigreeChart, FiveDatedGenerationsFitOnePageInsideTheMargins) {
    QList<Person> persons;
    QList<Marriage> marriages;
    fullPedigree(persons, marriages);
    family(persons, marriages);
    struct Case {
        int paper;
        int orientation;
        int size;
    };
    QList<Case> cases;
    for (int paper : {paper::A4, paper::Letter})
        for (int orientation : {0, 1})
            for (int size : {8, 10}) cases.append({paper, orientation, size});
    for (const Case& c : cases) {
        SCOPED_TRACE(paperCase(c.paper, c.orientation, c.size));
        Report p(folder.family(), 3);
        for (int i : {0, 2, 3, 4, 5, 9}) p.items.otherItems[size_t(i)] = 1;
        p.doc.setPaperSize(c.paper);
        p.doc.setOrientation(c.orientation);
        p.vars.fontOf(ReportType::PedigreeChart) = {"Arial", c.size, false, false};
        BuildPedigreeChart(p.ctx);
        ASSERT_EQ(p.doc.pageCount(), 1) << testpages::pageText(p.doc, p.doc.pageCount()).toStdString();
        const DocumentPage& page = p.doc.page(1);
        QStringList chart;
        for (const PageText& t : page.texts) {
            // The heading stands in the top margin above its rule.
            if (t.text.startsWith("Pedigree of") || t.text.startsWith(Msg[msg::PrintedPrefix])) continue;
            chart.append(t.text);
            PageDocument measure;
            const PageFont& f = p.doc.fonts()[t.font];
            measure.setFontName(f.name);
            measure.setFontSize(f.size);
            measure.setFontBold(f.bold);
            EXPECT_GE(t.topLeft.y(), page.marginTop) << t.text.toStdString();
            EXPECT_LE(t.topLeft.y() + measure.lineHeight(), page.height - page.marginBottom)
                << t.text.toStdString();
        }
        for (int k = 1; k <= 31; ++k) {
            EXPECT_TRUE(chart.contains("Given" + QString::number(k))) << k;
            EXPECT_TRUE(chart.contains("Fam" + QString::number(k))) << k;
        }
        EXPECT_EQ(chart.count("Born 1 Jan 1900"), 31);
        EXPECT_EQ(chart.count("Died 2 Feb 1980"), 31);
    }
}

// Full generations whose names have descenders and capitals, every date
// and the parents' marriages given: on every usual paper, both ways round
// and at the usual sizes, no
// text of the chart touches another, each stays between the margins, and a
// column that has room keeps the chosen size.
TEST_F(PedigreeChart, NoTextTouchesAnotherOnAnyPaperOrSize) {
    lookAlikePedigree("QUIGLEY", "3 Mar 1920");
    struct Case {
        int paper;
        int orientation;
        int size;
        bool places;
        int margin;
    };
    QList<Case> cases;
    for (int paper : {paper::A4, paper::Letter})
        for (int orientation : {0, 1})
            for (int size : {8, 10, 12})
                for (bool places : {false, true}) cases.append({paper, orientation, size, places, 1440});
    cases.append({paper::A4, 1, 8, false, 720});
    cases.append({paper::A4, 1, 10, true, 360});
    for (int k : {1, 2, 4}) setPlaces(k, "Chipping Sodbury", "Ypres");
    for (const Case& c : cases) {
        SCOPED_TRACE(QString("paper %1, orientation %2, %3 pt, places %4, margins %5")
                         .arg(c.paper)
                         .arg(c.orientation)
                         .arg(c.size)
                         .arg(c.places)
                         .arg(c.margin)
                         .toStdString());
        Report p(folder.family(), 3);
        for (int i : {0, 1, 4, 5, 8}) p.items.otherItems[size_t(i)] = 1;
        if (c.places) p.items.otherItems[6] = p.items.otherItems[7] = 1;
        p.doc.setPaperSize(c.paper);
        p.doc.setOrientation(c.orientation);
        p.doc.setMarginLeft(c.margin);
        p.doc.setMarginRight(c.margin);
        p.doc.setMarginTop(c.margin);
        p.doc.setMarginBottom(c.margin);
        p.vars.fontOf(ReportType::PedigreeChart) = {"Arial", c.size, false, false};
        BuildPedigreeChart(p.ctx);
        ASSERT_EQ(p.doc.pageCount(), 1);
        EXPECT_EQ(testreport::overlappingTexts(p.doc, 1), QStringList());
        const DocumentPage& page = p.doc.page(1);
        for (const testreport::TextBody& t : testreport::textBodies(p.doc, 1)) {
            EXPECT_GE(t.box.top(), page.marginTop) << t.text.toStdString();
            EXPECT_LE(t.box.bottom(), page.height - page.marginBottom) << t.text.toStdString();
        }
        const QStringList t = [&] {
            QStringList out;
            for (const PageText& x : page.texts) out.append(x.text);
            return out;
        }();
        EXPECT_EQ(t.count("Born 12 Aug 1850"), 31);
        EXPECT_EQ(t.count("Died 3 Jul 1912"), 31);
        // The selected person's place has all the room it needs; only at
        // 12 points on portrait paper is a date line wider than a column.
        if (c.size <= 10 || c.orientation == 1) {
            EXPECT_EQ(p.doc.fonts()[page.texts[0].font].size, c.size);
        }
    }
}

// Every paper the program offers, by its code.
std::vector<int> offeredPapers() {
    std::vector<int> codes;
    for (int code = 1; paper::isKnownCode(code) && code != paper::UserDefined; ++code) codes.push_back(code);
    return codes;
}

// Select All of the pedigree's items (name, number, today's date, page
// numbers, dates, places, partners, heading) with places that wrap in their
// boxes: on every paper the program offers, both ways round, the chart is
// one page and no text touches another. The date is one of the widest the
// heading prints. A case for each paper, so that the shards share them.
class PedigreeChartOnEveryPaper : public PedigreeChart, public ::testing::WithParamInterface<int> {};

TEST_P(PedigreeChartOnEveryPaper, EveryItemWithLongPlacesTouchesNothing) {
    const int code = GetParam();
    sysclock::setFixedNow(QDateTime(QDate(2026, 12, 28), QTime(12, 0)));
    lookAlikePedigree("FAIRWEATHER", "1 Jun 1924");
    for (int k = 1; k <= 31; ++k)
        setPlaces(k, "Royal Infirmary, Newcastle upon Tyne", "St Mary's Hospital, Kirkby-in-Ashfield");
    for (int orientation : {0, 1}) {
        for (int size : {8, 10, 12}) {
            SCOPED_TRACE(paperCase(code, orientation, size));
            Report p(folder.family(), 3);
            for (int i = otheritem::Name; i <= otheritem::PrintHeading; ++i)
                p.items.otherItems[size_t(i)] = 1;
            p.doc.setPaperSize(code);
            p.doc.setOrientation(orientation);
            p.vars.fontOf(ReportType::PedigreeChart) = {"Arial", size, false, false};
            BuildPedigreeChart(p.ctx);
            EXPECT_EQ(p.doc.pageCount(), 1);
            EXPECT_EQ(testreport::overlappingTexts(p.doc, 1), QStringList());
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Papers, PedigreeChartOnEveryPaper, ::testing::ValuesIn(offeredPapers()),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "paper" + std::to_string(info.param);
                         });

// With Select All every ticked person number is printed whole, also on
// the small papers where the family name has to be shortened for it, and no
// text of the chart comes near a line of another place or a connector.
TEST_F(PedigreeChart, TickedNumbersArePrintedAndTextsKeepClearOfTheLines) {
    lookAlikePedigree("FAIRWEATHERINGTON", "1 Jun 1924");
    const int a5 = 11, envelopeB6 = 35;
    struct Case {
        int paper, orientation, size;
    };
    const Case cases[] = {
        {a5, 0, 8},
        {a5, 0, 10},
        {envelopeB6, 0, 8},
        {envelopeB6, 1, 8},
        {envelopeB6, 0, 10},
        {paper::Letter, 1, 10},
        {paper::Letter, 0, 10},
        {paper::A4, 1, 8},
    };
    constexpr double clearance = 30;
    for (const Case& c : cases) {
        SCOPED_TRACE(paperCase(c.paper, c.orientation, c.size));
        Report p(folder.family(), 3);
        for (int i = otheritem::Name; i <= otheritem::PrintHeading; ++i) p.items.otherItems[size_t(i)] = 1;
        p.doc.setPaperSize(c.paper);
        p.doc.setOrientation(c.orientation);
        p.vars.fontOf(ReportType::PedigreeChart) = {"Arial", c.size, false, false};
        BuildPedigreeChart(p.ctx);
        ASSERT_EQ(p.doc.pageCount(), 1);
        const QList<testreport::TextBody> bodies = testreport::textBodies(p.doc, 1);
        for (int k = 1; k <= 31; ++k) {
            const QString number = "#" + QString::number(k);
            EXPECT_TRUE(std::any_of(bodies.begin(), bodies.end(), [&](const testreport::TextBody& b) {
                return b.text.endsWith(number);
            })) << number.toStdString();
        }
        for (const testreport::TextBody& b : bodies) {
            if (b.text.startsWith("Pedigree of") || b.text.startsWith(Msg[msg::PrintedPrefix])) continue;
            for (const PageLine& l : chartLines(false)) {
                // A connector: no text beside it comes within the clearance.
                const double top = std::min(l.from.y(), l.to.y()), bottom = std::max(l.from.y(), l.to.y());
                if (b.box.bottom() <= top || b.box.top() >= bottom) continue;
                EXPECT_TRUE(b.box.right() <= l.from.x() - clearance || b.box.left() >= l.from.x() + clearance)
                    << b.text.toStdString() << " by the connector at " << l.from.x();
            }
            for (const PageLine& l : chartLines(true)) {
                // A place's line: a text may stand on it or hang below it,
                // never be crossed by it.
                const double left = std::min(l.from.x(), l.to.x()), right = std::max(l.from.x(), l.to.x());
                if (b.box.right() <= left || b.box.left() >= right) continue;
                EXPECT_FALSE(b.box.top() < l.from.y() && b.box.bottom() > l.from.y())
                    << b.text.toStdString() << " across the line at " << l.from.y();
            }
        }
    }
}

// Making room never makes a column's font larger than the one chosen.
TEST_F(PedigreeChart, AFontSmallerThanTheSmallestStepStaysAsChosen) {
    QList<Person> persons;
    QList<Marriage> marriages;
    fullPedigree(persons, marriages);
    family(persons, marriages);
    tick({0, 1, 4, 5});
    r.vars.fontOf(ReportType::PedigreeChart) = {"Arial", 3, false, false};
    BuildPedigreeChart(r.ctx);
    for (const PageText& t : r.doc.page(1).texts)
        EXPECT_LE(r.doc.fonts()[t.font].size, 3) << t.text.toStdString();
    EXPECT_EQ(testreport::overlappingTexts(r.doc, 1), QStringList());
}

// A size far above any the Font dialog offers (a hand-edited settings file
// the preview took as it was) comes down to one the paper holds in a few
// dozen measures, instead of one measure for every quarter point from there.
TEST_F(PedigreeChart, TheLargestStoredSizeStillEndsOnThePaper) {
    QList<Person> persons;
    QList<Marriage> marriages;
    fullPedigree(persons, marriages);
    family(persons, marriages);
    tick({0, 1, 4, 5});
    r.vars.fontOf(ReportType::PedigreeChart) = {"Arial", 32767, false, false};
    BuildPedigreeChart(r.ctx);
    ASSERT_EQ(r.doc.pageCount(), 1);
    for (const testreport::TextBody& b : testreport::textBodies(r.doc, 1))
        EXPECT_TRUE(QRectF(0, 0, r.doc.pageWidth(), r.doc.pageHeight()).contains(b.box))
            << b.text.toStdString();
    EXPECT_EQ(testreport::overlappingTexts(r.doc, 1), QStringList());
}

// The words of every text on page 1 that are ".." alone.
QStringList loneDots(const PageDocument& doc) {
    QStringList out;
    for (const PageText& t : doc.page(1).texts)
        if (t.text.split(' ', Qt::SkipEmptyParts).contains("..")) out.append(t.text);
    return out;
}

// A family name of several words shortened for the ticked number keeps its
// dots on a word: cut at a blank, ".." never stands as a word of its own.
TEST_F(PedigreeChart, AFamilyNameOfSeveralWordsIsCutWithinAWord) {
    lookAlikePedigree("van der Berg", "3 Mar 1920");
    const int envelopeB6 = 35;
    bool cut = false;
    for (int orientation : {0, 1}) {
        for (int size = 8; size <= 20; ++size) {
            SCOPED_TRACE(paperCase(envelopeB6, orientation, size));
            Report p(folder.family(), 3);
            for (int i : {0, 1}) p.items.otherItems[size_t(i)] = 1;
            p.doc.setPaperSize(envelopeB6);
            p.doc.setOrientation(orientation);
            p.vars.fontOf(ReportType::PedigreeChart) = {"Arial", size, false, false};
            BuildPedigreeChart(p.ctx);
            ASSERT_EQ(p.doc.pageCount(), 1);
            EXPECT_EQ(loneDots(p.doc), QStringList());
            for (const PageText& t : p.doc.page(1).texts) cut = cut || t.text.contains("..");
        }
    }
    EXPECT_TRUE(cut);
}

// Parents divorced, the marriage's date line is the widest line of the
// selected person's place. On a small paper on its side the grandparents'
// column gets a smaller font than the first, and the line, reaching as far
// as a fifth of the width, ran past the parents' connector into the
// grandparents' texts; the first column's font is now made small enough
// for the line to end before the connector.
TEST_F(PedigreeChart, TheParentsMarriageEndsBeforeTheirConnector) {
    sysclock::setFixedNow(QDateTime(QDate(2026, 12, 28), QTime(12, 0)));
    QList<Person> persons;
    QList<Marriage> marriages;
    for (int k = 1; k <= 31; ++k)
        persons.append({k, k % 2 ? "Jean-Baptiste Maximilian" : "Mary-Anne Elizabeth", "ter Horst",
                        k % 2 ? "F" : "M", "18 Sep 1894", "23 Nov 1968"});
    for (int k = 1; k <= 15; ++k) marriages.append({k, 2 * k, 2 * k + 1, {k}, true, false, "27 Feb 1947"});
    family(persons, marriages);
    for (int k = 1; k <= 31; ++k)
        setPlaces(k, "Stratford-upon-Avon, Warwickshire, United Kingdom", "Newcastle-upon-Tyne");
    const int envelopeB6 = 35;
    for (int size : {9, 10}) {
        SCOPED_TRACE(paperCase(envelopeB6, 1, size));
        Report p(folder.family(), 3);
        for (int i = otheritem::Name; i <= otheritem::PrintHeading; ++i) p.items.otherItems[size_t(i)] = 1;
        p.doc.setPaperSize(envelopeB6);
        p.doc.setOrientation(1);
        p.vars.fontOf(ReportType::PedigreeChart) = {"Arial", size, false, false};
        BuildPedigreeChart(p.ctx);
        ASSERT_EQ(p.doc.pageCount(), 1);
        EXPECT_EQ(testreport::overlappingTexts(p.doc, 1), QStringList());
        QStringList t;
        for (const PageText& x : p.doc.page(1).texts) t.append(x.text);
        EXPECT_TRUE(t.contains("27 Feb 1947 - Div.")) << t.join(" | ").toStdString();
    }
}

}  // namespace
