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

// The main window's copy of the selected person, as the family view shows
// it: the family name may be in capitals ("Auto uppercase family names") and
// a blank birth date reads "? ??? ????". It is made from a record but never
// turns back into one, so no record writer takes it; a road that changes the
// selected person writes StoredPerson(SelectedRec.PerNum) with the change.
struct SelectedPerson : PersonFields {
    SelectedPerson() = default;
    SelectedPerson(const PersonRecord& shown) : PersonFields(shown) {}  // NOLINT: shown as read
};

// ---- The family in memory ----------------------------------------------------
struct RecordState {
    // The person in the centre of the main window, as shown: set by the
    // family view's redraw and by every road that selects another person;
    // put back by a failed road's guard; never written to a file.
    SelectedPerson SelectedRec;
    // The counts and the current person of the open family: read with the
    // working files, changed by every writer that adds a person or a
    // marriage and by each selection; put back by a failed road's guard.
    ConfigRecord Config;

    // The marriage table: row k holds marriage record k (row 0 unused).
    // Loaded with the family. The marriage writers write the files only: a
    // road changes a row here and then writes that row. Put back by a failed
    // road's guard and by undo.
    std::array<MarriageRecord, limits::MaxMarriages + 1> MarIdx{};

    // "Auto uppercase family names": read from the settings at start-up and
    // by the family loader, set by the options dialog.
    bool UCaseFamname = false;
    // The family file holds every change: cleared by every writing road and
    // the GEDCOM import, set by the family-file save and load (and put back
    // by a failed road's guard and by undo).
    bool Saved = true;
    // Deleted person records of the open family: counted by the loader,
    // raised by delete and by retiring an added person, put back by a failed
    // road's guard.
    int DeletedCount = 0;
    // Quick-recall texts of the keys F3..F12 (index 3..12 used): read from
    // the settings and set by the options dialog.
    std::array<QString, 13> QuickKeyTexts;
};

// ---- Folders and files ----------------------------------------------------
// Folder paths end with "/". Set once at start-up (the splash and the start
// module) and kept for the run; CurrentFilePath changes with each family
// file opened or saved under a new name.
struct FolderState {
    QString AppDataPath;      // the user's application-data folder
    QString DataPath;         // this run's working folder
    QString AppPath;          // the program's own data files
    QString CurrentFilePath;  // the open family file (empty: none yet)
    // The working folder this run made for itself (ends with "/"; empty until
    // the splash made it). Only this folder is removed at exit, whatever
    // DataPath holds by then.
    QString RunFolder;
    // Why the working files of DataPath may be neither the family before a
    // change nor after it (a put-back that failed), in the words of the
    // message that said so; empty while they are whole. Set by a road's
    // guard and an undo restore whose put-back failed; cleared when a family
    // file, a new family or an undo set replaces the working files whole.
    // While it is set, no family file is written from them.
    QString WorkingFilesDamage;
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
    RecordState records;
    FolderState folders;
    RunState run;
    SearchState search;
};

extern ProgramState programState;

// ---- The established names --------------------------------------------------

inline auto& SelectedRec = programState.records.SelectedRec;
inline auto& Config = programState.records.Config;
inline auto& MarIdx = programState.records.MarIdx;
inline auto& UCaseFamname = programState.records.UCaseFamname;
inline auto& Saved = programState.records.Saved;
inline auto& DeletedCount = programState.records.DeletedCount;
inline auto& QuickKeyTexts = programState.records.QuickKeyTexts;

inline auto& AppDataPath = programState.folders.AppDataPath;
inline auto& DataPath = programState.folders.DataPath;
inline auto& AppPath = programState.folders.AppPath;
inline auto& CurrentFilePath = programState.folders.CurrentFilePath;
inline auto& RunFolder = programState.folders.RunFolder;
inline auto& WorkingFilesDamage = programState.folders.WorkingFilesDamage;

inline auto& CancelFlag = programState.run.CancelFlag;

inline auto& FinderSearch = programState.search.FinderSearch;

// ---- Numbers read from the family's files ---------------------------------
// A damaged file may hold any number; these keep every lookup inside the
// records and the marriage table.
bool IsPersonNumber(int p);    // names a person record of the family
bool IsMarriageNumber(int m);  // names a row of the marriage table in use
int LastMarriageRecord();      // the last row in use, within the table

// Puts every piece of program-wide state back to its start value. State
// that other modules keep (the message table, the measurer, the hooks) is
// theirs to reset.
void ResetProgramState();
