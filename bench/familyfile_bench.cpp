// Opening and saving the largest family the program allows: 14,999 persons,
// each with every field filled and a 200-character note, and 15,000
// marriages. The aim is well under 200 ms for each.

#include <benchmark/benchmark.h>

#include <QFile>

#include "bench/largestfamily.h"
#include "database/familyfile.h"
#include "database/familyfileio.h"

using namespace familyfile;

namespace {

// Times the largest family file as it is encoded and decoded in memory, loaded into a family and
// saved from one. The four benchmarks share one Setup, made on the first call to setup(), which
// writes the encoded family into a private folder and keeps its bytes and path. Decoding reads
// those kept bytes, and loading reads the file. Saving loads that file once before it starts
// timing.
struct Setup : benchfamily::FamilyFileFolder {
    Setup() : FamilyFileFolder(benchfamily::largestFamilyFile()) {}
};

Setup& setup() {
    // Made once, by whichever benchmark runs first, and kept for the rest of the run.
    static Setup s;
    return s;
}

void BM_EncodeInMemory(benchmark::State& state) {
    const Family f = benchfamily::largestFamilyFile();
    for (auto _ : state) benchmark::DoNotOptimize(encode(f, Stamp{}));
}
BENCHMARK(BM_EncodeInMemory)->Unit(benchmark::kMillisecond);

void BM_DecodeInMemory(benchmark::State& state) {
    const QByteArray& bytes = setup().bytes;
    for (auto _ : state) {
        // A new Family each pass, so every decode starts from empty.
        Family f;
        if (decode(bytes, f) != ReadStatus::Ok) state.SkipWithError("not read");
        benchmark::DoNotOptimize(f);
    }
}
BENCHMARK(BM_DecodeInMemory)->Unit(benchmark::kMillisecond);

void BM_LoadFamilyFile(benchmark::State& state) {
    Setup& s = setup();
    for (auto _ : state) {
        if (!LoadFamilyFile(s.family, s.file)) state.SkipWithError("not loaded");
    }
    state.counters["bytes"] = double(s.bytes.size());
}
BENCHMARK(BM_LoadFamilyFile)->Unit(benchmark::kMillisecond);

void BM_SaveFamilyFile(benchmark::State& state) {
    Setup& s = setup();
    // Loaded before the loop, so only saving is timed.
    if (!LoadFamilyFile(s.family, s.file)) state.SkipWithError("not loaded");
    const QString target = s.dir.path() + "/saved.tvk";
    for (auto _ : state) {
        if (!SaveFamilyFile(s.family, target)) state.SkipWithError("not saved");
    }
    // The size of the file written by the last pass.
    state.counters["bytes"] = double(QFile(target).size());
}
BENCHMARK(BM_SaveFamilyFile)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
