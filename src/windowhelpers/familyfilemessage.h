#pragma once
// The window side of the family file's save and load (database/savetvk.h):
// they show nothing and hand back their message; the window that asked shows
// it, and answers the load's question for the next disk.

#include "database/savetvk.h"

// Shows the message of a failed save or load; nothing when it has no text
// (the user cancelled).
void ShowFamilyFileMessage(const SaveFailure& failure);
// Shows what a save or load has to say: its failure, or the notice of one
// that worked.
void ShowFamilyFileOutcome(const SaveResult& result);

// Lets pending events run while a family file is saved or loaded, so the
// window repaints its prompt.
void RunPendingEvents();

// Asks for disk number of a family file spread over several disks; true on OK.
bool AskNextDisk(int number);
