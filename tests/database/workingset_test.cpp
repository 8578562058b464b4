// The working-set change: all of the staged files or none of them, whichever
// step fails; a put-back by rename that fails too is said, never hidden.

#include "database/workingset.h"

#include <gtest/gtest.h>

#include <QDir>

#include "support/failingwriter.h"
#include "support/family.h"

namespace {

const QString kNames[] = {QStringLiteral("a.bin"), QStringLiteral("b.bin"), QStringLiteral("c.bin"),
                          QStringLiteral("gone.bin"), QStringLiteral("new.bin")};

class WorkingSetTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Each file holds "old " and its name, so the contents show which version is present.
        for (const QString& name : {kNames[0], kNames[1], kNames[2], kNames[3]})
            put(name, "old " + name.toLatin1());
    }
    void put(const QString& name, const QByteArray& data) {
        QFile f(folder.file(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(data), data.size());
    }
    // What the folder holds, hidden files included.
    QMap<QString, QByteArray> files() const {
        QMap<QString, QByteArray> all;
        // Hidden files are listed too, so any staged or set-aside file left in the folder shows up
        // in the comparisons.
        for (const QString& name : QDir(folder.path()).entryList(QDir::Files | QDir::Hidden))
            all[name] = folder.bytes(name);
        return all;
    }
    // Three changed, one removed, one new.
    FileResult change(WorkingSetChange& c) {
        // Stops at the first staging that fails and returns its result; commit runs only once all
        // four are staged.
        for (const QString& name : {kNames[0], kNames[1], kNames[2], kNames[4]})
            if (FileResult r = c.stage(name, "new " + name.toLatin1()); !r) return r;
        c.stageRemoval(kNames[3]);
        return c.commit();
    }
    // gone.bin has no entry, so map equality also shows it was removed.
    QMap<QString, QByteArray> expectedAfter() const {
        QMap<QString, QByteArray> after;
        for (const QString& name : {kNames[0], kNames[1], kNames[2], kNames[4]})
            after[name] = "new " + name.toLatin1();
        return after;
    }

    testfamily::WorkFolder folder;
};

TEST_F(WorkingSetTest, EveryStepIsCheckedAndAFailureAnywhereLeavesTheFilesBefore) {
    const QMap<QString, QByteArray> before = files();
    int steps = 0;
    {
        testfiles::FailingWriter disk;
        WorkingSetChange c(folder.path());
        ASSERT_TRUE(change(c).ok());
        // The number of disk steps a clean run takes is the bound for the failure loop below.
        steps = disk.count();
        // The moves are on the disk only once the folder is.
        ASSERT_FALSE(disk.paths().isEmpty());
        EXPECT_EQ(disk.paths().last(), folder.path());
    }
    EXPECT_EQ(files(), expectedAfter());
    // Four writes, four syncs, four files moved aside and four moved in, and
    // the folder synced.
    EXPECT_EQ(steps, 17);
    // failAt fails just step n, from the first write to the folder sync; each must leave the old
    // files and no failed put-back.
    for (int n = 1; n <= steps; ++n) {
        SCOPED_TRACE(n);
        // new.bin, left by the clean run, is removed too before SetUp rewrites the four old files.
        for (const QString& name : kNames) QFile::remove(folder.file(name));
        SetUp();
        testfiles::FailingWriter disk;
        disk.failAt(n);
        WorkingSetChange c(folder.path());
        const FileResult result = change(c);
        ASSERT_FALSE(result.ok());
        EXPECT_FALSE(result.failure().putBackFailed);
        EXPECT_EQ(result.failure().reason, testfiles::FailingWriter::brokenReason());
        // The failure names a path inside the folder.
        EXPECT_TRUE(result.failure().path.startsWith(folder.path()));
        // Old files, byte for byte, and nothing hidden left behind.
        EXPECT_EQ(files(), before);
    }
}

TEST_F(WorkingSetTest, APutBackThatFailsTooIsMarkedAndNamesItsCause) {
    const QMap<QString, QByteArray> before = files();
    bool sawPutBackFailure = false;
    // failFrom fails step n and every step after it, so the put-back's own renames can fail too.
    for (int n = 1; n <= 16; ++n) {
        SCOPED_TRACE(n);
        // Hidden leftovers from a failed put-back are removed as well before the next start.
        for (const QString& name : QDir(folder.path()).entryList(QDir::Files | QDir::Hidden))
            QFile::remove(folder.file(name));
        SetUp();
        testfiles::FailingWriter disk;
        disk.failFrom(n);
        WorkingSetChange c(folder.path());
        const FileResult result = change(c);
        ASSERT_FALSE(result.ok());
        // After a failed put-back the folder may hold a mix, so only the put-back's reason and
        // path are checked; otherwise the old files must be back.
        if (result.failure().putBackFailed) {
            sawPutBackFailure = true;
            EXPECT_EQ(result.failure().putBackReason, testfiles::FailingWriter::brokenReason());
            EXPECT_TRUE(result.failure().putBackPath.startsWith(folder.path()));
        } else {
            EXPECT_EQ(files(), before);
        }
    }
    // At least one n must reach a failed put-back.
    EXPECT_TRUE(sawPutBackFailure);
}

TEST_F(WorkingSetTest, AFullDiskStopsBeforeAnyFileMoves) {
    const QMap<QString, QByteArray> before = files();
    testfiles::FailingWriter disk;
    // Each staged content is "new " plus its name, 9 bytes for a.bin; the limit must stop the
    // change at a write step, before anything moves.
    disk.limitBytes(12);
    WorkingSetChange c(folder.path());
    const FileResult result = change(c);
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.failure().reason, testfiles::FailingWriter::fullReason());
    EXPECT_EQ(result.failure().step, writestep::Write);
    EXPECT_EQ(files(), before);
}

// The change leaves scope uncommitted; its staged write and copy must leave nothing in the folder,
// hidden files included.
TEST_F(WorkingSetTest, AChangeNeverCommittedLeavesNoTrace) {
    const QMap<QString, QByteArray> before = files();
    {
        WorkingSetChange c(folder.path());
        ASSERT_TRUE(c.stage(kNames[0], "new").ok());
        ASSERT_TRUE(c.stageCopy(kNames[1], 1).ok());
    }
    EXPECT_EQ(files(), before);
}

}  // namespace
