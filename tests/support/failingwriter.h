#pragma once
// A disk access (filewriter::DiskAccess) that fails where a test says, as a broken or full disk
// would: at the Nth write, sync or rename (that one only; a write puts down
// half of its bytes first), from the Nth on (every later one fails too, as a
// disk that went away), at the next sync or the next rename (the flush that
// finds the disk broken, the move into place that the folder refuses), or
// once a number of bytes has been written (that write puts down what still
// fits, it and every later write report a full disk; syncs and renames need
// no room and still work). Each failure gives the system's words for it.
// Installed for its lifetime; it counts every write, sync (a file's or a
// folder's) and rename it sees. It can also fail everything done
// in one folder (that folder's disk gone) or to one file (a file made
// unchangeable), and leave the rest alone.
//
// Reads of a record go through it too, counted apart from the writes: it can
// fail records of a named file (each time one is read) or the Nth read,
// with a broken disk's words, so that a test fails the read a road makes
// before it writes. A read of the whole file holds those records and fails
// as well, as a save, an export or a road's guard taking its copies meets a
// bad spot of the disk, unless the test spares the whole reads to reach the
// road's own read of the record (failRecordRead).

#include <algorithm>
#include <cerrno>
#include <utility>

#include <QFileDevice>
#include <QStringList>

#include "platform/core/filewriter.h"

namespace testfiles {

class FailingWriter : public filewriter::DiskAccess {
public:
    FailingWriter() { filewriter::install(this); }
    ~FailingWriter() override { filewriter::install(nullptr); }
    FailingWriter(const FailingWriter&) = delete;
    FailingWriter& operator=(const FailingWriter&) = delete;

    // The nth write, sync or rename from now fails (from 1; 0: none).
    void failAt(int n) {
        m_failAt = n <= 0 ? 0 : m_count + n;
        m_failFromThere = false;
    }
    // The nth and every later write, sync and rename fail (from 1; 0: none).
    void failFrom(int n) {
        failAt(n);
        m_failFromThere = n > 0;
    }
    // The next sync (flush and sync of a file, or of a folder) fails, that
    // one only.
    void failNextSync() { m_failNextSync = true; }
    // The next rename fails, that one only.
    void failNextRename() { m_failNextRename = true; }
    // The nth rename from now fails, that one only (from 1; 0: none).
    void failRenameAt(int n) {
        m_failRenameAt = n <= 0 ? 0 : m_renames + n;
        m_renamesFailFromThere = false;
    }
    // The nth rename from now and every later one fail (from 1; 0: none):
    // a disk that breaks while a set is moved into place, and stays broken.
    void failRenamesFrom(int n) {
        failRenameAt(n);
        m_renamesFailFromThere = n > 0;
    }
    // The next sync of a folder fails, that one only.
    void failNextFolderSync() { m_failNextFolderSync = true; }
    // Renames seen since installed.
    int renameCount() const { return m_renames; }
    // Writing fails once this many bytes more have been written (below 0: no limit).
    void limitBytes(qint64 bytes) {
        m_byteLimit = bytes;
        m_bytes = 0;
    }
    // Every read of record (from 1) of a file of this name fails, and so
    // does every read of the whole file; empty: none.
    void failRead(const QString& name, qint64 record) {
        m_failingRecords.clear();
        m_wholeReadsSpared = false;
        alsoFailRead(name, record);
    }
    // Only the reads of that one record fail: a read of the whole file (the
    // copies a road's guard and its undo copy take first) still gives every
    // byte, so that a road gets as far as its own read of the record, which
    // must stop it as a bad spot of the disk met there would.
    void failRecordRead(const QString& name, qint64 record) {
        failRead(name, record);
        m_wholeReadsSpared = true;
    }
    // One more record that fails, beside those failing already.
    void alsoFailRead(const QString& name, qint64 record) {
        if (!name.isEmpty()) m_failingRecords.append({name, record});
    }
    // The nth read from now fails, that one only (from 1; 0: none).
    void failReadAt(int n) { m_failReadAt = n <= 0 ? 0 : m_reads + n; }
    // Reads seen since installed, and those that failed.
    int readCount() const { return m_reads; }
    int readsFailed() const { return m_readsFailed; }

    // Every write, sync and rename in folder (ending in "/") fails; empty: none.
    void failFolder(const QString& folder) { m_failFolder = folder; }
    // Every write, sync and rename of a file of this name fails as for a
    // file nobody may change; empty: none.
    void failFile(const QString& name) { m_failFile = name; }
    static QString unchangeableReason() { return filewriter::systemReason(EPERM); }
    // No new file may be made in folder (ending in "/"), as in a folder the
    // user may not add files to ("Permission denied"); the files in it may
    // still be written. Empty: none. Not counted among the writes.
    void refuseNewFilesIn(const QString& folder) { m_refuseNewFilesIn = folder; }

    // Bytes written through it since installed (or since limitBytes).
    qint64 bytesWritten() const { return m_bytes; }
    // Writes, syncs and renames seen since installed.
    int count() const { return m_count; }
    // Writes asked for after the first failure.
    int writesAfterFailure() const { return m_writesAfterFailure; }
    // The file each of them went to (the target of a rename).
    const QStringList& paths() const { return m_paths; }
    bool failed() const { return m_failed; }
    // The reason every failure gives: a broken disk's.
    static QString brokenReason() { return filewriter::systemReason(EIO); }
    static QString fullReason() { return filewriter::systemReason(ENOSPC); }

