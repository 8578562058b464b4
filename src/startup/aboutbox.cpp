/*
 * Builds the About dialog from controls placed at fixed positions and fills in the program title,
 * release and build text and a description. The address label is drawn as a link, and a
 * left-button release on it, seen by eventFilter, leads to visitHomePage, which asks before
 * opening the page. System Info only shows a message, and Close accepts the dialog. ShowAboutBox
 * builds the box on the stack and runs it modally.
 */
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

    // Positions and sizes are in the units of setFormSize; the icon is the style's standard
    // information icon drawn at 48 by 48 pixels.
    m_icon = makeControl<QLabel>(QStringLiteral("picIcon"), 240, 300, 720, 720);
    m_icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(48, 48));
    m_icon->setAlignment(Qt::AlignCenter);
    m_titlePanel = makeControl<Panel>(QStringLiteral("KRWPanel"), 1140, 240, 4620, 1140);
    m_titlePanel->setPanelStyle(Panel::Raised);
    m_titlePanel->setAutoPress(false);
    // These labels are children of the raised panel, so their positions count from the panel's
    // corner, not the dialog's.
    m_titleLabel = makeLabel(QStringLiteral("lblTitle"), QString(), 180, 120, 4260, 420, m_titlePanel);
    QFont titleFont = m_titleLabel->font();
    titleFont.setPointSizeF(14);
    titleFont.setBold(true);
    m_titleLabel->setFont(titleFont);
    m_versionLabel = makeLabel(QStringLiteral("lblVersion"), QString(), 180, 570, 4260, 480, m_titlePanel);
    m_descriptionLabel = makeLabel(QStringLiteral("lblDescription"), QString(), 1140, 1500, 4620, 960);
    m_descriptionLabel->setWordWrap(true);
    auto* frame = makeFrame(QStringLiteral("Frame1"), 240, 2580, 5520, 30);
    frame->setFrameShape(QFrame::HLine);
    frame->setFrameShadow(QFrame::Sunken);
    makeLabel(QStringLiteral("lblVisitHomePage"), QStringLiteral("Visit our home page at:"), 240, 2790, 2200,
              255);
    m_homePageLabel = makeLabel(QStringLiteral("lblHomePage"), HomePageAddress(), 2460, 2790, 3300, 255);
    m_homePageLabel->setStyleSheet(QStringLiteral("color: rgb(0, 0, 192); text-decoration: underline;"));
    m_homePageLabel->setCursor(Qt::PointingHandCursor);
    m_systemInfoButton =
        makeButton(QStringLiteral("cmdSysInfo"), QStringLiteral("&System Info..."), 2880, 3240, 1440, 420);
    m_closeButton = makeButton(QStringLiteral("cmdOK"), QStringLiteral("Close"), 4440, 3240, 1320, 420);
    m_closeButton->setDefault(true);
    connect(m_closeButton, &QPushButton::clicked, this, &AboutBox::accept);
    connect(m_systemInfoButton, &QPushButton::clicked, this, [] { StartSystemInformation(); });

    // The version label gets two lines: Version with the release text, then Build with the build
    // text.
    setWindowTitle(QStringLiteral("About ") + ProgramTitle);
    m_versionLabel->setText(QStringLiteral("Version ") + ReleaseText + QStringLiteral("\n") +
                            QStringLiteral("Build ") + BuildVersionText());
    m_titleLabel->setText(ProgramTitle);
    m_descriptionLabel->setText(
        QStringLiteral("Keeps your family tree: people, their marriages and children, with printed reports, "
                       "GEDCOM import and export and family web pages."));
}

// Only a left-button release on the address label is taken and consumed; presses, other buttons
// and other widgets go on to DialogBase.
bool AboutBox::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_homePageLabel && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        visitHomePage();
        return true;
    }
    return DialogBase::eventFilter(watched, event);
}

void AboutBox::visitHomePage() {
    const int answer = MsgBox(QStringLiteral("You need to be connected to the Internet ") + NL +
                                  QStringLiteral("to visit the Torvak Family Tree web site."),
                              mb::OKCancel | mb::Information, QStringLiteral("Torvak Family Tree."));
    // Cancel does nothing; OK hands OpenWebAddress the address and a callback that reports it
    // through SayNoBrowserForPage, holding its own copy of the address.
    if (answer == mb::OK)
        OpenWebAddress(HomePageAddress(), [page = HomePageAddress()] {
            SayNoBrowserForPage(page, QStringLiteral("Torvak Family Tree."));
        });
}
