#include <QApplication>
#include <QDir>

#include "database/start.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/mainwindow_lifecycle.h"
#include "platform/core/heap.h"
#include "platform/gui/qtdialogservice.h"
#include "platform/gui/qthelpservice.h"
#include "platform/gui/qtmessageservice.h"
#include "platform/gui/twips.h"
#include "platform/gui/useraction.h"
#include "startup/startup.h"

namespace {

// The data files sit in ../share/torvak beside the executable's folder, both
// in a build tree and once installed; the configured folder is the fallback.
QString installedDataFolder() {
    const QDir beside(QApplication::applicationDirPath() + QStringLiteral("/../share/torvak"));
    return beside.exists() ? beside.canonicalPath() : QStringLiteral(TORVAK_DATA_DIR_DEFAULT);
}

}  // namespace

int main(int argc, char** argv) {
    heap::keepFreedMemory();
    twips::useWholePixelScale();
    // Sees each key press and click first, to tell one command from the next.
    ProgramApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("torvak"));

    // Message boxes, common dialogs and help on screen.
    QtMessageService messages;
    setMessageService(&messages);
    QtDialogService dialogs;
    setDialogService(&dialogs);
    QtHelpService help([] { return ProgramHelpFile(); });
    setHelpService(&help);

    setDefaultAppPath(installedDataFolder());
    setCommandLine(QApplication::arguments().mid(1));
    setMainWindowEntry(StartupEntry());
    setMainWindowRoads(LowerRoomRoads());
    // The splash opens the family into the main window's own, so the main
    // window is made, still hidden, as the splash starts.
    setStartWindow([] { return showSplash(theMainWindow().family()); });
    if (!Main(QApplication::arguments())) return 1;
    return QApplication::exec();
}
