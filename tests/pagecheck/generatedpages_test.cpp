#include <gtest/gtest.h>

#include "database/messages.h"
#include "pagecheck/pagecheck.h"
#include "platform/core/clock.h"
#include "support/family.h"

// The page check over a few fixed families: each report of each family on
// one paper, the way round drawn from the family's seed, at the smallest
// size, an ordinary one and large ones its Font dialog offers, keeps every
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

TEST_P(GeneratedPages, KeepEveryPageRule) {
    const FamilyReport param = GetParam();
    testfamily::WorkFolder folder;
    const GeneratedFamily family = writeGeneratedFamily(folder.family(), param.seed);
    FamilyCheck check(folder.family(), family);
    Draws draw(param.seed * 16 + quint32(ReportNumber(param.report)));
    QList<CaseResult> results;
    for (const PageCase& c : sampleCases(param.report, draw, 1, kSizes)) results.append(check.run(c));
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
    EXPECT_EQ(problems, QStringList()) << family.description.toStdString();
}

INSTANTIATE_TEST_SUITE_P(FixedFamilies, GeneratedPages, testing::ValuesIn(familyReports()), familyReportName);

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
    const GeneratedFamily family = writeGeneratedFamily(folder.family(), 10);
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
    const GeneratedFamily family = writeGeneratedFamily(folder.family(), 500);
    FamilyCheck check(folder.family(), family);
    constexpr int Letter = 1;
    const CaseResult result = check.run({ReportType::AllPeopleList, Letter, 1, 48});
    EXPECT_EQ(breaksOf(result, Rule::HeadingEndsPage), QStringList());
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
