#pragma once
// The start-up subsystem's entry points: the windows other subsystems open. The start-up windows
// never reach into the main window's code: the splash hands over to the main window through the
// entry the process gives it (MainWindowEntry), and the main window opens the start-up windows
// through this header.
//
// The start menu returns the choice; the options dialog keeps the start-up password through
// database/password.h; the backup window is out of sight while its save dialog is up, without
// ending its modal run; the technical information is built by plain functions
// (technicalinfowindow.h), with the disk's sizes from a DiskSpaceReader that tests replace.

#include <functional>

#include <QString>
#include <QStringList>

#include "database/openfamily.h"
#include "windowhelpers/mainwindowroads.h"

class QWidget;

// How the start-up windows reach the main window. The splash loads it while
// still empty, shows it, and shows its pop-up list frame as it leaves. The
// options dialog previews its colours and prompts on it and hands the new
// options to an open person editor. An empty member does nothing.
struct MainWindowEntry {
    std::function<void()> load;
    // The splash's hand-over: the main window shown, its next activation
    // being the run's first (the welcome window, the start menu of an empty
    // family).
    std::function<void()> show;
    std::function<void()> showPopupFrame;
    // The family view in the colour scheme (256 the traditional colours).
    std::function<void(int)> applyColourScheme;
    // The prompt panel along the bottom shown or hidden.
    std::function<void(bool)> showPromptPanel;
    // The open person editor takes over the options just stored (field
    // labels, family-name capitals, automatic capitals).
    std::function<void()> refreshPersonEditor;
    // The screen's number of colours and the name of a paper-size code, as
    // the main window's helpers give them.
    std::function<qint32()> screenColourCount;
    std::function<QString(int)> paperSizeName;
};
void setMainWindowEntry(MainWindowEntry entry);
const MainWindowEntry& mainWindowEntry();

// The command line (arguments after the program name); the process entry
// sets it before Main.
void setCommandLine(const QStringList& arguments);

// The start window registered with Main: creates the splash, loads, shows and
// activates it. The splash makes family's working folder and opens the
// start-up family file into it, before the main window that shows the family
// is loaded. False when the program must end at once.
bool showSplash(OpenFamily& family);
// Writes the splash's status line (the family-file loader's read error);
// nothing when no splash is up.
void setSplashStatus(const QString& text);

// Whether the main window's first activation shows the welcome window.
bool WelcomeWanted();
// The welcome window, modal over the owner.
void ShowWelcomeWindow(QWidget* owner);
// The old-version reminder, modal over the owner.
void ShowOldVersionReminder(QWidget* owner);

// The start menu of an empty family, modal over the owner. It only asks: the
// caller carries the choice out (the main window's start-menu command does,
// and shows the menu again when the choice leaves the family empty). Open
// and Import come with the file chosen in their dialogs; Cancel in those
// dialogs keeps the menu open. The close box is Exit.
struct StartMenuChoice {
    enum Command { Add, Open, Import, Exit };
    Command command = Exit;
    QString path;  // the family file (Open) or GEDCOM file (Import)
};
StartMenuChoice ShowStartMenu(OpenFamily& family, QWidget* owner);

// The options dialog, modal over the owner. StartMenu: OK on an empty family
// opened from the main window, whose start menu comes next.
enum class OptionsOutcome { Closed, StartMenu };
// The window that opens the options dialog. Over the print preview, OK
// rebuilds nothing and never leads to the start menu, and Cancel leaves the
// road under way alone unless an editor refused its own Cancel.
enum class OptionsOpener { MainWindowOrEditor, PrintPreview };
// OK stores the options in family's configuration.
OptionsOutcome ShowOptions(OpenFamily& family, QWidget* owner,
                           OptionsOpener opener = OptionsOpener::MainWindowOrEditor,
                           OptionsBeneath beneath = {});
// The backup window for family, modal over the owner.
void ShowBackupWindow(OpenFamily& family, QWidget* owner);
// The technical information and contact page, with family's counts, modal
// over the owner.
void ShowTechnicalInfo(const OpenFamily& family, QWidget* owner);
// The about box, modal over the owner.
void ShowAboutBox(QWidget* owner);
