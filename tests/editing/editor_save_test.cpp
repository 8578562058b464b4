// Saving the person editor, its modes, OK and Cancel, browsing, and the sex
// question.

#include <gtest/gtest.h>

#include <span>

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QKeyEvent>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include "database/connect.h"
#include "database/familyfileio.h"
#include "database/files.h"
#include "database/messages.h"
#include "database/names.h"
#include "database/notes.h"
#include "database/recordfile.h"
#include "database/recordhelpers.h"
#include "database/relationshipchanges.h"
#include "database/settingsfile.h"
#include "database/undo.h"
#include "database/vars.h"
#include "editing/editing.h"
#include "editing/findpersondialog.h"
#include "editing/marriageeditor.h"
#include "editing/personpicker.h"
#include "editing/relativechooser.h"
#include "editing/road.h"
#include "editing/sexquestion.h"
#include "editorfixture.h"
#include "mainwindow/commandbar.h"
#include "mainwindow/mainwindow.h"
#include "platform/core/clock.h"
#include "platform/core/helpservice.h"
#include "platform/core/messagebox.h"
#include "platform/gui/listcontrol.h"
#include "platform/gui/twips.h"
#include "relations/addingroads.h"
#include "relations/childotherparentquestion.h"
#include "relations/connectingroads.h"
#include "relations/positionquestion.h"
#include "relations/relations.h"
#include "relations/relationshipchooser.h"
#include "relations/secondparentquestion.h"
#include "relations/unrelatednotice.h"
#include "startup/optionsdialog.h"
#include "startup/startmenu.h"
#include "support/family.h"
#include "support/settingsfile.h"
#include "support/testenv.h"
#include "support/userinput.h"
#include "support/waiting.h"

