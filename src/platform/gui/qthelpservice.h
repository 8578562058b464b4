#pragma once
// Help on screen: records the context like every help service and opens the
// program's help file at that context with the desktop's viewer, when the
// file exists. Without a help file nothing is shown.

#include <QString>

#include "platform/core/helpservice.h"

class QtHelpService : public RecordingHelpService {
public:
    // appPath: the program's data folder, where the help file lives.
    explicit QtHelpService(const QString& appPath) : m_appPath(appPath) {}
    void showHelp(int context) override;

private:
    QString m_appPath;
};
