#include "database/familyfileio.h"

#include <cerrno>

#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QStorageInfo>

#include "database/familyfile.h"
#include "database/files.h"
#include "database/filewriter.h"
#include "database/hooks.h"
#include "database/names.h"
#include "database/recordhelpers.h"
#include "database/roadguard.h"
#include "database/settingsfile.h"
#include "database/vars.h"
#include "database/workingfiles.h"
#include "platform/core/clock.h"
#include "platform/core/messagebox.h"
#include "platform/core/text.h"

namespace {

// Far above any family the program can hold; a bigger file is not read into
// memory at all.
constexpr qint64 kMaxFamilyFileBytes = qint64(256) * 1024 * 1024;
constexpr qint64 kWriteChunk = qint64(1) << 20;
// More links in a row than this are taken for a loop, as the system does.
constexpr int kMaxLinks = 40;

// ---- Save -------------------------------------------------------------------

enum class WriteOutcome { Ok, DiskFull, Failed };

// Where a save writes: a symbolic link is followed to the file it names, so
// the link stays and the family lands in the real file. A loop of links has
// no such file; the result is then empty.
QString followedTarget(const QString& target) {
    QString path = target;
    for (int links = 0; links < kMaxLinks; ++links) {
        const QFileInfo info(path);
        if (!info.isSymLink()) return path;
        path = info.symLinkTarget();
    }
    return {};
}

// A file that may not be written to, by this user or by anyone (no write
// permission at all: someone marked it read-only, and even the system's
// administrator does not save over it unasked).
bool isReadOnly(const QFileInfo& info) {
    constexpr QFile::Permissions anyWrite = QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther;
    return !info.isWritable() || !(info.permissions() & anyWrite);
}

// A new, empty file beside target under a short hidden name, so that a
// target whose name is as long as names can be still has room beside it.
// Made only by this save (an existing name is never taken over). Unbuffered:
// each write goes to the system at once, so the write that fails (a disk
// filling after part of the file) is the call that brings the system's
// reason; a buffer flushed later would know only that fewer bytes went down.
bool openStaged(const QString& folder, QFile& out) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString name = QStringLiteral(".tvksave-") +
                             QString::number(QRandomGenerator::global()->generate() & 0x7fffffff, 36);
        out.setFileName(folder + name);
        if (out.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered)) return true;
        if (QFileInfo::exists(out.fileName()) && out.error() == QFileDevice::OpenError) continue;
        return false;
    }
    return false;
}

// The staged file takes on what the file it replaces was: its owner and
// group where the system lets this user give them, and its permissions (a
// private file stays private). Done before any byte is written.
bool keepWhatTheFileWas(QFile& staged, const QString& real, QString& reason) {
    struct stat was {};
    if (::stat(QFile::encodeName(real).constData(), &was) != 0) return true;  // a new file
    // Only the administrator may hand a file to another owner; anyone else
    // keeps the file as theirs, as any program saving it would.
    static_cast<void>(::fchown(staged.handle(), was.st_uid, was.st_gid));
    if (::fchmod(staged.handle(), was.st_mode & 0777) == 0) return true;
    reason = filewriter::systemReason(errno);
    return false;
}

