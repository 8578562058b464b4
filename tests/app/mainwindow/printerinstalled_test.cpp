#include <gtest/gtest.h>

#include "mainwindow/commandbar.h"
#include "platform/gui/printcontrol.h"

namespace {

// Test machines have no printer installed; the PDF output stands in for one,
// so the reports stay reachable (the Print button's road is in the command
// bar's tests).
TEST(PrinterInstalled, PdfOutputCountsAsAPrinter) {
    EXPECT_TRUE(frmFamtree_PrinterInstalled());
    EXPECT_TRUE(printers::deviceNames().contains(printers::pdfDeviceName()));
}

}  // namespace
