// The small windows of the start and the end: password question, welcome
// window, old-version reminder, and the web-address rule.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include "database/settingsfile.h"
#include "database/vars.h"
#include "platform/core/messagebox.h"
#include "startup/oldversionreminder.h"
#include "startup/passwordquestion.h"
#include "startup/startup.h"
#include "startup/welcomewindow.h"
#include "support/family.h"
#include "support/files.h"
#include "support/settingsfile.h"
#include "support/testenv.h"
#include "support/userinput.h"
#include "windowhelpers/weblinks.h"

namespace {

using testinput::click;

// Each test runs in its own work folder, which becomes AppPath, and hands web and file addresses
// to a recording opener in place of the desktop, so `opened` lists every address the windows tried
// to open.
class StartupWindowsTest : public ::testing::Test {
protected:
    void SetUp() override {
        AppPath = m_work.path();
        // Creates the program's folder under AppDataPath before any window reads or writes its
        // settings there.
        QDir().mkpath(AppDataPath + "Torvak Family Tree");
        setUrlOpener([this](const QUrl& url) {
            opened.append(url);
            return true;
        });
    }
    // Clears the recording opener so that a later test does not append to this fixture's destroyed
    // list.
    void TearDown() override { setUrlOpener({}); }

    // Writes the bytes into the program folder; a failed write stops the test at once.
    void writeFile(const QString& name, const QByteArray& bytes) {
        ASSERT_TRUE(testfiles::writeBytes(AppPath + name, bytes));
    }

    testfamily::WorkFolder m_work;
    QList<QUrl> opened;
};

// The checker returns false for every entry, so each OK counts as a wrong password: the box is
// emptied, the red line shows, and the dialog stays open with result 0.
TEST_F(StartupWindowsTest, WrongPasswordEmptiesTheBoxAndShowsTheRedLineUntilTypingAgain) {
    QStringList tried;
    PasswordQuestion prompt([&](const QString& entry) {
        tried.append(entry);
        return false;
    });
    QTest::keyClicks(prompt.passwordBox(), "abd");
    click(prompt.okButton());
    EXPECT_EQ(tried, QStringList{"abd"});
    EXPECT_TRUE(prompt.passwordBox()->text().isEmpty());
    EXPECT_FALSE(prompt.errorLabel()->isHidden());
    EXPECT_EQ(prompt.result(), 0);
    // Any key typed after the red line is shown hides it again.
    QTest::keyClick(prompt.passwordBox(), Qt::Key_A);
    EXPECT_TRUE(prompt.errorLabel()->isHidden());
    EXPECT_EQ(prompt.passwordBox()->maxLength(), 10);
    EXPECT_EQ(prompt.passwordBox()->echoMode(), QLineEdit::Password);
}

// The owner is never shown, so the prompt must centre itself on the screen rather than on its
// owner, within 2 pixels.
TEST_F(StartupWindowsTest, PasswordQuestionIsCentredAndTheRedLineSqueezesNothing) {
    QWidget hiddenOwner;  // the splash is not on screen while it asks
    PasswordQuestion prompt([](const QString&) { return false; }, &hiddenOwner);
    prompt.show();
    QApplication::processEvents();
    const QRect screen = prompt.screen()->geometry();
    EXPECT_NEAR(prompt.frameGeometry().center().x(), screen.center().x(), 2);
    EXPECT_NEAR(prompt.frameGeometry().center().y(), screen.center().y(), 2);

    const QSize entry = prompt.passwordBox()->size();
    // OK with an empty box is a wrong entry; the red line must appear without shrinking the entry
    // box below its own size hint.
    click(prompt.okButton());
    QApplication::processEvents();
    EXPECT_TRUE(prompt.errorLabel()->isVisible());
    EXPECT_EQ(prompt.passwordBox()->size(), entry);
    EXPECT_GE(prompt.passwordBox()->height(), prompt.passwordBox()->minimumSizeHint().height());
}

// The checker would accept any password, yet closing the window is still a rejection.
TEST_F(StartupWindowsTest, PasswordCloseBoxMeansExit) {
    PasswordQuestion prompt([](const QString&) { return true; });
    prompt.show();
    prompt.close();
    EXPECT_EQ(prompt.result(), QDialog::Rejected);
}

// The file mixes bare LF and CR LF line ends and holds bytes 0x93 and 0x94, which must appear as
// the curly quotes U+201C and U+201D; every line, the last one too, ends in CR LF.
TEST_F(StartupWindowsTest, WelcomeShowsEveryLineWithCrLfAndTickingDeletesTheFileForGood) {
    writeFile("welcome.txt", "First line\nSecond \x93quoted\x94\r\n\r\nLast");
    ASSERT_TRUE(WelcomeWanted());
    WelcomeWindow welcome;
    EXPECT_EQ(welcome.welcomeText(), QString("First line\r\nSecond \u201Cquoted\u201D\r\n\r\nLast\r\n"));
    click(welcome.dontShowAgainBox());
    EXPECT_TRUE(welcome.dontShowAgainBox()->isChecked());
    EXPECT_FALSE(QFile::exists(AppPath + "welcome.txt"));
    EXPECT_FALSE(WelcomeWanted());
    // Unticking does not bring the deleted file back.
    click(welcome.dontShowAgainBox());
    EXPECT_FALSE(welcome.dontShowAgainBox()->isChecked());
    EXPECT_FALSE(QFile::exists(AppPath + "welcome.txt"));
}

TEST_F(StartupWindowsTest, WelcomeWithoutItsFileIsEmptyAndNotWanted) {
    EXPECT_FALSE(WelcomeWanted());
    WelcomeWindow welcome;
    EXPECT_TRUE(welcome.welcomeText().isEmpty());
}

// Escape acts as the read-me button rather than closing the window, which stays visible.
TEST_F(StartupWindowsTest, EscapePressesViewReadMeWhichOpensTheFileWithTheDesktop) {
    writeFile("ReadMe.Txt", "read me");
    WelcomeWindow welcome;
    welcome.show();
    QTest::keyClick(&welcome, Qt::Key_Escape);
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0], QUrl::fromLocalFile(AppPath + "ReadMe.Txt"));
    EXPECT_TRUE(welcome.isVisible());
}

