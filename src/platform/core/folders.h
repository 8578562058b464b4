#pragma once
// The user's standard folders: application data, documents, temporary files
// and the folder that holds the program's own settings file. All paths use
// "/" and end without one.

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
