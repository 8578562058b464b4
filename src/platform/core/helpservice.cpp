/*
 * Sends every help request to the installed service, or to a recording fallback while none is
 * installed; setHelpService(nullptr) brings the fallback back.
 */
#include "platform/core/helpservice.h"

namespace {
HelpService* g_helpService = nullptr;
}

HelpService& helpService() {
    static RecordingHelpService fallback;
    return g_helpService ? *g_helpService : fallback;
}

void setHelpService(HelpService* service) {
    g_helpService = service;
}

void ShowHelp(int context) {
    helpService().showHelp(context);
}

QString helpFilePath(const QString& appPath) {
    QString path = appPath;
    // An empty appPath gives plain "torvak.html", with no "/" added.
    if (!path.isEmpty() && !path.endsWith(QLatin1Char('/'))) path += QLatin1Char('/');
    return path + QStringLiteral("torvak.html");
}
