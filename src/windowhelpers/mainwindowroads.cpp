/*
 * One function-local static set of roads; setting replaces the whole set, and reading returns a
 * reference to it.
 */
#include "windowhelpers/mainwindowroads.h"

namespace {

MainWindowRoads& roads() {
    static MainWindowRoads r;
    return r;
}

}  // namespace

void setMainWindowRoads(MainWindowRoads r) {
    roads() = std::move(r);
}

const MainWindowRoads& mainWindowRoads() {
    return roads();
}
