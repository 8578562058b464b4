/*
 * Records the context, then opens the help file, when it exists, in the desktop's viewer.
 */
#include "platform/gui/qthelpservice.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

void QtHelpService::showHelp(int context) {
    RecordingHelpService::showHelp(context);
    const QString path = m_helpFile ? m_helpFile() : QString();
    if (path.isEmpty()) return;
    if (!QFileInfo(path).isFile()) return;
    QUrl url = QUrl::fromLocalFile(path);
    // A context of 0 or less opens the file at its start, with no fragment.
    if (context > 0) url.setFragment(QString::number(context));
    QDesktopServices::openUrl(url);
}
