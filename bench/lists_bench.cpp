// The people lists and the time line of the largest family the program
// allows: each must build in well under 2 s.

#include <benchmark/benchmark.h>

#include <QGuiApplication>

#include "bench/benchmain.h"
#include "bench/largestfamily.h"
#include "platform/print/pagedocument.h"
#include "print/reportbuilders.h"
#include "print/reportcontext.h"

namespace {

// Bundles what a report build needs; ctx is declared last so family, doc, items, vars and host are
// constructed before ctx is made from them.
struct Build {
    explicit Build(OpenFamily& family) : family(family) {}
    OpenFamily& family;
    PageDocument doc;
    ReportItems items;
    PreviewVars vars;
    SilentReportHost host;
    ReportContext ctx{family, doc, items, vars, host};
};

void BM_DetailedListOfEveryone(benchmark::State& state) {
    // Made once, outside the timed loop, so building the family is not measured.
    benchfamily::LargestFamily largest;
    for (auto _ : state) {
        // A fresh Build each iteration, so every run starts from an empty page document.
        Build b(largest.family());
        b.vars.report = ReportType::AllPeopleList;
        // Sets all 24 entries, indices 0 through 23, to 1.
        for (int i = 0; i <= 23; ++i) b.items.sheetItems[size_t(i)] = 1;
        b.items.sortOptions[sortoption::AllPeopleByName] = true;
        int first = 1;
        BuildPeopleList(b.ctx, first);
        // A run giving fewer than 100 pages is reported as an error rather than a time.
        if (b.doc.pageCount() < 100) state.SkipWithError("too few pages");
    }
}
// Reports milliseconds over exactly three runs.
BENCHMARK(BM_DetailedListOfEveryone)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_TimeLine(benchmark::State& state) {
    benchfamily::LargestFamily largest;
    for (auto _ : state) {
        Build b(largest.family());
        b.vars.report = ReportType::TimeLine;
        b.vars.fontOf(ReportType::TimeLine) = {QStringLiteral("Arial"), 10, false, false};
        BuildTimeLine(b.ctx);
        if (b.doc.pageCount() < 100) state.SkipWithError("too few pages");
    }
}
BENCHMARK(BM_TimeLine)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
    return benchmain::run<QGuiApplication>(argc, argv);
}
