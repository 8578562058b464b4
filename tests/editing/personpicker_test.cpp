// The person list picker: loading by mode, the orders and the typed search,
// the choice in each mode, Cancel, the connect candidates and the detail panel.

#include <gtest/gtest.h>

#include <memory>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "database/messages.h"
#include "database/personlist.h"
#include "database/vars.h"
#include "editing/editing.h"
#include "editing/personeditor.h"
#include "editing/personpicker.h"
#include "editing/road.h"
#include "platform/core/helpservice.h"
#include "platform/core/messagebox.h"
#include "platform/gui/listcontrol.h"
#include "platform/gui/panel.h"
#include "platform/gui/twips.h"
#include "support/family.h"
#include "support/findingfamily.h"
#include "support/modal.h"
#include "support/recordinghooks.h"
#include "support/testenv.h"
#include "support/userinput.h"

namespace {

// Each test starts from the findingfamily data with person 1 selected. The hooks count main-window
// redraws, and the fixture owns the picker so that tests can inspect it after it closes.
class PersonPickerTest : public ::testing::Test {
protected:
    void SetUp() override {
        findingfamily::write(folder.family());
        testfamily::selectWithRelatives(folder.family(), 1);
    }

    // A picker opened as ShowPersonPicker opens it for purpose (or, given
    // the role a person is looked for in, as ChoosePersonToConnect does),
    // with the finder's last search, without waiting for it.
    PersonPicker& open(RelativeRole connectRole = RelativeRole::None,
                       PickerPurpose purpose = PickerPurpose::EditOrView) {
        picker = std::make_unique<PersonPicker>(folder.family());
        picker->setStartingPerson(folder.family().selected.PerNum);
        picker->setSearch(FinderSearch);
        picker->setConnectRole(connectRole);
        picker->setPurpose(purpose);
        picker->prepare();
        return *picker;
    }

    // The picker shown and active, the focus in its search box, so that the
    // box can be left.
    PersonPicker& openActive(RelativeRole connectRole = RelativeRole::None) {
        open(connectRole);
        // The window is shown and activated so that focus really moves, which the tests of leaving
        // the search box need.
        testinput::showActive(picker.get());
        EXPECT_TRUE(picker->txtSelectPerson()->hasFocus());
        return *picker;
    }

    // The picker's person list, whose lines carry the person number in their last five characters.
    ListControl* list() const { return picker->personList(); }
    // Numbers of the shown lines from top to bottom; the No Match Found line reads as 0.
    QList<int> listed() const {
        QList<int> numbers;
        for (int i = 0; i < list()->count(); ++i) numbers.append(PersonNumberOfLine(list()->lineText(i)));
        return numbers;
    }
    // Gives -1 when no line is highlighted, a value no person number takes.
    int highlighted() const {
        const int i = list()->selectedIndex();
        return i < 0 ? -1 : PersonNumberOfLine(list()->lineText(i));
    }
    // The person's line chosen with the keys: the list is longer than its window.
    void highlightPerson(int n) {
        const int i = listed().indexOf(n);
        ASSERT_GE(i, 0) << n;
        testinput::chooseLineByKeys(list(), i);
    }
    // Headers 0 to 3 sort by family name, given names, birth date and number, as the
    // HeadersOrderTheList cases show.
    void sortBy(int header) { testinput::click(picker->columnHeader(header)); }
    // Replaces the whole box text, as the user would type it.
    void type(const QString& text) { testinput::retype(picker->txtSelectPerson(), text); }
    // Tab: the search box is left for the list.
    void leaveSearchBox() { QTest::keyClick(picker->txtSelectPerson(), Qt::Key_Tab); }
    // The message-box requests the test environment recorded, in the order they were asked.
    const QList<MessageRequest>& messages() { return testenv::messages().requests(); }

    testfamily::WorkFolder folder;
    RecordingHooks hooks;
    std::unique_ptr<PersonPicker> picker;
};

TEST_F(PersonPickerTest, CaptionAndButtonsFollowTheMode) {
    const struct {
        bool connecting, editing;
        RelativeRole role;
        const char* caption;
        bool editShown;
        const char* okText;
    } cases[] = {
        {false, false, RelativeRole::None, "Select Person to Edit or View", true, "Select"},
        {false, true, RelativeRole::None, "Select Person to Edit", false, "OK"},
        {true, false, RelativeRole::Father, " Select a Father to Connect to John SMITH", false, "Select"},
        {true, false, RelativeRole::Mother, " Select a Mother to Connect to John SMITH", false, "Select"},
        {true, false, RelativeRole::Partner, " Select a Partner to Connect to John SMITH", false, "Select"},
        {true, false, RelativeRole::Sibling, " Select a Sibling to Connect to John SMITH", false, "Select"},
        {true, false, RelativeRole::Child, " Select a Child to Connect to John SMITH", false, "Select"},
    };
    // Each case reselects person 1, so the caption names the same person. A connect caption starts
    // with a space and names the role. The Edit purpose relabels Select as OK and hides Edit, as
    // connecting also does.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caption);
        testfamily::selectWithRelatives(folder.family(), 1);
        open(c.connecting ? c.role : RelativeRole::None,
             c.editing ? PickerPurpose::Edit : PickerPurpose::EditOrView);
        EXPECT_EQ(picker->windowTitle(), QString::fromLatin1(c.caption));
        EXPECT_EQ(picker->butEdit()->isVisibleTo(picker.get()), c.editShown);
        EXPECT_EQ(picker->butSelect()->text(), QString::fromLatin1(c.okText));
        // Positions are in twips. With Edit hidden, Cancel moves to the middle: (8355 - 1035) / 2
        // = 3660, the window width less the button width, halved.
        const double cancelLeft = twips::left(picker->butCancel());
        if (c.editShown)
            EXPECT_EQ(cancelLeft, 4785);
        else
            EXPECT_EQ(cancelLeft, (8355 - 1035) / 2);  // centred in the window's width
        // Help context 500 holds in every mode, and a picker that has just opened is never
        // cancelled.
        EXPECT_EQ(picker->helpContext(), 500);
        EXPECT_FALSE(picker->cancelled());
    }
}

