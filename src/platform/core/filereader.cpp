#include "platform/core/filereader.h"

#include <algorithm>
#include <cerrno>

#include <QFile>
#include <QFileInfo>

#include "platform/core/filewriter.h"

namespace filereader {

namespace {

FileResult failed(const QString& path, const QString& reason) {
    return FileResult::failed(writestep::Read, path, reason);
}

}  // namespace

QString notAPlainFileReason() {
    return QStringLiteral("it is not a plain file");
}

FileResult openToRead(QFile& file) {
    const QString path = file.fileName();
    // A symbolic link counts as what it names; one that names nothing is a
    // file that is not there.
    const QFileInfo info(path);
    if (!info.exists()) return failed(path, filewriter::systemReason(ENOENT));
    if (info.isDir()) return failed(path, filewriter::systemReason(EISDIR));
    // A pipe or a device would wait for ever or never end.
    if (!info.isFile()) return failed(path, notAPlainFileReason());
    if (!file.open(QIODevice::ReadOnly)) return failed(path, file.errorString());
    return {};
}

FileResult readWhole(const QString& path, QByteArray& out, qint64 maxBytes, Missing missing) {
    out.clear();
    if (missing == Missing::ReadsEmpty && !QFileInfo::exists(path)) return {};
    QFile file(path);
    if (FileResult opened = openToRead(file); !opened) return opened;
    // No buffer larger than the file: a limit far above any file the caller
    // expects costs nothing for a small one. One byte more than the file
    // holds tells a file that has grown since.
    const qint64 most = maxBytes < 0 ? -1 : std::min(maxBytes, file.size() + 1);
    if (readAll(file, out, most)) return {};
    out.clear();
    return failed(path, filewriter::reason());
}

}  // namespace filereader
