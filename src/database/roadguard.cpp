#include "database/roadguard.h"

#include <exception>
#include <iterator>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "database/files.h"
#include "database/hooks.h"
#include "database/names.h"
#include "database/openfamily.h"
#include "database/recordfile.h"
#include "database/recordhelpers.h"
#include "database/relationshipchanges.h"
#include "database/runfolder.h"
#include "database/workingset.h"
#include "platform/core/filereader.h"
#include "platform/core/filewriter.h"

namespace {

// The working files and the undo set: what a road may change on disk.
const QString* const kGuardedFiles[] = {
    &files::Config,         &files::Person,       &files::Marriage,
    &files::MarriageDetail, &files::Notes,        &files::UndoConfig,
    &files::UndoPerson,     &files::UndoMarriage, &files::UndoMarriageDetail,
    &files::UndoNotes,
};

const QString kRoadTag = QStringLiteral("road");

// A file that cannot be read is not known to be whole.
bool sameBytes(const QString& a, const QString& b) {
    if (QFileInfo(a).size() != QFileInfo(b).size()) return false;
    QByteArray first;
    QByteArray second;
    return filereader::readWhole(a, first).ok() && filereader::readWhole(b, second).ok() && first == second;
}

// One file of the journal back in place; nothing once it is whole.
std::optional<FileFailure> putBackOne(const KeptFile& k) {
    if (k.absent) {
        QFile made(k.path);
        if (!made.exists() || made.remove()) return std::nullopt;
        return FileFailure{writestep::Remove, k.path, made.errorString()};
    }
    // Moved back by an earlier try.
    if (!QFile::exists(k.kept)) return std::nullopt;
    // A file the road never changed, or one a rename put back although it
    // said otherwise, is whole: it needs no move that could fail.
    if (sameBytes(k.kept, k.path)) {
        QFile::remove(k.kept);
        return std::nullopt;
    }
    if (filewriter::rename(k.kept, k.path)) return std::nullopt;
    return FileFailure{writestep::Rename, k.path, filewriter::reason()};
}

// What the changes of the working files left under hidden names: no use
// once the files are whole.
void removeHiddenFiles(const QString& folder) {
    if (folder.isEmpty()) return;
    const QDir dir(folder);
    for (const QString& name : dir.entryList({QStringLiteral(".torvak-*")}, QDir::Files | QDir::Hidden)) {
        // The run's lock and its unsaved mark share the prefix and must stay:
        // without them the folder of a live run could be taken for a left one.
        if (name == runfolder::LockName || name == runfolder::UnsavedMarkName) continue;
        QFile::remove(dir.filePath(name));
    }
}

// A saved family's folder is marked while a change is under way in it (a
// road writing, or the copies of a put-back still pending), so that a run
// that dies then leaves it to be offered back under its family file's name;
// otherwise it holds nothing to offer. An unsaved family's mark stays.
void markChangeUnderWay(const OpenFamily& family, bool roadWriting) {
    if (!family.saved) return;
    if (roadWriting || !family.roadState.pendingPutBack.empty())
        runfolder::MarkUnsaved(family);
    else
        runfolder::MarkSaved(family.folder);
}

}  // namespace

struct RoadGuard::Snapshot {
    // The copies of the files as they were, staged to be renamed back.
    std::unique_ptr<WorkingSetChange> kept;
    std::vector<KeptFile> journal;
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
    int partnerRow = 0;

    void take(const OpenFamily& family) {
        uncaught = std::uncaught_exceptions();
        if (!family.folder.isEmpty() && !keepFailed) {
            kept = std::make_unique<WorkingSetChange>(family.folder, kRoadTag);
            // The copies serve only this run's put-back, which reads them
            // back through the same cache: they need no sync of their own.
            for (const QString* name : kGuardedFiles) {
                const QString path = family.folder + *name;
                journal.push_back({path, WorkingSetChange::stagedPath(family.folder, kRoadTag, *name),
                                   !QFile::exists(path)});
                FileResult copied =
                    kept->stageCopy(*name, RecordSizeOf(*name), WorkingSetChange::Durability::ForThisRun);
                if (!copied) {
                    keepFailed = true;
                    kept->abandon();
                    family.roadState.failure = std::move(copied.failure());
                    break;
                }
            }
            if (!keepFailed) markChangeUnderWay(family, true);
        }
        config = family.config;
        marriages = family.marriages;
        selected = family.selected;
        deletedCount = family.deletedCount;
        saved = family.saved;
        undoText = mainWindow().undoText();
        undoEnabled = mainWindow().undoEnabled();
        partnerRow = mainWindow().shownPartnerRow();
    }

