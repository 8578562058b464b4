#include <gtest/gtest.h>

#include <type_traits>

#include "database/filesubs.h"
#include "database/openfamily.h"
#include "database/vars.h"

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

}  // namespace
