#include "startup/splashwindow.h"

#include <cerrno>

#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QTimer>

#include "database/familyfileio.h"
#include "database/files.h"
#include "database/hooks.h"
#include "database/messages.h"
#include "database/names.h"
#include "database/password.h"
#include "database/recordhelpers.h"
#include "database/runfolder.h"
#include "database/settingsfile.h"
#include "database/vars.h"
#include "platform/core/clock.h"
#include "platform/core/filewriter.h"
#include "platform/core/messagebox.h"
#include "platform/core/text.h"
#include "platform/gui/twips.h"
#include "startup/leftrunfolders.h"
#include "startup/passwordquestion.h"
#include "startup/startup.h"
#include "startup/version.h"
#include "windowhelpers/familyfilemessage.h"
#include "windowhelpers/notices.h"

namespace {

MainWindowEntry& entry() {
    static MainWindowEntry e;
    return e;
}

const QString kSplashTitle = QStringLiteral("Torvak Family Tree");

// Client area 7410 x 5355 twips; the status strip is its bottom 660 twips.
constexpr double kWidth = 7410;
constexpr double kHeight = 5355;
constexpr double kStatusStrip = 660;

QStringList& commandLine() {
    static QStringList args;
    return args;
}

QPointer<SplashWindow>& current() {
    static QPointer<SplashWindow> splash;
    return splash;
}

constexpr QFile::Permissions kPrivate = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
// The names a start tries for its working folder, "hhmmss" and "hhmmss-2"
// on: far more runs than start within one second.
constexpr int kRunFolderNames = 1000;
// The folders a start makes whose lock it could not take before it gives up.
constexpr int kRunFoldersMade = 3;

QString settingsFolder() {
    return AppDataPath + files::SettingsFolder;
}

QString openingCaption(const QString& file) {
    return QStringLiteral("Opening File  '") + FileNameOf(file) + QStringLiteral("'.   Please wait...");
}

}  // namespace

QString MakeRunFolder(const QString& folder, const QTime& now, QString* why) {
    const QString stem = folder + Trim(now.toString(QStringLiteral("HHmmss")));
    QString reason;
    // mkdir fails on an existing name, so a folder another run made at the
    // same second is never taken over: that name costs nothing and the next
    // is tried. The folder is the run's once its lock is held: a start
    // looking for left folders at that moment may take the new, empty
    // folder for a left one and remove it, and then the next name is tried;
    // a few folders made in a row whose lock will not hold mean that none
    // will (a full disk), and each goes again.
    int made = 0;
    for (int n = 1; n < kRunFolderNames && made < kRunFoldersMade; ++n) {
        const QString name = n == 1 ? stem : stem + u'-' + QString::number(n);
        const QByteArray path = QFile::encodeName(name);
        if (::mkdir(path.constData(), 0700) != 0) {
            if (errno == EEXIST) continue;
            // The settings folder takes no new folder.
            reason = filewriter::systemReason(errno);
            break;
        }
        ++made;
        static_cast<void>(::chmod(path.constData(), 0700));
        if (runfolder::Hold(name + u'/')) return name + u'/';
        reason = runfolder::WhyNoLockIn(name + u'/');
        ::rmdir(path.constData());
    }
    if (why) *why = reason;
    return {};
}

QString LongPathName(const QString& path) {
    if (path.isEmpty()) return {};
    const QFileInfo info(path);
    if (!info.exists()) return {};
    return QDir::cleanPath(info.absoluteFilePath());
}

void setCommandLine(const QStringList& arguments) {
    commandLine() = arguments;
}

