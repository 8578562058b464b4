#pragma once
// The user's standard folders: application data, documents and the "Windows
// folder" that holds TVQ.ini. All paths here use "/" and end without one;
// GetWindowsDir (database/files.h) and AppDataPath add the trailing "/".
//
// Windows folders and paths on Linux:
// - application-data folder (AppDataPath): QStandardPaths::GenericDataLocation (~/.local/share/);
//   the settings folder is "Torvak Family Tree/" in it, private (0700)
// - My Documents: QStandardPaths::DocumentsLocation
// - Windows folder (holds TVQ.ini): the user's XDG config folder (~/.config/)
// - program folder (AppPath): [FilePaths] TorvakPath of TVQ.ini when it is an absolute path, else
//   the data folder installed beside the executable (../share/torvak)
// - a path ending in "\": a path ending in "/"
// - drive type: 3 ("fixed") for an existing folder or a path in one, 0 otherwise
// - drive name: the mount point of the nearest existing folder
// - a valid path: an absolute path with no NUL, names of at most 255 characters
// - the run's working folder (RunFolder, the open family's folder): "hhmmss" in the settings
//   folder, "-2", "-3"... added when taken, mode 0700; exit deletes only this folder (its lock and
//   unsaved mark: database/runfolder.h)

#include <QString>

namespace folders {

// "Application data": the XDG data folder (~/.local/share).
QString appData();
// "My Documents": the XDG documents folder (~/Documents, or home).
QString documents();
// The "Windows folder", home of TVQ.ini: the XDG config folder (~/.config).
QString windowsFolder();

}  // namespace folders
