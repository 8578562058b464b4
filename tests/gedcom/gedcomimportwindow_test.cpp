// The import window driven as the user drives it: the File menu's command,
// the checks at load, the conversion when it shows, OK, Cancel, the running
// Cancel, the close box and Help.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <tuple>

#include "database/familyfileio.h"
#include "database/files.h"
#include "database/names.h"
#include "database/roadguard.h"
#include "database/settingsfile.h"
#include "database/vars.h"
#include "gedcom/gedcomimportwindow.h"
#include "gedtext.h"
#include "mainwindow/filemenu.h"
#include "platform/core/dialogservice.h"
#include "platform/core/helpservice.h"
#include "platform/core/messagebox.h"
#include "platform/gui/panel.h"
#include "samplegedcom.h"
#include "startup/startmenu.h"
#include "support/failingwriter.h"
#include "support/family.h"
#include "support/files.h"
#include "support/mainwindow.h"
#include "support/modal.h"
#include "support/settingsfile.h"
#include "support/testenv.h"
#include "support/userinput.h"
#include "support/waiting.h"

namespace {

class GedcomWindowTest : public testwindow::MainWindowFixture {
protected:
    void SetUp() override {
        // The modal windows' steps run between events; the conversion must
        // not run them before it has finished.
        SetConversionEventsForTests(false);
        QDir().mkpath(AppDataPath + files::SettingsFolder);
        writeFamily();
        openWindow();
        w->updateMainWindow();
        path = gedDir.path() + "/family.ged";
        ASSERT_TRUE(testfiles::writeBytes(
            path, gedtext::bytesOf(samplegedcom::wholeFile(samplegedcom::kThreePersons))));
    }

    void TearDown() override {
        SetConversionEventsForTests(true);
        MainWindowFixture::TearDown();
    }

    // John and Mary, each in a family of his or her own.
    void writeFamily() {
        family().workingFilesDamage.clear();
        testfamily::write(family(),
                          {{1, "John", "SMITH", "M", "1 Jan 1950", ""}, {2, "Mary", "JONES", "F", "", ""}},
                          {{1, 0, 0, {1}}, {2, 0, 0, {2}}});
    }

    QByteArray familyBytes() const {
        QByteArray all;
        for (const QString& f :
             {files::Person, files::Marriage, files::MarriageDetail, files::Notes, files::Config})
            all += testfiles::bytesOf(family().folder + f);
        return all;
    }

    // Lets the window convert; fails the test rather than wait for ever.
    static void waitForConversion(GedcomImportWindow* g) {
        testwait::until([g] { return g->converted() || !g->isVisible(); }, "the conversion");
        EXPECT_TRUE(g->converted());
    }

    // Shows the window, which queues the conversion, and presses the running
    // Cancel at the conversion's first look at the window's events (the
    // press is queued behind the conversion); returns once the window has
    // closed.
    static void cancelWhileConverting(GedcomImportWindow& g) {
        g.show();
        QTimer::singleShot(0, &g, [&g] {
            EXPECT_FALSE(g.converted());
            EXPECT_EQ(g.butOK()->text(), "Cancel");
            testinput::click(g.butOK());
        });
        testwait::until([&g] { return !g.isVisible(); }, "the import window to close");
    }

