#include "platform/core/filewriter.h"

#include <algorithm>
#include <cerrno>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include <csignal>

#include <fcntl.h>
#include <linux/capability.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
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

TEST(DiskAccess, AWriteCutShortByAFullDiskIsAFullDiskWithTheSystemsReason) {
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
// and only when all are written is each synced, then moved into place, in
// order, and the folder synced after the last move. Whichever step fails (a
// file's sync, any move, the folder's sync), every old file is as it was and
// no new one stays: the folder never holds some of each. Nothing of the set
// is left behind.
TEST_F(OneWriter, ASetIsSyncedAndThenMovedIntoPlaceInOrderOrNotAtAll) {
    const char* const names[] = {"famnames.htm", "listname.htm", "tvk00001.htm"};
    const auto stageAll = [&](filewriter::StagedSet& set) {
        for (const char* name : names) {
            filewriter::StagedFile page(path(name));
            ASSERT_TRUE(set.open(page));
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
        // The three files wait under the set's numbered hidden names, beside
        // its lock.
        const QRegularExpression numbered(QStringLiteral("\\.tvksave-[0-9a-f]+\\.[0-9]+$"));
        EXPECT_EQ(hiddenIn(folder()).filter(numbered).size(), 3);
        // Nothing is in place before the set is moved.
        for (const char* name : names) EXPECT_EQ(testfiles::bytesOf(path(name)), kOld);
        int turns = 0;
        ASSERT_TRUE(set.commit([&turns] { ++turns; }));
        for (const char* name : names) EXPECT_EQ(testfiles::bytesOf(path(name)), kNew);
        // Written, synced, moved: each file's sync comes before the first
        // move, and the folder's sync after the last.
        const QStringList& done = disk.paths();
        const qsizetype firstMove = done.indexOf(path(names[0]));
        const qsizetype lastMove = done.lastIndexOf(path(names[2]));
        // Three writes, three syncs, and the first old file moved aside.
        EXPECT_EQ(done.mid(0, firstMove).filter(QStringLiteral(".tvksave")).size(), 7);
        EXPECT_EQ(done.lastIndexOf(folder()), done.size() - 1);
        EXPECT_LT(lastMove, done.size() - 1);
        // The caller's window had a turn between the files.
        EXPECT_GE(turns, 6);
    }
    // Each old file goes aside and its new one comes in: six moves.
    using testfiles::FailingWriter;
    const struct {
        std::string what;
        std::function<void(FailingWriter&)> fail;
        QString step;
    } cases[] = {
        {"a file's sync", [](FailingWriter& d) { d.failNextSync(); }, writestep::Sync},
        {"the first move", [](FailingWriter& d) { d.failRenameAt(1); }, writestep::Rename},
        {"the second move", [](FailingWriter& d) { d.failRenameAt(2); }, writestep::Rename},
        {"the fifth move", [](FailingWriter& d) { d.failRenameAt(5); }, writestep::Rename},
        {"the last move", [](FailingWriter& d) { d.failRenameAt(6); }, writestep::Rename},
        {"the folder's sync", [](FailingWriter& d) { d.failNextFolderSync(); }, writestep::Sync},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        oldSet();
        FailingWriter disk;
        filewriter::StagedSet set;
        stageAll(set);
        c.fail(disk);
        const FileResult moved = set.commit();
        ASSERT_FALSE(moved);
        EXPECT_EQ(moved.failure().step, c.step);
        EXPECT_EQ(moved.failure().reason, FailingWriter::brokenReason());
        EXPECT_FALSE(moved.failure().putBackFailed);
        for (const char* name : names) EXPECT_EQ(testfiles::bytesOf(path(name)), kOld) << name;
        EXPECT_EQ(hiddenIn(folder()), QStringList());
        // The set is empty afterwards: committed again, it moves nothing.
        ASSERT_TRUE(set.commit());
        for (const char* name : names) EXPECT_EQ(testfiles::bytesOf(path(name)), kOld) << name;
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

// A file the set is to remove goes only once every new file is in place,
// unless a new file takes its name; when the move fails it is back.
TEST_F(OneWriter, AFileASetRemovesGoesOnlyWithTheWholeSet) {
    const QString kept = path("tvk00001.htm");
    const QString dropped = path("tvk00002.htm");
    for (const bool failing : {false, true}) {
        SCOPED_TRACE(failing ? "the last move fails" : "the set is moved");
        ASSERT_TRUE(testfiles::writeBytes(kept, kOld));
        ASSERT_TRUE(testfiles::writeBytes(dropped, kOld));
        testfiles::FailingWriter disk;
        filewriter::StagedSet set;
        ASSERT_TRUE(set.stageRemoval(kept));
        ASSERT_TRUE(set.stageRemoval(dropped));
        filewriter::StagedFile page(kept);
        ASSERT_TRUE(set.open(page));
        ASSERT_TRUE(page.write(kNew));
        ASSERT_TRUE(set.add(page));
        // The old page aside, the new one in, the dropped one aside.
        if (failing) disk.failRenameAt(3);
        EXPECT_EQ(set.commit().ok(), !failing);
        EXPECT_EQ(testfiles::bytesOf(kept), failing ? kOld : kNew);
        EXPECT_EQ(QFile::exists(dropped), failing);
        if (failing) EXPECT_EQ(testfiles::bytesOf(dropped), kOld);
        EXPECT_EQ(hiddenIn(folder()), QStringList());
    }
}

// A disk that breaks while a set is moved into place and stays broken: the
// old files the set had moved aside cannot be put back, the failure says so
// with the system's reason, and each old file stays on the disk, under the
// set's hidden name, however many writes go into the folder afterwards; it
// is the only copy the user has.
TEST_F(OneWriter, AnOldFileThatCouldNotBePutBackOutlivesTheNextWrites) {
    const QString names[] = {path("famnames.htm"), path("listname.htm"), path("tvk00001.htm")};
    const auto oldBytes = [](const QString& name) { return "the earlier " + name.toUtf8(); };
    for (const QString& name : names) ASSERT_TRUE(testfiles::writeBytes(name, oldBytes(name)));
    {
        testfiles::FailingWriter disk;
        filewriter::StagedSet set;
        for (const QString& name : names) {
            filewriter::StagedFile page(name);
            ASSERT_TRUE(set.open(page));
            ASSERT_TRUE(page.write(kNew));
            ASSERT_TRUE(set.add(page));
        }
        // Three syncs; the first old file aside, its new one in, the second
        // old file aside; the second new one's move fails, and so does
        // everything after it.
        disk.failFrom(3 + 4);
        const FileResult moved = set.commit();
        ASSERT_FALSE(moved);
        EXPECT_TRUE(moved.failure().putBackFailed);
        EXPECT_EQ(moved.failure().putBackReason, testfiles::FailingWriter::brokenReason());
        EXPECT_EQ(moved.failure().oldFilesKeptHidden, 2);
    }
    EXPECT_EQ(testfiles::bytesOf(names[0]), kNew);
    EXPECT_FALSE(QFile::exists(names[1]));
    ASSERT_TRUE(filewriter::replaceFile(path("Torvak.Ini"), "[A]"));
    {
        filewriter::StagedSet next;
        filewriter::StagedFile page(path("tvk00002.htm"));
        ASSERT_TRUE(next.open(page));
        ASSERT_TRUE(page.write(kNew));
        ASSERT_TRUE(next.add(page));
        ASSERT_TRUE(next.commit());
    }
    QSet<QByteArray> kept;
    for (const QString& name : hiddenIn(folder())) kept.insert(testfiles::bytesOf(folder() + name));
    for (const QString& name : {names[0], names[1]})
        EXPECT_TRUE(kept.contains(oldBytes(name))) << name.toStdString();
    EXPECT_EQ(testfiles::bytesOf(names[2]), oldBytes(names[2]));
}

// A move into place is on the disk only once its folder is: every writer
// syncs the folder after its last move, and a sync of the folder that fails
// is told, never answered as success.
TEST_F(OneWriter, EveryMoveIntoPlaceIsFollowedByTheSyncOfItsFolder) {
    const QString target = path("family.tvk");
    {
        SCOPED_TRACE("a whole file");
        testfiles::FailingWriter disk;
        ASSERT_TRUE(filewriter::replaceFile(target, kNew));
        ASSERT_FALSE(disk.paths().isEmpty());
        EXPECT_EQ(disk.paths().lastIndexOf(target), disk.paths().size() - 2);
        EXPECT_EQ(disk.paths().last(), folder());
    }
    {
        SCOPED_TRACE("a set");
        testfiles::FailingWriter disk;
        filewriter::StagedSet set;
        filewriter::StagedFile page(target);
        ASSERT_TRUE(set.open(page));
        ASSERT_TRUE(page.write(kOld));
        ASSERT_TRUE(set.add(page));
        ASSERT_TRUE(set.commit());
        ASSERT_FALSE(disk.paths().isEmpty());
        EXPECT_LT(disk.paths().lastIndexOf(target), disk.paths().size() - 1);
        EXPECT_EQ(disk.paths().last(), folder());
    }
    {
        SCOPED_TRACE("the folder's sync fails");
        testfiles::FailingWriter disk;
        disk.failNextFolderSync();
        const FileResult written = filewriter::replaceFile(target, "newer");
        ASSERT_FALSE(written);
        EXPECT_EQ(written.failure().step, writestep::Sync);
        EXPECT_EQ(written.failure().path, target);
        EXPECT_EQ(written.failure().reason, testfiles::FailingWriter::brokenReason());
    }
    EXPECT_EQ(hiddenIn(folder()), QStringList());
}

// ---- What a killed write leaves ------------------------------------------------

// A writer that kills its own process, as kill -9 does, at the nth write or
// move it is asked for, once that write has put down half of its bytes.
class KillingWriter : public filewriter::DiskAccess {
public:
    explicit KillingWriter(int at) : m_at(at) { filewriter::install(this); }
    ~KillingWriter() override { filewriter::install(nullptr); }
    KillingWriter(const KillingWriter&) = delete;
    KillingWriter& operator=(const KillingWriter&) = delete;

    filewriter::Result write(QFileDevice& file, QByteArrayView data) override {
        if (++m_count == m_at) {
            file.write(data.data(), data.size() / 2);
            ::raise(SIGKILL);
        }
        return DiskAccess::write(file, data);
    }
    bool rename(const QString& from, const QString& to) override {
        if (++m_count == m_at) ::raise(SIGKILL);
        return DiskAccess::rename(from, to);
    }

private:
    int m_at;
    int m_count = 0;
};

// Runs job in a process of its own that the system kills at the nth write
// or move job asks for.
void runKilledAt(int at, const std::function<void()>& job) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        KillingWriter writer(at);
        job();
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the write was not killed";
}

// What a user may keep in a folder under names like the writer's, which no
// write removes: other digits, other endings, a folder and a link of the
// writer's very shape.
const char* const kUsersOwnHiddenFiles[] = {".notes",
                                            ".tvksave",
                                            ".tvksave-notes",
                                            ".tvksave-0123456789abcdef.txt",
                                            ".tvksave-0123456789ABCDEF",
                                            ".tvksave-0123456789abcdef0"};

void makeUsersOwnHiddenFiles(const QString& folder) {
    for (const char* name : kUsersOwnHiddenFiles)
        ASSERT_TRUE(testfiles::writeBytes(folder + QString::fromLatin1(name), "the user's own"));
    ASSERT_TRUE(QDir(folder).mkdir(QStringLiteral(".tvksave-00000000000000aa")));
    ASSERT_TRUE(
        QFile::link(folder + QStringLiteral(".notes"), folder + QStringLiteral(".tvksave-00000000000000bb")));
}

QStringList usersOwnHiddenFiles() {
    QStringList names{QStringLiteral(".tvksave-00000000000000aa"),
                      QStringLiteral(".tvksave-00000000000000bb")};
    for (const char* name : kUsersOwnHiddenFiles) names.append(QString::fromLatin1(name));
    names.sort();
    return names;
}

QStringList hiddenEntries(const QString& folder) {
    return QDir(folder).entryList({QStringLiteral(".*")},
                                  QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                  QDir::Name);
}

// A write killed half-way (a save of a large family, a set of pages while
// they are written or moved into place) leaves its hidden files, which no
// living run holds; the next write into that folder (a whole file, or the
// first file of a set) removes them, and nothing else: what the user keeps
// under names like the writer's stays, and so do the files of a write still
// living in another process, until that one ends.
TEST_F(OneWriter, WhatAKilledWriteLeftGoesWithTheNextWriteIntoItsFolder) {
    const QByteArray family(3500 * 1024, 'f');  // a large family file: four writes
    const QString names[] = {QStringLiteral("famnames.htm"), QStringLiteral("listname.htm"),
                             QStringLiteral("tvk00001.htm")};
    const auto writeSet = [&](const QString& into, bool commit) {
        filewriter::StagedSet set;
        for (const QString& name : names) {
            filewriter::StagedFile page(into + name);
            if (!set.open(page) || !page.write(kNew) || !set.add(page)) return;
        }
        if (commit) static_cast<void>(set.commit());
    };
    const struct {
        const char* what;
        int killedAt;  // the write or move
        std::function<void(const QString&)> job;
    } killed[] = {
        {"a save of a large family, in its second write", 2,
         [&](const QString& into) {
             static_cast<void>(filewriter::replaceFile(into + "family.tvk", family));
         }},
        {"a set of pages, in its third page", 3, [&](const QString& into) { writeSet(into, false); }},
        {"a set of pages, as its second page is moved into place", 3 + 4,
         [&](const QString& into) { writeSet(into, true); }},
    };
    const struct {
        const char* what;
        std::function<void(const QString&)> write;
    } next[] = {
        {"a whole file",
         [](const QString& into) { ASSERT_TRUE(filewriter::replaceFile(into + "Torvak.Ini", "[A]")); }},
        {"a set", [&](const QString& into) { writeSet(into, true); }},
    };
    int run = 0;
    for (const auto& k : killed) {
        for (const auto& n : next) {
            SCOPED_TRACE(std::string(k.what) + ", then " + n.what);
            const QString into = folder() + QString::number(++run) + u'/';
            ASSERT_TRUE(QDir().mkpath(into));
            for (const QString& name : names) ASSERT_TRUE(testfiles::writeBytes(into + name, kOld));
            makeUsersOwnHiddenFiles(into);
            runKilledAt(k.killedAt, [&] { k.job(into); });
            ASSERT_GT(hiddenEntries(into).size(), usersOwnHiddenFiles().size())
                << "the killed write left nothing";

            n.write(into);
            EXPECT_EQ(hiddenEntries(into), usersOwnHiddenFiles());
            for (const char* name : kUsersOwnHiddenFiles)
                EXPECT_EQ(testfiles::bytesOf(into + QString::fromLatin1(name)), "the user's own");
        }
    }
}

TEST_F(OneWriter, TheHiddenFileOfAWriteLivingInAnotherProcessStays) {
    int toChild[2];
    int toParent[2];
    ASSERT_EQ(::pipe(toChild), 0);
    ASSERT_EQ(::pipe(toParent), 0);
    const QString target = path("family.tvk");
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Writes, says so, and waits to be told to end, its file unfinished.
        filewriter::StagedFile file(target);
        const bool opened = file.open().ok() && file.write(kNew).ok();
        char c = opened ? 'w' : 'x';
        static_cast<void>(::write(toParent[1], &c, 1));
        static_cast<void>(::read(toChild[0], &c, 1));
        ::_exit(0);
    }
    char c = 0;
    ASSERT_EQ(::read(toParent[0], &c, 1), 1);
    ASSERT_EQ(c, 'w');
    const QStringList living = hiddenIn(folder());
    ASSERT_EQ(living.size(), 1);
    ASSERT_TRUE(filewriter::replaceFile(path("Torvak.Ini"), "[A]"));
    EXPECT_EQ(hiddenIn(folder()), living);

    // The other run ends without finishing: its file is a leftover now.
    static_cast<void>(::write(toChild[1], &c, 1));
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    for (int fd : {toChild[0], toChild[1], toParent[0], toParent[1]}) ::close(fd);
    ASSERT_TRUE(filewriter::replaceFile(path("Torvak.Ini"), "[B]"));
    EXPECT_EQ(hiddenIn(folder()), QStringList());
}

// ---- A folder that takes no new file ------------------------------------------

// While it lives, this thread may not make a new file in folder but may
// write to the files in it: the folder's permissions say so, and for the
// administrator, whom permissions do not bind, this thread gives up the
// powers that pass them by (its effective capabilities, which only this
// thread loses and which come back from its permitted set).
class NoNewFilesIn {
public:
    explicit NoNewFilesIn(const QString& folder) : m_folder(QFile::encodeName(folder)) {
        ::chmod(m_folder.constData(), 0555);
        m_dropped = ::geteuid() == 0 && setPowers(false);
    }
    ~NoNewFilesIn() {
        if (m_dropped) setPowers(true);
        ::chmod(m_folder.constData(), 0755);
    }
    NoNewFilesIn(const NoNewFilesIn&) = delete;
    NoNewFilesIn& operator=(const NoNewFilesIn&) = delete;

    // Whether a new file is refused there, as the test needs.
    bool binds() const {
        const QByteArray probe = m_folder + "/.probe";
        const int handle = ::open(probe.constData(), O_WRONLY | O_CREAT | O_EXCL, 0600);
        if (handle < 0) return true;
        ::close(handle);
        ::unlink(probe.constData());
        return false;
    }

private:
    static bool setPowers(bool on) {
        __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
        __user_cap_data_struct data[2]{};
        if (::syscall(SYS_capget, &header, data) != 0) return false;
        constexpr quint32 powers = (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH);
        data[0].effective =
            on ? data[0].effective | (powers & data[0].permitted) : data[0].effective & ~powers;
        return ::syscall(SYS_capset, &header, data) == 0;
    }

    QByteArray m_folder;
    bool m_dropped = false;
};

// A file the user may write in a folder where no new file may be made (a
// shared folder, a disk only to be read): the writer makes its new version
// there first, so the save fails, the old file stays whole, and the failure
// names the folder as the cause and says why, not the file.
TEST_F(OneWriter, AFolderWhereNoNewFileMayBeMadeIsNamedAsTheCause) {
    const QString shared = folder() + QStringLiteral("shared/");
    ASSERT_TRUE(QDir().mkpath(shared));
    const QString target = shared + QStringLiteral("family.tvk");
    ASSERT_TRUE(testfiles::writeBytes(target, kOld));
    const QString expected =
        filewriter::noNewFileReason(shared, filewriter::systemReason(EACCES), filewriter::OldFile::Replaced);
    {
        SCOPED_TRACE("the system's own refusal");
        NoNewFilesIn refusing(shared);
        if (!refusing.binds()) GTEST_SKIP() << "no folder here refuses this user a new file";
        const FileResult written = filewriter::replaceFile(target, kNew);
        ASSERT_FALSE(written);
        EXPECT_EQ(written.failure().reason, expected);
        EXPECT_EQ(written.failure().step, writestep::Open);
        EXPECT_FALSE(written.failure().diskFull);
    }
    EXPECT_EQ(testfiles::bytesOf(target), kOld);
    {
        SCOPED_TRACE("a set's first page");
        testfiles::FailingWriter disk;
        disk.refuseNewFilesIn(shared);
        filewriter::StagedSet set;
        filewriter::StagedFile page(target);
        const FileResult opened = set.open(page);
        ASSERT_FALSE(opened);
        EXPECT_EQ(opened.failure().reason, expected);
    }
    EXPECT_EQ(testfiles::bytesOf(target), kOld);
    EXPECT_EQ(hiddenIn(shared), QStringList());
}

// A file on a disk only to be read: neither the file nor a new one beside
// it may be written, and the failure names the folder and the system's
// reason rather than calling the file read-only.
TEST(OneWriterOnARealDisk, AFileOnADiskOnlyToBeReadNamesTheFolder) {
    testfiles::SmallFileSystem disk(64 * 1024);
    if (disk.folder().isEmpty()) GTEST_SKIP() << "no small file system here: " << disk.whyNot().toStdString();
    const QString target = disk.folder() + QStringLiteral("family.tvk");
    ASSERT_TRUE(testfiles::writeBytes(target, kOld));
    ASSERT_EQ(::mount(nullptr, QFile::encodeName(disk.folder()).constData(), nullptr, MS_REMOUNT | MS_RDONLY,
                      nullptr),
              0);
    const FileResult written = filewriter::replaceFile(target, kNew);
    ASSERT_FALSE(written);
    EXPECT_EQ(written.failure().reason,
              filewriter::noNewFileReason(disk.folder(), filewriter::systemReason(EROFS),
                                          filewriter::OldFile::Replaced));
    EXPECT_EQ(testfiles::bytesOf(target), kOld);
}

}  // namespace
