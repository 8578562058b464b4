#pragma once
// The main window's menus after the File menu (MainWindow::buildCommandMenus):
// Edit (never shown), Person, Family, Tools, the Options item and Help. Items
// that repeat a command-bar button start the button's road, checks included;
// the others open their window or search for orphans.
//
// Items are QActions named as the controls (found with MenuItem, filemenu.h).
// Which of them are enabled follows the family view's redraw
// (MainWindow::applyMenuStates) and the window's activation.

class QWidget;
struct OpenFamily;
struct OptionsBeneath;

// The options dialog for family over the owner, then the start menu when OK
// leaves the family empty; beneath is what the opener tells of the road
// under it.
void ShowProgramOptions(OpenFamily& family, QWidget* owner, const OptionsBeneath& beneath);
