#pragma once
// The one way bytes reach and leave the disk: every write to a working file (a
// record, a notes piece, the configuration, the undo copies, a whole file of
// the GEDCOM merge) and to the files the user keeps (the family file, a GEDCOM
// export) goes through the installed FileWriter, and so does every sync (flush
// and fsync) that makes a staged file durable, every rename that moves a
// finished file into place, every read of one record of a working file
// (recordfile::read), the read a road makes before it writes, and every read
// of a whole working file (a save, an undo copy, an export). The writer keeps
// the system's words for its last failure (reason()). The real writer goes on
// after a write cut short, so a disk that fills gives the system's reason ("No
// space left on device") and counts as full.
//
// The program uses the real one; tests install testfiles::FailingWriter
// (tests/support/failingwriter.h), which fails where the test chooses, as a
// full or broken disk would.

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
    // Reads what the file holds from its position on, at most maxSize bytes
    // (below 0: all of it), into out; false when the system failed the read
    // (out is then empty).
    virtual bool readAll(QFileDevice& file, qint64 maxSize, QByteArray& out);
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
inline bool readAll(QFileDevice& file, QByteArray& out, qint64 maxSize = -1) {
    return writer().readAll(file, maxSize, out);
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