TEST_F(PersonPickerTest, OpeningHighlightsTheFirstLineOfTheSelectedPersonsFamilyName) {
    open();
    // The list opens in family-name order.
    EXPECT_EQ(listed(), (QList<int>{5, 2, 8, 9, 1, 11, 12, 13, 6, 4, 3, 7}));
    // The search box starts with the selected person's family name, so the first line with that
    // name is highlighted: person 1. His line is also the one described in the detail heading.
    EXPECT_EQ(picker->txtSelectPerson()->text(), "SMITH");
    EXPECT_EQ(highlighted(), 1);
    EXPECT_TRUE(picker->detailHeading()->caption().startsWith("John SMITH,  1 Jan 1950 - "));
    // The focus goes to the search box; the highlighted person is the choice.
    EXPECT_TRUE(picker->butSelect()->isEnabled());
    EXPECT_TRUE(picker->butEdit()->isEnabled());
    EXPECT_EQ(picker->searchCaption()->text(), "Search Family Name");
}

TEST_F(PersonPickerTest, TheFindersTextsNarrowTheListAtOpening) {
    const struct {
        const char* family;
        const char* given;
        bool precise;
        QList<int> numbers;
    } cases[] = {
        {"Sm", "", false, {8, 9, 11, 12, 13, 6, 4, 3, 7}},
        {"smith", "", true, {11, 12, 13, 6, 4, 3}},
        {"Zz", "", false, {0}},
        {"SMITH", "John", true, {0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.family);
        // FinderSearch is the process-wide finder text that open() passes to the picker. A search
        // that matches nobody lists a single No Match Found line, which reads as number 0.
        FinderSearch = {QString::fromLatin1(c.family), QString::fromLatin1(c.given), c.precise};
        open();
        EXPECT_EQ(listed(), c.numbers);
        if (c.numbers == QList<int>{0}) {
            EXPECT_EQ(list()->lineText(0), "No Match Found");
        }
    }
    // The texts are the finder's: the picker keeps them.
    EXPECT_EQ(FinderSearch.familyName, "SMITH");
}

TEST_F(PersonPickerTest, NoMatchFoundCannotBeChosen) {
    OpenFamily& family = folder.family();
    FinderSearch.familyName = QStringLiteral("Zz");
    open();
    // Clicking the placeholder line turns Select off and leaves the detail heading blank.
    testinput::clickLine(list(), 0);
    EXPECT_FALSE(picker->butSelect()->isEnabled());
    EXPECT_TRUE(picker->detailHeading()->caption().isEmpty());
    // The selection is kept so that the end of the test can show that neither Enter nor a
    // double-click on the placeholder changed it.
    const SelectedPerson before = family.selected;
    // Enter in the list chooses the highlighted line as Select does.
    testinput::pressKey(list(), Qt::Key_Return);
    testinput::doubleClickLine(list(), 0);
    EXPECT_FALSE(picker->closed());
    EXPECT_EQ(family.selected, before);
    EXPECT_EQ(hooks.redraws, 0);
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(PersonPickerTest, HeadersOrderTheList) {
    open();
    const struct {
        int header;
        QList<int> numbers;
    } cases[] = {
        {1, {8, 5, 9, 1, 11, 12, 2, 13, 6, 4, 7, 3}},
        // "? ??? ????", blank, a month alone (January, December), then years.
        {2, {7, 8, 9, 11, 12, 4, 5, 1, 2, 6, 3, 13}},
        {3, {1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12, 13}},
        {0, {5, 2, 8, 9, 1, 11, 12, 13, 6, 4, 3, 7}},
    };
    // Each header click re-sorts the whole list. Only the clicked header is drawn pressed with
    // edge colour 0xFF0000; the others are raised with 0. Clicking header 0 last brings back the
    // opening family-name order.
    for (const auto& c : cases) {
        sortBy(c.header);
        EXPECT_EQ(listed(), c.numbers) << c.header;
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(picker->columnHeader(i)->panelStyle(), i == c.header ? Panel::Pressed : Panel::Raised);
            EXPECT_EQ(picker->columnHeader(i)->edgeColour(), i == c.header ? 0xFF0000 : 0);
        }
    }
}

TEST_F(PersonPickerTest, TheNumberOrderCountsRatherThanSpells) {
    OpenFamily& family = folder.family();
    QList<testfamily::Person> persons;
    QList<testfamily::Marriage> marriages;
    // 103 persons, each the only child of a parentless marriage, give numbers of one, two and
    // three digits. Sorted as text, 103 would come before 12.
    for (int n = 1; n <= 103; ++n) {
        persons.append({n, "A", "B", "M", "", ""});
        marriages.append({n, 0, 0, {n}});
    }
    testfamily::write(family, persons, marriages);
    testfamily::selectWithRelatives(family, 1);
    open();
    sortBy(3);
    const QList<int> numbers = listed();
    EXPECT_LT(numbers.indexOf(12), numbers.indexOf(103));
    EXPECT_EQ(numbers.first(), 1);
    EXPECT_EQ(numbers.last(), 103);
}

TEST_F(PersonPickerTest, TheNumberHeaderSwitchesToNumberSearchAndListsEverybody) {
    FinderSearch.familyName = QStringLiteral("Sm");
    open();
    // The press switches the search; the click, once released, lists.
    QTest::mousePress(picker->columnHeader(3), Qt::LeftButton);
    EXPECT_TRUE(picker->txtSelectPerson()->text().isEmpty());
    // In number search the caption sits at top 150 twips instead of 90, and the hint label is
    // hidden; going back to a name search restores both.
    EXPECT_EQ(picker->searchCaption()->text(), "Search TVQ Number:");
    EXPECT_EQ(twips::top(picker->searchCaption()), 150);
    EXPECT_TRUE(picker->lblTVQNum()->isHidden());
    QTest::mouseRelease(picker->columnHeader(3), Qt::LeftButton);
    EXPECT_EQ(listed(), (QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12, 13}));
    // After the list is reloaded no line is highlighted, so Select stays off until something is
    // typed.
    EXPECT_FALSE(picker->butSelect()->isEnabled());

    type("7");
    EXPECT_EQ(list()->selectedIndex(), 0);
    EXPECT_TRUE(picker->butSelect()->isEnabled());
    EXPECT_TRUE(picker->butEdit()->isEnabled());

    // Back to a name search: the hint line shows again.
    QTest::mousePress(picker->columnHeader(1), Qt::LeftButton);
    EXPECT_EQ(picker->searchCaption()->text(), "Search Given Names");
    EXPECT_FALSE(picker->lblTVQNum()->isHidden());
    EXPECT_EQ(twips::top(picker->searchCaption()), 90);
    QTest::mouseRelease(picker->columnHeader(1), Qt::LeftButton);
}

