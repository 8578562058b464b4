#include "database/filewriter.h"

#include <algorithm>
#include <cerrno>

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace {

// A file on a disk with room for only so many bytes more: a write that does
// not fit puts down what fits and says so by its count alone, as write(2)
// does, and the next one fails with "No space left on device".
class FillingFile : public QFile {
public:
    FillingFile(const QString& path, qint64 room) : QFile(path), m_room(room) {}

protected:
    qint64 writeData(const char* data, qint64 length) override {
        if (m_room <= 0) {
            errno = ENOSPC;
            return -1;
        }
        const qint64 fits = std::min(length, m_room);
        m_room -= fits;
        return QFile::writeData(data, fits);
    }

private:
    qint64 m_room;
};

TEST(FileWriter, AWriteCutShortByAFullDiskIsAFullDiskWithTheSystemsReason) {
    QTemporaryDir dir;
    FillingFile file(dir.filePath(QStringLiteral("torvak.Per")), 10);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
    EXPECT_EQ(filewriter::write(file, QByteArray(40, 'x')), filewriter::Result::DiskFull);
    EXPECT_EQ(filewriter::reason(), filewriter::systemReason(ENOSPC));
}

}  // namespace
