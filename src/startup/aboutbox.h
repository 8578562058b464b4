#pragma once
// The about box: the program's title and version, the maker's home page and
// the system-information button. This system has no system-information
// program for it to start, so the button says so.

#include "platform/gui/dialogbase.h"

class Panel;
class QLabel;
class QPushButton;

class AboutBox : public DialogBase {
    Q_OBJECT
public:
    explicit AboutBox(QWidget* parent = nullptr);

    void cmdOK_Click();
    void lblHomePage_Click();

    QLabel* lblTitle() const { return m_lblTitle; }
    QLabel* lblVersion() const { return m_lblVersion; }
    QLabel* lblHomePage() const { return m_lblHomePage; }
    QPushButton* cmdSysInfo() const { return m_cmdSysInfo; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLabel* m_picIcon = nullptr;
    Panel* m_krwPanel = nullptr;
    QLabel* m_lblTitle = nullptr;
    QLabel* m_lblVersion = nullptr;
    QLabel* m_lblDescription = nullptr;
    QLabel* m_lblVisitHomePage = nullptr;
    QLabel* m_lblHomePage = nullptr;
    QPushButton* m_cmdOK = nullptr;
    QPushButton* m_cmdSysInfo = nullptr;
};

// The System Info button: there is no system-information program to start
// on this system, which the user is told.
void StartSystemInformation();
