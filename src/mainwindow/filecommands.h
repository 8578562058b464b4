#pragma once
// The file commands of the main window: New, Open, Restore, Save, Save As and
// the upgrade page, with the dialogs, questions and messages around the
// family-file save and load (savetvk.h) and the window's state afterwards.
//
// The decisions that need no window (where a save goes, how a wrong
// extension is mended) are plain functions so that they can be checked alone.

#include <QString>

// Where Save writes without a dialog: the open family file. Empty when the
// family has no file of its own yet (never saved, a new family, or only an
// old default name), and the caller runs Save As instead. The last family
// file named in the settings is deliberately not used: it may belong to
// another family.
QString KnownSaveTarget(const QString& familyFileName, const QString& currentFilePath);

// A name chosen in the Save As dialog whose extension is not "tvk".
struct ExtensionFix {
    QString name;       // the chosen name without folder ("family.txt")
    QString extension;  // the extension shown, from the last full stop (".txt")
    QString newName;    // the name up to and including its last full stop, then "Tvk"
    QString newPath;    // the chosen folder followed by newName
};
ExtensionFix TvkExtensionFix(const QString& chosenPath);
// The question shown before the rename.
QString ExtensionQuestion(const ExtensionFix& fix);

// The save question of Open and New, asked while there are unsaved changes.
enum class SaveQuestionFor { Open, New };
// Asks, and saves on Yes. True when the command goes on.
bool AskToSaveChanges(SaveQuestionFor command);

// The Save As dialog and the save; Cancel leaves the main window's Tag
// "NotSaved".
void frmFamtree_SaveFamilyAs();
// Asks to save, then empties the working family and puts the main window
// into start mode with the start menu shown.
void frmFamtree_NewFamily();

void frmFamtree_mnuNew_Click();
void frmFamtree_mnuOpen_Click();
void frmFamtree_mnuRestore_Click();
void frmFamtree_mnuSave_Click();
void frmFamtree_mnuSaveAs_Click();
void frmFamtree_mnuUpgrade_Click();
