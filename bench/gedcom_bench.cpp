// Importing GEDCOM files into an empty family: the whole road from the file
// on disk to the merged working files. The aims: royal92.ged of the corpus
// (3,010 persons) well under 0.3 s, the largest family the program holds
// (14,999 persons) under 1 s.

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "bench/tempfolder.h"
#include "database/names.h"
#include "database/openfamily.h"
#include "database/vars.h"
#include "gedcom/gedimport.h"
#include "gedcom/samplegedcom.h"
#include "platform/core/text.h"

using namespace gedcom;

namespace {

// One import into family, emptied first, with folder as its working folder.
void importInto(OpenFamily& family, const QTemporaryDir& folder, const QString& path,
                benchmark::State& state) {
    family.folder = benchfolder::madePath(folder) + QLatin1Char('/');
    AppDataPath = family.folder;
    for (const QString& f :
         {files::Person, files::Marriage, files::MarriageDetail, files::Notes, files::Config})
        QFile::remove(family.folder + f);
    family.config = ConfigRecord();
    family.marriages.fill(MarriageRecord());

    GedcomText ged;
    ImportResult result;
    if (!ValidateGedcomFile(path, ged) || !ConvertForImport(family, ged, result) ||
        MergeImport(family, result, path).result != MergeResult::Ok) {
        state.SkipWithError("the import failed");
        return;
    }
    benchmark::DoNotOptimize(family.config.PersonCount);
}

void BM_ImportRoyal92(benchmark::State& state) {
    const QString path = QStringLiteral(TORVAK_GEDCOM_CORPUS_DIR "/royal92.ged");
    if (!QFile::exists(path)) {
        state.SkipWithError("royal92.ged is not in the GEDCOM corpus folder");
        return;
    }
    QTemporaryDir folder;
    OpenFamily family;
    for (auto _ : state) importInto(family, folder, path, state);
}
BENCHMARK(BM_ImportRoyal92)->Unit(benchmark::kMillisecond);

void BM_ImportLargestFamily(benchmark::State& state) {
    QTemporaryDir folder;
    const QString path = benchfolder::madePath(folder) + QStringLiteral("/largest.ged");
    QFile f(path);
    const QString text = samplegedcom::wholeFile(samplegedcom::generatedFamily(limits::MaxPersons))
                             .join(QStringLiteral("\r\n")) +
                         QStringLiteral("\r\n");
    if (!f.open(QIODevice::WriteOnly) || f.write(text::toCp1252(text)) < 0) {
        state.SkipWithError("cannot write the generated file");
        return;
    }
    f.close();
    OpenFamily family;
    for (auto _ : state) importInto(family, folder, path, state);
}
BENCHMARK(BM_ImportLargestFamily)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
