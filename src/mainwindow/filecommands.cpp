#include "mainwindow/filecommands.h"
#include "editing/editing.h"
#include "gedcom/gedcomimportwindow.h"

#include <QApplication>
#include <QFile>
#include <QPushButton>

#include "database/familyfileio.h"
#include "database/files.h"
#include "database/hooks.h"
#include "database/names.h"
#include "database/roadguard.h"
#include "database/runfolder.h"
#include "database/settingsfile.h"
#include "database/vars.h"
#include "database/workingset.h"
#include "mainwindow/filemenu.h"
#include "mainwindow/mainwindow.h"
#include "platform/core/dialogservice.h"
#include "platform/core/messagebox.h"
#include "platform/core/text.h"
#include "platform/gui/panel.h"
#include "relations/addingroads.h"
#include "startup/startup.h"
#include "windowhelpers/dialoghost.h"
#include "windowhelpers/familyfilemessage.h"
#include "windowhelpers/roadreport.h"
#include "windowhelpers/weblinks.h"

// The file commands, one by one:
// - New; start: mnuNew (Ctrl+N), NewFamily; what it does: AskToSaveChanges (Save or Save As
//   first), then one WorkingSetChange (tag "new") removes the five working files; the state is
//   emptied and the start menu offered (OfferStartMenu)
// - Open; start: mnuOpen (Ctrl+O), OpenFamilyFile; what it does: AskToSaveChanges, the open
//   dialog, then LoadFamilyFile (database/familyfileio.cpp: reads and checks the whole file, writes
//   the temp.* set and moves it in as one working-set change); Cancel or a refused file changes
//   nothing
// - Restore; start: mnuRestore (Ctrl+R), RestoreFromBackup; what it does: as Open, from the backup
//   folder, without the save question
// - Save; start: cmdSave, mnuSave (Ctrl+S), SaveFamily; what it does: SaveFamilyFile to the open
//   family's file (write aside, sync, rename); without one, Save As
// - Save As; start: mnuSaveAs (Ctrl+A), SaveFamilyAs; what it does: the save dialog, the .tvk
//   question, SaveFamilyFile
// - Undo (not here: UndoLastChange, commandbar.h); start: cmdUndo; what it does: RestoreUndo
//   (database/undo.cpp) puts the Undo.* set back over the working files as one working-set change,
//   then ReadConfig and LoadMarriages; a failure is shown with ShowFileFailure, and the Undo
//   command is disabled afterwards either way. Edit → mnuUndo is built but never enabled or
//   connected

namespace {

const QString kAppTitle = QStringLiteral("Torvak Family Tree");

// The family file filter of Open and Restore.
const QString kOpenFilter = QStringLiteral("Torvak Family File (*.tvk)|*.tvk|All Files (*.*)|*.*|");
constexpr int kOpenFlags = cdl::OFNHideReadOnly | cdl::OFNNoChangeDir | cdl::OFNPathMustExist |
                           cdl::OFNCreatePrompt | cdl::OFNNoReadOnlyReturn;
constexpr int kSaveAsFlags = cdl::OFNOverwritePrompt | cdl::OFNHideReadOnly | cdl::OFNNoChangeDir |
                             cdl::OFNPathMustExist | cdl::OFNNoReadOnlyReturn;

// A put-back a failed road left pending goes first. While it still fails
// the working files stay refused, and a save writes the family as it was
// before that road from the copies the road kept.
void finishPendingPutBack(OpenFamily& family) {
    static_cast<void>(RetryPutBack(family));
}

// After a successful save: the family file holds every change.
void markSaved(OpenFamily& family) {
    family.saved = true;
    theMainWindow().disableSave();
}

// A file dialog made ready over the active window.
CommonDialog fileDialog(const QString& title, const QString& filter, const QString& folder,
                        const QString& fileName, int flags) {
    QWidget* owner = QApplication::activeWindow();
    return PreparedFileDialog(owner ? owner : &theMainWindow(), title, filter, folder, fileName, flags);
}

// Open and Restore: the chosen file, or nothing on Cancel.
QString chooseFamilyFile(const QString& title, const QString& folder) {
    CommonDialog d = fileDialog(title, kOpenFilter, folder, QString(), kOpenFlags);
    if (!d.ShowOpen() || Trim(d.FileName).isEmpty()) return {};
    return d.FileName;
}

// Steps shared by Open and Restore once a file is chosen: the prompt, then
// the load. The family's file follows only a load that worked.
bool loadChosenFile(OpenFamily& family, const QString& path) {
    MainWindow& w = theMainWindow();
    w.setBusy(true);
    w.setPrompt(QStringLiteral("Loading ") + FileNameOf(path));
    w.processEvents();
    const SaveResult loaded = LoadFamilyFile(family, path, AskNextDisk, RunPendingEvents);
    ShowFamilyFileOutcome(loaded);
    w.setBusy(false);
    return bool(loaded);
}

// The chosen file would replace another one than the dialog asked about.
bool mayReplace(const QString& path) {
    if (!QFile::exists(path)) return true;
    return MsgBox(
               path + QStringLiteral(" already exists.") + NL + QStringLiteral("Do you want to replace it?"),
               mb::YesNo | mb::Exclamation, QStringLiteral("Save Family File As")) == mb::Yes;
}

}  // namespace

