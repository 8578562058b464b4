// Saving the working files as a family file and opening one into them.

#include <cerrno>
#include <functional>
#include <map>
#include <memory>

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtEndian>

#include "database/familyfile.h"
#include "database/familyfileio.h"
#include "database/files.h"
#include "database/notes.h"
#include "database/recordfile.h"
#include "database/recordhelpers.h"
#include "database/settingsfile.h"
#include "database/vars.h"
#include "database/workingfiles.h"
#include "platform/core/clock.h"
#include "platform/core/filereader.h"
#include "platform/core/filewriter.h"
#include "platform/core/messagebox.h"
#include "support/failingwriter.h"
#include "support/family.h"
#include "support/files.h"
#include "support/fillingdisk.h"
#include "support/recordinghooks.h"
#include "support/settingsfile.h"
#include "support/testenv.h"

using testfamily::marriageOnDisk;
using testfamily::personOnDisk;

using testenv::asked;

using testfamily::kLoadSet;
using testfamily::kWorkingFiles;

namespace {

void writePerson(const OpenFamily& family, const PersonRecord& p) {
    ASSERT_TRUE(recordfile::writeOne(family.folder + files::Person, p.PerNum, p.encode()));
}

// Everything a load may change, to show that a refused file changed nothing.
// The family file's save and load show nothing; a window shows their
// message and asks for the next disk. These stand in for that window.
bool askNextDisk(int number) {
    return MsgBox(NextDiskText(number), mb::OKCancel | mb::Exclamation, NextDiskTitle) == mb::OK;
}
bool shown(const SaveResult& result) {
    const SaveFailure& message = result ? result.notice() : result.failure();
    if (!message.text.isEmpty()) MsgBox(message.text, message.style, message.title);
    return bool(result);
}
bool loadShown(OpenFamily& family, const QString& path) {
    return shown(LoadFamilyFile(family, path, askNextDisk));
}
bool openShown(OpenFamily& family, const QString& path) {
    return shown(OpenSavedFamily(family, path, askNextDisk));
}

struct OpenFamilyState {
    std::map<QString, QByteArray> files;
    std::vector<MarriageRecord> table;
    QByteArray config;
    int deleted = 0;
    std::array<QString, 13> quickKeys;
    QString currentFile;

    static OpenFamilyState now(const testfamily::WorkFolder& work) {
        const OpenFamily& family = work.family();
        OpenFamilyState s;
        for (const QString& f : kWorkingFiles) s.files[f] = work.bytes(f);
        s.table.assign(family.marriages.begin(), family.marriages.begin() + 10);
        s.config = family.config.encode();
        s.deleted = family.deletedCount;
        s.quickKeys = QuickKeyTexts;
        s.currentFile = family.filePath;
        return s;
    }
    bool operator==(const OpenFamilyState&) const = default;
};

class FamilyFileTest : public ::testing::Test {
protected:
    testfamily::WorkFolder work;
    OpenFamily& family = work.family();
    QTemporaryDir out;
    RecordingHooks hooks;

    FamilyFileTest() { QDir().mkpath(AppDataPath + files::SettingsFolder); }

    QString target(const QString& name = QStringLiteral("family.tvk")) const {
        return out.path() + "/" + name;
    }
    QByteArray targetBytes(const QString& name = QStringLiteral("family.tvk")) const {
        return testfiles::bytesOf(target(name));
    }
    void writeTarget(const QString& name, const QByteArray& data) const {
        ASSERT_TRUE(testfiles::writeBytes(target(name), data));
    }

    // A couple with two children, the parents' own parentless records, a
    // deleted person, notes, an AutoCap switch and two quick keys.
    void writeFamily() {
        testfamily::write(family,
                          {
                              {1, "John", "Smith", "M", "1 Jan 1900", "2 Feb 1970"},
                              {2, "Mary", "Jones", "F", "3 Mar 1902"},
                              {3, "Pat", "Smith", "F"},
                              {4, "Old", "Entry", "", "", "", true},
                              {5, "Sam", "Smith", "M"},
                          },
                          {
                              {1, 0, 0, {1}},
                              {2, 0, 0, {2}},
                              {3, 1, 2, {3, 5}, false, true, "1 Jun 1925", "St Mary's\r\nCork"},
                              {4, 0, 0, {4}},
                          });
        PersonRecord john = personOnDisk(family, 1);
        john.Occupation = QStringLiteral("Baker");
        john.Bap = QStringLiteral("Yes");
        john.Source = QStringLiteral("Parish register");
        john.AutoCapOff = 1;
        john.FirstNote = testfamily::notesChain(1, QStringLiteral("Came from Cork in 1920."),
                                                family.folder + files::Notes);
        writePerson(family, john);
        PersonRecord sam = personOnDisk(family, 5);
        sam.Phone = QStringLiteral("555 1234");
        sam.FirstNote = testfamily::notesChain(5, QString(200, u's'), family.folder + files::Notes);
        writePerson(family, sam);
        QuickKeyTexts[3] = QStringLiteral("Cork");
        QuickKeyTexts[12] = QStringLiteral("Dublin");
        family.config.CurrentPerson = 3;
        hooks.prompts.clear();
    }