    QTemporaryDir gedDir;
    QString path;
};

TEST_F(GedcomWindowTest, ImportThroughTheFileMenu) {
    testenv::dialogs().addFileAnswer(path);
    testmodal::ModalScript script;
    script.on<GedcomImportWindow>([&](GedcomImportWindow* g) {
        EXPECT_EQ(g->windowTitle(), "GEDCOM Import to Torvak Family Tree");
        waitForConversion(g);
        EXPECT_EQ(g->butOK()->text(), "&OK");
        EXPECT_TRUE(g->butCancel()->isVisible());
        EXPECT_EQ(g->butCancel()->text(), "&Cancel");
        EXPECT_TRUE(g->findChild<QLabel*>("lblErrorMess")->text().contains(" 3 Individuals were found"));
        EXPECT_EQ(g->findChild<QLabel*>("lblHeader2")->text(), "Source: TEST");
        EXPECT_EQ(g->findChild<QLabel*>("lblHeader7")->text(), "GEDCOM Version: 5.5");
        // The file writes Ann as husband and Bob as wife: the report says
        // that they were turned round, in place of the source information.
        EXPECT_TRUE(g->errorsFrame()->isVisible());
        EXPECT_FALSE(g->findChild<QGroupBox*>("frmScourceInfo")->isVisible());
        EXPECT_TRUE(g->txtErrors()->toPlainText().contains(
            "\n1 family names its husband and wife the other way round (by the sexes given, or by their "
            "places in families before it): they were turned round."));
        testinput::click(g->butOK());
    });
    script.run([] { MenuItem(QStringLiteral("mnuGEDIn"))->trigger(); });

    ASSERT_EQ(testenv::dialogs().fileRequests().size(), 1);
    const FileDialogRequest& d = testenv::dialogs().fileRequests()[0];
    EXPECT_EQ(d.title, "Select GEDCOM file to Import");
    EXPECT_EQ(d.filter, "GEDCOM Files (*.ged)|*.ged|");
    EXPECT_EQ(d.flags, 10252);

    EXPECT_EQ(family().config.PersonCount, 5);
    EXPECT_EQ(family().config.MarriageCount, 4);
    EXPECT_EQ(family().config.CurrentPerson, 3);
    EXPECT_FALSE(family().saved);
    EXPECT_TRUE(MenuItemEnabled(QStringLiteral("mnuSave")));
    EXPECT_TRUE(MenuItemEnabled(QStringLiteral("mnuGEDOut")));
    EXPECT_EQ(family().marriages[4].Husband, 4);  // Bob, a man the file writes as WIFE
    EXPECT_EQ(GetIniString("FilePaths", "GEDCOMLoadPath"), gedDir.path() + "/");
    EXPECT_TRUE(testenv::messages().requests().isEmpty());

    // The next import starts in the folder of this one; Cancel there shows nothing.
    testenv::dialogs().addFileCancel();
    MenuItem(QStringLiteral("mnuGEDIn"))->trigger();
    EXPECT_EQ(testenv::dialogs().fileRequests().last().initialDir, gedDir.path() + "/");
}

// Whatever the conversion had to cut is reported once, by kind, when it
// ends, before the user decides to merge; the merge adds no message of its own.
TEST_F(GedcomWindowTest, TheCutsAreReportedOnceAtTheEndByKind) {
    QStringList records{"0 @I1@ INDI",
                        "1 NAME " + QString(31, u'g') + " /" + QString(21, u'f') + "/",
                        "1 OCCU " + QString(51, u'o'),
                        "1 BIRT",
                        "2 DATE BEF. 3 MAR 1201",
                        "2 PLAC " + QString(51, u'p'),
                        "1 DEAT",
                        "2 DATE ABT 1250",
                        "2 PLAC " + QString(51, u'q'),
                        "0 @I2@ INDI",
                        "1 NAME " + QString(31, u'h') + " /Short/",
                        "0 @F1@ FAM",
                        "1 CHIL @I1@",
                        "1 CHIL @I2@",
                        "1 MARR",
                        "2 PLAC Jackson",
                        "0 @F2@ FAM",
                        "1 HUSB @I2@",
                        "1 CHIL @I1@"};
    records << "0 @I3@ INDI";
    const QString note(33000, u'n');
    for (int at = 0; at < note.size(); at += 200)
        records << (at == 0 ? "1 NOTE " : "2 CONC ") + note.mid(at, 200);
    ASSERT_TRUE(testfiles::writeBytes(path, gedtext::bytesOf(samplegedcom::wholeFile(records))));
    testmodal::ModalScript script;
    script.on<GedcomImportWindow>([&](GedcomImportWindow* g) {
        waitForConversion(g);
        EXPECT_TRUE(g->errorsFrame()->isVisible());
        // The report takes the place of the source information.
        EXPECT_FALSE(g->findChild<QGroupBox*>("frmScourceInfo")->isVisible());
        EXPECT_EQ(
            g->txtErrors()->toPlainText(),
            "Some details of this GEDCOM file do not fit the Torvak Family Tree records as they are:\n\n"
            "2 given names longer than 30 characters were shortened.\n"
            "1 family name longer than 20 characters was shortened.\n"
            "2 places longer than their fields were shortened.\n"
            "1 date was shortened to a form the date fields hold.\n"
            "1 occupation, address or phone number was shortened.\n"
            "1 link of a child to a further family was left out: a person is a child in one family only.\n"
            "1 \"Unknown\" partner was added to a family of one partner, so that every couple has two: the "
            "persons recorded are one more than the individuals found.\n"
            "1 partner whose sex is not given was taken for a man or a woman by his or her place in a family "
            "(husband or wife).\n"
            "The notes of 1 person were shortened to 32,759 characters.\n"
            "1 family has a marriage place but no partners: the family file keeps it only with a "
            "husband.");
        testinput::click(g->butOK());
    });
    script.run([this] { ShowGedcomImport(family(), path); });
    // I1 is filed with his parent I2, who gets an "Unknown Wife".
    EXPECT_EQ(family().config.PersonCount, 2 + 3 + 1);
    EXPECT_TRUE(testenv::messages().requests().isEmpty());
}

TEST_F(GedcomWindowTest, CancelAfterTheConversionChangesNothing) {
    const QByteArray before = familyBytes();
    testenv::messages().setNextAnswers({mb::OK});
    testmodal::ModalScript script;
    script.on<GedcomImportWindow>([&](GedcomImportWindow* g) {
        waitForConversion(g);
        testinput::click(g->butCancel());
    });
    script.run([this] { ShowGedcomImport(family(), path); });
    EXPECT_EQ(familyBytes(), before);
    EXPECT_EQ(family().config.PersonCount, 2);
    ASSERT_EQ(testenv::messages().requests().size(), 1);
    EXPECT_EQ(testenv::messages().requests()[0].text,
              "GEDCOM Import abandoned. \r\n  \r\n Your existing Torvak Family Files      \r\n have not been "
              "changed.");
    EXPECT_EQ(testenv::messages().requests()[0].title, "GEDCOM Import");
    EXPECT_EQ(GetIniString("FilePaths", "GEDCOMLoadPath"), gedDir.path() + "/");
}

TEST_F(GedcomWindowTest, TheCloseBoxAfterTheConversionAbandonsWithoutAWord) {
    const QByteArray before = familyBytes();
    testmodal::ModalScript script;
    script.on<GedcomImportWindow>([&](GedcomImportWindow* g) {
        waitForConversion(g);
        g->close();
    });
    script.run([this] { ShowGedcomImport(family(), path); });
    EXPECT_EQ(familyBytes(), before);
    EXPECT_TRUE(testenv::messages().requests().isEmpty());
    EXPECT_EQ(GetIniString("FilePaths", "GEDCOMLoadPath"), "");
}

TEST_F(GedcomWindowTest, ARefusedFileNeverShowsTheWindow) {
    ASSERT_TRUE(testfiles::writeBytes(path, gedtext::bytesOf({"0 @I1@ INDI", "0 TRLR"})));
    const QByteArray before = familyBytes();
    SetMenuItemEnabled(QStringLiteral("mnuGEDOut"), false);
    testenv::messages().setNextAnswers({mb::OK});
    ShowGedcomImport(family(), path);  // no modal window: the check refuses the file while the window loads
    ASSERT_EQ(testenv::messages().requests().size(), 1);
    EXPECT_TRUE(testenv::messages().requests()[0].text.contains("(Missing header)"));
    EXPECT_EQ(familyBytes(), before);
    EXPECT_TRUE(MenuItemEnabled(QStringLiteral("mnuGEDOut")));
}

// The conversion tells the window why it refused the file; the window shows
// that box as it stands, then closes with the family as it was.
TEST_F(GedcomWindowTest, AConversionThatRefusesTheFileIsToldByTheWindow) {
    QStringList crowded{"0 @F1@ FAM"};
    for (int i = 0; i < 42; ++i) crowded << QStringLiteral("1 CHIL @I%1@").arg(i);
    ASSERT_TRUE(testfiles::writeBytes(path, gedtext::bytesOf(samplegedcom::wholeFile(crowded))));
    const QByteArray before = familyBytes();
    testenv::messages().setNextAnswers({mb::OK});
    // The refusal ends the import as the window's first work runs; the
    // window closes by itself once that work is done.
    QPointer<GedcomImportWindow> window;
    testmodal::ModalScript script;
    script.on<GedcomImportWindow>([&](GedcomImportWindow* g) {
        window = g;
        EXPECT_FALSE(g->converted());
    });
    script.run([this] { ShowGedcomImport(family(), path); });
    EXPECT_TRUE(window.isNull());
    ASSERT_EQ(testenv::messages().requests().size(), 1);
    const MessageRequest& told = testenv::messages().requests()[0];
    EXPECT_EQ(
        told.text,
        "It's not possible to import this file  \r\nto Torvak Family Tree. \r\n  \r\nOne of its families "
        "has more children than  \r\nthe Torvak Family Tree limit of 41.");
    EXPECT_EQ(told.style, mb::Critical);
    EXPECT_EQ(told.title, "Import GEDCOM File");
    EXPECT_EQ(familyBytes(), before);
    EXPECT_EQ(family().config.PersonCount, 2);
}

// Each window imports the file it was made for, whichever window was made last.
TEST_F(GedcomWindowTest, EachWindowImportsTheFileItWasMadeFor) {
    const QString refused = gedDir.path() + "/refused.ged";
    ASSERT_TRUE(testfiles::writeBytes(refused, gedtext::bytesOf({"0 @I1@ INDI", "0 TRLR"})));
    GedcomImportWindow refusing(family(), refused);
    GedcomImportWindow accepting(family(), path);
    testenv::messages().setNextAnswers({mb::OK});
    EXPECT_FALSE(refusing.load());
    EXPECT_TRUE(accepting.load());
    ASSERT_EQ(testenv::messages().requests().size(), 1);
    EXPECT_EQ(testenv::messages().requests()[0].text,
              "The file 'refused.ged' is not a valid GEDCOM file. (Missing header)\r\n ");
}

TEST_F(GedcomWindowTest, TheRunningCancelStopsTheConversion) {
    SetConversionEventsForTests(true);
    const QByteArray before = familyBytes();
    GedcomImportWindow g(family(), path);
    ASSERT_TRUE(g.load());
    EXPECT_EQ(g.butOK()->text(), "Cancel");
    EXPECT_FALSE(g.butCancel()->isVisible());
    cancelWhileConverting(g);
    EXPECT_FALSE(g.converted());
    EXPECT_EQ(g.result().personCount(), 0);
    EXPECT_EQ(familyBytes(), before);
    EXPECT_TRUE(testenv::messages().requests().isEmpty());
}

// An import that starts as another one ends still looks at its window's
// events as it starts, so its running Cancel stops it at once: when an
// earlier conversion last looked has no say.
TEST_F(GedcomWindowTest, AConversionStartedAsAnotherEndsLooksAtItsEventsAtOnce) {
    SetConversionEventsForTests(true);
    GedcomImportWindow first(family(), path);
    ASSERT_TRUE(first.load());
    GedcomImportWindow second(family(), path);
    ASSERT_TRUE(second.load());
    bool pressed = false;
    first.show();
    // The first conversion's first look queues the second window for its
    // next look; the second's running Cancel is queued behind its conversion.
    QTimer::singleShot(0, &first, [&] {
        QTimer::singleShot(0, &second, [&] {
            second.show();
            QTimer::singleShot(0, &second, [&] {
                EXPECT_FALSE(second.converted());
                EXPECT_EQ(second.butOK()->text(), "Cancel");
                testinput::click(second.butOK());
                pressed = true;
            });
        });
    });
    testwait::until(
        [&] { return pressed && !second.isVisible() && (first.converted() || !first.isVisible()); },
        "both conversions");
    EXPECT_FALSE(second.converted());
    EXPECT_EQ(second.result().personCount(), 0);
    EXPECT_TRUE(first.converted());
    first.close();
    EXPECT_FALSE(first.isVisible());
    EXPECT_EQ(family().config.PersonCount, 2);
}

// A running Cancel that comes in the conversion's last look at the events,
// after the last record, still stops it: the closed window is not left
// converted.
TEST_F(GedcomWindowTest, TheRunningCancelInTheLastLookStopsTheConversion) {
    SetConversionEventsForTests(true);
    const QByteArray before = familyBytes();
    GedcomImportWindow g(family(), path);
    ASSERT_TRUE(g.load());
    g.show();
    // The first look at the events queues the press for the next look: one
    // while the records are converted, or the last one.
    QTimer::singleShot(0, &g, [&g] { QTimer::singleShot(0, &g, [&g] { testinput::click(g.butOK()); }); });
    testwait::until([&g] { return !g.isVisible(); }, "the import window to close");
    EXPECT_FALSE(g.converted());
    EXPECT_EQ(familyBytes(), before);
    EXPECT_EQ(family().config.PersonCount, 2);
    EXPECT_TRUE(testenv::messages().requests().isEmpty());
}

TEST_F(GedcomWindowTest, StoppingOnAnEmptyFamilyGoesBackToTheStartMenu) {
    SetConversionEventsForTests(true);
    family().config.PersonCount = 0;
    int startMenus = 0;
    GedcomImportWindow g(family(), path);
    ASSERT_TRUE(g.load());
    // The test shows the import window and presses its running Cancel
    // itself; the script expects the start menu that the Cancel opens.
    testmodal::ModalScript script;
    script.leaveAlone(&g);
    script.on<StartMenu>([&](StartMenu* menu) {
        ++startMenus;
        menu->close();  // the close box is Exit
    });
    script.run([&] { cancelWhileConverting(g); });
    EXPECT_EQ(startMenus, 1);
    EXPECT_EQ(w->State, MainWindowState::StartMode);
}

// The temporary set ("GEDTemp.*") serves one import only: however the
// import ends, none of it is left in the working folder.
TEST_F(GedcomWindowTest, AnImportLeavesNoTemporaryFilesHoweverItEnds) {
    enum class End { Merged, Cancelled, ClosedByTheCloseBox, MergeRefusedWhilePutBackPending, MergeFailed };
    struct Case {
        const char* name;
        End end;
        QList<int> answers;
    };
    const auto temporaryFiles = [this] {
        return QDir(family().folder).entryList({QStringLiteral("GEDTemp.*")}, QDir::Files | QDir::Hidden);
    };
    for (const Case& c :
         {Case{"merged", End::Merged, {}}, Case{"cancelled", End::Cancelled, {mb::OK}},
          Case{"closed by the close box", End::ClosedByTheCloseBox, {}},
          Case{"merge refused while a put-back is pending", End::MergeRefusedWhilePutBackPending, {mb::OK}},
          Case{"merge failed", End::MergeFailed, {mb::OK}}}) {
        SCOPED_TRACE(c.name);
        writeFamily();
        if (c.end == End::MergeRefusedWhilePutBackPending) {
            ASSERT_TRUE(testfamily::failRoadLeavingPutBackPending(family(), [](OpenFamily& f) {
                ASSERT_TRUE(testfamily::changePerson(f, 1, [](PersonRecord& p) { p.GivenNames = "Half"; }));
            }));
        }
        testenv::messages().clear();
        testenv::messages().setNextAnswers(c.answers);
        testmodal::ModalScript script;
        script.on<GedcomImportWindow>([&](GedcomImportWindow* g) {
            waitForConversion(g);
            EXPECT_EQ(temporaryFiles().size(), 5);
            testfiles::FailingWriter disk;
            switch (c.end) {
                case End::Merged:
                    testinput::click(g->butOK());
                    break;
                case End::Cancelled:
                    testinput::click(g->butCancel());
                    break;
                case End::ClosedByTheCloseBox:
                    g->close();
                    break;
                case End::MergeRefusedWhilePutBackPending:
                case End::MergeFailed:
                    disk.failFrom(1);
                    testinput::click(g->butOK());
                    break;
            }
        });
        script.run([this] { ShowGedcomImport(family(), path); });
        EXPECT_TRUE(temporaryFiles().isEmpty()) << temporaryFiles().join(u' ').toStdString();
        EXPECT_EQ(family().config.PersonCount, c.end == End::Merged ? 5 : 2);
        EXPECT_EQ(testenv::messages().requests().size(), c.answers.size());
        if (c.end == End::MergeRefusedWhilePutBackPending) {
            ASSERT_FALSE(testenv::messages().requests().isEmpty());
            EXPECT_TRUE(testenv::messages().requests()[0].text.contains("could not be put back yet"));
            ASSERT_TRUE(RetryPutBack(family()));
        }
    }

    // The working folder could not take the converted records: what it took
    // goes with the rest.
    for (const QString& refused : {gedcom::tempfiles::Person, gedcom::tempfiles::Notes}) {
        SCOPED_TRACE(refused.toStdString());
        writeFamily();
        testenv::messages().clear();
        testenv::messages().setNextAnswers({mb::OK});
        testfiles::FailingWriter disk;
        disk.failFile(refused);
        testmodal::ModalScript script;
        script.on<GedcomImportWindow>([](GedcomImportWindow*) {});
        script.run([this] { ShowGedcomImport(family(), path); });
        ASSERT_EQ(testenv::messages().requests().size(), 1);
        EXPECT_TRUE(testenv::messages().requests()[0].text.contains("could not write the converted records"));
        EXPECT_TRUE(temporaryFiles().isEmpty()) << temporaryFiles().join(u' ').toStdString();
        EXPECT_EQ(family().config.PersonCount, 2);
    }
}

TEST_F(GedcomWindowTest, HelpOpensAtTheImportTopic) {
    GedcomImportWindow g(family(), path);
    ASSERT_TRUE(g.load());
    EXPECT_EQ(g.helpContext(), 900);
    testinput::click(g.butHelp());
    EXPECT_EQ(testenv::help().lastContext(), 807);
}

}  // namespace