TEST_F(PersonPickerTest, TypingHighlightsTheFirstMatchingLineIgnoringCase) {
    open();
    // The typed text is matched, ignoring case, against the start of the sorted column. In
    // family-name order, sma first reaches person 8, and the full family name reaches person 1's
    // line.
    type("sma");
    EXPECT_EQ(highlighted(), 8);
    type("SMITH");
    EXPECT_EQ(highlighted(), 1);
    type("zz");
    // A text that begins no line clears the highlight instead of keeping the last one.
    EXPECT_EQ(list()->selectedIndex(), -1);
    sortBy(1);
    type("be");
    EXPECT_EQ(highlighted(), 9);
    type(" pet ");
    EXPECT_EQ(highlighted(), 6);
}

// The family file stores a letter it lacks as its nearest letter: typed
// again as it was, the name still finds what was stored, in the search box
// and in the finder's texts the picker opens with.
TEST_F(PersonPickerTest, ALetterTheFileLacksFindsTheNameStoredWithItsNearest) {
    open();
    // Person 7 is the first line whose stored family name begins with the stored form of the typed
    // text.
    type(QStringLiteral("Śmy"));
    EXPECT_EQ(highlighted(), 7);
    sortBy(1);
    type(QStringLiteral("Bęth"));
    EXPECT_EQ(highlighted(), 9);
    FinderSearch = {QStringLiteral("ŚMITH"), QString(), true};
    open();
    EXPECT_EQ(listed(), (QList<int>{11, 12, 13, 6, 4, 3}));
}

TEST_F(PersonPickerTest, CapitalsOnStillFindTheStoredName) {
    UCaseFamname = true;
    open();
    // Mixed-case typing still matches because the comparison ignores case, even though the shown
    // line carries the capitalised name.
    type("Smith");
    EXPECT_EQ(highlighted(), 1);
    EXPECT_TRUE(list()->lineText(list()->selectedIndex()).startsWith("\\1SMITH"));
}

TEST_F(PersonPickerTest, AViewChoiceSelectsThePersonAndRedraws) {
    OpenFamily& family = folder.family();
    open();
    // Select on a highlighted line sets both the open family's selection and its config's current
    // person, loads that record into the selection, and asks for one redraw.
    highlightPerson(9);
    testinput::click(picker->butSelect());
    EXPECT_TRUE(picker->closed());
    EXPECT_EQ(family.selected.PerNum, 9);
    EXPECT_EQ(family.config.CurrentPerson, 9);
    EXPECT_EQ(Trim(family.selected.GivenNames), "Beth");
    EXPECT_EQ(hooks.redraws, 1);
}

