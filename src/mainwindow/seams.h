#pragma once
// The windows that are reached from the main window or from another window
// but are not built yet, in one place. Each seam holds the entry point its
// window will have; a window that is built is called directly through its
// subsystem's header and its seam is removed here. An empty seam opens
// nothing (the README lists those windows); tests fill a seam to see that it
// is reached, and the test reset empties every seam.

#include <functional>

#include <QString>

class QWidget;

struct Seams {
    // Person editing and selection
    std::function<void()> PrepareAddPerson;                // the editor for a new person (the first one)
    std::function<void()> ShowPersonInEditor;              // the editor on the selected person, modal
    std::function<void(const QString&)> SetEditorCaption;  // caption of the person editor
    std::function<void()> ShowMarriageInput;               // frmMarriageInput, modal
    // The person editor, hidden while the picker is open, closed without saving.
    std::function<void()> CloseEditor;
    // Relationship dialogs
    std::function<void()> ShowConnectAs;      // frmConnectAs, modal, in adding or connecting mode
    std::function<void()> ShowConnectParent;  // frmConnectParent, modal (its question is filled)
    // ConnectPerson(person, the picker window that chose the person)
    std::function<void(int, QWidget*)> ConnectPerson;
    // Start-up, options and support
    std::function<void()> ShowStartMenu;  // frmStartMenu, modal
    std::function<void()> ShowBackup;     // frmBackup, modal
    std::function<void()> ShowOptions;    // frmConfigure, modal
    std::function<void()> ShowEmail;      // frmEmail, modal
    std::function<void()> ShowAbout;      // frmAbout, modal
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
