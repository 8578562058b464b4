/*
 * Builds the main window's File menu and the blank placeholder at the end of its menu bar. It also
 * supplies the helpers that create named menu items and find them again later by object name. Each
 * AddMenuItem overload first makes an unconnected item through the plain overload, then connects
 * it to its receiver: a member function, or a lambda that reads window.family() or window.view()
 * when the item is triggered. Every lookup goes through findItem, so one name can enable or show
 * either a whole menu or a single item. AddTopMenu puts later menus in front of the placeholder
 * that buildFileMenu adds.
 */
#include "mainwindow/filemenu.h"

#include <algorithm>
#include <vector>

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

#include "database/openfamily.h"
#include "gedcom/gedcomexportwindow.h"
#include "gedcom/gedcomimportwindow.h"
#include "mainwindow/filecommands.h"
#include "mainwindow/mainwindow.h"
#include "platform/core/dialogservice.h"
#include "print/print.h"
#include "print/reporttable.h"
#include "startup/startup.h"
#include "windowhelpers/dialoghost.h"

namespace {

// Object name of the disabled, captionless action that buildFileMenu adds last to the bar;
// AddTopMenu inserts each top-level menu in front of it, so this action always stays rightmost.
const QString kDummy = QStringLiteral("mnudummy");

// The menu action gets the menu's name as well, so findItem returns that action and enabling or
// hiding by name acts on the whole submenu.
QMenu* addSubMenu(QMenu* parent, const char* name, const QString& caption) {
    QMenu* m = parent->addMenu(caption);
    m->setObjectName(QLatin1String(name));
    m->menuAction()->setObjectName(QLatin1String(name));
    return m;
}

// A menu's own action when name is a menu, else the item of that name.
QAction* findItem(const QWidget& window, const QString& name) {
    // findChild searches every descendant by default, so menus nested inside mnuFile, such as
    // mnuPrint or PrintLists, are found from the window.
    if (auto* m = window.findChild<QMenu*>(name)) return m->menuAction();
    return window.findChild<QAction*>(name);
}
// The name-based helpers below all search theMainWindow(), which creates the window on its first
// call.
QAction* findItem(const QString& name) {
    return findItem(theMainWindow(), name);
}

}  // namespace

// With a null click the item is left unconnected, so the other overloads and the print loop can
// connect their own receiver. The lambda's context is the action itself, so the connection ends
// when the action does.
QAction* AddMenuItem(QMenu* menu, const char* name, const QString& caption, void (*click)(),
                     const QKeySequence& shortcut) {
    QAction* a = menu->addAction(caption);
    a->setObjectName(QLatin1String(name));
    if (!shortcut.isEmpty()) a->setShortcut(shortcut);
    if (click) QObject::connect(a, &QAction::triggered, a, [click] { click(); });
    return a;
}

QAction* AddMenuItem(QMenu* menu, const char* name, const QString& caption, MainWindow& window,
                     void (MainWindow::*click)(), const QKeySequence& shortcut) {
    QAction* a = AddMenuItem(menu, name, caption, nullptr, shortcut);
    QObject::connect(a, &QAction::triggered, &window, click);
    return a;
}

QAction* AddMenuItem(QMenu* menu, const char* name, const QString& caption, MainWindow& window,
                     void (*click)(OpenFamily& family), const QKeySequence& shortcut) {
    QAction* a = AddMenuItem(menu, name, caption, nullptr, shortcut);
    // The family is fetched at each trigger, not when the menu is built, so the command always
    // gets the family the window holds at that moment.
    QObject::connect(a, &QAction::triggered, &window, [&window, click] { click(window.family()); });
    return a;
}

QAction* AddMenuItem(QMenu* menu, const char* name, const QString& caption, MainWindow& window,
                     void (*click)(MainWindow& window), const QKeySequence& shortcut) {
    QAction* a = AddMenuItem(menu, name, caption, nullptr, shortcut);
    QObject::connect(a, &QAction::triggered, &window, [&window, click] { click(window); });
    return a;
}

