#include "mainwindow/menus.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include "database/personfilereader.h"
#include "database/vars.h"
#include "mainwindow/commandbar.h"
#include "mainwindow/deleteperson.h"
#include "mainwindow/famtree_navigation.h"
#include "mainwindow/filecommands.h"
#include "mainwindow/filemenu.h"
#include "mainwindow/frmfamtree.h"
#include "platform/core/helpservice.h"
#include "platform/core/messagebox.h"
#include "relations/relations.h"
#include "startup/startup.h"
#include "webpages/frmtvkweb.h"

namespace {

QAction* addItem(QMenu* menu, const char* name, const QString& caption, void (*click)(),
                 bool enabled = true) {
    QAction* a = menu->addAction(caption);
    a->setObjectName(QLatin1String(name));
    a->setEnabled(enabled);
    QObject::connect(a, &QAction::triggered, a, [click] { click(); });
    return a;
}

void addSeparator(QMenu* menu, const char* name) {
    menu->addSeparator()->setObjectName(QLatin1String(name));
}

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

void BuildCommandMenus(frmFamtree& w) {
    // Holds the Undo item of a command that no window offers; never shown.
    QMenu* edit = AddTopMenu(w, QStringLiteral("mnuEdit"), QStringLiteral("&Edit"));
    QAction* undo = edit->addAction(QStringLiteral("&Undo"));
    undo->setObjectName(QStringLiteral("mnuUndo"));
    undo->setEnabled(false);

    QMenu* person = AddTopMenu(w, QStringLiteral("mnuPerson"), QStringLiteral("Pe&rson"));
    addItem(person, "mnuAddPerson", QStringLiteral("&Add a new person..."), frmFamtree_mnuAddPerson_Click);
    addItem(person, "mnuEditPerson", QStringLiteral("&Edit this person..."), frmFamtree_mnuEditPerson_Click,
            false);
    addItem(person, "mnuDeletePerson", QStringLiteral("&Delete this person..."),
            frmFamtree_mnuDeletePerson_Click, false);
    addSeparator(person, "mnuBar3");
    addItem(person, "mnuSelect", QStringLiteral("&Select a person..."), frmFamtree_mnuSelect_Click, false);
    addSeparator(person, "menuBar4");
    addItem(person, "mnuConnect", QStringLiteral("&Connect an existing person..."),
            frmFamtree_mnuConnect_Click);
    addItem(person, "mnuDisconnect", QStringLiteral("&Disconnect this person..."),
            frmFamtree_mnuDisconnect_Click, false);

    QMenu* family = AddTopMenu(w, QStringLiteral("mnuFamily"), QStringLiteral("Fa&mily"));
    addItem(family, "mnuEditMarr", QStringLiteral("&Edit Marriage..."), frmFamtree_mnuEditMarr_Click, false);
    addItem(family, "mnuArrangeFam", QStringLiteral("&Re-arrange Family Members..."),
            frmFamtree_mnuArrangeFam_Click, false);

    QMenu* tools = AddTopMenu(w, QStringLiteral("mnuTools"), QStringLiteral("Tools"));
    addItem(tools, "mnuOrphans", QStringLiteral("List Orphan Entries..."), frmFamtree_mnuOrphans_Click);
    addItem(tools, "mnuBuildWebPages", QStringLiteral("Build Family Web Pages..."),
            frmFamtree_mnuBuildWebPages_Click);

    // A top-level item of its own, without a menu.
    QMenuBar* bar = w.menuBar();
    auto* config = new QAction(QStringLiteral("Options..."), bar);
    config->setObjectName(QStringLiteral("mnuConfig"));
    config->setVisible(false);
    bar->insertAction(w.findChild<QAction*>(QStringLiteral("mnudummy")), config);
    QObject::connect(config, &QAction::triggered, config, [] { frmFamtree_mnuConfig_Click(); });

    QMenu* help = AddTopMenu(w, QStringLiteral("mnuHelp"), QStringLiteral("&Help"));
    addItem(help, "mnuTorvakHelp", QStringLiteral("&Torvak Help"), frmFamtree_mnuTorvakHelp_Click);
    addItem(help, "mnuContents", QStringLiteral("&Contents"), frmFamtree_mnuContents_Click);
    addSeparator(help, "menubar8");
    addItem(help, "mnuEmailUs", QStringLiteral("Contact Torvak Solutions..."), frmFamtree_mnuEmailUs_Click);
    addItem(help, "mnuUpgrade", QStringLiteral("Check the Torvak Solutions Website for Upgrades..."),
            frmFamtree_mnuUpgrade_Click);
    addSeparator(help, "menubar5");
    addItem(help, "mnuAbout", QStringLiteral("&About Torvak Family Tree..."), frmFamtree_mnuAbout_Click);
}

void frmFamtree_mnuAddPerson_Click() {
    frmFamtree_butAddPerson_Click();
}

void frmFamtree_mnuEditPerson_Click() {
    frmFamtree_EditSelectedPerson();
}

void frmFamtree_mnuDeletePerson_Click() {
    frmFamtree_butDelete_Click();
}

void frmFamtree_mnuSelect_Click() {
    frmFamtree_butSelect_Click();
}

void frmFamtree_mnuConnect_Click() {
    frmFamtree_butConnect_Click();
}

void frmFamtree_mnuDisconnect_Click() {
    frmFamtree_butDisconnect_Click();
}

void frmFamtree_mnuEditMarr_Click() {
    frmFamtree_butEditMarr_Click();
}

void frmFamtree_mnuArrangeFam_Click() {
    ShowArrange();
}

void frmFamtree_mnuOrphans_Click() {
    frmFamtree& w = famtree();
    w.setBusy(true);
    w.setPrompt(QStringLiteral("Searching for orphaned records"));
    w.processEvents();
    const int orphan = firstOrphan();
    w.setBusy(false);
    if (orphan > 0) {
        ShowFindOphans();
        return;
    }
    w.setPrompt(QString());
    MsgBox(QStringLiteral("No orphaned records found."), mb::OKOnly | mb::Information,
           QStringLiteral("Delete Orphan Records"));
}

void frmFamtree_mnuBuildWebPages_Click() {
    ShowTvkWeb(&famtree());
}

void frmFamtree_mnuConfig_Click() {
    ShowProgramOptions(&famtree());
}

void ShowProgramOptions(QWidget* owner) {
    if (ShowOptions(owner) == OptionsOutcome::StartMenu) frmFamtree_StartMenu();
}

void frmFamtree_mnuTorvakHelp_Click() {
    ShowHelp(famtree().helpContextId());
}

void frmFamtree_mnuContents_Click() {
    famtree().view().helpContext = 102;
    frmFamtree_mnuTorvakHelp_Click();
}

void frmFamtree_mnuEmailUs_Click() {
    ShowEmail(&famtree());
}

void frmFamtree_mnuAbout_Click() {
    ShowAbout(&famtree());
}
