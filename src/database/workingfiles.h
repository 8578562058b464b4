#pragma once
// The open family's working files seen as one familyfile family, for the
// family-file save and load (familyfileio.h). The save reads the family out of
// the working files; a load writes the family as the load set ("temp.*") and
// only then moves it over the working files, so that a refused or failed load
// changes nothing of the open family. Save and load use the StoredFamily forms,
// which keep every record in its stored bytes.
//
// Working files that fail their own checks are refused with the reason, and
// missing persons are never filled with blank ones. While a failed road's
// put-back is still pending the persons, details and notes are read from the
// road's kept copies (OpenFamily::pathToRead), the family as it was.
//
// Every call takes the working folder (ending in "/"); an empty folder path
// names no folder, and such a call reads, writes and deletes nothing.
// OpenFamily::workingFile(name) is empty too while the family's folder is not
// known, so nothing is ever written or removed in the current folder.

#include <optional>

#include <QString>

#include "database/familyfile.h"
#include "database/openfamily.h"
#include "platform/core/fileresult.h"

namespace familyfile {

// The family as the working files of folder and the open family hold it:
// counts and current person from the family's configuration (the current
// person kept within the family), its marriage table, the quick-key texts,
// the persons, marriage details and the notes of every live person. ok
// tells whether the working files could be read and are whole; a missing
// file reads as empty. Working files that fail their own checks (fewer
// person records than the count, a file that cannot be read, a put-back
// that failed) give ok false and, in why, the message that says so: no
// family is made from them.
Family fromWorkingFiles(const OpenFamily& family, const QString& folder, bool& ok, QString* why = nullptr);
// The same family with its records as the files store them; a working file
// that could not be read is also handed back in unread (its file, the
// record the read met and the system's reason).
StoredFamily storedFromWorkingFiles(const OpenFamily& family, const QString& folder, bool& ok,
                                    QString* why = nullptr, std::optional<FileFailure>* unread = nullptr);

// The message for working files that fail their checks.
QString WorkingFilesUnreadableMessage(const QString& path, const QString& reason);

// Writes family as the load set in folder. Each person's notes are chained
// afresh and his FirstNote pointed at the chain (so family's persons change);
// notes too long for the notes file are cut, and notesWereCut tells whether
// any were (the caller tells the user once, with NotesCutText).
// Fails when a file of the set could not be written whole.
FileResult writeLoadSet(const QString& folder, Family& family, bool* notesWereCut = nullptr);
// The same for a family in stored form: each person's record gets the
// FirstNote of his chain. Each file is written with one write.
FileResult writeLoadSet(const QString& folder, StoredFamily& family, bool* notesWereCut = nullptr);

// The notice for notes cut on the way in, and its title.
QString NotesCutText();
QString NotesCutTitle();

// Moves the load set over the working files as one working-set change
// (workingset.h): all of them or, on a failure, none. A put-back that failed
// too marks the family's working files damaged; a whole replacement of the
// family's own folder clears the mark.
FileResult replaceWorkingFiles(OpenFamily& family, const QString& folder);

// Deletes whatever is left of a load set.
void removeLoadSet(const QString& folder);

}  // namespace familyfile
