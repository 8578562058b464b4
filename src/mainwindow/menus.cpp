/*
 * Builds the main window's command menus after File and runs the Tools menu's orphan search. Each
 * item is added under an object name and wired either to a free function taking the window or to a
 * MainWindow slot; several start disabled and are switched on elsewhere. The orphan search reads
 * person records in number order and stops at the first orphan or the first failed read.
 * findOrphans then hands a found orphan to DeleteOrphans, shows a failed read, or reports that
 * none was found, in that order of preference.
 */
#include "mainwindow/menus.h"

#include <optional>

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include "database/openfamily.h"
#include "database/personfilereader.h"
#include "mainwindow/commandbar.h"
#include "mainwindow/deleteperson.h"
#include "mainwindow/filecommands.h"
#include "mainwindow/filemenu.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/navigation.h"
#include "platform/core/helpservice.h"
#include "platform/core/helptopics.h"
#include "platform/core/messagebox.h"
#include "relations/relations.h"
#include "startup/startup.h"
#include "webpages/webpageswindow.h"
#include "windowhelpers/roadreport.h"

namespace {

// The first orphaned record of the person file, 0 when there is none; unread
// gets the read that failed before one was found.
int firstOrphan(const OpenFamily& family, std::optional<FileFailure>& unread) {
    // The reader keeps the first failure it met, which firstFailure returns once the loop has
    // ended.
    PersonFileReader file(family);
    PersonRecord p;
    const OrphanCheck orphans(family);
    // Records run from 1 to PersonCount; with a count of 0 the loop does not run and the result is
    // 0. A failed read ends the search: with PersonCount 3 and record 2 unreadable, the result is
    // 0 even if record 3 is an orphan.
    for (int n = 1; n <= family.config.PersonCount; ++n) {
        if (file.read(n, p) != recordfile::Read::Ok) break;
        if (orphans.isOrphan(p)) return n;
    }
    // Reached both after a clean pass and after a failed read; unread is what tells these apart
    // for the caller.
    unread = file.firstFailure();
    return 0;
}

}  // namespace

