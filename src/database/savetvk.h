#pragma once
// Saving the working files as a family file and opening a family file into
// them. The byte layout is in familyfile.h; this module does the files, the
// checks, the messages and the main window's state around them.

#include <QString>

// Packs the working files of folder into the family file target. The target
// is replaced only by the complete new file: a failed save leaves an
// existing target as it was. True when the target holds the family.
bool SaveFamilyFile(const QString& folder, const QString& target);

// Unpacks the family file at path into the working files of folder (which
// must be DataPath). Nothing of the open family changes unless the whole file
// was read and accepted. True when the family was loaded.
bool LoadFamilyFile(const QString& path, const QString& folder);

// The start-up window's open: loads path when it is not blank, then marks
// the family saved whatever the outcome.
void OpenFamily(const QString& path);

// Asks for the next disk of a family file spread over several disks; true
// when the user answered OK.
bool PromptNextDisk();

// Tells the user that the family file at path could not be read.
void FileReadError(const QString& path);

// Tells the user that the disk holding path is full.
void DiskFullError(const QString& path);

// After a SaveFamilyFile that failed: true when it showed the user why (a
// missing folder, a full disk), false when it failed without a word.
bool SaveFailureReported();
