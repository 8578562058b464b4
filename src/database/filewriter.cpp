#include "database/filewriter.h"

#include <cstdio>

#include <QFile>
#include <QFileDevice>

namespace filewriter {

namespace {

FileWriter g_real;
FileWriter* g_installed = nullptr;

}  // namespace

Result FileWriter::write(QFileDevice& file, QByteArrayView data) {
    if (file.write(data.data(), data.size()) == data.size()) return Result::Ok;
    return file.error() == QFileDevice::ResourceError ? Result::DiskFull : Result::Failed;
}

bool FileWriter::rename(const QString& from, const QString& to) {
    // QFile::rename refuses to replace an existing file; rename(2) replaces it
    // in one step, so the old file is there until the new one takes its place.
    return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

FileWriter& writer() {
    return g_installed ? *g_installed : g_real;
}

void install(FileWriter* w) {
    g_installed = w;
}

}  // namespace filewriter
