// A person or notes record that cannot be read is never written back blank:
// each road that reads a person (or his or her notes) before it writes stops
// on the failed read before its first write, its guard tells the user once
// which file and record could not be read and why, and the family is as
// before. The person editor does not open on a person it cannot read.

#include <algorithm>
#include <cctype>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QTest>

#include "database/connectrecords.h"
#include "database/familyfile.h"
#include "database/familyfileio.h"
#include "database/messages.h"
#include "database/names.h"
#include "database/notes.h"
#include "database/personlist.h"
#include "database/recordfile.h"
#include "database/recordhelpers.h"
#include "database/relationshipchanges.h"
#include "database/roadrecords.h"
#include "database/undo.h"
#include "database/vars.h"
#include "editing/editing.h"
#include "editing/findpersondialog.h"
#include "editing/personeditor.h"
#include "editing/personpicker.h"
#include "editing/relativechooser.h"
#include "editing/sexquestion.h"
#include "editorfixture.h"
#include "mainwindow/commandbar.h"
#include "mainwindow/deleteperson.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/navigation.h"
#include "platform/core/messagebox.h"
#include "relations/relationshipchooser.h"
#include "support/failingwriter.h"
#include "support/family.h"
#include "support/testenv.h"
#include "support/userinput.h"
#include "windowhelpers/roadreport.h"