// A folder whose name Windows-1252 cannot write is offered again as it is,
// after the settings have been read anew.
TEST_F(GedcomWindowTest, AFolderOfAnyNameIsOfferedAgainUnchanged) {
    const QString folder =
        gedDir.path() + QStringLiteral("/\u0414\u043e\u043a\u0443\u043c\u0435\u043d\u0442\u044b");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString there = folder + "/family.ged";
    ASSERT_TRUE(QFile::copy(path, there));
    testenv::dialogs().addFileAnswer(there);
    testmodal::ModalScript script;
    script.on<GedcomImportWindow>([&](GedcomImportWindow* g) {
        waitForConversion(g);
        testinput::click(g->butOK());
    });
    script.run([] { MenuItem(QStringLiteral("mnuGEDIn"))->trigger(); });
    EXPECT_EQ(GetIniString("FilePaths", "GEDCOMLoadPath"), folder + "/");

    testenv::dialogs().addFileCancel();
    MenuItem(QStringLiteral("mnuGEDIn"))->trigger();
    EXPECT_EQ(testenv::dialogs().fileRequests().last().initialDir, folder + "/");
}

// The merge is one change of the working files, made from the import
// window's OK: a write, sync or rename that fails at any step leaves the
// family as it was and says so in one message; when even the put-back
// fails, the message says that plainly and Save makes no family file of
// what is left.
TEST_F(GedcomWindowTest, AMergeThatFailsAtAnyStepLeavesTheFamilyOrSaysItCouldNot) {
    const QByteArray before = familyBytes();
    // Imports with the disk set up as asked once the conversion is done:
    // how many writes, syncs and renames the merge saw, and to which files.
    QStringList paths;
    const auto importWith = [&](const std::function<void(testfiles::FailingWriter&)>& disk,
                                const QList<int>& answers) {
        int seen = 0;
        family().saved = true;
        testenv::messages().clear();
        testenv::messages().setNextAnswers(answers);
        testmodal::ModalScript script;
        script.on<GedcomImportWindow>([&](GedcomImportWindow* g) {
            waitForConversion(g);
            testfiles::FailingWriter writer;
            disk(writer);
            testinput::click(g->butOK());
            seen = writer.count();
            paths = writer.paths();
        });
        script.run([this] { ShowGedcomImport(family(), path); });
        return seen;
    };
    const int steps = importWith([](testfiles::FailingWriter&) {}, {});
    ASSERT_GE(steps, 10);
    EXPECT_EQ(family().config.PersonCount, 5);
    EXPECT_TRUE(testenv::messages().requests().isEmpty());
    const QStringList stepPaths = paths;
    const QString settingsFolder = PathOf(SettingsFilePath());

    int putBacksFailed = 0;
    for (int n = 1; n <= steps; ++n) {
        // The folder the file came from is only remembered for the next
        // import: a settings file that refuses it does not undo the merge.
        if (stepPaths[n - 1].startsWith(settingsFolder)) continue;
        for (const bool breaks : {false, true}) {
            SCOPED_TRACE(testing::Message()
                         << "step " << n << (breaks ? ", the disk breaks" : ", fails once"));
            writeFamily();
            ASSERT_EQ(familyBytes(), before);
            importWith([n, breaks](testfiles::FailingWriter& w) { breaks ? w.failFrom(n) : w.failAt(n); },
                       {mb::OK});
            ASSERT_EQ(testenv::messages().requests().size(), 1);
            const QString text = testenv::messages().requests()[0].text;
            EXPECT_EQ(testenv::messages().requests()[0].title, "GEDCOM Import");
            if (text.contains("could not be put back")) {
                EXPECT_TRUE(breaks);
                ++putBacksFailed;
                const QString target = gedDir.path() + "/saved.tvk";
                EXPECT_FALSE(SaveFamilyFile(family(), target));
                EXPECT_FALSE(QFile::exists(target));
            } else {
                EXPECT_TRUE(text.contains("have not been changed.")) << text.toStdString();
                EXPECT_EQ(familyBytes(), before);
                EXPECT_EQ(family().config.PersonCount, 2);
                EXPECT_EQ(family().config.MarriageCount, 2);
                EXPECT_TRUE(family().saved);
            }
        }
    }
    // A disk that goes away once the first file has been moved in cannot
    // move it back either.
    EXPECT_GE(putBacksFailed, 1);
}

