// The import's steps around the conversion: the file checks with their
// messages, the family's limits, and the merge into the open family.

#include <gtest/gtest.h>

#include <cerrno>
#include <vector>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include "database/familyfile.h"
#include "database/familyfileio.h"
#include "database/files.h"
#include "database/names.h"
#include "database/notes.h"
#include "database/recordhelpers.h"
#include "database/roadguard.h"
#include "database/settingsfile.h"
#include "database/vars.h"
#include "gedcom/gedimport.h"
#include "gedtext.h"
#include "platform/core/filewriter.h"
#include "platform/core/messagebox.h"
#include "samplegedcom.h"
#include "support/failingwriter.h"
#include "support/family.h"
#include "support/files.h"
#include "support/recordinghooks.h"
#include "support/settingsfile.h"
#include "support/testenv.h"

using namespace gedcom;

using testfamily::kWorkingFiles;

namespace {

// Ten persons and four marriages: two couples, their children, and the
// parentless families the rules ask for.
void writeFamilyOfTen(OpenFamily& family) {
    QDir().mkpath(AppDataPath + files::SettingsFolder);
    QList<testfamily::Person> persons;
    for (int i = 1; i <= 10; ++i)
        persons.append({i, QStringLiteral("P%1").arg(i), QStringLiteral("Old"), i % 2 ? "M" : "F"});
    testfamily::write(family, persons,
                      {{1, 0, 0, {1, 2, 5, 6}},
                       {2, 1, 2, {3, 4}, false, false, "1 Jun 1950", "Leeds"},
                       {3, 5, 6, {7, 8, 9}},
                       {4, 0, 0, {10}}});
    ASSERT_GT(testfamily::notesChain(3, QStringLiteral("An old note"), family.folder + files::Notes), 0);
    ASSERT_TRUE(WriteConfig(family));
}

QHash<QString, QByteArray> workingBytes(const OpenFamily& family) {
    QHash<QString, QByteArray> bytes;
    for (const QString& f : kWorkingFiles) bytes.insert(f, testfiles::bytesOf(family.folder + f));
    return bytes;
}

// A GEDCOM file in the working folder's parent-free test folder.
QString writeGedcom(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes) {
    const QString path = dir.path() + QLatin1Char('/') + name;
    EXPECT_TRUE(testfiles::writeBytes(path, bytes));
    return path;
}

const QStringList& kThreePersons = samplegedcom::kThreePersons;

}  // namespace

// The checks show nothing themselves: a refused file comes back with the box
// the window shows.
TEST(GedcomFileChecks, RefusedFilesGetTheirMessage) {
    testfamily::WorkFolder folder;
    OpenFamily& family = folder.family();
    writeFamilyOfTen(family);
    const auto before = workingBytes(family);
    QTemporaryDir dir;
    const QByteArray good = gedtext::bytesOf(gedtext::file({"0 @I1@ INDI"}));
    const MessageRequest missingHeader{
        "The file 'test.ged' is not a valid GEDCOM file. (Missing header)\r\n ", mb::Critical,
        "Import a GEDCOM File"};
    const MessageRequest incomplete{"This GEDCOM file is incomplete and cannot be imported.", mb::OKOnly,
                                    "Import a GEDCOM File"};
    struct Case {
        const char* what;
        QByteArray bytes;
        std::optional<MessageRequest> message;  // nothing: the file passes
    } cases[] = {
        {"good", good, {}},
        {"no header", gedtext::bytesOf({"0 @I1@ INDI", "0 TRLR"}), missingHeader},
        {"empty first line", "\r\n" + good, missingHeader},
        {"header after other characters", "xx" + good, {}},
        {"97 bytes after TRLR", good + QByteArray(95, ' '), {}},
        {"98 bytes after TRLR", good + QByteArray(96, ' '), incomplete},
        {"cut half-way", good.left(good.size() / 2), incomplete},
        {"short and whole", "0 HEAD\nTRLR", {}},
        {"empty", QByteArray(), missingHeader},
    };
    for (const Case& c : cases) {
        GedcomText ged;
        const ImportStepOutcome checked = ValidateGedcomFile(writeGedcom(dir, "test.ged", c.bytes), ged);
        EXPECT_EQ(checked.goesOn, !c.message) << c.what;
        EXPECT_EQ(workingBytes(family), before) << c.what;
        ASSERT_EQ(checked.message.has_value(), c.message.has_value()) << c.what;
        if (c.message) {
            EXPECT_EQ(checked.message->text, c.message->text) << c.what;
            EXPECT_EQ(checked.message->style, c.message->style) << c.what;
            EXPECT_EQ(checked.message->title, c.message->title) << c.what;
        }
    }
    GedcomText ged;
    const ImportStepOutcome folderChecked = ValidateGedcomFile(dir.path(), ged);  // a folder is no file
    EXPECT_FALSE(folderChecked);
    ASSERT_TRUE(folderChecked.message);
    EXPECT_EQ(folderChecked.message->text, "The file '" + FileNameOf(dir.path()) + "' in the folder '" +
                                               PathOf(dir.path()) + "' could not be read (" +
                                               filewriter::systemReason(EISDIR) + ").");
    EXPECT_EQ(folderChecked.message->style, mb::Critical);
    EXPECT_EQ(folderChecked.message->title, "Import a GEDCOM File");
    EXPECT_TRUE(testenv::messages().requests().isEmpty());
}