    filewriter::Result write(QFileDevice& file, QByteArrayView data) override {
        m_paths << file.fileName();
        if (m_failed) ++m_writesAfterFailure;
        if (refusesPath(file.fileName())) return filewriter::Result::Failed;
        if (failsNow()) {
            file.write(data.data(), data.size() / 2);
            m_reason = brokenReason();
            return filewriter::Result::Failed;
        }
        if (m_byteLimit >= 0 && m_bytes + data.size() > m_byteLimit) {
            m_failed = true;
            const qint64 fits = std::max<qint64>(0, m_byteLimit - m_bytes);
            file.write(data.data(), fits);
            m_bytes += fits;
            m_reason = fullReason();
            return filewriter::Result::DiskFull;
        }
        m_bytes += data.size();
        return DiskAccess::write(file, data);
    }

    bool read(QFileDevice& file, qint64 size, QByteArray& out) override {
        ++m_reads;
        const QString name = nameOf(file.fileName());
        const bool named =
            size > 0 && std::any_of(m_failingRecords.begin(), m_failingRecords.end(), [&](const auto& r) {
                return r.first == name && file.pos() / size + 1 == r.second;
            });
        if (named || (m_failReadAt != 0 && m_reads == m_failReadAt)) {
            ++m_readsFailed;
            m_reason = brokenReason();
            return false;
        }
        return DiskAccess::read(file, size, out);
    }

    bool readAll(QFileDevice& file, qint64 maxSize, QByteArray& out) override {
        ++m_reads;
        const QString name = nameOf(file.fileName());
        if ((!m_wholeReadsSpared && std::any_of(m_failingRecords.begin(), m_failingRecords.end(),
                                                [&](const auto& r) { return r.first == name; })) ||
            (m_failReadAt != 0 && m_reads == m_failReadAt)) {
            ++m_readsFailed;
            m_reason = brokenReason();
            out.clear();
            return false;
        }
        return DiskAccess::readAll(file, maxSize, out);
    }

    bool sync(QFileDevice& file) override {
        m_paths << file.fileName();
        if (refusesPath(file.fileName())) return false;
        if (failsNow() || takeOnce(m_failNextSync)) {
            m_reason = brokenReason();
            return false;
        }
        return DiskAccess::sync(file);
    }

    bool syncFolder(const QString& folder) override {
        const QString path = folder.endsWith(u'/') ? folder : folder + u'/';
        m_paths << path;
        if (refusesPath(path)) return false;
        if (failsNow() || takeOnce(m_failNextSync) || takeOnce(m_failNextFolderSync)) {
            m_reason = brokenReason();
            return false;
        }
        return DiskAccess::syncFolder(folder);
    }

    int createNew(const QString& path, int mode) override {
        if (!m_refuseNewFilesIn.isEmpty() && path.startsWith(m_refuseNewFilesIn)) {
            m_reason = filewriter::systemReason(EACCES);
            errno = EACCES;
            return -1;
        }
        return DiskAccess::createNew(path, mode);
    }

    bool rename(const QString& from, const QString& to) override {
        m_paths << to;
        ++m_renames;
        if (refusesPath(from) || refusesPath(to)) return false;
        const bool atItsTurn =
            m_failRenameAt != 0 &&
            (m_renames == m_failRenameAt || (m_renamesFailFromThere && m_renames > m_failRenameAt));
        if (atItsTurn) m_failed = true;
        if (failsNow() || takeOnce(m_failNextRename) || atItsTurn) {
            m_reason = brokenReason();
            return false;
        }
        return DiskAccess::rename(from, to);
    }

private:
    static QString nameOf(const QString& path) { return path.mid(path.lastIndexOf(u'/') + 1); }

    bool refusesPath(const QString& path) {
        if (!m_failFolder.isEmpty() && path.startsWith(m_failFolder)) {
            m_failed = true;
            m_reason = brokenReason();
            return true;
        }
        if (!m_failFile.isEmpty() && path.mid(path.lastIndexOf(u'/') + 1) == m_failFile) {
            m_failed = true;
            m_reason = unchangeableReason();
            return true;
        }
        return false;
    }

    bool takeOnce(bool& flag) {
        if (!flag) return false;
        flag = false;
        m_failed = true;
        return true;
    }

    bool failsNow() {
        ++m_count;
        if (m_failAt == 0) return false;
        if (m_count == m_failAt || (m_failFromThere && m_count > m_failAt)) {
            m_failed = true;
            return true;
        }
        return false;
    }

    int m_count = 0;
    int m_writesAfterFailure = 0;
    int m_failAt = 0;
    bool m_failNextSync = false;
    bool m_failNextRename = false;
    bool m_failNextFolderSync = false;
    int m_renames = 0;
    int m_failRenameAt = 0;
    bool m_renamesFailFromThere = false;
    bool m_failFromThere = false;
    qint64 m_byteLimit = -1;
    qint64 m_bytes = 0;
    bool m_failed = false;
    QStringList m_paths;
    QString m_failFolder;
    QString m_failFile;
    QString m_refuseNewFilesIn;
    int m_reads = 0;
    int m_readsFailed = 0;
    int m_failReadAt = 0;
    QList<std::pair<QString, qint64>> m_failingRecords;
    bool m_wholeReadsSpared = false;
};

// The two failures every writer of a whole file is tested with, beneath
// the program's one writer: the flush that finds the disk broken, and the
// move into place that the folder refuses.
struct FlushOrMoveFailure {
    const char* what;
    void (FailingWriter::*fail)();
};
inline constexpr FlushOrMoveFailure kFlushOrMoveFailures[] = {
    {"the flush", &FailingWriter::failNextSync},
    {"the move into place", &FailingWriter::failNextRename},
};

}  // namespace testfiles
