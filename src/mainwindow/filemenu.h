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

#include <QKeySequence>
#include <QString>

class QAction;
class QMenu;
class MainWindow;

// Creates the menu bar (File menu hidden, mnudummy shown) and connects the
// File items and the Save and Exit buttons. Run once by the window.
void BuildFileMenu(MainWindow& w);

// Another window's top-level menu, hidden as every menu is at creation.
QMenu* AddTopMenu(MainWindow& w, const QString& name, const QString& caption);
// An item named as its control, acting by click; and a named separator.
QAction* AddMenuItem(QMenu* menu, const char* name, const QString& caption, void (*click)(),
                     const QKeySequence& shortcut = {});
void AddMenuSeparator(QMenu* menu, const char* name);

// The item or menu action of that name on the main window; nullptr when it
// does not exist (yet).
QAction* MenuItem(const QString& name);
// Enables or disables an item or a whole menu; a missing one is skipped.
void SetMenuItemEnabled(const QString& name, bool enabled);
void SetMenuItemEnabled(MainWindow& w, const QString& name, bool enabled);
bool MenuItemEnabled(const QString& name);
// Shows or hides a top-level menu or an item; a missing one is skipped.
void SetMenuShown(const QString& name, bool shown);
bool MenuShown(const QString& name);

// The File menu's click handlers that are not file commands.
void OpenBackup();
// The GEDCOM import: the open dialog, then the import window.
void ImportGedcomFromMenu();
// The GEDCOM export window, modal.
void ExportGedcomFromMenu();
void OpenPrinterSetup();
void ExitFromMenu();
// Print items: report number and help context as the menu gives them.
void PrintDataSheetFromMenu();
void PrintFamilyFormFromMenu();
void PrintDescendantsFromMenu();
void PrintPedigreeFromMenu();
void PrintListOfPersonsFromMenu();
void PrintListOfNamesFromMenu();
void PrintFamilyNamesFromMenu();
void PrintTimeLineFromMenu();

// The command bar's Save and Exit buttons.
void SavePressed();
void QuitPressed();
