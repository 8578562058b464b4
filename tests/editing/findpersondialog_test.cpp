// The finder: its caption by role, the number and name paths, precise and
// prefix matching, the result messages and the hand-over to the picker.

#include <gtest/gtest.h>

#include <memory>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "database/namefit.h"
#include "database/personlist.h"
#include "database/vars.h"
#include "editing/editing.h"
#include "editing/findpersondialog.h"
#include "editing/personpicker.h"
#include "editing/road.h"
#include "platform/core/helpservice.h"
#include "platform/core/messagebox.h"
#include "platform/gui/listcontrol.h"
#include "relations/connectingroads.h"
#include "relations/relations.h"
#include "support/family.h"
#include "support/findingfamily.h"
#include "support/modal.h"
#include "support/recordinghooks.h"
#include "support/testenv.h"
#include "support/userinput.h"

namespace {

// Each test gets a fresh work folder holding the finding family. The role defaults to Child, and
// finder owns the dialog under test.
class FindPersonDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        findingfamily::write(folder.family());
        // Person 1, John SMITH, is selected, and the captions name him.
        testfamily::selectWithRelatives(folder.family(), 1);
    }

    // Lucy (12) belongs to nobody, so that every person found may be asked
    // about as her sibling.
    void connectSiblingsOfLucy() {
        testfamily::selectWithRelatives(folder.family(), 12);
        role = RelativeRole::Sibling;
    }

    // The finder as the connecting road opens it, for a person in role,
    // shown without waiting for it.
    FindPersonDialog& open() {
        // Each call makes a new dialog and deletes the previous one. load(role) runs before show,
        // so the caption and prompt are set when the dialog appears.
        finder = std::make_unique<FindPersonDialog>(folder.family());
        finder->load(role);
        finder->show();
        return *finder;
    }
    // Types the names and presses OK. OK is offered once anything was typed:
    // for a search with both boxes empty a letter is typed and taken back.
    void find(const char* family, const char* given = "") {
        // The "x" is what enables OK. The retype that follows clears it again.
        if (!*family && !*given) testinput::retype(finder->familyBox(), "x");
        testinput::retype(finder->familyBox(), QString::fromLatin1(family));
        testinput::retype(finder->givenNamesBox(), QString::fromLatin1(given));
        testinput::click(finder->butOK());
    }
    const QList<MessageRequest>& messages() { return testenv::messages().requests(); }
    // The person the finder answers with; empty when it answers nobody.
    QList<int> connected() const {
        // The finder uses 0 to mean nobody.
        if (finder->chosenPerson() == 0) return {};
        return {finder->chosenPerson()};
    }
    // The persons the connect step was handed: its question names each.
    QList<int> askedToConnect() {
        const OpenFamily& family = folder.family();
        QList<int> out;
        // Only Question messages are read. Persons 1..PersonCount are tried in order, and the
        // first whose name, fitted to width 4000, begins the text after "Connect " and ends with
        // CRLF is taken.
        for (const MessageRequest& r : messages()) {
            if (r.icon() != mb::Question) continue;
            for (int n = 1; n <= family.config.PersonCount; ++n) {
                if (r.text.startsWith("Connect " + PersonNameToFit(family, 4000, n, nameMeasurer()) +
                                      "\r\n")) {
                    out.append(n);
                    // One person per question; if two names fit the same text, the lower number
                    // wins.
                    break;
                }
            }
        }
        return out;
    }

    testfamily::WorkFolder folder;
    RecordingHooks hooks;
    RelativeRole role = RelativeRole::Child;
    std::unique_ptr<FindPersonDialog> finder;
};

