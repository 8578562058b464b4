// The options dialog: settings and field names at OK, the previews and the
// Cancel question, the quick-recall texts and the start-up password.

#include <cerrno>
#include <functional>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStringEncoder>
#include <QTest>

#include "database/messages.h"
#include "database/names.h"
#include "database/password.h"
#include "database/recordhelpers.h"
#include "database/roadguard.h"
#include "database/settingsfile.h"
#include "database/vars.h"
#include "editing/personeditor.h"
#include "editing/road.h"
#include "mainwindow/filemenu.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/mainwindow_lifecycle.h"
#include "platform/core/filewriter.h"
#include "platform/core/messagebox.h"
#include "platform/gui/panel.h"
#include "startup/optionsdialog.h"
#include "startup/startmenu.h"
#include "support/failingwriter.h"
#include "support/family.h"
#include "support/files.h"
#include "support/mainwindow.h"
#include "support/modal.h"
#include "support/settingsfile.h"
#include "support/testenv.h"
#include "support/userinput.h"

namespace {

using testinput::click;
using testinput::retype;

constexpr int kNormalBox = 0xC0FFFF;
constexpr int kTraditionalBox = 0x80FFFF;

class OptionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        QDir().mkpath(AppDataPath + files::SettingsFolder);
        WriteIniString("Configure", "ColourScheme", "0");
        WriteIniString("Configure", "AutoCapFirstChar", "0");
        WriteIniString("Configure", "EnblPrompts", "1");
        WriteIniString("Configure", "AskUpdate", "1");
        InitMessages();
        testfamily::write(work.family(), testwindow::johnAndHisElders(),
                          {{1, 3, 4, {1, 7}}, {2, 1, 2, {}}, {3, 5, 6, {3}}});
        LoadMainWindow();
        ApplyColourScheme(theMainWindow().view(), 0);
        theMainWindow().applyView();
        family().saved = true;
    }
    void TearDown() override {
        destroyMainWindow();
        setMainWindowEntry(StartupEntry());
    }

    // The dialog as the user meets it: loaded and shown.
    std::unique_ptr<OptionsDialog> open(OptionsBeneath beneath = {}) {
        auto options = std::make_unique<OptionsDialog>(family(), &theMainWindow(),
                                                       OptionsOpener::MainWindowOrEditor, std::move(beneath));
        options->show();
        QApplication::processEvents();
        return options;
    }

    // The family of the main window, which opens the dialog.
    static OpenFamily& family() { return theMainWindow().family(); }

    QByteArray settingsBytes() const { return testfiles::bytesOf(SettingsFilePath()); }

    // A change of person 1 and of torvak.cfg that failed, and whose put-back
    // failed too: the kept copies are pending.
    static void failChangeOfPersonAndConfiguration() {
        ASSERT_TRUE(testfamily::failRoadLeavingPutBackPending(family(), [](OpenFamily& f) {
            ASSERT_TRUE(testfamily::changePerson(f, 1, [](PersonRecord& p) { p.GivenNames = "Halfwrite"; }));
            f.config.CurrentPerson = 2;
            ASSERT_TRUE(WriteConfig(f));
        }));
    }

    // The main window is made first, unseen, so that the folder holds its family.
    testfamily::WorkFolder work{theMainWindow().family()};
};

TEST_F(OptionsTest, RenamedFieldsTakeEffectAtOkAndTheEditorThatOpenedTheDialogIsRefreshed) {
    PersonEditor& editor = personEditor(family());
    editor.road().kind = RoadKind::Editing;
    auto options = open(editor.optionsBeneath());
    EXPECT_EQ(options->fieldNameBox(0)->text(), "Family Name");
    EXPECT_EQ(options->fieldNameBox(0)->maxLength(), 18);
    retype(options->fieldNameBox(0), "  Surname ");
    retype(options->fieldNameBox(2), "");
    click(options->okButton());

    EXPECT_EQ(options->result(), QDialog::Accepted);
    // The open editor shows the new label at once.
    EXPECT_EQ(editor.findChild<QLabel*>("Label10")->text(), "Surname: ");
    EXPECT_EQ(Msg[msg::FamilyNameField], "Surname");
    EXPECT_EQ(Msg[msg::EnterFamilyNameToList], "Enter Surname to List: ");
    EXPECT_EQ(Msg[msg::BaptisedField], "");
    EXPECT_EQ(Msg[msg::BaptisedOn], " on ");
    EXPECT_EQ(GetIniString("Field Names", "FamName"), "Surname");
    // An empty name deletes its key; the next start writes the default back.
    EXPECT_FALSE(settingsBytes().contains("Baptised="));
    EXPECT_EQ(options->outcome(), OptionsOutcome::Closed);
}

