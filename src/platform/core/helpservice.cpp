#include "platform/core/helpservice.h"

namespace {
HelpService* g_service = nullptr;
}

HelpService& helpService() {
    static RecordingHelpService fallback;
    return g_service ? *g_service : fallback;
}

void setHelpService(HelpService* service) {
    g_service = service;
}

void ShowHelp(int context) {
    helpService().showHelp(context);
}

QString helpFilePath(const QString& appPath) {
    QString path = appPath;
    if (!path.isEmpty() && !path.endsWith(QLatin1Char('/'))) path += QLatin1Char('/');
    return path + QStringLiteral("torvak.html");
}
