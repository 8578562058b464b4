// The technical information page, the about box and the menu items that
// open the start-up windows.

#include <functional>

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPrinterInfo>
#include <QPushButton>
#include <QTest>
#include <QUrl>

#include "database/names.h"
#include "database/settingsfile.h"
#include "database/vars.h"
#include "mainwindow/filemenu.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/mainwindow_lifecycle.h"
#include "platform/core/messagebox.h"
#include "startup/aboutbox.h"
#include "startup/backupwindow.h"
#include "startup/technicalinfowindow.h"
#include "support/family.h"
#include "support/mainwindow.h"
#include "support/modal.h"
#include "support/settingsfile.h"
#include "support/testenv.h"
#include "windowhelpers/weblinks.h"

namespace {

// Fixture for tests that need a settings folder and a family work folder; no real browser is
// started, because every address the program opens is recorded in opened instead.
class SupportPagesTest : public ::testing::Test {
protected:
    // Each test starts with a settings folder that exists and with both web addresses set. The
    // ContactPage and HomePage values written here are what the contact window and the about box
    // are expected to open.
    void SetUp() override {
        QDir().mkpath(AppDataPath + files::SettingsFolder);
        WriteIniString("Web", "ContactPage", "https://www.torvak.example/contact/support.html");
        WriteIniString("Web", "HomePage", "https://www.torvak.example/");
        // The opener records the address and reports success, so callers continue as if a browser
        // had started.
        setUrlOpener([this](const QUrl& url) {
            opened.append(url.toString());
            return true;
        });
    }
    // Putting the opener back first keeps the recorder, which captures this fixture, from
    // outliving the test.
    void TearDown() override {
        setUrlOpener({});
        // MenuItemsOpenTheirWindows builds the main window; the window is destroyed here so the
        // next test starts without it.
        destroyMainWindow();
    }