// The new family file is written beside the file it replaces (a symbolic
// link's target) under a short hidden name, takes on that file's
// permissions, is synced, and only then renamed over it: the old file is
// there until the new one is whole. A read-only file is not replaced.
// reason gets the system's words for a failure.
WriteOutcome writeTarget(const QString& target, const QByteArray& data, QString& reason) {
    const QString real = followedTarget(target);
    if (real.isEmpty()) {
        reason = filewriter::systemReason(ELOOP);
        return WriteOutcome::Failed;
    }
    if (const QFileInfo info(real); info.exists() && !info.isDir() && isReadOnly(info)) {
        reason = ReadOnlyFileReason;
        return WriteOutcome::Failed;
    }
    QFile out;
    if (!openStaged(QFileInfo(real).absolutePath() + u'/', out)) {
        reason = out.errorString();
        return WriteOutcome::Failed;
    }
    const QString staged = out.fileName();
    auto failed = [&](WriteOutcome outcome, const QString& why) {
        reason = why;
        out.close();
        QFile::remove(staged);
        return outcome;
    };
    if (QString why; !keepWhatTheFileWas(out, real, why)) return failed(WriteOutcome::Failed, why);
    for (qint64 done = 0; done < data.size();) {
        const qint64 n = std::min(kWriteChunk, data.size() - done);
        switch (filewriter::write(out, QByteArrayView(data.constData() + done, n))) {
            case filewriter::Result::Ok:
                break;
            case filewriter::Result::DiskFull:
                return failed(WriteOutcome::DiskFull, filewriter::reason());
            case filewriter::Result::Failed:
                return failed(WriteOutcome::Failed, filewriter::reason());
        }
        done += n;
    }
    if (!filewriter::sync(out)) {
        // Nothing waits in a buffer: a disk that is found full only now took
        // the writes into a cache first (a network share, a quota).
        const QString why = filewriter::reason();
        const bool full = why == filewriter::systemReason(ENOSPC) || why == filewriter::systemReason(EDQUOT);
        return failed(full ? WriteOutcome::DiskFull : WriteOutcome::Failed, why);
    }
    out.close();
    if (out.error() != QFileDevice::NoError) return failed(WriteOutcome::Failed, out.errorString());
    if (!filewriter::rename(staged, real)) return failed(WriteOutcome::Failed, filewriter::reason());
    return WriteOutcome::Ok;
}

// ---- Load -------------------------------------------------------------------

// reason gets the system's words for a file that could not be read, where
// the system has any.
bool readFamilyFile(const QString& path, QByteArray& out, QString* reason = nullptr) {
    const auto failed = [reason](const QString& why) {
        if (reason) *reason = why;
        return false;
    };
    // Only a plain file: a pipe or a device named as a family file would
    // wait for ever or never end.
    if (const QFileInfo info(path); !info.isFile())
        return failed(!info.exists() ? filewriter::systemReason(ENOENT)
                      : info.isDir() ? filewriter::systemReason(EISDIR)
                                     : QString());
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return failed(f.errorString());
    if (f.size() > kMaxFamilyFileBytes) return failed(filewriter::systemReason(EFBIG));
    out = f.readAll();
    return f.error() == QFileDevice::NoError || failed(f.errorString());
}

// Where the family came from is only remembered for the next start and the
// file dialogs' first folder: the family is open whether or not the settings
// file takes it, so a failed write is not worth a word here.
void rememberSetting(const settings::PathSetting& setting, const QString& value) {
    if (settings::read(setting) != value) static_cast<void>(settings::write(setting, value));
}

}  // namespace

FileStamp StampOfFile(const QString& path) {
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0) return {};
    return {qint64(st.st_size), qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec,
            quint64(st.st_dev), quint64(st.st_ino)};
}

bool ChangedOnDiskSinceOpenedOrSaved(const OpenFamily& family, const QString& target) {
    const auto known = family.filesOnDisk.find(target);
    if (known == family.filesOnDisk.end()) return false;
    const FileStamp now = StampOfFile(target);
    return now.size >= 0 && now != known->second;
}

SaveFailure DiskFullError(const QString& path) {
    return {QStringLiteral("The disk is full on drive ") + GetDriveName(path) + QStringLiteral(". ") + NL +
                QStringLiteral(" Free some space on this disk/drive  ") + NL +
                QStringLiteral(" or save the file to a different disk."),
            QStringLiteral("Save Torvak Family Tree File"), mb::OKOnly | mb::Exclamation,
            filewriter::systemReason(ENOSPC)};
}

