#include <gtest/gtest.h>
#include <QApplication>
TEST(GuiEnvironment, RunsOffscreen) {
    EXPECT_EQ(QApplication::platformName(), QStringLiteral("offscreen"));
}
