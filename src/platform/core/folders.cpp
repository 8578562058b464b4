#include "platform/core/folders.h"

#include <QDir>
#include <QStandardPaths>

namespace folders {
namespace {

// QStandardPaths gives "" only on a broken setup; falling back to home keeps
// every path built from the answer absolute.
QString located(QStandardPaths::StandardLocation where) {
    QString path = QStandardPaths::writableLocation(where);
    if (path.isEmpty()) path = QDir::homePath();
    path = QDir::cleanPath(QDir::fromNativeSeparators(path));
    while (path.size() > 1 && path.endsWith(u'/')) path.chop(1);
    return path;
}

}  // namespace

QString appData() {
    return located(QStandardPaths::GenericDataLocation);
}
QString documents() {
    return located(QStandardPaths::DocumentsLocation);
}
QString windowsFolder() {
    return located(QStandardPaths::GenericConfigLocation);
}

}  // namespace folders
