#pragma once
// Path and folder helpers, WriteWholeFile, and the .tvk
// extension fix that Save As and the backup share. Paths are absolute and use
// "/"; where a path would name a drive ("C:\"), the file system's mount
// points stand in.

#include <QString>

#include "platform/core/fileresult.h"

// 3 ("fixed") when the path is an existing folder or names something in an
// existing folder; 0 ("no such drive") otherwise.
int DriveTypeOf(const QString& path);

// The path up to and including its last "/"; "" when it has none.
QString PathOf(const QString& path);
// The part after the last "/"; the whole path when it has none.
QString FileNameOf(const QString& path);

// True for an existing file (a symbolic link counts as what it points to);
// false for folders, missing paths and any error.
bool FileExists(const QString& path);
// True for an existing folder.
bool FolderExists(const QString& path);

// Replaces the file with data; fails unless all of data reached the file.
FileResult WriteWholeFile(const QString& path, const QByteArray& data);

// The words for a file the user keeps that could not be written: what it
// is ("The GEDCOM file"), the file, the system's reason and what to do.
QString FileNotWrittenText(const QString& what, const QString& path, const QString& reason);

// For display: the path itself when it has at most maxLength characters,
// else its first three characters, "..." and its tail from the first "/" at
// or after position length - maxLength + 6 (counted from 1); with no "/"
// there, the first three characters and "..." alone.
QString ShortenPath(const QString& path, int maxLength);

// A folder path typed by the user: absolute, no NUL character, at most 4095
// characters, and no name between "/" longer than 255 characters. One
// trailing "/" is removed from the caller's text first ("/" itself stays).
bool IsValidPath(QString& path);

// Makes every missing folder level of the path; a "/" is appended to the
// caller's text when it lacks one. False when a level cannot be made.
bool CreateFolderPath(QString& path);

// The mount point holding the path (its nearest existing folder), or "/".
QString GetDriveName(const QString& path);

// The user's documents folder (XDG), without a trailing "/".
QString GetMyDocumentsFolder();
// The user's application-data folder (XDG data folder), without a trailing "/".
QString GetAppDataFolder();
// The folder that holds TVQ.ini (the XDG config folder), with a trailing "/".
QString GetWindowsDir();

// A family-file name chosen in a save dialog whose extension is not "tvk".
struct ExtensionFix {
    QString name;       // the chosen name without folder ("family.txt")
    QString extension;  // the extension shown, from the last full stop (".txt")
    QString newName;    // the name up to and including its last full stop, then "Tvk"
    QString newPath;    // the chosen folder followed by newName
};
ExtensionFix TvkExtensionFix(const QString& chosenPath);
// The question shown before the rename.
QString ExtensionQuestion(const ExtensionFix& fix);
