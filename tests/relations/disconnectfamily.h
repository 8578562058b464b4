#pragma once
// The families of the disconnect, re-arrange and orphan tests, and choosing
// the selected person as the main window does (its redraw sets SelectedRec,
// CouplePartner and CurrentMarriage).

#include "database/vars.h"
#include "mainwindow/frmfamtree.h"
#include "support/family.h"
#include "support/mainwindow.h"

namespace disconnecting {

// Makes p the selected person and redraws the main window around him or her.
inline void select(int p) {
    Config.CurrentPerson = static_cast<qint16>(p);
    UpdateMainWindow();
}

}  // namespace disconnecting
