#pragma once
// The main window's command bar: what each button does when pressed, the
// tool tips of the action buttons for the selected person, and the prompts
// written while the mouse is over a button. Save and Exit are the File
// menu's (filemenu.h); Delete is deleting a person (deleteperson.h).

class frmFamtree;

// Connects the buttons' clicks and hovers and gives them their design tool
// tips. Run once by the window.
void AttachCommandBar(frmFamtree& w);

// ---- Clicks ----------------------------------------------------------------
void frmFamtree_butAddPerson_Click();
void frmFamtree_butEditMarr_Click();
void frmFamtree_butPartnersMarried_Click();
void frmFamtree_butSelect_Click();
void frmFamtree_butConnect_Click();
void frmFamtree_butDisconnect_Click();
void frmFamtree_butPrint_Click();
void frmFamtree_butUndo_Click();

// The action buttons' tool tips for the selected person.
void SetCommandBarToolTips();

// ---- Hovers: y is the pointer's height in the button, in twips -------------
void frmFamtree_butAddPerson_MouseMove(double y);
void frmFamtree_butEditMarr_MouseMove(double y);
void frmFamtree_butPartnersMarried_MouseMove(double y);
void frmFamtree_butSelect_MouseMove(double y);
void frmFamtree_butConnect_MouseMove(double y);
void frmFamtree_butDisconnect_MouseMove(double y);
void frmFamtree_butDelete_MouseMove(double y);
void frmFamtree_butPrint_MouseMove(double y);
void frmFamtree_butQuit_MouseMove(double y);
