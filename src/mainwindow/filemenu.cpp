#include "mainwindow/filemenu.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

#include "database/vars.h"
#include "gedcom/frmexport.h"
#include "gedcom/frmgedcom.h"
#include "mainwindow/filecommands.h"
#include "mainwindow/frmfamtree.h"
#include "platform/core/dialogservice.h"
#include "print/print.h"
#include "print/reporttable.h"
#include "startup/startup.h"
#include "windowhelpers/fcdlg.h"

namespace {

const QString kDummy = QStringLiteral("mnudummy");

QAction* addItem(QMenu* menu, const char* name, const QString& caption, void (*click)(),
                 const QKeySequence& shortcut = {}) {
    QAction* a = menu->addAction(caption);
    a->setObjectName(QLatin1String(name));
    if (!shortcut.isEmpty()) a->setShortcut(shortcut);
    if (click) QObject::connect(a, &QAction::triggered, a, [click] { click(); });
    return a;
}

void addSeparator(QMenu* menu, const char* name) {
    menu->addSeparator()->setObjectName(QLatin1String(name));
}

QMenu* addSubMenu(QMenu* parent, const char* name, const QString& caption) {
    QMenu* m = parent->addMenu(caption);
    m->setObjectName(QLatin1String(name));
    m->menuAction()->setObjectName(QLatin1String(name));
    return m;
}

// A print item: the report's help topic, and the report for the preview,
// which builds it.
void printReport(ReportType report) {
    frmFamtree& w = famtree();
    w.view().helpContext = DescribeReport(report).menuHelpContext;
    PrintType = ReportNumber(report);
    w.setBusy(true);
    ShowPrintPreview(&w);
    w.setBusy(false);
}

// A menu's own action when name is a menu, else the item of that name.
QAction* findItem(const QWidget& window, const QString& name) {
    if (auto* m = window.findChild<QMenu*>(name)) return m->menuAction();
    return window.findChild<QAction*>(name);
}
QAction* findItem(const QString& name) {
    return findItem(famtree(), name);
}

}  // namespace

QAction* MenuItem(const QString& name) {
    return findItem(name);
}

void SetMenuItemEnabled(const QString& name, bool enabled) {
    SetMenuItemEnabled(famtree(), name, enabled);
}

void SetMenuItemEnabled(frmFamtree& w, const QString& name, bool enabled) {
    if (QAction* a = findItem(w, name)) a->setEnabled(enabled);
}

bool MenuItemEnabled(const QString& name) {
    QAction* a = findItem(name);
    return a && a->isEnabled();
}

void SetMenuShown(const QString& name, bool shown) {
    if (QAction* a = findItem(name)) a->setVisible(shown);
}

bool MenuShown(const QString& name) {
    QAction* a = findItem(name);
    return a && a->isVisible();
}

QMenu* AddTopMenu(frmFamtree& w, const QString& name, const QString& caption) {
    QMenuBar* bar = w.menuBar();
    auto* menu = new QMenu(caption, bar);
    menu->setObjectName(name);
    menu->menuAction()->setObjectName(name);
    menu->menuAction()->setVisible(false);
    QAction* dummy = w.findChild<QAction*>(kDummy);
    bar->insertMenu(dummy, menu);
    return menu;
}