TEST(GedcomFileChecks, Utf16FilesAreCheckedOnTheirText) {
    QTemporaryDir dir;
    const QString text =
        gedtext::file({"0 @I1@ INDI", "1 NAME J\u00F6rg /\u0106uar\u00F3n/"}).join("\r\n") + "\r\n";
    QByteArray bytes("\xFF\xFE");
    for (QChar c : text) {
        bytes += char(c.unicode() & 0xFF);
        bytes += char(c.unicode() >> 8);
    }
    GedcomText ged;
    ASSERT_TRUE(ValidateGedcomFile(writeGedcom(dir, "u16.ged", bytes), ged));
    // 2 bytes a character: the trailer stands well within 101 characters of the end.
    ASSERT_TRUE(ValidateGedcomFile(writeGedcom(dir, "u16.ged", bytes + QByteArray(120, '\0')), ged));
    const ImportResult r = ConvertGedcom(ged);
    ASSERT_EQ(r.personCount(), 1);
    EXPECT_EQ(gedtext::nameOf(r, 1), "J\u00F6rg Cuar\u00F3n");
    EXPECT_TRUE(testenv::messages().requests().isEmpty());
}

// A file is read whole, small or of many pieces, into room of about its
// own size: never into a buffer as large as the largest file allowed.
TEST(GedcomFileChecks, AFileIsReadWholeIntoRoomOfItsOwnSize) {
    QTemporaryDir dir;
    QStringList notes;
    for (int i = 0; i < 6000; ++i) notes << QStringLiteral("2 CONT A line of a long note, number %1").arg(i);
    for (const QStringList& records :
         {QStringList{"0 @I1@ INDI"}, QStringList{"0 @I1@ INDI", "1 NOTE"} + notes}) {
        const QByteArray bytes = gedtext::bytesOf(gedtext::file(records));
        GedcomText ged;
        ASSERT_TRUE(ValidateGedcomFile(writeGedcom(dir, "read.ged", bytes), ged)) << bytes.size();
        EXPECT_EQ(ged.bytes, bytes);
        EXPECT_LT(ged.bytes.capacity(), 4 * 1024 * 1024) << bytes.size();
    }
}

