// Opening and saving the largest family the program allows: 14,999 persons,
// each with every field filled and a 200-character note, and 15,000
// marriages. The aim is well under 200 ms for each.

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "database/familyfile.h"
#include "database/names.h"
#include "database/savetvk.h"
#include "database/vars.h"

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
        SetPersonField(p, 5, QStringLiteral("1 Apr 1970"));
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
        f.notes.push_back(padded("Notes of person " + n + " ", 200));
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
    for (QString& key : f.quickKeys) key = QStringLiteral("Quick recall text");
    return f;
}

struct Setup {
    QTemporaryDir dir;
    QString file;
    QByteArray bytes;

    Setup() {
        DataPath = dir.path() + "/work/";
        AppDataPath = dir.path() + "/";
        QDir().mkpath(DataPath);
        QDir().mkpath(AppDataPath + files::SettingsFolder);
        bytes = encode(largestFamily(), Stamp{20240131123456.0, 1, 0});
        file = dir.path() + "/largest.tvk";
        QFile f(file);
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size()) std::abort();
    }
};

Setup& setup() {
    static Setup s;
    return s;
}

void BM_EncodeInMemory(benchmark::State& state) {
    const Family f = largestFamily();
    for (auto _ : state) benchmark::DoNotOptimize(encode(f, Stamp{}));
}
BENCHMARK(BM_EncodeInMemory)->Unit(benchmark::kMillisecond);

void BM_DecodeInMemory(benchmark::State& state) {
    const QByteArray& bytes = setup().bytes;
    for (auto _ : state) {
        Family f;
        if (decode(bytes, f) != ReadStatus::Ok) state.SkipWithError("not read");
        benchmark::DoNotOptimize(f);
    }
}
BENCHMARK(BM_DecodeInMemory)->Unit(benchmark::kMillisecond);

void BM_LoadFamilyFile(benchmark::State& state) {
    Setup& s = setup();
    for (auto _ : state) {
        if (!LoadFamilyFile(s.file, DataPath)) state.SkipWithError("not loaded");
    }
    state.counters["bytes"] = double(s.bytes.size());
}
BENCHMARK(BM_LoadFamilyFile)->Unit(benchmark::kMillisecond);

void BM_SaveFamilyFile(benchmark::State& state) {
    Setup& s = setup();
    if (!LoadFamilyFile(s.file, DataPath)) state.SkipWithError("not loaded");
    const QString target = s.dir.path() + "/saved.tvk";
    for (auto _ : state) {
        if (!SaveFamilyFile(DataPath, target)) state.SkipWithError("not saved");
    }
    state.counters["bytes"] = double(QFile(target).size());
}
BENCHMARK(BM_SaveFamilyFile)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