namespace {

// A file of these records imported as the user imports it (OK once the
// conversion has ended) into the family of John (1) and Mary (2), so that
// the file's persons are 3, 4, ...; comes back with the report shown before
// the merge.
class GedcomFamiliesTest : public GedcomWindowTest {
protected:
    QString importRecords(const QStringList& records) {
        EXPECT_TRUE(testfiles::writeBytes(path, gedtext::bytesOf(samplegedcom::wholeFile(records))));
        QString report;
        testmodal::ModalScript script;
        script.on<GedcomImportWindow>([&](GedcomImportWindow* g) {
            waitForConversion(g);
            if (g->errorsFrame()->isVisible()) report = g->txtErrors()->toPlainText();
            testinput::click(g->butOK());
        });
        script.run([this] { ShowGedcomImport(family(), path); });
        return report;
    }

    QString text(const char* label) { return child<QLabel>(label)->text(); }
    QString caption(const char* box) { return child<Panel>(box)->caption(); }
};

constexpr int kFirstImported = 3;

}  // namespace

// A husband whose sex the file does not give is a man, a wife a woman: each
// shows the other as partner and their child, and the marriage can be
// edited from either; the report says what was taken from the family.
TEST_F(GedcomFamiliesTest, APartnerOfUnknownSexTakesTheSexOfHisPlace) {
    const struct {
        const char* sexLine;  // of the partner whose sex is not given
        bool husband;         // whether that partner is the husband
    } cases[] = {{nullptr, true}, {"1 SEX U", true}, {nullptr, false}, {"1 SEX U", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.sexLine ? c.sexLine : "no SEX") + (c.husband ? " husband" : " wife"));
        writeFamily();
        w->updateMainWindow();
        QStringList records{"0 @I1@ INDI", "1 NAME Tom /Lee/"};
        if (c.husband && c.sexLine) records << c.sexLine;
        if (!c.husband) records << "1 SEX M";
        records << "0 @I2@ INDI"
                << "1 NAME Ann /Lee/";
        if (!c.husband && c.sexLine) records << c.sexLine;
        if (c.husband) records << "1 SEX F";
        records << "0 @I3@ INDI"
                << "1 NAME Kim /Lee/"
                << "1 SEX F"
                << "0 @F1@ FAM"
                << "1 HUSB @I1@"
                << "1 WIFE @I2@"
                << "1 CHIL @I3@";
        const QString report = importRecords(records);
        EXPECT_TRUE(
            report.contains("\n1 partner whose sex is not given was taken for a man or a woman by his "
                            "or her place in a family (husband or wife)."))
            << report.toStdString();
        const int tom = kFirstImported, ann = kFirstImported + 1;
        EXPECT_EQ(testfamily::personOnDisk(family(), tom).Sex.str(), "M");
        EXPECT_EQ(testfamily::personOnDisk(family(), ann).Sex.str(), "F");
        for (const auto& [partner, word, other] : {std::tuple(tom, QString("Wife"), QString("Ann Lee")),
                                                   std::tuple(ann, QString("Husband"), QString("Tom Lee"))}) {
            select(partner);
            EXPECT_EQ(caption("butPartner"), word) << partner;
            EXPECT_EQ(text("lblPartner0"), other) << partner;
            EXPECT_EQ(text("lblChildName0"), "Kim Lee") << partner;
            EXPECT_EQ(caption("butChild0"), "Daughter") << partner;
            EXPECT_TRUE(MenuItemEnabled(QStringLiteral("mnuEditMarr"))) << partner;
        }
    }
}

