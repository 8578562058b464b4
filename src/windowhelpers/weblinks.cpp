#include "windowhelpers/weblinks.h"

#include <QDesktopServices>

#include "database/tvkini.h"
#include "platform/core/text.h"

namespace {

std::function<bool(const QUrl&)>& opener() {
    static std::function<bool(const QUrl&)> f;
    return f;
}

bool openUrl(const QUrl& url) {
    if (opener()) return opener()(url);
    return QDesktopServices::openUrl(url);
}

}  // namespace

bool OpenWebAddress(const QString& address) {
    const QUrl url(Trim(address), QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty()) return false;
    const QString scheme = url.scheme().toLower();
    if (scheme != QStringLiteral("http") && scheme != QStringLiteral("https")) return false;
    return openUrl(url);
}

bool OpenLocalFile(const QString& path) {
    if (path.isEmpty()) return false;
    return openUrl(QUrl::fromLocalFile(path));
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