TEST(GedcomImportLimits, AFileOverTheLimitsChangesNothing) {
    testfamily::WorkFolder folder;
    OpenFamily& family = folder.family();
    writeFamilyOfTen(family);
    const auto before = workingBytes(family);
    const QString refusal = "It's not possible to import this file  \r\nto Torvak Family Tree. \r\n  \r\n";
    struct Case {
        int persons;
        int marriages;
        QString text;
    } cases[] = {
        {14999 - 3 + 1, 4,
         refusal +
             "The total number of individuals would exceed  \r\nthe Torvak Family Tree limit of 15,000."},
        {10, 15000 - 2 + 1,
         refusal + "The total number of families would exceed  \r\nthe Torvak Family Tree limit of 15,000."},
    };
    const auto expectRefusal = [](const std::optional<MessageRequest>& message, const QString& text) {
        ASSERT_TRUE(message);
        EXPECT_EQ(message->text, text);
        EXPECT_EQ(message->style, mb::Critical);
        EXPECT_EQ(message->title, "Import GEDCOM File");
    };
    for (const Case& c : cases) {
        family.config.PersonCount = qint16(c.persons);
        family.config.MarriageCount = qint16(c.marriages);
        // The conversion refuses the file, and so does the merge if asked.
        ImportResult r;
        const ImportStepOutcome converted =
            ConvertForImport(family, gedtext::textOf(gedtext::file(kThreePersons)), r);
        EXPECT_FALSE(converted);
        expectRefusal(converted.message, c.text);
        const MergeOutcome merged = MergeImport(family, r, "/x/a.ged");
        EXPECT_EQ(merged.result, MergeResult::OverLimits);
        ASSERT_EQ(merged.messages.size(), 1);
        expectRefusal(merged.messages[0], c.text);
        EXPECT_EQ(workingBytes(family), before);
    }
    // Exactly at the limits the file fits.
    family.config.PersonCount = 14999 - 3;
    family.config.MarriageCount = 15000 - 2;
    ImportResult r;
    const ImportStepOutcome fits = ConvertForImport(family, gedtext::textOf(gedtext::file(kThreePersons)), r);
    EXPECT_TRUE(fits);
    EXPECT_FALSE(fits.message);

    QStringList crowded{"0 @F1@ FAM"};
    for (int i = 0; i < 42; ++i) crowded << QStringLiteral("1 CHIL @I%1@").arg(i);
    const ImportStepOutcome tooMany = ConvertForImport(family, gedtext::textOf(gedtext::file(crowded)), r);
    EXPECT_FALSE(tooMany);
    expectRefusal(
        tooMany.message,
        refusal + "One of its families has more children than  \r\nthe Torvak Family Tree limit of 41.");
    EXPECT_TRUE(testenv::messages().requests().isEmpty());
}

