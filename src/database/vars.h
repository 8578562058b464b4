#pragma once
// The program-wide state shared by the windows: record buffers, the marriage
// table, folders, the mode flags and the selected person's relatives. It is
// grouped in the structs below, each member carrying its start value, and
// held in one object, programState. Every piece keeps its established name
// as a reference into that object, so code reads and writes `Saved` or
// `MarIdx[k]` by name; ResetProgramState() puts the whole object
// back to its start values (each test begins with it).
//
// Person and marriage numbers are 16-bit on disk; in memory they are int.

#include <array>

#include <QString>
#include <QStringList>

#include "database/names.h"
#include "database/records.h"

// Line break joining the lines of a message.
inline const QString NL = QStringLiteral("\r\n");

class DateBoxes;

// The three questions of frmConnectParent; BuildOtherParentPrompt fills them
// and the window shows them. Like the window's labels, they keep their texts
// until the next fill.
struct ConnectParentLabels {
    QString Label1;
    QString Label2;
    QString Label3;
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

// ---- Record buffers -------------------------------------------------------
struct RecordState {
    PersonRecord EditRec;        // the person being added or edited
    SelectedPerson SelectedRec;  // the person in the centre of the main window, as shown
    MarriageRecord MarriageRec;
    MarriageDetailRecord MarriageDetailRec;
    NoteRecord NoteRec;
    ConfigRecord Config;

    // The marriage table: row k holds marriage record k (row 0 unused).
    std::array<MarriageRecord, limits::MaxMarriages + 1> MarIdx{};

    QString NotesText;          // notes of the person being edited, saved or printed
    bool NotesChanged = false;  // the editor changed the notes
    bool UCaseFamname = false;  // "Auto uppercase family names"
    bool Saved = true;          // the family file holds every change
    bool DataChanged = false;   // the open editor holds unsaved input
    int DeletedCount = 0;       // deleted person records of the open family
    // Quick-recall texts of the keys F3..F12 (index 3..12 used).
    std::array<QString, 13> QuickKeyTexts;
};

// ---- Folders and files ----------------------------------------------------
// Folder paths end with "/".
struct FolderState {
    QString AppDataPath;      // the user's application-data folder
    QString DataPath;         // this run's working folder
    QString AppPath;          // the program's own data files
    QString WindowsPath;      // holds TVQ.ini
    QString CurrentFilePath;  // the open family file (empty: none yet)
    // The working folder this run made for itself (ends with "/"; empty until
    // the splash made it). Only this folder is removed at exit, whatever
    // DataPath holds by then.
    QString RunFolder;
    // The help file in the program folder (helpFilePath); the help service
    // opens it by context.
    QString HelpFilePath;
};

// ---- Run state --------------------------------------------------------------
struct RunState {
    bool StartingUp = false;  // the splash has not yet handed over to the main window
    bool CancelFlag = false;  // stop the running operation
    int PrintType = 0;        // report 1..8, 0 = none
    bool SaveFailed = false;  // failure flag of the family-file save and load steps
    // Header values of the last family-file save, kept between saves of a run.
    double SaveStamp = 0;  // yyyymmddhhnnss of the save
    qint16 DiskNo = 0;
    qint16 MoreDisks = 0;
};

// ---- Modes of the add, connect and edit dialogs ---------------------------
struct ModeState {
    bool AddingPerson = false;
    bool ConnectingPerson = false;
    bool EditingPerson = false;
    bool EditingMarriage = false;
    bool AsFather = false;
    bool AsMother = false;
    bool AsSibling = false;
    bool AsPartner = false;
    bool AsChild = false;
    bool AsUnrelated = false;
    bool AddChildMode = false;
    bool AddChildToCouple = false;
    bool InsertPartnerMode = false;
    int InsertPosition = 0;  // 0-based slot of an insertion
    int PickChild = 0;       // child chosen for a connection (0 = none)
    // The other parent of a new child is the partner shown on the main window.
    bool AddChildYes = false;
    // The parent saved first while both parents are added (0 = none); only the
    // road that set it may take it back.
    int FirstParentAdded = 0;
    // The other parent picked in the relative chooser.
    int OtherParent = 0;
    // What the relative chooser lists; set one at a time by its opener.
    bool PickParent = false;
    bool PickSibling = false;
    bool PickPartner = false;
    bool PickMoreKids = false;
    bool PickOtherParent = false;
    // The person editor saves for a browse or relative button: the editor stays open.
    bool SaveOnBrowse = false;
    // The user confirmed cancelling an edit that held changes.
    bool CancelRefused = false;

