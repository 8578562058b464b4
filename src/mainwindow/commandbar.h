#pragma once
// The main window's command bar: what each button does when pressed, the
// tool tips of the action buttons for the selected person, and the prompts
// written while the mouse is over a button. Save and Exit are the File
// menu's (filemenu.h); Delete is deleting a person (deleteperson.h).
//
// - commandbar: the command bar's roads (StartAddingPerson, EditShownMarriage, ChoosePersonFromList,
//   StartConnectingPerson, DisconnectSelectedPerson, ChooseReport, UndoLastChange), each button
//   connected straight to its road, and the tool tips and hover prompts. The window hands each road
//   its family, and those that read the couple shown or the command states its FamilyView too
//   (StartAddingPerson(family, view)); the menu items hand the same two. The tool tips and the hover
//   prompts, which change the window's own buttons and prompt line, are handed the window
//   (SetCommandBarToolTips(window), ShowDeleteHint(window, y)), as the key table's rows are
//   (NavigationKeyRow::run(window), which hands a road the window's family and view). deleteperson:
//   Delete (the Warning question, marking the record deleted, taking the person out of the parents'
//   family, the forced choice of the next person). menus: the Edit, Person, Family, Tools, Options
//   and Help menus (MainWindow::buildCommandMenus); an item that repeats a button connects to the
//   button's road, and the window's own commands are its private slots (findOrphans, showWebPages,
//   showOptions, showContextHelp, showHelpContents, showTechnicalInfo, showAbout).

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