TEST(GedcomMerge, AppendsToTheOpenFamilyWithNumbersRaised) {
    testfamily::WorkFolder folder;
    OpenFamily& family = folder.family();
    writeFamilyOfTen(family);
    RecordingHooks hooks;
    family.saved = true;
    const auto before = workingBytes(family);

    ImportResult r;
    ASSERT_TRUE(ConvertForImport(family, gedtext::textOf(gedtext::file(kThreePersons)), r));
    ASSERT_EQ(r.personCount(), 3);
    ASSERT_EQ(r.marriageCount(), 2);
    EXPECT_TRUE(QFile::exists(family.folder + tempfiles::Person));
    EXPECT_EQ(workingBytes(family), before);  // converting changes nothing of the family

    const MergeOutcome merge = MergeImport(family, r, "/home/me/gedcom/new.ged");
    ASSERT_EQ(merge.result, MergeResult::Ok);
    EXPECT_TRUE(merge.messages.isEmpty());
    EXPECT_EQ(family.config.PersonCount, 13);
    EXPECT_EQ(family.config.MarriageCount, 6);
    EXPECT_EQ(family.config.CurrentPerson, 11);
    ASSERT_TRUE(ReadConfig(family));
    EXPECT_EQ(family.config.PersonCount, 13);

    // The old records are untouched, byte for byte.
    for (const QString& f : {files::Person, files::Marriage, files::MarriageDetail, files::Notes})
        EXPECT_EQ(testfiles::bytesOf(family.folder + f).left(before[f].size()), before[f]) << f.toStdString();

    const PersonRecord ann = testfamily::personOnDisk(family, 11);
    EXPECT_EQ(ann.PerNum, 11);
    EXPECT_EQ(Trim(ann.GivenNames), "Ann");
    EXPECT_EQ(ann.NumPartners, 1);
    EXPECT_EQ(ReadNotes(11, ann.FirstNote, family.folder + files::Notes).shown(), "Ann's note");
    EXPECT_GT(ann.FirstNote, 1);  // after the old family's note
    EXPECT_EQ(testfamily::personOnDisk(family, 13).FirstNote, -1);

    const MarriageRecord f1 = testfamily::marriageOnDisk(family, 5);
    EXPECT_EQ(f1.MarNum, 5);
    EXPECT_EQ(f1.Husband, 0);
    EXPECT_EQ(f1.Wife, 0);
    EXPECT_EQ(f1.NumKids, 2);
    EXPECT_EQ(f1.Kids[0], 11);
    EXPECT_EQ(f1.Kids[1], 12);
    // The file writes Ann (a woman) as HUSB and Bob (a man) as WIFE: the
    // import turns them round, so that the family view finds the couple.
    const MarriageRecord f2 = testfamily::marriageOnDisk(family, 6);
    EXPECT_EQ(f2.Husband, 12);
    EXPECT_EQ(f2.Wife, 11);
    EXPECT_EQ(f2.NumKids, 1);
    EXPECT_EQ(f2.Kids[0], 13);
    EXPECT_EQ(f2.Kids[1], 0);
    EXPECT_EQ(Trim(testfamily::detailOnDisk(family, 6).MarriedDate), "5 JUN 1990");
    EXPECT_EQ(family.marriages[6], f2);
    EXPECT_EQ(family.marriages[2].Husband, 1);

    EXPECT_FALSE(family.saved);
    EXPECT_EQ(hooks.unchangedSinceBackupCalls, QList<bool>{false});
    EXPECT_GE(hooks.saveEnabled, 1);
    EXPECT_EQ(GetIniString("FilePaths", "GEDCOMLoadPath"), "/home/me/gedcom/");
    EXPECT_TRUE(testenv::messages().requests().isEmpty());

    // Saved and opened again, the family is the same.
    const QString target = folder.path() + "merged.tvk";
    ASSERT_TRUE(SaveFamilyFile(family, target));
    const auto merged = workingBytes(family);
    ASSERT_TRUE(testfiles::writeBytes(folder.path() + "merged-notes", merged[files::Notes]));
    ASSERT_TRUE(LoadFamilyFile(family, target));
    EXPECT_EQ(family.config.PersonCount, 13);
    EXPECT_EQ(family.config.MarriageCount, 6);
    EXPECT_EQ(testfiles::bytesOf(family.folder + files::Marriage), merged[files::Marriage]);
    EXPECT_EQ(testfiles::bytesOf(family.folder + files::MarriageDetail), merged[files::MarriageDetail]);
    for (int p = 1; p <= 13; ++p) {
        PersonRecord now = testfamily::personOnDisk(family, p);
        PersonRecord then =
            PersonRecord::decode(merged[files::Person].constData() + (p - 1) * PersonRecord::kSize);
        EXPECT_EQ(ReadNotes(p, now.FirstNote, family.folder + files::Notes).shown(),
                  ReadNotes(p, then.FirstNote, folder.path() + "merged-notes").shown())
            << p;
        now.FirstNote = then.FirstNote = 0;
        // The family file keeps a sex that is neither M nor F as "N".
        if (then.Sex.str() != u"M" && then.Sex.str() != u"F") then.Sex = "N";
        EXPECT_EQ(now.encode(), then.encode()) << p;
    }
}

TEST(GedcomMerge, IntoAnEmptyFamilyKeepsTheNumbers) {
    testfamily::WorkFolder folder;
    OpenFamily& family = folder.family();
    testfamily::write(family, {}, {});
    ImportResult r;
    ASSERT_TRUE(ConvertForImport(family, gedtext::textOf(gedtext::file(kThreePersons)), r));
    ASSERT_EQ(MergeImport(family, r, "a.ged").result, MergeResult::Ok);
    EXPECT_EQ(family.config.CurrentPerson, 1);
    EXPECT_EQ(testfamily::marriageOnDisk(family, 2).Husband, 2);  // Bob, written as WIFE
    EXPECT_EQ(GetIniString("FilePaths", "GEDCOMLoadPath"), "");
}