TEST_F(OptionsTest, CancelAfterOnlyTheColoursAsksNothingAndRestoresThem) {
    auto options = open();
    click(options->traditionalColoursBox());
    EXPECT_EQ(theMainWindow().view().grandparentColour, kTraditionalBox);
    click(options->cancelButton());
    EXPECT_EQ(options->result(), QDialog::Rejected);
    EXPECT_FALSE(options->isVisible());
    EXPECT_TRUE(testenv::messages().requests().isEmpty());
    EXPECT_EQ(theMainWindow().view().grandparentColour, kNormalBox);
    EXPECT_EQ(GetIniInt("Configure", "ColourScheme"), 0);
}

TEST_F(OptionsTest, CancelAfterAChangeAsksAndNoKeepsTheDialogWithTheStoredColours) {
    auto options = open();
    click(options->traditionalColoursBox());
    click(options->backupReminderBox());
    testenv::messages().setNextAnswers({mb::No});
    click(options->cancelButton());
    ASSERT_EQ(testenv::messages().requests().size(), 1);
    const MessageRequest& asked = testenv::messages().requests()[0];
    EXPECT_EQ(asked.title, "Problem");
    EXPECT_EQ(asked.style, mb::YesNo | mb::Critical);
    EXPECT_EQ(asked.text,
              "Data has been added or changed\nand will be lost if you continue.\n\n"
              "Do you wish to Cancel this Configuration?");
    EXPECT_TRUE(options->isVisible());
    EXPECT_EQ(theMainWindow().view().grandparentColour, kNormalBox);

    // OK stores the box as it is, without recolouring.
    click(options->okButton());
    EXPECT_EQ(GetIniInt("Configure", "ColourScheme"), 256);
    EXPECT_EQ(GetIniInt("Backup", "Remind"), 1);
    EXPECT_EQ(theMainWindow().view().grandparentColour, kNormalBox);
}

TEST_F(OptionsTest, PromptsPreviewIsUndoneByCancelAndKeptByOk) {
    for (const bool ok : {false, true}) {
        family().config.EnblPrompts = 1;
        theMainWindow().updateMainWindow();
        auto options = open();
        EXPECT_TRUE(options->promptsBox()->isChecked());
        click(options->promptsBox());
        EXPECT_FALSE(theMainWindow().view().promptPanelVisible);
        if (ok) {
            click(options->okButton());
        } else {
            testenv::messages().setNextAnswers({mb::Yes});
            click(options->cancelButton());
        }
        EXPECT_FALSE(options->isVisible());
        EXPECT_EQ(theMainWindow().view().promptPanelVisible, !ok) << ok;
        EXPECT_EQ(family().config.EnblPrompts, ok ? 0 : 1);
        EXPECT_EQ(GetIniInt("Configure", "EnblPrompts"), ok ? 0 : 1);
    }
}