SaveResult SaveFamilyFile(OpenFamily& family, const QString& target, const FamilyFileProgress& progress) {
    const QString folder = family.folder;
    MainWindowHooks& window = mainWindow();
    window.setBusy(true);
    window.setPrompt(QStringLiteral("Saving ") + target);
    window.setWindowEnabled(false);
    const auto step = [&progress] {
        if (progress) progress();
    };
    step();

    auto finish = [&](SaveResult result) {
        window.setBusy(false);
        window.setWindowEnabled(true);
        return result;
    };

    // The target's folder stands for the drive the messages name.
    const QString targetFolder = QFileInfo(target).absolutePath();
    if (DriveTypeOf(target) == 0)
        return finish(
            SaveFailure{QStringLiteral("Drive ") + targetFolder + QStringLiteral(":  doesn't exist."),
                        QStringLiteral("Save Torvak File"), mb::Exclamation, QString()});

    // The whole family goes into one file: disk 1, no more disks.
    const familyfile::Stamp stamp{familyfile::stampOf(sysclock::now()), 1, 0};

    bool ok = false;
    QString why;
    std::optional<FileFailure> unread;
    const familyfile::StoredFamily stored =
        familyfile::storedFromWorkingFiles(family, folder, ok, &why, &unread);
    if (!ok)
        return finish(SaveFailure{why, QStringLiteral("Save Torvak Family Tree File"), mb::Critical,
                                  QString(), unread});
    window.setPrompt(QStringLiteral("Saving Family Data"));
    const QByteArray data = familyfile::encode(stored, stamp, step);

    // The old file stays in place until the new one is complete, so the new
    // one needs room of its own.
    const QStorageInfo storage(targetFolder);
    if (storage.isValid() && storage.isReady() && storage.bytesAvailable() >= 0 &&
        data.size() > storage.bytesAvailable())
        return finish(DiskFullError(target));
    QString reason;
    switch (writeTarget(target, data, reason)) {
        case WriteOutcome::Ok:
            break;
        case WriteOutcome::DiskFull:
            return finish(DiskFullError(target));
        case WriteOutcome::Failed:
            return finish(SaveFailure{QString(), QString(), 0, reason});
    }
    family.filesOnDisk[target] = StampOfFile(target);
    family.config.FamSaved = -1;
    return finish(SaveResult());
}

SaveFailure FileReadError(const QString& path, const QString& reason) {
    mainWindow().setSplashStatus(QStringLiteral("File read error"));
    QString text = QStringLiteral("An error occured while reading ") + NL + path + NL;
    if (!reason.isEmpty()) text += QStringLiteral("(") + reason + QStringLiteral(")");
    return {text, QStringLiteral("Open a Family File"), mb::Information, reason};
}

QString NextDiskText(int number) {
    return QStringLiteral("Please insert disk number ") + QString::number(number) + NL +
           QStringLiteral("and press 'OK'.");
}

