// Writing the family web pages of the largest family the program allows:
// 14,999 persons in 5,000 couples over many generations, every field used by
// the pages filled. The aim is the whole set in well under 3 s.

#include <benchmark/benchmark.h>

#include <QDir>

#include "bench/largestfamily.h"
#include "webpages/makepages.h"
#include "webpages/webfamily.h"

namespace {

void BM_WriteLargestPageSet(benchmark::State& state) {
    benchfamily::LargestFamily largest;
    int run = 0;
    for (auto _ : state) {
        // Each run writes into an empty folder, as after the earlier set
        // was deleted.
        state.PauseTiming();
        const QString out = largest.path() + QStringLiteral("/pages%1/").arg(++run);
        QDir().mkpath(out);
        state.ResumeTiming();
        WebPageState s;
        s.CoupleList = BuildCoupleList(largest.family());
        s.doEvents = [] {};
        const PageSetResult r = WritePageSet(largest.family(), s, out);
        if (r.end != RunEnd::Finished || r.pagesWritten != benchfamily::Couples + 2)
            state.SkipWithError("not written");
    }
}
BENCHMARK(BM_WriteLargestPageSet)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
