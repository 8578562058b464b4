#pragma once
// What every seeds program shares: writing one seed file, and a main that
// takes the corpus folder from the command line.

#include <cstdio>
#include <functional>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfoList>
#include <QString>

namespace seeds {

// False unless the whole of data reached the file.
inline bool write(const QString& path, const QByteArray& data) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(data) == data.size();
}

// The GEDCOM files of the corpus folder. Without it the fuzzer starts from
// its built-in seeds alone, and this says so in one line beginning "No GEDCOM
// corpus at", which scripts/test repeats at its end.
inline QFileInfoList corpusFiles(const QString& folder, const char* fuzzer) {
    const QDir corpus(folder);
    if (!corpus.exists()) {
        std::fprintf(stderr, "No GEDCOM corpus at %s: the %s fuzzer starts from its built-in seeds only\n",
                     qPrintable(folder), fuzzer);
        return {};
    }
    return corpus.entryInfoList({QStringLiteral("*.ged"), QStringLiteral("*.GED")}, QDir::Files);
}

// Makes the folder named on the command line and has writeAll fill it (the
// folder is passed ending in "/"). Exits 2 on a wrong command line, 1 when
// writeAll reports a seed not written.
inline int run(int argc, char** argv, const std::function<bool(const QString& folder)>& writeAll) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]) + QLatin1Char('/');
    QDir().mkpath(folder);
    return writeAll(folder) ? 0 : 1;
}

}  // namespace seeds
