#include "support/testenv.h"

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <string>

#include <QDir>

#include "database/hooks.h"
#include "database/messages.h"
#include "database/namefit.h"
#include "database/settingsfile.h"
#include "database/vars.h"
#include "platform/core/clock.h"
#include "platform/core/dateparse.h"
#include "platform/core/dialogservice.h"
#include "platform/core/filewriter.h"
#include "platform/core/helpservice.h"
#include "platform/core/messagebox.h"
#include "support/testmain.h"
#include "support/watchdog.h"

namespace testenv {

void pointHomeAt(const QString& root) {
    const QDir dir(root);
    for (const char* sub : {"home", "data", "config", "cache", "documents", "tmp"}) dir.mkpath(sub);
    qputenv("HOME", dir.filePath("home").toLocal8Bit());
    qputenv("XDG_DATA_HOME", dir.filePath("data").toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", dir.filePath("config").toLocal8Bit());
    qputenv("XDG_CACHE_HOME", dir.filePath("cache").toLocal8Bit());
    qputenv("XDG_DOCUMENTS_DIR", dir.filePath("documents").toLocal8Bit());
    qputenv("TMPDIR", dir.filePath("tmp").toLocal8Bit());
}

ScriptedMessageService& messages() {
    static ScriptedMessageService service;
    return service;
}

ScriptedDialogService& dialogs() {
    static ScriptedDialogService service;
    return service;
}

RecordingHelpService& help() {
    static RecordingHelpService service;
    return service;
}

void failTest(const QString& problem) {
    ADD_FAILURE() << problem.toStdString();
}

void checkScriptsUsed() {
    messages().finish();
    dialogs().finish();
}

namespace {
WindowReset windowReset;
}  // namespace

void setWindowReset(WindowReset reset) {
    windowReset = reset;
}

void resetModuleState() {
    // The field-name entries change while the program runs; each test starts
    // with the texts every run starts with.
    InitMessages();
    setNameMeasurer(nullptr);
    installMainWindowHooks(nullptr);
    filewriter::install(nullptr);
    ForgetSettingsFile();
    sysclock::clearFixedNow();
    dateparse::clearOrder();
    if (windowReset.resetSeams) windowReset.resetSeams();
}

void installScriptedServices() {
    messages().clear();
    messages().setStrict(failTest);
    setMessageService(&messages());
    dialogs().clear();
    dialogs().setStrict(failTest);
    setDialogService(&dialogs());
    help().clear();
    setHelpService(&help());
}

namespace {
// gtest calls OnTestEnd in the reverse order of the listeners, so this one's
// end check runs before the result printer has its say on the test.
class ResetListener : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override {
        if (windowReset.closeLeftWindows) windowReset.closeLeftWindows();
        ResetProgramState();
        resetModuleState();
        installScriptedServices();
    }

    void OnTestEnd(const ::testing::TestInfo&) override { checkScriptsUsed(); }
};
}  // namespace

::testing::TestEventListener* makeResetListener() {
    return new ResetListener;
}

namespace {
// A skipped test passes, so a whole run could skip a room's tests and still
// end green. When TORVAK_SKIPPED_LOG names a file, each skipped test adds one
// line to it, "Suite.Test<TAB>why", which scripts/test shows at its end. The
// shards of a run write to the same file at once: each line is one append.
class SkipRecorder : public ::testing::EmptyTestEventListener {
    void OnTestEnd(const ::testing::TestInfo& info) override {
        const ::testing::TestResult* result = info.result();
        if (!result || !result->Skipped()) return;
        const QByteArray log = qgetenv("TORVAK_SKIPPED_LOG");
        if (log.isEmpty()) return;
        std::string why;
        for (int i = 0; i < result->total_part_count(); ++i) {
            const ::testing::TestPartResult& part = result->GetTestPartResult(i);
            if (part.skipped() && part.message()) why += part.message();
        }
        for (char& c : why)
            if (c == '\n' || c == '\r' || c == '\t') c = ' ';
        const std::string line = std::string(info.test_suite_name()) + "." + info.name() + "\t" +
                                 (why.empty() ? "no reason given" : why) + "\n";
        const int fd = ::open(log.constData(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
        if (fd < 0) return;
        [[maybe_unused]] const ssize_t written = ::write(fd, line.data(), line.size());
        ::close(fd);
    }
};
}  // namespace

int runAllTests(int& argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::TestEventListeners& listeners = ::testing::UnitTest::GetInstance()->listeners();
    listeners.Append(makeResetListener());
    listeners.Append(makeWatchdog(std::chrono::seconds(TORVAK_TEST_SECONDS_LIMIT)));
    listeners.Append(new SkipRecorder);
    return RUN_ALL_TESTS();
}

const QList<MessageRequest>& asked() {
    return messages().requests();
}

}  // namespace testenv
