#include "database/recordfile.h"

#include "database/filewriter.h"
#include "database/roadguard.h"

namespace recordfile {

qint64 recordCount(const QFile& file, int size) {
    return file.size() / size;
}

Read read(QFile& file, qint64 n, int size, QByteArray& out) {
    if (!file.isOpen() || !file.isReadable() || n < 1) return Read::Failed;
    const qint64 offset = (n - 1) * size;
    if (offset + size > file.size()) return Read::PastEnd;
    if (!file.seek(offset)) return Read::Failed;
    QByteArray bytes = file.read(size);
    if (bytes.size() != size) return Read::Failed;
    out = std::move(bytes);
    return Read::Ok;
}

namespace {

bool put(QFile& file, qint64 n, const QByteArray& record) {
    if (!file.isOpen() || !file.isWritable() || n < 1) return false;
    const qint64 offset = (n - 1) * record.size();
    // Qt leaves the bytes of a gap undefined; the record layout wants zeros.
    if (file.size() < offset && !file.resize(offset)) return false;
    if (!file.seek(offset)) return false;
    return filewriter::writeAll(file, record) && file.flush();
}

}  // namespace

bool write(QFile& file, qint64 n, const QByteArray& record) {
    if (put(file, n, record)) return true;
    RoadGuard::noteWriteFailure(file.fileName());
    return false;
}

bool openForWriting(QFile& file) {
    // WriteOnly alone would truncate the file.
    if (file.open(QIODevice::ReadWrite)) return true;
    RoadGuard::noteWriteFailure(file.fileName());
    return false;
}

Read readOne(const QString& path, qint64 n, int size, QByteArray& out) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return Read::Failed;
    return read(file, n, size, out);
}

bool writeOne(const QString& path, qint64 n, const QByteArray& record) {
    if (n < 1) return false;
    QFile file(path);
    if (!openForWriting(file)) return false;
    if (!write(file, n, record)) return false;
    file.close();
    if (file.error() == QFileDevice::NoError) return true;
    RoadGuard::noteWriteFailure(path);
    return false;
}

}  // namespace recordfile
