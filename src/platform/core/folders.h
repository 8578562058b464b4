#pragma once
// The user's standard folders, where the program has always used the Windows
// special folders. All paths use "/" and end without one.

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
