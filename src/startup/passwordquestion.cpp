/*
 * Asks for the start-up password in a fixed-size window centred on the screen. The check function
 * passed in decides whether an entry is right. A right entry puts the main window back to busy and
 * accepts the dialog. A wrong one clears the entry and shows a red line, which the next keystroke
 * hides. Exit, Esc and the close box all reject.
 */
#include "startup/passwordquestion.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "database/hooks.h"
#include "database/messages.h"
#include "platform/gui/twips.h"

// When m_check is empty, checkEntry treats every entry as wrong, so only Exit leaves the dialog.
PasswordQuestion::PasswordQuestion(std::function<bool(const QString&)> check, QWidget* parent)
    : DialogBase(QStringLiteral("frmPassword"), parent), m_check(std::move(check)) {
    setWindowTitle(QStringLiteral("Torvak Family Tree"));

    m_entryFrame = new QFrame(this);
    m_entryFrame->setObjectName(QStringLiteral("Frame1"));
    m_entryFrame->setFrameShape(QFrame::StyledPanel);
    auto* entryLabel = new QLabel(QStringLiteral("Enter Password: "), m_entryFrame);
    entryLabel->setObjectName(QStringLiteral("lblEnterPassword"));
    m_passwordBox = new QLineEdit(m_entryFrame);
    m_passwordBox->setObjectName(QStringLiteral("txtPassword"));
    m_passwordBox->setEchoMode(QLineEdit::Password);
    // Ten characters, the same limit the options dialog puts on a new password.
    m_passwordBox->setMaxLength(10);
    auto* entryRow = new QHBoxLayout(m_entryFrame);
    entryRow->addWidget(entryLabel);
    entryRow->addWidget(m_passwordBox);

    m_errorLabel = new QLabel(QStringLiteral("Incorrect password.. please try again."), this);
    m_errorLabel->setObjectName(QStringLiteral("lblError"));
    m_errorLabel->setAlignment(Qt::AlignCenter);
    m_errorLabel->setStyleSheet(QStringLiteral("color: rgb(192, 0, 0);"));
    // The window has a fixed size: the red line keeps its room while hidden,
    // so that showing it cannot squeeze the entry.
    QSizePolicy keepRoom = m_errorLabel->sizePolicy();
    keepRoom.setRetainSizeWhenHidden(true);
    m_errorLabel->setSizePolicy(keepRoom);
    m_errorLabel->hide();

    m_okButton = new QPushButton(Msg[msg::OkButton], this);
    m_okButton->setObjectName(QStringLiteral("butOK"));
    m_okButton->setDefault(true);
    m_okButton->setAutoDefault(true);
    m_exitButton = new QPushButton(Msg[msg::ExitToWindowsButton], this);
    m_exitButton->setObjectName(QStringLiteral("Command1"));
    m_exitButton->setAutoDefault(false);
    // Esc and the close box both mean Exit.
    setCancelButton(m_exitButton);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_okButton);
    buttons->addWidget(m_exitButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_entryFrame);
    layout->addWidget(m_errorLabel);
    layout->addLayout(buttons);
    // 3555 x 1365 twips; the error line needs a little more.
    const QSize design(twips::toPixels(3555), twips::toPixels(1365));
    resize(design);
    // Each dimension takes the larger of the size hint and the design size. A hint taller than the
    // design widens nothing and only raises the height.
    setFixedSize(sizeHint().expandedTo(design));

    connect(m_okButton, &QPushButton::clicked, this, &PasswordQuestion::checkEntry);
    connect(m_exitButton, &QPushButton::clicked, this, &PasswordQuestion::exitProgram);
    connect(m_passwordBox, &QLineEdit::textChanged, m_errorLabel, &QLabel::hide);

    // The main window stops being busy while this waits for the user.
    mainWindow().setBusy(false);
}

void PasswordQuestion::showEvent(QShowEvent* event) {
    DialogBase::showEvent(event);
    // Centred on the screen, not over the splash, which is not shown yet.
    if (const QScreen* s = screen()) {
        const QRect area = s->geometry();
        // Uses the frame, title bar included. For example, a 1920-wide screen at x 0 and a
        // 300-wide frame put the left edge at 810.
        move(area.x() + (area.width() - frameGeometry().width()) / 2,
             area.y() + (area.height() - frameGeometry().height()) / 2);
    }
    m_passwordBox->setFocus();
}

void PasswordQuestion::checkEntry() {
    if (m_check && m_check(m_passwordBox->text())) {
        // Opening the family file comes next and may take a while.
        mainWindow().setBusy(true);
        accept();
        return;
    }
    // Cleared before the red line is shown: clearing a non-empty entry emits textChanged, which
    // would hide the line again.
    m_passwordBox->clear();
    m_errorLabel->show();
    m_passwordBox->setFocus();
}

void PasswordQuestion::exitProgram() {
    // Rejected tells the caller that the user chose Exit rather than giving a password.
    done(Rejected);
}
