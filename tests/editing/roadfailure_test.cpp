// A road that writes records is all or nothing: a write that fails at its
// start, in its middle or at its end leaves the working files, the undo set,
// the counts, the marriage table, the Undo command and the saved mark as they were,
// and the user is told once which file could not be written.

#include <algorithm>
#include <cctype>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include "database/familyfile.h"
#include "database/familyfileio.h"
#include "database/messages.h"
#include "database/names.h"
#include "database/recordfile.h"
#include "database/relationshipchanges.h"
#include "database/roadguard.h"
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
#include "mainwindow/deleteperson.h"
#include "mainwindow/mainwindow.h"
#include "platform/core/filewriter.h"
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
#include "support/files.h"
#include "support/testenv.h"
#include "support/userinput.h"
#include "support/waiting.h"
#include "windowhelpers/roadreport.h"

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
    std::function<void(OpenFamily&)> prepare;  // shapes the family before the road
    QList<int> answers;                        // message boxes answered before the first write
    QList<WindowStep> windows;                 // the road's windows, in order
    std::function<void(OpenFamily&)> start;
    int selected = 1;  // the person selected when the road starts
    QList<int> after;  // message boxes answered after the last write (none after a failure)
};

// What a failed road must leave as it was.
struct Family {
    std::vector<std::optional<QByteArray>> files;
    ConfigRecord config;
    std::unique_ptr<MarriageTable> marriages;
    int deletedCount = 0;
    bool saved = false;
    QString undoText;
    bool undoEnabled = false;

    static Family now(const OpenFamily& family) {
        Family f;
        for (const QString* name : kRoadFiles) {
            QFile in(family.folder + *name);
            f.files.push_back(in.open(QIODevice::ReadOnly) ? std::optional(in.readAll()) : std::nullopt);
        }
        f.config = family.config;
        f.marriages = std::make_unique<MarriageTable>(family.marriages);
        f.deletedCount = family.deletedCount;
        f.saved = family.saved;
        f.undoText = theMainWindow().commandButton(cmdUndo)->toolTip();
        f.undoEnabled = theMainWindow().commandButton(cmdUndo)->isEnabled();
        return f;
    }
};

void typeAndSave(PersonEditor* w, const QString& given) {
    EditorTest::type(w, PersonField::FamilyName, "Newman");
    EditorTest::type(w, PersonField::GivenNames, given);
    // Notes of three records, so that the notes file takes several writes.
    // They come as one key event with all their letters, as an input method
    // hands over a word: key by key they cost a fifth of every road run
    // here, and the editor's own tests type the notes key by key.
    EditorTest::enter(w, PersonField::Notes);
    QTest::keyClick(w->notes(), Qt::Key_End, Qt::ControlModifier);
    QTest::sendKeyEvent(QTest::Click, w->notes(), Qt::Key_unknown, QString(100, u'n'), Qt::NoModifier);
    EditorTest::leave(w, PersonField::GivenNames);
    testinput::click(w->butOK());
}

