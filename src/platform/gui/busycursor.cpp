/*
 * One global flag tracks the hourglass, and Qt's override cursor is pushed or popped only when
 * that flag changes, so repeated calls never stack cursors.
 */
#include "platform/gui/busycursor.h"

#include <QApplication>
#include <QCursor>

namespace {
bool g_busy = false;
}

void setBusyPointer(bool busy) {
    if (busy == g_busy) return;
    g_busy = busy;
    if (busy)
        QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    else
        QApplication::restoreOverrideCursor();
}

bool busyPointer() {
    return g_busy;
}

// A BusyCursor made while the hourglass is already on owns nothing.
BusyCursor::BusyCursor() : m_owner(!g_busy) {
    if (m_owner) setBusyPointer(true);
}

BusyCursor::~BusyCursor() {
    if (m_owner) setBusyPointer(false);
}

void pumpEvents() {
    QCoreApplication::processEvents();
}
