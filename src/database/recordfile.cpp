#include "database/recordfile.h"

#include <algorithm>

#include "platform/core/filereader.h"
#include "platform/core/filewriter.h"

namespace recordfile {

qint64 recordCount(const QFile& file, int size) {
    return file.size() / size;
}

namespace {

RecordRead readFailed(const QFile& file, qint64 n, const QString& reason) {
    RecordRead r;
    r.failure = FileFailure{writestep::Read, file.fileName(), reason};
    r.failure.record = n;
    return r;
}

// The outcome of a read, its record moved into out when it was read.
Read takeBytes(RecordRead r, QByteArray& out) {
    if (r.outcome == Read::Ok) out = std::move(r.bytes);
    return r.outcome;
}

}  // namespace

RecordRead readRecord(QFile& file, qint64 n, int size) {
    if (!file.isOpen() || !file.isReadable())
        return readFailed(file, n, QStringLiteral("the file is not open for reading"));
    if (n < 1) return readFailed(file, n, QStringLiteral("no such record"));
    const qint64 offset = (n - 1) * size;
    RecordRead r;
    if (offset + size > file.size()) {
        r.outcome = Read::PastEnd;
        return r;
    }
    if (!file.seek(offset)) return readFailed(file, n, file.errorString());
    if (!filereader::read(file, size, r.bytes)) return readFailed(file, n, filewriter::reason());
    r.outcome = Read::Ok;
    return r;
}

RecordRead readRecord(const QString& path, qint64 n, int size) {
    QFile file(path);
    // A file that cannot be opened fails every record alike: the failure is
    // the file's, and names no record.
    if (const FileResult opened = filereader::openToRead(file); !opened)
        return readFailed(file, 0, opened.failure().reason);
    return readRecord(file, n, size);
}

Read read(QFile& file, qint64 n, int size, QByteArray& out) {
    return takeBytes(readRecord(file, n, size), out);
}

namespace {

FileResult put(QFile& file, qint64 n, const QByteArray& record) {
    const QString path = file.fileName();
    if (!file.isOpen() || !file.isWritable() || n < 1)
        return FileResult::failed(writestep::Write, path, QStringLiteral("the file is not open for writing"));
    const qint64 offset = (n - 1) * record.size();
    // Qt leaves the bytes of a gap undefined; the record layout wants zeros.
    if (file.size() < offset && !file.resize(offset))
        return FileResult::failed(writestep::Write, path, file.errorString());
    if (!file.seek(offset)) return FileResult::failed(writestep::Write, path, file.errorString());
    if (!filewriter::writeAll(file, record))
        return FileResult::failed(writestep::Write, path, filewriter::reason());
    if (!file.flush()) return FileResult::failed(writestep::Write, path, file.errorString());
    return {};
}

}  // namespace

FileResult write(QFile& file, qint64 n, const QByteArray& record) {
    return put(file, n, record);
}

FileResult openForWriting(QFile& file) {
    // WriteOnly alone would truncate the file. Unbuffered: each write goes
    // to the system at once, so the call that fails (a disk filling after
    // part of a record) gives the system's reason; a buffer flushed later
    // knows only that fewer bytes went down.
    if (file.open(QIODevice::ReadWrite | QIODevice::Unbuffered)) return {};
    return FileResult::failed(writestep::Open, file.fileName(), file.errorString());
}

Read readOne(const QString& path, qint64 n, int size, QByteArray& out) {
    return takeBytes(readRecord(path, n, size), out);
}

FileResult writeOne(const QString& path, qint64 n, const QByteArray& record) {
    if (n < 1) return FileResult::failed(writestep::Write, path, QStringLiteral("no such record"));
    QFile file(path);
    if (FileResult opened = openForWriting(file); !opened) return opened;
    if (FileResult written = write(file, n, record); !written) return written;
    file.close();
    if (file.error() == QFileDevice::NoError) return {};
    return FileResult::failed(writestep::Write, path, file.errorString());
}

FileResult readWhole(const QString& path, int size, QByteArray& out, qint64 maxBytes,
                     filereader::Missing missing) {
    FileResult read = filereader::readWhole(path, out, maxBytes, missing);
    if (read) return read;
    // The record the read met: the first that cannot be read on its own.
    QFile file(path);
    if (!filereader::openToRead(file)) return read;
    const qint64 records =
        maxBytes < 0 ? recordCount(file, size) : std::min(recordCount(file, size), maxBytes / size);
    for (qint64 n = 1; n <= records; ++n) {
        RecordRead one = readRecord(file, n, size);
        if (one.outcome == Read::Failed) return std::move(one.failure);
    }
    return read;
}

FileResult keepRecords(const QString& path, qint64 count, int size) {
    QFile file(path);
    if (!file.exists() || file.size() <= count * size) return {};
    if (file.resize(count * size)) return {};
    return FileResult::failed(writestep::Write, path, file.errorString());
}

}  // namespace recordfile
