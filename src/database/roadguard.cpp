#include "database/roadguard.h"

#include <exception>
#include <iterator>

#include "database/files.h"
#include "database/hooks.h"
#include "database/names.h"
#include "database/newconct.h"
#include "database/openfamily.h"
#include "database/workingset.h"

namespace {

// The working files and the undo set: what a road may change on disk.
const QString* const kGuardedFiles[] = {
    &files::Config,         &files::Person,       &files::Marriage,
    &files::MarriageDetail, &files::Notes,        &files::UndoConfig,
    &files::UndoPerson,     &files::UndoMarriage, &files::UndoMarriageDetail,
    &files::UndoNotes,
};

int g_depth = 0;
bool g_restoring = false;
std::optional<WriteFailure> g_failure;

}  // namespace

struct RoadGuard::Snapshot {
    // The copies of the files as they were, staged to be renamed back.
    std::unique_ptr<WorkingSetChange> kept;
    // The copies could not all be made: the road wrote nothing yet.
    bool keepFailed = false;
    int uncaught = 0;
    ConfigRecord config;
    MarriageTable marriages;
    SelectedPerson selected;
    int deletedCount = 0;
    bool saved = true;
    QString undoText;
    bool undoEnabled = false;

    void take(const OpenFamily& family) {
        uncaught = std::uncaught_exceptions();
        if (!family.folder.isEmpty()) {
            kept = std::make_unique<WorkingSetChange>(family.folder, QStringLiteral("road"));
            // The copies serve only this run's put-back, which reads them
            // back through the same cache: they need no sync of their own.
            for (const QString* name : kGuardedFiles) {
                WriteResult copied = kept->stageCopy(*name, false);
                if (!copied) {
                    keepFailed = true;
                    kept->abandon();
                    g_failure = std::move(copied.failure());
                    break;
                }
            }
        }
        config = family.config;
        marriages = family.marriages;
        selected = family.selected;
        deletedCount = family.deletedCount;
        saved = family.saved;
        undoText = mainWindow().undoText();
        undoEnabled = mainWindow().undoEnabled();
    }

    // Puts the files and the state back; the failure learns whether the
    // files could be put back.
    void putBack(OpenFamily& family, WriteFailure& failure) {
        if (kept && !keepFailed) {
            WriteResult back = kept->commit();
            if (!back && !failure.putBackFailed) {
                failure.putBackFailed = true;
                failure.putBackPath = back.failure().path;
                failure.putBackReason = back.failure().reason;
            }
        }
        if (failure.putBackFailed) family.workingFilesDamage = WriteFailedMessage(failure);
        family.config = config;
        family.marriages = marriages;
        family.selected = selected;
        family.deletedCount = deletedCount;
        family.saved = saved;
        if (saved) mainWindow().disableSave();
        if (undoEnabled)
            mainWindow().setUnDo(undoText);
        else
            mainWindow().clearUnDo();
        mainWindow().updateMainWindow();
    }
};

RoadGuard::RoadGuard(OpenFamily& family) : m_family(family) {
    if (g_depth++ > 0) return;
    g_failure.reset();
    m_snapshot = std::make_unique<Snapshot>();
    m_snapshot->take(m_family);
}

RoadGuard::~RoadGuard() {
    if (m_finished) return;
    // An exception leaving the road counts as a failure: its earlier writes
    // go back before the exception goes on.
    if (m_snapshot && !g_failure && std::uncaught_exceptions() > m_snapshot->uncaught)
        g_failure = WriteFailure{
            writestep::Abort, m_family.folder, QStringLiteral("the change was interrupted"), false, {}, {}};
    static_cast<void>(finish());
}

std::optional<WriteFailure> RoadGuard::finish() {
    if (m_finished) return std::nullopt;
    m_finished = true;
    --g_depth;
    if (!m_snapshot) return std::nullopt;
    if (!g_failure) {
        if (m_snapshot->kept) m_snapshot->kept->abandon();
        return std::nullopt;
    }
    WriteFailure failure = *g_failure;
    g_restoring = true;
    m_snapshot->putBack(m_family, failure);
    g_restoring = false;
    g_failure.reset();
    return failure;
}

bool RoadGuard::failed() {
    return g_failure.has_value();
}

std::optional<WriteFailure> RoadGuard::refusal(const QString& path) {
    if (!g_failure || g_restoring) return std::nullopt;
    return WriteFailure{
        writestep::Write, path, QStringLiteral("the change had already failed"), false, {}, {}};
}

void RoadGuard::noteWriteFailure(const WriteFailure& failure) {
    if (g_depth == 0 || g_restoring || g_failure) return;
    g_failure = failure;
}

QString WriteFailedMessage(const WriteFailure& f) {
    const QString where = QStringLiteral("\"") + FileNameOf(f.path) + QStringLiteral("\" in the folder \"") +
                          PathOf(f.path) + QStringLiteral("\"");
    const QString cause =
        QStringLiteral(" (") + f.step + QStringLiteral(": ") + f.reason + QStringLiteral(")");
    const QString verb = f.step == writestep::Read ? QStringLiteral(" could not be read from ")
                                                   : QStringLiteral(" could not be written to ");
    QString text = QStringLiteral("The family data") + verb + where + cause;
    if (!f.putBackFailed) return text + QStringLiteral(". Nothing has been changed.");
    return text + QStringLiteral(", and the family records as they were could not be put back (\"") +
           FileNameOf(f.putBackPath) + QStringLiteral("\": ") + f.putBackReason +
           QStringLiteral("). The working files in the folder \"") + PathOf(f.path) +
           QStringLiteral("\" may be incomplete, so the family cannot be saved from them. ") +
           QStringLiteral("Open your family file again.");
}
