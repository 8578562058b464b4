#pragma once
// The little state that is the whole program's rather than someone's: two settings, the folders
// of the run and the finder's last search, each with who sets it and who clears it. The items are
// grouped in the structs below, each member carrying its start value, and held in one object,
// programState; each keeps its established name as a reference into it. ResetProgramState() puts
// the whole object back to its start values (each test begins with it).
//
// Not here, because it is someone's: the open family (OpenFamily, owned by the main window), each
// road's Road, and a window's or a module's own state, each kept and reset by its owner.
//
// The seams between the rooms and the system are program-wide too, each one per process by nature
// (one main window, one kept person editor, one installed service of each kind, one run's locks).
// Each stays where its room can reach it, behind a setter, and is put back by the test environment
// before every test (resetModuleState; in the window programs setWindowReset's closeLeftWindows and
// resetSeams) unless kept for the run. This is the whole list, each entry with where it lives, who
// sets it, who puts it back and why there is one; a new one belongs here with the same facts:
// - Msg (database/messages.cpp): set by InitMessages (start module), its field names by the splash
//   and the options dialog; put back by InitMessages again (each test); the one message table
//   every room words its texts from.
// - g_hooks, mainWindow()::silent (database/hooks.cpp): set by installMainWindowHooks(this) in the
//   main window's constructor; put back by its destructor and resetModuleState; the only way
//   database reaches the window above it, the silent hooks answering while there is none.
// - g_nameMeasurer, nameMeasurer()::fallback (database/namefit.cpp): set by setNameMeasurer in the
//   main window's constructor; put back by its destructor and resetModuleState; the window's
//   measuring font, which name fitting in database needs and cannot make.
// - g_installed, g_real (platform/core/filewriter.cpp): set by filewriter::install (tests' failing
//   disks); put back by install(nullptr) and resetModuleState; the disk access every write of
//   every file and every read of the working files go through, the settings file's writes too.
// - defaultAppPath()::folder, startWindow()::show, helpFile()::path (database/start.cpp): set by
//   setDefaultAppPath and setStartWindow in main, the help file's path by the start module; never
//   put back, kept for the run; what main hands the start module, and the help file F1 opens long
//   after the start.
// - held()::locks (database/runfolder.cpp): set by runfolder as it claims a working folder;
//   cleared as it releases or removes it; this process's locks on working folders, which another
//   run must see held.
// - g_service, fallback, defaultTitle()::title (platform/core/messagebox.cpp): set by
//   setMessageService (main, tests' scripted service) and setDefaultMessageTitle (start module);
//   put back by installScriptedServices (each test); the one message-box service and the box's
//   default title.
// - g_service, fallback (platform/core/dialogservice.cpp, helpservice.cpp): set by
//   setDialogService and setHelpService (main, tests); put back by installScriptedServices; the
//   common-dialog and help services.
// - keptFile()::file (database/settingsfile.cpp): set by the first settings read or write, made
//   anew when the settings file's path changes; put back by ForgetSettingsFile and
//   resetModuleState; the settings file read once, which each read checks against the disk.
// - g_fixed, monotonicMs()::timer (platform/core/clock.cpp): set by setFixedNow (tests), the timer
//   starting on first use; put back by clearFixedNow and resetModuleState; the one clock.
// - g_fixedOrder (platform/core/dateparse.cpp): set by dateparse::setOrder (tests); put back by
//   dateparse::clearOrder and resetModuleState; the system's day-month order, fixed in tests.
// - g_hintLine (platform/gui/dialogbase.cpp): set by setHintLine(this) in the main window; put
//   back by its destructor and resetSeams; the prompt line every dialog writes its hints to.
// - g_busy (platform/gui/busycursor.cpp): set by setBusyPointer and BusyCursor; put back by
//   setBusyPointer(false) and resetSeams; the application has one override pointer.
// - QtDialogService::printer()::shared (platform/gui/qtdialogservice.cpp): set by the print
//   dialogs; never put back; the printer set up once serves every report of the run.
// - roads()::r (windowhelpers/mainwindowroads.cpp): set by setMainWindowRoads(LowerRoomRoads()) in
//   main; put back by resetSeams; the roads the lower dialog rooms start in the main window above
//   them.
// - opener()::f (windowhelpers/weblinks.cpp): set by setUrlOpener (tests); put back by
//   setUrlOpener({}) and resetSeams; the seam that opens web addresses.
// - entry()::e, commandLine()::args, current()::splash (startup/splashwindow.cpp): set by
//   setMainWindowEntry(StartupEntry()) and setCommandLine in main, the splash as it is made; put
//   back by resetSeams (the entry), the splash as it closes; what the start-up may ask of the main
//   window above it, the process's command line, the one splash.
// - diskSpaceReader()::reader (startup/technicalinfowindow.cpp): set by setDiskSpaceReader
//   (tests); put back by setDiskSpaceReader({}) and resetSeams; the seam that reads the free disk
//   space.
// - g_mainWindow (mainwindow/mainwindow.cpp): set by theMainWindow() on first use; put back by
//   destroyMainWindow(), its destructor; the one main window, which owns the open family.
// - g_editor (editing/personeditor.cpp): set by personEditor(family); put back by the editor's
//   unload and closeLeftWindows; the person editor is kept from one opening to the next, and
//   windows below the main window reach it.
// - unknownPause()::pause (relations/childotherparentquestion.cpp): set by
//   ChildOtherParentQuestion::setUnknownPause (tests); put back by setUnknownPause(nullptr) in the
//   same test and resetSeams; lets a test skip the three seconds the "Unknown" notice stays.
// - g_conversionEvents (gedcom/gedcomimportwindow.cpp): set by SetConversionEventsForTests(false)
//   (tests); put back by SetConversionEventsForTests(true) in the same test and resetSeams; keeps
//   a test's conversion from running the window's events.
// - g_freeSpaceForTests (gedcom/gedcomexport.cpp): set by SetGedcomFreeSpaceForTests (tests); put
//   back by SetGedcomFreeSpaceForTests(-1) in the same test's fixture and resetSeams; stands in
//   for a full disk.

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