TEST_F(OptionsTest, QuickRecallTextsAreLimitedMarkTheFamilyChangedAndAreStoredAtOk) {
    QuickKeyTexts[3] = "Smithfield";
    // The family file holds 95 characters: a text that long is shown whole,
    // not cut by the box, which only stops what is typed.
    QuickKeyTexts[12] = QString(95, u'q');
    auto options = open();
    EXPECT_TRUE(family().saved);  // filling the boxes changes nothing
    EXPECT_EQ(options->quickKeyBox(3)->text(), "Smithfield");
    EXPECT_EQ(options->quickKeyBox(12)->text(), QString(95, u'q'));
    click(options->quickKeyBox(4));
    QTest::keyClicks(options->quickKeyBox(4), QString(100, u'y'));
    EXPECT_EQ(options->quickKeyBox(4)->text(), QString(94, u'y'));
    EXPECT_FALSE(family().saved);

    // The prompt line explains the boxes.
    QFocusEvent focus(QEvent::FocusIn);
    QApplication::sendEvent(options->quickKeyBox(5), &focus);
    EXPECT_EQ(theMainWindow().promptLine()->text(), Msg[msg::QuickKeysHint]);

    retype(options->quickKeyBox(3), "   ");
    click(options->okButton());
    EXPECT_EQ(QuickKeyTexts[4], QString(94, u'y'));
    EXPECT_EQ(GetIniString("QuickKeys", "F4"), QString(94, u'y'));
    EXPECT_EQ(QuickKeyTexts[3], "");
    EXPECT_EQ(QuickKeyTexts[12], QString(95, u'q'));
    EXPECT_FALSE(settingsBytes().contains("F3="));
}

// The password and the options go into the file in one write. A file that
// refuses it keeps every byte it had; the user hears once why and which of
// the settings changed here were not saved, and the dialog stays with the
// choices made in it while the running program keeps what it had.
TEST_F(OptionsTest, OkThatTheSettingsFileRefusesSaysSoOnceAndKeepsTheDialog) {
    auto options = open();
    retype(options->fieldNameBox(0), "Surname");
    retype(options->quickKeyBox(4), "Farmer");
    click(options->promptsBox());
    const QString storedName = GetIniString("Field Names", "FamName");
    const QByteArray before = settingsBytes();
    RefusingSettingsStore refusing;
    testenv::messages().setNextAnswers({mb::OK});
    click(options->okButton());

    ASSERT_EQ(testenv::messages().requests().size(), 1);
    const MessageRequest& told = testenv::messages().requests()[0];
    EXPECT_EQ(told.text, SettingsNotSavedBecause(RefusingSettingsStore::reason(),
                                                 {"On screen prompts", "Change Field Names", "Quick Keys"}));
    EXPECT_TRUE(told.text.contains(QStringLiteral("\"Torvak.Ini\" in the folder \"") + AppDataPath +
                                   QStringLiteral("Torvak Family Tree/\"")));
    EXPECT_EQ(told.title, "Configure");
    EXPECT_EQ(told.style, mb::OKOnly | mb::Critical);
    EXPECT_EQ(refusing.refused(), 1);

    EXPECT_TRUE(options->isVisible());
    EXPECT_NE(options->result(), QDialog::Accepted);
    EXPECT_EQ(options->fieldNameBox(0)->text(), "Surname");
    EXPECT_EQ(Msg[msg::FamilyNameField], "Family Name");
    EXPECT_EQ(QuickKeyTexts[4], "");
    EXPECT_EQ(family().config.EnblPrompts, 1);
    EXPECT_EQ(GetIniString("Field Names", "FamName"), storedName);
    EXPECT_EQ(GetIniInt("Configure", "EnblPrompts"), 1);
    EXPECT_EQ(settingsBytes(), before);
}

