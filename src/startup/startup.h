#pragma once
// The start-up subsystem's entry points: the windows other subsystems open.
// The start-up windows never reach into the main window's code: the splash
// hands over to the main window through the entry the process gives it, and
// the main window opens the start-up windows through this header.

#include <functional>

#include <QString>
#include <QStringList>

class QWidget;

// How the splash reaches the main window: load it while still empty, show
// it, and show its pop-up list frame as the splash leaves it.
struct MainWindowEntry {
    std::function<void()> load;
    std::function<void()> show;
    std::function<void()> showPopupFrame;
};
void setMainWindowEntry(MainWindowEntry entry);

// The command line (arguments after the program name); the process entry
// sets it before Main.
void setCommandLine(const QStringList& arguments);

// The start window registered with Main: creates the splash, loads, shows and
// activates it. False when the program must end at once.
bool showSplash();
// Writes the splash's status line (the family-file loader's read error).
void setSplashStatus(const QString& text);

// Whether the main window's first activation shows the welcome window.
bool WelcomeWanted();
// The welcome window, modal over the owner.
void ShowWelcome(QWidget* owner);
// The old-version reminder, modal over the owner.
void ShowToOld(QWidget* owner);
