// The unrelated-person notice: the family record it makes for the new
// person, its texts, closing by its timer or at once by the close box, and
// the new person selected on the main window afterwards.

#include <gtest/gtest.h>

#include <QLabel>
#include <QSignalSpy>
#include <QTimer>

#include "database/openfamily.h"
#include "database/recordhelpers.h"
#include "editing/personeditor.h"
#include "mainwindow/mainwindow.h"
#include "relations/addingroads.h"
#include "relations/relationshipchooser.h"
#include "relations/relatives.h"
#include "relations/unrelatednotice.h"
#include "support/mainwindow.h"
#include "support/modal.h"
#include "support/recordinghooks.h"
#include "support/testenv.h"
#include "support/userinput.h"

namespace {

// John SMITH (1) and his wife Mary (2); Zoe QUINN (3) has just been saved by
// the editor as an unrelated person and belongs to no family yet.
PersonRecord newcomer(const OpenFamily& family) {
    return testfamily::personOnDisk(family, 3);
}

void writeFamilyWithNewcomer(OpenFamily& family) {
    testfamily::write(family,
                      {
                          {1, "John", "SMITH", "M", "1950", ""},
                          {2, "Mary", "JONES", "F", "1952", ""},
                          {3, "Zoe", "QUINN", "F", "1990", ""},
                      },
                      {{1, 0, 0, {1, 2}}, {2, 1, 2, {}}});
    relatives::select(family, 1);
}

class UnrelatedNoticeTest : public ::testing::Test {
protected:
    OpenFamily& family() const { return folder.family(); }

    testfamily::WorkFolder folder;
    RecordingHooks hooks;
};

TEST_F(UnrelatedNoticeTest, TheNewPersonIsSelectedHoweverTheNoticeCloses) {
    for (bool closeBox : {false, true}) {
        SCOPED_TRACE(closeBox ? "closed at once" : "closed by its timer");
        writeFamilyWithNewcomer(family());
        const int redraws = hooks.redraws;
        UnrelatedNotice notice(family(), newcomer(family()), closeBox ? 60000 : 20);
        notice.load();
        EXPECT_EQ(notice.nameLabel()->text(), "Zoe QUINN");
        EXPECT_EQ(notice.messageLabel()->text(), "has been added to the records as an Unrelated person.");
        EXPECT_EQ(notice.closeTimer()->interval(), closeBox ? 60000 : 20);
        if (closeBox) QTimer::singleShot(0, &notice, [&] { notice.close(); });
        // Whichever closes it first: the close box at once, long before its
        // timer, or the timer.
        QSignalSpy timeouts(notice.closeTimer(), &QTimer::timeout);
        notice.showModal();
        EXPECT_EQ(timeouts.count(), closeBox ? 0 : 1);

        // The road gave the new person a family before the notice; the
        // notice itself writes nothing.
        EXPECT_EQ(family().config.MarriageCount, 2);
        EXPECT_EQ(family().config.CurrentPerson, 3);
        EXPECT_EQ(hooks.redraws, redraws + 1);
        EXPECT_TRUE(hooks.windowEnabled.last());
    }
}

TEST_F(UnrelatedNoticeTest, TheNoticeStaysTwoSecondsByDefault) {
    writeFamilyWithNewcomer(family());
    UnrelatedNotice notice(family(), newcomer(family()));
    EXPECT_EQ(notice.closeTimer()->interval(), 2000);
    EXPECT_TRUE(notice.closeTimer()->isSingleShot());
}

// The road: the editor's save, then the family record of the new person's
// own, then the notice that selects her.
TEST_F(UnrelatedNoticeTest, TheNewPersonGetsAFamilyOfHerOwnBeforeTheNotice) {
    testfamily::write(family(),
                      {
                          {1, "John", "SMITH", "M", "1950", ""},
                          {2, "Mary", "JONES", "F", "1952", ""},
                      },
                      {{1, 0, 0, {1, 2}}, {2, 1, 2, {}}});
    const ShownCouple shown = relatives::select(family(), 1);
    int notices = 0;
    testmodal::ModalScript script;
    script.on<RelationshipChooser>(
        [](RelationshipChooser* c) { testinput::click(c->relationButton(RelativeRole::Unrelated)); });
    script.on<PersonEditor>([](PersonEditor* e) {
        testinput::click(e->lineBox(PersonField::GivenNames));
        testinput::retype(e->lineBox(PersonField::GivenNames), QStringLiteral("Zoe"));
        testinput::click(e->butOK());
    });
    script.on<UnrelatedNotice>([&](UnrelatedNotice* n) {
        ++notices;
        // Written before the notice says so.
        EXPECT_EQ(family().config.MarriageCount, 3);
        EXPECT_EQ(relatives::kidsOnDisk(family(), 3), QList<int>({3}));
        n->close();
    });
    script.run([&] { addNewPerson(family(), shown); });
    EXPECT_EQ(notices, 1);
    const MarriageRecord r = testfamily::marriageOnDisk(family(), 3);
    EXPECT_EQ(r.MarNum, 3);
    EXPECT_EQ(r.Husband, 0);
    EXPECT_EQ(r.Wife, 0);
    EXPECT_EQ(relatives::kidsOnDisk(family(), 3), QList<int>({3}));
    EXPECT_EQ(family().config.CurrentPerson, 3);
    // The road ended with the notice: no window of it is left holding it.
    EXPECT_EQ(loadedPersonEditor(), nullptr);
}

// Whatever the road, the notice only tells and selects.
TEST_F(UnrelatedNoticeTest, TheNoticeItselfMakesNoRecord) {
    writeFamilyWithNewcomer(family());
    UnrelatedNotice notice(family(), newcomer(family()), 10);
    notice.load();
    notice.showModal();
    EXPECT_EQ(family().config.MarriageCount, 2);
    EXPECT_EQ(family().config.CurrentPerson, 3);
}

class UnrelatedOnMainWindowTest : public testwindow::MainWindowFixture {};

TEST_F(UnrelatedOnMainWindowTest, TheMainWindowShowsTheNewPersonAfterTheNotice) {
    writeFamilyWithNewcomer(family());
    openWindow();
    w->updateMainWindow();
    EXPECT_EQ(family().selected.PerNum, 1);
    UnrelatedNotice notice(family(), newcomer(family()), 10);
    notice.load();
    notice.showModal();
    EXPECT_EQ(family().selected.PerNum, 3);
    EXPECT_TRUE(child<QLabel>("lblSelectedName")->text().contains("Zoe"));
}

}  // namespace
