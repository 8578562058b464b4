#include "mainwindow/mainwindow_lifecycle.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>

#include "database/familyfileio.h"
#include "database/files.h"
#include "database/messages.h"
#include "database/names.h"
#include "database/recordhelpers.h"
#include "database/roadguard.h"
#include "database/runfolder.h"
#include "database/settingsfile.h"
#include "database/vars.h"
#include "editing/personeditor.h"
#include "mainwindow/exitreminders.h"
#include "mainwindow/filecommands.h"
#include "mainwindow/filemenu.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/menus.h"
#include "mainwindow/navigation.h"
#include "platform/core/clock.h"
#include "platform/core/helptopics.h"
#include "platform/core/messagebox.h"
#include "platform/gui/listcontrol.h"
#include "platform/gui/panel.h"
#include "platform/gui/twips.h"
#include "platform/print/papersizes.h"
#include "startup/startup.h"
#include "windowhelpers/familyfilemessage.h"
#include "windowhelpers/roadreport.h"
#include "windowhelpers/windowhelpers.h"

namespace {

const char* const kLoadedProperty = "torvakLoaded";

// Menus and menu items arrive with the menu bar; until then there is nothing
// to change. They are found by their control names.
void setItemEnabled(const char* name, bool enabled) {
    if (auto* a = theMainWindow().findChild<QAction*>(QLatin1String(name))) a->setEnabled(enabled);
    if (auto* w = theMainWindow().findChild<QWidget*>(QLatin1String(name))) w->setEnabled(enabled);
}

void activate() {
    ActivationState& state = theMainWindow().activation;
    if (!theMainWindow().isEnabled()) {
        state.whenEnabled = true;
        return;
    }
    if (state.running) {
        state.again = true;
        return;
    }
    state.running = true;
    do {
        state.again = false;
        ActivateMainWindow(theMainWindow().family());
    } while (state.again);
    state.running = false;
}

// The window's events turned into its handlers.
class LifecycleFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::MouseMove && watched == theMainWindow().familyView()) {
            const auto* e = static_cast<QMouseEvent*>(event);
            // A move that a control (a More button, a mark, a label) let
            // through to its parent is a move over that control, not over
            // the background.
            if (theMainWindow().familyView()->childAt(e->position().toPoint())) return false;
            MainWindowBackgroundHover(theMainWindow(), static_cast<int>(e->buttons()),
                                      static_cast<int>(e->modifiers()), twips::fromPixels(e->position().x()),
                                      twips::fromPixels(e->position().y()));
            return false;
        }
        if (watched != parent()) return false;
        switch (event->type()) {
            case QEvent::WindowActivate:
                activate();
                break;
            case QEvent::Close:
                if (RunClosingSteps(theMainWindow().family())) {
                    event->ignore();
                    return true;
                }
                break;
            default:
                break;
        }
        return false;
    }
};

void closeOtherWindows() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != &theMainWindow() && w->isVisible()) w->close();
}

void removeRunFolder() {
    if (RunFolder.isEmpty()) return;
    runfolder::Remove(RunFolder);
    RunFolder.clear();
}

}  // namespace

void ResumeActivation() {
    ActivationState& state = theMainWindow().activation;
    if (!state.whenEnabled) return;
    state.whenEnabled = false;
    // After the opening that disabled the window has finished.
    QTimer::singleShot(0, &theMainWindow(), [] { activate(); });
}

void LoadMainWindow() {
    MainWindow& w = theMainWindow();
    if (w.property(kLoadedProperty).toBool()) return;
    w.setProperty(kLoadedProperty, true);
    auto* filter = new LifecycleFilter(&w);
    w.installEventFilter(filter);
    // Mouse moves over the empty background of the view.
    if (QWidget* background = w.familyView()) {
        background->setMouseTracking(true);
        background->installEventFilter(filter);
    }
    PrepareMainWindow(w.family());
}

