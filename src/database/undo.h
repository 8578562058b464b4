#pragma once
// One level of undo, kept as whole copies of the working files ("Undo.*")
// in the working folder.

#include <QString>

// Copies the working files of folder to the undo set in DataPath, records
// the selected person as the one to come back to, and hands description to
// the main window's Undo button. When a copy fails the whole set is removed,
// Undo is disabled and false returned; inside a road (RoadGuard) the road
// fails and tells the user, elsewhere the user is told here.
[[nodiscard]] bool SaveUndoPoint(const QString& folder, const QString& description);

// Copies the undo set of folder back over the working files of DataPath,
// reloads the configuration and the marriage table, redraws and marks the
// family changed. False, with nothing reloaded, when there is no undo set or
// a copy failed.
[[nodiscard]] bool RestoreUndo(const QString& folder);
