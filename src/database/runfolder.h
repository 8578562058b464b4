#pragma once
// The run's working folder on disk, as later starts see it. Each run holds a
// lock in its folder (made by MakeRunFolder, startup/splashwindow.h) for as
// long as it lives: a QLockFile, stale only when its process is gone, never by
// age. A mark stands in the folder while the family in it holds changes that
// no family file has (the main window's enableSave and disableSave set and
// clear it), or is in the middle of a change (the road guard's: a road
// writing, a failed one's put-back pending). A folder whose lock nobody holds
// was left by a run that did not end cleanly (killed, crashed, the power cut):
// with the mark, or with a change a road was in the middle of, it holds work
// of the user's that is offered back under its family file's name; without,
// it is only left over and goes. A road's kept copies are ".torvak-road*";
// a folder with no lock file or a damaged one (an older run's) that holds
// persons counts as unsaved work too (startup/leftrunfolders.h offers it).

#include <optional>
#include <vector>

#include <QString>

#include "database/openfamily.h"

namespace runfolder {

// The lock held in a run's folder, and the mark of unsaved changes (it holds
// the path of the family file the changes belong to, empty for none yet,
// and what that file was on disk when the run last opened or saved it).
inline const QString LockName = QStringLiteral(".torvak-run.lock");
inline const QString UnsavedMarkName = QStringLiteral(".torvak-unsaved");

// Takes the lock of folder (ending with "/") for this run; false when
// another live run holds it or it cannot be made.
[[nodiscard]] bool Hold(const QString& folder);
// Why no lock could be made in folder, which no run holds: the system's
// words for making and writing a file there, as the lock needs (a full
// disk, a folder this user may not write to); "" when that works.
QString WhyNoLockIn(const QString& folder);
// Gives up this run's lock of folder, leaving the folder as it is.
void Release(const QString& folder);
// Gives up the lock and removes folder with everything in it.
void Remove(const QString& folder);

// The family in folder has changes no family file holds (familyFile is the
// file they belong to, familyFileStamp what it was when the run last opened
// or saved it, when known); and, after a save or load, it has none.
void MarkUnsaved(const QString& folder, const QString& familyFile,
                 const std::optional<FileStamp>& familyFileStamp = std::nullopt);
void MarkSaved(const QString& folder);
// The mark of the family's own folder, naming its family file as it was on
// disk when the run last opened or saved it.
void MarkUnsaved(const OpenFamily& family);

struct LeftFolder {
    QString folder;      // ending with "/"
    QString familyFile;  // the family file its changes belong to; empty for none
    // What that file was when the left run last opened or saved it, so that
    // a save of the family taken back asks before replacing a file changed
    // since; none when the mark does not say.
    std::optional<FileStamp> familyFileStamp;
};

// The temporary set an import keeps in the working folder while it runs
// ("GEDTemp.GED", "GEDTemp.Per", ...; the GEDCOM import removes it as it
// ends). A run killed in the middle of an import leaves it behind, of use to
// nobody: the start that takes the folder back removes it.
inline const QString ImportLeftoversPattern = QStringLiteral("GEDTemp.*");
void RemoveImportLeftovers(const QString& folder);

// Looks through the run folders in settingsFolder (ending with "/") that no
// live run holds, other than ownFolder. Those that hold no unsaved work are
// removed; those that do are returned, locked by this run so that no other
// start offers them at the same time, until Release, Remove or a Hold of
// its own. A folder of an older run that kept no lock, or whose lock is
// damaged but held by no process, counts as unsaved work when it holds
// persons.
std::vector<LeftFolder> ClaimLeftFolders(const QString& settingsFolder, const QString& ownFolder);

}  // namespace runfolder
