/*
 * Exercises the record helpers that read and write a family's working files: persons with their
 * notes chains, marriages with their details, and the config record. Each test builds a
 * WorkFolder, fills it with testfamily::write, calls a helper, and checks the bytes left on disk,
 * the family's saved flag and what RecordingHooks saw. Failures come back as RecordChange values,
 * or as read results carrying a FileFailure with step, path, record and system reason. Refusals
 * come back as a message for the calling window, so asked() stays empty throughout.
 */
#include <cerrno>

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <functional>
#include <string>

#include "database/connectrecords.h"
#include "database/notes.h"
#include "database/personfilereader.h"
#include "database/recordhelpers.h"
#include "database/roadrecords.h"
#include "database/vars.h"
#include "platform/core/filewriter.h"
#include "platform/core/messagebox.h"
#include "support/expectedtexts.h"
#include "support/family.h"
#include "support/files.h"
#include "support/recordinghooks.h"
#include "support/testenv.h"

using testenv::asked;

namespace {

// Three live persons; 1 and 3 share a family name.
QList<testfamily::Person> threePersons() {
    return {{1, "John", "Smith", "M"}, {2, "Mary", "Jones", "F"}, {3, "Ann", "Smith", "F"}};
}

}  // namespace

TEST(SaveNewPerson, WritesPersonAtItsOffsetIntoEmptyFolder) {
    testfamily::WorkFolder folder;
    OpenFamily& family = folder.family();
    RecordingHooks hooks;
    family.config.PersonCount = 3;
    PersonRecord ann;
    ann.FamName = QStringLiteral("Smith");
    ann.GivenNames = QStringLiteral("Ann");
    ann.Deleted = -1;  // a mark left on the record never reaches the file
    ann.FirstNote = 8;

    ASSERT_TRUE(SaveNewPerson(family, ann, QString()));
    // The new person takes PersonCount as its number: a count of 3 writes person 3.
    EXPECT_EQ(ann.PerNum, 3);
    EXPECT_EQ(ann.FirstNote, -1);
    EXPECT_EQ(ann, testfamily::personOnDisk(family, 3));

    const QByteArray per = folder.bytes(files::Person);
    // Person records are 504 bytes, so person 3 ends at 3 * 504 = 1512. Its family name sits two
    // bytes into the record at 1008, padded with blanks to 20 characters.
    ASSERT_EQ(per.size(), 1512);
    EXPECT_EQ(per.mid(1010, 20), QByteArray("Smith") + QByteArray(15, ' '));
    EXPECT_EQ(per.left(1008), QByteArray(1008, '\0'));  // the gap before it is zeros
    EXPECT_EQ(testfamily::personOnDisk(family, 3).PerNum, 3);
    EXPECT_EQ(testfamily::personOnDisk(family, 3).FirstNote, -1);
    // The raised count is on disk too.
    EXPECT_EQ(ConfigRecord::decode(folder.bytes(files::Config).constData()).PersonCount, 3);
    EXPECT_FALSE(family.saved);
    EXPECT_EQ(hooks.unchangedSinceBackupCalls, QList<bool>{false});
    EXPECT_GE(hooks.saveEnabled, 1);
    // A new person enables both Save and Save As, marks the family unsaved and reports it as
    // changed since the backup.
    EXPECT_EQ(hooks.saveAsEnabled, 1);
    // Empty notes start no chain, so FirstNote is set to -1 and the notes file stays empty.
    EXPECT_TRUE(folder.bytes(files::Notes).isEmpty());
}

// The save takes no road: an adding and a connecting road's new person
// store their notes chain alike.
TEST(SaveNewPerson, StoresNotesChainWhateverTheAddingMode) {
    testfamily::WorkFolder folder;
    OpenFamily& family = folder.family();
    testfamily::write(family, threePersons(), {});
    family.config.PersonCount = 4;
    PersonRecord brown;
    brown.FamName = QStringLiteral("Brown");
    const QString notes = QStringLiteral("Moved to York in 1890.");

    ASSERT_TRUE(SaveNewPerson(family, brown, notes));

    const PersonRecord stored = testfamily::personOnDisk(family, 4);
    // The notes file was empty, so the chain starts at record 1, and both the record on disk and
    // the caller's copy point at it.
    EXPECT_EQ(stored.FirstNote, 1);
    EXPECT_EQ(brown.FirstNote, 1);
    EXPECT_EQ(ReadNotes(4, stored.FirstNote, family.folder + files::Notes).shown(), notes);
}

