#include "platform/gui/qthelpservice.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

void QtHelpService::showHelp(int context) {
    RecordingHelpService::showHelp(context);
    const QString path = helpFilePath(m_appPath ? m_appPath() : QString());
    if (!QFileInfo(path).isFile()) return;
    QUrl url = QUrl::fromLocalFile(path);
    if (context > 0) url.setFragment(QString::number(context));
    QDesktopServices::openUrl(url);
}
