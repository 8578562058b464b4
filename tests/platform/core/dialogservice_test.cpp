/*
 * Tests the pieces that stand between the program and the user's desktop. A chosen save name gets
 * its default extension completed. The test environment's scripted dialog service answers from
 * queues, records each request and fails on dialogs nobody scripted or answers nobody used. Help
 * requests are recorded. DelayOn waits whole seconds on a clock passed to it.
 */
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "platform/core/delay.h"
#include "platform/core/dialogservice.h"
#include "platform/core/helpservice.h"
#include "support/testenv.h"

namespace {

// An extension is added only when the chosen name has none. A matching suffix in any case is kept.
// Another suffix is kept and reported as different. A dot in a folder name does not count as a
// suffix, and an empty default adds nothing.
TEST(SaveName, DefaultExtensionIsAddedAndADifferentOneReported) {
    struct Case {
        const char* chosen;
        const char* defaultExt;
        const char* fileName;
        bool differs;
    };
    const Case cases[] = {
        {"/home/a/My Family", "tvk", "/home/a/My Family.tvk", false},
        {"/home/a/My Family.tvk", "tvk", "/home/a/My Family.tvk", false},
        {"/home/a/My Family.TVK", "tvk", "/home/a/My Family.TVK", false},
        {"/home/a/names.txt", "tvk", "/home/a/names.txt", true},
        {"/home/a/My.Family", "tvk", "/home/a/My.Family", true},
        {"/home/a.b/list", "txt", "/home/a.b/list.txt", false},
        {"/home/a/list", "", "/home/a/list", false},
    };
    for (const Case& c : cases) {
        FileDialogRequest request;
        request.defaultExt = QString::fromLatin1(c.defaultExt);
        request.flags = cdl::OFNOverwritePrompt | cdl::OFNHideReadOnly;
        const FileDialogResult result = cdl::finishSave(request, QString::fromLatin1(c.chosen));
        EXPECT_TRUE(result.accepted);
        EXPECT_EQ(result.fileName, QString::fromLatin1(c.fileName)) << c.chosen;
        EXPECT_EQ(result.extensionDiffers(), c.differs) << c.chosen;
        // The result carries the request's flags unchanged, apart from the extension-differs bit.
        EXPECT_EQ(result.flags & ~cdl::OFNExtensionDifferent, request.flags) << c.chosen;
    }
}

// Each kind of dialog takes its own queue in order. Open takes the queued file, Save takes the
// queued cancel and the folder dialog takes the folder answer.
TEST(ScriptedDialogs, AnswersInOrderRecordsRequestsAndCancelsWhenNothingIsQueued) {
    ScriptedDialogService& dialogs = testenv::dialogs();
    dialogs.addFileAnswer(QStringLiteral("/tmp/a.ged"));
    dialogs.addFileCancel();
    dialogs.addFolderAnswer(QStringLiteral("/tmp/web"));

    FileDialogRequest open;
    open.title = QStringLiteral("Select GEDCOM file to Import");
    open.filter = QStringLiteral("GEDCOM Files (*.ged)|*.ged|");
    open.defaultExt = QStringLiteral("ged");
    const FileDialogResult first = dialogService().openFile(open);
    const FileDialogResult second = dialogService().saveFile(FileDialogRequest{});
    const FolderDialogResult folder = dialogService().folder(FolderDialogRequest{QStringLiteral("Pick")});
    // Nothing queued: the dialog is cancelled, and the test that raised it fails.
    static FontDialogResult font;
    EXPECT_NONFATAL_FAILURE(font = dialogService().font(FontDialogRequest{QStringLiteral("Pick a font")}),
                            "A Font dialog nobody scripted was shown (title \"Pick a font\")");

    EXPECT_TRUE(first.accepted);
    EXPECT_EQ(first.fileName, QStringLiteral("/tmp/a.ged"));
    EXPECT_FALSE(second.accepted);
    EXPECT_TRUE(folder.accepted);
    EXPECT_EQ(folder.folder, QStringLiteral("/tmp/web"));
    EXPECT_FALSE(font.accepted);

    using K = ScriptedDialogService::Kind;
    EXPECT_EQ(dialogs.kinds(), (QList<K>{K::Open, K::Save, K::Folder, K::Font}));
    ASSERT_EQ(dialogs.fileRequests().size(), 2);
    EXPECT_EQ(dialogs.fileRequests().first().title, open.title);
    EXPECT_EQ(dialogs.fileRequests().first().filter, open.filter);
    // The unscripted font dialog counts as unanswered. All three queued answers were used, so none
    // are pending.
    EXPECT_EQ(dialogs.unanswered(), 1);
    EXPECT_EQ(dialogs.pendingAnswers(), 0);
}

TEST(ScriptedDialogs, AnswersLeftUnusedFailTheTest) {
    testenv::dialogs().addFileAnswer(QStringLiteral("/tmp/a.ged"));
    testenv::dialogs().addColourAnswer(ColourDialogResult{true, 0xFF});
    testenv::dialogs().addColourAnswer(ColourDialogResult{});
    // The check reports leftover answers by kind and then drops them, as the following line
    // confirms.
    EXPECT_NONFATAL_FAILURE(testenv::checkScriptsUsed(),
                            "Scripted dialog answers left unused: 1 open/save, 2 colour");
    EXPECT_EQ(testenv::dialogs().pendingAnswers(), 0);
}

TEST(ScriptedDialogs, WithoutAServiceEveryDialogIsCancelled) {
    // With no service installed, dialogService() still answers, and every dialog comes back not
    // accepted.
    setDialogService(nullptr);
    EXPECT_FALSE(dialogService().openFile(FileDialogRequest{}).accepted);
    EXPECT_FALSE(dialogService().print(PrintDialogRequest{}).accepted);
    EXPECT_FALSE(dialogService().colour(ColourDialogRequest{}).accepted);
}

TEST(Help, RequestsAreRecordedInOrder) {
    ShowHelp(500);
    ShowHelp(804);
    EXPECT_EQ(testenv::help().contexts(), (QList<int>{500, 804}));
    EXPECT_EQ(testenv::help().lastContext(), 804);
    EXPECT_EQ(helpFilePath(QStringLiteral("/opt/torvak")), QStringLiteral("/opt/torvak/torvak.html"));
}

// A clock that moves on by a fixed step at every reading.
struct SteppingClock {
    qint64 now;
    qint64 step;
    int readings = 0;
    // Each reading returns the current time and then advances it by one step, so the time a wait
    // took is the number of pauses times the step.
    qint64 operator()() {
        ++readings;
        const qint64 value = now;
        now += step;
        return value;
    }
};

// With 50 ms steps, a 3-second delay started at 5999 ms must wait between 2000 and 3000 ms by this
// clock, because the start second is almost over. Zero or negative seconds must not pause at all.
TEST(Delay, EndsOnceTheWholeSecondsPassTheTarget) {
    struct Case {
        int seconds;
        qint64 startMs;
        qint64 minWaitMs;  // lower and upper bound of the wait, by the clock
        qint64 maxWaitMs;
    };
    const Case cases[] = {
        {1, 5000, 0, 1000},                            // ends as soon as the start second is over
        {1, 5900, 0, 1000},    {3, 5000, 2000, 3000},  // between seconds - 1 and seconds
        {3, 5999, 2000, 3000}, {0, 5000, 0, 0},        // nothing to wait
        {-2, 5000, 0, 0},
    };
    for (const Case& c : cases) {
        SteppingClock clock{c.startMs, 50};
        int pauses = 0;
        // std::ref lets DelayOn advance this clock itself rather than a copy.
        DelayOn(c.seconds, std::ref(clock), [&] { ++pauses; });
        const qint64 waited = pauses * clock.step;
        EXPECT_GE(waited, c.minWaitMs) << c.seconds << " from " << c.startMs;
        EXPECT_LE(waited, c.maxWaitMs) << c.seconds << " from " << c.startMs;
    }
}

}  // namespace
