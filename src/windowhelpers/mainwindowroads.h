#pragma once
// The main window's roads that a window of a lower room starts (the options road, the start menu,
// a menu item enabled, ...), and the parts of the main window's display such a window brings up to
// date. Those windows may not reach the main window's code, so the main window installs them here
// at start (src/main.cpp does, and so does every test's set-up); callers skip an empty member, so
// that a window tested without the main window runs alone.

#include <functional>

#include <QString>

class QWidget;

// What the window that opens the options dialog tells it about the road
// beneath: a person editor adding or editing people lies under it.
struct OptionsBeneath {
    bool personEditor = false;
    // What every confirmed Cancel calls: the editor beneath no longer counts
    // what it holds as unsaved input.
    std::function<void()> dropUnsavedInput;
};

struct MainWindowRoads {
    // The options dialog over the owner, then the start menu when OK leaves
    // the family empty; beneath is what lies under it.
    std::function<void(QWidget* owner, const OptionsBeneath& beneath)> programOptions;
    // The options dialog over the print preview, which stays as it is under
    // it.
    std::function<void(QWidget* owner)> printPreviewOptions;
    // The start menu of an empty family.
    std::function<void()> startMenu;
    // A menu-bar item (found by its object name) enabled or disabled.
    std::function<void(const QString& item, bool enabled)> setMenuItemEnabled;
    // The selected person's number shown under the selected-person button.
    std::function<void()> showSelectedNumber;
    // The family around the selected person drawn again.
    std::function<void()> showFamily;
    // The selected person's name and these dates shown on his or her button.
    std::function<void(const QString& dates)> showSelectedPerson;
    // The button bar and the menus that a family with persons offers.
    std::function<void()> showFamilyCommands;
    // The prompt line put away; the next redraw brings it back while prompts
    // are on.
    std::function<void()> hidePromptLine;
};

void setMainWindowRoads(MainWindowRoads roads);
const MainWindowRoads& mainWindowRoads();
