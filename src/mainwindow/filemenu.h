#pragma once
// The main window's menu bar with its File menu, and the command-bar buttons
// the File menu presses (Save, Exit).
//
// Menus and items are found by their control names: a menu is a QMenu named
// "mnuFile", "mnuPrint", ..., whose menu action carries the same name; an
// item is a QAction ("mnuSave"). The other windows' menus (Person, Family,
// Tools, Options, Help) are added with AddTopMenu, in front of the blank
// placeholder "mnudummy" that keeps the menu bar while the family is empty.

#include <functional>

#include <QString>

class QAction;
class QMenu;
class frmFamtree;

// Creates the menu bar (File menu hidden, mnudummy shown) and connects the
// File items and the Save and Exit buttons. Run once by the window.
void BuildFileMenu(frmFamtree& w);

// Another window's top-level menu, hidden as every menu is at creation.
QMenu* AddTopMenu(frmFamtree& w, const QString& name, const QString& caption);

// The item or menu action of that name on the main window; nullptr when it
// does not exist (yet).
QAction* MenuItem(const QString& name);
// Enables or disables an item or a whole menu; a missing one is skipped.
void SetMenuItemEnabled(const QString& name, bool enabled);
void SetMenuItemEnabled(frmFamtree& w, const QString& name, bool enabled);
bool MenuItemEnabled(const QString& name);
// Shows or hides a top-level menu or an item; a missing one is skipped.
void SetMenuShown(const QString& name, bool shown);
bool MenuShown(const QString& name);

// The File menu's click handlers that are not file commands.
void frmFamtree_mnuBackup_Click();
// The GEDCOM import: the open dialog, then the import window.
void frmFamtree_mnuGEDIn_Click();
// The GEDCOM export window, modal.
void frmFamtree_mnuGEDOut_Click();
void frmFamtree_mnuPrinterSetup_Click();
void frmFamtree_mnuExit_Click();
// Print items: report number and help context as the menu gives them.
void frmFamtree_mnuPrintData_Click();
void frmFamtree_mnuPrintFam_Click();
void frmFamtree_mnuPrintDesc_Click();
void frmFamtree_mnuPrintPed_Click();
void frmFamtree_mnuPrintListAll_Click();
void frmFamtree_mnuPrintListName_Click();
void frmFamtree_mnuFamNames_Click();
void frmFamtree_mnuTimeLine_Click();

// The command bar's Save and Exit buttons.
void frmFamtree_butSave_Click();
void frmFamtree_butQuit_Click();
