#include <gtest/gtest.h>

#include "mainwindow/commandbar.h"
#include "platform/core/messagebox.h"
#include "platform/gui/printcontrol.h"
#include "support/testenv.h"

namespace {

// Test machines have no printer installed; the PDF output stands in for one,
// so the reports stay reachable.
TEST(PrinterInstalled, PdfOutputCountsAsAPrinter) {
    resetCommandBarServices();
    EXPECT_TRUE(frmFamtree_PrinterInstalled());
    EXPECT_TRUE(printers::deviceNames().contains(printers::pdfDeviceName()));

    int chooser = 0;
    commandBarServices().showPrintWhat = [&] { ++chooser; };
    testenv::messages().clear();
    frmFamtree_butPrint_Click();
    EXPECT_EQ(chooser, 1);
    EXPECT_TRUE(testenv::messages().requests().isEmpty());
    resetCommandBarServices();
}

}  // namespace
