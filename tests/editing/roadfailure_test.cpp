// A road that writes records is all or nothing: a write that fails at its
// start, in its middle or at its end leaves the working files, the undo set,
// the counts, the marriage table, the Undo command and Saved as they were,
// and the user is told once which file could not be written.

#include <functional>
#include <memory>
#include <optional>

#include <gtest/gtest.h>

#include <QFile>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include "database/filewriter.h"
#include "database/messages.h"
#include "database/names.h"
#include "database/recordfile.h"
#include "database/roadguard.h"
#include "database/undo.h"
#include "database/vars.h"
#include "editing/editing.h"
#include "editing/findpersondialog.h"
#include "editing/marriageeditor.h"
#include "editing/personpicker.h"
#include "editing/sexquestion.h"
#include "editorfixture.h"
#include "mainwindow/commandbar.h"
#include "mainwindow/deleteperson.h"
#include "mainwindow/mainwindow.h"
#include "platform/core/messagebox.h"
#include "platform/gui/listcontrol.h"
#include "relations/childotherparentquestion.h"
#include "relations/disconnectdialog.h"
#include "relations/orphanfinder.h"
#include "relations/parentpartnerquestion.h"
#include "relations/positionquestion.h"
#include "relations/rearrangedialog.h"
#include "relations/relations.h"
#include "relations/relationshipchooser.h"
#include "relations/secondparentquestion.h"
#include "relations/unrelatednotice.h"
#include "support/failingwriter.h"
#include "support/testenv.h"
#include "support/userinput.h"
#include "support/waiting.h"

namespace editortest {
namespace {

// Adds one window of a road to a script; seen runs when the window appears.
using WindowStep = std::function<void(testmodal::ModalScript&, const std::function<void()>& seen)>;

template <class W>
WindowStep window(std::function<void(W*)> act) {
    return [act](testmodal::ModalScript& script, const std::function<void()>& seen) {
        script.on<W>([act, seen](W* w) {
            seen();
            act(w);
        });
    };
}

struct Road {
    const char* name;
    std::function<void()> prepare;  // shapes the family before the road
    QList<int> answers;             // message boxes answered before the first write
    QList<WindowStep> windows;      // the road's windows, in order
    std::function<void()> start;
    int selected = 1;  // the person selected when the road starts
    QList<int> after;  // message boxes answered after the last write (none after a failure)
};

const QString* const kFiles[] = {
    &files::Config,         &files::Person,       &files::Marriage,
    &files::MarriageDetail, &files::Notes,        &files::UndoConfig,
    &files::UndoPerson,     &files::UndoMarriage, &files::UndoMarriageDetail,
    &files::UndoNotes,
};

// What a failed road must leave as it was.
struct Family {
    std::vector<std::optional<QByteArray>> files;
    ConfigRecord config;
    std::unique_ptr<std::remove_reference_t<decltype(MarIdx)>> marriages;
    int deletedCount = 0;
    bool saved = false;
    QString undoText;
    bool undoEnabled = false;