namespace editortest {
namespace {

class EditorSaveTest : public EditorTest {
protected:
    // The titles of the message boxes asked so far.
    static QStringList titles() {
        QStringList t;
        for (const MessageRequest& r : testenv::messages().requests()) t.append(r.title);
        return t;
    }
    // Adds a person in a role through the editor: the main window's Add
    // Person, the chooser's button for the relation, the questions on the way
    // (between), the editor acted on by act, and the windows its save opens
    // (after).
    static void addThroughMainWindow(RelativeRole relation, const std::function<void(PersonEditor*)>& act,
                                     const std::function<void(testmodal::ModalScript&)>& between = {},
                                     const std::function<void(testmodal::ModalScript&)>& after = {}) {
        testmodal::ModalScript script;
        script.on<RelationshipChooser>([relation](RelationshipChooser* chooser) {
            ASSERT_TRUE(chooser->relationButton(relation)->isEnabled());
            testinput::click(chooser->relationButton(relation));
        });
        if (between) between(script);
        script.on<PersonEditor>(act);
        if (after) after(script);
        script.run([] { StartAddingPerson(theMainWindow().family(), theMainWindow().view()); });
    }
    // The position question answered with place.
    static void answerPlace(testmodal::ModalScript& script, const QString& place) {
        script.on<PositionQuestion>([place](PositionQuestion* w) {
            w->placeBox()->setText(place);
            testinput::click(w->butOK());
        });
    }
};

TEST_F(EditorSaveTest, TheFirstPersonOfAnEmptyFamilyStartsItsFamily) {
    testfamily::write(family(), {}, {});
    family().config.CurrentPerson = 0;
    theMainWindow().setState(MainWindowState::StartMode);
    testmodal::ModalScript script;
    script.on<PersonEditor>([](PersonEditor* w) {
        EXPECT_EQ(w->statusLine()->texts(), QStringList{"Add the first person to the records"});
        EXPECT_EQ(w->personNumberLine()->texts(), QStringList{"Person Number 1"});
        type(w, PersonField::FamilyName, "Smith");
        type(w, PersonField::GivenNames, "Anne");
        leave(w, PersonField::GivenNames);
        testinput::click(w->butOK());
    });
    script.run([this] { StartAddingPerson(family(), theMainWindow().view()); });

    EXPECT_EQ(family().config.PersonCount, 1);
    EXPECT_EQ(family().config.MarriageCount, 1);
    const PersonRecord p = testfamily::personOnDisk(family(), 1);
    EXPECT_EQ(p.PerNum, 1);
    EXPECT_EQ(Trim(p.GivenNames), "Anne");
    EXPECT_EQ(Trim(p.DOB), "? ??? ????");
    const MarriageRecord m = testfamily::marriageOnDisk(family(), 1);
    EXPECT_EQ(m.MarNum, 1);
    EXPECT_EQ(m.Husband, 0);
    EXPECT_EQ(m.Wife, 0);
    EXPECT_EQ(m.NumKids, 1);
    EXPECT_EQ(m.Kids[0], 1);
    EXPECT_EQ(theMainWindow().State, MainWindowState::Normal);
    EXPECT_EQ(family().selected.PerNum, 1);
    // The road ended with its editor: no window of it is left holding it.
    EXPECT_EQ(loadedPersonEditor(), nullptr);

    // The family saved afterwards opens again.
    const QString file = folder.path() + "first.tvk";
    ASSERT_TRUE(SaveFamilyFile(family(), file));
    family().config = ConfigRecord();
    family().marriages.fill(MarriageRecord());
    ASSERT_TRUE(LoadFamilyFile(family(), file));
    EXPECT_EQ(family().config.PersonCount, 1);
    EXPECT_EQ(family().marriages[1].Kids[0], 1);
    EXPECT_EQ(Trim(testfamily::personOnDisk(family(), 1).GivenNames), "Anne");
}

TEST_F(EditorSaveTest, AChildAtPositionOneGoesFirstAndUndoGivesTheFamilyBack) {
    const QByteArray persons = folder.bytes(files::Person);
    const QByteArray marriages = folder.bytes(files::Marriage);
    ASSERT_EQ(theMainWindow().view().couple.partner, 2);
    addThroughMainWindow(
        RelativeRole::Child,
        [](PersonEditor* w) {
            EXPECT_TRUE(w->road().is(RelativeRole::Child));
            EXPECT_TRUE(w->road().addingChild);
            EXPECT_EQ(w->road().childOf, ChildOf::ShownCouple);
            EXPECT_EQ(w->road().couple.partner, 2);
            EXPECT_EQ(w->road().insertPosition, 0);
            EXPECT_EQ(w->boxText(PersonField::FamilyName), "SMITH");
            // A new child starts as changed: OK is enabled.
            EXPECT_TRUE(w->butOK()->isEnabled());
            type(w, PersonField::GivenNames, "Zoe");
            leave(w, PersonField::GivenNames);
            testinput::click(w->butOK());
        },
        [](testmodal::ModalScript& script) {
            // Mary is the other parent; the child goes first of the couple's.
            script.on<ChildOtherParentQuestion>(
                [](ChildOtherParentQuestion* q) { testinput::click(q->butYes()); });
            answerPlace(script, "1");
        });
    EXPECT_EQ(family().config.PersonCount, 47);
    const MarriageRecord m = testfamily::marriageOnDisk(family(), 1);
    ASSERT_EQ(m.NumKids, 3);
    EXPECT_EQ(m.Kids[0], 47);
    EXPECT_EQ(m.Kids[1], 42);
    EXPECT_EQ(theMainWindow().commandButton(cmdUndo)->toolTip(), "Undo addition of child Zoe SMITH");
    EXPECT_TRUE(theMainWindow().commandButton(cmdUndo)->isEnabled());
    EXPECT_EQ(loadedPersonEditor(), nullptr);

    ASSERT_TRUE(RestoreUndo(family()));
    EXPECT_EQ(family().config.PersonCount, 46);
    EXPECT_EQ(family().marriages[1].NumKids, 2);
    EXPECT_EQ(folder.bytes(files::Marriage), marriages);
    EXPECT_EQ(folder.bytes(files::Person).left(persons.size()), persons);
}

TEST_F(EditorSaveTest, AFatherWithoutAMotherHandsOverToTheAddParentQuestion) {
    // Ann (1) has no recorded parents; Bob (2) is somebody else.
    testfamily::write(family(), {{1, "Ann", "SMITH", "F", "2000", ""}, {2, "Bob", "JONES", "M", "", ""}},
                      {{1, 0, 0, {1}}, {2, 0, 0, {2}}});
    select(1);
    int addParent = 0;
    // The road the editor worked for goes on with the question.
    const Road* road = nullptr;
    const auto askedForTheMother = [&](testmodal::ModalScript& script) {
        script.on<SecondParentQuestion>([&](SecondParentQuestion* q) {
            ++addParent;
            ASSERT_NE(road, nullptr);
            EXPECT_TRUE(road->is(RelativeRole::Mother));
            EXPECT_FALSE(road->is(RelativeRole::Father));
            EXPECT_EQ(road->firstParentAdded, 3);
            // The record is complete before the hand-over.
            EXPECT_EQ(family().marriages[1].Husband, 3);
            EXPECT_EQ(testfamily::marriageOnDisk(family(), 1).Husband, 3);
            // The close box only closes the question.
            q->close();
        });
    };
    addThroughMainWindow(
        RelativeRole::Father,
        [&road](PersonEditor* w) {
            road = &w->road();
            EXPECT_TRUE(w->butSex()->isHidden());
            EXPECT_EQ(w->fixedSexLabel()->text(), "Male");
            // No family name: refused with the focus back in the box.
            testenv::messages().setNextAnswers({mb::OK});
            type(w, PersonField::GivenNames, "Carl");
            leave(w, PersonField::GivenNames);
            testinput::click(w->butOK());
            ASSERT_FALSE(w->unloaded());
            EXPECT_EQ(testenv::messages().requests().last().title, "Add a father");
            type(w, PersonField::FamilyName, "Smith");
            testinput::click(w->butOK());
        },
        {}, askedForTheMother);
    EXPECT_EQ(addParent, 1);
    EXPECT_EQ(testfamily::personOnDisk(family(), 3).Sex.str(), "M");
    // The road ended at the main window: no window of it is left holding it.
    EXPECT_EQ(loadedPersonEditor(), nullptr);
}

// Both new parents entered, the marriage editor for them left by Cancel:
// the adding road takes them back out of the family and, as answered, out
// of the records.
TEST_F(EditorSaveTest, CancelInTheNewParentsMarriageEditorTakesBothBack) {
    testfamily::write(family(), {{1, "Ann", "SMITH", "F", "2000", ""}, {2, "Bob", "JONES", "M", "", ""}},
                      {{1, 0, 0, {1}}, {2, 0, 0, {2}}});
    select(1);
    const auto enter = [](const char* given) {
        return [given](PersonEditor* w) {
            type(w, PersonField::FamilyName, "Smith");
            type(w, PersonField::GivenNames, given);
            leave(w, PersonField::GivenNames);
            testinput::click(w->butOK());
        };
    };
    addThroughMainWindow(RelativeRole::Father, enter("Carl"), {}, [&enter](testmodal::ModalScript& script) {
        script.on<SecondParentQuestion>([](SecondParentQuestion* q) { testinput::click(q->butYes()); });
        script.on<PersonEditor>(enter("Dora"));
        script.on<MarriageEditor>([](MarriageEditor* m) {
            testenv::messages().setNextAnswers({mb::Yes, mb::Yes});
            testinput::click(m->butCancel());
        });
    });
    EXPECT_EQ(titles(), (QStringList{"Add Parents", "Add Parents"}));
    EXPECT_EQ(Trim(testfamily::personOnDisk(family(), 4).GivenNames), "Dora");
    EXPECT_EQ(testfamily::personOnDisk(family(), 3).Deleted, -1);
    EXPECT_EQ(testfamily::personOnDisk(family(), 4).Deleted, -1);
    EXPECT_EQ(family().deletedCount, 2);
    EXPECT_EQ(GetFather(family(), 1), 0);
    EXPECT_EQ(GetMother(family(), 1), 0);
}

TEST_F(EditorSaveTest, CancellingTheSecondParentAsksFirstAndTakesOnlyThisRoadsParent) {
    // This road added Carl (2) as Ann's father; the mother is being added
    // and cancelled. Carl's own family is record 2.
    QByteArray before;
    struct Case {
        QList<int> answers;  // No is followed by the notice that Carl stays
        bool closes;
        int husband;
        int personCount;
    } cases[] = {
        {{mb::Cancel}, false, 2, 2},
        {{mb::No, mb::OK}, true, 0, 2},
        {{mb::Yes}, true, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answers.first());
        testfamily::write(family(),
                          {
                              {1, "Ann", "SMITH", "F", "2000", ""},
                              {2, "Carl", "SMITH", "M", "", ""},
                          },
                          {{1, 2, 0, {1}}, {2, 0, 0, {2}}});
        select(1);
        before = folder.bytes(files::Marriage);
        testenv::messages().clear();
        // The adding road entering the mother, with its take-back of Carl.
        Road road(family());
        road.kind = RoadKind::Adding;
        road.setRole(RelativeRole::Mother);
        road.firstParentAdded = 2;
        testmodal::ModalScript script;
        script.on<PersonEditor>([&](PersonEditor* w) {
            testenv::messages().setNextAnswers(c.answers);
            testinput::click(w->butCancel());
            EXPECT_EQ(w->unloaded(), c.closes);
            EXPECT_EQ(family().marriages[1].Husband, c.husband);
            if (!c.closes) {
                EXPECT_EQ(folder.bytes(files::Marriage), before);
                testenv::messages().setNextAnswers({mb::No, mb::OK});
                testinput::click(w->butCancel());
            }
        });
        std::optional<TypedPerson> typed;
        script.run([&] { typed = AskNewPerson(road, firstParentTakeBack(road), NoTakeBack).typed; });
        EXPECT_FALSE(typed.has_value());
        ASSERT_FALSE(titles().isEmpty());
        EXPECT_EQ(titles().first(), "Add Parents Cancelled");
        EXPECT_EQ(family().config.PersonCount, c.personCount);
        EXPECT_EQ(testfamily::marriageOnDisk(family(), 1).Kids[0], 1);
        EXPECT_EQ(road.firstParentAdded, 0);
    }
}

// The editor for a new person answers what was typed and writes nothing:
// the files stay as they were until the road writes the answer, which then
// takes the undo copy, the person with the notes and the join.
TEST_F(EditorSaveTest, TheEditorForANewPersonAnswersAndTheRoadWrites) {
    const QByteArray persons = folder.bytes(files::Person);
    const QByteArray marriages = folder.bytes(files::Marriage);
    const int count = family().config.PersonCount;
    select(1);
    Road road(family());
    road.kind = RoadKind::Adding;
    road.setRole(RelativeRole::Unrelated);
    std::optional<TypedPerson> typed;
    testmodal::ModalScript script;
    script.on<PersonEditor>([](PersonEditor* w) {
        type(w, PersonField::FamilyName, "Vale");
        type(w, PersonField::GivenNames, "Ivy");
        type(w, PersonField::Notes, "Met at sea");
        testinput::click(w->butOK());
    });
    script.run([&] { typed = AskNewPerson(road, NoTakeBack, NoTakeBack).typed; });
    ASSERT_TRUE(typed.has_value());
    EXPECT_EQ(Trim(typed->person.GivenNames), "Ivy");
    EXPECT_EQ(typed->notes, "Met at sea");
    EXPECT_EQ(loadedPersonEditor(), nullptr);
    EXPECT_EQ(family().config.PersonCount, count);
    EXPECT_EQ(folder.bytes(files::Person), persons);
    EXPECT_EQ(folder.bytes(files::Marriage), marriages);

    // The road's join gets the person as written, with the records on disk.
    int joined = 0;
    const NewPersonOutcome stored = StoreNewPerson(road, *typed, [&](const PersonRecord& added) {
        joined = added.PerNum;
        EXPECT_EQ(Trim(testfamily::personOnDisk(family(), added.PerNum).FamName), "Vale");
        return JoinAnswer(NewPersonOutcome{AfterNewPerson::UnrelatedNotice, added});
    });
    EXPECT_EQ(joined, count + 1);
    EXPECT_EQ(stored.next, AfterNewPerson::UnrelatedNotice);
    EXPECT_EQ(family().config.PersonCount, count + 1);
    EXPECT_EQ(stored.person.PerNum, count + 1);
    EXPECT_EQ(Trim(testfamily::personOnDisk(family(), count + 1).GivenNames), "Ivy");
}

TEST_F(EditorSaveTest, AnEarlierRoadIsNeverTakenBackByTheNextCancel) {
    // An earlier add-parent road left Jane (43) as its first parent, and an
    // add-child road left her as an automatically added partner, in the
    // road the loaded editor last worked for.
    Road earlier(family());
    earlier.firstParentAdded = 43;
    earlier.addedPartner.person = 43;
    personEditor(family()).setRoad(earlier);
    const QByteArray persons = folder.bytes(files::Person);
    const QByteArray marriages = folder.bytes(files::Marriage);
    // Filler 8 has no parents yet.
    select(8);
    addThroughMainWindow(RelativeRole::Mother, [](PersonEditor* w) {
        EXPECT_TRUE(w->road().is(RelativeRole::Mother));
        testinput::click(w->butCancel());
    });
    EXPECT_EQ(folder.bytes(files::Person), persons);
    EXPECT_EQ(folder.bytes(files::Marriage), marriages);
    EXPECT_TRUE(testenv::messages().requests().isEmpty());

    personEditor(family()).setRoad(earlier);
    select(1);
    addThroughMainWindow(
        RelativeRole::Sibling,
        [](PersonEditor* w) {
            EXPECT_TRUE(w->road().is(RelativeRole::Sibling));
            type(w, PersonField::GivenNames, "Dora");
            testenv::messages().setNextAnswers({mb::Yes});
            testinput::click(w->butCancel());
        },
        [](testmodal::ModalScript& script) { answerPlace(script, "2"); });
    EXPECT_EQ(titles(), QStringList{"Data Changed Warning"});
    EXPECT_EQ(folder.bytes(files::Person), persons);
    EXPECT_EQ(folder.bytes(files::Marriage), marriages);
    EXPECT_EQ(family().deletedCount, 0);
}

TEST_F(EditorSaveTest, CancelAfterAnAutomaticPartnerDisconnectsAndDeletesHimCounted) {
    select(1);
    // The add-child road made an "Unknown" father for Mary's child.
    select(2);
    Road road(family());
    road.kind = RoadKind::Adding;
    road.setRole(RelativeRole::Child);
    ASSERT_TRUE(AddUnknownPartner(family(), "M", std::nullopt, road.addedPartner));
    const int unknown = road.addedPartner.person;
    ASSERT_EQ(unknown, 47);
    const int m = FindMarriageIndex(family(), unknown, 2);
    ASSERT_GT(m, 0);
    road.setRole(RelativeRole::Child);
    road.addingChild = true;
    road.insertingPartner = false;
    testmodal::ModalScript script;
    script.on<PersonEditor>([](PersonEditor* w) {
        type(w, PersonField::GivenNames, "Eve");
        testenv::messages().setNextAnswers({mb::Yes, mb::Yes, mb::Yes});
        testinput::click(w->butCancel());
    });
    // The road goes on to the child's editor once the "Unknown" father stands.
    script.run([&] {
        EXPECT_FALSE(addChildWithOtherParent(road, OtherParent::UnknownFirstPartner,
                                             ChildOtherParentQuestion::PartnersHad::Several)
                         .failed());
    });
    EXPECT_EQ(titles(), (QStringList{"Data Changed Warning", "Add a Child", "Delete a Person"}));
    EXPECT_EQ(family().marriages[m].Husband, 0);
    EXPECT_EQ(family().marriages[m].Wife, 0);
    EXPECT_EQ(testfamily::personOnDisk(family(), unknown).Deleted, -1);
    EXPECT_EQ(family().deletedCount, 1);
    EXPECT_EQ(road.addedPartner.person, 0);
}

// The "Unknown" father completed the record Mary already headed alone: Cancel
// takes him out of it again and leaves Mary the mother of her children, the
// record whole as it was, its date and place included.
TEST_F(EditorSaveTest, CancelAfterAnAutomaticPartnerKeepsTheSinglesOwnRecord) {
    const int m = FindMarriageIndex(family(), 1, 2);
    ASSERT_GT(m, 0);
    family().marriages[m].Husband = 0;
    ASSERT_TRUE(
        recordfile::writeOne(family().workingFile(files::Marriage), m, family().marriages[m].encode()));
    MarriageDetailRecord detail;
    detail.MarriedDate = QStringLiteral("5 Jun 1945");
    detail.MarriedAt = QStringLiteral("York");
    ASSERT_TRUE(recordfile::writeOne(family().workingFile(files::MarriageDetail), m, detail.encode()));
    const QByteArray detailBefore = detail.encode();
    const MarriageRecord alone = family().marriages[m];
    select(2);
    Road road(family());
    road.kind = RoadKind::Adding;
    road.setRole(RelativeRole::Child);
    ASSERT_TRUE(AddUnknownPartner(family(), "M", std::nullopt, road.addedPartner));
    const int unknown = road.addedPartner.person;
    ASSERT_EQ(family().marriages[m].Husband, unknown);
    // The record the "Unknown" father completed keeps its date and place.
    EXPECT_EQ(testfamily::detailOnDisk(family(), m).encode(), detailBefore);
    road.setRole(RelativeRole::Child);
    road.addingChild = true;
    road.insertingPartner = false;
    testmodal::ModalScript script;
    script.on<PersonEditor>([](PersonEditor* w) {
        type(w, PersonField::GivenNames, "Eve");
        testenv::messages().setNextAnswers({mb::Yes, mb::Yes, mb::No});
        testinput::click(w->butCancel());
    });
    script.run([&] {
        EXPECT_FALSE(addChildWithOtherParent(road, OtherParent::UnknownFirstPartner,
                                             ChildOtherParentQuestion::PartnersHad::Several)
                         .failed());
    });
    EXPECT_EQ(titles(), (QStringList{"Data Changed Warning", "Add a Child", "Delete a Person"}));
    EXPECT_EQ(family().marriages[m], alone);
    EXPECT_EQ(testfamily::marriageOnDisk(family(), m), alone);
    EXPECT_EQ(testfamily::detailOnDisk(family(), m).encode(), detailBefore);
    EXPECT_EQ(testfamily::personOnDisk(family(), unknown).NumPartners, 0);
}

// Each box stores into the record member its field names: a text typed into
// every box with the keys, saved by OK, lands in that member and no other.
TEST_F(EditorSaveTest, EachBoxIsSavedIntoTheMemberItsFieldNames) {
    using F = PersonField;
    using Member = QString (*)(const PersonRecord&);
    struct Case {
        PersonField field;
        const char* typed;
        Member stored;
        const char* expected;
    };
    // The address and phone rows are typed while Carl is alive, the death
    // rows once the death date shows them.
    const Case living[] = {
        {F::FamilyName, "Surname", [](const PersonRecord& r) -> QString { return r.FamName; }, "Surname"},
        {F::GivenNames, "Forename", [](const PersonRecord& r) -> QString { return r.GivenNames; },
         "Forename"},
        {F::Sex, "f", [](const PersonRecord& r) -> QString { return r.Sex; }, "F"},
        {F::BirthDate, "1 Feb 1901", [](const PersonRecord& r) -> QString { return r.DOB; }, "1 Feb 1901"},
        {F::BirthPlace, "Birthplace", [](const PersonRecord& r) -> QString { return r.BirthPlace; },
         "Birthplace"},
        {F::Baptised, "y", [](const PersonRecord& r) -> QString { return r.Bap; }, "Yes"},
        {F::BaptismDate, "3 Apr 1901", [](const PersonRecord& r) -> QString { return r.DOBap; },
         "3 Apr 1901"},
        {F::BaptismPlace, "Font", [](const PersonRecord& r) -> QString { return r.Baptisplace; }, "Font"},
        {F::Address, "Home", [](const PersonRecord& r) -> QString { return r.CurrAddress; }, "Home"},
        {F::Phone, "555", [](const PersonRecord& r) -> QString { return r.Phone; }, "555"},
        {F::Occupation, "Cooper", [](const PersonRecord& r) -> QString { return r.Occupation; }, "Cooper"},
        {F::Source, "Census", [](const PersonRecord& r) -> QString { return r.Source; }, "Census"},
        {F::DeathDate, "2 Mar 1990", [](const PersonRecord& r) -> QString { return r.DOD; }, "2 Mar 1990"},
    };
    const Case dead[] = {
        {F::DeathPlace, "Deathplace", [](const PersonRecord& r) -> QString { return r.DeathPlace; },
         "Deathplace"},
        {F::BurialDate, "4 May 1990", [](const PersonRecord& r) -> QString { return r.InterDate; },
         "4 May 1990"},
        {F::BurialPlace, "Churchyard", [](const PersonRecord& r) -> QString { return r.InteredPlace; },
         "Churchyard"},
    };
    shape(46, [](PersonRecord& r) {
        r.AutoCapOff = 1;
        r.FirstNote = -1;
    });
    edit(46, [&](PersonEditor* w) {
        for (const auto& cases : {std::span<const Case>(living), std::span<const Case>(dead)}) {
            for (const Case& c : cases) {
                SCOPED_TRACE(c.typed);
                ASSERT_FALSE(w->box(c.field)->isHidden());
                type(w, c.field, QString::fromLatin1(c.typed));
                leave(w, c.field);
            }
        }
        type(w, F::Notes, "Remarks");
        leave(w, F::Notes);
        testinput::click(w->butOK());
        if (!w->unloaded()) {
            ADD_FAILURE() << "the editor stayed open";
            w->unload();
        }
    });
    EXPECT_EQ(titles(), QStringList{});
    const PersonRecord saved = testfamily::personOnDisk(family(), 46);
    for (const auto& cases : {std::span<const Case>(living), std::span<const Case>(dead)})
        for (const Case& c : cases)
            EXPECT_EQ(Trim(c.stored(saved)), QString::fromLatin1(c.expected)) << c.typed;
    EXPECT_EQ(ReadNotes(46, saved.FirstNote, family().folder + files::Notes).shown(), "Remarks");
}

TEST_F(EditorSaveTest, BackWrapsSkipsDeletedAndAsksBeforeLeavingChanges) {
    shape(46, [](PersonRecord& r) { r.Deleted = -1; });
    shape(45, [](PersonRecord& r) { r.Deleted = -1; });
    edit(1, [this](PersonEditor* w) {
        testinput::click(w->butBack());
        EXPECT_EQ(family().selected.PerNum, 44);
        EXPECT_EQ(w->boxText(PersonField::GivenNames), "Amy");
        EXPECT_EQ(family().config.CurrentPerson, 44);
        testinput::click(w->butForward());
        EXPECT_EQ(family().selected.PerNum, 1);

        type(w, PersonField::Occupation, "Farmer");
        testenv::messages().setNextAnswers({mb::No});
        testinput::click(w->butBack());
        EXPECT_EQ(family().selected.PerNum, 1);
        EXPECT_EQ(w->boxText(PersonField::Occupation), "Farmer");
        const MessageRequest asked = testenv::messages().requests().last();
        EXPECT_EQ(asked.title, "Data Changed Warning");
        EXPECT_EQ(asked.text, "Data has been changed or added. \r\n  \r\nDo you wish to save this data?");
        EXPECT_EQ(asked.buttons(), mb::YesNo);
        testinput::click(w->butBack());
        EXPECT_EQ(family().selected.PerNum, 44);
        EXPECT_TRUE(w->browsed());
        // PageDown and PageUp press Forward and Back (each key a new event,
        // as the window system sends them).
        ulong time = 1000;
        for (const auto& [key, person] : {std::pair{Qt::Key_PageDown, 1}, std::pair{Qt::Key_PageUp, 44}}) {
            QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
            press.setTimestamp(time += 10);
            QApplication::sendEvent(w->lineBox(PersonField::GivenNames), &press);
            EXPECT_EQ(family().selected.PerNum, person);
        }
        testinput::click(w->butCancel());
    });
    EXPECT_EQ(testenv::messages().requests().size(), 1);
    EXPECT_EQ(Trim(testfamily::personOnDisk(family(), 1).Occupation), "");
}

TEST_F(EditorSaveTest, SavingThroughBackKeepsTheEditorOpenAndTakesNoUndoCopy) {
    edit(42, [this](PersonEditor* w) {
        type(w, PersonField::Occupation, "Joiner");
        leave(w, PersonField::Occupation);
        testenv::messages().setNextAnswers({mb::Yes});
        testinput::click(w->butForward());
        EXPECT_FALSE(w->unloaded());
        EXPECT_TRUE(w->isEnabled());
        EXPECT_EQ(family().selected.PerNum, 42);
        testinput::click(w->butForward());
        EXPECT_EQ(family().selected.PerNum, 43);
        EXPECT_FALSE(w->butOK()->isEnabled());
        testinput::click(w->butCancel());
    });
    EXPECT_EQ(Trim(testfamily::personOnDisk(family(), 42).Occupation), "Joiner");
    EXPECT_FALSE(QFile::exists(family().folder + "Undo.per"));
}

// A browse that the user did not let save leaves nothing behind: the next OK
// saves and closes the editor as any OK does.
TEST_F(EditorSaveTest, OkAfterARefusedBrowseSaveClosesTheEditor) {
    bool closed = false;
    edit(42, [this, &closed](PersonEditor* w) {
        type(w, PersonField::Occupation, "Joiner");
        leave(w, PersonField::Occupation);
        testenv::messages().setNextAnswers({mb::No});
        testinput::click(w->butForward());
        EXPECT_EQ(family().selected.PerNum, 42);
        type(w, PersonField::Occupation, "Turner");
        leave(w, PersonField::Occupation);
        testinput::click(w->butOK());
        closed = w->unloaded();
        if (!closed) w->unload();
    });
    EXPECT_TRUE(closed);
    EXPECT_EQ(Trim(testfamily::personOnDisk(family(), 42).Occupation), "Turner");
}

// Notes that do not fit in the notes file are cut; the editor's save tells
// the user with the box the notes writers describe.
TEST_F(EditorSaveTest, NotesCutAtTheNotesFilesLimitAreToldBySave) {
    shape(42, [](PersonRecord& r) { r.FirstNote = -1; });
    // The next chain starts at the last record a link can reach.
    QFile notes(family().folder + files::Notes);
    ASSERT_TRUE(notes.open(QIODevice::ReadWrite));
    ASSERT_TRUE(notes.resize(qint64(32766) * 48));
    notes.close();
    edit(42, [](PersonEditor* w) {
        type(w, PersonField::Notes, QString(60, u'n'));
        testenv::messages().setNextAnswers({mb::OK});
        testinput::click(w->butOK());
        if (!w->unloaded()) {
            ADD_FAILURE() << "the editor stayed open";
            w->unload();
        }
    });
    const auto& asked = testenv::messages().requests();
    ASSERT_EQ(asked.size(), 1);
    const MessageRequest told = NotesTooLargeMessage();
    EXPECT_EQ(asked[0].text, told.text);
    EXPECT_EQ(asked[0].title, told.title);
    EXPECT_EQ(asked[0].style, told.style);
    EXPECT_EQ(ReadNotes(42, 32767, family().folder + files::Notes).shown(), QString(42, u'n'));
}

TEST_F(EditorSaveTest, AMessageBoxNeverRunsTheSetUpAgain) {
    // A future birth date: the "Date Error" when the box is left, which
    // gives the box the focus back; neither the click on OK that leaves it
    // again nor OK's storing repeats it. OK still saves.
    edit(42, [](PersonEditor* w) {
        type(w, PersonField::BirthDate, "1 Jan 2030");
        testenv::messages().setNextAnswers({mb::OK});
        leave(w, PersonField::BirthDate);
        EXPECT_TRUE(
            testwait::until([] { return !testenv::messages().requests().isEmpty(); }, "the date box"));
        EXPECT_EQ(testenv::messages().requests().size(), 1);
        EXPECT_TRUE(w->box(PersonField::BirthDate)->hasFocus());
        EXPECT_TRUE(w->dataChanged());
        EXPECT_TRUE(w->butOK()->isEnabled());
        testinput::click(w->butOK());
    });
    EXPECT_EQ(titles(), (QStringList{"Date Error"}));
    EXPECT_EQ(Trim(testfamily::personOnDisk(family(), 42).DOB), "1 Jan 2030");
    EXPECT_TRUE(QFile::exists(family().folder + "Undo.per"));
    EXPECT_EQ(theMainWindow().commandButton(cmdUndo)->toolTip(), "Undo editing of Harold Arthur SMITH");

    // Cancel, No to the question, then OK: the changes are saved.
    testenv::messages().clear();
    edit(43, [](PersonEditor* w) {
        type(w, PersonField::Occupation, "Nurse");
        leave(w, PersonField::Occupation);
        testenv::messages().setNextAnswers({mb::No});
        testinput::click(w->butCancel());
        EXPECT_FALSE(w->unloaded());
        EXPECT_TRUE(w->dataChanged());
        testinput::click(w->butOK());
    });
    EXPECT_EQ(Trim(testfamily::personOnDisk(family(), 43).Occupation), "Nurse");
}

// A year typed with its era is that year before Christ in every date box,
// never refused as later than today; and every date box, the death date's
// too, stops at the 12 characters its field holds, so that OK stores what
// the box shows.
TEST_F(EditorSaveTest, EveryDateBoxTakesAYearWithItsEraAndStopsAtItsField) {
    const PersonField boxes[] = {PersonField::BirthDate, PersonField::DeathDate, PersonField::BaptismDate,
                                 PersonField::BurialDate};
    const struct {
        const char* typed;
        const char* kept;  // what the box shows once left, and what OK stores
    } cases[] = {
        {"15 Mar 44 BC", "15 Mar 44 BC"}, {"? ? 44 BC", "? ??? 44 BC"},          {"44 B.C.", "44 B C"},
        {"? Jun 5 bc", "? Jun 5 bc"},     {"BET 1950 AND 1960", "BET 1950 AND"},
    };
    for (const PersonField box : boxes) {
        for (const auto& c : cases) {
            SCOPED_TRACE(personFieldCaption(box).toStdString() + " " + c.typed);
            // Dead on a day not known, so that the burial box is shown and
            // every date is in order.
            shape(42, [](PersonRecord& r) {
                r.DOB = "";
                r.DOD = "? ??? ????";
                r.Bap = "";
                r.DOBap = "";
                r.InterDate = "";
            });
            testenv::messages().clear();
            edit(42, [&](PersonEditor* w) {
                type(w, box, c.typed);
                leave(w, box);
                EXPECT_EQ(Trim(w->boxText(box)), c.kept);
                testinput::click(w->butOK());
                if (!w->unloaded()) {
                    ADD_FAILURE() << "the editor stayed open";
                    w->unload();
                }
            });
            EXPECT_EQ(titles(), QStringList());
            const PersonRecord saved = testfamily::personOnDisk(family(), 42);
            const QString stored = box == PersonField::BirthDate     ? saved.DOB
                                   : box == PersonField::DeathDate   ? saved.DOD
                                   : box == PersonField::BaptismDate ? saved.DOBap
                                                                     : saved.InterDate;
            EXPECT_EQ(Trim(stored), c.kept);
        }
    }
}

// Each date box tells a date later than today once, when it is left: the
// focus goes back into it, what is typed next replaces the date, and OK
// saves without telling it again.
TEST_F(EditorSaveTest, ADateLaterThanTodayIsToldOnceInEachDateBox) {
    const struct {
        PersonField box;
        const char* description;
        const char* corrected;
    } cases[] = {
        {PersonField::BirthDate, "a birth date", "2 Feb 1981"},
        {PersonField::DeathDate, "a date of death", "2 Feb 2001"},
        {PersonField::BaptismDate, "a Baptised date", "2 Feb 1981"},
        {PersonField::BurialDate, "a burial or cremation date", "2 Feb 2001"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.description);
        // Dead, so that the burial box is shown.
        shape(42, [](PersonRecord& r) {
            r.DOD = "1 Jan 2000";
            r.DOBap = "";
            r.InterDate = "";
        });
        testenv::messages().clear();
        edit(42, [&c](PersonEditor* w) {
            type(w, c.box, "1 jan 2030");
            testenv::messages().setNextAnswers({mb::OK});
            testinput::tabAway(w->box(c.box));
            // The box comes once the focus has left the date box.
            const auto& asked = testenv::messages().requests();
            EXPECT_TRUE(testwait::until([&asked] { return !asked.isEmpty(); }, "the date box"));
            ASSERT_EQ(asked.size(), 1);
            EXPECT_EQ(asked[0].text,
                      QStringLiteral("You have entered ") + c.description +
                          QStringLiteral(" for \r\n this person that is later than today.  \r\n "));
            EXPECT_EQ(asked[0].title, "Date Error");
            EXPECT_EQ(asked[0].style, mb::OKOnly | mb::Exclamation);
            ASSERT_TRUE(w->box(c.box)->hasFocus());
            QTest::keyClicks(w->box(c.box), c.corrected);
            EXPECT_EQ(w->boxText(c.box), c.corrected);
            testinput::click(w->butOK());
            if (!w->unloaded()) {
                ADD_FAILURE() << "the editor stayed open";
                w->unload();
            }
        });
        EXPECT_EQ(titles(), QStringList{"Date Error"});
        const PersonRecord saved = testfamily::personOnDisk(family(), 42);
        const QString stored = c.box == PersonField::BirthDate     ? saved.DOB
                               : c.box == PersonField::DeathDate   ? saved.DOD
                               : c.box == PersonField::BaptismDate ? saved.DOBap
                                                                   : saved.InterDate;
        EXPECT_EQ(Trim(stored), c.corrected);
    }
}

TEST_F(EditorSaveTest, TheSetUpRunsAgainAfterADialogTheEditorOpened) {
    QDir().mkpath(AppDataPath + "Torvak Family Tree");
    int options = 0;
    edit(
        42,
        [&](PersonEditor* w) {
            type(w, PersonField::Occupation, "Joiner");
            EXPECT_TRUE(w->dataChanged());
            testinput::click(w->butConfigure());
            EXPECT_EQ(options, 1);
            EXPECT_FALSE(w->dataChanged());
            EXPECT_FALSE(w->butOK()->isEnabled());
            EXPECT_FALSE(w->autoCapCheckBox()->isChecked());
            testinput::click(w->butHelp());
            EXPECT_EQ(testenv::help().lastContext(), 300);
            testinput::click(w->butCancel());
        },
        [&](testmodal::ModalScript& script) {
            script.on<OptionsDialog>([&](OptionsDialog* dialog) {
                ++options;
                WriteIniString("Configure", "AutoCapFirstChar", "1");
                testinput::click(dialog->cancelButton());
            });
        });
}

TEST_F(EditorSaveTest, RelativeButtonsJumpOrOpenTheChooser) {
    int chooser = 0;
    edit(42, [&](PersonEditor* w) {
        // The chooser opens over the disabled editor; its Cancel gives the editor back.
        QTimer::singleShot(0, w, [&] {
            auto* c = qobject_cast<RelativeChooser*>(QApplication::activeModalWidget());
            ASSERT_NE(c, nullptr);
            ++chooser;
            EXPECT_EQ(c->list(), SelectOtherList::Parents);
            EXPECT_FALSE(loadedPersonEditor()->isEnabled());
            testinput::click(c->butCancel());
        });
        testinput::click(w->butParents());
        EXPECT_EQ(chooser, 1);
        EXPECT_TRUE(w->isEnabled());
        EXPECT_TRUE(w->browsed());
        // One partner: straight to her.
        testinput::click(w->butPartners());
        EXPECT_EQ(family().selected.PerNum, 43);
        EXPECT_EQ(w->boxText(PersonField::GivenNames), "Jane");
        testinput::click(w->butCancel());
    });
    edit(44, [&](PersonEditor* w) {
        // Two children of her parents: the other one.
        testinput::click(w->butSiblings());
        EXPECT_EQ(family().selected.PerNum, 45);
        EXPECT_EQ(w->boxText(PersonField::GivenNames), "Ben");
        testinput::click(w->butCancel());
    });
}

// The main window follows the editor's jump: the selected box shows the
// relative jumped to with his or her own dates, also after the editor closes.
TEST_F(EditorSaveTest, AJumpToARelativeRedrawsTheSelectedBoxWithTheRelativesDates) {
    const auto shownDates = [this] { return Trim(w->view().selected.dates); };
    edit(42, [&](PersonEditor* e) {
        ASSERT_EQ(shownDates(), "3 Mar 1980 -");
        testinput::click(e->butPartners());
        ASSERT_EQ(family().selected.PerNum, 43);
        EXPECT_EQ(w->view().selected.person, 43);
        EXPECT_EQ(w->view().partner.person, 42);
        EXPECT_EQ(shownDates(), "1982 -");
        testinput::click(e->butCancel());
    });
    EXPECT_EQ(shownDates(), "1982 -");
    EXPECT_EQ(w->view().selectedDates.str(), FixedWidth("1982 - ", 25));
}

// Without a sex the partner lists find nobody: the Partners button has no
// one to jump to and the editor stays on the person it shows.
TEST_F(EditorSaveTest, PartnersJumpsNowhereWhenNoPartnerIsListed) {
    shape(42, [](PersonRecord& r) { r.Sex = QString(); });
    edit(42, [&](PersonEditor* w) {
        testinput::click(w->butPartners());
        EXPECT_EQ(family().selected.PerNum, 42);
        EXPECT_EQ(w->boxText(PersonField::GivenNames), "Harold Arthur");
        testinput::click(w->butCancel());
    });
}

TEST_F(EditorSaveTest, EscapeCancelsWithoutStoringTheBox) {
    edit(42, [](PersonEditor* w) {
        QTest::keyClick(w->lineBox(PersonField::Occupation), Qt::Key_Escape);
        EXPECT_TRUE(w->unloaded());
        EXPECT_FALSE(w->road().editing());
    });
}

TEST_F(EditorSaveTest, CancelOnAnEmptyFamilyShowsTheStartMenu) {
    testfamily::write(family(), {}, {});
    family().config.CurrentPerson = 0;
    int startMenu = 0;
    testmodal::ModalScript script;
    script.on<PersonEditor>([](PersonEditor* w) { testinput::click(w->butCancel()); });
    script.on<StartMenu>([&](StartMenu* menu) {
        ++startMenu;
        EXPECT_EQ(loadedPersonEditor(), nullptr);
        menu->close();  // the close box is Exit
    });
    script.run([this] { StartAddingPerson(family(), theMainWindow().view()); });
    EXPECT_EQ(startMenu, 1);
    EXPECT_EQ(theMainWindow().State, MainWindowState::StartMode);
}

TEST_F(EditorSaveTest, TheCloseBoxClosesAtOnceOrAsksWhenDataChanged) {
    edit(42, [](PersonEditor* w) {
        w->close();
        EXPECT_TRUE(w->unloaded());
    });
    EXPECT_TRUE(testenv::messages().requests().isEmpty());
    edit(42, [](PersonEditor* w) {
        type(w, PersonField::Occupation, "Joiner");
        testenv::messages().setNextAnswers({mb::Yes});
        w->close();
        EXPECT_TRUE(w->unloaded());
    });
    EXPECT_EQ(titles(), QStringList{"Data Changed Warning"});
}

TEST_F(EditorSaveTest, TheSexQuestionWritesOnlyTheSex) {
    shape(46, [](PersonRecord& r) {
        r.Sex = "";
        r.FamName = "van der Berg";
    });
    const QByteArray before = testfamily::personOnDisk(family(), 46).encode();
    UCaseFamname = true;
    select(46);
    Road road(family());
    road.kind = RoadKind::Adding;
    road.setRole(RelativeRole::Child);
    int addChild = 0;
    testmodal::ModalScript script;
    script.on<SexQuestion>([](SexQuestion* w) {
        EXPECT_EQ(w->windowTitle(), "Problem!");
        EXPECT_EQ(w->questionLine(0)->text(), "The sex of ");
        EXPECT_EQ(w->questionLine(1)->text(), "Carl VAN DER BERG");
        EXPECT_EQ(w->helpContext(), 202);
        QTimer::singleShot(0, w, [w] { QTest::keyClick(w, Qt::Key_M); });
    });
    // The road goes on to the add-child questions, left by their close box.
    script.on<ChildOtherParentQuestion>([&](ChildOtherParentQuestion* q) {
        ++addChild;
        q->close();
    });
    script.run([&] { EXPECT_FALSE(::addChild(road).failed()); });
    EXPECT_EQ(addChild, 1);
    QByteArray after = testfamily::personOnDisk(family(), 46).encode();
    // Sex is the byte after the number, family name and given names.
    EXPECT_EQ(after.at(52), 'M');
    after[52] = before.at(52);
    EXPECT_EQ(after, before);
    EXPECT_EQ(family().selected.Sex.str(), "M");
    EXPECT_FALSE(family().saved);
}

TEST_F(EditorSaveTest, TheSexQuestionCarriesThePendingRoadOn) {
    shape(46, [](PersonRecord& r) { r.Sex = ""; });
    select(46);
    // Enter answers Female; a new partner then gets the editor.
    Road road(family());
    road.kind = RoadKind::Adding;
    road.setRole(RelativeRole::Partner);
    testmodal::ModalScript script;
    // The answer opens the editor: it is given from the question's own event
    // loop, so that the step returns before the editor's loop starts.
    script.on<SexQuestion>([](SexQuestion* w) {
        QTimer::singleShot(0, w, [w] { QTest::keyClick(w->butFemale(), Qt::Key_Return); });
    });
    script.on<PersonEditor>([](PersonEditor* w) {
        EXPECT_EQ(w->fixedSexLabel()->text(), "Male");
        testinput::click(w->butCancel());
    });
    script.run([&] { EXPECT_FALSE(addPartner(road).failed()); });
    EXPECT_EQ(testfamily::personOnDisk(family(), 46).Sex.str(), "F");

    // Connecting a child asks the sex again, once it is not known, then the
    // finder with its prompt. Esc cancels without a write.
    const auto sexNotKnown = [] {
        shape(46, [](PersonRecord& r) { r.Sex = ""; });
        select(46);
    };
    sexNotKnown();
    QString prompt;
    const auto chooseChild = [](RelationshipChooser* w) {
        testinput::click(w->relationButton(RelativeRole::Child));
    };
    testmodal::ModalScript again;
    again.on<RelationshipChooser>(chooseChild);
    again.on<SexQuestion>([](SexQuestion* w) { testinput::click(w->butMale()); });
    again.on<FindPersonDialog>([&](FindPersonDialog* f) {
        prompt = f->promptLabel()->text();
        testinput::click(f->butCancel());
    });
    again.run([this] {
        Road road(family());
        road.kind = RoadKind::Connecting;
        EXPECT_FALSE(connectRelative(road).failed());
    });
    EXPECT_EQ(prompt, "Enter all or part of the Name of the person to Connect");
    sexNotKnown();
    const QByteArray before = folder.bytes(files::Person);
    testmodal::ModalScript cancel;
    cancel.on<RelationshipChooser>(chooseChild);
    cancel.on<SexQuestion>([](SexQuestion* w) { QTest::keyClick(w, Qt::Key_Escape); });
    cancel.run([this] {
        Road road(family());
        road.kind = RoadKind::Connecting;
        EXPECT_FALSE(connectRelative(road).failed());
    });
    EXPECT_EQ(folder.bytes(files::Person), before);
}

}  // namespace
}  // namespace editortest

