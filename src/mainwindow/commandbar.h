#pragma once
// The main window's command bar: what each button does when pressed, the
// tool tips of the action buttons for the selected person, and the prompts
// written while the mouse is over a button. Save and Exit are the File
// menu's (filemenu.h); Delete is deleting a person (deleteperson.h).

class MainWindow;

// Connects the buttons' clicks and hovers and gives them their design tool
// tips. Run once by the window.
void AttachCommandBar(MainWindow& w);

// ---- Clicks ----------------------------------------------------------------
void StartAddingPerson();
void EditShownMarriage();
void ChoosePersonFromList();
void StartConnectingPerson();
void DisconnectSelectedPerson();
// The Family menu's re-arranging, for the couple shown.
void RearrangeShownFamily();
void ChooseReport();
void UndoLastChange();

// The action buttons' tool tips for the selected person.
void SetCommandBarToolTips();

// ---- Hovers: y is the pointer's height in the button, in twips -------------
void ShowAddPersonHint(double y);
void ShowEditMarriageHint(double y);
void ShowPartnersMarriedHint(double y);
void ShowChoosePersonHint(double y);
void ShowConnectHint(double y);
void ShowDisconnectHint(double y);
void ShowDeleteHint(double y);
void ShowPrintHint(double y);
void ShowQuitHint(double y);
