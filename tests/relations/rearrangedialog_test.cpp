// Re-arranging partners, siblings and children: which choices the window
// offers, moving rows, and what OK writes (whole partnerships moved among
// their record numbers; child slots inside one family record), and that
// nothing is written without a move or after Cancel.

#include <gtest/gtest.h>

#include <QFile>
#include <QLabel>
#include <QPushButton>

#include "database/names.h"
#include "database/personlist.h"
#include "database/recordhelpers.h"
#include "database/vars.h"
#include "platform/gui/listcontrol.h"
#include "relations/rearrangedialog.h"
#include "relations/relations.h"
#include "support/mainwindow.h"
#include "support/modal.h"
#include "support/testenv.h"
#include "support/userinput.h"

// The family and its helpers share names with other test files of this
// program, which are compiled with this one.
namespace rearrangedialog_test {

using testfamily::kidsOf;

namespace {

using testfamily::detailOnDisk;
using testfamily::marriageOnDisk;
using testwindow::select;

enum : int { Al = 1, Bea, Cid, Dee, Eve, Fay, Gus, Hal, Ivy, Jo };
constexpr int kFirst = 12, kSecond = 30;

// Al, Bea, Dee and Jo are the children of record 1. Al's partnerships are
// records 12 (Bea, child Cid, dated, in York) and 30 (Dee, child Eve,
// divorced, in Leeds); the records between are empty. Fay is listed as a
// child of record 2 with Gus and, later, of record 3 with Hal and Ivy.
QList<testfamily::Marriage> marriages() {
    QList<testfamily::Marriage> m;
    for (int k = 1; k <= kSecond; ++k) m.append(testfamily::Marriage{k});
    m[0] = {1, 0, 0, {Al, Bea, Dee, Jo}};
    m[1] = {2, 0, Jo, {Fay, Gus}};
    m[2] = {3, 0, 0, {Hal, Fay, Ivy}};
    m[kFirst - 1] = {kFirst, Al, Bea, {Cid}, false, false, "1 Jan 1970", "York"};
    m[kSecond - 1] = {kSecond, Al, Dee, {Eve}, true, false, "2 Feb 1980", "Leeds"};
    return m;
}

class RearrangeDialogTest : public testwindow::MainWindowFixture {
protected:
    void write(const QString& alsSex = "M") {
        testfamily::write(family(),
                          {
                              {Al, "Al", "KING", alsSex, "1945"},
                              {Bea, "Bea", "KING", "F", "1946"},
                              {Cid, "Cid", "KING", "M", "1971"},
                              {Dee, "Dee", "ROSE", "F", "1950"},
                              {Eve, "Eve", "KING", "F", "1981"},
                              {Fay, "Fay", "MOSS", "F", "1960"},
                              {Gus, "Gus", "MOSS", "M", "1961"},
                              {Hal, "Hal", "MOSS", "M", "1962"},
                              {Ivy, "Ivy", "MOSS", "F", "1963"},
                              {Jo, "Jo", "MOSS", "F", "1935"},
                          },
                          marriages());
        openWindow();
    }
    void SetUp() override { write(); }

    std::unique_ptr<RearrangeDialog> open(int p) {
        select(p);
        auto a = std::make_unique<RearrangeDialog>(family());
        a->load(w->view().couple);
        return a;
    }

    QList<int> rows(const RearrangeDialog& a) {
        QList<int> people;
        for (int i = 0; i < a.personList()->count(); ++i)
            people.append(PersonNumberOfLine(a.personList()->lineText(i)));
        return people;
    }

    // Chooses a row with a click and moves it one place earlier.
    void moveEarlier(RearrangeDialog& a, int row) {
        testinput::clickLine(a.personList(), row);
        testinput::click(a.butEarlier());
    }

