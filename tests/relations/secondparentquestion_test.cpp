// The add-parent question: its caption and question by role, Yes to the
// editor, No to an "Unknown" parent and, after the notice, the marriage
// editor; the close box only closes. The whole road of a new mother and an
// unknown father, taken back in the marriage editor, leaves a family that
// saves and opens again.

#include <gtest/gtest.h>

#include <memory>

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "database/connect.h"
#include "database/familyfileio.h"
#include "database/names.h"
#include "database/openfamily.h"
#include "database/recordhelpers.h"
#include "database/relationshipchanges.h"
#include "editing/marriageeditor.h"
#include "editing/personeditor.h"
#include "editing/road.h"
#include "platform/core/helpservice.h"
#include "platform/core/messagebox.h"
#include "platform/core/text.h"
#include "relations/addingroads.h"
#include "relations/relations.h"
#include "relations/relationshipchooser.h"
#include "relations/relatives.h"
#include "relations/secondparentquestion.h"
#include "support/modal.h"
#include "support/recordinghooks.h"
#include "support/testenv.h"
#include "support/userinput.h"
#include "support/waiting.h"
#include "windowhelpers/picturebox.h"

namespace {

// Tom SMITH (2) is a child without parents; his mother Mary (3) has just
// been saved by the person editor, who joined her to his family.
class SecondParentQuestionTest : public ::testing::Test {
protected:
    void SetUp() override {
        testfamily::write(family(),
                          {
                              {1, "John", "BROWN", "M", "1950", ""},
                              {2, "Tom", "SMITH", "M", "1976", ""},
                          },
                          {{1, 0, 0, {1}}, {2, 0, 0, {2}}});
        relatives::select(family(), 2);
        road.kind = RoadKind::Adding;
        road.setRole(RelativeRole::Mother);
        PersonRecord mary;
        mary.GivenNames = QStringLiteral("Mary");
        mary.FamName = QStringLiteral("SMITH");
        mary.Sex = QStringLiteral("F");
        ++family().config.PersonCount;
        ASSERT_TRUE(SaveNewPerson(family(), mary, QString()));
        ASSERT_TRUE(AddMotherToFamily(family(), mary.PerNum, OwnRecord::Make));
        road.setRole(RelativeRole::Father);
        road.firstParentAdded = 3;
    }

    OpenFamily& family() const { return folder.family(); }

