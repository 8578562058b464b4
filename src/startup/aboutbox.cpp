#include "startup/aboutbox.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QStyle>

#include "database/vars.h"
#include "platform/core/messagebox.h"
#include "platform/gui/panel.h"
#include "startup/startup.h"
#include "startup/version.h"
#include "windowhelpers/weblinks.h"

void ShowAboutBox(QWidget* owner) {
    AboutBox about(owner);
    about.showModal();
}

void StartSystemInformation() {
    MsgBox(QStringLiteral("System Information Is Unavailable At This Time"), mb::OKOnly);
}

AboutBox::AboutBox(QWidget* parent) : DialogBase(QStringLiteral("frmAbout"), parent) {
    setFormSize(6090, 4185);
    setCentreOnShow(true);

    m_picIcon = makeControl<QLabel>(QStringLiteral("picIcon"), 240, 300, 720, 720);
    m_picIcon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(48, 48));
    m_picIcon->setAlignment(Qt::AlignCenter);
    m_krwPanel = makeControl<Panel>(QStringLiteral("KRWPanel"), 1140, 240, 4620, 1140);
    m_krwPanel->setPanelStyle(Panel::Raised);
    m_krwPanel->setAutoPress(false);
    m_lblTitle = makeLabel(QStringLiteral("lblTitle"), QString(), 180, 120, 4260, 420, m_krwPanel);
    QFont titleFont = m_lblTitle->font();
    titleFont.setPointSizeF(14);
    titleFont.setBold(true);
    m_lblTitle->setFont(titleFont);
    m_lblVersion = makeLabel(QStringLiteral("lblVersion"), QString(), 180, 570, 4260, 480, m_krwPanel);
    m_lblDescription = makeLabel(QStringLiteral("lblDescription"), QString(), 1140, 1500, 4620, 960);
    m_lblDescription->setWordWrap(true);
    auto* frame = makeFrame(QStringLiteral("Frame1"), 240, 2580, 5520, 30);
    frame->setFrameShape(QFrame::HLine);
    frame->setFrameShadow(QFrame::Sunken);
    m_lblVisitHomePage = makeLabel(QStringLiteral("lblVisitHomePage"),
                                   QStringLiteral("Visit our home page at:"), 240, 2790, 2200, 255);
    m_lblHomePage = makeLabel(QStringLiteral("lblHomePage"), HomePageAddress(), 2460, 2790, 3300, 255);
    m_lblHomePage->setStyleSheet(QStringLiteral("color: rgb(0, 0, 192); text-decoration: underline;"));
    m_lblHomePage->setCursor(Qt::PointingHandCursor);
    m_cmdSysInfo =
        makeButton(QStringLiteral("cmdSysInfo"), QStringLiteral("&System Info..."), 2880, 3240, 1440, 420);
    m_cmdOK = makeButton(QStringLiteral("cmdOK"), QStringLiteral("Close"), 4440, 3240, 1320, 420);
    m_cmdOK->setDefault(true);
    connect(m_cmdOK, &QPushButton::clicked, this, &AboutBox::cmdOK_Click);
    connect(m_cmdSysInfo, &QPushButton::clicked, this, [] { StartSystemInformation(); });

    setWindowTitle(QStringLiteral("About ") + ProgramTitle);
    m_lblVersion->setText(QStringLiteral("Version ") + ReleaseText + QStringLiteral("\n") +
                          QStringLiteral("Build ") + BuildVersionText());
    m_lblTitle->setText(ProgramTitle);
    m_lblDescription->setText(
        QStringLiteral("Keeps your family tree: people, their marriages and children, with printed reports, "
                       "GEDCOM import and export and family web pages."));
}

bool AboutBox::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_lblHomePage && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        lblHomePage_Click();
        return true;
    }
    return DialogBase::eventFilter(watched, event);
}

void AboutBox::cmdOK_Click() {
    accept();
}

void AboutBox::lblHomePage_Click() {
    const int answer = MsgBox(QStringLiteral("You need to be connected to the Internet ") + NL +
                                  QStringLiteral("to visit the Torvak Family Tree web site."),
                              mb::OKCancel | mb::Information, QStringLiteral("Torvak Family Tree."));
    if (answer == mb::OK) OpenWebAddress(HomePageAddress());
}
