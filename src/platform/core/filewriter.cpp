#include "platform/core/filewriter.h"

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <utility>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QFileDevice>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>

namespace filewriter {

namespace {

DiskAccess g_real;
DiskAccess* g_installed = nullptr;

}  // namespace

QString systemReason(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

bool isDiskFullReason(const QString& reason) {
    return reason == systemReason(ENOSPC) || reason == systemReason(EDQUOT);
}

Result DiskAccess::write(QFileDevice& file, QByteArrayView data) {
    qint64 done = 0;
    int error = 0;
    while (done < data.size()) {
        errno = 0;
        const qint64 written = file.write(data.data() + done, data.size() - done);
        if (written <= 0) {
            error = errno;
            break;
        }
        // A write cut short (a disk filling up) names no reason: the write
        // of the rest fails with the system's own.
        done += written;
    }
    if (done == data.size()) return Result::Ok;
    const bool full = file.error() == QFileDevice::ResourceError || error == ENOSPC || error == EDQUOT;
    m_reason =
        file.error() != QFileDevice::NoError ? file.errorString() : systemReason(error != 0 ? error : EIO);
    return full ? Result::DiskFull : Result::Failed;
}

bool DiskAccess::rename(const QString& from, const QString& to) {
    // QFile::rename refuses to replace an existing file; rename(2) replaces it
    // in one step, so the old file is there until the new one takes its place.
    if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0) return true;
    m_reason = systemReason(errno);
    return false;
}

bool DiskAccess::read(QFileDevice& file, qint64 size, QByteArray& out) {
    errno = 0;
    QByteArray bytes = file.read(size);
    if (bytes.size() == size) {
        out = std::move(bytes);
        return true;
    }
    // A read cut short names no error of its own: the file ended under it.
    m_reason =
        file.error() != QFileDevice::NoError ? file.errorString() : systemReason(errno != 0 ? errno : EIO);
    return false;
}

bool DiskAccess::readAll(QFileDevice& file, qint64 maxSize, QByteArray& out) {
    out = maxSize < 0 ? file.readAll() : file.read(maxSize);
    if (file.error() == QFileDevice::NoError) return true;
    out.clear();
    m_reason = file.errorString();
    return false;
}

bool DiskAccess::sync(QFileDevice& file) {
    if (!file.flush()) {
        m_reason = file.errorString();
        return false;
    }
    const int handle = file.handle();
    if (handle < 0) {
        m_reason = systemReason(EBADF);
        return false;
    }
    // The data is what must be on the disk; fdatasync skips the times.
    if (::fdatasync(handle) == 0) return true;
    m_reason = systemReason(errno);
    return false;
}

bool DiskAccess::syncFolder(const QString& folder) {
    const int handle = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (handle < 0) {
        m_reason = systemReason(errno);
        return false;
    }
    // A file system that keeps no folder apart from its files (or cannot
    // sync one) says so with EINVAL: its renames are as durable as it makes
    // them, and nothing more can be asked of it.
    const bool synced = ::fsync(handle) == 0 || errno == EINVAL;
    if (!synced) m_reason = systemReason(errno);
    ::close(handle);
    return synced;
}

int DiskAccess::createNew(const QString& path, int mode) {
    const int handle =
        ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, mode);
    if (handle < 0) {
        const int error = errno;
        m_reason = systemReason(error);
        errno = error;
    }
    return handle;
}

DiskAccess& diskAccess() {
    return g_installed ? *g_installed : g_real;
}

void install(DiskAccess* access) {
    g_installed = access;
}

// ---- Whole files ------------------------------------------------------------