    void expectNoLoadSet() const {
        for (const QString& f : kLoadSet) EXPECT_FALSE(QFile::exists(family.folder + f)) << qPrintable(f);
    }
};

}  // namespace

// A marriage that has lost its husband (he was disconnected) keeps its date
// and its place through a save and an open, as it keeps them on screen.
TEST_F(FamilyFileTest, AMarriageWithoutAHusbandKeepsItsDateAndPlace) {
    testfamily::write(family, {{1, "Ann", "GREY", "F"}, {2, "Tom", "GREY", "M"}},
                      {{1, 0, 1, {2}, false, false, "4 Apr 1950", "St Mary's, Leeds"}, {2, 0, 0, {1}}});
    const MarriageDetailRecord detail = testfamily::detailOnDisk(family, 1);
    ASSERT_EQ(Trim(detail.MarriedAt), QStringLiteral("St Mary's, Leeds"));
    ASSERT_TRUE(SaveFamilyFile(family, target()));

    testfamily::write(family, {{1, "Other", "Person", "M"}}, {{1, 0, 0, {1}}});
    ASSERT_TRUE(loadShown(family, target()));
    EXPECT_EQ(testfamily::detailOnDisk(family, 1), detail);
    EXPECT_EQ(marriageOnDisk(family, 1).Husband, 0);
    EXPECT_EQ(marriageOnDisk(family, 1).Wife, 1);
}

TEST_F(FamilyFileTest, SavedFamilyLoadsBackWhole) {
    writeFamily();
    std::vector<PersonRecord> persons;
    std::vector<QString> notes;
    for (int k = 1; k <= 5; ++k) {
        persons.push_back(personOnDisk(family, k));
        notes.push_back(Trim(ReadNotes(k, persons.back().FirstNote, family.folder + files::Notes).shown()));
    }
    std::vector<MarriageRecord> marriages;
    std::vector<MarriageDetailRecord> details;
    for (int k = 1; k <= 4; ++k) {
        marriages.push_back(marriageOnDisk(family, k));
        details.push_back(testfamily::detailOnDisk(family, k));
    }

    ASSERT_TRUE(SaveFamilyFile(family, target()));
    EXPECT_EQ(hooks.prompts, (QStringList{"Saving " + target(), "Saving Family Data"}));
    EXPECT_EQ(hooks.windowEnabled, (QList<bool>{false, true}));
    EXPECT_FALSE(hooks.busy);
    EXPECT_EQ(family.config.FamSaved, -1);
    EXPECT_TRUE(asked().isEmpty());

    // Another family is open when the file comes back.
    testfamily::write(family, {{1, "Other", "Person", "M"}}, {{1, 0, 0, {1}}});
    QuickKeyTexts.fill(QString());
    family.config.PasswordOn = 1;
    ASSERT_TRUE(WriteConfig(family));
    WriteIniString("Configure", "EnblPrompts", "1");
    hooks.windowEnabled.clear();

    ASSERT_TRUE(loadShown(family, target()));
    EXPECT_TRUE(asked().isEmpty());
    for (int k = 1; k <= 5; ++k) {
        PersonRecord back = personOnDisk(family, k);
        EXPECT_EQ(Trim(ReadNotes(k, back.FirstNote, family.folder + files::Notes).shown()),
                  notes[size_t(k - 1)])
            << k;
        if (persons[size_t(k - 1)].Deleted == -1) {
            // Only the number and the mark of a deleted person are kept.
            EXPECT_EQ(back.Deleted, -1);
            EXPECT_EQ(back.PerNum, k);
            continue;
        }
        back.FirstNote = persons[size_t(k - 1)].FirstNote;
        EXPECT_EQ(back, persons[size_t(k - 1)]) << k;
    }
    for (int k = 1; k <= 4; ++k) {
        EXPECT_EQ(marriageOnDisk(family, k), marriages[size_t(k - 1)]) << k;
        EXPECT_EQ(family.marriages[size_t(k)], marriages[size_t(k - 1)]) << k;
        EXPECT_EQ(testfamily::detailOnDisk(family, k), details[size_t(k - 1)]) << k;
    }
    EXPECT_EQ(family.config.PersonCount, 5);
    EXPECT_EQ(family.config.MarriageCount, 4);
    EXPECT_EQ(family.config.CurrentPerson, 3);
    EXPECT_EQ(family.config.PasswordOn, 0);
    EXPECT_EQ(family.config.EnblPrompts, 1);
    EXPECT_EQ(work.bytes(files::Config), family.config.encode());
    EXPECT_EQ(family.deletedCount, 1);
    EXPECT_EQ(QuickKeyTexts[3], QStringLiteral("Cork"));
    EXPECT_EQ(QuickKeyTexts[12], QStringLiteral("Dublin"));
    EXPECT_EQ(QuickKeyTexts[7], QString());
    EXPECT_EQ(GetIniString("QuickKeys", "F12"), QStringLiteral("Dublin"));

    EXPECT_EQ(family.filePath, target());
    EXPECT_EQ(hooks.caption, QStringLiteral("family.tvk Family Tree"));
    EXPECT_EQ(GetIniString("FilePaths", "FileLoadPath"), out.path() + "/");
    EXPECT_EQ(GetIniString("FilePaths", "CurrentFile"), QStringLiteral("family.tvk"));
    EXPECT_TRUE(hooks.prompts.contains("Opening " + target()));
    EXPECT_EQ(hooks.windowEnabled, (QList<bool>{false, true}));
    EXPECT_GE(hooks.redraws, 1);
    EXPECT_GE(hooks.selectedPersonEnabled, 1);
    expectNoLoadSet();
}

