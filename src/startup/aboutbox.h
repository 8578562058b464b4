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

    QLabel* titleLabel() const { return m_titleLabel; }
    QLabel* versionLabel() const { return m_versionLabel; }
    QLabel* homePageLabel() const { return m_homePageLabel; }
    QPushButton* systemInfoButton() const { return m_systemInfoButton; }
    QPushButton* closeButton() const { return m_closeButton; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // A click on the address: the home page, once the user has been told it
    // needs the Internet.
    void visitHomePage();

    QLabel* m_icon = nullptr;
    Panel* m_titlePanel = nullptr;
    QLabel* m_titleLabel = nullptr;
    QLabel* m_versionLabel = nullptr;
    QLabel* m_descriptionLabel = nullptr;
    QLabel* m_homePageLabel = nullptr;
    QPushButton* m_closeButton = nullptr;
    QPushButton* m_systemInfoButton = nullptr;
};

// The System Info button: there is no system-information program to start
// on this system, which the user is told.
void StartSystemInformation();
