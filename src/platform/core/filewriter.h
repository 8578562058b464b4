#pragma once
// The one way bytes reach and leave the disk.
//
// Every file the program writes goes through here, but the run folder's own
// markers (database/runfolder: its lock, the probe that learns why a lock
// will not hold, the unsaved mark), which hold no family data and whose
// failure changes none. A whole file (the settings
// file, a family file, a GEDCOM export, a saved list, a web page, a PDF) is
// replaced by replaceFile, or by a StagedFile when it is written piece by
// piece, or by a StagedSet when many are written together: the new bytes go
// to a hidden file beside the old one, every write is checked, the file is
// flushed and synced, and only then is it renamed over the old file, which
// stays whole until that moment. A failure says which file (as the caller
// named it), which step and the system's reason, and leaves the old file
// byte for byte as it was (but for a sync of the folder that fails after a
// single file's move, below); it is never answered as success. The replaced file
// keeps its permissions and, where the system lets this user, its owner; a
// symbolic link stays a link and the file it names is written.
//
// Below those sit the seam's operations: every making of a hidden file,
// every write, sync and rename of them, every sync of a folder, and every
// write to a working file (a record, a notes piece, the
// configuration, the undo copies, a whole file of the GEDCOM merge), every
// sync that makes a staged working file durable, every rename that moves one
// into place, every read of one record of a working file (recordfile::read),
// the read a road makes before it writes, and every read of a whole file
// (filereader: a save, an undo copy, an export), go through the installed
// DiskAccess, the one seam of the disk's reads and writes. It keeps the
// system's words for its last failure (reason()). The real one goes on
// after a write cut short, so a disk that fills gives the system's reason
// ("No space left on device") and counts as full.
//
// The program uses the real one; tests install testfiles::FailingWriter
// (tests/support/failingwriter.h), which fails where the test chooses, as a
// full or broken disk would, beneath every check the writers above make.
//
// A rename is on the disk only once its folder is: every move into place is
// followed by a sync of the folder it went into (syncFolder), so that a power
// cut after a save cannot bring the old file back, or leave neither.
//
// The hidden files. Every hidden file the writer makes is named
// ".tvksave-" and sixteen hexadecimal digits (a file of its own, written
// alone), or that and "." and a number (a file of a set, and a file a set
// moved aside). The first form is also the file that says whether the write
// is still living: the writer holds a lock on it (an open file description
// lock, fcntl F_OFD_SETLK) from the moment it makes it until it is done
// with it, and the system drops that lock when the process ends, however it
// ends. A write killed half-way (kill -9, a crash, the power cut) leaves its
// hidden files with nobody holding the lock; the next write into that folder
// (removeLeftovers, asked by every write before it makes its own hidden
// file, and by the start for the settings folder) takes the lock itself and
// removes them. A name of another shape, or one whose lock a living run
// holds (in this process or any other, on this computer or, where the file
// system passes locks on, another), is never touched; nor is a file of a set
// whose lock file is gone: an old file the set moved aside and could not
// put back, which it leaves so when it ends.

#include <functional>
#include <map>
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

class DiskAccess {
public:
    virtual ~DiskAccess() = default;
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
    // Asks the system to put the folder itself on the disk: the names moved
    // into it or out of it; false when it did not.
    virtual bool syncFolder(const QString& folder);
    // Makes path as a new file (a name already taken is never taken over)
    // with the permissions mode, open for writing; its handle, or -1 with
    // errno and reason() saying why.
    virtual int createNew(const QString& path, int mode);
    // Why the last call that failed failed, in the system's own words
    // ("No space left on device").
    QString reason() const { return m_reason; }

protected:
    QString m_reason;
};

// The installed access (the real one unless a test installed another).
DiskAccess& diskAccess();
// Installs access; nullptr puts the real one back. The caller keeps ownership.
void install(DiskAccess* access);

// Through the installed access; the reads are filereader's (read, readAll).
inline Result write(QFileDevice& file, QByteArrayView data) {
    return diskAccess().write(file, data);
}
inline bool writeAll(QFileDevice& file, QByteArrayView data) {
    return diskAccess().write(file, data) == Result::Ok;
}
inline bool rename(const QString& from, const QString& to) {
    return diskAccess().rename(from, to);
}
inline bool sync(QFileDevice& file) {
    return diskAccess().sync(file);
}
inline bool syncFolder(const QString& folder) {
    return diskAccess().syncFolder(folder);
}
// Why the last call that failed failed, a read's too.
inline QString reason() {
    return diskAccess().reason();
}

// The system's words for an error number (strerror).
QString systemReason(int error);
// True for the system's words for a disk (or the user's share of it) that
// has no room left.
bool isDiskFullReason(const QString& reason);

// How every hidden name the writer gives a file while it works begins; the
// boxes name it where an old file stays under such a name.
inline const QString HiddenPrefix = QStringLiteral(".tvksave-");

// The reason a file nobody may write to is not replaced.
inline const QString ReadOnlyFileReason = QStringLiteral("The file is read-only");
// The reason a file is not written when its folder takes no new file (the
// user may not add files to it, or it is on a disk only to be read), in the
// system's words (systemReason): the folder is at fault, and every write
// makes a new file there first. oldFile: whether an old file was to be
// replaced, which the reason then explains.
enum class OldFile { None, Replaced };
QString noNewFileReason(const QString& folder, const QString& systemWords, OldFile oldFile);