TEST_F(FindPersonDialogTest, CaptionNamesTheSelectedPersonAndTheRole) {
    const struct {
        RelativeRole role;
        const char* caption;
    } cases[] = {
        {RelativeRole::Father, "Select a person to Connect to John SMITH as a Father"},
        {RelativeRole::Mother, "Select a person to Connect to John SMITH as a Mother"},
        {RelativeRole::Partner, "Select a person to Connect to John SMITH as a Partner"},
        {RelativeRole::Child, "Select a person to Connect to John SMITH as a Child"},
        {RelativeRole::Sibling, "Select a person to Connect to John SMITH as a Sibling"},
        {RelativeRole::None, "Select a Person"},
    };
    // Each case opens a fresh finder with its own role. RelativeRole::None drops the person and
    // role from the caption.
    for (const auto& c : cases) {
        role = c.role;
        open();
        EXPECT_EQ(finder->windowTitle(), QString::fromLatin1(c.caption));
    }
    // The same help context is reported by the dialog and passed to the help service when Help is
    // clicked.
    EXPECT_EQ(finder->helpContext(), 503);
    testinput::click(finder->butHelp());
    EXPECT_EQ(testenv::help().lastContext(), 503);
}

TEST_F(FindPersonDialogTest, TypingANumberOrANameSwitchesListAll) {
    open();
    // OK starts disabled while both boxes are empty.
    EXPECT_FALSE(finder->butOK()->isEnabled());
    EXPECT_EQ(finder->butListAll()->text(), "&List All");
    const struct {
        const char* family;
        bool listEnabled;
    } cases[] = {{"12", false}, {"Sm", true}, {"4 Smith", false}, {"0.5", true}, {"", true}, {" 7", false}};
    for (const auto& c : cases) {
        testinput::retype(finder->familyBox(), QString::fromLatin1(c.family));
        EXPECT_EQ(finder->butListAll()->isEnabled(), c.listEnabled) << c.family;
        EXPECT_TRUE(finder->butOK()->isEnabled());
    }
    // The button's caption changes from "&List All" to "List" once the box has been typed in.
    EXPECT_EQ(finder->butListAll()->text(), "List");
}

TEST_F(FindPersonDialogTest, PreciseSearchIsKeptBetweenOpenings) {
    open();
    EXPECT_FALSE(finder->preciseSearchBox()->isChecked());
    testinput::clickOption(finder->preciseSearchBox());
    // The checkbox is stored in the global FinderSearch, which the next opening reads back.
    EXPECT_TRUE(FinderSearch.precise);
    open();
    EXPECT_TRUE(finder->preciseSearchBox()->isChecked());
}

TEST_F(FindPersonDialogTest, TheNumberPath) {
    const struct {
        const char* typed;
        QList<int> connected;
        const char* message;
    } cases[] = {
        {"4", {4}, nullptr},
        {" 4 Smith", {4}, nullptr},
        {"13", {13}, nullptr},
        {"3.5", {4}, nullptr},
        {"10",
         {},
         "The Person Number 10 has been  \r\n deleted from the records.          \r\n Please select "
         "another."},
        {"14", {}, "The Person Number 14 is higher than the  \r\n number of people stored in the records."},
        {"13.5",
         {},
         "The Person Number 13.5 is higher than the  \r\n number of people stored in the records."},
        {"99999",
         {},
         "The Person Number 99999 is higher than the  \r\n number of people stored in the records."},
    };
    // Lucy belongs to nobody, so any number found is accepted as her sibling without a relation
    // problem.
    connectSiblingsOfLucy();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        testenv::messages().clear();
        // Only the failing cases queue an OK for the Problem box.
        if (c.message) testenv::messages().setNextAnswers({mb::OK});
        open();
        // Every case types Tom as the given name, so only the number in the family box differs. In
        // these cases 3.5 connects 4, and 13.5 is reported as out of range, like 14.
        find(c.typed, "Tom");
        EXPECT_EQ(connected(), c.connected);
        if (c.message) {
            ASSERT_EQ(messages().size(), 1);
            EXPECT_EQ(messages()[0].text, QString::fromLatin1(c.message));
            EXPECT_EQ(messages()[0].title, "Problem");
            EXPECT_EQ(messages()[0].style, mb::OKOnly | mb::Information);
            // After a problem the finder stays open for another number.
            EXPECT_TRUE(finder->isVisible());
        } else {
            // The finder closes with its answer and asks nothing more.
            EXPECT_TRUE(messages().isEmpty());
            EXPECT_FALSE(finder->isVisible());
        }
    }
}

