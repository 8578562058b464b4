#include <gtest/gtest.h>

#include <set>

#include "database/messages.h"
#include "database/vars.h"
#include "support/testenv.h"

namespace {

struct Entry {
    int index;
    const char* text;
};

// Entries with line breaks, embedded field names, or blanks that are easy to
// lose: each is spelled out character by character.
const Entry kComposed[] = {
    {8,
     "You have entered a date that doesn't make sense.\n\nPlease check Birthdates, Deathdates, Baptised "
     "dates etc. for errors."},
    {9,
     "You have entered a date the Torvak Family Tree can't handle,  please check Birthdates, Deathdates, "
     "Baptised dates etc. for errors."},
    {11,
     "The dates you entered make this person unrealistically old, please check Birthdates, Deathdates etc. "
     "for errors.\n\nEnter '?' if the death date is unknown."},
    {13,
     "You have entered a date that doesn't make sense.\nPlease check Birthdates, Deathdates, Baptised dates "
     "etc. for errors."},
    {57, "Torvak Family Tree cannot print to the printer....\r"},
    {58, "Possible causes are:\r"},
    {59, "You don't have a printer selected from the Windows Control Panel.\r"},
    {60, "Your printer is not online.\r"},
    {61, "Your printer is jammed or out of paper.\r"},
    {176,
     "You have entered an invalid date.\n\rDates should be in the format DD/MM/YYYY \n\reg. 29/08/1940 or "
     "DD MMM YYYY eg. 29 Aug 1940."},
    {177,
     "You have entered an invalid date. \n\rDates should be in the format MM/DD/YYYY \n\reg. 08/29/1940 or "
     "MMM DD YYYY eg. Aug 29 1940."},
    {178,
     "You have entered an invalid date. \n\rDates should be in the format YYYY/MM/DD \n\reg. 1940/08/29 or "
     "YYYY MMM DD eg. 1940 Aug 29."},
    {192, " is higher than\nthe number of people stored in the records."},
    {362,
     "            The sample records have been installed. \n   Delete these records and start your own "
     "family records? \n\n                    Click 'Help' for more information"},
    {363,
     "             The sample records have been deleted.\n\nYou will now need to Exit to Windows and "
     "restart Torvak."},
    {378, "Baptised data"},
    {413, "Enter Family Name to List: "},
    {438, "Data has been added or changed\nand will be lost if you continue."},
    {473, "Enter the Family Name you wish to print."},
    {475, "Sort the list by  Family Name  or Person Number."},
    {481, "List of People with the  Family Name"},
    {489, " doesn't exist.\n\nCannot restore the backup files."},
};

// Plain entries, weighted towards leading, trailing and doubled blanks and
// spellings that look like mistakes but are the texts users know.
const Entry kPlain[] = {
    {0, "Disk Drive Error"},
    {3, "Please check that there is a disk in"},
    {5, "Please check that there is a disk in "},
    {10, " (approx.)"},
    {12, "Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec"},
    {14, " Add a Child for "},
    {25, " This is the last person in the records "},
    {26, " This is the first person in the records "},
    {62, "You tried to print a form to a printer than can accept only text."},
    {74, "Problem"},
    {86, " You have reached the maximum number of people allowed."},
    {91, "  from the records."},
    {132, " Use '?' for unknown figures in the date eg. ? May ? ,  12 ? ????,   ?,  6-5-?   etc. "},
    {141, "Do yot still wish to Cancel this operation?"},
    {151, "eg. ? May ? ,  12 ? ????,   ?,  6-5-?   etc. "},
    {163, "Baptised on "},
    {206,
     "        Name                                                                              Born        "
     "       Died "},
    {207,
     "        Name                                                                              Married "},
    {240, "Please display the 'Unknown' partner who is currently  "},
    {258, "Restore records from  "},
    {265, "  Not Married to  "},
    {301, "&Male"},
    {356, "  permanently  from the records."},
    {372, "Family Name"},
    {373, "Given Names"},
    {399, "Baptised"},
    {406, "You  must select something!"},
    {464, ",    Font Size is "},
    {497, "Do you wish to Cancel this Configuration?"},
};

// Every index the table leaves unset.
const std::set<int> kUnset = {30,  67,  77,  78,  79,  80,  81,  82,  83,
                              104, 203, 283, 360, 491, 492, 498, 499, 500};

}  // namespace

TEST(Messages, ComposedEntriesKeepTheirExactBreaksAndBlanks) {
    InitMessages();
    for (const Entry& e : kComposed)
        EXPECT_EQ(Msg[e.index], QString::fromLatin1(e.text)) << "entry " << e.index;
}

TEST(Messages, PlainEntriesAreHeldVerbatim) {
    InitMessages();
    for (const Entry& e : kPlain) EXPECT_EQ(Msg[e.index], QString::fromLatin1(e.text)) << "entry " << e.index;
}

TEST(Messages, EveryListedEntryIsSetAndTheOthersAreEmpty) {
    Msg.fill(QStringLiteral("stale"));
    InitMessages();
    for (int i = 0; i <= 500; ++i) {
        if (kUnset.count(i))
            EXPECT_TRUE(Msg[i].isEmpty()) << "entry " << i;
        else
            EXPECT_FALSE(Msg[i].isEmpty()) << "entry " << i;
    }
}

TEST(Messages, LineBreaksAreSingleCharactersNeverTheTwoCharacterLineEnd) {
    InitMessages();
    for (int i = 0; i <= 500; ++i) EXPECT_FALSE(Msg[i].contains(NL)) << "entry " << i;
}

TEST(Messages, EntriesWithEqualTextsStaySeparate) {
    InitMessages();
    const std::pair<int, int> equal[] = {{25, 422}, {26, 423}, {44, 233}, {198, 261}, {330, 349}};
    for (auto [a, b] : equal) EXPECT_EQ(Msg[a], Msg[b]) << a << " and " << b;
    EXPECT_EQ(Msg[22], QStringLiteral("Male"));
    EXPECT_EQ(Msg[301], QStringLiteral("&Male"));
}

TEST(Messages, TestResetBringsBackTheDefaultFieldNames) {
    // The splash renames the field entries from the settings file; a test
    // must not carry those names into the next one.
    Msg[372] = QStringLiteral("Surname");
    Msg[413] = QStringLiteral("Enter Surname to List: ");
    Msg[203] = QStringLiteral("left over");
    testenv::resetModuleState();
    EXPECT_EQ(Msg[372], QStringLiteral("Family Name"));
    EXPECT_EQ(Msg[413], QStringLiteral("Enter Family Name to List: "));
    EXPECT_TRUE(Msg[203].isEmpty());
}
