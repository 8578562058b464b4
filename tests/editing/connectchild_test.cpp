#include <gtest/gtest.h>

#include "database/connect.h"
#include "editorfixture.h"
#include "mainwindow/commandbar.h"
#include "mainwindow/mainwindow.h"
#include "platform/core/messagebox.h"
#include "roadsteps.h"
#include "support/family.h"
#include "support/testenv.h"

namespace editortest::connectchild_test {
namespace {

// Filler 8 is a child of a family record without parents, so he may be
// connected as a child (Carl, 46, already has parents and would be refused).
// Connected first to John (1) and Mary (2), he comes before their Harold (42)
// and Carl, and leaves the record he was in.
TEST_F(RoadTest, APersonConnectedAsTheFirstChildOfTheShownCoupleComesBeforeTheOthers) {
    select(1);
    // The connect step asks "Connect ... as a child to ...?" in a box.
    testenv::messages().setNextAnswers({mb::Yes});
    testmodal::ModalScript script;
    roadsteps::chooseRelation(script, RelativeRole::Child);
    roadsteps::findByNumber(script, 8);
    roadsteps::answerOtherParent(script, "Y");  // Mary is the other parent
    roadsteps::answerPlace(script, "1");
    script.run([this] { StartConnectingPerson(family(), theMainWindow().view()); });

    ASSERT_EQ(testenv::asked().size(), 1);
    EXPECT_EQ(testenv::asked()[0].title, "Connect a Child");
    const int couple = FindMarriageIndex(family(), 1, 2);
    const MarriageRecord onDisk = testfamily::marriageOnDisk(family(), couple);
    EXPECT_EQ(onDisk.Kids[0], 8);
    EXPECT_EQ(onDisk.Kids[1], 42);
    EXPECT_EQ(onDisk.Kids[2], 46);
    EXPECT_EQ(FindParentsFamily(family(), 8), couple);
}

}  // namespace
}  // namespace editortest::connectchild_test
