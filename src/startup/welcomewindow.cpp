#include "startup/welcomewindow.h"

#include <QCheckBox>
#include <QFile>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "database/files.h"
#include "database/hooks.h"
#include "database/names.h"
#include "database/settingsfile.h"
#include "database/vars.h"
#include "platform/core/filereader.h"
#include "platform/core/messagebox.h"
#include "platform/core/text.h"
#include "platform/gui/twips.h"
#include "startup/startup.h"
#include "windowhelpers/weblinks.h"

namespace {

QString welcomePath() {
    return AppPath + files::Welcome;
}

// The text of the file: every line followed by CR LF, whatever line ends the
// file has.
QString readLines(const QString& path) {
    QByteArray bytes;
    if (!filereader::readWhole(path, bytes)) return {};
    QString text;
    const QList<QByteArray> lines = bytes.split('\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QByteArray line = lines[i];
        if (i == lines.size() - 1 && line.isEmpty()) break;  // after the last line end
        if (line.endsWith('\r')) line.chop(1);
        text += text::fromCp1252(line) + NL;
    }
    return text;
}

}  // namespace

// While the program folder holds welcome.txt, unless this user asked not to
// see it again (the program folder may be shared and not writable).
bool WelcomeWanted() {
    return FileExists(welcomePath()) && settings::read(settings::HideWelcome) != 1;
}

void ShowWelcomeWindow(QWidget* owner) {
    WelcomeWindow welcome(owner);
    welcome.showModal();
}

WelcomeWindow::WelcomeWindow(QWidget* parent) : DialogBase(QStringLiteral("frmWelcome"), parent) {
    setWindowTitle(QStringLiteral("Welcome to Torvak Family Tree"));

    m_textView = new QPlainTextEdit(this);
    m_textView->setObjectName(QStringLiteral("Text1"));
    m_textView->setReadOnly(true);
    m_textView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_dontShowAgain = new QCheckBox(QStringLiteral("Don't show this again"), this);
    m_dontShowAgain->setObjectName(QStringLiteral("Check1"));
    m_continueButton = new QPushButton(QStringLiteral("Continue"), this);
    m_continueButton->setObjectName(QStringLiteral("Command10"));
    m_readMeButton = new QPushButton(QStringLiteral("View Read Me"), this);
    m_readMeButton->setObjectName(QStringLiteral("Command11"));
    for (QPushButton* b : {m_continueButton, m_readMeButton}) b->setAutoDefault(false);
    m_continueButton->setDefault(true);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_dontShowAgain);
    buttons->addStretch();
    buttons->addWidget(m_readMeButton);
    buttons->addWidget(m_continueButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_textView);
    layout->addLayout(buttons);
    resize(twips::toPixels(8400), twips::toPixels(6000));

    connect(m_dontShowAgain, &QCheckBox::clicked, this, &WelcomeWindow::dontShowAgainClicked);
    connect(m_continueButton, &QPushButton::clicked, this, &WelcomeWindow::accept);
    connect(m_readMeButton, &QPushButton::clicked, this, &WelcomeWindow::viewReadMe);

    if (FileExists(welcomePath())) m_text = readLines(welcomePath());
    // The box shows plain line breaks; the text keeps its CR LF pairs.
    m_textView->setPlainText(QString(m_text).replace(NL, QStringLiteral("\n")));
    mainWindow().setBusy(false);
}

void WelcomeWindow::dontShowAgainClicked() {
    if (!m_dontShowAgain->isChecked()) return;
    QFile::remove(welcomePath());
    // An installed program folder is usually not ours to change: remember
    // the choice for this user as well. Should the settings file refuse it,
    // the window only comes back at the next start, where the box can be
    // ticked again: not worth interrupting the user now.
    static_cast<void>(settings::write(settings::HideWelcome, 1));
}

void WelcomeWindow::viewReadMe() {
    const QString readMe = AppPath + files::ReadMe;
    if (!FileExists(readMe)) {
        MsgBox(QStringLiteral("TVQ can't find the file 'ReadMe.TXT. ") + NL +
                   QStringLiteral("It should be in the folder ") + NL + AppPath + NL +
                   QStringLiteral("that you installed TVQ to.."),
               mb::OKOnly | mb::Information, QStringLiteral("Missing File"));
        return;
    }
    OpenLocalFile(readMe, [folder = AppPath] {
        MsgBox(QStringLiteral("TVQ can't find a program to view this file. ") + NL + QStringLiteral("  ") +
                   NL + QStringLiteral(" To view ReadMe.TXT. open your text editor  ") + NL +
                   QStringLiteral(" and locate ReadMe.txt in the folder ") + NL + folder,
               mb::OKOnly | mb::Information, QStringLiteral("Can't find Notepad"));
    });
}

// Esc presses View Read Me, the window's cancel button; the close box still
// just closes the window.
bool WelcomeWindow::keyPreview(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        viewReadMe();
        return true;
    }
    return false;
}
