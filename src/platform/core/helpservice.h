#pragma once
// Context help: a window asks for the help at its help-context number. Every
// request is recorded (tests read the numbers back); the Qt service in
// platform_gui also opens the program's help file at that context when the
// file exists.

#include <QList>
#include <QString>

class HelpService {
public:
    virtual ~HelpService() = default;
    virtual void showHelp(int context) = 0;
};

// Records the contexts asked for and shows nothing: the default until the
// window layer installs its own, and the service tests install.
class RecordingHelpService : public HelpService {
public:
    void showHelp(int context) override { m_contexts.append(context); }
    const QList<int>& contexts() const { return m_contexts; }
    // The last context asked for, 0 when none.
    int lastContext() const { return m_contexts.isEmpty() ? 0 : m_contexts.last(); }
    void clear() { m_contexts.clear(); }

private:
    QList<int> m_contexts;
};

HelpService& helpService();
void setHelpService(HelpService* service);

// Shows the help at a help-context number.
void ShowHelp(int context);

// The program's help file: "torvak.html" in the program's data folder
// (AppPath). Its anchors are named by the context numbers.
QString helpFilePath(const QString& appPath);
