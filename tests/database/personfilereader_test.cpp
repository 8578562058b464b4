/*
 * PersonFileReader opens the person file once on construction, and count() gives its whole
 * records. read(n, r) answers Ok, PastEnd or Failed and fills r only on Ok. The tests read 30
 * persons in mixed order after the file is removed, so the open handle keeps serving reads. They
 * show that torn bytes are not counted and that numbers outside 1..count leave r untouched. A
 * missing file or an empty folder path leaves the reader closed.
 */
#include <gtest/gtest.h>

#include <QFile>

#include "database/names.h"
#include "database/openfamily.h"
#include "database/personfilereader.h"
#include "support/family.h"

namespace {

using recordfile::Read;

TEST(PersonFileReader, ReadsEveryRecordInAnyOrderFromOneOpenFile) {
    testfamily::WorkFolder folder;
    QList<testfamily::Person> persons;
    for (int n = 1; n <= 30; ++n)
        persons.append({n, QStringLiteral("Given%1").arg(n), QStringLiteral("Fam")});
    testfamily::write(folder.family(), persons, {});

    PersonFileReader file(folder.family());
    ASSERT_TRUE(file.isOpen());
    EXPECT_EQ(file.count(), 30);
    // The file may go away while the reader holds it open.
    QFile::remove(folder.file(files::Person));
    // 17 is read twice and 1 after 30, so each read must seek to its own record.
    for (int n : {30, 1, 17, 2, 17}) {
        PersonRecord r;
        ASSERT_EQ(file.read(n, r), Read::Ok) << n;
        EXPECT_EQ(r.PerNum, n);
        EXPECT_EQ(r.GivenNames.str().trimmed(), QStringLiteral("Given%1").arg(n));
    }
}

TEST(PersonFileReader, NumbersOutsideTheFileReadNothing) {
    testfamily::WorkFolder folder;
    testfamily::write(folder.family(), {{1, "Ann", "Berg", "F"}, {2, "Bob", "Berg", "M"}}, {});
    // A torn last record is not a record.
    QFile f(folder.file(files::Person));
    ASSERT_TRUE(f.open(QIODevice::Append));
    f.write(QByteArray(PersonRecord::kSize - 1, 'x'));
    f.close();

    PersonFileReader file(folder.family());
    EXPECT_EQ(file.count(), 2);
    PersonRecord kept;
    kept.GivenNames = QStringLiteral("Kept");
    // From 0 and negatives to the largest int, every number outside 1..2 gives PastEnd.
    for (int n : {0, -1, -32768, 3, 4, 2147483647}) {
        PersonRecord r = kept;
        EXPECT_EQ(file.read(n, r), Read::PastEnd) << n;
        EXPECT_EQ(r, kept) << n;
    }
}

TEST(PersonFileReader, AMissingFileOrNoWorkingFolderFails) {
    testfamily::WorkFolder folder;
    OpenFamily& family = folder.family();
    PersonFileReader missing(family);
    EXPECT_FALSE(missing.isOpen());
    EXPECT_EQ(missing.count(), 0);
    PersonRecord r;
    EXPECT_EQ(missing.read(1, r), Read::Failed);

    // An empty working-folder path does not mean the current folder.
    family.folder.clear();
    PersonFileReader none(family);
    EXPECT_FALSE(none.isOpen());
    EXPECT_EQ(none.read(1, r), Read::Failed);
    EXPECT_EQ(r, PersonRecord());
}

}  // namespace