TEST_F(FamilyFileTest, SavesDifferOnlyInTheirStamp) {
    writeFamily();
    sysclock::setFixedNow(QDateTime(QDate(2024, 1, 31), QTime(12, 34, 56)));
    ASSERT_TRUE(SaveFamilyFile(family, target("a.tvk")));
    sysclock::setFixedNow(QDateTime(QDate(2025, 7, 1), QTime(8, 0, 1)));
    ASSERT_TRUE(SaveFamilyFile(family, target("b.tvk")));
    const QByteArray a = targetBytes("a.tvk");
    const QByteArray b = targetBytes("b.tvk");
    ASSERT_EQ(a.size(), b.size());
    EXPECT_NE(a.left(8), b.left(8));
    EXPECT_EQ(a.mid(8), b.mid(8));
    double stamp;
    const quint64 raw = qFromLittleEndian<quint64>(a.constData());
    std::memcpy(&stamp, &raw, sizeof stamp);
    EXPECT_EQ(stamp, 20240131123456.0);

    // What a load unpacks packs into the same bytes again.
    ASSERT_TRUE(loadShown(family, target("a.tvk")));
    sysclock::setFixedNow(QDateTime(QDate(2024, 1, 31), QTime(12, 34, 56)));
    ASSERT_TRUE(SaveFamilyFile(family, target("c.tvk")));
    EXPECT_EQ(targetBytes("c.tvk"), a);
}

TEST_F(FamilyFileTest, NumbersOutsideTheFamilyStillLoadBack) {
    writeFamily();
    family.config.CurrentPerson = 6;  // past the persons, as an addition given up leaves it
    // Person 3's record lost its number.
    PersonRecord pat = personOnDisk(family, 3);
    pat.PerNum = 0;
    ASSERT_TRUE(recordfile::writeOne(family.folder + files::Person, 3, pat.encode()));

    ASSERT_TRUE(SaveFamilyFile(family, target()));
    ASSERT_TRUE(loadShown(family, target()));
    EXPECT_TRUE(asked().isEmpty());
    EXPECT_EQ(personOnDisk(family, 3).PerNum, 3);
    EXPECT_EQ(Trim(personOnDisk(family, 3).GivenNames), QStringLiteral("Pat"));
    EXPECT_EQ(family.config.PersonCount, 5);
    EXPECT_EQ(family.config.CurrentPerson, 1);
}

TEST_F(FamilyFileTest, FamilyFileWithoutTheAutoCapSectionOpens) {
    writeFamily();
    ASSERT_TRUE(SaveFamilyFile(family, target()));
    const QByteArray whole = targetBytes();
    writeTarget("noautocap.tvk", whole.left(whole.indexOf("AutoCap")));

    ASSERT_TRUE(loadShown(family, target("noautocap.tvk")));
    EXPECT_TRUE(asked().isEmpty());
    EXPECT_EQ(family.config.PersonCount, 5);
    EXPECT_EQ(family.config.MarriageCount, 4);
    EXPECT_EQ(personOnDisk(family, 1).Occupation.str().trimmed(), QStringLiteral("Baker"));
    EXPECT_EQ(personOnDisk(family, 1).AutoCapOff, 0);  // no AutoCap values applied
    EXPECT_EQ(personOnDisk(family, 5).GivenNames.str().trimmed(), QStringLiteral("Sam"));
    EXPECT_EQ(family.filePath, target("noautocap.tvk"));
}

