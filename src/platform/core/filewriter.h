#pragma once
// The one way bytes reach and leave the disk.
//
// Every file the program writes goes through here. A whole file (the settings
// file, a family file, a GEDCOM export, a saved list, a web page, a PDF) is
// replaced by replaceFile, or by a StagedFile when it is written piece by
// piece, or by a StagedSet when many are written together: the new bytes go
// to a hidden file beside the old one, every write is checked, the file is
// flushed and synced, and only then is it renamed over the old file, which
// stays whole until that moment. A failure says which file (as the caller
// named it), which step and the system's reason, and leaves the old file
// byte for byte as it was; it is never answered as success. The replaced file
// keeps its permissions and, where the system lets this user, its owner; a
// symbolic link stays a link and the file it names is written.
//
// Below those sit the seam's operations: every write, sync and rename of
// them, and every write to a working file (a record, a notes piece, the
// configuration, the undo copies, a whole file of the GEDCOM merge), every
// sync that makes a staged working file durable, every rename that moves one
// into place, every read of one record of a working file (recordfile::read),
// the read a road makes before it writes, and every read of a whole working
// file (a save, an undo copy, an export), go through the installed
// FileWriter. The writer keeps
// the system's words for its last failure (reason()). The real writer goes
// on after a write cut short, so a disk that fills gives the system's reason
// ("No space left on device") and counts as full.
//
// The program uses the real one; tests install testfiles::FailingWriter
// (tests/support/failingwriter.h), which fails where the test chooses, as a
// full or broken disk would, beneath every check the writers above make.

#include <optional>
#include <vector>

#include <QByteArray>
#include <QByteArrayView>
#include <QFile>
#include <QString>

#include "platform/core/fileresult.h"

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
    // Asks the system to put every file written on the file system that
    // holds folder on the disk, at once; false when it did not, or when one
    // of them could not be written back.
    virtual bool syncFileSystem(const QString& folder);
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
// True for the system's words for a disk (or the user's share of it) that
// has no room left.
bool isDiskFullReason(const QString& reason);

// The reason a file nobody may write to is not replaced.
inline const QString ReadOnlyFileReason = QStringLiteral("The file is read-only");

// ---- Whole files ------------------------------------------------------------

// What replacing a file does with one that may not be written to.
enum class ReadOnlyFile {
    // A file without any write permission is refused even where the system
    // would let this user replace it (the administrator): someone marked it
    // so. Files the user keeps: a family file, an export, a list, a page.
    Refuse,
    // Written when this user may write to it, keeping its mode; refused with
    // the system's reason when not. The program's own settings file.
    WriteWhereAllowed,
};

struct ReplaceOptions {
    ReadOnlyFile readOnly = ReadOnlyFile::Refuse;
    // The permissions of a file that was not there before; a file that was
    // keeps its own. Empty: the system's usual ones for a new file.
    std::optional<QFile::Permissions> newFilePermissions;
};

// A new version of one file, written beside it and moved over it whole.
// Removes its hidden file when it is dropped before being moved into place.
class StagedFile {
public:
    explicit StagedFile(QString target, ReplaceOptions options = {});
    ~StagedFile();
    StagedFile(const StagedFile&) = delete;
    StagedFile& operator=(const StagedFile&) = delete;

    // The file as the caller named it; failures name it so.
    const QString& target() const { return m_target; }

    // Makes the hidden file beside the target (a symbolic link's file),
    // with the target's permissions. Refuses a read-only target as the
    // options say, a folder, and a loop of links.
    [[nodiscard]] FileResult open();
    // Appends data; a failure (a full disk) ends the file: nothing more is
    // written and nothing is moved into place.
    [[nodiscard]] FileResult write(QByteArrayView data);
    // Flushes and syncs the file and moves it over the target.
    [[nodiscard]] FileResult commit();

private:
    friend class StagedSet;
    // Closes the written file, checked but not yet synced: a StagedSet syncs
    // and moves it with the others.
    [[nodiscard]] FileResult close();
    FileResult failed(const QString& step, const QString& reason, bool diskFull = false);
    void discard();

    QString m_target;
    ReplaceOptions m_options;
    QString m_real;  // the file the bytes replace (a link followed)
    QFile m_file;    // the hidden file
    bool m_broken = false;
};

// Writes data as the whole of target: the old file stays whole until the new
// one is complete and on the disk.
[[nodiscard]] FileResult replaceFile(const QString& target, QByteArrayView data,
                                     const ReplaceOptions& options = {});

// Many files written in a row (a set of web pages) and moved into place
// together: each is written and checked as it comes, all are synced at once
// at the end, and only then is each renamed over its old file, in the order
// they were added. One sync for the set instead of one a file, so that
// thousands of small files cost no more than a moment's wait at the end.
// Removes every hidden file not yet moved when it is dropped.
class StagedSet {
public:
    StagedSet() = default;
    ~StagedSet();
    StagedSet(const StagedSet&) = delete;
    StagedSet& operator=(const StagedSet&) = delete;

    // Takes a file written through open() and write(); it is closed and
    // waits for commit(). A failure leaves the file out (its old file as it
    // was) and the set as it was.
    [[nodiscard]] FileResult add(StagedFile& file);
    // Syncs every file taken, then moves each into place. When the sync
    // fails nothing is moved; when a move fails the files moved before it
    // stay (each whole and new) and the rest keep their old files. The set
    // is empty afterwards either way.
    [[nodiscard]] FileResult commit();
    // Files taken and not yet moved into place.
    int size() const { return int(m_files.size()); }

private:
    struct Entry {
        QString target;  // as the caller named it
        QString real;    // where it goes (a link followed)
        QString staged;  // the hidden file
    };
    void discard();

    std::vector<Entry> m_files;
};

}  // namespace filewriter
