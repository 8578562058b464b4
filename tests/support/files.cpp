/*
 * Reads or replaces a whole file through QFile; a failed open gives empty bytes or false, and a
 * short write gives false.
 */
#include "support/files.h"

#include <QFile>

namespace testfiles {

QByteArray bytesOf(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool writeBytes(const QString& path, const QByteArray& data) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(data) == data.size();
}

}  // namespace testfiles