    testfamily::WorkFolder folder;
    // The adding road that entered Mary as Tom's mother.
    Road road{folder.family()};
    RecordingHooks hooks;
    int editors = 0;
};

TEST_F(SecondParentQuestionTest, AsksWhetherTheOtherParentIsKnown) {
    struct Case {
        bool mother;
        const char *caption, *top;
    } cases[] = {{false, "Add a Father", "Is the Father of"}, {true, "Add a Mother", "Is the Mother of"}};
    for (const auto& c : cases) {
        SecondParentQuestion w(family());
        w.load(c.mother ? RelativeRole::Mother : RelativeRole::Father);
        w.show();
        EXPECT_EQ(w.windowTitle(), c.caption);
        EXPECT_EQ(w.question()->texts(), QStringList({c.top, "Tom SMITH", "known?"}));
        EXPECT_EQ(w.helpContext(), 211);
        EXPECT_EQ(w.noticeTimer()->interval(), 2000);
        testinput::key(&w, Qt::Key_H);
        EXPECT_EQ(testenv::help().lastContext(), 211);
    }
}

TEST_F(SecondParentQuestionTest, YesAnswersAtOnceAndOpensNothing) {
    SecondParentQuestion w(family(), 10);
    w.load(RelativeRole::Father);
    w.show();
    // No window opens from the answer (the script fails on one), nothing is written.
    const QByteArray persons = folder.bytes(files::Person);
    testmodal::ModalScript none;
    none.run([&] { testinput::key(&w, Qt::Key_Y); });
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(w.answer(), SecondParent::Known);
    EXPECT_EQ(folder.bytes(files::Person), persons);
}

// The whole road: the mother first, then Yes, and the editor for the father
// with the road's modes, the mother kept for a roll-back.
TEST_F(SecondParentQuestionTest, YesThenTheEditorForTheOtherParent) {
    testfamily::write(family(),
                      {
                          {1, "John", "BROWN", "M", "1950", ""},
                          {2, "Tom", "SMITH", "M", "1976", ""},
                      },
                      {{1, 0, 0, {1}}, {2, 0, 0, {2}}});
    const ShownCouple shown = relatives::select(family(), 2);
    bool modesThen = false;
    testmodal::ModalScript script;
    script.on<RelationshipChooser>(
        [](RelationshipChooser* c) { testinput::click(c->relationButton(RelativeRole::Mother)); });
    script.on<PersonEditor>([](PersonEditor* e) {
        testinput::click(e->lineBox(PersonField::FamilyName));
        testinput::retype(e->lineBox(PersonField::FamilyName), QStringLiteral("Smith"));
        testinput::click(e->lineBox(PersonField::GivenNames));
        testinput::retype(e->lineBox(PersonField::GivenNames), QStringLiteral("Mary"));
        testinput::click(e->butOK());
    });
    script.on<SecondParentQuestion>([](SecondParentQuestion* q) {
        EXPECT_EQ(q->windowTitle(), "Add a Father");
        testinput::key(q, Qt::Key_Y);
    });
    script.on<PersonEditor>([&](PersonEditor* e) {
        ++editors;
        modesThen =
            e->road().is(RelativeRole::Father) && e->road().adding() && e->road().firstParentAdded == 3;
        e->unload();
    });
    script.run([&] { addNewPerson(family(), shown); });
    EXPECT_EQ(editors, 1);
    EXPECT_TRUE(modesThen);
    EXPECT_EQ(GetMother(family(), 2), 3);
}

TEST_F(SecondParentQuestionTest, TheCloseBoxDuringTheNoticeOpensNoMarriageEditor) {
    SecondParentQuestion w(family(), 10);
    w.setUnknownWriter(unknownParentWriter(road, RelativeRole::Father));
    w.load(RelativeRole::Father);
    w.show();
    testinput::click(w.butNo());
    EXPECT_EQ(w.question()->texts(),
              QStringList({"Torvak Family Tree is adding a Father to", "Tom SMITH", "as 'Unknown'"}));
    EXPECT_TRUE(w.butYes()->isHidden() && w.butNo()->isHidden() && w.butHelp()->isHidden());
    w.close();
    // Its timer went with it, so nothing comes after; what is queued runs.
    EXPECT_FALSE(w.noticeTimer()->isActive());
    EXPECT_EQ(w.answer(), SecondParent::None);
    testmodal::ModalScript none;
    none.run([] { QCoreApplication::processEvents(); });
    const PersonRecord unknown = testfamily::personOnDisk(family(), 4);
    EXPECT_EQ(Trim(unknown.FamName), "Unknown");
    EXPECT_EQ(unknown.Sex.str(), "M");
    EXPECT_EQ(GetFather(family(), 2), 4);
}

// No: an "Unknown" father, the marriage editor after the notice; its Cancel
// then takes both new parents back, and the family still saves and opens.
TEST_F(SecondParentQuestionTest, AnUnknownFatherAndTheParentsTakenBack) {
    testmodal::ModalScript script;
    script.on<SecondParentQuestion>([](SecondParentQuestion* w) {
        testinput::click(w->butNo());
        EXPECT_TRUE(w->noticeTimer()->isActive());
        EXPECT_EQ(w->noticeTimer()->interval(), 2000);
        EXPECT_TRUE(w->isVisible());
        // The notice stays until its timer opens the marriage editor; the
        // timer is started again without its pause, which the test would
        // otherwise sit out.
        w->noticeTimer()->setInterval(0);
        testwait::until([w] { return !w->noticeTimer()->isActive(); }, "the notice's timer");
        EXPECT_FALSE(w->isVisible());
    });
    script.on<MarriageEditor>([](MarriageEditor* m) {
        EXPECT_EQ(m->lblSelectedPerson()->text(), " Unknown");
        EXPECT_EQ(m->lblConnectedPerson()->text(), "Mary SMITH");
        testenv::messages().setNextAnswers({mb::Yes, mb::Yes});
        testinput::click(m->butCancel());
    });
    // The road opens the marriage editor once the notice has answered.
    script.run([this] {
        const SecondParent answer =
            AskSecondParent(family(), RelativeRole::Father, unknownParentWriter(road, RelativeRole::Father))
                .answer;
        EXPECT_EQ(answer, SecondParent::Unknown);
        if (answer == SecondParent::Unknown)
            ShowMarriageEditor(road, PersonRecord(), writeParentsMarriage(road), marriageTakeBacks(road));
    });
    EXPECT_EQ(testenv::messages().requests().size(), 2);
    EXPECT_EQ(family().deletedCount, 2);
    EXPECT_EQ(testfamily::personOnDisk(family(), 3).Deleted, -1);
    EXPECT_EQ(testfamily::personOnDisk(family(), 4).Deleted, -1);
    EXPECT_EQ(GetFather(family(), 2), 0);
    EXPECT_EQ(GetMother(family(), 2), 0);
    EXPECT_EQ(relatives::kidsOnDisk(family(), 2), QList<int>({2}));

    QTemporaryDir saved;
    const QString file = saved.filePath(QStringLiteral("family.tvk"));
    ASSERT_TRUE(SaveFamilyFile(family(), file));
    ASSERT_TRUE(LoadFamilyFile(family(), file));
    EXPECT_EQ(family().config.PersonCount, 4);
}

}  // namespace
