#pragma once
// The window side of the family file's save and load (database/familyfileio.h): they show nothing
// and hand back their message; the window that asked shows it here, and answers the load's
// question for the next disk.

#include "database/familyfileio.h"

// Shows the message of a failed save or load; nothing when it has no text
// (the user cancelled).
void ShowFamilyFileMessage(const SaveFailure& failure);
// Shows what a save or load has to say: its failure, or the notice of one
// that worked.
void ShowFamilyFileOutcome(const SaveResult& result);

// The one message of a save to target that failed: the save's own (a
// missing folder, a full disk, working files it refused) or, for a target it
// could not write, one naming the file with the system's reason.
void ShowSaveFailure(const QString& target, const SaveFailure& failure);

// The question before a save over a family file that has changed on disk
// since this run opened or saved it, and its title.
QString ChangedOnDiskQuestion(const QString& target);
inline const QString ChangedOnDiskTitle = QStringLiteral("Save Family File");
// True when the family may be saved to target: it has not changed on disk
// since this run opened or saved it, or the user said to replace it.
bool MayReplaceFamilyFile(const OpenFamily& family, const QString& target);

// Lets pending events run while a family file is saved or loaded, so the
// window repaints its prompt.
void RunPendingEvents();

// Asks for disk number of a family file spread over several disks; true on OK.
bool AskNextDisk(int number);
