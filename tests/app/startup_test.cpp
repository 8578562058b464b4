// The program's start and end: splash, password question, main window
// lifecycle, run folder and the settings file.

#include <cerrno>

#include <sys/stat.h>

#include <iterator>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLockFile>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "database/familyfileio.h"
#include "database/files.h"
#include "database/messages.h"
#include "database/password.h"
#include "database/recordhelpers.h"
#include "database/runfolder.h"
#include "database/settingsfile.h"
#include "database/vars.h"
#include "database/workingset.h"
#include "editing/personeditor.h"
#include "gedcom/gedconvert.h"
#include "mainwindow/filecommands.h"
#include "mainwindow/filemenu.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/mainwindow_lifecycle.h"
#include "mainwindow/navigation.h"
#include "platform/core/clock.h"
#include "platform/core/dialogservice.h"
#include "platform/core/filewriter.h"
#include "platform/core/messagebox.h"
#include "platform/gui/panel.h"
#include "startup/backupwindow.h"
#include "startup/leftrunfolders.h"
#include "startup/passwordquestion.h"
#include "startup/splashwindow.h"
#include "startup/startmenu.h"
#include "startup/startup.h"
#include "startup/welcomewindow.h"
#include "support/failingwriter.h"
#include "support/family.h"
#include "support/files.h"
#include "support/modal.h"
#include "support/settingsfile.h"
#include "support/smallfilesystem.h"
#include "support/testdata.h"
#include "support/testenv.h"
#include "support/waiting.h"
#include "windowhelpers/familyfilemessage.h"

namespace {

const QString kDataFiles = testdata::programFiles();

// The main window is made, unseen, as the splash starts; it comes up only
// once the splash hands over.
bool mainWindowShown() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<MainWindow*>(w) && w->isVisible()) return true;
    return false;
}

class StartupTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_home.isValid());
        testenv::pointHomeAt(m_home.path());
        programFolder = m_home.path() + QStringLiteral("/program/");
        QDir().mkpath(programFolder);
        QFile::copy(kDataFiles + QStringLiteral("Torvak.In~"), programFolder + QStringLiteral("Torvak.In~"));
        AppPath = programFolder;
        setCommandLine({});
        // No welcome window here; it has tests of its own.
        sysclock::setFixedNow(QDateTime(QDate(2024, 6, 15), QTime(10, 11, 12)));
        // The splash makes the working folder in the settings folder.
        AppDataPath.clear();
    }
    void TearDown() override {
        if (SplashWindow* s = splashWindow()) delete s;
        destroyMainWindow();
        setCommandLine({});
        sysclock::clearFixedNow();
    }

    // The family the splash opens the start-up family into: the main
    // window's, as at the program's start.
    static OpenFamily& family() { return theMainWindow().family(); }

    QString settingsFolder() const { return m_home.path() + QStringLiteral("/data/Torvak Family Tree/"); }

    // The settings folder made before the start, for settings a test puts in first.
    void useSettingsFolder() {
        QDir().mkpath(settingsFolder());
        AppDataPath = m_home.path() + QStringLiteral("/data/");
    }

    // The password "ABC" stored as StorePassword stores it, its hash made
    // at the least cost the hash allows: the check at the start reads the
    // cost from the stored hash, and a hash at the program's own cost (its
    // tests are the options dialog's and password_test.cpp) takes a tenth of
    // a second to make and as long to check.
    static void storePasswordABC() {
        ASSERT_TRUE(settings::write(
            settings::StartPassword,
            PasswordHashPrefix + QStringLiteral("$argon2id$v=19$m=8,t=1,p=1$sFCoQNevu/"
                                                "qcHVjUrmTbyw$etKwpnJcRHUDS4SU2z/k3xp9HJkkjc6BEUAmakSFIm0")));
        ASSERT_EQ(StoredPasswordState(), StoredPassword::Set);
    }

    // A family file of two persons, written through the real save; the
    // program state is put back afterwards.
    QString makeFamilyFile(const QString& name) {
        testfamily::WorkFolder work;
        OpenFamily& family = work.family();
        testfamily::write(family, {{1, "Anna", "Berg", "F"}, {2, "Carl", "Berg", "M"}}, {{1, 0, 0, {1, 2}}});
        const QString path = m_home.path() + u'/' + name;
        EXPECT_TRUE(SaveFamilyFile(family, path));
        ResetProgramState();
        AppPath = programFolder;
        testenv::messages().clear();
        return path;
    }

    // Closes the main window without any question: nothing changed, no
    // reminders due.
    void quietSettings() {
        WriteIniString("Configure", "AskUpdate", "1");
        WriteIniString("Backup", "LastBackup", "No");
    }

    // Opens a family given on the command line, with backup reminders on and
    // changes made since the last backup; false if the program did not start.
    bool openFamilyDueForBackup() {
        const QString path = makeFamilyFile(QStringLiteral("fam.tvk"));
        setCommandLine({path});
        if (!showSplash(family())) return false;
        splashWindow()->openFileAndHandOver();
        WriteIniString("Configure", "AskUpdate", "1");
        WriteIniString("Backup", "Remind", "1");
        SetUnchangedSinceBackup(false);
        return true;
    }

    // The start without a family: the main window shows the start menu,
    // whose Add brings the person editor, which (its seam) records Anna Berg.
    void startWithFirstPerson() {
        testmodal::ModalScript script;
        script.on<StartMenu>([](StartMenu* menu) {
            QTest::mouseClick(menu->choiceButton(StartMenuChoice::Add), Qt::LeftButton);
        });
        script.on<PersonEditor>([](PersonEditor* editor) {
            testfamily::write(theMainWindow().family(), {{1, "Anna", "Berg", "F"}}, {{1, 0, 0, {1}}});
            editor->hide();
        });
        script.run([] {
            // The start menu comes after the activation's queued work; the
            // script waits for it.
            splashWindow()->handOver();
        });
    }

    QTemporaryDir m_home;
    QString programFolder;
};

