#pragma once
// One level of undo, kept as whole copies of the five working files ("Undo.*")
// in the working folder. Both directions are one working-set change: the
// copies are staged, synced and moved into place together, so a set is
// always wholly from one undo point and the working files wholly old or
// wholly restored.
//
// The roads that take an undo point: every save of the person editor that
// writes (adding, connecting with a new person, editing), disconnecting and
// deleting orphans. Connecting without entering a new person, re-arranging,
// deleting a person, the sex question and the GEDCOM import take none; after
// them Undo still goes back to the copy of an earlier road.

#include <QString>

#include "database/openfamily.h"
#include "platform/core/fileresult.h"

// Copies the family's working files to its undo set, records the selected person as the one to come back to
// (the family's current person), and hands description to the main window's Undo button. When a copy fails,
// the undo set before stays whole, the Undo button is left as it was, and the failure is returned, which
// the road that asked stops on.
[[nodiscard]] FileResult SaveUndoPoint(OpenFamily& family, const QString& description);

// Copies the family's undo set back over its working files, reloads the configuration and the marriage table,
// redraws and marks the family changed. With no undo set nothing changes and the result says so. On a failure
// nothing is reloaded and the working files are as they were (or, when even the put-back failed, the failure
// says so and the family's working files are marked damaged).
[[nodiscard]] FileResult RestoreUndo(OpenFamily& family);