    // Puts the files and the state back; the failure learns whether the
    // files could be put back.
    void putBack(OpenFamily& family, FileFailure& failure) {
        if (kept && !keepFailed) {
            kept->keepStaged();
            family.roadState.pendingPutBack = std::move(journal);
            FileResult back = RetryPutBack(family);
            // The kept copies are whole: whatever a change inside the road
            // failed to put back, they have put back.
            failure.putBackFailed = !back;
            failure.putBackKept = !back;
            failure.putBackPath = back ? QString() : back.failure().path;
            failure.putBackReason = back ? QString() : back.failure().reason;
        }
        // A refused change leaves the earlier failure's words as they are.
        if (failure.putBackFailed && !failure.changeRefused)
            family.workingFilesDamage = FileFailureMessage(failure);
        family.config = config;
        family.marriages = marriages;
        family.selected = selected;
        family.deletedCount = deletedCount;
        family.saved = saved;
        if (saved) mainWindow().disableSave();
        markChangeUnderWay(family, false);
        if (undoEnabled)
            mainWindow().setUnDo(undoText);
        else
            mainWindow().clearUnDo();
        mainWindow().showPartnerRow(partnerRow);
    }
};

RoadGuard::RoadGuard(OpenFamily& family) : m_family(family) {
    RoadState& road = family.roadState;
    if (road.depth++ > 0) {
        m_failedBefore = road.failure;
        return;
    }
    road.failure.reset();
    m_snapshot = std::make_unique<Snapshot>();
    // The files a failed road left half put back go first; while they
    // cannot, this road may write nothing.
    if (FileResult back = RetryPutBack(family); !back) {
        road.failure = RefusedWhilePutBackPending(back.failure());
        m_snapshot->keepFailed = true;
    }
    m_snapshot->take(m_family);
    m_failedBefore = road.failure;
}

RoadGuard::~RoadGuard() {
    if (m_finished) return;
    // An exception leaving the road counts as a failure: its earlier writes
    // go back before the exception goes on.
    RoadState& road = m_family.roadState;
    if (m_snapshot && !road.failure && std::uncaught_exceptions() > m_snapshot->uncaught)
        road.failure =
            FileFailure{writestep::Abort, m_family.folder, QStringLiteral("the change was interrupted")};
    // Nothing is left to report to: the road is put back silently.
    static_cast<void>(finish(RecordChange()));
}

std::optional<FileFailure> RoadGuard::finish(const RecordChange& road) {
    if (m_finished) return std::nullopt;
    m_finished = true;
    RoadState& state = m_family.roadState;
    --state.depth;
    std::optional<FileFailure> failure;
    if (road.failed()) failure = road.failure();
    // A failure the road's value does not carry came first: a write whose
    // value nobody handed on, caught by the safety net, or the road of an
    // inner guard.
    if (state.failure && failure != state.failure) failure = state.failure;
    if (!m_snapshot) {
        if (failure && !state.failure) state.failure = failure;
        return std::nullopt;
    }
    if (!failure) {
        if (m_snapshot->kept) m_snapshot->kept->abandon();
        markChangeUnderWay(m_family, false);
        return std::nullopt;
    }
    state.failure.reset();
    m_snapshot->putBack(m_family, *failure);
    return failure;
}

