#include "database/runfolder.h"

#include <map>
#include <memory>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QRegularExpression>

#include "database/names.h"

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

QString markedFamilyFile(const QString& folder) {
    QFile mark(folder + UnsavedMarkName);
    if (!mark.open(QIODevice::ReadOnly)) return {};
    // A path, however long; a damaged mark must not fill the memory.
    return QString::fromUtf8(mark.read(64 * 1024)).trimmed();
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

void Release(const QString& folder) {
    held().erase(folder);
}

void Remove(const QString& folder) {
    if (folder.isEmpty()) return;
    Release(folder);
    QDir(folder).removeRecursively();
}

void MarkUnsaved(const QString& folder, const QString& familyFile) {
    if (folder.isEmpty()) return;
    const QString path = folder + UnsavedMarkName;
    if (QFileInfo::exists(path) && markedFamilyFile(folder) == familyFile) return;
    // Best effort: without the mark a run that dies loses what it would
    // lose anyway; the family itself is not touched.
    QFile mark(path);
    if (mark.open(QIODevice::WriteOnly | QIODevice::Truncate)) mark.write(familyFile.toUtf8());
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
        if (!Hold(folder)) continue;  // a live run's
        const QDir dir(folder);
        const bool marked = QFileInfo::exists(folder + UnsavedMarkName);
        if (marked || holdsChangeUnderWay(dir) || (!keptALock && holdsPersons(folder)))
            left.push_back({folder, markedFamilyFile(folder)});
        else
            Remove(folder);
    }
    return left;
}

}  // namespace runfolder
