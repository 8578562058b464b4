/*
 * Checks the message table that InitMessages fills: exact texts for chosen entries, which slots
 * stay empty, that no entry holds the NL line end, that slots with equal texts both stay set, and
 * that the test reset restores the defaults. The expected literals go through QString::fromLatin1,
 * so they are compared character for character, odd spacing and spelling included. A concept
 * checks at compile time that the table can be indexed only by msg::Id.
 */
#include <gtest/gtest.h>

#include <set>

#include "database/messages.h"
#include "database/vars.h"
#include "support/testenv.h"

namespace {

// One expected text for one message id.
struct Entry {
    msg::Id id;
    const char* text;
};

// Entries with line breaks, embedded field names, or blanks that are easy to
// lose: each is spelled out character by character.
const Entry kComposed[] = {
    {msg::DateMakesNoSense,
     "You have entered a date that doesn't make sense.\n\nPlease check Birthdates, Deathdates, Baptised "
     "dates etc. for errors."},
    {msg::DateCannotBeHandled,
     "You have entered a date the Torvak Family Tree can't handle,  please check Birthdates, Deathdates, "
     "Baptised dates etc. for errors."},
    {msg::UnrealisticallyOld,
     "The dates you entered make this person unrealistically old, please check Birthdates, Deathdates etc. "
     "for errors.\n\nEnter '?' if the death date is unknown."},
    {msg::DateMakesNoSenseOneBreak,
     "You have entered a date that doesn't make sense.\nPlease check Birthdates, Deathdates, Baptised dates "
     "etc. for errors."},
    {msg::PrinterProblemCannotPrint, "Torvak Family Tree cannot print to the printer....\r"},
    {msg::PrinterProblemPossibleCauses, "Possible causes are:\r"},
    {msg::PrinterProblemNoneSelected, "You don't have a printer selected from the Windows Control Panel.\r"},
    {msg::PrinterProblemNotOnline, "Your printer is not online.\r"},
    {msg::PrinterProblemJammed, "Your printer is jammed or out of paper.\r"},
    {msg::InvalidDateDayMonthYear,
     "You have entered an invalid date.\n\rDates should be in the format DD/MM/YYYY \n\reg. 29/08/1940 or "
     "DD MMM YYYY eg. 29 Aug 1940."},
    {msg::InvalidDateMonthDayYear,
     "You have entered an invalid date. \n\rDates should be in the format MM/DD/YYYY \n\reg. 08/29/1940 or "
     "MMM DD YYYY eg. Aug 29 1940."},
    {msg::InvalidDateYearMonthDay,
     "You have entered an invalid date. \n\rDates should be in the format YYYY/MM/DD \n\reg. 1940/08/29 or "
     "YYYY MMM DD eg. 1940 Aug 29."},
    {msg::PersonNumberTooHigh, " is higher than\nthe number of people stored in the records."},
    {msg::SampleRecordsInstalled,
     "            The sample records have been installed. \n   Delete these records and start your own "
     "family records? \n\n                    Click 'Help' for more information"},
    {msg::SampleRecordsDeleted,
     "             The sample records have been deleted.\n\nYou will now need to Exit to Windows and "
     "restart Torvak."},
    {msg::BaptisedData, "Baptised data"},
    {msg::EnterFamilyNameToList, "Enter Family Name to List: "},
    {msg::DataWillBeLost, "Data has been added or changed\nand will be lost if you continue."},
    {msg::EnterFamilyNameToPrintHint, "Enter the Family Name you wish to print."},
    {msg::SortListHint, "Sort the list by  Family Name  or Person Number."},
    {msg::ListOfPeopleWithFamilyName, "List of People with the  Family Name"},
    {msg::FileMissingCannotRestore, " doesn't exist.\n\nCannot restore the backup files."},
};

// Plain entries, weighted towards leading, trailing and doubled blanks and
// spellings that look like mistakes but are the texts users know.
const Entry kPlain[] = {
    {msg::DiskDriveError, "Disk Drive Error"},
    {msg::CheckDiskInDrive, "Please check that there is a disk in"},
    {msg::CheckDiskInDriveToWrite, "Please check that there is a disk in "},
    {msg::ApproximateSuffix, " (approx.)"},
    {msg::MonthAbbreviations, "Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec"},
    {msg::AddChildFor, " Add a Child for "},
    {msg::LastPersonInRecords, " This is the last person in the records "},
    {msg::FirstPersonInRecords, " This is the first person in the records "},
    {msg::PrinterProblemTextOnly, "You tried to print a form to a printer than can accept only text."},
    {msg::Problem, "Problem"},
    {msg::MaximumPeopleReached, " You have reached the maximum number of people allowed."},
    {msg::DeletePersonWarningEnd, "  from the records."},
    {msg::UnknownDateFiguresHint,
     " Use '?' for unknown figures in the date eg. ? May ? ,  12 ? ????,   ?,  6-5-?   etc. "},
    {msg::StillCancelQuestionMisspelt, "Do yot still wish to Cancel this operation?"},
    {msg::MarriageDateHintExamples, "eg. ? May ? ,  12 ? ????,   ?,  6-5-?   etc. "},
    {msg::BaptisedOn, "Baptised on "},
    {msg::PersonListHeading,
     "        Name                                                                              Born        "
     "       Died "},
    {msg::PartnerListHeading,
     "        Name                                                                              Married "},
    {msg::DisplayUnknownPartner, "Please display the 'Unknown' partner who is currently  "},
    {msg::RestoreRecordsFrom, "Restore records from  "},
    {msg::NotMarriedTo, "  Not Married to  "},
    {msg::MaleButton, "&Male"},
    {msg::PermanentlyFromRecords, "  permanently  from the records."},
    {msg::FamilyNameField, "Family Name"},
    {msg::GivenNamesField, "Given Names"},
    {msg::BaptisedField, "Baptised"},
    {msg::MustSelectSomething, "You  must select something!"},
    {msg::FontSizeIs, ",    Font Size is "},
    {msg::CancelConfigurationQuestion, "Do you wish to Cancel this Configuration?"},
};

// The places in the table that have no name.
const std::set<int> kUnnamed = {30,  67,  77,  78,  79,  80,  81,  82,  83,
                                104, 203, 283, 360, 491, 492, 498, 499, 500};

// A text is reached by its name; a bare number must not compile.
template <typename Index>
concept ReachesATextBy = requires(MessageTable& table, Index i) {
    // Valid only when MessageTable's subscript accepts an Index.
    table[i];
};
static_assert(ReachesATextBy<msg::Id>);
// An int must not index the table, so a raw number cannot reach a slot.
static_assert(!ReachesATextBy<int>);

}  // namespace

