#pragma once
// The little state that is the whole program's rather than someone's: two
// settings, the folders of the run and the finder's last search, each with
// who sets it and who clears it. The open family is not here: the main
// window owns it (OpenFamily, openfamily.h) and hands it to the windows and
// roads; the couple the main window shows is the family view's
// (showncouple.h), and each road keeps its own Road (editing/road.h). A
// window's own state is the window's. The items are grouped in the structs below, each
// member carrying its start value, and held in one object, programState;
// each keeps its established name as a reference into it.
// ResetProgramState() puts the whole object back to its start values (each
// test begins with it). The seams between the rooms and the system that are
// also one per process (installed services, the main window, the kept person
// editor, ...) are listed with who sets and clears each in
// docs/architecture.md, "Program-wide state outside vars.h".

#include <array>

#include <QString>
#include <QStringList>

#include "database/names.h"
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
    QString AppDataPath;  // the user's application-data folder
    QString AppPath;      // the program's own data files
    // The working folder this run made for itself (ends with "/"; empty until
    // the splash made it). Only this folder is removed at exit, whatever
    // folder the open family works in by then.
    QString RunFolder;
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
    RecordState records;
    FolderState folders;
    SearchState search;
};

extern ProgramState programState;

// ---- The established names --------------------------------------------------

inline auto& UCaseFamname = programState.records.UCaseFamname;
inline auto& QuickKeyTexts = programState.records.QuickKeyTexts;

inline auto& AppDataPath = programState.folders.AppDataPath;
inline auto& AppPath = programState.folders.AppPath;
inline auto& RunFolder = programState.folders.RunFolder;

inline auto& FinderSearch = programState.search.FinderSearch;

// Puts every piece of program-wide state back to its start value. State
// that other modules keep (the message table, the measurer, the hooks) is
// theirs to reset.
void ResetProgramState();
