// The main of the window test programs: a ProgramApplication, and a reset before
// each test that also closes what the test before left open and empties the
// seams the windows install.

#include <QApplication>

#include "editing/personeditor.h"
#include "gedcom/gedcomexport.h"
#include "gedcom/gedcomimportwindow.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/mainwindow_lifecycle.h"
#include "platform/gui/busycursor.h"
#include "platform/gui/dialogbase.h"
#include "platform/gui/twips.h"
#include "platform/gui/useraction.h"
#include "relations/childotherparentquestion.h"
#include "startup/startup.h"
#include "startup/technicalinfowindow.h"
#include "support/testmain.h"
#include "windowhelpers/mainwindowroads.h"
#include "windowhelpers/weblinks.h"

namespace {

void closeLeftWindows() {
    // A person editor left loaded by the test before is not this test's.
    UnloadPersonEditor();
}

void resetWindowSeams() {
    setHintLine(nullptr);
    setMainWindowEntry(StartupEntry());
    setMainWindowRoads(LowerRoomRoads());
    // The hourglass of a test that ended with a window busy (a road run
    // without the redraw that ends it) is not the next test's: both pointers
    // are put back, and whatever the application still holds.
    if (MainWindow* main = loadedMainWindow()) main->setBusy(false);
    setBusyPointer(false);
    while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
    // The seams that stand in for the system in a test: a test that failed
    // before putting one back does not leave it to the next.
    ChildOtherParentQuestion::setUnknownPause(nullptr);
    SetConversionEventsForTests(true);
    SetGedcomFreeSpaceForTests(-1);
    setDiskSpaceReader({});
    setUrlOpener({});
    useraction::reset();
}

}  // namespace

int main(int argc, char** argv) {
    testenv::setWindowReset({closeLeftWindows, resetWindowSeams});
    // The windows are tested at the scale the program itself runs at.
    twips::useWholePixelScale();
    return testenv::runTestMain<ProgramApplication>(argc, argv);
}
