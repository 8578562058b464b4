#pragma once
// The main window's menu bar with its File menu (MainWindow::buildFileMenu),
// and the helpers by which the other menus are added and their items found.
//
// Menus and items are found by their control names: a menu is a QMenu named
// "mnuFile", "mnuPrint", ..., whose menu action carries the same name; an
// item is a QAction ("mnuSave"). The other windows' menus (Person, Family,
// Tools, Options, Help) are added with AddTopMenu, in front of the blank
// placeholder "mnudummy" that keeps the menu bar while the family is empty.

#include <QKeySequence>
#include <QString>

class QAction;
class QMenu;
class MainWindow;
struct OpenFamily;
struct FamilyView;

// Another window's top-level menu, hidden as every menu is at creation.
QMenu* AddTopMenu(MainWindow& w, const QString& name, const QString& caption);
// An item named as its control. A road is connected as it is; the window's
// own commands as members of the window.
QAction* AddMenuItem(QMenu* menu, const char* name, const QString& caption, void (*click)(),
                     const QKeySequence& shortcut = {});
QAction* AddMenuItem(QMenu* menu, const char* name, const QString& caption, MainWindow& window,
                     void (MainWindow::*click)(), const QKeySequence& shortcut = {});
// A command of the main window's file roads, run on the window's family.
QAction* AddMenuItem(QMenu* menu, const char* name, const QString& caption, MainWindow& window,
                     void (*click)(OpenFamily& family), const QKeySequence& shortcut = {});
// A command of the window itself.
QAction* AddMenuItem(QMenu* menu, const char* name, const QString& caption, MainWindow& window,
                     void (*click)(MainWindow& window), const QKeySequence& shortcut = {});
// A command that also works on the window's view of the family.
QAction* AddMenuItem(QMenu* menu, const char* name, const QString& caption, MainWindow& window,
                     void (*click)(OpenFamily& family, FamilyView& view), const QKeySequence& shortcut = {});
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
// Shows the menus of a family with persons, with every item that New Family
// hid, so that a family opened or started after a New has all its commands.
void ShowFamilyMenus();