void ShowMainWindow() {
    LoadMainWindow();
    theMainWindow().show();
    theMainWindow().raise();
    theMainWindow().activateWindow();
}

void ShowMainWindowPopupFrame() {
    // The start hands the pop-up frame back visible, but an empty frame would
    // only cover the command bar until the mouse moves: it shows when it has
    // a list to show.
    auto* frame = theMainWindow().findChild<QWidget*>(QStringLiteral("KRWPanel1"));
    auto* list = theMainWindow().findChild<ListControl*>(QStringLiteral("SBList1"));
    if (frame && list && list->count() > 0) frame->setVisible(true);
}

MainWindowEntry StartupEntry() {
    MainWindowEntry entry;
    entry.load = LoadMainWindow;
    entry.show = [] {
        theMainWindow().FirstActivationDue = true;
        ShowMainWindow();
    };
    entry.showPopupFrame = ShowMainWindowPopupFrame;
    entry.applyColourScheme = [](int scheme) {
        MainWindow& w = theMainWindow();
        ApplyColourScheme(w.view(), scheme);
        w.applyView();
    };
    entry.showPromptPanel = [](bool shown) {
        theMainWindow().view().promptPanelVisible = shown;
        theMainWindow().applyView();
    };
    entry.refreshPersonEditor = [] {
        if (PersonEditor* editor = loadedPersonEditor()) editor->applyOptions();
    };
    entry.screenColourCount = [] { return ScreenColourCount(); };
    entry.paperSizeName = [](int code) { return paper::name(code); };
    return entry;
}

MainWindowRoads LowerRoomRoads() {
    MainWindowRoads roads;
    // The roads work on the main window's family.
    roads.programOptions = [](QWidget* owner, const OptionsBeneath& beneath) {
        ShowProgramOptions(theMainWindow().family(), owner, beneath);
    };
    roads.printPreviewOptions = [](QWidget* owner) {
        // A person editor may wait beneath the preview.
        PersonEditor* editor = loadedPersonEditor();
        ShowOptions(theMainWindow().family(), owner, OptionsOpener::PrintPreview,
                    editor ? editor->optionsBeneath() : OptionsBeneath{});
    };
    roads.startMenu = [] { OfferStartMenu(theMainWindow().family()); };
    roads.setMenuItemEnabled = [](const QString& item, bool enabled) { SetMenuItemEnabled(item, enabled); };
    roads.showSelectedNumber = [] {
        if (MainWindow* w = loadedMainWindow())
            w->lblSelectedNum()->setText(QString::number(w->family().selected.PerNum));
    };
    // The person editor jumps to a relative before it asks for the family:
    // the selected box shows the relative's own date line from then on.
    roads.showFamily = [] {
        MainWindow* w = loadedMainWindow();
        if (!w) return;
        w->view().selectedDates = DateLine(w->family().selected);
        ShowFamily(w->family(), w->view());
        w->applyView();
    };
    roads.showSelectedPerson = [](const QString& dates) {
        MainWindow* w = loadedMainWindow();
        if (!w) return;
        w->view().selectedDates = dates;
        ShowSelectedPerson(w->family(), w->view(), w->view().selectedDates.str());
        w->applyView();
    };
    roads.showFamilyCommands = [] {
        MainWindow* w = loadedMainWindow();
        if (!w) return;
        w->buttonBar()->show();
        ShowFamilyMenus();
    };
    roads.hidePromptLine = [] {
        if (MainWindow* w = loadedMainWindow()) w->promptPanel()->hide();
    };
    return roads;
}

