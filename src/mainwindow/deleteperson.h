#pragma once
// Deleting the selected person (the Delete button, the Person menu's Delete
// item and the L key) and deleting orphaned records from their list, with the
// steps the two share: clearing the selected person's lines and what follows
// a deletion of the selected person.
//
// Records are never removed: a deleted person keeps the record and its
// number with Deleted set, and every list, report and search skips it.

#include "database/openfamily.h"

// The whole command: the "Warning" question, then the deletion. Takes no
// undo copy.
void DeleteSelectedPerson(OpenFamily& family);

// Empties the selected person's name, number and date lines, so that a
// deleted person is never shown while the next one is being chosen.
void ClearSelectedPersonDisplay();

// After the selected person was deleted: a new empty family when nobody is
// left (no save question: the deletion never reaches the family file),
// otherwise the live count in the status line and the person list picker
// without Cancel, so that the user must choose who is shown next.
void AfterSelectedPersonDeleted(OpenFamily& family);

// The orphan list; after its deletions, the count deleted and, when the
// selected person was one of them, what follows his or her deletion.
void DeleteOrphans(OpenFamily& family);
