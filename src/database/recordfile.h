#pragma once
// Moving one fixed-length record to or from a working file. Record n
// (counting from 1) of a file of size-byte records starts at (n - 1) x size.
// Writing never truncates a file: it creates a missing one and fills any gap
// before a record past the end with zero bytes.

#include <QByteArray>
#include <QFile>
#include <QString>

#include "platform/core/filereader.h"
#include "platform/core/fileresult.h"

namespace recordfile {

enum class Read {
    Ok,       // the whole record was read
    PastEnd,  // the file holds no whole record n; the buffer is left alone
    Failed,   // no file, or the file could not be read
};

// Whole records in the file.
qint64 recordCount(const QFile& file, int size);

// An open file.
Read read(QFile& file, qint64 n, int size, QByteArray& out);
// One record read, with why it could not be: for Read::Failed, failure
// holds the step (reading), the file, the record's number and the system's
// reason, as a failed write does; a file that cannot be opened names no
// record.
struct [[nodiscard]] RecordRead {
    Read outcome = Read::Failed;
    QByteArray bytes;     // the record, when Ok
    FileFailure failure;  // when Failed
};
RecordRead readRecord(QFile& file, qint64 n, int size);
RecordRead readRecord(const QString& path, qint64 n, int size);
// The result is the caller's: a writer of a road notes a failure in the
// family's RoadState.
FileResult write(QFile& file, qint64 n, const QByteArray& record);

// For writers: read and write access, created when missing, never truncated.
FileResult openForWriting(QFile& file);

// One open, one record, one close.
Read readOne(const QString& path, qint64 n, int size, QByteArray& out);
FileResult writeOne(const QString& path, qint64 n, const QByteArray& record);

// The whole file of size-byte records at path, at most maxBytes of it
// (below 0: all), into out, read by the program's one reader of whole files
// (filereader::readWhole): a missing file is empty unless missing says it
// fails; anything else that is not a plain file (a folder in its place)
// fails. A read that fails names
// the first record whose own read fails there and its reason (record 0 when
// no single record fails), so that the user learns which record of which
// file could not be read.
FileResult readWhole(const QString& path, int size, QByteArray& out, qint64 maxBytes = -1,
                     filereader::Missing missing = filereader::Missing::ReadsEmpty);

// The file ends after record count: records a change gave up go, so that
// the file holds as many records as the counts say.
FileResult keepRecords(const QString& path, qint64 count, int size);

}  // namespace recordfile
