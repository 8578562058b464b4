#include <gtest/gtest.h>

#include <QAction>
#include <QPushButton>

#include "database/vars.h"
#include "mainwindow/filemenu.h"
#include "mainwindow/frmfamtree.h"
#include "mainwindow/seams.h"
#include "platform/core/messagebox.h"
#include "support/family.h"
#include "support/mainwindow.h"
#include "support/testenv.h"

namespace {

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
        UpdateMainWindow();
    }
};

TEST_F(SeamsTest, EveryTestStartsWithEverySeamEmpty) {
    EXPECT_TRUE(seamsEmpty());
    seams().ShowConnectAs = [] {};
    EXPECT_FALSE(seamsEmpty());
    resetSeams();
    EXPECT_TRUE(seamsEmpty());
}

// A command bar button whose window is not built yet reaches its seam, and
// with the seam empty the click does nothing at all (no box, no dialog).
TEST_F(SeamsTest, CommandBarButtonsReachTheirWindowsOrAreDisabled) {
    struct Case {
        const char* button;
        std::function<void()>* seam;
    };
    const Case cases[] = {
        {"butAddPerson", &seams().ShowConnectAs},
        {"butConnect", &seams().ShowConnectAs},
        {"butEditMarr", &seams().ShowMarriageInput},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        auto* b = child<QPushButton>(c.button);
        ASSERT_NE(b, nullptr);
        if (!b->isEnabled()) continue;
        b->click();
        EXPECT_TRUE(testenv::messages().requests().isEmpty());
        int reached = 0;
        *c.seam = [&] { ++reached; };
        b->click();
        EXPECT_EQ(reached, 1);
        *c.seam = nullptr;
    }
}

}  // namespace