    static Family now() {
        Family f;
        for (const QString* name : kFiles) {
            QFile in(DataPath + *name);
            f.files.push_back(in.open(QIODevice::ReadOnly) ? std::optional(in.readAll()) : std::nullopt);
        }
        f.config = Config;
        f.marriages = std::make_unique<std::remove_reference_t<decltype(MarIdx)>>(MarIdx);
        f.deletedCount = DeletedCount;
        f.saved = Saved;
        f.undoText = theMainWindow().commandButton(cmdUndo)->toolTip();
        f.undoEnabled = theMainWindow().commandButton(cmdUndo)->isEnabled();
        return f;
    }
};

void typeAndSave(PersonEditor* w, const QString& given) {
    EditorTest::type(w, PersonField::FamilyName, "Newman");
    EditorTest::type(w, PersonField::GivenNames, given);
    EditorTest::type(w, PersonField::Notes, QString(100, u'n'));
    EditorTest::leave(w, PersonField::GivenNames);
    testinput::click(w->butOK());
}

WindowStep chooser(int relation) {
    return window<RelationshipChooser>(
        [relation](RelationshipChooser* w) { testinput::click(w->relationButton(relation)); });
}
WindowStep place(const QString& answer) {
    return window<PositionQuestion>([answer](PositionQuestion* w) {
        testinput::retype(w->placeBox(), answer);
        testinput::click(w->butOK());
    });
}
WindowStep editor(const QString& given) {
    return window<PersonEditor>([given](PersonEditor* w) { typeAndSave(w, given); });
}
WindowStep finder(int person) {
    return window<FindPersonDialog>([person](FindPersonDialog* w) {
        w->familyBox()->setText(QString::number(person));
        testinput::click(w->butOK());
    });
}
WindowStep marriageOK() {
    return window<MarriageEditor>([](MarriageEditor* w) { testinput::click(w->butOK()); });
}

// Persons of the family the rows use.
enum : int { John = 1, Mary = 2, George = 5, Filler = 8, OtherFiller = 9, Jane = 43 };

// Record 6 keeps only the filler: he becomes an orphan.
void leaveOneOrphan() {
    MarriageRecord& r = MarIdx[6];
    r.NumKids = 1;
    for (int k = 1; k < kMaxKids; ++k) r.Kids[k] = 0;
    ASSERT_TRUE(recordfile::writeOne(DataPath + files::Marriage, 6, r.encode()));
}

const Road kRoads[] = {
    {"edit",
     {},
     {},
     {editor("Johnny")},
     [] {
         SetEditorCaption(Msg[msg::EditPersonCaption]);
         ShowPersonInEditor();
     }},
    {"add unrelated",
     {},
     {},
     {chooser(RelationshipChooser::Unrelated), editor("Una"),
      window<UnrelatedNotice>([](UnrelatedNotice* w) { w->close(); })},
     [] { StartAddingPerson(); }},
    {"add sibling",
     {},
     {},
     {chooser(RelationshipChooser::Sibling), place("1"), editor("Sib")},
     [] { StartAddingPerson(); }},
    {"add partner and marriage editor OK",
     {},
     {},
     {chooser(RelationshipChooser::Partner), place("2"), editor("Pat"),
      window<MarriageEditor>([](MarriageEditor* w) { testinput::click(w->butOK()); })},
     [] { StartAddingPerson(); }},
    {"sex question",
     [] { EditorTest::shape(1, [](PersonRecord& r) { r.Sex = QString(); }); },
     {},
     {window<SexQuestion>(
         [](SexQuestion* w) { QTimer::singleShot(0, w, [w] { testinput::click(w->butMale()); }); })},
     [] { ShowSexQuestion(); }},
    {"delete",
     {},
     {mb::Yes},
     {window<PersonPicker>([](PersonPicker* p) {
         testinput::clickLine(p->personList(), 0);
         testinput::click(p->butSelect());
     })},
     [] { DeleteSelectedPerson(); }},
    {"disconnect from parents",
     {},
     {},
     {window<DisconnectDialog>([](DisconnectDialog* w) {
         testinput::click(w->choiceButton(DisconnectDialog::ParentsAndSiblings));
     })},
     [] { ShowDisconnectDialog(); }},
    {"add child",
     {},
     {},
     {chooser(RelationshipChooser::Child),
      window<ChildOtherParentQuestion>([](ChildOtherParentQuestion* w) { testinput::click(w->butYes()); }),
      place("1"), editor("Kid")},
     [] { StartAddingPerson(); }},
    {"add child, the other parent unknown",
     {},
     {},
     {chooser(RelationshipChooser::Child), window<ChildOtherParentQuestion>([](ChildOtherParentQuestion* w) {
          testinput::click(w->butNo());
          testinput::click(w->butNo());
      }),
      editor("Kid")},
     [] { StartAddingPerson(); }},
    {"add father, then the mother",
     {},
     {},
     {chooser(RelationshipChooser::Father), editor("Pa"),
      window<SecondParentQuestion>([](SecondParentQuestion* w) { testinput::click(w->butYes()); }),
      editor("Ma"), marriageOK()},
     [] { StartAddingPerson(); },
     Mary},
    {"add mother, the father unknown",
     {},
     {},
     {chooser(RelationshipChooser::Mother), editor("Ma"),
      window<SecondParentQuestion>([](SecondParentQuestion* w) {
          w->noticeTimer()->setInterval(0);
          testinput::click(w->butNo());
          // The notice closes itself when its timer opens the marriage
          // editor; until then it is this step's, or the script would find
          // it still open on a busy machine.
          const QPointer<SecondParentQuestion> notice(w);
          testwait::until([notice] { return !notice || !notice->isVisible(); }, "the notice to close");
      }),
      marriageOK()},
     [] { StartAddingPerson(); },
     George},
    {"connect as child",
     {},
     {mb::Yes},
     {chooser(RelationshipChooser::Child), finder(Filler),
      window<ChildOtherParentQuestion>([](ChildOtherParentQuestion* w) { testinput::click(w->butYes()); }),
      place("1")},
     [] { StartConnectingPerson(); }},
    {"connect as mother, with her husband",
     {},
     {mb::Yes},
     {chooser(RelationshipChooser::Mother), finder(Jane),
      window<ParentPartnerQuestion>([](ParentPartnerQuestion* w) { testinput::click(w->butYes()); }),
      place("1")},
     [] { StartConnectingPerson(); },
     OtherFiller},
    {"connect as father, the mother unknown",
     {},
     {mb::Yes},
     {chooser(RelationshipChooser::Father), finder(Filler),
      window<ParentPartnerQuestion>([](ParentPartnerQuestion* w) {
          w->setNoticeWait([](int) {});
          testinput::click(w->butNo());
      })},
     [] { StartConnectingPerson(); },
     Mary},
    {"connect as sibling",
     {},
     {mb::Yes},
     {chooser(RelationshipChooser::Sibling), finder(Filler), place("1")},
     [] { StartConnectingPerson(); }},
    {"connect as partner",
     [] { EditorTest::shape(Filler, [](PersonRecord& r) { r.Sex = QStringLiteral("F"); }); },
     {mb::Yes},
     {chooser(RelationshipChooser::Partner), finder(Filler), place("2"), marriageOK()},
     [] { StartConnectingPerson(); }},
    {"marriage editor on an existing marriage",
     {},
     {},
     {window<MarriageEditor>([](MarriageEditor* w) {
         w->txtMarriedAt()->setPlainText(QStringLiteral("York"));
         testinput::click(w->butOK());
     })},
     [] { EditShownMarriage(); }},
    {"re-arrange the children",
     {},
     {},
     {window<RearrangeDialog>([](RearrangeDialog* w) {
         testinput::click(w->orderButton(RearrangeDialog::Children));
         testinput::clickLine(w->personList(), 0);
         testinput::click(w->butLater());
         testinput::click(w->butOK());
     })},
     [] { ShowRearrangeDialog(); }},
    {"orphan deletion",
     leaveOneOrphan,
     {},
     {window<OrphanFinder>([](OrphanFinder* w) {
         testinput::clickOption(w->selectAllBox());
         testinput::click(w->butDelete());
         testinput::click(w->butDelete());
     })},
     [] { DeleteOrphans(); },
     John,
     {mb::OK}},
};

class RoadFailureTest : public EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        // The "Unknown" notice does not wait here.
        ChildOtherParentQuestion::setUnknownPause([] {});
    }
    void TearDown() override {
        ChildOtherParentQuestion::setUnknownPause(nullptr);
        EditorTest::TearDown();
    }