TEST(GedcomMerge, NothingImportedLeavesTheCurrentPerson) {
    testfamily::WorkFolder folder;
    OpenFamily& family = folder.family();
    writeFamilyOfTen(family);
    family.config.CurrentPerson = 7;
    RecordingHooks hooks;
    ImportResult r;
    ASSERT_TRUE(ConvertForImport(family, gedtext::textOf(gedtext::file({"0 @S1@ SOUR"})), r));
    ASSERT_EQ(MergeImport(family, r, "a.ged").result, MergeResult::Ok);
    EXPECT_EQ(family.config.PersonCount, 10);
    EXPECT_EQ(family.config.CurrentPerson, 7);
    EXPECT_FALSE(family.saved);
    EXPECT_GE(hooks.saveEnabled, 1);
}

TEST(GedcomMerge, AFailureHalfWayLeavesTheFamilyAsItWas) {
    testfamily::WorkFolder folder;
    OpenFamily& family = folder.family();
    writeFamilyOfTen(family);
    const auto before = workingBytes(family);
    const ConfigRecord config = family.config;
    const auto table = family.marriages;
    ImportResult r;
    ASSERT_TRUE(ConvertForImport(family, gedtext::textOf(gedtext::file(kThreePersons)), r));
    // Five new files written, then five moved into place.
    for (int step = 1; step <= 10; ++step) {
        family.saved = true;
        // The working file the failed write was for (a new file is staged
        // under a hidden name before it is moved into place; the message
        // names the working file).
        QString working;
        MergeOutcome merged;
        {
            testfiles::FailingWriter disk;
            disk.failAt(step);
            merged = MergeImport(family, r, "/x/a.ged");
            EXPECT_EQ(merged.result, MergeResult::Failed) << step;
            EXPECT_TRUE(disk.failed()) << step;
            ASSERT_GE(disk.paths().size(), step);
            working = QFileInfo(disk.paths()[step - 1])
                          .fileName()
                          .remove(QRegularExpression(QStringLiteral("^\\.torvak-[a-z]+(-before)?\\.")));
        }
        EXPECT_EQ(workingBytes(family), before) << step;
        EXPECT_EQ(family.config, config);
        EXPECT_TRUE(family.marriages == table);
        EXPECT_TRUE(family.saved);
        ASSERT_EQ(merged.messages.size(), 1);
        const QString text = merged.messages[0].text;
        EXPECT_TRUE(
            text.endsWith(".\r\n  \r\n Your existing Torvak Family Files      \r\n have not been changed."))
            << step;
        EXPECT_TRUE(text.contains("\"" + working + "\" in the folder \"" + family.folder + "\""))
            << step << " " << text.toStdString();
        EXPECT_EQ(merged.messages[0].style, mb::Critical);
        EXPECT_EQ(merged.messages[0].title, "GEDCOM Import");
        EXPECT_TRUE(testenv::messages().requests().isEmpty());
        EXPECT_EQ(QDir(family.folder).entryList({"GEDMerge.*"}, QDir::Files), QStringList()) << step;
    }
    EXPECT_EQ(GetIniString("FilePaths", "GEDCOMLoadPath"), "");
}