void PrepareMainWindow(OpenFamily& family) {
    MainWindow& w = theMainWindow();
    w.show();
    const int scheme = settings::read(settings::ColourScheme) == 256 ? 256 : ScreenColourCount();
    w.prepareView(scheme);
    w.butSelectedPer().name->clear();
    w.butSelectedPer().date->clear();
    w.lblSelectedNum()->clear();
    w.setWindowTitle(QStringLiteral("Torvak Family Tree "));
    if (w.view().couple.row < 1) w.view().couple.row = 1;
    // The family is still empty here.
    setItemEnabled("mnuSaveAs", false);
    setItemEnabled("mnuNew", false);
    family.config.EnblPrompts = 1;
    // Only the prompts setting of an empty family; the next write stores it again.
    static_cast<void>(WriteConfig(family));
    w.butSelectedPer().box->setPanelEnabled(false);
    w.UnchangedSinceBackup = true;
}

void ActivateMainWindow(OpenFamily& family) {
    MainWindow& w = theMainWindow();
    w.updateMainWindow();
    if (w.FirstActivationDue && WelcomeWanted()) {
        ShowWelcomeWindow(&w);
    }
    const ConfigRecord& config = family.config;
    if (family.liveCount() < 1 || config.CurrentPerson < 1) {
        if (config.PersonCount == 0) {
            w.State = MainWindowState::StartMode;
            if (w.FirstActivationDue) {
                w.FirstActivationDue = false;
                // Once this activation and whatever showed the window (the
                // start-up's timer) are done.
                QTimer::singleShot(0, &w, [&w] {
                    if (w.family().config.PersonCount == 0) OfferStartMenu(w.family());
                });
            }
        }
    } else {
        w.butSelectedPer().box->setPanelEnabled(true);
        ShowFamilyMenus();
        setItemEnabled("mnuGEDOut", true);
        setItemEnabled("mnuNew", true);
    }
    if (config.PersonCount > 0) w.State = MainWindowState::Normal;
    w.buttonBar()->setVisible(w.State != MainWindowState::StartMode);
    w.FirstActivationDue = false;
    QPushButton* connect = w.commandButton(cmdConnect);
    setItemEnabled("mnuConnect", connect->isEnabled() && !connect->isHidden());
    SetActionToolTips(w);
}

void MainWindowBackgroundHover(MainWindow& w, int /*button*/, int /*shift*/, double /*x*/, double y) {
    const OpenFamily& family = w.family();
    w.setPrompt(QString());
    if (family.liveCount() >= 1) w.setPrompt(Msg[msg::FamilyViewHint]);
    // The command bar lies in the top 1000 twips of the window.
    if (y < 1000) w.setPrompt(QString());
    // No pop-up list, and none pending from a hover that has just ended.
    w.navigation().backgroundMove();
}

namespace {

const QString kPutBackPendingAtExit = QStringLiteral(
    "The family records as they were before the change that failed could not be put back yet in the folder "
    "\"%1\". Exiting now deletes that folder, and the copies kept of them with it.\r\n\r\n"
    "Do you really want to exit Torvak Family Tree?");
// The same while nothing is unsaved: the family file already holds what the
// kept copies hold.
const QString kPutBackPendingAtExitNothingUnsaved = QStringLiteral(
    "The family records as they were before the change that failed could not be put back yet in the folder "
    "\"%1\". Exiting now deletes that folder, but nothing unsaved is lost: every change made before the "
    "one that failed has been saved.\r\n\r\n"
    "Do you really want to exit Torvak Family Tree?");

}  // namespace

bool ExitDespitePendingPutBack(OpenFamily& family) {
    if (RetryPutBack(family)) return true;
    const QString title = QStringLiteral("Exit Torvak Family Tree");
    if (family.saved)
        return MsgBox(kPutBackPendingAtExitNothingUnsaved.arg(family.folder), mb::YesNo | mb::Question,
                      title) == mb::Yes;
    return MsgBox(kPutBackPendingAtExit.arg(family.folder), mb::YesNo | mb::Critical | mb::DefaultButton2,
                  title) == mb::Yes;
}