void BuildFileMenu(frmFamtree& w) {
    QMenuBar* bar = w.menuBar();
    QMenu* file = new QMenu(QStringLiteral("&Files"), bar);
    file->setObjectName(QStringLiteral("mnuFile"));
    file->menuAction()->setObjectName(QStringLiteral("mnuFile"));
    bar->addMenu(file);

    addItem(file, "mnuNew", QStringLiteral("&New Family Tree"), frmFamtree_mnuNew_Click,
            QKeySequence(QStringLiteral("Ctrl+N")));
    addItem(file, "mnuOpen", QStringLiteral("&Open a .TVK file"), frmFamtree_mnuOpen_Click,
            QKeySequence(QStringLiteral("Ctrl+O")));
    addSeparator(file, "mnuBar0");
    addItem(file, "mnuSave", QStringLiteral("&Save"), frmFamtree_mnuSave_Click,
            QKeySequence(QStringLiteral("Ctrl+S")))
        ->setEnabled(false);
    addItem(file, "mnuSaveAs", QStringLiteral("Save &As "), frmFamtree_mnuSaveAs_Click,
            QKeySequence(QStringLiteral("Ctrl+A")));
    addSeparator(file, "mnuBar100");
    addItem(file, "mnuBackup", QStringLiteral("Backup Family Records"), frmFamtree_mnuBackup_Click,
            QKeySequence(QStringLiteral("Ctrl+B")));
    addItem(file, "mnuRestore", QStringLiteral("Restore Family Records"), frmFamtree_mnuRestore_Click,
            QKeySequence(QStringLiteral("Ctrl+R")));
    addSeparator(file, "mnuBar99");
    // The GEDCOM commands are connected by the import and export windows.
    QMenu* gedcom = addSubMenu(file, "mnuGedcom", QStringLiteral("GEDCOM"));
    addItem(gedcom, "mnuGEDIn", QStringLiteral("Import a GEDCOM file..."), frmFamtree_mnuGEDIn_Click);
    addItem(gedcom, "mnuGEDOut", QStringLiteral("Export a GEDCOM file..."), frmFamtree_mnuGEDOut_Click);
    addSeparator(file, "mnuBar");

    QMenu* print = addSubMenu(file, "mnuPrint", QStringLiteral("&Print"));
    addItem(print, "mnuPrintData", QStringLiteral("&Person's Data Sheet..."), frmFamtree_mnuPrintData_Click);
    addItem(print, "mnuPrintFam", QStringLiteral("&Family Data Sheet..."), frmFamtree_mnuPrintFam_Click);
    addItem(print, "mnuPrintDesc", QStringLiteral("&Descendants Chart..."), frmFamtree_mnuPrintDesc_Click);
    addItem(print, "mnuPrintPed", QStringLiteral("&Pedigree Chart..."), frmFamtree_mnuPrintPed_Click);
    QMenu* lists = addSubMenu(print, "PrintLists", QStringLiteral("&Lists"));
    addItem(lists, "mnuPrintListAll", QStringLiteral("&All People..."), frmFamtree_mnuPrintListAll_Click);
    addItem(lists, "mnuPrintListName", QStringLiteral("Same Family &Name..."),
            frmFamtree_mnuPrintListName_Click);
    addItem(lists, "mnuFamNames", QStringLiteral("All Famil&y Names..."), frmFamtree_mnuFamNames_Click);
    addItem(print, "mnuTimeLine", QStringLiteral("&Time Line..."), frmFamtree_mnuTimeLine_Click);
    addItem(print, "mnuPrinterSetup", QStringLiteral("Printer &Setup ..."), frmFamtree_mnuPrinterSetup_Click);
    addSeparator(file, "mnuBar2");
    addItem(file, "mnuExit", QStringLiteral("E&xit "), frmFamtree_mnuExit_Click);
    file->menuAction()->setVisible(false);

    // Keeps a menu bar while every menu is hidden; the other menus go in front of it.
    QAction* dummy = bar->addAction(QString());
    dummy->setObjectName(kDummy);
    dummy->setEnabled(false);

    QObject::connect(w.commandButton(cmdSave), &QPushButton::clicked, &w, [] { frmFamtree_butSave_Click(); });
    QObject::connect(w.commandButton(cmdQuit), &QPushButton::clicked, &w, [] { frmFamtree_butQuit_Click(); });
}

void frmFamtree::applyMenuStates() {
    const FamilyView& v = m_view;
    SetMenuItemEnabled(*this, QStringLiteral("mnuPrint"), v.mnuPrint);
    SetMenuItemEnabled(*this, QStringLiteral("mnuEditPerson"), v.mnuEditPerson);
    SetMenuItemEnabled(*this, QStringLiteral("mnuEditMarr"), v.mnuEditMarr);
    SetMenuItemEnabled(*this, QStringLiteral("mnuSelect"), v.mnuSelect);
    SetMenuItemEnabled(*this, QStringLiteral("mnuDeletePerson"), v.mnuDeletePerson);
    SetMenuItemEnabled(*this, QStringLiteral("mnuDisconnect"), v.mnuDisconnect);
    SetMenuItemEnabled(*this, QStringLiteral("mnuArrangeFam"), v.mnuArrangeFam);
}

void frmFamtree_mnuBackup_Click() {
    ShowBackup(&famtree());
}

void frmFamtree_mnuGEDIn_Click() {
    ImportGEDCOMFile();
}

void frmFamtree_mnuGEDOut_Click() {
    ShowExport(&famtree());
}

void frmFamtree_mnuPrinterSetup_Click() {
    fCdlg_cdlg().Flags = cdl::PDPrintSetup;
    fCdlg_Owner(&famtree());
    fCdlg_DialogType(1);
    // Cancel and any failure of the dialog change nothing.
    fCdlg_cdlg().ShowPrinter();
}

void frmFamtree_mnuExit_Click() {
    famtree().commandButton(cmdQuit)->click();
}

void frmFamtree_mnuPrintData_Click() {
    printReport(ReportType::PersonDataSheet);
}
void frmFamtree_mnuPrintDesc_Click() {
    printReport(ReportType::DescendantsChart);
}
void frmFamtree_mnuPrintPed_Click() {
    printReport(ReportType::PedigreeChart);
}
void frmFamtree_mnuPrintListAll_Click() {
    printReport(ReportType::AllPeopleList);
}
void frmFamtree_mnuPrintListName_Click() {
    printReport(ReportType::FamilyNameList);
}
void frmFamtree_mnuTimeLine_Click() {
    printReport(ReportType::TimeLine);
}
void frmFamtree_mnuFamNames_Click() {
    printReport(ReportType::FamilyNamesList);
}
void frmFamtree_mnuPrintFam_Click() {
    printReport(ReportType::FamilyDataForm);
}

void frmFamtree_butSave_Click() {
    frmFamtree_mnuSave_Click();
}

void frmFamtree_butQuit_Click() {
    famtree().close();
}