QString KnownSaveTarget(const QString& familyFilePath) {
    const QString name = Trim(FileNameOf(familyFilePath));
    if (name.isEmpty() || name == QStringLiteral("Torvak")) return {};
    return familyFilePath;
}

bool AskToSaveChanges(OpenFamily& family, SaveQuestionFor command) {
    finishPendingPutBack(family);
    if (family.saved) return true;
    const bool forNew = command == SaveQuestionFor::New;
    const QString text = forNew ? QStringLiteral("You have made changes to your family records. ") + NL +
                                      QStringLiteral("Do you wish to save them?")
                                : QStringLiteral("You have made changes to your family records. ") + NL +
                                      QStringLiteral(" Do you wish to save them?");
    const QString title =
        forNew ? QStringLiteral("New Family") : QStringLiteral("Open a Torvak Family Tree File");
    const int answer = MsgBox(text, mb::YesNoCancel | mb::Critical, title);
    if (answer == mb::No) return true;
    if (answer != mb::Yes) return false;

    MainWindow& w = theMainWindow();
    // Only the open family's own file may receive it; a family without one
    // goes through Save As.
    const QString target = KnownSaveTarget(family.filePath);
    if (target.isEmpty()) {
        SaveFamilyAs(family);
        // Open's own dialog can still be cancelled; New must not throw the
        // changes away unless they are now in a file.
        return forNew ? family.saved : true;
    }
    // A file changed on disk that the user keeps is a save that did not happen.
    if (MayReplaceFamilyFile(family, target)) {
        const SaveResult saved = SaveFamilyFile(family, target, RunPendingEvents);
        if (saved) {
            markSaved(family);
            if (forNew) w.setCaption(kAppTitle);
            return true;
        }
        ShowSaveFailure(target, saved.failure());
    }
    if (forNew) return false;
    return MsgBox(
               QStringLiteral("You haven't successfully saved your family records. ") + NL +
                   QStringLiteral("  ") + NL +
                   QStringLiteral("Do you really want to open another Torvak Family Tree file without saving "
                                  "these records?"),
               mb::YesNo | mb::Question, QStringLiteral("Open File")) == mb::Yes;
}

void SaveFamilyAs(OpenFamily& family) {
    finishPendingPutBack(family);
    MainWindow& w = theMainWindow();
    w.setState(MainWindowState::Normal);

    // A family without a file starts where the last family file was opened.
    QString folder = PathOf(family.filePath);
    if (Trim(folder).isEmpty()) folder = settings::read(settings::FileLoadPath);
    QString proposed = FileNameOf(family.filePath);
    if (Trim(proposed).isEmpty()) proposed = QStringLiteral("My Family.tvk");
    CommonDialog d =
        fileDialog(QStringLiteral("Save Family File As"),
                   QStringLiteral("Torvak Family Tree Files (*.tvk)|*.tvk|"), folder, proposed, kSaveAsFlags);
    d.DefaultExt = QStringLiteral("tvk");
    if (!d.ShowSave() || Trim(d.FileName).isEmpty()) {
        w.setState(MainWindowState::SaveAsCancelled);
        return;
    }
    QString target = d.FileName;
    if (d.Flags & cdl::OFNExtensionDifferent) {
        const ExtensionFix fix = TvkExtensionFix(target);
        const int answer = MsgBox(ExtensionQuestion(fix), mb::OKCancel | mb::Exclamation,
                                  QStringLiteral("Save Family File"));
        // The dialog asked before overwriting the name typed, not the mended one.
        if (answer != mb::OK || !mayReplace(fix.newPath)) {
            w.setState(MainWindowState::SaveAsCancelled);
            return;
        }
        target = fix.newPath;
    }

    const SaveResult saved = SaveFamilyFile(family, target, RunPendingEvents);
    if (saved) {
        family.saved = true;
        family.filePath = target;
        w.disableSave();
        w.enableNew();
        w.setCaption(FileNameOf(target) + QStringLiteral(" Family Tree"));
    } else {
        // Without a message the dialog would just close as after a save
        // that worked.
        ShowSaveFailure(target, saved.failure());
        w.enableSave();
    }
    w.setState(MainWindowState::Normal);
}

