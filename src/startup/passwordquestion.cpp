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

PasswordQuestion::PasswordQuestion(std::function<bool(const QString&)> check, QWidget* parent)
    : DialogBase(QStringLiteral("frmPassword"), parent), m_check(std::move(check)) {
    setWindowTitle(QStringLiteral("Torvak Family Tree"));

    m_frame1 = new QFrame(this);
    m_frame1->setObjectName(QStringLiteral("Frame1"));
    m_frame1->setFrameShape(QFrame::StyledPanel);
    m_lblEnterPassword = new QLabel(QStringLiteral("Enter Password: "), m_frame1);
    m_lblEnterPassword->setObjectName(QStringLiteral("lblEnterPassword"));
    m_txtPassword = new QLineEdit(m_frame1);
    m_txtPassword->setObjectName(QStringLiteral("txtPassword"));
    m_txtPassword->setEchoMode(QLineEdit::Password);
    m_txtPassword->setMaxLength(10);
    auto* entryRow = new QHBoxLayout(m_frame1);
    entryRow->addWidget(m_lblEnterPassword);
    entryRow->addWidget(m_txtPassword);

    m_lblError = new QLabel(QStringLiteral("Incorrect password.. please try again."), this);
    m_lblError->setObjectName(QStringLiteral("lblError"));
    m_lblError->setAlignment(Qt::AlignCenter);
    m_lblError->setStyleSheet(QStringLiteral("color: rgb(192, 0, 0);"));
    // The window has a fixed size: the red line keeps its room while hidden,
    // so that showing it cannot squeeze the entry.
    QSizePolicy keepRoom = m_lblError->sizePolicy();
    keepRoom.setRetainSizeWhenHidden(true);
    m_lblError->setSizePolicy(keepRoom);
    m_lblError->hide();

    m_butOK = new QPushButton(Msg[msg::OkButton], this);
    m_butOK->setObjectName(QStringLiteral("butOK"));
    m_butOK->setDefault(true);
    m_butOK->setAutoDefault(true);
    m_exit = new QPushButton(Msg[msg::ExitToWindowsButton], this);
    m_exit->setObjectName(QStringLiteral("Command1"));
    m_exit->setAutoDefault(false);
    // Esc and the close box both mean Exit.
    setCancelButton(m_exit);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_butOK);
    buttons->addWidget(m_exit);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_frame1);
    layout->addWidget(m_lblError);
    layout->addLayout(buttons);
    // 3555 x 1365 twips at 15 twips per pixel; the error line needs a little more.
    resize(237, 91);
    setFixedSize(sizeHint().expandedTo(QSize(237, 91)));

    connect(m_butOK, &QPushButton::clicked, this, &PasswordQuestion::butOK_Click);
    connect(m_exit, &QPushButton::clicked, this, &PasswordQuestion::exitClicked);
    connect(m_txtPassword, &QLineEdit::textChanged, m_lblError, &QLabel::hide);

    mainWindow().setBusy(false);
}

void PasswordQuestion::showEvent(QShowEvent* event) {
    DialogBase::showEvent(event);
    // Centred on the screen, not over the splash, which is not shown yet.
    if (const QScreen* s = screen()) {
        const QRect area = s->geometry();
        move(area.x() + (area.width() - frameGeometry().width()) / 2,
             area.y() + (area.height() - frameGeometry().height()) / 2);
    }
    m_txtPassword->setFocus();
}

void PasswordQuestion::butOK_Click() {
    if (m_check && m_check(m_txtPassword->text())) {
        // Opening the family file comes next and may take a while.
        mainWindow().setBusy(true);
        accept();
        return;
    }
    m_txtPassword->clear();
    m_lblError->show();
    m_txtPassword->setFocus();
}

void PasswordQuestion::exitClicked() {
    done(Rejected);
}