WindowStep chooser(RelativeRole relation) {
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
enum : int { John = 1, Mary = 2, George = 5, Filler = 8, OtherFiller = 9, Harold = 42, Jane = 43, Carl = 46 };

// Record 6 keeps only the filler: he becomes an orphan.
void leaveOneOrphan(OpenFamily& family) {
    MarriageRecord& r = family.marriages[6];
    r.NumKids = 1;
    for (int k = 1; k < kMaxKids; ++k) r.Kids[k] = 0;
    ASSERT_TRUE(recordfile::writeOne(family.folder + files::Marriage, 6, r.encode()));
}

const Road kRoads[] = {
    {"edit",
     {},
     {},
     {editor("Johnny")},
     [](OpenFamily& family) {
         SetEditorCaption(family, Msg[msg::EditPersonCaption]);
         ShowPersonInEditor(family);
     }},
    {"add unrelated",
     {},
     {},
     {chooser(RelativeRole::Unrelated), editor("Una"),
      window<UnrelatedNotice>([](UnrelatedNotice* w) { w->close(); })},
     [](OpenFamily& family) { StartAddingPerson(family, theMainWindow().view()); }},
    {"add sibling",
     {},
     {},
     {chooser(RelativeRole::Sibling), place("1"), editor("Sib")},
     [](OpenFamily& family) { StartAddingPerson(family, theMainWindow().view()); }},
    {"add partner and marriage editor OK",
     {},
     {},
     {chooser(RelativeRole::Partner), place("2"), editor("Pat"),
      window<MarriageEditor>([](MarriageEditor* w) { testinput::click(w->butOK()); })},
     [](OpenFamily& family) { StartAddingPerson(family, theMainWindow().view()); }},
    {"sex question",
     [](OpenFamily&) { EditorTest::shape(1, [](PersonRecord& r) { r.Sex = QString(); }); },
     {},
     {window<SexQuestion>(
         [](SexQuestion* w) { QTimer::singleShot(0, w, [w] { testinput::click(w->butMale()); }); })},
     // The question's command is the road that asked it: the guard is the road's.
     [](OpenFamily& family) {
         static_cast<void>(RunRoad(family, [&family] { return AskAndWriteSelectedPersonsSex(family); }));
     }},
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
     [](OpenFamily& family) { DeleteSelectedPerson(family); }},
    {"disconnect from parents",
     {},
     {},
     {window<DisconnectDialog>([](DisconnectDialog* w) {
         testinput::click(w->choiceButton(DisconnectDialog::ParentsAndSiblings));
     })},
     [](OpenFamily& family) { DisconnectSelectedPerson(family, theMainWindow().view()); }},
    // With children the partner's place is taken by an "Unknown" stand-in;
    // then the parents go too.
    {"disconnect from the partner and the parents",
     {},
     {},
     {window<DisconnectDialog>(
         [](DisconnectDialog* w) { testinput::click(w->choiceButton(DisconnectDialog::All)); })},
     [](OpenFamily& family) { DisconnectSelectedPerson(family, theMainWindow().view()); }},
    {"add child",
     {},
     {},
     {chooser(RelativeRole::Child),
      window<ChildOtherParentQuestion>([](ChildOtherParentQuestion* w) { testinput::click(w->butYes()); }),
      place("1"), editor("Kid")},
     [](OpenFamily& family) { StartAddingPerson(family, theMainWindow().view()); }},
    {"add child, the other parent unknown",
     {},
     {},
     {chooser(RelativeRole::Child), window<ChildOtherParentQuestion>([](ChildOtherParentQuestion* w) {
          testinput::click(w->butNo());
          testinput::click(w->butNo());
      }),
      editor("Kid")},
     [](OpenFamily& family) { StartAddingPerson(family, theMainWindow().view()); }},
    {"add father, then the mother",
     {},
     {},
     {chooser(RelativeRole::Father), editor("Pa"),
      window<SecondParentQuestion>([](SecondParentQuestion* w) { testinput::click(w->butYes()); }),
      editor("Ma"), marriageOK()},
     [](OpenFamily& family) { StartAddingPerson(family, theMainWindow().view()); },
     Mary},
    {"add mother, the father unknown",
     {},
     {},
     {chooser(RelativeRole::Mother), editor("Ma"), window<SecondParentQuestion>([](SecondParentQuestion* w) {
          w->noticeTimer()->setInterval(0);
          testinput::click(w->butNo());
          // The notice closes itself when its timer opens the marriage
          // editor; until then it is this step's, or the script would find
          // it still open on a busy machine.
          const QPointer<SecondParentQuestion> notice(w);
          testwait::until([notice] { return !notice || !notice->isVisible(); }, "the notice to close");
      }),
      marriageOK()},
     [](OpenFamily& family) { StartAddingPerson(family, theMainWindow().view()); },
     George},
    {"connect as child",
     {},
     {mb::Yes},
     {chooser(RelativeRole::Child), finder(Filler),
      window<ChildOtherParentQuestion>([](ChildOtherParentQuestion* w) { testinput::click(w->butYes()); }),
      place("1")},
     [](OpenFamily& family) { StartConnectingPerson(family, theMainWindow().view()); }},
    {"connect as mother, with her husband",
     {},
     {mb::Yes},
     {chooser(RelativeRole::Mother), finder(Jane),
      window<ParentPartnerQuestion>([](ParentPartnerQuestion* w) { testinput::click(w->butYes()); }),
      place("1")},
     [](OpenFamily& family) { StartConnectingPerson(family, theMainWindow().view()); },
     OtherFiller},
    {"connect as father, the mother unknown",
     {},
     {mb::Yes},
     {chooser(RelativeRole::Father), finder(Filler),
      window<ParentPartnerQuestion>([](ParentPartnerQuestion* w) {
          w->setNoticeWait([](int) {});
          testinput::click(w->butNo());
      })},
     [](OpenFamily& family) { StartConnectingPerson(family, theMainWindow().view()); },
     Mary},
    {"connect as sibling",
     {},
     {mb::Yes},
     {chooser(RelativeRole::Sibling), finder(Filler), place("1")},
     [](OpenFamily& family) { StartConnectingPerson(family, theMainWindow().view()); }},
    {"connect as partner",
     [](OpenFamily&) { EditorTest::shape(Filler, [](PersonRecord& r) { r.Sex = QStringLiteral("F"); }); },
     {mb::Yes},
     {chooser(RelativeRole::Partner), finder(Filler), place("2"), marriageOK()},
     [](OpenFamily& family) { StartConnectingPerson(family, theMainWindow().view()); }},
    {"marriage editor on an existing marriage",
     {},
     {},
     {window<MarriageEditor>([](MarriageEditor* w) {
         w->txtMarriedAt()->setPlainText(QStringLiteral("York"));
         testinput::click(w->butOK());
     })},
     [](OpenFamily& family) { EditShownMarriage(family, theMainWindow().view()); }},
    {"re-arrange the children",
     {},
     {},
     {window<RearrangeDialog>([](RearrangeDialog* w) {
         testinput::click(w->orderButton(RearrangeDialog::Children));
         testinput::clickLine(w->personList(), 0);
         testinput::click(w->butLater());
         testinput::click(w->butOK());
     })},
     [](OpenFamily& family) { RearrangeShownFamily(family, theMainWindow().view()); }},
    {"orphan deletion",
     leaveOneOrphan,
     {},
     {window<OrphanFinder>([](OrphanFinder* w) {
         testinput::clickOption(w->selectAllBox());
         testinput::click(w->butDelete());
         testinput::click(w->butDelete());
     })},
     [](OpenFamily& family) { DeleteOrphans(family); },
     John,
     {mb::OK}},
};

