// The web-page window: what it shows when it loads, the Include boxes and
// their questions, the colour pickers, and whole runs driven through Make
// Pages with every question answered.

#include <cerrno>
#include <functional>
#include <map>

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include "database/files.h"
#include "database/names.h"
#include "database/settingsfile.h"
#include "database/vars.h"
#include "platform/core/dialogservice.h"
#include "platform/core/filewriter.h"
#include "platform/core/helpservice.h"
#include "platform/core/messagebox.h"
#include "platform/gui/panel.h"
#include "support/failingwriter.h"
#include "support/family.h"
#include "support/files.h"
#include "support/modal.h"
#include "support/settingsfile.h"
#include "support/smallfilesystem.h"
#include "support/testenv.h"
#include "support/userinput.h"
#include "support/waiting.h"
#include "webpages/makepages.h"
#include "webpages/webfixture.h"
#include "webpages/webpageswindow.h"
#include "windowhelpers/weblinks.h"

namespace {

using testinput::click;
using testinput::retype;

class TvkWeb : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(QDir().mkpath(AppDataPath + files::SettingsFolder));
        setUrlOpener([this](const QUrl& url) {
            m_opened.append(url);
            return true;
        });
    }
    void TearDown() override { setUrlOpener({}); }

    QString out() const { return m_out.path() + "/pages"; }
    QStringList written() const { return QDir(out()).entryList(QDir::Files, QDir::Name); }
    const QList<MessageRequest>& asked() const { return testenv::messages().requests(); }
    QString question(int i) const { return asked().value(i).text; }

    // The window over the sample family with the folder box pointing into
    // the test's own folder.
    std::unique_ptr<WebPagesWindow> window() {
        auto w = std::make_unique<WebPagesWindow>(family());
        retype(w->folderBox(), out());
        // Neither accepted nor rejected until the window closes itself.
        w->setResult(-1);
        return w;
    }

    OpenFamily& family() const { return m_work.family(); }

    testfamily::WorkFolder m_work;
    QTemporaryDir m_out;
    QList<QUrl> m_opened;
};

TEST_F(TvkWeb, FirstUseShowsTheDefaultsAndTheReminderOnce) {
    WebPagesWindow w(family());
    EXPECT_EQ(w.windowTitle(), "Build Family Web Pages");
    EXPECT_EQ(w.folderBox()->text(), GetMyDocumentsFolder() + "/My Family Web Pages");
    EXPECT_EQ(w.webSiteBox()->text(), "http://");
    for (QCheckBox* box : {w.includeEmailBox(), w.includeWebSiteBox(), w.includeNameBox()})
        EXPECT_FALSE(box->isChecked()) << box->objectName().toStdString();
    EXPECT_EQ(w.samplePanel()->panelColour(), 14811135);
    EXPECT_EQ(w.state().BackColourHex, "FFFFE1");
    EXPECT_EQ(w.state().TextColourHex, "000000");
    EXPECT_TRUE(w.htmOption()->isChecked());
    EXPECT_EQ(w.state().PageExt, ".htm");
    EXPECT_FALSE(w.livingDatesBox()->isChecked());
    EXPECT_EQ(w.helpContext(), 811);

    // Shown twice, the window reminds once.
    testenv::messages().setNextAnswers({mb::No});
    w.show();
    QApplication::processEvents();
    w.hide();
    w.show();
    QApplication::processEvents();
    ASSERT_EQ(asked().size(), 1);
    EXPECT_TRUE(
        question(0).startsWith("It may be that some of your living relations may not like to have their "));
    EXPECT_TRUE(question(0).endsWith("Click \"Yes\" if you want to be reminded again."));
    EXPECT_EQ(asked()[0].icon(), mb::Exclamation);
    EXPECT_EQ(GetIniInt("WebSite", "RemindSuppressDates"), 1);

    WebPagesWindow again(family());
    again.show();
    QApplication::processEvents();
    EXPECT_EQ(asked().size(), 1);
}

