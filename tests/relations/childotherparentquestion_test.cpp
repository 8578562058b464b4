// The add-child questions: the question for each step and mode, the roads of
// every Yes and No with what they leave for the next window, the "Unknown"
// partner, the connections made here, and Cancel, which leaves every person
// where he or she was.

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "database/files.h"
#include "database/openfamily.h"
#include "database/recordhelpers.h"
#include "database/relationshipchanges.h"
#include "editing/marriageeditor.h"
#include "editing/personeditor.h"
#include "editing/relativechooser.h"
#include "editing/road.h"
#include "platform/core/helpservice.h"
#include "platform/core/messagebox.h"
#include "platform/gui/listcontrol.h"
#include "relations/addingroads.h"
#include "relations/childotherparentquestion.h"
#include "relations/connectingroads.h"
#include "relations/positionquestion.h"
#include "relations/relations.h"
#include "relations/relationshipchooser.h"
#include "relations/relatives.h"
#include "support/failingwriter.h"
#include "support/family.h"
#include "support/files.h"
#include "support/modal.h"
#include "support/recordinghooks.h"
#include "support/testenv.h"
#include "support/userinput.h"
#include "windowhelpers/picturebox.h"
#include "windowhelpers/roadreport.h"

// The family and its helpers share names with other test files of this
// program, which are compiled with this one.
namespace childotherparentquestion_test {

namespace {

enum : int { John = 1, Dan, Ed, Flo, Sue, Bob, Tim, Sam, Ann, Bea, Zoe, Kay, NewPerson };

// John (no partner), Kay (a woman, no partner), Sue married to Bob with Tim,
// Sam with Ann (no children) and Bea (Zoe); Dan is the child of Ed and Flo.
void writeFamilies(OpenFamily& family) {
    testfamily::write(family,
                      {
                          {John, "John", "SMITH", "M", "1950", ""},
                          {Dan, "Dan", "LEE", "M", "1979", ""},
                          {Ed, "Ed", "LEE", "M", "1940", ""},
                          {Flo, "Flo", "LEE", "F", "1942", ""},
                          {Sue, "Sue", "BROWN", "F", "1950", ""},
                          {Bob, "Bob", "BROWN", "M", "1948", ""},
                          {Tim, "Tim", "BROWN", "M", "1975", ""},
                          {Sam, "Sam", "GREEN", "M", "1945", ""},
                          {Ann, "Ann", "GREEN", "F", "1946", ""},
                          {Bea, "Bea", "WHITE", "F", "1950", ""},
                          {Zoe, "Zoe", "GREEN", "F", "1980", ""},
                          {Kay, "Kay", "BLACK", "F", "1960", ""},
                      },
                      {
                          {1, 0, 0, {John, Ed, Flo, Sue, Bob, Sam, Ann, Bea, Kay}},
                          {2, Ed, Flo, {Dan}},
                          {3, Bob, Sue, {Tim}},
                          {4, Sam, Ann, {}},
                          {5, Sam, Bea, {Zoe}},
                      });
}

class ChildOtherParentQuestionTest : public ::testing::Test {
protected:
    void SetUp() override {
        road = Road(family());
        writeFamilies(family());
    }
    void TearDown() override {
        if (w) w->hide();
    }

