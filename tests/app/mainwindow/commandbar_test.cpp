/*
 * Drives the main window's command bar against a small five-person family and checks what each
 * button, hot key or hover does. SetUp writes the family and opens the main window before each
 * test. A testmodal::ModalScript registers a handler per dialog type before run() makes the click
 * that opens it. Every handler must close its dialog, so that the run returns. The tests then
 * check which windows opened, the road modes those windows saw, the messages asked, the prompt
 * line and the tool tips.
 */
#include <functional>

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "database/messages.h"
#include "database/undo.h"
#include "database/vars.h"
#include "editing/marriageeditor.h"
#include "editing/personeditor.h"
#include "editing/personpicker.h"
#include "editing/road.h"
#include "mainwindow/commandbar.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/mainwindow_lifecycle.h"
#include "mainwindow/navigation.h"
#include "platform/core/messagebox.h"
#include "platform/gui/listcontrol.h"
#include "platform/gui/panel.h"
#include "platform/gui/twips.h"
#include "print/reportchooser.h"
#include "relations/disconnectdialog.h"
#include "relations/relationshipchooser.h"
#include "support/family.h"
#include "support/mainwindow.h"
#include "support/modal.h"
#include "support/testenv.h"
#include "support/userinput.h"

namespace {

// John SMITH (1) married to Mary JONES (2), with a son; John has parents.
class CommandBarTest : public testwindow::MainWindowFixture {
protected:
    // Marriage 3 is the one the marriage buttons open: its date "12 Mar 1975" is what the editor
    // must show, and its single child is what the undo test removes.
    void SetUp() override {
        testfamily::write(family(),
                          {
                              {1, "John", "SMITH", "M", "1 Jan 1950", ""},
                              {2, "Mary", "JONES", "F", "4 Apr 1952", ""},
                              {3, "Tom", "SMITH", "M", "1976", ""},
                              {4, "Robert", "SMITH", "M", "1920", ""},
                              {5, "Ann", "BROWN", "F", "1922", ""},
                          },
                          {
                              {1, 0, 0, {2, 4, 5}},
                              {2, 4, 5, {1}},
                              {3, 1, 2, {3}, false, false, "12 Mar 1975"},
                          });
        openWindow();
        // Tests read the selected person's name, the captions and the button states only after
        // this first refresh.
        w->updateMainWindow();
    }