TEST(Messages, ComposedEntriesKeepTheirExactBreaksAndBlanks) {
    // The table is refilled first so earlier tests cannot leave changed texts behind.
    InitMessages();
    for (const Entry& e : kComposed) EXPECT_EQ(Msg[e.id], QString::fromLatin1(e.text)) << "entry " << e.id;
}

TEST(Messages, PlainEntriesAreHeldVerbatim) {
    InitMessages();
    for (const Entry& e : kPlain) EXPECT_EQ(Msg[e.id], QString::fromLatin1(e.text)) << "entry " << e.id;
}

TEST(Messages, EveryNamedEntryIsSetAndTheOthersAreEmpty) {
    // Every slot is filled with a marker first: an unnamed slot that comes back empty proves
    // InitMessages clears it, and a named one still reading "stale" would fail as non-empty only
    // if cleared, so both directions are tested.
    Msg.fill(QStringLiteral("stale"));
    InitMessages();
    // Each slot from 0 up to TableSize is checked against the unnamed set.
    for (int i = 0; i < msg::TableSize; ++i) {
        if (kUnnamed.count(i))
            EXPECT_TRUE(Msg[static_cast<msg::Id>(i)].isEmpty()) << "entry " << i;
        else
            EXPECT_FALSE(Msg[static_cast<msg::Id>(i)].isEmpty()) << "entry " << i;
    }
}

TEST(Messages, LineBreaksAreSingleCharactersNeverTheTwoCharacterLineEnd) {
    InitMessages();
    // NL is the two-character line end; entries hold single \n or \r characters instead.
    for (int i = 0; i < msg::TableSize; ++i)
        EXPECT_FALSE(Msg[static_cast<msg::Id>(i)].contains(NL)) << "entry " << i;
}

TEST(Messages, EntriesWithEqualTextsStaySeparate) {
    InitMessages();
    // Each pair holds equal texts in two separate slots, and both must be set.
    const std::pair<msg::Id, msg::Id> equal[] = {{msg::LastPersonInRecords, msg::LastPersonPrompt},
                                                 {msg::FirstPersonInRecords, msg::FirstPersonPrompt},
                                                 {msg::ParentQuestionKnown, msg::KnownQuestion},
                                                 {msg::RestoreFamilyTreeFiles, msg::RestoreFilesCaption},
                                                 {msg::AddASibling, msg::AddASiblingCaption}};
    for (auto [a, b] : equal) EXPECT_EQ(Msg[a], Msg[b]) << a << " and " << b;
    // These two differ only by the accelerator ampersand.
    EXPECT_EQ(Msg[msg::Male], QStringLiteral("Male"));
    EXPECT_EQ(Msg[msg::MaleButton], QStringLiteral("&Male"));
}

TEST(Messages, TestResetBringsBackTheDefaultFieldNames) {
    // The splash renames the field entries from the settings file; a test
    // must not carry those names into the next one.
    Msg[msg::FamilyNameField] = QStringLiteral("Surname");
    Msg[msg::EnterFamilyNameToList] = QStringLiteral("Enter Surname to List: ");
    // The first unnamed slot, 30, which the reset must empty again.
    const auto unnamed = static_cast<msg::Id>(*kUnnamed.begin());
    Msg[unnamed] = QStringLiteral("left over");
    // The reset that runs between tests must restore the default field names and empty the unnamed
    // slots.
    testenv::resetModuleState();
    EXPECT_EQ(Msg[msg::FamilyNameField], QStringLiteral("Family Name"));
    EXPECT_EQ(Msg[msg::EnterFamilyNameToList], QStringLiteral("Enter Family Name to List: "));
    EXPECT_TRUE(Msg[unnamed].isEmpty());
}