TEST_F(StartupTest, FirstStartMakesSettingsFromTheTemplateAndShowsTheMainWindow) {
    ASSERT_TRUE(showSplash(family()));
    const QString settings = settingsFolder() + QStringLiteral("Torvak.Ini");
    ASSERT_TRUE(QFileInfo::exists(settings));
    EXPECT_EQ(GetIniString("Field Names", "FamName"), "Family Name");
    EXPECT_EQ(GetIniString("Field Names", "GivenNames"), "Given Names");
    EXPECT_EQ(GetIniString("Field Names", "Baptised"), "Baptised");
    EXPECT_EQ(Msg[msg::EnterFamilyNameToList], "Enter Family Name to List: ");
    EXPECT_EQ(Msg[msg::BaptisedOn], "Baptised on ");
    EXPECT_EQ(StoredPasswordState(), StoredPassword::Off);
    // The template stays for other users of the program folder.
    EXPECT_TRUE(QFileInfo::exists(programFolder + QStringLiteral("Torvak.In~")));

    // A private working folder of its own inside the settings folder.
    EXPECT_EQ(family().folder, RunFolder);
    EXPECT_EQ(family().folder, settingsFolder() + QStringLiteral("101112/"));
    const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                      QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    EXPECT_EQ(QFileInfo(family().folder).permissions() & others, QFile::Permissions());
    EXPECT_EQ(GetIniInt("Configure", "EnblPrompts"), 1);  // from the template
    const QRect screen = splashWindow()->screen()->geometry();
    EXPECT_NEAR(splashWindow()->geometry().center().x(), screen.center().x(), 2);

    // The empty family brings the start menu; its Exit ends the program
    // without asking to save.
    testmodal::ModalScript script;
    script.on<StartMenu>([&](StartMenu* menu) {
        ASSERT_TRUE(mainWindowShown());
        EXPECT_TRUE(theMainWindow().isVisible());
        EXPECT_EQ(theMainWindow().windowTitle(), "Torvak Family Tree ");
        EXPECT_EQ(theMainWindow().State, MainWindowState::StartMode);
        EXPECT_FALSE(theMainWindow().buttonBar()->isVisible());
        EXPECT_TRUE(MenuShown(QStringLiteral("mnudummy")));
        EXPECT_FALSE(MenuShown(QStringLiteral("mnuFile")));
        EXPECT_FALSE(theMainWindow().FirstActivationDue);
        quietSettings();
        theMainWindow().family().saved = false;
        QTest::mouseClick(menu->choiceButton(StartMenuChoice::Exit), Qt::LeftButton);
    });
    script.run([] {
        // The start menu comes after the activation's queued work; the
        // script waits for it.
        splashWindow()->handOver();
    });
    EXPECT_FALSE(theMainWindow().isVisible());
    EXPECT_TRUE(theMainWindow().family().saved);
    EXPECT_FALSE(QFileInfo::exists(RunFolder.isEmpty() ? theMainWindow().family().folder : RunFolder));
    EXPECT_EQ(testenv::messages().requests().size(), 0);
}

TEST_F(StartupTest, RenamedFieldNamesFeedTheMessageTable) {
    useSettingsFolder();
    WriteIniString("Field Names", "FamName", "Surname");
    ASSERT_TRUE(showSplash(family()));
    EXPECT_EQ(Msg[msg::FamilyNameField], "Surname");
    EXPECT_EQ(Msg[msg::EnterFamilyNameToList], "Enter Surname to List: ");
    EXPECT_EQ(GetIniString("Field Names", "GivenNames"), "Given Names");
}

// A settings file that refuses the usual captions still leaves the run with
// them, instead of with empty captions read back from the file; the user
// hears once that the settings file does not take what the start writes.
TEST_F(StartupTest, FieldNamesTheSettingsFileRefusesStillFeedTheMessageTable) {
    useSettingsFolder();
    // A settings file without the captions (a write would make it from the
    // template, which holds them).
    ASSERT_TRUE(testfiles::writeBytes(SettingsFilePath(), "[Configure]\nAutoStart=0\n"));
    RefusingSettingsStore refusing;
    testenv::messages().setNextAnswers({mb::OK});
    ASSERT_TRUE(showSplash(family()));
    ASSERT_EQ(testenv::messages().requests().size(), 1);
    EXPECT_EQ(testenv::messages().requests()[0].text,
              SettingsNotSavedMessage(RefusingSettingsStore::failure()));
    EXPECT_EQ(Msg[msg::FamilyNameField], "Family Name");
    EXPECT_EQ(Msg[msg::GivenNamesField], "Given Names");
    EXPECT_EQ(Msg[msg::BaptisedField], "Baptised");
    EXPECT_EQ(Msg[msg::EnterFamilyNameToList], "Enter Family Name to List: ");
    EXPECT_GE(refusing.refused(), 3);
    EXPECT_EQ(GetIniString("Field Names", "FamName"), "");
}