namespace editortest {
namespace {

class EditorHandOverTest : public EditorTest {};

// Each role writes the new person and what it can before the next window
// of the road opens.
TEST_F(EditorHandOverTest, EachRoleWritesItsRecordsThenHandsOver) {
    struct Case {
        const char* role;
        RelativeRole relation;
        const char* place;  // the answer to the position question, "" for none
        const char* next;   // the window reached, "" for none
    } cases[] = {
        {"unrelated", RelativeRole::Unrelated, "", "unrelated"},
        {"partner", RelativeRole::Partner, "2", "marriage"},
        {"sibling", RelativeRole::Sibling, "1", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.role);
        // Each role starts from the same family in this test's own folder.
        family().folder = AppDataPath = folder.path();
        SetUp();
        QString reached;
        int personsThen = 0;
        testmodal::ModalScript script;
        script.on<RelationshipChooser>(
            [&c](RelationshipChooser* chooser) { testinput::click(chooser->relationButton(c.relation)); });
        if (*c.place) {
            script.on<PositionQuestion>([&c](PositionQuestion* w) {
                w->placeBox()->setText(QString::fromLatin1(c.place));
                testinput::click(w->butOK());
            });
        }
        script.on<PersonEditor>([](PersonEditor* w) {
            type(w, PersonField::FamilyName, "Newman");
            type(w, PersonField::GivenNames, "Nora");
            leave(w, PersonField::GivenNames);
            testinput::click(w->butOK());
        });
        if (QString(c.next) == "unrelated") {
            script.on<UnrelatedNotice>([&](UnrelatedNotice* notice) {
                reached = "unrelated";
                personsThen = family().config.PersonCount;
                EXPECT_EQ(loadedPersonEditor(), nullptr);
                notice->close();
            });
        }
        if (QString(c.next) == "marriage") {
            script.on<MarriageEditor>([&](MarriageEditor* marriage) {
                reached = "marriage";
                personsThen = family().config.PersonCount;
                EXPECT_EQ(marriage->road().couple.partner, 47);
                EXPECT_TRUE(marriage->road().is(RelativeRole::Partner));
                testinput::click(marriage->butOK());
            });
        }
        script.run([this] { StartAddingPerson(family(), theMainWindow().view()); });
        EXPECT_EQ(reached, c.next);
        EXPECT_EQ(Trim(testfamily::personOnDisk(family(), 47).GivenNames), "Nora");
        EXPECT_EQ(family().config.PersonCount, 47);
        if (*c.next) {
            EXPECT_EQ(personsThen, 47);
        }
        if (QString(c.role) == "sibling") {
            // John's family is record 2; insert position 0 puts Nora first.
            EXPECT_EQ(testfamily::marriageOnDisk(family(), 2).Kids[0], 47);
            EXPECT_EQ(theMainWindow().commandButton(cmdUndo)->toolTip(),
                      "Undo addition of sibling Nora Newman");
        }
        destroyMainWindow();
        ResetProgramState();
    }
}

// A new partner deleted by the marriage editor's Cancel leaves nothing
// behind for the persons added after him or her.
TEST_F(EditorHandOverTest, APartnerDeletedOnCancelLeavesTheNextNewPersonAlive) {
    const auto addNamed = [this](RelativeRole relation, const char* place, const QString& given,
                                 const std::function<void(testmodal::ModalScript&)>& after) {
        testmodal::ModalScript script;
        script.on<RelationshipChooser>([relation](RelationshipChooser* chooser) {
            testinput::click(chooser->relationButton(relation));
        });
        script.on<PositionQuestion>([place](PositionQuestion* w) {
            w->placeBox()->setText(QString::fromLatin1(place));
            testinput::click(w->butOK());
        });
        script.on<PersonEditor>([given](PersonEditor* w) {
            type(w, PersonField::FamilyName, "Temp");
            type(w, PersonField::GivenNames, given);
            leave(w, PersonField::GivenNames);
            testinput::click(w->butOK());
        });
        if (after) after(script);
        script.run([this] { StartAddingPerson(family(), theMainWindow().view()); });
    };
    addNamed(RelativeRole::Partner, "2", "Partner", [](testmodal::ModalScript& script) {
        script.on<MarriageEditor>([](MarriageEditor* marriage) {
            testenv::messages().setNextAnswers({mb::Yes, mb::Yes});
            testinput::click(marriage->butCancel());
        });
    });
    ASSERT_EQ(testfamily::personOnDisk(family(), 47).Deleted, -1);
    addNamed(RelativeRole::Sibling, "1", "Newsib", {});
    const PersonRecord sibling = testfamily::personOnDisk(family(), 48);
    EXPECT_EQ(Trim(sibling.GivenNames), "Newsib");
    EXPECT_EQ(sibling.Deleted, 0);
}

TEST_F(EditorHandOverTest, TheOnlyLivePersonGetsAFamilyOfHisOwnWhateverTheRole) {
    for (int p = 1; p <= 46; ++p) shape(p, [](PersonRecord& r) { r.Deleted = -1; });
    family().deletedCount = 46;
    family().config.CurrentPerson = 0;
    Road road(family());
    road.kind = RoadKind::Adding;
    road.setRole(RelativeRole::Partner);
    // No marriage editor follows: the script fails on a window it does not
    // expect.
    testmodal::ModalScript script;
    script.on<PersonEditor>([](PersonEditor* w) {
        type(w, PersonField::GivenNames, "Olga");
        leave(w, PersonField::GivenNames);
        testinput::click(w->butOK());
    });
    script.run([&] {
        const std::optional<TypedPerson> typed = AskNewPerson(road, NoTakeBack, NoTakeBack).typed;
        ASSERT_TRUE(typed.has_value());
        // The only live person joins nobody, whatever the road's join.
        const NewPersonJoin noJoin = [](const PersonRecord&) {
            ADD_FAILURE() << "joined";
            return JoinAnswer();
        };
        EXPECT_FALSE(StoreNewPerson(road, *typed, noJoin).written.failed());
    });
    EXPECT_EQ(script.done(), 1);
    EXPECT_EQ(family().config.MarriageCount, 7);
    const MarriageRecord m = testfamily::marriageOnDisk(family(), 7);
    EXPECT_EQ(m.Husband, 0);
    EXPECT_EQ(m.Wife, 0);
    EXPECT_EQ(m.NumKids, 1);
    EXPECT_EQ(m.Kids[0], 47);
}

TEST_F(EditorHandOverTest, ConnectingAParentGoesOnToTheMarriageEditor) {
    int marriageEditor = 0;
    Road road(family());
    road.kind = RoadKind::Connecting;
    road.setRole(RelativeRole::Father);
    testmodal::ModalScript script;
    script.on<PersonEditor>([](PersonEditor* w) {
        type(w, PersonField::FamilyName, "Smith");
        type(w, PersonField::GivenNames, "Paul");
        testinput::click(w->butOK());
    });
    script.on<MarriageEditor>([&](MarriageEditor* marriage) {
        ++marriageEditor;
        testinput::click(marriage->butOK());
    });
    // The editor answers; the connecting road's step opens the marriage editor.
    script.run([&road] { EXPECT_FALSE(AddPersonInRoad(road).failed()); });
    EXPECT_EQ(marriageEditor, 1);
    EXPECT_EQ(Trim(testfamily::personOnDisk(family(), 47).GivenNames), "Paul");
}

}  // namespace
}  // namespace editortest

