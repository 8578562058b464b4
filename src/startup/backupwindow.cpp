/*
 * Runs the backup dialog for an open family: the folder and reminder boxes are loaded from the
 * settings file, Select fills the folder from a folder dialog, and OK runs backUp. backUp checks
 * the folder or offers to create it, hides the window while a save dialog picks the target, offers
 * to mend a wrong extension, and writes the family with SaveFamilyFile. On success it stores the
 * backup settings and accepts; on failure it rejects and shows the messages. Backing out of a
 * later question brings the hidden window back for another try. m_hiddenForSaveDialog ties
 * hideForSaveDialog, showAgain and done together, so the window can close while out of sight.
 */
#include "startup/backupwindow.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "database/familyfileio.h"
#include "database/files.h"
#include "database/hooks.h"
#include "database/settingsfile.h"
#include "database/vars.h"
#include "platform/core/clock.h"
#include "platform/core/dialogservice.h"
#include "platform/core/helptopics.h"
#include "platform/core/messagebox.h"
#include "platform/core/profile.h"
#include "platform/core/text.h"
#include "startup/startmenu.h"
#include "startup/startup.h"
#include "windowhelpers/familyfilemessage.h"
#include "windowhelpers/storedwidth.h"

namespace {

// Title shared by the success message and the final failure message.
const QString kBackupTitle = QStringLiteral("Backup Torvak Family Tree Records File");
// Save-dialog flags: ask before overwriting, hide the read-only choice, leave the working folder
// alone, require an existing folder, and refuse read-only targets.
constexpr int kSaveFlags = cdl::OFNOverwritePrompt | cdl::OFNHideReadOnly | cdl::OFNNoChangeDir |
                           cdl::OFNPathMustExist | cdl::OFNNoReadOnlyReturn;

}  // namespace

// The window keeps a reference to family, which must outlive it; here the window is local, so it
// is gone when this returns.
void ShowBackupWindow(OpenFamily& family, QWidget* owner) {
    BackupWindow backup(family, owner);
    backup.showModal();
}

BackupWindow::BackupWindow(OpenFamily& family, QWidget* parent)
    : DialogBase(QStringLiteral("frmBackup"), parent), m_family(family) {
    setWindowTitle(QStringLiteral("Backup Your Torvak Family Tree Records"));
    setFormSize(6810, 3485);
    setCentreOnShow(true);
    setHelpContext(helptopic::Backup);

    m_instructions = makeLabel(QStringLiteral("Label"), QString(), 240, 180, 6300, 1000);
    m_instructions->setWordWrap(true);
    makeLabel(QStringLiteral("Label13"), QStringLiteral("Backup Drive and Folder:"), 240, 1260, 2800, 255);
    m_folderBox = makeTextBox(QStringLiteral("Text31"), 240, 1530, 5040, 315);
    // The folder is kept in the settings file, which reads a value back only so far.
    StopAtStoredWidth(m_folderBox, {{KeptIn::SettingsFile, profile::MaxValueLength}});
    m_selectFolderButton =
        makeButton(QStringLiteral("butSelectFolder"), QStringLiteral("Select"), 5400, 1500, 1140, 375);
    setHint(
        m_selectFolderButton,
        QStringLiteral("Click to select a drive and folder to backup your Torvak Family Tree records to."),
        HintTo::TooltipOnly);
    m_remindBox = makeCheckBox(QStringLiteral("Check30"),
                               QStringLiteral("Remind me to backup after changes have been made."), 240, 2010,
                               6300, 285);
    setHint(
        m_remindBox,
        QStringLiteral("Check this to be reminded to backup your records when you close Torvak Family Tree."),
        HintTo::TooltipOnly);
    m_okButton = makeButton(QStringLiteral("butOK0"), QStringLiteral("OK"), 2280, 2520, 1300, 420);
    m_cancelButton = makeButton(QStringLiteral("butOK1"), QStringLiteral("Cancel"), 3720, 2520, 1300, 420);
    m_helpButton = makeButton(QStringLiteral("butOK2"), QStringLiteral("Help"), 5160, 2520, 1300, 420);
    m_okButton->setDefault(true);
    setCancelButton(m_cancelButton);

    connect(m_okButton, &QPushButton::clicked, this, &BackupWindow::backUp);
    connect(m_cancelButton, &QPushButton::clicked, this, &BackupWindow::cancel);
    connect(m_helpButton, &QPushButton::clicked, this, &BackupWindow::showHelp);
    connect(m_selectFolderButton, &QPushButton::clicked, this, &BackupWindow::chooseFolder);
    connect(m_remindBox, &QCheckBox::clicked, this, &BackupWindow::storeReminder);
    // Connected before the stored folder is loaded, so the setText below already updates the
    // tooltip when the stored folder is not empty; the explicit setHint after it covers an empty
    // one, where the text does not change and no signal fires.
    connect(m_folderBox, &QLineEdit::textChanged, this, [this](const QString& folder) {
        setHint(m_folderBox, QStringLiteral("Current backup folder is: ") + folder, HintTo::TooltipOnly);
    });

    // The box is ticked only when the stored value is exactly 1.
    m_remindBox->setChecked(settings::read(settings::BackupReminder) == 1);
    m_folderBox->setText(settings::readFolder(settings::BackupFolder));
    setHint(m_folderBox, QStringLiteral("Current backup folder is: ") + m_folderBox->text(),
            HintTo::TooltipOnly);
    // A folder of blanks counts as none: "   " trims to empty and gets the select instructions.
    if (Trim(m_folderBox->text()).isEmpty()) {
        m_instructions->setText(
            QStringLiteral("Please select a drive and folder to store your backup file to.") + NL + NL +
            QStringLiteral("To do this click the 'Select' button and navigate to the drive and") + NL +
            QStringLiteral("folder where you wish to store your backup files then click 'OK'."));
    } else {
        m_instructions->setText(
            QStringLiteral(" Click 'OK' to back up your Torvak Family Tree records or click ") + NL +
            QStringLiteral("'Select' to change the backup drive or folder."));
    }
}

