// The main of the window test programs: a QApplication, and a reset before
// each test that also closes what the test before left open and empties the
// seams the windows install.

#include <QApplication>

#include "editing/personeditor.h"
#include "mainwindow/mainwindow_lifecycle.h"
#include "platform/gui/busycursor.h"
#include "platform/gui/dialogbase.h"
#include "platform/gui/twips.h"
#include "startup/startup.h"
#include "support/testmain.h"
#include "windowhelpers/dialoghost.h"
#include "windowhelpers/mainwindowroads.h"

namespace {

void closeLeftWindows() {
    // A person editor left loaded by the test before is not this test's.
    UnloadPersonEditor();
}

void resetWindowSeams() {
    setHintLine(nullptr);
    setMainWindowEntry(StartupEntry());
    setMainWindowRoads(LowerRoomRoads());
    dialogHost().reset();
    setBusyPointer(false);
}

}  // namespace

int main(int argc, char** argv) {
    testenv::setWindowReset({closeLeftWindows, resetWindowSeams});
    // The windows are tested at the scale the program itself runs at.
    twips::useWholePixelScale();
    return testenv::runTestMain<QApplication>(argc, argv);
}
