#pragma once
// The main window's command bar: each button connected straight to its road (StartAddingPerson,
// EditShownMarriage, ChoosePersonFromList, ...), the tool tips of the action buttons for the
// selected person, and the prompts written while the mouse is over a button.
//
// The window hands each road its family, and those that read the couple shown or the command
// states its FamilyView too; the menu items (menus.h), whose items that repeat a button start the
// same road, and the key table's rows (NavigationKeyRow::run in navigationkeys.h) hand the same
// two. The tool tips and the hover prompts change the window's own buttons and prompt line, so
// they are handed the window itself. Save and Exit are the File menu's (filemenu.h); Delete, with
// its question and the choice of the next person, is deleteperson.h.

#include "database/openfamily.h"
#include "mainwindow/familyview.h"

class MainWindow;

// Connects the buttons' clicks and hovers and gives them their design tool
// tips. Run once by the window.
void AttachCommandBar(MainWindow& w);

// ---- Clicks: each starts its road on the family the window hands, with the
// window's view of it (the couple shown, the command states) ------------------
void StartAddingPerson(OpenFamily& family, FamilyView& view);
void EditShownMarriage(OpenFamily& family, FamilyView& view);
void ChoosePersonFromList(OpenFamily& family);
void StartConnectingPerson(OpenFamily& family, FamilyView& view);
void DisconnectSelectedPerson(OpenFamily& family, FamilyView& view);
// The Family menu's re-arranging, for the couple shown.
void RearrangeShownFamily(OpenFamily& family, FamilyView& view);
void ChooseReport(OpenFamily& family, FamilyView& view);
void UndoLastChange(OpenFamily& family, FamilyView& view);

// The action buttons' tool tips for the family's selected person, with the
// couple and the tip the window's view shows.
void SetCommandBarToolTips(MainWindow& window);

// ---- Hovers: y is the pointer's height in the button, in twips -------------
void ShowAddPersonHint(MainWindow& window, double y);
void ShowEditMarriageHint(MainWindow& window, double y);
void ShowPartnersMarriedHint(MainWindow& window, double y);
void ShowChoosePersonHint(MainWindow& window, double y);
void ShowConnectHint(MainWindow& window, double y);
void ShowDisconnectHint(MainWindow& window, double y);
void ShowDeleteHint(MainWindow& window, double y);
void ShowPrintHint(MainWindow& window, double y);
void ShowQuitHint(MainWindow& window, double y);
