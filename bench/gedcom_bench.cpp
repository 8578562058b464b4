// Importing GEDCOM files into an empty family: the whole road from the file
// on disk to the merged working files. The aims: royal92.ged of the corpus
// (3,010 persons) well under 0.3 s, the largest family the program holds
// (14,999 persons) under 1 s. The loop check costs about as much for one
// line of descent as for as many persons in couples of one child.

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "bench/tempfolder.h"
#include "database/names.h"
#include "database/openfamily.h"
#include "database/vars.h"
#include "gedcom/gedconvert.h"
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

// The loop check on families built in memory, past the number of persons a
// family holds, so that its cost can be seen to grow with the families and
// not with the depth of a line of descent.
struct LinkedFamilies {
    std::vector<FamilyRow> rows;
    QHash<QString, int> personOf;
    std::vector<int> parents;
};

QString personId(int n) {
    return QStringLiteral("@I%1@").arg(n);
}

// One line of descent of the given number of generations, parents written
// first: each person the father of the next.
LinkedFamilies lineOfDescent(int generations) {
    LinkedFamilies f;
    f.parents.assign(size_t(generations) + 1, -1);
    for (int n = 1; n <= generations; ++n) f.personOf.insert(personId(n), n);
    for (int n = 1; n < generations; ++n) {
        FamilyRow row;
        row.husband = personId(n);
        row.kids = {personId(n + 1)};
        f.parents[size_t(n + 1)] = int(f.rows.size());
        f.rows.push_back(row);
    }
    return f;
}

// As many persons in couples of one child each, none related to another.
LinkedFamilies oneChildCouples(int persons) {
    LinkedFamilies f;
    f.parents.assign(size_t(persons) + 1, -1);
    for (int n = 1; n <= persons; ++n) f.personOf.insert(personId(n), n);
    for (int n = 1; n + 2 <= persons; n += 3) {
        FamilyRow row;
        row.husband = personId(n);
        row.wife = personId(n + 1);
        row.kids = {personId(n + 2)};
        f.parents[size_t(n + 2)] = int(f.rows.size());
        f.rows.push_back(row);
    }
    return f;
}

void loopCheck(const LinkedFamilies& families, benchmark::State& state) {
    for (auto _ : state) {
        std::vector<int> parents = families.parents;
        benchmark::DoNotOptimize(LeaveOutLoops(families.rows, families.personOf, parents));
    }
}

constexpr int kGenerations = 20000;

void BM_LoopCheckLineOfDescent(benchmark::State& state) {
    loopCheck(lineOfDescent(kGenerations), state);
}
BENCHMARK(BM_LoopCheckLineOfDescent)->Unit(benchmark::kMillisecond);

void BM_LoopCheckOneChildCouples(benchmark::State& state) {
    loopCheck(oneChildCouples(kGenerations), state);
}
BENCHMARK(BM_LoopCheckOneChildCouples)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
