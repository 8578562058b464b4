#include "platform/core/filereader.h"

#include <cerrno>
#include <functional>
#include <optional>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/core/filewriter.h"
#include "support/failingwriter.h"
#include "support/files.h"

namespace filereader_test {
namespace {

// What is at the path the reader is given, made in a fresh folder.
struct Place {
    const char* what;
    std::function<bool(const QString& path)> make;
    filereader::Missing missing;
    qint64 maxBytes;
    // The bytes read, or nothing for a failure with this reason.
    std::optional<QByteArray> bytes;
    QString reason;
};

const QByteArray kBytes = QByteArrayLiteral("0123456789");

bool plainFile(const QString& path) {
    return testfiles::writeBytes(path, kBytes);
}

const Place kPlaces[] = {
    {"a plain file", plainFile, filereader::Missing::Fails, -1, kBytes, {}},
    {"a plain file, at most 4 bytes", plainFile, filereader::Missing::Fails, 4, kBytes.left(4), {}},
    {"a plain file, a limit past its end", plainFile, filereader::Missing::Fails, 1 << 30, kBytes, {}},
    {"an empty file",
     [](const QString& path) { return testfiles::writeBytes(path, {}); },
     filereader::Missing::Fails,
     -1,
     QByteArray(),
     {}},
    {"nothing, which must be there", [](const QString&) { return true; }, filereader::Missing::Fails, -1,
     std::nullopt, filewriter::systemReason(ENOENT)},
    {"nothing, which reads as empty",
     [](const QString&) { return true; },
     filereader::Missing::ReadsEmpty,
     -1,
     QByteArray(),
     {}},
    {"a folder", [](const QString& path) { return QDir().mkdir(path); }, filereader::Missing::ReadsEmpty, -1,
     std::nullopt, filewriter::systemReason(EISDIR)},
    {"a pipe", [](const QString& path) { return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0; },
     filereader::Missing::Fails, -1, std::nullopt, filereader::notAPlainFileReason()},
    {"a link to nothing", [](const QString& path) { return QFile::link(path + ".gone", path); },
     filereader::Missing::Fails, -1, std::nullopt, filewriter::systemReason(ENOENT)},
};

// Whatever stands where a whole file is read, the reader gives its bytes or
// fails with the file and the system's reason, leaving nothing half read;
// a pipe never holds it up.
TEST(FileReader, ReadsAPlainFileAndFailsOnAnythingElseWithTheReason) {
    for (const Place& place : kPlaces) {
        SCOPED_TRACE(place.what);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("file.bin"));
        ASSERT_TRUE(place.make(path));
        QByteArray out = QByteArrayLiteral("left over");
        const FileResult read = filereader::readWhole(path, out, place.maxBytes, place.missing);
        EXPECT_EQ(read.ok(), place.bytes.has_value());
        if (place.bytes) {
            EXPECT_EQ(out, *place.bytes);
            continue;
        }
        EXPECT_TRUE(out.isEmpty());
        EXPECT_EQ(read.failure().step, writestep::Read);
        EXPECT_EQ(read.failure().path, path);
        EXPECT_EQ(read.failure().reason, place.reason);
    }
}

// The read goes through the installed disk access: a disk that fails it fails
// the whole read, with its reason.
TEST(FileReader, ADiskThatFailsTheReadIsAFailure) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("torvak.Per"));
    ASSERT_TRUE(plainFile(path));
    QByteArray out;
    testfiles::FailingWriter disk;
    disk.failRead(QStringLiteral("torvak.Per"), 1);
    const FileResult read = filereader::readWhole(path, out);
    ASSERT_FALSE(read.ok());
    EXPECT_EQ(read.failure().reason, testfiles::FailingWriter::brokenReason());
    EXPECT_TRUE(out.isEmpty());
    EXPECT_EQ(disk.readsFailed(), 1);
}

TEST(FileReader, AFileThatMayNotBeReadIsAFailure) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("torvak.Per"));
    ASSERT_TRUE(plainFile(path));
    QByteArray out;
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0), 0);
    // The system's administrator may read any file.
    if (::geteuid() == 0) GTEST_SKIP() << "permissions do not bind this user";
    const FileResult read = filereader::readWhole(path, out);
    ASSERT_FALSE(read.ok());
    EXPECT_EQ(read.failure().reason, filewriter::systemReason(EACCES));
}

}  // namespace
}  // namespace filereader_test
