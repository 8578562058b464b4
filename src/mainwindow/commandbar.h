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
void SetCommandBarToolTips(const OpenFamily& family, const FamilyView& view);

// ---- Hovers: y is the pointer's height in the button, in twips -------------
void ShowAddPersonHint(const OpenFamily& family, double y);
void ShowEditMarriageHint(const OpenFamily& family, const FamilyView& view, double y);
void ShowPartnersMarriedHint(const OpenFamily& family, const FamilyView& view, double y);
void ShowChoosePersonHint(const OpenFamily& family, double y);
void ShowConnectHint(const OpenFamily& family, double y);
void ShowDisconnectHint(const OpenFamily& family, double y);
void ShowDeleteHint(const OpenFamily& family, const FamilyView& view, double y);
void ShowPrintHint(const OpenFamily& family, double y);
void ShowQuitHint(const OpenFamily& family, double y);
