#pragma once
// The body of every test main. Qt runs offscreen and HOME and the XDG folders
// point into a private temporary folder before App exists; then each test
// runs after a reset of program state and the scripted services, under a
// watchdog that stops a test running over TORVAK_TEST_SECONDS_LIMIT (set by
// the build), so that a hang fails its own test. App is QCoreApplication for
// the layers without windows (coremain.cpp) and QApplication for the window
// tests (windowmain.cpp).

#include <QByteArray>
#include <QTemporaryDir>

#include "support/testenv.h"

namespace testenv {

// Runs every test with the reset listener and the watchdog installed.
int runAllTests(int& argc, char** argv);

template <typename App>
int runTestMain(int& argc, char** argv) {
    // A run may give the offscreen platform its screens
    // ("offscreen:configfile=..."); any other platform becomes offscreen.
    if (!qgetenv("QT_QPA_PLATFORM").startsWith("offscreen")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    if (!home.isValid()) return 2;
    pointHomeAt(home.path());
    App app(argc, argv);
    return runAllTests(argc, argv);
}

}  // namespace testenv