TEST(SaveEditedPerson, NotesOfLiveAndDeletedPersons) {
    testfamily::WorkFolder folder;
    OpenFamily& family = folder.family();
    testfamily::write(family, threePersons(), {});
    // Some other person's chain already in the file.
    ASSERT_GT(testfamily::notesChain(1, QStringLiteral("First person's notes"), family.folder + files::Notes),
              0);
    const QByteArray notesBefore = folder.bytes(files::Notes);

    {
        SCOPED_TRACE("deleted person: notes untouched, record written");
        RecordingHooks hooks;
        PersonRecord mary = testfamily::personOnDisk(family, 2);
        mary.Deleted = -1;
        mary.Occupation = QStringLiteral("Baker");
        ASSERT_TRUE(
            SaveEditedPerson(family, mary, 2, QStringLiteral("Should not be stored"), NotesEdit::Changed));
        EXPECT_EQ(folder.bytes(files::Notes), notesBefore);
        EXPECT_EQ(testfamily::personOnDisk(family, 2).Occupation.str().trimmed(), QStringLiteral("Baker"));
        EXPECT_EQ(testfamily::personOnDisk(family, 2).Deleted, -1);
        EXPECT_FALSE(family.saved);
        EXPECT_EQ(hooks.unchangedSinceBackupCalls, QList<bool>{false});
        EXPECT_EQ(hooks.saveAsEnabled, 0);
    }
    {
        SCOPED_TRACE("live person whose FirstNote says none: a new chain");
        PersonRecord ann = testfamily::personOnDisk(family, 3);
        // 65535 means no chain, so even with the notes reported Unchanged a new chain is written,
        // at record 2 after person 1's one-record chain.
        ann.FirstNote = 65535;
        ASSERT_TRUE(SaveEditedPerson(family, ann, 3, QStringLiteral("Emigrated 1901"), NotesEdit::Unchanged));
        EXPECT_EQ(ann.FirstNote, 2);
        EXPECT_EQ(testfamily::personOnDisk(family, 3).FirstNote, 2);
        EXPECT_EQ(ReadNotes(3, 2, family.folder + files::Notes).shown(), QStringLiteral("Emigrated 1901"));
    }
    {
        SCOPED_TRACE("changed notes of a person with a chain: rewritten in place");
        PersonRecord ann = testfamily::personOnDisk(family, 3);
        ASSERT_TRUE(SaveEditedPerson(family, ann, 3, QStringLiteral("Emigrated 1902"), NotesEdit::Changed));
        EXPECT_EQ(ann.FirstNote, 2);
        EXPECT_EQ(testfamily::personOnDisk(family, 3).FirstNote, 2);
        EXPECT_EQ(ReadNotes(3, 2, family.folder + files::Notes).shown(), QStringLiteral("Emigrated 1902"));
        // The rewrite reuses record 2, so the file stays two records long.
        EXPECT_EQ(folder.bytes(files::Notes).size(), 2 * 48);
    }
}

