#include "mainwindow/filemenu.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

#include "database/vars.h"
#include "gedcom/gedcomexportwindow.h"
#include "gedcom/gedcomimportwindow.h"
#include "mainwindow/filecommands.h"
#include "mainwindow/mainwindow.h"
#include "platform/core/dialogservice.h"
#include "print/print.h"
#include "print/reporttable.h"
#include "startup/startup.h"
#include "windowhelpers/fcdlg.h"

namespace {

const QString kDummy = QStringLiteral("mnudummy");

QMenu* addSubMenu(QMenu* parent, const char* name, const QString& caption) {
    QMenu* m = parent->addMenu(caption);
    m->setObjectName(QLatin1String(name));
    m->menuAction()->setObjectName(QLatin1String(name));
    return m;
}

// A print item: the report's help topic, and the report for the preview,
// which builds it.
void printReport(ReportType report) {
    MainWindow& w = theMainWindow();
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
    return findItem(theMainWindow(), name);
}

}  // namespace

QAction* AddMenuItem(QMenu* menu, const char* name, const QString& caption, void (*click)(),
                     const QKeySequence& shortcut) {
    QAction* a = menu->addAction(caption);
    a->setObjectName(QLatin1String(name));
    if (!shortcut.isEmpty()) a->setShortcut(shortcut);
    if (click) QObject::connect(a, &QAction::triggered, a, [click] { click(); });
    return a;
}

void AddMenuSeparator(QMenu* menu, const char* name) {
    menu->addSeparator()->setObjectName(QLatin1String(name));
}

QAction* MenuItem(const QString& name) {
    return findItem(name);
}

void SetMenuItemEnabled(const QString& name, bool enabled) {
    SetMenuItemEnabled(theMainWindow(), name, enabled);
}