void BackupWindow::storeReminder() {
    // The backup's own success writes the choice again; a refusal here costs
    // no more than a reminder shown or left out at exit.
    static_cast<void>(settings::write(settings::BackupReminder, m_remindBox->isChecked() ? 1 : 0));
}

// The folder dialog starts at the trimmed current folder; a cancelled dialog or a blank choice
// leaves the box as it was.
void BackupWindow::chooseFolder() {
    FolderDialogRequest request;
    request.title = QStringLiteral("Select the folder where you wish to store your backup.");
    request.initialDir = Trim(m_folderBox->text());
    request.flags = cdl::BIFReturnOnlyFsDirs;
    const FolderDialogResult chosen = dialogService().folder(request);
    if (chosen.accepted && !Trim(chosen.folder).isEmpty()) m_folderBox->setText(chosen.folder);
}

// Goes through the overridden done, like every close of this window.
void BackupWindow::cancel() {
    done(Rejected);
}

void BackupWindow::backUp() {
    // A trimmed empty folder takes the else branch below; a non-empty one must pass IsValidPath
    // before anything is written.
    const QString folder = Trim(m_folderBox->text());
    if (!folder.isEmpty()) {
        QString checked = folder;
        if (!IsValidPath(checked)) {
            MsgBox(QStringLiteral("The path name you entered is invalid."), mb::OKOnly | mb::Critical,
                   QStringLiteral("Configure Backup Path"));
            // An invalid path leaves the window open with focus on the folder box, and no settings
            // are written.
            mainWindow().setBusy(false);
            m_folderBox->setFocus();
            return;
        }
        if (!FolderExists(checked)) {
            const int answer =
                MsgBox(QStringLiteral("The Folder: ") + NL + folder + NL + QStringLiteral("was not found. ") +
                           NL + QStringLiteral("  ") + NL + QStringLiteral("Do you want to create it?"),
                       mb::YesNo | mb::Question, QStringLiteral("Backup Path"));
            // A folder that cannot be made shows in the save dialog, which
            // then starts elsewhere.
            if (answer == mb::Yes) CreateFolderPath(checked);
        }
    } else {
        // With no folder, OK returns to the box; Cancel asks again, where Yes closes the window
        // and No goes on to the save dialog with an empty starting folder.
        const int answer =
            MsgBox(QStringLiteral("You need to enter a drive and folder to store the backup file into."),
                   mb::OKCancel | mb::Information, QStringLiteral("Configure Backup Path"));
        if (answer == mb::OK) {
            m_folderBox->setFocus();
            return;
        }
        if (MsgBox(QStringLiteral("Do you wish wish to cancel the backup?"), mb::YesNo | mb::Question,
                   QStringLiteral("Configure Backup")) == mb::Yes) {
            done(Rejected);
            return;
        }
    }

    FileDialogRequest request;
    request.placement = FileDialogOnScreen();
    request.title = QStringLiteral("Backup Family File As");
    request.filter = QStringLiteral("Torvak Family Tree Files (*.tvk)|*.tvk|");
    request.filterIndex = 1;
    request.defaultExt = QStringLiteral("tvk");
    request.flags = kSaveFlags;
    request.initialDir = folder;
    // The proposed name is the open family's file name, or a fixed one when the family has no file
    // yet.
    request.fileName = FileNameOf(m_family.filePath);
    if (Trim(request.fileName).isEmpty()) request.fileName = QStringLiteral("My Family Backup.tvk");
    // The window is hidden from here on, and every path below either shows it again or closes it
    // through done.
    hideForSaveDialog();
    const FileDialogResult chosen = dialogService().saveFile(request);
    // Cancel comes back to this window for another try.
    if (!chosen.accepted || Trim(chosen.fileName).isEmpty()) {
        showAgain();
        return;
    }

    QString target = chosen.fileName;
    // The typed extension differs from the filter's: Cancel on the question, or anything but Yes
    // on replacing an existing mended file, returns to the window; otherwise the mended path
    // becomes the target.
    if (chosen.extensionDiffers()) {
        const ExtensionFix fix = TvkExtensionFix(target);
        if (MsgBox(ExtensionQuestion(fix), mb::OKCancel | mb::Exclamation,
                   QStringLiteral("Backup Family File")) != mb::OK) {
            showAgain();
            return;
        }
        // The save dialog asked before overwriting the name typed, not the mended one.
        if (QFileInfo::exists(fix.newPath) &&
            MsgBox(fix.newPath + QStringLiteral(" already exists.") + NL +
                       QStringLiteral("Do you want to replace it?"),
                   mb::YesNo | mb::Exclamation, QStringLiteral("Backup Family File As")) != mb::Yes) {
            showAgain();
            return;
        }
        target = fix.newPath;
    }

    const SaveResult saved = SaveFamilyFile(m_family, target, RunPendingEvents);
    if (saved) {
        // The backup the user asked for is made and the message says only
        // that. What is remembered of it serves the exit's reminder and the
        // next backup's folder: a settings file that refuses it costs at
        // most a reminder too many.
        using namespace settings;
        // The && chain stops at the first refused write, so a refused reminder leaves the folder,
        // date and count as they were. The date is stored as eight digits, year, then month, then
        // day.
        static_cast<void>(write(BackupReminder, m_remindBox->isChecked() ? 1 : 0) &&
                          write(BackupFolder, folder) &&
                          write(LastBackupDate, sysclock::today().toString(QStringLiteral("yyyyMMdd"))) &&
                          write(LastBackupPersonCount, m_family.liveCount()));
        // accept calls the overridden done while the window is still hidden, so it closes before
        // the success message appears.
        accept();
        MsgBox(QStringLiteral("Your backup was successful.") + NL, mb::OKOnly | mb::Information,
               kBackupTitle);
        mainWindow().setUnchangedSinceBackup(true);
    } else {
        QString text = QStringLiteral("Your Torvak Family Tree records file backup failed.");
        // When the failure carries its own message, that is shown first and then the short line;
        // otherwise the short line alone gains the target path and the reason.
        const SaveFailure& failure = saved.failure();
        // A missing folder or a full disk has its own message first; any
        // other failure (no permission, a read-only disk) is named here.
        if (failure.text.isEmpty())
            text += NL + NL + QStringLiteral("Torvak Family Tree could not write the file: ") + NL + target +
                    NL + NL + QStringLiteral("(") + failure.reason + QStringLiteral(")");
        // The window is still hidden here, so done takes its hidden path.
        done(Rejected);
        if (!failure.text.isEmpty()) MsgBox(failure.text, failure.style, failure.title);
        MsgBox(text, mb::OKOnly | mb::Critical, kBackupTitle);
    }
    // Reached after success or failure, but not after the early returns that leave the window
    // open.
    mainWindow().setState(MainWindowState::Normal);
}

void BackupWindow::hideForSaveDialog() {
    // Hiding a dialog the usual way would end its modal run.
    QWidget::setVisible(false);
    m_hiddenForSaveDialog = true;
}

void BackupWindow::showAgain() {
    // Does nothing unless the window was hidden for the save dialog.
    if (!m_hiddenForSaveDialog) return;
    m_hiddenForSaveDialog = false;
    QWidget::setVisible(true);
}

void BackupWindow::done(int result) {
    if (!m_hiddenForSaveDialog) {
        DialogBase::done(result);
        return;
    }
    // The modal run ends only when a shown dialog closes: count it as shown
    // again, without putting it on the screen, and close it.
    m_hiddenForSaveDialog = false;
    setAttribute(Qt::WA_DontShowOnScreen, true);
    QWidget::setVisible(true);
    DialogBase::done(result);
    // Cleared after closing, so a later show of the same widget appears on screen again.
    setAttribute(Qt::WA_DontShowOnScreen, false);
}
