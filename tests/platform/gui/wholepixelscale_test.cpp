#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QWidget>

#include "platform/gui/twips.h"
#include "support/waiting.h"

namespace {

// The scale is fixed when the application object is made, so a test of a
// font setting runs once more in a child of this test program started with
// that setting; `mark` tells the child which test it is the run of.
void runThisTestAt(const char* dpi, const char* mark, const char* test) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_FONT_DPI"), QString::fromLatin1(dpi));
    env.insert(QStringLiteral("TORVAK_SCALE_CHILD"), QString::fromLatin1(mark));
    // The run is of this one test, whichever shard of the suite starts it.
    env.remove(QStringLiteral("GTEST_TOTAL_SHARDS"));
    env.remove(QStringLiteral("GTEST_SHARD_INDEX"));
    env.remove(QStringLiteral("GTEST_OUTPUT"));
    QProcess child;
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=") + QString::fromLatin1(test)});
    ASSERT_TRUE(child.waitForFinished(int(testwait::kSafetyNet.count())));
    const QString output = QString::fromLocal8Bit(child.readAll());
    EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
    EXPECT_TRUE(output.contains(QStringLiteral("[  PASSED  ] 1 test"))) << output.toStdString();
}

// A font setting a little larger than 96 dpi (107) would otherwise scale
// every window by 1.11, and the frames' one-pixel lines would fall between
// pixels and vanish.
TEST(WholePixelScale, ASlightlyLargerFontSettingGivesLargerFontsAtAWholeScale) {
    if (qEnvironmentVariable("TORVAK_SCALE_CHILD") == QStringLiteral("1")) {
        QWidget window;
        window.show();
        EXPECT_EQ(window.devicePixelRatioF(), 1.0);
        EXPECT_GT(window.logicalDpiY(), 96);
        return;
    }
    runThisTestAt("107", "1", "WholePixelScale.ASlightlyLargerFontSettingGivesLargerFontsAtAWholeScale");
}

// A pixel is 1440 / dpi twips of the logical dots per inch, so a window laid
// out in twips grows with the fonts; read in runs of this test program
// started with each setting.
TEST(WholePixelScale, TwipsPerPixelFollowTheFontSetting) {
    if (qEnvironmentVariable("TORVAK_SCALE_CHILD") == QStringLiteral("2")) {
        const double dpi = qEnvironmentVariable("QT_FONT_DPI").toDouble();
        EXPECT_DOUBLE_EQ(twips::perPixelX(), 1440 / dpi);
        EXPECT_DOUBLE_EQ(twips::perPixelY(), 1440 / dpi);
        QWidget window;
        QWidget control(&window);
        twips::setGeometry(&control, 1440, 720, 2880, 360);
        EXPECT_EQ(control.geometry(), QRect(qRound(dpi), qRound(dpi / 2), qRound(2 * dpi), qRound(dpi / 4)));
        EXPECT_EQ(twips::geometry(&control), QRectF(1440, 720, 2880, 360));
        return;
    }
    for (const char* dpi : {"96", "120", "144"}) {
        SCOPED_TRACE(dpi);
        runThisTestAt(dpi, "2", "WholePixelScale.TwipsPerPixelFollowTheFontSetting");
    }
}

}  // namespace