// Adding and connecting roads the failure table leaves out; the result
// test runs them with the table.
const Road kMoreRoads[] = {
    {"add a first partner",
     {},
     {},
     {chooser(RelativeRole::Partner), editor("Pat"), marriageOK()},
     [](OpenFamily& family) { StartAddingPerson(family, theMainWindow().view()); },
     Carl},
    {"add child with a new other parent",
     {},
     {},
     {chooser(RelativeRole::Child),
      window<ChildOtherParentQuestion>([](ChildOtherParentQuestion* w) { testinput::click(w->butYes()); }),
      editor("Pat"), marriageOK(), editor("Kid")},
     [](OpenFamily& family) { StartAddingPerson(family, theMainWindow().view()); },
     Carl},
    {"add child with a further new partner",
     {},
     {},
     {chooser(RelativeRole::Child), window<ChildOtherParentQuestion>([](ChildOtherParentQuestion* w) {
          testinput::click(w->butNo());
          testinput::click(w->butYes());
      }),
      place("2"), editor("Pat"), marriageOK(), editor("Kid")},
     [](OpenFamily& family) { StartAddingPerson(family, theMainWindow().view()); },
     Harold},
    {"connect as partner of a person without partners",
     [](OpenFamily&) { EditorTest::shape(Filler, [](PersonRecord& r) { r.Sex = QStringLiteral("F"); }); },
     {mb::Yes},
     {chooser(RelativeRole::Partner), finder(Filler), marriageOK()},
     [](OpenFamily& family) { StartConnectingPerson(family, theMainWindow().view()); },
     Carl},
    // The relative chooser stays open beneath the child's place and editor,
    // which the road runs from its callback.
    {"add child, the other parent picked from the list",
     [](OpenFamily& family) {
         testwindow::select(Harold);
         AddedPartner unknown;
         ASSERT_TRUE(AddUnknownPartner(family, QStringLiteral("F"), 2, unknown));
     },
     {},
     {chooser(RelativeRole::Child), window<ChildOtherParentQuestion>([](ChildOtherParentQuestion* w) {
          testinput::click(w->butNo());
          testinput::click(w->butYes());
      }),
      window<RelativeChooser>([](RelativeChooser* w) {
          testinput::clickLine(w->relativeList(), 0);
          testinput::click(w->butSelect());
      }),
      place("1"), editor("Kid")},
     [](OpenFamily& family) { StartAddingPerson(family, theMainWindow().view()); },
     Harold},
};