TEST_F(TvkWeb, StoredTextsTickTheirIncludeBoxes) {
    WriteIniString("USER", "Name", "Jane");
    WriteIniString("USER", "WebSite", "example.org");
    WriteIniString("WebSite", "HTMLMode", "2");
    WebPagesWindow w(family());
    EXPECT_TRUE(w.includeNameBox()->isChecked());
    EXPECT_FALSE(w.includeEmailBox()->isChecked());
    EXPECT_TRUE(w.includeWebSiteBox()->isChecked());
    EXPECT_EQ(w.webSiteBox()->text(), "http://example.org");
    EXPECT_TRUE(w.htmlOption()->isChecked());
    EXPECT_EQ(w.state().PageExt, ".html");
}

// Yes to a question about an empty entry stops Make Pages there, before the
// folder is looked at.
TEST_F(TvkWeb, IncludeBoxesFollowTheTextsAndMakePagesAsksAboutEmptyOnes) {
    auto w = window();
    retype(w->nameBox(), " ");
    EXPECT_TRUE(w->includeNameBox()->isChecked());
    testenv::messages().setNextAnswers({mb::Yes});
    click(w->makePagesButton());
    ASSERT_EQ(asked().size(), 1);
    EXPECT_EQ(question(0), "Do you wish to include your name on the web pages?");
    EXPECT_EQ(asked()[0].buttons(), mb::YesNo);

    retype(w->nameBox(), "Jane");
    retype(w->webSiteBox(), "");
    EXPECT_FALSE(w->includeWebSiteBox()->isChecked());
    click(w->includeWebSiteBox());
    EXPECT_TRUE(w->includeWebSiteBox()->isChecked());
    testenv::messages().clear();
    testenv::messages().setNextAnswers({mb::Yes});
    click(w->makePagesButton());
    ASSERT_EQ(asked().size(), 1);
    EXPECT_EQ(question(0), "Do you wish to include your web site address on the web pages?");
    EXPECT_EQ(w->webSiteBox()->text(), "http://");

    // "http://" alone: incomplete; No unticks the box and the entries pass,
    // so that the folder comes next.
    click(w->includeWebSiteBox());
    testenv::messages().clear();
    testenv::messages().setNextAnswers({mb::No, mb::No});
    click(w->makePagesButton());
    ASSERT_EQ(asked().size(), 2);
    EXPECT_EQ(
        question(0),
        "The web address is incomplete.\r\nDo you wish to include your web site address on the web pages?");
    EXPECT_TRUE(question(1).startsWith("The Folder: ")) << question(1).toStdString();
    EXPECT_FALSE(w->includeWebSiteBox()->isChecked());
    EXPECT_TRUE(written().isEmpty());
}

TEST_F(TvkWeb, ColourEqualToAnotherIsWarnedAbout) {
    WebPagesWindow w(family());
    // Normal text white, then the background white: W1; Cancel keeps the old one.
    testenv::dialogs().addColourAnswer({true, 16777215});
    click(w.colourButton(1));
    testenv::dialogs().addColourAnswer({true, 16777215});
    testenv::messages().setNextAnswers({mb::Cancel});
    click(w.colourButton(0));
    ASSERT_EQ(asked().size(), 1);
    EXPECT_TRUE(question(0).startsWith(
        "The background colour is set to the same  \r\ncolour as the 'Normal' text colour. "));
    EXPECT_EQ(asked()[0].title, "Set Text Colours");
    EXPECT_EQ(asked()[0].buttons(), mb::OKCancel);
    EXPECT_EQ(w.sampleColour(0), 14811135);
    // The dialog starts from the colour it returned last.
    EXPECT_EQ(testenv::dialogs().colourRequests()[1].colour, 16777215);

    // Link red, background red: W4 does not come (link is W5); OK keeps it.
    testenv::messages().clear();
    testenv::dialogs().addColourAnswer({true, 255});
    click(w.colourButton(0));
    EXPECT_TRUE(asked().isEmpty());
    EXPECT_EQ(w.state().BackColourHex, "FF0000");
    testenv::dialogs().addColourAnswer({true, 255});
    testenv::messages().setNextAnswers({mb::OK});
    click(w.colourButton(2));
    ASSERT_EQ(asked().size(), 1);
    EXPECT_TRUE(question(0).startsWith("The 'Link' text colour is set to the same  "));
    EXPECT_EQ(w.state().LinkColourHex, "FF0000");

    // Cancel in the dialog changes nothing.
    testenv::dialogs().addColourAnswer({false, 0});
    click(w.colourButton(3));
    EXPECT_EQ(w.sampleColour(3), 0);
}

