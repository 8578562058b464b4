#include <gtest/gtest.h>

#include <algorithm>

#include <QAction>
#include <QApplication>
#include <QLabel>

#include "database/messages.h"
#include "mainwindow/filemenu.h"
#include "mainwindow/mainwindow.h"
#include "print/printpreviewwindow.h"
#include "print/reporttable.h"
#include "support/mainwindow.h"
#include "support/modal.h"

namespace {

class PrintMenu : public testwindow::MainWindowFixture {
protected:
    void SetUp() override {
        testfamily::write(family(),
                          {
                              {1, "John", "SMITH", "M", "1 Jan 1950", ""},
                              {2, "Mary", "JONES", "F", "4 Apr 1952", ""},
                              {3, "Tom", "SMITH", "M", "1976", ""},
                          },
                          {
                              {1, 0, 0, {1, 2}},
                              {2, 1, 2, {3}, false, false, "12 Mar 1975"},
                          });
        openWindow();
        w->updateMainWindow();
    }
};

// Each report's File menu entry, as its row in the report table names it,
// opens the preview of that report with the row's help topic (the main
// window's own where the row has none) and a title of the row's; closing the
// preview leaves no report running and the printer's orientation as it was.
TEST_F(PrintMenu, EachItemOpensThePreviewOfItsReport) {
    const int orientation = PrintPreviewWindow::systemPrinterOrientation();
    for (const ReportDescription& row : AllReports()) {
        SCOPED_TRACE(row.menuName);
        const int helpBefore = theMainWindow().helpContextId();
        int report = 0, help = 0;
        QString title, zoom;
        // The preview is closed once it is up and no builder is running under
        // it (the time line builds when the window becomes active; a close
        // during a build waits for the builder).
        bool seen = false;
        testmodal::ModalScript script;
        script.on<PrintPreviewWindow>(
            [&](PrintPreviewWindow* p) {
                seen = true;
                report = ReportNumber(p->vars().report);
                title = p->windowTitle();
                zoom = p->findChild<QLabel*>(QStringLiteral("Label35"))->text();
                help = theMainWindow().helpContextId();
                p->close();
                EXPECT_FALSE(p->isVisible());
            },
            [](PrintPreviewWindow* p) { return !p->building(); });
        script.run([&row] { MenuItem(QLatin1String(row.menuName))->trigger(); });
        EXPECT_TRUE(seen);
        EXPECT_EQ(report, ReportNumber(row.type));
        EXPECT_EQ(help, row.menuHelpContext > 0 ? row.menuHelpContext : helpBefore);
        // The title the row gives the window as it opens or builds, before the
        // names it adds.
        QStringList titles;
        for (const auto titleOf : {row.titleAtOpen, row.titleAtBuild})
            if (titleOf) titles.append(titleOf(QString()));
        EXPECT_FALSE(title.isEmpty());
        EXPECT_TRUE(titles.isEmpty() || std::any_of(titles.begin(), titles.end(),
                                                    [&](const QString& t) { return title.startsWith(t); }))
            << title.toStdString();
        EXPECT_TRUE(zoom.startsWith(QLatin1String("Zoom  "))) << zoom.toStdString();
        EXPECT_EQ(PrintPreviewWindow::systemPrinterOrientation(), orientation);
    }
}

}  // namespace
