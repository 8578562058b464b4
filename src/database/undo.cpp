#include "database/undo.h"

#include <cerrno>

#include <QFile>
#include <QFileInfo>

#include "database/files.h"
#include "database/hooks.h"
#include "database/names.h"
#include "database/openfamily.h"
#include "database/recordfile.h"
#include "database/recordhelpers.h"
#include "database/roadguard.h"
#include "database/workingset.h"
#include "platform/core/filewriter.h"

namespace {

struct UndoFile {
    const QString& working;
    const QString& copy;
};

// In the order they are copied.
const UndoFile kUndoSet[] = {
    {files::Config, files::UndoConfig},     {files::Person, files::UndoPerson},
    {files::Marriage, files::UndoMarriage}, {files::MarriageDetail, files::UndoMarriageDetail},
    {files::Notes, files::UndoNotes},
};

// The whole of the file name in folder; nullopt for a missing file. A file
// that exists but cannot be read is a failure: of the record the read met,
// or, where no record is to blame (a folder in the file's place), of step.
FileResult readIfThere(const QString& folder, const QString& name, std::optional<QByteArray>& out,
                       const QString& step) {
    out.reset();
    const QString path = folder + name;
    if (!QFileInfo::exists(path)) return {};
    QByteArray bytes;
    FileResult read = recordfile::readWhole(path, RecordSizeOf(name), bytes, -1, filereader::Missing::Fails);
    if (!read) {
        if (read.failure().record == 0) read.failure().step = step;
        return read;
    }
    out = std::move(bytes);
    return {};
}

// The five working files copied to the undo set, all or none.
FileResult copyToUndoSet(OpenFamily& family, const QString& description) {
    const QString folder = family.folder;
    if (folder.isEmpty())
        return FileResult::failed(writestep::Write, folder, QStringLiteral("no working folder"));
    family.config.CurrentPerson = family.selected.PerNum;
    WorkingSetChange change(family.folder, QStringLiteral("undo"));
    for (const UndoFile& f : kUndoSet) {
        std::optional<QByteArray> data;
        if (FileResult read = readIfThere(folder, f.working, data, writestep::ReadForUndo); !read)
            return read;
        // A file missing on one side must be missing on the other too;
        // otherwise a copy from an earlier undo point would come back with
        // the later ones.
        if (!data) {
            if (&f.copy == &files::UndoConfig)
                data = QByteArray();
            else {
                change.stageRemoval(f.copy);
                continue;
            }
        }
        // The configuration's copy comes back to the person shown now.
        if (&f.copy == &files::UndoConfig)
            data->replace(0, std::min<qsizetype>(data->size(), ConfigRecord::kSize), family.config.encode());
        if (FileResult staged = change.stage(f.copy, *data); !staged) return staged;
    }
    if (FileResult committed = change.commit(); !committed) return committed;
    mainWindow().setUnDo(description);
    return {};
}

}  // namespace

FileResult SaveUndoPoint(OpenFamily& family, const QString& description) {
    // One step for the road's safety net: refused once the road has failed,
    // noted when any part of the copy fails.
    return family.roadState.through(family.folder + files::UndoConfig,
                                    [&] { return copyToUndoSet(family, description); });
}

FileResult RestoreUndo(OpenFamily& family) {
    const QString folder = family.folder;
    // Without an undo set there is nothing to restore, and nothing changes.
    if (folder.isEmpty() || !QFile::exists(folder + files::UndoConfig))
        return FileResult::failed(writestep::Read, folder + files::UndoConfig,
                                  filewriter::systemReason(ENOENT));
    // The undo set may be among the files a failed road still has to put back.
    if (FileResult back = RetryPutBack(family); !back) return RefusedWhilePutBackPending(back.failure());
    WorkingSetChange change(family.folder, QStringLiteral("restore"));
    for (const UndoFile& f : kUndoSet) {
        std::optional<QByteArray> data;
        if (FileResult read = readIfThere(folder, f.copy, data, writestep::Read); !read) return read;
        if (!data) {
            change.stageRemoval(f.working);
            continue;
        }
        if (FileResult staged = change.stage(f.working, *data); !staged) return staged;
    }
    FileResult committed = change.commit();
    if (!committed) {
        if (committed.failure().putBackFailed)
            family.workingFilesDamage = FileFailureMessage(committed.failure());
        return committed;
    }
    // The counts and the marriage table come from the files just restored.
    // Those files are in place now: a read-back that fails leaves the family
    // apart from them, which is not "nothing has been changed", and nothing
    // may be saved from them.
    const auto unreadable = [&family, &folder](const QString& name, const QString& reason, qint64 record) {
        const QString path = folder + name;
        FileFailure failure{.step = writestep::Read,
                            .path = path,
                            .reason = reason,
                            .putBackFailed = true,
                            .putBackPath = path,
                            .putBackReason = reason};
        failure.record = record;
        family.workingFilesDamage = FileFailureMessage(failure);
        family.saved = false;
        return FileResult(std::move(failure));
    };
    if (!ReadConfig(family)) return unreadable(files::Config, QStringLiteral("the file cannot be read"), 0);
    if (const FileResult loaded = LoadMarriages(family); !loaded)
        return unreadable(files::Marriage, loaded.failure().reason, loaded.failure().record);
    mainWindow().updateMainWindow();
    MarkFamilyUnsaved(family);
    return {};
}
