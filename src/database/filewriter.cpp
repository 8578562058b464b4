#include "database/filewriter.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>

#include <unistd.h>

#include <QFile>
#include <QFileDevice>

namespace filewriter {

namespace {

FileWriter g_real;
FileWriter* g_installed = nullptr;

}  // namespace

QString systemReason(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

Result FileWriter::write(QFileDevice& file, QByteArrayView data) {
    qint64 done = 0;
    int error = 0;
    while (done < data.size()) {
        errno = 0;
        const qint64 written = file.write(data.data() + done, data.size() - done);
        if (written <= 0) {
            error = errno;
            break;
        }
        // A write cut short (a disk filling up) names no reason: the write
        // of the rest fails with the system's own.
        done += written;
    }
    if (done == data.size()) return Result::Ok;
    const bool full = file.error() == QFileDevice::ResourceError || error == ENOSPC || error == EDQUOT;
    m_reason =
        file.error() != QFileDevice::NoError ? file.errorString() : systemReason(error != 0 ? error : EIO);
    return full ? Result::DiskFull : Result::Failed;
}

bool FileWriter::rename(const QString& from, const QString& to) {
    // QFile::rename refuses to replace an existing file; rename(2) replaces it
    // in one step, so the old file is there until the new one takes its place.
    if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0) return true;
    m_reason = systemReason(errno);
    return false;
}

bool FileWriter::read(QFileDevice& file, qint64 size, QByteArray& out) {
    errno = 0;
    QByteArray bytes = file.read(size);
    if (bytes.size() == size) {
        out = std::move(bytes);
        return true;
    }
    // A read cut short names no error of its own: the file ended under it.
    m_reason =
        file.error() != QFileDevice::NoError ? file.errorString() : systemReason(errno != 0 ? errno : EIO);
    return false;
}

bool FileWriter::readAll(QFileDevice& file, qint64 maxSize, QByteArray& out) {
    out = maxSize < 0 ? file.readAll() : file.read(maxSize);
    if (file.error() == QFileDevice::NoError) return true;
    out.clear();
    m_reason = file.errorString();
    return false;
}

bool FileWriter::sync(QFileDevice& file) {
    if (!file.flush()) {
        m_reason = file.errorString();
        return false;
    }
    const int handle = file.handle();
    if (handle < 0) {
        m_reason = systemReason(EBADF);
        return false;
    }
    // The data is what must be on the disk; fdatasync skips the times.
    if (::fdatasync(handle) == 0) return true;
    m_reason = systemReason(errno);
    return false;
}

FileWriter& writer() {
    return g_installed ? *g_installed : g_real;
}

void install(FileWriter* w) {
    g_installed = w;
}

}  // namespace filewriter
