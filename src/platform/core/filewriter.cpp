#include "platform/core/filewriter.h"

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QFileDevice>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSet>

namespace filewriter {

namespace {

FileWriter g_real;
FileWriter* g_installed = nullptr;

}  // namespace

QString systemReason(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

bool isDiskFullReason(const QString& reason) {
    return reason == systemReason(ENOSPC) || reason == systemReason(EDQUOT);
}

Result FileWriter::write(QFileDevice& file, QByteArrayView data) {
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

bool FileWriter::rename(const QString& from, const QString& to) {
    // QFile::rename refuses to replace an existing file; rename(2) replaces it
    // in one step, so the old file is there until the new one takes its place.
    if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0) return true;
    m_reason = systemReason(errno);
    return false;
}

bool FileWriter::read(QFileDevice& file, qint64 size, QByteArray& out) {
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

bool FileWriter::readAll(QFileDevice& file, qint64 maxSize, QByteArray& out) {
    out = maxSize < 0 ? file.readAll() : file.read(maxSize);
    if (file.error() == QFileDevice::NoError) return true;
    out.clear();
    m_reason = file.errorString();
    return false;
}

bool FileWriter::sync(QFileDevice& file) {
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

bool FileWriter::syncFileSystem(const QString& folder) {
    const int handle = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (handle < 0) {
        m_reason = systemReason(errno);
        return false;
    }
    // One call for every file of the set: the system writes them back
    // together and says whether any of them could not be written.
    const bool synced = ::syncfs(handle) == 0;
    if (!synced) m_reason = systemReason(errno);
    ::close(handle);
    return synced;
}

FileWriter& writer() {
    return g_installed ? *g_installed : g_real;
}

void install(FileWriter* w) {
    g_installed = w;
}

// ---- Whole files ------------------------------------------------------------

namespace {

// Far more links in a row than anyone makes: a loop, as the system says.
constexpr int kMaxLinks = 40;
// Each write hands the system at most this much, so that a disk that fills
// part-way says so at the write that found it full.
constexpr qint64 kWriteChunk = qint64(1) << 20;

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

StagedFile::StagedFile(QString target, ReplaceOptions options)
    : m_target(std::move(target)), m_options(std::move(options)) {}

StagedFile::~StagedFile() {
    discard();
}

void StagedFile::discard() {
    if (m_file.fileName().isEmpty()) return;
    m_file.close();
    QFile::remove(m_file.fileName());
    m_file.setFileName(QString());
}

FileResult StagedFile::failed(const QString& step, const QString& reason, bool diskFull) {
    discard();
    m_broken = true;
    FileFailure failure{step, m_target, reason, false, {}, {}};
    failure.diskFull = diskFull;
    return failure;
}

FileResult StagedFile::open() {
    m_real = followedTarget(m_target);
    if (m_real.isEmpty()) return failed(writestep::Open, systemReason(ELOOP));
    if (const QString why = refusal(m_real, m_options.readOnly); !why.isEmpty())
        return failed(writestep::Open, why);

    // A short hidden name, so that a target whose name is as long as names
    // can be still has room beside it, made by this write alone (an
    // existing name is never taken over). Unbuffered: each write goes to
    // the system at once, so the write that fails (a disk filling after
    // part of the file) is the call that brings the system's reason.
    const QString folder = QFileInfo(m_real).absolutePath() + u'/';
    bool opened = false;
    for (int attempt = 0; attempt < 100 && !opened; ++attempt) {
        m_file.setFileName(folder + QStringLiteral(".tvksave-") +
                           QString::number(QRandomGenerator::global()->generate() & 0x7fffffff, 36));
        opened = m_file.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered);
        if (!opened && !(QFileInfo::exists(m_file.fileName()) && m_file.error() == QFileDevice::OpenError))
            break;
    }
    if (!opened) {
        const QString why = m_file.errorString();
        m_file.setFileName(QString());
        return failed(writestep::Open, why);
    }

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
                return failed(writestep::Write, reason(), true);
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
    if (m_broken || !m_file.isOpen()) return failed(writestep::Write, systemReason(EBADF));
    if (!filewriter::sync(m_file)) {
        // Nothing waits in a buffer: a disk found full only now took the
        // writes into a cache first (a network share, a quota).
        const QString why = reason();
        return failed(writestep::Sync, why, isDiskFullReason(why));
    }
    if (FileResult closed = close(); !closed) return closed;
    if (!filewriter::rename(m_file.fileName(), m_real)) return failed(writestep::Rename, reason());
    m_file.setFileName(QString());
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

void StagedSet::discard() {
    for (const Entry& e : m_files) QFile::remove(e.staged);
    m_files.clear();
}

FileResult StagedSet::add(StagedFile& file) {
    if (FileResult closed = file.close(); !closed) return closed;
    m_files.push_back({file.m_target, file.m_real, file.m_file.fileName()});
    // The set removes it from now on, unless it moves it into place.
    file.m_file.setFileName(QString());
    return {};
}

FileResult StagedSet::commit() {
    QSet<QString> synced;
    for (const Entry& e : m_files) {
        const QString folder = QFileInfo(e.staged).absolutePath();
        if (synced.contains(folder)) continue;
        if (!writer().syncFileSystem(folder)) {
            const QString why = reason();
            FileFailure failure{writestep::Sync, e.target, why, false, {}, {}};
            failure.diskFull = isDiskFullReason(why);
            discard();
            return failure;
        }
        synced.insert(folder);
    }
    for (size_t i = 0; i < m_files.size(); ++i) {
        const Entry& e = m_files[i];
        if (!filewriter::rename(e.staged, e.real)) {
            const FileFailure failure{writestep::Rename, e.target, reason(), false, {}, {}};
            m_files.erase(m_files.begin(), m_files.begin() + std::ptrdiff_t(i));
            discard();
            return failure;
        }
    }
    m_files.clear();
    return {};
}

}  // namespace filewriter