FileResult RetryPutBack(OpenFamily& family) {
    std::vector<KeptFile>& pending = family.roadState.pendingPutBack;
    if (pending.empty()) return {};
    if (family.roadState.configWithPutBack) {
        // Into the copy that is moved back (the working file once it is back).
        const QString config = family.fileToRead(files::Config);
        if (!config.isEmpty()) {
            FileResult written = recordfile::writeOne(config, 1, family.config.encode());
            if (!written) {
                // The user knows the working file, not its copy's hidden name.
                written.failure().path = family.workingFile(files::Config);
                return written;
            }
        }
        family.roadState.configWithPutBack = false;
    }
    std::optional<FileFailure> first;
    std::vector<KeptFile> left;
    for (const KeptFile& k : pending) {
        if (std::optional<FileFailure> failed = putBackOne(k)) {
            if (!first) first = std::move(failed);
            left.push_back(k);
        }
    }
    const QString folder = PathOf(pending.front().path);
    if (first) {
        pending = std::move(left);
        return *first;
    }
    // The files are back as far as the folder's names go; a power cut could
    // still take the moves back until the folder is on the disk. Until it
    // is, the journal stays, and the next try syncs it again.
    if (!filewriter::syncFolder(folder))
        return FileFailure{writestep::Sync, pending.front().path, filewriter::reason()};
    pending.clear();
    removeHiddenFiles(folder);
    family.workingFilesDamage.clear();
    markChangeUnderWay(family, false);
    return {};
}

FileResult TakeUpLeftPutBack(OpenFamily& family) {
    if (family.folder.isEmpty()) return {};
    for (const QString* name : kGuardedFiles) {
        const QString kept = WorkingSetChange::stagedPath(family.folder, kRoadTag, *name);
        if (QFile::exists(kept))
            family.roadState.pendingPutBack.push_back({family.folder + *name, kept, false});
    }
    return RetryPutBack(family);
}

FileFailure RefusedWhilePutBackPending(const FileFailure& back) {
    FileFailure failure = back;
    failure.putBackFailed = true;
    failure.putBackKept = true;
    failure.putBackPath = back.path;
    failure.putBackReason = back.reason;
    failure.changeRefused = true;
    return failure;
}

void ForgetPutBack(OpenFamily& family) {
    std::vector<KeptFile>& pending = family.roadState.pendingPutBack;
    for (const KeptFile& k : pending)
        if (!k.absent) QFile::remove(k.kept);
    pending.clear();
    family.roadState.configWithPutBack = false;
}

FileResult WriteConfigWithPutBack(OpenFamily& family) {
    if (family.roadState.pendingPutBack.empty()) return WriteConfig(family);
    family.roadState.configWithPutBack = true;
    return RetryPutBack(family);
}

QString FailureCause(const FileFailure& f) {
    const QString record = f.record > 0 ? QStringLiteral(" record ") + QString::number(f.record) : QString();
    return f.step + record + QStringLiteral(": ") + f.reason;
}

QString FileFailureSentence(const FileFailure& f) {
    const QString where = QStringLiteral("\"") + FileNameOf(f.path) + QStringLiteral("\" in the folder \"") +
                          PathOf(f.path) + QStringLiteral("\"");
    const bool read = f.step == writestep::Read || f.step == writestep::ReadForUndo;
    const QString verb =
        read ? QStringLiteral(" could not be read from ") : QStringLiteral(" could not be written to ");
    return QStringLiteral("The family data") + verb + where + QStringLiteral(" (") + FailureCause(f) +
           QStringLiteral(")");
}

QString FileFailureMessage(const FileFailure& f) {
    QString text = FileFailureSentence(f);
    if (!f.putBackFailed) return text + QStringLiteral(". Nothing has been changed.");
    if (f.putBackKept)
        return text + QStringLiteral(", and the family records as they were could not be put back yet (\"") +
               FileNameOf(f.putBackPath) + QStringLiteral("\": ") + f.putBackReason +
               QStringLiteral("). Torvak tries again before your next change, save, new family or exit. ") +
               QStringLiteral("Until then Save and Save As write the family as it was before this change, ") +
               QStringLiteral("so no earlier change is lost.") +
               (f.changeRefused ? QStringLiteral(" The change you have just asked for has not been made.")
                                : QString());
    return text + QStringLiteral(", and the family records as they were could not be put back (\"") +
           FileNameOf(f.putBackPath) + QStringLiteral("\": ") + f.putBackReason +
           QStringLiteral("). The working files in the folder \"") + PathOf(f.path) +
           QStringLiteral("\" may be incomplete, so the family cannot be saved from them. ") +
           QStringLiteral("Open your family file again.");
}
