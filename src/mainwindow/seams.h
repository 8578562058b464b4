#pragma once
// The windows that are reached from the main window or from another window
// but are not built yet, in one place. Each seam holds the entry point its
// window will have; a window that is built is called directly through its
// subsystem's header and its seam is removed here. An empty seam opens
// nothing (the README lists those windows); tests fill a seam to see that it
// is reached, and the test reset empties every seam.

#include <functional>

#include <QString>
#include <QStringList>

struct Seams {
    // Person editing and selection
    std::function<void()> ShowMarriageInput;    // frmMarriageInput, modal
    std::function<void(int)> ShowSelectPerson;  // frmSelectPerson_SetVar(person), then the picker
    std::function<void()> ShowSelectOther;      // frmSelectOther, modal, listing what the Pick flag set asks
    std::function<void(const QString&)> ShowFindPerson;  // frmFindPerson with this prompt (Label2), modal
    // Relationship dialogs
    std::function<void()> ShowConnectAs;     // frmConnectAs, modal, in adding or connecting mode
    std::function<void()> ShowDisconnectAs;  // frmDisconnectAs, modal
    std::function<void()> ShowConnectParent;  // frmConnectParent, modal (its question is filled)
    std::function<void()> ShowUnrelated;      // frmUnrelated, modal
    std::function<void()> ShowAddParent;      // frmAddParent, modal, for the role flag set
    std::function<void()> ShowAddChild;       // frmAddChild, modal
    // frmListSequence, modal: caption, the rows of SBList1 and the question Label1.
    std::function<void(const QString&, const QStringList&, const QString&)> ShowListSequence;
    // Start-up, options and support
    std::function<void()> ShowStartMenu;  // frmStartMenu, modal
    std::function<void()> ShowBackup;     // frmBackup, modal
    std::function<void()> ShowOptions;    // frmConfigure, modal
    // Print preview and report settings
    std::function<void()> ShowPrintWhat;     // frmPrintWhat, modal
    std::function<void()> ShowPrintPreview;  // frmPrintPreview, modal, for the report in PrintType
    std::function<void()> ShowPrinterSet;    // frmPrinterSet, modal
    // GEDCOM import and export
    std::function<void(const QString&)> ShowGEDCOMImport;  // frmGEDCOM_SetVars(path), then frmGEDCOM
    std::function<void()> ShowExport;                      // frmExport, modal
};

Seams& seams();
// Empties every seam.
void resetSeams();
// True when no seam is filled (what the test reset leaves).
bool seamsEmpty();

// Calls a seam when it is filled; an empty seam does nothing.
template <class F, class... Args>
void callSeam(const F& seam, Args&&... args) {
    if (seam) seam(std::forward<Args>(args)...);
}
