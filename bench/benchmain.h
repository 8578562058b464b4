#pragma once
// The main of a benchmark program that needs a Qt application (fonts and
// windows need one; scripts/bench runs it offscreen): BENCHMARK_MAIN with the
// application made first.

#include <benchmark/benchmark.h>

namespace benchmain {

template <class Application>
int run(int argc, char** argv) {
    Application app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

}  // namespace benchmain
