// The descendants chart of the first person of the largest family the
// program allows, 12 generations with every item ticked, and the pedigree
// chart of its last-born person: the chart must build in under 2 s.

#include <benchmark/benchmark.h>

#include <QGuiApplication>

#include "bench/benchmain.h"
#include "bench/largestfamily.h"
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

void BM_DescendantsChart(benchmark::State& state) {
    benchfamily::LargestFamily family;
    SelectedRec.PerNum = 1;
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
    benchfamily::LargestFamily family;
    SelectedRec.PerNum = qint16(2 * benchfamily::Couples);
    for (auto _ : state) {
        Build b(3);
        PrintPedigreeChart(b.ctx);
        if (b.doc.pageCount() != 1) state.SkipWithError("not built");
    }
}
BENCHMARK(BM_PedigreeChart)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
    return benchmain::run<QGuiApplication>(argc, argv);
}
