#include "windowhelpers/weblinks.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QEventLoop>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>

#include "database/settingsfile.h"
#include "database/vars.h"
#include "platform/core/messagebox.h"
#include "platform/core/text.h"

namespace {

std::function<bool(const QUrl&)>& opener() {
    static std::function<bool(const QUrl&)> f;
    return f;
}

// How long the desktop's opener may take to say that it found no program.
// An opener still running then has started one that keeps it waiting (a
// browser run in the foreground), which is success.
constexpr int kOpenerVerdictMs = 3000;

// Runs the desktop's opener and waits for its verdict: a started opener that
// finds no browser or viewer says so only by its exit status. The window
// keeps painting meanwhile, but takes no input, so that nothing is started
// twice.
bool startDesktopOpener(const QUrl& url) {
    const QString program = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (program.isEmpty()) return QDesktopServices::openUrl(url);
    // Parented to the application so that an opener still running after the
    // wait is left to finish on its own.
    auto* process = new QProcess(QCoreApplication::instance());
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    QObject::connect(process, &QProcess::finished, process, &QObject::deleteLater);
    QEventLoop wait;
    bool verdict = true;
    bool decided = false;
    const auto decide = [&](bool opened) {
        if (decided) return;
        decided = true;
        verdict = opened;
        wait.quit();
    };
    QObject::connect(process, &QProcess::finished, &wait, [&](int code, QProcess::ExitStatus status) {
        decide(status == QProcess::NormalExit && code == 0);
    });
    QObject::connect(process, &QProcess::errorOccurred, &wait, [&](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart) {
            process->deleteLater();
            decide(false);
        }
    });
    QTimer::singleShot(kOpenerVerdictMs, &wait, [&] { decide(true); });
    process->start(program, {url.isLocalFile() ? url.toLocalFile() : url.toString(QUrl::FullyEncoded)});
    if (!decided) wait.exec(QEventLoop::ExcludeUserInputEvents);
    return verdict;
}

// Whether a program could be started for the address: none installed, none
// known for its kind, or one that failed at once all count as not started.
LinkOpened openUrl(const QUrl& url) {
    const bool started = opener() ? opener()(url) : startDesktopOpener(url);
    return started ? LinkOpened::Opened : LinkOpened::NotStarted;
}

}  // namespace

LinkOpened OpenWebAddress(const QString& address) {
    const QUrl url(Trim(address), QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty()) return LinkOpened::Refused;
    const QString scheme = url.scheme().toLower();
    if (scheme != QStringLiteral("http") && scheme != QStringLiteral("https")) return LinkOpened::Refused;
    return openUrl(url);
}

LinkOpened OpenLocalFile(const QString& path) {
    if (path.isEmpty()) return LinkOpened::Refused;
    return openUrl(QUrl::fromLocalFile(path));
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
