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
#include "database/savetvk.h"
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
         // The list may have scrolled its choice into view before it had its
         // full height (a busy machine); Home brings the first line back, as
         // it would for the user.
         ListControl* list = p->personList();
         QTest::keyClick(list, Qt::Key_Home);
         testinput::clickLine(list, 0);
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

    // How the disk fails in a run.
    enum class Disk {
        Works,      // nothing fails
        FailsOnce,  // the nth write, sync or rename fails, the later ones work
        Breaks,     // the nth and every later one fail: the put-back fails too
        Fills,      // the disk is full once n bytes were written
    };

    // Runs the road with its disk failing as asked; seenAt holds, for each
    // window, how many writes came before it (filled when the disk works).
    // Returns the message that said why, empty when the disk worked.
    QString runRoad(const Road& road, Disk how, int n, QList<int>& seenAt, int& writes,
                    qint64* bytes = nullptr) {
        testfiles::FailingWriter disk;
        if (how == Disk::FailsOnce) disk.failAt(n);
        if (how == Disk::Breaks) disk.failFrom(n);
        if (how == Disk::Fills) disk.limitBytes(n);
        const bool fails = how != Disk::Works;
        QList<int> answers = road.answers;
        if (fails)
            answers.append(mb::OK);
        else
            answers.append(road.after);
        testenv::messages().setNextAnswers(answers);
        testmodal::ModalScript script;
        for (int i = 0; i < road.windows.size(); ++i) {
            // The road stops before this window.
            if ((how == Disk::FailsOnce || how == Disk::Breaks) && seenAt[i] >= n) continue;
            road.windows[i](script, [&seenAt, &disk, i, how] {
                if (how == Disk::Works) seenAt[i] = disk.count();
            });
        }
        // A full disk stops the road somewhere its bytes decide: the windows
        // after that are not there to answer.
        if (how == Disk::Fills) script.allowUnanswered();
        script.run(road.start);
        writes = disk.count();
        if (bytes) *bytes = disk.bytesWritten();
        if (!fails) return {};
        EXPECT_TRUE(disk.failed());
        const QList<MessageRequest>& asked = testenv::messages().requests();
        // The questions before the first write are not asked when the
        // files could not even be kept aside.
        EXPECT_LE(asked.size(), answers.size());
        if (asked.isEmpty()) {
            ADD_FAILURE() << "no message";
            return {};
        }
        const QString text = asked.last().text;
        EXPECT_TRUE(text.startsWith(QStringLiteral("The family data could not be written to \"")))
            << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral(" in the folder \"") + DataPath + "\""))
            << text.toStdString();
        EXPECT_TRUE(text.contains(how == Disk::Fills ? testfiles::FailingWriter::fullReason()
                                                     : testfiles::FailingWriter::brokenReason()))
            << text.toStdString();
        return text;
    }

    // After a failed road: the family as before, byte for byte, or the
    // plain word that it could not be put back and a Save that refuses.
    // True when the put-back failed.
    bool expectWholeOrRefused(const Family& before, const QString& message) {
        const Family after = Family::now();
        bool refused = false;
        if (message.endsWith(QStringLiteral("Nothing has been changed."))) {
            for (size_t i = 0; i < std::size(kFiles); ++i)
                EXPECT_EQ(after.files[i], before.files[i]) << kFiles[i]->toStdString();
            EXPECT_EQ(after.config, before.config);
            EXPECT_TRUE(*after.marriages == *before.marriages);
            EXPECT_EQ(after.deletedCount, before.deletedCount);
            EXPECT_TRUE(WorkingFilesDamage.isEmpty());
        } else {
            EXPECT_TRUE(message.contains(QStringLiteral("could not be put back"))) << message.toStdString();
            // No family file is made from what is left.
            const QString target = folder.path() + QStringLiteral("saved.tvk");
            EXPECT_FALSE(SaveFamilyFile(DataPath, target));
            EXPECT_FALSE(QFile::exists(target));
            refused = true;
        }
        EXPECT_TRUE(Saved);
        EXPECT_EQ(after.undoText, "Undo an earlier change");
        EXPECT_TRUE(after.undoEnabled);
        EXPECT_EQ(loadedPersonEditor(), nullptr);
        return refused;
    }

    // The road with the disk working: the windows' places among the writes,
    // and how many writes and bytes it takes.
    struct Measured {
        QList<int> seenAt;
        int writes = 0;
        qint64 bytes = 0;
    };
    Measured measure(const Road& road) {
        Measured m;
        m.seenAt = QList<int>(road.windows.size(), 0);
        freshFamily(road);
        runRoad(road, Disk::Works, 0, m.seenAt, m.writes, &m.bytes);
        tearDownRoad();
        EXPECT_GE(m.writes, 1) << road.name;
        return m;
    }

    // The road once more on a fresh family, the disk failing as told at
    // write (or byte) n: the family before it and the road's message.
    struct Outcome {
        Family before;
        QString message;
    };
    Outcome runOnFreshFamily(const Road& road, Disk how, int n, Measured& m) {
        freshFamily(road);
        Outcome o{Family::now(), QString()};
        int ignored = 0;
        o.message = runRoad(road, how, n, m.seenAt, ignored);
        return o;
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
        Measured m = measure(road);
        for (const int n : {1, (m.writes + 1) / 2, m.writes}) {
            SCOPED_TRACE(n);
            const Outcome o = runOnFreshFamily(road, Disk::FailsOnce, n, m);
            EXPECT_TRUE(o.message.endsWith(QStringLiteral("Nothing has been changed.")))
                << o.message.toStdString();
            static_cast<void>(expectWholeOrRefused(o.before, o.message));
            tearDownRoad();
        }
    }
}

// A disk that goes away in the middle of a road: every later write and
// rename fails, so the put-back by rename cannot work either.
TEST_F(RoadFailureTest, ADiskThatBreaksLeavesTheFilesWholeOrSaysSoAndSaveRefuses) {
    int putBacksFailed = 0;
    for (const Road& road : kRoads) {
        SCOPED_TRACE(road.name);
        Measured m = measure(road);
        for (const int n : {(m.writes + 1) / 2, m.writes}) {
            SCOPED_TRACE(n);
            const Outcome o = runOnFreshFamily(road, Disk::Breaks, n, m);
            if (expectWholeOrRefused(o.before, o.message)) ++putBacksFailed;
            tearDownRoad();
        }
    }
    // Most roads have changed files by the time the disk goes.
    EXPECT_GE(putBacksFailed, int(std::size(kRoads)));
}

// A disk that fills half-way through a road (undo copies included): one
// message with the reason, and the files as they were.
TEST_F(RoadFailureTest, ADiskThatFillsStopsTheRoadWithOneMessageAndChangesNothing) {
    for (const Road& road : kRoads) {
        SCOPED_TRACE(road.name);
        Measured m = measure(road);
        // Past the kept copies, into the road's own writes.
        const qint64 limit = m.bytes - std::max<qint64>(1, m.bytes / 8);
        const Outcome o = runOnFreshFamily(road, Disk::Fills, int(limit), m);
        EXPECT_TRUE(o.message.endsWith(QStringLiteral("Nothing has been changed.")))
            << o.message.toStdString();
        static_cast<void>(expectWholeOrRefused(o.before, o.message));
        tearDownRoad();
    }
}

}  // namespace
}  // namespace editortest
