/*
 * Writes a three-person family, opens and refreshes the main window, and checks two things about
 * it: the table of replaceable hooks returned by seams() starts each test empty, and each enabled
 * command-bar button that opens a window opens exactly its own dialog with no message box. Each
 * case scripts the expected dialog, clicks the button, cancels the dialog and counts what the
 * script handled.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QPushButton>

#include "database/vars.h"
#include "editing/frmmarriageinput.h"
#include "mainwindow/filemenu.h"
#include "mainwindow/frmfamtree.h"
#include "mainwindow/seams.h"
#include "platform/core/messagebox.h"
#include "print/frmprintwhat.h"
#include "relations/frmconnectas.h"
#include "relations/frmdisconnectas.h"
#include "support/family.h"
#include "support/mainwindow.h"
#include "support/modal.h"
#include "support/testenv.h"

namespace {

// Every test starts from the same three people and two family records, written before the window
// opens.
class SeamsTest : public testwindow::FamtreeTest {
protected:
    void SetUp() override {
        testfamily::write(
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
        // Refreshes the window after opening it, so the buttons' enabled states come from the data
        // just written.
        UpdateMainWindow();
    }
};

TEST_F(SeamsTest, EveryTestStartsWithEverySeamEmpty) {
    EXPECT_TRUE(seamsEmpty());
    // One assignment is enough to make seamsEmpty() false, and resetSeams() clears it again.
    seams().RefreshPersonEditor = [] {};
    EXPECT_FALSE(seamsEmpty());
    resetSeams();
    EXPECT_TRUE(seamsEmpty());
}

// Every command bar button that opens a window opens the real one, and
// nothing else: no box, no further window.
TEST_F(SeamsTest, CommandBarButtonsReachTheirWindowsOrAreDisabled) {
    // Each window listed below must have a QPushButton child named butCancel for this to find.
    const auto cancel = [](QWidget* window) { window->findChild<QPushButton*>("butCancel")->click(); };
    struct Case {
        const char* button;
        std::function<void(testmodal::ModalScript&)> expect;
    };
    const Case cases[] = {
        {"butAddPerson", [&](testmodal::ModalScript& s) { s.on<frmConnectAs>(cancel); }},
        {"butConnect", [&](testmodal::ModalScript& s) { s.on<frmConnectAs>(cancel); }},
        {"butEditMarr", [&](testmodal::ModalScript& s) { s.on<frmMarriageInput>(cancel); }},
        {"butDisconnect", [&](testmodal::ModalScript& s) { s.on<frmDisconnectAs>(cancel); }},
        {"butPrint", [&](testmodal::ModalScript& s) { s.on<frmPrintWhat>(cancel); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        auto* b = child<QPushButton>(c.button);
        ASSERT_NE(b, nullptr);
        // A button the fixture's data leaves disabled is skipped, so its window goes unchecked.
        if (!b->isEnabled()) continue;
        testmodal::ModalScript script;
        c.expect(script);
        script.run([b] { b->click(); });
        // One handled window and no requested box: any extra window or message would change these
        // counts.
        EXPECT_EQ(script.done(), 1);
        EXPECT_TRUE(testenv::messages().requests().isEmpty());
    }
}

}  // namespace
