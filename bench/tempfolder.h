#pragma once
// The private temporary folder a benchmark writes in. A folder that could
// not be made has no path, and a benchmark that went on would write at the
// root of the file system: the program stops instead.

#include <QTemporaryDir>
#include <QtGlobal>

namespace benchfolder {

// dir's path, once dir was made.
inline QString madePath(const QTemporaryDir& dir) {
    if (!dir.isValid())
        qFatal("The benchmark's temporary folder could not be made: %s", qPrintable(dir.errorString()));
    return dir.path();
}

}  // namespace benchfolder
