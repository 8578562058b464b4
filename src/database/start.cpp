#include "database/start.h"

#include <QFile>

#include "database/files.h"
#include "database/hooks.h"
#include "database/messages.h"
#include "database/names.h"
#include "database/settingsfile.h"
#include "database/vars.h"
#include "platform/core/helpservice.h"
#include "platform/core/messagetitle.h"

namespace {

QString& defaultAppPath() {
    static QString folder;
    return folder;
}

std::function<bool()>& startWindow() {
    static std::function<bool()> show;
    return show;
}

// Kept from Main for the rest of the run: help is asked for long after the
// start, whenever the user presses F1.
QString& helpFile() {
    static QString path;
    return path;
}

// A usable program folder, ending with "/", or "" when the text names none.
// TVQ.ini may be hand-edited or carried over from another system: a relative
// or malformed path must not point the program at whatever folder it was
// started in.
QString programFolder(QString folder) {
    if (folder.isEmpty() || !IsValidPath(folder)) return {};
    return folder.endsWith(u'/') ? folder : folder + u'/';
}

}  // namespace

void setDefaultAppPath(const QString& folder) {
    defaultAppPath() = folder;
}

void setStartWindow(std::function<bool()> show) {
    startWindow() = std::move(show);
}

bool Main(const QStringList& /*arguments*/) {
    AppPath = programFolder(
        settings::readFrom(GetWindowsDir(), files::ProgramFolderSettings, settings::ProgramFolder));
    if (AppPath.isEmpty()) AppPath = programFolder(defaultAppPath());

    // An update program left by an installer is never started here: this
    // platform has no way to check that it comes from us. It is still removed
    // so that it cannot linger. Without a program folder nothing is looked at.
    if (!AppPath.isEmpty()) {
        const QString update = AppPath + QStringLiteral("TVQUpdate.exe");
        if (FileExists(update)) QFile::remove(update);
    }

    setDefaultMessageTitle(QStringLiteral("Torvak Family Tree"));
    mainWindow().setBusy(true);
    InitMessages();
    // The help service opens exactly this file; there is no help without a
    // program folder.
    helpFile() = AppPath.isEmpty() ? QString() : helpFilePath(AppPath);

    return startWindow() ? startWindow()() : true;
}

QString ProgramHelpFile() {
    return helpFile();
}