// A file that writes its partners the wrong way round has them turned
// round; a couple of one sex is said in the report.
TEST_F(GedcomFamiliesTest, PartnersWrittenTheWrongWayRoundAreTurnedRound) {
    const QString report = importRecords(
        {"0 @I1@ INDI",     "1 NAME Ann /Lee/", "1 SEX F",          "0 @I2@ INDI", "1 NAME Tom /Lee/",
         "0 @I3@ INDI",     "1 NAME Kim /Lee/", "0 @F1@ FAM",       "1 HUSB @I1@", "1 WIFE @I2@",
         "1 CHIL @I3@",     "0 @I4@ INDI",      "1 NAME Bob /Ray/", "1 SEX M",     "0 @I5@ INDI",
         "1 NAME Al /Ray/", "1 SEX M",          "0 @F2@ FAM",       "1 HUSB @I4@", "1 WIFE @I5@"});
    select(kFirstImported);
    EXPECT_EQ(caption("butPartner"), "Husband");
    EXPECT_EQ(text("lblPartner0"), "Tom Lee");
    EXPECT_EQ(text("lblChildName0"), "Kim Lee");
    select(kFirstImported + 2);
    EXPECT_EQ(text("lblParentName0"), "Tom Lee");
    EXPECT_EQ(text("lblParentName1"), "Ann Lee");
    EXPECT_TRUE(
        report.contains("\n1 family has two partners of one sex: the family view shows the couple from "
                        "one of them only."))
        << report.toStdString();
}

