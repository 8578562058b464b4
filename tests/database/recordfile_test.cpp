// The record writer on a disk that fills in the middle of a record: the
// system takes part of the bytes, then refuses the rest with "No space left
// on device", and that reason is what the writer reports.

#include "database/recordfile.h"

#include <algorithm>
#include <cerrno>

#include <dlfcn.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "database/filewriter.h"
#include "database/records.h"

namespace recordfiletest {
namespace {

// The descriptor on the filling disk (-1: none) and the bytes it still has
// room for.
int g_fillingHandle = -1;
qint64 g_room = 0;

}  // namespace
}  // namespace recordfiletest

// The system's write, as every layer above (the file class and its buffer
// included) reaches it: on the filling disk a write puts down what fits and
// says so by its count alone, and the next one fails as a full disk does.
extern "C" ssize_t write(int handle, const void* data, size_t size) {
    using SystemWrite = ssize_t (*)(int, const void*, size_t);
    static const auto next = reinterpret_cast<SystemWrite>(dlsym(RTLD_NEXT, "write"));
    using namespace recordfiletest;
    if (handle < 0 || handle != g_fillingHandle) return next(handle, data, size);
    if (g_room <= 0) {
        errno = ENOSPC;
        return -1;
    }
    const auto fits = size_t(std::min<qint64>(qint64(size), g_room));
    g_room -= qint64(fits);
    return next(handle, data, fits);
}

namespace recordfiletest {
namespace {

class FillingDisk {
public:
    FillingDisk(const QFile& file, qint64 room) {
        g_fillingHandle = file.handle();
        g_room = room;
    }
    ~FillingDisk() { g_fillingHandle = -1; }
    FillingDisk(const FillingDisk&) = delete;
    FillingDisk& operator=(const FillingDisk&) = delete;
};

TEST(RecordFile, ARecordCutShortByAFullDiskGivesTheSystemsReason) {
    QTemporaryDir dir;
    for (const qint64 room : {qint64(0), qint64(40)}) {
        SCOPED_TRACE(room);
        QFile file(dir.filePath(QStringLiteral("torvak.Per")));
        ASSERT_TRUE(recordfile::openForWriting(file));
        WriteResult written;
        {
            FillingDisk disk(file, room);
            written = recordfile::write(file, 2, QByteArray(PersonRecord::kSize, 'x'));
            file.close();
        }
        ASSERT_FALSE(written);
        EXPECT_EQ(written.failure().step, writestep::Write);
        EXPECT_EQ(written.failure().path, file.fileName());
        EXPECT_EQ(written.failure().reason, filewriter::systemReason(ENOSPC));
    }
}

}  // namespace
}  // namespace recordfiletest