TEST_F(TvkWeb, FolderBrowserFillsTheFolderBox) {
    WebPagesWindow w(family());
    testenv::dialogs().addFolderAnswer("/home/me/web");
    click(w.selectFolderButton());
    EXPECT_EQ(w.folderBox()->text(), "/home/me/web");
    testenv::dialogs().addFolderCancel();
    click(w.selectFolderButton());
    EXPECT_EQ(w.folderBox()->text(), "/home/me/web");
    EXPECT_EQ(testenv::dialogs().folderRequests()[0].title, "Select the folder to store your web pages in");
}

TEST_F(TvkWeb, HelpAndCancelWhenIdle) {
    WebPagesWindow w(family());
    click(w.helpButton());
    EXPECT_EQ(testenv::help().lastContext(), 811);
    click(w.cancelButton());
    EXPECT_EQ(w.result(), QDialog::Rejected);
    EXPECT_EQ(w.state().CancelPages, -1);
}

TEST_F(TvkWeb, RunWithoutCouplesMakesTheFolderWritesTwoPagesAndStoresTheSettings) {
    webtest::write(family(), {{1, "Lone", "WOLF", "M"}}, {});
    auto w = window();
    retype(w->nameBox(), "Jane");
    testenv::messages().setNextAnswers({mb::Yes, mb::Yes, mb::No});
    click(w->makePagesButton());

    ASSERT_EQ(asked().size(), 3);
    EXPECT_EQ(question(0),
              "The Folder: \r\n" + out() + "\r\nwas not found. \r\n  \r\nDo you want to create it?");
    EXPECT_EQ(question(1),
              "You are about to generate 2 web pages. \r\nand use approximately 0KB of disk space. \r\n  \r\n"
              "Do you wish to continue?");
    EXPECT_TRUE(question(2).startsWith("Torvak Family Tree generated 2\r\nweb pages and saved them in: \r\n" +
                                       out() + "/\r\n"));
    EXPECT_EQ(written(), QStringList({"famnames.htm", "listname.htm"}));
    EXPECT_EQ(GetIniString("FilePaths", "WebPagesSavePath"), out() + "/");
    EXPECT_EQ(GetIniString("USER", "Name"), "Jane");
    EXPECT_EQ(GetIniString("WebSite", "BackColour"), "14811135");
    EXPECT_EQ(GetIniString("WebSite", "HTMLMode"), "0");
    EXPECT_EQ(w->result(), QDialog::Rejected);
    EXPECT_TRUE(m_opened.isEmpty());
}

// The pages are written but the settings file (a folder stands in its place)
// refuses the choices made for them: said once, with no offer to view the
// pages as if all had gone well, and the window stays usable.
TEST_F(TvkWeb, SettingsTheFileRefusesAfterARunAreReportedOnceAndTheWindowStays) {
    webtest::write(family(), {{1, "Lone", "WOLF", "M"}}, {});
    QDir().mkpath(out());
    ASSERT_TRUE(QDir().mkpath(SettingsFilePath()));
    auto w = window();
    retype(w->nameBox(), "Jane");
    testenv::messages().setNextAnswers({mb::Yes, mb::OK});
    click(w->makePagesButton());

    ASSERT_EQ(asked().size(), 2);
    EXPECT_EQ(question(1), SettingsNotSavedBecause(SettingsFileIsAFolder));
    EXPECT_EQ(asked()[1].title, "Build Family Web Pages");
    EXPECT_EQ(asked()[1].style, mb::OKOnly | mb::Critical);
    EXPECT_EQ(written(), QStringList({"famnames.htm", "listname.htm"}));
    EXPECT_NE(w->result(), QDialog::Rejected);
    EXPECT_TRUE(w->makePagesButton()->isEnabled());
    EXPECT_TRUE(w->nameBox()->isEnabled());
    EXPECT_EQ(w->nameBox()->text(), "Jane");
    EXPECT_FALSE(w->progressFrame()->isVisibleTo(w.get()));
    EXPECT_TRUE(m_opened.isEmpty());
}