TEST_F(OptionsTest, PasswordIsStoredOnlyAsAHashKeptWhenTheEntryIsEmptyAndRemovedByUnticking) {
    {
        auto options = open();
        EXPECT_FALSE(options->passwordProtectBox()->isChecked());
        EXPECT_TRUE(options->passwordPanel()->isHidden());
        click(options->passwordProtectBox());
        EXPECT_FALSE(options->passwordPanel()->isHidden());
        EXPECT_EQ(options->passwordBox()->maxLength(), 10);
        EXPECT_EQ(options->passwordBox()->echoMode(), QLineEdit::Password);
        QTest::keyClicks(options->passwordBox(), "abc");
        click(options->okButton());
    }
    const QString stored = GetIniString("Configure", "SPW");
    EXPECT_TRUE(stored.startsWith(PasswordHashPrefix));
    // No readable or reversible form: neither the text nor its old scrambling.
    // The hash itself is left out of the search: its salt is random and may
    // spell "abc" by chance.
    QByteArray outsideTheHash = settingsBytes();
    outsideTheHash.replace(stored.toLatin1(), QByteArray());
    for (const char* form : {"ABC", "abc", "48494A", "0303"})
        EXPECT_FALSE(outsideTheHash.contains(form)) << form;
    EXPECT_TRUE(CheckPassword(" abc "));
    EXPECT_EQ(family().config.PasswordOn, 1);

    {
        // A stored password cannot be shown: the box says one is set, and an
        // empty entry keeps it.
        auto options = open();
        EXPECT_TRUE(options->passwordProtectBox()->isChecked());
        EXPECT_EQ(options->passwordBox()->text(), "");
        EXPECT_TRUE(options->passwordPanel()->isHidden());
        EXPECT_TRUE(options->changePasswordButton()->isEnabled());
        click(options->changePasswordButton());
        EXPECT_FALSE(options->passwordPanel()->isHidden());
        click(options->okButton());
        EXPECT_EQ(options->result(), QDialog::Accepted);
    }
    EXPECT_EQ(GetIniString("Configure", "SPW"), stored);
    EXPECT_TRUE(testenv::messages().requests().isEmpty());

    {
        auto options = open();
        click(options->passwordProtectBox());
        EXPECT_TRUE(options->passwordPanel()->isHidden());
        EXPECT_FALSE(options->changePasswordButton()->isEnabled());
        click(options->okButton());
    }
    EXPECT_EQ(StoredPasswordState(), StoredPassword::Off);
    EXPECT_EQ(family().config.PasswordOn, 0);
}

TEST_F(OptionsTest, EnablingWithoutAPasswordIsRefusedAndWritesNothing) {
    auto options = open();
    click(options->passwordProtectBox());
    retype(options->fieldNameBox(0), "Surname");
    retype(options->passwordBox(), "   ");
    testenv::messages().setNextAnswers({mb::OK});
    click(options->okButton());
    ASSERT_EQ(testenv::messages().requests().size(), 1);
    EXPECT_EQ(testenv::messages().requests()[0].text,
              "'Enable Password' has been checked. \r\nYou must enter a password or uncheck \r\n'Enable "
              "Password'.");
    EXPECT_EQ(testenv::messages().requests()[0].title, "Configure");
    EXPECT_TRUE(options->isVisible());
    EXPECT_EQ(GetIniString("Field Names", "FamName"), "");
    EXPECT_EQ(StoredPasswordState(), StoredPassword::Missing);
}

TEST_F(OptionsTest, TheWordErrorIsRefusedAsAPasswordWhenTheEntryIsLeft) {
    auto options = open();
    click(options->passwordProtectBox());
    ASSERT_TRUE(options->passwordBox()->hasFocus());
    QTest::keyClicks(options->passwordBox(), "error");
    QTest::keyClick(options->passwordBox(), Qt::Key_Tab);  // another case is a password like any other
    EXPECT_FALSE(options->passwordBox()->hasFocus());
    EXPECT_EQ(options->passwordBox()->text(), "error");
    click(options->passwordBox());
    retype(options->passwordBox(), "ERROR");
    testenv::messages().setNextAnswers({mb::OK});
    QTest::keyClick(options->passwordBox(), Qt::Key_Tab);
    ASSERT_EQ(testenv::messages().requests().size(), 1);
    EXPECT_EQ(testenv::messages().requests()[0].text, "Sorry, you can't use the word 'ERROR' as a password");
    EXPECT_EQ(testenv::messages().requests()[0].title, "Enter a Password");
    EXPECT_EQ(options->passwordBox()->text(), "");
    // The user is sent back to the entry.
    EXPECT_TRUE(options->passwordBox()->hasFocus());
}

TEST_F(OptionsTest, OnA256ColourScreenTheTraditionalColoursAreFixed) {
    MainWindowEntry entry = StartupEntry();
    entry.screenColourCount = [] { return 256; };
    setMainWindowEntry(entry);
    auto options = open();
    EXPECT_TRUE(options->traditionalColoursBox()->isChecked());
    EXPECT_FALSE(options->traditionalColoursBox()->isEnabled());
    EXPECT_EQ(theMainWindow().view().grandparentColour, kTraditionalBox);
}

