#include "support/testenv.h"

#include <QDir>

#include "database/filewriter.h"
#include "database/hooks.h"
#include "database/messages.h"
#include "database/namefit.h"
#include "database/vars.h"
#include "editing/frmeditperson.h"
#include "mainwindow/frmfamtree_lifecycle.h"
#include "platform/core/clock.h"
#include "platform/core/dateparse.h"
#include "platform/core/dialogservice.h"
#include "platform/core/helpservice.h"
#include "platform/core/messagebox.h"
#include "platform/gui/busycursor.h"
#include "platform/gui/dialogbase.h"
#include "startup/startup.h"
#include "windowhelpers/fcdlg.h"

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

void resetModuleState() {
    // The field-name entries change while the program runs; each test starts
    // with the texts every run starts with.
    InitMessages();
    setPicdummy(nullptr);
    installMainWindowHooks(nullptr);
    filewriter::install(nullptr);
    setHintLine(nullptr);
    setMainWindowEntry(StartupEntry());
    setMainWindowRoads(LowerRoomRoads());
    fCdlgHost().reset();
    setBusyPointer(false);
    sysclock::clearFixedNow();
    dateparse::clearOrder();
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
        // A person editor left loaded by the test before is not this test's.
        UnloadEditPerson();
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

}  // namespace testenv
