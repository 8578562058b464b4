// The relationship chooser: the enabling rules, the two modes, the keys, the
// window each choice opens with what it prepared, and Cancel.

#include <gtest/gtest.h>

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "database/relationshipchanges.h"
#include "database/vars.h"
#include "editing/findpersondialog.h"
#include "editing/personeditor.h"
#include "editing/road.h"
#include "editing/sexquestion.h"
#include "platform/core/helpservice.h"
#include "platform/core/text.h"
#include "platform/gui/listcontrol.h"
#include "platform/gui/twips.h"
#include "relations/addingroads.h"
#include "relations/childotherparentquestion.h"
#include "relations/connectingroads.h"
#include "relations/positionquestion.h"
#include "relations/relations.h"
#include "relations/relationshipchooser.h"
#include "relations/relatives.h"
#include "support/files.h"
#include "support/modal.h"
#include "support/recordinghooks.h"
#include "support/testenv.h"
#include "support/userinput.h"

namespace {

using testfamily::Marriage;
using testfamily::Person;

// John SMITH (1) and his wife Mary JONES (2) with their son Tom (3); John's
// father Robert (4) is recorded without a mother; John's brother Peter (6);
// Kim (5) has no sex recorded and no parents.
void writeJohnsFamily(OpenFamily& family) {
    // Record 1 gives John and Peter the father Robert and no mother. Record 2 is John and Mary
    // with Tom. Record 3 has no parents and lists Mary, Robert and Kim as its children, so Mary is
    // the case below of a child in a family without parents.
    testfamily::write(family,
                      {
                          {1, "John", "SMITH", "M", "1 Jan 1950", ""},
                          {2, "Mary", "JONES", "F", "4 Apr 1952", ""},
                          {3, "Tom", "SMITH", "M", "1976", ""},
                          {4, "Robert", "SMITH", "M", "1920", ""},
                          {5, "Kim", "GREY", "", "1960", ""},
                          {6, "Peter", "SMITH", "M", "1955", ""},
                      },
                      {
                          {1, 4, 0, {1, 6}},
                          {2, 1, 2, {3}},
                          {3, 0, 0, {2, 4, 5}},
                      });
}

// Each test gets its own work folder, whose open family every test writes into. The hooks member
// lives exactly as long as the test.
class RelationshipChooserTest : public ::testing::Test {
protected:
    // Returns a reference into the folder, so every call reaches the one family object that the
    // writes change and the windows load.
    OpenFamily& family() const { return folder.family(); }

