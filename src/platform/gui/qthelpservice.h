#pragma once
// Help on screen: records the context like every help service and opens the
// program's help file at that context with the desktop's viewer, when the
// file exists. Without a help file nothing is shown.

#include <functional>

#include <QString>

#include "platform/core/helpservice.h"

class QtHelpService : public RecordingHelpService {
public:
    // helpFile gives the path of the program's help file at the time help is
    // asked for (the program entry names it once for the whole run).
    explicit QtHelpService(std::function<QString()> helpFile) : m_helpFile(std::move(helpFile)) {}
    void showHelp(int context) override;

private:
    std::function<QString()> m_helpFile;
};