SplashWindow::SplashWindow(OpenFamily& family) : m_family(family) {
    setObjectName(QStringLiteral("frmSplash"));
    setWindowTitle(kSplashTitle);
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(twips::toPixels(kWidth), twips::toPixels(kHeight));

    m_versionLabel = new QLabel(this);
    m_versionLabel->setObjectName(QStringLiteral("Label10"));
    twips::setGeometry(m_versionLabel, 360, 2850, kWidth - 720, 360);
    m_versionLabel->setAlignment(Qt::AlignCenter);
    QFont versionFont = m_versionLabel->font();
    versionFont.setPointSizeF(11);
    versionFont.setBold(true);
    m_versionLabel->setFont(versionFont);

    m_buildLabel = new QLabel(this);
    m_buildLabel->setObjectName(QStringLiteral("lblBuild"));
    twips::setGeometry(m_buildLabel, 360, 3270, kWidth - 720, 300);
    m_buildLabel->setAlignment(Qt::AlignCenter);

    m_statusLabel = new QLabel(QStringLiteral("Opening file... Please wait"), this);
    m_statusLabel->setObjectName(QStringLiteral("Label3"));
    twips::setGeometry(m_statusLabel, 120, 4920, kWidth - 240, kStatusStrip - 120);
    m_statusLabel->setAlignment(Qt::AlignCenter);
    m_statusLabel->hide();

    m_openFileTimer = new QTimer(this);
    m_openFileTimer->setObjectName(QStringLiteral("Timer1"));
    m_openFileTimer->setInterval(1000);
    m_openFileTimer->setSingleShot(true);
    connect(m_openFileTimer, &QTimer::timeout, this, &SplashWindow::openFileAndHandOver);
    m_handOverTimer = new QTimer(this);
    m_handOverTimer->setObjectName(QStringLiteral("Timer2"));
    m_handOverTimer->setSingleShot(true);
    connect(m_handOverTimer, &QTimer::timeout, this, &SplashWindow::handOver);

    current() = this;
}

void SplashWindow::paintEvent(QPaintEvent*) {
    QPainter p(this);
    QLinearGradient sky(0, 0, 0, height());
    sky.setColorAt(0, QColor(0xF4, 0xEE, 0xDC));
    sky.setColorAt(1, QColor(0xD8, 0xE6, 0xC8));
    p.fillRect(rect(), sky);
    QFont title = font();
    title.setPointSizeF(24);
    title.setBold(true);
    p.setFont(title);
    p.setPen(QColor(0x3A, 0x5A, 0x2A));
    p.drawText(twips::toPixels(QRectF(0, 900, kWidth, 1200)), Qt::AlignCenter, kSplashTitle);
    // The frame: across the bottom, down the left and right edges.
    p.setPen(Qt::black);
    p.drawLine(0, height() - 1, width(), height() - 1);
    p.drawLine(0, 0, 0, height());
    p.drawLine(width() - 1, 0, width() - 1, height());
}

void SplashWindow::settingsHousekeeping() {
    AppDataPath = GetAppDataFolder() + u'/';
    QDir().mkpath(settingsFolder());
    QFile::setPermissions(settingsFolder(), kPrivate);
    // A write of the settings file that a killed run left half done.
    filewriter::removeLeftovers(settingsFolder());

    if (m_family.folder.isEmpty()) {
        RunFolder = MakeRunFolder(settingsFolder(), sysclock::now().time(), &m_runFolderProblem);
        m_family.folder = RunFolder;
    }

    const QString settingsFile = SettingsFilePath();
    if (!QFileInfo::exists(settingsFile)) {
        sayIfNotSaved(MakeSettingsFileFromTemplate());
        if (PasswordIsSet()) {
            MsgBox(QStringLiteral("For security reasons your password needs to be  ") + NL +
                       QStringLiteral("renewed. ") + NL +
                       QStringLiteral("If you wish to continue using a password please ") + NL +
                       QStringLiteral("click on the Torvak Family Tree menu  ") + NL +
                       QStringLiteral("bar 'Options' and enter a new password."),
                   mb::OKOnly | mb::Information, QStringLiteral("Password Update"));
            // Still set, the password is asked for next, and the user must
            // know why it was not renewed.
            if (const FileResult stored = StorePassword(NoPasswordMarker); !stored)
                TellSettingsNotSaved(QStringLiteral("Password Update"), stored.failure());
        }
    }
    // A settings file the program cannot read (a pipe, a device, a folder, a
    // file far too large, one it may not read) is said once, here; the run
    // goes on with the usual settings and never writes over it.
    const QString problem = SettingsFileProblem();
    if (!problem.isEmpty()) MsgBox(SettingsUnreadableMessage(problem));
    // The template stays in the program folder: it is shared by every user
    // of an installed program and is read only while a user has no settings.
    // There is no settings folder of older versions at a drive root to take
    // settings over from on this system.
}