    // A partner is being disconnected and replaced by an "Unknown" person.
    bool DisconnectingPartner = false;
    // The last "Unknown" person made, so that the editor's Cancel can take it away.
    int AddedPartner = 0;
    // The record, older than the road, that the last "Unknown" partner
    // completed as the selected person's partner; 0 when the partnership got
    // a record of its own. Taking the partner back clears only that side of it.
    int AddedPartnerCompleted = 0;
    // The answer to the last relationship question or refusal box.
    int MsgAnswer = 0;
    ConnectParentLabels frmConnectParentLabels;
};

// ---- Finding a person -------------------------------------------------------
// The finder's texts as it hands them to the person list picker, and its
// "Precise Search" box; all three keep their values from one opening to the next.
struct SearchState {
    QString SearchFamilyName;
    QString SearchGivenNames;
    bool PreciseSearch = false;
};

// ---- The selected person's relatives --------------------------------------
struct RelativeState {
    // PartnerList row k (1..20): [k][1] partner, [k][2] Divorced, [k][3] NotMarried.
    std::array<std::array<int, 21>, 21> PartnerList{};
    std::array<QString, 21> MarriageDates;  // MarriedDate of PartnerList row k
    std::array<int, 21> SpouseList{};       // marriage of PartnerList row k
    std::array<int, 41> ChildList{};        // children of one couple, 0..ChildCount-1
    int ChildCount = 0;
    std::array<int, 41> SiblingList{};     // slot 0 the selected person
    std::array<int, 4> GrandparentList{};  // FF, FM, MF, MM
    int ParentsFamily = 0;
    int CurrentMarriage = 0;
    int CouplePartner = 0;
    int PartnerIndex = 1;
    QString PartnerName;
    int ChildPageOffset = 0;  // index in ChildList of the child in butChild(0)
};

// ---- Screen and the family view -------------------------------------------
struct ViewState {
    double ScreenScale = 1.0;  // screen width in twips / 12000
    bool SmallScreen = false;  // ScreenScale below 1

    // Fill colours of the grandparent (1) and parent (2) boxes, set by the colour scheme.
    int BoxColour1 = 0xC0FFFF;
    int BoxColour2 = 0xC0FFC0;
    // Tip texts of the filled boxes; an empty slot keeps its previous text.
    std::array<QString, 4> GrandparentTips;
    std::array<QString, 2> ParentTips;
    std::array<QString, 4> ChildTips;
    FixedText<80> SelectedNameText;   // the selected person's tip text
    FixedText<25> SelectedDatesText;  // the selected person's date line
    QString PartnerDatesText;         // the shown partner's date line
    // The selected person's number as the pop-up choice leaves it: a blank
    // before a positive number, in 5 characters.
    FixedText<5> SelectedNumText;

