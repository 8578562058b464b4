// What a road leaves behind, driven key for key from the main window's
// commands: what stays when the user gives a road up half-way, the family
// that Undo gives back after an adding road, the counts in the
// configuration file beside those in memory, and a connected parent at the
// person limit.

#include <functional>
#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QFile>
#include <QTest>

#include "database/connect.h"
#include "database/familyfileio.h"
#include "database/messages.h"
#include "database/names.h"
#include "database/recordfile.h"
#include "database/recordhelpers.h"
#include "database/undo.h"
#include "database/vars.h"
#include "editing/marriageeditor.h"
#include "editing/sexquestion.h"
#include "editorfixture.h"
#include "mainwindow/commandbar.h"
#include "mainwindow/mainwindow.h"
#include "platform/core/messagebox.h"
#include "relations/childotherparentquestion.h"
#include "relations/parentpartnerquestion.h"
#include "relations/unrelatednotice.h"
#include "roadsteps.h"
#include "support/family.h"
#include "support/testenv.h"
#include "support/userinput.h"
#include "support/waiting.h"

namespace editortest {
namespace roadaftermath {
namespace {

// Persons of the family the roads use (see EditorTest).
enum : int { John = 1, Mary = 2, George = 5, Filler8 = 8, Filler9 = 9, Carl = 46 };

const QString* const kWorkingFiles[] = {&files::Config, &files::Person, &files::Marriage,
                                        &files::MarriageDetail, &files::Notes};

// The five working files as they are on disk.
std::vector<std::optional<QByteArray>> workingFiles(const OpenFamily& family) {
    std::vector<std::optional<QByteArray>> all;
    for (const QString* name : kWorkingFiles) {
        QFile in(family.folder + *name);
        all.push_back(in.open(QIODevice::ReadOnly) ? std::optional(in.readAll()) : std::nullopt);
    }
    return all;
}

ConfigRecord configOnDisk(const OpenFamily& family) {
    QByteArray bytes;
    EXPECT_EQ(recordfile::readOne(family.folder + files::Config, 1, ConfigRecord::kSize, bytes),
              recordfile::Read::Ok);
    if (bytes.size() < ConfigRecord::kSize) return ConfigRecord();
    return ConfigRecord::decode(bytes.constData());
}

// The family records on disk, within the marriage count, that hold nobody:
// no partner and no child.
QList<int> emptyFamilyRecords(const OpenFamily& family) {
    QList<int> empty;
    for (int k = 1; k <= family.config.MarriageCount; ++k) {
        const MarriageRecord r = testfamily::marriageOnDisk(family, k);
        if (r.Husband == 0 && r.Wife == 0 && r.NumKids == 0) empty.append(k);
    }
    return empty;
}

// Where the configuration record keeps the current person.
constexpr int kCurrentPersonAt = 16;

using roadsteps::answerOtherParent;
using roadsteps::answerPlace;
using roadsteps::chooseRelation;
using roadsteps::findByNumber;
using roadsteps::marriageOK;
using roadsteps::secondParentKnown;
using roadsteps::secondParentUnknown;
using roadsteps::Steps;

// The working files as the last person editor of a road found them.
std::vector<std::optional<QByteArray>>& filesAtLastEditor() {
    static std::vector<std::optional<QByteArray>> files;
    return files;
}

// The person editor's step, keeping the working files as it found them.
void typeNewPerson(testmodal::ModalScript& script, const QString& given) {
    roadsteps::typeNewPerson(
        script, given, [](PersonEditor*) { filesAtLastEditor() = workingFiles(theMainWindow().family()); });
}

class RoadAftermathTest : public RoadTest {
protected:
    // A family as the fixture builds it, person p selected, an undo point
    // of an earlier change taken and the family saved.
    void startFrom(int p) {
        filesAtLastEditor().clear();
        family().folder = AppDataPath = folder.path();
        for (const QString* name : kRoadFiles) QFile::remove(folder.file(*name));
        EditorTest::SetUp();
        select(p);
        ASSERT_TRUE(SaveUndoPoint(family(), QStringLiteral("Undo an earlier change")));
        family().saved = true;
        testenv::messages().clear();
    }

