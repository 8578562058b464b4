#pragma once
// The main window's menus after the File menu: Edit (never shown), Person,
// Family, Tools, the Options item and Help. Items that repeat a command-bar
// button press that button, so the button's checks apply however the
// command is started; the others open their window or search for orphans.
//
// Items are QActions named as the controls (found with MenuItem, filemenu.h).
// Which of them are enabled follows the family view's redraw
// (MainWindow::applyMenuStates) and the window's activation.

class QWidget;
class MainWindow;

// Creates the menus, hidden as every menu is at creation. Run once by the
// window, after the File menu.
void BuildCommandMenus(MainWindow& w);

// Person
void AddPersonFromMenu();
void EditPersonFromMenu();
void DeletePersonFromMenu();
void ChoosePersonFromMenu();
void ConnectFromMenu();
void DisconnectFromMenu();
// Family
void EditMarriageFromMenu();
void OpenRearrange();
// Tools
// Looks for one orphaned record; opens the orphan list when there is one,
// otherwise says that there is none.
void FindOrphans();
void OpenWebPages();
// Options
void OpenOptions();
// The options dialog over the owner, then the start menu when OK leaves the
// family empty.
void ShowProgramOptions(QWidget* owner);
// Help
void ShowContextHelp();
void ShowHelpContents();
void OpenTechnicalInfo();
void OpenAbout();
