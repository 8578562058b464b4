#include "database/undo.h"

#include <iterator>
#include <optional>

#include <QFile>
#include <QSaveFile>

#include "database/files.h"
#include "database/filesubs.h"
#include "database/filewriter.h"
#include "database/hooks.h"
#include "database/names.h"
#include "database/roadguard.h"
#include "database/vars.h"
#include "platform/core/messagebox.h"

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

// Replaces to with a copy of from; to is either the old file or the whole copy.
bool copyOver(const QString& from, const QString& to) {
    QFile in(from);
    if (!in.open(QIODevice::ReadOnly)) return false;
    const QByteArray data = in.readAll();
    if (in.error() != QFileDevice::NoError) return false;
    QSaveFile out(to);
    return out.open(QIODevice::WriteOnly) && filewriter::writeAll(out, data) && out.commit();
}

// A file missing on one side must be missing on the other too; otherwise a
// copy from an earlier undo point would come back with the later ones.
bool mirror(const QString& from, const QString& to) {
    if (QFile::exists(from)) return copyOver(from, to);
    return !QFile::exists(to) || QFile::remove(to);
}

bool writeCurrentPerson() {
    const QByteArray record = Config.encode();
    QFile cfg(WorkingFile(files::UndoConfig));
    if (!cfg.open(QIODevice::ReadWrite)) return false;
    const bool written = filewriter::writeAll(cfg, record) && cfg.flush();
    cfg.close();
    return written && cfg.error() == QFileDevice::NoError;
}

// A set with some copies from this undo point and some from an earlier one
// would restore a family that never was; no set at all is the safe state.
void removeUndoSet() {
    for (const UndoFile& f : kUndoSet) {
        const QString copy = WorkingFile(f.copy);
        if (!copy.isEmpty()) QFile::remove(copy);
    }
}

}  // namespace

bool SaveUndoPoint(const QString& folder, const QString& description) {
    bool ok = !folder.isEmpty() && !DataPath.isEmpty();
    QString failedCopy = WorkingFile(files::UndoConfig);
    for (const UndoFile& f : kUndoSet) {
        if (!ok) break;
        ok = mirror(folder + f.working, WorkingFile(f.copy));
        if (!ok) failedCopy = WorkingFile(f.copy);
    }

    Config.CurrentPerson = SelectedRec.PerNum;
    ok = ok && writeCurrentPerson();
    if (!ok) {
        removeUndoSet();
        mainWindow().clearUnDo();
        // Inside a road the road stops, puts everything back and says so itself.
        RoadGuard::noteWriteFailure(failedCopy);
        if (RoadGuard::failed()) return false;
        MsgBox(QStringLiteral("Torvak Family Tree could not make the undo copy of your family records.") +
                   NL + QStringLiteral("The change you make now cannot be undone."),
               mb::OKOnly | mb::Exclamation, QStringLiteral("Undo"));
        return false;
    }
    mainWindow().setUnDo(description);
    return true;
}

bool RestoreUndo(const QString& folder) {
    if (folder.isEmpty() || DataPath.isEmpty()) return false;
    if (!QFile::exists(folder + files::UndoConfig)) return false;
    // The whole set is read before any working file changes, so that an
    // unreadable copy cannot leave the family half restored.
    std::optional<QByteArray> copies[std::size(kUndoSet)];
    for (size_t i = 0; i < std::size(kUndoSet); ++i) {
        const QString from = folder + kUndoSet[i].copy;
        if (!QFile::exists(from)) continue;
        QFile in(from);
        if (!in.open(QIODevice::ReadOnly)) return false;
        copies[i] = in.readAll();
        if (in.error() != QFileDevice::NoError) return false;
    }
    for (size_t i = 0; i < std::size(kUndoSet); ++i) {
        const QString to = WorkingFile(kUndoSet[i].working);
        if (copies[i]) {
            QSaveFile out(to);
            if (!out.open(QIODevice::WriteOnly) || !filewriter::writeAll(out, *copies[i]) || !out.commit())
                return false;
        } else if (QFile::exists(to) && !QFile::remove(to)) {
            return false;
        }
    }
    ReadConfig();
    LoadMarriages();
    mainWindow().updateMainWindow();
    Saved = false;
    mainWindow().setVars(false);
    mainWindow().enableSave();
    return true;
}
