#include <gtest/gtest.h>

#include <QApplication>

// Every test executable runs Qt offscreen: no test may put a window on a real screen.
TEST(GuiEnvironment, RunsOffscreen) {
    EXPECT_EQ(QApplication::platformName(), QStringLiteral("offscreen"));
}
