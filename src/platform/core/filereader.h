#pragma once
// The one reader of a whole file. Every file the program reads whole (a
// working file for a save, an undo copy, an export or a set of web pages; a
// family file; a GEDCOM file; the run folder's mark; the welcome text) is
// read here, through the installed file writer's read (filewriter.h), so
// that a test fails it as a broken disk would. Only a plain file is read: a
// folder, a pipe or a device named where a file belongs is a failure, as is
// a file that cannot be opened or read. A failure is a value (FileFailure,
// step "reading") naming the file as the caller named it and the system's
// reason; out is then empty. recordfile::readWhole (database) adds the
// record a working file's read met.

#include <QByteArray>
#include <QFile>
#include <QString>

#include "platform/core/fileresult.h"

namespace filereader {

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