void SplashWindow::sayIfNotSaved(const FileResult& written) {
    // Once a start, and not for a file the start already said it cannot
    // read, nor when the start ends for want of a working folder: the user
    // learns that the settings file does not take what the program keeps in
    // it (a full disk, a file at its size limit), which a setting changed
    // later in the run would meet too.
    if (written || m_toldSettingsNotSaved || !SettingsFileProblem().isEmpty() || m_family.folder.isEmpty())
        return;
    m_toldSettingsNotSaved = true;
    mainWindow().setBusy(false);
    TellSettingsNotSaved(kSplashTitle, written.failure());
}

void SplashWindow::fieldNames() {
    // A caption the settings lack gets its usual name, kept for the options
    // window; the run uses it even when the settings file does not take it.
    const auto caption = [this](const settings::TextSetting& setting, const QString& fallback) {
        const QString stored = settings::read(setting);
        if (!stored.isEmpty()) return stored;
        sayIfNotSaved(settings::write(setting, fallback));
        return fallback;
    };
    const QString baptised = caption(settings::BaptisedCaption, QStringLiteral("Baptised"));
    const QString givenNames = caption(settings::GivenNamesCaption, QStringLiteral("Given Names"));
    const QString familyName = caption(settings::FamilyNameCaption, QStringLiteral("Family Name"));
    Msg[msg::BaptisedField] = baptised;
    Msg[msg::BaptisedOn] = baptised + QStringLiteral(" on ");
    Msg[msg::GivenNamesField] = givenNames;
    Msg[msg::FamilyNameField] = familyName;
    Msg[msg::EnterFamilyNameToList] =
        QStringLiteral("Enter ") + Msg[msg::FamilyNameField] + QStringLiteral(" to List: ");
}

bool SplashWindow::prepareRun() {
    m_buildLabel->setText(QStringLiteral("Build ") + BuildVersionText());
    settingsHousekeeping();
    // Without a working folder of its own the run would unpack, change and
    // at exit delete record files in whatever folder it was started from.
    if (m_family.folder.isEmpty()) {
        mainWindow().setBusy(false);
        QString text = QStringLiteral("Torvak Family Tree could not make its working folder in ") + NL +
                       settingsFolder();
        if (!m_runFolderProblem.isEmpty()) text += NL + NL + m_runFolderProblem + u'.';
        MsgBox(text, mb::OKOnly | mb::Critical, kSplashTitle);
        return false;
    }

    switch (StoredPasswordState()) {
        case StoredPassword::Set: {
            PasswordQuestion prompt(CheckPassword, this);
            if (prompt.exec() != QDialog::Accepted) return false;
            break;
        }
        case StoredPassword::Missing:
            // Housekeeping: a start without a stored password setting asks
            // for none, and the next start tries to store the marker again.
            sayIfNotSaved(StorePassword(NoPasswordMarker));
            break;
        case StoredPassword::Off:
            break;
    }

    m_versionLabel->setText(QStringLiteral("Torvak Family Tree Version: ") + ReleaseText);
    fieldNames();
    UCaseFamname = settings::read(settings::UpperCaseFamilyNames) == 1;
    // Only once the password is answered: the left families are the user's.
    m_openedLeftFamily = OfferLeftRunFolders(m_family, settingsFolder());
    return true;
}

