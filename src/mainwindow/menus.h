#pragma once
// The main window's menus after the File menu: Edit (never shown), Person,
// Family, Tools, the Options item and Help. Items that repeat a command-bar
// button press that button, so the button's checks apply however the
// command is started; the others open their window or search for orphans.
//
// Items are QActions named as the controls (found with MenuItem, filemenu.h).
// Which of them are enabled follows the family view's redraw
// (frmFamtree::applyMenuStates) and the window's activation.

class QWidget;
class frmFamtree;

// Creates the menus, hidden as every menu is at creation. Run once by the
// window, after the File menu.
void BuildCommandMenus(frmFamtree& w);

// Person
void frmFamtree_mnuAddPerson_Click();
void frmFamtree_mnuEditPerson_Click();
void frmFamtree_mnuDeletePerson_Click();
void frmFamtree_mnuSelect_Click();
void frmFamtree_mnuConnect_Click();
void frmFamtree_mnuDisconnect_Click();
// Family
void frmFamtree_mnuEditMarr_Click();
void frmFamtree_mnuArrangeFam_Click();
// Tools
// Looks for one orphaned record; opens the orphan list when there is one,
// otherwise says that there is none.
void frmFamtree_mnuOrphans_Click();
void frmFamtree_mnuBuildWebPages_Click();
// Options
void frmFamtree_mnuConfig_Click();
// The options dialog over the owner, then the start menu when OK leaves the
// family empty.
void ShowProgramOptions(QWidget* owner);
// Help
void frmFamtree_mnuTorvakHelp_Click();
void frmFamtree_mnuContents_Click();
void frmFamtree_mnuEmailUs_Click();
void frmFamtree_mnuAbout_Click();