// An editor adding a person on a road of its own takes over the field names
// stored at OK.
TEST_F(OptionsTest, AnEditorOnItsOwnRoadTakesOverTheFieldNamesAtOK) {
    Road road(family());
    road.kind = RoadKind::Adding;
    PersonEditor& editor = personEditor(family());
    editor.setRoad(road);

    auto ok = open(editor.optionsBeneath());
    retype(ok->fieldNameBox(0), "Surname");
    click(ok->okButton());
    EXPECT_EQ(editor.findChild<QLabel*>("Label10")->text(), "Surname: ");
    editor.unload();
}

// An edit dropped by one road's Cancel ends with that road's editor: the
// editor of the next road comes back from the options dialog's Cancel, and
// only the input it held no longer counts as unsaved.
TEST_F(OptionsTest, AnEditDroppedOnAnEarlierRoadLeavesTheNextEditorOpen) {
    Road earlier(family());
    earlier.kind = RoadKind::Adding;
    PersonEditor& dropped = personEditor(family());
    dropped.setRoad(earlier);
    dropped.show();
    QTest::keyClicks(dropped.lineBox(PersonField::GivenNames), "Eve");
    testenv::messages().setNextAnswers({mb::Yes});
    click(dropped.butCancel());
    ASSERT_TRUE(dropped.unloaded());
    ASSERT_EQ(loadedPersonEditor(), nullptr);

    Road next(family());
    next.kind = RoadKind::Adding;
    PersonEditor& editor = personEditor(family());
    editor.setRoad(next);
    editor.setDataChanged(true);
    auto options = open(editor.optionsBeneath());
    click(options->upperCaseFamilyNamesBox());
    testenv::messages().setNextAnswers({mb::Yes});
    click(options->cancelButton());
    EXPECT_FALSE(options->isVisible());
    EXPECT_FALSE(editor.unloaded());
    EXPECT_TRUE(next.adding());
    EXPECT_FALSE(editor.dataChanged());
    editor.unload();
}

TEST_F(OptionsTest, OkOnAnEmptyFamilyFromTheMenuShowsTheStartMenu) {
    testfamily::write(family(), {}, {});
    family().config.EnblPrompts = 0;
    testmodal::ModalScript script;
    script.on<OptionsDialog>([](OptionsDialog* options) {
        EXPECT_TRUE(options->promptsBox()->isChecked());
        click(options->okButton());
    });
    script.on<StartMenu>([](StartMenu* menu) {
        EXPECT_EQ(theMainWindow().State, MainWindowState::StartMode);
        click(menu->choiceButton(StartMenuChoice::Exit));
    });
    ASSERT_NE(MenuItem("mnuConfig"), nullptr);
    script.run([] { MenuItem("mnuConfig")->trigger(); });
    EXPECT_EQ(family().config.EnblPrompts, 1);
    // Exit closed the main window without a question.
    EXPECT_FALSE(theMainWindow().isVisible());
    EXPECT_TRUE(testenv::messages().requests().isEmpty());
}

