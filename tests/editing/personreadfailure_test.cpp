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
#include <QPushButton>
#include <QTest>

#include "database/connectrecords.h"
#include "database/familyfile.h"
#include "database/familyfileio.h"
#include "database/hooks.h"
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
#include "mainwindow/filemenu.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/mainwindow_lifecycle.h"
#include "mainwindow/navigation.h"
#include "mainwindow/popuplists.h"
#include "platform/core/dialogservice.h"
#include "platform/core/messagebox.h"
#include "platform/gui/listcontrol.h"
#include "platform/gui/panel.h"
#include "platform/print/pagedocument.h"
#include "print/printpreviewwindow.h"
#include "print/reportchooser.h"
#include "relations/childotherparentquestion.h"
#include "relations/orphanfinder.h"
#include "relations/rearrangedialog.h"
#include "relations/relations.h"
#include "relations/relationshipchooser.h"
#include "support/failingwriter.h"
#include "support/family.h"
#include "support/testenv.h"
#include "support/userinput.h"
#include "support/waiting.h"
#include "windowhelpers/roadreport.h"

namespace editortest {
namespace personread {
namespace {

// Persons of the family the roads use (see EditorTest); the fillers 9 and 10
// are shaped into a couple where a row needs one.
enum : int {
    John = 1,
    Mary = 2,
    Robert = 3,
    Ann = 4,
    Peter = 7,
    Wife = 9,
    Husband = 10,
    Harold = 42,
    Amy = 44,
    Ben = 45,
    Carl = 46
};

const QString kShownReadError = QStringLiteral("Save Error in ReadPersonNew(Pernumm%)");

// r as marriage 7, after the family's last, without date or place.
void addSeventhMarriage(OpenFamily& family, MarriageRecord r) {
    r.MarNum = 7;
    family.marriages[7] = r;
    family.config.MarriageCount = 7;
    ASSERT_TRUE(recordfile::writeOne(family.folder + files::Marriage, 7, r.encode()));
    ASSERT_TRUE(
        recordfile::writeOne(family.folder + files::MarriageDetail, 7, MarriageDetailRecord().encode()));
    ASSERT_TRUE(WriteConfig(family));
}

// Husband and Wife as marriage 7, each counting the partnership.
void marryFillers(OpenFamily& family) {
    MarriageRecord r;
    r.Husband = Husband;
    r.Wife = Wife;
    addSeventhMarriage(family, r);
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

// A row's name as a test's: its letters and digits.
std::string testName(const char* row) {
    std::string name;
    for (const char c : std::string(row))
        if (std::isalnum(static_cast<unsigned char>(c))) name += c;
    return name;
}

// The editor opened on the selected person; with the read failing from
// there (or from the window the button opens, chosen, when there is one),
// press moves it, and it must stay on the person it shows (number and given
// names), its Cancel then writing nothing.
std::function<void(testmodal::ModalScript&, const std::function<void()>&)> editorButton(
    QPushButton* (PersonEditor::*button)() const, int stays,
    const std::function<void(testmodal::ModalScript&, const std::function<void()>& arm)>& chosen = {}) {
    return [button, stays, chosen](testmodal::ModalScript& script, const std::function<void()>& arm) {
        script.on<PersonEditor>([arm, button, stays, armHere = !chosen](PersonEditor* w) {
            if (armHere) arm();
            testinput::click((w->*button)());
            EXPECT_EQ(w->person().PerNum, stays);
            EXPECT_EQ(theMainWindow().family().selected.PerNum, stays);
            EXPECT_EQ(w->boxText(PersonField::GivenNames),
                      Trim(testfamily::personOnDisk(theMainWindow().family(), stays).GivenNames));
            testinput::click(w->butCancel());
        });
        if (chosen) chosen(script, arm);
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
     // The list read whole; the child chosen then cannot be read.
     editorButton(&PersonEditor::butChildren, Harold,
                  [](testmodal::ModalScript& script, const std::function<void()>& arm) {
                      script.on<RelativeChooser>([arm](RelativeChooser* c) {
                          arm();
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

// The one box of the failed road: the file, the record and the reason;
// beside it only the road's own questions (questions of them).
void expectFailureTold(const OpenFamily& family, const QString& file, int record, const QString& reason,
                       qsizetype questions = 0) {
    const QList<MessageRequest>& asked = testenv::messages().requests();
    const QString start = QStringLiteral("The family data could not be read from \"") + file +
                          QStringLiteral("\" in the folder \"") + family.folder +
                          QStringLiteral("\" (reading record ") + QString::number(record) +
                          QStringLiteral(": ") + reason + QStringLiteral(")");
    QStringList texts;
    for (const MessageRequest& r : asked) texts.append(r.text);
    const auto told = std::count_if(asked.begin(), asked.end(),
                                    [&](const MessageRequest& r) { return r.text.startsWith(start); });
    EXPECT_EQ(told, 1) << start.toStdString();
    for (const MessageRequest& r : asked) {
        if (r.text.startsWith(start)) {
            EXPECT_TRUE(r.text.endsWith(QStringLiteral("Nothing has been changed.")));
        }
    }
    // No second box for the same failure, as a window that only shows the
    // person would give in other words.
    EXPECT_EQ(asked.size(), questions + 1) << texts.join(QStringLiteral("\n----\n")).toStdString();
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
        // The road's own read is the one under test: the guard's and the
        // undo copy's whole reads go before it.
        disk->failRecordRead(*road.read.file, record);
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

    expectFailureTold(family, *road.read.file, record, reason, road.answers.size());
    KeptFamily::now(family).expectSame(before);
    EXPECT_TRUE(family.saved);
}

INSTANTIATE_TEST_SUITE_P(Roads, PersonReadFailureTest, ::testing::Range(0, int(std::size(kRoads))),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return testName(kRoads[info.param].name);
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
// command below tells the failure once, in the stop's words (the file, its
// folder, the record and the reason), asks no question naming the person it
// could not read, opens none of its windows past the read, selects nobody
// else, and writes nothing. A command opened in a window (the person
// editor's buttons) is counted from the key that opened the window.
struct Command {
    const char* name;
    std::function<void(OpenFamily&)> shape;
    int selected;
    int unreadable;
    bool armedLater;  // the read fails from a window of the command (or its act) on
    // Every box in order, the failure's OK among them; none: the failure's OK alone.
    QList<int> answers;
    std::function<void(testmodal::ModalScript&, const std::function<void()>& arm)> windows;
    // The one key or click of the user; arm makes the read fail from there
    // on for a row armed later.
    std::function<void(const std::function<void()>& arm)> act;
};

// A key pressed at the main window as the keyboard sends it, stamped anew.
void pressAtMainWindow(Qt::Key key, const QString& text = {}) {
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
    return [role](testmodal::ModalScript& script, const std::function<void()>& = {}) {
        script.on<RelationshipChooser>(
            [role](RelationshipChooser* w) { testinput::click(w->relationButton(role)); });
    };
};

// The finder of a connecting road in role, the read failing from its OK on.
std::function<void(testmodal::ModalScript&, const std::function<void()>&)> connectingFrom(RelativeRole role,
                                                                                          int chosen) {
    return [role, chosen](testmodal::ModalScript& script, const std::function<void()>& arm) {
        chooseRole(role)(script);
        script.on<FindPersonDialog>([arm, chosen](FindPersonDialog* w) {
            w->familyBox()->setText(QString::number(chosen));
            arm();
            testinput::click(w->butOK());
        });
    };
}

// The person editor opened by Enter on the selected person, the read
// failing from there; button must leave it on the person it shows.
std::function<void(testmodal::ModalScript&, const std::function<void()>&)> inEditor(
    QPushButton* (PersonEditor::*button)() const) {
    return [button](testmodal::ModalScript& script, const std::function<void()>& arm) {
        script.on<PersonEditor>([arm, button](PersonEditor* w) {
            const int shown = w->person().PerNum;
            arm();
            testinput::click((w->*button)());
            EXPECT_EQ(w->person().PerNum, shown);
            testinput::click(w->butCancel());
        });
    };
}

// A report of the File menu's Print entries, chosen as its menu item.
std::function<void(const std::function<void()>&)> printFromMenu(const char* item) {
    return [item](const std::function<void()>&) { MenuItem(QString::fromLatin1(item))->trigger(); };
}

// A family file of its own, and changes not in it yet.
void unsavedWithFile(OpenFamily& family) {
    family.filePath = family.folder + QStringLiteral("../family.tvk");
    MarkFamilyUnsaved(family);
}

// A key pressed at the main window: Enter opens the editor, the keys of the
// family view go to a relative.
std::function<void(const std::function<void()>&)> key(Qt::Key k) {
    return [k](const std::function<void()>&) {
        pressAtMainWindow(k, k == Qt::Key_Return ? QStringLiteral("\r") : QString());
    };
}

// John (1) with a second partner, the filler 9, after Mary (2).
void johnWithTwoPartners(OpenFamily& family) {
    MarriageRecord r;
    r.Husband = John;
    r.Wife = Wife;
    addSeventhMarriage(family, r);
    EditorTest::shape(Wife, [](PersonRecord& p) {
        p.Sex = QStringLiteral("F");
        p.NumPartners = 1;
    });
    EditorTest::shape(John, [](PersonRecord& p) { p.NumPartners = 2; });
}

// John and Mary with five children: Harold, Carl and the fillers 8, 11 and
// 12; the children's boxes show the first four, R the next.
void johnWithFiveChildren(OpenFamily& family) {
    MarriageRecord& r = family.marriages[1];
    for (const int kid : {8, 11, 12}) r.Kids[size_t(r.NumKids++)] = static_cast<qint16>(kid);
    ASSERT_TRUE(recordfile::writeOne(family.folder + files::Marriage, 1, r.encode()));
}

// The filler 8 alone in a record of his own, without parents: the first
// orphan of the family.
void fillerEightAnOrphan(OpenFamily& family) {
    MarriageRecord& r = family.marriages[6];
    ASSERT_EQ(r.Kids[0], 8);
    for (int k = 1; k < r.NumKids; ++k) r.Kids[size_t(k - 1)] = r.Kids[size_t(k)];
    r.Kids[size_t(--r.NumKids)] = 0;
    ASSERT_TRUE(recordfile::writeOne(family.folder + files::Marriage, 6, r.encode()));
    MarriageRecord alone;
    alone.NumKids = 1;
    alone.Kids[0] = 8;
    addSeventhMarriage(family, alone);
}

// A letter of the family view's hot keys, pressed at the main window as the
// active window (the keys act only there).
std::function<void(const std::function<void()>&)> hotKey(Qt::Key k) {
    return [k](const std::function<void()>&) {
        MainWindow& w = theMainWindow();
        w.show();
        w.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w, int(testwait::kSafetyNet.count())));
        QTest::keyClick(w.focusWidget() ? w.focusWidget() : &w, k);
    };
}

// The mouse comes over the partner's box, then clicks it once or twice.
std::function<void(const std::function<void()>&)> partnerBox(bool twice) {
    return [twice](const std::function<void()>&) {
        MainWindow& w = theMainWindow();
        w.show();
        QWidget* box = w.butPartner().box;
        // From outside the box, wherever the last test left the pointer.
        QTest::mouseMove(&w, QPoint(1, 1));
        QTest::mouseMove(box);
        testinput::click(box);
        if (twice) QTest::mouseDClick(box, Qt::LeftButton);
    };
}

// A list of the preview, built at its Preview with every item ticked.
std::function<void(testmodal::ModalScript&, const std::function<void()>&)> previewList() {
    return [](testmodal::ModalScript& script, const std::function<void()>&) {
        script.on<PrintPreviewWindow>(
            [](PrintPreviewWindow* p) {
                for (const char* all : {"butSelectAll", "butSelectAllDescend"})
                    if (auto* b = p->findChild<QPushButton*>(QLatin1String(all)); b && b->isVisible())
                        testinput::click(b);
                testinput::click(p->findChild<QPushButton*>(QStringLiteral("Command14")));
                EXPECT_EQ(p->document().pageCount(), 0);
                p->close();
            },
            [](PrintPreviewWindow* p) { return !p->building(); });
    };
}

const Command kCommands[] = {
    {"Enter",
     {},
     John,
     John,
     false,
     {},
     [](testmodal::ModalScript& script, const std::function<void()>&) {
         script.allowUnanswered();
         script.on<PersonEditor>([](PersonEditor* w) {
             ADD_FAILURE() << "the editor opened";
             testinput::click(w->butCancel());
         });
     },
     key(Qt::Key_Return)},
    {"Add child", {}, Harold, Harold, false, {}, {}, [](const auto&) { clickCommand(cmdAddPerson); }},
    {"the sex question",
     [](OpenFamily&) { EditorTest::shape(John, [](PersonRecord& p) { p.Sex = QString(); }); },
     John,
     John,
     false,
     {},
     {},
     [](const auto&) { clickCommand(cmdAddPerson); }},
    // Delete as its key or button starts it (Carl, a brother, has no button).
    {"Delete",
     {},
     Carl,
     Carl,
     false,
     {},
     {},
     [](const auto&) { DeleteSelectedPerson(theMainWindow().family()); }},
    // The read fails once the road's guard has its copies: a whole read
    // of the file would refuse the road before its first window.
    {"Connect",
     {},
     John,
     Wife,
     true,
     {},
     connectingFrom(RelativeRole::Child, Wife),
     [](const auto&) { clickCommand(cmdConnect); }},
    // The person editor's Partners, Siblings and Children buttons, the
    // editor opened by a key.
    {"the editor's Partners button",
     {},
     John,
     Mary,
     true,
     {},
     inEditor(&PersonEditor::butPartners),
     key(Qt::Key_Return)},
    {"the editor's Partners list",
     johnWithTwoPartners,
     John,
     Wife,
     true,
     {},
     inEditor(&PersonEditor::butPartners),
     key(Qt::Key_Return)},
    {"the editor's Children list",
     {},
     Harold,
     Ben,
     true,
     {},
     inEditor(&PersonEditor::butChildren),
     key(Qt::Key_Return)},
    {"the editor's Parents list",
     {},
     John,
     Ann,
     true,
     {},
     inEditor(&PersonEditor::butParents),
     key(Qt::Key_Return)},
    // Add > Partner beside a partner who is an "Unknown" stand-in.
    {"Add Partner beside an unreadable Unknown partner",
     [](OpenFamily&) {
         EditorTest::shape(Mary, [](PersonRecord& p) { p.FamName = Msg[msg::UnknownFamilyName]; });
     },
     John,
     Mary,
     true,
     {},
     [](testmodal::ModalScript& script, const std::function<void()>& arm) {
         script.on<RelationshipChooser>([arm](RelationshipChooser* w) {
             arm();
             testinput::click(w->relationButton(RelativeRole::Partner));
         });
     },
     [](const auto&) { clickCommand(cmdAddPerson); }},
    // The reports of the selected person or the family shown: no preview of
    // a blank.
    {"the Data Sheet", {}, John, John, false, {}, {}, printFromMenu("mnuPrintData")},
    {"the Descendants Chart", {}, John, John, false, {}, {}, printFromMenu("mnuPrintDesc")},
    {"the Pedigree Chart", {}, John, John, false, {}, {}, printFromMenu("mnuPrintPed")},
    {"the Family Data Sheet", {}, John, John, false, {}, {}, printFromMenu("mnuPrintFam")},
    {"the Family Data Sheet of an unreadable partner",
     {},
     John,
     Mary,
     false,
     {},
     {},
     printFromMenu("mnuPrintFam")},
    {"the report chooser's Descendants Chart",
     {},
     John,
     John,
     false,
     {},
     [](testmodal::ModalScript& script, const std::function<void()>&) {
         script.on<ReportChooser>([](ReportChooser* w) {
             testinput::click(w->reportButton(ReportNumber(ReportType::DescendantsChart) - 1));
         });
     },
     [](const auto&) { clickCommand(cmdPrint); }},
    // Save, Save As and Close read the whole person file, which holds the
    // record that cannot be read; the family shown holds him too.
    {"Save As",
     {},
     Harold,
     Amy,
     false,
     {},
     {},
     [](const auto&) {
         testenv::dialogs().addFileAnswer(theMainWindow().family().folder + QStringLiteral("../saved.tvk"));
         MenuItem(QStringLiteral("mnuSaveAs"))->trigger();
     }},
    {"Save",
     unsavedWithFile,
     Harold,
     Amy,
     false,
     {},
     {},
     // Ctrl+S and the File menu's Save run this one action.
     [](const auto&) { MenuItem(QStringLiteral("mnuSave"))->trigger(); }},
    {"Close with changes",
     unsavedWithFile,
     Harold,
     Amy,
     false,
     {mb::Yes, mb::OK, mb::No},
     {},
     // The window's close runs the closing steps; No to leaving unsaved keeps it open.
     [](const auto&) { EXPECT_TRUE(RunClosingSteps(theMainWindow().family())); }},
    // Connect > Child: the selected person, the partner shown with him (the
    // child's other parent) or the child's place among the couple's children
    // cannot be read.
    {"Connect a child to an unreadable selected person",
     {},
     John,
     John,
     true,
     {},
     connectingFrom(RelativeRole::Child, Wife),
     [](const auto&) { clickCommand(cmdConnect); }},
    {"Connect a child beside an unreadable other parent",
     {},
     John,
     Mary,
     true,
     {mb::Yes, mb::OK},
     connectingFrom(RelativeRole::Child, Wife),
     [](const auto&) { clickCommand(cmdConnect); }},
    // Its Yes/No question names the two being connected; the next names her
    // partner, and is not asked.
    {"Connect a mother whose partner cannot be read",
     johnWithTwoPartners,
     Husband,
     John,
     true,
     {mb::Yes, mb::OK},
     connectingFrom(RelativeRole::Mother, Wife),
     [](const auto&) { clickCommand(cmdConnect); }},
    {"Edit Marriage beside an unreadable partner",
     {},
     John,
     Mary,
     false,
     {},
     {},
     [](const auto&) { clickCommand(cmdEditMarr); }},
    {"Disconnect", {}, John, John, false, {}, {}, [](const auto&) { clickCommand(cmdDisconnect); }},
    // The keys of the family view onto a relative who cannot be read.
    {"Left onto the partner", {}, John, Mary, false, {}, {}, key(Qt::Key_Left)},
    {"End onto the first child", {}, John, Harold, false, {}, {}, key(Qt::Key_End)},
    {"Insert onto the second child", {}, John, Carl, false, {}, {}, key(Qt::Key_Insert)},
    {"Home onto the father", {}, John, Robert, false, {}, {}, key(Qt::Key_Home)},
    {"Page Up onto the mother", {}, John, Ann, false, {}, {}, key(Qt::Key_PageUp)},
    {"Right onto the sibling", {}, John, Peter, false, {}, {}, key(Qt::Key_Right)},
    {"a pop-up list's choice",
     {},
     John,
     Carl,
     true,
     {},
     {},
     [](const std::function<void()>& arm) {
         MainWindowNavigation& nav = theMainWindow().navigation();
         nav.listMode = listmode::Children;
         ShowPopupList(theMainWindow());
         ASSERT_EQ(nav.linePersons.size(), 2);
         arm();
         testinput::clickLine(nav.popupList(), nav.linePersons.indexOf(Carl));
     }},
    {"the More list of a child's children",
     {},
     John,
     Ben,
     false,
     {},
     {},
     [](const auto&) { ChooseGrandchild(theMainWindow(), 0); }},
    {"the choice in the More list of a child's children",
     {},
     John,
     Ben,
     true,
     {},
     [](testmodal::ModalScript& script, const std::function<void()>& arm) {
         script.on<RelativeChooser>([arm](RelativeChooser* w) {
             ASSERT_EQ(w->relativeList()->count(), 2);
             arm();
             testinput::clickLine(w->relativeList(), 1);
             testinput::click(w->butSelect());
             if (w->isVisible()) testinput::click(w->butCancel());
         });
     },
     [](const auto&) { ChooseGrandchild(theMainWindow(), 0); }},
    // The picker's list of everyone reads every person: one who cannot be
    // read is not left out unsaid.
    {"the picker's list", {}, John, Carl, false, {}, {}, [](const auto&) { clickCommand(cmdSelect); }},
    // The lists of the adding and re-arranging roads.
    {"Add Child's list of other parents",
     johnWithTwoPartners,
     John,
     Wife,
     true,
     {},
     [](testmodal::ModalScript& script, const std::function<void()>& arm) {
         chooseRole(RelativeRole::Child)(script);
         script.on<ChildOtherParentQuestion>([arm](ChildOtherParentQuestion* w) {
             testinput::click(w->butNo());
             arm();
             testinput::click(w->butYes());
         });
     },
     [](const auto&) { clickCommand(cmdAddPerson); }},
    {"Add Child's places among the children",
     {},
     Harold,
     Ben,
     true,
     {},
     [](testmodal::ModalScript& script, const std::function<void()>& arm) {
         chooseRole(RelativeRole::Child)(script);
         script.on<ChildOtherParentQuestion>([arm](ChildOtherParentQuestion* w) {
             arm();
             testinput::click(w->butYes());
         });
     },
     [](const auto&) { clickCommand(cmdAddPerson); }},
    {"Re-arrange's list of children",
     {},
     Harold,
     Ben,
     true,
     {},
     [](testmodal::ModalScript& script, const std::function<void()>& arm) {
         script.on<RearrangeDialog>([arm](RearrangeDialog* w) {
             arm();
             testinput::click(w->orderButton(RearrangeDialog::Children));
             EXPECT_EQ(w->personList()->count(), 0);
             testinput::click(w->butCancel());
         });
     },
     [](const auto&) { RearrangeShownFamily(theMainWindow().family(), theMainWindow().view()); }},
    {"Re-arrange's list of partners",
     johnWithTwoPartners,
     John,
     Wife,
     true,
     {},
     [](testmodal::ModalScript& script, const std::function<void()>& arm) {
         script.on<RearrangeDialog>([arm](RearrangeDialog* w) {
             arm();
             testinput::click(w->orderButton(RearrangeDialog::Partners));
             EXPECT_EQ(w->personList()->count(), 0);
             testinput::click(w->butCancel());
         });
     },
     [](const auto&) { RearrangeShownFamily(theMainWindow().family(), theMainWindow().view()); }},
    // The More buttons' keys: M shows the next partner, R the next children.
    {"M onto the next partner", johnWithTwoPartners, John, Wife, false, {}, {}, hotKey(Qt::Key_M)},
    {"R onto the next children", johnWithFiveChildren, John, 12, false, {}, {}, hotKey(Qt::Key_R)},
    // The prompt of the box the mouse passes over reads nobody it cannot
    // read; the click on the box does, and says why.
    {"a click on the partner's box", {}, John, Mary, false, {}, {}, partnerBox(false)},
    {"a double click on the partner's box", {}, John, Mary, false, {}, {}, partnerBox(true)},
    {"the pop-up list of the children",
     johnWithFiveChildren,
     John,
     12,
     false,
     {},
     {},
     [](const auto&) {
         theMainWindow().navigation().listMode = listmode::Children;
         ShowPopupList(theMainWindow());
         EXPECT_EQ(theMainWindow().navigation().linePersons.size(), 4);
     }},
    // The finder looks for everyone of a name: one it cannot read is no
    // "no match" and no count.
    {"the finder's search by name",
     {},
     John,
     20,
     true,
     {},
     [](testmodal::ModalScript& script, const std::function<void()>& arm) {
         chooseRole(RelativeRole::Child)(script);
         script.on<FindPersonDialog>([arm](FindPersonDialog* w) {
             w->familyBox()->setText(QStringLiteral("NOBODY"));
             arm();
             testinput::click(w->butOK());
             EXPECT_TRUE(w->isVisible());
             testinput::click(w->butCancel());
         });
     },
     [](const auto&) { clickCommand(cmdConnect); }},
    // The search for orphans, and the list of them.
    {"List Orphan Entries",
     {},
     John,
     20,
     false,
     {},
     {},
     [](const auto&) { MenuItem(QStringLiteral("mnuOrphans"))->trigger(); }},
    {"the list of orphans",
     fillerEightAnOrphan,
     John,
     20,
     false,
     {},
     [](testmodal::ModalScript& script, const std::function<void()>&) {
         script.on<OrphanFinder>([](OrphanFinder* w) {
             EXPECT_EQ(w->findChild<ListControl*>()->count(), 0);
             w->reject();
         });
     },
     [](const auto&) { MenuItem(QStringLiteral("mnuOrphans"))->trigger(); }},
    // The family data form prints every child: one it cannot read refuses it.
    {"the Family Data Sheet of an unreadable child",
     {},
     John,
     Harold,
     false,
     {},
     {},
     printFromMenu("mnuPrintFam")},
    // The lists of the preview read the persons whole; the list of family
    // names is built as the preview opens, which does not open then.
    {"the All People list", {}, John, Carl, false, {}, previewList(), printFromMenu("mnuPrintListAll")},
    {"the list of one family name",
     {},
     John,
     Carl,
     false,
     {},
     previewList(),
     printFromMenu("mnuPrintListName")},
    {"the list of family names", {}, John, Carl, false, {}, {}, printFromMenu("mnuFamNames")},
};

class CommandBoxesTest : public RoadTest, public ::testing::WithParamInterface<int> {};

TEST_P(CommandBoxesTest, OneCommandTellsAnUnreadablePersonOnce) {
    const Command& command = kCommands[GetParam()];
    OpenFamily& family = theMainWindow().family();
    family.saved = true;
    if (command.shape) command.shape(family);
    select(command.selected);
    // The configuration as the closing steps write it: the person selected.
    ASSERT_TRUE(WriteConfig(family).ok());
    const bool saved = family.saved;
    const KeptFamily before = KeptFamily::now(family);
    testenv::messages().clear();
    testenv::messages().setNextAnswers(command.answers.isEmpty() ? QList<int>{mb::OK} : command.answers);
    {
        std::optional<testfiles::FailingWriter> disk;
        const auto arm = [&disk, &command] {
            disk.emplace();
            disk->failRead(files::Person, command.unreadable);
        };
        if (!command.armedLater) arm();
        testmodal::ModalScript script;
        if (command.windows) command.windows(script, arm);
        script.run([&command, &arm] { command.act(arm); });
        // What the command left to run once its handler returned (a redraw
        // as the window comes back) belongs to it too.
        QCoreApplication::processEvents();
        ASSERT_TRUE(disk.has_value());
        EXPECT_GE(disk->readsFailed(), 1);
    }
    const QList<MessageRequest> asked = testenv::messages().requests();
    testenv::messages().setNextAnswers({});
    QStringList texts;
    for (const MessageRequest& r : asked) texts.append(r.text);
    const QString all = texts.join(QStringLiteral("\n----\n"));
    EXPECT_EQ(asked.size(), std::max<qsizetype>(1, command.answers.size())) << all.toStdString();
    // The failure's one box names the file, its folder, the record and the reason.
    const QString where = QStringLiteral("\"") + files::Person + QStringLiteral("\" in the folder \"") +
                          family.folder + QStringLiteral("\"");
    const QString why = QStringLiteral("record ") + QString::number(command.unreadable) +
                        QStringLiteral(": ") + testfiles::FailingWriter::brokenReason() + QStringLiteral(")");
    EXPECT_EQ(std::count_if(
                  asked.begin(), asked.end(),
                  [&](const MessageRequest& r) { return r.text.contains(where) && r.text.contains(why); }),
              1)
        << all.toStdString();
    EXPECT_FALSE(all.contains(kShownReadError)) << all.toStdString();
    KeptFamily::now(family).expectSame(before);
    EXPECT_EQ(family.saved, saved);
    EXPECT_EQ(family.selected.PerNum, command.selected);
}

INSTANTIATE_TEST_SUITE_P(Commands, CommandBoxesTest, ::testing::Range(0, int(std::size(kCommands))),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return testName(kCommands[info.param].name);
                         });

// The texts of the boxes shown, for a failure's message.
std::string textsOf(const QList<MessageRequest>& asked) {
    QStringList texts;
    for (const MessageRequest& r : asked) texts.append(r.text);
    return texts.join(QStringLiteral("\n----\n")).toStdString();
}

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
    ASSERT_EQ(asked.size(), 2) << textsOf(asked);
    for (const MessageRequest& r : asked)
        EXPECT_TRUE(r.text.contains(QStringLiteral("(reading record ") + QString::number(Carl)))
            << r.text.toStdString();
    EXPECT_EQ(family.selected.PerNum, Carl);
}

// One command that only shows persons tells each it could not read: R
// shows the next children, two of whom cannot be read, and each is told
// once, in the stop's words, however often the view reads them again.
TEST_F(RoadTest, EachPersonOneCommandCouldNotShowIsToldOnce) {
    OpenFamily& family = theMainWindow().family();
    johnWithFiveChildren(family);
    select(John);
    testenv::messages().clear();
    testenv::messages().setNextAnswers({mb::OK, mb::OK});
    {
        testfiles::FailingWriter disk;
        disk.failRead(files::Person, 11);
        disk.alsoFailRead(files::Person, 12);
        hotKey(Qt::Key_R)({});
        QCoreApplication::processEvents();
        EXPECT_GE(disk.readsFailed(), 2);
    }
    testenv::messages().setNextAnswers({});
    const QList<MessageRequest>& asked = testenv::messages().requests();
    ASSERT_EQ(asked.size(), 2) << textsOf(asked);
    for (int k = 0; k < 2; ++k)
        EXPECT_EQ(asked[k].text,
                  QStringLiteral("The family data could not be read from \"torvak.Per\" in the "
                                 "folder \"") +
                      family.folder + QStringLiteral("\" (reading record ") + QString::number(11 + k) +
                      QStringLiteral(": ") + testfiles::FailingWriter::brokenReason() +
                      QStringLiteral("). Nothing has been changed."));
    EXPECT_EQ(family.selected.PerNum, John);
}

// A press inside a window is a command of its own: in the person editor,
// however it was opened, Forward onto a person who cannot be read tells that
// failure, and Children with a child who cannot be read then tells that one
// too, opening no list with a blank row.
struct EditorOpening {
    const char* name;
    std::function<void()> open;
};

const EditorOpening kOpenings[] = {
    {"Enter", [] { pressAtMainWindow(Qt::Key_Return, QStringLiteral("\r")); }},
    {"a click",
     [] {
         // A box takes a click on the screen, as the window's activation
         // leaves it.
         theMainWindow().show();
         mainWindow().enableSelectedPerson();
         testinput::click(theMainWindow().butSelectedPer().box);
     }},
};

class EditorWindowCommandsTest : public RoadTest, public ::testing::WithParamInterface<int> {};

TEST_P(EditorWindowCommandsTest, EachPressInTheEditorTellsItsOwnFailure) {
    OpenFamily& family = theMainWindow().family();
    select(Harold);
    const KeptFamily before = KeptFamily::now(family);
    testenv::messages().clear();
    testenv::messages().setNextAnswers({mb::OK, mb::OK});
    {
        testfiles::FailingWriter disk;
        testmodal::ModalScript script;
        script.allowUnanswered();
        script.on<PersonEditor>([&disk](PersonEditor* w) {
            // The reads of the two persons, not the guard's whole copy,
            // which would meet the first of them in both presses.
            disk.failRecordRead(files::Person, Harold + 1);
            disk.alsoFailRead(files::Person, Ben);
            testinput::click(w->butForward());
            EXPECT_EQ(w->person().PerNum, Harold);
            testinput::click(w->butChildren());
            EXPECT_EQ(w->person().PerNum, Harold);
            testinput::click(w->butCancel());
        });
        script.on<RelativeChooser>([](RelativeChooser* w) {
            ADD_FAILURE() << "the list of children opened";
            testinput::click(w->butCancel());
        });
        script.run(kOpenings[GetParam()].open);
    }
    testenv::messages().setNextAnswers({});
    const QList<MessageRequest>& asked = testenv::messages().requests();
    ASSERT_EQ(asked.size(), 2) << textsOf(asked);
    for (int k = 0; k < 2; ++k)
        EXPECT_TRUE(asked[k].text.contains(QStringLiteral("(reading record ") +
                                           QString::number(k == 0 ? Harold + 1 : Ben) + QStringLiteral(": ")))
            << asked[k].text.toStdString();
    KeptFamily::now(family).expectSame(before);
    EXPECT_EQ(family.selected.PerNum, Harold);
}

INSTANTIATE_TEST_SUITE_P(Openings, EditorWindowCommandsTest, ::testing::Range(0, int(std::size(kOpenings))),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return testName(kOpenings[info.param].name);
                         });

}  // namespace
}  // namespace personread
}  // namespace editortest