void SetMenuItemEnabled(MainWindow& w, const QString& name, bool enabled) {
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

QMenu* AddTopMenu(MainWindow& w, const QString& name, const QString& caption) {
    QMenuBar* bar = w.menuBar();
    auto* menu = new QMenu(caption, bar);
    menu->setObjectName(name);
    menu->menuAction()->setObjectName(name);
    menu->menuAction()->setVisible(false);
    QAction* dummy = w.findChild<QAction*>(kDummy);
    bar->insertMenu(dummy, menu);
    return menu;
}

void BuildFileMenu(MainWindow& w) {
    QMenuBar* bar = w.menuBar();
    QMenu* file = new QMenu(QStringLiteral("&Files"), bar);
    file->setObjectName(QStringLiteral("mnuFile"));
    file->menuAction()->setObjectName(QStringLiteral("mnuFile"));
    bar->addMenu(file);

    AddMenuItem(file, "mnuNew", QStringLiteral("&New Family Tree"), NewFamilyFromMenu,
                QKeySequence(QStringLiteral("Ctrl+N")));
    AddMenuItem(file, "mnuOpen", QStringLiteral("&Open a .TVK file"), OpenFamilyFile,
                QKeySequence(QStringLiteral("Ctrl+O")));
    AddMenuSeparator(file, "mnuBar0");
    AddMenuItem(file, "mnuSave", QStringLiteral("&Save"), SaveFamily, QKeySequence(QStringLiteral("Ctrl+S")))
        ->setEnabled(false);
    AddMenuItem(file, "mnuSaveAs", QStringLiteral("Save &As "), SaveFamilyAsFromMenu,
                QKeySequence(QStringLiteral("Ctrl+A")));
    AddMenuSeparator(file, "mnuBar100");
    AddMenuItem(file, "mnuBackup", QStringLiteral("Backup Family Records"), OpenBackup,
                QKeySequence(QStringLiteral("Ctrl+B")));
    AddMenuItem(file, "mnuRestore", QStringLiteral("Restore Family Records"), RestoreFromBackup,
                QKeySequence(QStringLiteral("Ctrl+R")));
    AddMenuSeparator(file, "mnuBar99");
    // The GEDCOM commands are connected by the import and export windows.
    QMenu* gedcom = addSubMenu(file, "mnuGedcom", QStringLiteral("GEDCOM"));
    AddMenuItem(gedcom, "mnuGEDIn", QStringLiteral("Import a GEDCOM file..."), ImportGedcomFromMenu);
    AddMenuItem(gedcom, "mnuGEDOut", QStringLiteral("Export a GEDCOM file..."), ExportGedcomFromMenu);
    AddMenuSeparator(file, "mnuBar");

    QMenu* print = addSubMenu(file, "mnuPrint", QStringLiteral("&Print"));
    AddMenuItem(print, "mnuPrintData", QStringLiteral("&Person's Data Sheet..."), PrintDataSheetFromMenu);
    AddMenuItem(print, "mnuPrintFam", QStringLiteral("&Family Data Sheet..."), PrintFamilyFormFromMenu);
    AddMenuItem(print, "mnuPrintDesc", QStringLiteral("&Descendants Chart..."), PrintDescendantsFromMenu);
    AddMenuItem(print, "mnuPrintPed", QStringLiteral("&Pedigree Chart..."), PrintPedigreeFromMenu);
    QMenu* lists = addSubMenu(print, "PrintLists", QStringLiteral("&Lists"));
    AddMenuItem(lists, "mnuPrintListAll", QStringLiteral("&All People..."), PrintListOfPersonsFromMenu);
    AddMenuItem(lists, "mnuPrintListName", QStringLiteral("Same Family &Name..."), PrintListOfNamesFromMenu);
    AddMenuItem(lists, "mnuFamNames", QStringLiteral("All Famil&y Names..."), PrintFamilyNamesFromMenu);
    AddMenuItem(print, "mnuTimeLine", QStringLiteral("&Time Line..."), PrintTimeLineFromMenu);
    AddMenuItem(print, "mnuPrinterSetup", QStringLiteral("Printer &Setup ..."), OpenPrinterSetup);
    AddMenuSeparator(file, "mnuBar2");
    AddMenuItem(file, "mnuExit", QStringLiteral("E&xit "), ExitFromMenu);
    file->menuAction()->setVisible(false);

    // Keeps a menu bar while every menu is hidden; the other menus go in front of it.
    QAction* dummy = bar->addAction(QString());
    dummy->setObjectName(kDummy);
    dummy->setEnabled(false);

    QObject::connect(w.commandButton(cmdSave), &QPushButton::clicked, &w, [] { SavePressed(); });
    QObject::connect(w.commandButton(cmdQuit), &QPushButton::clicked, &w, [] { QuitPressed(); });
}

void MainWindow::applyMenuStates() {
    const FamilyView& v = m_view;
    SetMenuItemEnabled(*this, QStringLiteral("mnuPrint"), v.mnuPrint);
    SetMenuItemEnabled(*this, QStringLiteral("mnuEditPerson"), v.mnuEditPerson);
    SetMenuItemEnabled(*this, QStringLiteral("mnuEditMarr"), v.mnuEditMarr);
    SetMenuItemEnabled(*this, QStringLiteral("mnuSelect"), v.mnuSelect);
    SetMenuItemEnabled(*this, QStringLiteral("mnuDeletePerson"), v.mnuDeletePerson);
    SetMenuItemEnabled(*this, QStringLiteral("mnuDisconnect"), v.mnuDisconnect);
    SetMenuItemEnabled(*this, QStringLiteral("mnuArrangeFam"), v.mnuArrangeFam);
}

void OpenBackup() {
    ShowBackupWindow(&theMainWindow());
}

void ImportGedcomFromMenu() {
    ImportGEDCOMFile();
}

void ExportGedcomFromMenu() {
    ShowGedcomExport(&theMainWindow());
}

void OpenPrinterSetup() {
    fCdlg_cdlg().Flags = cdl::PDPrintSetup;
    fCdlg_Owner(&theMainWindow());
    fCdlg_DialogType(1);
    // Cancel and any failure of the dialog change nothing.
    fCdlg_cdlg().ShowPrinter();
}

void ExitFromMenu() {
    theMainWindow().commandButton(cmdQuit)->click();
}

void PrintDataSheetFromMenu() {
    printReport(ReportType::PersonDataSheet);
}
void PrintDescendantsFromMenu() {
    printReport(ReportType::DescendantsChart);
}
void PrintPedigreeFromMenu() {
    printReport(ReportType::PedigreeChart);
}
void PrintListOfPersonsFromMenu() {
    printReport(ReportType::AllPeopleList);
}
void PrintListOfNamesFromMenu() {
    printReport(ReportType::FamilyNameList);
}
void PrintTimeLineFromMenu() {
    printReport(ReportType::TimeLine);
}
void PrintFamilyNamesFromMenu() {
    printReport(ReportType::FamilyNamesList);
}
void PrintFamilyFormFromMenu() {
    printReport(ReportType::FamilyDataForm);
}

void SavePressed() {
    SaveFamily();
}

void QuitPressed() {
    theMainWindow().close();
}