class RoadFailureTest : public RoadTest {
protected:
    // A fresh family with an earlier undo point, John selected, marked saved.
    void freshFamily(const Road& road) {
        family().folder = AppDataPath = folder.path();
        for (const QString* name : kRoadFiles) QFile::remove(folder.file(*name));
        SetUp();
        family().roadState.safetyNet = !withoutSafetyNet;
        if (road.prepare) road.prepare(family());
        select(road.selected);
        ASSERT_TRUE(SaveUndoPoint(family(), QStringLiteral("Undo an earlier change")));
        family().saved = true;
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
        script.run([this, &road] { road.start(family()); });
        writes = disk.count();
        writesAfterFailure = disk.writesAfterFailure();
        paths = disk.paths();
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
        EXPECT_TRUE(text.contains(QStringLiteral(" in the folder \"") + family().folder + "\""))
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
        const Family after = Family::now(family());
        bool refused = false;
        if (message.endsWith(QStringLiteral("Nothing has been changed."))) {
            for (size_t i = 0; i < std::size(kRoadFiles); ++i)
                EXPECT_EQ(after.files[i], before.files[i]) << kRoadFiles[i]->toStdString();
            EXPECT_EQ(after.config, before.config);
            EXPECT_TRUE(*after.marriages == *before.marriages);
            EXPECT_EQ(after.deletedCount, before.deletedCount);
            EXPECT_TRUE(family().workingFilesDamage.isEmpty());
        } else {
            EXPECT_TRUE(message.contains(QStringLiteral("could not be put back"))) << message.toStdString();
            // The family as it was before the road is saved from the copies
            // kept, never from what is left.
            const QString target = folder.path() + QStringLiteral("saved.tvk");
            EXPECT_TRUE(SaveFamilyFile(family(), target));
            QFile::remove(target);
            // The disk works again: the put-back finishes, the files whole
            // and no hidden file left.
            EXPECT_TRUE(RetryPutBack(family()));
            const Family whole = Family::now(family());
            for (size_t i = 0; i < std::size(kRoadFiles); ++i)
                EXPECT_EQ(whole.files[i], before.files[i]) << kRoadFiles[i]->toStdString();
            EXPECT_TRUE(family().workingFilesDamage.isEmpty());
            for (const QString& name : QDir(family().folder).entryList(QDir::Files | QDir::Hidden))
                EXPECT_FALSE(name.startsWith(u'.')) << name.toStdString();
            refused = true;
        }
        EXPECT_TRUE(family().saved);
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
        QStringList paths;
    };
    // A road is measured once in a run of the test program: the run with
    // the disk working is the same in every test that asks, with the safety
    // net or without it (the net acts only on a failure). Its paths are kept
    // below the working folder and each test reads them below its own.
    Measured measure(const Road& road) {
        static std::map<const Road*, Measured> measured;
        auto known = measured.find(&road);
        if (known == measured.end()) {
            Measured m;
            m.seenAt = QList<int>(road.windows.size(), 0);
            freshFamily(road);
            runRoad(road, Disk::Works, 0, m.seenAt, m.writes, &m.bytes);
            for (const QString& path : paths)
                m.paths.append(path.startsWith(folder.path()) ? path.mid(folder.path().size()) : path);
            tearDownRoad();
            known = measured.emplace(&road, m).first;
        }
        Measured m = known->second;
        for (QString& path : m.paths)
            if (QFileInfo(path).isRelative()) path.prepend(folder.path());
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
        Outcome o{Family::now(family()), QString()};
        int ignored = 0;
        o.message = runRoad(road, how, n, m.seenAt, ignored);
        return o;
    }

