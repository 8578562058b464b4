#include "windowhelpers/weblinks.h"

#include <QDesktopServices>

#include "database/tvkini.h"
#include "database/vars.h"
#include "platform/core/messagebox.h"
#include "platform/core/text.h"

namespace {

std::function<bool(const QUrl&)>& opener() {
    static std::function<bool(const QUrl&)> f;
    return f;
}

// The desktop tells only whether it could start a program for the address
// (none is installed, or none is known for its kind).
LinkOpened openUrl(const QUrl& url) {
    const bool started = opener() ? opener()(url) : QDesktopServices::openUrl(url);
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