    void adding(int selected) {
        road.couple = relatives::select(family(), selected);
        road.kind = RoadKind::Adding;
        road.setRole(RelativeRole::Child);
        // As the child's road leaves them for its question.
        road.addingChild = true;
        family().config.CurrentPerson = selected;
    }
    // Dan is being connected as a child of the selected person.
    void connectingDan(int selected) {
        road.couple = relatives::select(family(), selected);
        road.kind = RoadKind::Connecting;
        road.setRole(RelativeRole::Child);
        child = Dan;
        road.pickedChild = Dan;
    }
    ChildOtherParentQuestion& open() {
        w = std::make_unique<ChildOtherParentQuestion>(family(), child);
        w->setShownPartner(road.couple.partner);
        w->setUnknownWriter(unknownOtherParentWriter(road));
        w->load(road.addingOrConnecting());
        w->show();
        wentOn = false;
        return *w;
    }
    // Once the window has closed, the road goes on from its answer, as the
    // road's own step does; written: what it wrote.
    void goOn() {
        if (wentOn || w->isVisible()) return;
        wentOn = true;
        const RecordChange placed =
            road.connecting() ? ConnectChildWithOtherParent(road, child, w->answer(), w->partnersHad())
                              : addChildWithOtherParent(road, w->answer(), w->partnersHad());
        written = w->written().failed() ? w->written() : placed;
    }
    // Gives the answers; the windows they open are expected in the order of
    // windows ("editor", "position m", "select other"), each recorded in
    // opened and closed without acting on it. Any other window fails.
    void answer(const QString& answers, const QStringList& windows = {}) {
        const auto give = [this, answers] {
            for (QChar a : answers) testinput::click(a == QLatin1Char('Y') ? w->butYes() : w->butNo());
            goOn();
        };
        if (windows.isEmpty()) {
            give();
            return;
        }
        testmodal::ModalScript script;
        expectOpened(script, windows);
        runKeepingTheQuestion(script, give);
    }
    // The script closes every window left open when it ends, this one too:
    // one its road left open is shown again for the test to see.
    void runKeepingTheQuestion(testmodal::ModalScript& script, const std::function<void()>& act) {
        bool stillOpen = false;
        script.run([&] {
            act();
            goOn();
            stillOpen = w && w->isVisible();
        });
        if (stillOpen && !w->isVisible()) w->show();
    }
    void expectOpened(testmodal::ModalScript& script, const QStringList& windows) {
        for (const QString& name : windows) {
            if (name == QLatin1String("editor")) {
                script.on<PersonEditor>([this](PersonEditor* e) {
                    opened.append(QStringLiteral("editor"));
                    e->unload();
                });
            } else if (name == QLatin1String("select other")) {
                script.on<RelativeChooser>([this](RelativeChooser* o) {
                    opened.append(QStringLiteral("select other"));
                    EXPECT_EQ(o->list(), road.connecting() ? SelectOtherList::ConnectedChildsOtherParent
                                                           : SelectOtherList::OtherParents);
                    // Its Cancel would clear the modes the test reads.
                    o->QDialog::done(QDialog::Rejected);
                });
            } else {
                script.on<PositionQuestion>([this](PositionQuestion* l) {
                    opened.append(QStringLiteral("position %1").arg(coupleListed(l)));
                    l->close();
                });
            }
        }
    }
    // The couple whose children the position question lists, in their order.
    int coupleListed(PositionQuestion* l) const {
        QList<int> kids;
        for (int i = 0; i < l->entryList()->count(); ++i) {
            const QString row = l->entryList()->lineText(i);
            if (row.trimmed().isEmpty()) continue;
            kids.append(row.section(QLatin1Char('\t'), -1).trimmed().toInt());
        }
        for (int m = 1; m <= family().config.MarriageCount; ++m) {
            const MarriageRecord r = testfamily::marriageOnDisk(family(), m);
            if ((r.Husband || r.Wife) && relatives::kidsOnDisk(family(), m) == kids) return m;
        }
        return 0;
    }

    OpenFamily& family() const { return folder.family(); }

