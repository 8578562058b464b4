#include "database/undo.h"

#include <iterator>
#include <optional>

#include <QFile>
#include <QSaveFile>

#include "database/filesubs.h"
#include "database/hooks.h"
#include "database/names.h"
#include "database/vars.h"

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
    return out.open(QIODevice::WriteOnly) && out.write(data) == data.size() && out.commit();
}

// A file missing on one side must be missing on the other too; otherwise a
// copy from an earlier undo point would come back with the later ones.
bool mirror(const QString& from, const QString& to) {
    if (QFile::exists(from)) return copyOver(from, to);
    return !QFile::exists(to) || QFile::remove(to);
}

}  // namespace

void SaveUndoPoint(const QString& folder, const QString& description) {
    for (const UndoFile& f : kUndoSet) mirror(folder + f.working, DataPath + f.copy);

    Config.CurrentPerson = SelectedRec.PerNum;
    QFile cfg(DataPath + files::UndoConfig);
    if (cfg.open(QIODevice::ReadWrite)) cfg.write(Config.encode());
    cfg.close();

    mainWindow().setUnDo(description);
}

bool RestoreUndo(const QString& folder) {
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
        const QString to = DataPath + kUndoSet[i].working;
        if (copies[i]) {
            QSaveFile out(to);
            if (!out.open(QIODevice::WriteOnly) || out.write(*copies[i]) != copies[i]->size() ||
                !out.commit())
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