SaveResult LoadFamilyFile(OpenFamily& family, const QString& path, const NextDiskQuestion& askNextDisk,
                          const FamilyFileProgress& progress) {
    const QString folder = family.folder;
    MainWindowHooks& window = mainWindow();
    // Disabled before any event runs: the main window must not act on the
    // family (its start menu, say) while it is being replaced.
    window.setWindowEnabled(false);
    window.setPrompt(QStringLiteral("Opening ") + path);
    const auto step = [&progress] {
        if (progress) progress();
    };
    step();
    window.setBusy(true);

    auto fail = [&](SaveFailure failure) {
        familyfile::removeLoadSet(folder);
        window.setWindowEnabled(true);
        window.enableSaveAs();
        window.enableSelectedPerson();
        window.setBusy(false);
        return SaveResult(std::move(failure));
    };

    // Taken before the bytes are read: a change while they are read counts.
    const FileStamp stamp = StampOfFile(path);
    QByteArray bytes;
    if (QString why; !readFamilyFile(path, bytes, &why)) return fail(FileReadError(path, why));
    window.setPrompt(QStringLiteral("Reading Family Data"));
    familyfile::ReadOptions options;
    options.progress = step;
    // The file opened is disk 1; each further disk is asked for by its number.
    int disk = 1;
    options.nextDisk = [&]() -> std::optional<QByteArray> {
        window.setBusy(false);
        if (!askNextDisk || !askNextDisk(++disk)) return std::nullopt;
        window.setBusy(true);
        QByteArray next;
        readFamilyFile(path, next);  // an unreadable disk fails the signature check
        return next;
    };
    familyfile::StoredFamily stored;
    switch (familyfile::decode(bytes, stored, options)) {
        case familyfile::ReadStatus::Ok:
            break;
        case familyfile::ReadStatus::NotFamilyFile:
            return fail({QStringLiteral("The file ") + FileNameOf(path) +
                             QStringLiteral("\nis not a Torvak Family Tree File"),
                         QStringLiteral("Open Torvak Family Tree File - Error"), mb::Critical, QString()});
        case familyfile::ReadStatus::ReadError:
            return fail(FileReadError(path));
        case familyfile::ReadStatus::Cancelled:
            return fail({});
    }

    familyfile::removeLoadSet(folder);
    bool notesCut = false;
    FileResult replaced = familyfile::writeLoadSet(folder, stored, &notesCut);
    if (replaced) replaced = familyfile::replaceWorkingFiles(family, folder);
    if (!replaced) {
        // The file was read; it is the working folder that could not take
        // it, and the message says which file and why.
        return fail({FileFailureMessage(replaced.failure()), QStringLiteral("Open a Family File"),
                     mb::Critical, replaced.failure().reason});
    }

    // The file is in: from here on the open family is the new one.
    family.filePath = path;
    family.filesOnDisk[path] = stamp;
    window.setCaption(FileNameOf(path) + QStringLiteral(" Family Tree"));
    if (!ReadConfig(family)) {
        // The counts would be the family's before: nothing may be saved from them.
        family.workingFilesDamage = familyfile::WorkingFilesUnreadableMessage(
            family.workingFile(files::Config), QStringLiteral("the file cannot be read"));
        return fail({family.workingFilesDamage, QStringLiteral("Open a Family File"), mb::Critical,
                     QStringLiteral("the file cannot be read")});
    }
    family.config.EnblPrompts = qint16(settings::read(settings::OnScreenPrompts));
    // The marriage table gets exactly what was just written to "torvak.mar";
    // taking it from memory spares reading 15,000 records back one by one.
    family.marriages.fill(MarriageRecord());
    const qsizetype marriages = std::min<qsizetype>(stored.marriages.size() / MarriageRecord::kSize,
                                                    qsizetype(family.marriages.size()) - 1);
    for (qsizetype k = 0; k < marriages; ++k)
        family.marriages[int(k + 1)] =
            MarriageRecord::decode(stored.marriages.constData() + k * MarriageRecord::kSize);
    family.deletedCount = 0;
    for (int k = 1; k <= stored.personRecords(); ++k)
        if (bytes::get16(stored.person(k), personat::kDeleted) == -1) ++family.deletedCount;
    // Each settings write rewrites the settings file; a key that keeps its
    // text needs none. The texts live on in QuickKeyTexts and in the family
    // file whether or not the settings file takes them.
    for (int k = 3; k <= 12; ++k) {
        QString& text = stored.quickKeys[size_t(k - 3)];
        if (text != QuickKeyTexts[size_t(k)]) static_cast<void>(SetQuickKey(k, text));
    }
    window.updateMainWindow();
    familyfile::removeLoadSet(folder);
    rememberSetting(settings::FileLoadPath, PathOf(path));
    rememberSetting(settings::CurrentFile, FileNameOf(path));
    window.setWindowEnabled(true);
    window.enableSaveAs();
    window.enableSelectedPerson();
    // The load set already put this configuration in place.
    static_cast<void>(WriteConfig(family));
    window.setBusy(false);
    if (notesCut)
        return SaveResult::withNotice(
            {familyfile::NotesCutText(), familyfile::NotesCutTitle(), mb::Exclamation, QString()});
    return {};
}

SaveResult OpenSavedFamily(OpenFamily& family, const QString& path, const NextDiskQuestion& askNextDisk,
                           const FamilyFileProgress& progress) {
    SaveResult loaded;
    if (!Trim(path).isEmpty()) {
        // The loader enables the window again when it is done.
        mainWindow().setWindowEnabled(false);
        if (progress) progress();
        loaded = LoadFamilyFile(family, path, askNextDisk, progress);
    }
    family.config.FamSaved = -1;
    mainWindow().enableNew();
    family.saved = true;
    mainWindow().disableSave();
    return loaded;
}