    testfamily::WorkFolder folder;
    RecordingHooks hooks;
    relatives::NoPause noPause;
    std::unique_ptr<ChildOtherParentQuestion> w;
    // The child being connected; 0 while one is added.
    int child = ChildAdded;
    QStringList opened;
    bool wentOn = false;
    RecordChange written;
    // The road under test.
    Road road{folder.family()};
};

TEST_F(ChildOtherParentQuestionTest, EachStepAsksItsQuestion) {
    struct Case {
        int selected;
        bool connecting;
        const char* answers;
        int step;
        QStringList top, question;
    } cases[] = {
        {John, false, "", 1, {}, {"Is the Mother of the child to be Added known?"}},
        {John, true, "", 1, {}, {"Is the Mother of the child", "to be Connected known?"}},
        {Kay, false, "", 1, {}, {"Is the Father of the child to be Added known?"}},
        {Sue, false, "", 2, {"Is the child to be Added the issue of"}, {"Sue BROWN", " and ", "Bob BROWN?"}},
        {Sue,
         true,
         "",
         2,
         {"Is the child to be Connected the issue of"},
         {"Sue BROWN", " and ", "Bob BROWN?"}},
        {Sue, false, "N", 4, {}, {"Is the Father of the child to be Added known?"}},
        {Sue, true, "N", 4, {}, {"Is the Father of the child", "to be Connected known?"}},
        {Sam, false, "", 3, {"Is the child to be Added the issue of"}, {"Sam GREEN", " and ", "Bea WHITE?"}},
        {Sam, true, "N", 5, {}, {"Is the Mother of the child", "listed in the Torvak Family Tree records"}},
        {Sam, false, "NN", 6, {}, {"Is the Mother of the child to be Added known?"}},
        {Sam, true, "NN", 6, {}, {"Is the Mother of the child to be Added known?"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(
            QStringLiteral("%1 %2 %3").arg(c.selected).arg(c.connecting).arg(c.answers).toStdString());
        ResetAddModes(road);
        if (c.connecting)
            connectingDan(c.selected);
        else
            adding(c.selected);
        open();
        answer(QString::fromLatin1(c.answers));
        EXPECT_EQ(w->questionStep(), c.step);
        EXPECT_EQ(w->leadLine()->texts(), c.top);
        EXPECT_EQ(w->question()->texts(), c.question);
        EXPECT_EQ(w->windowTitle(), c.connecting ? "Connect a Child" : "Add a Child");
        EXPECT_EQ(w->helpContext(), c.connecting ? 208 : 207);
        EXPECT_TRUE(w->isVisible());
        EXPECT_TRUE(opened.isEmpty());
    }
}

// Activation starts the questions again: an answer half given is gone.
TEST_F(ChildOtherParentQuestionTest, ActivationStartsTheQuestionsAgain) {
    adding(Sam);
    open();
    answer(QStringLiteral("N"));
    EXPECT_EQ(w->questionStep(), 5);
    // A box over the window takes the activation; the window gets it back.
    testinput::showActive(w.get());
    QWidget other;
    testinput::showActive(&other);
    other.hide();
    testinput::showActive(w.get());
    EXPECT_EQ(w->questionStep(), 3);
    EXPECT_EQ(w->answer(), OtherParent::None);
    EXPECT_TRUE(w->butYes()->isDefault());
    EXPECT_TRUE(w->isVisible());
}

// The man without partners answers No: an "Unknown" mother is made his
// partner, and the new child the editor saves is the child of the two.
TEST_F(ChildOtherParentQuestionTest, NoUnknownMotherThenTheChildJoinsTheirFamily) {
    adding(John);
    QStringList notice;
    testmodal::ModalScript editor;
    editor.on<PersonEditor>([&](PersonEditor* e) {
        opened.append("editor");
        EXPECT_TRUE(road.addingChild);
        EXPECT_TRUE(road.is(RelativeRole::Child));
        EXPECT_FALSE(road.is(RelativeRole::Partner));
        EXPECT_EQ(road.childOf, ChildOf::UnknownPartner);
        EXPECT_FALSE(road.insertingPartner);
        EXPECT_EQ(road.insertPosition, 0);
        // Kept for a roll-back until the road ends.
        EXPECT_EQ(road.addedPartner.person, NewPerson);
        // The new child, saved by the editor.
        // OK takes the focus from the box, which runs the box's leaving rule.
        testinput::click(e->lineBox(PersonField::GivenNames));
        testinput::retype(e->lineBox(PersonField::GivenNames), QStringLiteral("Baby"));
        testinput::click(e->butOK());
    });
    open();
    runKeepingTheQuestion(editor, [this] { testinput::click(w->butNo()); });
    EXPECT_EQ(w->question()->texts(),
              QStringList({"Torvak Family Tree has added 'Unknown' as a", "Mother to the family Tree"}));
    EXPECT_EQ(opened, QStringList({"editor"}));
    EXPECT_FALSE(w->isVisible());

    const PersonRecord unknown = testfamily::personOnDisk(family(), NewPerson);
    EXPECT_EQ(Trim(unknown.FamName), "Unknown");
    EXPECT_EQ(Trim(unknown.GivenNames), "");
    EXPECT_EQ(unknown.Sex.str(), "F");
    EXPECT_EQ(Trim(unknown.DOB), "? ??? ????");
    EXPECT_EQ(testfamily::personOnDisk(family(), John).NumPartners, 1);
    const int m = FindMarriageIndex(family(), John, NewPerson);
    ASSERT_GT(m, 0);
    EXPECT_EQ(relatives::kidsOnDisk(family(), m), QList<int>({NewPerson + 1}));

    // The next partner of John goes in by place, after the "Unknown" one.
    ResetAddModes(road);
    const ShownCouple shown = relatives::select(family(), John);
    road.kind = RoadKind::Adding;
    testmodal::ModalScript script;
    script.on<RelationshipChooser>(
        [](RelationshipChooser* c) { testinput::click(c->relationButton(RelativeRole::Partner)); });
    script.on<PositionQuestion>([this](PositionQuestion* s) {
        EXPECT_EQ(s->windowTitle(), "Add a second Partner for John SMITH");
        ASSERT_EQ(s->entryList()->count(), 2);
        EXPECT_EQ(s->entryList()->lineText(0), relatives::positionRow(family(), 1, NewPerson));
        EXPECT_EQ(s->entryList()->lineText(1), " ");
        testinput::click(s->butCancel());
    });
    script.run([&] { addNewPerson(family(), shown); });
}

// The other parent entered for a connected child and then cancelled in the
// marriage editor is the road's to take back: kept at the question, he is an
// unrelated person of his own family, and the child stays where he was.
TEST_F(ChildOtherParentQuestionTest, ACancelledNewOtherParentOfAConnectedChildIsKeptAsUnrelated) {
    connectingDan(Kay);
    const QList<int> dansFamily = relatives::kidsOnDisk(family(), 2);
    testmodal::ModalScript script;
    script.on<PersonEditor>([](PersonEditor* e) {
        testinput::click(e->lineBox(PersonField::FamilyName));
        testinput::retype(e->lineBox(PersonField::FamilyName), QStringLiteral("Newman"));
        testinput::click(e->lineBox(PersonField::GivenNames));
        testinput::retype(e->lineBox(PersonField::GivenNames), QStringLiteral("Max"));
        testinput::click(e->butOK());
    });
    script.on<MarriageEditor>([](MarriageEditor* m) {
        testenv::messages().setNextAnswers({mb::No, mb::OK});
        testinput::click(m->butCancel());
    });
    script.run([this] {
        EXPECT_FALSE(ConnectChildWithOtherParent(road, Dan, OtherParent::NewPartner,
                                                 ChildOtherParentQuestion::PartnersHad::Several)
                         .failed());
    });
    const QList<MessageRequest>& asked = testenv::messages().requests();
    ASSERT_EQ(asked.size(), 2);
    EXPECT_EQ(asked[0].title, "Add Partner Cancelled");
    EXPECT_EQ(asked[1].text, "Max Newman\r\nhas been added to the records as an 'Unrelated' person.");
    const PersonRecord max = testfamily::personOnDisk(family(), NewPerson);
    EXPECT_EQ(Trim(max.GivenNames), "Max");
    EXPECT_EQ(max.Deleted, 0);
    EXPECT_EQ(relatives::kidsOnDisk(family(), family().config.MarriageCount), QList<int>({NewPerson}));
    EXPECT_EQ(relatives::kidsOnDisk(family(), 2), dansFamily);
    EXPECT_EQ(FindMarriageIndex(family(), NewPerson, Kay), 0);
}

TEST_F(ChildOtherParentQuestionTest, AWomansUnknownPartnerIsAMan) {
    adding(Kay);
    open();
    answer(QStringLiteral("N"), {QStringLiteral("editor")});
    EXPECT_EQ(w->question()->texts(),
              QStringList({"Torvak Family Tree has added 'Unknown' as a", "Father to the family Tree"}));
    EXPECT_EQ(testfamily::personOnDisk(family(), NewPerson).Sex.str(), "M");
    EXPECT_GT(FindMarriageIndex(family(), NewPerson, Kay), 0);
}

TEST_F(ChildOtherParentQuestionTest, AddingRoads) {
    struct Case {
        const char* what;
        int selected;
        int shownPartner;  // 0: the one the main window shows last
        const char* answers;
        QStringList opened;
        std::function<void()> check;
    };
    const Case cases[] = {
        {"the other parent is known",
         John,
         0,
         "Y",
         {"editor"},
         [this] {
             EXPECT_TRUE(road.childOf == ChildOf::NewCouple && road.is(RelativeRole::Partner) &&
                         road.addingChild);
         }},
        {"the shown couple's, who have children",
         Sue,
         0,
         "Y",
         {"position 3"},
         [this] {
             EXPECT_TRUE(road.childOf == ChildOf::ShownCouple && road.is(RelativeRole::Child) &&
                         road.addingChild);
         }},
        {"the shown couple's, without children",
         Sam,
         Ann,
         "Y",
         {"editor"},
         [this] { EXPECT_EQ(road.childOf, ChildOf::ShownCouple); }},
        {"listed among the partners",
         Sam,
         0,
         "NY",
         {"select other"},
         [this] { EXPECT_EQ(road.pickedChild, 0); }},
        {"nobody known among several partners",
         Sam,
         0,
         "NNN",
         {"editor"},
         [this] {
             EXPECT_TRUE(road.insertingPartner && road.addingChild && road.is(RelativeRole::Child));
             EXPECT_FALSE(road.is(RelativeRole::Partner));
             EXPECT_EQ(testfamily::personOnDisk(family(), Sam).NumPartners, 3);
         }},
        {"nobody known besides one partner",
         Sue,
         0,
         "NN",
         {"editor"},
         [this] {
             EXPECT_EQ(road.couple.partner, NewPerson);
             EXPECT_EQ(testfamily::personOnDisk(family(), Sue).NumPartners, 2);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        opened.clear();
        ResetAddModes(road);
        adding(c.selected);
        if (c.shownPartner) {
            road.couple.partner = c.shownPartner;
            road.couple.row = 1;
            road.couple.marriage = PartnersOfSelected(family())[1].marriage;
        }
        open();
        answer(QString::fromLatin1(c.answers), c.opened);
        EXPECT_EQ(opened, c.opened);
        EXPECT_FALSE(w->isVisible());
        c.check();
    }
}

TEST_F(ChildOtherParentQuestionTest, AnOtherParentNotRecordedIsPlacedAmongThePartners) {
    struct Case {
        int selected;
        const char* answers;
        const char* caption;
        QList<int> partners;
    } cases[] = {
        {Sue, "NY", "Add a second Partner for Sue BROWN", {Bob}},
        {Sam, "NNY", "Add a third Partner for Sam GREEN", {Ann, Bea}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        ResetAddModes(road);
        adding(c.selected);
        testmodal::ModalScript script;
        script.on<ChildOtherParentQuestion>([&](ChildOtherParentQuestion* a) {
            for (const char* k = c.answers; *k; ++k) testinput::click(*k == 'Y' ? a->butYes() : a->butNo());
        });
        script.on<PositionQuestion>([&](PositionQuestion* s) {
            EXPECT_EQ(s->windowTitle(), c.caption);
            EXPECT_EQ(s->question()->text(), PartnerPositionQuestion(c.partners.size() + 1));
            ASSERT_EQ(s->entryList()->count(), c.partners.size() + 1);
            for (int k = 0; k < c.partners.size(); ++k)
                EXPECT_EQ(s->entryList()->lineText(k),
                          relatives::positionRow(family(), k + 1, c.partners[k]));
            EXPECT_TRUE(road.addingChild && road.is(RelativeRole::Partner) &&
                        road.childOf == ChildOf::NewCouple && road.insertingPartner);
            testinput::retype(s->placeBox(), QStringLiteral("1"));
            testinput::click(s->butOK());
        });
        expectOpened(script, {QStringLiteral("editor")});
        script.run([this] { EXPECT_FALSE(addChild(road).failed()); });
        EXPECT_EQ(opened.size(), 1);
        EXPECT_EQ(road.insertPosition, 0);
        opened.clear();
    }
}

TEST_F(ChildOtherParentQuestionTest, ConnectingRoadsMoveTheChildOnlyIntoItsNewFamily) {
    struct Case {
        const char* what;
        int selected;
        int shownPartner;
        const char* answers;
        QStringList opened;
        // The other parent Dan is found with afterwards; -1 for the "Unknown" one.
        int otherParent;
        bool moved;
    };
    const Case cases[] = {
        {"nobody known, no partner", John, 0, "N", {}, -1, true},
        {"nobody known, one partner", Sue, 0, "NN", {}, -1, true},
        {"nobody known, several partners", Sam, 0, "NNN", {}, -1, true},
        {"the shown couple without children", Sam, Ann, "Y", {}, Ann, true},
        {"the shown couple with children", Sue, 0, "Y", {"position 3"}, 0, false},
        {"a known partner not recorded", John, 0, "Y", {"editor"}, 0, false},
        {"listed among several partners", Sam, 0, "NY", {"select other"}, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        opened.clear();
        ResetAddModes(road);
        connectingDan(c.selected);
        if (c.shownPartner) {
            road.couple.partner = c.shownPartner;
            road.couple.row = 1;
            road.couple.marriage = PartnersOfSelected(family())[1].marriage;
        }
        const int persons = family().config.PersonCount;
        open();
        answer(QString::fromLatin1(c.answers), c.opened);
        EXPECT_EQ(opened, c.opened);
        EXPECT_FALSE(w->isVisible());
        const int other = c.otherParent == -1 ? persons + 1 : c.otherParent;
        if (c.moved) {
            EXPECT_EQ(relatives::kidsOnDisk(family(), 2), QList<int>());
            const bool male = family().selected.Sex.str() == QLatin1String("M");
            const int m = male ? FindMarriageIndex(family(), c.selected, other)
                               : FindMarriageIndex(family(), other, c.selected);
            ASSERT_GT(m, 0);
            EXPECT_EQ(relatives::kidsOnDisk(family(), m), QList<int>({Dan}));
            EXPECT_FALSE(road.connecting());
            EXPECT_FALSE(road.is(RelativeRole::Child));
        } else {
            EXPECT_EQ(relatives::kidsOnDisk(family(), 2), QList<int>({Dan}));
            EXPECT_EQ(family().config.PersonCount, persons);
        }
        if (QLatin1String(c.what) == QLatin1String("the shown couple with children")) {
            EXPECT_EQ(road.otherParent, Bob);
        }
        if (QLatin1String(c.what) == QLatin1String("a known partner not recorded")) {
            EXPECT_TRUE(road.childOf == ChildOf::NewCouple && road.is(RelativeRole::Partner) &&
                        road.connecting());
            EXPECT_FALSE(road.addingChild);
            EXPECT_EQ(road.pickedChild, Dan);
        }
    }
}

// Connecting Dan to Sue and an "Unknown" partner put in her one partnership
// on a disk that fails at the write that files Dan under that couple: the
// whole road goes back (no Unknown partner, Dan with his parents) and the
// user is told once, with the system's reason.
TEST_F(ChildOtherParentQuestionTest, AChildThatCannotBeFiledUnderTheUnknownPartnerPutsTheRoadBack) {
    const auto everyFile = [this] {
        QList<QByteArray> all;
        for (const QString& name : testfamily::kWorkingFiles)
            all.append(testfiles::bytesOf(family().folder + name));
        return all;
    };
    const auto connect = [this](int failAt) {
        SetUp();
        ResetAddModes(road);
        connectingDan(Sue);
        testenv::messages().clear();
        if (failAt > 0) testenv::messages().setNextAnswers({mb::OK});
        testfiles::FailingWriter disk;
        disk.failAt(failAt);
        open();
        const RecordChange ended = RunRoad(family(), [this] {
            answer(QStringLiteral("NN"));
            return written;
        });
        EXPECT_EQ(ended.failed(), failAt > 0);
        return disk.paths();
    };
    // A run that works shows where that write comes: the marriage file's last.
    const QStringList paths = connect(0);
    ASSERT_EQ(relatives::kidsOnDisk(family(), 2), QList<int>());
    const QString marriages = family().folder + files::Marriage;
    const int fileDan = int(paths.lastIndexOf(marriages)) + 1;
    ASSERT_GT(fileDan, 0);

    SetUp();
    const QList<QByteArray> before = everyFile();
    const QStringList failedPaths = connect(fileDan);
    ASSERT_EQ(failedPaths.value(fileDan - 1), marriages);
    EXPECT_EQ(everyFile(), before);
    EXPECT_EQ(family().config.PersonCount, Kay);
    EXPECT_EQ(relatives::kidsOnDisk(family(), 2), QList<int>({Dan}));
    ASSERT_EQ(testenv::messages().requests().size(), 1);
    EXPECT_TRUE(testenv::messages().requests()[0].text.contains(testfiles::FailingWriter::brokenReason()))
        << testenv::messages().requests()[0].text.toStdString();
    EXPECT_TRUE(testenv::messages().requests()[0].text.contains("Nothing has been changed."));
}

// Whatever the question, Cancel (or the close box, or C) leaves everybody in
// the family he or she was in, and the modes cleared.
TEST_F(ChildOtherParentQuestionTest, CancellingAConnectionAtAnyQuestionMovesNobody) {
    struct Case {
        int selected;
        const char* answers;
        int how;  // 0 Cancel, 1 the close box, 2 the C key
    } cases[] = {
        {John, "", 0}, {Sue, "", 1}, {Sue, "N", 2}, {Sam, "", 0}, {Sam, "N", 1}, {Sam, "NN", 2},
    };
    const QList<QList<int>> before = relatives::familiesOnDisk(family());
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2 %3").arg(c.selected).arg(c.answers).arg(c.how).toStdString());
        ResetAddModes(road);
        connectingDan(c.selected);
        const int persons = family().config.PersonCount;
        open();
        answer(QString::fromLatin1(c.answers));
        if (c.how == 0) testinput::click(w->butCancel());
        if (c.how == 1) w->close();
        if (c.how == 2) testinput::key(w.get(), Qt::Key_C);
        EXPECT_FALSE(w->isVisible());
        EXPECT_EQ(w->answer(), OtherParent::None);
        goOn();
        EXPECT_FALSE(road.connecting());
        EXPECT_FALSE(road.is(RelativeRole::Child));
        EXPECT_EQ(relatives::familiesOnDisk(family()), before);
        EXPECT_EQ(family().config.PersonCount, persons);
        EXPECT_TRUE(opened.isEmpty());
    }

    // Cancelled further on: the position question for a new partner, and the
    // editor that was to enter the other parent.
    ResetAddModes(road);
    connectingDan(Sue);
    testmodal::ModalScript script;
    script.on<ChildOtherParentQuestion>([](ChildOtherParentQuestion* a) {
        testinput::click(a->butNo());
        testinput::click(a->butYes());
    });
    script.on<PositionQuestion>([](PositionQuestion* s) { testinput::click(s->butCancel()); });
    script.run([this] { EXPECT_FALSE(AskChildsOtherParentAndConnect(road, Dan).failed()); });
    EXPECT_EQ(relatives::familiesOnDisk(family()), before);

    ResetAddModes(road);
    connectingDan(John);
    open();
    answer(QStringLiteral("Y"), {QStringLiteral("editor")});
    EXPECT_EQ(opened, QStringList({"editor"}));
    EXPECT_EQ(relatives::familiesOnDisk(family()), before);
}

// Each way through the questions ends in its answer; the window itself
// opens nothing (the script fails on any window) and writes only the
// "Unknown" partner, through the writer its road gave it.
TEST_F(ChildOtherParentQuestionTest, EachWayThroughAnswersAndOpensNothing) {
    using PartnersHad = ChildOtherParentQuestion::PartnersHad;
    struct Case {
        const char* what;
        int selected;
        const char* answers;
        OtherParent answer;
        PartnersHad partnersHad;
        int personsAdded;
    } cases[] = {
        {"no partner, known", John, "Y", OtherParent::NewPartner, PartnersHad::Several, 0},
        {"no partner, not known", John, "N", OtherParent::UnknownFirstPartner, PartnersHad::Several, 1},
        {"one partner, theirs", Sue, "Y", OtherParent::ShownPartner, PartnersHad::Several, 0},
        {"one partner, another known", Sue, "NY", OtherParent::NewPartnerAtPlace, PartnersHad::Several, 0},
        {"one partner, nobody known", Sue, "NN", OtherParent::UnknownPartnerAtPlace, PartnersHad::One, 1},
        {"several, the shown couple's", Sam, "Y", OtherParent::ShownPartner, PartnersHad::Several, 0},
        {"several, listed", Sam, "NY", OtherParent::Listed, PartnersHad::Several, 0},
        {"several, another known", Sam, "NNY", OtherParent::NewPartnerAtPlace, PartnersHad::Several, 0},
        {"several, nobody known", Sam, "NNN", OtherParent::UnknownPartnerAtPlace, PartnersHad::Several, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        ResetAddModes(road);
        adding(c.selected);
        const int persons = family().config.PersonCount;
        open();
        testmodal::ModalScript none;
        none.run([&] {
            for (const char* k = c.answers; *k; ++k) testinput::click(*k == 'Y' ? w->butYes() : w->butNo());
        });
        EXPECT_FALSE(w->isVisible());
        EXPECT_EQ(w->answer(), c.answer);
        EXPECT_EQ(w->partnersHad(), c.partnersHad);
        EXPECT_EQ(family().config.PersonCount, persons + c.personsAdded);
    }
}

// A child added from the main window with the other parent picked among
// the partners listed: the child joins that couple, at the place answered
// where the couple has children.
TEST_F(ChildOtherParentQuestionTest, AChildOfAListedPartnerJoinsThatCouple) {
    const struct {
        int line;
        int marriage;
        QList<int> kids;
    } cases[] = {{0, 4, {NewPerson}}, {1, 5, {NewPerson, Zoe}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        writeFamilies(family());
        const ShownCouple shown = relatives::select(family(), Sam);
        testmodal::ModalScript script;
        script.on<RelationshipChooser>(
            [](RelationshipChooser* r) { testinput::click(r->relationButton(RelativeRole::Child)); });
        script.on<ChildOtherParentQuestion>([](ChildOtherParentQuestion* q) {
            testinput::click(q->butNo());
            testinput::click(q->butYes());
        });
        script.on<RelativeChooser>([&c](RelativeChooser* o) {
            testinput::clickLine(o->relativeList(), c.line);
            testinput::click(o->butSelect());
        });
        // Zoe's parents are asked where the new child goes.
        if (c.kids.contains(Zoe))
            script.on<PositionQuestion>([](PositionQuestion* l) {
                l->placeBox()->setText(QStringLiteral("1"));
                testinput::click(l->butOK());
            });
        script.on<PersonEditor>([](PersonEditor* e) {
            testinput::click(e->lineBox(PersonField::GivenNames));
            testinput::retype(e->lineBox(PersonField::GivenNames), QStringLiteral("Baby"));
            testinput::click(e->butOK());
        });
        script.run([&] { addNewPerson(family(), shown); });
        EXPECT_EQ(relatives::kidsOnDisk(family(), c.marriage), c.kids);
        EXPECT_EQ(family().config.PersonCount, NewPerson);
    }
}

TEST_F(ChildOtherParentQuestionTest, KeysAndHelp) {
    adding(Sam);
    open();
    testinput::key(w.get(), Qt::Key_N);
    EXPECT_EQ(w->questionStep(), 5);
    testinput::key(w.get(), Qt::Key_H);
    EXPECT_EQ(testenv::help().lastContext(), 207);
    EXPECT_TRUE(w->butYes()->isDefault());
    testmodal::ModalScript script;
    expectOpened(script, {QStringLiteral("select other")});
    runKeepingTheQuestion(script, [this] { testinput::key(w.get(), Qt::Key_Y); });
    EXPECT_EQ(opened, QStringList({"select other"}));
}

// A couple whose family is full gets no child by any road of this window,
// and nothing is written on the way to finding that out.
TEST_F(ChildOtherParentQuestionTest, AFullFamilyIsRefusedBeforeAnythingIsWritten) {
    QList<testfamily::Person> persons{{1, "John", "SMITH", "M", "1950", ""},
                                      {2, "Mary", "JONES", "F", "1952", ""},
                                      {3, "Dan", "LEE", "M", "1979", ""},
                                      {4, "Al", "KING", "M", "1950", ""}};
    persons += relatives::many(5, 82);
    testfamily::write(family(), persons,
                      {{1, 0, 0, {1, 2, 3, 4}},
                       {2, 1, 2, relatives::numbers(5, 41)},
                       {3, 4, 0, relatives::numbers(46, 41)}});
    struct Case {
        const char* what;
        int selected;
        bool connecting;
        const char* answers;
    } cases[] = {
        {"adding to the shown couple", 1, false, "Y"},
        {"connecting to the shown couple", 1, true, "Y"},
        {"an Unknown partner completing a family of one parent", 4, false, "N"},
        {"connecting, an Unknown partner completing a family of one parent", 4, true, "N"},
    };
    const QList<QList<int>> before = relatives::familiesOnDisk(family());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testenv::messages().clear();
        testenv::messages().setNextAnswers({mb::OK});
        ResetAddModes(road);
        if (c.connecting) {
            road.couple = relatives::select(family(), c.selected);
            road.kind = RoadKind::Connecting;
            road.setRole(RelativeRole::Child);
            child = 3;
        } else {
            child = 0;
            adding(c.selected);
        }
        open();
        answer(QString::fromLatin1(c.answers));
        ASSERT_EQ(testenv::messages().requests().size(), 1);
        EXPECT_EQ(testenv::messages().requests()[0].text,
                  "This family already has 41 children, the most a family can hold.");
        EXPECT_FALSE(w->isVisible());
        EXPECT_TRUE(opened.isEmpty());
        EXPECT_EQ(relatives::familiesOnDisk(family()), before);
        EXPECT_EQ(family().config.PersonCount, 86);
    }
}

}  // namespace

}  // namespace childotherparentquestion_test