TEST_F(PersonPickerTest, TypedNumbers) {
    OpenFamily& family = folder.family();
    const struct {
        const char* text;
        int key;  // 0: the box is left with Tab
        bool closes;
        int selected;
        const char* message;
    } cases[] = {
        {"13", Qt::Key_Return, true, 13, nullptr},
        {" 13 ", 0, true, 13, nullptr},
        {"12", Qt::Key_O, true, 12, nullptr},
        {"10", Qt::Key_Return, false, 1,
         "\nThe Person Number 10 has been deleted from the records\n\nPlease select another."},
        {"99", Qt::Key_Return, false, 1,
         "The Person Number 99 is higher than\nthe number of people stored in the records.\n\nPlease select "
         "another."},
        {"99", 0, false, 1,
         "The Person Number 99 is higher than\nthe number of people stored in the records.\n\nPlease select "
         "another."},
        {"0", Qt::Key_Return, false, 1, nullptr},
        {"0", Qt::Key_O, false, 1, nullptr},
        // A name highlights its first line, which Enter chooses.
        {"Jones", Qt::Key_Return, true, 2, nullptr},
        {"Jones", Qt::Key_O, true, 2, nullptr},
    };
    // Every case reopens from person 1, so a refused number leaves person 1 selected. A case that
    // expects a message queues one OK answer for its box.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " " + std::to_string(c.key));
        testfamily::selectWithRelatives(family, 1);
        testenv::messages().clear();
        if (c.message) testenv::messages().setNextAnswers({mb::OK});
        openActive();
        type(QString::fromLatin1(c.text));
        // Enter and Alt+O act on the typed text as Select does, and so does Tab when it leaves the
        // box. A number 0 is ignored without a message. A deleted number (10) or one past the
        // stored count (99) raises one critical Problem box and empties the search box. A name is
        // not a number: it highlights its first line, and that line is the choice.
        if (c.key == 0)
            leaveSearchBox();
        else
            testinput::pressKey(picker->txtSelectPerson(), Qt::Key(c.key),
                                c.key == Qt::Key_O ? Qt::AltModifier : Qt::NoModifier);
        EXPECT_EQ(picker->closed(), c.closes);
        EXPECT_EQ(family.selected.PerNum, c.selected);
        if (c.message) {
            ASSERT_EQ(messages().size(), 1);
            EXPECT_EQ(messages()[0].text, QString::fromLatin1(c.message));
            EXPECT_EQ(messages()[0].title, "Problem");
            EXPECT_EQ(messages()[0].style, mb::OKOnly | mb::Critical);
            EXPECT_TRUE(picker->txtSelectPerson()->text().isEmpty());
        } else {
            EXPECT_TRUE(messages().isEmpty());
        }
    }
}

TEST_F(PersonPickerTest, ConnectModeActsOnlyOnALineAndAnswersWithIt) {
    openActive(RelativeRole::Child);
    // Person 1's child candidates, as in ConnectCandidatesByRole, in family-name order.
    EXPECT_EQ(listed(), (QList<int>{4, 5, 7, 8, 9, 11, 12}));
    // In connect mode a typed number is not acted on: neither Enter nor leaving the box chooses
    // person 4, and no message is raised.
    type("4");
    testinput::pressKey(picker->txtSelectPerson(), Qt::Key_Return);
    leaveSearchBox();
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_FALSE(picker->closed());

    // Typing highlights the first matching candidate.
    type("SMA");
    EXPECT_EQ(highlighted(), 8);
    EXPECT_FALSE(picker->butEdit()->isVisibleTo(picker.get()));
    // The picker closes with the person chosen as its answer.
    testinput::pressKey(list(), Qt::Key_Return);
    EXPECT_TRUE(messages().isEmpty());
    // The answer is the highlighted candidate, 8, read back through personToConnect.
    EXPECT_EQ(picker->personToConnect(), 8);
    EXPECT_TRUE(picker->closed());
}

// Down in the search box goes on in the list, whatever the picker is for:
// the next line is highlighted and the list has the focus.
TEST_F(PersonPickerTest, DownInTheSearchBoxReachesTheList) {
    for (const RelativeRole role : {RelativeRole::None, RelativeRole::Child}) {
        SCOPED_TRACE(role == RelativeRole::None ? "edit or view" : "connect");
        openActive(role);
        type("SMA");
        const int before = list()->selectedIndex();
        ASSERT_GE(before, 0);
        testinput::pressKey(picker->txtSelectPerson(), Qt::Key_Down);
        EXPECT_TRUE(list()->hasFocus());
        EXPECT_EQ(list()->selectedIndex(), before + 1);
        // The picker is destroyed before the next role, so openActive builds a fresh one.
        picker.reset();
    }
}

// Alt+E is the Edit button's key, and the button is not offered while a
// person is being connected: the key does not turn the connecting road into
// an editing one, and the choice is still the picker's answer.
TEST_F(PersonPickerTest, AltEWhileConnectingLeavesTheRoadConnecting) {
    open(RelativeRole::Child);
    type("SMA");
    testinput::pressKey(picker->txtSelectPerson(), Qt::Key_E, Qt::AltModifier);
    EXPECT_TRUE(messages().isEmpty());
    // The key is sent while the picker is only prepared, not shown; Edit is hidden in connect
    // mode, and the picker must not switch to editing.
    EXPECT_FALSE(picker->editing());
    testinput::pressKey(list(), Qt::Key_Return);
    EXPECT_EQ(picker->personToConnect(), 8);
    EXPECT_FALSE(picker->editing());
    EXPECT_TRUE(picker->connecting());
}

TEST_F(PersonPickerTest, AHeaderClickReplacesTheCandidatesByEverybody) {
    open(RelativeRole::Father);
    EXPECT_EQ(listed(), (QList<int>{4, 8}));
    // Sorting by number reloads all 12 live persons, so the two Father candidates are no longer
    // the only lines.
    sortBy(3);
    EXPECT_EQ(listed().size(), 12);
}

// The person editor as the picker opens it: whom it shows, then closed.
struct EditorSeen {
    QStringList calls;
    testmodal::ModalScript script;
    explicit EditorSeen(const OpenFamily& family) {
        // Every PersonEditor that opens modally records its caption and the selected number at
        // that moment, checks that its road is editing, and is cancelled so that the modal call
        // returns.
        script.on<PersonEditor>([this, &family](PersonEditor* w) {
            calls.append("caption " + w->windowTitle());
            calls.append(QStringLiteral("editor %1").arg(family.selected.PerNum));
            EXPECT_TRUE(w->road().editing());
            testinput::click(w->butCancel());
        });
    }
};

