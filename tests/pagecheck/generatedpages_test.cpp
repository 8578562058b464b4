#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

#include "database/messages.h"
#include "pagecheck/pagecheck.h"
#include "platform/core/clock.h"
#include "support/family.h"

// The page check over a few fixed families: each report of each family at
// the smallest size, an ordinary one and large ones its Font dialog offers,
// on a share of the papers each way round, so that the families together
// print every report on every paper each way round it allows, keeps every
// page rule. scripts/pagecheck runs the same check over any seed for any
// time.
namespace generatedpages {

using namespace pagecheck;

constexpr quint32 kSeeds[] = {1, 2, 3};
const QList<int> kSizes{8, 10, 24, 48};

struct FamilyReport {
    quint32 seed;
    ReportType report;
};

QList<FamilyReport> familyReports() {
    QList<FamilyReport> all;
    for (quint32 seed : kSeeds)
        for (const ReportDescription& report : AllReports()) all.append({seed, report.type});
    return all;
}

std::string familyReportName(const testing::TestParamInfo<FamilyReport>& info) {
    const QString report = QString::fromLatin1(DescribeReport(info.param.report).section).remove(' ');
    return QStringLiteral("Family%1_%2").arg(info.param.seed).arg(report).toStdString();
}

class GeneratedPages : public testing::TestWithParam<FamilyReport> {
protected:
    void SetUp() override {
        InitMessages();
        sysclock::setFixedNow(QDateTime(QDate(2026, 12, 16), QTime(12, 0)));
    }
    void TearDown() override { sysclock::clearFixedNow(); }
};

// The papers-and-ways-round of a report that the family of kSeeds[share]
// prints it on: every third of them, from the share's own.
QList<PageCase> shareOfCases(ReportType report, qsizetype share) {
    QList<std::pair<int, int>> sides;
    QList<PageCase> cases;
    for (const PageCase& c : casesOf(report, kSizes)) {
        if (!sides.contains(std::pair(c.paper, c.orientation))) sides.append({c.paper, c.orientation});
        if ((sides.size() - 1) % std::size(kSeeds) == size_t(share)) cases.append(c);
    }
    return cases;
}

// The rules the results break, needless refusals among them, one line each,
// the first twelve.
QStringList problemsOf(QList<CaseResult> results) {
    addRefusalBreaks(results);
    QStringList problems;
    for (const CaseResult& r : results)
        for (const RuleBreak& b : r.breaks)
            problems.append(QStringLiteral("%1, page %2: %3: %4")
                                .arg(describeCase(r.at))
                                .arg(b.page)
                                .arg(ruleName(b.rule), b.text));
    const qsizetype count = problems.size();
    if (count > 12) problems = problems.mid(0, 12) << QStringLiteral("and %1 more").arg(count - 12);
    return problems;
}

TEST_P(GeneratedPages, KeepEveryPageRule) {
    const FamilyReport param = GetParam();
    testfamily::WorkFolder folder;
    const GeneratedFamily family = writeGeneratedFamily(folder.family(), param.seed);
    FamilyCheck check(folder.family(), family);
    const qsizetype share = std::find(std::begin(kSeeds), std::end(kSeeds), param.seed) - std::begin(kSeeds);
    QList<CaseResult> results;
    for (const PageCase& c : shareOfCases(param.report, share)) results.append(check.run(c));
    EXPECT_EQ(problemsOf(results), QStringList()) << family.description.toStdString();
}

INSTANTIATE_TEST_SUITE_P(FixedFamilies, GeneratedPages, testing::ValuesIn(familyReports()), familyReportName);

// Every report on every paper each way round it allows, at an ordinary and
// a large size, with margins of 0 (which the settings file may hold, and
// which no page takes: it needs room for its number and title) and with
// large ones, a quarter of the paper on each side, keeps every page rule.
class MarginsOnEveryPaper : public GeneratedPages {};

TEST_P(MarginsOnEveryPaper, KeepEveryPageRule) {
    const FamilyReport param = GetParam();
    testfamily::WorkFolder folder;
    const GeneratedFamily family = writeGeneratedFamily(folder.family(), param.seed);
    FamilyCheck check(folder.family(), family);
    QList<CaseResult> results;
    for (PageCase c : casesOf(param.report, {10, 36})) {
        PageDocument paper;
        paper.setPaperSize(c.paper);
        paper.setOrientation(c.orientation);
        const int across = int(paper.pageWidth() / 4), down = int(paper.pageHeight() / 4);
        for (const std::array<int, 4>& margins :
             {std::array<int, 4>{0, 0, 0, 0}, {across, across, down, down}}) {
            c.margins = margins;
            results.append(check.run(c));
        }
    }
    EXPECT_EQ(problemsOf(results), QStringList()) << family.description.toStdString();
}

QList<FamilyReport> marginReports() {
    QList<FamilyReport> all;
    for (const ReportDescription& report : AllReports()) all.append({4, report.type});
    return all;
}

INSTANTIATE_TEST_SUITE_P(FixedFamily, MarginsOnEveryPaper, testing::ValuesIn(marginReports()),
                         familyReportName);

// Each break of the rule, by page and text, so that a failure shows them.
QStringList breaksOf(const CaseResult& result, Rule rule) {
    QStringList found;
    for (const RuleBreak& b : result.breaks)
        if (b.rule == rule) found.append(QStringLiteral("page %1: %2").arg(b.page).arg(b.text));
    return found;
}

// The data sheet's date, wrapped below the person number at the foot of
// the first page, goes on to the next page whole: no page opens with its
// year (the family of seed 10 on Envelope B6 lying down at 48 points).
TEST_F(GeneratedPages, TheDataSheetsDateIsNeverTornFromItsYear) {
    testfamily::WorkFolder folder;
    const GeneratedFamily family = writeGeneratedFamily(folder.family(), 10, DateForms::AsFirstDrawn);
    FamilyCheck check(folder.family(), family);
    constexpr int EnvelopeB6 = 35;
    const CaseResult result = check.run({ReportType::PersonDataSheet, EnvelopeB6, 1, 48});
    EXPECT_EQ(breaksOf(result, Rule::LineTorn), QStringList());
}

// The All People list's "CHILDREN:" and "PARTNER(s):" headings go on to the
// next page with the first line of the row they head, even where the row's
// first lines and the heading together are taller than a page: no page ends
// with one (the family of seed 500 on Letter lying down at 48 points).
TEST_F(GeneratedPages, TheAllPeopleListsHeadingsAreNeverLeftAtAPagesFoot) {
    testfamily::WorkFolder folder;
    const GeneratedFamily family = writeGeneratedFamily(folder.family(), 500, DateForms::AsFirstDrawn);
    FamilyCheck check(folder.family(), family);
    constexpr int Letter = 1;
    const CaseResult result = check.run({ReportType::AllPeopleList, Letter, 1, 48});
    EXPECT_EQ(breaksOf(result, Rule::HeadingEndsPage), QStringList());
}

// Pages on which the check once found a rule broken, each with the rule:
// none of them breaks it now (the families with their dates as they were
// drawn then).
TEST_F(GeneratedPages, PagesOnceFoundBreakingARuleKeepIt) {
    constexpr int Letter = 1, A4 = 9, A5 = 11, EnvelopeB6 = 35;
    const struct {
        const char* what;
        quint32 seed;
        PageCase at;
        Rule rule;
    } cases[] = {
        {"All People opened pages with a lone year, its day and month on the page before",
         7577,
         {ReportType::AllPeopleList, A5, 1, 36},
         Rule::LineTorn},
        {"the data sheet's printing date left its year on the line below",
         1,
         {ReportType::PersonDataSheet, A5, 0, 36},
         Rule::LineTorn},
        {"the family-names list's title block tore its printing date",
         1,
         {ReportType::FamilyNamesList, A4, 0, 48},
         Rule::LineTorn},
        {"the family-name list's title block tore its printing date",
         1,
         {ReportType::FamilyNameList, Letter, 0, 48},
         Rule::LineTorn},
        {"a cut name ran into the date beside it",
         1,
         {ReportType::AllPeopleList, A4, 0, 48},
         Rule::RunTogether},
        {"a name cut in its column was held to the next row's wider column",
         88091,
         {ReportType::PersonDataSheet, EnvelopeB6, 1, 36},
         Rule::WordCut},
        {"the same with a family name of several words",
         88260,
         {ReportType::PersonDataSheet, EnvelopeB6, 1, 36},
         Rule::WordCut},
        {"the descendants chart's lines went on over its key's second line",
         60089,
         {ReportType::DescendantsChart, EnvelopeB6, 0, 10},
         Rule::OverRule},
        {"the time line's title ran into the date beside it",
         9000325,
         {ReportType::TimeLine, Letter, 0, 36},
         Rule::RunTogether},
        {"a relative's date was parted from its year where the name's lines had to part instead",
         13000055,
         {ReportType::AllPeopleList, A5, 1, 36},
         Rule::LineTorn},
        {"an event taller than a page went on without its date",
         12000561,
         {ReportType::TimeLine, EnvelopeB6, 1, 24},
         Rule::LineTorn},
        {"a name cut to \"Mar..\" at a page's foot was taken for \"Marriage:\"",
         9000162,
         {ReportType::PersonDataSheet, EnvelopeB6, 1, 48},
         Rule::HeadingEndsPage},
    };
    for (const auto& c : cases) {
        testfamily::WorkFolder folder;
        const GeneratedFamily family = writeGeneratedFamily(folder.family(), c.seed, DateForms::AsFirstDrawn);
        FamilyCheck check(folder.family(), family);
        EXPECT_EQ(breaksOf(check.run(c.at), c.rule), QStringList()) << c.what;
    }
}

// Pages on which the check found a rule broken once it varied margins and
// the forms of dates, each with the rule: none of them breaks it now.
TEST_F(GeneratedPages, PagesFoundWithMarginsAndDateFormsKeepTheRules) {
    constexpr int Letter = 1, A5 = 11, EnvelopeB6 = 35;
    const struct {
        const char* what;
        quint32 seed;
        PageCase at;
        Rule rule;
    } cases[] = {
        {"the compact list's rule below an entry at a page's foot ran through the page number",
         1500000005,
         {ReportType::FamilyNameList, A5, 0, 48, {1944, 206, 1967, 0}},
         Rule::OverRule},
        {"the data sheet's \"Married on .. Divorced.\" of a blank date left \"..\" on a line of its own",
         1500001105,
         {ReportType::PersonDataSheet, EnvelopeB6, 0, 36, {1703, 1496, 2182, 1487}},
         Rule::WordCut},
        {"the pedigree's first place ran over its heading's rule, moved down by a small top margin",
         1700000014,
         {ReportType::PedigreeChart, A5, 1, 10, {74, 0, 191, 2080}},
         Rule::OverRule},
        {"the pedigree's lines ran through its printing date, put below its title on a narrow page",
         1700000093,
         {ReportType::PedigreeChart, EnvelopeB6, 0, 10, {1621, 1654, 241, 2478}},
         Rule::OverRule},
        {"a page holding only a relative's unknown date \"? ??? ????\" was taken for a blank one",
         1900000368,
         {ReportType::PersonDataSheet, EnvelopeB6, 0, 48, {190, 1617, 1926, 53}},
         Rule::BlankPage},
        {"a time line event too tall for a page in its column went on from the page before",
         1900000017,
         {ReportType::TimeLine, EnvelopeB6, 1, 24, {0, 1889, 0, 1466}},
         Rule::LineTorn},
        {"the data sheet was refused at 36 points though it built at 48: a child's row in columns was "
         "too tall for a page where its cells one under another were not",
         1900000511,
         {ReportType::PersonDataSheet, EnvelopeB6, 0, 36, {0, 85, 2457, 282}},
         Rule::Refused},
        {"the family data form's marriage date \"7-8 MAY 1975\" ran under \"Place\"",
         1500000008,
         {ReportType::FamilyDataForm, Letter, 1, 10, {2611, 320, 165, 2448}},
         Rule::Overlap},
    };
    for (const auto& c : cases) {
        testfamily::WorkFolder folder;
        const GeneratedFamily family = writeGeneratedFamily(folder.family(), c.seed);
        FamilyCheck check(folder.family(), family);
        // A refusal breaks the rules where a larger size builds.
        QList<CaseResult> results{check.run(c.at)};
        PageCase larger = c.at;
        larger.size = 48;
        if (c.rule == Rule::Refused) results.append(check.run(larger));
        addRefusalBreaks(results);
        EXPECT_EQ(breaksOf(results.first(), c.rule), QStringList()) << c.what;
    }
}

// Together the fixed families print every report on every paper each way
// round it allows, at every size of kSizes its Font dialog offers.
TEST(GeneratedFamilies, TheFixedFamiliesPrintEveryReportOnEveryPaper) {
    for (const ReportDescription& report : AllReports()) {
        QStringList printed, every;
        for (qsizetype share = 0; share < qsizetype(std::size(kSeeds)); ++share)
            for (const PageCase& c : shareOfCases(report.type, share)) printed.append(describeCase(c));
        for (const PageCase& c : casesOf(report.type, kSizes)) every.append(describeCase(c));
        printed.sort();
        every.sort();
        EXPECT_EQ(printed, every) << report.section;
    }
}

// The same seed makes the same family; another seed another.
TEST(GeneratedFamilies, TheSameSeedMakesTheSameFamily) {
    testfamily::WorkFolder one, again, other;
    const GeneratedFamily a = writeGeneratedFamily(one.family(), 7);
    const GeneratedFamily b = writeGeneratedFamily(again.family(), 7);
    const GeneratedFamily c = writeGeneratedFamily(other.family(), 8);
    EXPECT_EQ(a.texts, b.texts);
    EXPECT_EQ(a.description, b.description);
    EXPECT_NE(a.texts, c.texts);
    for (const QString& file : testfamily::kWorkingFiles)
        EXPECT_EQ(one.bytes(file), again.bytes(file)) << file.toStdString();
}

}  // namespace generatedpages
