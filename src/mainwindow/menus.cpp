#include "mainwindow/menus.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include "database/personfilereader.h"
#include "database/vars.h"
#include "mainwindow/commandbar.h"
#include "mainwindow/deleteperson.h"
#include "mainwindow/filecommands.h"
#include "mainwindow/filemenu.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/navigation.h"
#include "platform/core/helpservice.h"
#include "platform/core/messagebox.h"
#include "relations/relations.h"
#include "startup/startup.h"
#include "webpages/webpageswindow.h"

namespace {

// The first orphaned record of the person file, 0 when there is none.
int firstOrphan() {
    PersonFileReader file;
    PersonRecord p;
    for (int n = 1; n <= Config.PersonCount; ++n) {
        if (file.read(n, p) != recordfile::Read::Ok) break;
        if (IsOrphan(p)) return n;
    }
    return 0;
}

}  // namespace

void BuildCommandMenus(MainWindow& w) {
    // Holds the Undo item of a command that no window offers; never shown.
    QMenu* edit = AddTopMenu(w, QStringLiteral("mnuEdit"), QStringLiteral("&Edit"));
    QAction* undo = edit->addAction(QStringLiteral("&Undo"));
    undo->setObjectName(QStringLiteral("mnuUndo"));
    undo->setEnabled(false);

    QMenu* person = AddTopMenu(w, QStringLiteral("mnuPerson"), QStringLiteral("Pe&rson"));
    AddMenuItem(person, "mnuAddPerson", QStringLiteral("&Add a new person..."), AddPersonFromMenu);
    AddMenuItem(person, "mnuEditPerson", QStringLiteral("&Edit this person..."), EditPersonFromMenu)
        ->setEnabled(false);
    AddMenuItem(person, "mnuDeletePerson", QStringLiteral("&Delete this person..."), DeletePersonFromMenu)
        ->setEnabled(false);
    AddMenuSeparator(person, "mnuBar3");
    AddMenuItem(person, "mnuSelect", QStringLiteral("&Select a person..."), ChoosePersonFromMenu)
        ->setEnabled(false);
    AddMenuSeparator(person, "menuBar4");
    AddMenuItem(person, "mnuConnect", QStringLiteral("&Connect an existing person..."), ConnectFromMenu);
    AddMenuItem(person, "mnuDisconnect", QStringLiteral("&Disconnect this person..."), DisconnectFromMenu)
        ->setEnabled(false);

    QMenu* family = AddTopMenu(w, QStringLiteral("mnuFamily"), QStringLiteral("Fa&mily"));
    AddMenuItem(family, "mnuEditMarr", QStringLiteral("&Edit Marriage..."), EditMarriageFromMenu)
        ->setEnabled(false);
    AddMenuItem(family, "mnuArrangeFam", QStringLiteral("&Re-arrange Family Members..."), OpenRearrange)
        ->setEnabled(false);

    QMenu* tools = AddTopMenu(w, QStringLiteral("mnuTools"), QStringLiteral("Tools"));
    AddMenuItem(tools, "mnuOrphans", QStringLiteral("List Orphan Entries..."), FindOrphans);
    AddMenuItem(tools, "mnuBuildWebPages", QStringLiteral("Build Family Web Pages..."), OpenWebPages);

    // A top-level item of its own, without a menu.
    QMenuBar* bar = w.menuBar();
    auto* config = new QAction(QStringLiteral("Options..."), bar);
    config->setObjectName(QStringLiteral("mnuConfig"));
    config->setVisible(false);
    bar->insertAction(w.findChild<QAction*>(QStringLiteral("mnudummy")), config);
    QObject::connect(config, &QAction::triggered, config, [] { OpenOptions(); });

    QMenu* help = AddTopMenu(w, QStringLiteral("mnuHelp"), QStringLiteral("&Help"));
    AddMenuItem(help, "mnuTorvakHelp", QStringLiteral("&Torvak Help"), ShowContextHelp);
    AddMenuItem(help, "mnuContents", QStringLiteral("&Contents"), ShowHelpContents);
    AddMenuSeparator(help, "menubar8");
    AddMenuItem(help, "mnuEmailUs", QStringLiteral("Contact Torvak Solutions..."), OpenTechnicalInfo);
    AddMenuItem(help, "mnuUpgrade", QStringLiteral("Check the Torvak Solutions Website for Upgrades..."),
                OfferUpgrade);
    AddMenuSeparator(help, "menubar5");
    AddMenuItem(help, "mnuAbout", QStringLiteral("&About Torvak Family Tree..."), OpenAbout);
}

void AddPersonFromMenu() {
    StartAddingPerson();
}

void EditPersonFromMenu() {
    EditSelectedPerson();
}

void DeletePersonFromMenu() {
    DeleteSelectedPerson();
}

void ChoosePersonFromMenu() {
    ChoosePersonFromList();
}

void ConnectFromMenu() {
    StartConnectingPerson();
}

void DisconnectFromMenu() {
    DisconnectSelectedPerson();
}

void EditMarriageFromMenu() {
    EditShownMarriage();
}

void OpenRearrange() {
    ShowRearrangeDialog();
}

void FindOrphans() {
    MainWindow& w = theMainWindow();
    w.setBusy(true);
    w.setPrompt(QStringLiteral("Searching for orphaned records"));
    w.processEvents();
    const int orphan = firstOrphan();
    w.setBusy(false);
    if (orphan > 0) {
        DeleteOrphans();
        return;
    }
    w.setPrompt(QString());
    MsgBox(QStringLiteral("No orphaned records found."), mb::OKOnly | mb::Information,
           QStringLiteral("Delete Orphan Records"));
}

void OpenWebPages() {
    ShowWebPagesWindow(&theMainWindow());
}

void OpenOptions() {
    ShowProgramOptions(&theMainWindow());
}

void ShowProgramOptions(QWidget* owner) {
    if (ShowOptions(owner) == OptionsOutcome::StartMenu) OfferStartMenu();
}

void ShowContextHelp() {
    ShowHelp(theMainWindow().helpContextId());
}

void ShowHelpContents() {
    theMainWindow().view().helpContext = 102;
    ShowContextHelp();
}

void OpenTechnicalInfo() {
    ShowTechnicalInfo(&theMainWindow());
}

void OpenAbout() {
    ShowAboutBox(&theMainWindow());
}