// A failed change whose put-back is pending, on a disk that works again: the
// merge finishes that put-back first, so that no later try moves the kept
// copies back over the merged files. On a disk that still fails, nothing is
// merged and the message says why.
TEST(GedcomMerge, AChangesPendingPutBackIsFinishedFirstOrTheMergeIsRefused) {
    testfamily::WorkFolder folder;
    OpenFamily& family = folder.family();
    writeFamilyOfTen(family);
    RecordingHooks hooks;
    auto failChange = [&family] {
        return testfamily::failRoadLeavingPutBackPending(family, [](OpenFamily& f) {
            MarriageRecord r = f.marriages[4];
            r.NumKids = 0;
            ASSERT_TRUE(WriteMarriage(f, 4, r));
        });
    };
    ImportResult r;
    ASSERT_TRUE(ConvertForImport(family, gedtext::textOf(gedtext::file(kThreePersons)), r));
    const auto before = workingBytes(family);
    ASSERT_TRUE(failChange());
    const auto mixed = workingBytes(family);
    ASSERT_NE(mixed, before);

    {
        testfiles::FailingWriter disk;
        disk.failFrom(1);
        const MergeOutcome refused = MergeImport(family, r, "/x/a.ged");
        EXPECT_EQ(refused.result, MergeResult::Failed);
        ASSERT_EQ(refused.messages.size(), 1);
        EXPECT_TRUE(refused.messages[0].text.contains("could not be put back yet"))
            << refused.messages[0].text.toStdString();
        EXPECT_TRUE(refused.messages[0].text.contains(testfiles::FailingWriter::brokenReason()));
        EXPECT_EQ(refused.messages[0].title, "GEDCOM Import");
    }
    EXPECT_EQ(workingBytes(family), mixed);
    EXPECT_EQ(family.config.MarriageCount, 4);

    const MergeOutcome merged = MergeImport(family, r, "/x/a.ged");
    ASSERT_EQ(merged.result, MergeResult::Ok);
    EXPECT_TRUE(family.roadState.pendingPutBack.empty());
    ASSERT_TRUE(RetryPutBack(family));
    EXPECT_EQ(family.config.MarriageCount, 6);
    EXPECT_EQ(
        ConfigRecord::decode(testfiles::bytesOf(family.folder + files::Config).constData()).MarriageCount, 6);
    EXPECT_EQ(testfiles::bytesOf(family.folder + files::Marriage).size(), 6 * MarriageRecord::kSize);
    // The marriage the failed change had rewritten is as it was before it.
    EXPECT_EQ(testfamily::kidsOf(testfamily::marriageOnDisk(family, 4)), QList<int>{10});
}

// A working file the merge cannot read stops it before anything is written,
// with the box that names that file.
TEST(GedcomMerge, AWorkingFileThatCannotBeReadIsNamed) {
    testfamily::WorkFolder folder;
    OpenFamily& family = folder.family();
    writeFamilyOfTen(family);
    ImportResult r;
    ASSERT_TRUE(ConvertForImport(family, gedtext::textOf(gedtext::file(kThreePersons)), r));
    for (const QString& name :
         {files::Person, files::Notes, files::Marriage, files::MarriageDetail, files::Config}) {
        SCOPED_TRACE(name.toStdString());
        const QString path = family.folder + name;
        const QByteArray bytes = testfiles::bytesOf(path);
        // A folder in the file's place cannot be read as one.
        ASSERT_TRUE(QFile::remove(path));
        ASSERT_TRUE(QDir().mkdir(path));
        const MergeOutcome merged = MergeImport(family, r, "/x/a.ged");
        ASSERT_TRUE(QDir().rmdir(path));
        ASSERT_TRUE(testfiles::writeBytes(path, bytes));
        EXPECT_EQ(merged.result, MergeResult::Failed);
        ASSERT_EQ(merged.messages.size(), 1);
        EXPECT_EQ(merged.messages[0].text,
                  "Torvak Family Tree could not read its working file \"" + name + "\" in the folder \"" +
                      family.folder + "\" (" + filewriter::systemReason(EISDIR) +
                      "). \r\n  \r\n Your existing Torvak Family Files      \r\n have "
                      "not been changed.");
        EXPECT_EQ(merged.messages[0].style, mb::Critical);
        EXPECT_EQ(merged.messages[0].title, "GEDCOM Import");
        EXPECT_EQ(family.config.PersonCount, 10);
    }
    EXPECT_TRUE(testenv::messages().requests().isEmpty());
}

