#pragma once
// The program's folders for a run of whole jobs: a private application-data
// folder holding the settings file a first start makes from the program's
// template (TORVAK_SETTINGS_TEMPLATE, which the benchmark's build names),
// and the message table loaded.

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "bench/tempfolder.h"
#include "database/messages.h"
#include "database/names.h"
#include "database/vars.h"

namespace benchfolder {

struct ProgramFolders {
    QTemporaryDir dir;
    ProgramFolders() {
        AppDataPath = madePath(dir) + QLatin1Char('/');
        const QString settings = AppDataPath + files::SettingsFolder + files::Settings;
        QDir().mkpath(AppDataPath + files::SettingsFolder);
        QFile::copy(QStringLiteral(TORVAK_SETTINGS_TEMPLATE), settings);
        QFile(settings).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        InitMessages();
    }
};

}  // namespace benchfolder