namespace {

// Far more links in a row than anyone makes: a loop, as the system says.
constexpr int kMaxLinks = 40;
// Each write hands the system at most this much, so that a disk that fills
// part-way says so at the write that found it full.
constexpr qint64 kWriteChunk = qint64(1) << 20;
// Names tried for a hidden file before giving up: a name is taken again
// only when another write drew the same sixteen digits, or when a sweep of
// another run held the name at that moment.
constexpr int kNameTries = 100;
// A new file gets the system's usual permissions (the user's umask) until
// it takes on its target's.
constexpr int kNewFileMode = 0666;
// The lock of a set's files is nobody else's to read.
constexpr int kLockFileMode = 0600;

// The hidden names the writer makes, and no others: the key, then for a
// file of a set its number.
const QRegularExpression& hiddenName() {
    static const QRegularExpression name(QStringLiteral("^\\.tvksave-([0-9a-f]{16})(?:\\.[0-9]+)?$"));
    return name;
}

QString newKey() {
    return QStringLiteral("%1").arg(QRandomGenerator::global()->generate64(), 16, 16, QLatin1Char('0'));
}

QString folderOf(const QString& path) {
    return QFileInfo(path).absolutePath() + u'/';
}

enum class Locked { Held, Taken, Unsupported };

// Places a lock of the kind type (F_WRLCK, F_RDLCK) on the whole file of
// handle's open file description: the system keeps it until the last handle
// on that description closes, and drops it when the process ends.
Locked lockFile(int handle, short type) {
    struct flock lock {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    if (::fcntl(handle, F_OFD_SETLK, &lock) == 0) return Locked::Held;
    return errno == EAGAIN || errno == EACCES ? Locked::Taken : Locked::Unsupported;
}

// True while path names the file open on handle.
bool stillNamed(int handle, const QString& path) {
    struct stat open {};
    struct stat named {};
    return ::fstat(handle, &open) == 0 && open.st_nlink > 0 &&
           ::lstat(QFile::encodeName(path).constData(), &named) == 0 && open.st_dev == named.st_dev &&
           open.st_ino == named.st_ino;
}

// Makes the hidden file path and locks it: the handle that holds the lock
// (where the file system keeps no locks, a handle all the same: a sweep there
// can take no lock either, and so removes nothing). -1 with errno when the
// file could not be made; EEXIST when the name is not this write's to take
// (made already, or held or removed by a sweep between its making and its
// lock).
int makeLocked(const QString& path, int mode) {
    const int handle = diskAccess().createNew(path, mode);
    if (handle < 0) return -1;
    switch (lockFile(handle, F_WRLCK)) {
        case Locked::Held:
            if (stillNamed(handle, path)) return handle;
            break;
        case Locked::Taken:
            // A sweep holds it and removes it.
            break;
        case Locked::Unsupported:
            return handle;
    }
    ::close(handle);
    errno = EEXIST;
    return -1;
}

void removeRegularFile(const QString& path) {
    struct stat st {};
    const QByteArray name = QFile::encodeName(path);
    if (::lstat(name.constData(), &st) == 0 && S_ISREG(st.st_mode)) ::unlink(name.constData());
}

// Where a new version goes: a symbolic link is followed to the file it
// names, so the link stays and the file it names gets the bytes. A loop of
// links has no such file; the result is then empty.
QString followedTarget(const QString& target) {
    QString path = target;
    for (int links = 0; links < kMaxLinks; ++links) {
        const QFileInfo info(path);
        if (!info.isSymLink()) return path;
        path = info.symLinkTarget();
    }
    return {};
}

// Why the file at real may not be replaced, or "".
QString refusal(const QString& real, ReadOnlyFile readOnly) {
    const QFileInfo info(real);
    if (!info.exists()) return {};
    if (info.isDir()) return systemReason(EISDIR);
    // A disk only to be read takes no new file either: the folder, not the
    // file, is at fault.
    if (::access(QFile::encodeName(real).constData(), W_OK) != 0 && errno == EROFS)
        return noNewFileReason(folderOf(real), systemReason(EROFS), OldFile::Replaced);
    constexpr QFile::Permissions anyWrite = QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther;
    switch (readOnly) {
        case ReadOnlyFile::Refuse:
            // Even the administrator, whom no permission binds, does not
            // save over a file someone marked read-only.
            if (!info.isWritable() || !(info.permissions() & anyWrite)) return ReadOnlyFileReason;
            break;
        case ReadOnlyFile::WriteWhereAllowed:
            if (::access(QFile::encodeName(real).constData(), W_OK) != 0) return systemReason(errno);
            break;
    }
    return {};
}

mode_t modeOf(QFile::Permissions p) {
    mode_t mode = 0;
    const std::pair<QFile::Permission, mode_t> bits[] = {
        {QFile::ReadOwner, S_IRUSR}, {QFile::WriteOwner, S_IWUSR}, {QFile::ExeOwner, S_IXUSR},
        {QFile::ReadGroup, S_IRGRP}, {QFile::WriteGroup, S_IWGRP}, {QFile::ExeGroup, S_IXGRP},
        {QFile::ReadOther, S_IROTH}, {QFile::WriteOther, S_IWOTH}, {QFile::ExeOther, S_IXOTH},
    };
    for (const auto& [permission, bit] : bits)
        if (p.testFlag(permission)) mode |= bit;
    return mode;
}

}  // namespace

QString noNewFileReason(const QString& folder, const QString& systemWords, OldFile oldFile) {
    QString text = QStringLiteral("No new file may be made in the folder \"") + folder +
                   QStringLiteral("\": ") + systemWords;
    if (oldFile == OldFile::Replaced)
        text +=
            QStringLiteral("; the new version is written there first and then takes the old file's place");
    return text;
}

void removeLeftovers(const QString& folder) {
    const QString dirPath = folder.endsWith(u'/') ? folder : folder + u'/';
    DIR* dir = ::opendir(QFile::encodeName(dirPath).constData());
    if (!dir) return;
    std::map<QString, QStringList> byKey;
    while (const dirent* entry = ::readdir(dir)) {
        const QString name = QFile::decodeName(entry->d_name);
        if (!name.startsWith(HiddenPrefix)) continue;
        const QRegularExpressionMatch match = hiddenName().match(name);
        if (match.hasMatch()) byKey[match.captured(1)].append(name);
    }
    ::closedir(dir);
    for (const auto& [key, names] : byKey) {
        const QString lockPath = dirPath + HiddenPrefix + key;
        const int handle = ::open(QFile::encodeName(lockPath).constData(),
                                  O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY);
        // Only a lock file nobody holds vouches for its files. One this run
        // may not open is not known to be dead; and a set's files whose lock
        // file is gone are what a set that ended left on purpose: the old
        // files it could not put back, each the only copy there is.
        if (handle < 0) continue;
        struct stat st {};
        const bool dead =
            ::fstat(handle, &st) == 0 && S_ISREG(st.st_mode) && lockFile(handle, F_RDLCK) == Locked::Held;
        if (!dead) {
            ::close(handle);
            continue;
        }
        // Nobody holds the write that made them: its files first, the lock
        // last, so that a sweep cut short finds the rest again.
        for (const QString& name : names)
            if (dirPath + name != lockPath) removeRegularFile(dirPath + name);
        if (stillNamed(handle, lockPath)) ::unlink(QFile::encodeName(lockPath).constData());
        ::close(handle);
    }
}

StagedFile::StagedFile(QString target, ReplaceOptions options)
    : m_target(std::move(target)), m_options(std::move(options)) {}

StagedFile::~StagedFile() {
    discard();
}

void StagedFile::releaseLock() {
    if (m_lock < 0) return;
    ::close(m_lock);
    m_lock = -1;
}

void StagedFile::discard() {
    if (m_file.isOpen()) m_file.close();
    // Removed while still locked: a sweep never sees it unheld.
    if (!m_hidden.isEmpty()) QFile::remove(m_hidden);
    m_hidden.clear();
    releaseLock();
}

FileResult StagedFile::failed(const QString& step, const QString& reason, FailureKind kind) {
    discard();
    m_broken = true;
    FileFailure failure{step, m_target, reason};
    failure.diskFull = kind == FailureKind::DiskFull;
    return failure;
}

FileResult StagedFile::notMade(const QString& folder, int error, const QString& systemWords) {
    if (error == ENOSPC || error == EDQUOT)
        return failed(writestep::Open, systemWords, FailureKind::DiskFull);
    // The folder, not the file, is at fault: the user may not add a file to
    // it, or the disk is one only to be read.
    if (error == EACCES || error == EPERM || error == EROFS)
        return failed(writestep::Open,
                      noNewFileReason(folder, systemWords,
                                      QFileInfo::exists(m_real) ? OldFile::Replaced : OldFile::None));
    return failed(writestep::Open, systemWords);
}

FileResult StagedFile::prepare() {
    m_real = followedTarget(m_target);
    if (m_real.isEmpty()) return failed(writestep::Open, systemReason(ELOOP));
    if (const QString why = refusal(m_real, m_options.readOnly); !why.isEmpty())
        return failed(writestep::Open, why);
    return {};
}

FileResult StagedFile::open() {
    if (FileResult ready = prepare(); !ready) return ready;
    // A short hidden name, so that a target whose name is as long as names
    // can be still has room beside it, made by this write alone (an
    // existing name is never taken over).
    const QString folder = folderOf(m_real);
    removeLeftovers(folder);
    for (int attempt = 0; attempt < kNameTries; ++attempt) {
        const QString hidden = folder + HiddenPrefix + newKey();
        m_lock = makeLocked(hidden, kNewFileMode);
        if (m_lock >= 0) return adopt(hidden);
        if (errno != EEXIST) {
            const int error = errno;
            return notMade(folder, error, systemReason(error));
        }
    }
    return failed(writestep::Open, systemReason(EEXIST));
}

FileResult StagedFile::adopt(const QString& hidden) {
    m_hidden = hidden;
    m_file.setFileName(hidden);
    // Unbuffered: each write goes to the system at once, so the write that
    // fails (a disk filling after part of the file) is the call that brings
    // the system's reason.
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return failed(writestep::Open, m_file.errorString());

    // The new file takes on what the old one was, before any byte goes in:
    // its owner and group where the system lets this user give them (only
    // the administrator may hand a file to another), and its permissions (a
    // private file stays private, a read-only one read-only).
    struct stat was {};
    if (::stat(QFile::encodeName(m_real).constData(), &was) == 0) {
        static_cast<void>(::fchown(m_file.handle(), was.st_uid, was.st_gid));
        if (::fchmod(m_file.handle(), was.st_mode & 0777) != 0)
            return failed(writestep::Open, systemReason(errno));
    } else if (m_options.newFilePermissions) {
        if (::fchmod(m_file.handle(), modeOf(*m_options.newFilePermissions)) != 0)
            return failed(writestep::Open, systemReason(errno));
    }
    return {};
}

FileResult StagedFile::write(QByteArrayView data) {
    if (m_broken || !m_file.isOpen()) return failed(writestep::Write, systemReason(EBADF));
    for (qint64 done = 0; done < data.size();) {
        const qint64 n = std::min(kWriteChunk, data.size() - done);
        switch (filewriter::write(m_file, data.sliced(done, n))) {
            case Result::Ok:
                break;
            case Result::DiskFull:
                return failed(writestep::Write, reason(), FailureKind::DiskFull);
            case Result::Failed:
                return failed(writestep::Write, reason());
        }
        done += n;
    }
    return {};
}

FileResult StagedFile::close() {
    if (m_broken || !m_file.isOpen()) return failed(writestep::Write, systemReason(EBADF));
    m_file.close();
    if (m_file.error() != QFileDevice::NoError) return failed(writestep::Write, m_file.errorString());
    return {};
}

FileResult StagedFile::commit() {
    // A file of a set is moved with the set.
    if (m_broken || !m_file.isOpen() || m_set) return failed(writestep::Write, systemReason(EBADF));
    if (!filewriter::sync(m_file)) {
        // Nothing waits in a buffer: a disk found full only now took the
        // writes into a cache first (a network share, a quota).
        const QString why = reason();
        return failed(writestep::Sync, why,
                      isDiskFullReason(why) ? FailureKind::DiskFull : FailureKind::Other);
    }
    if (FileResult closed = close(); !closed) return closed;
    if (!filewriter::rename(m_hidden, m_real)) return failed(writestep::Rename, reason());
    m_hidden.clear();
    releaseLock();
    if (!filewriter::syncFolder(folderOf(m_real))) {
        m_broken = true;
        return FileFailure{writestep::Sync, m_target, reason()};
    }
    return {};
}

FileResult replaceFile(const QString& target, QByteArrayView data, const ReplaceOptions& options) {
    StagedFile file(target, options);
    if (FileResult opened = file.open(); !opened) return opened;
    if (FileResult written = file.write(data); !written) return written;
    return file.commit();
}

StagedSet::~StagedSet() {
    discard();
}

int StagedSet::lockIn(const QString& folder, Lock*& lock) {
    if (const auto found = m_locks.find(folder); found != m_locks.end()) {
        lock = &found->second;
        return 0;
    }
    removeLeftovers(folder);
    for (int attempt = 0; attempt < kNameTries; ++attempt) {
        const QString key = newKey();
        const int held = makeLocked(folder + HiddenPrefix + key, kLockFileMode);
        if (held >= 0) {
            lock = &(m_locks[folder] = Lock{key, held, 0});
            return 0;
        }
        if (errno != EEXIST) return errno;
    }
    return EEXIST;
}

QString StagedSet::nextHiddenName(const QString& folder, Lock& lock) {
    return folder + HiddenPrefix + lock.key + u'.' + QString::number(++lock.next);
}

FileResult StagedSet::open(StagedFile& file) {
    if (FileResult ready = file.prepare(); !ready) return ready;
    const QString folder = folderOf(file.m_real);
    Lock* lock = nullptr;
    if (const int error = lockIn(folder, lock)) return file.notMade(folder, error, systemReason(error));
    for (int attempt = 0; attempt < kNameTries; ++attempt) {
        const QString hidden = nextHiddenName(folder, *lock);
        const int handle = diskAccess().createNew(hidden, kNewFileMode);
        if (handle >= 0) {
            // The set's lock covers it; it is written through a handle of its own.
            ::close(handle);
            file.m_set = this;
            return file.adopt(hidden);
        }
        if (errno != EEXIST) {
            const int error = errno;
            return file.notMade(folder, error, systemReason(error));
        }
    }
    return file.failed(writestep::Open, systemReason(EEXIST));
}

FileResult StagedSet::add(StagedFile& file) {
    if (file.m_set != this) return file.failed(writestep::Write, systemReason(EINVAL));
    // The system starts writing the file out now, while the others are
    // made, so that the sync at the end finds most of it on the disk.
    if (file.m_file.isOpen())
        static_cast<void>(::sync_file_range(file.m_file.handle(), 0, 0, SYNC_FILE_RANGE_WRITE));
    if (FileResult closed = file.close(); !closed) return closed;
    m_files.push_back({file.m_target, file.m_real, file.m_hidden, {}, false});
    // The set removes it from now on, unless it moves it into place.
    file.m_hidden.clear();
    return {};
}

FileResult StagedSet::stageRemoval(const QString& target) {
    const QString folder = folderOf(target);
    Lock* lock = nullptr;
    if (const int error = lockIn(folder, lock)) {
        const QString words = systemReason(error);
        const bool refused = error == EACCES || error == EPERM || error == EROFS;
        FileFailure failure{writestep::Open, target,
                            refused ? noNewFileReason(folder, words, OldFile::Replaced) : words};
        failure.diskFull = error == ENOSPC || error == EDQUOT;
        return failure;
    }
    m_files.push_back({target, target, QString(), QString(), false});
    return {};
}

FileResult StagedSet::commit(const std::function<void()>& between) {
    const auto step = [&between] {
        if (between) between();
    };
    // Every new file's bytes are on the disk before any name changes.
    for (const Entry& e : m_files) {
        if (e.staged.isEmpty()) continue;
        QFile file(e.staged);
        const bool opened = file.open(QIODevice::ReadOnly);
        if (!opened || !filewriter::sync(file)) {
            const QString why = opened ? reason() : file.errorString();
            FileFailure failure{writestep::Sync, e.target, why};
            failure.diskFull = isDiskFullReason(why);
            discard(between);
            return failure;
        }
        step();
    }
    QSet<QString> replaced;
    for (const Entry& e : m_files)
        if (!e.staged.isEmpty()) replaced.insert(e.real);
    QSet<QString> folders;
    for (size_t i = 0; i < m_files.size(); ++i) {
        Entry& e = m_files[i];
        const bool removal = e.staged.isEmpty();
        // A file to remove that a new file replaces goes aside with that one.
        if (removal && replaced.contains(e.real)) continue;
        const QString folder = folderOf(e.real);
        folders.insert(folder);
        struct stat st {};
        if (::lstat(QFile::encodeName(e.real).constData(), &st) == 0) {
            const QString aside = nextHiddenName(folder, m_locks[folder]);
            if (!filewriter::rename(e.real, aside)) {
                FileFailure failure{writestep::Rename, e.target, reason()};
                putBack(i, failure, between);
                return failure;
            }
            e.aside = aside;
        }
        if (!removal) {
            if (!filewriter::rename(e.staged, e.real)) {
                FileFailure failure{writestep::Rename, e.target, reason()};
                putBack(i + 1, failure, between);
                return failure;
            }
            e.placed = true;
        }
        step();
    }
    for (const QString& folder : folders) {
        if (!filewriter::syncFolder(folder)) {
            FileFailure failure{writestep::Sync, folder, reason()};
            putBack(m_files.size(), failure, between);
            return failure;
        }
    }
    // Every new file is in place and on the disk: the old ones are of no
    // more use.
    for (Entry& e : m_files) {
        if (e.aside.isEmpty()) continue;
        QFile::remove(e.aside);
        e.aside.clear();
        step();
    }
    m_files.clear();
    release();
    return {};
}

void StagedSet::putBack(size_t upTo, FileFailure& failure, const std::function<void()>& between) {
    const auto note = [&failure](const QString& path, const QString& why) {
        if (failure.putBackFailed) return;
        failure.putBackFailed = true;
        failure.putBackPath = path;
        failure.putBackReason = why;
    };
    QSet<QString> folders;
    for (size_t i = upTo; i-- > 0;) {
        Entry& e = m_files[i];
        if (!e.placed && e.aside.isEmpty()) continue;
        folders.insert(folderOf(e.real));
        if (!e.aside.isEmpty()) {
            // Over the new file, when it is in place.
            if (filewriter::rename(e.aside, e.real)) {
                e.aside.clear();
            } else {
                note(e.target, reason());
                ++failure.oldFilesKeptHidden;
            }
        } else if (QFile newFile(e.real); !newFile.remove()) {
            // The file was not there before: the new one goes.
            note(e.target, newFile.errorString());
        }
        // A new file that was in place is gone with its hidden name; one
        // that never got there is removed with the rest.
        if (e.placed) e.staged.clear();
        e.placed = false;
        if (between) between();
    }
    for (const QString& folder : folders)
        if (!filewriter::syncFolder(folder)) note(folder, reason());
    // An old file that could not be put back stays under its hidden name
    // once the set's lock file is gone (release), which no sweep removes;
    // the failure names the file it belongs to.
    discard(between);
}

void StagedSet::discard(const std::function<void()>& between) {
    for (const Entry& e : m_files) {
        if (e.staged.isEmpty() || e.placed) continue;
        QFile::remove(e.staged);
        if (between) between();
    }
    m_files.clear();
    release();
}

void StagedSet::release() {
    for (const auto& [folder, lock] : m_locks) {
        ::unlink(QFile::encodeName(folder + HiddenPrefix + lock.key).constData());
        if (lock.handle >= 0) ::close(lock.handle);
    }
    m_locks.clear();
}

}  // namespace filewriter