void SplashWindow::openStartupFamily() {
    mainWindow().setBusy(false);
    if (m_openedLeftFamily) {
        // The family the user took back is the one this run works on. The
        // main window's preparation switches the prompts on for the empty
        // family a start begins with; the family taken back keeps its own.
        const qint16 prompts = m_family.config.EnblPrompts;
        entry().load();
        if (m_family.config.EnblPrompts != prompts) {
            m_family.config.EnblPrompts = prompts;
            // As the preparation's own write: the next write stores it again.
            static_cast<void>(WriteConfig(m_family));
        }
        ShowRecoveredFamily(m_family);
        m_handOverTimer->setInterval(1);
        m_handOverTimer->start();
        return;
    }
    const QString command = Trim(commandLine().join(u' '));
    if (!command.isEmpty()) {
        QString path = command;
        path.remove(u'"');
        m_fileToOpen = LongPathName(path);
        if (m_fileToOpen.isEmpty()) {
            mainWindow().setBusy(false);
            MsgBox(QStringLiteral("Could not open file ") + path, mb::OKOnly, kSplashTitle);
        } else {
            m_statusLabel->setText(openingCaption(m_fileToOpen));
            m_statusLabel->show();
        }
        m_openFileTimer->start();
        mainWindow().setBusy(false);
        return;
    }

    if (settings::read(settings::AutoStart) != 2) {
        m_handOverTimer->setInterval(1);
        m_handOverTimer->start();
        mainWindow().setBusy(false);
        return;
    }

    const QString currentFile = settings::read(settings::CurrentFile);
    m_lastFilePath = settings::read(settings::FileLoadPath) + currentFile;

    if (!currentFile.isEmpty() && !FileExists(m_lastFilePath)) {
        mainWindow().setBusy(false);
        m_statusLabel->clear();
        MsgBox(QStringLiteral("Cannot find the previously saved Torvak Family Tree file:") + NL + currentFile,
               mb::OKOnly, QStringLiteral("Open Torvak Family Tree File"));
        // Should the file not forget the name, the next start says the same
        // again, which is no worse than this start.
        static_cast<void>(settings::write(settings::CurrentFile, QString()));
        m_family.filePath = PathOf(m_lastFilePath);
        entry().show();
        closeSplash();
        return;
    }

    if (!Trim(currentFile).isEmpty() && !Trim(m_lastFilePath).isEmpty() &&
        m_lastFilePath != QStringLiteral("Error")) {
        m_family.filePath = m_lastFilePath;
        m_fileToOpen = LongPathName(m_lastFilePath);
        m_statusLabel->setText(openingCaption(m_fileToOpen));
        m_statusLabel->show();
        mainWindow().processEvents();
        // The main window exists, still empty, before the family arrives.
        entry().load();
        ShowFamilyFileOutcome(OpenSavedFamily(m_family, m_lastFilePath, AskNextDisk, RunPendingEvents));
        m_handOverTimer->setInterval(2000);
        m_handOverTimer->start();
    } else {
        m_family.filePath = PathOf(m_lastFilePath);
        m_handOverTimer->setInterval(2000);
        m_handOverTimer->start();
        setFixedHeight(height() - twips::toPixels(kStatusStrip));
    }
    mainWindow().setBusy(false);
}

void SplashWindow::openFileAndHandOver() {
    m_openFileTimer->stop();
    entry().load();
    ShowFamilyFileOutcome(OpenSavedFamily(m_family, m_fileToOpen, AskNextDisk, RunPendingEvents));
    entry().show();
    closeSplash();
    mainWindow().setBusy(false);
    entry().showPopupFrame();
}

void SplashWindow::handOver() {
    m_handOverTimer->stop();
    entry().load();
    mainWindow().setBusy(false);
    entry().show();
    mainWindow().processEvents();
    closeSplash();
    entry().showPopupFrame();
}

void SplashWindow::closeSplash() {
    m_openFileTimer->stop();
    m_handOverTimer->stop();
    close();
}

SplashWindow* splashWindow() {
    return current().data();
}

void setMainWindowEntry(MainWindowEntry e) {
    entry() = std::move(e);
}

const MainWindowEntry& mainWindowEntry() {
    return entry();
}

bool showSplash(OpenFamily& family) {
    auto* splash = new SplashWindow(family);
    if (!splash->prepareRun()) {
        delete splash;
        return false;
    }
    if (const QScreen* screen = splash->screen()) {
        const QRect area = screen->geometry();
        splash->move(area.x() + (area.width() - splash->width()) / 2,
                     area.y() + (area.height() - splash->height()) / 2);
    }
    splash->show();
    splash->openStartupFamily();
    return true;
}

void setSplashStatus(const QString& text) {
    if (SplashWindow* s = splashWindow()) {
        s->statusLabel()->setText(text);
        s->statusLabel()->show();
    }
}
