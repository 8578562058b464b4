/*
 * The start menu of an empty family builds four choice buttons in a column and a Help button, each
 * mapped to a key, and records the choice the user leaves with. Add and Exit leave at once through
 * leave, which stores the command and path and accepts. Open and Import first go through
 * chooseFile, which asks the dialog service for a file and keeps the menu open when none is
 * chosen. ShowStartMenu runs the menu modally and returns the recorded choice.
 */
#include "startup/startmenu.h"

#include <cmath>

#include <QKeyEvent>
#include <QPushButton>

#include "database/files.h"
#include "database/hooks.h"
#include "database/openfamily.h"
#include "database/settingsfile.h"
#include "platform/core/dialogservice.h"
#include "platform/core/helptopics.h"
#include "platform/core/text.h"
#include "platform/gui/twips.h"

namespace {

// A family file may not be read-only; a GEDCOM file to import may.
constexpr int kOpenFlags = cdl::OFNHideReadOnly | cdl::OFNNoChangeDir | cdl::OFNPathMustExist |
                           cdl::OFNCreatePrompt | cdl::OFNNoReadOnlyReturn;
constexpr int kImportFlags =
    cdl::OFNHideReadOnly | cdl::OFNNoChangeDir | cdl::OFNPathMustExist | cdl::OFNCreatePrompt;

// The documents folder stands in for a folder never recorded.
QString orDocuments(const QString& folder) {
    return Trim(folder).isEmpty() ? GetMyDocumentsFolder() : folder;
}

}  // namespace

// The usual size is 570 by 300 scaled by twips per pixel; centring halves the difference from the
// screen size. For example, at 15 twips per pixel the width is 8550, and on a 19200-twip-wide
// screen the left edge is (19200 - 8550) / 2 = 5325.
QRect FileDialogOnScreen() {
    const int width = static_cast<int>(std::lround(570 * twips::perPixelX()));
    const int height = static_cast<int>(std::lround(300 * twips::perPixelY()));
    return QRect((screen::widthTwips() - width) / 2, (screen::heightTwips() - height) / 2, width, height);
}

// The choice starts as Exit with an empty path, so a menu closed without passing through leave
// returns Exit.
StartMenuChoice ShowStartMenu(OpenFamily& family, QWidget* owner) {
    StartMenu menu(family, owner);
    menu.showModal();
    return menu.choice();
}

StartMenu::StartMenu(OpenFamily& family, QWidget* parent)
    : DialogBase(QStringLiteral("frmStartMenu"), parent), m_family(family) {
    setWindowTitle(QStringLiteral("Torvak Family Tree"));
    setFormSize(5190, 3930);
    setCentreOnShow(true);
    setHelpContext(helptopic::EmptyFamily);

    struct Item {
        StartMenuChoice::Command command;
        const char* caption;
        const char* tip;
        int key;
    };
    const Item items[] = {
        {StartMenuChoice::Add, "&Add the First Person", "Add the first person to start a new family tree. ",
         Qt::Key_A},
        {StartMenuChoice::Open, "&Open a Torvak Family Tree 'Tvk' File",
         "Open a previously Saved Torvak Family Tree .TVK File.", Qt::Key_O},
        {StartMenuChoice::Import, "&Import a GEDCOM File",
         "Import a GEDCOM file to the Torvak Family Tree records.", Qt::Key_I},
        {StartMenuChoice::Exit, "E&Xit to Windows", "Exit to Windows", Qt::Key_X},
    };
    for (const Item& item : items) {
        // The row is the command's enum value (Add 0 to Exit 3), which also indexes
        // m_choiceButtons, so the items must stay in enum order. Each button's top is 240 + 690 ×
        // row twips; Exit, for example, sits at 2310.
        const int row = item.command;
        QPushButton* b = makeButton(QStringLiteral("butUtilities%1").arg(row),
                                    QString::fromUtf8(item.caption), 240, 240 + 690 * row, 4620, 540);
        b->setToolTip(QString::fromUtf8(item.tip));
        mapKey(item.key, b);
        // The command is captured by value, so each button reports its own command.
        connect(b, &QPushButton::clicked, this, [this, command = item.command] { choose(command); });
        m_choiceButtons[row] = b;
    }
    m_helpButton = makeButton(QStringLiteral("butHelp"), QStringLiteral("&Help"), 1950, 3000, 1200, 405);
    mapKey(Qt::Key_H, m_helpButton);
    connect(m_helpButton, &QPushButton::clicked, this, &StartMenu::showHelp);
    // The close box leaves the program, like Exit to Windows.
    setCancelButton(m_choiceButtons[StartMenuChoice::Exit]);
}

// Esc alone must not end the program: only the close box and Exit do.
bool StartMenu::keyPreview(QKeyEvent* event) {
    return event->key() == Qt::Key_Escape;
}

void StartMenu::choose(StartMenuChoice::Command command) {
    switch (command) {
        case StartMenuChoice::Open:
        case StartMenuChoice::Import:
            chooseFile(command);
            break;
        case StartMenuChoice::Add:
        case StartMenuChoice::Exit:
            leave(command);
            break;
    }
}

void StartMenu::chooseFile(StartMenuChoice::Command command) {
    FileDialogRequest request;
    request.placement = FileDialogOnScreen();
    if (command == StartMenuChoice::Open) {
        const QString folder = settings::read(settings::FileLoadPath);
        // The folder becomes the family's file path before the dialog opens, and it stays set even
        // if the dialog is cancelled.
        m_family.filePath = folder;
        request.initialDir = orDocuments(folder);
        request.flags = kOpenFlags;
        request.title = QStringLiteral("Open Torvak Family Tree File");
        request.filter = QStringLiteral("Torvak Family File (*.tvk)|*.tvk|All Files (*.*)|*.*|");
    } else {
        // A blank GEDCOM folder falls back to the documents folder, as a blank family folder does.
        request.initialDir = orDocuments(PathOf(settings::readFolder(settings::GedcomLoadPath)));
        request.flags = kImportFlags;
        request.title = QStringLiteral("Select GEDCOM file to Import");
        request.filter = QStringLiteral("GEDCOM Files (*.ged)|*.ged|");
    }
    const FileDialogResult chosen = dialogService().openFile(request);
    // A cancelled dialog or a whitespace-only name counts as no choice. accept is not reached, so
    // the modal run goes on.
    if (!chosen.accepted || Trim(chosen.fileName).isEmpty()) {
        // The menu stays for another choice.
        mainWindow().setPrompt(QString());
        return;
    }
    leave(command, chosen.fileName);
}

void StartMenu::leave(StartMenuChoice::Command command, const QString& path) {
    m_choice.command = command;
    m_choice.path = path;
    // accept ends showModal, after which ShowStartMenu reads m_choice.
    accept();
}