    // Provides the family that MachineFacts and TechnicalInfoWindow read.
    testfamily::WorkFolder work;
    // Addresses passed to the opener, in the order they were opened; empty means no page was
    // opened.
    QStringList opened;
};

// Fixed machine facts, so the information text is the same on every machine. Fields not set here
// keep their defaults: fileLoadPath and currentFile stay empty, which gives the empty path line,
// and twipsPerPixelX gives Small Fonts.
TechnicalFacts sampleFacts() {
    TechnicalFacts f;
    f.appPath = "/opt/torvak/share/torvak";
    f.personCount = 12;
    f.marriageCount = 5;
    f.osName = "Debian GNU/Linux 12 (bookworm)";
    f.osMajor = 6;
    f.osMinor = 1;
    f.osBuild = 0;
    f.drive = "/";
    f.diskKnown = true;
    // 5,000,000,000,000 / 1024 = 4,882,812,500 exactly, which is the total line expected below.
    f.diskTotalBytes = 5'000'000'000'000;  // 5 TB
    // 1,234,567,890,123 / 1000 = 1,234,567,890.123, shown as the whole number 1,234,567,890.
    f.diskFreeBytes = 1'234'567'890'123;
    f.screenWidthPixels = 1280;
    f.screenHeightPixels = 1024;
    f.colours = 16'777'216;
    f.printerName = "PDF File";
    // The trailing blanks are kept in the expected output, so the paper name is passed through
    // untrimmed.
    f.paperName = "A4, 210 x 297 mm   ";
    f.printerPort = "FILE:";
    return f;
}

TEST(TechnicalInformation, LinesInTheirOrderWithTheFullSizeOfALargeDisk) {
    // Lines are separated by CR LF, and the text opens with two empty lines.
    const QStringList lines = TechnicalInformation(sampleFacts()).split("\r\n");
    const QStringList expected = {
        "",
        "",
        "Torvak Family Tree Version: 1.63 ,  Build: 1.6.3039",
        "Install Folder: ",
        "/opt/torvak/share/torvak",
        "Number of Individuals:  12",
        "Number of Families:  5",
        "Current Path and Filename: ",
        "",  // no family file recorded
        "",
        "OS: Debian GNU/Linux 12 (bookworm),  Version:  6.1,  Build:  0",
        "Total Disk Space on /:  4,882,812,500 KBytes",  // divided by 1024
        "Free Disk Space on /:  1,234,567,890 KBytes",   // divided by 1000
        "Screen Resolution = 1280x1024 using Small Fonts",
        "System Colours:16,777,216 colours",
        "Default Printer: PDF File",
        "Paper Size: A4, 210 x 297 mm   ",
        "Printer Port: FILE:",
    };
    EXPECT_EQ(lines, expected);
}

// Facts that could not be read drop their lines rather than showing empty values.
TEST(TechnicalInformation, StepsThatCannotBeReadLeaveTheirLinesOut) {
    TechnicalFacts f = sampleFacts();
    f.diskKnown = false;
    f.printerName.clear();
    // A value of 12 switches the resolution line from Small Fonts to Large Fonts.
    f.twipsPerPixelX = 12;
    f.fileLoadPath = "/home/u/";
    f.currentFile = "Berg.tvk";
    const QString text = TechnicalInformation(f);
    EXPECT_FALSE(text.contains("Disk Space"));
    EXPECT_FALSE(text.contains("Printer"));
    // The load path and the file name are joined as they are, so the path must bring its own
    // trailing slash.
    EXPECT_TRUE(text.contains("\r\n/home/u/Berg.tvk\r\n"));
    EXPECT_TRUE(text.contains("using Large Fonts"));
}

TEST(TechnicalInformation, ByteCountsAreWholeAndGrouped) {
    EXPECT_EQ(KBytesText(0, 1024), "0");
    EXPECT_EQ(KBytesText(999'499, 1000), "999");
    EXPECT_EQ(KBytesText(999'500, 1000), "1,000");
    EXPECT_EQ(KBytesText(qint64(1) << 62, 1), "4,611,686,018,427,387,904");
}

TEST_F(SupportPagesTest, ThisMachineWithoutAPrinterNamesThePdfOutput) {
    OpenFamily& family = work.family();
    family.config.PersonCount = 3;
    // Reads the real machine, with only the person count taken from the family.
    const TechnicalFacts f = MachineFacts(family);
    EXPECT_EQ(f.personCount, 3);
    EXPECT_TRUE(f.diskKnown);
    EXPECT_GT(f.diskTotalBytes, 0);
    // The PDF fallback can only be checked on a machine that has no default printer.
    if (QPrinterInfo::defaultPrinter().isNull()) {
        EXPECT_EQ(f.printerName, "PDF File");
        EXPECT_TRUE(f.paperName.startsWith("A4") || f.paperName.startsWith("Letter"))
            << f.paperName.toStdString();
    }
}

TEST_F(SupportPagesTest, FreeSpaceIsWhatTheUserMayStillWrite) {
    struct Case {
        const char* name;
        DiskSpace disk;
        bool known;
        qint64 shownFree;
    };
    const qint64 giga = 1'000'000'000;
    // Of the four disk values, the shown free space is the last one. In the first case 50 GB is
    // free but only 40 GB is shown.
    const Case cases[] = {
        // Blocks kept for the system are free but not the user's.
        {"reserved blocks", {true, 100 * giga, 50 * giga, 40 * giga}, true, 40 * giga},
        {"quota used up", {true, 100 * giga, 50 * giga, 0}, true, 0},
        {"unreadable", {false, 0, 0, 0}, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QString asked;
        // The fake disk reader records which mount point it was asked about.
        setDiskSpaceReader([&](const QString& mountPoint) {
            asked = mountPoint;
            return c.disk;
        });
        const TechnicalFacts f = MachineFacts(work.family());
        // The system reader is put back before the checks, so a failed check cannot leave the fake
        // in place for later calls.
        setDiskSpaceReader({});
        // The disk is queried for the same mount point that the facts report as the drive.
        EXPECT_EQ(asked, f.drive);
        EXPECT_EQ(f.diskKnown, c.known);
        EXPECT_EQ(f.diskFreeBytes, c.shownFree);
        if (c.known) {
            EXPECT_EQ(f.diskTotalBytes, 100 * giga);
            // The free-space line divides by 1000, so 40 GB appears as 40,000,000 KBytes.
            EXPECT_TRUE(TechnicalInformation(f).contains(KBytesText(c.shownFree, 1000) + " KBytes"));
        }
    }
}

// A test that stands in for the disk and fails before it puts the system's
// disk back leaves nothing to the next test: the reset before each test
// puts the reader back.
TEST_F(SupportPagesTest, TheResetBeforeEachTestPutsTheSystemsDiskBack) {
    bool asked = false;
    setDiskSpaceReader([&](const QString&) {
        asked = true;
        return DiskSpace{true, 1, 1, 1};
    });
    testenv::resetModuleState();
    // The facts themselves are discarded; the test only checks whether the fake reader was called.
    static_cast<void>(MachineFacts(work.family()));
    EXPECT_FALSE(asked);
}

// After Copy, Next asks no question and shows no notice; it opens the contact page and accepts the
// dialog.
TEST_F(SupportPagesTest, NextAfterCopyOpensTheContactPageAtOnce) {
    TechnicalInfoWindow page(work.family());
    EXPECT_EQ(page.windowTitle(), "Contact Torvak Solutions");
    EXPECT_TRUE(page.information().startsWith("\r\n\r\nTorvak Family Tree Version: 1.63 "));
    QTest::mouseClick(page.copyButton(), Qt::LeftButton);
    EXPECT_TRUE(page.copied());
    EXPECT_TRUE(QApplication::clipboard()->text().contains("Number of Individuals: "));
    QTest::mouseClick(page.nextButton(), Qt::LeftButton);
    EXPECT_TRUE(testenv::messages().requests().isEmpty());
    EXPECT_EQ(opened, QStringList{"https://www.torvak.example/contact/support.html"});
    EXPECT_EQ(page.result(), QDialog::Accepted);
}

// The answers are, in order: the copy question (Yes copies, No skips, Cancel stops), then the
// Internet notice (OK opens, Cancel does not). The dialog is accepted in every case.
TEST_F(SupportPagesTest, NextWithoutCopyAsksAndOnlyTheInternetNoticesOkOpensThePage) {
    struct Case {
        QList<int> answers;
        bool copies;
        bool opens;
    } cases[] = {
        {{mb::Yes, mb::OK}, true, true},
        {{mb::No, mb::OK}, false, true},
        {{mb::No, mb::Cancel}, false, false},
        {{mb::Cancel}, false, false},
    };
    for (const Case& c : cases) {
        testenv::messages().clear();
        opened.clear();
        QApplication::clipboard()->clear();
        TechnicalInfoWindow page(work.family());
        testenv::messages().setNextAnswers(c.answers);
        QTest::mouseClick(page.nextButton(), Qt::LeftButton);
        const auto& asked = testenv::messages().requests();
        // One request per scripted answer, so a Cancel at the first question brings no notice.
        ASSERT_EQ(asked.size(), c.answers.size());
        EXPECT_EQ(asked[0].title, "Contact Torvak solutions");
        EXPECT_EQ(asked[0].style, mb::YesNoCancel | mb::Question);
        if (asked.size() > 1) {
            EXPECT_EQ(asked[1].text, "To contact Torvak Solutions you need to be connected to the Internet.");
        }
        EXPECT_EQ(page.copied(), c.copies);
        EXPECT_EQ(opened.size(), c.opens ? 1 : 0);
        EXPECT_EQ(page.result(), QDialog::Accepted);
    }
}

// Addresses from the settings that are not web addresses are never passed to the opener, even
// after Copy, or after an OK at the about box's notice.
TEST_F(SupportPagesTest, OnlyWebAddressesFromTheSettingsAreOpened) {
    WriteIniString("Web", "ContactPage", "file:///etc/passwd");
    WriteIniString("Web", "HomePage", "javascript:alert(1)");
    TechnicalInfoWindow page(work.family());
    QTest::mouseClick(page.copyButton(), Qt::LeftButton);
    QTest::mouseClick(page.nextButton(), Qt::LeftButton);
    AboutBox about;
    testenv::messages().setNextAnswers({mb::OK});
    QTest::mouseClick(about.homePageLabel(), Qt::LeftButton);
    EXPECT_TRUE(opened.isEmpty());
}

// A machine without a web browser: the page does not open, and the user is
// told so, with the page's address, instead of nothing happening.
TEST_F(SupportPagesTest, APageNoBrowserCouldBeStartedForIsNamedInAMessage) {
    // The opener reports failure, as it would on a machine without a browser.
    setUrlOpener([](const QUrl&) { return false; });
    struct Case {
        const char* name;
        QList<int> answers;  // the notices before the page
        std::function<void()> open;
        const char* address;
        const char* title;
    };
    const Case cases[] = {
        {"Contact, Next",
         {},
         [this] {
             TechnicalInfoWindow page(work.family());
             QTest::mouseClick(page.copyButton(), Qt::LeftButton);
             QTest::mouseClick(page.nextButton(), Qt::LeftButton);
             EXPECT_EQ(page.result(), QDialog::Accepted);
         },
         "https://www.torvak.example/contact/support.html",
         "Contact Torvak Solutions"},
        {"About, home page",
         {mb::OK},
         [] {
             AboutBox about;
             QTest::mouseClick(about.homePageLabel(), Qt::LeftButton);
         },
         "https://www.torvak.example/",
         "Torvak Family Tree."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testenv::messages().clear();
        // Each case's own notices come first, followed by one OK for the message about the
        // browser.
        QList<int> answers = c.answers;
        answers.append(mb::OK);
        testenv::messages().setNextAnswers(answers);
        c.open();
        const auto& asked = testenv::messages().requests();
        ASSERT_EQ(asked.size(), answers.size());
        // The browser message is always the last request made.
        const MessageRequest& said = asked.last();
        EXPECT_EQ(said.text, QStringLiteral("No web browser could be started to show the page\r\n%1\r\n\r\n"
                                            "Open it with your web browser when you can.")
                                 .arg(QString::fromLatin1(c.address)));
        EXPECT_EQ(said.title, QString::fromLatin1(c.title));
        EXPECT_EQ(said.style, mb::OKOnly | mb::Exclamation);
    }
}

TEST_F(SupportPagesTest, AboutShowsTheVersionsAndOpensTheHomePageAfterTheNotice) {
    AboutBox about;
    EXPECT_EQ(about.windowTitle(), "About Torvak Family Tree");
    EXPECT_EQ(about.titleLabel()->text(), "Torvak Family Tree");
    EXPECT_EQ(about.versionLabel()->text(), "Version 1.63 \nBuild 1.6.3039");
    EXPECT_EQ(about.homePageLabel()->text(), "https://www.torvak.example/");

    // The first click is cancelled at the notice and opens nothing. The second click shows the
    // notice again, OK is given, and the page opens, which makes two notices in total.
    testenv::messages().setNextAnswers({mb::Cancel, mb::OK});
    QTest::mouseClick(about.homePageLabel(), Qt::LeftButton);
    EXPECT_TRUE(opened.isEmpty());
    QTest::mouseClick(about.homePageLabel(), Qt::LeftButton);
    EXPECT_EQ(opened, QStringList{"https://www.torvak.example/"});
    const auto& asked = testenv::messages().requests();
    ASSERT_EQ(asked.size(), 2);
    EXPECT_EQ(asked[0].text,
              "You need to be connected to the Internet \r\nto visit the Torvak Family Tree web site.");
    EXPECT_EQ(asked[0].title, "Torvak Family Tree.");
    EXPECT_EQ(asked[0].style, mb::OKCancel | mb::Information);

    testenv::messages().clear();
    testenv::messages().setNextAnswers({mb::OK});
    // System Information only shows a notice with a single OK button.
    QTest::mouseClick(about.systemInfoButton(), Qt::LeftButton);
    ASSERT_EQ(testenv::messages().requests().size(), 1);
    EXPECT_EQ(testenv::messages().requests()[0].text, "System Information Is Unavailable At This Time");
    EXPECT_EQ(testenv::messages().requests()[0].style, mb::OKOnly);
}

TEST_F(SupportPagesTest, MenuItemsOpenTheirWindows) {
    OpenFamily& family = theMainWindow().family();
    family.folder = work.path();
    // The family needs persons, because the Options and Help menus stay hidden while it has none.
    testfamily::write(family, testwindow::johnAndHisElders(),
                      {{1, 3, 4, {1, 7}}, {2, 1, 2, {}}, {3, 5, 6, {3}}});
    LoadMainWindow();
    // Hidden with the other menus until the family has persons.
    for (const char* item : {"mnuConfig", "mnuHelp"}) EXPECT_FALSE(MenuShown(item)) << item;
    ActivateMainWindow(family);
    for (const char* item : {"mnuConfig", "mnuHelp", "mnuEmailUs", "mnuAbout"})
        EXPECT_TRUE(MenuShown(item)) << item;
    EXPECT_EQ(MenuItem("mnuConfig")->text(), "Options...");
    EXPECT_EQ(MenuItem("mnuHelp")->text(), "&Help");
    EXPECT_EQ(MenuItem("mnuEmailUs")->text(), "Contact Torvak Solutions...");
    EXPECT_EQ(MenuItem("mnuAbout")->text(), "&About Torvak Family Tree...");

    // Each handler closes the window of its type when the script meets it: the about box by its
    // Close button, the other two by close().
    testmodal::ModalScript script;
    script.on<AboutBox>([](AboutBox* w) { QTest::mouseClick(w->closeButton(), Qt::LeftButton); });
    script.on<TechnicalInfoWindow>([](TechnicalInfoWindow* w) { w->close(); });
    script.on<BackupWindow>([](BackupWindow* w) { w->close(); });
    script.run([] {
        MenuItem("mnuAbout")->trigger();
        MenuItem("mnuEmailUs")->trigger();
        MenuItem("mnuBackup")->trigger();
    });
}

}  // namespace