TEST_F(TvkWeb, ViewingThePagesOpensTheStartPageAndKeepsTheWindowForAnotherRun) {
    webtest::writeSampleFamily(family());
    QDir().mkpath(out());
    auto w = window();
    testenv::messages().setNextAnswers({mb::Yes, mb::Yes});
    click(w->makePagesButton());
    EXPECT_EQ(written().size(), 6);
    ASSERT_EQ(m_opened.size(), 1);
    EXPECT_EQ(m_opened[0], QUrl::fromLocalFile(out() + "/famnames.htm"));
    EXPECT_EQ(w->cancelButton()->text(), "Close");
    EXPECT_TRUE(w->makePagesButton()->isEnabled());
    EXPECT_TRUE(w->emailBox()->isEnabled());
    EXPECT_FALSE(w->progressFrame()->isVisibleTo(w.get()));
}

// Yes to viewing the pages on a machine without a web browser: the user is
// told where the pages are instead of nothing happening, and the window
// stays for another run.
TEST_F(TvkWeb, PagesNoBrowserCouldBeStartedForAreNamedWithTheirFolder) {
    setUrlOpener([](const QUrl&) { return false; });
    webtest::writeSampleFamily(family());
    QDir().mkpath(out());
    auto w = window();
    testenv::messages().setNextAnswers({mb::Yes, mb::Yes, mb::OK});
    click(w->makePagesButton());
    ASSERT_EQ(asked().size(), 3);
    EXPECT_EQ(question(2),
              "No web browser could be started to show the pages.\r\n\r\nThey are in the folder\r\n" + out() +
                  "/\r\n\r\nOpen famnames.htm there with your web browser.");
    EXPECT_EQ(asked()[2].title, "Build Family Web Pages");
    EXPECT_EQ(asked()[2].style, mb::OKOnly | mb::Exclamation);
    EXPECT_EQ(w->cancelButton()->text(), "Close");
    EXPECT_TRUE(w->makePagesButton()->isEnabled());
}

TEST_F(TvkWeb, EarlierSetIsReportedAndHandledByTheAnswer) {
    webtest::writeSampleFamily(family());
    const auto makeEarlierSet = [this] {
        QDir().mkpath(out());
        for (const char* name : {"tvk00001.htm", "tvk00002.htm", "tvk00003.htm", "tvk00005.htm",
                                 "famnames.htm", "listname.htm"}) {
            ASSERT_TRUE(testfiles::writeBytes(out() + "/" + name, "old"));
        }
    };
    makeEarlierSet();
    {
        // Yes deletes it; No at the next question leaves the folder without either set.
        auto w = window();
        testenv::messages().setNextAnswers({mb::Yes, mb::No});
        click(w->makePagesButton());
        EXPECT_EQ(question(0), "A set of 5 web pages already exists in the folder \r\n" + out() +
                                   "\r\n\r\nDo you want to delete these pages?");
        EXPECT_TRUE(
            question(1).startsWith("Web Page files deleted!\r\n\r\nYou are about to generate 6 web pages. "));
        EXPECT_EQ(written(), QStringList{"tvk00005.htm"});
        EXPECT_NE(w->result(), QDialog::Rejected);
    }
    makeEarlierSet();
    for (const int answer : {mb::No, mb::Cancel}) {
        testenv::messages().clear();
        auto w = window();
        testenv::messages().setNextAnswers({answer});
        click(w->makePagesButton());
        EXPECT_EQ(written().size(), 6);
        EXPECT_EQ(testfiles::bytesOf(out() + "/famnames.htm"), "old");
        EXPECT_EQ(w->result() == QDialog::Rejected, answer == mb::Cancel);
    }
}

// A run over a set made earlier, which the user chose to delete, that a
// full disk, a failing step of the last move or Cancel stops.
class EarlierSetRun : public TvkWeb {
protected:
    static constexpr int kCouples = 30;

    // Thirty couples: a set of 32 pages.
    void SetUp() override {
        TvkWeb::SetUp();
        QList<webtest::Person> persons;
        QList<testfamily::Marriage> marriages;
        for (int k = 1; k <= kCouples; ++k) {
            persons.append({2 * k - 1, "Husband", QString("H%1").arg(k), "M", "1900", "1950"});
            persons.append({2 * k, "Wife", QString("W%1").arg(k), "F", "1900", "1950"});
            marriages.append({k, 2 * k - 1, 2 * k});
        }
        webtest::write(family(), persons, marriages);
    }

