#pragma once
// The one way bytes reach the disk: every write to a working file (a record,
// a notes piece, the configuration, the undo copies, a whole file of the
// GEDCOM merge) and to the files the user keeps (the family file, a GEDCOM
// export) goes through the installed FileWriter, and so does every sync that
// makes a staged file durable and every rename that moves a finished file
// into place. So does every read of one record of a working file
// (recordfile::read), the read a road makes before it writes. The program
// uses the real one; tests install a writer that fails where they choose, as
// a full or broken disk would.
//
// - filewriter: the one way bytes reach and leave the disk. Every write to a working file (records,
//   notes pieces, the configuration, undo copies, the GEDCOM merge's whole files) and to a family or
//   GEDCOM file the user keeps, every sync (flush and fsync) of a staged file, every rename that
//   moves a finished file into place, and every read of one record, goes through the installed
//   filewriter::FileWriter, which keeps the system's words for its last failure (reason()). The
//   program uses the real one; tests install testfiles::FailingWriter
//   (tests/support/failingwriter.h), which fails the Nth write, sync or rename, or every one from the
//   Nth on (a disk that went away), or every step in one folder or on one file name (a folder's disk
//   gone, a file nobody may change), or runs out of room after a number of bytes, giving the system's
//   words for each ("Input/output error", "No space left on device"), fails one record of a named
//   file (failRead) or the Nth read (failReadAt), and counts and names every step it sees.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

class QFileDevice;

namespace filewriter {

enum class Result {
    Ok,        // all of the bytes went down
    DiskFull,  // the disk ran out of room part-way
    Failed,    // any other failure
};

class FileWriter {
public:
    virtual ~FileWriter() = default;
    // Writes data at the file's position.
    virtual Result write(QFileDevice& file, QByteArrayView data);
    // Moves from to to, replacing to; false when nothing moved.
    virtual bool rename(const QString& from, const QString& to);
    // Reads size bytes at the file's position into out; false when fewer
    // came (out is then left as it was).
    virtual bool read(QFileDevice& file, qint64 size, QByteArray& out);
    // Flushes the file's buffer and asks the system to put its bytes on the
    // disk itself; false when either did not happen.
    virtual bool sync(QFileDevice& file);
    // Why the last call that failed failed, in the system's own words
    // ("No space left on device").
    QString reason() const { return m_reason; }

protected:
    QString m_reason;
};

// The installed writer (the real one unless a test installed another).
FileWriter& writer();
// Installs w; nullptr puts the real writer back. The caller keeps ownership.
void install(FileWriter* w);

// Through the installed writer.
inline Result write(QFileDevice& file, QByteArrayView data) {
    return writer().write(file, data);
}
inline bool writeAll(QFileDevice& file, QByteArrayView data) {
    return writer().write(file, data) == Result::Ok;
}
inline bool rename(const QString& from, const QString& to) {
    return writer().rename(from, to);
}
inline bool read(QFileDevice& file, qint64 size, QByteArray& out) {
    return writer().read(file, size, out);
}
inline bool sync(QFileDevice& file) {
    return writer().sync(file);
}
inline QString reason() {
    return writer().reason();
}

// The system's words for an error number (strerror).
QString systemReason(int error);

}  // namespace filewriter