void NewFamily(OpenFamily& family) {
    if (!AskToSaveChanges(family, SaveQuestionFor::New)) return;
    MainWindow& w = theMainWindow();

    // The working files go as one change: all of them or, on a failure, none,
    // and then the family stays open as it was.
    if (!family.folder.isEmpty()) {
        WorkingSetChange emptied(family.folder, QStringLiteral("new"));
        for (const QString* name :
             {&files::Config, &files::Person, &files::Marriage, &files::MarriageDetail, &files::Notes})
            emptied.stageRemoval(*name);
        if (const FileResult gone = emptied.commit(); !gone) {
            if (gone.failure().putBackFailed) family.workingFilesDamage = FileFailureMessage(gone.failure());
            ShowFileFailure(gone.failure());
            return;
        }
        family.workingFilesDamage.clear();
        ForgetPutBack(family);
    }
    family.saved = true;
    w.disableSave();
    ConfigRecord& config = family.config;
    if (config.image.size() != ConfigRecord::kSize) config.image = ConfigRecord::blankImage();
    bytes::putText(config.image.data(), 4, 8, QString());
    config.PersonCount = 0;
    config.MarriageCount = 0;
    config.CurrentPerson = 0;
    family.selected.PerNum = 0;
    family.deletedCount = 0;

    w.setPersonCountText(QString());
    w.setPrompt(QString());
    family.marriages.fill(MarriageRecord());
    w.updateMainWindow();
    FamilyView& v = w.view();
    v.selected.name.clear();
    v.selectedNum.clear();
    HideChildrenRow(v);
    HidePartner(v);
    HideMoreSpouses(v);
    for (int i = 0; i < 4; ++i) HideMoreParents(v, i);

    v.mnuPrint = false;
    v.mnuEditPerson = false;
    for (const char* item : {"mnuNew", "mnuPrint", "mnuGEDOut", "mnuSaveAs", "mnuEditPerson"})
        SetMenuItemEnabled(QLatin1String(item), false);
    w.disableSave();
    family.saved = true;
    w.setCaption(kAppTitle);
    family.filePath.clear();
    config.FamSaved = -1;

    w.buttonBar()->hide();
    for (const char* menu : {"mnuFile", "mnuEdit", "mnuTools", "mnuPerson", "mnuFamily", "mnuConfig",
                             "mnuHelp", "mnuBuildWebPages"})
        SetMenuShown(QLatin1String(menu), false);
    SetMenuShown(QStringLiteral("mnudummy"), true);
    v.selected.name.clear();
    v.selected.dates.clear();
    v.selectedNum.clear();
    w.applyView();

    w.setState(MainWindowState::StartMode);
    OfferStartMenu(family);
}

namespace {

bool familyEmpty(const OpenFamily& family) {
    return family.config.PersonCount < 1;
}

// Open from the start menu: the load of the Open command, then the menus
// and the command bar of a family with persons.
bool openFromStartMenu(OpenFamily& family, const QString& path) {
    MainWindow& w = theMainWindow();
    if (!loadChosenFile(family, path)) return false;
    family.config.FamSaved = -1;
    ShowFamilyMenus();
    w.enableNew();
    // The activation that would enable the export ran when the menu closed,
    // before the family was in.
    SetMenuItemEnabled(QStringLiteral("mnuGEDOut"), true);
    w.disableSave();
    w.buttonBar()->show();
    family.saved = true;
    return true;
}

}  // namespace