QAction* AddMenuItem(QMenu* menu, const char* name, const QString& caption, MainWindow& window,
                     void (*click)(OpenFamily& family, FamilyView& view), const QKeySequence& shortcut) {
    QAction* a = AddMenuItem(menu, name, caption, nullptr, shortcut);
    QObject::connect(a, &QAction::triggered, &window,
                     [&window, click] { click(window.family(), window.view()); });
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

// A name that does not exist yet reads as disabled rather than failing.
bool MenuItemEnabled(const QString& name) {
    QAction* a = findItem(name);
    return a && a->isEnabled();
}

void SetMenuShown(const QString& name, bool shown) {
    if (QAction* a = findItem(name)) a->setVisible(shown);
}

// A missing name reads as hidden; this is the action's own visible flag, not whether its menu is
// on screen.
bool MenuShown(const QString& name) {
    QAction* a = findItem(name);
    return a && a->isVisible();
}

void ShowFamilyMenus() {
    for (const char* menu :
         {"mnuFile", "mnuTools", "mnuPerson", "mnuFamily", "mnuConfig", "mnuHelp", "mnuBuildWebPages"})
        SetMenuShown(QLatin1String(menu), true);
}

// New menus start hidden. If the placeholder is not there yet, insertMenu gets a null action and
// appends the menu at the end of the bar.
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

// The order of the calls below is the order of the items; Save starts disabled until enableSave
// turns it on.
void MainWindow::buildFileMenu() {
    QMenuBar* bar = menuBar();
    QMenu* file = new QMenu(QStringLiteral("&Files"), bar);
    file->setObjectName(QStringLiteral("mnuFile"));
    file->menuAction()->setObjectName(QStringLiteral("mnuFile"));
    bar->addMenu(file);

    AddMenuItem(file, "mnuNew", QStringLiteral("&New Family Tree"), *this, NewFamily,
                QKeySequence(QStringLiteral("Ctrl+N")));
    AddMenuItem(file, "mnuOpen", QStringLiteral("&Open a .TVK file"), *this, OpenFamilyFile,
                QKeySequence(QStringLiteral("Ctrl+O")));
    AddMenuSeparator(file, "mnuBar0");
    AddMenuItem(file, "mnuSave", QStringLiteral("&Save"), *this, SaveFamily,
                QKeySequence(QStringLiteral("Ctrl+S")))
        ->setEnabled(false);
    AddMenuItem(file, "mnuSaveAs", QStringLiteral("Save &As "), *this, SaveFamilyAs,
                QKeySequence(QStringLiteral("Ctrl+A")));
    AddMenuSeparator(file, "mnuBar100");
    AddMenuItem(file, "mnuBackup", QStringLiteral("Backup Family Records"), *this, &MainWindow::showBackup,
                QKeySequence(QStringLiteral("Ctrl+B")));
    AddMenuItem(file, "mnuRestore", QStringLiteral("Restore Family Records"), *this, RestoreFromBackup,
                QKeySequence(QStringLiteral("Ctrl+R")));
    AddMenuSeparator(file, "mnuBar99");
    QMenu* gedcom = addSubMenu(file, "mnuGedcom", QStringLiteral("GEDCOM"));
    AddMenuItem(gedcom, "mnuGEDIn", QStringLiteral("Import a GEDCOM file..."), *this, ImportGEDCOMFile);
    AddMenuItem(gedcom, "mnuGEDOut", QStringLiteral("Export a GEDCOM file..."), *this,
                &MainWindow::exportGedcom);
    AddMenuSeparator(file, "mnuBar");

    QMenu* print = addSubMenu(file, "mnuPrint", QStringLiteral("&Print"));
    std::vector<const ReportDescription*> reports;
    for (const ReportDescription& report : AllReports()) reports.push_back(&report);
    // A stable sort keeps reports that share a menuOrder in the order AllReports lists them; for
    // example, two reports both with order 3 keep their listed sequence.
    std::ranges::stable_sort(reports, {}, &ReportDescription::menuOrder);
    QMenu* lists = nullptr;
    for (const ReportDescription* report : reports) {
        QMenu* menu = print;
        if (report->menuPlace == MenuPlace::Lists) {
            // The Lists submenu is created lazily at the first report placed there, so it appears
            // where that report falls in the sorted order. No Lists submenu is made when no report
            // belongs to it.
            if (!lists) lists = addSubMenu(print, "PrintLists", QStringLiteral("&Lists"));
            menu = lists;
        }
        QAction* item =
            AddMenuItem(menu, report->menuName, QString::fromLatin1(report->menuCaption), nullptr);
        // The report type is captured by value, so each item prints its own report.
        connect(item, &QAction::triggered, this, [this, type = report->type] { printReport(type); });
    }
    AddMenuItem(print, "mnuPrinterSetup", QStringLiteral("Printer &Setup ..."), *this,
                &MainWindow::setUpPrinter);
    AddMenuSeparator(file, "mnuBar2");
    AddMenuItem(file, "mnuExit", QStringLiteral("E&xit "), *this, &MainWindow::pressExitButton);
    // The File menu stays hidden, like every top-level menu, until ShowFamilyMenus shows it.
    file->menuAction()->setVisible(false);

    // Keeps a menu bar while every menu is hidden; the other menus go in front of it.
    QAction* dummy = bar->addAction(QString());
    dummy->setObjectName(kDummy);
    dummy->setEnabled(false);

    // The Save button and the Save item run the same SaveFamily. Exit (pressExitButton) clicks the
    // Quit button, so the menu and the button close the window by the same path.
    connect(commandButton(cmdSave), &QPushButton::clicked, this, [this] { SaveFamily(family()); });
    connect(commandButton(cmdQuit), &QPushButton::clicked, this, &MainWindow::close);
}

// mnuPrint is a submenu, so this enables or disables the whole Print menu through its menu action.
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

void MainWindow::showBackup() {
    ShowBackupWindow(family(), this);
}

void MainWindow::exportGedcom() {
    ShowGedcomExport(family(), this);
}

void MainWindow::setUpPrinter() {
    CommonDialog dialog = DialogOver(this, CommonDialogKind::Print);
    dialog.Flags = cdl::PDPrintSetup;
    // Cancel and any failure of the dialog change nothing.
    dialog.ShowPrinter();
}

void MainWindow::pressExitButton() {
    commandButton(cmdQuit)->click();
}

void MainWindow::printReport(ReportType report) {
    // The help context changes only when the report defines a positive one; otherwise the previous
    // context stays.
    if (const int help = DescribeReport(report).menuHelpContext; help > 0) view().helpContext = help;
    // The busy cursor covers the whole preview; setBusy ignores a call that matches its current
    // state, so nested calls do not stack override cursors.
    setBusy(true);
    ShowPrintPreview(family(), this, report, view().couple);
    setBusy(false);
}
