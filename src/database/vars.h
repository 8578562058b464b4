#pragma once
// The program-wide state shared by the windows: the selected person's display
// copy, the family's counts and marriage table, and folders. The couple the
// main window shows and the selected person's partners are the family
// view's (showncouple.h, connect.h); each road keeps its own Road (road.h).
// Everything the program keeps between one window and the next is listed
// here, each item with who sets it and who clears it; a window's own state
// is the window's. It is grouped in the structs below, each member carrying
// its start value, and held in one object, programState. Every piece keeps
// its established name as a reference into that object, so code reads and
// writes `Saved` or `MarIdx[k]` by name; ResetProgramState() puts the whole
// object back to its start values (each test begins with it).
//
// Person and marriage numbers are 16-bit on disk; in memory they are int.

#include <array>

#include <QString>
#include <QStringList>

#include "database/names.h"
#include "database/openfamily.h"
#include "database/personsearch.h"
#include "database/records.h"

// Line break joining the lines of a message.
inline const QString NL = QStringLiteral("\r\n");

// The three lines of ParentPartnerQuestion's question, as
// BuildOtherParentPrompt words them for the window.
struct ConnectParentLabels {
    QString top;
    QString middle;
    QString question;
};

// ---- Settings ----------------------------------------------------------------
struct RecordState {
    // "Auto uppercase family names": read from the settings at start-up and
    // by the family loader, set by the options dialog.
    bool UCaseFamname = false;
    // Quick-recall texts of the keys F3..F12 (index 3..12 used): read from
    // the settings and set by the options dialog.
    std::array<QString, 13> QuickKeyTexts;
};

// ---- Folders and files ----------------------------------------------------
// Folder paths end with "/". Set once at start-up (the splash and the start
// module) and kept for the run.
struct FolderState {
    QString AppDataPath;      // the user's application-data folder
    QString AppPath;          // the program's own data files
    // The working folder this run made for itself (ends with "/"; empty until
    // the splash made it). Only this folder is removed at exit, whatever
    // DataPath holds by then.
    QString RunFolder;
};

// ---- Run state --------------------------------------------------------------
struct RunState {
    // Stop the road under way: set by the Cancel of the picker, the
    // relationship chooser and the position list; read by the picker while
    // it lists the persons who may be connected; cleared by each of them and
    // by the main window's Connect when they start. Printing has a cancel of
    // its own (the preview's PreviewVars::CancelRequested).
    bool CancelFlag = false;
};

// ---- Finding a person -------------------------------------------------------
// The finder's last search: its "Precise Search" box (set at each click) and
// the texts it handed to the person list picker (set at each hand-over). Set
// only by the finder, never cleared, so the picker's view and edit openings
// keep listing the persons who match it, and the box keeps its tick from one
// opening of the finder to the next.
struct SearchState {
    PersonSearch FinderSearch;
};

struct ProgramState {
    OpenFamily family;
    RecordState records;
    FolderState folders;
    RunState run;
    SearchState search;
};

extern ProgramState programState;

// ---- The established names --------------------------------------------------

inline OpenFamily& ProgramFamily() {
    return programState.family;
}
[[deprecated("hand the family")]] inline auto& SelectedRec = programState.family.selected;
[[deprecated("hand the family")]] inline auto& Config = programState.family.config;
[[deprecated("hand the family")]] inline auto& MarIdx = programState.family.marriages;
inline auto& UCaseFamname = programState.records.UCaseFamname;
[[deprecated("hand the family")]] inline auto& Saved = programState.family.saved;
[[deprecated("hand the family")]] inline auto& DeletedCount = programState.family.deletedCount;
inline auto& QuickKeyTexts = programState.records.QuickKeyTexts;

inline auto& AppDataPath = programState.folders.AppDataPath;
[[deprecated("hand the family")]] inline auto& DataPath = programState.family.folder;
inline auto& AppPath = programState.folders.AppPath;
[[deprecated("hand the family")]] inline auto& CurrentFilePath = programState.family.filePath;
inline auto& RunFolder = programState.folders.RunFolder;
[[deprecated("hand the family")]] inline auto& WorkingFilesDamage = programState.family.workingFilesDamage;

inline auto& CancelFlag = programState.run.CancelFlag;

inline auto& FinderSearch = programState.search.FinderSearch;

// ---- Numbers read from the family's files ---------------------------------
// A damaged file may hold any number; these keep every lookup inside the
// records and the marriage table.
[[deprecated("hand the family")]] bool IsPersonNumber(int p);    // names a person record of the family
[[deprecated("hand the family")]] bool IsMarriageNumber(int m);  // names a row of the marriage table in use
[[deprecated("hand the family")]] int LastMarriageRecord();      // the last row in use, within the table

// Puts every piece of program-wide state back to its start value. State
// that other modules keep (the message table, the measurer, the hooks) is
// theirs to reset.
void ResetProgramState();
