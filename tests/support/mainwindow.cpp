/*
 * Helpers for main-window tests: a hover sent straight to a control, the seven-person sample
 * family, a selection that redraws the window, and the fixture that opens the window and destroys
 * it after each test. openWindow calls family() before prepareView, so the shown family already
 * has the fixture's folder when the view is laid out.
 */
#include "support/mainwindow.h"

#include <QCoreApplication>
#include <QMouseEvent>

#include "platform/gui/twips.h"

namespace testwindow {

void moveMouse(QWidget* control, QPointF at) {
    // Both the local point and its global position are given, so a handler reading either one sees
    // the same place; no button is held, so it is a plain hover.
    QMouseEvent move(QEvent::MouseMove, at, control->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(control, &move);
}

QList<testfamily::Person> johnAndHisElders() {
    return {
        {1, "John", "SMITH", "M", "1 Jan 1950", ""},
        {2, "Mary", "JONES", "F", "4 Apr 1952", ""},
        {3, "Robert", "SMITH", "M", "2 Feb 1920", "5 May 1990"},
        {4, "Ann", "BROWN", "F", "3 Mar 1922", ""},
        {5, "George", "SMITH", "M", "1890", "1960"},
        {6, "Edith", "TAYLOR", "F", "1892", "1970"},
        {7, "Peter", "SMITH", "M", "1955", ""},
    };
}

void select(int p) {
    theMainWindow().family().config.CurrentPerson = static_cast<qint16>(p);
    theMainWindow().updateMainWindow();
}

void MainWindowFixture::TearDown() {
    destroyMainWindow();
}

OpenFamily& MainWindowFixture::family() const {
    OpenFamily& shown = theMainWindow().family();
    // A window made after the fixture's first one starts without a folder.
    if (shown.folder.isEmpty()) shown.folder = folder.path();
    return shown;
}

void MainWindowFixture::openWindow() {
    w = &theMainWindow();
    // Called only for its effect: it gives the fixture's folder to the family of a window made
    // after the first one.
    family();
    w->prepareView(1 << 24);
}

void MainWindowFixture::openSizedWindow() {
    openWindow();
    twips::resize(w, 12000, 9000);
    w->fitToSize();
}

}  // namespace testwindow