// Removes from folder the hidden files of writes that no living run holds
// (above); nothing else. The settings folder is swept so at every start.
void removeLeftovers(const QString& folder);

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

class StagedSet;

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
    // with the target's permissions, first removing what killed writes left
    // in that folder. Refuses a read-only target as the options say, a
    // folder, and a loop of links. A file of a set is opened by the set
    // (StagedSet::open).
    [[nodiscard]] FileResult open();
    // Appends data; a failure (a full disk) ends the file: nothing more is
    // written and nothing is moved into place.
    [[nodiscard]] FileResult write(QByteArrayView data);
    // Flushes and syncs the file, moves it over the target and syncs the
    // folder. When only that last sync fails the new file is in place (the
    // old one is gone) but the failure is told all the same: the disk did
    // not take the move.
    [[nodiscard]] FileResult commit();

private:
    friend class StagedSet;
    // Follows the target and checks that it may be replaced.
    [[nodiscard]] FileResult prepare();
    // Opens the hidden file just made at hidden for writing and gives it the
    // target's permissions.
    [[nodiscard]] FileResult adopt(const QString& hidden);
    // Closes the written file, checked but not yet synced: a StagedSet syncs
    // and moves it with the others.
    [[nodiscard]] FileResult close();
    // A disk without room is told apart from other failures: another disk,
    // or room made on this one, lets the same write succeed.
    enum class FailureKind { Other, DiskFull };
    FileResult failed(const QString& step, const QString& reason, FailureKind kind = FailureKind::Other);
    // Why the hidden file could not be made, as a failure (errno as left by
    // createNew).
    FileResult notMade(const QString& folder, int error, const QString& systemWords);
    void discard();
    void releaseLock();

    QString m_target;
    ReplaceOptions m_options;
    QString m_real;    // the file the bytes replace (a link followed)
    QString m_hidden;  // the hidden file, while it is this file's to remove
    QFile m_file;      // the hidden file, open for writing
    // A handle on the hidden file of its own, which holds its lock while the
    // file is written, closed and moved; -1 for none (a file of a set: the
    // set holds the lock).
    int m_lock = -1;
    StagedSet* m_set = nullptr;  // the set that opened it
    bool m_broken = false;
};

// Writes data as the whole of target: the old file stays whole until the new
// one is complete and on the disk.
[[nodiscard]] FileResult replaceFile(const QString& target, QByteArrayView data,
                                     const ReplaceOptions& options = {});

// Many files written in a row (a set of web pages) and moved into place
// together: each is written and checked as it comes, and only when all are
// written is each synced and renamed over its old file, in the order they
// were added. The set moves each old file aside (a hidden name) before its
// new one takes its place, and so can put every old file back when a step
// fails: the folder then holds the old files as they were, never some of
// each. Files the set is to remove (stageRemoval) go aside in the same way
// and are gone only once every new file is in place. The old files moved
// aside are removed last, when the folders are synced. A set that is
// dropped before commit() removes every hidden file it made.
//
// The set holds one lock for all its hidden files in a folder: an empty
// hidden file of the first form (".tvksave-KEY", locked) that its files
// ".tvksave-KEY.N" belong to, so that thousands of closed files need no
// handle each.
class StagedSet {
public:
    StagedSet() = default;
    ~StagedSet();
    StagedSet(const StagedSet&) = delete;
    StagedSet& operator=(const StagedSet&) = delete;

    // Opens file for writing as a file of this set (StagedFile::open's
    // checks and permissions); the first file in a folder first removes what
    // killed writes left there.
    [[nodiscard]] FileResult open(StagedFile& file);
    // Takes a file opened by open() and written; it is closed and waits for
    // commit(). A failure leaves the file out (its old file as it was) and
    // the set as it was.
    [[nodiscard]] FileResult add(StagedFile& file);
    // target is to be gone once the set is in place, unless a file of the
    // set takes its name; a failed commit brings it back.
    [[nodiscard]] FileResult stageRemoval(const QString& target);
    // Syncs every file taken, then moves each into place and each file to
    // remove aside, syncs their folders and removes the old files. On any
    // failure every old file is put back as it was and no new one stays
    // (a put-back that fails too is marked in the failure, putBackFailed).
    // between runs after each file synced, moved or removed, so that a
    // window waiting on thousands of files can answer its user. The set is
    // empty afterwards either way.
    [[nodiscard]] FileResult commit(const std::function<void()>& between = {});
    // Removes every file taken and not moved, leaving the old files as they
    // are; between as for commit().
    void discard(const std::function<void()>& between = {});

private:
    struct Entry {
        QString target;       // as the caller named it
        QString real;         // where it goes (a link followed)
        QString staged;       // the hidden file; empty for a file to remove
        QString aside;        // where the old file went, while it is there
        bool placed = false;  // the new file is in place
    };
    // The lock of the set's hidden files in a folder (ending with "/").
    struct Lock {
        QString key;
        int handle = -1;
        int next = 0;  // the number of the next hidden file
    };
    // The lock of folder, made (after removing what killed writes left
    // there) when the set has none there yet; 0, or the system's error
    // number when it could not be made.
    [[nodiscard]] int lockIn(const QString& folder, Lock*& lock);
    QString nextHiddenName(const QString& folder, Lock& lock);
    void putBack(size_t upTo, FileFailure& failure, const std::function<void()>& between);
    void release();

    std::vector<Entry> m_files;
    std::map<QString, Lock> m_locks;
};

}  // namespace filewriter