bool AskToSaveBeforeExit(OpenFamily& family) {
    MainWindow& w = theMainWindow();
    if (family.saved) return false;
    const QString title = QStringLiteral("Exit Torvak Family Tree");
    const int answer = MsgBox(QStringLiteral("You have made changes to your family records. ") + NL +
                                  QStringLiteral(" Do you wish to save them?"),
                              mb::YesNoCancel | mb::Critical, title);
    if (answer == mb::No) return false;
    if (answer != mb::Yes) return true;

    // A family without a file of its own (none, or only the folder its file
    // dialogs start in) is saved through Save As.
    if (Trim(FileNameOf(family.filePath)).isEmpty()) {
        SaveFamilyAs(family);
        if (w.State == MainWindowState::SaveAsCancelled) {
            // Still unsaved, as it was: the program stays open with Save offered.
            family.saved = false;
            return true;
        }
        // Save As that reached the writer but could not write leaves the
        // family unsaved: it gets the same question as a failed save, so the
        // changes are never thrown away unasked.
        if (family.saved) return false;
    } else if (MayReplaceFamilyFile(family, family.filePath)) {
        const SaveResult saved = SaveFamilyFile(family, family.filePath, RunPendingEvents);
        if (saved) {
            // Through the window, so that the next redraw keeps Save disabled.
            w.disableSave();
            return false;
        }
        // Why, before the question what to do about it.
        ShowSaveFailure(family.filePath, saved.failure());
    }
    const int really = MsgBox(
        QStringLiteral("You haven't successfully saved your family records. ") + NL + QStringLiteral("  ") +
            NL + QStringLiteral("Do you really want to exit Torvak Family Tree without saving?"),
        mb::YesNo | mb::Question, title);
    return really != mb::Yes;
}