    void endRoad() {
        testmodal::closeModalWindows();
        destroyMainWindow();
        ResetProgramState();
    }

    static void pressUndo() {
        QPushButton* undo = theMainWindow().commandButton(cmdUndo);
        ASSERT_TRUE(undo->isEnabled());
        if (undo->isVisible())
            testinput::click(undo);
        else
            undo->click();
    }
};

// ---- Giving a road up ---------------------------------------------------------------

// A woman without partners gets a child whose father is not known: the
// "Unknown" father is written while the notice shows, before the editor for
// the child opens. The editor counts a new child as typed from the start, so
// its Cancel, with nothing typed, asks whether to give up, and then whether
// to disconnect the "Unknown" father and whether to delete him: he stays
// only as the user answers.
TEST_F(RoadAftermathTest, ANewChildCancelledWithNothingTypedOffersToTakeTheUnknownOtherParentBack) {
    struct Case {
        const char* name;
        QList<int> answers;  // give up, disconnect, delete
        bool partner;        // the "Unknown" father stays her partner
        bool deleted;        // and is deleted
        int marriages;       // the family records left: the six before the road,
                             // the couple's and the father's own
    };
    const Case cases[] = {
        {"kept as her partner", {mb::Yes, mb::No}, true, false, 8},
        {"disconnected", {mb::Yes, mb::Yes, mb::No}, false, false, 7},
        {"disconnected and deleted", {mb::Yes, mb::Yes, mb::Yes}, false, true, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        startFrom(John);
        shape(Filler9, [](PersonRecord& r) { r.Sex = QStringLiteral("F"); });
        select(Filler9);
        const int unknown = family().config.PersonCount + 1;
        testenv::messages().setNextAnswers(c.answers);
        bool typedFromTheStart = false;
        testmodal::ModalScript script;
        chooseRelation(script, RelativeRole::Child);
        answerOtherParent(script, "N");
        script.on<PersonEditor>([&](PersonEditor* w) {
            typedFromTheStart = w->boxText(PersonField::FamilyName).isEmpty() && w->butOK()->isEnabled();
            testinput::click(w->butCancel());
        });
        script.run([this] { StartAddingPerson(family(), theMainWindow().view()); });

        EXPECT_TRUE(typedFromTheStart);
        QStringList titles;
        for (const MessageRequest& r : testenv::messages().requests()) titles << r.title;
        QStringList expected{"Data Changed Warning", "Add a Child", "Delete a Person"};
        EXPECT_EQ(titles, expected.mid(0, c.answers.size()));
        ASSERT_EQ(family().config.PersonCount, unknown);
        const PersonRecord u = testfamily::personOnDisk(family(), unknown);
        EXPECT_EQ(Trim(u.FamName), "Unknown");
        EXPECT_EQ(u.Sex.str(), "M");
        EXPECT_EQ(u.NumPartners, c.partner ? 1 : 0);
        EXPECT_EQ(u.Deleted, c.deleted ? -1 : 0);
        EXPECT_EQ(testfamily::personOnDisk(family(), Filler9).NumPartners, c.partner ? 1 : 0);
        EXPECT_EQ(FindMarriageIndex(family(), unknown, Filler9) >= 1, c.partner);
        const ConfigRecord onDisk = configOnDisk(family());
        EXPECT_EQ(onDisk.PersonCount, family().config.PersonCount);
        EXPECT_EQ(onDisk.MarriageCount, family().config.MarriageCount);
        EXPECT_EQ(family().config.MarriageCount, c.marriages);
        EXPECT_EQ(emptyFamilyRecords(family()), QList<int>());
        // A kept "Unknown" father is the only child of a record of his own.
        if (!c.deleted) {
            const int own = FindParentsFamily(family(), unknown);
            ASSERT_GE(own, 1);
            EXPECT_EQ(testfamily::marriageOnDisk(family(), own).NumKids, 1);
        }
        endRoad();
    }
}

// John and Mary are a couple; John's new child is not hers and the other
// parent is not known, so an "Unknown" mother is put first in John's partner
// order, moving his partnership with Mary to a new record. Giving the child
// up and disconnecting her puts every family record back as it was; a
// mother kept is a person of her own family.
TEST_F(RoadAftermathTest, AnUnknownPartnerPutFirstAndTakenBackLeavesThePartnerOrderAsItWas) {
    struct Case {
        const char* name;
        QList<int> answers;  // give up, disconnect, delete
        int marriages;
    };
    const Case cases[] = {
        {"disconnected", {mb::Yes, mb::Yes, mb::No}, 7},
        {"disconnected and deleted", {mb::Yes, mb::Yes, mb::Yes}, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        startFrom(John);
        const int six = 6;
        const QByteArray marriages = folder.bytes(files::Marriage).left(six * MarriageRecord::kSize);
        const QByteArray details =
            folder.bytes(files::MarriageDetail).left(six * MarriageDetailRecord::kSize);
        testenv::messages().setNextAnswers(c.answers);
        bool mothersPlace = false;
        testmodal::ModalScript script;
        chooseRelation(script, RelativeRole::Child);
        answerOtherParent(script, "NN");
        script.on<PersonEditor>([&](PersonEditor* w) {
            // The "Unknown" mother took the first record of John's.
            mothersPlace = testfamily::marriageOnDisk(family(), 1).Wife == family().config.PersonCount;
            testinput::click(w->butCancel());
        });
        script.run([this] { StartAddingPerson(family(), theMainWindow().view()); });

        EXPECT_TRUE(mothersPlace);
        EXPECT_EQ(testenv::messages().requests().size(), c.answers.size());
        EXPECT_EQ(family().config.MarriageCount, c.marriages);
        EXPECT_EQ(configOnDisk(family()).MarriageCount, c.marriages);
        EXPECT_EQ(emptyFamilyRecords(family()), QList<int>());
        EXPECT_EQ(folder.bytes(files::Marriage).left(six * MarriageRecord::kSize), marriages);
        EXPECT_EQ(folder.bytes(files::MarriageDetail).left(six * MarriageDetailRecord::kSize), details);
        EXPECT_EQ(testfamily::personOnDisk(family(), John).NumPartners, 1);
        endRoad();
    }
}

// Mary, who has no parents, gets a new father, and then the road is given
// up: in the mother's editor ("Add Parents Cancelled") or in the marriage
// editor of the two ("Add Parents"). What the user has deleted leaves no
// family record behind; a parent kept stays in the records as an unrelated
// person, the only child of a record of his or her own, and the user is told.
TEST_F(RoadAftermathTest, ParentsGivenUpLeaveNoEmptyFamilyRecordAndTellWhoStays) {
    struct Case {
        const char* name;
        Steps secondParent;  // after the father's editor
        QList<int> answers;
        QStringList titles;
        int persons;        // person records, deleted ones included
        int marriages;      // family records
        QList<int> kept;    // the new parents still in the records
        bool told = false;  // the last message tells that the father stays, unrelated
    };
    const auto cancelMother = [](testmodal::ModalScript& s) {
        secondParentKnown(s);
        s.on<PersonEditor>([](PersonEditor* w) { testinput::click(w->butCancel()); });
    };
    const auto cancelMarriage = [](testmodal::ModalScript& s) {
        s.on<MarriageEditor>([](MarriageEditor* w) { testinput::click(w->butCancel()); });
    };
    const auto motherThenCancel = [=](testmodal::ModalScript& s) {
        secondParentKnown(s);
        typeNewPerson(s, "Ma");
        cancelMarriage(s);
    };
    const auto unknownMotherThenCancel = [=](testmodal::ModalScript& s) {
        secondParentUnknown(s);
        cancelMarriage(s);
    };
    const Case cases[] = {
        {"the mother's editor, the father deleted",
         cancelMother,
         {mb::Yes},
         {"Add Parents Cancelled"},
         46,
         6,
         {}},
        {"the mother's editor, the father kept",
         cancelMother,
         {mb::No, mb::OK},
         {"Add Parents Cancelled", "Add Parents Cancelled"},
         47,
         7,
         {47},
         true},
        {"the marriage editor, both deleted",
         motherThenCancel,
         {mb::Yes, mb::Yes},
         {"Add Parents", "Add Parents"},
         48,
         6,
         {}},
        {"the marriage editor, both kept",
         motherThenCancel,
         {mb::Yes, mb::No},
         {"Add Parents", "Add Parents"},
         48,
         8,
         {47, 48}},
        {"the marriage editor after an Unknown mother, both deleted",
         unknownMotherThenCancel,
         {mb::Yes, mb::Yes},
         {"Add Parents", "Add Parents"},
         48,
         6,
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        startFrom(Mary);
        const QByteArray marriagesBefore = folder.bytes(files::Marriage);
        testenv::messages().setNextAnswers(c.answers);
        testmodal::ModalScript script;
        chooseRelation(script, RelativeRole::Father);
        typeNewPerson(script, "Pa");
        c.secondParent(script);
        script.run([this] { StartAddingPerson(family(), theMainWindow().view()); });

        QStringList titles;
        for (const MessageRequest& r : testenv::messages().requests()) titles << r.title;
        EXPECT_EQ(titles, c.titles);
        EXPECT_EQ(family().config.PersonCount, c.persons);
        EXPECT_EQ(family().config.MarriageCount, c.marriages);
        const ConfigRecord onDisk = configOnDisk(family());
        EXPECT_EQ(onDisk.PersonCount, c.persons);
        EXPECT_EQ(onDisk.MarriageCount, c.marriages);
        EXPECT_EQ(emptyFamilyRecords(family()), QList<int>());
        // No record the road gave up stays behind the count.
        EXPECT_EQ(folder.bytes(files::Marriage).size(), c.marriages * MarriageRecord::kSize);
        EXPECT_EQ(folder.bytes(files::MarriageDetail).size(), c.marriages * MarriageDetailRecord::kSize);
        // Mary's own family is as it was, without parents.
        EXPECT_EQ(folder.bytes(files::Marriage).left(6 * MarriageRecord::kSize),
                  marriagesBefore.left(6 * MarriageRecord::kSize));
        for (const int parent : c.kept) {
            const PersonRecord p = testfamily::personOnDisk(family(), parent);
            EXPECT_EQ(p.Deleted, 0);
            EXPECT_EQ(p.NumPartners, 0);
            const int own = FindParentsFamily(family(), parent);
            ASSERT_GE(own, 7);
            EXPECT_EQ(testfamily::marriageOnDisk(family(), own).NumKids, 1);
        }
        if (c.told) {
            const MessageRequest told = testenv::messages().requests().last();
            EXPECT_EQ(told.text,
                      QStringLiteral("Pa Newman") + NL +
                          QStringLiteral("has been added to the records as an 'Unrelated' person."));
            EXPECT_EQ(told.icon(), mb::Information);
            EXPECT_EQ(told.buttons(), mb::OKOnly);
        }
        endRoad();
    }
}

// The sex question's answer is written at once: whatever becomes of the
// road after it, the person keeps the sex and the family counts as changed.
TEST_F(RoadAftermathTest, TheSexAnsweredStaysWhenTheRoadIsGivenUpAfterIt) {
    struct Case {
        const char* name;
        RelativeRole relation;
        Steps giveUp;
        const char* sex;
    };
    const Case cases[] = {
        {"child, the other-parent question cancelled", RelativeRole::Child,
         [](testmodal::ModalScript& s) {
             s.on<SexQuestion>([](SexQuestion* w) { testinput::click(w->butMale()); });
             s.on<ChildOtherParentQuestion>(
                 [](ChildOtherParentQuestion* w) { testinput::click(w->butCancel()); });
         },
         "M"},
        {"partner, the editor cancelled", RelativeRole::Partner,
         [](testmodal::ModalScript& s) {
             s.on<SexQuestion>([](SexQuestion* w) { testinput::click(w->butFemale()); });
             s.on<PersonEditor>([](PersonEditor* w) { testinput::click(w->butCancel()); });
         },
         "F"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        startFrom(Carl);
        shape(Carl, [](PersonRecord& r) { r.Sex = QString(); });
        select(Carl);
        QByteArray before = testfamily::personOnDisk(family(), Carl).encode();
        const int persons = family().config.PersonCount;
        testmodal::ModalScript script;
        chooseRelation(script, c.relation);
        c.giveUp(script);
        script.run([this] { StartAddingPerson(family(), theMainWindow().view()); });

        QByteArray after = testfamily::personOnDisk(family(), Carl).encode();
        // Sex is the byte after the number, family name and given names.
        EXPECT_EQ(after.at(52), c.sex[0]);
        after[52] = before.at(52);
        EXPECT_EQ(after, before);
        EXPECT_EQ(family().config.PersonCount, persons);
        EXPECT_FALSE(family().saved);
        endRoad();
    }
}

// ---- Undo after an adding road ----------------------------------------------------

struct AddingRoad {
    const char* name;
    int selected;
    Steps windows;  // after the relationship chooser
    // Undo gives back the family before the road; otherwise the family as
    // it was when the road's last person editor opened.
    bool undoneWhole;
};

const AddingRoad kAddingRoads[] = {
    {"a sibling", John,
     [](testmodal::ModalScript& s) {
         chooseRelation(s, RelativeRole::Sibling);
         answerPlace(s, "1");
         typeNewPerson(s, "Sib");
     },
     true},
    {"an unrelated person", John,
     [](testmodal::ModalScript& s) {
         chooseRelation(s, RelativeRole::Unrelated);
         typeNewPerson(s, "Una");
         s.on<UnrelatedNotice>([](UnrelatedNotice* w) { w->close(); });
     },
     true},
    {"a further partner", John,
     [](testmodal::ModalScript& s) {
         chooseRelation(s, RelativeRole::Partner);
         answerPlace(s, "2");
         typeNewPerson(s, "Pat");
         marriageOK(s);
     },
     true},
    {"a first partner", Carl,
     [](testmodal::ModalScript& s) {
         chooseRelation(s, RelativeRole::Partner);
         typeNewPerson(s, "Pat");
         marriageOK(s);
     },
     true},
    {"a child of the shown couple", John,
     [](testmodal::ModalScript& s) {
         chooseRelation(s, RelativeRole::Child);
         answerOtherParent(s, "Y");
         answerPlace(s, "1");
         typeNewPerson(s, "Kid");
     },
     true},
    {"a child whose other parent is not known", John,
     [](testmodal::ModalScript& s) {
         chooseRelation(s, RelativeRole::Child);
         answerOtherParent(s, "NN");
         typeNewPerson(s, "Kid");
     },
     false},
    {"a child with a new other parent", Carl,
     [](testmodal::ModalScript& s) {
         chooseRelation(s, RelativeRole::Child);
         answerOtherParent(s, "Y");
         typeNewPerson(s, "Pat");
         marriageOK(s);
         typeNewPerson(s, "Kid");
     },
     false},
    {"a father, then the mother", Mary,
     [](testmodal::ModalScript& s) {
         chooseRelation(s, RelativeRole::Father);
         typeNewPerson(s, "Pa");
         secondParentKnown(s);
         typeNewPerson(s, "Ma");
         marriageOK(s);
     },
     false},
    {"a mother, the father not known", George,
     [](testmodal::ModalScript& s) {
         chooseRelation(s, RelativeRole::Mother);
         typeNewPerson(s, "Ma");
         secondParentUnknown(s);
         marriageOK(s);
     },
     true},
};

// Undo takes back the last person the editor saved, with whatever the road
// wrote after that save; what the road wrote before it (an "Unknown" other
// parent, a first parent, a new other parent) stays. Compared byte for byte:
// the five working files as the road's last person editor found them, and
// after Undo.
TEST_F(RoadAftermathTest, UndoAfterAnAddingRoadGivesBackTheFamilyBeforeItsLastSave) {
    for (const AddingRoad& road : kAddingRoads) {
        SCOPED_TRACE(road.name);
        startFrom(road.selected);
        const auto beforeRoad = workingFiles(family());
        testmodal::ModalScript script;
        road.windows(script);
        script.run([this] { StartAddingPerson(family(), theMainWindow().view()); });
        EXPECT_TRUE(testenv::messages().requests().isEmpty());
        ASSERT_FALSE(filesAtLastEditor().empty());
        const auto atLastEditor = filesAtLastEditor();
        EXPECT_EQ(atLastEditor == beforeRoad, road.undoneWhole);

        pressUndo();
        const auto undone = workingFiles(family());
        // The configuration comes back with the counts the last editor found;
        // the current person is the one selected when the road started.
        for (size_t i = 1; i < std::size(kWorkingFiles); ++i)
            EXPECT_EQ(undone[i], atLastEditor[i]) << kWorkingFiles[i]->toStdString();
        ASSERT_TRUE(atLastEditor[0] && atLastEditor[0]->size() == ConfigRecord::kSize);
        QByteArray expectedConfig = *atLastEditor[0];
        expectedConfig[kCurrentPersonAt] = char(road.selected & 0xff);
        expectedConfig[kCurrentPersonAt + 1] = char(road.selected >> 8);
        EXPECT_EQ(undone[0], expectedConfig);
        EXPECT_EQ(family().config.PersonCount, configOnDisk(family()).PersonCount);
        EXPECT_EQ(family().config.MarriageCount, configOnDisk(family()).MarriageCount);
        endRoad();
    }
}

// A road that adds a person or a marriage record raises the count in
// memory, and the configuration file says the same once the road is over.
// Saving takes the counts from memory: the family saved and opened again
// holds every person and marriage the road left.
TEST_F(RoadAftermathTest, EveryRoadLeavesItsCountsInTheFileAndInTheSavedFamily) {
    const auto expectCountsKept = [this](bool fileInStep) {
        const ConfigRecord onDisk = configOnDisk(family());
        if (fileInStep) {
            EXPECT_EQ(onDisk.PersonCount, family().config.PersonCount);
            EXPECT_EQ(onDisk.MarriageCount, family().config.MarriageCount);
        }
        const ConfigRecord inMemory = family().config;
        const auto table = family().marriages;
        const QString file = folder.path() + QStringLiteral("counted.tvk");
        ASSERT_TRUE(SaveFamilyFile(family(), file));
        family().config = ConfigRecord();
        family().marriages.fill(MarriageRecord());
        ASSERT_TRUE(LoadFamilyFile(family(), file));
        EXPECT_EQ(family().config.PersonCount, inMemory.PersonCount);
        EXPECT_EQ(family().config.MarriageCount, inMemory.MarriageCount);
        EXPECT_EQ(configOnDisk(family()).MarriageCount, inMemory.MarriageCount);
        for (int m = 1; m <= inMemory.MarriageCount; ++m) EXPECT_TRUE(family().marriages[m] == table[m]) << m;
        QFile::remove(file);
    };
    for (const AddingRoad& road : kAddingRoads) {
        SCOPED_TRACE(road.name);
        startFrom(road.selected);
        testmodal::ModalScript script;
        road.windows(script);
        script.run([this] { StartAddingPerson(family(), theMainWindow().view()); });
        expectCountsKept(true);
        endRoad();
    }
    struct ConnectingRoad {
        const char* name;
        int selected;
        std::function<void()> prepare;
        Steps windows;
        // A partnership made by the marriage editor alone raises the count
        // in memory; the file's count follows at the next write of the
        // configuration, and nothing reads the file before that.
        bool fileInStep = true;
    };
    const auto femaleFiller8 = [] { shape(Filler8, [](PersonRecord& r) { r.Sex = QStringLiteral("F"); }); };
    const ConnectingRoad connecting[] = {
        {"a partner of a person without partners", Carl, femaleFiller8,
         [](testmodal::ModalScript& s) {
             chooseRelation(s, RelativeRole::Partner);
             findByNumber(s, Filler8);
             marriageOK(s);
         },
         false},
        {"a further partner", John, femaleFiller8,
         [](testmodal::ModalScript& s) {
             chooseRelation(s, RelativeRole::Partner);
             findByNumber(s, Filler8);
             answerPlace(s, "2");
             marriageOK(s);
         }},
        {"a child of the shown couple",
         John,
         {},
         [](testmodal::ModalScript& s) {
             chooseRelation(s, RelativeRole::Child);
             findByNumber(s, Filler8);
             answerOtherParent(s, "Y");
             answerPlace(s, "1");
         }},
        {"a father, the mother not known",
         Mary,
         {},
         [](testmodal::ModalScript& s) {
             chooseRelation(s, RelativeRole::Father);
             findByNumber(s, Filler8);
             s.on<ParentPartnerQuestion>([](ParentPartnerQuestion* w) {
                 w->setNoticeWait([](int) {});
                 testinput::click(w->butNo());
             });
         }},
        {"a sibling",
         John,
         {},
         [](testmodal::ModalScript& s) {
             chooseRelation(s, RelativeRole::Sibling);
             findByNumber(s, Filler8);
             answerPlace(s, "1");
         }},
    };
    for (const ConnectingRoad& road : connecting) {
        SCOPED_TRACE(road.name);
        startFrom(road.selected);
        if (road.prepare) road.prepare();
        select(road.selected);
        testenv::messages().setNextAnswers({mb::Yes});
        testmodal::ModalScript script;
        road.windows(script);
        script.run([this] { StartConnectingPerson(family(), theMainWindow().view()); });
        expectCountsKept(road.fileInStep);
        endRoad();
    }
}

// ---- The person limit -------------------------------------------------------------

// A chosen parent whose other parent will be a new person (typed, or
// "Unknown") with a family record of his or her own: at the person limit, or
// with the marriage table full, the road is refused before anything is
// written, so the chosen parent does not stay behind as a half-made
// connection.
TEST_F(RoadAftermathTest, AConnectedParentRefusedAtALimitChangesNothing) {
    struct Case {
        const char* name;
        const char* answer;
        bool persons;  // the person limit; else the marriage table is full
    };
    const Case cases[] = {
        {"the mother to be entered, at the person limit", "Y", true},
        {"the mother not known, at the person limit", "N", true},
        {"the mother to be entered, the marriage table full", "Y", false},
        {"the mother not known, the marriage table full", "N", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        startFrom(Mary);
        if (c.persons)
            family().config.PersonCount = limits::MaxPersons;
        else
            family().config.MarriageCount = limits::MaxMarriages;
        ASSERT_TRUE(WriteConfig(family()));
        const MessageRequest refusal =
            c.persons ? MessageRequest{Msg[msg::MaximumPeopleReached], mb::OKOnly | mb::Critical, "Problem"}
                      : MaximumMarriagesMessage();
        const auto before = workingFiles(family());
        const auto table = family().marriages;
        testenv::messages().setNextAnswers({mb::Yes, mb::OK});
        testmodal::ModalScript script;
        chooseRelation(script, RelativeRole::Father);
        findByNumber(script, Filler8);
        const char* answer = c.answer;
        script.on<ParentPartnerQuestion>([answer](ParentPartnerQuestion* w) {
            w->setNoticeWait([](int) {});
            testinput::click(*answer == 'Y' ? w->butYes() : w->butNo());
        });
        script.run([this] { StartConnectingPerson(family(), theMainWindow().view()); });

        const QList<MessageRequest>& asked = testenv::messages().requests();
        EXPECT_EQ(asked.size(), 2);
        if (asked.size() >= 2) {
            EXPECT_EQ(asked[1].text, refusal.text);
            EXPECT_EQ(asked[1].title, refusal.title);
        }
        const auto after = workingFiles(family());
        for (size_t i = 0; i < std::size(kWorkingFiles); ++i)
            EXPECT_EQ(after[i], before[i]) << kWorkingFiles[i]->toStdString();
        EXPECT_TRUE(family().marriages == table);
        EXPECT_EQ(family().config.PersonCount, c.persons ? limits::MaxPersons : 46);
        EXPECT_EQ(GetFather(family(), Mary), 0);
        endRoad();
    }
}

// The Add command refuses at the person limit; a road that enters a second
// new person (the child after a new other parent, the second of two new
// parents) is refused there too before that person's editor opens, so that
// no person is written past the limit. What the road wrote before stays.
TEST_F(RoadAftermathTest, AnAddingRoadRefusesItsSecondNewPersonAtThePersonLimit) {
    struct Case {
        const char* name;
        int selected;
        Steps windows;  // up to the refusal
    };
    const Case cases[] = {
        {"a child after a new other parent", Carl,
         [](testmodal::ModalScript& s) {
             chooseRelation(s, RelativeRole::Child);
             answerOtherParent(s, "Y");
             typeNewPerson(s, "Pat");
             marriageOK(s);
         }},
        {"the mother after a new father", Mary,
         [](testmodal::ModalScript& s) {
             chooseRelation(s, RelativeRole::Father);
             typeNewPerson(s, "Pa");
             secondParentKnown(s);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        startFrom(c.selected);
        family().config.PersonCount = limits::MaxPersons - 1;
        ASSERT_TRUE(WriteConfig(family()));
        testenv::messages().setNextAnswers({mb::OK});
        testmodal::ModalScript script;
        c.windows(script);
        script.run([this] { StartAddingPerson(family(), theMainWindow().view()); });

        const QList<MessageRequest>& asked = testenv::messages().requests();
        EXPECT_EQ(asked.size(), 1);
        if (!asked.isEmpty()) {
            EXPECT_EQ(asked[0].text, Msg[msg::MaximumPeopleReached]);
            EXPECT_EQ(asked[0].title, "Problem");
        }
        EXPECT_EQ(family().config.PersonCount, limits::MaxPersons);
        EXPECT_EQ(configOnDisk(family()).PersonCount, limits::MaxPersons);
        EXPECT_EQ(QFile(family().folder + files::Person).size(),
                  qint64(limits::MaxPersons) * PersonRecord::kSize);
        EXPECT_EQ(loadedPersonEditor(), nullptr);
        endRoad();
    }
}

// The person editor of an adding road waits for the user's typing with the
// normal pointer, as the editor of an existing person does: the windows of
// the road before it set the hourglass.
TEST_F(RoadTest, ThePersonEditorOfAnAddingRoadWaitsWithTheNormalPointer) {
    select(John);
    std::optional<Qt::CursorShape> pointer;
    testmodal::ModalScript script;
    chooseRelation(script, RelativeRole::Unrelated);
    script.on<PersonEditor>([&pointer](PersonEditor* w) {
        const QCursor* cursor = QApplication::overrideCursor();
        pointer = cursor ? cursor->shape() : Qt::ArrowCursor;
        testinput::click(w->butCancel());
    });
    script.run([] { StartAddingPerson(theMainWindow().family(), theMainWindow().view()); });
    ASSERT_TRUE(pointer.has_value());
    EXPECT_NE(*pointer, Qt::WaitCursor);
}

}  // namespace
}  // namespace roadaftermath
}  // namespace editortest