TEST_F(FindPersonDialogTest, OneMatchIsConnectedAfterTheFinderCloses) {
    const struct {
        const char* family;
        const char* given;
        bool precise, capitals;
        int person;
    } cases[] = {
        {"sm", "ne", false, false, 13},      {"SMYTHE", "", false, false, 7}, {" sm", "Ned", false, true, 13},
        {"smythe", "susan", true, false, 7}, {"", "ALAN", true, false, 8},
    };
    connectSiblingsOfLucy();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.family);
        testenv::messages().clear();
        // Both settings are globals that carry over between cases, so each case sets both.
        FinderSearch.precise = c.precise;
        UCaseFamname = c.capitals;
        open();
        find(c.family, c.given);
        EXPECT_EQ(connected(), QList<int>{c.person});
        EXPECT_FALSE(finder->isVisible());
        // With capitals on the family box was trimmed and upper-cased first.
        if (c.capitals) {
            EXPECT_EQ(finder->familyBox()->text(), "SM");
        }
        EXPECT_TRUE(messages().isEmpty());
    }
}

// A name typed with a letter the family file lacks finds the person whose
// name was stored with its nearest letter, by prefix and precisely.
TEST_F(FindPersonDialogTest, ALetterTheFileLacksFindsTheNameStoredWithItsNearest) {
    const struct {
        QString family;
        QString given;
        bool precise;
        int person;
    } cases[] = {
        {QStringLiteral("Śmy"), QString(), false, 7},
        {QStringLiteral("śmythe"), QStringLiteral("Ŝusan"), true, 7},
        {QStringLiteral("sm"), QStringLiteral("Ńe"), false, 13},
    };
    connectSiblingsOfLucy();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.family.toStdString());
        testenv::messages().clear();
        FinderSearch.precise = c.precise;
        open();
        // retype is given the QString directly because find takes Latin-1 text, and these names
        // hold letters outside Latin-1.
        testinput::retype(finder->familyBox(), c.family);
        testinput::retype(finder->givenNamesBox(), c.given);
        testinput::click(finder->butOK());
        EXPECT_EQ(connected(), QList<int>{c.person});
        EXPECT_TRUE(messages().isEmpty());
    }
}

TEST_F(FindPersonDialogTest, NoMatchAsksToTryAgain) {
    const struct {
        const char* family;
        const char* given;
        bool precise;
        int answer;
        bool staysOpen;
    } cases[] = {
        {" sm", "Ned", false, mb::OK, true},
        {"Smit", "", true, mb::Cancel, false},
        {"", "", true, mb::OK, true},
        {"SMITH", "John", true, mb::OK, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.family);
        testenv::messages().clear();
        // One answer is queued per case: OK keeps the finder open for another try, and Cancel
        // closes it.
        testenv::messages().setNextAnswers({c.answer});
        FinderSearch.precise = c.precise;
        open();
        find(c.family, c.given);
        ASSERT_EQ(messages().size(), 1);
        // The message puts the given names before the family name, joined by a single blank even
        // when both are empty.
        EXPECT_EQ(messages()[0].text, "There is no match for the name \r\n" + QString::fromLatin1(c.given) +
                                          " " + QString::fromLatin1(c.family) +
                                          "\r\n In the records. \r\n  \r\n Try again?");
        EXPECT_EQ(messages()[0].title, "Select a Person");
        EXPECT_EQ(messages()[0].style, mb::OKCancel | mb::Information);
        // With John SMITH (1) selected, a precise search for his own name also ends in this
        // message and leaves the finder open.
        EXPECT_EQ(finder->isVisible(), c.staysOpen);
        EXPECT_TRUE(connected().isEmpty());
    }
}

TEST_F(FindPersonDialogTest, APrefixSearchFindingOnlyTheSelectedPersonSaysSo) {
    testenv::messages().setNextAnswers({mb::OK});
    open();
    // The prefix search SMITH Jo matches only John, the selected person.
    find("SMITH", "Jo");
    ASSERT_EQ(messages().size(), 1);
    EXPECT_EQ(messages()[0].text, "You tried to connect a person to themself");
    EXPECT_EQ(messages()[0].style, mb::OKOnly | mb::Critical);
    // After this Critical message the finder closes and answers nobody.
    EXPECT_FALSE(finder->isVisible());
    EXPECT_TRUE(connected().isEmpty());
}