TEST_F(PersonPickerTest, AnEditChoiceOpensTheEditorOnTheWholeRecord) {
    OpenFamily& family = folder.family();
    EditorSeen editor(family);
    open();
    highlightPerson(4);
    editor.script.run([&] { testinput::click(picker->butEdit()); });
    EXPECT_EQ(editor.calls, (QStringList{"caption Edit Person Form", "editor 4"}));
    // Person 4's death date is read from the selected record, so the choice loaded the record from
    // disk before the editor opened.
    EXPECT_EQ(Trim(family.selected.DOD), "3 May 1990");
    EXPECT_TRUE(picker->closed());
}

TEST_F(PersonPickerTest, EditWithoutAHighlightedLineWaitsForTheNextChoice) {
    OpenFamily& family = folder.family();
    EditorSeen editor(family);
    open();
    // A text that begins no line leaves no line highlighted, and the choice
    // offered.
    type("z");
    ASSERT_EQ(list()->selectedIndex(), -1);
    ASSERT_TRUE(picker->butEdit()->isEnabled());
    testinput::click(picker->butEdit());
    // With no line to act on, Edit only switches the picker to editing and turns itself off; no
    // editor opens. The next Select then opens the editor on the line highlighted by that time.
    EXPECT_FALSE(picker->butEdit()->isEnabled());
    EXPECT_TRUE(picker->editing());
    EXPECT_TRUE(editor.calls.isEmpty());
    highlightPerson(6);
    editor.script.run([&] { testinput::click(picker->butSelect()); });
    EXPECT_EQ(editor.calls.size(), 2);
    EXPECT_EQ(family.selected.PerNum, 6);
}

TEST_F(PersonPickerTest, AltEInTheSearchBoxEditsTheTypedNumber) {
    OpenFamily& family = folder.family();
    EditorSeen editor(family);
    open();
    type("3");
    // Alt+E acts on the number in the box: person 3 becomes selected and the editor opens on him.
    editor.script.run([&] { testinput::pressKey(picker->txtSelectPerson(), Qt::Key_E, Qt::AltModifier); });
    EXPECT_EQ(editor.calls.size(), 2);
    EXPECT_EQ(family.selected.PerNum, 3);
}

TEST_F(PersonPickerTest, CancelByMode) {
    OpenFamily& family = folder.family();
    // View: the picker only closes; no editor is loaded.
    open();
    testinput::click(picker->butCancel());
    EXPECT_TRUE(picker->closed());
    // loadedPersonEditor is still null, so a View cancel never created the editor.
    EXPECT_EQ(loadedPersonEditor(), nullptr);
    EXPECT_TRUE(picker->cancelled());
    EXPECT_EQ(hooks.redraws, 0);

    // Edit: the editor behind the picker is closed and the main window redrawn.
    PersonEditor& behind = personEditor(family);
    // startEditing puts the shared editor on an editing road. In the Edit purpose, Cancel must end
    // that road, unload the editor and redraw once.
    behind.startEditing(family);
    open(RelativeRole::None, PickerPurpose::Edit);
    testinput::click(picker->butCancel());
    EXPECT_TRUE(picker->closed());
    EXPECT_TRUE(behind.unloaded());
    EXPECT_FALSE(behind.road().editing());
    EXPECT_EQ(hooks.redraws, 1);
}

TEST_F(PersonPickerTest, AfterADeletionNeitherEscNorTheCloseBoxLeaveWithoutAChoice) {
    OpenFamily& family = folder.family();
    picker = std::make_unique<PersonPicker>(family);
    // With Cancel disabled, Esc and the close box are refused too. prepare runs without a starting
    // person.
    picker->butCancel()->setEnabled(false);
    picker->prepare();
    testinput::pressKey(picker->txtSelectPerson(), Qt::Key_Escape);
    // Pending events are run so that any close queued by Esc would have happened before the check.
    QApplication::processEvents();
    EXPECT_TRUE(picker->isVisible());
    EXPECT_FALSE(picker->closed());
    highlightPerson(5);
    testinput::click(picker->butSelect());
    EXPECT_FALSE(picker->isVisible());
    EXPECT_EQ(family.selected.PerNum, 5);
}

// The keyboard alone chooses the next selected person after a deletion: the
// highlighted person is the choice of Select and of Enter in the search box.
// The deleted person, still the selected one, is no search: his family name
// (no other live person's) would leave nothing highlighted.
TEST_F(PersonPickerTest, AfterADeletionEnterInTheSearchBoxChoosesTheHighlightedPerson) {
    OpenFamily& family = folder.family();
    struct Case {
        int selectedBefore;
        int chosen;  // the highlighted line's person
    } cases[] = {{1, 1}, {10, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.selectedBefore);
        family.selected.PerNum = qint16(c.selectedBefore);
        // The redraw count is reset so that each case counts only its own single redraw.
        hooks.redraws = 0;
        picker = std::make_unique<PersonPicker>(family);
        picker->setStartingPerson(family.selected.PerNum);
        picker->butCancel()->setEnabled(false);
        picker->prepare();
        testinput::showActive(picker.get());
        // The focus must start in the box; otherwise Enter would reach the list instead.
        ASSERT_TRUE(picker->txtSelectPerson()->hasFocus());
        ASSERT_EQ(highlighted(), c.chosen);
        EXPECT_TRUE(picker->butSelect()->isEnabled());
        testinput::pressKey(picker->txtSelectPerson(), Qt::Key_Return);
        EXPECT_TRUE(picker->closed());
        EXPECT_EQ(family.selected.PerNum, c.chosen);
        EXPECT_EQ(hooks.redraws, 1);
    }
}