    QByteArray files() { return folder.bytes(files::Marriage) + folder.bytes(files::MarriageDetail); }
};

TEST_F(RearrangeDialogTest, OffersOnlyTheOrdersWithTwoOrMoreEntries) {
    struct Case {
        const char* what;
        int person;
        bool partners, siblings, children;
    } cases[] = {
        {"two partners, one child each, the roots' family", Al, true, true, false},
        {"an only child without partners", Cid, false, false, false},
        {"one partner, one child", Bea, false, true, false},
        {"siblings in the family that lists her last", Fay, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto a = open(c.person);
        EXPECT_EQ(a->orderButton(RearrangeDialog::Partners)->isEnabled(), c.partners);
        EXPECT_EQ(a->orderButton(RearrangeDialog::Siblings)->isEnabled(), c.siblings);
        EXPECT_EQ(a->orderButton(RearrangeDialog::Children)->isEnabled(), c.children);
        EXPECT_EQ(a->windowTitle(), "Re-Arrange Persons Order");
        EXPECT_EQ(a->heading()->text(), "Select which relationship you want to re-arrange");
        EXPECT_FALSE(a->butOK()->isVisibleTo(a.get()));
    }
}

// Moving Dee to the top moves the whole partnership of record 30 to record
// 12 and the other one to 30, whichever sex Al has on record.
TEST_F(RearrangeDialogTest, SwappingPartnersExchangesWholePartnershipsBetweenTheirRecords) {
    for (const QString sex : {"M", ""}) {
        SCOPED_TRACE(sex.toStdString());
        TearDown();
        write(sex);
        const MarriageRecord first = family().marriages[kFirst], second = family().marriages[kSecond];
        auto a = open(Al);
        testinput::click(a->orderButton(RearrangeDialog::Partners));
        EXPECT_EQ(a->windowTitle(), "Re-arrange the Order of Partners");
        EXPECT_EQ(a->heading()->text(), "Re-order of the partners of \nAl KING");
        ASSERT_EQ(rows(*a), QList<int>({Bea, Dee}));
        EXPECT_TRUE(a->personList()->shownText(0).startsWith("KING\tBea\t1 Jan 1970\t"));
        moveEarlier(*a, 1);
        ASSERT_EQ(rows(*a), QList<int>({Dee, Bea}));
        testinput::click(a->butOK());

        MarriageRecord expectFirst = second, expectSecond = first;
        expectFirst.MarNum = kFirst;
        expectSecond.MarNum = kSecond;
        EXPECT_EQ(marriageOnDisk(family(), kFirst), expectFirst);
        EXPECT_EQ(marriageOnDisk(family(), kSecond), expectSecond);
        EXPECT_EQ(family().marriages[kFirst], expectFirst);
        EXPECT_EQ(family().marriages[kSecond], expectSecond);
        EXPECT_EQ(detailOnDisk(family(), kFirst).MarriedDate.str().trimmed(), "2 Feb 1980");
        EXPECT_EQ(detailOnDisk(family(), kFirst).MarriedAt.str().trimmed(), "Leeds");
        EXPECT_EQ(detailOnDisk(family(), kSecond).MarriedDate.str().trimmed(), "1 Jan 1970");
        EXPECT_EQ(detailOnDisk(family(), kSecond).MarriedAt.str().trimmed(), "York");
        EXPECT_FALSE(family().saved);
    }
}

// A detail file that ends before the last partnership's record gives that
// partnership a blank date and place, never the one read before it.
TEST_F(RearrangeDialogTest, APartnershipMissingFromAShortDetailFileMovesWithoutDetails) {
    QFile details(folder.file(files::MarriageDetail));
    ASSERT_TRUE(details.resize(qint64(kSecond - 1) * MarriageDetailRecord::kSize));
    auto a = open(Al);
    testinput::click(a->orderButton(RearrangeDialog::Partners));
    ASSERT_EQ(rows(*a), QList<int>({Bea, Dee}));
    EXPECT_FALSE(a->personList()->shownText(1).contains("1 Jan 1970"));
    moveEarlier(*a, 1);
    testinput::click(a->butOK());
    EXPECT_EQ(detailOnDisk(family(), kFirst).MarriedDate.str().trimmed(), "");
    EXPECT_EQ(detailOnDisk(family(), kFirst).MarriedAt.str().trimmed(), "");
    EXPECT_EQ(detailOnDisk(family(), kSecond).MarriedDate.str().trimmed(), "1 Jan 1970");
    EXPECT_EQ(detailOnDisk(family(), kSecond).MarriedAt.str().trimmed(), "York");
}

TEST_F(RearrangeDialogTest, WithoutAMoveOrAfterCancelNothingIsWritten) {
    const QByteArray before = files();
    auto a = open(Al);
    testinput::click(a->orderButton(RearrangeDialog::Partners));
    testinput::click(a->butOK());
    EXPECT_EQ(files(), before);
    EXPECT_TRUE(family().saved);

    testmodal::ModalScript script;
    script.on<RearrangeDialog>([this](RearrangeDialog* w) {
        testinput::click(w->orderButton(RearrangeDialog::Partners));
        moveEarlier(*w, 1);
        w->close();
        EXPECT_FALSE(w->isVisible());
    });
    script.run([this] { ShowRearrangeDialog(family(), w->view().couple); });
    EXPECT_EQ(files(), before);
    EXPECT_TRUE(family().saved);
}

TEST_F(RearrangeDialogTest, SiblingsAreListedFromAndWrittenToTheSameFamily) {
    const MarriageRecord other = family().marriages[2];
    auto a = open(Fay);
    testinput::click(a->orderButton(RearrangeDialog::Siblings));
    EXPECT_EQ(a->windowTitle(), "Re-arrange the Order of Siblings");
    ASSERT_EQ(rows(*a), QList<int>({Hal, Fay, Ivy}));
    EXPECT_TRUE(a->personList()->shownText(0).startsWith("Hal\t1962\t\t"));
    moveEarlier(*a, 1);
    testinput::click(a->butOK());
    EXPECT_EQ(kidsOf(marriageOnDisk(family(), 3)), QList<int>({Fay, Hal, Ivy}));
    EXPECT_EQ(marriageOnDisk(family(), 2), other);
}

TEST_F(RearrangeDialogTest, EarlierAndLaterFollowTheRowAndTheArrowKeys) {
    write();
    // Three children for Al and Bea.
    family().marriages[kFirst].Kids[1] = Gus;
    family().marriages[kFirst].Kids[2] = Hal;
    family().marriages[kFirst].NumKids = 3;
    ASSERT_TRUE(SaveMarriage(family(), kFirst, family().marriages[kFirst],
                             testfamily::detailOnDisk(family(), kFirst)));
    family().config.CurrentPerson = Al;
    w->updateMainWindow();
    // The last partnership is the one shown.
    select(Al);
    ShownCouple shown = w->view().couple;
    shown.marriage = kFirst;
    shown.partner = Bea;
    RearrangeDialog a(family());
    a.load(shown);
    ASSERT_TRUE(a.orderButton(RearrangeDialog::Children)->isEnabled());
    a.show();
    testinput::click(a.orderButton(RearrangeDialog::Children));
    EXPECT_EQ(a.heading()->text(), "Re-order of the children of \nAl KING and Bea KING");
    ASSERT_EQ(rows(a), QList<int>({Cid, Gus, Hal}));
    testinput::clickLine(a.personList(), 0);
    EXPECT_FALSE(a.butEarlier()->isEnabled());
    EXPECT_TRUE(a.butLater()->isEnabled());
    testinput::key(&a, Qt::Key_L);
    testinput::key(&a, Qt::Key_L);
    EXPECT_EQ(rows(a), QList<int>({Gus, Hal, Cid}));
    EXPECT_FALSE(a.butLater()->isEnabled());
    EXPECT_TRUE(a.butEarlier()->isEnabled());
    testinput::key(&a, Qt::Key_Up);
    EXPECT_EQ(a.personList()->selectedIndex(), 1);
    EXPECT_TRUE(a.butLater()->isEnabled());
    // Enter presses OK.
    testinput::key(&a, Qt::Key_Return);
    EXPECT_FALSE(a.isVisible());
    EXPECT_EQ(kidsOf(marriageOnDisk(family(), kFirst)), QList<int>({Gus, Hal, Cid}));
    EXPECT_EQ(detailOnDisk(family(), kFirst).MarriedAt.str().trimmed(), "York");
}

}  // namespace

}  // namespace rearrangedialog_test
