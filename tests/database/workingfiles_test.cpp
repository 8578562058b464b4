// The working files as one family, the way the save, the load and the
// imports and exports see them.

#include <map>

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "database/filesubs.h"
#include "database/names.h"
#include "database/notes.h"
#include "database/vars.h"
#include "database/workingfiles.h"
#include "support/family.h"

namespace {

const QString kWorkingFiles[] = {files::Person, files::Marriage, files::MarriageDetail, files::Notes};
const QString kRecordFiles[] = {files::Person, files::Marriage, files::MarriageDetail};

TEST(WorkingFiles, AFamilyReadOutAndWrittenBackGivesTheSameFiles) {
    testfamily::WorkFolder folder;
    testfamily::write(
        {{1, "Ann", "Berg", "F", "1 Jan 1900"}, {2, "Bob", "Berg", "M"}, {3, "Cid", "Berg", "M"}},
        {{1, 0, 0, {1, 2, 3}}, {2, 2, 1, {3}, false, true, "5 May 1920", "Leeds"}});
    PersonRecord bob = testfamily::personOnDisk(2);
    bob.FirstNote = WriteNotes(2, QString(100, u'n'), DataPath + files::Notes);
    ASSERT_GE(bob.FirstNote, 1);
    PersonRec = bob;
    PersonRecNum = 2;
    ASSERT_TRUE(SaveEditedPerson());
    QuickKeyTexts[5] = QStringLiteral("Leeds");

    bool ok = false;
    familyfile::Family family = familyfile::fromWorkingFiles(DataPath, ok);
    ASSERT_TRUE(ok);
    EXPECT_EQ(family.PersonCount, 3);
    EXPECT_EQ(family.MarriageCount, 2);
    EXPECT_EQ(family.notes[1].trimmed(), QString(100, u'n'));
    EXPECT_EQ(family.quickKeys[2], QStringLiteral("Leeds"));
    EXPECT_EQ(family.details[1].MarriedAt.str().trimmed(), QStringLiteral("Leeds"));

    std::map<QString, QByteArray> before;
    for (const QString& f : kWorkingFiles) before[f] = folder.bytes(f);
    for (const QString& f : kWorkingFiles) QFile::remove(folder.file(f));
    ASSERT_TRUE(familyfile::writeLoadSet(DataPath, family));
    for (const QString& f : kWorkingFiles) EXPECT_FALSE(QFile::exists(folder.file(f))) << f.toStdString();
    ASSERT_TRUE(familyfile::replaceWorkingFiles(DataPath));
    for (const QString& f : kRecordFiles) EXPECT_EQ(folder.bytes(f), before[f]) << f.toStdString();
    // The chain is made afresh from the text read.
    EXPECT_EQ(familyfile::readNoteChain(folder.bytes(files::Notes), 1).trimmed(), QString(100, u'n'));
    EXPECT_FALSE(QFile::exists(folder.file(files::TempPerson)));
}

TEST(WorkingFiles, AnEmptyFolderPathReadsWritesAndDeletesNothing) {
    // The current folder holds files of the same names; none may be touched.
    QTemporaryDir cwd;
    const QString saved = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(cwd.path()));
    for (const QString& name : {files::TempPerson, files::Person}) {
        QFile f(name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("kept");
    }
    DataPath.clear();
    Config.PersonCount = 1;

    bool ok = true;
    familyfile::Family family = familyfile::fromWorkingFiles(QString(), ok);
    EXPECT_FALSE(ok);
    family.PersonCount = 1;
    family.persons.resize(1);
    family.notes.resize(1);
    EXPECT_FALSE(familyfile::writeLoadSet(QString(), family));
    EXPECT_FALSE(familyfile::replaceWorkingFiles(QString()));
    familyfile::removeLoadSet(QString());

    const QStringList left = QDir().entryList(QDir::Files);
    QDir::setCurrent(saved);
    EXPECT_EQ(left, (QStringList{files::TempPerson, files::Person}));
}

}  // namespace
