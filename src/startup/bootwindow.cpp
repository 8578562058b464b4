/*
 * Opens a bare modeless main window, deleted when closed, and returns true.
 */
#include "startup/bootwindow.h"

#include <QMainWindow>

bool showBootWindow() {
    auto* window = new QMainWindow;
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setWindowTitle(QStringLiteral("Torvak Family Tree"));
    window->show();
    return true;
}