TEST_F(FindPersonDialogTest, PreciseSearchConnectsTheOtherOfTwoNamesakes) {
    OpenFamily& family = folder.family();
    for (int selected : {1, 2}) {
        // Each pass rewrites the family as two persons whose names differ only in case, each a
        // child of a partnerless marriage.
        testfamily::write(family, {{1, "John", "SMITH", "M", "", ""}, {2, "john", "Smith", "M", "", ""}},
                          {{1, 0, 0, {1}}, {2, 0, 0, {2}}});
        testfamily::selectWithRelatives(family, selected);
        testenv::messages().clear();
        FinderSearch.precise = true;
        open();
        find("smith", "JOHN");
        // Precise matching ignores case here and passes over the selected namesake: selecting 1
        // connects 2, and selecting 2 connects 1.
        EXPECT_EQ(connected(), QList<int>{3 - selected});
    }
}

TEST_F(FindPersonDialogTest, SeveralMatchesAreListedInThePicker) {
    // No: the texts stay for another try.
    testenv::messages().setNextAnswers({mb::No});
    open();
    // The prefix "sm" matches the 10 persons counted in the message below.
    find("sm", "");
    ASSERT_EQ(messages().size(), 1);
    EXPECT_EQ(
        messages()[0].text,
        "There are 10 persons named \r\n sm\r\n listed in the records. \r\n  \r\n Do you wish to list them?");
    EXPECT_EQ(messages()[0].title, "Select Person");
    EXPECT_EQ(messages()[0].style, mb::YesNoCancel | mb::Information);
    EXPECT_TRUE(finder->isVisible());
    // The typed text is kept as it was for another try.
    EXPECT_EQ(finder->familyBox()->text(), "sm");

    // Cancel closes.
    testenv::messages().setNextAnswers({mb::Cancel});
    // Clicking OK again repeats the question, and this time Cancel closes the finder.
    testinput::click(finder->butOK());
    EXPECT_FALSE(finder->isVisible());

    // Yes: the finder answers the search, and the road's picker lists the
    // candidates that match; its choice is the person to connect.
    testenv::messages().clear();
    testenv::messages().setNextAnswers({mb::Yes});
    // findPersonToConnect first opens the finder. When the finder closes with a search to list,
    // the picker is opened next, so the handlers are listed in that order.
    testmodal::ModalScript script;
    script.on<FindPersonDialog>([](FindPersonDialog* f) {
        testinput::retype(f->familyBox(), "sm");
        testinput::click(f->butOK());
        EXPECT_FALSE(f->isVisible());
        EXPECT_EQ(f->chosenPerson(), 0);
        ASSERT_TRUE(f->searchToList().has_value());
        EXPECT_EQ(f->searchToList()->familyName, "sm");
    });
    script.on<PersonPicker>([](PersonPicker* p) {
        EXPECT_EQ(p->windowTitle(), " Select a Child to Connect to John SMITH");
        QList<int> listed;
        for (int i = 0; i < p->personList()->count(); ++i)
            listed.append(PersonNumberOfLine(p->personList()->lineText(i)));
        // The picker lists six of the ten persons the message counted.
        EXPECT_EQ(listed, (QList<int>{4, 7, 8, 9, 11, 12}));
        // Typing SMY in the picker's select box and clicking Select picks person 7, which
        // findPersonToConnect returns.
        testinput::retype(p->txtSelectPerson(), "SMY");
        testinput::click(p->butSelect());
    });
    int found = 0;
    script.run([&] { found = findPersonToConnect(folder.family(), RelativeRole::Child); });
    // FinderSearch keeps the texts of the search that was handed to the picker.
    EXPECT_EQ(FinderSearch.familyName, "sm");
    EXPECT_EQ(FinderSearch.givenNames, "");
    EXPECT_EQ(found, 7);
}

