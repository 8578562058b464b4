// A marriage's date and place that cannot be read are never written back
// blank: each road that reads a couple's detail before it writes it back
// stops on the failed read before its first write, its guard tells the user
// which file could not be read and why, and the family is as before. The
// marriage editor is not opened on a detail it cannot read.

#include <algorithm>
#include <cctype>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QFile>

#include "database/messages.h"
#include "database/names.h"
#include "database/recordfile.h"
#include "database/recordhelpers.h"
#include "database/relationshipchanges.h"
#include "database/undo.h"
#include "database/vars.h"
#include "editing/findpersondialog.h"
#include "editing/marriageeditor.h"
#include "editorfixture.h"
#include "mainwindow/commandbar.h"
#include "mainwindow/mainwindow.h"
#include "platform/core/messagebox.h"
#include "platform/gui/listcontrol.h"
#include "relations/disconnectdialog.h"
#include "relations/rearrangedialog.h"
#include "relations/relations.h"
#include "relations/relationshipchooser.h"
#include "support/failingwriter.h"
#include "support/family.h"
#include "support/testenv.h"
#include "support/userinput.h"
#include "windowhelpers/roadreport.h"

namespace editortest {
namespace detailread {
namespace {

// Persons of the family the roads use (see EditorTest); the fillers 9, 10
// and 11 are shaped into the couples below.
enum : int { John = 1, Wife = 9, Husband = 10, SecondWife = 11 };

// The couples each road starts from, numbered on from the family's last
// record (6): both partners count them.
void addCouples(OpenFamily& family, const QList<testfamily::Marriage>& couples) {
    // Each couple becomes a marriage record, held in the family and written to disk, plus a detail
    // record that carries only its date and place.
    for (const testfamily::Marriage& c : couples) {
        MarriageRecord r;
        r.MarNum = static_cast<qint16>(c.num);
        r.Husband = static_cast<qint16>(c.husband);
        r.Wife = static_cast<qint16>(c.wife);
        r.NumKids = static_cast<qint16>(c.kids.size());
        for (int k = 0; k < c.kids.size(); ++k) r.Kids[k] = static_cast<qint16>(c.kids[k]);
        MarriageDetailRecord d;
        d.MarriedDate = c.date;
        d.MarriedAt = c.place;
        family.marriages[c.num] = r;
        // MarriageCount only ever grows to the highest number added: with 6 records and couples 7
        // and 8 it ends at 8, and it never drops if a couple reuses a lower number.
        family.config.MarriageCount = static_cast<qint16>(std::max<int>(family.config.MarriageCount, c.num));
        // ASSERT_TRUE in a void function returns from addCouples at the first failed write,
        // leaving the later couples and the config unwritten.
        ASSERT_TRUE(recordfile::writeOne(family.folder + files::Marriage, c.num, r.encode()));
        ASSERT_TRUE(recordfile::writeOne(family.folder + files::MarriageDetail, c.num, d.encode()));
        // Only a couple with both partners counts for them; a record headed alone, with a zero
        // husband or wife, leaves every NumPartners as it was.
        if (c.husband && c.wife)
            for (const int p : {c.husband, c.wife})
                EditorTest::shape(p, [](PersonRecord& rec) { ++rec.NumPartners; });
    }
    // The config is written once after the loop, so the MarriageCount on disk covers every couple
    // added.
    ASSERT_TRUE(WriteConfig(family));
    // This runs for every road, also one with no couples, so Wife and SecondWife are always
    // female.
    for (const int p : {Wife, SecondWife})
        EditorTest::shape(p, [](PersonRecord& r) { r.Sex = QStringLiteral("F"); });
}

// One road: the family it starts from, the read that fails, and the windows and command that reach
// that read.
struct DetailRoad {
    const char* name;
    QList<testfamily::Marriage> couples;  // added before the road
    std::function<void(OpenFamily&)> shape;
    int selected;
    int record;                                            // the detail whose read fails
    // Message answers queued in order before the failure's own box, whose OK the test appends
    // itself.
    QList<int> answers;                                    // boxes answered before the failure's
    std::function<void(testmodal::ModalScript&)> windows;  // the road's windows
    std::function<void(OpenFamily&)> start;
};

// The road's result is dropped: the test judges the road by the message the guard shows and by the
// files left unchanged.
void runAsRoad(OpenFamily& family, const std::function<RecordChange()>& change) {
    // The guard shows the failure.
    static_cast<void>(RunRoad(family, change));
}

const DetailRoad kRoads[] = {
    {"the marriage editor on the shown couple",
     {},
     {},
     John,
     1,
     {},
     [](testmodal::ModalScript& script) {
         // The editor must not open; were it to, it would be met here.
         script.allowUnanswered();
         script.on<MarriageEditor>([](MarriageEditor* w) {
             // Should the editor open, the failure is recorded and OK closes it so the script can
             // still finish.
             ADD_FAILURE() << "the editor opened on a detail it could not read";
             testinput::click(w->butOK());
         });
     },
     [](OpenFamily& family) { EditShownMarriage(family, theMainWindow().view()); }},
    {"a parent set into the family (SetParentOfFamily)",
     {{7, 0, Wife, {}, false, false, "2 Feb 1999", "Leeds"}},
     {},
     Wife,
     7,
     {},
     {},
     [](OpenFamily& family) {
         // Record 7 has only a wife, so Husband is set into it as the "M" parent.
         runAsRoad(family, [&family] { return SetParentOfFamily(family, 7, QStringLiteral("M"), Husband); });
     }},
    {"an Unknown partner completing a partnership headed alone",
     {{7, Husband, 0, {}, false, false, "2 Feb 1999", "Leeds"}},
     {},
     Husband,
     7,
     {},
     {},
     [](OpenFamily& family) {
         runAsRoad(family, [&family] {
             AddedPartner added;
             // The AddedPartner is filled by the call but never looked at afterwards.
             return AddUnknownPartner(family, QStringLiteral("F"), std::nullopt, added);
         });
     }},
    {"a connected partner taking an Unknown partner's place",
     {{7, Husband, Wife, {}, false, false, "2 Feb 1999", "Leeds"}},
     [](OpenFamily&) {
         // Husband is given the family name from the message table's UnknownFamilyName entry, and
         // the road's name calls him an Unknown partner.
         EditorTest::shape(Husband, [](PersonRecord& r) { r.FamName = Msg[msg::UnknownFamilyName]; });
     },
     John,
     7,
     {mb::Yes},
     [](testmodal::ModalScript& script) {
         script.on<RelationshipChooser>(
             [](RelationshipChooser* w) { testinput::click(w->relationButton(RelativeRole::Partner)); });
         script.on<FindPersonDialog>([](FindPersonDialog* w) {
             w->familyBox()->setText(QString::number(Wife));
             testinput::click(w->butOK());
         });
     },
     [](OpenFamily& family) { StartConnectingPerson(family, theMainWindow().view()); }},
    {"disconnecting a partner without children",
     {{7, Husband, Wife, {}, false, false, "2 Feb 1999", "Leeds"}},
     {},
     Wife,
     7,
     {},
     [](testmodal::ModalScript& script) {
         script.on<DisconnectDialog>([](DisconnectDialog* w) {
             // Choosing SpouseAndChildren with no children in record 7 makes the road disconnect
             // the partnership itself.
             testinput::click(w->choiceButton(DisconnectDialog::SpouseAndChildren));
         });
     },
     [](OpenFamily& family) { DisconnectSelectedPerson(family, theMainWindow().view()); }},
    {"re-arranging the partners",
     {{7, Husband, Wife, {}, false, false, "2 Feb 1999", "Leeds"},
      {8, Husband, SecondWife, {}, false, false, "3 Mar 2003", "York"}},
     {},
     Husband,
     7,
     {},
     [](testmodal::ModalScript& script) {
         script.on<RearrangeDialog>([](RearrangeDialog* w) {
             // Moving the first partner later swaps the order of records 7 and 8, so the road
             // reads record 7's detail before it writes it back.
             testinput::click(w->orderButton(RearrangeDialog::Partners));
             testinput::clickLine(w->personList(), 0);
             testinput::click(w->butLater());
             testinput::click(w->butOK());
         });
     },
     [](OpenFamily& family) { RearrangeShownFamily(family, theMainWindow().view()); }},
};

// The parameter is an index into kRoads, so each road becomes a separately named test.
class DetailReadFailureTest : public RoadTest, public ::testing::WithParamInterface<int> {};

TEST_P(DetailReadFailureTest, ARoadThatCannotReadTheDetailItWritesBackWritesNothingAndSaysWhy) {
    const DetailRoad& road = kRoads[GetParam()];
    OpenFamily& family = theMainWindow().family();
    addCouples(family, road.couples);
    if (road.shape) road.shape(family);
    select(road.selected);
    ASSERT_TRUE(SaveUndoPoint(family, QStringLiteral("Undo an earlier change")));
    family.saved = true;
    // The detail is read before the failure is armed so it can be compared with the file
    // afterwards.
    const MarriageDetailRecord detail = testfamily::detailOnDisk(family, road.record);
    // A non-blank date is required so that a blank write-back would show up as a difference.
    ASSERT_FALSE(Trim(detail.MarriedDate).isEmpty());
    const KeptFamily before = KeptFamily::now(family);

    testenv::messages().clear();
    QList<int> answers = road.answers;
    answers.append(mb::OK);
    // For the connecting road this gives Yes then OK; for every other road it gives OK alone.
    testenv::messages().setNextAnswers(answers);
    {
        // The FailingWriter lives only in this block, so the reads of the detail and of the family
        // made after it closes succeed again.
        testfiles::FailingWriter disk;
        // The road's own read is the one under test: the guard's and the
        // undo copy's whole reads go before it.
        disk.failRecordRead(files::MarriageDetail, road.record);
        testmodal::ModalScript script;
        if (road.windows) road.windows(script);
        script.run([&road, &family] { road.start(family); });
        // At least one failed read shows the road actually reached the broken record instead of
        // stopping earlier for another reason.
        EXPECT_GE(disk.readsFailed(), 1);
    }

    const QList<MessageRequest>& asked = testenv::messages().requests();
    ASSERT_FALSE(asked.isEmpty());
    // The guard's message is the last box asked, after any answers the road took on its way.
    const QString text = asked.last().text;
    // For record 7 the text must begin with the file and folder names, then "(reading record 7: "
    // followed by the writer's broken reason and a closing bracket.
    EXPECT_TRUE(text.startsWith(QStringLiteral("The family data could not be read from \"") +
                                files::MarriageDetail + QStringLiteral("\" in the folder \"") +
                                family.folder + QStringLiteral("\" (reading record ") +
                                QString::number(road.record) + QStringLiteral(": ") +
                                testfiles::FailingWriter::brokenReason() + QStringLiteral(")")))
        << text.toStdString();
    EXPECT_TRUE(text.endsWith(QStringLiteral("Nothing has been changed."))) << text.toStdString();

    KeptFamily::now(family).expectSame(before);
    EXPECT_EQ(testfamily::detailOnDisk(family, road.record), detail);
    // The family stays marked saved, so nothing was recorded as changed.
    EXPECT_TRUE(family.saved);
}

// Test names keep only the letters and digits of each road's name: "re-arranging the partners"
// becomes "rearrangingthepartners".
INSTANTIATE_TEST_SUITE_P(Roads, DetailReadFailureTest, ::testing::Range(0, int(std::size(kRoads))),
                         [](const ::testing::TestParamInfo<int>& info) {
                             std::string name;
                             for (const char c : std::string(kRoads[info.param].name))
                                 if (std::isalnum(static_cast<unsigned char>(c))) name += c;
                             return name;
                         });

}  // namespace
}  // namespace detailread
}  // namespace editortest
