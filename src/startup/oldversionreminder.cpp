/*
 * Shows the upgrade reminder, laid out with Qt layouts rather than fixed positions. Ticking "Don't
 * show this again" writes the AskUpdate setting at once. Yes asks whether to open the upgrade page
 * and then closes the dialog whatever the answer; No just closes it.
 */
#include "startup/oldversionreminder.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "database/settingsfile.h"
#include "database/vars.h"
#include "platform/core/messagebox.h"
#include "platform/gui/twips.h"
#include "startup/startup.h"
#include "windowhelpers/weblinks.h"

// The reminder lives on the stack and is destroyed when this returns.
void ShowOldVersionReminder(QWidget* owner) {
    OldVersionReminder reminder(owner);
    reminder.showModal();
}

OldVersionReminder::OldVersionReminder(QWidget* parent) : DialogBase(QStringLiteral("frmToOld"), parent) {
    setWindowTitle(QStringLiteral("Upgrade Torvak Family Tree"));

    m_message = new QLabel(this);
    m_message->setObjectName(QStringLiteral("Label1"));
    m_message->setWordWrap(true);
    m_message->setText(
        QStringLiteral(
            "This version of Torvak Family Tree was released over three years ago and may be out of date.") +
        NL +
        QStringLiteral(
            "Would you like to check to see if there is an upgrade to a later version available?"));
    m_dontShowAgain = new QCheckBox(QStringLiteral("Don't show this again"), this);
    m_dontShowAgain->setObjectName(QStringLiteral("Check1"));
    m_yesButton = new QPushButton(QStringLiteral("Yes"), this);
    m_yesButton->setObjectName(QStringLiteral("Command10"));
    m_noButton = new QPushButton(QStringLiteral("No"), this);
    m_noButton->setObjectName(QStringLiteral("Command11"));

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_dontShowAgain);
    buttons->addStretch();
    buttons->addWidget(m_yesButton);
    buttons->addWidget(m_noButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_message);
    layout->addLayout(buttons);
    // The starting size is given in twips and turned into pixels; the layouts place the widgets
    // inside it.
    resize(twips::toPixels(6300), twips::toPixels(2250));

    connect(m_dontShowAgain, &QCheckBox::clicked, this, &OldVersionReminder::dontShowAgainClicked);
    connect(m_yesButton, &QPushButton::clicked, this, &OldVersionReminder::offerUpgradePage);
    connect(m_noButton, &QPushButton::clicked, this, &OldVersionReminder::accept);
}

// Written on every click, so unticking stores 0 and the last state clicked is the one kept.
void OldVersionReminder::dontShowAgainClicked() {
    // Refused by the settings file, the reminder merely comes back another
    // day, when the box can be ticked again.
    static_cast<void>(settings::write(settings::AskUpdate, m_dontShowAgain->isChecked() ? 1 : 0));
}

void OldVersionReminder::offerUpgradePage() {
    const int answer = MsgBox(QStringLiteral("You need to be connected to the Internet ") + NL +
                                  QStringLiteral(" to check for Torvak Family Tree upgrades."),
                              mb::OKCancel | mb::Information, QStringLiteral("Upgrade Torvak Family Tree."));
    // Cancel opens nothing; OK hands OpenWebAddress the upgrade address and a callback that
    // reports it through SayNoBrowserForPage, holding its own copy.
    if (answer == mb::OK)
        OpenWebAddress(UpgradePageAddress(), [page = UpgradePageAddress()] {
            SayNoBrowserForPage(page, QStringLiteral("Upgrade Torvak Family Tree."));
        });
    // Runs after either answer, so the reminder closes even when the page was not opened.
    accept();
}