// A large import whose notes overflow what the notes file can link: every
// person who lost note text is counted, the count is given once, in the
// report at the end of the conversion (the merge, which loses nothing more,
// says nothing), and what is kept is the start of each person's text.
// The family's notes file holds at most 32,767 pieces of 42 characters: the
// conversion lays the notes out after the family's own, as the merge will,
// and counts every person whose notes will not fit, for its report before
// the merge; the merge says the same count as it ends.
TEST(GedcomMerge, PersonsWhoseNotesWereCutAreCountedOnce) {
    constexpr int kPersons = 1000;
    constexpr int kLength = 1604;
    // The same file and notes for both families.
    const GedcomText ged = gedtext::textOf(gedtext::file(samplegedcom::personsWithNotes(kPersons, kLength)));
    std::vector<QString> notes;
    for (int p = 1; p <= kPersons; ++p) notes.push_back(samplegedcom::noteOfPerson(p, kLength));
    // Notes records the family holds already (records are never freed, so a
    // long-kept family holds many).
    for (const int recordsBefore : {0, 30000}) {
        SCOPED_TRACE(recordsBefore);
        testenv::messages().clear();
        testfamily::WorkFolder folder;
        OpenFamily& family = folder.family();
        testfamily::write(family, {}, {});
        ASSERT_TRUE(testfiles::writeBytes(family.folder + files::Notes,
                                          QByteArray(qsizetype(recordsBefore) * NoteRecord::kSize, ' ')));
        ImportResult r;
        ASSERT_TRUE(ConvertForImport(family, ged, r));
        ASSERT_EQ(r.personCount(), kPersons);
        const MergeOutcome merged = MergeImport(family, r, "notes.ged");
        ASSERT_EQ(merged.result, MergeResult::Ok);

        int cut = 0;
        for (int p = 1; p <= kPersons; ++p) {
            const QString& text = notes[size_t(p - 1)];
            const QString kept = RTrim(
                ReadNotes(p, testfamily::personOnDisk(family, p).FirstNote, family.folder + files::Notes)
                    .shown());
            EXPECT_TRUE(text.startsWith(kept)) << p;
            if (kept != text) ++cut;
        }
        // Each note takes 39 pieces; those that start where their pieces no
        // longer fit are cut.
        EXPECT_EQ(cut, kPersons - (32767 - recordsBefore) / 39);
        EXPECT_EQ(r.counts.changes.notesWithoutRoom, cut);
        EXPECT_EQ(r.counts.changes.notes, 0);
        EXPECT_TRUE(
            ChangeReportLines(r.counts.changes)
                .contains(QStringLiteral("The notes of %1 persons were shortened: the family's notes file "
                                         "holds at most 32,767 pieces of 42 characters.")
                              .arg(cut)));
        ASSERT_EQ(merged.messages.size(), 1);
        EXPECT_EQ(
            merged.messages[0].text,
            QStringLiteral("Some notes are to large for Torvak Family Tree to process.\r\n\r\nThe notes "
                           "of %1 imported persons were shortened: the family's notes file holds at "
                           "most 32,767 pieces of 42 characters.")
                .arg(cut));
        EXPECT_EQ(merged.messages[0].title, QStringLiteral("Import GEDCOM File."));
        EXPECT_TRUE(testenv::messages().requests().isEmpty());
    }
}

// Converted records that the working folder cannot take: the message names
// that folder, not the GEDCOM file, and nothing is merged.
TEST(GedcomFileChecks, AWorkingFolderThatCannotBeWrittenIsNamed) {
    testfamily::WorkFolder folder;
    OpenFamily& family = folder.family();
    writeFamilyOfTen(family);
    const auto before = workingBytes(family);
    const QString working = family.folder;
    family.folder = working + "missing/";
    ImportResult r;
    const ImportStepOutcome converted =
        ConvertForImport(family, gedtext::textOf(gedtext::file(kThreePersons)), r);
    family.folder = working;
    EXPECT_FALSE(converted);
    ASSERT_TRUE(converted.message);
    const MessageRequest& m = *converted.message;
    EXPECT_EQ(m.title, "Import a GEDCOM File");
    EXPECT_EQ(m.style, mb::Critical);
    EXPECT_TRUE(m.text.contains("'" + working + "missing/'")) << m.text.toStdString();
    EXPECT_FALSE(m.text.contains("errors in this GEDCOM file"));
    EXPECT_EQ(workingBytes(family), before);
}