TEST(PersonToShow, FamilyNameInCapitalsOnlyInTheRecordRead) {
    struct Case {
        const char* name;
        PersonRecord (*read)(const OpenFamily& family);
    };
    const Case cases[] = {
        {"PersonToShow", [](const OpenFamily& family) { return PersonToShow(family, 1); }},
        {"PersonToShow with the file open",
         [](const OpenFamily& family) {
             PersonFileReader file(family);
             return PersonToShow(file, 1);
         }},
        {"FindPersonToShow",
         [](const OpenFamily& family) { return FindPersonToShow(family, 1).value_or(BlankPerson()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case resets the program state and uses a fresh folder, so UCaseFamname and earlier
        // reads cannot carry over between cases.
        ResetProgramState();
        testfamily::WorkFolder folder;
        OpenFamily& family = folder.family();
        testfamily::write(family, {{1, "John", "smith", "M"}}, {});
        UCaseFamname = true;
        const PersonRecord shown = c.read(family);
        EXPECT_EQ(shown.PerNum, 1);
        EXPECT_EQ(shown.FamName.str().trimmed(), QStringLiteral("SMITH"));
        EXPECT_EQ(shown.GivenNames.str().trimmed(), QStringLiteral("John"));
        // Only the copy read for showing is upper-cased; the record on disk keeps "smith".
        EXPECT_EQ(testfamily::personOnDisk(family, 1).FamName.str().trimmed(), QStringLiteral("smith"));
        EXPECT_TRUE(asked().isEmpty());
    }
}

TEST(PersonToShow, ANumberThatNamesNobodyGivesABlankRecordNeverTheOneReadBefore) {
    testfamily::WorkFolder folder;
    OpenFamily& family = folder.family();
    testfamily::write(
        family,
        {{1, "John", "Smith", "M"}, {2, "Mary", "Jones", "F", "", "", true}, {3, "Ann", "Smith", "F"}}, {});
    const PersonRecord blank = BlankPerson();
    EXPECT_EQ(blank.PerNum, 0);
    EXPECT_EQ(blank.FirstNote, -1);
    EXPECT_EQ(blank.Deleted, 0);
    EXPECT_EQ(blank.GivenNames.str().trimmed(), QString());

    PersonFileReader file(family);
    // 0, a negative number and numbers past the 3 persons each give the blank record from every
    // reader, and no value from FindPersonToShow.
    for (int n : {0, -4, 4, 999}) {
        SCOPED_TRACE(n);
        // The person read before is a deleted one: nothing of him may show.
        ASSERT_EQ(PersonToShow(file, 2).Deleted, -1);
        EXPECT_EQ(PersonToShow(family, n), blank);
        EXPECT_EQ(PersonToShow(file, n), blank);
        EXPECT_EQ(PersonToWriteBack(family, n).shown(), blank);
        EXPECT_FALSE(FindPersonToShow(family, n).has_value());
    }
    EXPECT_TRUE(asked().isEmpty());
}

// A person file that cannot be opened is reported once for each read, as
// the file's failure: the same for every person read, with the system's
// reason and no record.
TEST(PersonToShow, AMissingFileIsReportedByTheReaderOnly) {
    testfamily::WorkFolder folder;
    OpenFamily& family = folder.family();
    testfamily::write(family, threePersons(), {});
    QFile::remove(folder.file(files::Person));
    EXPECT_FALSE(FindPersonToShow(family, 2).has_value());  // silent
    EXPECT_TRUE(asked().isEmpty());

    RecordingHooks window;
    // Each read reports one failure to the main window's hook, so two reads give two entries.
    // Record 0 marks the whole file as failing, not a single record.
    EXPECT_EQ(PersonToShow(family, 2), BlankPerson());
    EXPECT_EQ(PersonToShow(family, 3), BlankPerson());
    EXPECT_TRUE(asked().isEmpty());  // the main window shows it
    ASSERT_EQ(window.unreadable.size(), 2);
    for (const FileFailure& f : window.unreadable) {
        EXPECT_EQ(f.step, writestep::Read);
        EXPECT_EQ(f.path, folder.file(files::Person));
        EXPECT_EQ(f.record, 0);
        EXPECT_EQ(f.reason, filewriter::systemReason(ENOENT));
    }
}

TEST(PersonToWriteBack, ReadsAndWritesAnotherPersonLeavingTheEditorsBuffersAlone) {
    testfamily::WorkFolder folder;
    OpenFamily& family = folder.family();
    testfamily::write(family, {{1, "John", "smith", "M"}, {2, "Mary", "Jones", "F"}}, {});
    UCaseFamname = true;
    const QByteArray notesBefore = folder.bytes(files::Notes);

    PersonRecord r = PersonToWriteBack(family, 1).shown();
    EXPECT_EQ(r.PerNum, 1);
    // PersonToWriteBack gives the stored case, not the display capitals, so writing it back keeps
    // "smith" on disk.
    EXPECT_EQ(r.FamName.str().trimmed(), QStringLiteral("smith"));  // not the display capitals
    r.Occupation = QStringLiteral("Baker");
    r.FirstNote = 65535;  // no notes: pending notes would start a chain here
    ASSERT_TRUE(WritePersonRecord(family, r));

    EXPECT_EQ(testfamily::personOnDisk(family, 1).Occupation.str().trimmed(), QStringLiteral("Baker"));
    EXPECT_EQ(testfamily::personOnDisk(family, 1).FamName.str().trimmed(), QStringLiteral("smith"));
    EXPECT_EQ(folder.bytes(files::Notes), notesBefore);
    EXPECT_TRUE(UCaseFamname);
    EXPECT_FALSE(family.saved);

    r.PerNum = 0;
    // Person number 0 is refused, and no message is shown.
    EXPECT_FALSE(WritePersonRecord(family, r));
    EXPECT_TRUE(asked().isEmpty());
}

TEST(SaveMarriage, OutsideTheLimitIsRefusedAndWritesNothing) {
    // Marriage numbers 1 to 15000 are allowed: 0, 15001 and -1 are refused with the MaxMarriages
    // text, title "Problem", an information icon and OK only. Neither file is created and the
    // saved state is untouched.
    for (int n : {0, 15001, -1}) {
        SCOPED_TRACE(n);
        ResetProgramState();
        testenv::messages().clear();
        testfamily::WorkFolder folder;
        OpenFamily& family = folder.family();
        RecordingHooks hooks;
        MarriageRecord r;
        r.Husband = 1;
        const RecordChange result = SaveMarriage(family, n, r, MarriageDetailRecord());
        EXPECT_FALSE(result);
        ASSERT_TRUE(result.refusal());
        EXPECT_EQ(result.refusal()->text, expectedtext::MaxMarriages);
        EXPECT_EQ(result.refusal()->title, QStringLiteral("Problem"));
        EXPECT_EQ(result.refusal()->icon(), mb::Information);
        EXPECT_EQ(result.refusal()->buttons(), mb::OKOnly);
        EXPECT_TRUE(asked().isEmpty()) << "the window that asked shows the refusal";
        EXPECT_FALSE(QFile::exists(folder.file(files::Marriage)));
        EXPECT_FALSE(QFile::exists(folder.file(files::MarriageDetail)));
        EXPECT_TRUE(family.saved);
        EXPECT_TRUE(hooks.unchangedSinceBackupCalls.isEmpty());
        EXPECT_EQ(hooks.saveEnabled, 0);
    }
}

TEST(SaveMarriage, WritesBothFilesAtTheLimits) {
    testfamily::WorkFolder folder;
    OpenFamily& family = folder.family();
    RecordingHooks hooks;
    MarriageRecord r;
    r.MarNum = 15000;
    r.Wife = 9;
    MarriageDetailRecord detail;
    detail.MarriedAt = QStringLiteral("Leeds\r\nParish church");
    ASSERT_TRUE(SaveMarriage(family, 15000, r, detail));
    // Marriage records are 102 bytes, so marriage 15000 ends the file at 15000 * 102 bytes.
    EXPECT_EQ(folder.bytes(files::Marriage).size(), 15000 * 102);
    EXPECT_EQ(testfamily::marriageOnDisk(family, 15000).Wife, 9);
    // Compared without trimming, so the CR LF inside MarriedAt must survive the round trip
    // exactly.
    EXPECT_EQ(testfamily::detailOnDisk(family, 15000).MarriedAt, detail.MarriedAt);
    EXPECT_FALSE(family.saved);
    EXPECT_EQ(hooks.saveEnabled, 1);
    EXPECT_TRUE(asked().isEmpty());
}

TEST(SaveNewMarriage, CountBelowOneBecomesOneAndAboveLimitIsRefused) {
    testfamily::WorkFolder folder;
    OpenFamily& family = folder.family();
    family.config.MarriageCount = 0;
    MarriageRecord r;
    r.Husband = 2;
    MarriageDetailRecord detail;
    detail.MarriedDate = QStringLiteral("1 Jun 1921");
    ASSERT_TRUE(SaveNewMarriage(family, r, detail));
    // A count of 0 is raised to 1, and the new marriage takes that number.
    EXPECT_EQ(family.config.MarriageCount, 1);
    EXPECT_EQ(testfamily::marriageOnDisk(family, 1).MarNum, 1);
    EXPECT_EQ(testfamily::marriageOnDisk(family, 1).Husband, 2);
    EXPECT_EQ(testfamily::detailOnDisk(family, 1).MarriedDate.str().trimmed(), QStringLiteral("1 Jun 1921"));

    family.saved = true;
    family.config.MarriageCount = 15001;
    const RecordChange result = SaveNewMarriage(family, r, detail);
    EXPECT_FALSE(result);
    ASSERT_TRUE(result.refusal());
    EXPECT_EQ(result.refusal()->text, expectedtext::MaxMarriages);
    EXPECT_TRUE(family.saved);
    // Above the limit nothing is written: the file still holds only the one 102-byte record, and
    // the family stays saved.
    EXPECT_EQ(folder.bytes(files::Marriage).size(), 102);
}

TEST(WriteMarriage, MarksChangedButLeavesDetailsAlone) {
    testfamily::WorkFolder folder;
    OpenFamily& family = folder.family();
    testfamily::write(family, threePersons(),
                      {{1, 0, 0, {1}}, {2, 1, 2, {3}, false, false, "1950", "Leeds"}});
    const QByteArray details = folder.bytes(files::MarriageDetail);
    RecordingHooks hooks;
    MarriageRecord r = family.marriages[2];
    r.Divorced = -1;
    ASSERT_TRUE(WriteMarriage(family, 2, r));
    EXPECT_EQ(testfamily::marriageOnDisk(family, 2).Divorced, -1);
    EXPECT_EQ(testfamily::marriageOnDisk(family, 1), family.marriages[1]);
    // Only the marriage record changes; the details file is byte for byte as before, and marriage
    // 1 is untouched.
    EXPECT_EQ(folder.bytes(files::MarriageDetail), details);
    EXPECT_EQ(hooks.saveEnabled, 1);
    EXPECT_FALSE(family.saved);
    EXPECT_FALSE(WriteMarriage(family, 0, r));  // no record 0: the caller hears of it
}

TEST(Writers, OverwriteInPlaceWithoutTruncating) {
    testfamily::WorkFolder folder;
    OpenFamily& family = folder.family();
    testfamily::write(family, threePersons(), {});
    PersonRecord john = testfamily::personOnDisk(family, 1);
    john.GivenNames = QStringLiteral("Jack");
    ASSERT_TRUE(SaveEditedPerson(family, john, 1, QString(), NotesEdit::Unchanged));
    // Editing person 1 overwrites it in place: the file keeps 3 * 504 bytes, and person 3 is
    // intact.
    EXPECT_EQ(folder.bytes(files::Person).size(), 3 * 504);
    EXPECT_EQ(testfamily::personOnDisk(family, 1).GivenNames.str().trimmed(), QStringLiteral("Jack"));
    EXPECT_EQ(testfamily::personOnDisk(family, 3).GivenNames.str().trimmed(), QStringLiteral("Ann"));
}

TEST(Writers, MissingWorkingFolderIsReportedToTheCaller) {
    testfamily::WorkFolder folder;
    OpenFamily& family = folder.family();
    // The folder path names a subfolder that does not exist, so every writer and reader must fail
    // without creating it.
    family.folder = folder.path() + QStringLiteral("gone/");
    family.config.PersonCount = 1;
    family.config.MarriageCount = 1;
    PersonRecord person;
    EXPECT_FALSE(SaveNewPerson(family, person, QString()));
    PersonRecord someone;
    EXPECT_FALSE(SaveEditedPerson(family, someone, 1, QString(), NotesEdit::Unchanged));
    EXPECT_FALSE(SaveNewMarriage(family, MarriageRecord(), MarriageDetailRecord()));
    EXPECT_FALSE(SaveMarriage(family, 1, MarriageRecord(), MarriageDetailRecord()));
    EXPECT_FALSE(WriteMarriage(family, 1, MarriageRecord()));
    EXPECT_FALSE(WriteConfig(family));
    EXPECT_FALSE(ReadConfig(family));
    const MarriageDetailRead detail = StoredMarriageDetails(family, 1);
    ASSERT_FALSE(detail);
    // A failed details read still gives a blank record to show, together with the failure.
    EXPECT_EQ(detail.shown(), MarriageDetailRecord());
    EXPECT_EQ(detail.failure().step, writestep::Read);
    EXPECT_EQ(detail.failure().path, family.workingFile(files::MarriageDetail));
    // The folder is gone: the file fails, not one of its records.
    EXPECT_EQ(detail.failure().record, 0);
    EXPECT_FALSE(LoadMarriages(family));
    EXPECT_TRUE(asked().isEmpty());
}

// A notes write that fails fails the save, which writes nothing after it, in
// a road or not (its guard puts back what came before). Notes the file has
// no room for are not done, and the person's other fields are kept.
TEST(Writers, NotesThatFailStopTheSaveNotesWithoutRoomKeepTheRecord) {
    testfamily::WorkFolder folder;
    OpenFamily& family = folder.family();
    testfamily::write(family, threePersons(), {});
    ASSERT_GT(testfamily::notesChain(1, QStringLiteral("Kept notes"), family.folder + files::Notes), 0);
    PersonRecord withChain = testfamily::personOnDisk(family, 1);
    withChain.FirstNote = 1;
    PersonRecord noChain = testfamily::personOnDisk(family, 2);
    noChain.FirstNote = -1;
    struct Case {
        const char* what;
        PersonRecord person;
        NotesEdit edit;
    };
    const Case cases[] = {{"a new chain", noChain, NotesEdit::Unchanged},
                          {"a rewritten chain", withChain, NotesEdit::Changed}};
    const QString notes = QStringLiteral("Emigrated 1901");
    {
        SCOPED_TRACE("the notes file cannot be written");
        const QByteArray notesBefore = folder.bytes(files::Notes);
        const QByteArray personsBefore = folder.bytes(files::Person);
        // The notes file is a folder now: no chain can be read or written.
        ASSERT_TRUE(QFile::remove(folder.file(files::Notes)));
        // A folder now stands where the notes file was, so the first block's saves fail on the
        // notes path. The person file stays byte for byte as before, since nothing is written
        // after the failed notes. The notes file is put back before the second block.
        ASSERT_TRUE(QDir(folder.path()).mkdir(files::Notes));
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            PersonRecord baker = c.person;
            baker.Occupation = QStringLiteral("Baker");
            const RecordChange saved = SaveEditedPerson(family, baker, c.person.PerNum, notes, c.edit);
            ASSERT_TRUE(saved.failed());
            EXPECT_EQ(saved.failure().path, family.folder + files::Notes);
            EXPECT_EQ(baker.FirstNote, c.person.FirstNote);  // no chain was made
        }
        family.config.PersonCount = 4;
        PersonRecord dan;
        dan.GivenNames = QStringLiteral("Dan");
        EXPECT_TRUE(SaveNewPerson(family, dan, QStringLiteral("Born at sea")).failed());
        EXPECT_EQ(folder.bytes(files::Person), personsBefore);
        ASSERT_TRUE(QDir(folder.path()).rmdir(files::Notes));
        ASSERT_TRUE(testfiles::writeBytes(folder.file(files::Notes), notesBefore));
    }
    {
        SCOPED_TRACE("the notes file has no room for them");
        // A new chain would start past the last record a person can point at;
        // a chain that starts past the last link cannot be rewritten.
        QFile file(folder.file(files::Notes));
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        // With 65534 records, a new chain would start at 65535, the value a FirstNote uses for "no
        // chain". A chain starting at 40000 is above the 32767 a rewrite accepts. These saves are
        // neither ok nor failed, set cut, and still write the person's other fields.
        ASSERT_TRUE(file.resize(qint64(65534) * NoteRecord::kSize));
        file.close();
        PersonRecord pastTheLinks = withChain;
        pastTheLinks.FirstNote = 40000;
        const Case noRoom[] = {{"a new chain", noChain, NotesEdit::Unchanged},
                               {"a rewritten chain", pastTheLinks, NotesEdit::Changed}};
        for (const Case& c : noRoom) {
            SCOPED_TRACE(c.what);
            PersonRecord baker = c.person;
            baker.Occupation = QStringLiteral("Baker");
            bool cut = false;
            const RecordChange saved = SaveEditedPerson(family, baker, c.person.PerNum, notes, c.edit, &cut);
            EXPECT_FALSE(saved.ok());
            EXPECT_FALSE(saved.failed());
            EXPECT_TRUE(cut);
            EXPECT_EQ(testfamily::personOnDisk(family, c.person.PerNum).Occupation.str().trimmed(),
                      QStringLiteral("Baker"));
        }
        family.config.PersonCount = 4;
        PersonRecord dan;
        dan.GivenNames = QStringLiteral("Dan");
        const RecordChange saved = SaveNewPerson(family, dan, QStringLiteral("Born at sea"));
        EXPECT_FALSE(saved.ok());
        EXPECT_FALSE(saved.failed());
        EXPECT_EQ(testfamily::personOnDisk(family, 4).GivenNames.str().trimmed(), QStringLiteral("Dan"));
        // The new person is written with FirstNote -1, since no chain could be made.
        EXPECT_EQ(testfamily::personOnDisk(family, 4).FirstNote, -1);
    }
    EXPECT_TRUE(asked().isEmpty());
}

TEST(Writers, WithoutAWorkingFolderNothingIsWrittenInTheCurrentFolder) {
    QTemporaryDir cwd;
    const QString saved = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(cwd.path()));
    // The family's folder is not known.
    OpenFamily family;
    family.config.PersonCount = 1;
    family.config.MarriageCount = 1;
    const QString notes = QStringLiteral("Notes");
    PersonRecord person;
    EXPECT_FALSE(SaveNewPerson(family, person, notes));
    PersonRecord withChain;
    withChain.FirstNote = 1;
    EXPECT_FALSE(SaveEditedPerson(family, withChain, 1, notes, NotesEdit::Changed));
    EXPECT_FALSE(SaveNewMarriage(family, MarriageRecord(), MarriageDetailRecord()));
    EXPECT_FALSE(WriteMarriage(family, 1, MarriageRecord()));
    EXPECT_FALSE(WriteConfig(family));
    // The listing is taken before the current folder is put back, and it must be empty: with no
    // folder known, no helper wrote into the current folder.
    const QStringList left = QDir().entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    QDir::setCurrent(saved);
    EXPECT_TRUE(left.isEmpty()) << left.join(u' ').toStdString();
}

TEST(LoadMarriages, StopsAtEndOfFileAndKeepsRowsAbove) {
    testfamily::WorkFolder folder;
    OpenFamily& family = folder.family();
    testfamily::write(family, threePersons(), {{1, 0, 0, {1}}, {2, 1, 2, {3}}});
    const MarriageRecord marker = [] {
        MarriageRecord m;
        m.MarNum = 77;
        return m;
    }();
    family.marriages[1] = family.marriages[2] = family.marriages[3] = marker;
    // The count says 5 but the file holds 2 marriages: rows 1 and 2 are loaded, loading stops at
    // the file's end, and row 3 keeps its marker.
    family.config.MarriageCount = 5;

    ASSERT_TRUE(LoadMarriages(family));
    EXPECT_EQ(family.marriages[1], testfamily::marriageOnDisk(family, 1));
    EXPECT_EQ(family.marriages[2], testfamily::marriageOnDisk(family, 2));
    EXPECT_EQ(family.marriages[3], marker);
    EXPECT_TRUE(asked().isEmpty());
}

TEST(ConfigRecordFile, RoundTripKeepsReservedBytes) {
    testfamily::WorkFolder folder;
    OpenFamily& family = folder.family();
    family.config.PersonCount = 12;
    family.config.MarriageCount = 5;
    family.config.CurrentPerson = 7;
    // Byte 700 lies in a reserved block; writing and reading back must keep it, so the whole
    // 913-byte image round-trips.
    family.config.image[700] = 'x';  // inside a reserved block
    ASSERT_TRUE(WriteConfig(family));
    const QByteArray written = family.config.encode();
    family.config = ConfigRecord();
    ASSERT_TRUE(ReadConfig(family));
    EXPECT_EQ(family.config.encode(), written);
    EXPECT_EQ(family.config.CurrentPerson, 7);
    EXPECT_EQ(folder.bytes(files::Config).size(), 913);
}

TEST(StoredMarriageDetails, ReadsTheRecordOfThatNumber) {
    testfamily::WorkFolder folder;
    OpenFamily& family = folder.family();
    testfamily::write(family, threePersons(),
                      {{1, 0, 0, {1}}, {2, 1, 2, {3}, false, false, "2 May 1950", "Leeds"}});
    const MarriageDetailRead read = StoredMarriageDetails(family, 2);
    ASSERT_TRUE(read);
    const MarriageDetailRecord& detail = read.record();
    EXPECT_EQ(detail.MarriedDate.str().trimmed(), QStringLiteral("2 May 1950"));
    EXPECT_EQ(detail.MarriedAt.str().trimmed(), QStringLiteral("Leeds"));
}

// Person number 0 is nobody, and so is a number past the count: no person
// writer writes either (never as person 1, never past the file's end), and
// no reader for writing back answers one as a person that was read.
TEST(Writers, EveryPersonWriterRefusesNobodysNumber) {
    struct Writer {
        const char* name;
        std::function<bool(OpenFamily&, int)> write;  // true when it wrote or said done
    };
    const Writer writers[] = {
        {"SaveEditedPerson",
         [](OpenFamily& family, int n) {
             PersonRecord r = testfamily::personOnDisk(family, 1);
             r.Occupation = QStringLiteral("Pilot");
             return bool(SaveEditedPerson(family, r, n, QStringLiteral("New notes"), NotesEdit::Changed));
         }},
        {"WritePersonRecord",
         [](OpenFamily& family, int n) {
             PersonRecord r = testfamily::personOnDisk(family, 1);
             r.PerNum = static_cast<qint16>(n);
             return bool(WritePersonRecord(family, r));
         }},
        {"MarkPersonDeleted", [](OpenFamily& family, int n) { return bool(MarkPersonDeleted(family, n)); }},
        {"MarkPersonDeleted with the record",
         [](OpenFamily& family, int n) {
             return bool(MarkPersonDeleted(family, n, testfamily::personOnDisk(family, 1)));
         }},
        {"RaisePartnerCount", [](OpenFamily& family, int n) { return bool(RaisePartnerCount(family, n)); }},
        {"LowerPartnerCounts",
         [](OpenFamily& family, int n) {
             // For n 0 this answers false without calling LowerPartnerCounts; for n 4 the list
             // pairs a real person with one past the count.
             return n != 0 && bool(LowerPartnerCounts(family, {1, n}));
         }},
        {"RetireUnknownPerson",
         [](OpenFamily& family, int n) { return bool(RetireUnknownPerson(family, n)); }},
        {"SaveNewPerson with the count at nobody",
         [](OpenFamily& family, int n) {
             // SaveNewPerson takes the count as the new number, so n 0 sets the count to 0 and n 4
             // sets it to -1: neither is a person.
             family.config.PersonCount = static_cast<qint16>(n == 0 ? 0 : -1);
             PersonRecord r = testfamily::personOnDisk(family, 1);
             return bool(SaveNewPerson(family, r, QString()));
         }},
    };
    for (const Writer& w : writers) {
        // 0 is nobody, and 4 is one past the three persons written.
        for (const int n : {0, 4}) {
            SCOPED_TRACE(std::string(w.name) + " of person " + std::to_string(n));
            ResetProgramState();
            testfamily::WorkFolder folder;
            OpenFamily& family = folder.family();
            testfamily::write(family, threePersons(), {{1, 1, 2, {3}}});
            QList<QByteArray> before;
            for (const QString& f : testfamily::kWorkingFiles) before.append(folder.bytes(f));
            EXPECT_FALSE(w.write(family, n));
            // Every working file must be byte for byte as before the call.
            for (int k = 0; k < testfamily::kWorkingFiles.size(); ++k)
                EXPECT_EQ(folder.bytes(testfamily::kWorkingFiles[k]), before[k])
                    << testfamily::kWorkingFiles[k].toStdString();
            const PersonRead read = PersonToWriteBack(family, n);
            ASSERT_FALSE(read);
            // PersonToWriteBack answers a failure for the same number, not a record read.
            EXPECT_EQ(read.failure().record, n);
            EXPECT_TRUE(asked().isEmpty());
        }
    }
}
