#include "database/familyfileio.h"

#include <cerrno>

#include <sys/stat.h>

#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>

#include "database/familyfile.h"
#include "database/files.h"
#include "database/hooks.h"
#include "database/names.h"
#include "database/recordhelpers.h"
#include "database/roadguard.h"
#include "database/settingsfile.h"
#include "database/vars.h"
#include "database/workingfiles.h"
#include "platform/core/clock.h"
#include "platform/core/filereader.h"
#include "platform/core/filewriter.h"
#include "platform/core/messagebox.h"
#include "platform/core/text.h"

namespace {

// Far above any family the program can hold; a bigger file is not read into
// memory at all.
constexpr qint64 kMaxFamilyFileBytes = qint64(256) * 1024 * 1024;

// ---- Save -------------------------------------------------------------------
// The family file is one of the files the user keeps: it goes through the
// program's one writer of whole files (filewriter::replaceFile), which writes
// it beside the old one, syncs it and only then renames it over it.

// ---- Load -------------------------------------------------------------------

// reason gets the system's words for a file that could not be read.
bool readFamilyFile(const QString& path, QByteArray& out, QString* reason = nullptr) {
    // One byte past the limit tells a file too large to be a family.
    FileResult read = filereader::readWhole(path, out, kMaxFamilyFileBytes + 1);
    if (read && out.size() > kMaxFamilyFileBytes) {
        out.clear();
        read = FileResult::failed(writestep::Read, path, filewriter::systemReason(EFBIG));
    }
    if (!read && reason) *reason = read.failure().reason;
    return bool(read);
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
    if (const FileResult written = filewriter::replaceFile(target, data); !written) {
        if (written.failure().diskFull) return finish(DiskFullError(target));
        return finish(SaveFailure{QString(), QString(), 0, written.failure().reason});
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
