/*
 * Exercises the person, marriage and configuration file routines, each test in a fresh working
 * folder. A test lays down records with the family helpers, calls a save, read or load routine,
 * then checks the bytes on disk directly or through the on-disk decoders. Globals such as Config
 * counts, DataPath, Saved, UCaseFamname and MarIdx are set before the call and checked after it.
 * RecordingHooks counts the window callbacks the routines fire. Failures must come back as return
 * values or refusals rather than message boxes, so many tests end by checking that asked() is
 * empty.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "database/filesubs.h"
#include "database/notes.h"
#include "database/personfilereader.h"
#include "database/vars.h"
#include "platform/core/messagebox.h"
#include "support/expectedtexts.h"
#include "support/family.h"
#include "support/recordinghooks.h"
#include "support/testenv.h"

using testenv::asked;

namespace {

// The text the main window is handed when the person file cannot be opened or read, compared
// verbatim including its CRLF break.
const QString kReadError = QStringLiteral(
    "Save Error in ReadPersonNew(Pernumm%)\r\nPlease contact Torvak Solutions for assistance.");

// Three live persons numbered 1 to 3, the roster most tests write before editing or reading one of
// them.
QList<testfamily::Person> threePersons() {
    return {{1, "John", "Smith", "M"}, {2, "Mary", "Jones", "F"}, {3, "Ann", "Smith", "F"}};
}

}  // namespace

TEST(SaveNewPerson, WritesPersonAtItsOffsetIntoEmptyFolder) {
    testfamily::WorkFolder folder;
    RecordingHooks hooks;
    // With the count already at 3, the new person takes number 3 and lands in the third slot even
    // though the file does not exist yet.
    Config.PersonCount = 3;
    PersonRecord ann;
    ann.FamName = QStringLiteral("Smith");
    ann.GivenNames = QStringLiteral("Ann");
    ann.Deleted = -1;  // a mark left on the record never reaches the file
    // A stale chain number that must be reset to -1, because no notes are given.
    ann.FirstNote = 8;

    ASSERT_TRUE(SaveNewPerson(ann, QString()));
    EXPECT_EQ(ann.PerNum, 3);
    EXPECT_EQ(ann.FirstNote, -1);
    EXPECT_EQ(ann, testfamily::personOnDisk(3));

    const QByteArray per = folder.bytes(files::Person);
    // Three 504-byte records give 1512: writing slot 3 extends the file to that slot's end.
    ASSERT_EQ(per.size(), 1512);
    // Slot 3 starts at 2 * 504 = 1008, and the family name sits two bytes in, at 1010, padded with
    // spaces to 20 bytes.
    EXPECT_EQ(per.mid(1010, 20), QByteArray("Smith") + QByteArray(15, ' '));
    EXPECT_EQ(per.left(1008), QByteArray(1008, '\0'));  // the gap before it is zeros
    EXPECT_EQ(testfamily::personOnDisk(3).PerNum, 3);
    EXPECT_EQ(testfamily::personOnDisk(3).FirstNote, -1);
    // The raised count is on disk too.
    EXPECT_EQ(ConfigRecord::decode(folder.bytes(files::Config).constData()).PersonCount, 3);
    // A successful write clears Saved; the refusal tests below show it stays true when nothing is
    // written.
    EXPECT_FALSE(Saved);
    // The variables hook is called exactly once, with false.
    EXPECT_EQ(hooks.setVarsCalls, QList<bool>{false});
    EXPECT_GE(hooks.saveEnabled, 1);
    EXPECT_EQ(hooks.saveAsEnabled, 1);
    // No notes were given, so nothing at all goes into the notes file.
    EXPECT_TRUE(folder.bytes(files::Notes).isEmpty());
}

// The save takes no road: an adding and a connecting road's new person
// store their notes chain alike.
TEST(SaveNewPerson, StoresNotesChainWhateverTheAddingMode) {
    testfamily::WorkFolder folder;
    testfamily::write(threePersons(), {});
    // Three persons are on disk and the count is 4, so the new person becomes number 4.
    Config.PersonCount = 4;
    PersonRecord brown;
    brown.FamName = QStringLiteral("Brown");
    const QString notes = QStringLiteral("Moved to York in 1890.");

    ASSERT_TRUE(SaveNewPerson(brown, notes));

    const PersonRecord stored = testfamily::personOnDisk(4);
    // In a notes file that starts empty the first chain begins at block 1, and the caller's record
    // is updated to that number as well.
    EXPECT_EQ(stored.FirstNote, 1);
    EXPECT_EQ(brown.FirstNote, 1);
    // ReadNotes takes the owner's number and the first block, so the chain must be stored under
    // person 4.
    EXPECT_EQ(ReadNotes(4, stored.FirstNote, DataPath + files::Notes), notes);
}

TEST(SaveEditedPerson, NotesOfLiveAndDeletedPersons) {
    testfamily::WorkFolder folder;
    testfamily::write(threePersons(), {});
    // Some other person's chain already in the file.
    ASSERT_GT(WriteNotes(1, QStringLiteral("First person's notes"), DataPath + files::Notes), 0);
    const QByteArray notesBefore = folder.bytes(files::Notes);

    {
        SCOPED_TRACE("deleted person: notes untouched, record written");
        RecordingHooks hooks;
        PersonRecord mary = testfamily::personOnDisk(2);
        // Deleted is -1, so the notes are skipped even though the edit says Changed; the record
        // itself is still written.
        mary.Deleted = -1;
        mary.Occupation = QStringLiteral("Baker");
        ASSERT_TRUE(SaveEditedPerson(mary, 2, QStringLiteral("Should not be stored"), NotesEdit::Changed));
        EXPECT_EQ(folder.bytes(files::Notes), notesBefore);
        EXPECT_EQ(testfamily::personOnDisk(2).Occupation.str().trimmed(), QStringLiteral("Baker"));
        EXPECT_EQ(testfamily::personOnDisk(2).Deleted, -1);
        EXPECT_FALSE(Saved);
        EXPECT_EQ(hooks.setVarsCalls, QList<bool>{false});
        // Unlike saving a new person, an edit does not enable Save As.
        EXPECT_EQ(hooks.saveAsEnabled, 0);
    }
    {
        SCOPED_TRACE("live person whose FirstNote says none: a new chain");
        PersonRecord ann = testfamily::personOnDisk(3);
        // 65535 counts as no chain, like -1, so even Unchanged notes start a new chain at the next
        // free block, 2.
        ann.FirstNote = 65535;
        ASSERT_TRUE(SaveEditedPerson(ann, 3, QStringLiteral("Emigrated 1901"), NotesEdit::Unchanged));
        EXPECT_EQ(ann.FirstNote, 2);
        EXPECT_EQ(testfamily::personOnDisk(3).FirstNote, 2);
        EXPECT_EQ(ReadNotes(3, 2, DataPath + files::Notes), QStringLiteral("Emigrated 1901"));
    }
    {
        SCOPED_TRACE("changed notes of a person with a chain: rewritten in place");
        PersonRecord ann = testfamily::personOnDisk(3);
        ASSERT_TRUE(SaveEditedPerson(ann, 3, QStringLiteral("Emigrated 1902"), NotesEdit::Changed));
        EXPECT_EQ(ann.FirstNote, 2);
        EXPECT_EQ(testfamily::personOnDisk(3).FirstNote, 2);
        EXPECT_EQ(ReadNotes(3, 2, DataPath + files::Notes), QStringLiteral("Emigrated 1902"));
        // Still two 48-byte blocks: the changed text reused block 2 instead of being appended.
        EXPECT_EQ(folder.bytes(files::Notes).size(), 2 * 48);
    }
}

TEST(ReadPerson, FamilyNameInCapitalsOnlyInTheRecordRead) {
    // Each case reads person 1 through a different entry point; every one must show the family
    // name in capitals while the file keeps it as typed.
    struct Case {
        const char* name;
        PersonRecord (*read)();
    };
    const Case cases[] = {
        {"ReadPerson", [] { return ReadPerson(1); }},
        {"ReadPerson with the file open",
         [] {
             PersonFileReader file;
             return ReadPerson(file, 1);
         }},
        {"FindPerson", [] { return FindPerson(1).value_or(BlankPerson()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // UCaseFamname and the other globals carry over between iterations, so each case resets
        // them and writes its own folder.
        ResetProgramState();
        testfamily::WorkFolder folder;
        testfamily::write({{1, "John", "smith", "M"}}, {});
        UCaseFamname = true;
        const PersonRecord shown = c.read();
        EXPECT_EQ(shown.PerNum, 1);
        EXPECT_EQ(shown.FamName.str().trimmed(), QStringLiteral("SMITH"));
        EXPECT_EQ(shown.GivenNames.str().trimmed(), QStringLiteral("John"));
        // The record on disk keeps the lower-case name; only the record returned is upper-cased.
        EXPECT_EQ(testfamily::personOnDisk(1).FamName.str().trimmed(), QStringLiteral("smith"));
        EXPECT_TRUE(asked().isEmpty());
    }
}

TEST(ReadPerson, ANumberThatNamesNobodyGivesABlankRecordNeverTheOneReadBefore) {
    testfamily::WorkFolder folder;
    // Mary is written with the deleted flag set, so a read of her returns Deleted -1.
    testfamily::write(
        {{1, "John", "Smith", "M"}, {2, "Mary", "Jones", "F", "", "", true}, {3, "Ann", "Smith", "F"}}, {});
    const PersonRecord blank = BlankPerson();
    EXPECT_EQ(blank.PerNum, 0);
    EXPECT_EQ(blank.FirstNote, -1);
    EXPECT_EQ(blank.Deleted, 0);
    EXPECT_EQ(blank.GivenNames.str().trimmed(), QString());

    PersonFileReader file;
    // 0 and -4 are below the range, 4 and 999 past the three stored; each must give exactly
    // BlankPerson, not the deleted record just read through the same reader.
    for (int n : {0, -4, 4, 999}) {
        SCOPED_TRACE(n);
        // The person read before is a deleted one: nothing of him may show.
        ASSERT_EQ(ReadPerson(file, 2).Deleted, -1);
        EXPECT_EQ(ReadPerson(n), blank);
        EXPECT_EQ(ReadPerson(file, n), blank);
        EXPECT_EQ(StoredPerson(n), blank);
        // FindPerson reports a number that names nobody by an empty optional.
        EXPECT_FALSE(FindPerson(n).has_value());
    }
    EXPECT_TRUE(asked().isEmpty());
}

TEST(ReadPerson, AMissingFileIsReportedByTheReaderOnly) {
    testfamily::WorkFolder folder;
    testfamily::write(threePersons(), {});
    // Removing the person file makes every open fail.
    QFile::remove(folder.file(files::Person));
    // FindPerson fails quietly: an empty result and no message at all.
    EXPECT_FALSE(FindPerson(2).has_value());  // silent
    EXPECT_TRUE(asked().isEmpty());

    RecordingHooks window;
    EXPECT_EQ(ReadPerson(2), BlankPerson());  // reports the open and the read
    EXPECT_TRUE(asked().isEmpty());           // the main window shows it
    // Two reports: one for the failed open and one for the failed read.
    ASSERT_EQ(window.unreadable.size(), 2);
    for (const MessageRequest& r : window.unreadable) {
        EXPECT_EQ(r.text, kReadError);
        EXPECT_EQ(r.title, QStringLiteral("Torvak family Tree"));
        EXPECT_EQ(r.icon(), mb::Critical);
        EXPECT_EQ(r.buttons(), mb::OKOnly);
    }
}

// StoredPerson skips the display capitals, and WritePersonRecord writes one record without
// touching the notes file or the editor's state.
TEST(StoredPerson, ReadsAndWritesAnotherPersonLeavingTheEditorsBuffersAlone) {
    testfamily::WorkFolder folder;
    testfamily::write({{1, "John", "smith", "M"}, {2, "Mary", "Jones", "F"}}, {});
    UCaseFamname = true;
    const QByteArray notesBefore = folder.bytes(files::Notes);

    PersonRecord r = StoredPerson(1);
    EXPECT_EQ(r.PerNum, 1);
    EXPECT_EQ(r.FamName.str().trimmed(), QStringLiteral("smith"));  // not the display capitals
    r.Occupation = QStringLiteral("Baker");
    r.FirstNote = 65535;  // no notes: pending notes would start a chain here
    ASSERT_TRUE(WritePersonRecord(r));

    EXPECT_EQ(testfamily::personOnDisk(1).Occupation.str().trimmed(), QStringLiteral("Baker"));
    EXPECT_EQ(testfamily::personOnDisk(1).FamName.str().trimmed(), QStringLiteral("smith"));
    EXPECT_EQ(folder.bytes(files::Notes), notesBefore);
    // Reading through StoredPerson leaves the capitals setting as it was.
    EXPECT_TRUE(UCaseFamname);
    // The record write clears Saved just as the full saves do.
    EXPECT_FALSE(Saved);

    // There is no record 0, so the write returns false, and it raises no message.
    r.PerNum = 0;
    EXPECT_FALSE(WritePersonRecord(r));
    EXPECT_TRUE(asked().isEmpty());
}

TEST(SaveMarriage, OutsideTheLimitIsRefusedAndWritesNothing) {
    // 0 and -1 fall below the first marriage, and 15001 is one past the limit of 15000 that the
    // next test writes at.
    for (int n : {0, 15001, -1}) {
        SCOPED_TRACE(n);
        ResetProgramState();
        testenv::messages().clear();
        testfamily::WorkFolder folder;
        RecordingHooks hooks;
        MarriageRecord r;
        r.Husband = 1;
        // A refused RecordChange is false and carries the message, so the window that asked can
        // show it.
        const RecordChange result = SaveMarriage(n, r, MarriageDetailRecord());
        EXPECT_FALSE(result);
        ASSERT_TRUE(result.refusal());
        EXPECT_EQ(result.refusal()->text, expectedtext::MaxMarriages);
        EXPECT_EQ(result.refusal()->title, QStringLiteral("Problem"));
        EXPECT_EQ(result.refusal()->icon(), mb::Information);
        EXPECT_EQ(result.refusal()->buttons(), mb::OKOnly);
        EXPECT_TRUE(asked().isEmpty()) << "the window that asked shows the refusal";
        EXPECT_FALSE(QFile::exists(folder.file(files::Marriage)));
        EXPECT_FALSE(QFile::exists(folder.file(files::MarriageDetail)));
        // Nothing was written, so Saved stays true and no hook fires.
        EXPECT_TRUE(Saved);
        EXPECT_TRUE(hooks.setVarsCalls.isEmpty());
        EXPECT_EQ(hooks.saveEnabled, 0);
    }
}

TEST(SaveMarriage, WritesBothFilesAtTheLimits) {
    testfamily::WorkFolder folder;
    RecordingHooks hooks;
    MarriageRecord r;
    r.MarNum = 15000;
    r.Wife = 9;
    MarriageDetailRecord detail;
    // A CRLF inside the place must survive the trip through the details file.
    detail.MarriedAt = QStringLiteral("Leeds\r\nParish church");
    ASSERT_TRUE(SaveMarriage(15000, r, detail));
    // Marriage 15000 at 102 bytes each makes the file 1,530,000 bytes long.
    EXPECT_EQ(folder.bytes(files::Marriage).size(), 15000 * 102);
    EXPECT_EQ(testfamily::marriageOnDisk(15000).Wife, 9);
    EXPECT_EQ(testfamily::detailOnDisk(15000).MarriedAt, detail.MarriedAt);
    EXPECT_FALSE(Saved);
    EXPECT_EQ(hooks.saveEnabled, 1);
    EXPECT_TRUE(asked().isEmpty());
}

TEST(SaveNewMarriage, CountBelowOneBecomesOneAndAboveLimitIsRefused) {
    testfamily::WorkFolder folder;
    // A count of 0 is raised to 1 before use, so the new marriage becomes number 1.
    Config.MarriageCount = 0;
    MarriageRecord r;
    r.Husband = 2;
    MarriageDetailRecord detail;
    detail.MarriedDate = QStringLiteral("1 Jun 1921");
    ASSERT_TRUE(SaveNewMarriage(r, detail));
    EXPECT_EQ(Config.MarriageCount, 1);
    EXPECT_EQ(testfamily::marriageOnDisk(1).MarNum, 1);
    EXPECT_EQ(testfamily::marriageOnDisk(1).Husband, 2);
    EXPECT_EQ(testfamily::detailOnDisk(1).MarriedDate.str().trimmed(), QStringLiteral("1 Jun 1921"));

    Saved = true;
    // 15001 is beyond the limit, so the save is refused and the file still holds only the one
    // 102-byte record.
    Config.MarriageCount = 15001;
    const RecordChange result = SaveNewMarriage(r, detail);
    EXPECT_FALSE(result);
    ASSERT_TRUE(result.refusal());
    EXPECT_EQ(result.refusal()->text, expectedtext::MaxMarriages);
    EXPECT_TRUE(Saved);
    EXPECT_EQ(folder.bytes(files::Marriage).size(), 102);
}

TEST(WriteMarriage, MarksChangedButLeavesDetailsAlone) {
    testfamily::WorkFolder folder;
    testfamily::write(threePersons(), {{1, 0, 0, {1}}, {2, 1, 2, {3}, false, false, "1950", "Leeds"}});
    const QByteArray details = folder.bytes(files::MarriageDetail);
    RecordingHooks hooks;
    // MarIdx holds the marriages the helper wrote, so marriage 1 can be compared against it after
    // the write.
    MarriageRecord r = MarIdx[2];
    r.Divorced = -1;
    ASSERT_TRUE(WriteMarriage(2, r));
    EXPECT_EQ(testfamily::marriageOnDisk(2).Divorced, -1);
    EXPECT_EQ(testfamily::marriageOnDisk(1), MarIdx[1]);
    // WriteMarriage touches only the marriage file, never the details.
    EXPECT_EQ(folder.bytes(files::MarriageDetail), details);
    EXPECT_EQ(hooks.saveEnabled, 1);
    EXPECT_FALSE(Saved);
    EXPECT_FALSE(WriteMarriage(0, r));  // no record 0: the caller hears of it
}

TEST(Writers, OverwriteInPlaceWithoutTruncating) {
    testfamily::WorkFolder folder;
    testfamily::write(threePersons(), {});
    PersonRecord john = testfamily::personOnDisk(1);
    john.GivenNames = QStringLiteral("Jack");
    ASSERT_TRUE(SaveEditedPerson(john, 1, QString(), NotesEdit::Unchanged));
    // Still three 504-byte records: rewriting record 1 did not truncate the file.
    EXPECT_EQ(folder.bytes(files::Person).size(), 3 * 504);
    EXPECT_EQ(testfamily::personOnDisk(1).GivenNames.str().trimmed(), QStringLiteral("Jack"));
    EXPECT_EQ(testfamily::personOnDisk(3).GivenNames.str().trimmed(), QStringLiteral("Ann"));
}

TEST(Writers, MissingWorkingFolderIsReportedToTheCaller) {
    testfamily::WorkFolder folder;
    // A working folder that does not exist: every routine below must fail by its return value
    // alone.
    DataPath = folder.path() + QStringLiteral("gone/");
    Config.PersonCount = 1;
    Config.MarriageCount = 1;
    PersonRecord person;
    EXPECT_FALSE(SaveNewPerson(person, QString()));
    PersonRecord someone;
    EXPECT_FALSE(SaveEditedPerson(someone, 1, QString(), NotesEdit::Unchanged));
    EXPECT_FALSE(SaveNewMarriage(MarriageRecord(), MarriageDetailRecord()));
    EXPECT_FALSE(SaveMarriage(1, MarriageRecord(), MarriageDetailRecord()));
    EXPECT_FALSE(WriteMarriage(1, MarriageRecord()));
    EXPECT_FALSE(WriteConfig());
    EXPECT_FALSE(ReadConfig());
    bool readable = true;
    // StoredMarriageDetails reports the failure through the flag and hands back an empty record.
    EXPECT_EQ(StoredMarriageDetails(1, &readable), MarriageDetailRecord());
    EXPECT_FALSE(readable);
    EXPECT_FALSE(LoadMarriages());
    EXPECT_TRUE(asked().isEmpty());
}

TEST(Writers, NotesThatCannotBeWrittenFailTheSaveButKeepTheRecord) {
    testfamily::WorkFolder folder;
    testfamily::write(threePersons(), {});
    ASSERT_GT(WriteNotes(1, QStringLiteral("Kept notes"), DataPath + files::Notes), 0);
    PersonRecord withChain = testfamily::personOnDisk(1);
    withChain.FirstNote = 1;
    // The notes file is a folder now: no chain can be read or written.
    ASSERT_TRUE(QFile::remove(folder.file(files::Notes)));
    ASSERT_TRUE(QDir(folder.path()).mkdir(files::Notes));

    struct Case {
        const char* what;
        PersonRecord person;
        NotesEdit edit;
    };
    PersonRecord noChain = testfamily::personOnDisk(2);
    // -1 means no chain, so pending notes would start a new one.
    noChain.FirstNote = -1;
    const Case cases[] = {{"a new chain", noChain, NotesEdit::Unchanged},
                          {"a rewritten chain", withChain, NotesEdit::Changed}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PersonRecord baker = c.person;
        baker.Occupation = QStringLiteral("Baker");
        EXPECT_FALSE(SaveEditedPerson(baker, c.person.PerNum, QStringLiteral("Emigrated 1901"), c.edit));
        // FirstNote is unchanged: a failed notes write leaves no block number on the record.
        EXPECT_EQ(baker.FirstNote, c.person.FirstNote);  // no chain was made
        // The person record is still written although the notes failed.
        EXPECT_EQ(testfamily::personOnDisk(c.person.PerNum).Occupation.str().trimmed(),
                  QStringLiteral("Baker"));
    }

    Config.PersonCount = 4;
    PersonRecord dan;
    dan.GivenNames = QStringLiteral("Dan");
    EXPECT_FALSE(SaveNewPerson(dan, QStringLiteral("Born at sea")));
    // Dan is written as number 4 even though the save reports failure.
    EXPECT_EQ(testfamily::personOnDisk(4).GivenNames.str().trimmed(), QStringLiteral("Dan"));
    EXPECT_TRUE(asked().isEmpty());
}

TEST(Writers, WithoutAWorkingFolderNothingIsWrittenInTheCurrentFolder) {
    QTemporaryDir cwd;
    const QString saved = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(cwd.path()));
    // An empty DataPath must not resolve to the current folder.
    DataPath.clear();
    Config.PersonCount = 1;
    Config.MarriageCount = 1;
    const QString notes = QStringLiteral("Notes");
    PersonRecord person;
    EXPECT_FALSE(SaveNewPerson(person, notes));
    PersonRecord withChain;
    withChain.FirstNote = 1;
    EXPECT_FALSE(SaveEditedPerson(withChain, 1, notes, NotesEdit::Changed));
    EXPECT_FALSE(SaveNewMarriage(MarriageRecord(), MarriageDetailRecord()));
    EXPECT_FALSE(WriteMarriage(1, MarriageRecord()));
    EXPECT_FALSE(WriteConfig());
    // Hidden entries are listed too, so no dot file slips past the check.
    const QStringList left = QDir().entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    // The folder is restored before the check, so a failure does not leave later tests running in
    // the temporary folder.
    QDir::setCurrent(saved);
    EXPECT_TRUE(left.isEmpty()) << left.join(u' ').toStdString();
}

TEST(LoadMarriages, StopsAtEndOfFileAndKeepsRowsAbove) {
    testfamily::WorkFolder folder;
    testfamily::write(threePersons(), {{1, 0, 0, {1}}, {2, 1, 2, {3}}});
    const MarriageRecord marker = [] {
        MarriageRecord m;
        m.MarNum = 77;
        return m;
    }();
    // Rows 1 to 3 carry a marker, and the count says 5 although the file holds only 2 marriages.
    MarIdx[1] = MarIdx[2] = MarIdx[3] = marker;
    Config.MarriageCount = 5;

    ASSERT_TRUE(LoadMarriages());
    EXPECT_EQ(MarIdx[1], testfamily::marriageOnDisk(1));
    EXPECT_EQ(MarIdx[2], testfamily::marriageOnDisk(2));
    // Row 3 keeps its marker: loading stops at the end of the file and never blanks the rows past
    // it.
    EXPECT_EQ(MarIdx[3], marker);
    EXPECT_TRUE(asked().isEmpty());
}

TEST(ConfigRecordFile, RoundTripKeepsReservedBytes) {
    testfamily::WorkFolder folder;
    Config.PersonCount = 12;
    Config.MarriageCount = 5;
    Config.CurrentPerson = 7;
    // A byte inside a reserved block must survive the write and the read.
    Config.image[700] = 'x';  // inside a reserved block
    ASSERT_TRUE(WriteConfig());
    const QByteArray written = Config.encode();
    // Config is cleared, so only the read can bring the values back.
    Config = ConfigRecord();
    ASSERT_TRUE(ReadConfig());
    EXPECT_EQ(Config.encode(), written);
    EXPECT_EQ(Config.CurrentPerson, 7);
    // The config file is 913 bytes.
    EXPECT_EQ(folder.bytes(files::Config).size(), 913);
}

TEST(StoredMarriageDetails, ReadsTheRecordOfThatNumber) {
    testfamily::WorkFolder folder;
    testfamily::write(threePersons(), {{1, 0, 0, {1}}, {2, 1, 2, {3}, false, false, "2 May 1950", "Leeds"}});
    // The flag starts false, so the call itself must set it.
    bool readable = false;
    const MarriageDetailRecord detail = StoredMarriageDetails(2, &readable);
    EXPECT_TRUE(readable);
    EXPECT_EQ(detail.MarriedDate.str().trimmed(), QStringLiteral("2 May 1950"));
    EXPECT_EQ(detail.MarriedAt.str().trimmed(), QStringLiteral("Leeds"));
}
