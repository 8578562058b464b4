#include "database/roadguard.h"

#include <iterator>
#include <optional>

#include <QFile>

#include "database/files.h"
#include "database/hooks.h"
#include "database/names.h"
#include "database/newconct.h"
#include "database/vars.h"
#include "platform/core/messagebox.h"

namespace {

// The working files and the undo set: what a road may change on disk.
const QString* const kGuardedFiles[] = {
    &files::Config,         &files::Person,       &files::Marriage,
    &files::MarriageDetail, &files::Notes,        &files::UndoConfig,
    &files::UndoPerson,     &files::UndoMarriage, &files::UndoMarriageDetail,
    &files::UndoNotes,
};

int g_depth = 0;
bool g_failed = false;
bool g_restoring = false;
QString g_failedPath;

}  // namespace

struct RoadGuard::Snapshot {
    QString folder;
    // nullopt: the file was not there; an unreadable file is left alone.
    std::optional<QByteArray> bytes[std::size(kGuardedFiles)];
    bool readable[std::size(kGuardedFiles)] = {};
    decltype(programState.records.Config) config;
    decltype(programState.records.MarIdx) marriages;
    decltype(programState.records.SelectedRec) selected;
    int deletedCount = 0;
    bool saved = true;
    QString undoText;
    bool undoEnabled = false;

    void take() {
        folder = DataPath;
        for (size_t i = 0; i < std::size(kGuardedFiles); ++i) {
            const QString path = folder + *kGuardedFiles[i];
            if (!QFile::exists(path)) {
                readable[i] = true;
                continue;
            }
            QFile in(path);
            if (!in.open(QIODevice::ReadOnly)) continue;
            bytes[i] = in.readAll();
            readable[i] = in.error() == QFileDevice::NoError;
        }
        config = Config;
        marriages = MarIdx;
        selected = SelectedRec;
        deletedCount = DeletedCount;
        saved = Saved;
        undoText = mainWindow().undoText();
        undoEnabled = mainWindow().undoEnabled();
    }

    void putBack() const {
        for (size_t i = 0; i < std::size(kGuardedFiles); ++i) {
            if (!readable[i] || folder.isEmpty()) continue;
            const QString path = folder + *kGuardedFiles[i];
            if (bytes[i])
                WriteWholeFile(path, *bytes[i]);
            else
                QFile::remove(path);
        }
        Config = config;
        MarIdx = marriages;
        SelectedRec = selected;
        DeletedCount = deletedCount;
        Saved = saved;
        // The road ends with its failure: no window of it may carry on.
        CurrentRoad = Road();
        if (saved) mainWindow().disableSave();
        if (undoEnabled)
            mainWindow().setUnDo(undoText);
        else
            mainWindow().clearUnDo();
        mainWindow().updateMainWindow();
    }
};

RoadGuard::RoadGuard() {
    if (g_depth++ > 0) return;
    g_failed = false;
    g_failedPath.clear();
    m_snapshot = std::make_unique<Snapshot>();
    m_snapshot->take();
}

RoadGuard::~RoadGuard() {
    --g_depth;
    if (!m_snapshot || !g_failed) return;
    g_restoring = true;
    m_snapshot->putBack();
    g_restoring = false;
    g_failed = false;
    MsgBox(WriteFailedMessage(g_failedPath), mb::OKOnly | mb::Critical, QStringLiteral("Torvak Family Tree"));
}

bool RoadGuard::failed() {
    return g_failed;
}

void RoadGuard::noteWriteFailure(const QString& path) {
    if (g_depth == 0 || g_restoring || g_failed) return;
    g_failed = true;
    g_failedPath = path;
}

QString WriteFailedMessage(const QString& path) {
    return QStringLiteral("The family data could not be written to \"") + FileNameOf(path) +
           QStringLiteral("\" in the folder \"") + PathOf(path) +
           QStringLiteral("\". Nothing has been changed.");
}