// A converted file the working folder refuses is named with the system's
// reason, whatever that is: a full disk is not the only cause.
TEST(GedcomFileChecks, AConvertedFileThatCannotBeWrittenGivesTheSystemsReason) {
    testfamily::WorkFolder folder;
    OpenFamily& family = folder.family();
    writeFamilyOfTen(family);
    const auto before = workingBytes(family);
    struct Case {
        QString file;
        bool full;
    };
    for (const Case& c :
         {Case{tempfiles::Person, false}, Case{tempfiles::Notes, false}, Case{QString(), true}}) {
        SCOPED_TRACE(c.file.toStdString());
        ImportResult r;
        ImportStepOutcome converted;
        {
            testfiles::FailingWriter disk;
            disk.failFile(c.file);
            if (c.full) disk.limitBytes(0);
            converted = ConvertForImport(family, gedtext::textOf(gedtext::file(kThreePersons)), r);
        }
        EXPECT_FALSE(converted);
        ASSERT_TRUE(converted.message);
        const QString text = converted.message->text;
        const QString reason =
            c.full ? testfiles::FailingWriter::fullReason() : testfiles::FailingWriter::unchangeableReason();
        EXPECT_TRUE(text.contains(reason)) << text.toStdString();
        if (!c.full) {
            EXPECT_TRUE(text.contains("\"" + c.file + "\"")) << text.toStdString();
        }
        EXPECT_FALSE(text.contains("Check that the disk has room")) << text.toStdString();
        EXPECT_TRUE(text.endsWith("Your family has not been changed.")) << text.toStdString();
        EXPECT_EQ(workingBytes(family), before);
    }
}

// A note longer than a person's notes can hold is cut by the import to the
// length the family file takes without complaint: the family saved after the
// import opens again without a message, keeping all the import kept. A family
// file that really holds longer notes is still told, as a message about
// opening the family.
TEST(GedcomMerge, ALongNoteCutByTheImportOpensAgainWithoutAMessage) {
    testfamily::WorkFolder folder;
    OpenFamily& family = folder.family();
    testfamily::write(family, {}, {});
    ImportResult r;
    ASSERT_TRUE(ConvertForImport(
        family, gedtext::textOf(gedtext::file(samplegedcom::personsWithNotes(1, 40000))), r));
    EXPECT_EQ(r.counts.changes.notes, 1);
    const MergeOutcome merged = MergeImport(family, r, "notes.ged");
    ASSERT_EQ(merged.result, MergeResult::Ok);
    EXPECT_TRUE(merged.messages.isEmpty());
    const QString kept = samplegedcom::noteOfPerson(1, limits::MaxNoteLength);

    const QString target = folder.path() + "noted.tvk";
    for (int round = 1; round <= 2; ++round) {
        ASSERT_TRUE(SaveFamilyFile(family, target)) << round;
        const SaveResult loaded = LoadFamilyFile(family, target);
        ASSERT_TRUE(loaded) << round;
        EXPECT_TRUE(loaded.notice().text.isEmpty()) << round << ": " << loaded.notice().text.toStdString();
        const QString notes =
            RTrim(ReadNotes(1, testfamily::personOnDisk(family, 1).FirstNote, family.folder + files::Notes)
                      .shown());
        EXPECT_TRUE(notes == kept) << round << ": " << notes.size() << " characters";
    }
    EXPECT_TRUE(testenv::messages().requests().isEmpty());

    // One more character than the import keeps, in a family file.
    QByteArray notes;
    PersonRecord p = testfamily::personOnDisk(family, 1);
    p.FirstNote = familyfile::appendNoteChain(notes, 1, kept + u'x');
    ASSERT_TRUE(testfiles::writeBytes(family.folder + files::Notes, notes));
    ASSERT_TRUE(testfiles::writeBytes(family.folder + files::Person, p.encode()));
    ASSERT_TRUE(SaveFamilyFile(family, target));
    const SaveResult loaded = LoadFamilyFile(family, target);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded.notice().text,
              QStringLiteral("Some notes are to large for Torvak Family Tree to process."));
    EXPECT_EQ(loaded.notice().title, QStringLiteral("Open a Family File"));
}
