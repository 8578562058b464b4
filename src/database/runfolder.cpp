#include "database/runfolder.h"

#include <map>
#include <memory>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QRegularExpression>

#include "database/names.h"
#include "platform/core/filereader.h"
#include "platform/core/filewriter.h"

namespace runfolder {

namespace {

// The locks this run holds, by folder.
std::map<QString, std::unique_ptr<QLockFile>>& held() {
    static std::map<QString, std::unique_ptr<QLockFile>> locks;
    return locks;
}

// Only folders named as runs name them ("hhmmss", "hhmmss-2"): anything
// else in the settings folder is not ours to judge.
bool isRunFolderName(const QString& name) {
    static const QRegularExpression pattern(QStringLiteral("^[0-9]{6}(-[0-9]+)?$"));
    return pattern.match(name).hasMatch();
}

// A road that was changing the working files when the run ended keeps its
// copies under these names; the folder then holds work in the middle of a
// change, which is never thrown away.
bool holdsChangeUnderWay(const QDir& dir) {
    return !dir.entryList({QStringLiteral(".torvak-road*")}, QDir::Files | QDir::Hidden | QDir::System)
                .isEmpty();
}

bool holdsPersons(const QString& folder) {
    return QFileInfo(folder + files::Person).size() > 0;
}

// The mark's first line names the family file's stamp, the rest is its
// path. A mark of an older run holds the path alone.
const QByteArray kStampTag = QByteArrayLiteral("stamp ");

QByteArray markText(const QString& familyFile, const std::optional<FileStamp>& stamp) {
    QByteArray text;
    if (stamp)
        text = kStampTag + QByteArray::number(stamp->size) + ' ' + QByteArray::number(stamp->modifiedNs) +
               ' ' + QByteArray::number(stamp->device) + ' ' + QByteArray::number(stamp->inode) + '\n';
    return text + familyFile.toUtf8();
}

QByteArray readMark(const QString& folder) {
    // A path, however long; a damaged mark must not fill the memory. A
    // mark that cannot be read names no family file.
    QByteArray mark;
    if (!filereader::readWhole(folder + UnsavedMarkName, mark, 64 * 1024)) return {};
    return mark;
}

// The family file a mark names, and its stamp when the mark holds one whole.
LeftFolder readMarkOf(const QString& folder) {
    LeftFolder left{folder, {}, std::nullopt};
    QByteArray text = readMark(folder);
    if (text.startsWith(kStampTag)) {
        const qsizetype end = text.indexOf('\n');
        const QList<QByteArray> fields = text.mid(kStampTag.size(), end - kStampTag.size()).split(' ');
        bool ok[4] = {false, false, false, false};
        if (fields.size() == 4) {
            FileStamp stamp{fields[0].toLongLong(&ok[0]), fields[1].toLongLong(&ok[1]),
                            fields[2].toULongLong(&ok[2]), fields[3].toULongLong(&ok[3])};
            if (ok[0] && ok[1] && ok[2] && ok[3]) left.familyFileStamp = stamp;
        }
        text = end < 0 ? QByteArray() : text.mid(end + 1);
    }
    left.familyFile = QString::fromUtf8(text).trimmed();
    return left;
}

// A lock file whose content is damaged does not say whose it was, so the lock
// cannot tell a dead run's from a live one's. A live run's lock is also held
// by the system for as long as the run lives, which a dead run's is not:
// such a lock is taken over.
bool takeOverUnheldLock(const QString& folder) {
    const QByteArray path = QFile::encodeName(folder + LockName);
    const int handle = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    if (handle < 0) return false;
    const bool unheld = ::flock(handle, LOCK_EX | LOCK_NB) == 0;
    const bool removed = unheld && ::unlink(path.constData()) == 0;
    ::close(handle);
    return removed && Hold(folder);
}

}  // namespace

bool Hold(const QString& folder) {
    auto lock = std::make_unique<QLockFile>(folder + LockName);
    // Only a run that is gone leaves a lock to be taken over, however old
    // the lock of a live run is.
    lock->setStaleLockTime(0);
    if (!lock->tryLock(0)) return false;
    held()[folder] = std::move(lock);
    return true;
}

QString WhyNoLockIn(const QString& folder) {
    // The lock's own name stays free: another start may be taking the folder
    // for a left one at this moment.
    const QByteArray probe = QFile::encodeName(folder + QStringLiteral(".torvak-run.probe"));
    const int handle = ::open(probe.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (handle < 0) return filewriter::systemReason(errno);
    // As much as a lock holds: its process, host and program.
    const QByteArray bytes(256, ' ');
    const bool written =
        ::write(handle, bytes.constData(), size_t(bytes.size())) == bytes.size() && ::fsync(handle) == 0;
    const int error = errno;
    ::close(handle);
    ::unlink(probe.constData());
    return written ? QString() : filewriter::systemReason(error);
}

void RemoveImportLeftovers(const QString& folder) {
    const QDir dir(folder);
    // Housekeeping: a file that will not go is left for the end of the run.
    for (const QString& name : dir.entryList({ImportLeftoversPattern}, QDir::Files | QDir::Hidden))
        QFile::remove(dir.filePath(name));
}

void Release(const QString& folder) {
    held().erase(folder);
}

void Remove(const QString& folder) {
    if (folder.isEmpty()) return;
    Release(folder);
    QDir(folder).removeRecursively();
}

void MarkUnsaved(const QString& folder, const QString& familyFile,
                 const std::optional<FileStamp>& familyFileStamp) {
    if (folder.isEmpty()) return;
    const QString path = folder + UnsavedMarkName;
    const QByteArray text = markText(familyFile, familyFileStamp);
    if (QFileInfo::exists(path) && readMark(folder) == text) return;
    // Best effort: without the mark a run that dies loses what it would
    // lose anyway; the family itself is not touched. Written beside
    // filewriter's seam, as the folder's lock and WhyNoLockIn's probe are:
    // a hint in the run's private folder, written as a road or the first
    // change begins, which needs no sync of its own (the records it points
    // to have none either) and whose failure is ignored.
    QFile mark(path);
    if (mark.open(QIODevice::WriteOnly | QIODevice::Truncate)) mark.write(text);
}

void MarkUnsaved(const OpenFamily& family) {
    const auto known = family.filesOnDisk.find(family.filePath);
    MarkUnsaved(family.folder, family.filePath,
                known == family.filesOnDisk.end() ? std::nullopt : std::optional<FileStamp>(known->second));
}

void MarkSaved(const QString& folder) {
    if (!folder.isEmpty()) QFile::remove(folder + UnsavedMarkName);
}

std::vector<LeftFolder> ClaimLeftFolders(const QString& settingsFolder, const QString& ownFolder) {
    std::vector<LeftFolder> left;
    const QStringList names = QDir(settingsFolder).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString& name : names) {
        if (!isRunFolderName(name)) continue;
        const QString folder = settingsFolder + name + u'/';
        if (folder == ownFolder || held().count(folder)) continue;
        const bool keptALock = QFileInfo::exists(folder + LockName);
        bool lockDamaged = false;
        if (!Hold(folder)) {
            if (!takeOverUnheldLock(folder)) continue;  // a live run's
            lockDamaged = true;
        }
        const QDir dir(folder);
        const bool marked = QFileInfo::exists(folder + UnsavedMarkName);
        if (marked || holdsChangeUnderWay(dir) || ((!keptALock || lockDamaged) && holdsPersons(folder)))
            left.push_back(readMarkOf(folder));
        else
            Remove(folder);
    }
    return left;
}

}  // namespace runfolder
