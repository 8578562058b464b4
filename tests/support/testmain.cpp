// The main of every test executable: Qt runs offscreen, HOME and the XDG
// folders point into a private temporary folder, program state is reset and
// a scripted message service answers every box before each test, and a
// watchdog stops a test that runs over TORVAK_TEST_SECONDS_LIMIT (set by the
// build) so that a hang fails its own test.

#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>

#include "support/testenv.h"
#include "support/watchdog.h"

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    if (!home.isValid()) return 2;
    testenv::pointHomeAt(home.path());

    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(testenv::makeResetListener());
    ::testing::UnitTest::GetInstance()->listeners().Append(
        testenv::makeWatchdog(std::chrono::seconds(TORVAK_TEST_SECONDS_LIMIT)));
    return RUN_ALL_TESTS();
}
