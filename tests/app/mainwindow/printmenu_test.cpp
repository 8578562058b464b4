#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>

#include "database/messages.h"
#include "mainwindow/filemenu.h"
#include "mainwindow/mainwindow.h"
#include "print/printpreviewwindow.h"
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

// Each print item opens the preview of its report with the report's help
// topic; closing the preview leaves no report running and the printer's
// orientation as it was.
TEST_F(PrintMenu, EachItemOpensThePreviewOfItsReport) {
    struct Case {
        const char* item;
        int help;
        int report;
        const char* titleStart;
    };
    const Case cases[] = {
        {"mnuPrintData", 602, 1, "Print Data Sheet for "},
        {"mnuPrintDesc", 603, 2, "Print Descendants of "},
        {"mnuPrintPed", 604, 3, "Pedigree Chart for "},
        {"mnuPrintListAll", 605, 4, "Print a List of All Recorded People"},
        {"mnuPrintListName", 605, 5, "Print List of all People with the same "},
        {"mnuTimeLine", 609, 6, "Print Time Line"},
        {"mnuFamNames", 610, 7, "Print Family Names List"},
        {"mnuPrintFam", 608, 8, "Print Family Data Sheet "},
    };
    const int orientation = PrintPreviewWindow::systemPrinterOrientation();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        int report = 0;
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
                EXPECT_EQ(theMainWindow().helpContextId(), c.help);
                p->close();
                EXPECT_FALSE(p->isVisible());
            },
            [](PrintPreviewWindow* p) { return !p->building(); });
        script.run([&c] { MenuItem(QLatin1String(c.item))->trigger(); });
        EXPECT_TRUE(seen);
        EXPECT_EQ(report, c.report);
        EXPECT_TRUE(title.startsWith(QLatin1String(c.titleStart))) << title.toStdString();
        EXPECT_TRUE(zoom.startsWith(QLatin1String("Zoom  "))) << zoom.toStdString();
        EXPECT_EQ(PrintPreviewWindow::systemPrinterOrientation(), orientation);
    }
}

}  // namespace
