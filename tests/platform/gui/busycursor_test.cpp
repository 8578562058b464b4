/*
 * Tests the busy pointer, shown as Qt's wait cursor in the override slot, and the Qt help service.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>

#include "platform/gui/busycursor.h"
#include "platform/gui/qthelpservice.h"

namespace {

bool hourglassShowing() {
    const QCursor* cursor = QApplication::overrideCursor();
    return cursor && cursor->shape() == Qt::WaitCursor;
}

TEST(BusyPointer, DoesNotNest) {
    setBusyPointer(true);
    setBusyPointer(true);
    EXPECT_TRUE(hourglassShowing());
    setBusyPointer(false);
    EXPECT_FALSE(hourglassShowing());
    // Two switches on and one off leave no override cursor at all, so the on calls do not stack.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST(BusyPointer, OnlyTheOutermostGuardRestores) {
    {
        BusyCursor outer;
        {
            BusyCursor inner;
            EXPECT_TRUE(hourglassShowing());
        }
        EXPECT_TRUE(hourglassShowing());
    }
    EXPECT_FALSE(busyPointer());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    // A guard inside a long operation that switched the pointer on itself
    // leaves it to that operation.
    setBusyPointer(true);
    { BusyCursor guard; }
    EXPECT_TRUE(busyPointer());
    setBusyPointer(false);
}

TEST(QtHelp, WithoutAHelpFileOnlyRecords) {
    QTemporaryDir appFolder;
    // The temporary folder is empty, so no help file exists at the path.
    QtHelpService help([&] { return helpFilePath(appFolder.path()); });
    help.showHelp(602);
    EXPECT_EQ(help.contexts(), (QList<int>{602}));
}

}  // namespace
