#pragma once
// The main window's life: loading it once while the family is still empty, each activation, the
// background mouse move, closing with the save question and the exit reminders, and the
// procedures others call (EnableUndo, DisableUndo, SetUnchangedSinceBackup). It also gives the
// process StartupEntry(), what the start-up windows may ask of the main window, and
// LowerRoomRoads(), the roads the other dialog rooms start.
//
// The window's own events reach these procedures through an event filter that LoadMainWindow
// installs, so the window class needs no knowledge of them. The splash's hand-over
// (StartupEntry().show) sets the window's FirstActivationDue; the activation that finds it set
// shows the welcome window and offers the start menu of an empty family, and clears it. Where the
// activations stand, and startMenusShown, are the window's own (mainwindow.h). The reminders'
// rules are pure functions of today's date in exitreminders.h; none is asked when the save
// question keeps the program open. Wherever a family comes in, ShowFamilyMenus (filemenu.h) shows
// its menus whole.

#include <QString>

#include "database/openfamily.h"
#include "startup/startup.h"
#include "windowhelpers/mainwindowroads.h"

class MainWindow;

// Creates the main window on first use and runs its load; later calls only
// return. The window is visible afterwards.
void LoadMainWindow();
// Loads the main window when needed and shows it (modeless).
void ShowMainWindow();
// The main window's pop-up list frame made visible, as the splash leaves it.
void ShowMainWindowPopupFrame();

// How the start-up windows reach the main window (startup.h); the process
// hands it to the splash.
MainWindowEntry StartupEntry();
// The main window's roads that the windows of lower rooms start
// (mainwindowroads.h); the process installs them.
MainWindowRoads LowerRoomRoads();

// Runs an activation that came while a family file was being opened, once
// the window is enabled again.
void ResumeActivation();

// Each of these works on the one main window and the family it hands them.
void PrepareMainWindow(OpenFamily& family);
void ActivateMainWindow(OpenFamily& family);
void MainWindowBackgroundHover(MainWindow& window, int button, int shift, double x, double y);
// True: the window must not close.
bool AskToSaveBeforeExit(OpenFamily& family);
// Tries a put-back a failed road left pending once more; while it still
// fails, asks before the working folder goes. True: the exit goes on.
[[nodiscard]] bool ExitDespitePendingPutBack(OpenFamily& family);
// Runs the closing steps; returns the Cancel value (true keeps the window open).
bool RunClosingSteps(OpenFamily& family);
void EnableUndo(const QString& tip);
// No undo copy is left: Undo disabled, in the view too.
void DisableUndo();
void SetUnchangedSinceBackup(bool unchangedSinceBackup);
