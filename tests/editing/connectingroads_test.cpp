// The connecting road through the person editor, key for key from the
// Connect command: the road is its own, and the editor that entered a person
// for it does not keep it once the road is over.

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>

#include "database/names.h"
#include "editing/findpersondialog.h"
#include "editing/marriageeditor.h"
#include "editing/personeditor.h"
#include "editing/road.h"
#include "editorfixture.h"
#include "mainwindow/commandbar.h"
#include "mainwindow/mainwindow.h"
#include "platform/core/messagebox.h"
#include "relations/parentpartnerquestion.h"
#include "relations/relationshipchooser.h"
#include "support/familycheck.h"
#include "support/modal.h"
#include "support/testenv.h"
#include "support/userinput.h"

namespace {

using editortest::EditorTest;

// Jane DOE (43) stands in a family record without parents; Filler9 NOBODY
// (9) has no partner.
enum : int { Filler9 = 9, Jane = 43, Persons = 46 };

class ConnectingRoadTest : public EditorTest {
protected:
    // Types the new mother's names and presses OK.
    static void enterMona(PersonEditor* w) {
        type(w, PersonField::FamilyName, "Newman");
        type(w, PersonField::GivenNames, "Mona");
        leave(w, PersonField::GivenNames);
        testinput::click(w->butOK());
    }

    // Connect, Father, person 9 found by number, "is the mother known?" Yes,
    // then act on the person editor for the mother.
    void connectFatherThenEnterMother(const std::function<void(PersonEditor*)>& act,
                                      const std::function<void(testmodal::ModalScript&)>& then = {}) {
        select(Jane);
        testenv::messages().setNextAnswers({mb::Yes});
        testmodal::ModalScript script;
        script.on<RelationshipChooser>(
            [](RelationshipChooser* w) { testinput::click(w->relationButton(RelativeRole::Father)); });
        script.on<FindPersonDialog>([](FindPersonDialog* w) {
            w->familyBox()->setText(QString::number(Filler9));
            testinput::click(w->butOK());
        });
        script.on<ParentPartnerQuestion>([](ParentPartnerQuestion* w) {
            EXPECT_EQ(w->questionLine(0)->text(), "Is the Mother of ");
            testinput::click(w->butYes());
        });
        script.on<PersonEditor>([this, act](PersonEditor* w) {
            // The chosen father is in the family before the mother is entered.
            EXPECT_EQ(family().marriages[5].Husband, Filler9);
            // The editor enters her for the connecting road.
            EXPECT_TRUE(w->road().connecting());
            handed = &w->road();
            act(w);
        });
        if (then) then(script);
        script.run([this] { StartConnectingPerson(family(), theMainWindow().view()); });
    }

    // The editor holds no road of an ended road: it is gone, or back on its
    // own.
    void expectEditorReleased() const {
        ASSERT_NE(handed, nullptr);
        if (PersonEditor* editor = loadedPersonEditor()) {
            EXPECT_NE(&editor->road(), handed);
        }
    }

    // The road the editor entered the mother for (ended once the road has).
    const Road* handed = nullptr;
};

TEST_F(ConnectingRoadTest, TheNewOtherParentIsEnteredAndMarried) {
    connectFatherThenEnterMother(
        enterMona,
        [](testmodal::ModalScript& script) {
            script.on<MarriageEditor>([](MarriageEditor* w) { testinput::click(w->butOK()); });
        });
    EXPECT_EQ(family().config.PersonCount, Persons + 1);
    EXPECT_EQ(family().marriages[5].Husband, Filler9);
    EXPECT_EQ(family().marriages[5].Wife, Persons + 1);
    EXPECT_EQ(Trim(testfamily::personOnDisk(family(), Persons + 1).GivenNames.str()), "Mona");
    expectEditorReleased();
    familycheck::expectConsistentFamily(family());
}

// The new mother's own record does not fit in a full table: OK shows why and
// writes nothing, and the editor stays open with what was typed; once there
// is room, OK marries the couple.
TEST_F(ConnectingRoadTest, AFullTableAtTheMarriageEditorsOKWritesNothingAndKeepsItOpen) {
    connectFatherThenEnterMother(
        enterMona,
        [this](testmodal::ModalScript& script) {
            script.on<MarriageEditor>([this](MarriageEditor* w) {
                const int records = family().config.MarriageCount;
                const QByteArray marriages = folder.bytes(files::Marriage);
                const QByteArray persons = folder.bytes(files::Person);
                family().config.MarriageCount = static_cast<qint16>(limits::MaxMarriages);
                testenv::messages().clear();
                testenv::messages().setNextAnswers({mb::OK});
                testinput::click(w->butOK());
                ASSERT_EQ(testenv::messages().requests().size(), 1);
                EXPECT_EQ(testenv::messages().requests().first().title, "Problem");
                EXPECT_TRUE(w->isVisible());
                EXPECT_EQ(folder.bytes(files::Marriage), marriages);
                EXPECT_EQ(folder.bytes(files::Person), persons);
                family().config.MarriageCount = static_cast<qint16>(records);
                if (w->isVisible()) testinput::click(w->butOK());
            });
        });
    EXPECT_EQ(family().marriages[5].Husband, Filler9);
    EXPECT_EQ(family().marriages[5].Wife, Persons + 1);
    EXPECT_EQ(testfamily::personOnDisk(family(), Persons + 1).NumPartners, 1);
    expectEditorReleased();
    familycheck::expectConsistentFamily(family());
}

TEST_F(ConnectingRoadTest, CancelInTheEditorTakesTheChosenParentOutAgain) {
    connectFatherThenEnterMother([](PersonEditor* w) { testinput::click(w->butCancel()); });
    EXPECT_EQ(family().config.PersonCount, Persons);
    EXPECT_EQ(family().marriages[5].Husband, 0);
    EXPECT_EQ(family().marriages[5].Wife, 0);
    expectEditorReleased();
    familycheck::expectConsistentFamily(family());
}

}  // namespace
