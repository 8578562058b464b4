// Reading a setting from a large settings file: the file is read and parsed
// once and kept, so a setting read costs a look-up and a check of the file's
// times, not a parse of the whole file as reading it afresh does.

#include <thread>

#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>

#include "bench/tempfolder.h"
#include "platform/core/profile.h"

namespace {

// A settings file of nearly the largest size read: the template's sections
// among some thousands of others.
struct LargeSettings {
    LargeSettings() {
        path = benchfolder::madePath(dir) + QStringLiteral("/Torvak.Ini");
        QByteArray bytes = "[Configure]\nAutoStart=0\nUCaseFamname=1\n\n[Field Names]\nFamName=Family Name\n";
        for (int s = 0; bytes.size() < profile::MaxFileSize - 4096; ++s) {
            bytes += "\n[Report " + QByteArray::number(s) + "]\n";
            for (int k = 0; k < 20; ++k)
                bytes += "Item" + QByteArray::number(k) + '=' + QByteArray::number(s * k) + '\n';
        }
        bytes += "\n[Printing]\nLMarg=1440\n";
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size()) qFatal("settings not written");
        f.close();
        // A file changed within the last moments is compared byte for byte at
        // each read; the settings file of a run is older than that.
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    QTemporaryDir dir;
    QString path;
};

LargeSettings& large() {
    static LargeSettings settings;
    return settings;
}

void BM_SettingReadFromTheKeptFile(benchmark::State& state) {
    profile::File file(large().path, profile::LineEnd::Lf);
    if (file.readInt(QStringLiteral("Printing"), QStringLiteral("LMarg")) != 1440)
        state.SkipWithError("not read");
    for (auto _ : state) {
        benchmark::DoNotOptimize(file.readString(QStringLiteral("Field Names"), QStringLiteral("FamName")));
        benchmark::DoNotOptimize(file.readInt(QStringLiteral("Printing"), QStringLiteral("LMarg")));
    }
}
BENCHMARK(BM_SettingReadFromTheKeptFile)->Unit(benchmark::kMicrosecond);

void BM_SettingReadParsingTheFileEachTime(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            profile::readString(large().path, QStringLiteral("Field Names"), QStringLiteral("FamName")));
        benchmark::DoNotOptimize(
            profile::readInt(large().path, QStringLiteral("Printing"), QStringLiteral("LMarg")));
    }
}
BENCHMARK(BM_SettingReadParsingTheFileEachTime)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