    // A fresh family with an earlier undo point, John selected and Saved set.
    void freshFamily(const Road& road) {
        DataPath = AppDataPath = folder.path();
        for (const QString* name : kFiles) QFile::remove(folder.file(*name));
        SetUp();
        if (road.prepare) road.prepare();
        select(road.selected);
        ASSERT_TRUE(SaveUndoPoint(DataPath, QStringLiteral("Undo an earlier change")));
        Saved = true;
        testenv::messages().clear();
    }

    // Runs the road with its nth write failing (0: none); seenAt holds, for
    // each window, how many writes came before it (filled when n is 0).
    void runRoad(const Road& road, int n, QList<int>& seenAt, int& writes) {
        testfiles::FailingWriter disk;
        disk.failAt(n);
        QList<int> answers = road.answers;
        if (n > 0)
            answers.append(mb::OK);
        else
            answers.append(road.after);
        testenv::messages().setNextAnswers(answers);
        testmodal::ModalScript script;
        for (int i = 0; i < road.windows.size(); ++i) {
            if (n > 0 && seenAt[i] >= n) continue;  // the road stops before this window
            road.windows[i](script, [&seenAt, &disk, i, n] {
                if (n == 0) seenAt[i] = disk.count();
            });
        }
        script.run(road.start);
        writes = disk.count();
        if (n > 0) {
            EXPECT_TRUE(disk.failed());
            ASSERT_GE(disk.paths().size(), n);
            const QList<MessageRequest>& asked = testenv::messages().requests();
            ASSERT_EQ(asked.size(), answers.size());
            EXPECT_EQ(asked.last().text, WriteFailedMessage(disk.paths()[n - 1]));
            EXPECT_TRUE(asked.last().text.contains(QStringLiteral(" in the folder \"") + DataPath + "\""));
        }
    }

    void tearDownRoad() {
        testmodal::closeModalWindows();
        destroyMainWindow();
        ResetProgramState();
    }
};

TEST_F(RoadFailureTest, AFailedWriteAtTheStartMiddleOrEndChangesNothing) {
    for (const Road& road : kRoads) {
        SCOPED_TRACE(road.name);
        QList<int> seenAt(road.windows.size(), 0);
        int writes = 0;
        freshFamily(road);
        runRoad(road, 0, seenAt, writes);
        tearDownRoad();
        ASSERT_GE(writes, 1);
        for (const int n : {1, (writes + 1) / 2, writes}) {
            SCOPED_TRACE(n);
            freshFamily(road);
            const Family before = Family::now();
            int ignored = 0;
            runRoad(road, n, seenAt, ignored);
            const Family after = Family::now();
            for (size_t i = 0; i < std::size(kFiles); ++i)
                EXPECT_EQ(after.files[i], before.files[i]) << kFiles[i]->toStdString();
            EXPECT_EQ(after.config, before.config);
            EXPECT_TRUE(*after.marriages == *before.marriages);
            EXPECT_EQ(after.deletedCount, before.deletedCount);
            EXPECT_TRUE(Saved);
            EXPECT_EQ(after.undoText, "Undo an earlier change");
            EXPECT_TRUE(after.undoEnabled);
            EXPECT_EQ(loadedPersonEditor(), nullptr);
            tearDownRoad();
        }
    }
}

}  // namespace
}  // namespace editortest
