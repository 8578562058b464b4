#pragma once
// The program-wide state shared by the windows: record buffers, the marriage
// table, folders, the mode flags and the selected person's relatives. It all
// lives here, under its established names, and ResetProgramState() puts every
// piece back to its start value (each test begins with it).
//
// Person and marriage numbers are 16-bit on disk; in memory they are int.

#include <array>

#include <QString>
#include <QStringList>

#include "database/names.h"
#include "database/records.h"

// Line break joining the lines of a message.
inline const QString NL = QStringLiteral("\r\n");

// ---- Record buffers -------------------------------------------------------
extern PersonRecord EditRec;      // the person being added or edited
extern PersonRecord PersonRec;    // the general read buffer
extern PersonRecord SelectedRec;  // the person in the centre of the main window
extern MarriageRecord MarriageRec;
extern MarriageDetailRecord MarriageDetailRec;
extern NoteRecord NoteRec;
extern ConfigRecord Config;

// The marriage table: row k holds marriage record k (row 0 unused).
extern std::array<MarriageRecord, limits::MaxMarriages + 1> MarIdx;

extern QString NotesText;   // notes of the person being edited, saved or printed
extern bool NotesChanged;   // the editor changed the notes
extern int PersonRecNum;    // record read by ReadEditedPerson, written by SaveEditedPerson
extern bool UCaseFamname;   // "Auto uppercase family names"
extern bool Saved;          // the family file holds every change
extern bool DataChanged;    // the open editor holds unsaved input
extern bool CancelRefused;  // the user refused the open editor's cancel question
extern int DeletedCount;    // deleted person records of the open family
// Quick-recall texts of the keys F3..F12 (index 3..12 used).
extern std::array<QString, 13> QuickKeyTexts;

// ---- Folders and files ----------------------------------------------------
// Folder paths end with "/".
extern QString AppDataPath;      // the user's application-data folder
extern QString DataPath;         // this run's working folder
extern QString AppPath;          // the program's own data files
extern QString WindowsPath;      // holds TVQ.ini
extern QString CurrentFilePath;  // the open family file (empty: none yet)

// ---- Run state --------------------------------------------------------------
extern bool StartingUp;  // the splash has not yet handed over to the main window
extern bool CancelFlag;  // stop the running operation
extern int PrintType;    // report 1..8, 0 = none
extern bool SaveFailed;  // failure flag of the family-file save and load steps

// ---- Modes of the add, connect and edit dialogs ---------------------------
extern bool AddingPerson;
extern bool ConnectingPerson;
extern bool EditingPerson;
extern bool EditingMarriage;
extern bool AsFather;
extern bool AsMother;
extern bool AsSibling;
extern bool AsPartner;
extern bool AsChild;
extern bool AsUnrelated;
extern bool AddChildMode;
extern bool AddChildToCouple;
extern bool InsertPartnerMode;
extern int InsertPosition;  // 0-based slot of an insertion
extern int PickChild;       // child chosen for a connection (0 = none)

// ---- The selected person's relatives --------------------------------------
// PartnerList row k (1..20): [k][1] partner, [k][2] Divorced, [k][3] NotMarried.
extern std::array<std::array<int, 21>, 21> PartnerList;
extern std::array<QString, 21> MarriageDates;  // MarriedDate of PartnerList row k
extern std::array<int, 21> SpouseList;         // marriage of PartnerList row k
extern std::array<int, 41> ChildList;          // children of one couple, 0..ChildCount-1
extern int ChildCount;
extern std::array<int, 41> SiblingList;     // slot 0 the selected person
extern std::array<int, 4> GrandparentList;  // FF, FM, MF, MM
extern int ParentsFamily;
extern int CurrentMarriage;
extern int CouplePartner;
extern int PartnerIndex;
extern QString PartnerName;
extern int ChildPageOffset;  // index in ChildList of the child in butChild(0)

// ---- Relationship changes ------------------------------------------------
// A partner is being disconnected and replaced by an "Unknown" person.
extern bool DisconnectingPartner;
// The last "Unknown" person made, so that the editor's Cancel can take it away.
extern int AddedPartner;
// The answer to the last relationship question or refusal box.
extern int MsgAnswer;
// The three questions of frmConnectParent; BuildOtherParentPrompt fills them
// and the window shows them. Like the window's labels, they keep their texts
// until the next fill.
struct ConnectParentLabels {
    QString Label1;
    QString Label2;
    QString Label3;
};
extern ConnectParentLabels frmConnectParentLabels;

// ---- Screen ---------------------------------------------------------------
extern double ScreenScale;  // screen width in twips / 12000
extern bool SmallScreen;    // ScreenScale below 1

// ---- Family file save and load -------------------------------------------
// Header values of the last save, kept between saves of a run.
extern double SaveStamp;  // yyyymmddhhnnss of the save
extern qint16 DiskNo;
extern qint16 MoreDisks;

// ---- Program entry ----------------------------------------------------------
// The help file in the program folder (helpFilePath); the help service opens
// it by context.
extern QString HelpFilePath;

// ---- Dates ----------------------------------------------------------------
class DateBoxes;
// The open person editor's and marriage editor's date boxes (nullptr: none open).
extern DateBoxes* PersonDateBoxes;
extern DateBoxes* MarriageDateBoxes;

// ---- Start-up -------------------------------------------------------------
// The working folder this run made for itself (ends with "/"; empty until
// the splash made it). Only this folder is removed at exit, whatever
// DataPath holds by then.
extern QString RunFolder;

// ---- Family view ----------------------------------------------------------
// Fill colours of the grandparent (1) and parent (2) boxes, set by the colour scheme.
extern int BoxColour1;
extern int BoxColour2;
// Tip texts of the filled boxes; an empty slot keeps its previous text.
extern std::array<QString, 4> GrandparentTips;
extern std::array<QString, 2> ParentTips;
extern std::array<QString, 4> ChildTips;
extern FixedText<80> SelectedNameText;   // the selected person's tip text
extern FixedText<25> SelectedDatesText;  // the selected person's date line
extern QString PartnerDatesText;         // the shown partner's date line

// ---- Moving through the tree ----------------------------------------------
// The selected person's number as the pop-up choice leaves it: a blank
// before a positive number, in 5 characters.
extern FixedText<5> SelectedNumText;

// ---- Numbers read from the family's files ---------------------------------
// A damaged file may hold any number; these keep every lookup inside the
// records and the marriage table.
bool IsPersonNumber(int p);    // names a person record of the family
bool IsMarriageNumber(int m);  // names a row of the marriage table in use
int LastMarriageRecord();      // the last row in use, within the table

// Puts every piece of program-wide state back to its start value.
void ResetProgramState();
