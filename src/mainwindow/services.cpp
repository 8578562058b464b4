/*
 * Holds the single shared set of hooks; resetServices empties every hook.
 */
#include "mainwindow/services.h"

MainWindowServices& services() {
    static MainWindowServices s;
    return s;
}

void resetServices() {
    services() = MainWindowServices();
}