bool RunClosingSteps(OpenFamily& family) {
    MainWindow& w = theMainWindow();
    if (!ExitDespitePendingPutBack(family)) return true;
    // The working folder goes at exit; the save below works from memory. A
    // put-back still pending keeps its copy of the configuration, which the
    // next try would move back over a new one: it is left alone then.
    if (family.roadState.pendingPutBack.empty()) {
        QFile::remove(family.workingFile(files::Config));
        static_cast<void>(WriteConfig(family));
    }

    // Staying with the family ends closing here: the reminders belong to
    // leaving.
    if (AskToSaveBeforeExit(family)) return true;

    const QDate today = sysclock::today();
    if (OldVersionReminderDue(today, settings::read(settings::AskUpdate))) {
        ShowOldVersionReminder(&w);
    }

    BackupReminderFacts facts;
    facts.lastBackup = settings::read(settings::LastBackupDate);
    facts.personCount = family.config.PersonCount;
    facts.remind = settings::read(settings::BackupReminder);
    facts.unchangedSinceBackup = w.UnchangedSinceBackup;
    const QString todayText = QString::number(DateNumber(today));
    auto showBackup = [&w, &family] { ShowBackupWindow(family, &w); };
    auto everyChange = [&]() -> bool {
        const QString title = QStringLiteral("Close Torvak Family Tree");
        const int answer = MsgBox(QStringLiteral("Do you wish to backup your records now?"),
                                  mb::YesNoCancel | mb::Critical, title);
        if (answer == mb::Yes) showBackup();
        return answer == mb::Cancel;
    };

    switch (FirstBackupReminder(today, facts)) {
        case BackupReminder::FirstTime: {
            const QString title = QStringLiteral("Backup your Torvak Family Tree Records");
            const QStringList lines = {
                QStringLiteral("This appears to be the first time you have been asked if you want to "),
                QStringLiteral("make a safety backup of your family tree records."),
                QString(),
                QStringLiteral("Torvak Family Tree can be set to remind you to make a safety backup "),
                QStringLiteral("every time you exit Torvak Family Tree after making any changes  "),
                QStringLiteral("or, if you prefer, remind you to make a backup every 30 days."),
                QStringLiteral("Click \"Help\" for more information"),
                QString(),
                QStringLiteral("Do you wish to make a backup of your Torvak Family Tree records "),
                QStringLiteral("now (recommended)?")};
            QString text;
            for (const QString& l : lines) text += l + NL;
            // The box offers Yes, No and a Help button.
            const int answer = MsgBox(text, mb::YesNo | mb::Question, title, helptopic::BackupQuestion);
            if (answer == mb::Yes) {
                showBackup();
            } else {
                // Should the settings file refuse the date, the question
                // merely comes again at the next exit; the program is
                // closing and the user could do nothing about it now.
                static_cast<void>(settings::write(settings::LastBackupDate, todayText));
                MsgBox(QStringLiteral("You will be reminded again after 30 days."),
                       mb::OKOnly | mb::Information, title);
            }
            // The backup window may have made a backup or changed the
            // reminder setting meanwhile.
            facts.remind = settings::read(settings::BackupReminder);
            facts.unchangedSinceBackup = w.UnchangedSinceBackup;
            if (EveryChangeReminderFollows(facts) && everyChange()) return true;
            break;
        }
        case BackupReminder::Every30: {
            const QString title = QStringLiteral("Close Torvak Family Tree");
            const int answer =
                MsgBox(QStringLiteral("The last time you backed up your Torvak Family Tree ") + NL +
                           QStringLiteral("records was on ") + BackupDateText(facts.lastBackup) + NL + NL +
                           QStringLiteral("Do you wish to backup your records now?"),
                       mb::YesNo | mb::Question, title);
            if (answer == mb::Yes) {
                showBackup();
            } else {
                const int again =
                    MsgBox(QStringLiteral("Do you wish to be reminded again to backup in 30 days time?\""),
                           mb::YesNo | mb::Question, title);
                // As above: a refusal only brings the question back.
                static_cast<void>(settings::write(settings::LastBackupDate,
                                                  again == mb::Yes ? todayText : QStringLiteral("No")));
            }
            break;
        }
        case BackupReminder::EveryChange:
            if (everyChange()) return true;
            break;
        case BackupReminder::None:
            break;
    }

    removeRunFolder();
    // Remembered for the automatic start and the next Open only: the family
    // is in its file already, so a settings file that refuses the names
    // costs the next start a file dialog, not worth a box while closing.
    static_cast<void>(settings::write(settings::CurrentFile, FileNameOf(family.filePath)) &&
                      settings::write(settings::FileLoadPath, PathOf(family.filePath)));
    closeOtherWindows();
    return false;
}

void EnableUndo(const QString& tip) {
    MainWindow& w = theMainWindow();
    QPushButton* undo = w.commandButton(cmdUndo);
    undo->setToolTip(tip);
    // The view keeps the state too, or the next redraw would disable it again.
    w.view().command[cmdUndo].enabled = true;
    undo->setEnabled(true);
}

void DisableUndo() {
    MainWindow& w = theMainWindow();
    w.view().command[cmdUndo].enabled = false;
    w.commandButton(cmdUndo)->setEnabled(false);
}

void SetUnchangedSinceBackup(bool unchangedSinceBackup) {
    theMainWindow().UnchangedSinceBackup = unchangedSinceBackup;
}

void MainWindow::setUnchangedSinceBackup(bool unchangedSinceBackup) {
    SetUnchangedSinceBackup(unchangedSinceBackup);
}
void MainWindow::setUnDo(const QString& tip) {
    EnableUndo(tip);
}
void MainWindow::clearUnDo() {
    DisableUndo();
}
QString MainWindow::undoText() const {
    return commandButton(cmdUndo)->toolTip();
}
bool MainWindow::undoEnabled() const {
    return m_view.command[cmdUndo].enabled;
}
void MainWindow::setCaption(const QString& caption) {
    setWindowTitle(caption);
}
void MainWindow::setSplashStatus(const QString& text) {
    ::setSplashStatus(text);
}

void MainWindow::personRecordUnreadable(const FileFailure& failure) {
    TellShownReadFailure(failure);
}