    QPushButton* button(const char* name) { return child<QPushButton>(name); }
    // The prompt line the choosers and the hover handlers write; the tool-tip checks compare
    // against it.
    QString prompt() { return w->promptLine()->text(); }
};

// The modes of the road a window works for, while it is open.
struct Modes {
    // editingPerson defaults to true, so the EXPECT_FALSE on it can only pass after Modes::of has
    // really read an editor's road.
    bool adding = false, connecting = false, editingPerson = true, editingMarriage = false;
    static Modes of(const Road& road) {
        return {road.adding(), road.connecting(), road.editing(), road.editingMarriage()};
    }
};

// The person limit: 14998 records still opens the chooser, while 14999 is refused with a critical
// message. Deleted records count toward the limit, so 14999 with 14000 deleted is still refused.
// With every record deleted (3 of 3) nobody is left to relate to, so the person editor opens at
// once for a new record.
TEST_F(CommandBarTest, AddPersonOpensTheChooserTheFirstPersonEditorOrRefuses) {
    struct Case {
        const char* what;
        int personCount, deleted;
        bool chooser, editor, refused;
    } cases[] = {
        {"a family", 5, 0, true, false, false},
        {"one below the limit", 14998, 0, true, false, false},
        {"at the limit", 14999, 0, false, false, true},
        {"the limit counts deleted records", 14999, 14000, false, false, true},
        {"no live person", 3, 3, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testenv::messages().clear();
        // The refusal box takes OK from the queue; the other cases queue nothing and expect no
        // request.
        if (c.refused) testenv::messages().addAnswer(mb::OK);
        family().config.PersonCount = c.personCount;
        family().deletedCount = c.deleted;
        family().config.CurrentPerson = 1;
        int chooser = 0, editor = 0;
        Modes seen;
        testmodal::ModalScript script;
        if (c.chooser)
            script.on<RelationshipChooser>([&](RelationshipChooser* chooserWindow) {
                ++chooser;
                EXPECT_EQ(chooserWindow->windowTitle(), "Add a person");
                testinput::click(chooserWindow->butCancel());
            });
        if (c.editor) {
            script.on<PersonEditor>([&](PersonEditor* editor_) {
                ++editor;
                seen = Modes::of(editor_->road());
                // The new record is numbered one past the count, 4 in the three-record case, and
                // is made current before the editor shows.
                EXPECT_EQ(family().config.CurrentPerson, c.personCount + 1);
                testinput::click(editor_->butCancel());
            });
        }
        script.run([&] { testinput::click(button("butAddPerson")); });
        EXPECT_EQ(chooser, c.chooser ? 1 : 0);
        EXPECT_EQ(editor, c.editor ? 1 : 0);
        // An editor opened straight for a new person works for an adding road only: not
        // connecting, and not editing an existing person.
        if (c.editor) {
            EXPECT_TRUE(seen.adding);
            EXPECT_FALSE(seen.connecting);
            EXPECT_FALSE(seen.editingPerson);
        }
        const auto& asked = testenv::messages().requests();
        // ASSERT rather than EXPECT, so asked[0] is read only when exactly one request was made.
        ASSERT_EQ(asked.size(), c.refused ? 1 : 0);
        if (c.refused) {
            EXPECT_EQ(asked[0].text, " You have reached the maximum number of people allowed.");
            EXPECT_EQ(asked[0].title, "Problem");
            EXPECT_EQ(asked[0].icon(), mb::Critical);
        }
        // Whatever happened, the road ended with no window of it left holding it.
        EXPECT_EQ(loadedPersonEditor(), nullptr);
    }
}

// The prompt is read inside the handler, while the chooser is still open.
TEST_F(CommandBarTest, ConnectOpensTheConnectingChooserWithItsPrompt) {
    QString promptSeen;
    testmodal::ModalScript script;
    script.on<RelationshipChooser>([&](RelationshipChooser* chooser) {
        promptSeen = prompt();
        EXPECT_EQ(chooser->windowTitle(), "Connect a person");
        // isVisibleTo asks whether the button would show with the chooser, whatever the chooser's
        // own state on the offscreen platform.
        EXPECT_FALSE(chooser->relationButton(RelativeRole::Unrelated)->isVisibleTo(chooser));
        testinput::click(chooser->butCancel());
    });
    script.run([this] { testinput::click(button("butConnect")); });
    EXPECT_EQ(promptSeen, "Select a relationship from the list");
}

// A hot key whose command opened dialogs acts once, even when the focus moved
// meanwhile and the key then travels on to the control's parents.
TEST_F(CommandBarTest, AHotKeyActsOnceWhateverTheFocusDidMeanwhile) {
    // The window is made active and the Select button given the focus, so that the key starts from
    // a known control.
    testinput::showActive(w);
    QPushButton* select = button("butSelect");
    select->setFocus();
    ASSERT_EQ(w->focusWidget(), select);
    int choosers = 0;
    testmodal::ModalScript script;
    script.on<RelationshipChooser>([&](RelationshipChooser* chooser) {
        ++choosers;
        // The dialogs of the road leave the focus elsewhere.
        w->buttonBar()->setFocus();
        testinput::click(chooser->butCancel());
    });
    // A plain A on the focused Select button runs the command that opens the relationship chooser.
    // The count must stay at 1 although the handler moved the focus to the button bar.
    script.run([select] { testinput::pressKey(select, Qt::Key_A); });
    EXPECT_EQ(choosers, 1);
}

// The windowing system may hand one keystroke to the window twice; it acts once.
TEST_F(CommandBarTest, AKeystrokeDeliveredTwiceActsOnce) {
    testinput::showActive(w);
    w->setFocus();
    int choosers = 0;
    testmodal::ModalScript script;
    script.on<RelationshipChooser>([&](RelationshipChooser* chooser) {
        ++choosers;
        testinput::click(chooser->butCancel());
    });
    // Follows Qt's own delivery: a ShortcutOverride goes first, and the KeyPress is sent only when
    // no shortcut took the key.
    script.run([this] {
        QWidget* first = w->focusWidget() ? w->focusWidget() : w;
        // The shortcuts have the keystroke first; the control gets it only
        // when none took it.
        if (qt_sendShortcutOverrideEvent(first, 4711, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"))) return;
        QKeyEvent a(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
        // The KeyPress carries the override's timestamp, 4711, so that both deliveries below are
        // the same keystroke.
        a.setTimestamp(4711);
        QApplication::sendEvent(first, &a);
        // Sending the very same event object a second time stands for the windowing system's
        // duplicate.
        QApplication::sendEvent(first, &a);
    });
    EXPECT_EQ(choosers, 1);
}

// What an earlier road left for a roll-back never reaches the next road.
TEST_F(CommandBarTest, EachRoadStartsAndEndsWithoutRollBackData) {
    // The road the loaded editor last worked for left a parent and a
    // partner to take back.
    Road earlier(family());
    // Nonzero leftovers in the loaded editor's road: 4 as the first parent added and 5 as the
    // added partner.
    earlier.firstParentAdded = 4;
    earlier.addedPartner.person = 5;
    personEditor(family()).setRoad(earlier);
    int seenFirst = -1, seenAdded = -1;
    testmodal::ModalScript script;
    script.on<RelationshipChooser>([](RelationshipChooser* chooser) {
        testinput::click(chooser->relationButton(RelativeRole::Unrelated));
    });
    // The adding road's editor works for the road's own state.
    script.on<PersonEditor>([&](PersonEditor* editor) {
        seenFirst = editor->road().firstParentAdded;
        seenAdded = editor->road().addedPartner.person;
        // Writing 3 into the new road lets the final check show that the earlier road object still
        // holds its 4.
        editor->road().firstParentAdded = 3;
        editor->unload();
    });
    script.run([&] { testinput::click(button("butAddPerson")); });
    // The adding road starts from zero, not from the 4 and 5 of the editor's previous road.
    EXPECT_EQ(seenFirst, 0);
    EXPECT_EQ(seenAdded, 0);
    // The adding road never touches another road's state.
    EXPECT_EQ(earlier.firstParentAdded, 4);
}

TEST_F(CommandBarTest, BothMarriageButtonsOpenTheMarriageEditor) {
    // Both buttons must reach the same editor, in marriage-editing mode and showing marriage 3's
    // date.
    for (const char* name : {"butEditMarr", "butPartnersMarried"}) {
        SCOPED_TRACE(name);
        int opened = 0;
        testmodal::ModalScript script;
        script.on<MarriageEditor>([&](MarriageEditor* editor) {
            ++opened;
            EXPECT_TRUE(editor->road().editingMarriage());
            EXPECT_FALSE(editor->road().adding());
            EXPECT_EQ(editor->windowTitle(), "Edit Marriage");
            EXPECT_EQ(editor->txtMarriedDate()->text(), "12 Mar 1975");
            testinput::click(editor->butCancel());
        });
        script.run([&] { testinput::click(button(name)); });
        EXPECT_EQ(opened, 1);
    }
}

TEST_F(CommandBarTest, SelectOpensThePickerAndDisconnectItsDialog) {
    testmodal::ModalScript script;
    script.on<PersonPicker>([](PersonPicker* p) {
        // To view the person chosen, or to edit at its Edit button.
        EXPECT_FALSE(p->connecting());
        EXPECT_FALSE(p->editing());
        // The picker starts on the current person, John (1).
        EXPECT_EQ(p->person(), 1);
        // Typing JONES, matched as the prefix of a line, picks Mary (person 2) by keystrokes, as a
        // user would.
        testinput::chooseLineByKeys(
            p->personList(), p->personList()->search(QStringLiteral("JONES"), ListControl::PrefixOfLine));
        testinput::click(p->butSelect());
    });
    script.run([this] { testinput::click(button("butSelect")); });
    // The main window now shows the person chosen.
    EXPECT_EQ(family().selected.PerNum, 2);
    EXPECT_EQ(family().config.CurrentPerson, 2);
    EXPECT_TRUE(child<QLabel>("lblSelectedName")->text().contains("Mary"));
    testmodal::ModalScript disconnect;
    // The disconnect dialog now names Mary, the person just selected.
    disconnect.on<DisconnectDialog>([](DisconnectDialog* d) {
        EXPECT_TRUE(d->personName()->text().contains("Mary"));
        testinput::click(d->butCancel());
    });
    disconnect.run([this] { testinput::click(button("butDisconnect")); });
}

TEST_F(CommandBarTest, PrintOpensTheReportChooserWithoutAPrinter) {
    // PDF output counts as a printer, so no machine is refused.
    int chooser = 0;
    testmodal::ModalScript script;
    // This w is the report chooser; it shadows the fixture's main window inside the handler.
    script.on<ReportChooser>([&](ReportChooser* w) {
        ++chooser;
        testinput::click(w->findChild<QPushButton*>("butCancel"));
    });
    script.run([this] { testinput::click(button("butPrint")); });
    EXPECT_EQ(chooser, 1);
    // No message at all was asked, so no missing-printer warning came up.
    EXPECT_TRUE(testenv::messages().requests().isEmpty());
}

TEST_F(CommandBarTest, CancelInTheReportChooserGivesBackTheEditorUnderIt) {
    // An editor left disabled under the print dialog; cancelling the report chooser must enable it
    // again.
    PersonEditor* editor = &personEditor(family());
    editor->startEditing(family());
    editor->setEnabled(false);
    testmodal::ModalScript script;
    // pressKey returns true when the chooser took C, here its Cancel key.
    script.on<ReportChooser>([](ReportChooser* w) { EXPECT_TRUE(w->pressKey(Qt::Key_C)); });
    script.run([this] { testinput::click(button("butPrint")); });
    EXPECT_TRUE(editor->isEnabled());
    // Unloading keeps this editor's open state from reaching later tests.
    UnloadPersonEditor();
}

TEST_F(CommandBarTest, ActionToolTipsNameTheSelectedPerson) {
    // The refresh the selection handlers and the activation run.
    SetActionToolTips(theMainWindow());
    const struct {
        const char* button;
        const char* tip;
    } cases[] = {
        {"butAddPerson", "Add a NEW person to John SMITH as a relation"},
        {"butConnect", "Find and Connect previously recorded person to John SMITH as a relation"},
        {"butEditMarr", "Edit the marriage of John SMITH and Mary JONES"},
        {"butPartnersMarried", "Edit the marriage of John SMITH and Mary JONES"},
        {"butDisconnect",
         "Disconnect John SMITH from displayed partners and children and/or parents and siblings."},
        {"butDelete", "Delete John SMITH  (#1),   1 Jan 1950 -  permanently  from the records."},
        {"butSave", "Save to Disk"},
        {"butPrint", "Print Menu"},
        {"butQuit", "Close Torvak Family Tree and Exit to Windows"},
    };
    for (const auto& c : cases) EXPECT_EQ(button(c.button)->toolTip(), c.tip) << c.button;

    // With nobody alive Add Person keeps the tip it had.
    family().deletedCount = family().config.PersonCount;
    // A marker tip shows whether the refresh left the button alone.
    button("butAddPerson")->setToolTip("kept");
    SetActionToolTips(theMainWindow());
    EXPECT_EQ(button("butAddPerson")->toolTip(), "kept");
}

TEST_F(CommandBarTest, HoverWritesThePromptAndTheToolTip) {
    const struct {
        const char* button;
        void (*hover)(MainWindow&, double);
        const char* prompt;
        bool topBand;
    } cases[] = {
        {"butAddPerson", ShowAddPersonHint, "Add NEW relation to John SMITH", true},
        {"butConnect", ShowConnectHint,
         "Find and Connect previously recorded person to John SMITH as a relation", true},
        {"butDisconnect", ShowDisconnectHint,
         "Disconnect John SMITH from Parents and Siblings and/or Partner and Children", true},
        {"butEditMarr", ShowEditMarriageHint, "Edit the marriage of John SMITH and Mary JONES", true},
        {"butPartnersMarried", ShowPartnersMarriedHint, "Edit the marriage of John SMITH and Mary JONES",
         false},
        {"butDelete", ShowDeleteHint,
         "Delete John SMITH  (#1),   1 Jan 1950 -  permanently  from the records.", true},
        {"butPrint", ShowPrintHint, "Print Menu", true},
        {"butQuit", ShowQuitHint, "Leave Torvak Family Tree and return to Windows", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        QPushButton* b = button(c.button);
        // Positions are in twips. 60 below the button's top counts as over the button, while 40
        // below falls in the top band, where every button but Partners Married clears the prompt.
        const double belowBand = twips::top(b) + 60;
        const double inBand = twips::top(b) + 40;

        family().config.EnblPrompts = 1;
        c.hover(*w, belowBand);
        EXPECT_EQ(prompt(), c.prompt);
        EXPECT_EQ(b->toolTip(), c.prompt);

        c.hover(*w, inBand);
        EXPECT_EQ(prompt(), c.topBand ? "" : c.prompt);
        // While prompts are on, the tool tip always copies the prompt line, whether filled or
        // empty.
        EXPECT_EQ(b->toolTip(), prompt());

        // Prompts off: the line still shows it, the tool tip is emptied.
        family().config.EnblPrompts = 0;
        c.hover(*w, belowBand);
        EXPECT_EQ(prompt(), c.prompt);
        EXPECT_EQ(b->toolTip(), "");
    }
}

TEST_F(CommandBarTest, RealMovesReachTheHoverHandlers) {
    // With the window's own handlers installed: a button lets a move without
    // a mouse button through to the background, which must not take it for
    // a move over the background.
    LoadMainWindow();
    w->updateMainWindow();
    family().config.EnblPrompts = 1;
    for (const char* name : {"butPartnersMarried", "butEditMarr"}) {
        SCOPED_TRACE(name);
        QPushButton* b = button(name);
        ASSERT_TRUE(b->isVisibleTo(w));
        // height - 2 puts the pointer near the bottom edge, well clear of the top band.
        testwindow::moveMouse(b, QPointF(b->width() / 2.0, b->height() - 2));
        EXPECT_EQ(prompt(), "Edit the marriage of John SMITH and Mary JONES");
        EXPECT_EQ(b->toolTip(), prompt());
    }
}

TEST_F(CommandBarTest, SelectHoverKeepsItsOwnToolTip) {
    QPushButton* b = button("butSelect");
    family().config.EnblPrompts = 1;
    // Select keeps its own fixed tip, capitalised differently from its prompt, instead of copying
    // the prompt line. At 0 the prompt clears but the tip stays, and with prompts off the tip is
    // emptied.
    ShowChoosePersonHint(theMainWindow(), twips::top(b) + 60);
    EXPECT_EQ(prompt(), "Select a person from the records");
    EXPECT_EQ(b->toolTip(), "Select a Person from the Records");
    ShowChoosePersonHint(theMainWindow(), 0);
    EXPECT_EQ(prompt(), "");
    EXPECT_EQ(b->toolTip(), "Select a Person from the Records");
    family().config.EnblPrompts = 0;
    ShowChoosePersonHint(theMainWindow(), twips::top(b) + 60);
    EXPECT_EQ(b->toolTip(), "");
}

TEST_F(CommandBarTest, AddPersonHoverWithNobodyKeepsThePromptLine) {
    // With deletedCount equal to PersonCount nobody is alive, so Add Person's hover leaves the
    // earlier prompt in place and its tip copies that prompt.
    family().deletedCount = family().config.PersonCount;
    family().config.EnblPrompts = 1;
    w->setPrompt("earlier");
    ShowAddPersonHint(*w, 200);
    EXPECT_EQ(prompt(), "earlier");
    EXPECT_EQ(button("butAddPerson")->toolTip(), "earlier");
}

TEST_F(CommandBarTest, UndoStaysHiddenAndItsStateSurvivesRedraws) {
    // The undo point keeps the family as it is now, with marriage 3's one child.
    ASSERT_TRUE(SaveUndoPoint(family(), "Undo editing of John SMITH"));
    QPushButton* undo = button("butUndo");
    w->updateMainWindow();
    EXPECT_TRUE(undo->isEnabled());
    // The Undo button is enabled but never shown; its tool tip is the undo point's label.
    EXPECT_FALSE(undo->isVisibleTo(w));
    EXPECT_EQ(undo->toolTip(), "Undo editing of John SMITH");

    // A change after the copy is undone by the button.
    family().marriages[3].Kids[0] = 0;
    family().marriages[3].NumKids = 0;
    testinput::click(undo);
    EXPECT_EQ(family().marriages[3].NumKids, 1);
    w->updateMainWindow();
    // After the undo and a refresh, the button is disabled.
    EXPECT_FALSE(undo->isEnabled());
}

}  // namespace