TEST_F(FamilyFileTest, FileThatIsNoFamilyFileChangesNothing) {
    writeFamily();
    family.deletedCount = 7;
    family.filePath = QStringLiteral("/old/path.tvk");
    writeTarget("letter.tvk", QByteArray(3000, 'x'));
    const OpenFamilyState before = OpenFamilyState::now(work);

    testenv::messages().addAnswer(mb::OK);
    EXPECT_FALSE(loadShown(family, target("letter.tvk")));
    ASSERT_EQ(asked().size(), 1);
    EXPECT_EQ(asked()[0].text, QStringLiteral("The file letter.tvk\nis not a Torvak Family Tree File"));
    EXPECT_EQ(asked()[0].title, QStringLiteral("Open Torvak Family Tree File - Error"));
    EXPECT_EQ(asked()[0].icon(), mb::Critical);
    EXPECT_TRUE(OpenFamilyState::now(work) == before);
    // The window is usable again.
    EXPECT_EQ(hooks.windowEnabled.last(), true);
    EXPECT_FALSE(hooks.busy);
    EXPECT_GE(hooks.saveAsEnabled, 1);
    expectNoLoadSet();
}

// Opening a family is one working-set change: with any write, sync or
// rename of it failing, the open family stays as it was, byte for byte, and
// the message names the file and the system's reason.
TEST_F(FamilyFileTest, AnOpenWithAnyStepFailingLeavesTheOpenFamilyAsItWas) {
    writeFamily();
    ASSERT_TRUE(SaveFamilyFile(family, target("other.tvk")));
    int steps = 0;
    QStringList paths;
    {
        testfiles::FailingWriter count;
        ASSERT_TRUE(loadShown(family, target("other.tvk")));
        steps = count.count();
        paths = count.paths();
    }
    // Five load files written and synced, five moved aside, five moved in,
    // the folder synced; the settings file takes where the family came from
    // (the name and the folder: each written, synced, moved into place and
    // its folder synced); then the configuration is written once more.
    EXPECT_EQ(steps, 30);
    const QString settingsFolder = PathOf(SettingsFilePath());
    const auto quickKeys = QuickKeyTexts;
    for (int n = 1; n < steps; ++n) {
        SCOPED_TRACE(n);
        // Where the family came from is only remembered for the next start:
        // a settings file that refuses it does not stop the open.
        if (paths[n - 1].startsWith(settingsFolder)) continue;
        testfamily::write(family, {{1, "Old", "Family", "M"}}, {{1, 0, 0, {1}}});
        family.filePath = QStringLiteral("/old/path.tvk");
        family.deletedCount = 0;
        QuickKeyTexts = quickKeys;
        const OpenFamilyState before = OpenFamilyState::now(work);
        testenv::messages().clear();
        testenv::messages().addAnswer(mb::OK);
        testfiles::FailingWriter disk;
        disk.failAt(n);
        EXPECT_FALSE(loadShown(family, target("other.tvk")));
        EXPECT_TRUE(OpenFamilyState::now(work) == before);
        ASSERT_EQ(asked().size(), 1);
        EXPECT_TRUE(asked()[0].text.contains(testfiles::FailingWriter::brokenReason()))
            << asked()[0].text.toStdString();
        EXPECT_TRUE(asked()[0].text.contains(family.folder));
        EXPECT_TRUE(asked()[0].text.endsWith("Nothing has been changed."));
        expectNoLoadSet();
        for (const QString& name : QDir(family.folder).entryList(QDir::Files | QDir::Hidden))
            EXPECT_FALSE(name.startsWith(u'.')) << name.toStdString();
    }
}

