// The working files as one family, the way the save, the load and the
// imports and exports see them.

#include <map>

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "database/names.h"
#include "database/notes.h"
#include "database/recordhelpers.h"
#include "database/vars.h"
#include "database/workingfiles.h"
#include "support/family.h"

using testfamily::kLoadSet;

namespace {

// The files this test deletes and expects the load set to bring back, notes included.
const QString kRecordAndNotesFiles[] = {files::Person, files::Marriage, files::MarriageDetail, files::Notes};
// Compared byte for byte after the round trip; the notes file is left out because its chains are
// rebuilt from the read text.
const QString kRecordFiles[] = {files::Person, files::Marriage, files::MarriageDetail};

TEST(WorkingFiles, AFamilyReadOutAndWrittenBackGivesTheSameFiles) {
    testfamily::WorkFolder folder;
    OpenFamily& family = folder.family();
    testfamily::write(
        family, {{1, "Ann", "Berg", "F", "1 Jan 1900"}, {2, "Bob", "Berg", "M"}, {3, "Cid", "Berg", "M"}},
        {{1, 0, 0, {1, 2, 3}}, {2, 2, 1, {3}, false, true, "5 May 1920", "Leeds"}});
    // Bob gets a 100-character note chain in the notes file, saved through the editor's save path,
    // so the packed family carries a note.
    PersonRecord bob = testfamily::personOnDisk(family, 2);
    bob.FirstNote = testfamily::notesChain(2, QString(100, u'n'), family.folder + files::Notes);
    ASSERT_GE(bob.FirstNote, 1);
    ASSERT_TRUE(SaveEditedPerson(family, bob, 2, QString(), NotesEdit::Unchanged));
    // Quick keys come from the program-wide QuickKeyTexts, not the folder; the text set at 5 is
    // expected at packed index 2.
    QuickKeyTexts[5] = QStringLiteral("Leeds");

    bool ok = false;
    familyfile::Family packed = familyfile::fromWorkingFiles(family, family.folder, ok);
    ASSERT_TRUE(ok);
    EXPECT_EQ(packed.PersonCount, 3);
    EXPECT_EQ(packed.MarriageCount, 2);
    // Notes are indexed by person number minus one: index 1 is Bob, person 2.
    EXPECT_EQ(packed.notes[1].trimmed(), QString(100, u'n'));
    EXPECT_EQ(packed.quickKeys[2], QStringLiteral("Leeds"));
    // details[1] is the second marriage's, the one given Leeds as its place.
    EXPECT_EQ(packed.details[1].MarriedAt.str().trimmed(), QStringLiteral("Leeds"));

    std::map<QString, QByteArray> before;
    for (const QString& f : kRecordAndNotesFiles) before[f] = folder.bytes(f);
    // The originals are deleted so that only the write-back can bring them back.
    for (const QString& f : kRecordAndNotesFiles) QFile::remove(folder.file(f));
    ASSERT_TRUE(familyfile::writeLoadSet(family.folder, packed));
    // writeLoadSet writes its own set of files and leaves the working files absent; only
    // replaceWorkingFiles puts them back.
    for (const QString& f : kRecordAndNotesFiles)
        EXPECT_FALSE(QFile::exists(folder.file(f))) << f.toStdString();
    ASSERT_TRUE(familyfile::replaceWorkingFiles(family, family.folder));
    for (const QString& f : kRecordFiles) EXPECT_EQ(folder.bytes(f), before[f]) << f.toStdString();
    // The chain is made afresh from the text read.
    EXPECT_EQ(familyfile::readNoteChain(folder.bytes(files::Notes), 1).trimmed(), QString(100, u'n'));
    // No temporary person file remains in the folder once the replace has run.
    EXPECT_FALSE(QFile::exists(folder.file(files::TempPerson)));
}

TEST(WorkingFiles, AnEmptyFolderPathReadsWritesAndDeletesNothing) {
    // The current folder holds files of the same names; none may be touched.
    QTemporaryDir cwd;
    // Kept so the current folder is restored before the last check, as the temporary folder is
    // deleted when the test ends.
    const QString saved = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(cwd.path()));
    // If an empty folder path were joined to a file name, these are the files that would be read,
    // overwritten or deleted.
    for (const QString& name : {files::TempPerson, files::Person}) {
        QFile f(name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("kept");
    }
    // The family's folder is not known.
    OpenFamily family;
    family.config.PersonCount = 1;

    // ok starts true so only fromWorkingFiles can make it false.
    bool ok = true;
    familyfile::Family packed = familyfile::fromWorkingFiles(family, QString(), ok);
    EXPECT_FALSE(ok);
    // One person and one note are filled in, so writeLoadSet is refused for the empty path and not
    // for an empty family.
    packed.PersonCount = 1;
    packed.persons.resize(1);
    packed.notes.resize(1);
    EXPECT_FALSE(familyfile::writeLoadSet(QString(), packed));
    EXPECT_FALSE(familyfile::replaceWorkingFiles(family, QString()));
    // removeLoadSet returns nothing; only the folder listing below shows it deleted nothing.
    familyfile::removeLoadSet(QString());

    // Taken before the folder is restored, since a default QDir lists the current folder.
    const QStringList left = QDir().entryList(QDir::Files);
    QDir::setCurrent(saved);
    EXPECT_EQ(left, (QStringList{files::TempPerson, files::Person}));
}

// Load and save move records between the family file and the working files
// in their stored bytes; the working files and the family file must be
// exactly those the decoded records give.
TEST(WorkingFiles, StoredAndDecodedFamiliesGiveTheSameFiles) {
    testfamily::WorkFolder folder;
    OpenFamily& family = folder.family();
    // The names carry non-ASCII letters and leading and trailing spaces, so both forms must agree
    // on how text is stored.
    testfamily::write(
        family,
        {
            {1, "Ann", "Berg", "F", "1 Jan 1900"},
            {2, "Bob", QString::fromUtf8("Bj\u00f6rk \u20ac"), "M"},
            {3, "Cid", "Berg", "M", "", "", true},
            {4, "  Dee ", " de Berg", ""},
        },
        {{1, 0, 0, {1, 2, 3}}, {2, 2, 1, {4}, false, true, "5 May 1920", "Leeds"}, {3, 0, 0, {}}});
    // Each changePerson rewrites one person on disk through the callback: note chains for persons
    // 1, 3 and 4, and a padded phone for person 1.
    ASSERT_TRUE(testfamily::changePerson(family, 1, [&](PersonRecord& p) {
        p.FirstNote = testfamily::notesChain(1, QString(84, u'a'), family.folder + files::Notes);
        p.AutoCapOff = 1;
        p.Phone = QStringLiteral(" 555 ");
    }));
    ASSERT_TRUE(testfamily::changePerson(family, 3, [&](PersonRecord& p) {
        p.FirstNote = testfamily::notesChain(3, QStringLiteral("deleted"), family.folder + files::Notes);
    }));
    ASSERT_TRUE(testfamily::changePerson(family, 4, [&](PersonRecord& p) {
        p.FirstNote =
            testfamily::notesChain(4, QStringLiteral("  Notes \u00e9 "), family.folder + files::Notes);
        p.PerNum = 0;  // a record never numbered goes under its place
    }));
    QuickKeyTexts[3] = QStringLiteral("Leeds");
    bool ok = true;
    QString why;
    // One more than the file holds: a file cut short is refused, never
    // filled with a blank person.
    family.config.PersonCount = 5;
    // why receives the refusal text, naming the count found and the count expected.
    static_cast<void>(familyfile::storedFromWorkingFiles(family, family.folder, ok, &why));
    EXPECT_FALSE(ok);
    EXPECT_TRUE(why.contains(QStringLiteral("it holds 4 of the 5 person records"))) << why.toStdString();
    static_cast<void>(familyfile::fromWorkingFiles(family, family.folder, ok));
    EXPECT_FALSE(ok);
    // Back to the true count, so both readers succeed below.
    family.config.PersonCount = 4;

    // The stored form keeps each record's bytes as read, the decoded form its fields; encoded with
    // one fixed stamp, any difference can only come from the records.
    familyfile::StoredFamily stored = familyfile::storedFromWorkingFiles(family, family.folder, ok);
    ASSERT_TRUE(ok);
    familyfile::Family packed = familyfile::fromWorkingFiles(family, family.folder, ok);
    ASSERT_TRUE(ok);
    const familyfile::Stamp stamp{20240131123456.0, 1, 0};
    const QByteArray file = familyfile::encode(stored, stamp);
    EXPECT_EQ(file, familyfile::encode(packed, stamp));

    familyfile::StoredFamily storedBack;
    familyfile::Family familyBack;
    ASSERT_EQ(familyfile::decode(file, storedBack), familyfile::ReadStatus::Ok);
    ASSERT_EQ(familyfile::decode(file, familyBack), familyfile::ReadStatus::Ok);
    // Ann's note comes back at index 0, and Dee's at index 3 without its outer spaces.
    EXPECT_EQ(familyBack.notes[0], QString(84, u'a'));
    EXPECT_EQ(familyBack.notes[3], QStringLiteral("Notes \u00e9"));

    std::map<QString, QByteArray> fromStored, fromDecoded;
    ASSERT_TRUE(familyfile::writeLoadSet(family.folder, storedBack));
    for (const QString& f : kLoadSet) fromStored[f] = folder.bytes(f);
    // The first set is removed so the second writeLoadSet writes into an empty place.
    familyfile::removeLoadSet(family.folder);
    ASSERT_TRUE(familyfile::writeLoadSet(family.folder, familyBack));
    for (const QString& f : kLoadSet) fromDecoded[f] = folder.bytes(f);
    for (const QString& f : kLoadSet) {
        // Each file must be written, not empty, and the same from both forms.
        EXPECT_FALSE(fromStored[f].isEmpty()) << f.toStdString();
        EXPECT_EQ(fromStored[f], fromDecoded[f]) << f.toStdString();
    }
}

}  // namespace