namespace editortest {
namespace personread {
namespace {

// Persons of the family the roads use (see EditorTest); the fillers 9 and 10
// are shaped into a couple where a row needs one.
enum : int { John = 1, Mary = 2, Wife = 9, Husband = 10, Harold = 42, Amy = 44, Carl = 46 };

const QString kShownReadError = QStringLiteral("Save Error in ReadPersonNew(Pernumm%)");

// Husband and Wife as marriage 7, each counting the partnership.
void marryFillers(OpenFamily& family) {
    MarriageRecord r;
    r.MarNum = 7;
    r.Husband = Husband;
    r.Wife = Wife;
    family.marriages[7] = r;
    family.config.MarriageCount = 7;
    ASSERT_TRUE(recordfile::writeOne(family.folder + files::Marriage, 7, r.encode()));
    ASSERT_TRUE(
        recordfile::writeOne(family.folder + files::MarriageDetail, 7, MarriageDetailRecord().encode()));
    ASSERT_TRUE(WriteConfig(family));
    EditorTest::shape(Wife, [](PersonRecord& p) {
        p.Sex = QStringLiteral("F");
        p.NumPartners = 1;
    });
    EditorTest::shape(Husband, [](PersonRecord& p) { p.NumPartners = 1; });
}

// John's notes, a chain of two pieces; returns its first record.
qint32 giveJohnNotes(OpenFamily& family) {
    qint32 first = -1;
    EXPECT_TRUE(WriteNotes(John, QStringLiteral("Served in the navy 1940-1945, then taught in Leeds."),
                           family.folder + files::Notes, first));
    EditorTest::shape(John, [first](PersonRecord& p) { p.FirstNote = first; });
    return first;
}

void runAsRoad(OpenFamily& family, const std::function<RecordChange()>& change) {
    // The guard shows the failure.
    static_cast<void>(RunRoad(family, change));
}

// Where the read fails: one record of a working file, from the start of the
// road or from the moment a window of the road shows (the reads before it,
// of a person only shown, would otherwise fail first).
struct FailingRead {
    const QString* file;
    int record;
};

struct PersonRoad {
    const char* name;
    std::function<void(OpenFamily&)> shape;  // before the road; may give the failing record
    int selected;
    FailingRead read;
    bool armedLater;     // the read fails from the road's window on
    QList<int> answers;  // every box but the failure's, in order
    std::function<void(testmodal::ModalScript&, const std::function<void()>& arm)> windows;
    std::function<void(OpenFamily&)> start;
};

int g_notesRecord = 0;

// The editor opened on the selected person; with the read failing from
// there, press moves it, and it must stay on the person it shows (number
// and given names), its Cancel then writing nothing.
std::function<void(testmodal::ModalScript&, const std::function<void()>&)> editorButton(
    QPushButton* (PersonEditor::*button)() const, int stays,
    const std::function<void(testmodal::ModalScript&)>& then = {}) {
    return [button, stays, then](testmodal::ModalScript& script, const std::function<void()>& arm) {
        script.on<PersonEditor>([arm, button, stays](PersonEditor* w) {
            arm();
            testinput::click((w->*button)());
            EXPECT_EQ(w->person().PerNum, stays);
            EXPECT_EQ(theMainWindow().family().selected.PerNum, stays);
            EXPECT_EQ(w->boxText(PersonField::GivenNames),
                      Trim(testfamily::personOnDisk(theMainWindow().family(), stays).GivenNames));
            testinput::click(w->butCancel());
        });
        if (then) then(script);
    };
}

// The connecting road in role with the person numbered chosen typed into
// the finder, the read failing from there.
std::function<void(testmodal::ModalScript&, const std::function<void()>&)> connecting(RelativeRole role,
                                                                                      int chosen) {
    return [role, chosen](testmodal::ModalScript& script, const std::function<void()>& arm) {
        script.on<RelationshipChooser>(
            [role](RelationshipChooser* w) { testinput::click(w->relationButton(role)); });
        script.on<FindPersonDialog>([arm, chosen](FindPersonDialog* w) {
            w->familyBox()->setText(QString::number(chosen));
            arm();
            testinput::click(w->butOK());
        });
    };
}

const PersonRoad kRoads[] = {
    {"the person editor on a person it cannot read",
     {},
     John,
     {&files::Person, John},
     false,
     {},
     [](testmodal::ModalScript& script, const std::function<void()>&) {
         script.allowUnanswered();
         script.on<PersonEditor>([](PersonEditor* w) {
             ADD_FAILURE() << "the editor opened on a person it could not read";
             testinput::click(w->butCancel());
         });
     },
     [](OpenFamily&) { EditSelectedPerson(theMainWindow()); }},
    {"the person editor on notes it cannot read",
     [](OpenFamily& family) { g_notesRecord = giveJohnNotes(family); },
     John,
     {&files::Notes, 0},
     false,
     {},
     [](testmodal::ModalScript& script, const std::function<void()>&) {
         script.allowUnanswered();
         script.on<PersonEditor>([](PersonEditor* w) {
             ADD_FAILURE() << "the editor opened on notes it could not read";
             testinput::click(w->butCancel());
         });
     },
     [](OpenFamily&) { EditSelectedPerson(theMainWindow()); }},
    {"the sex question of adding a child",
     [](OpenFamily&) { EditorTest::shape(John, [](PersonRecord& p) { p.Sex = QString(); }); },
     John,
     {&files::Person, John},
     true,
     {},
     [](testmodal::ModalScript& script, const std::function<void()>& arm) {
         script.on<RelationshipChooser>(
             [](RelationshipChooser* w) { testinput::click(w->relationButton(RelativeRole::Child)); });
         script.on<SexQuestion>([arm](SexQuestion* w) {
             arm();
             testinput::click(w->butMale());
         });
     },
     [](OpenFamily& family) { StartAddingPerson(family, theMainWindow().view()); }},
    {"deleting a person",
     {},
     Carl,
     {&files::Person, Carl},
     false,
     {},
     {},
     [](OpenFamily& family) { DeleteSelectedPerson(family); }},
    {"taking back a partner added in the road",
     marryFillers,
     Husband,
     {&files::Person, Wife},
     false,
     {},
     {},
     [](OpenFamily& family) {
         runAsRoad(family, [&family] {
             AddedPartner added;
             added.person = Wife;
             return DisconnectAddedPartner(family, added, 6);
         });
     }},
    {"retiring an Unknown partner",
     [](OpenFamily& family) {
         marryFillers(family);
         EditorTest::shape(Husband, [](PersonRecord& r) { r.FamName = Msg[msg::UnknownFamilyName]; });
     },
     John,
     {&files::Person, Husband},
     false,
     {},
     {},
     [](OpenFamily& family) {
         runAsRoad(family, [&family] { return RetireUnknownPerson(family, Husband); });
     }},
    {"looking up the Unknown partner of a connected partner",
     [](OpenFamily& family) {
         marryFillers(family);
         EditorTest::shape(Husband, [](PersonRecord& r) { r.FamName = Msg[msg::UnknownFamilyName]; });
     },
     John,
     {&files::Person, Husband},
     true,
     {mb::Yes},
     [](testmodal::ModalScript& script, const std::function<void()>& arm) {
         script.on<RelationshipChooser>(
             [](RelationshipChooser* w) { testinput::click(w->relationButton(RelativeRole::Partner)); });
         script.on<FindPersonDialog>([arm](FindPersonDialog* w) {
             w->familyBox()->setText(QString::number(Wife));
             arm();
             testinput::click(w->butOK());
         });
     },
     [](OpenFamily& family) { StartConnectingPerson(family, theMainWindow().view()); }},
    {"the editor's Forward button",
     {},
     John,
     {&files::Person, Mary},
     true,
     {},
     editorButton(&PersonEditor::butForward, John),
     [](OpenFamily&) { EditSelectedPerson(theMainWindow()); }},
    {"the editor's Back button",
     {},
     John,
     {&files::Person, Carl},
     true,
     {},
     editorButton(&PersonEditor::butBack, John),
     [](OpenFamily&) { EditSelectedPerson(theMainWindow()); }},
    {"the editor's Partners button",
     {},
     John,
     {&files::Person, Mary},
     true,
     {},
     editorButton(&PersonEditor::butPartners, John),
     [](OpenFamily&) { EditSelectedPerson(theMainWindow()); }},
    {"the editor's Siblings button",
     {},
     Harold,
     {&files::Person, Carl},
     true,
     {},
     editorButton(&PersonEditor::butSiblings, Harold),
     [](OpenFamily&) { EditSelectedPerson(theMainWindow()); }},
    {"the editor's Children button",
     {},
     Harold,
     {&files::Person, Amy},
     true,
     {},
     editorButton(&PersonEditor::butChildren, Harold,
                  [](testmodal::ModalScript& script) {
                      script.on<RelativeChooser>([](RelativeChooser* c) {
                          testinput::clickLine(c->relativeList(), 0);
                          testinput::click(c->butSelect());
                      });
                  }),
     [](OpenFamily&) { EditSelectedPerson(theMainWindow()); }},
    {"the picker's choice",
     {},
     John,
     {&files::Person, Carl},
     true,
     {},
     [](testmodal::ModalScript& script, const std::function<void()>& arm) {
         script.on<PersonPicker>([arm](PersonPicker* w) {
             int line = 0;
             while (line < w->personList()->count() &&
                    PersonNumberOfLine(w->personList()->lineText(line)) != Carl)
                 ++line;
             testinput::chooseLineByKeys(w->personList(), line);
             arm();
             testinput::click(w->butSelect());
             EXPECT_TRUE(w->isVisible());
             EXPECT_EQ(theMainWindow().family().selected.PerNum, John);
             testinput::click(w->butCancel());
         });
     },
     [](OpenFamily& family) { ChoosePersonFromList(family); }},
    {"the position list of adding a partner",
     {},
     John,
     {&files::Person, Mary},
     true,
     {},
     [](testmodal::ModalScript& script, const std::function<void()>& arm) {
         script.on<RelationshipChooser>([arm](RelationshipChooser* w) {
             arm();
             testinput::click(w->relationButton(RelativeRole::Partner));
         });
     },
     [](OpenFamily& family) { StartAddingPerson(family, theMainWindow().view()); }},
    {"raising a partner count",
     marryFillers,
     John,
     {&files::Person, Wife},
     false,
     {},
     {},
     [](OpenFamily& family) { runAsRoad(family, [&family] { return RaisePartnerCount(family, Wife); }); }},
    {"connecting a chosen partner",
     marryFillers,
     Husband,
     {&files::Person, Wife},
     true,
     {},
     connecting(RelativeRole::Partner, Wife),
     [](OpenFamily& family) { StartConnectingPerson(family, theMainWindow().view()); }},
    {"connecting a chosen sibling",
     {},
     John,
     {&files::Person, Wife},
     true,
     {},
     connecting(RelativeRole::Sibling, Wife),
     [](OpenFamily& family) { StartConnectingPerson(family, theMainWindow().view()); }},
    {"connecting a chosen child",
     {},
     John,
     {&files::Person, Wife},
     true,
     {},
     connecting(RelativeRole::Child, Wife),
     [](OpenFamily& family) { StartConnectingPerson(family, theMainWindow().view()); }},
    {"connecting a chosen parent",
     {},
     Husband,
     {&files::Person, Wife},
     true,
     {},
     connecting(RelativeRole::Mother, Wife),
     [](OpenFamily& family) { StartConnectingPerson(family, theMainWindow().view()); }},
    {"rewriting notes at a later piece",
     [](OpenFamily& family) { g_notesRecord = giveJohnNotes(family) + 1; },
     John,
     {&files::Notes, 0},
     false,
     {},
     {},
     [](OpenFamily& family) {
         runAsRoad(family, [&family] {
             qint32 first = g_notesRecord - 1;
             return RewriteNotes(family, John, QStringLiteral("Typed over the notes that could not be read."),
                                 first);
         });
     }},
    {"rewriting notes",
     [](OpenFamily& family) { g_notesRecord = giveJohnNotes(family); },
     John,
     {&files::Notes, 0},
     false,
     {},
     {},
     [](OpenFamily& family) {
         runAsRoad(family, [&family] {
             qint32 first = g_notesRecord;
             return RewriteNotes(family, John, QStringLiteral("Typed over the notes that could not be read."),
                                 first);
         });
     }},
};

// The one box of the failed road: the file, the record and the reason.
void expectFailureTold(const OpenFamily& family, const QString& file, int record, const QString& reason) {
    const QList<MessageRequest>& asked = testenv::messages().requests();
    const QString start = QStringLiteral("The family data could not be read from \"") + file +
                          QStringLiteral("\" in the folder \"") + family.folder +
                          QStringLiteral("\" (reading record ") + QString::number(record) +
                          QStringLiteral(": ") + reason + QStringLiteral(")");
    const auto told = std::count_if(asked.begin(), asked.end(),
                                    [&](const MessageRequest& r) { return r.text.startsWith(start); });
    EXPECT_EQ(told, 1) << start.toStdString();
    for (const MessageRequest& r : asked) {
        if (r.text.startsWith(start)) {
            EXPECT_TRUE(r.text.endsWith(QStringLiteral("Nothing has been changed.")));
        }
    }
    // A window that only shows the person, as a later click redraws it or a
    // list the road opened lists it, may say so, once.
    EXPECT_LE(std::count_if(asked.begin(), asked.end(),
                            [](const MessageRequest& r) { return r.text.startsWith(kShownReadError); }),
              1);
}

class PersonReadFailureTest : public RoadTest, public ::testing::WithParamInterface<int> {};

TEST_P(PersonReadFailureTest, ARoadThatCannotReadThePersonItWritesBackWritesNothingAndSaysWhy) {
    const PersonRoad& road = kRoads[GetParam()];
    OpenFamily& family = theMainWindow().family();
    if (road.shape) road.shape(family);
    select(road.selected);
    ASSERT_TRUE(SaveUndoPoint(family, QStringLiteral("Undo an earlier change")));
    family.saved = true;
    const KeptFamily before = KeptFamily::now(family);
    const int record = road.read.file == &files::Notes ? g_notesRecord : road.read.record;

    testenv::messages().clear();
    // The answers the road's own boxes need; every other box is an OK box.
    QList<int> answers = road.answers;
    for (int k = 0; k < 4; ++k) answers.append(mb::OK);
    testenv::messages().setNextAnswers(answers);
    std::optional<testfiles::FailingWriter> disk;
    const auto arm = [&disk, &road, record] {
        disk.emplace();
        disk->failRead(*road.read.file, record);
    };
    if (!road.armedLater) arm();
    {
        testmodal::ModalScript script;
        if (road.windows) road.windows(script, arm);
        script.run([&road, &family] { road.start(family); });
    }
    ASSERT_TRUE(disk.has_value());
    EXPECT_GE(disk->readsFailed(), 1);
    const QString reason = testfiles::FailingWriter::brokenReason();
    disk.reset();
    testenv::messages().setNextAnswers({});

    expectFailureTold(family, *road.read.file, record, reason);
    KeptFamily::now(family).expectSame(before);
    EXPECT_TRUE(family.saved);
}

INSTANTIATE_TEST_SUITE_P(Roads, PersonReadFailureTest, ::testing::Range(0, int(std::size(kRoads))),
                         [](const ::testing::TestParamInfo<int>& info) {
                             std::string name;
                             for (const char c : std::string(kRoads[info.param].name))
                                 if (std::isalnum(static_cast<unsigned char>(c))) name += c;
                             return name;
                         });

// A person file shorter than the family's count holds no record for its last
// persons: a writer takes that for a failed read, never for a blank person.
TEST_F(RoadTest, ARecordPastTheEndOfAShortPersonFileIsAFailedReadForAWriter) {
    OpenFamily& family = theMainWindow().family();
    const KeptFamily before = [&] {
        QFile file(family.folder + files::Person);
        EXPECT_TRUE(file.resize(qint64(Carl - 1) * PersonRecord::kSize));
        return KeptFamily::now(family);
    }();
    testenv::messages().clear();
    testenv::messages().setNextAnswers({mb::OK});
    runAsRoad(family, [&family] { return MarkPersonDeleted(family, Carl); });
    expectFailureTold(family, files::Person, Carl, QStringLiteral("the file ends before this record"));
    KeptFamily::now(family).expectSame(before);
    EXPECT_EQ(family.deletedCount, 0);
}

// The person editor as the user opens it, on a person whose record fails to
// read: it does not open, and the family saved afterwards is the family as
// it was.
TEST_F(RoadTest, TheEditorDoesNotOpenOnAnUnreadablePersonAndSaveWritesTheFamilyAsItWas) {
    OpenFamily& family = theMainWindow().family();
    select(John);
    const QString path = family.folder + QStringLiteral("../family-before.tvk");
    ASSERT_TRUE(SaveFamilyFile(family, path));
    const PersonRecord john = testfamily::personOnDisk(family, John);

    testenv::messages().clear();
    testenv::messages().setNextAnswers({mb::OK, mb::OK});
    {
        testfiles::FailingWriter disk;
        disk.failRead(files::Person, John);
        testmodal::ModalScript script;
        script.allowUnanswered();
        script.on<PersonEditor>([](PersonEditor* w) {
            ADD_FAILURE() << "the editor opened on a person it could not read";
            EditorTest::type(w, PersonField::Occupation, QStringLiteral("Pilot"));
            testinput::click(w->butOK());
        });
        script.run([] {
            // Stamped as the keyboard stamps it: the main window acts on a
            // key once, and tells a key delivered again by its time stamp.
            QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
            press.setTimestamp(1);
            QSpontaneKeyEvent::setSpontaneous(&press);
            QApplication::sendEvent(&theMainWindow(), &press);
        });
        EXPECT_GE(disk.readsFailed(), 1);
    }
    testenv::messages().setNextAnswers({});
    expectFailureTold(family, files::Person, John, testfiles::FailingWriter::brokenReason());
    EXPECT_EQ(testfamily::personOnDisk(family, John), john);

    const QString after = family.folder + QStringLiteral("../family-after.tvk");
    ASSERT_TRUE(SaveFamilyFile(family, after));
    const auto decoded = [](const QString& file) {
        QFile in(file);
        EXPECT_TRUE(in.open(QIODevice::ReadOnly));
        familyfile::StoredFamily f;
        EXPECT_EQ(familyfile::decode(in.readAll(), f), familyfile::ReadStatus::Ok);
        return f;
    };
    const familyfile::StoredFamily original = decoded(path);
    const familyfile::StoredFamily saved = decoded(after);
    EXPECT_EQ(saved.persons, original.persons);
    EXPECT_EQ(saved.marriages, original.marriages);
    EXPECT_EQ(saved.details, original.details);
    EXPECT_EQ(saved.notes, original.notes);
}

// One command of the user, one box: with a person record unreadable, each
// command below tells the failure once, in the stop's words (the file, the
// record and the reason), asks no question naming the person it could not
// read, opens none of its windows past the read, and writes nothing.
struct Command {
    const char* name;
    std::function<void(OpenFamily&)> shape;
    int selected;
    int unreadable;
    std::function<void(testmodal::ModalScript&)> windows;
    std::function<void()> act;  // the one key or click of the user
};

// A key pressed at the main window as the keyboard sends it, stamped anew.
void pressAtMainWindow(Qt::Key key, const QString& text) {
    static ulong stamp = 1000;
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    press.setTimestamp(++stamp);
    QSpontaneKeyEvent::setSpontaneous(&press);
    QApplication::sendEvent(&theMainWindow(), &press);
}

void clickCommand(CommandButton b) {
    testinput::click(theMainWindow().commandButton(b));
}

const auto chooseRole = [](RelativeRole role) {
    return [role](testmodal::ModalScript& script) {
        script.on<RelationshipChooser>(
            [role](RelationshipChooser* w) { testinput::click(w->relationButton(role)); });
    };
};

const Command kCommands[] = {
    {"Enter",
     {},
     John,
     John,
     [](testmodal::ModalScript& script) {
         script.allowUnanswered();
         script.on<PersonEditor>([](PersonEditor* w) {
             ADD_FAILURE() << "the editor opened";
             testinput::click(w->butCancel());
         });
     },
     [] { pressAtMainWindow(Qt::Key_Return, QStringLiteral("\r")); }},
    {"Add child", {}, Harold, Harold, {}, [] { clickCommand(cmdAddPerson); }},
    {"the sex question",
     [](OpenFamily&) { EditorTest::shape(John, [](PersonRecord& p) { p.Sex = QString(); }); },
     John,
     John,
     {},
     [] { clickCommand(cmdAddPerson); }},
    // Delete as its key or button starts it (Carl, a brother, has no button).
    {"Delete", {}, Carl, Carl, {}, [] { DeleteSelectedPerson(theMainWindow().family()); }},
    {"Connect",
     {},
     John,
     Wife,
     [](testmodal::ModalScript& script) {
         chooseRole(RelativeRole::Child)(script);
         script.on<FindPersonDialog>([](FindPersonDialog* w) {
             w->familyBox()->setText(QString::number(Wife));
             testinput::click(w->butOK());
         });
     },
     [] { clickCommand(cmdConnect); }},
};

class CommandBoxesTest : public RoadTest, public ::testing::WithParamInterface<int> {};

TEST_P(CommandBoxesTest, OneCommandTellsAnUnreadablePersonOnce) {
    const Command& command = kCommands[GetParam()];
    OpenFamily& family = theMainWindow().family();
    if (command.shape) command.shape(family);
    select(command.selected);
    family.saved = true;
    const KeptFamily before = KeptFamily::now(family);
    testenv::messages().clear();
    testenv::messages().setNextAnswers({mb::OK});
    {
        testfiles::FailingWriter disk;
        disk.failRead(files::Person, command.unreadable);
        testmodal::ModalScript script;
        if (command.windows) command.windows(script);
        script.run(command.act);
        EXPECT_GE(disk.readsFailed(), 1);
    }
    const QList<MessageRequest> asked = testenv::messages().requests();
    testenv::messages().setNextAnswers({});
    QStringList texts;
    for (const MessageRequest& r : asked) texts.append(r.text);
    ASSERT_EQ(asked.size(), 1) << texts.join(QStringLiteral("\n----\n")).toStdString();
    EXPECT_TRUE(asked[0].text.startsWith(QStringLiteral("The family data could not be read from \"") +
                                         files::Person + QStringLiteral("\" in the folder \"") +
                                         family.folder + QStringLiteral("\" (reading record ") +
                                         QString::number(command.unreadable) + QStringLiteral(": ")))
        << asked[0].text.toStdString();
    KeptFamily::now(family).expectSame(before);
    EXPECT_TRUE(family.saved);
}

INSTANTIATE_TEST_SUITE_P(Commands, CommandBoxesTest, ::testing::Range(0, int(std::size(kCommands))),
                         [](const ::testing::TestParamInfo<int>& info) {
                             std::string name;
                             for (const char c : std::string(kCommands[info.param].name))
                                 if (std::isalnum(static_cast<unsigned char>(c))) name += c;
                             return name;
                         });

// Two commands, each telling its own failure: a click whose box was shown,
// then a key, whatever event filter acts on the key first.
TEST_F(RoadTest, AKeyAfterAClickWhoseBoxWasShownTellsItsOwnFailure) {
    OpenFamily& family = theMainWindow().family();
    select(Carl);
    testenv::messages().clear();
    testenv::messages().setNextAnswers({mb::OK, mb::OK});
    {
        testfiles::FailingWriter disk;
        disk.failRead(files::Person, Carl);
        testmodal::ModalScript script;
        script.allowUnanswered();
        script.on<PersonEditor>([](PersonEditor* w) {
            ADD_FAILURE() << "the editor opened";
            testinput::click(w->butCancel());
        });
        script.run([] {
            clickCommand(cmdAddPerson);
            pressAtMainWindow(Qt::Key_Return, QStringLiteral("\r"));
        });
    }
    testenv::messages().setNextAnswers({});
    const QList<MessageRequest>& asked = testenv::messages().requests();
    QStringList texts;
    for (const MessageRequest& r : asked) texts.append(r.text);
    ASSERT_EQ(asked.size(), 2) << texts.join(QStringLiteral("\n----\n")).toStdString();
    for (const MessageRequest& r : asked)
        EXPECT_TRUE(r.text.contains(QStringLiteral("(reading record ") + QString::number(Carl)))
            << r.text.toStdString();
    EXPECT_EQ(family.selected.PerNum, Carl);
}

}  // namespace
}  // namespace personread
}  // namespace editortest