// A settings file the program cannot read is told once, naming the file and
// why; the run goes on with the usual settings and leaves the file alone.
TEST_F(StartupTest, AnUnreadableSettingsFileIsToldOnceAndLeftAlone) {
    useSettingsFolder();
    const QString settings = settingsFolder() + QStringLiteral("Torvak.Ini");
    ASSERT_EQ(mkfifo(QFile::encodeName(settings).constData(), 0600), 0);
    testenv::messages().addAnswer(mb::OK);
    ASSERT_TRUE(showSplash(family()));
    ASSERT_EQ(testenv::messages().requests().size(), 1);
    const QString text = testenv::messages().requests()[0].text;
    EXPECT_TRUE(text.startsWith(QStringLiteral("The settings file \"Torvak.Ini\" in the folder")))
        << qPrintable(text);
    EXPECT_TRUE(text.contains(settingsFolder())) << qPrintable(text);
    EXPECT_TRUE(text.contains(QStringLiteral("cannot be read: it is not an ordinary file.")))
        << qPrintable(text);
    EXPECT_EQ(Msg[msg::FamilyNameField], "Family Name");
    EXPECT_EQ(Msg[msg::EnterFamilyNameToList], "Enter Family Name to List: ");
    EXPECT_EQ(QFileInfo(settings).isFile(), false);
    struct stat st {};
    ASSERT_EQ(stat(QFile::encodeName(settings).constData(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
}

TEST_F(StartupTest, CommandLineOpensTheFamilyAndTheCaptionNamesIt) {
    const QString path = makeFamilyFile(QStringLiteral("fam.tvk"));
    setCommandLine({QStringLiteral("\"") + path + QStringLiteral("\"")});
    ASSERT_TRUE(showSplash(family()));
    EXPECT_EQ(splashWindow()->fileToOpen(), path);
    EXPECT_EQ(splashWindow()->statusLabel()->text(), "Opening File  'fam.tvk'.   Please wait...");
    EXPECT_TRUE(splashWindow()->openFileTimer()->isActive());
    splashWindow()->openFileAndHandOver();
    EXPECT_EQ(theMainWindow().windowTitle(), "fam.tvk Family Tree");
    EXPECT_EQ(family().config.PersonCount, 2);
    EXPECT_EQ(family().filePath, path);
    EXPECT_TRUE(family().saved);
    EXPECT_TRUE(QFileInfo::exists(family().folder + QStringLiteral("torvak.Per")));
    // No empty pop-up frame is left over the command bar.
    auto* popup = theMainWindow().findChild<QWidget*>(QStringLiteral("KRWPanel1"));
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(popup->isVisible());
}

TEST_F(StartupTest, SaveAfterACommandLineOpenWritesTheOpenedFile) {
    // The settings may name no file or the family of an earlier run.
    for (const QString& earlier : {QString(), QStringLiteral("other.tvk")}) {
        SCOPED_TRACE(earlier.toStdString());
        const QString path = makeFamilyFile(QStringLiteral("fam.tvk"));
        useSettingsFolder();
        WriteIniString("FilePaths", "CurrentFile", earlier);
        setCommandLine({path});
        ASSERT_TRUE(showSplash(family()));
        quietSettings();
        splashWindow()->openFileAndHandOver();
        EXPECT_EQ(FileNameOf(theMainWindow().family().filePath), "fam.tvk");

        testfamily::write(theMainWindow().family(),
                          {{1, "Anna", "Berg", "F"}, {2, "Carl", "Berg", "M"}, {3, "Dora", "Berg", "F"}},
                          {{1, 0, 0, {1, 2, 3}}});
        theMainWindow().family().saved = false;
        testenv::dialogs().clear();
        SaveFamily(theMainWindow().family());
        EXPECT_TRUE(testenv::dialogs().fileRequests().isEmpty());
        EXPECT_TRUE(theMainWindow().family().saved);

        testfamily::WorkFolder check;
        ASSERT_TRUE(LoadFamilyFile(check.family(), path));
        EXPECT_EQ(check.family().config.PersonCount, 3);

        delete splashWindow();
        destroyMainWindow();
        ResetProgramState();
        AppPath = programFolder;
    }
}

// The loader's read error shows on the splash's status line while the
// splash is up.
TEST_F(StartupTest, AReadErrorDuringTheStartShowsOnTheSplash) {
    const QString path = makeFamilyFile(QStringLiteral("cut.tvk"));
    QFile cut(path);
    ASSERT_TRUE(cut.resize(1500));
    setCommandLine({path});
    ASSERT_TRUE(showSplash(family()));
    const QPointer<QLabel> status = splashWindow()->statusLabel();
    testenv::messages().addAnswer(mb::OK);
    splashWindow()->openFileAndHandOver();
    ASSERT_EQ(testenv::messages().requests().size(), 1);
    EXPECT_EQ(testenv::messages().requests()[0].title, "Open a Family File");
    ASSERT_FALSE(status.isNull());
    EXPECT_EQ(status->text(), "File read error");
    EXPECT_TRUE(theMainWindow().isVisible());
    EXPECT_EQ(family().config.PersonCount, 0);
}

TEST_F(StartupTest, MissingCommandLineFileIsReportedAndTheProgramStartsEmpty) {
    const QString path = m_home.path() + QStringLiteral("/gone.tvk");
    setCommandLine({path});
    testenv::messages().addAnswer(mb::OK);
    ASSERT_TRUE(showSplash(family()));
    ASSERT_EQ(testenv::messages().requests().size(), 1);
    EXPECT_EQ(testenv::messages().requests()[0].text, "Could not open file " + path);
    EXPECT_EQ(testenv::messages().requests()[0].title, "Torvak Family Tree");
    splashWindow()->openFileAndHandOver();
    EXPECT_TRUE(theMainWindow().isVisible());
    EXPECT_EQ(family().config.PersonCount, 0);
}

TEST_F(StartupTest, AutoStartWithTheLastFileGoneReportsOnceForgetsItAndShowsTheMainWindowAtOnce) {
    useSettingsFolder();
    WriteIniString("Configure", "AutoStart", "2");
    WriteIniString("FilePaths", "FileLoadPath", m_home.path() + QStringLiteral("/old/"));
    WriteIniString("FilePaths", "CurrentFile", "lost.tvk");
    testenv::messages().addAnswer(mb::OK);
    ASSERT_TRUE(showSplash(family()));
    ASSERT_EQ(testenv::messages().requests().size(), 1);
    EXPECT_EQ(testenv::messages().requests()[0].title, "Open Torvak Family Tree File");
    EXPECT_TRUE(testenv::messages().requests()[0].text.endsWith("\r\nlost.tvk"));
    EXPECT_EQ(GetIniString("FilePaths", "CurrentFile"), "");
    EXPECT_EQ(family().filePath, m_home.path() + QStringLiteral("/old/"));
    EXPECT_TRUE(theMainWindow().isVisible());
    EXPECT_FALSE(splashWindow() && splashWindow()->isVisible());
}

TEST_F(StartupTest, AutoStartOpensTheLastFamily) {
    const QString path = makeFamilyFile(QStringLiteral("last.tvk"));
    useSettingsFolder();
    WriteIniString("Configure", "AutoStart", "2");
    WriteIniString("FilePaths", "FileLoadPath", m_home.path() + u'/');
    WriteIniString("FilePaths", "CurrentFile", "last.tvk");
    ASSERT_TRUE(showSplash(family()));
    EXPECT_EQ(family().config.PersonCount, 2);
    EXPECT_EQ(family().filePath, path);
    EXPECT_EQ(splashWindow()->handOverTimer()->interval(), 2000);
}

TEST_F(StartupTest, StoredPasswordIsAskedForAndAcceptedInAnyCaseWithBlanks) {
    useSettingsFolder();
    storePasswordABC();
    testmodal::ModalScript script;
    script.on<PasswordQuestion>([](PasswordQuestion* prompt) {
        QTest::keyClicks(prompt->passwordBox(), " abc ");
        QTest::mouseClick(prompt->okButton(), Qt::LeftButton);
    });
    bool shown = false;
    script.run([&shown] { shown = showSplash(family()); });
    ASSERT_TRUE(shown);
    EXPECT_NE(splashWindow(), nullptr);
}

// A first start whose settings come with a password (the template holds
// one): the user is told it must be renewed, and when its reset cannot be
// stored, that the settings were not saved; the password is then still
// asked for.
TEST_F(StartupTest, APasswordResetThatCannotBeStoredAtTheFirstStartIsTold) {
    useSettingsFolder();
    storePasswordABC();
    const QString stored = GetIniString("Configure", "SPW");
    ASSERT_TRUE(QFile::remove(SettingsFilePath()));
    const QString templ = programFolder + QStringLiteral("Torvak.In~");
    QByteArray text = testfiles::bytesOf(templ);
    ASSERT_TRUE(text.startsWith("[Configure]"));
    text.insert(text.indexOf('\n') + 1, "SPW=" + stored.toLatin1() + "\n");
    ASSERT_TRUE(testfiles::writeBytes(templ, text));
    AppDataPath.clear();

    // The template goes in; the disk is full from then on.
    RefusingSettingsStore full(1);
    testenv::messages().setNextAnswers({mb::OK, mb::OK});
    testmodal::ModalScript script;
    bool asked = false;
    script.on<PasswordQuestion>([&asked](PasswordQuestion* prompt) {
        asked = true;
        QTest::keyClicks(prompt->passwordBox(), "abc");
        QTest::mouseClick(prompt->okButton(), Qt::LeftButton);
    });
    bool shown = false;
    script.run([&shown] { shown = showSplash(family()); });
    EXPECT_TRUE(shown);
    EXPECT_TRUE(asked);
    QStringList told;
    for (const MessageRequest& m : testenv::messages().requests())
        if (m.title == QStringLiteral("Password Update")) told << m.text;
    ASSERT_EQ(told.size(), 2) << told.join(u'|').toStdString();
    EXPECT_TRUE(told[0].contains("renewed"));
    EXPECT_EQ(told[1], SettingsNotSavedMessage(RefusingSettingsStore::failure()));
    EXPECT_EQ(StoredPasswordState(), StoredPassword::Set);
}

// A first start on a disk that is full: the settings file cannot be made
// from its template, which the user hears once, with why; the run goes on
// with the usual settings.
TEST_F(StartupTest, ASettingsFileThatCannotBeMadeAtTheFirstStartIsTold) {
    RefusingSettingsStore full;
    testenv::messages().setNextAnswers({mb::OK});
    ASSERT_TRUE(showSplash(family()));
    ASSERT_EQ(testenv::messages().requests().size(), 1);
    EXPECT_EQ(testenv::messages().requests()[0].text,
              SettingsNotSavedMessage(RefusingSettingsStore::failure()));
    EXPECT_EQ(testenv::messages().requests()[0].title, "Torvak Family Tree");
    EXPECT_FALSE(QFileInfo::exists(SettingsFilePath()));
    EXPECT_EQ(QDir(settingsFolder()).entryList(QDir::Files | QDir::Hidden), QStringList());
    EXPECT_EQ(Msg[msg::FamilyNameField], "Family Name");
}

// A settings file of exactly the size the reader takes: the start's own
// write would make it larger, so it is not made; the user hears why once,
// the file keeps every byte and every setting reads on.
TEST_F(StartupTest, ASettingsFileAtTheSizeLimitIsNotMadeLargerByTheStart) {
    useSettingsFolder();
    QByteArray atLimit =
        "[Configure]\nAutoStart=0\nUCaseFamname=1\n[Field Names]\nFamName=Surname\n"
        "GivenNames=Given Names\nBaptised=Baptised\n";
    atLimit += QByteArray(4 * 1024 * 1024 - atLimit.size() - 1, ';') + '\n';
    ASSERT_TRUE(testfiles::writeBytes(SettingsFilePath(), atLimit));
    testenv::messages().setNextAnswers({mb::OK});
    ASSERT_TRUE(showSplash(family()));
    ASSERT_EQ(testenv::messages().requests().size(), 1);
    const QString told = testenv::messages().requests()[0].text;
    EXPECT_TRUE(
        told.endsWith(QStringLiteral("could not be written: it would grow too large to be read again "
                                     "(more than 4 MB).")))
        << told.toStdString();
    EXPECT_EQ(testfiles::bytesOf(SettingsFilePath()), atLimit);
    EXPECT_EQ(SettingsFileProblem(), QString());
    EXPECT_EQ(Msg[msg::FamilyNameField], "Surname");
    EXPECT_TRUE(UCaseFamname);
    EXPECT_EQ(GetIniInt("Configure", "UCaseFamname"), 1);
}

TEST_F(StartupTest, EscapeAtThePasswordEndsTheProgramBeforeAnyFamilyIsOpened) {
    const QString path = makeFamilyFile(QStringLiteral("fam.tvk"));
    useSettingsFolder();
    storePasswordABC();
    setCommandLine({path});
    testmodal::ModalScript script;
    script.on<PasswordQuestion>([](PasswordQuestion* prompt) {
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(prompt, &esc);
    });
    bool shown = true;
    script.run([&shown] { shown = showSplash(family()); });
    EXPECT_FALSE(shown);
    EXPECT_FALSE(mainWindowShown());
    EXPECT_EQ(family().config.PersonCount, 0);
    EXPECT_TRUE(family().filePath.isEmpty());
}

TEST_F(StartupTest, ExitWithoutAWorkingFolderLeavesTheCurrentFolderAlone) {
    ASSERT_TRUE(showSplash(family()));
    quietSettings();
    splashWindow()->openFileAndHandOver();
    QTemporaryDir cwd;
    const QString startedIn = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(cwd.path()));
    ASSERT_TRUE(testfiles::writeBytes(QStringLiteral("torvak.cfg"), "kept"));
    theMainWindow().family().folder.clear();
    theMainWindow().family().saved = true;

    const bool closed = theMainWindow().close();
    const QStringList left = QDir().entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    const QByteArray config = testfiles::bytesOf(QStringLiteral("torvak.cfg"));
    QDir::setCurrent(startedIn);
    EXPECT_TRUE(closed);
    EXPECT_EQ(left, QStringList{"torvak.cfg"});
    EXPECT_EQ(config, "kept");
}

TEST_F(StartupTest, ExitWithUnsavedChangesSavesOnYesAndRemovesOnlyThisRunsFolder) {
    const QString path = makeFamilyFile(QStringLiteral("fam.tvk"));
    setCommandLine({path});
    ASSERT_TRUE(showSplash(family()));
    quietSettings();
    splashWindow()->openFileAndHandOver();
    const QString runFolder = RunFolder;
    // Another run's folder beside ours must survive.
    const QString other = settingsFolder() + QStringLiteral("101112-2/");
    QDir().mkpath(other);
    QFile(other + QStringLiteral("torvak.Per")).open(QIODevice::WriteOnly);

    // A change: a third person, written straight to the working files.
    testfamily::write(theMainWindow().family(),
                      {{1, "Anna", "Berg", "F"}, {2, "Carl", "Berg", "M"}, {3, "Dora", "Berg", "F"}},
                      {{1, 0, 0, {1, 2, 3}}});
    theMainWindow().family().saved = false;
    testenv::messages().setNextAnswers({mb::Yes});
    EXPECT_TRUE(theMainWindow().close());
    ASSERT_GE(testenv::messages().requests().size(), 1);
    EXPECT_EQ(testenv::messages().requests()[0].title, "Exit Torvak Family Tree");
    EXPECT_EQ(testenv::messages().requests()[0].buttons(), mb::YesNoCancel);

    EXPECT_FALSE(QFileInfo::exists(runFolder));
    EXPECT_TRUE(QFileInfo::exists(other + QStringLiteral("torvak.Per")));
    EXPECT_TRUE(QFileInfo::exists(settingsFolder() + QStringLiteral("Torvak.Ini")));
    EXPECT_EQ(GetIniString("FilePaths", "CurrentFile"), "fam.tvk");

    // The saved file holds the change. (The closed main window goes first:
    // a family file that loads redraws the main window.)
    destroyMainWindow();
    testfamily::WorkFolder check;
    ASSERT_TRUE(LoadFamilyFile(check.family(), path));
    EXPECT_EQ(check.family().config.PersonCount, 3);
}

TEST_F(StartupTest, CancelAtTheSaveQuestionKeepsTheWindowAndTheWorkingFolder) {
    const QString path = makeFamilyFile(QStringLiteral("fam.tvk"));
    setCommandLine({path});
    ASSERT_TRUE(showSplash(family()));
    quietSettings();
    splashWindow()->openFileAndHandOver();
    theMainWindow().family().saved = false;
    testenv::messages().setNextAnswers({mb::Cancel});
    EXPECT_FALSE(theMainWindow().close());
    EXPECT_TRUE(theMainWindow().isVisible());
    EXPECT_TRUE(QFileInfo::exists(RunFolder + QStringLiteral("torvak.Per")));
}

TEST_F(StartupTest, SaveWithoutAFileNameAndNoSaveAsKeepsTheWindowOpenAndUnsaved) {
    ASSERT_TRUE(showSplash(family()));
    quietSettings();
    startWithFirstPerson();
    theMainWindow().family().saved = false;
    theMainWindow().family().filePath.clear();
    testenv::messages().setNextAnswers({mb::Yes});
    testenv::dialogs().addFileCancel();
    EXPECT_TRUE(AskToSaveBeforeExit(theMainWindow().family()));
    EXPECT_FALSE(theMainWindow().family().saved);
}

TEST_F(StartupTest, FirstBackupQuestionAnsweredNoRecordsTodayAndTheRemindQuestionCanCancel) {
    ASSERT_TRUE(openFamilyDueForBackup());
    // First-time question: No; notice: OK; remind question: Cancel. No
    // backup window comes.
    testenv::messages().setNextAnswers({mb::No, mb::OK, mb::Cancel});
    testmodal::ModalScript().run([] { EXPECT_FALSE(theMainWindow().close()); });
    const auto& asked = testenv::messages().requests();
    ASSERT_EQ(asked.size(), 3);
    EXPECT_EQ(asked[0].title, "Backup your Torvak Family Tree Records");
    EXPECT_EQ(asked[0].helpContext, 1111);
    EXPECT_EQ(asked[1].text, "You will be reminded again after 30 days.");
    EXPECT_EQ(asked[2].text, "Do you wish to backup your records now?");
    EXPECT_EQ(GetIniString("Backup", "LastBackup"), "20240615");
    EXPECT_TRUE(QFileInfo::exists(RunFolder));
}

TEST_F(StartupTest, WithoutAWorkingFolderTheProgramSaysSoAndEnds) {
    // A file where the settings folder belongs: neither it nor a working
    // folder inside it can be made.
    QDir().mkpath(m_home.path() + QStringLiteral("/data"));
    QFile blocker(m_home.path() + QStringLiteral("/data/Torvak Family Tree"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // Without a working folder nothing may land in the current one.
    QTemporaryDir cwd;
    const QString startedIn = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(cwd.path()));

    testenv::messages().addAnswer(mb::OK);
    const bool shown = showSplash(family());
    const QStringList written = QDir().entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    QDir::setCurrent(startedIn);
    EXPECT_FALSE(shown);
    EXPECT_TRUE(family().folder.isEmpty());
    ASSERT_EQ(testenv::messages().requests().size(), 1);
    EXPECT_TRUE(testenv::messages().requests()[0].text.startsWith(
        "Torvak Family Tree could not make its working folder in "));
    EXPECT_FALSE(mainWindowShown());
    EXPECT_TRUE(written.isEmpty()) << written.join(u' ').toStdString();
}

// The first start on a disk with no room left: the folder a run is made
// in takes no lock, so a few folders are tried, each removed again, and the
// box gives the system's reason.
TEST_F(StartupTest, AFullDiskAtTheFirstStartLeavesNoRunFoldersAndSaysWhy) {
    testfiles::SmallFileSystem disk(64 * 1024);
    if (disk.folder().isEmpty()) GTEST_SKIP() << "no small file system here: " << disk.whyNot().toStdString();
    testenv::pointHomeAt(disk.folder());
    // The disk filled to its last byte.
    {
        QFile filler(disk.folder() + QStringLiteral("filler"));
        ASSERT_TRUE(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        const QByteArray block(4096, 'x');
        while (filler.write(block) == block.size()) {
        }
    }
    const QString settings = disk.folder() + QStringLiteral("data/Torvak Family Tree/");

    testenv::messages().addAnswer(mb::OK);
    EXPECT_FALSE(showSplash(family()));
    ASSERT_EQ(testenv::messages().requests().size(), 1);
    EXPECT_EQ(testenv::messages().requests()[0].text,
              "Torvak Family Tree could not make its working folder in \r\n" + settings + "\r\n\r\n" +
                  filewriter::systemReason(ENOSPC) + ".");
    EXPECT_EQ(QDir(settings).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
}

// A write of the settings file killed half-way left its hidden file in the
// settings folder: the next start removes it, since no living run holds it,
// and keeps the user's own hidden files, whatever their names.
TEST_F(StartupTest, TheStartRemovesWhatAKilledWriteLeftInTheSettingsFolderAndNothingElse) {
    useSettingsFolder();
    const QString left = settingsFolder() + QStringLiteral(".tvksave-0f1e2d3c4b5a6978");
    const QStringList own = {QStringLiteral(".tvksave-notes"),
                             QStringLiteral(".tvksave-0f1e2d3c4b5a6978.txt"), QStringLiteral(".tvksave.ini")};
    ASSERT_TRUE(testfiles::writeBytes(left, "[Configure]\nhalf a settings fi"));
    for (const QString& name : own) ASSERT_TRUE(testfiles::writeBytes(settingsFolder() + name, "mine"));
    ASSERT_TRUE(showSplash(family()));
    EXPECT_FALSE(QFileInfo::exists(left));
    for (const QString& name : own) EXPECT_EQ(testfiles::bytesOf(settingsFolder() + name), "mine");
}

TEST_F(StartupTest, ActivationRefreshesTheActionToolTipsAndRunsOnceAtATime) {
    ASSERT_TRUE(testfiles::writeBytes(programFolder + QStringLiteral("welcome.txt"), "Hello\n"));
    ASSERT_TRUE(showSplash(family()));
    quietSettings();
    auto* connectButton = theMainWindow().findChild<QWidget*>(QStringLiteral("butConnect"));
    ASSERT_NE(connectButton, nullptr);
    connectButton->setToolTip(QStringLiteral("stale"));

    // The welcome window's closing activates the main window again while the
    // first activation still runs; that must not show the welcome twice.
    int welcomes = 0;
    // After the welcome the empty family brings the start menu, whose Add
    // records a first person.
    int startMenus = 0;
    std::function<void()> closer = [&] {
        QTimer::singleShot(0, [&] {
            if (auto* w = qobject_cast<WelcomeWindow*>(QApplication::activeModalWidget())) {
                if (++welcomes == 1) {
                    QEvent again(QEvent::WindowActivate);
                    QApplication::sendEvent(&theMainWindow(), &again);
                }
                w->accept();
            }
            // The editor stands for the user recording a first person.
            if (auto* editor = qobject_cast<PersonEditor*>(QApplication::activeModalWidget())) {
                testfamily::write(theMainWindow().family(), {{1, "Anna", "Berg", "F"}}, {{1, 0, 0, {1}}});
                editor->hide();
            }
            if (welcomes < 3) closer();
            // Add opens the editor inside this call: the next round is armed first.
            if (auto* menu = qobject_cast<StartMenu*>(QApplication::activeModalWidget())) {
                ++startMenus;
                QTest::mouseClick(menu->choiceButton(StartMenuChoice::Add), Qt::LeftButton);
            }
        });
    };
    closer();
    splashWindow()->handOver();
    if (welcomes == 0) {
        // The platform delivered no activation of its own.
        QEvent activate(QEvent::WindowActivate);
        QApplication::sendEvent(&theMainWindow(), &activate);
    }
    // The start menu follows once the activation's queued work is done.
    testwait::until([&startMenus] { return startMenus > 0; }, "the start menu");
    EXPECT_EQ(welcomes, 1);
    EXPECT_EQ(startMenus, 1);
    EXPECT_FALSE(theMainWindow().FirstActivationDue);
    // The activation refreshed the action buttons' tool tips.
    EXPECT_NE(connectButton->toolTip(), QStringLiteral("stale"));
    welcomes = 3;  // stop the closer
    QApplication::processEvents();
}

TEST_F(StartupTest, BackgroundMoveEndsAPendingPopUpList) {
    ASSERT_TRUE(showSplash(family()));
    startWithFirstPerson();
    navigation().hoverTimer()->start();
    navigation().popupPanel()->show();
    MainWindowBackgroundHover(theMainWindow(), 0, 0, 3000, 3000);
    EXPECT_FALSE(navigation().hoverTimer()->isActive());
    EXPECT_TRUE(navigation().popupPanel()->isHidden());
}

TEST_F(StartupTest, SaveAsThatCannotWriteAtExitAsksBeforeTheChangesAreLost) {
    ASSERT_TRUE(showSplash(family()));
    quietSettings();
    startWithFirstPerson();
    theMainWindow().family().saved = false;
    theMainWindow().family().filePath.clear();
    const QString unwritable = m_home.path() + QStringLiteral("/no/such/folder/fam.tvk");

    struct Case {
        int lastAnswer;
        bool keepsWindow;
    } cases[] = {{mb::No, true}, {mb::Yes, false}};
    for (const Case& c : cases) {
        testenv::messages().clear();
        testenv::dialogs().addFileAnswer(unwritable);
        // Save question: Yes; the writer's own report: OK; then the question.
        testenv::messages().setNextAnswers({mb::Yes, mb::OK, c.lastAnswer});
        EXPECT_EQ(AskToSaveBeforeExit(theMainWindow().family()), c.keepsWindow);
        const auto& asked = testenv::messages().requests();
        ASSERT_FALSE(asked.isEmpty());
        EXPECT_TRUE(asked.last().text.startsWith("You haven't successfully saved your family records. "));
        EXPECT_FALSE(theMainWindow().family().saved);
        EXPECT_FALSE(QFileInfo::exists(unwritable));
    }
}

TEST_F(StartupTest, FirstBackupQuestionAnsweredYesAsksNothingMoreOnceTheBackupIsMade) {
    ASSERT_TRUE(openFamilyDueForBackup());
    const QString folder = m_home.path() + QStringLiteral("/backups");
    ASSERT_TRUE(QDir().mkpath(folder));
    testenv::dialogs().addFileAnswer(folder + QStringLiteral("/fam.tvk"));
    // The first-time question: Yes; the backup's own notice: OK.
    testenv::messages().setNextAnswers({mb::Yes, mb::OK});
    testmodal::ModalScript script;
    script.on<BackupWindow>([&](BackupWindow* backup) {
        QTest::keyClick(backup->folderBox(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(backup->folderBox(), folder);
        QTest::mouseClick(backup->okButton(), Qt::LeftButton);
    });
    script.run([] { EXPECT_TRUE(theMainWindow().close()); });
    const auto& asked = testenv::messages().requests();
    ASSERT_EQ(asked.size(), 2);
    EXPECT_EQ(asked[0].title, "Backup your Torvak Family Tree Records");
    EXPECT_EQ(asked[1].text, "Your backup was successful.\r\n");
    EXPECT_TRUE(QFileInfo::exists(folder + QStringLiteral("/fam.tvk")));
    EXPECT_EQ(GetIniString("Backup", "CurBackupPath"), folder);
}

TEST_F(StartupTest, MainWindowHooksKeepTheBackupFlagAndTheUndoTip) {
    LoadMainWindow();
    mainWindow().setUnchangedSinceBackup(false);
    EXPECT_FALSE(theMainWindow().UnchangedSinceBackup);
    mainWindow().setUnDo("Undo editing of Anna Berg");
    EXPECT_EQ(theMainWindow().commandButton(cmdUndo)->toolTip(), "Undo editing of Anna Berg");
    EXPECT_TRUE(theMainWindow().commandButton(cmdUndo)->isEnabled());
}

// ---- Folders left by runs that did not end cleanly ---------------------------

// A lock as a run killed with its folder held leaves it: it names a process
// that is gone.
void leaveStaleLock(const QString& folder) {
    const QString path = folder + runfolder::LockName;
    QByteArray held;
    {
        QLockFile lock(path);
        ASSERT_TRUE(lock.tryLock(0));
        held = testfiles::bytesOf(path);
    }
    QProcess gone;
    gone.start(QStringLiteral("true"), QStringList());
    ASSERT_TRUE(gone.waitForStarted());
    const qint64 pid = gone.processId();
    ASSERT_TRUE(gone.waitForFinished());
    ASSERT_TRUE(testfiles::writeBytes(path, QByteArray::number(pid) + held.mid(held.indexOf('\n'))));
}

// A run folder as a killed run leaves it: the Berg family in its working
// files, the unsaved mark when changed naming familyFile (and what that file
// was on disk then), the lock of a process that is gone.
void leaveRunFolder(const QString& folder, bool changed, const QString& familyFile = {}) {
    ASSERT_TRUE(QDir().mkpath(folder));
    OpenFamily left;
    left.folder = folder;
    testfamily::write(left, {{1, "Anna", "Berg", "F"}, {2, "Carl", "Berg", "M"}, {3, "Dora", "Berg", "F"}},
                      {{1, 0, 0, {1, 2, 3}}});
    if (changed)
        runfolder::MarkUnsaved(folder, familyFile,
                               familyFile.isEmpty() ? std::nullopt : std::optional(StampOfFile(familyFile)));
    leaveStaleLock(folder);
}

// Overwrites a lock file's content in place (the same file, so that a live
// run still holds it), as a disk error or a stray program may.
void damageLock(const QString& folder) {
    QFile lock(folder + runfolder::LockName);
    ASSERT_TRUE(lock.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(lock.write("\xff\xfe damaged"), 10);
}

TEST_F(StartupTest, KilledRunsChangesAreOfferedAndOpenedAsTheFamily) {
    useSettingsFolder();
    quietSettings();
    const QString file = makeFamilyFile(QStringLiteral("Berg.tvk"));
    const QString killed = settingsFolder() + QStringLiteral("090000/");
    const QString ended = settingsFolder() + QStringLiteral("080000/");
    const QString live = settingsFolder() + QStringLiteral("070000/");
    leaveRunFolder(killed, true, file);
    leaveRunFolder(ended, false);
    ASSERT_TRUE(QDir().mkpath(live));
    QLockFile liveLock(live + runfolder::LockName);
    ASSERT_TRUE(liveLock.tryLock(0));
    // The family the settings would open at the start stays closed.
    setCommandLine({file});

    testenv::messages().setNextAnswers({mb::Yes});
    ASSERT_TRUE(showSplash(family()));
    ASSERT_EQ(testenv::messages().requests().size(), 1);
    EXPECT_EQ(testenv::messages().requests()[0].text, LeftChangesQuestion(file, true));
    EXPECT_EQ(testenv::messages().requests()[0].title, LeftChangesTitle);
    EXPECT_EQ(testenv::messages().requests()[0].buttons(), mb::YesNoCancel);

    // The run goes on in the killed run's folder, with its changes unsaved.
    EXPECT_EQ(family().folder, killed);
    EXPECT_EQ(RunFolder, killed);
    EXPECT_FALSE(QFileInfo::exists(settingsFolder() + QStringLiteral("101112/")));
    EXPECT_FALSE(QFileInfo::exists(ended));
    EXPECT_TRUE(QFileInfo::exists(live));
    EXPECT_EQ(family().config.PersonCount, 3);
    EXPECT_EQ(family().filePath, file);
    EXPECT_FALSE(family().saved);
    splashWindow()->handOver();
    EXPECT_EQ(theMainWindow().windowTitle(), QStringLiteral("Berg.tvk Family Tree"));
    EXPECT_EQ(FileNameOf(family().filePath), QStringLiteral("Berg.tvk"));
    EXPECT_TRUE(theMainWindow().commandButton(cmdSave)->isEnabled());

    // Saved, the folder holds nothing unsaved; a clean exit removes it.
    SaveFamily(family());
    EXPECT_TRUE(family().saved);
    EXPECT_FALSE(QFileInfo::exists(killed + runfolder::UnsavedMarkName));
    testenv::messages().clear();
    EXPECT_TRUE(theMainWindow().close());
    EXPECT_FALSE(QFileInfo::exists(killed));
    EXPECT_TRUE(QFileInfo::exists(live));
    destroyMainWindow();
    testfamily::WorkFolder check;
    ASSERT_TRUE(LoadFamilyFile(check.family(), file));
    EXPECT_EQ(check.family().config.PersonCount, 3);
}

// A run killed in the middle of an import left the import's temporary set
// in its folder: the start that takes the folder back removes it, and
// nothing else of the family.
TEST_F(StartupTest, AFolderTakenBackLosesTheTemporaryFilesOfAKilledImport) {
    useSettingsFolder();
    quietSettings();
    const QString file = makeFamilyFile(QStringLiteral("Berg.tvk"));
    const QString killed = settingsFolder() + QStringLiteral("090000/");
    leaveRunFolder(killed, true, file);
    const QStringList temporary = {gedcom::tempfiles::Ged, gedcom::tempfiles::Person,
                                   gedcom::tempfiles::Marriage, gedcom::tempfiles::MarriageDetail,
                                   gedcom::tempfiles::Notes};
    for (const QString& name : temporary)
        ASSERT_TRUE(testfiles::writeBytes(killed + name, "left by the import"));
    const QByteArray persons = testfiles::bytesOf(killed + files::Person);
    setCommandLine({file});

    testenv::messages().setNextAnswers({mb::Yes});
    ASSERT_TRUE(showSplash(family()));
    ASSERT_EQ(family().folder, killed);
    for (const QString& name : temporary)
        EXPECT_FALSE(QFileInfo::exists(killed + name)) << name.toStdString();
    EXPECT_EQ(testfiles::bytesOf(killed + files::Person), persons);
    EXPECT_EQ(family().config.PersonCount, 3);
    splashWindow()->handOver();
}

// Another copy saved the family file after the killed run last opened or
// saved it: saving the family taken back asks before replacing that file,
// as it does for a family opened in this run.
TEST_F(StartupTest, AFamilyTakenBackAsksBeforeReplacingAFileChangedSince) {
    useSettingsFolder();
    quietSettings();
    const QString file = makeFamilyFile(QStringLiteral("Berg.tvk"));
    const QString killed = settingsFolder() + QStringLiteral("090000/");
    leaveRunFolder(killed, true, file);
    // The other copy's save.
    ASSERT_EQ(makeFamilyFile(QStringLiteral("Berg.tvk")), file);
    const QByteArray others = testfiles::bytesOf(file);

    testenv::messages().setNextAnswers({mb::Yes});
    ASSERT_TRUE(showSplash(family()));
    ASSERT_EQ(family().folder, killed);
    splashWindow()->handOver();
    testenv::messages().clear();
    testenv::messages().setNextAnswers({mb::No});
    SaveFamily(family());
    ASSERT_EQ(testenv::messages().requests().size(), 1);
    EXPECT_EQ(testenv::messages().requests()[0].text, ChangedOnDiskQuestion(file));
    EXPECT_EQ(testfiles::bytesOf(file), others);
    EXPECT_FALSE(family().saved);

    testenv::messages().clear();
    testenv::messages().setNextAnswers({mb::Yes});
    SaveFamily(family());
    EXPECT_TRUE(family().saved);
    testfamily::WorkFolder check;
    ASSERT_TRUE(LoadFamilyFile(check.family(), file));
    EXPECT_EQ(check.family().config.PersonCount, 3);
}

// A left folder whose lock file is damaged, so that the lock cannot say
// whose it was, is offered when no process holds its lock, and never
// removed unseen; a live run's folder stays its own, damaged lock or not.
TEST_F(StartupTest, AKilledRunsFolderWithADamagedLockIsOffered) {
    useSettingsFolder();
    quietSettings();
    const QString killed = settingsFolder() + QStringLiteral("090000/");
    const QString live = settingsFolder() + QStringLiteral("070000/");
    leaveRunFolder(killed, true);
    damageLock(killed);
    leaveRunFolder(live, true);
    QLockFile liveLock(live + runfolder::LockName);
    ASSERT_TRUE(QFile::remove(live + runfolder::LockName));
    ASSERT_TRUE(liveLock.tryLock(0));
    damageLock(live);

    testenv::messages().setNextAnswers({mb::Cancel});
    ASSERT_TRUE(showSplash(family()));
    ASSERT_EQ(testenv::messages().requests().size(), 1);
    EXPECT_EQ(testenv::messages().requests()[0].text, LeftChangesQuestion(QString(), true));
    EXPECT_TRUE(QFileInfo::exists(killed + files::Person));
    EXPECT_TRUE(QFileInfo::exists(killed + runfolder::UnsavedMarkName));
    EXPECT_TRUE(QFileInfo::exists(live + files::Person));
    EXPECT_NE(family().folder, killed);

    // Kept, it is offered again, with a lock of its own now.
    const auto again = runfolder::ClaimLeftFolders(settingsFolder(), family().folder);
    ASSERT_EQ(again.size(), 1U);
    EXPECT_EQ(again[0].folder, killed);
    runfolder::Release(killed);
}

// The options are part of the family a killed run left: the family taken
// back keeps its prompts switch, in memory and in torvak.cfg, although the
// main window readies itself for an empty family with the prompts on.
TEST_F(StartupTest, AFamilyTakenBackKeepsItsOnScreenPromptsSwitch) {
    useSettingsFolder();
    quietSettings();
    const QString killed = settingsFolder() + QStringLiteral("090000/");
    leaveRunFolder(killed, true);
    {
        OpenFamily left;
        left.folder = killed;
        ASSERT_TRUE(ReadConfig(left));
        left.config.EnblPrompts = 0;
        ASSERT_TRUE(WriteConfig(left));
    }
    testenv::messages().setNextAnswers({mb::Yes});
    ASSERT_TRUE(showSplash(family()));
    EXPECT_EQ(family().folder, killed);
    EXPECT_EQ(family().config.EnblPrompts, 0);
    EXPECT_EQ(ConfigRecord::decode(testfiles::bytesOf(killed + files::Config).constData()).EnblPrompts, 0);
    splashWindow()->handOver();
    EXPECT_FALSE(
        theMainWindow().findChild<QWidget*>(QStringLiteral("KRWPanel2"))->isVisibleTo(&theMainWindow()));
}

// Killed in the middle of a road: the road's kept copies are the family as
// it was before that road, and they come back before the family is read.
TEST_F(StartupTest, ARunKilledInTheMiddleOfAChangeComesBackAsItWasBeforeTheChange) {
    useSettingsFolder();
    quietSettings();
    const QString killed = settingsFolder() + QStringLiteral("090000/");
    leaveRunFolder(killed, false);
    const QStringList names{files::Config, files::Person, files::Marriage, files::MarriageDetail};
    for (const QString& name : names)
        ASSERT_TRUE(
            QFile::copy(killed + name, WorkingSetChange::stagedPath(killed, QStringLiteral("road"), name)));
    OpenFamily halfWritten;
    halfWritten.folder = killed;
    testfamily::write(halfWritten,
                      {{1, "Anna", "Berg", "F"},
                       {2, "Carl", "Berg", "M"},
                       {3, "Dora", "Berg", "F"},
                       {4, "Erik", "Berg", "M"}},
                      {{1, 0, 0, {1, 2, 3, 4}}});

    testenv::messages().setNextAnswers({mb::Yes});
    ASSERT_TRUE(showSplash(family()));
    ASSERT_EQ(testenv::messages().requests().size(), 1);
    EXPECT_EQ(family().folder, killed);
    EXPECT_EQ(family().config.PersonCount, 3);
    EXPECT_TRUE(
        QDir(killed).entryList({QStringLiteral(".torvak-road*")}, QDir::Files | QDir::Hidden).isEmpty());
    // The folder is this run's now: its lock stays while it runs.
    EXPECT_TRUE(QFileInfo::exists(killed + runfolder::LockName));
}

// Left files that cannot be read are told once, with the file and the
// reason, and kept for the next start, instead of being opened as a family
// the run cannot read.
struct UnreadableLeftFolder {
    const char* what;
    bool folderForConfig;  // else the disk fails the read of person 2
    QString told;
};

const UnreadableLeftFolder kUnreadableLeftFolders[] = {
    {"a folder in the configuration's place", true, QStringLiteral("could not be read (\"torvak.cfg\": ")},
    {"a person the disk cannot read", false,
     QStringLiteral("could not be read (\"torvak.Per\": reading record 2: ") +
         testfiles::FailingWriter::brokenReason() + QStringLiteral(")")},
};

class UnreadableLeftFolderTest : public StartupTest, public ::testing::WithParamInterface<int> {};

TEST_P(UnreadableLeftFolderTest, AKilledRunsFolderThatCannotBeReadIsToldAndKept) {
    const UnreadableLeftFolder& c = kUnreadableLeftFolders[GetParam()];
    useSettingsFolder();
    quietSettings();
    const QString killed = settingsFolder() + QStringLiteral("090000/");
    leaveRunFolder(killed, true);
    if (c.folderForConfig) {
        ASSERT_TRUE(QFile::remove(killed + files::Config));
        ASSERT_TRUE(QDir().mkpath(killed + files::Config));
    }
    std::optional<testfiles::FailingWriter> disk;
    if (!c.folderForConfig) disk.emplace().failRead(files::Person, 2);

    testenv::messages().setNextAnswers({mb::Yes, mb::OK});
    ASSERT_TRUE(showSplash(family()));
    disk.reset();
    ASSERT_EQ(testenv::messages().requests().size(), 2);
    EXPECT_TRUE(testenv::messages().requests()[1].text.contains(c.told))
        << testenv::messages().requests()[1].text.toStdString();
    EXPECT_NE(family().folder, killed);
    EXPECT_TRUE(QFileInfo::exists(killed + runfolder::UnsavedMarkName));
}

INSTANTIATE_TEST_SUITE_P(Folders, UnreadableLeftFolderTest,
                         ::testing::Range(0, int(std::size(kUnreadableLeftFolders))),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return info.param == 0 ? std::string("ConfigurationIsAFolder")
                                                    : std::string("PersonUnreadable");
                         });

TEST_F(StartupTest, KilledRunsChangesAreSavedAsAFamilyFileOrKeptForTheNextStart) {
    useSettingsFolder();
    const QString first = settingsFolder() + QStringLiteral("090000/");
    const QString second = settingsFolder() + QStringLiteral("090001/");
    leaveRunFolder(first, true);
    leaveRunFolder(second, true);
    const QString saved = m_home.path() + QStringLiteral("/Rescued.tvk");
    // First: No saves it as a family file; second: Cancel keeps it.
    testenv::messages().setNextAnswers({mb::No, mb::Cancel});
    testenv::dialogs().addFileAnswer(saved);

    ASSERT_TRUE(showSplash(family()));
    ASSERT_EQ(testenv::messages().requests().size(), 2);
    EXPECT_EQ(testenv::messages().requests()[0].text, LeftChangesQuestion(QString(), true));
    EXPECT_EQ(family().folder, settingsFolder() + QStringLiteral("101112/"));
    EXPECT_FALSE(QFileInfo::exists(first));
    EXPECT_TRUE(QFileInfo::exists(second + runfolder::UnsavedMarkName));
    {
        testfamily::WorkFolder check;
        ASSERT_TRUE(LoadFamilyFile(check.family(), saved));
        EXPECT_EQ(check.family().config.PersonCount, 3);
    }

    // The kept folder is free for the next start to offer again.
    const auto again = runfolder::ClaimLeftFolders(settingsFolder(), family().folder);
    ASSERT_EQ(again.size(), 1U);
    EXPECT_EQ(again[0].folder, second);
    runfolder::Release(second);
}

TEST(RunFolder, TwoRunsInTheSameSecondGetFoldersOfTheirOwn) {
    QTemporaryDir dir;
    const QString base = dir.path() + u'/';
    const QTime t(9, 5, 7);
    const QString first = MakeRunFolder(base, t);
    const QString second = MakeRunFolder(base, t);
    EXPECT_EQ(first, base + "090507/");
    EXPECT_EQ(second, base + "090507-2/");
    EXPECT_EQ(QFileInfo(second).permissions() & (QFile::ReadGroup | QFile::ReadOther), 0);
    EXPECT_EQ(MakeRunFolder(base + "no/such/", t), "");
}

}  // namespace
