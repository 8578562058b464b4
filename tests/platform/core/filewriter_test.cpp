#include "platform/core/filewriter.h"

#include <algorithm>
#include <cerrno>
#include <functional>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "support/failingwriter.h"
#include "support/files.h"
#include "support/smallfilesystem.h"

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

// The folder's hidden files: what a write left behind of itself.
QStringList hiddenIn(const QString& folder) {
    return QDir(folder)
        .entryList(QDir::Files | QDir::Hidden | QDir::System)
        .filter(QStringLiteral(".tvksave"));
}

class OneWriter : public ::testing::Test {
protected:
    QString path(const char* name) const { return m_dir.filePath(QString::fromLatin1(name)); }
    QString folder() const { return m_dir.path() + u'/'; }

private:
    QTemporaryDir m_dir;
};

const QByteArray kOld = "the old file, whole";
const QByteArray kNew(3000, 'n');

// Whichever step fails (a write on a disk that fills, a write on a broken
// one, the flush that finds the disk broken, the move into place), with an
// old file there or none: the old file stays byte for byte, nothing of the
// new one is left, and the failure names the file as the caller named it,
// the step and the system's reason. Nothing answers it as success.
TEST_F(OneWriter, AFailureAtAnyStepKeepsTheOldFileWholeAndSaysWhy) {
    using testfiles::FailingWriter;
    const struct {
        const char* what;
        std::function<void(FailingWriter&)> fail;
        QString step;
        QString reason;
        bool diskFull;
    } cases[] = {
        {"a disk that fills", [](FailingWriter& w) { w.limitBytes(100); }, writestep::Write,
         FailingWriter::fullReason(), true},
        {"a broken write", [](FailingWriter& w) { w.failAt(1); }, writestep::Write,
         FailingWriter::brokenReason(), false},
        {"the flush", [](FailingWriter& w) { w.failNextSync(); }, writestep::Sync,
         FailingWriter::brokenReason(), false},
        {"the move into place", [](FailingWriter& w) { w.failNextRename(); }, writestep::Rename,
         FailingWriter::brokenReason(), false},
    };
    for (const auto& c : cases) {
        for (const bool existed : {true, false}) {
            SCOPED_TRACE(std::string(c.what) + (existed ? ", over an old file" : ", a new file"));
            const QString target = path("family.ged");
            QFile::remove(target);
            if (existed) ASSERT_TRUE(testfiles::writeBytes(target, kOld));
            FailingWriter disk;
            c.fail(disk);
            const FileResult written = filewriter::replaceFile(target, kNew);
            ASSERT_FALSE(written);
            EXPECT_EQ(written.failure().path, target);
            EXPECT_EQ(written.failure().step, c.step);
            EXPECT_EQ(written.failure().reason, c.reason);
            EXPECT_EQ(written.failure().diskFull, c.diskFull);
            EXPECT_EQ(QFile::exists(target), existed);
            if (existed) EXPECT_EQ(testfiles::bytesOf(target), kOld);
            EXPECT_EQ(hiddenIn(folder()), QStringList());
        }
    }
}

// A replaced file keeps what it was: its permissions, and a symbolic link
// stays a link whose file gets the bytes. A new file takes the permissions
// asked for; a loop of links and a folder are refused.
TEST_F(OneWriter, TheReplacedFileKeepsWhatItWas) {
    const QString kept = path("private.txt");
    ASSERT_TRUE(testfiles::writeBytes(kept, kOld));
    ASSERT_EQ(::chmod(QFile::encodeName(kept).constData(), 0640), 0);
    ASSERT_TRUE(filewriter::replaceFile(kept, kNew));
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(kept).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    EXPECT_EQ(testfiles::bytesOf(kept), kNew);

    const QString link = path("link.txt");
    ASSERT_TRUE(QFile::link(kept, link));
    ASSERT_TRUE(filewriter::replaceFile(link, "through the link"));
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(testfiles::bytesOf(kept), "through the link");

    filewriter::ReplaceOptions privateFile;
    privateFile.newFilePermissions = QFile::ReadOwner | QFile::WriteOwner;
    const QString made = path("new.ini");
    ASSERT_TRUE(filewriter::replaceFile(made, "[S]\n", privateFile));
    ASSERT_EQ(::stat(QFile::encodeName(made).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    const QString loop = path("loop");
    ASSERT_TRUE(QFile::link(loop, loop));
    const FileResult looped = filewriter::replaceFile(loop, kNew);
    ASSERT_FALSE(looped);
    EXPECT_EQ(looped.failure().reason, filewriter::systemReason(ELOOP));
    const FileResult folderTarget = filewriter::replaceFile(folder(), kNew);
    ASSERT_FALSE(folderTarget);
    EXPECT_EQ(folderTarget.failure().reason, filewriter::systemReason(EISDIR));
    EXPECT_EQ(hiddenIn(folder()), QStringList());
}

// A file marked read-only: a file the user keeps is refused whoever runs
// the program; the settings file is written where the system lets this user
// write to it, and keeps its mode.
TEST_F(OneWriter, AReadOnlyFileIsRefusedOrWrittenKeepingItsMode) {
    const QString target = path("Torvak.Ini");
    ASSERT_TRUE(testfiles::writeBytes(target, kOld));
    ASSERT_EQ(::chmod(QFile::encodeName(target).constData(), 0444), 0);

    const FileResult refused = filewriter::replaceFile(target, kNew);
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.failure().reason, filewriter::ReadOnlyFileReason);
    EXPECT_EQ(testfiles::bytesOf(target), kOld);

    filewriter::ReplaceOptions whereAllowed;
    whereAllowed.readOnly = filewriter::ReadOnlyFile::WriteWhereAllowed;
    const FileResult written = filewriter::replaceFile(target, kNew, whereAllowed);
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(target).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0444u);
    if (::access(QFile::encodeName(target).constData(), W_OK) == 0) {
        // No permission binds this user (the administrator).
        EXPECT_TRUE(written);
        EXPECT_EQ(testfiles::bytesOf(target), kNew);
    } else {
        ASSERT_FALSE(written);
        EXPECT_EQ(written.failure().reason, filewriter::systemReason(EACCES));
        EXPECT_EQ(testfiles::bytesOf(target), kOld);
    }
    EXPECT_EQ(hiddenIn(folder()), QStringList());
}