// A failed change whose put-back is pending keeps its copy of torvak.cfg,
// which the next try moves back over whatever was written there since. OK
// finishes that put-back first and then writes the options; while it still
// fails, the options go into that copy and stay in memory, where the save
// takes them from, and torvak.cfg is left alone.
TEST_F(OptionsTest, OkWhileAChangesPutBackIsPendingWritesTheOptionsOnlyOnceItIsFinished) {
    for (const bool diskStillFails : {true, false}) {
        SCOPED_TRACE(diskStillFails);
        WriteIniString("Configure", "UCaseFamname", "0");
        family().config.OldUCaseFam = 0;
        family().config.CurrentPerson = 1;
        ASSERT_TRUE(WriteConfig(family()));
        ASSERT_NO_FATAL_FAILURE(failChangeOfPersonAndConfiguration());
        const QString config = family().folder + files::Config;
        const QByteArray configLeft = testfiles::bytesOf(config);
        testenv::messages().clear();
        {
            testfiles::FailingWriter disk;
            if (diskStillFails) disk.failFile(files::Config);
            auto options = open();
            ASSERT_FALSE(options->upperCaseFamilyNamesBox()->isChecked());
            click(options->upperCaseFamilyNamesBox());
            click(options->okButton());
            EXPECT_FALSE(options->isVisible());
        }
        EXPECT_EQ(family().config.OldUCaseFam, 1);
        EXPECT_TRUE(testenv::messages().requests().isEmpty());
        if (diskStillFails) {
            EXPECT_EQ(testfiles::bytesOf(config), configLeft);
            EXPECT_FALSE(family().roadState.pendingPutBack.empty());
            ASSERT_TRUE(RetryPutBack(family()));
            EXPECT_EQ(ConfigRecord::decode(testfiles::bytesOf(config).constData()).OldUCaseFam, 1);
        } else {
            EXPECT_TRUE(family().roadState.pendingPutBack.empty());
            ASSERT_TRUE(RetryPutBack(family()));
            EXPECT_EQ(ConfigRecord::decode(testfiles::bytesOf(config).constData()).OldUCaseFam, 1);
        }
        EXPECT_EQ(testfamily::personOnDisk(family(), 1).GivenNames.str().trimmed(), "John");
        family().saved = true;
    }
}

// An option changed while a failed change's put-back is pending goes with
// that put-back, into the copy of torvak.cfg it moves back: once a later
// change has finished it, torvak.cfg holds the option beside that change,
// and a run killed before or after that change comes back with both. Where
// even the kept copy refuses the option at OK, it waits in memory, and the
// put-back writes it first when the disk works again.
TEST_F(OptionsTest, AnOptionChangedWhileAPutBackIsPendingIsWrittenWithItAndKeptInAFamilyTakenBack) {
    struct Case {
        const char* name;
        bool keptCopyRefuses;
        bool killedWhilePending;
    };
    const QString config = family().folder + files::Config;
    const auto givenOnDisk = [](const OpenFamily& f, int n) {
        return Trim(testfamily::personOnDisk(f, n).GivenNames.str());
    };
    // What a run that took the folder back after being killed reads, as the
    // start-up reads a folder left behind.
    const auto takenBack = [&] {
        OpenFamily back;
        back.folder = family().folder;
        EXPECT_TRUE(TakeUpLeftPutBack(back));
        EXPECT_TRUE(ReadConfig(back));
        return back;
    };
    for (const Case& c : {Case{"the kept copy takes the option", false, false},
                          Case{"killed while the put-back is pending", false, true},
                          Case{"the kept copy refuses the option", true, false}}) {
        SCOPED_TRACE(c.name);
        family().config.EnblPrompts = 1;
        ASSERT_TRUE(WriteConfig(family()));
        ASSERT_NO_FATAL_FAILURE(failChangeOfPersonAndConfiguration());
        const QByteArray configLeft = testfiles::bytesOf(config);
        {
            testfiles::FailingWriter disk;
            if (c.keptCopyRefuses)
                disk.failFrom(1);
            else
                disk.failFile(files::Config);  // its kept copy, under another name, takes writes
            auto options = open();
            ASSERT_TRUE(options->promptsBox()->isChecked());
            click(options->promptsBox());
            click(options->okButton());
            EXPECT_FALSE(options->isVisible());
        }
        EXPECT_TRUE(testenv::messages().requests().isEmpty());
        EXPECT_EQ(family().config.EnblPrompts, 0);
        ASSERT_FALSE(family().roadState.pendingPutBack.empty());
        EXPECT_EQ(testfiles::bytesOf(config), configLeft);

        if (c.killedWhilePending) {
            const OpenFamily back = takenBack();
            EXPECT_EQ(back.config.EnblPrompts, 0);
            EXPECT_EQ(givenOnDisk(back, 1), "John");
        } else {
            // A later change finishes the put-back as it starts.
            RoadGuard road(family());
            ASSERT_FALSE(road.failedBefore());
            EXPECT_TRUE(family().roadState.pendingPutBack.empty());
            ASSERT_TRUE(
                testfamily::changePerson(family(), 2, [](PersonRecord& p) { p.GivenNames = "Edited"; }));
            ASSERT_FALSE(road.finish(RecordChange()));
            EXPECT_EQ(ConfigRecord::decode(testfiles::bytesOf(config).constData()).EnblPrompts, 0);
            const OpenFamily back = takenBack();
            EXPECT_EQ(back.config.EnblPrompts, 0);
            EXPECT_EQ(givenOnDisk(back, 1), "John");
            EXPECT_EQ(givenOnDisk(back, 2), "Edited");
        }
        ASSERT_TRUE(RetryPutBack(family()));
        ASSERT_TRUE(testfamily::changePerson(family(), 2, [](PersonRecord& p) { p.GivenNames = "Mary"; }));
        testenv::messages().clear();
        family().saved = true;
    }
}

}  // namespace

