#include "windowhelpers/weblinks.h"

#include <memory>

#include <QCoreApplication>
#include <QDesktopServices>
#include <QProcess>
#include <QStandardPaths>

#include "database/settingsfile.h"
#include "database/vars.h"
#include "platform/core/messagebox.h"
#include "platform/core/text.h"

namespace {

std::function<bool(const QUrl&)>& opener() {
    static std::function<bool(const QUrl&)> f;
    return f;
}

// Starts the desktop's opener and leaves it to run: a started opener that
// finds no browser or viewer says so only by its exit status, which may
// come late (it tries one program after another), so nothing waits for it
// and nothing guesses from how long it takes.
bool startDesktopOpener(const QUrl& url, const std::function<void()>& whenNotStarted) {
    const QString program = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (program.isEmpty()) return QDesktopServices::openUrl(url);
    // Parented to the application, so that it outlives the window that
    // asked for the page.
    auto* process = new QProcess(QCoreApplication::instance());
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    // Told once, after the opener's signal has been handled: the message
    // that follows runs an event loop of its own.
    const auto notStarted = [process, whenNotStarted, told = std::make_shared<bool>(false)] {
        if (*told) return;
        *told = true;
        process->deleteLater();
        if (whenNotStarted)
            QMetaObject::invokeMethod(QCoreApplication::instance(), whenNotStarted, Qt::QueuedConnection);
    };
    QObject::connect(process, &QProcess::finished, process,
                     [process, notStarted](int code, QProcess::ExitStatus status) {
                         if (status == QProcess::NormalExit && code == 0)
                             process->deleteLater();
                         else
                             notStarted();
                     });
    QObject::connect(process, &QProcess::errorOccurred, process, [notStarted](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart) notStarted();
    });
    process->start(program, {url.isLocalFile() ? url.toLocalFile() : url.toString(QUrl::FullyEncoded)});
    return true;
}

// Whether a program could be started for the address: none installed, none
// known for its kind, or one that failed count as not started.
LinkOpened openUrl(const QUrl& url, const std::function<void()>& whenNotStarted) {
    if (opener()) {
        if (opener()(url)) return LinkOpened::Opened;
    } else if (startDesktopOpener(url, whenNotStarted)) {
        return LinkOpened::Opened;
    }
    if (whenNotStarted) whenNotStarted();
    return LinkOpened::NotStarted;
}

}  // namespace

LinkOpened OpenWebAddress(const QString& address, std::function<void()> whenNotStarted) {
    const QUrl url(Trim(address), QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty()) return LinkOpened::Refused;
    const QString scheme = url.scheme().toLower();
    if (scheme != QStringLiteral("http") && scheme != QStringLiteral("https")) return LinkOpened::Refused;
    return openUrl(url, whenNotStarted);
}

LinkOpened OpenLocalFile(const QString& path, std::function<void()> whenNotStarted) {
    if (path.isEmpty()) return LinkOpened::Refused;
    return openUrl(QUrl::fromLocalFile(path), whenNotStarted);
}

void SayNoBrowserForPage(const QString& address, const QString& title) {
    MsgBox(QStringLiteral("No web browser could be started to show the page") + NL + Trim(address) + NL + NL +
               QStringLiteral("Open it with your web browser when you can."),
           mb::OKOnly | mb::Exclamation, title);
}

void SayNoBrowserForFolder(const QString& folder, const QString& startPage, const QString& title) {
    MsgBox(QStringLiteral("No web browser could be started to show the pages.") + NL + NL +
               QStringLiteral("They are in the folder") + NL + folder + NL + NL + QStringLiteral("Open ") +
               startPage + QStringLiteral(" there with your web browser."),
           mb::OKOnly | mb::Exclamation, title);
}

QString UpgradePageAddress() {
    const QString base = Trim(settings::read(settings::UpgradePage));
    if (base.isEmpty()) return {};
    return base + QStringLiteral("16306.htm");
}

QString ContactPageAddress() {
    return Trim(settings::read(settings::ContactPage));
}

QString HomePageAddress() {
    return Trim(settings::read(settings::HomePage));
}

void setUrlOpener(std::function<bool(const QUrl&)> f) {
    opener() = std::move(f);
}
