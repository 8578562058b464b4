// Exporting the largest family the program allows as a GEDCOM file: 14,999
// persons, each with every field filled and notes of three paragraphs, and
// 15,000 marriages. The aim is well under 500 ms for the whole export.

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "database/familyfile.h"
#include "database/names.h"
#include "database/savetvk.h"
#include "database/vars.h"
#include "gedcom/gedcomexport.h"

using namespace familyfile;

namespace {

QString padded(const QString& s, int n) {
    return (s + QString(n, u'x')).left(n);
}

Family largestFamily() {
    Family f;
    f.PersonCount = limits::MaxPersons;
    f.MarriageCount = limits::MaxMarriages;
    f.CurrentPerson = 1;
    f.persons.reserve(size_t(f.PersonCount));
    for (int k = 1; k <= f.PersonCount; ++k) {
        PersonRecord p;
        p.PerNum = qint16(k);
        p.Sex = k % 2 ? QStringLiteral("M") : QStringLiteral("F");
        const QString n = QString::number(k);
        SetPersonField(p, 2, "Family" + n);
        SetPersonField(p, 3, "Given Names " + n);
        SetPersonField(p, 4, QStringLiteral("12 Mar 1901"));
        SetPersonField(p, 5, k % 3 ? QString() : QStringLiteral("1 Apr 1970"));
        SetPersonField(p, 6, padded("Birth place " + n, 50));
        SetPersonField(p, 7, QStringLiteral("Yes"));
        SetPersonField(p, 8, QStringLiteral("20 Mar 1901"));
        SetPersonField(p, 9, padded("Baptism place " + n, 50));
        SetPersonField(p, 10, padded("Death place " + n, 50));
        SetPersonField(p, 11, QStringLiteral("5 Apr 1970"));
        SetPersonField(p, 12, padded("Burial place " + n, 50));
        SetPersonField(p, 13, padded("Occupation " + n, 50));
        SetPersonField(p, 14, padded("Address " + n, 50));
        SetPersonField(p, 15, padded("Phone " + n, 48));
        SetPersonField(p, 16, padded("Source " + n, 40));
        p.NumPartners = 1;
        p.FirstNote = 1;
        f.persons.push_back(p);
        f.notes.push_back("Notes of person " + n + " who lived a long life in the town where he was born.\r\n" +
                          "He worked on the farm of his father and later on a farm of his own.\r\n" +
                          "Buried beside his wife in the churchyard of the parish where they married.");
    }
    for (int k = 1; k <= f.MarriageCount; ++k) {
        MarriageRecord m;
        m.MarNum = qint16(k);
        m.Husband = qint16(k % f.PersonCount + 1);
        m.Wife = qint16((k * 7) % f.PersonCount + 1);
        m.NumKids = 3;
        for (int i = 0; i < 3; ++i) m.Kids[size_t(i)] = qint16((k * 3 + i) % f.PersonCount + 1);
        f.marriages.push_back(m);
        MarriageDetailRecord d;
        d.MarriedDate = QStringLiteral("1 Jun 1925");
        d.MarriedAt = padded("Married at the church of " + QString::number(k), 60);
        f.details.push_back(d);
    }
    return f;
}

struct Setup {
    QTemporaryDir dir;

    Setup() {
        DataPath = dir.path() + "/work/";
        AppDataPath = dir.path() + "/";
        QDir().mkpath(DataPath);
        QDir().mkpath(AppDataPath + files::SettingsFolder);
        const QString file = dir.path() + "/largest.tvk";
        const QByteArray bytes = encode(largestFamily(), Stamp{20240131123456.0, 1, 0});
        QFile f(file);
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size()) std::abort();
        f.close();
        if (!LoadFamilyFile(file, DataPath)) std::abort();
    }
};

Setup& setup() {
    static Setup s;
    return s;
}

const SubmitterDetails kSubmitter{"Ann Example", "1 Main Road", "Springfield", "", "555 0100", "ann@example.org"};

void BM_BuildGedcomInMemory(benchmark::State& state) {
    setup();
    qint64 size = 0;
    for (auto _ : state) {
        QByteArray bytes;
        if (BuildGedcomFile(QStringLiteral("largest.ged"), kSubmitter, bytes) != GedcomBuild::Ok) {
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
        if (GenerateGedcom(target, kSubmitter) != GedcomExportResult::Created) state.SkipWithError("not written");
    }
    state.counters["bytes"] = double(QFile(target).size());
}
BENCHMARK(BM_GenerateGedcom)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
