// The page check as a program of its own, which scripts/pagecheck runs:
//
//   pagecheck [--seed=N] [--seconds=S] [--papers=P]
//
// Checks the families of seeds N, N + 1, ... (N is 1 unless given) until S
// seconds (60 unless given) have passed: for each family every report on P
// (2 unless given) of its papers-and-ways-round drawn from the seed, at
// every size from 8 to 48 points its Font dialog offers. Prints each family
// as it starts, then every rule broken, one line each: the family's seed,
// the report, the paper, the size, the page and the rule; at the end how
// often each rule was broken and in which families. Exits 1 when a rule was
// broken.

#include <cstdio>
#include <map>
#include <set>

#include <QApplication>
#include <QDeadlineTimer>
#include <QTemporaryDir>

#include "database/messages.h"
#include "pagecheck/pagecheck.h"
#include "platform/core/clock.h"
#include "support/family.h"
#include "support/testenv.h"

namespace {

void say(const QString& line) {
    std::fputs(qPrintable(line + QLatin1Char('\n')), stdout);
    std::fflush(stdout);
}

int argument(int argc, char** argv, const char* name, int fallback) {
    const QByteArray prefix = QByteArray("--") + name + '=';
    for (int i = 1; i < argc; ++i)
        if (QByteArray(argv[i]).startsWith(prefix)) return QByteArray(argv[i]).mid(prefix.size()).toInt();
    return fallback;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace pagecheck;
    const quint32 firstSeed = quint32(argument(argc, argv, "seed", 1));
    const int seconds = argument(argc, argv, "seconds", 60);
    const int papers = argument(argc, argv, "papers", 2);
    if (!qgetenv("QT_QPA_PLATFORM").startsWith("offscreen")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    if (!home.isValid()) return 2;
    testenv::pointHomeAt(home.path());
    QApplication app(argc, argv);
    InitMessages();
    // The headings print the day the report is built: the same every run.
    sysclock::setFixedNow(QDateTime(QDate(2026, 12, 16), QTime(12, 0)));

    const QDeadlineTimer deadline(qint64(seconds) * 1000);
    std::map<Rule, std::set<quint32>> families;
    std::map<Rule, int> counts;
    int builds = 0, familiesChecked = 0;
    for (quint32 seed = firstSeed; !deadline.hasExpired(); ++seed) {
        testfamily::WorkFolder folder;
        const GeneratedFamily generated = writeGeneratedFamily(folder.family(), seed);
        say(generated.description);
        ++familiesChecked;
        FamilyCheck check(folder.family(), generated);
        Draws draw(seed);
        QList<CaseResult> results;
        for (const ReportDescription& report : AllReports())
            for (const PageCase& c : sampleCases(report.type, draw, papers)) {
                if (deadline.hasExpired()) break;
                results.append(check.run(c));
                ++builds;
            }
        addRefusalBreaks(results);
        for (const CaseResult& r : results)
            for (const RuleBreak& b : r.breaks) {
                say(QStringLiteral("family %1, %2, page %3: %4: %5")
                        .arg(seed)
                        .arg(describeCase(r.at))
                        .arg(b.page)
                        .arg(ruleName(b.rule), b.text));
                families[b.rule].insert(seed);
                ++counts[b.rule];
            }
    }
    say(QStringLiteral("%1 families, %2 reports built").arg(familiesChecked).arg(builds));
    for (const auto& [rule, seeds] : families) {
        QStringList list;
        for (quint32 s : seeds) list.append(QString::number(s));
        say(QStringLiteral("%1: %2 times, in families %3")
                .arg(ruleName(rule))
                .arg(counts[rule])
                .arg(list.join(", ")));
    }
    return families.empty() ? 0 : 1;
}
