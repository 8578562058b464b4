#pragma once
// The one reader of a whole file. Every file the program reads whole (a
// working file for a save, an undo copy, an export or a set of web pages; a
// family file; a GEDCOM file; the run folder's mark; the welcome text) is
// read here, through the read of the installed disk access
// (filewriter::DiskAccess), so that a test fails it as a broken disk would;
// the profile files are read by profile itself, which learns at each read
// whether the file changed. Only a plain file is read: a
// folder, a pipe or a device named where a file belongs is a failure, as is
// a file that cannot be opened or read. A failure is a value (FileFailure,
// step "reading") naming the file as the caller named it and the system's
// reason; out is then empty. recordfile::readWhole (database) adds the
// record a working file's read met.

#include <QByteArray>
#include <QFile>
#include <QString>

#include "platform/core/fileresult.h"
#include "platform/core/filewriter.h"

namespace filereader {

// Reads size bytes at the file's position into out through the installed
// disk access; false when fewer came (out is then left as it was, and
// filewriter::reason() says why).
inline bool read(QFileDevice& file, qint64 size, QByteArray& out) {
    return filewriter::diskAccess().read(file, size, out);
}
// What the file holds from its position on, at most maxSize bytes (below 0:
// all of it), through the installed disk access; false when the system
// failed the read (out is then empty).
inline bool readAll(QFileDevice& file, QByteArray& out, qint64 maxSize = -1) {
    return filewriter::diskAccess().readAll(file, maxSize, out);
}

// What a file that is not there is.
enum class Missing {
    Fails,       // a failure: the system's "No such file or directory"
    ReadsEmpty,  // an empty file: a working file not made yet
};

// The reason given for something that is not a plain file (a pipe, a device).
QString notAPlainFileReason();

// The whole file at path into out, at most maxBytes of it (below 0: all).
[[nodiscard]] FileResult readWhole(const QString& path, QByteArray& out, qint64 maxBytes = -1,
                                   Missing missing = Missing::Fails);

// Opens file, which must be a plain file, for reading: the opening of every
// reader of the working files, so that a file that cannot be opened gives
// the same reason whoever reads it.
[[nodiscard]] FileResult openToRead(QFile& file);

}  // namespace filereader
