#pragma once
// Windows that the main window opens but that arrive with later work (the
// backup dialog, the start menu, ...). Each is a hook that stays empty until
// its window exists; an empty hook shows nothing.

#include <functional>

struct MainWindowServices {
    std::function<void()> showBackup;     // frmBackup, modal
    std::function<void()> showStartMenu;  // frmStartMenu, modal
    std::function<void()> showOptions;    // frmConfigure, modal
    // frmFamtree_SaveFamilyAs: leaves the main window's Tag "NotSaved" when
    // the user cancelled.
    std::function<void()> saveFamilyAs;
};

MainWindowServices& services();
// Empties every hook (tests start from none).
void resetServices();