TEST_F(FindPersonDialogTest, ListAllHandsTheTextsAsTyped) {
    testmodal::ModalScript script;
    script.on<FindPersonDialog>([](FindPersonDialog* f) {
        EXPECT_EQ(f->promptLabel()->text(), "Enter all or part of the Name of the person to Connect");
        EXPECT_EQ(f->windowTitle(), "Select a person to Connect to John SMITH as a Child");
        testinput::retype(f->familyBox(), " Sm");
        testinput::retype(f->givenNamesBox(), "A ");
        testinput::click(f->butListAll());
        EXPECT_FALSE(f->isVisible());
    });
    script.on<PersonPicker>([](PersonPicker* p) {
        EXPECT_EQ(FinderSearch.familyName, " Sm");
        EXPECT_EQ(FinderSearch.givenNames, "A ");
        // Nobody's family name begins with a blank.
        EXPECT_EQ(p->personList()->count(), 0);
        testinput::click(p->butCancel());
    });
    // found starts at -1, so a result of 0 shows the call set it.
    int found = -1;
    script.run([&] { found = findPersonToConnect(folder.family(), RelativeRole::Child); });
    // Cancel in the picker: nobody to connect, and the road ends.
    EXPECT_EQ(found, 0);
}

TEST_F(FindPersonDialogTest, CancelAnswersNobody) {
    open();
    testinput::click(finder->butCancel());
    EXPECT_FALSE(finder->isVisible());
    EXPECT_EQ(finder->chosenPerson(), 0);
    // Cancel leaves no search to list either, so nothing goes on to the picker.
    EXPECT_FALSE(finder->searchToList().has_value());
}

TEST_F(FindPersonDialogTest, CapitalsOnUpperCaseTheFamilyBoxWhenLeft) {
    UCaseFamname = true;
    open();
    // The window is made active so that the focus moves as on screen. The family box holds the
    // focus on opening.
    testinput::showActive(finder.get());
    ASSERT_TRUE(finder->familyBox()->hasFocus());
    testinput::retype(finder->familyBox(), "smith");
    // Typing does not upper-case the box; only leaving it does.
    EXPECT_EQ(finder->familyBox()->text(), "smith");
    QTest::keyClick(finder->familyBox(), Qt::Key_Tab);
    EXPECT_TRUE(finder->givenNamesBox()->hasFocus());
    EXPECT_EQ(finder->familyBox()->text(), "SMITH");
}

TEST_F(FindPersonDialogTest, TheFoundPersonGoesToTheConnectStep) {
    connectSiblingsOfLucy();
    // The No answers the connect question, so the road stops after asking. askedToConnect then
    // reads which person the question named.
    testenv::messages().setNextAnswers({mb::No});
    testmodal::ModalScript script;
    script.on<FindPersonDialog>([](FindPersonDialog* f) {
        // The number 4 goes down the number path, so OK answers person 4 without a name search.
        QTest::keyClicks(f->familyBox(), "4");
        testinput::click(f->butOK());
    });
    Road road(folder.family());
    // A connecting road for a sibling, with Lucy selected, as the finder's caller would set it up.
    road.kind = RoadKind::Connecting;
    road.setRole(RelativeRole::Sibling);
    script.run([&] { EXPECT_FALSE(connectFoundPerson(road).failed()); });
    EXPECT_EQ(askedToConnect(), QList<int>{4});
}

TEST_F(FindPersonDialogTest, ShowFindPersonSetsThePrompt) {
    testmodal::ModalScript script;
    script.on<FindPersonDialog>([](FindPersonDialog* f) {
        EXPECT_EQ(f->promptLabel()->text(), "Enter all or part of the Name of the person to Connect");
        testinput::click(f->butCancel());
    });
    // AskPersonToConnect with RelativeRole::None still shows the prompt it is given.
    script.run([this] {
        AskPersonToConnect(folder.family(),
                           QStringLiteral("Enter all or part of the Name of the person to Connect"),
                           RelativeRole::None);
    });
}

}  // namespace
