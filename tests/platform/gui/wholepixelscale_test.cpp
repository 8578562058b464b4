#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QWidget>

#include "support/waiting.h"

namespace {

// A font setting a little larger than 96 dpi (107) would otherwise scale
// every window by 1.11, and the frames' one-pixel lines would fall between
// pixels and vanish. The scale is fixed when the application object is made,
// so it is read in a run of this test program started with that setting.
TEST(WholePixelScale, ASlightlyLargerFontSettingGivesLargerFontsAtAWholeScale) {
    if (qEnvironmentVariable("TORVAK_SCALE_CHILD") == QStringLiteral("1")) {
        QWidget window;
        window.show();
        EXPECT_EQ(window.devicePixelRatioF(), 1.0);
        EXPECT_GT(window.logicalDpiY(), 96);
        return;
    }
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_FONT_DPI"), QStringLiteral("107"));
    env.insert(QStringLiteral("TORVAK_SCALE_CHILD"), QStringLiteral("1"));
    // The run is of this one test, whichever shard of the suite starts it.
    env.remove(QStringLiteral("GTEST_TOTAL_SHARDS"));
    env.remove(QStringLiteral("GTEST_SHARD_INDEX"));
    env.remove(QStringLiteral("GTEST_OUTPUT"));
    QProcess child;
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=WholePixelScale.ASlightlyLargerFontSettingGivesLargerFontsAtAWholeScale")});
    ASSERT_TRUE(child.waitForFinished(int(testwait::kSafetyNet.count())));
    const QString output = QString::fromLocal8Bit(child.readAll());
    EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
    EXPECT_TRUE(output.contains(QStringLiteral("[  PASSED  ] 1 test"))) << output.toStdString();
}

}  // namespace