// Of the families that name a child, one with a partner files the child
// before one without, whatever the order of the child's own FAMC lines.
TEST_F(GedcomFamiliesTest, AChildIsFiledWithAParentBeforeAFamilyWithout) {
    const QString report =
        importRecords({"0 @I1@ INDI", "1 NAME Kim /Lee/", "1 SEX F", "1 FAMC @F2@", "1 FAMC @F1@",
                       "0 @I2@ INDI", "1 NAME Tom /Lee/", "1 SEX M", "0 @F1@ FAM", "1 HUSB @I2@",
                       "1 CHIL @I1@", "0 @F2@ FAM", "1 CHIL @I1@"});
    select(kFirstImported);
    EXPECT_EQ(text("lblParentName0"), "Tom Lee");
    select(kFirstImported + 1);
    EXPECT_EQ(text("lblChildName0"), "Kim Lee");
    EXPECT_TRUE(
        report.contains("1 link of a child to a further family was left out: a person is a child in "
                        "one family only."))
        << report.toStdString();
}

// A FAMC line links a child to a family that does not name him or her, as
// a CHIL line of that family would.
TEST_F(GedcomFamiliesTest, AFamcLinkIsHonouredAsACHILLine) {
    const QString report =
        importRecords({"0 @I1@ INDI", "1 NAME Kim /Lee/", "1 SEX F", "1 FAMC @F1@", "0 @I2@ INDI",
                       "1 NAME Tom /Lee/", "1 SEX M", "0 @F1@ FAM", "1 HUSB @I2@"});
    select(kFirstImported);
    EXPECT_EQ(text("lblParentName0"), "Tom Lee");
    select(kFirstImported + 1);
    EXPECT_EQ(caption("butChild0"), "Daughter");
    EXPECT_EQ(text("lblChildName0"), "Kim Lee");
    // Tom's "Unknown Wife" is the one person the file does not hold.
    EXPECT_EQ(report,
              "Some details of this GEDCOM file do not fit the Torvak Family Tree records as they are:\n\n"
              "1 \"Unknown\" partner was added to a family of one partner, so that every couple has two: the "
              "persons recorded are one more than the individuals found.");
}

