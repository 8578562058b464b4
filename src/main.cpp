#include <QApplication>

#include "database/start.h"
#include "database/vars.h"
#include "platform/gui/qtdialogservice.h"
#include "platform/gui/qthelpservice.h"
#include "platform/gui/qtmessageservice.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("torvak"));

    // Message boxes, common dialogs and help on screen.
    QtMessageService messages;
    setMessageService(&messages);
    QtDialogService dialogs;
    setDialogService(&dialogs);
    QtHelpService help([] { return AppPath; });
    setHelpService(&help);

    if (!Main(QApplication::arguments())) return 1;
    return QApplication::exec();
}
