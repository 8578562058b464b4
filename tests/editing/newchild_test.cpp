/*
 * Drives the add-person road from the main window with scripted answers for each modal step. It
 * then reads the couple's stored marriage record to check where the new child was placed among the
 * existing children and which parents' record the child now points to.
 */
#include <gtest/gtest.h>

#include "database/connect.h"
#include "editorfixture.h"
#include "mainwindow/commandbar.h"
#include "mainwindow/mainwindow.h"
#include "roadsteps.h"
#include "support/family.h"

namespace editortest::newchild_test {
namespace {

// Harold (42) and Jane (43) have Amy (44) and Ben (45); a third child put
// first comes before Amy.
TEST_F(RoadTest, AChildOfTheShownCoupleAddedFirstComesBeforeTheOthers) {
    select(42);
    testmodal::ModalScript script;
    roadsteps::chooseRelation(script, RelativeRole::Child);
    roadsteps::answerOtherParent(script, "Y");
    roadsteps::answerPlace(script, "1");
    roadsteps::typeNewPerson(script, "Kid");
    script.run([this] { StartAddingPerson(family(), theMainWindow().view()); });

    // The new person gets the highest number, so PersonCount after the road is the child's number.
    const int kid = family().config.PersonCount;
    const MarriageRecord couple = testfamily::marriageOnDisk(family(), FindMarriageIndex(family(), 42, 43));
    EXPECT_EQ(couple.Kids[0], kid);
    EXPECT_EQ(couple.Kids[1], 44);
    EXPECT_EQ(couple.Kids[2], 45);
    EXPECT_EQ(FindParentsFamily(family(), kid), FindMarriageIndex(family(), 42, 43));
}

}  // namespace
}  // namespace editortest::newchild_test
