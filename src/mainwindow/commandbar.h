#pragma once
// The main window's command bar: what each button does when pressed, the
// tool tips of the action buttons for the selected person, and the prompts
// written while the mouse is over a button. Save and Exit are the File
// menu's (filemenu.h); Delete is deleting a person (deleteperson.h).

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
