// The person lists of the relations windows (orphans, re-arranging, the
// position question) with names as long as their fields hold: each name is
// cut at its column, and every date stands at its own tab, under its
// heading.

#include <gtest/gtest.h>

#include <QPushButton>

#include "relations/orphanfinder.h"
#include "relations/positionquestion.h"
#include "relations/rearrangedialog.h"
#include "relations/relations.h"
#include "relations/relatives.h"
#include "support/listcolumns.h"
#include "support/mainwindow.h"
#include "support/userinput.h"

namespace personlistcolumns_test {
namespace {

using testwindow::select;

// Al (1) and Bea (2) have Cid (3) and Dee (4); Al married Fay (6) later.
// Every name but Al's fills its fields. Eve (5) is an orphan.
class PersonListColumnsTest : public testwindow::MainWindowFixture {
protected:
    void SetUp() override {
        testfamily::write(
            family(),
            {
                {1, "Al", "KING", "M", "1945", ""},
                {2, "Gerberge (CAROLINGIANS) (Duche", "WETHERINGTON-SMYTHES", "F", "975", "1017"},
                {3, "Maximilian Augustus Bartholome", "KING", "M", "28 Sep 1971", "19 Feb 1998"},
                {4, "Wolfeschlegelsteinhausenberger", "KING", "F", "? ??? ????", "1999"},
                {5, "Anastasia Evangeline Wilhelmin", "VON HOHENZOLLERN-SIG", "F", "1 Jan 1900",
                 "2 Feb 1980"},
                {6, "Bartholomew Alexander Maximili", "FAIRWEATHER-MONTGOME", "F", "1950", ""},
            },
            {{1, 0, 0, {1, 2, 6}},
             {2, 1, 2, {3, 4}, false, false, "1 Jan 1970"},
             {3, 0, 0, {5}},
             {4, 1, 6, {}, false, false, "12 Sep 1985"}});
        openWindow();
        select(1);
    }
};

TEST_F(PersonListColumnsTest, EveryDateStandsUnderItsHeading) {
    OrphanFinder orphans(family());
    orphans.load();
    orphans.show();
    ASSERT_EQ(orphans.orphanList()->count(), 1);
    listcolumns::expectColumnsAtTheirTabs(orphans.orphanList(), 2);

    for (const RearrangeDialog::Kind kind : {RearrangeDialog::Partners, RearrangeDialog::Children}) {
        SCOPED_TRACE(int(kind));
        RearrangeDialog order(family());
        order.load(w->view().couple);
        order.show();
        ASSERT_TRUE(order.orderButton(kind)->isEnabled());
        testinput::click(order.orderButton(kind));
        ASSERT_GE(order.personList()->count(), 1);
        listcolumns::expectColumnsAtTheirTabs(order.personList(), kind == RearrangeDialog::Partners ? 2 : 1);
    }

    PositionQuestion place;
    place.load(PositionFor::Child, AddingOrConnecting::Adding);
    for (int k : {3, 4}) place.entryList()->addLine(relatives::positionRow(family(), k - 2, k));
    place.show();
    listcolumns::expectColumnsAtTheirTabs(place.entryList(), 2);
}

}  // namespace
}  // namespace personlistcolumns_test
