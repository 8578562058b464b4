// The connect step: every check in its order with its message and icon, the
// questions, and what a refusal or a No leaves behind.

#include <gtest/gtest.h>

#include <QWidget>

#include "database/connect.h"
#include "database/connectrecords.h"
#include "database/vars.h"
#include "editing/marriageeditor.h"
#include "editing/road.h"
#include "platform/core/messagebox.h"
#include "relations/childotherparentquestion.h"
#include "relations/connectfamily.h"
#include "relations/connectingroads.h"
#include "relations/relations.h"
#include "support/familycheck.h"
#include "support/listsequence.h"
#include "support/modal.h"
#include "support/recordinghooks.h"
#include "support/testenv.h"

namespace {

using Role = RelativeRole;
using enum RelativeRole;

class ConnectPersonTest : public ::testing::Test {
protected:
    // Runs before every test, so each test starts from the Smith family in connectfamily.h. The
    // loops below reuse that one family across their cases because a refusal or a No writes
    // nothing.
    void SetUp() override { connectfamily::writeSmiths(family()); }
    // The requests the test environment's message box has recorded, oldest first. Cases clear this
    // list before each call so that index 0 is always the message that call raised.
    const QList<MessageRequest>& messages() { return testenv::messages().requests(); }
    OpenFamily& family() const { return folder.family(); }

    // A new road for each connection, as the Connect command makes it.
    void setRole(Role role) {
        // A fresh Road drops whatever an earlier case left on it, such as pickedChild or
        // insertingPartner, so no case sees the state of the one before.
        road = Road(family());
        road.kind = RoadKind::Connecting;
        road.setRole(role);
    }