    // The earlier set, made by another user's run, read back page by page.
    std::map<QString, QByteArray> makeEarlierSet(const QString& folder) {
        WebPageState earlier = webtest::sampleState(family());
        earlier.UserName = "Someone Earlier";
        EXPECT_EQ(WritePageSet(family(), earlier, folder).end, RunEnd::Finished);
        std::map<QString, QByteArray> pages;
        for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Hidden))
            pages[name] = testfiles::bytesOf(folder + name);
        EXPECT_EQ(pages.size(), size_t(kCouples + 2));
        return pages;
    }

    // Make Pages into folder, Yes to deleting the earlier set and to going
    // ahead, then OK to the box the run ends with.
    std::unique_ptr<WebPagesWindow> runInto(const QString& folder) {
        auto w = window();
        retype(w->folderBox(), folder);
        testenv::messages().setNextAnswers({mb::Yes, mb::Yes, mb::OK});
        click(w->makePagesButton());
        return w;
    }

    // Every page of the earlier set keeps every byte, and nothing of the
    // run is left beside them, not even under a hidden name.
    static void expectEarlierSet(const QString& folder, const std::map<QString, QByteArray>& pages) {
        QStringList names;
        for (const auto& [name, bytes] : pages) {
            names.append(name);
            EXPECT_EQ(testfiles::bytesOf(folder + name), bytes) << name.toStdString();
        }
        EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name),
                  names);
    }
};

const QString kEarlierSetKept =
    "The web pages made earlier in this folder are as they were; none of the pages of this run has been "
    "kept.";

// A real disk with room for one set: the new pages cannot all be written
// beside the earlier ones, and the run stops with the system's reason.
TEST_F(EarlierSetRun, ADiskWithoutRoomForTheNewSetKeepsTheEarlierOne) {
    testfiles::SmallFileSystem disk(192 * 1024);
    if (disk.folder().isEmpty()) GTEST_SKIP() << "no small file system here: " << disk.whyNot().toStdString();
    const QString folder = disk.folder() + "pages/";
    ASSERT_TRUE(QDir().mkpath(folder));
    const auto earlier = makeEarlierSet(folder);
    auto w = runInto(folder);

    ASSERT_EQ(asked().size(), 3);
    EXPECT_EQ(asked()[2].style, mb::OKOnly | mb::Critical);
    EXPECT_TRUE(asked()[2].text.contains(filewriter::systemReason(ENOSPC))) << question(2).toStdString();
    EXPECT_TRUE(asked()[2].text.endsWith(kEarlierSetKept)) << question(2).toStdString();
    expectEarlierSet(folder, earlier);
    EXPECT_TRUE(w->makePagesButton()->isEnabled());
}

