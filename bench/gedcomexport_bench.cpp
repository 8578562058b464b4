// Exporting the largest family the program allows as a GEDCOM file: 14,999
// persons, each with every field filled and notes of three paragraphs, and
// 15,000 marriages. The aim is well under 500 ms for the whole export.

#include <benchmark/benchmark.h>

#include <QFile>

#include "bench/largestfamily.h"
#include "database/familyfile.h"
#include "database/familyfileio.h"
#include "gedcom/gedcomexport.h"

using namespace familyfile;

namespace {

// Every third person has died, so that the export writes persons with and
// without a death; each note has three paragraphs.
Family exportedFamily() {
    Family f = benchfamily::largestFamilyFile();
    for (int k = 1; k <= f.PersonCount; ++k) {
        const QString n = QString::number(k);
        if (k % 3) SetPersonField(f.persons[size_t(k - 1)], 5, QString());
        f.notes[size_t(k - 1)] = "Notes of person " + n +
                                 " who lived a long life in the town where he was born.\r\n" +
                                 "He worked on the farm of his father and later on a farm of his own.\r\n" +
                                 "Buried beside his wife in the churchyard of the parish where they married.";
    }
    f.quickKeys = {};
    return f;
}

// The family saved and loaded as the working files.
struct Setup : benchfamily::FamilyFileFolder {
    Setup() : FamilyFileFolder(exportedFamily()) {
        if (!LoadFamilyFile(family, file)) std::abort();
    }
};

Setup& setup() {
    static Setup s;
    return s;
}

const SubmitterDetails kSubmitter{"Ann Example", "1 Main Road",    "Springfield", "",
                                  "555 0100",    "ann@example.org"};

void BM_BuildGedcomInMemory(benchmark::State& state) {
    const Setup& s = setup();
    qint64 size = 0;
    for (auto _ : state) {
        QByteArray bytes;
        if (BuildGedcomFile(s.family, QStringLiteral("largest.ged"), kSubmitter, bytes) != GedcomBuild::Ok) {
            state.SkipWithError("not built");
        }
        size = bytes.size();
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["bytes"] = double(size);
}
BENCHMARK(BM_BuildGedcomInMemory)->Unit(benchmark::kMillisecond);

void BM_GenerateGedcom(benchmark::State& state) {
    Setup& s = setup();
    const QString target = s.dir.path() + "/largest.ged";
    for (auto _ : state) {
        if (GenerateGedcom(s.family, target, kSubmitter).result != GedcomExportResult::Created)
            state.SkipWithError("not written");
    }
    state.counters["bytes"] = double(QFile(target).size());
}
BENCHMARK(BM_GenerateGedcom)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