    // Declared before road because road's initializer reads folder.family(). Members are built in
    // declaration order, so moving this below road would hand road a folder that is not yet
    // constructed.
    testfamily::WorkFolder folder;
    // Counts the main-window redraws the connect step asks for. Tests reset it to zero before a
    // call and then expect an exact count.
    RecordingHooks hooks;
    // The connecting road the tests hand to the connect step.
    Road road{folder.family()};
};

// Short names for the message-box icons. The expected style is a button set combined with one of
// these by bitwise or.
constexpr int Stop = mb::Critical;
constexpr int Excl = mb::Exclamation;
constexpr int Ask = mb::Question;

// Each row names the check by its number (shown in the failure trace), the role of the road, the
// person whose relatives are shown (selected), the person picked (chosen), and the exact refusal
// text and icon.
TEST_F(ConnectPersonTest, EachCheckRefusesWithItsMessageAndIcon) {
    const struct {
        int check;
        Role role;
        int selected;
        int chosen;
        const char* text;
        int icon;
    } cases[] = {
        {1, Child, 1, 1, "You cannot to connect a person to themself", Stop},
        {1, Unrelated, 1, 1, "You cannot to connect a person to themself", Stop},
        {2, Partner, 1, 5, "Ann BROWN\r\nis a parent of \r\nJohn SMITH\r\nand cannot be connected.", Excl},
        {3, Mother, 1, 8, "Alan SMALL is a male and \r\ncannot be connected as a mother.", Excl},
        {4, Father, 1, 7, "Susan GREY is a female and  \r\ncannot be connected as a father.", Excl},
        {5, Partner, 2, 7, "Susan GREY is a female and  \r\ncannot be connected as a partner.", Excl},
        {6, Partner, 1, 8, "Alan SMALL is a male and  \r\ncannot be connected as a partner.", Excl},
        {7, Partner, 1, 9, "The sex of Kim LEE\r\n is not set and cannot be connected as a partner.", Excl},
        {8, Father, 1, 9, "The sex of Kim LEE\r\n is not set and cannot be connected as a parent.", Excl},
        {9, Sibling, 1, 6,
         "Peter SMITH\nis already a sibling of John SMITH\nand cannot be connected as a sibling.", Stop},
        {10, Father, 1, 10,
         "Sam SMITH\nis a direct descendant of John SMITH\nand can not be connected as a parent.", Stop},
        {11, Partner, 14, 6, "Peter SMITH\nis a sibling Rose SMITH\nand cannot be connected as a partner.",
         Stop},
        {12, Partner, 1, 13,
         "Lily SMITH\nis a direct descendant of John SMITH\nand can not be connected as a partner.", Stop},
        {13, Father, 2, 1,
         "John SMITH\nis already recorded as a partner of \nMary JONES\nand cannot be connected as a parent.",
         Stop},
        {16, Partner, 1, 11,
         "Eve SMITH\nis an ancestor of John SMITH\nand can not be connected as a partner.", Stop},
        {17, Partner, 1, 2,
         "Mary JONES\nis already recorded as a partner of \nJohn SMITH\nand cannot be connected as a "
         "partner.",
         Stop},
        {19, Sibling, 1, 2,
         "Mary JONES\nis already recorded as a partner of \nJohn SMITH\nand cannot be connected as a "
         "sibling.",
         Stop},
        {20, Sibling, 1, 11,
         "Eve SMITH\nis an ancestor of John SMITH\nand can not be connected as a sibling.", Stop},
        {21, Sibling, 1, 10,
         "Sam SMITH\nis a direct descendant of John SMITH\nand can not be connected as a sibling.", Stop},
        {22, Sibling, 1, 12,
         "Jane GREY\nalready has parents and can not be connected as a sibling.\n\nDisconnect Jane "
         "GREY\nfrom "
         "his or her parents before attempting to connect as a sibling.",
         Stop},
        {25, Child, 1, 2,
         "Mary JONES\nis recorded as a partner of \nJohn SMITH\nand cannot be connected as a child.", Stop},
        {26, Child, 1, 11, "Eve SMITH\nis an ancestor of John SMITH\nand can not be connected as a child.",
         Stop},
        {27, Child, 1, 10,
         "Sam SMITH\nis a direct descendant of John SMITH\nand can not be connected as a child.", Stop},
        {28, Child, 1, 12, "Jane GREY\nalready has parents\nand can not be connected as a child.", Stop},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.check);
        // Makes the selected person the current one, with relatives loaded, so the connect step
        // measures the chosen person against them.
        testfamily::selectWithRelatives(family(), c.selected);
        setRole(c.role);
        testenv::messages().clear();
        // One OK answer is queued to dismiss the refusal box; a second message would find no
        // answer, and the size check below would fail.
        testenv::messages().setNextAnswers({mb::OK});
        hooks.redraws = 0;
        // A visible picker lets the test prove that the refusal path closes the window that
        // offered the choice.
        QWidget picker;
        picker.show();
        // A refusal is not a failure: failed() stays false, and the outcome is read from the
        // message instead.
        EXPECT_FALSE(ConnectPerson(road, c.chosen, &picker).failed());
        // Exactly one message means the first check that applies stops the step. For example, row
        // 2 picks John's mother Ann as his partner, and only the parent message appears.
        ASSERT_EQ(messages().size(), 1);
        EXPECT_EQ(messages()[0].text, QString::fromLatin1(c.text));
        EXPECT_EQ(messages()[0].title, "Problem");
        EXPECT_EQ(messages()[0].style, mb::OKOnly | c.icon);
        // The refusal exit: the main window redrawn, the picker closed.
        EXPECT_EQ(hooks.redraws, 1);
        EXPECT_FALSE(picker.isVisible());
        // After a refusal the road is still connecting, so the user can pick someone else without
        // starting over.
        EXPECT_TRUE(road.connecting());
    }
    // The family is still marked saved after all the refusals, and the consistency check confirms
    // that no record was half-changed.
    EXPECT_TRUE(family().saved);
    familycheck::expectConsistentFamily(family());
}