// A real file system that fills: the system's own write says so, and the
// old file, on the same small disk, stays whole.
TEST(OneWriterOnARealDisk, AFullFileSystemKeepsTheOldFileAndSaysItIsFull) {
    testfiles::SmallFileSystem disk(64 * 1024);
    if (disk.folder().isEmpty()) GTEST_SKIP() << "no small file system here: " << disk.whyNot().toStdString();
    const QString target = disk.folder() + QStringLiteral("Torvak.Ini");
    ASSERT_TRUE(testfiles::writeBytes(target, kOld));
    const FileResult written = filewriter::replaceFile(target, QByteArray(256 * 1024, 's'));
    ASSERT_FALSE(written);
    EXPECT_EQ(written.failure().reason, filewriter::systemReason(ENOSPC));
    EXPECT_TRUE(written.failure().diskFull);
    EXPECT_EQ(testfiles::bytesOf(target), kOld);
    EXPECT_EQ(hiddenIn(disk.folder()), QStringList());
    // The room the failed write took is free again.
    EXPECT_TRUE(filewriter::replaceFile(target, QByteArray(32 * 1024, 's')));
}

// Many files written in a row: each is written and checked as it comes,
// all are synced with one call at the end, and only then moved into place,
// in order. The sync failing moves none; a move failing keeps the files
// moved before it new and the rest old; nothing of the set is left behind.
TEST_F(OneWriter, ASetIsSyncedOnceAndThenMovedIntoPlaceInOrder) {
    const char* const names[] = {"famnames.htm", "listname.htm", "tvk00001.htm"};
    const auto stageAll = [&](filewriter::StagedSet& set) {
        for (const char* name : names) {
            filewriter::StagedFile page(path(name));
            ASSERT_TRUE(page.open());
            ASSERT_TRUE(page.write(kNew));
            ASSERT_TRUE(set.add(page));
        }
    };
    const auto oldSet = [&] {
        for (const char* name : names) ASSERT_TRUE(testfiles::writeBytes(path(name), kOld));
    };
    {
        oldSet();
        testfiles::FailingWriter disk;
        filewriter::StagedSet set;
        stageAll(set);
        EXPECT_EQ(set.size(), 3);
        // Nothing is in place before the set is moved.
        for (const char* name : names) EXPECT_EQ(testfiles::bytesOf(path(name)), kOld);
        ASSERT_TRUE(set.commit());
        for (const char* name : names) EXPECT_EQ(testfiles::bytesOf(path(name)), kNew);
        // Three writes, one sync for them all, three moves.
        EXPECT_EQ(disk.count(), 7);
        EXPECT_EQ(disk.paths().filter(QStringLiteral(".tvksave")).size(), 3);
    }
    {
        SCOPED_TRACE("the sync fails");
        oldSet();
        testfiles::FailingWriter disk;
        filewriter::StagedSet set;
        stageAll(set);
        disk.failNextSync();
        const FileResult moved = set.commit();
        ASSERT_FALSE(moved);
        EXPECT_EQ(moved.failure().step, writestep::Sync);
        EXPECT_EQ(moved.failure().reason, testfiles::FailingWriter::brokenReason());
        for (const char* name : names) EXPECT_EQ(testfiles::bytesOf(path(name)), kOld);
        EXPECT_EQ(set.size(), 0);
    }
    {
        SCOPED_TRACE("the second move fails");
        oldSet();
        testfiles::FailingWriter disk;
        filewriter::StagedSet set;
        stageAll(set);
        disk.failAt(3);  // the sync, the first move, the second
        const FileResult moved = set.commit();
        ASSERT_FALSE(moved);
        EXPECT_EQ(moved.failure().step, writestep::Rename);
        EXPECT_EQ(moved.failure().path, path(names[1]));
        EXPECT_EQ(testfiles::bytesOf(path(names[0])), kNew);
        EXPECT_EQ(testfiles::bytesOf(path(names[1])), kOld);
        EXPECT_EQ(testfiles::bytesOf(path(names[2])), kOld);
    }
    {
        SCOPED_TRACE("a set dropped before it is moved");
        oldSet();
        {
            filewriter::StagedSet set;
            stageAll(set);
        }
        for (const char* name : names) EXPECT_EQ(testfiles::bytesOf(path(name)), kOld);
    }
    EXPECT_EQ(hiddenIn(folder()), QStringList());
}

}  // namespace
