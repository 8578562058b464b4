#include <gtest/gtest.h>

#include <type_traits>

#include "database/openfamily.h"
#include "database/recordhelpers.h"
#include "database/vars.h"
#include "platform/core/text.h"
#include "support/family.h"

namespace {

// The display copy of the selected person (capitals, a filled-in birth date)
// can be made from a record but never handed to a record writer.
static_assert(std::is_convertible_v<const PersonRecord&, SelectedPerson>);
static_assert(!std::is_convertible_v<const SelectedPerson&, const PersonRecord&>);
template <class Person>
concept RecordWriterTakes = requires(OpenFamily& family, const Person& person) {
    WritePersonRecord(family, person);
};
static_assert(RecordWriterTakes<PersonRecord>);
static_assert(!RecordWriterTakes<SelectedPerson>);
static_assert(std::is_same_v<decltype(OpenFamily::selected), SelectedPerson>);

TEST(ProgramState, ResetPutsEveryGroupBackToItsStartValues) {
    QuickKeyTexts[12] = QStringLiteral("F12");
    RunFolder = QStringLiteral("/tmp/run/");

    ResetProgramState();

    EXPECT_TRUE(QuickKeyTexts[12].isEmpty());
    EXPECT_TRUE(RunFolder.isEmpty());
}

// The open family is no program-wide state: each one starts empty, with
// nobody selected, every marriage row blank, saved, and no folder yet.
TEST(NewOpenFamily, StartsEmptyAndSaved) {
    const OpenFamily family;
    EXPECT_EQ(family.selected.GivenNames, SelectedPerson().GivenNames);
    EXPECT_EQ(family.selected.PerNum, SelectedPerson().PerNum);
    EXPECT_EQ(family.config, ConfigRecord());
    EXPECT_EQ(family.marriages.size(), limits::MaxMarriages + 1);
    EXPECT_EQ(family.marriages[limits::MaxMarriages], MarriageRecord());
    EXPECT_TRUE(family.saved);
    EXPECT_EQ(family.deletedCount, 0);
    EXPECT_TRUE(family.folder.isEmpty());
    EXPECT_TRUE(family.filePath.isEmpty());
    EXPECT_TRUE(family.workingFilesDamage.isEmpty());
}

// Two open families side by side: the record helpers read and change only
// the family they are handed, its folder and its state.
TEST(OpenFamilies, EachKeepsToItsOwnFolderAndState) {
    testfamily::WorkFolder firstFolder;
    testfamily::WorkFolder secondFolder;
    OpenFamily& first = firstFolder.family();
    OpenFamily& second = secondFolder.family();
    testfamily::write(first, {{1, "Anna", "BERG", "F"}, {2, "Carl", "BERG", "M"}}, {{1, 0, 0, {1, 2}}});
    testfamily::write(second, {{1, "Dora", "HOLM", "F"}}, {{1, 0, 0, {1}}});
    const auto filesOf = [](const testfamily::WorkFolder& folder) {
        QList<QByteArray> files;
        for (const QString& name : testfamily::kWorkingFiles) files.append(folder.bytes(name));
        return files;
    };
    const QList<QByteArray> secondBefore = filesOf(secondFolder);

    PersonRecord erik;
    erik.GivenNames = QStringLiteral("Erik");
    erik.FamName = QStringLiteral("BERG");
    first.config.PersonCount = 3;
    ASSERT_TRUE(SaveNewPerson(first, erik, QStringLiteral("Born at sea.")));
    MarriageRecord withErik = first.marriages[1];
    withErik.Kids[withErik.NumKids++] = 3;
    ASSERT_TRUE(WriteMarriage(first, 1, withErik));
    first.marriages[1] = withErik;

    EXPECT_EQ(Trim(PersonToShow(first, 3).GivenNames), "Erik");
    EXPECT_EQ(testfamily::kidsOf(testfamily::marriageOnDisk(first, 1)), QList<int>({1, 2, 3}));
    EXPECT_FALSE(first.saved);

    EXPECT_EQ(filesOf(secondFolder), secondBefore);
    EXPECT_EQ(second.config.PersonCount, 1);
    EXPECT_FALSE(second.isPersonNumber(2));
    EXPECT_EQ(Trim(PersonToShow(second, 1).GivenNames), "Dora");
    EXPECT_EQ(testfamily::kidsOf(second.marriages[1]), QList<int>({1}));
    EXPECT_TRUE(second.saved);
}

}  // namespace