namespace options_writing_test {
namespace {

const QString kFamilyName = QStringLiteral("\u0424\u0430\u043c\u0438\u043b\u0438\u044f");
const QString kGivenNames = QStringLiteral("\u0418\u043c\u044f");

// A settings file whose field names are beyond Windows-1252, as an editor
// may have saved it.
struct EditorSettings {
    const char* what;
    std::function<QByteArray(const QString&)> encode;
    bool holdsEveryLetter;  // a byte order mark or UTF-16: the file's own encoding holds any letter
};

std::vector<EditorSettings> editorSettings() {
    const auto with = [](QStringEncoder::Encoding e, bool mark) {
        return [e, mark](const QString& text) -> QByteArray {
            return QStringEncoder(e, mark ? QStringEncoder::Flag::WriteBom : QStringEncoder::Flag::Default)
                .encode(text);
        };
    };
    return {
        {"UTF-8 with a mark", with(QStringEncoder::Utf8, true), true},
        {"UTF-16 LE with a mark", with(QStringEncoder::Utf16LE, true), true},
        {"UTF-16 BE without one", with(QStringEncoder::Utf16BE, false), true},
        {"UTF-8 without a mark", with(QStringEncoder::Utf8, false), false},
    };
}

// A field name the user leaves alone keeps its letters and its bytes,
// whatever the file's encoding, when OK stores an unrelated tick; a name
// the user changes is stored in the file's own encoding, every letter where
// that encoding holds it.
TEST_F(OptionsTest, FieldNamesKeepTheirLettersInTheFilesOwnEncoding) {
    for (const EditorSettings& f : editorSettings()) {
        SCOPED_TRACE(f.what);
        // Every option the dialog stores, so that OK changes only the tick.
        const QString text = QStringLiteral(
                                 "[Configure]\nColourScheme=0\nAutoCapFirstChar=0\n"
                                 "EnblPrompts=1\nUCaseFamname=0\nSPW=") +
                             PasswordHashPrefix + NoPasswordMarker +
                             QStringLiteral("\n[Backup]\nRemind=0\n[Field Names]\nFamName=") + kFamilyName +
                             QStringLiteral("\nGivenNames=") + kGivenNames +
                             QStringLiteral("\nBaptised=Baptised\n");
        ASSERT_TRUE(testfiles::writeBytes(SettingsFilePath(), f.encode(text)));
        // As the start reads them.
        Msg[msg::FamilyNameField] = settings::read(settings::FamilyNameCaption);
        Msg[msg::GivenNamesField] = settings::read(settings::GivenNamesCaption);
        ASSERT_EQ(Msg[msg::FamilyNameField], kFamilyName);

        auto options = open();
        EXPECT_EQ(options->fieldNameBox(0)->text(), kFamilyName);
        click(options->upperCaseFamilyNamesBox());
        click(options->okButton());
        ASSERT_EQ(options->result(), QDialog::Accepted);
        EXPECT_EQ(GetIniInt("Configure", "UCaseFamname"), 1);
        EXPECT_EQ(GetIniString("Field Names", "FamName"), kFamilyName);
        QString expected = text;
        expected.replace(QStringLiteral("UCaseFamname=0"), QStringLiteral("UCaseFamname=1"));
        EXPECT_EQ(settingsBytes(), f.encode(expected));

        if (!f.holdsEveryLetter) continue;
        const QString patronymic = QStringLiteral("\u041e\u0442\u0447\u0435\u0441\u0442\u0432\u043e");
        auto again = open();
        // Typed over as a keyboard with these letters sends them: a key
        // event with its text for each, which QTest's keys cannot name.
        QTest::keyClick(again->fieldNameBox(1), Qt::Key_A, Qt::ControlModifier);
        for (const QChar c : patronymic)
            QTest::sendKeyEvent(QTest::Click, again->fieldNameBox(1), Qt::Key_unknown, QString(c),
                                Qt::NoModifier);
        click(again->okButton());
        EXPECT_EQ(GetIniString("Field Names", "GivenNames"), patronymic);
        EXPECT_EQ(GetIniString("Field Names", "FamName"), kFamilyName);
        EXPECT_EQ(Msg[msg::GivenNamesField], patronymic);
    }
}

// A settings file that refuses OK names the one setting the user changed,
// and why: not the start-up password, which the program stores with it.
// The file refuses on a full disk, or because it grew past what the program
// reads while the dialog was open.
TEST_F(OptionsTest, ARefusalNamesTheSettingTheUserChanged) {
    ASSERT_TRUE(StorePassword(NoPasswordMarker));  // as every start leaves it
    const struct {
        const char* what;
        std::function<std::shared_ptr<void>()> refuse;
        QString reason;
    } cases[] = {
        {"a full disk", [] { return std::make_shared<RefusingSettingsStore>(); },
         RefusingSettingsStore::reason()},
        {"a file grown past the limit",
         [] {
             QByteArray grown = testfiles::bytesOf(SettingsFilePath());
             grown += QByteArray(4 * 1024 * 1024, ';');
             EXPECT_TRUE(testfiles::writeBytes(SettingsFilePath(), grown));
             return std::shared_ptr<void>();
         },
         QStringLiteral("it is too large (more than 4 MB)")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        testenv::messages().clear();
        auto options = open();
        click(options->upperCaseFamilyNamesBox());
        const std::shared_ptr<void> refusing = c.refuse();
        const QByteArray before = settingsBytes();
        testenv::messages().setNextAnswers({mb::OK});
        click(options->okButton());

        ASSERT_EQ(testenv::messages().requests().size(), 1);
        const MessageRequest& told = testenv::messages().requests()[0];
        EXPECT_EQ(told.text, SettingsNotSavedBecause(c.reason, {"Auto uppercase family names"}));
        EXPECT_FALSE(told.text.contains(QStringLiteral("password"), Qt::CaseInsensitive));
        EXPECT_EQ(settingsBytes(), before);
        EXPECT_TRUE(options->isVisible());
    }
}

// A settings file the user marked read-only: where the system lets this
// user write it all the same (the administrator) OK stores the options and
// the file keeps its mode; where it does not, OK says why and changes
// nothing.
TEST_F(OptionsTest, AReadOnlySettingsFileKeepsItsMode) {
    const QByteArray path = QFile::encodeName(SettingsFilePath());
    ASSERT_EQ(::chmod(path.constData(), 0444), 0);
    const QByteArray before = settingsBytes();
    const bool allowed = ::access(path.constData(), W_OK) == 0;
    auto options = open();
    click(options->upperCaseFamilyNamesBox());
    if (!allowed) testenv::messages().setNextAnswers({mb::OK});
    click(options->okButton());

    struct stat st {};
    ASSERT_EQ(::stat(path.constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0444u);
    if (allowed) {
        EXPECT_EQ(options->result(), QDialog::Accepted);
        EXPECT_EQ(GetIniInt("Configure", "UCaseFamname"), 1);
        EXPECT_TRUE(testenv::messages().requests().isEmpty());
    } else {
        ASSERT_EQ(testenv::messages().requests().size(), 1);
        EXPECT_EQ(testenv::messages().requests()[0].text,
                  SettingsNotSavedBecause(filewriter::systemReason(EACCES), {"Auto uppercase family names"}));
        EXPECT_EQ(settingsBytes(), before);
    }
    ASSERT_EQ(::chmod(path.constData(), 0600), 0);
}

}  // namespace
}  // namespace options_writing_test