    testfamily::WorkFolder folder;
    RecordingHooks hooks;
};

TEST_F(RelationshipChooserTest, EnablingRulesFollowTheLimitsOfTheSelectedPerson) {
    // The six flags of `enabled` follow the order of RelationshipChooser::Roles. The caption test
    // below shows that order as Father, Mother, Sibling, Partner, Child, Unrelated.
    struct Case {
        const char* what;
        // A std::function, so the fixed family and the generated ones can share one table.
        std::function<void(OpenFamily&)> write;
        int selected;
        bool connecting;
        std::array<bool, 6> enabled;
        bool unrelatedShown;
    };
    // John and Mary are children of record 1, which has no parents, and partners in record 2.
    // Record 2 holds `kids` generated people numbered from 3. With 32 children the Child flag
    // stays on; with 33 it goes off.
    const auto withKids = [](int kids) {
        return [kids](OpenFamily& family) {
            QList<Person> persons{{1, "John", "SMITH", "M", "1950", ""},
                                  {2, "Mary", "JONES", "F", "1952", ""}};
            persons += relatives::many(3, kids);
            testfamily::write(family, persons, {{1, 0, 0, {1, 2}}, {2, 1, 2, relatives::numbers(3, kids)}});
        };
    };
    // John and the generated partners are all listed as children of record 1. The partners are
    // generated from number 2 with sex F, and each partnership gets a record of its own.
    const auto withPartners = [](int partners) {
        return [partners](OpenFamily& family) {
            QList<Person> persons{{1, "John", "SMITH", "M", "1950", ""}};
            persons += relatives::many(2, partners, QStringLiteral("F"));
            QList<Marriage> marriages{{1, 0, 0, relatives::numbers(1, partners + 1)}};
            // Record i + 2 pairs John with person i + 2 and has no children. For 19 partners that
            // is records 2 to 20. With 20 partners the Partner flag, index 3, turns off.
            for (int i = 0; i < partners; ++i) marriages.append({i + 2, 1, i + 2, {}});
            testfamily::write(family, persons, marriages);
        };
    };
    // One of 33 children has Father and Mother off, because the family has both parents, and
    // Sibling off as well. Unrelated is shown only when adding.
    const Case cases[] = {
        {"a recorded father and no mother", writeJohnsFamily, 1, false, {0, 0, 1, 1, 1, 1}, true},
        {"a child of a family without parents", writeJohnsFamily, 2, false, {1, 1, 1, 1, 1, 1}, true},
        {"a couple with 32 children", withKids(32), 1, false, {1, 1, 1, 1, 1, 1}, true},
        {"a couple with 33 children", withKids(33), 1, false, {1, 1, 1, 1, 0, 1}, true},
        {"one of 33 children", withKids(33), 3, false, {0, 0, 0, 1, 1, 1}, true},
        {"19 partners", withPartners(19), 1, false, {1, 1, 1, 1, 1, 1}, true},
        {"20 partners", withPartners(20), 1, false, {1, 1, 1, 0, 1, 1}, true},
        {"connecting, a recorded father", writeJohnsFamily, 1, true, {0, 0, 1, 1, 1, 1}, false},
        {"connecting, 33 children", withKids(33), 1, true, {1, 1, 1, 1, 0, 1}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case writes its family afresh before a new chooser is built, so no case sees the
        // records of the one before.
        c.write(family());
        // Only the partner field of the shown couple reaches the chooser.
        const ShownCouple shown = relatives::select(family(), c.selected);
        RelationshipChooser w(family());
        w.load(c.connecting ? AddingOrConnecting::Connecting : AddingOrConnecting::Adding, shown.partner);
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(w.relationButton(RelationshipChooser::Roles[i])->isEnabled(), c.enabled[i])
                << "button " << i;
        // isVisibleTo is used because the window is not shown yet. A plain isVisible would be
        // false for every case.
        EXPECT_EQ(w.relationButton(RelativeRole::Unrelated)->isVisibleTo(&w), c.unrelatedShown);
        // A disabled or hidden button does not answer its key: the chooser
        // stays, and no window of a road opens (the script fails on one).
        w.show();
        // F and M are the marked letters of the Father and Mother captions. They are pressed only
        // when that button is off.
        const Qt::Key keys[] = {Qt::Key_F, Qt::Key_M};
        bool stayed = false;
        testmodal::ModalScript none;
        none.run([&] {
            for (int i = 0; i < 2; ++i)
                if (!c.enabled[i]) testinput::key(&w, keys[i]);
            // U, for Unrelated, is pressed only in connecting mode, where that button is hidden.
            if (c.connecting) testinput::key(&w, Qt::Key_U);
            // Read inside the run, while the script still watches for any window a key might open.
            stayed = w.isVisible();
        });
        // The chooser must still be up after the keys, and it must have recorded no answer.
        EXPECT_TRUE(stayed);
        EXPECT_FALSE(w.answer().has_value());
        w.hide();
    }
}

TEST_F(RelationshipChooserTest, TheTwoModesDifferInCaptionSentenceHelpAndHeight) {
    writeJohnsFamily(family());
    const ShownCouple shown = relatives::select(family(), 1);
    // All sizes are in twips. The connecting window is 500 shorter everywhere: 4300 against 3800,
    // frame 3280 against 2780, buttons at 3500 against 3000.
    struct Case {
        bool adding;
        const char* caption;
        const char* sentence;
        int help, height, frameHeight, buttonsTop;
    } cases[] = {
        {true, "Add a person", "Add a person to \r\nJohn SMITH\nas a", 201, 4300, 3280, 3500},
        {false, "Connect a person", "Connect a person to \r\nJohn SMITH\nas a", 700, 3800, 2780, 3000},
    };
    for (const auto& c : cases) {
        RelationshipChooser w(family());
        w.load(c.adding ? AddingOrConnecting::Adding : AddingOrConnecting::Connecting, shown.partner);
        EXPECT_EQ(w.windowTitle(), c.caption);
        // Both line breaks, the carriage return with line feed after "to" and the single line feed
        // before "as a", are part of the expected text.
        EXPECT_EQ(w.sentence()->text(), c.sentence);
        EXPECT_EQ(w.helpContext(), c.help);
        EXPECT_EQ(twips::height(w.buttonFrame()), c.frameHeight);
        EXPECT_EQ(twips::top(w.butHelp()), c.buttonsTop);
        EXPECT_EQ(twips::top(w.butCancel()), c.buttonsTop);
        // Whole pixels of 15 twips.
        EXPECT_NEAR(twips::height(&w) + DialogBase::FrameHeight, c.height, 15);
        // Pressing Help must hand the same context number to the help service that the window
        // reports.
        testinput::click(w.butHelp());
        EXPECT_EQ(testenv::help().lastContext(), c.help);
        // The ampersand marks each button's key letter; for Child that letter is d.
        const char* captions[] = {"&Father", "&Mother", "&Sibling", "&Partner", "Chil&d", "&Unrelated"};
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(w.relationButton(RelationshipChooser::Roles[i])->text(), captions[i]);
    }
}

// Nothing an earlier road left reaches the chooser of the next one.
TEST_F(RelationshipChooserTest, ANewRoadStartsWithoutTheLeftOversOfAnEarlierRoad) {
    writeJohnsFamily(family());
    const ShownCouple shown = relatives::select(family(), 1);
    bool asked = false, entered = false;
    testmodal::ModalScript script;
    // Choosing Unrelated ends the chooser and leads straight to the editor for a new person.
    script.on<RelationshipChooser>([&](RelationshipChooser* w) {
        asked = true;
        testinput::click(w->relationButton(RelativeRole::Unrelated));
    });
    // The road the editor works for starts from nothing.
    script.on<PersonEditor>([&](PersonEditor* w) {
        entered = true;
        EXPECT_TRUE(w->road().adding());
        EXPECT_FALSE(w->road().addingChild);
        EXPECT_NE(w->road().childOf, ChildOf::NewCouple);
        EXPECT_EQ(w->road().pickedChild, 0);
        // Unloading ends the editor, so the script can finish.
        w->unload();
    });
    // addNewPerson opens the chooser for the shown couple. The script answers each window it
    // opens, and fails on any window it has no handler for.
    script.run([&] { addNewPerson(family(), shown); });
    EXPECT_TRUE(asked);
    EXPECT_TRUE(entered);
}

TEST_F(RelationshipChooserTest, CancelAndTheCloseBoxAnswerNothing) {
    writeJohnsFamily(family());
    const ShownCouple shown = relatives::select(family(), 1);
    // The same check runs once with Cancel and once with the close box.
    for (bool closeBox : {false, true}) {
        RelationshipChooser w(family());
        w.load(AddingOrConnecting::Adding, shown.partner);
        w.show();
        if (closeBox)
            w.close();
        else
            testinput::click(w.butCancel());
        EXPECT_FALSE(w.isVisible());
        EXPECT_FALSE(w.answer().has_value());
    }
    // The road ends there: no other window opens (the script fails on one)
    // and nothing is written.
    const QByteArray before = testfiles::bytesOf(family().folder + QStringLiteral("torvak.Per"));
    testmodal::ModalScript script;
    script.on<RelationshipChooser>([](RelationshipChooser* w) { testinput::click(w->butCancel()); });
    script.run([&] { addNewPerson(family(), shown); });
    // No person editor may be loaded once the road has ended at the chooser.
    EXPECT_EQ(loadedPersonEditor(), nullptr);
    EXPECT_EQ(testfiles::bytesOf(family().folder + QStringLiteral("torvak.Per")), before);
}

TEST_F(RelationshipChooserTest, ArrowKeysMoveBetweenTheEndsOfTheColumn) {
    writeJohnsFamily(family());
    // Mary's family has no parents, which keeps Father enabled, so the arrow trace can reach it.
    const ShownCouple shown = relatives::select(family(), 2);  // no parents: Father is enabled
    RelationshipChooser w(family());
    w.load(AddingOrConnecting::Adding, shown.partner);
    // The window is shown and made active, and events are processed, so the focus has settled
    // before the focused role is read.
    testinput::showActive(&w);
    QApplication::setActiveWindow(&w);
    w.relationButton(RelativeRole::Unrelated)->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(w.focusedRole(), RelativeRole::Unrelated);
    // Down from the last button, Unrelated, wraps to Father; Up wraps back. Two Downs from
    // Unrelated then reach Mother, and one more reaches Sibling.
    testinput::key(&w, Qt::Key_Down);
    EXPECT_EQ(w.focusedRole(), RelativeRole::Father);
    testinput::key(&w, Qt::Key_Up);
    EXPECT_EQ(w.focusedRole(), RelativeRole::Unrelated);
    testinput::key(&w, Qt::Key_Down);
    testinput::key(&w, Qt::Key_Down);
    EXPECT_EQ(w.focusedRole(), RelativeRole::Mother);
    testinput::key(&w, Qt::Key_Down);
    EXPECT_EQ(w.focusedRole(), RelativeRole::Sibling);
    testinput::click(w.butCancel());
}

TEST_F(RelationshipChooserTest, PartnerOrdinalsNameTheNewPartner) {
    const struct {
        int partners;
        const char* ordinal;
    } cases[] = {{1, " second "}, {2, " third "}, {3, " fourth "}, {4, " 5th "}, {19, " 20th "}};
    for (const auto& c : cases) EXPECT_EQ(NewPartnerOrdinal(c.partners), c.ordinal) << c.partners;
    // Two spaces stand before the upper bound in the partner question, and the expected text keeps
    // them.
    EXPECT_EQ(
        PartnerPositionQuestion(2),
        "Enter the position number in the sequence below where the partner is to be inserted: (1 -  2):");
}

// What each choice opens, with what it left for that window.
TEST_F(RelationshipChooserTest, EachChoiceOpensTheWindowThatCarriesTheRoadOn) {
    // Written here for the first case; the loop writes it again, because an answered sex question
    // changes the records.
    writeJohnsFamily(family());
    struct Case {
        const char* what;
        int selected;
        bool adding;
        RelativeRole button;
        const char* opened;
    };
    // Kim has no sex recorded. That leads to the sex question for a partner or a child, but
    // connecting a sibling still goes to the finder. John has a wife, so adding a partner asks for
    // a position; Peter has none, so he goes straight to the editor.
    const Case cases[] = {
        {"add a father to a parentless person", 2, true, RelativeRole::Father, "editor"},
        {"add an unrelated person", 1, true, RelativeRole::Unrelated, "editor"},
        {"add a sibling", 1, true, RelativeRole::Sibling, "position"},
        {"add a partner to a man with a wife", 1, true, RelativeRole::Partner, "position"},
        {"add a partner to a man without one", 6, true, RelativeRole::Partner, "editor"},
        {"add a partner, sex not set, no partner", 5, true, RelativeRole::Partner, "sex"},
        {"add a child", 1, true, RelativeRole::Child, "add child"},
        {"add a child, sex not set", 5, true, RelativeRole::Child, "sex"},
        {"connect a father", 2, false, RelativeRole::Father, "finder"},
        {"connect a sibling, sex not set", 5, false, RelativeRole::Sibling, "finder"},
        {"connect a child", 1, false, RelativeRole::Child, "finder"},
        {"connect a partner, sex not set", 5, false, RelativeRole::Partner, "sex"},
        {"connect a child, sex not set", 5, false, RelativeRole::Child, "sex"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // An answered sex question writes it.
        writeJohnsFamily(family());
        // The road is built here so a connecting case can hand it to connectRelative and still
        // inspect it afterwards.
        Road road(family());
        road.couple = relatives::select(family(), c.selected);
        if (!c.adding) road.kind = RoadKind::Connecting;
        QString opened;
        // The role of the pressed button is the one the editor and the sex
        // question find: the road each of them runs on.
        const auto onlyThisRole = [&c](const Road& seen) {
            EXPECT_EQ(seen.role, c.button);
            EXPECT_FALSE(seen.childFollows);
        };
        testmodal::ModalScript script;
        script.on<RelationshipChooser>(
            [&](RelationshipChooser* w) { testinput::click(w->relationButton(c.button)); });
        // Only the handler for the expected window sets `opened`. A window with no handler makes
        // the script fail.
        if (QLatin1String(c.opened) == QLatin1String("editor"))
            script.on<PersonEditor>([&](PersonEditor* w) {
                opened = "editor";
                onlyThisRole(w->road());
                w->unload();
            });
        if (QLatin1String(c.opened) == QLatin1String("sex")) {
            script.on<SexQuestion>([&](SexQuestion* w) {
                opened = "sex";
                if (!c.adding) {
                    onlyThisRole(road);
                    // Left unanswered: its own Cancel would clear the modes.
                    w->QDialog::done(QDialog::Rejected);
                    return;
                }
                // An adding road shows its role in the window after the
                // answer: the new partner's editor, the child's question.
                testinput::click(w->butMale());
            });
            if (c.adding && c.button == RelativeRole::Partner)
                script.on<PersonEditor>([&](PersonEditor* w) {
                    onlyThisRole(w->road());
                    w->unload();
                });
            if (c.adding && c.button == RelativeRole::Child)
                script.on<ChildOtherParentQuestion>(
                    [&](ChildOtherParentQuestion* w) { testinput::click(w->butCancel()); });
        }
        if (QLatin1String(c.opened) == QLatin1String("position"))
            script.on<PositionQuestion>([&](PositionQuestion* w) {
                opened = "position";
                testinput::click(w->butCancel());
            });
        if (QLatin1String(c.opened) == QLatin1String("add child"))
            script.on<ChildOtherParentQuestion>([&](ChildOtherParentQuestion* w) {
                opened = "add child";
                // The add-child road has made the selected person current before asking about the
                // other parent.
                EXPECT_EQ(family().config.CurrentPerson, c.selected);
                testinput::click(w->butCancel());
            });
        if (QLatin1String(c.opened) == QLatin1String("finder"))
            script.on<FindPersonDialog>([&](FindPersonDialog* w) {
                opened = "finder";
                EXPECT_EQ(w->promptLabel()->text(), "Enter all or part of the Name of the person to Connect");
                testinput::click(w->butCancel());
            });
        // The adding road starts from the couple alone. The connecting road runs on the test's own
        // road and must not report failure, even though the finder is cancelled.
        if (c.adding)
            script.run([&] { addNewPerson(family(), road.couple); });
        else
            script.run([&] { EXPECT_FALSE(connectRelative(road).failed()); });
        // The first window reached for this choice is the one the case names.
        EXPECT_EQ(opened, c.opened);
        // A connecting road's role stays with the road after the window.
        if (!c.adding && QLatin1String(c.opened) == QLatin1String("sex")) onlyThisRole(road);
    }
}

TEST_F(RelationshipChooserTest, ThePositionQuestionListsTheSiblingsOrThePartners) {
    writeJohnsFamily(family());
    struct Case {
        const char* what;
        int selected;
        RelativeRole button;
        const char* caption;
        QStringList rows;
        const char* question;
        bool partnerMode;
    };
    const QString tab = QStringLiteral("\t");
    // A row is the place, the given name, the date, an empty column and the person number, joined
    // by tabs. Each text column goes through FixedWidth at 30, 12 and 12. For example, row(2,
    // "Peter", "1955", 6) is Peter's row in place 2.
    const auto row = [&](int place, const char* given, const char* dob, int n) {
        return Str(place) + tab + FixedWidth(QString::fromLatin1(given), 30) + tab +
               FixedWidth(QString::fromLatin1(dob), 12) + tab + FixedWidth(QString(), 12) + tab + Str(n);
    };
    // Each list ends with a single-space row for the place after the last entry. John's siblings
    // come from record 1 (John and Peter), so the range is 1 to 3.
    const Case cases[] = {
        {"siblings",
         1,
         RelativeRole::Sibling,
         "Add a Sibling to John SMITH",
         {row(1, "John", "1 Jan 1950", 1), row(2, "Peter", "1955", 6), " "},
         "Enter the position number in the sequence below where the sibling is to inserted (1 - 3):",
         false},
        {"an only child",
         3,
         RelativeRole::Sibling,
         "Add a Sibling to Tom SMITH",
         {row(1, "Tom", "1976", 3), " "},
         "Enter the position number in the sequence below where the sibling is to inserted (1 - 2):",
         false},
        {"one partner",
         1,
         RelativeRole::Partner,
         "Add a second Partner for John SMITH",
         {row(1, "Mary", "4 Apr 1952", 2), " "},
         "Enter the position number in the sequence below where the partner is to be inserted: (1 -  2):",
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ShownCouple shown = relatives::select(family(), c.selected);
        testmodal::ModalScript script;
        script.on<RelationshipChooser>(
            [&](RelationshipChooser* w) { testinput::click(w->relationButton(c.button)); });
        script.on<PositionQuestion>([&](PositionQuestion* w) {
            EXPECT_EQ(w->windowTitle(), c.caption);
            QStringList rows;
            for (int i = 0; i < w->entryList()->count(); ++i) rows.append(w->entryList()->lineText(i));
            EXPECT_EQ(rows, c.rows);
            EXPECT_EQ(w->question()->text(), c.question);
            // The place box starts at the row count, which is the last place: 3 for John's
            // siblings, 2 for an only child or one partner.
            EXPECT_EQ(w->placeBox()->text(), QString::number(c.rows.size()));
            // OK accepts that place and carries the road on to the editor.
            testinput::click(w->butOK());
        });
        // The editor for the new person works for a road that knows whether
        // the new partner takes a place among the partners.
        script.on<PersonEditor>([&](PersonEditor* w) {
            // Only the partner case must reach the editor with a road that marks the new person as
            // taking a place among the partners.
            EXPECT_EQ(w->road().insertingPartner, c.partnerMode);
            w->unload();
        });
        script.run([&] { addNewPerson(family(), shown); });
    }
}

}  // namespace