TEST_F(ConnectPersonTest, EachRoleAsksItsQuestionAndNoChangesNothing) {
    const struct {
        Role role;
        int chosen;
        const char* text;
        const char* title;
    } cases[] = {
        {Father, 8, "Connect Alan SMALL\r\nas a father to \r\nJohn SMITH?", "Connect Parents"},
        {Mother, 7, "Connect Susan GREY\r\nas a mother to \r\nJohn SMITH?", "Connect Parents"},
        {Partner, 7, "Connect Susan GREY\r\nas a partner to \r\nJohn SMITH?", "Connect a Partner"},
        {Sibling, 8, "Connect Alan SMALL\r\nas a sibling to \r\nJohn SMITH?", "Connect a Sibling"},
        {Child, 8, "Connect Alan SMALL\r\nas a child to \r\nJohn SMITH?", "Connect a Child"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        testfamily::selectWithRelatives(family(), 1);
        setRole(c.role);
        testenv::messages().clear();
        // Answering No must leave the family as it was; the saved flag and the consistency check
        // after the loop show that it does.
        testenv::messages().setNextAnswers({mb::No});
        hooks.redraws = 0;
        // A null picker is accepted on the question path.
        EXPECT_FALSE(ConnectPerson(road, c.chosen, nullptr).failed());
        ASSERT_EQ(messages().size(), 1);
        EXPECT_EQ(messages()[0].text, QString::fromLatin1(c.text));
        EXPECT_EQ(messages()[0].title, QString::fromLatin1(c.title));
        EXPECT_EQ(messages()[0].style, mb::YesNo | Ask);
        // The main window is redrawn once even when the answer is No.
        EXPECT_EQ(hooks.redraws, 1);
    }
    EXPECT_TRUE(family().saved);
    familycheck::expectConsistentFamily(family());
}

TEST_F(ConnectPersonTest, NothingHappensOutsideAConnection) {
    testfamily::selectWithRelatives(family(), 1);
    setRole(Child);
    // Once the road stops connecting, the step does nothing, even though person 1 picking person 1
    // would otherwise trip check 1: no message and no redraw.
    road.stopConnecting();
    EXPECT_FALSE(ConnectPerson(road, 1, nullptr).failed());
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_EQ(hooks.redraws, 0);

    // The unrelated role: the common checks, then nothing at all.
    setRole(Unrelated);
    // Alan passes the common checks against John, and the unrelated role has no question of its
    // own, so no message appears.
    EXPECT_FALSE(ConnectPerson(road, 8, nullptr).failed());
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_TRUE(family().saved);
}

TEST_F(ConnectPersonTest, YesHandsEachRoleOnToItsDialog) {
    QStringList calls;
    // Each dialog is recorded and left by its close box.
    const auto addChild = [&](testmodal::ModalScript& script) {
        // Records the child the add-child question was opened for beside the road's pickedChild.
        // Connecting Alan (8) as a child gives "child 8 8".
        script.on<ChildOtherParentQuestion>([&](ChildOtherParentQuestion* w) {
            calls << QStringLiteral("child %1 %2").arg(w->child()).arg(road.pickedChild);
            w->close();
        });
    };
    const auto marriage = [&](testmodal::ModalScript& script) {
        script.on<MarriageEditor>([&](MarriageEditor* w) {
            // Records the person the marriage editor shows, that person's sex and the road's
            // insertingPartner flag. The editor is then left by Rejected, so nothing is written.
            calls << QStringLiteral("marriage %1 %2 %3")
                         .arg(w->person().PerNum)
                         .arg(w->person().Sex.str())
                         .arg(road.insertingPartner);
            w->done(QDialog::Rejected);
        });
    };
    // Filled by testlist::expect with the position window's caption, rows and question each time
    // that window opens.
    testlist::Shown shown;
    const auto position = [&](testmodal::ModalScript& script) {
        testlist::expect(script, shown, [&](PositionQuestion*) {
            calls << shown.caption << shown.rows.join('|') << shown.question;
        });
    };
    // Selects a person, sets the role, queues a Yes for the question, and runs ConnectPerson while
    // the script answers the one modal window it expects. done() == 1 proves exactly that window
    // opened.
    const auto connect = [this](int selected, Role role, int person,
                                const std::function<void(testmodal::ModalScript&)>& expect) {
        testfamily::selectWithRelatives(family(), selected);
        setRole(role);
        testenv::messages().setNextAnswers({mb::Yes});
        testmodal::ModalScript script;
        expect(script);
        script.run([this, person] { EXPECT_FALSE(ConnectPerson(road, person, nullptr).failed()); });
        EXPECT_EQ(script.done(), 1);
    };

    // A child: the add-child questions and the road's picked child name the child.
    connect(1, Child, 8, addChild);

    // A partner where neither has one: the marriage editor at once.
    connect(8, Partner, 7, marriage);

    // A sibling who has parents: the position in his family, him included.
    connect(8, Sibling, 6, position);

    // A partner for a man with a wife: the position among his partners.
    connect(1, Partner, 7, position);
    // Only this last connection, a partner added beside an existing one, leaves insertingPartner
    // set.
    EXPECT_TRUE(road.insertingPartner);

    // The five dialogs' records in call order. Each position list ends with a blank row after its
    // last entry, so the join ends in "| ".
    EXPECT_EQ(calls,
              (QStringList{
                  "child 8 8",
                  "marriage 7 F 0",
                  "Connect Peter SMITH as a Sibling to Alan SMALL",
                  " 1\tJohn                          \t1950        \t            \t 1| 2\tPeter        "
                  "                 \t1955        \t            \t 6| 3\tRose                          "
                  "\t1958        \t            \t 14| ",
                  // The window's own question for a sibling.
                  "Enter the position number in the sequence below where the sibling is to inserted (1 - 4):",
                  "Add a  second Partner for John SMITH",
                  " 1\tMary                          \t1952        \t            \t 2| ",
                  "Enter the position number in the sequence below where the partner is to be inserted: "
                  "(1 -  2):",
              }));
    // None of the connections left the family marked unsaved, because every dialog was closed
    // without accepting.
    EXPECT_TRUE(family().saved);
}
TEST_F(ConnectPersonTest, ThePartnerCaptionCountsTheNewPartnersPlace) {
    const struct {
        int partners;
        const char* ordinal;
    } cases[] = {{2, " third "}, {3, " fourth "}, {4, " 5th "}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.partners);
        // Max (1) and Zoe (2) each sit alone as the only child of records 1 and 2.
        QList<testfamily::Person> persons{{1, "Max", "ROE", "M"}, {2, "Zoe", "DAY", "F"}};
        QList<testfamily::Marriage> marriages{{1, 0, 0, {1}}, {2, 0, 0, {2}}};
        // Each wife k gets her own family record 3 + 2k and a marriage record 4 + 2k with Max as
        // husband. With two wives this gives records 3 {3}, 4 (1, 3), 5 {4} and 6 (1, 4).
        for (int k = 0; k < c.partners; ++k) {
            persons.append({3 + k, QStringLiteral("Wife%1").arg(k), "ROE", "F"});
            marriages.append({3 + 2 * k, 0, 0, {3 + k}});
            marriages.append({4 + 2 * k, 1, 3 + k, {}});
        }
        // Replaces the Smith family written by SetUp with Max's.
        testfamily::write(family(), persons, marriages);
        testfamily::selectWithRelatives(family(), 1);
        setRole(Partner);
        testlist::Shown shown;
        testenv::messages().setNextAnswers({mb::Yes});
        testmodal::ModalScript script;
        testlist::expect(script, shown);
        script.run([this] { EXPECT_FALSE(ConnectPerson(road, 2, nullptr).failed()); });
        EXPECT_EQ(shown.times, 1);
        EXPECT_EQ(shown.caption, "Add a " + QString::fromLatin1(c.ordinal) + "Partner for Max ROE");
        // One row per existing partner plus the blank row that follows the last one.
        EXPECT_EQ(shown.rows.size(), c.partners + 1);
        // The upper bound is partners + 1 with a space in front of the number. Two partners end in
        // "(1 -  3):", the same double space as in John's "(1 -  2):".
        EXPECT_TRUE(shown.question.endsWith("(1 - " + QString::number(c.partners + 1).prepend(' ') + "):"));
    }
}

}  // namespace