// The disk failing at a step of the run's last move, where every page
// written is synced and moved over the earlier one: the earlier set is put
// back whole and the box says so; Cancel during the family pages keeps it
// too, and says so as the window closes.
TEST_F(EarlierSetRun, ARunThatFailsOrIsCancelledKeepsTheEarlierSetByteForByte) {
    using testfiles::FailingWriter;
    constexpr int moves = 2 * (kCouples + 2);  // each old page aside, each new one in
    const struct {
        const char* what;
        std::function<void(FailingWriter&)> fail;
    } cases[] = {
        {"a page's sync", [](FailingWriter& d) { d.failNextSync(); }},
        {"the first move", [](FailingWriter& d) { d.failRenameAt(1); }},
        {"a move half-way", [](FailingWriter& d) { d.failRenameAt(kCouples + 1); }},
        {"the last move", [](FailingWriter& d) { d.failRenameAt(moves); }},
        {"the folder's sync", [](FailingWriter& d) { d.failNextFolderSync(); }},
        {"Cancel", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        testenv::messages().clear();
        const QString folder = out() + QString("/%1/").arg(&c - cases);
        ASSERT_TRUE(QDir().mkpath(folder));
        const auto earlier = makeEarlierSet(folder);
        FailingWriter disk;
        if (c.fail) c.fail(disk);
        auto w = window();
        retype(w->folderBox(), folder);
        WebPagesWindow* win = w.get();
        bool pressed = false;
        if (!c.fail) {
            w->state().doEvents = [&pressed, win] {
                if (pressed || !win->progressLabel()->text().endsWith("Page No. 5")) return;
                pressed = true;
                click(win->cancelButton());
            };
        }
        // Yes to deleting the earlier set, to going ahead, (to stopping after
        // Cancel,) then OK to the box the run ends with.
        if (c.fail)
            testenv::messages().setNextAnswers({mb::Yes, mb::Yes, mb::OK});
        else
            testenv::messages().setNextAnswers({mb::Yes, mb::Yes, mb::Yes, mb::OK});
        click(w->makePagesButton());

        const MessageRequest last = asked().value(asked().size() - 1);
        if (c.fail) {
            EXPECT_EQ(asked().size(), 3);
            EXPECT_EQ(last.style, mb::OKOnly | mb::Critical);
            EXPECT_EQ(last.text.count(FailingWriter::brokenReason()), 1) << last.text.toStdString();
            EXPECT_TRUE(last.text.endsWith(kEarlierSetKept)) << last.text.toStdString();
            EXPECT_TRUE(w->makePagesButton()->isEnabled());
        } else {
            ASSERT_EQ(asked().size(), 4);
            EXPECT_TRUE(question(2).endsWith("Do you wish to cancel this operation?"));
            EXPECT_EQ(last.text, "The web pages made earlier in the folder\r\n" + folder +
                                     "\r\nare as they were; the pages of this run have not been kept.");
            EXPECT_EQ(last.style, mb::OKOnly | mb::Information);
            EXPECT_EQ(w->result(), QDialog::Rejected);
        }
        expectEarlierSet(folder, earlier);
    }
}

// The disk breaking while the set is moved into place and staying broken:
// the earlier page already moved aside cannot go back to its name, and the
// box says where it is, under the writer's hidden name, with its bytes.
TEST_F(EarlierSetRun, AnEarlierPageThatCannotGoBackIsToldWhereItIsKept) {
    const QString folder = out() + "/pages/";
    ASSERT_TRUE(QDir().mkpath(folder));
    const auto earlier = makeEarlierSet(folder);
    {
        testfiles::FailingWriter disk;
        // The first earlier page aside and its new one in; the second
        // earlier page's move aside fails, and so does every move after it.
        disk.failRenamesFrom(3);
        auto w = runInto(folder);
    }
    ASSERT_EQ(asked().size(), 3);
    EXPECT_TRUE(
        question(2).endsWith("1 page made earlier could not be moved back to its name: it is kept in the "
                             "folder under hidden names beginning with \".tvksave-\"."))
        << question(2).toStdString();
    QSet<QByteArray> kept;
    for (const QString& name : QDir(folder).entryList({".tvksave-*"}, QDir::Files | QDir::Hidden))
        kept.insert(testfiles::bytesOf(folder + name));
    int found = 0;
    for (const auto& [name, bytes] : earlier) found += kept.contains(bytes) ? 1 : 0;
    EXPECT_EQ(found, 1);
}

TEST_F(TvkWeb, InvalidFolderIsRefusedWithItsMessage) {
    webtest::writeSampleFamily(family());
    auto w = window();
    retype(w->folderBox(), "pages/here");
    testenv::messages().setNextAnswers({mb::OK});
    click(w->makePagesButton());
    ASSERT_EQ(asked().size(), 1);
    EXPECT_EQ(question(0), "The path name you entered is invalid.");
    EXPECT_EQ(asked()[0].icon(), mb::Critical);
    EXPECT_TRUE(written().isEmpty());
}

TEST_F(TvkWeb, CancelWhileTheIndexPagesAreWrittenClosesTheWindowAndStoresNothing) {
    webtest::writeSampleFamily(family());
    QDir().mkpath(out());
    auto w = window();
    WebPagesWindow* win = w.get();
    w->state().doEvents = [win] {
        // The run has locked the window: Cancel only asks it to stop.
        EXPECT_FALSE(win->makePagesButton()->isEnabled());
        EXPECT_TRUE(win->progressFrame()->isVisibleTo(win));
        click(win->cancelButton());
    };
    testenv::messages().setNextAnswers({mb::Yes});
    click(w->makePagesButton());
    EXPECT_EQ(w->result(), QDialog::Rejected);
    EXPECT_FALSE(written().contains("famnames.htm"));
    EXPECT_EQ(GetIniString("FilePaths", "WebPagesSavePath"), "");
}

// Cancel while the family pages are written asks whether to stop; No
// writes the rest of the set.
TEST_F(TvkWeb, CancelWhileTheFamilyPagesAreWrittenAsksAndNoFinishesTheSet) {
    webtest::writeSampleFamily(family());
    QDir().mkpath(out());
    auto w = window();
    WebPagesWindow* win = w.get();
    bool pressed = false;
    // Pressed once the first family page is written: the pages wait to be
    // moved into place together at the end of the run.
    w->state().doEvents = [&pressed, win] {
        if (pressed || !win->progressLabel()->text().endsWith("Page No. 1")) return;
        pressed = true;
        click(win->cancelButton());
    };
    testenv::messages().setNextAnswers({mb::Yes, mb::No, mb::No});
    click(w->makePagesButton());
    ASSERT_EQ(asked().size(), 3);
    EXPECT_EQ(
        question(1),
        "Torvak Family Tree has generated 3 web pages. \r\n  \r\n Do you wish to cancel this operation?");
    EXPECT_EQ(asked()[1].style, mb::YesNo | mb::Question);
    EXPECT_TRUE(question(2).startsWith("Torvak Family Tree generated "));
    EXPECT_TRUE(written().contains("tvk00002.htm"));
}

TEST_F(TvkWeb, PageThatCannotBeWrittenLeavesTheWindowUsable) {
    webtest::writeSampleFamily(family());
    QDir().mkpath(out());
    ASSERT_TRUE(QDir(out()).mkdir("tvk00002.htm"));
    auto w = window();
    testenv::messages().setNextAnswers({mb::Yes, mb::OK});
    click(w->makePagesButton());
    ASSERT_EQ(asked().size(), 2);
    EXPECT_TRUE(question(1).contains("tvk00002.htm"));
    EXPECT_TRUE(w->makePagesButton()->isEnabled());
    EXPECT_TRUE(w->folderBox()->isEnabled());
    EXPECT_FALSE(w->progressFrame()->isVisibleTo(w.get()));
    EXPECT_NE(w->result(), QDialog::Rejected);
    EXPECT_EQ(GetIniString("FilePaths", "WebPagesSavePath"), "");
}

TEST_F(TvkWeb, LivingDatesQuestionCanUntickTheBox) {
    webtest::writeSampleFamily(family());
    QDir().mkpath(out());
    auto w = window();
    click(w->livingDatesBox());
    EXPECT_TRUE(w->livingDatesBox()->isChecked());
    testenv::messages().setNextAnswers({mb::No, mb::No});
    click(w->makePagesButton());
    EXPECT_TRUE(question(0).startsWith("It may be that some of your living relations may not like \r\n"));
    EXPECT_FALSE(w->livingDatesBox()->isChecked());
}

TEST_F(TvkWeb, ShownModallyItRemindsOnceAndTheCloseBoxClosesIt) {
    testenv::messages().setNextAnswers({mb::Yes});
    testmodal::ModalScript script;
    script.on<WebPagesWindow>([](WebPagesWindow* w) {
        // The window reminds about living dates once it is up.
        testwait::until([] { return !testenv::messages().requests().isEmpty(); },
                        "the living-dates reminder");
        EXPECT_EQ(testenv::messages().requests().size(), 1);
        w->close();
    });
    script.run([this] { ShowWebPagesWindow(family(), nullptr); });
    EXPECT_EQ(script.done(), 1);
    ASSERT_EQ(asked().size(), 1);
    EXPECT_EQ(asked()[0].title, "Build Family Web Pages");
    // Yes keeps the reminder.
    EXPECT_EQ(GetIniInt("WebSite", "RemindSuppressDates"), 0);
}

// A folder whose name Windows-1252 cannot write (chosen in the folder
// dialog) is offered again as it is, after the settings have been read anew,
// and no folder of question marks is made.
TEST_F(TvkWeb, AFolderOfAnyNameIsOfferedAgainUnchanged) {
    webtest::write(family(), {{1, "Lone", "WOLF", "M"}}, {});
    const QString folder =
        m_out.path() + QStringLiteral("/\u0414\u043e\u043a\u0443\u043c\u0435\u043d\u0442\u044b");
    {
        auto w = window();
        testenv::dialogs().addFolderAnswer(folder);
        click(w->selectFolderButton());
        testenv::messages().setNextAnswers({mb::Yes, mb::Yes, mb::No});
        click(w->makePagesButton());
        ASSERT_EQ(asked().size(), 3);
    }
    EXPECT_TRUE(QFileInfo(folder).isDir());
    EXPECT_EQ(GetIniString("FilePaths", "WebPagesSavePath"), folder + "/");
    WebPagesWindow again(family());
    EXPECT_EQ(again.folderBox()->text(), folder + "/");
    EXPECT_EQ(QDir(m_out.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("\u0414\u043e\u043a\u0443\u043c\u0435\u043d\u0442\u044b")});
}

TEST_F(TvkWeb, AddressesLeftOutOfThePagesAreNamedOnceBeforeTheRun) {
    struct Case {
        const char* name;
        QString email;
        QString site;
        QStringList named;  // what the one message names; empty: no message
    };
    const Case cases[] = {
        {"both usable", "jane@example.org", "https://example.org", {}},
        {"script site", "jane@example.org", "javascript:alert(1)", {"javascript:alert(1)"}},
        {"markup e-mail", "<b>jane</b>@example.org", "https://example.org", {"<b>jane</b>@example.org"}},
        {"both", "a\"b@example.org", "ftp://example.org", {"a\"b@example.org", "ftp://example.org"}},
    };
    webtest::write(family(), {{1, "Lone", "WOLF", "M"}}, {});
    QDir().mkpath(out());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testenv::messages().clear();
        auto w = window();
        retype(w->nameBox(), "Jane");
        retype(w->emailBox(), c.email);
        retype(w->webSiteBox(), c.site);
        // Typed addresses tick their Include boxes.
        EXPECT_TRUE(w->includeEmailBox()->isChecked());
        EXPECT_TRUE(w->includeWebSiteBox()->isChecked());
        const bool told = !c.named.isEmpty();
        // (the earlier set deleted), (the note), go ahead, do not view the pages
        QList<int> answers;
        const bool earlier = QFile::exists(out() + "/famnames.htm");
        if (earlier) answers.append(mb::Yes);
        if (told) answers.append(mb::OK);
        answers += {mb::Yes, mb::No};
        const int before = earlier ? 1 : 0;
        testenv::messages().setNextAnswers(answers);
        click(w->makePagesButton());
        ASSERT_EQ(asked().size(), answers.size());
        EXPECT_TRUE(QFile::exists(out() + "/famnames.htm"));
        if (!told) continue;
        const MessageRequest& note = asked()[before];
        EXPECT_EQ(note.title, "Build Family Web Pages");
        EXPECT_EQ(note.buttons(), mb::OKOnly);
        for (const QString& n : c.named) EXPECT_TRUE(note.text.contains(n)) << note.text.toStdString();
        // The note comes before the go-ahead question.
        EXPECT_TRUE(question(before + 1).contains("You are about to generate"));
    }
}

TEST_F(TvkWeb, AFolderThatCannotBeWrittenIsNamedNotTheFamilyData) {
    webtest::writeSampleFamily(family());
    QDir().mkpath(out());
    // The first page's name is taken by a folder: nothing can be written there.
    ASSERT_TRUE(QDir(out()).mkdir("listname.htm"));
    auto w = window();
    testenv::messages().setNextAnswers({mb::Yes, mb::OK});
    click(w->makePagesButton());
    ASSERT_EQ(asked().size(), 2);
    EXPECT_TRUE(question(1).contains(QDir::toNativeSeparators(out()))) << question(1).toStdString();
    EXPECT_FALSE(question(1).contains("family data")) << question(1).toStdString();
    EXPECT_TRUE(w->makePagesButton()->isEnabled());
}

}  // namespace
