// The descendants chart of the first person of the largest family the
// program allows, 12 generations with every item ticked, and the pedigree
// chart of its last-born person: the chart must build in under 2 s.

#include <benchmark/benchmark.h>

#include <QDir>
#include <QGuiApplication>
#include <QTemporaryDir>

#include "bench/largestfamily.h"
#include "database/messages.h"
#include "platform/print/pagedocument.h"
#include "print/pagestart.h"
#include "print/reportbuilders.h"
#include "print/reportcontext.h"

namespace {

// A chart's build with the page start connected, as the preview runs it.
struct Build {
    explicit Build(int printType) {
        vars.PrintType = printType;
        items.chkPrintStyle3.fill(1);
        ConnectPageStart(ctx, &doc);
    }
    PageDocument doc;
    ReportItems items;
    PreviewVars vars;
    SilentReportHost host;
    ReportContext ctx{doc, items, vars, host};
};

class LargestFamily {
public:
    explicit LargestFamily(int selected) {
        DataPath = m_dir.path() + "/work/";
        QDir().mkpath(DataPath);
        InitMessages();
        benchfamily::writeLargestFamily();
        SelectedRec.PerNum = qint16(selected);
    }

private:
    QTemporaryDir m_dir;
};

void BM_DescendantsChart(benchmark::State& state) {
    LargestFamily family(1);
    for (auto _ : state) {
        Build b(2);
        int generations = 12;
        int first = 1;
        b.vars.NumGenerations = generations;
        BuildDescendantsChart(b.ctx, generations, first);
        if (b.doc.pageCount() < 100 || b.vars.DeepestGeneration != 11) state.SkipWithError("not built");
        state.counters["pages"] = b.doc.pageCount();
        state.counters["descendants"] = b.vars.DescendantCount;
    }
}
BENCHMARK(BM_DescendantsChart)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_PedigreeChart(benchmark::State& state) {
    LargestFamily family(2 * benchfamily::Couples);
    for (auto _ : state) {
        Build b(3);
        PrintPedigreeChart(b.ctx);
        if (b.doc.pageCount() != 1) state.SkipWithError("not built");
    }
}
BENCHMARK(BM_PedigreeChart)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
    // Fonts need the application; scripts/bench runs it offscreen.
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