TEST_F(PersonPickerTest, PressingCancelAfterTypingANumberDoesNotActOnIt) {
    openActive();
    type("3");
    ASSERT_TRUE(picker->txtSelectPerson()->hasFocus());
    // A real mouse click moves the focus off the box before Cancel acts. Leaving the box must not
    // take the typed 3 as the choice on this way out.
    QTest::mouseClick(picker->butCancel(), Qt::LeftButton);
    EXPECT_TRUE(picker->closed());
    EXPECT_EQ(folder.family().selected.PerNum, 1);
    // No redraw shows that nothing was selected, not even for a moment.
    EXPECT_EQ(hooks.redraws, 0);
}

TEST_F(PersonPickerTest, LeavingTheBoxForTheListActsOnTheTypedNumber) {
    openActive();
    type("12");
    leaveSearchBox();
    EXPECT_TRUE(picker->closed());
    // Tab to the list counts as acting on the typed number, unlike the focus moving to Cancel.
    EXPECT_EQ(folder.family().selected.PerNum, 12);
}

TEST_F(PersonPickerTest, ClickingSelectOrEditAfterTypingANumberActsOnceOnIt) {
    OpenFamily& family = folder.family();
    struct Case {
        bool edit;
        QStringList editorCalls;
        int redraws;
    };
    const Case cases[] = {
        {false, {}, 1},
        {true, {"caption Edit Person Form", "editor 3"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.edit ? "Edit" : "Select");
        testfamily::selectWithRelatives(family, 1);
        hooks.redraws = 0;
        EditorSeen editor(family);
        openActive();
        highlightPerson(5);
        type("3");
        ASSERT_TRUE(picker->txtSelectPerson()->hasFocus());
        QPushButton* button = c.edit ? picker->butEdit() : picker->butSelect();
        if (c.edit)
            editor.script.run([&] { QTest::mouseClick(button, Qt::LeftButton); });
        else
            QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_TRUE(picker->closed());
        EXPECT_EQ(family.selected.PerNum, 3);
        EXPECT_EQ(editor.calls, c.editorCalls);
        if (!c.edit) {
            EXPECT_EQ(hooks.redraws, c.redraws);
        }
    }
}

TEST_F(PersonPickerTest, ALongSearchTextShowsItsStartAfterLeavingTheBox) {
    openActive();
    type(QStringLiteral("Wilhelmina Margaretha Johannah"));
    // The cursor stands after the 30 typed characters. Leaving the box moves it back to 0, so the
    // start of a text wider than the box shows, and a name does not close the picker.
    EXPECT_EQ(picker->txtSelectPerson()->cursorPosition(), 30);
    leaveSearchBox();
    EXPECT_FALSE(picker->closed());
    EXPECT_EQ(picker->txtSelectPerson()->cursorPosition(), 0);
}

TEST_F(PersonPickerTest, TheDetailPanelDescribesTheHighlightedPerson) {
    open();
    highlightPerson(1);
    EXPECT_EQ(picker->detailHeading()->caption(), "John SMITH,  1 Jan 1950 - ");
    // The heading's edge colour differs by person: 0xFF0000 for person 1, 0x0000FF for person 2, 0
    // for person 11.
    EXPECT_EQ(picker->detailHeading()->edgeColour(), 0xFF0000);
    EXPECT_EQ(picker->fatherLine()->text(), "Fa:  Robert SMITH");
    EXPECT_EQ(picker->fatherBirthLine()->text(), "B: 1920");
    EXPECT_EQ(picker->motherLine()->text(), "Mo: Ann BROWN");
    EXPECT_EQ(picker->motherBirthLine()->text(), "B: 1922");
    EXPECT_EQ(picker->partnerLine(0)->text(), "Wi: Mary JONES");
    EXPECT_EQ(picker->marriageDateLine(0)->text(), "M: 12 Mar 1975");
    EXPECT_TRUE(picker->partnerLine(1)->text().isEmpty());
    // Highlighting a line through the keys keeps Select on.
    EXPECT_TRUE(picker->butSelect()->isEnabled());

    highlightPerson(2);
    EXPECT_EQ(picker->detailHeading()->edgeColour(), 0x0000FF);
    EXPECT_EQ(picker->partnerLine(0)->text(), "Hu: John SMITH");
    // A missing parent reads Not Recorded, and the father's birth line is then blank.
    EXPECT_EQ(picker->fatherLine()->text(), "Fa:  Not Recorded");
    EXPECT_TRUE(picker->fatherBirthLine()->text().isEmpty());
    EXPECT_EQ(picker->motherLine()->text(), "Mo: Not Recorded");

    highlightPerson(4);
    EXPECT_EQ(picker->detailHeading()->caption(), "Robert SMITH,  1920 - 3 May 1990");
    highlightPerson(11);
    EXPECT_EQ(picker->detailHeading()->edgeColour(), 0);
    // A birth date that is a month alone is shown as stored, followed by the dash and an empty
    // death date.
    EXPECT_EQ(picker->detailHeading()->caption(), "Kim SMITH,  Dec - ");
    // The selected person's own partner list is left as it was.
    EXPECT_EQ(PartnersOfSelected(folder.family())[1].partner, 2);
}

// Long names are shortened to the detail boxes, never cut by them: every
// line shows whole in its box, the dates of the heading among them.
TEST_F(PersonPickerTest, DetailLinesFitTheirBoxes) {
    OpenFamily& family = folder.family();
    testfamily::write(family,
                      {
                          {1, "Bartholomew Alexander Maximilian", "Fairweather-Montgomery", "M", "7 Jul 1831",
                           "8 Aug 1899"},
                          {2, "Wilhelmina Evangeline", "Fairweather-Montgomery-Smythe", "F", "", ""},
                          {3, "Christopher Ebenezer", "Fairweather-Montgomery", "M", "1800", ""},
                          {4, "Anastasia", "Wolfeschlegelsteinhausenbergerdorff", "F", "1801", ""},
                      },
                      {{1, 0, 0, {3, 4}}, {2, 3, 4, {1}}, {3, 1, 2, {}, false, false, "12 Mar 1860"}});
    testfamily::selectWithRelatives(family, 1);
    open();
    picker->show();
    // The picker must be shown so that the labels have their real sizes before the text is
    // measured.
    highlightPerson(1);
    const Panel* heading = picker->detailHeading();
    EXPECT_TRUE(heading->caption().endsWith(",  7 Jul 1831 - 8 Aug 1899"))
        << heading->caption().toStdString();
    // The heading text, measured in its own font, must fit its rectangle with 7 pixels to spare,
    // so the dates at its end are never cut.
    EXPECT_LE(heading->fontMetrics().horizontalAdvance(heading->caption()), heading->rect().width() - 7);
    // Each relative's family name (as stored, 20 letters at most) is whole;
    // the first given name is whole or, where it does not fit beside it, cut
    // short with "..", never left out.
    const struct {
        const QLabel* line;
        const char* prefix;
        const char* given;
        const char* familyName;
    } lines[] = {{picker->fatherLine(), "Fa:  ", "Christopher", "Fairweather-Montgome"},
                 {picker->motherLine(), "Mo: ", "Anastasia", "Wolfeschlegelsteinha"},
                 {picker->partnerLine(0), "Wi: ", "Wilhelmina", "Fairweather-Montgome"}};
    for (const auto& l : lines) {
        const QString text = l.line->text();
        SCOPED_TRACE(text.toStdString());
        const QString prefix = QString::fromLatin1(l.prefix);
        EXPECT_TRUE(text.startsWith(prefix));
        EXPECT_TRUE(text.endsWith(QLatin1Char(' ') + QString::fromLatin1(l.familyName)));
        // The given name is the first word after the prefix. A shortened one must be a start of
        // the stored name followed by two dots, and the length check keeps at least one letter.
        const QString given = text.mid(prefix.size()).section(QLatin1Char(' '), 0, 0);
        EXPECT_TRUE(given == QString::fromLatin1(l.given) ||
                    (given.size() > 2 && given.endsWith("..") &&
                     QString::fromLatin1(l.given).startsWith(given.chopped(2))));
        // contentsRect leaves out the label's frame and margins, so the text must fit the area it
        // is drawn in.
        EXPECT_LE(l.line->fontMetrics().horizontalAdvance(text), l.line->contentsRect().width());
    }
}

// A name longer than its column is cut there with "..": every line's dates
// stand under Born and Died and its number under TVQ #, inside the list,
// however long the names before them (given names of 30 letters as a GEDCOM
// import cuts them, a family name of 20).
TEST_F(PersonPickerTest, EveryLinesDatesStandUnderTheirHeadings) {
    OpenFamily& family = folder.family();
    testfamily::write(
        family,
        {
            {1, "John", "SMITH", "M", "1 Jan 1950", ""},
            {2, "Gerberge (CAROLINGIANS) (Duche", "LORRAINE", "F", "975", "1017"},
            {3, "Maximilian Augustus Bartholomew", "WETHERINGTON-SMYTHES", "M", "28 Sep 1920", "19 Feb 1998"},
            {4, "Wolfeschlegelsteinhausenberger", "VON HOHENZOLLERN", "F", "? ??? ????", "1850"},
        },
        {{1, 0, 0, {1, 2, 3, 4}}});
    testfamily::selectWithRelatives(family, 1);
    open();
    testinput::showActive(picker.get());
    // Gives a header's left and right edges in picker coordinates, the frame the list viewport is
    // mapped into below.
    const auto span = [this](const QWidget* header) {
        const int left = header->mapTo(picker.get(), QPoint(0, 0)).x();
        return std::pair(left, left + header->width());
    };
    const std::pair<int, int> headers[] = {span(picker->columnHeader(2)), span(picker->diedHeader()),
                                           span(picker->columnHeader(3))};
    const int textLeft = list()->viewport()->mapTo(picker.get(), QPoint(0, 0)).x();
    ASSERT_EQ(list()->count(), 4);
    for (int i = 0; i < list()->count(); ++i) {
        const QList<ListControl::DrawnColumn> columns = list()->drawnColumns(i);
        SCOPED_TRACE(list()->lineText(i).toStdString());
        // Each drawn line has five columns, one for each tab-separated field of the line text:
        // family name, given names, born, died and number.
        ASSERT_EQ(columns.size(), 5);
        // Born, Died and the number, each under its heading.
        for (int c = 2; c < 5; ++c) {
            const int x = textLeft + columns[c].left;
            // A column may start up to 10 pixels left of its heading but must start before the
            // heading's right edge.
            EXPECT_GE(x, headers[c - 2].first - 10) << c;
            EXPECT_LT(x, headers[c - 2].second) << c;
        }
        // stripMarker drops the sex marker so that the tab split lines up with the drawn columns.
        // Names may be cut with two dots, but dates and numbers must be drawn whole.
        const QStringList whole = ListControl::stripMarker(list()->lineText(i)).split(QLatin1Char('\t'));
        for (int c = 0; c < 2; ++c)
            EXPECT_TRUE(columns[c].text == whole[c] ||
                        (columns[c].text.endsWith("..") && whole[c].startsWith(columns[c].text.chopped(2))))
                << columns[c].text.toStdString();
        for (int c = 2; c < 5; ++c) EXPECT_EQ(columns[c].text, whole[c]);
        // The whole drawn line must also fit the viewport, so nothing runs off its right side.
        EXPECT_LE(list()->lineWidth(i), list()->viewport()->width());
    }
    const int gerberge = listed().indexOf(2);
    // The given column keeps the space that follows the tab, so its first ten characters are a
    // space, the eight letters and a space, and the cut marker ends it.
    EXPECT_EQ(list()->drawnColumns(gerberge)[1].text.left(10), " Gerberge ");
    EXPECT_TRUE(list()->drawnColumns(gerberge)[1].text.endsWith(".."));
}

TEST_F(PersonPickerTest, PartnersNotMarriedAndPlaces) {
    OpenFamily& family = folder.family();
    // Marriage 1 is a parentless family of all four persons. Marriages 2 to 4 pair Ann with each
    // man; the first has the text Not Married where a date would stand.
    testfamily::write(family,
                      {
                          {1, "Ann", "LEE", "F", "", "2 Feb 1990"},
                          {2, "Bob", "KAY", "M", "", ""},
                          {3, "Carl", "ROE", "M", "", ""},
                          {4, "Dan", "FOX", "M", "", ""},
                      },
                      {
                          {1, 0, 0, {1, 2, 3, 4}},
                          {2, 2, 1, {}, false, true, "Not Married"},
                          {3, 3, 1, {}, false, false, "5 May 1960"},
                          {4, 4, 1, {}, false, false, "6 Jun 1970"},
                      });
    PersonRecord ann = testfamily::personOnDisk(family, 1);
    ann.BirthPlace = QStringLiteral("York");
    ann.DeathPlace = QStringLiteral("Leeds");
    // The encoded record is written back at the start of the person file, where the test takes
    // person 1's record to lie, to add places the writer does not set.
    QFile f(family.folder + "torvak.Per");
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    f.write(ann.encode());
    f.close();
    testfamily::selectWithRelatives(family, 2);
    open();
    highlightPerson(1);
    // With no birth date the heading has three spaces before the dash: the two after the comma and
    // one from the dash separator.
    EXPECT_EQ(picker->detailHeading()->caption(), "Ann LEE,   - 2 Feb 1990");
    EXPECT_EQ(picker->placesLine()->text(), "Born At: York\r\nDied At: Leeds");
    // The partnership with the Not Married text is headed Pa: instead of Hu:, and its date line
    // shows that text.
    EXPECT_EQ(picker->partnerLine(0)->text(), "Pa: Bob KAY");
    EXPECT_EQ(picker->marriageDateLine(0)->text(), "M: Not Married");
    EXPECT_EQ(picker->partnerLine(1)->text(), "Hu: Carl ROE");
    EXPECT_EQ(picker->marriageDateLine(1)->text(), "M: 5 May 1960");
}

TEST_F(PersonPickerTest, HelpAsksForContext500) {
    open();
    // A button click, Alt+H in the list and Enter on the button each ask once for context 500.
    testinput::click(picker->butHelp());
    testinput::pressKey(list(), Qt::Key_H, Qt::AltModifier);
    QTest::keyClick(picker->butHelp(), Qt::Key_Return);
    EXPECT_EQ(testenv::help().contexts(), (QList<int>{500, 500, 500}));
}

TEST_F(PersonPickerTest, CancelDuringTheCandidateFillClosesWithoutAChoice) {
    // Cancel is clicked while the candidates are being listed: at the second
    // time the pass lets the window's events run once it shows.
    picker = std::make_unique<PersonPicker>(folder.family());
    struct CancellingHooks : RecordingHooks {
        PersonPicker* picker = nullptr;
        int runsShown = 0;
        // Each event run is counted, and Cancel is clicked on the second run after the picker is
        // visible. Since prepare runs the fill, Cancel arrives in the middle of the pass.
        void processEvents() override {
            ++eventRuns;
            if (picker->isVisible() && ++runsShown == 2) testinput::click(picker->butCancel());
        }
    } cancelling;
    // The hooks are pointed at the picker after it is built and before prepare starts the fill
    // they interrupt.
    cancelling.picker = picker.get();
    picker->setConnectRole(RelativeRole::Child);
    picker->prepare();
    EXPECT_TRUE(picker->closed());
    EXPECT_EQ(list()->count(), 0);
    // Nobody was chosen: the road that asked ends.
    EXPECT_EQ(picker->personToConnect(), 0);
    EXPECT_EQ(cancelling.redraws, 1);
    EXPECT_TRUE(picker->cancelled());
}

TEST_F(PersonPickerTest, SelectOpensThePickerModally) {
    OpenFamily& family = folder.family();
    testmodal::ModalScript script;
    script.on<PersonPicker>([](PersonPicker* p) {
        // The modal picker starts on the selected person, 1, and Cancel is available in this mode.
        EXPECT_EQ(p->person(), 1);
        EXPECT_TRUE(p->butCancel()->isEnabled());
        // The script finds the first line that starts with JONES and double-clicks it. This
        // chooses person 2 and closes the picker, so ShowPersonPicker returns with one redraw.
        const int i = p->personList()->search(QStringLiteral("JONES"), ListControl::PrefixOfLine);
        testinput::doubleClickLine(p->personList(), i);
    });
    script.run([&family] { ShowPersonPicker(family, 1, FinderSearch, PickerPurpose::EditOrView); });
    EXPECT_EQ(family.selected.PerNum, 2);
    EXPECT_EQ(hooks.redraws, 1);
}

}  // namespace
