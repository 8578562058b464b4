#include <QApplication>

#include "database/start.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("torvak"));
    if (!Main(QApplication::arguments())) return 1;
    return QApplication::exec();
}
