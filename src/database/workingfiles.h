#pragma once
// The open family's working files seen as one familyfile::Family, for every
// module that packs or unpacks a whole family: the family-file save and
// load, GEDCOM import and export, web pages and reports. The save reads the
// family out of the working files; a load (or an import) writes the family
// as the load set ("temp.*") and only then moves it over the working files,
// so that a refused or failed load changes nothing of the open family.
//
// Every call takes the working folder (ending in "/"); an empty folder path
// names no folder, and such a call reads, writes and deletes nothing.
//
// - workingfiles: the family-file types as the working files hold them
//   (familyfile::fromWorkingFiles, writing and replacing the load set), shared by save, load and the
//   GEDCOM merge. Save and load use the StoredFamily forms (storedFromWorkingFiles, writeLoadSet),
//   which keep every record in its stored bytes and write each file with one write. Notes longer
//   than limits::MaxNoteLength are cut on the way in and the load hands back a notice that the
//   window shows once ("Open a Family File"). storedFromWorkingFiles refuses working files that fail
//   their own checks (a file that cannot be read, fewer person records than PersonCount, or the
//   family's workingFilesDamage set by a put-back that failed, unless that put-back is a road's
//   still pending: then the persons, details and notes come from the road's kept copies,
//   OpenFamily::pathToRead) and says why; it never fills missing persons with blank ones.
//   replaceWorkingFiles moves the load set in as one working-set change.
//   OpenFamily::workingFile(name) is empty while the family's folder is not known, so nothing is
//   ever written or removed in the current folder.

#include <QString>

#include "database/familyfile.h"
#include "database/openfamily.h"
#include "database/writeresult.h"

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
// The same family with its records as the files store them.
StoredFamily storedFromWorkingFiles(const OpenFamily& family, const QString& folder, bool& ok,
                                    QString* why = nullptr);

// The message for working files that fail their checks.
QString WorkingFilesUnreadableMessage(const QString& path, const QString& reason);

// Writes family as the load set in folder. Each person's notes are chained
// afresh and his FirstNote pointed at the chain (so family's persons change);
// notes too long for the notes file are cut, and notesWereCut tells whether
// any were (the caller tells the user once, with NotesCutText).
// Fails when a file of the set could not be written whole.
WriteResult writeLoadSet(const QString& folder, Family& family, bool* notesWereCut = nullptr);
// The same for a family in stored form: each person's record gets the
// FirstNote of his chain. Each file is written with one write.
WriteResult writeLoadSet(const QString& folder, StoredFamily& family, bool* notesWereCut = nullptr);

// The notice for notes cut on the way in, and its title.
QString NotesCutText();
QString NotesCutTitle();

// Moves the load set over the working files as one working-set change
// (workingset.h): all of them or, on a failure, none. A put-back that failed
// too marks the family's working files damaged; a whole replacement of the
// family's own folder clears the mark.
WriteResult replaceWorkingFiles(OpenFamily& family, const QString& folder);

// Deletes whatever is left of a load set.
void removeLoadSet(const QString& folder);

}  // namespace familyfile
