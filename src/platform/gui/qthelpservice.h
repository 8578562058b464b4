#pragma once
// Help on screen: records the context like every help service and opens the
// program's help file at that context with the desktop's viewer, when the
// file exists. Without a help file nothing is shown.

#include <functional>

#include <QString>

#include "platform/core/helpservice.h"

class QtHelpService : public RecordingHelpService {
public:
    // appPath gives the program's data folder, where the help file lives, at
    // the time help is asked for.
    explicit QtHelpService(std::function<QString()> appPath) : m_appPath(std::move(appPath)) {}
    void showHelp(int context) override;

private:
    std::function<QString()> m_appPath;
};
