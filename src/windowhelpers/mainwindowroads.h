#pragma once
// The main window's roads that a window of a lower room starts. Those windows
// may not reach the main window's code, so the main window installs the roads
// here at start (the process entry does, and so does every test's set-up);
// an empty member does nothing.

#include <functional>

#include <QString>

class QWidget;

struct MainWindowRoads {
    // The options dialog over the owner, then the start menu when OK leaves
    // the family empty.
    std::function<void(QWidget* owner)> programOptions;
    // The start menu of an empty family.
    std::function<void()> startMenu;
    // A menu-bar item (found by its object name) enabled or disabled.
    std::function<void(const QString& item, bool enabled)> setMenuItemEnabled;
};
void setMainWindowRoads(MainWindowRoads roads);
const MainWindowRoads& mainWindowRoads();
