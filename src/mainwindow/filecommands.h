#pragma once
// The file commands of the main window: New, Open, Restore, Save, Save As and the upgrade page,
// with the dialogs, questions and messages around the family-file save and load (familyfileio.h)
// and the window's state afterwards. The decisions that need no window (where a save goes; how a
// wrong extension is mended, in database/files.h, which the backup shares) are plain functions so
// that they can be checked alone.
//
// None of these roads runs under a RoadGuard or takes a Road. Each first retries a put-back a
// failed road left pending (Open and New through the save question). New, Open and Restore neither
// disable Undo nor clear the Undo.* set. The menu items are built in filemenu.cpp, and Save and the
// file items connect to these functions themselves. The walk through each command is at the top
// of filecommands.cpp.

#include <QString>

#include "database/files.h"
#include "database/openfamily.h"

// Where Save writes without a dialog: the open family's file,
// familyFilePath. Empty when the family has no file of its own (never
// saved, a new family, only the folder its file dialogs start in, or the
// old default name "Torvak"), and the caller runs Save As instead. The last
// family file named in the settings is deliberately not used: it may belong
// to another family.
QString KnownSaveTarget(const QString& familyFilePath);

// The save question of Open and New, asked while there are unsaved changes.
enum class SaveQuestionFor { Open, New };
// Asks, and saves family on Yes. True when the command goes on.
bool AskToSaveChanges(OpenFamily& family, SaveQuestionFor command);

// The Save As dialog and the save of family; Cancel leaves the main window
// in MainWindowState::SaveAsCancelled.
void SaveFamilyAs(OpenFamily& family);
// Asks to save, then empties the working family and puts the main window
// into start mode with the start menu shown.
void NewFamily(OpenFamily& family);

// The start menu of an empty family, and the carrying out of its choice:
// Open loads the chosen file as the Open command does, Add opens the person
// editor for the first person, Import the GEDCOM import, and Exit closes the
// main window (its exit sequence asks nothing of an empty family). The menu
// comes back after an Open that failed and after an Add or Import that left
// the family empty without offering it again themselves. Other windows that
// offer the start menu (the import, the person editor's Cancel) call this.
void OfferStartMenu(OpenFamily& family);

// Open, Restore and Save, each on the family the main window hands.
void OpenFamilyFile(OpenFamily& family);
void RestoreFromBackup(OpenFamily& family);
void SaveFamily(OpenFamily& family);
void OfferUpgrade();
