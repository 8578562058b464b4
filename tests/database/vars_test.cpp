#include <gtest/gtest.h>

#include <type_traits>

#include "database/filesubs.h"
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
static_assert(std::is_same_v<std::remove_reference_t<decltype(SelectedRec)>, SelectedPerson>);

TEST(ProgramState, ResetPutsEveryGroupBackToItsStartValues) {
    SelectedRec.GivenNames = QStringLiteral("Ann");
    MarIdx[limits::MaxMarriages].Husband = 7;
    Saved = false;
    QuickKeyTexts[12] = QStringLiteral("F12");
    DataPath = QStringLiteral("/tmp/work/");
    RunFolder = QStringLiteral("/tmp/run/");

    ResetProgramState();

    EXPECT_EQ(SelectedRec.GivenNames, SelectedPerson().GivenNames);
    EXPECT_EQ(MarIdx[limits::MaxMarriages], MarriageRecord());
    EXPECT_TRUE(Saved);
    EXPECT_TRUE(QuickKeyTexts[12].isEmpty());
    EXPECT_TRUE(DataPath.isEmpty());
    EXPECT_TRUE(RunFolder.isEmpty());
}

}  // namespace