TEST_F(StartupWindowsTest, ViewReadMeWithoutTheFileSaysItIsMissing) {
    WelcomeWindow welcome;
    // Queues the OK answer for the one "Missing File" box, so nothing is opened.
    testenv::messages().addAnswer(mb::OK);
    click(welcome.readMeButton());
    EXPECT_TRUE(opened.isEmpty());
    ASSERT_EQ(testenv::messages().requests().size(), 1);
    EXPECT_EQ(testenv::messages().requests()[0].title, "Missing File");
}

// Ticking writes AskUpdate = 1, No accepts the dialog, and unticking after it has closed writes
// AskUpdate = 0 at once.
TEST_F(StartupWindowsTest, OldVersionCheckBoxStoresAskUpdateAtOnce) {
    OldVersionReminder reminder;
    click(reminder.dontShowAgainBox());
    click(reminder.noButton());
    EXPECT_EQ(GetIniString("Configure", "AskUpdate"), "1");
    EXPECT_EQ(reminder.result(), QDialog::Accepted);
    click(reminder.dontShowAgainBox());
    EXPECT_EQ(GetIniString("Configure", "AskUpdate"), "0");
    EXPECT_TRUE(opened.isEmpty());
}

TEST_F(StartupWindowsTest, OldVersionYesOpensTheUpgradePageOnlyAfterOk) {
    WriteIniString("Web", "UpgradePage", "https://www.torvak.example/upgrade/");
    // The first reminder gets Cancel and opens nothing; the second gets OK and opens the page name
    // appended to the configured UpgradePage.
    testenv::messages().setNextAnswers({mb::Cancel, mb::OK});
    OldVersionReminder first;
    click(first.yesButton());
    EXPECT_TRUE(opened.isEmpty());
    OldVersionReminder second;
    click(second.yesButton());
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0].toString(), "https://www.torvak.example/upgrade/16306.htm");
    EXPECT_EQ(testenv::messages().requests()[0].title, "Upgrade Torvak Family Tree.");
}

// Only http and https addresses with a host are opened; file paths, scripts, addresses without a
// host and empty text are refused.
TEST_F(StartupWindowsTest, OnlyHttpAndHttpsAddressesAreOpened) {
    struct Case {
        const char* address;
        bool opens;
    } cases[] = {
        {"https://example.org/upgrade/16306.htm", true},
        {"http://example.org/", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"/usr/bin/xterm", false},
        {"https:///nohost", false},
        {"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(OpenWebAddress(c.address) == LinkOpened::Opened, c.opens) << c.address;
    // Two openings confirm that refused addresses never reach the opener.
    EXPECT_EQ(opened.size(), 2);
}

}  // namespace
