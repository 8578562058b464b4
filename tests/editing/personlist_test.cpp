/*
 * Checks the person-list builders against small families written to a work folder. It covers the
 * text line each person record becomes and how its number is read back, and the sort keys for
 * given name, birth date and number. It also covers the name searches and the candidate lists
 * offered when a relative is connected. Most tests use the findingfamily data with person 1
 * selected and compare only the person numbers read back from the lines. Failures are tested with
 * a writer that breaks one record read, and with a callback that stands for the window's event
 * runs and can cancel a pass.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "database/connect.h"
#include "database/names.h"
#include "database/personlist.h"
#include "database/relativerole.h"
#include "database/vars.h"
#include "platform/core/dateparse.h"
#include "support/failingwriter.h"
#include "support/family.h"
#include "support/findingfamily.h"

namespace {

// Reads the person number from each line, in list order, so that lists compare as plain numbers; a
// line without a number gives 0.
QList<int> numbersOf(const QStringList& lines) {
    QList<int> numbers;
    for (const QString& line : lines) numbers.append(PersonNumberOfLine(line));
    return numbers;
}

// Does the same for the entries CollectPersonList returns, whose line field holds the text.
QList<int> numbersOf(const QList<PersonListEntry>& entries) {
    QList<int> numbers;
    for (const PersonListEntry& e : entries) numbers.append(PersonNumberOfLine(e.line));
    return numbers;
}

// A child of the selected person and a partner the family view lists (or
// nobody), read from the child's side: the record of the child's parents
// names the selected person beside such a partner.
bool isChildOfSelectedsCouple(const OpenFamily& family, int p) {
    // A result of 0 means the person has no parents' record, so the person is nobody's child.
    const int m = FindParentsFamily(family, p);
    if (m == 0) return false;
    const MarriageRecord& parents = family.marriages[m];
    const int me = family.selected.PerNum;
    if (parents.Husband != me && parents.Wife != me) return false;
    // When the selected person is one parent, the other spouse decides: an empty slot (0) or a
    // partner the view lists makes p such a child.
    const int other = parents.Husband == me ? parents.Wife : parents.Husband;
    return other == 0 || IsInPartnerList(family, other);
}

// Builds a record from Latin-1 strings, setting only the number, names, sex and dates; every other
// field keeps its default.
PersonRecord person(int num, const char* given, const char* family, const char* sex, const char* dob,
                    const char* dod) {
    PersonRecord p;
    p.PerNum = qint16(num);
    p.GivenNames = QString::fromLatin1(given);
    p.FamName = QString::fromLatin1(family);
    p.Sex = QString::fromLatin1(sex);
    p.DOB = QString::fromLatin1(dob);
    p.DOD = QString::fromLatin1(dod);
    return p;
}

TEST(PersonListLine, HoldsMarkerNamesDatesAndTheNumberInItsLastFiveCharacters) {
    // Sex M starts the line with the \1 marker and F with \2, and any other sex has no marker;
    // names lose their outer spaces, and the family name comes first, then a tab, a space and the
    // given names.
    const struct {
        PersonRecord p;
        const char* line;
        int number;
    } cases[] = {
        {person(42, "John", "Smith", "M", "1 Jan 1900", ""), "\\1Smith\t John\t1 Jan 1900\t\t   42", 42},
        {person(7, " Mary Ann ", " JONES ", "F", "", "1980"), "\\2JONES\t Mary Ann\t\t1980\t    7", 7},
        {person(14999, "Kim", "Lee", "", "? ??? ????", ""), "Lee\t Kim\t? ??? ????\t\t14999", 14999},
        {person(3, "", "", "X", "", ""), "\t \t\t\t    3", 3},
    };
    // Each case is checked both ways: the exact text, and that the number read back from the last
    // five characters matches; for example 42 is padded as three spaces then 42, and 14999 fills
    // all five.
    for (const auto& c : cases) {
        const QString line = PersonListLine(c.p);
        EXPECT_EQ(line, QString::fromLatin1(c.line));
        EXPECT_EQ(PersonNumberOfLine(line), c.number);
    }
}

// A line whose end is no number reads as 0, the value used for nobody: a plain message, an empty
// string, or digits glued to a letter as in x12.
TEST(PersonListLine, ALineWithoutANumberReadsAsNobody) {
    EXPECT_EQ(PersonNumberOfLine(QStringLiteral("No Match Found")), 0);
    EXPECT_EQ(PersonNumberOfLine(QString()), 0);
    EXPECT_EQ(PersonNumberOfLine(QStringLiteral("Smith\t x12")), 0);
}

TEST(BirthDateKey, OrdersUnknownThenBlankThenMonthsThenYears) {
    // Keys are compared as plain doubles: 0 for the all-unknown date, 1 for blank or unreadable
    // text, and 2 to 13 for a month with no year, January to December. A full date gives
    // year*10000 + month*100 + day, so 12 Mar 1901 gives 19010312. A year without a day counts as
    // 1 January of that year, so Mar 1850 gives 18500101.
    const struct {
        const char* dob;
        double key;
    } cases[] = {
        {"? ??? ????", 0},
        {"", 1},
        {"  ", 1},
        {"Jan", 2},
        {"? jan ????", 2},
        {"Dec", 13},
        {"1800", 18000101},
        {"1 Jan 1800", 18000101},
        {"Mar 1850", 18500101},
        {"12 Mar 1901", 19010312},
        {"? ??? 1850", 18500101},
        {"about then", 1},
        // Kept as written: the year is the last word, however short.
        {"ABT 85", 850101},
        {"AFT 1837", 18370101},
        {"ABT 5", 50101},
    };
    for (const auto& c : cases) EXPECT_EQ(BirthDateKey(QString::fromLatin1(c.dob)), c.key) << c.dob;
}

// Years before Christ, in either spelling, come after the dates without a
// year and before year 1, the earliest first.
TEST(BirthDateKey, YearsBeforeChristComeBeforeYearOne) {
    // The two spellings must give one key, so the BC key is taken once and the B.C. form is
    // compared with it.
    const double early = BirthDateKey(QStringLiteral("ABT 1183 BC"));
    const double late = BirthDateKey(QStringLiteral("952 B.C."));
    EXPECT_EQ(BirthDateKey(QStringLiteral("ABT 1183 B.C.")), early);
    EXPECT_LT(BirthDateKey(QStringLiteral("Dec")), early);
    EXPECT_LT(early, late);
    EXPECT_LT(late, BirthDateKey(QStringLiteral("1 BC")));
    EXPECT_LT(BirthDateKey(QStringLiteral("1 BC")), BirthDateKey(QStringLiteral("1")));
}

// Each test gets a fresh work folder written with the findingfamily data, and person 1 selected
// with his relatives loaded.
class PersonListTest : public ::testing::Test {
protected:
    void SetUp() override {
        findingfamily::write(folder.family());
        testfamily::selectWithRelatives(folder.family(), 1);
    }
    testfamily::WorkFolder folder;
};

TEST_F(PersonListTest, EverybodyLiveIsListedInNumberOrderWithTheKeyOfTheOrder) {
    OpenFamily& family = folder.family();
    // Person 10 is absent because it is the deleted record in this data, so every order lists the
    // other twelve in number order.
    const QList<int> live = {1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12, 13};
    // The loop runs through every order value from 0 to 3; only the keys change with the order,
    // never the sequence of entries.
    for (int order = 0; order < 4; ++order)
        EXPECT_EQ(numbersOf(CollectPersonList(family, order)), live) << order;

    const QList<PersonListEntry> byGiven = CollectPersonList(family, OrderGivenNames);
    EXPECT_EQ(byGiven[0].textKey, "John");
    const QList<PersonListEntry> byBirth = CollectPersonList(family, OrderBirthDate);
    // byBirth[0] is person 1, born 1 Jan 1950, so its key is 19500101.
    EXPECT_EQ(byBirth[0].numericKey, 19500101);
    EXPECT_EQ(byBirth[6].numericKey, 0);  // Susan, "? ??? ????"
    const QList<PersonListEntry> byNumber = CollectPersonList(family, OrderNumber);
    // In number order the key is the number itself, and the last live person is 13.
    EXPECT_EQ(byNumber.last().numericKey, 13);
}

TEST_F(PersonListTest, CapitalsOnShowEveryFamilyNameInCapitals) {
    UCaseFamname = true;
    const QList<PersonListEntry> entries = CollectPersonList(folder.family(), OrderFamilyName);
    // Index 10 is person 12 in number order; with capitals on, the stored family name is shown
    // upper-cased after the \2 marker.
    EXPECT_TRUE(entries[10].line.startsWith("\\2SMITH\t Lucy")) << entries[10].line.toStdString();
}

TEST_F(PersonListTest, ASearchListsTheMatchingPersonsButNeverTheSelectedOne) {
    // A loose search matches family names that start with the text, ignoring case, and a
    // given-name text narrows it further. An empty loose search lists everyone except person 1,
    // and a leading space matches nothing. A precise search needs the whole family name, so SMI
    // finds nobody. It may search by given name alone, and a trailing space in the given text
    // still finds the person.
    const struct {
        const char* family;
        const char* given;
        bool precise;
        QList<int> numbers;
    } cases[] = {
        {"Sm", "", false, {3, 4, 6, 7, 8, 9, 11, 12, 13}},
        {"smi", "", false, {3, 4, 6, 11, 12, 13}},
        {"SMITH", "p", false, {6}},
        {"", "", false, {2, 3, 4, 5, 6, 7, 8, 9, 11, 12, 13}},
        {" Sm", "", false, {}},
        // Precise search lists what the finder counted.
        {"smith", "", true, {3, 4, 6, 11, 12, 13}},
        {"SMI", "", true, {}},
        {"", "beth", true, {9}},
        {"Small", "Alan ", true, {8}},
        {"", "", true, {}},
        {"SMITH", "John", true, {}},
    };
    // Person 1 is selected, so the precise SMITH/John case comes back empty because the selected
    // person is never listed.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.family) + "/" + c.given);
        const PersonSearch search{QString::fromLatin1(c.family), QString::fromLatin1(c.given), c.precise};
        EXPECT_EQ(numbersOf(CollectPersonList(folder.family(), OrderFamilyName, search)), c.numbers);
    }
}

// Lines and keys are made from the stored bytes without decoding whole
// records: they must be exactly what the decoded record, as shown, gives.
TEST(PersonListFill, LinesAndKeysAreThoseOfTheRecordAsShown) {
    testfamily::WorkFolder folder;
    OpenFamily& family = folder.family();
    const QString e = QStringLiteral("\u00e9");  // a letter beyond ASCII, stored as one byte
    // The records mix doubled and outer spaces, letters above ASCII, impossible dates such as 31
    // Feb and 29 Feb 1900, a two-digit year with leading zeros, a slash date and a misspelt month.
    // The thirteenth record is written with its deleted flag, which leaves twelve entries.
    testfamily::write(family,
                      {
                          {1, "John", "smith", "M", "12 Mar 1901", ""},
                          {2, "  Mary  Ann ", " de la Cruz" + e, "F", "1 may 1850", "1900"},
                          {3, "Zo" + e, "\u00f6sterberg", "X", "31 Feb 1900", ""},
                          {4, "", "", "", "1 Jan 0099", ""},
                          {5, "Ann", "Lee", "F", "01 Dec 1700", "? ??? ????"},
                          {6, "Tom", "Ng", "M", "1 Mayx1900", ""},
                          {7, "Eve", "Ode", "F", "? ??? ????", ""},
                          {8, "Al", "Bo", "M", "1/2/1903", ""},
                          {9, "Bo", "Cy", "M", "29 Feb 1904", ""},
                          {10, "Cy", "Di", "F", "29 Feb 1900", ""},
                          {11, "Di", "Ed", "M", "9 Sept 1900", ""},
                          {12, "Ed", "Fa", "M", "Jun 1901", ""},
                          {13, "Gone", "Away", "M", "1 Jan 1900", "", true},
                      },
                      {});
    // A number that is not the record's place and a negative one.
    ASSERT_TRUE(testfamily::changePerson(family, 4, [](PersonRecord& p) { p.PerNum = 4321; }));
    ASSERT_TRUE(testfamily::changePerson(family, 5, [](PersonRecord& p) { p.PerNum = -32768; }));
    // The day-month-year order is fixed so that dates such as 1/2/1903 are read one known way; it
    // is cleared at the end.
    dateparse::setOrder(dateparse::Order::DayMonthYear);
    for (const bool capitals : {false, true}) {
        UCaseFamname = capitals;
        for (int order = 0; order < 4; ++order) {
            SCOPED_TRACE(QStringLiteral("capitals %1, order %2").arg(capitals).arg(order).toStdString());
            const QList<PersonListEntry> entries = CollectPersonList(family, order);
            ASSERT_EQ(entries.size(), 12);
            // Entries follow record order, so entry n-1 belongs to record n even where the stored
            // number (4321, -32768) differs from the record's place. The expected line is built
            // from the decoded record, with the family name upper-cased when capitals are on.
            for (int n = 1; n <= 12; ++n) {
                PersonRecord shown = testfamily::personOnDisk(family, n);
                if (capitals) shown.FamName = UCase(shown.FamName);
                const PersonListEntry& got = entries[n - 1];
                EXPECT_EQ(got.line, PersonListLine(shown)) << n;
                // Only the given-name order carries a text key, the trimmed given names. The birth
                // and number orders carry a numeric key, and the family-name order carries none
                // (0).
                EXPECT_EQ(got.textKey, order == OrderGivenNames ? Trim(shown.GivenNames) : QString()) << n;
                const double key = order == OrderBirthDate ? BirthDateKey(shown.DOB)
                                   : order == OrderNumber  ? shown.PerNum
                                                           : 0;
                EXPECT_EQ(got.numericKey, key) << n;
            }
        }
    }
    // UCaseFamname and the date order are process-wide settings, so both are put back before the
    // test ends.
    UCaseFamname = false;
    dateparse::clearOrder();
}

TEST_F(PersonListTest, AShortFileEndsThePassWithoutInventingPersons) {
    OpenFamily& family = folder.family();
    // PersonCount is raised past the records on disk; the pass stops at the file's end and still
    // lists only the 12 live persons.
    family.config.PersonCount = 40;
    EXPECT_EQ(CollectPersonList(family, OrderNumber).size(), 12);
}

// A person record that cannot be read is never left out of a list unsaid:
// the fill gives no lines and the read's failure, the record it met and why.
TEST_F(PersonListTest, AnUnreadableRecordEndsEachFillWithItsFailure) {
    OpenFamily& family = folder.family();
    testfiles::FailingWriter disk;
    // Only the sixth person record fails to read. Each fill must report the Person file's path,
    // record 6 and the writer's reason instead of a partial list.
    disk.failRead(files::Person, 6);
    const auto expectRecord6 = [&family](const std::optional<FileFailure>& unread) {
        ASSERT_TRUE(unread.has_value());
        EXPECT_EQ(unread->path, family.folder + files::Person);
        EXPECT_EQ(unread->record, 6);
        EXPECT_EQ(unread->reason, testfiles::FailingWriter::brokenReason());
    };
    std::optional<FileFailure> unread;
    EXPECT_TRUE(CollectPersonList(family, OrderNumber, std::nullopt, &unread).isEmpty());
    expectRecord6(unread);
    // The failure slot is cleared, so the candidate fill has to set it again by itself.
    unread.reset();
    QStringList lines;
    EXPECT_FALSE(CollectConnectCandidates(family, RelativeRole::Child, PersonSearch(), lines, {}, &unread));
    EXPECT_TRUE(lines.isEmpty());
    expectRecord6(unread);
}

// The one-pass tables of the candidate fill must say what the relationship
// queries say, person by person.
TEST_F(PersonListTest, CandidateTestsAgreeWithTheRelationshipQueries) {
    OpenFamily& family = folder.family();
    // Each selected person has different partners, siblings and children. For every person number,
    // the answer of the one-pass candidate fill is compared with the single-person queries. A
    // deleted flag of -1 read from disk also counts as excluded.
    for (int selected : {1, 2, 6, 11}) {
        testfamily::selectWithRelatives(family, selected);
        for (int p = 1; p <= family.config.PersonCount; ++p) {
            SCOPED_TRACE(QStringLiteral("selected %1, person %2").arg(selected).arg(p).toStdString());
            QStringList lines;
            ASSERT_TRUE(CollectConnectCandidates(family, RelativeRole::Child, PersonSearch(), lines, {}));
            const bool excluded = IsInPartnerList(family, p) || isChildOfSelectedsCouple(family, p) ||
                                  IsInSiblingList(family, p) ||
                                  testfamily::personOnDisk(family, p).Deleted == -1;
            // A child candidate must have no parents yet; a sibling candidate must also have
            // ChildCountOfParents below 2.
            EXPECT_EQ(numbersOf(lines).contains(p), !excluded && !HasParents(family, p));
            ASSERT_TRUE(CollectConnectCandidates(family, RelativeRole::Sibling, PersonSearch(), lines, {}));
            EXPECT_EQ(numbersOf(lines).contains(p),
                      !excluded && !HasParents(family, p) && ChildCountOfParents(family, p) < 2);
        }
    }
}

TEST_F(PersonListTest, ConnectCandidatesByRole) {
    OpenFamily& family = folder.family();
    using enum RelativeRole;
    const struct {
        int selected;
        RelativeRole role;
        const char* family;
        QList<int> numbers;
    } cases[] = {
        {1, Father, "", {4, 8}},
        {1, Mother, "", {5, 7, 9, 12}},
        {1, Partner, "", {5, 7, 9, 12}},
        {1, Child, "", {4, 5, 7, 8, 9, 11, 12}},
        {1, Sibling, "", {4, 5, 7, 11, 12}},
        {1, Child, "sm", {4, 7, 8, 9, 11, 12}},
        {2, Partner, "", {4, 6, 8, 13}},
        {11, Partner, "", {}},
        {11, Father, "", {1, 3, 4, 6, 8, 13}},
    };
    // Each case reselects, so the exclusions follow that person's relatives. A family text narrows
    // the candidates as a loose search does: for example, sm drops person 5 from person 1's child
    // candidates, because 5 is not among the loose Sm matches.
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("selected %1 role %2").arg(c.selected).arg(int(c.role)).toStdString());
        testfamily::selectWithRelatives(family, c.selected);
        const PersonSearch search{QString::fromLatin1(c.family), QString(), false};
        QStringList lines;
        EXPECT_TRUE(CollectConnectCandidates(family, c.role, search, lines, {}));
        EXPECT_EQ(numbersOf(lines), c.numbers);
    }
}

TEST_F(PersonListTest, CancelEndsTheCandidatePassAtTheNextRecord) {
    // The window's pending events run between records; a Cancel among them
    // ends the pass.
    int runs = 0;
    // The callback answers true (go on) twice and false on its third run, so exactly three runs
    // happen and the fill returns false.
    const auto cancelAtThird = [&runs] { return ++runs < 3; };
    QStringList lines;
    EXPECT_FALSE(
        CollectConnectCandidates(folder.family(), RelativeRole::Child, PersonSearch(), lines, cancelAtThird));
    EXPECT_EQ(runs, 3);
}

}  // namespace
