// The relationship chooser: the enabling rules, the two modes, the keys, the
// window each choice opens with what it prepared, and Cancel.

#include <gtest/gtest.h>

#include <QApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "database/newconct.h"
#include "database/vars.h"
#include "editing/findpersondialog.h"
#include "editing/personeditor.h"
#include "editing/sexquestion.h"
#include "platform/core/helpservice.h"
#include "platform/core/text.h"
#include "platform/gui/listcontrol.h"
#include "platform/gui/twips.h"
#include "relations/childotherparentquestion.h"
#include "relations/positionquestion.h"
#include "relations/relations.h"
#include "relations/relationshipchooser.h"
#include "relations/relatives.h"
#include "support/modal.h"
#include "support/recordinghooks.h"
#include "support/testenv.h"

namespace {

using testfamily::Marriage;
using testfamily::Person;

// John SMITH (1) and his wife Mary JONES (2) with their son Tom (3); John's
// father Robert (4) is recorded without a mother; John's brother Peter (6);
// Kim (5) has no sex recorded and no parents.
void writeJohnsFamily() {
    testfamily::write(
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

// A key as the window system sends it, each with a time of its own.
void press(QWidget* target, int key) {
    static ulong stamp = 1000;
    QKeyEvent e(QEvent::KeyPress, key, Qt::NoModifier);
    e.setTimestamp(++stamp);
    QApplication::sendEvent(target, &e);
}

class RelationshipChooserTest : public ::testing::Test {
protected:
    testfamily::WorkFolder folder;
    RecordingHooks hooks;
};

TEST_F(RelationshipChooserTest, EnablingRulesFollowTheLimitsOfTheSelectedPerson) {
    enum { F, M, S, P, D, U };
    struct Case {
        const char* what;
        std::function<void()> write;
        int selected;
        bool connecting;
        std::array<bool, 6> enabled;
        bool unrelatedShown;
    };
    const auto withKids = [](int kids) {
        return [kids] {
            QList<Person> persons{{1, "John", "SMITH", "M", "1950", ""},
                                  {2, "Mary", "JONES", "F", "1952", ""}};
            persons += relatives::many(3, kids);
            testfamily::write(persons, {{1, 0, 0, {1, 2}}, {2, 1, 2, relatives::numbers(3, kids)}});
        };
    };
    const auto withPartners = [](int partners) {
        return [partners] {
            QList<Person> persons{{1, "John", "SMITH", "M", "1950", ""}};
            persons += relatives::many(2, partners, QStringLiteral("F"));
            QList<Marriage> marriages{{1, 0, 0, relatives::numbers(1, partners + 1)}};
            for (int i = 0; i < partners; ++i) marriages.append({i + 2, 1, i + 2, {}});
            testfamily::write(persons, marriages);
        };
    };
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
        c.write();
        relatives::select(c.selected);
        CurrentRoad.kind = c.connecting ? RoadKind::Connecting : RoadKind::Adding;
        RelationshipChooser w;
        w.Form_Load();
        for (int i = 0; i < 6; ++i) EXPECT_EQ(w.Command1(i)->isEnabled(), c.enabled[i]) << "button " << i;
        EXPECT_EQ(w.Command1(U)->isVisibleTo(&w), c.unrelatedShown);
        // A disabled or hidden button does not answer its key.
        const int keys[] = {Qt::Key_F, Qt::Key_M};
        for (int i = 0; i < 2; ++i)
            if (!c.enabled[i]) {
                EXPECT_FALSE(w.pressKey(keys[i]));
            }
        if (c.connecting) {
            EXPECT_FALSE(w.pressKey(Qt::Key_U));
        }
    }
}

TEST_F(RelationshipChooserTest, TheTwoModesDifferInCaptionSentenceHelpAndHeight) {
    writeJohnsFamily();
    relatives::select(1);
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
        CurrentRoad.kind = c.adding ? RoadKind::Adding : RoadKind::Connecting;
        RelationshipChooser w;
        w.Form_Load();
        EXPECT_EQ(w.windowTitle(), c.caption);
        EXPECT_EQ(w.Label1()->text(), c.sentence);
        EXPECT_EQ(w.helpContext(), c.help);
        EXPECT_EQ(twips::height(w.Frame1()), c.frameHeight);
        EXPECT_EQ(twips::top(w.butHelp()), c.buttonsTop);
        EXPECT_EQ(twips::top(w.butCancel()), c.buttonsTop);
        // Whole pixels of 15 twips.
        EXPECT_NEAR(twips::height(&w) + DialogBase::FrameHeight, c.height, 15);
        w.butHelp()->click();
        EXPECT_EQ(testenv::help().lastContext(), c.help);
        const char* captions[] = {"&Father", "&Mother", "&Sibling", "&Partner", "Chil&d", "&Unrelated"};
        for (int i = 0; i < 6; ++i) EXPECT_EQ(w.Command1(i)->text(), captions[i]);
    }
}

TEST_F(RelationshipChooserTest, LoadingClearsTheLeftOversOfAnEarlierRoad) {
    writeJohnsFamily();
    relatives::select(1);
    CurrentRoad.kind = RoadKind::Adding;
    CurrentRoad.addingChild = CancelFlag = CurrentRoad.childOfNewCouple = true;
    CurrentRoad.pickedChild = 5;
    RelationshipChooser w;
    w.Form_Load();
    EXPECT_FALSE(CurrentRoad.addingChild);
    EXPECT_FALSE(CancelFlag);
    EXPECT_FALSE(CurrentRoad.childOfNewCouple);
    EXPECT_EQ(CurrentRoad.pickedChild, 0);
}

TEST_F(RelationshipChooserTest, CancelAndTheCloseBoxSetCancelFlagAndClearTheModes) {
    writeJohnsFamily();
    relatives::select(1);
    for (bool closeBox : {false, true}) {
        CurrentRoad.kind = RoadKind::Adding;
        CurrentRoad.setRole(RelativeRole::Child);
        CurrentRoad.insertPosition = 2;
        RelationshipChooser w;
        w.Form_Load();
        w.show();
        if (closeBox)
            w.close();
        else
            w.butCancel()->click();
        EXPECT_FALSE(w.isVisible());
        EXPECT_TRUE(CancelFlag);
        EXPECT_FALSE(CurrentRoad.adding());
        EXPECT_FALSE(CurrentRoad.is(RelativeRole::Child));
        EXPECT_EQ(CurrentRoad.insertPosition, 0);
    }
}

TEST_F(RelationshipChooserTest, ArrowKeysMoveBetweenTheEndsOfTheColumn) {
    writeJohnsFamily();
    relatives::select(2);  // no parents: Father is enabled
    CurrentRoad.kind = RoadKind::Adding;
    RelationshipChooser w;
    w.Form_Load();
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    QApplication::setActiveWindow(&w);
    w.Command1(RelationshipChooser::Unrelated)->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(w.focusIndex(), RelationshipChooser::Unrelated);
    press(w.Command1(RelationshipChooser::Unrelated), Qt::Key_Down);
    EXPECT_EQ(w.focusIndex(), RelationshipChooser::Father);
    press(w.Command1(RelationshipChooser::Father), Qt::Key_Up);
    EXPECT_EQ(w.focusIndex(), RelationshipChooser::Unrelated);
    w.Command1(RelationshipChooser::Mother)->setFocus();
    press(w.Command1(RelationshipChooser::Mother), Qt::Key_Down);
    EXPECT_EQ(w.focusIndex(), RelationshipChooser::Sibling);
    w.butCancel()->click();
}

TEST_F(RelationshipChooserTest, PartnerOrdinalsNameTheNewPartner) {
    const struct {
        int partners;
        const char* ordinal;
    } cases[] = {{1, " second "}, {2, " third "}, {3, " fourth "}, {4, " 5th "}, {19, " 20th "}};
    for (const auto& c : cases) EXPECT_EQ(NewPartnerOrdinal(c.partners), c.ordinal) << c.partners;
    EXPECT_EQ(
        PartnerPositionQuestion(2),
        "Enter the position number in the sequence below where the partner is to be inserted: (1 -  2):");
}

// What each choice opens, with what it left for that window.
TEST_F(RelationshipChooserTest, EachChoiceOpensTheWindowThatCarriesTheRoadOn) {
    writeJohnsFamily();
    struct Case {
        const char* what;
        int selected;
        bool adding;
        int button;
        const char* opened;
    };
    const Case cases[] = {
        {"add a father to a parentless person", 2, true, RelationshipChooser::Father, "editor"},
        {"add an unrelated person", 1, true, RelationshipChooser::Unrelated, "editor"},
        {"add a sibling", 1, true, RelationshipChooser::Sibling, "position"},
        {"add a partner to a man with a wife", 1, true, RelationshipChooser::Partner, "position"},
        {"add a partner to a man without one", 6, true, RelationshipChooser::Partner, "editor"},
        {"add a partner, sex not set, no partner", 5, true, RelationshipChooser::Partner, "sex"},
        {"add a child", 1, true, RelationshipChooser::Child, "add child"},
        {"add a child, sex not set", 5, true, RelationshipChooser::Child, "sex"},
        {"connect a father", 2, false, RelationshipChooser::Father, "finder"},
        {"connect a sibling, sex not set", 5, false, RelationshipChooser::Sibling, "finder"},
        {"connect a child", 1, false, RelationshipChooser::Child, "finder"},
        {"connect a partner, sex not set", 5, false, RelationshipChooser::Partner, "sex"},
        {"connect a child, sex not set", 5, false, RelationshipChooser::Child, "sex"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ResetAddModes();
        relatives::select(c.selected);
        CurrentRoad.kind = c.adding ? RoadKind::Adding : RoadKind::Connecting;
        QString opened;
        // The role of the pressed button is the one the editor and the sex
        // question find.
        const auto onlyThisRole = [&c] {
            const RelativeRole roles[] = {RelativeRole::Father,  RelativeRole::Mother,
                                          RelativeRole::Sibling, RelativeRole::Partner,
                                          RelativeRole::Child,   RelativeRole::Unrelated};
            EXPECT_EQ(CurrentRoad.role, roles[c.button]);
            EXPECT_FALSE(CurrentRoad.childFollows);
        };
        testmodal::ModalScript script;
        script.on<RelationshipChooser>([&](RelationshipChooser* w) { w->Command1(c.button)->click(); });
        if (QLatin1String(c.opened) == QLatin1String("editor"))
            script.on<PersonEditor>([&](PersonEditor* w) {
                opened = "editor";
                onlyThisRole();
                w->unload();
            });
        if (QLatin1String(c.opened) == QLatin1String("sex"))
            script.on<SexQuestion>([&](SexQuestion* w) {
                opened = "sex";
                onlyThisRole();
                // Left unanswered: its own Cancel would clear the modes.
                w->QDialog::done(QDialog::Rejected);
            });
        if (QLatin1String(c.opened) == QLatin1String("position"))
            script.on<PositionQuestion>([&](PositionQuestion* w) {
                opened = "position";
                w->Command2()->click();
            });
        if (QLatin1String(c.opened) == QLatin1String("add child"))
            script.on<ChildOtherParentQuestion>([&](ChildOtherParentQuestion* w) {
                opened = "add child";
                EXPECT_EQ(Config.CurrentPerson, c.selected);
                w->butCancel()->click();
            });
        if (QLatin1String(c.opened) == QLatin1String("finder"))
            script.on<FindPersonDialog>([&](FindPersonDialog* w) {
                opened = "finder";
                EXPECT_EQ(w->promptLabel()->text(), "Enter all or part of the Name of the person to Connect");
                w->butCancel()->click();
            });
        script.run([] { ShowRelationshipChooser(); });
        EXPECT_EQ(opened, c.opened);
        if (QLatin1String(c.opened) == QLatin1String("editor") ||
            QLatin1String(c.opened) == QLatin1String("sex")) {
            onlyThisRole();
        }
    }
}

TEST_F(RelationshipChooserTest, ThePositionQuestionListsTheSiblingsOrThePartners) {
    writeJohnsFamily();
    struct Case {
        const char* what;
        int selected;
        int button;
        const char* caption;
        QStringList rows;
        const char* question;
        bool partnerMode;
    };
    const QString tab = QStringLiteral("\t");
    const auto row = [&](int place, const char* given, const char* dob, int n) {
        return Str(place) + tab + FixedWidth(QString::fromLatin1(given), 30) + tab +
               FixedWidth(QString::fromLatin1(dob), 12) + tab + FixedWidth(QString(), 12) + tab + Str(n);
    };
    const Case cases[] = {
        {"siblings",
         1,
         RelationshipChooser::Sibling,
         "Add a Sibling to John SMITH",
         {row(1, "John", "1 Jan 1950", 1), row(2, "Peter", "1955", 6), " "},
         "Enter the position number in the sequence below where the sibling is to inserted (1 - 3):",
         false},
        {"an only child",
         3,
         RelationshipChooser::Sibling,
         "Add a Sibling to Tom SMITH",
         {row(1, "Tom", "1976", 3), " "},
         "Enter the position number in the sequence below where the sibling is to inserted (1 - 2):",
         false},
        {"one partner",
         1,
         RelationshipChooser::Partner,
         "Add a second Partner for John SMITH",
         {row(1, "Mary", "4 Apr 1952", 2), " "},
         "Enter the position number in the sequence below where the partner is to be inserted: (1 -  2):",
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ResetAddModes();
        relatives::select(c.selected);
        CurrentRoad.kind = RoadKind::Adding;
        testmodal::ModalScript script;
        script.on<RelationshipChooser>([&](RelationshipChooser* w) { w->Command1(c.button)->click(); });
        script.on<PositionQuestion>([&](PositionQuestion* w) {
            EXPECT_EQ(w->windowTitle(), c.caption);
            QStringList rows;
            for (int i = 0; i < w->SBList1()->count(); ++i) rows.append(w->SBList1()->lineText(i));
            EXPECT_EQ(rows, c.rows);
            EXPECT_EQ(w->Label1()->text(), c.question);
            EXPECT_EQ(w->Text1()->text(), QString::number(c.rows.size()));
            EXPECT_EQ(CurrentRoad.insertingPartner, c.partnerMode);
            w->Command2()->click();
        });
        script.run([] { ShowRelationshipChooser(); });
    }
}

}  // namespace