    // The roads run without the family's safety net (RoadState): nothing but
    // the values the writes hand back stops a road and tells its guard.
    bool withoutSafetyNet = false;
    // The writes the last run asked for after its first failure, and the
    // file of each write, sync and rename it asked for.
    int writesAfterFailure = 0;
    QStringList paths;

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

// The roads stop on the values their writes hand back: with the family's
// safety net taken away, which would refuse every write after a failure and
// tell the guard of it, a write failing at the road's start, at its end or
// at any write of a record (where a change of several records must stop
// too) is the last write asked for, no window after it opens, and the
// road's guard reports the failure the road handed it, once, with the files
// as they were. One test for each road of both tables, so that the test
// program's shards share them out.
class RoadStopTest : public RoadFailureTest, public ::testing::WithParamInterface<int> {
public:
    static std::vector<const Road*> roads() {
        std::vector<const Road*> all;
        for (const Road& road : kRoads) all.push_back(&road);
        for (const Road& road : kMoreRoads) all.push_back(&road);
        return all;
    }
};

TEST_P(RoadStopTest, ARoadStopsAtItsFirstFailedWriteAndItsGuardReportsTheValueHandedBack) {
    withoutSafetyNet = true;
    const Road* road = roads()[size_t(GetParam())];
    SCOPED_TRACE(road->name);
    Measured m = measure(*road);
    // Every write of a record, where a change of several records must
    // stop, and the road's first and last.
    std::vector<int> failing{1, m.writes};
    for (int n = 1; n <= std::min<int>(m.writes, m.paths.size()); ++n)
        if (QFileInfo(m.paths[n - 1]).fileName().startsWith(QStringLiteral("torvak."))) failing.push_back(n);
    // The last write is mostly a record's too: each write fails once.
    std::sort(failing.begin(), failing.end());
    failing.erase(std::unique(failing.begin(), failing.end()), failing.end());
    for (const int n : failing) {
        SCOPED_TRACE(n);
        const Outcome o = runOnFreshFamily(*road, Disk::FailsOnce, n, m);
        EXPECT_FALSE(family().roadState.safetyNet);
        EXPECT_EQ(writesAfterFailure, 0);
        EXPECT_TRUE(o.message.endsWith(QStringLiteral("Nothing has been changed.")))
            << o.message.toStdString();
        static_cast<void>(expectWholeOrRefused(o.before, o.message));
        tearDownRoad();
    }
}

INSTANTIATE_TEST_SUITE_P(EveryRoad, RoadStopTest,
                         ::testing::Range(0, int(std::size(kRoads) + std::size(kMoreRoads))),
                         [](const ::testing::TestParamInfo<int>& info) {
                             std::string name;
                             for (const char c : std::string(RoadStopTest::roads()[size_t(info.param)]->name))
                                 if (std::isalnum(static_cast<unsigned char>(c))) name += c;
                             return name;
                         });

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

// A road takes one undo copy of the working files for each person it enters,
// before that person's first change, never a second identical one.
TEST_F(RoadFailureTest, ARoadTakesOneUndoCopyForEachPersonItEnters) {
    const struct {
        const char* road;
        int copies;
    } cases[] = {
        {"edit", 1},        {"add unrelated", 1},
        {"add sibling", 1}, {"add partner and marriage editor OK", 1},
        {"add child", 1},   {"add father, then the mother", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.road);
        const Road* road = std::find_if(std::begin(kRoads), std::end(kRoads),
                                        [&c](const Road& r) { return QLatin1String(r.name) == c.road; });
        ASSERT_NE(road, std::end(kRoads));
        const Measured m = measure(*road);
        // Each copy ends by moving the set's configuration into place.
        EXPECT_EQ(m.paths.count(folder.file(files::UndoConfig)), c.copies);
    }
}

// Connecting a partner to a person who has none makes a marriage record:
// the configuration on disk counts it too.
TEST_F(RoadFailureTest, ConnectingAFirstPartnerWritesTheMarriageCount) {
    const Road& road = kMoreRoads[3];
    ASSERT_EQ(QLatin1String(road.name), "connect as partner of a person without partners");
    freshFamily(road);
    const int countBefore = family().config.MarriageCount;
    QList<int> seenAt(road.windows.size(), -1);
    int writes = 0;
    runRoad(road, Disk::Works, 0, seenAt, writes);
    EXPECT_EQ(family().config.MarriageCount, countBefore + 1);
    const QByteArray config = folder.bytes(files::Config);
    ASSERT_GE(config.size(), ConfigRecord::kSize);
    EXPECT_EQ(ConfigRecord::decode(config.constData()).MarriageCount, countBefore + 1);
    tearDownRoad();
}

// A road that put a new partner into the order and then failed: the family
// view shows the partner it showed before, not the next one.
TEST_F(RoadFailureTest, ARolledBackRoadLeavesTheShownPartnerAsItWas) {
    const Road& road = kMoreRoads[2];
    ASSERT_EQ(QLatin1String(road.name), "add child with a further new partner");
    Measured m = measure(road);
    freshFamily(road);
    const ShownCouple shown = theMainWindow().view().couple;
    int ignored = 0;
    const QString message = runRoad(road, Disk::FailsOnce, m.writes, m.seenAt, ignored);
    EXPECT_TRUE(message.endsWith(QStringLiteral("Nothing has been changed."))) << message.toStdString();
    EXPECT_EQ(theMainWindow().view().couple.row, shown.row);
    EXPECT_EQ(theMainWindow().view().couple.partner, shown.partner);
    tearDownRoad();
}

// The family the family file holds, decoded by the program's own decoder.
familyfile::StoredFamily savedFamily(OpenFamily& family, const QString& target) {
    familyfile::StoredFamily stored;
    EXPECT_TRUE(SaveFamilyFile(family, target));
    QFile saved(target);
    EXPECT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(familyfile::decode(saved.readAll(), stored), familyfile::ReadStatus::Ok);
    QFile::remove(target);
    return stored;
}

void expectSameFamily(const familyfile::StoredFamily& after, const familyfile::StoredFamily& before) {
    EXPECT_EQ(after.PersonCount, before.PersonCount);
    EXPECT_EQ(after.MarriageCount, before.MarriageCount);
    EXPECT_EQ(after.persons, before.persons);
    EXPECT_EQ(after.marriages, before.marriages);
    EXPECT_EQ(after.details, before.details);
    EXPECT_EQ(after.notes, before.notes);
}

// A person file out of step with its numbers: the records of the selected
// person and of person 6 are swapped, each holding the other's number.
// Connecting a partner raises the selected person's stored partner count; it
// must not write the record it read over the person whose number that record
// holds. The road is refused before it changes anything: nothing is lost and
// nothing is added.
TEST_F(RoadFailureTest, AConnectedPartnerNeverWritesAPersonOverAnotherInAFileOutOfStep) {
    const Road* roads[] = {&kRoads[16], &kMoreRoads[3]};
    for (const Road* road : roads) {
        SCOPED_TRACE(road->name);
        ASSERT_TRUE(QString::fromLatin1(road->name).startsWith(QStringLiteral("connect as partner")));
        freshFamily(*road);
        const int sel = road->selected;
        const QString persons = folder.file(files::Person);
        QByteArray bytes = folder.bytes(files::Person);
        const auto slot = [](int p) { return qsizetype(p - 1) * PersonRecord::kSize; };
        const QByteArray first = bytes.mid(slot(sel), PersonRecord::kSize);
        bytes.replace(slot(sel), PersonRecord::kSize, bytes.mid(slot(6), PersonRecord::kSize));
        bytes.replace(slot(6), PersonRecord::kSize, first);
        ASSERT_TRUE(testfiles::writeBytes(persons, bytes));
        // Record 6 holds the selected person, who is shown as he is stored.
        select(6);
        ASSERT_EQ(family().selected.PerNum, sel);
        const QString target = folder.path() + QStringLiteral("family.tvk");
        const familyfile::StoredFamily before = savedFamily(family(), target);

        testenv::messages().setNextAnswers({mb::Yes, mb::OK});
        testmodal::ModalScript script;
        for (const WindowStep& step : road->windows) step(script, [] {});
        script.run([this, road] { road->start(family()); });
        const QList<MessageRequest>& asked = testenv::messages().requests();
        ASSERT_EQ(asked.size(), 2);
        EXPECT_TRUE(asked[1].text.contains(QStringLiteral("\"") + files::Person + QStringLiteral("\"")))
            << asked[1].text.toStdString();
        EXPECT_TRUE(asked[1].text.endsWith(QStringLiteral("Nothing has been changed.")))
            << asked[1].text.toStdString();
        expectSameFamily(savedFamily(family(), target), before);
        tearDownRoad();
    }
}

// The digests of what each road leaves, recorded from the windows as they
// were when every road still ran from one window into the next: the roads
// must write the same bytes whatever shape their code takes.
struct Written {
    const char* road;
    const char* digest;
};
const Written kWritten[] = {
    {"edit", "2346dcc2ffe411f3f31a327a36296f67ee6fc89ac4e9d0e5db31e876bbf5119c"},
    {"add unrelated", "862df593dc824f394063a6c7f6bc58ac790fa36956a92380c24331b5e33c4807"},
    {"add sibling", "ceb2960b1d9db58ce0b7e1504e994d06a08a238e859b93099e345d1d80ece7eb"},
    {"add partner and marriage editor OK",
     "d389858347159fd3e09b76a66249ac6c3d545d6325158d68b18a1dc605ea3d3b"},
    {"sex question", "915b36ec1176aef21743f4a613e546aa9147e9297bde47461c915abdf59aa342"},
    {"delete", "31b6d21da4e3eca09648372ec1bbb736f13aa1f17c473aa2e5d6640a07054f7b"},
    {"disconnect from parents", "894c9d13cdd77e9b55f6fc103b84d4a2bdcbccc5e0c5c725d4965ba49bfad3ec"},
    {"disconnect from the partner and the parents",
     "3c300c27bcc28d69ee98f3daf0c5fd54a38031c446e22db42350d63c7ffdcbd8"},
    {"add child", "90cd7271548eefe0fbddd8915d85971a31bcd91ac6844e673885597369d5f2fc"},
    {"add child, the other parent unknown",
     "8ead4ce4b325dd68e601f37c54ffef1930bdcbbd7901437918f4e028ca3f5379"},
    {"add father, then the mother", "304b2154c20f673bfaa7ba92d0b4af40dd0452e42367368d2fc6c27b352532be"},
    {"add mother, the father unknown", "916147e5f5ebba56d7b77efeabfdb34cf12ee2c8497cdeaf9b640c38e703335f"},
    {"connect as child", "575e8cbced0d249049259dd03dcffe2166997178beb5aa89298aa79b41983e27"},
    {"connect as mother, with her husband",
     "7916e55bc0d23d01cb18b7c8a3389ac773ea28207b0ca9244376a018c89d3bdd"},
    {"connect as father, the mother unknown",
     "5424b3962295d56e8f3d161462dd8130edf4a342ba5ad6c57d49801cb39e782f"},
    {"connect as sibling", "cdb64e16b9d33c309757822de84347b1a08d9f7b04b6fa34aa134d90597359a8"},
    {"connect as partner", "88fb13a4c592bdcd1a2bed325c12d0de200a6ea44fbb0e4539bfc2c35036f43c"},
    {"marriage editor on an existing marriage",
     "1d540d8df12293759f825db8f1ab17cb30740d8e9b380d05032c04c9ea3574e8"},
    {"re-arrange the children", "400bf6e89a4716cc97e1f960fbcc5458bc8ca07715bd4a31f066d1ff0b1deb95"},
    {"orphan deletion", "1e0ade1675f1d54b69cc589f8e092dd2559e472f952d8147d2b9fadb1865aba0"},
    {"add a first partner", "889b52dc69040ac9a0847a588713971722284cbd9f1f0df8e07a28aa7e083b3b"},
    {"add child with a new other parent", "25a5bfdf867475dce452165cbb6aa6b711570a6eee3f29b57c58d41334a6047b"},
    {"add child with a further new partner",
     "4676d15d63f8fe9eba8f2ad74eb278c0ec6d7387f1078ec9d712a4c3499f9ae1"},
    {"add child, the other parent picked from the list",
     "4e43478979a3472a9129f49a5736ff3f6dbc5566b42581806cec15228f2e4e73"},
    {"connect as partner of a person without partners",
     "7758a51b6c28db3e150a2ff677ae76e8532c1beac899de716c9023ee035a4025"},
};

// Every working file, the undo set and the family file saved from them, in
// one digest, with the size of each for the message.
QString digestOfTheFamily(OpenFamily& family, QString* sizes) {
    QCryptographicHash hash(QCryptographicHash::Sha256);
    const auto add = [&](const QString& name, const std::optional<QByteArray>& bytes) {
        hash.addData(name.toUtf8());
        hash.addData(bytes ? *bytes : QByteArrayLiteral("(none)"));
        *sizes += name + QLatin1Char('=') + (bytes ? QString::number(bytes->size()) : QStringLiteral("-")) +
                  QLatin1Char(' ');
    };
    for (const QString* name : kRoadFiles) {
        QFile in(family.folder + *name);
        add(*name, in.open(QIODevice::ReadOnly) ? std::optional(in.readAll()) : std::nullopt);
    }
    const QString target = family.folder + QStringLiteral("result.tvk");
    EXPECT_TRUE(SaveFamilyFile(family, target));
    QFile saved(target);
    add(QStringLiteral("family file"),
        saved.open(QIODevice::ReadOnly) ? std::optional(saved.readAll()) : std::nullopt);
    QFile::remove(target);
    return QString::fromLatin1(hash.result().toHex());
}

TEST_F(RoadFailureTest, EveryRoadWritesTheSameBytesKeyForKey) {
    std::vector<const Road*> roads;
    for (const Road& road : kRoads) roads.push_back(&road);
    for (const Road& road : kMoreRoads) roads.push_back(&road);
    for (const Road* road : roads) {
        SCOPED_TRACE(road->name);
        QList<int> seenAt(road->windows.size(), -1);
        int writes = 0;
        freshFamily(*road);
        runRoad(*road, Disk::Works, 0, seenAt, writes);
        // The road ran to its end: every window came.
        EXPECT_FALSE(seenAt.contains(-1));
        QString sizes;
        const QString digest = digestOfTheFamily(family(), &sizes);
        const auto known = std::find_if(std::begin(kWritten), std::end(kWritten), [road](const Written& w) {
            return QLatin1String(w.road) == road->name;
        });
        if (known == std::end(kWritten))
            ADD_FAILURE() << "no digest for {\"" << road->name << "\", \"" << digest.toStdString() << "\"},";
        else
            EXPECT_EQ(digest.toStdString(), known->digest) << sizes.toStdString();
        tearDownRoad();
    }
}

}  // namespace
}  // namespace editortest
