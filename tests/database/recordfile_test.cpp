// The record writer on a disk that fills in the middle of a record: the
// system takes part of the bytes, then refuses the rest with "No space left
// on device", and that reason is what the writer reports.

#include "database/recordfile.h"

#include <cerrno>

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "database/records.h"
#include "platform/core/filewriter.h"
#include "support/fillingdisk.h"

namespace recordfiletest {
namespace {

TEST(RecordFile, ARecordCutShortByAFullDiskGivesTheSystemsReason) {
    QTemporaryDir dir;
    for (const qint64 room : {qint64(0), qint64(40)}) {
        SCOPED_TRACE(room);
        QFile file(dir.filePath(QStringLiteral("torvak.Per")));
        ASSERT_TRUE(recordfile::openForWriting(file));
        FileResult written;
        {
            testfiles::FillingDisk disk(dir.path(), room);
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
