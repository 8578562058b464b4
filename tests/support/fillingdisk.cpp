#include "support/fillingdisk.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <string>

#include <dlfcn.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>

namespace {

// The folder of the filling disk, ending in "/", and the bytes it still has
// room for. Set only while no write to it can run (a test's own thread sets
// them between its steps); other threads' writes (the test's output) see the
// disk idle.
std::atomic<bool> g_filling{false};
std::string g_folder;
qint64 g_room = 0;

bool onTheFillingDisk(int handle) {
    char path[4096];
    const std::string link = "/proc/self/fd/" + std::to_string(handle);
    const ssize_t n = ::readlink(link.c_str(), path, sizeof path);
    return n > 0 && size_t(n) < sizeof path && size_t(n) > g_folder.size() &&
           std::strncmp(path, g_folder.c_str(), g_folder.size()) == 0;
}

}  // namespace

// The system's write, as every layer above (the file class and its buffer
// included) reaches it.
extern "C" ssize_t write(int handle, const void* data, size_t size) {
    using SystemWrite = ssize_t (*)(int, const void*, size_t);
    static const auto next = reinterpret_cast<SystemWrite>(dlsym(RTLD_NEXT, "write"));
    if (handle < 0 || !g_filling.load() || !onTheFillingDisk(handle)) return next(handle, data, size);
    if (g_room <= 0) {
        errno = ENOSPC;
        return -1;
    }
    const auto fits = size_t(std::min<qint64>(qint64(size), g_room));
    const ssize_t written = next(handle, data, fits);
    if (written > 0) g_room -= written;
    return written;
}

namespace testfiles {

FillingDisk::FillingDisk(const QString& folder, qint64 room) {
    g_folder = QFile::encodeName(QFileInfo(folder).canonicalFilePath()).toStdString() + "/";
    g_room = room;
    g_filling.store(true);
}

FillingDisk::~FillingDisk() {
    g_filling.store(false);
}

}  // namespace testfiles