namespace {

// An "Unknown" partner who has been replaced in one couple may still be the
// husband or wife of another record: he or she stays alive and in his or her
// own family, one partnership fewer.
TEST(RetiringAnUnknownPartner, APersonStillNamedAsAPartnerStaysAlive) {
    // The records in more are added after records 1 and 2. alive says whether the Unknown person
    // should survive.
    struct Case {
        const char* what;
        QList<testfamily::Marriage> more;  // records after 1 and 2
        bool alive;
    } cases[] = {
        {"named nowhere else", {}, false},
        {"still a husband", {{3, 3, 2, {}}}, true},
        {"husband of a record without a wife", {{3, 3, 0, {}}}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case builds its own folder, so any program state left by the last case is cleared
        // first.
        ResetProgramState();
        testfamily::WorkFolder folder;
        OpenFamily& family = folder.family();
        RecordingHooks hooks;
        // Person 3 is the "Unknown", child of record 2.
        testfamily::write(family, {{1, "Ann", "ROE", "F"}, {2, "Bea", "ROE", "F"}, {3, "Unknown", "", "M"}},
                          QList<testfamily::Marriage>{{1, 0, 0, {1, 2}}, {2, 0, 0, {3}}} + c.more);
        // He had one more partnership, now taken over by someone else.
        ASSERT_TRUE(testfamily::changePerson(family, 3, [](PersonRecord& r) { ++r.NumPartners; }));
        EXPECT_TRUE(RetireUnknownPerson(family, 3));
        const PersonRecord u = testfamily::personOnDisk(family, 3);
        // A person named nowhere else is deleted (-1) and counted as deleted. A person who is
        // still a husband, even of a record without a wife, is kept (0).
        EXPECT_EQ(u.Deleted, c.alive ? 0 : -1);
        EXPECT_EQ(family.deletedCount, c.alive ? 0 : 1);
        // A survivor stays the child of record 2; a deleted one is taken out of it.
        EXPECT_EQ(testfamily::marriageOnDisk(family, 2).NumKids, c.alive ? 1 : 0);
        // A survivor's partner count is recounted from the records that name him. For a deleted
        // person the count is left alone, which is why that case compares the value with itself.
        EXPECT_EQ(u.NumPartners, c.alive ? CountPartnershipsOf(family, 3) : u.NumPartners);
    }
}

}  // namespace
