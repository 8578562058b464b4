// The further-children button of a child box: the child's children in the
// relative chooser, whose choice becomes the selected person at once.

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>

#include "database/messages.h"
#include "editing/relativechooser.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/navigation.h"
#include "platform/gui/listcontrol.h"
#include "support/family.h"
#include "support/mainwindow.h"
#include "support/modal.h"
#include "support/userinput.h"

namespace {

class MoreKidsTest : public testwindow::MainWindowFixture {
protected:
    // Adds Tom (8), child of persons 1 and 2 through marriage 5, and gives Tom and Eve (9) the
    // children Zoe (10) and Max (11, died 2004) through marriage 6.
    void SetUp() override {
        QList<testfamily::Person> persons = testwindow::johnAndHisElders();
        persons.append({{8, "Tom", "SMITH", "M", "1976", ""},
                        {9, "Eve", "GREEN", "F", "1977", ""},
                        {10, "Zoe", "SMITH", "F", "2001", ""},
                        {11, "Max", "SMITH", "M", "2003", "2004"}});
        testfamily::write(family(), persons,
                          {{1, 3, 4, {1, 7}},
                           {2, 5, 6, {3}},
                           {3, 0, 0, {4}},
                           {4, 0, 0, {2}},
                           {5, 1, 2, {8}},
                           {6, 8, 9, {10, 11}},
                           {7, 0, 0, {9}}});
        openSizedWindow();
        // The current person is set before updateMainWindow, so the view is built around person 1
        // with Tom in the first child box.
        family().config.CurrentPerson = 1;
        w->updateMainWindow();
    }
};

TEST_F(MoreKidsTest, TheChildsChildrenAreListedAndTheChoiceIsSelectedAtOnce) {
    // Child box 0 must show Tom, since its further-children button is the one clicked below.
    ASSERT_EQ(w->view().child[0].person, 8);
    testmodal::ModalScript script;
    script.on<RelativeChooser>([this](RelativeChooser* c) {
        EXPECT_EQ(c->list(), SelectOtherList::MoreKids);
        EXPECT_EQ(c->windowTitle(), "Select a Child for Tom SMITH");
        EXPECT_EQ(c->lblListHead()->text(), Msg[msg::PersonListHeading]);
        ASSERT_EQ(c->relativeList()->count(), 2);
        EXPECT_EQ(c->relativeList()->lineText(1), "SMITH\tMax\t2003\t2004     11");
        testinput::clickLine(c->relativeList(), 1);
        // The click alone makes Max the selected person.
        EXPECT_EQ(family().selected.PerNum, 11);
        EXPECT_EQ(family().config.CurrentPerson, 11);
        EXPECT_EQ(family().selected.GivenNames.str().trimmed(), "Max");
        testinput::click(c->butSelect());
    });
    script.run([this] { testinput::click(w->butMoreKids(0)); });
    // After the chooser closes, the window shows Max's number.
    EXPECT_EQ(w->lblSelectedNum()->text(), "11");
}

TEST_F(MoreKidsTest, CancelLeavesTheSelection) {
    testmodal::ModalScript script;
    // The C key leaves the chooser without a choice.
    script.on<RelativeChooser>([](RelativeChooser* c) { c->pressKey(Qt::Key_C); });
    // ChooseGrandchild is called for box 0 directly instead of through a click; person 1 stays
    // selected.
    script.run([] { ChooseGrandchild(theMainWindow(), 0); });
    EXPECT_EQ(family().selected.PerNum, 1);
}

}  // namespace