// Father and mother each in a family of their own that names the child:
// the child is filed with the father and an "Unknown" mother, and the
// report says that the mother was replaced.
TEST_F(GedcomFamiliesTest, AParentReplacedByAnUnknownPartnerIsReported) {
    const QString report =
        importRecords({"0 @I1@ INDI", "1 NAME Tom /Lee/", "1 SEX M", "0 @I2@ INDI", "1 NAME Ann /Lee/",
                       "1 SEX F", "0 @I3@ INDI", "1 NAME Kim /Lee/", "0 @F1@ FAM", "1 HUSB @I1@",
                       "1 CHIL @I3@", "0 @F2@ FAM", "1 WIFE @I2@", "1 CHIL @I3@"});
    select(kFirstImported + 2);
    EXPECT_EQ(text("lblParentName0"), "Tom Lee");
    EXPECT_EQ(Trim(text("lblParentName1")), "Unknown Wife");
    EXPECT_EQ(report,
              "Some details of this GEDCOM file do not fit the Torvak Family Tree records as they are:\n\n"
              "1 link of a child to a further family was left out: a person is a child in one family only.\n"
              "1 family of one partner was left out: its children are filed in another family.\n"
              "1 parent of a family left out was replaced by an \"Unknown\" partner in the family the "
              "children are filed in.\n"
              "1 \"Unknown\" partner was added to a family of one partner, so that every couple has two: the "
              "persons recorded are one more than the individuals found.");
}