    // The open person editor's and marriage editor's date boxes (nullptr: none open).
    DateBoxes* PersonDateBoxes = nullptr;
    DateBoxes* MarriageDateBoxes = nullptr;
};

struct ProgramState {
    RecordState records;
    FolderState folders;
    RunState run;
    ModeState modes;
    SearchState search;
    RelativeState relatives;
    ViewState view;
};

extern ProgramState programState;

// ---- The established names --------------------------------------------------
inline auto& EditRec = programState.records.EditRec;
inline auto& SelectedRec = programState.records.SelectedRec;
inline auto& MarriageRec = programState.records.MarriageRec;
inline auto& MarriageDetailRec = programState.records.MarriageDetailRec;
inline auto& NoteRec = programState.records.NoteRec;
inline auto& Config = programState.records.Config;
inline auto& MarIdx = programState.records.MarIdx;
inline auto& NotesText = programState.records.NotesText;
inline auto& NotesChanged = programState.records.NotesChanged;
inline auto& UCaseFamname = programState.records.UCaseFamname;
inline auto& Saved = programState.records.Saved;
inline auto& DataChanged = programState.records.DataChanged;
inline auto& DeletedCount = programState.records.DeletedCount;
inline auto& QuickKeyTexts = programState.records.QuickKeyTexts;

inline auto& AppDataPath = programState.folders.AppDataPath;
inline auto& DataPath = programState.folders.DataPath;
inline auto& AppPath = programState.folders.AppPath;
inline auto& WindowsPath = programState.folders.WindowsPath;
inline auto& CurrentFilePath = programState.folders.CurrentFilePath;
inline auto& RunFolder = programState.folders.RunFolder;
inline auto& HelpFilePath = programState.folders.HelpFilePath;

inline auto& StartingUp = programState.run.StartingUp;
inline auto& CancelFlag = programState.run.CancelFlag;
inline auto& PrintType = programState.run.PrintType;
inline auto& SaveFailed = programState.run.SaveFailed;
inline auto& SaveStamp = programState.run.SaveStamp;
inline auto& DiskNo = programState.run.DiskNo;
inline auto& MoreDisks = programState.run.MoreDisks;

inline auto& AddingPerson = programState.modes.AddingPerson;
inline auto& ConnectingPerson = programState.modes.ConnectingPerson;
inline auto& EditingPerson = programState.modes.EditingPerson;
inline auto& EditingMarriage = programState.modes.EditingMarriage;
inline auto& AsFather = programState.modes.AsFather;
inline auto& AsMother = programState.modes.AsMother;
inline auto& AsSibling = programState.modes.AsSibling;
inline auto& AsPartner = programState.modes.AsPartner;
inline auto& AsChild = programState.modes.AsChild;
inline auto& AsUnrelated = programState.modes.AsUnrelated;
inline auto& AddChildMode = programState.modes.AddChildMode;
inline auto& AddChildToCouple = programState.modes.AddChildToCouple;
inline auto& InsertPartnerMode = programState.modes.InsertPartnerMode;
inline auto& InsertPosition = programState.modes.InsertPosition;
inline auto& PickChild = programState.modes.PickChild;
inline auto& AddChildYes = programState.modes.AddChildYes;
inline auto& FirstParentAdded = programState.modes.FirstParentAdded;
inline auto& OtherParent = programState.modes.OtherParent;
inline auto& PickParent = programState.modes.PickParent;
inline auto& PickSibling = programState.modes.PickSibling;
inline auto& PickPartner = programState.modes.PickPartner;
inline auto& PickMoreKids = programState.modes.PickMoreKids;
inline auto& PickOtherParent = programState.modes.PickOtherParent;
inline auto& SaveOnBrowse = programState.modes.SaveOnBrowse;
inline auto& CancelRefused = programState.modes.CancelRefused;
inline auto& DisconnectingPartner = programState.modes.DisconnectingPartner;
inline auto& AddedPartner = programState.modes.AddedPartner;
inline auto& AddedPartnerCompleted = programState.modes.AddedPartnerCompleted;
inline auto& MsgAnswer = programState.modes.MsgAnswer;
inline auto& frmConnectParentLabels = programState.modes.frmConnectParentLabels;

inline auto& SearchFamilyName = programState.search.SearchFamilyName;
inline auto& SearchGivenNames = programState.search.SearchGivenNames;
inline auto& PreciseSearch = programState.search.PreciseSearch;

inline auto& PartnerList = programState.relatives.PartnerList;
inline auto& MarriageDates = programState.relatives.MarriageDates;
inline auto& SpouseList = programState.relatives.SpouseList;
inline auto& ChildList = programState.relatives.ChildList;
inline auto& ChildCount = programState.relatives.ChildCount;
inline auto& SiblingList = programState.relatives.SiblingList;
inline auto& GrandparentList = programState.relatives.GrandparentList;
inline auto& ParentsFamily = programState.relatives.ParentsFamily;
inline auto& CurrentMarriage = programState.relatives.CurrentMarriage;
inline auto& CouplePartner = programState.relatives.CouplePartner;
inline auto& PartnerIndex = programState.relatives.PartnerIndex;
inline auto& PartnerName = programState.relatives.PartnerName;
inline auto& ChildPageOffset = programState.relatives.ChildPageOffset;

inline auto& ScreenScale = programState.view.ScreenScale;
inline auto& SmallScreen = programState.view.SmallScreen;
inline auto& BoxColour1 = programState.view.BoxColour1;
inline auto& BoxColour2 = programState.view.BoxColour2;
inline auto& GrandparentTips = programState.view.GrandparentTips;
inline auto& ParentTips = programState.view.ParentTips;
inline auto& ChildTips = programState.view.ChildTips;
inline auto& SelectedNameText = programState.view.SelectedNameText;
inline auto& SelectedDatesText = programState.view.SelectedDatesText;
inline auto& PartnerDatesText = programState.view.PartnerDatesText;
inline auto& SelectedNumText = programState.view.SelectedNumText;
inline auto& PersonDateBoxes = programState.view.PersonDateBoxes;
inline auto& MarriageDateBoxes = programState.view.MarriageDateBoxes;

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
