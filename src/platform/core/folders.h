#pragma once
// The user's standard folders: application data, documents, temporary files
// and the folder that holds the program's own settings file. All paths use
// "/" and end without one.
//
// Windows folders and paths on Linux
//
// - application-data folder (AppDataPath); linux meaning: QStandardPaths::GenericDataLocation
//   (~/.local/share/); the settings folder is "Torvak Family Tree/" in it, private (0700)
// - My Documents; linux meaning: QStandardPaths::DocumentsLocation
// - temp folder (GetTempDir); linux meaning: QDir::tempPath() with a trailing "/"
// - Windows folder (holds TVQ.ini); linux meaning: the user's XDG config folder (~/.config/)
// - program folder (AppPath); linux meaning: [FilePaths] TorvakPath of TVQ.ini when it is an
//   absolute path, else the data folder installed beside the executable (../share/torvak)
// - a path ending in "\\"; linux meaning: a path ending in "/"
// - drive type; linux meaning: 3 ("fixed") for an existing folder or a path in one, 0 otherwise
// - drive name; linux meaning: the mount point of the nearest existing folder
// - a valid path; linux meaning: an absolute path with no NUL, names of at most 255 characters
// - the run's working folder (RunFolder, the open family's folder); linux meaning: "hhmmss" in the
//   settings folder, "-2", "-3"... added when taken, mode 0700; the run holds a QLockFile in it
//   (".torvak-run.lock") while it lives, and ".torvak-unsaved" (the family file's path) stands in it
//   while Save is enabled, a road writes or a put-back is pending; exit deletes only this folder. At
//   the next start a run folder whose lock nobody holds is removed, or, when it holds unsaved work
//   (the mark, a road's kept copies ".torvak-road*", or persons in a folder of an older run without
//   a lock), offered back (startup/leftrunfolders)
//
// - core/folders: the Windows folders on Linux (table below).

#include <QString>

namespace folders {

// "Application data": the XDG data folder (~/.local/share).
QString appData();
// "My Documents": the XDG documents folder (~/Documents, or home).
QString documents();
// The temporary folder (TMPDIR or /tmp).
QString temp();
// The "Windows folder", home of TVQ.ini: the XDG config folder (~/.config).
QString windowsFolder();

}  // namespace folders