// A child link that would make a person his own ancestor is left out: the
// family view of each person shows nobody as his or her own relative (his
// own father, grandfather or son), the links outside the loop stay, and the
// report says what was left out.
TEST_F(GedcomFamiliesTest, NobodyBecomesHisOwnAncestor) {
    const struct {
        const char* what;
        QStringList records;
        // For each person of the file (from kFirstImported) the father and
        // the first child the view shows, "" for none.
        QList<std::pair<QString, QString>> shown;
    } cases[] = {
        {"a FAMC line to his own FAMS family",
         {"0 @I1@ INDI", "1 NAME Tom /Lee/", "1 SEX M", "1 FAMS @F1@", "1 FAMC @F1@", "0 @I2@ INDI",
          "1 NAME Ann /Lee/", "1 SEX F", "1 FAMS @F1@", "0 @F1@ FAM", "1 HUSB @I1@", "1 WIFE @I2@"},
         {{"", ""}, {"", ""}}},
        {"two generations: A a child of B, B a child of A",
         {"0 @I1@ INDI", "1 NAME Tom /Lee/", "1 SEX M", "0 @I2@ INDI", "1 NAME Sam /Lee/", "1 SEX M",
          "0 @F1@ FAM", "1 HUSB @I1@", "1 CHIL @I2@", "0 @F2@ FAM", "1 HUSB @I2@", "1 CHIL @I1@"},
         {{"", "Sam Lee"}, {"Tom Lee", ""}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        writeFamily();
        w->updateMainWindow();
        const QString report = importRecords(c.records);
        EXPECT_TRUE(
            report.contains("\n1 link of a child to parents was left out: it would have made a person "
                            "his or her own ancestor."))
            << report.toStdString();
        // What a box shows: the name of a box in view, "" for a box out of view.
        auto shows = [this](QLabel* label) {
            return label->isVisibleTo(w) ? Trim(label->text()) : QString();
        };
        for (int i = 0; i < int(c.shown.size()); ++i) {
            select(kFirstImported + i);
            const QString self = Trim(text("lblSelectedName"));
            for (QLabel* label : w->findChildren<QLabel*>()) {
                const QString name = label->objectName();
                if (name.startsWith("lblGPName") || name.startsWith("lblParentName") ||
                    name.startsWith("lblChildName") || name.startsWith("lblSiblingName")) {
                    EXPECT_NE(shows(label), self) << name.toStdString();
                }
            }
            EXPECT_EQ(shows(child<QLabel>("lblParentName0")), c.shown[i].first) << self.toStdString();
            EXPECT_EQ(shows(child<QLabel>("lblChildName0")), c.shown[i].second) << self.toStdString();
        }
    }
}