void OfferStartMenu(OpenFamily& family) {
    MainWindow& w = theMainWindow();
    for (;;) {
        // Whatever a road left on the prompt line (an editor's hint, a
        // loader's progress) is over once the menu is back.
        w.setPrompt(QString());
        // No commands while the family is empty.
        w.buttonBar()->hide();
        SetMenuShown(QStringLiteral("mnudummy"), true);
        ++w.startMenusShown;
        const StartMenuChoice choice = ShowStartMenu(family, &w);
        const int shownBefore = w.startMenusShown;
        switch (choice.command) {
            case StartMenuChoice::Open:
                // The loader has said why a file did not load.
                if (openFromStartMenu(family, choice.path)) return;
                continue;
            case StartMenuChoice::Add:
                addFirstPerson(family);
                break;
            case StartMenuChoice::Import:
                w.processEvents();
                ShowGedcomImport(family, choice.path);
                // An import that added nobody leaves nothing to save.
                if (familyEmpty(family)) family.saved = true;
                break;
            case StartMenuChoice::Exit:
                family.saved = true;
                w.close();
                return;
        }
        if (!familyEmpty(family) || w.startMenusShown != shownBefore) return;
    }
}

void OpenFamilyFile(OpenFamily& family) {
    MainWindow& w = theMainWindow();
    w.setPrompt(QString());
    if (!AskToSaveChanges(family, SaveQuestionFor::Open)) return;

    const QString path = chooseFamilyFile(QStringLiteral("Open Torvak Family Tree File"),
                                          settings::read(settings::FileLoadPath));
    if (path.isEmpty()) return;

    // A file that did not load leaves the open family as it was, unsaved
    // changes included.
    if (!loadChosenFile(family, path)) return;
    family.config.FamSaved = -1;
    w.enableNew();
    family.saved = true;
    w.disableSave();
}

void RestoreFromBackup(OpenFamily& family) {
    finishPendingPutBack(family);
    const QString path = chooseFamilyFile(QStringLiteral("Restore a Torvak Family Tree File"),
                                          settings::readFolder(settings::BackupFolder));
    if (path.isEmpty()) return;
    if (loadChosenFile(family, path)) family.config.FamSaved = -1;
}

void SaveFamily(OpenFamily& family) {
    finishPendingPutBack(family);
    const QString target = KnownSaveTarget(family.filePath);
    if (target.isEmpty()) {
        SaveFamilyAs(family);
        return;
    }
    if (!MayReplaceFamilyFile(family, target)) return;
    if (const SaveResult saved = SaveFamilyFile(family, target, RunPendingEvents))
        markSaved(family);
    else
        ShowSaveFailure(target, saved.failure());
}

void OfferUpgrade() {
    const int answer = MsgBox(QStringLiteral("You need to be connected to the Internet ") + NL +
                                  QStringLiteral(" to check for Torvak Family Tree upgrades."),
                              mb::OKCancel | mb::Information, QStringLiteral("Upgrade Torvak Family Tree."));
    if (answer != mb::OK) return;
    // The address comes from the settings file: only a web address is opened.
    OpenWebAddress(UpgradePageAddress(), [page = UpgradePageAddress()] {
        SayNoBrowserForPage(page, QStringLiteral("Upgrade Torvak Family Tree."));
    });
}

// ---- The main window's side of the hooks ----------------------------------

void MainWindow::disableSave() {
    runfolder::MarkSaved(family().folder);
    m_view.command[cmdSave].enabled = false;
    commandButton(cmdSave)->setEnabled(false);
    SetMenuItemEnabled(*this, QStringLiteral("mnuSave"), false);
}

void MainWindow::enableSaveAs() {
    SetMenuItemEnabled(*this, QStringLiteral("mnuSaveAs"), true);
}

void MainWindow::enableNew() {
    SetMenuItemEnabled(*this, QStringLiteral("mnuNew"), true);
}

void MainWindow::setState(MainWindowState state) {
    State = state;
}

void MainWindow::enableSelectedPerson() {
    m_view.selected.enabled = true;
    m_selected.box->setPanelEnabled(true);
}
