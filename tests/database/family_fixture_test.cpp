/*
 * Writes three persons and three marriages through the test family helper, then checks the person
 * file's size, the in-memory marriage table, and the person and detail records read back from
 * disk.
 */
#include <gtest/gtest.h>

#include "database/openfamily.h"
#include "support/family.h"

TEST(FamilyFixture, WritesFilesAndTable) {
    testfamily::WorkFolder folder;
    OpenFamily& family = folder.family();
    testfamily::write(family,
                      {{1, "John", "Smith", "M"}, {2, "Mary", "Jones", "F"}, {3, "Ann", "Smith", "F"}},
                      {{1, 0, 0, {1}}, {2, 1, 2, {3}, false, false, "1 Jan 1950", "Leeds"}, {3, 0, 0, {2}}});
    EXPECT_EQ(folder.bytes(files::Person).size(), 3 * 504);
    EXPECT_EQ(family.marriages[2].Husband, 1);
    EXPECT_EQ(testfamily::personOnDisk(family, 1).NumPartners, 1);
    EXPECT_EQ(testfamily::detailOnDisk(family, 2).MarriedAt.str().trimmed(), QStringLiteral("Leeds"));
}