TEST_F(FamilyFileTest, DamagedFilesAreRefusedWithTheReadError) {
    writeFamily();
    ASSERT_TRUE(SaveFamilyFile(family, target()));
    const QByteArray good = targetBytes();
    const qint64 couple = 1999 + 19 + 19;  // the third marriage record
    ASSERT_EQ(qFromLittleEndian<qint16>(good.constData() + couple + 4), 3);

    struct Case {
        const char* what;
        std::function<void(QByteArray&)> damage;
    };
    const Case cases[] = {
        {"cut in the person section", [](QByteArray& b) { b.truncate(b.indexOf("AutoCap") - 30); }},
        {"cut in the header", [](QByteArray& b) { b.truncate(1500); }},
        {"50 children", [&](QByteArray& b) { qToLittleEndian<qint16>(50, b.data() + couple + 10); }},
        {"20,000 marriages", [](QByteArray& b) { qToLittleEndian<qint16>(20000, b.data() + 104); }},
        {"counts of an empty family", [](QByteArray& b) { std::fill_n(b.data() + 100, 12, '\0'); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QByteArray damaged = good;
        c.damage(damaged);
        writeTarget("damaged.tvk", damaged);
        testenv::messages().clear();
        testenv::messages().addAnswer(mb::OK);
        const OpenFamilyState before = OpenFamilyState::now(work);

        EXPECT_FALSE(loadShown(family, target("damaged.tvk")));
        ASSERT_EQ(asked().size(), 1);
        EXPECT_EQ(asked()[0].text, "An error occured while reading \r\n" + target("damaged.tvk") + "\r\n");
        EXPECT_EQ(asked()[0].title, QStringLiteral("Open a Family File"));
        EXPECT_EQ(asked()[0].icon(), mb::Information);
        EXPECT_TRUE(OpenFamilyState::now(work) == before);
        expectNoLoadSet();
    }
    // The splash is told every time; it shows the error only while it is up.
    EXPECT_EQ(hooks.splashStatus, QStringLiteral("File read error"));
}

TEST_F(FamilyFileTest, OnlyPlainFilesAreRead) {
    writeFamily();
    // A pipe would wait for a writer for ever; a folder has nothing to read.
    const QString pipe = target("pipe.tvk");
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    ASSERT_TRUE(QDir(out.path()).mkdir("folder.tvk"));
    for (const QString& path : {pipe, target("folder.tvk")}) {
        SCOPED_TRACE(qPrintable(path));
        testenv::messages().clear();
        testenv::messages().addAnswer(mb::OK);
        const OpenFamilyState before = OpenFamilyState::now(work);
        EXPECT_FALSE(loadShown(family, path));
        ASSERT_EQ(asked().size(), 1);
        // A folder has the system's reason; a pipe, which the system would
        // open, is no plain file.
        const QString reason =
            "(" + (path == pipe ? filereader::notAPlainFileReason() : filewriter::systemReason(EISDIR)) + ")";
        EXPECT_EQ(asked()[0].text, "An error occured while reading \r\n" + path + "\r\n" + reason);
        EXPECT_TRUE(OpenFamilyState::now(work) == before);
        EXPECT_EQ(hooks.windowEnabled.last(), true);
    }
}

TEST_F(FamilyFileTest, FileThatCannotBeReadIsToldWithTheSystemsReason) {
    writeFamily();
    ASSERT_TRUE(SaveFamilyFile(family, target("locked.tvk")));
    ASSERT_EQ(::chmod(QFile::encodeName(target("locked.tvk")).constData(), 0), 0);
    struct Case {
        QString path;
        int error;
    };
    std::vector<Case> cases = {{target("missing.tvk"), ENOENT}};
    // The system's administrator may read any file.
    if (::geteuid() != 0) cases.push_back({target("locked.tvk"), EACCES});
    for (const Case& c : cases) {
        SCOPED_TRACE(qPrintable(c.path));
        testenv::messages().clear();
        testenv::messages().addAnswer(mb::OK);
        EXPECT_FALSE(loadShown(family, c.path));
        ASSERT_EQ(asked().size(), 1);
        EXPECT_EQ(asked()[0].text, "An error occured while reading \r\n" + c.path + "\r\n(" +
                                       filewriter::systemReason(c.error) + ")");
    }
}

// The family file is read through the program's one reader: a disk that
// fails the read is told with its reason, and the open family stays.
TEST_F(FamilyFileTest, ADiskThatFailsTheFamilyFilesReadIsToldWithTheReason) {
    writeFamily();
    ASSERT_TRUE(SaveFamilyFile(family, target("bad spot.tvk")));
    const OpenFamilyState before = OpenFamilyState::now(work);
    testenv::messages().addAnswer(mb::OK);
    {
        testfiles::FailingWriter disk;
        disk.failRead(QStringLiteral("bad spot.tvk"), 1);
        EXPECT_FALSE(loadShown(family, target("bad spot.tvk")));
        EXPECT_EQ(disk.readsFailed(), 1);
    }
    ASSERT_EQ(asked().size(), 1);
    EXPECT_EQ(asked()[0].text, "An error occured while reading \r\n" + target("bad spot.tvk") + "\r\n(" +
                                   testfiles::FailingWriter::brokenReason() + ")");
    EXPECT_TRUE(OpenFamilyState::now(work) == before);
}

TEST_F(FamilyFileTest, ReadErrorIsToldToTheSplash) {
    testenv::messages().addAnswer(mb::OK);
    EXPECT_FALSE(loadShown(family, target("missing.tvk")));
    EXPECT_EQ(hooks.splashStatus, QStringLiteral("File read error"));
    ASSERT_EQ(asked().size(), 1);
    EXPECT_EQ(asked()[0].title, QStringLiteral("Open a Family File"));
}

TEST_F(FamilyFileTest, CancelledNextDiskChangesNothing) {
    writeFamily();
    ASSERT_TRUE(SaveFamilyFile(family, target()));
    writeTarget("disk1.tvk", targetBytes().left(1999 + 19));  // ends after the first marriage
    const OpenFamilyState before = OpenFamilyState::now(work);
    testenv::messages().setNextAnswers({mb::Cancel});

    EXPECT_FALSE(loadShown(family, target("disk1.tvk")));
    ASSERT_EQ(asked().size(), 1);
    EXPECT_EQ(asked()[0].text, QStringLiteral("Please insert disk number 2\r\nand press 'OK'."));
    EXPECT_EQ(asked()[0].title, QStringLiteral("Load Family File"));
    EXPECT_EQ(asked()[0].style, mb::OKCancel | mb::Exclamation);
    EXPECT_TRUE(OpenFamilyState::now(work) == before);
}

// The first disk is the file opened, whether or not a family file was saved
// earlier in the run: the question asks for disk 2.
TEST_F(FamilyFileTest, NextDiskQuestionAsksForDiskTwoWithoutAnEarlierSave) {
    writeFamily();
    bool ok = false;
    const familyfile::StoredFamily stored = familyfile::storedFromWorkingFiles(family, family.folder, ok);
    ASSERT_TRUE(ok);
    writeTarget("disk1.tvk", familyfile::encode(stored, familyfile::Stamp()).left(1999 + 19));
    testenv::messages().setNextAnswers({mb::Cancel});

    EXPECT_FALSE(loadShown(family, target("disk1.tvk")));
    ASSERT_EQ(asked().size(), 1);
    EXPECT_EQ(asked()[0].text, QStringLiteral("Please insert disk number 2\r\nand press 'OK'."));
}

TEST_F(FamilyFileTest, BlankNotesBecomeNoNotesAndTheNotesFileIsAlwaysMade) {
    testfamily::write(family, {{1, "Ann", "Smith", "F"}, {2, "Bob", "Smith", "M"}}, {{1, 0, 0, {1, 2}}});
    // A chain that reads as empty still gives the person a notes block.
    PersonRecord bob = personOnDisk(family, 2);
    bob.FirstNote = 40;
    writePerson(family, bob);
    ASSERT_TRUE(SaveFamilyFile(family, target()));
    ASSERT_GT(targetBytes().indexOf(QByteArray("\x11\x00\x12\x01\x00\x00\x00\x00\xFF", 9)), 0);
    QFile::remove(family.folder + files::Notes);

    ASSERT_TRUE(loadShown(family, target()));
    EXPECT_EQ(personOnDisk(family, 2).FirstNote, -1);
    EXPECT_TRUE(QFile::exists(family.folder + files::Notes));
    EXPECT_TRUE(work.bytes(files::Notes).isEmpty());
}

TEST_F(FamilyFileTest, TargetInAMissingFolderIsNotWritten) {
    writeFamily();
    const QString missing = out.path() + "/gone/family.tvk";
    const SaveResult saved = SaveFamilyFile(family, missing);
    ASSERT_FALSE(saved);
    // The save shows nothing; its caller shows this.
    EXPECT_TRUE(asked().isEmpty());
    EXPECT_EQ(saved.failure().text, "Drive " + out.path() + "/gone:  doesn't exist.");
    EXPECT_EQ(saved.failure().title, QStringLiteral("Save Torvak File"));
    EXPECT_EQ(saved.failure().style, mb::Exclamation);
    EXPECT_FALSE(QFile::exists(missing));
    EXPECT_EQ(hooks.windowEnabled.last(), true);
    EXPECT_FALSE(hooks.busy);
}

TEST_F(FamilyFileTest, FailedSaveLeavesTheOldFileAsItWas) {
    writeFamily();
    ASSERT_TRUE(SaveFamilyFile(family, target()));
    const QByteArray old = targetBytes();
    testfamily::write(family, {{1, "New", "Family", "M"}}, {{1, 0, 0, {1}}});

    auto disk = std::make_unique<testfiles::FailingWriter>();
    disk->limitBytes(1000);  // the disk fills half-way
    const SaveResult full = SaveFamilyFile(family, target());
    ASSERT_FALSE(full);
    EXPECT_TRUE(asked().isEmpty());
    EXPECT_TRUE(full.failure().text.startsWith("The disk is full on drive "));
    EXPECT_TRUE(
        full.failure().text.endsWith(". \r\n Free some space on this disk/drive  \r\n or save the file to a "
                                     "different disk."));
    EXPECT_EQ(full.failure().title, QStringLiteral("Save Torvak Family Tree File"));
    EXPECT_EQ(targetBytes(), old);
    EXPECT_EQ(QDir(out.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"family.tvk"});

    // A target that cannot be written at all: the callers report it.
    disk.reset();
    testenv::messages().clear();
    ASSERT_TRUE(QDir(out.path()).mkdir("folder.tvk"));
    const SaveResult unwritten = SaveFamilyFile(family, target("folder.tvk"));
    ASSERT_FALSE(unwritten);
    EXPECT_TRUE(asked().isEmpty());
    EXPECT_TRUE(unwritten.failure().text.isEmpty());
    EXPECT_FALSE(unwritten.failure().reason.isEmpty());
    EXPECT_EQ(targetBytes(), old);
    ASSERT_TRUE(QDir(out.path()).rmdir("folder.tvk"));

    // The family file's own rename into place fails: the old file stays, and
    // nothing is left beside it.
    int steps = 0;
    {
        testfiles::FailingWriter count;
        ASSERT_TRUE(SaveFamilyFile(family, target("count.tvk")));
        steps = count.count();
    }
    ASSERT_TRUE(QFile::remove(target("count.tvk")));
    {
        testfiles::FailingWriter renames;
        renames.failAt(steps - 1);  // the rename, before the last step: the folder's sync
        const SaveResult moved = SaveFamilyFile(family, target());
        ASSERT_FALSE(moved);
        EXPECT_EQ(moved.failure().reason, testfiles::FailingWriter::brokenReason());
        EXPECT_EQ(renames.paths().last(), target());
    }
    EXPECT_EQ(targetBytes(), old);
    EXPECT_EQ(QDir(out.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"family.tvk"});
}

// A disk that fills while the family file is written, below every layer of
// the program: full at the first write, or a write cut short part-way (in
// the middle, at the last byte) and the next one refused. Each is told as
// the full disk it is, with the system's reason, and the old file stays as
// it was with nothing left beside it. So is a disk that takes the writes
// into a cache and finds it has no room only when the file is synced.
TEST_F(FamilyFileTest, ASaveOnADiskThatFillsIsToldAsAFullDiskWithTheSystemsReason) {
    writeFamily();
    ASSERT_TRUE(SaveFamilyFile(family, target()));
    const QByteArray old = targetBytes();
    testfamily::write(family, {{1, "New", "Family", "M"}, {2, "Other", "Family", "F"}}, {{1, 1, 2, {}}});
    QTemporaryDir elsewhere;
    ASSERT_TRUE(SaveFamilyFile(family, elsewhere.filePath("size.tvk")));
    const qint64 size = testfiles::bytesOf(elsewhere.filePath("size.tvk")).size();
    ASSERT_GT(size, 1000);

    struct FullAtSync : testfiles::FailingWriter {
        bool sync(QFileDevice&) override {
            m_reason = fullReason();
            return false;
        }
    };
    const auto expectToldAsFull = [&](const SaveResult& saved) {
        ASSERT_FALSE(saved);
        EXPECT_TRUE(
            saved.failure().text.startsWith("The disk is full on drive " + GetDriveName(target()) + ". \r\n"))
            << saved.failure().text.toStdString();
        EXPECT_EQ(saved.failure().title, QStringLiteral("Save Torvak Family Tree File"));
        EXPECT_EQ(saved.failure().reason, filewriter::systemReason(ENOSPC));
        EXPECT_EQ(targetBytes(), old);
        EXPECT_EQ(QDir(out.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"family.tvk"});
        EXPECT_EQ(hooks.windowEnabled.last(), true);
    };
    for (const qint64 room : {qint64(0), qint64(1000), size - 1}) {
        SCOPED_TRACE(room);
        SaveResult saved;
        {
            testfiles::FillingDisk disk(out.path(), room);
            saved = SaveFamilyFile(family, target());
        }
        expectToldAsFull(saved);
    }
    {
        SCOPED_TRACE("full at the sync");
        SaveResult saved;
        {
            FullAtSync disk;
            saved = SaveFamilyFile(family, target());
        }
        expectToldAsFull(saved);
    }
    EXPECT_TRUE(asked().isEmpty());
    // The disk has room again: the same save goes through.
    ASSERT_TRUE(SaveFamilyFile(family, target()));
    EXPECT_EQ(targetBytes().size(), size);
}

namespace {

QStringList filesBeside(const QString& folder) {
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

mode_t modeOf(const QString& path) {
    struct stat st {};
    EXPECT_EQ(::lstat(QFile::encodeName(path).constData(), &st), 0);
    return st.st_mode & 07777;
}

}  // namespace

TEST_F(FamilyFileTest, SaveKeepsThePermissionsOfTheFileItReplaces) {
    writeFamily();
    for (const mode_t mode : {mode_t(0600), mode_t(0664), mode_t(0640)}) {
        SCOPED_TRACE(mode);
        writeTarget("family.tvk", "old");
        ASSERT_EQ(::chmod(QFile::encodeName(target()).constData(), mode), 0);
        ASSERT_TRUE(SaveFamilyFile(family, target()));
        EXPECT_EQ(modeOf(target()), mode);
        EXPECT_NE(targetBytes(), "old");
    }
}

TEST_F(FamilyFileTest, SaveThroughASymbolicLinkWritesTheFileItNames) {
    writeFamily();
    ASSERT_TRUE(QDir(out.path()).mkdir("real"));
    writeTarget("real/family.tvk", "old");
    // A relative link, as a user makes one, and a link to that link.
    ASSERT_EQ(::symlink("real/family.tvk", QFile::encodeName(target("link.tvk")).constData()), 0);
    ASSERT_EQ(::symlink("link.tvk", QFile::encodeName(target("link2.tvk")).constData()), 0);
    for (const char* name : {"link.tvk", "link2.tvk"}) {
        SCOPED_TRACE(name);
        writeTarget("real/family.tvk", "old");
        ASSERT_TRUE(SaveFamilyFile(family, target(name)));
        EXPECT_TRUE(QFileInfo(target(name)).isSymLink());
        EXPECT_EQ(testfiles::bytesOf(target("real/family.tvk")).mid(32, 18), "TORVAK FAMILY TREE");
        EXPECT_EQ(filesBeside(out.path() + "/real"), QStringList{"family.tvk"});
    }

    // A loop of links names no file: refused, with the system's reason.
    ASSERT_EQ(::symlink("loop2.tvk", QFile::encodeName(target("loop1.tvk")).constData()), 0);
    ASSERT_EQ(::symlink("loop1.tvk", QFile::encodeName(target("loop2.tvk")).constData()), 0);
    const SaveResult loop = SaveFamilyFile(family, target("loop1.tvk"));
    ASSERT_FALSE(loop);
    EXPECT_EQ(loop.failure().reason, filewriter::systemReason(ELOOP));
}

// Refused even for the system's administrator, whom the system would let
// write it: nobody may write the file, so somebody meant it to stay.
TEST_F(FamilyFileTest, ReadOnlyFamilyFileIsRefused) {
    writeFamily();
    for (const mode_t mode : {mode_t(0444), mode_t(0400)}) {
        SCOPED_TRACE(mode);
        writeTarget("family.tvk", "old");
        ASSERT_EQ(::chmod(QFile::encodeName(target()).constData(), mode), 0);
        const SaveResult refused = SaveFamilyFile(family, target());
        ASSERT_FALSE(refused);
        EXPECT_TRUE(refused.failure().text.isEmpty());  // the caller words it with the reason
        EXPECT_EQ(refused.failure().reason, filewriter::ReadOnlyFileReason);
        EXPECT_EQ(targetBytes(), "old");
        EXPECT_EQ(modeOf(target()), mode);
        EXPECT_EQ(filesBeside(out.path()), QStringList{"family.tvk"});
        ASSERT_EQ(::chmod(QFile::encodeName(target()).constData(), 0644), 0);
    }
}

TEST_F(FamilyFileTest, NamesAsLongAsTheSystemAllowsAreSaved) {
    writeFamily();
    for (const int length : {250, 255}) {
        SCOPED_TRACE(length);
        const QString name = QString(length - 4, u'n') + ".tvk";
        ASSERT_TRUE(SaveFamilyFile(family, target(name)));
        EXPECT_EQ(filesBeside(out.path()), QStringList{name});
        ASSERT_TRUE(loadShown(family, target(name)));
        ASSERT_TRUE(QFile::remove(target(name)));
    }
}

// Working files cut short (a disk that failed under a road) are never saved
// as blank persons: the save refuses and the family file stays as it was.
TEST_F(FamilyFileTest, WorkingFilesThatFailTheirChecksAreRefused) {
    writeFamily();
    ASSERT_TRUE(SaveFamilyFile(family, target()));
    const QByteArray old = targetBytes();
    QFile per(family.folder + files::Person);
    ASSERT_TRUE(per.open(QIODevice::ReadWrite));
    ASSERT_TRUE(per.resize(2 * PersonRecord::kSize));
    per.close();
    const SaveResult cut = SaveFamilyFile(family, target());
    ASSERT_FALSE(cut);
    EXPECT_TRUE(cut.failure().text.contains("\"torvak.Per\"")) << cut.failure().text.toStdString();
    EXPECT_TRUE(cut.failure().text.contains("it holds 2 of the 5 person records"));
    EXPECT_EQ(targetBytes(), old);

    // A put-back that failed marks the files: the save refuses with that.
    writeFamily();
    family.workingFilesDamage = QStringLiteral("could not be put back");
    const SaveResult damaged = SaveFamilyFile(family, target());
    ASSERT_FALSE(damaged);
    EXPECT_EQ(damaged.failure().text, family.workingFilesDamage);
    EXPECT_EQ(targetBytes(), old);
}

TEST_F(FamilyFileTest, OpenFamilyMarksTheFamilySavedWhateverHappens) {
    for (const QString& path : {QStringLiteral("  "), target("missing.tvk")}) {
        SCOPED_TRACE(qPrintable(path));
        family.saved = false;
        family.config.FamSaved = 0;
        testenv::messages().clear();
        if (!path.trimmed().isEmpty()) testenv::messages().addAnswer(mb::OK);
        static_cast<void>(openShown(family, path));
        EXPECT_TRUE(family.saved);
        EXPECT_EQ(family.config.FamSaved, -1);
        EXPECT_EQ(asked().size(), path.trimmed().isEmpty() ? 0 : 1);
    }
    EXPECT_EQ(hooks.newEnabled, 2);
    EXPECT_EQ(hooks.saveDisabled, 2);
}
