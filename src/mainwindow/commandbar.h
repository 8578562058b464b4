#pragma once
// The main window's command bar: what each button does when pressed, the
// tool tips of the action buttons for the selected person, and the prompts
// written while the mouse is over a button. Save and Exit are the File
// menu's (filemenu.h); Delete belongs to deleting a person.
//
// The dialogs the buttons open arrive with later work; each is a hook that
// stays empty until its window exists, and an empty hook opens nothing. The
// mode flags and checks around a dialog run all the same.

#include <functional>

class frmFamtree;

struct CommandBarServices {
    std::function<void()> prepareAddPerson;     // PrepareAddPerson: the editor for the first person
    std::function<void()> showConnectAs;        // frmConnectAs, modal, in adding or connecting mode
    std::function<void()> showDisconnectAs;     // frmDisconnectAs, modal
    std::function<void()> showMarriageInput;    // frmMarriageInput, modal
    std::function<void(int)> showSelectPerson;  // frmSelectPerson_SetVar(person), then frmSelectPerson
    std::function<void()> showPrintWhat;        // frmPrintWhat, modal
    // Stands in for asking the system for its default printer (tests).
    std::function<bool()> printerInstalled;
};
CommandBarServices& commandBarServices();
void resetCommandBarServices();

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

// True when the system names a default printer.
bool frmFamtree_PrinterInstalled();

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