namespace editortest {
namespace {

class EditorSearchTest : public EditorTest {};

// A dialog the editor opened may close the editor (the picker's Cancel
// does) and run its own event loop on: the editor's code is still on the
// stack and must outlive that loop.
TEST_F(EditorSearchTest, ADialogThatClosesTheEditorLeavesItAliveUntilItsRunEnds) {
    edit(
        42,
        [](PersonEditor* w) {
            const QPointer<PersonEditor> guard(w);
            testinput::click(w->butConfigure());
            ASSERT_TRUE(guard);
            EXPECT_TRUE(w->unloaded());
            EXPECT_FALSE(w->road().editing());
        },
        [](testmodal::ModalScript& script) {
            script.on<OptionsDialog>([](OptionsDialog* dialog) {
                // The dialog's own loop: the editor is closed from inside it.
                QEventLoop loop;
                QTimer::singleShot(0, &loop, [&loop] {
                    UnloadPersonEditor();
                    // What the unloading queued runs before the loop ends.
                    QTimer::singleShot(0, &loop, &QEventLoop::quit);
                });
                loop.exec();
                testinput::click(dialog->cancelButton());
            });
        });
    EXPECT_EQ(loadedPersonEditor(), nullptr);
}

// The editor tells the windows it opens what they are for: its relative
// lists and its Search open the person chosen in the editor itself.
TEST_F(EditorSearchTest, TheRelativeListsAndSearchOpenTheChoiceInTheEditor) {
    int parent = 0;
    QString pickerTitle;
    bool editOffered = true;
    edit(
        44,
        [&](PersonEditor* w) {
            testinput::click(w->butParents());
            ASSERT_TRUE(parent == 42 || parent == 43) << parent;
            EXPECT_EQ(family().selected.PerNum, parent);
            EXPECT_EQ(w->person().PerNum, parent);
            EXPECT_TRUE(w->road().editing());
            testinput::click(w->butSearch());
            EXPECT_EQ(family().selected.PerNum, 43);
            EXPECT_EQ(w->boxText(PersonField::GivenNames), "Jane");
            EXPECT_TRUE(w->road().editing());
            EXPECT_TRUE(w->isEnabled());
            testinput::click(w->butCancel());
        },
        [&](testmodal::ModalScript& script) {
            script.on<RelativeChooser>([&](RelativeChooser* c) {
                EXPECT_EQ(c->list(), SelectOtherList::Parents);
                testinput::clickLine(c->relativeList(), 0);
                parent = c->pickedPerson();
                testinput::click(c->butSelect());
            });
            script.on<PersonPicker>([&](PersonPicker* p) {
                pickerTitle = p->windowTitle();
                editOffered = p->butEdit()->isVisibleTo(p);
                testinput::chooseLineByKeys(
                    p->personList(),
                    p->personList()->search(QStringLiteral("DOE"), ListControl::PrefixOfLine));
                testinput::click(p->butSelect());
            });
        });
    EXPECT_EQ(pickerTitle, "Select Person to Edit");
    EXPECT_FALSE(editOffered);
    EXPECT_EQ(loadedPersonEditor(), nullptr);
}

// A road that asks for a new person while the editor is open already gets
// no answer, and the editor keeps the user's input and its own road.
TEST_F(EditorSearchTest, ARoadAskingWhileTheEditorIsOpenLeavesItAlone) {
    edit(42, [this](PersonEditor* w) {
        testinput::retype(w->lineBox(PersonField::Occupation), QStringLiteral("Miller"));
        ASSERT_TRUE(w->dataChanged());
        const QString title = w->windowTitle();
        {
            Road adding(family());
            adding.kind = RoadKind::Adding;
            adding.setRole(RelativeRole::Unrelated);
            EXPECT_FALSE(AskNewPerson(adding, NoTakeBack, NoTakeBack).typed.has_value());
        }
        EXPECT_TRUE(w->road().editing());
        EXPECT_FALSE(w->road().adding());
        EXPECT_EQ(w->boxText(PersonField::Occupation), "Miller");
        EXPECT_TRUE(w->dataChanged());
        EXPECT_EQ(w->windowTitle(), title);
        w->setDataChanged(false);
        w->unload();
    });
    EXPECT_EQ(loadedPersonEditor(), nullptr);
}

// The editor that entered a person for a road hands that road back as it
// unloads: the road may end before the window is deleted. Editing people
// afterwards on the same window gives the notes box its editing height back.
TEST_F(EditorSearchTest, AnUnloadedEditorKeepsNoRoadThatHandedItAPerson) {
    PersonEditor& w = personEditor(family());
    const double editingHeight = twips::height(w.notes());
    Road adding(family());
    adding.kind = RoadKind::Adding;
    w.setRoad(adding);
    EXPECT_EQ(&w.road(), &adding);
    EXPECT_DOUBLE_EQ(twips::height(w.notes()), 2900);
    w.startEditing(family());
    EXPECT_NE(&w.road(), &adding);
    EXPECT_DOUBLE_EQ(twips::height(w.notes()), editingHeight);

    w.setRoad(adding);
    w.unload();
    EXPECT_NE(&w.road(), &adding);
    EXPECT_FALSE(w.road().adding());
}

// Saved at the question of a browse button, the editor stays on the person;
// the next OK rewrites the notes chain that save wrote instead of starting a
// second one that nobody points at.
TEST_F(EditorSearchTest, NotesSavedBeforeABrowseAreRewrittenByTheNextOK) {
    const qint64 notesBefore = QFileInfo(family().workingFile(files::Notes)).size();
    QString shown;
    edit(46, [&shown](PersonEditor* w) {
        ASSERT_EQ(Trim(w->boxText(PersonField::Notes)), "");
        type(w, PersonField::Notes, "first");
        leave(w, PersonField::Notes);
        testenv::messages().setNextAnswers({mb::Yes});
        testinput::click(w->butBack());
        ASSERT_EQ(testenv::messages().requests().size(), 1);
        EXPECT_EQ(w->personNumberLine()->texts(), QStringList{"Person Number  46"});
        type(w, PersonField::Notes, " and second");
        leave(w, PersonField::Notes);
        shown = w->boxText(PersonField::Notes);
        testinput::click(w->butOK());
    });
    EXPECT_EQ(shown, "first and second");
    const PersonRecord carl = testfamily::personOnDisk(family(), 46);
    EXPECT_EQ(ReadNotes(46, carl.FirstNote, family().workingFile(files::Notes)).shown(), shown);
    EXPECT_EQ(QFileInfo(family().workingFile(files::Notes)).size(), notesBefore + 48);
}

TEST_F(EditorSearchTest, TheSexButtonCyclesAndStoresTheSex) {
    edit(46, [](PersonEditor* w) {
        // Carl has no partner: his sex may be changed.
        ASSERT_FALSE(w->butSex()->isHidden());
        EXPECT_EQ(w->boxText(PersonField::Sex), "Male");
        const char* cycle[] = {"Female", "Not Set", "Male", "Female"};
        const char* stored[] = {"F", " ", "M", "F"};
        for (int i = 0; i < 4; ++i) {
            testinput::click(w->butSex());
            EXPECT_EQ(w->boxText(PersonField::Sex), cycle[i]);
            EXPECT_EQ(w->person().Sex.str(), stored[i]);
        }
        EXPECT_TRUE(w->dataChanged());
        testinput::click(w->butOK());
    });
    EXPECT_EQ(testfamily::personOnDisk(family(), 46).Sex.str(), "F");
}

}  // namespace
}  // namespace editortest