void MainWindow::buildCommandMenus() {
    // Holds the Undo item of a command that no window offers; never shown.
    QMenu* edit = AddTopMenu(*this, QStringLiteral("mnuEdit"), QStringLiteral("&Edit"));
    // Named so that it can be found by name like the other items; it starts disabled.
    QAction* undo = edit->addAction(QStringLiteral("&Undo"));
    undo->setObjectName(QStringLiteral("mnuUndo"));
    undo->setEnabled(false);

    QMenu* person = AddTopMenu(*this, QStringLiteral("mnuPerson"), QStringLiteral("Pe&rson"));
    AddMenuItem(person, "mnuAddPerson", QStringLiteral("&Add a new person..."), *this, StartAddingPerson);
    // Edit, Delete, Select, Disconnect, Edit Marriage and Re-arrange start disabled, while Add and
    // Connect start enabled.
    AddMenuItem(person, "mnuEditPerson", QStringLiteral("&Edit this person..."), *this, EditSelectedPerson)
        ->setEnabled(false);
    AddMenuItem(person, "mnuDeletePerson", QStringLiteral("&Delete this person..."), *this,
                DeleteSelectedPerson)
        ->setEnabled(false);
    AddMenuSeparator(person, "mnuBar3");
    AddMenuItem(person, "mnuSelect", QStringLiteral("&Select a person..."), *this, ChoosePersonFromList)
        ->setEnabled(false);
    AddMenuSeparator(person, "menuBar4");
    AddMenuItem(person, "mnuConnect", QStringLiteral("&Connect an existing person..."), *this,
                StartConnectingPerson);
    AddMenuItem(person, "mnuDisconnect", QStringLiteral("&Disconnect this person..."), *this,
                DisconnectSelectedPerson)
        ->setEnabled(false);

    QMenu* family = AddTopMenu(*this, QStringLiteral("mnuFamily"), QStringLiteral("Fa&mily"));
    AddMenuItem(family, "mnuEditMarr", QStringLiteral("&Edit Marriage..."), *this, EditShownMarriage)
        ->setEnabled(false);
    AddMenuItem(family, "mnuArrangeFam", QStringLiteral("&Re-arrange Family Members..."), *this,
                RearrangeShownFamily)
        ->setEnabled(false);

    QMenu* tools = AddTopMenu(*this, QStringLiteral("mnuTools"), QStringLiteral("Tools"));
    AddMenuItem(tools, "mnuOrphans", QStringLiteral("List Orphan Entries..."), *this,
                &MainWindow::findOrphans);
    AddMenuItem(tools, "mnuBuildWebPages", QStringLiteral("Build Family Web Pages..."), *this,
                &MainWindow::showWebPages);

    // A top-level item of its own, without a menu.
    QMenuBar* bar = menuBar();
    auto* config = new QAction(QStringLiteral("Options..."), bar);
    config->setObjectName(QStringLiteral("mnuConfig"));
    config->setVisible(false);
    // Placed in the bar before the action named mnudummy; if there is none, findChild gives null
    // and Qt appends the item at the end. It starts hidden.
    bar->insertAction(findChild<QAction*>(QStringLiteral("mnudummy")), config);
    connect(config, &QAction::triggered, this, &MainWindow::showOptions);

    QMenu* help = AddTopMenu(*this, QStringLiteral("mnuHelp"), QStringLiteral("&Help"));
    AddMenuItem(help, "mnuTorvakHelp", QStringLiteral("&Torvak Help"), *this, &MainWindow::showContextHelp);
    AddMenuItem(help, "mnuContents", QStringLiteral("&Contents"), *this, &MainWindow::showHelpContents);
    AddMenuSeparator(help, "menubar8");
    AddMenuItem(help, "mnuEmailUs", QStringLiteral("Contact Torvak Solutions..."), *this,
                &MainWindow::showTechnicalInfo);
    // Unlike its neighbours, this item's handler gets no window.
    AddMenuItem(help, "mnuUpgrade", QStringLiteral("Check the Torvak Solutions Website for Upgrades..."),
                OfferUpgrade);
    AddMenuSeparator(help, "menubar5");
    AddMenuItem(help, "mnuAbout", QStringLiteral("&About Torvak Family Tree..."), *this,
                &MainWindow::showAbout);
}

void MainWindow::findOrphans() {
    setBusy(true);
    setPrompt(QStringLiteral("Searching for orphaned records"));
    // Lets the busy state and the prompt show before the search blocks the event loop.
    processEvents();
    std::optional<FileFailure> unread;
    const int orphan = firstOrphan(family(), unread);
    setBusy(false);
    // A found orphan leaves the listing and any deleting to DeleteOrphans, so no message is shown
    // here.
    if (orphan > 0) {
        DeleteOrphans(family());
        return;
    }
    setPrompt(QString());
    // A search that could not read every person found nothing it may say.
    if (unread) {
        ShowFileFailure(*unread);
        return;
    }
    MsgBox(QStringLiteral("No orphaned records found."), mb::OKOnly | mb::Information,
           QStringLiteral("Delete Orphan Records"));
}

void MainWindow::showWebPages() {
    ShowWebPagesWindow(family(), this);
}

void MainWindow::showOptions() {
    // No road is under way beneath the main window.
    ShowProgramOptions(family(), this, {});
}

void ShowProgramOptions(OpenFamily& family, QWidget* owner, const OptionsBeneath& beneath) {
    // Only the StartMenu outcome leads on to offering the start menu; any other outcome just
    // returns.
    if (ShowOptions(family, owner, OptionsOpener::MainWindowOrEditor, beneath) == OptionsOutcome::StartMenu)
        OfferStartMenu(family);
}

void MainWindow::showContextHelp() {
    ShowHelp(helpContextId());
}

void MainWindow::showHelpContents() {
    // The help context stays set to Contents after this call, so a later context-help request
    // shows Contents too until something sets the context again.
    m_view.helpContext = helptopic::HelpContents;
    showContextHelp();
}

void MainWindow::showTechnicalInfo() {
    ShowTechnicalInfo(family(), this);
}

void MainWindow::showAbout() {
    ShowAboutBox(this);
}
