// Writing the open family as a GEDCOM file, without the export window.

#include <cerrno>

#include <unistd.h>

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QTemporaryDir>

#include "database/dates.h"
#include "database/files.h"
#include "database/names.h"
#include "database/records.h"
#include "database/settingsfile.h"
#include "database/vars.h"
#include "exportfamilies.h"
#include "gedcom/gedcomexport.h"
#include "gedtext.h"
#include "platform/core/clock.h"
#include "platform/core/filewriter.h"
#include "platform/core/messagebox.h"
#include "support/failingwriter.h"
#include "support/family.h"
#include "support/files.h"
#include "support/settingsfile.h"
#include "support/strictgedcom.h"
#include "support/testdata.h"
#include "support/testenv.h"
#include "testpaths.h"

using namespace exportfamily;

namespace {

class GedcomExportTest : public ::testing::Test {
protected:
    testfamily::WorkFolder work;
    QTemporaryDir out;

    OpenFamily& family() const { return work.family(); }

    GedcomExportTest() {
        QDir().mkpath(AppDataPath + files::SettingsFolder);
        sysclock::setFixedNow(QDateTime(QDate(2004, 3, 5), QTime(10, 0)));
    }
    ~GedcomExportTest() override { SetGedcomFreeSpaceForTests(-1); }

    // What the export told the user: the box it ended with.
    QList<MessageRequest> told;
    GedcomExportResult exportTo(const QString& path, const SubmitterDetails& s,
                                const GedcomExportHost& host = {}) {
        const GedcomExportOutcome outcome = GenerateGedcom(family(), path, s, host);
        if (outcome.message) told.append(*outcome.message);
        // Every file the export makes is one a strict reader reads whole.
        if (outcome.result == GedcomExportResult::Created)
            EXPECT_EQ(strictged::read(testfiles::bytesOf(path)).errors, QStringList());
        return outcome.result;
    }

    QString target(const QString& name = QStringLiteral("family.ged")) const {
        return out.path() + "/" + name;
    }

    // The file's lines as the writer made them, without the header.
    static QStringList body(const QByteArray& file) {
        QStringList lines = text::fromCp1252(file).split(QStringLiteral("\r\n"));
        const qsizetype start = lines.indexOf(QStringLiteral("2 VERS 4")) + 1;
        return lines.mid(start);
    }
    QByteArray build(const SubmitterDetails& s = {}) const {
        QByteArray bytes;
        EXPECT_EQ(BuildGedcomFile(family(), QStringLiteral("family.ged"), s, bytes), GedcomBuild::Ok);
        EXPECT_EQ(strictged::read(bytes).errors, QStringList());
        return bytes;
    }
};

// ---- The whole file ------------------------------------------------------------------

TEST_F(GedcomExportTest, SampleFamilyGivesTheGoldenFileByteForByte) {
    writeSampleFamily(family());
    SubmitterDetails s{"Ann Example", "1 Main Road", "Springfield", "", "555 0100", "ann@example.org"};
    ASSERT_EQ(exportTo(target(), s), GedcomExportResult::Created);

    const QByteArray file = testfiles::bytesOf(target());
    const QByteArray golden = testfiles::bytesOf(TORVAK_TEST_DATA_DIR "/gedcom/export_sample.ged");
    ASSERT_FALSE(golden.isEmpty());
    EXPECT_EQ(file, golden);
    // Windows-1252, not UTF-8.
    EXPECT_TRUE(file.contains("1 NAME Marie \xc9lise /Dupr\xe9/\r\n"));
    // Every line ends in CR LF, the trailer's too: no stray CR, no lone LF.
    EXPECT_TRUE(file.endsWith("\r\n0 TRLR\r\n"));
    EXPECT_EQ(file.count("\r"), file.count("\n"));
    EXPECT_EQ(file.count("\r\n"), file.count("\n"));
}

TEST_F(GedcomExportTest, DeletedPersonHasNoRecordAndNoLinePointsAtIt) {
    writeSampleFamily(family());
    const QByteArray file = build();
    EXPECT_FALSE(file.contains("@I2@"));
    EXPECT_TRUE(file.contains("0 @I1@ INDI"));
    EXPECT_TRUE(file.contains("0 @I3@ INDI"));
    // The deleted husband of family 6 is left out, the rest of the family stays.
    const QStringList lines = body(file);
    const qsizetype f6 = lines.indexOf("0 @F6@ FAM");
    ASSERT_GE(f6, 0);
    EXPECT_EQ(lines.mid(f6, 5),
              (QStringList{"0 @F6@ FAM", "1 WIFE @I4@", "1 MARR", "2 PLAC Nowhere", "0 TRLR"}));
}

TEST_F(GedcomExportTest, HeaderNamesTheFileAndTodayAndTheSubmitterLinesDependOnTheirOwnValues) {
    const QStringList head{
        "0 HEAD",      "1 SOUR Torvak Family Tree", "2 VERS 1.63", "1 DEST PAF", "1 DATE 5 Mar 2004",
        "1 CHAR ANSI", "1 FILE my tree.ged",        "1 GEDC",      "2 VERS 4"};
    struct Case {
        SubmitterDetails s;
        QStringList lines;
    };
    const Case cases[] = {
        {{}, {}},
        {{"Ann", "", "", "", "", ""}, {"0 @S1@ SUBM", "1 NAME Ann"}},
        {{" Ann ", "Road ", "Town", "Land", "55", "a@b"},
         {"0 @S1@ SUBM", "1 NAME  Ann ", "1 ADDR Road ", "2 CONT Town", "2 CONT Land", "2 CONT a@@b",
          "1 PHON 55"}},
        // Without a name the address lines follow the header directly. An
        // "@" in a value is doubled, so that no reader takes it for a link.
        {{"", "Road", "", "", "", "a@b"}, {"1 ADDR Road", "2 CONT a@@b"}},
        {{"", "", "", "", "55", "a@b"}, {"1 ADDR a@@b", "1 PHON 55"}},
        {{"@I5@ Ann", "", "", "", "@55", ""}, {"0 @S1@ SUBM", "1 NAME @@I5@@ Ann", "1 PHON @@55"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GedcomHeaderLines("my tree.ged", c.s, QDate(2004, 3, 5)), head + c.lines)
            << c.lines.join('|').toStdString();
    }
    EXPECT_EQ(GedcomHeaderLines("x", {}, QDate(2026, 12, 14))[4], "1 DATE 14 Dec 2026");
    // A file name the code page cannot hold is named with the nearest
    // letters it holds, never with "?".
    EXPECT_EQ(GedcomHeaderLines(QStringLiteral("Dvo\u0159\u00e1k \u0141\u00f3d\u017a.ged"), {},
                                QDate(2004, 3, 5))[6],
              QStringLiteral("1 FILE Dvor\u00e1k L\u00f3dz.ged"));
}

TEST_F(GedcomExportTest, UppercaseOptionCapitalisesNamesButNotTheFile) {
    writeSampleFamily(family());
    const QByteArray before = work.bytes(files::Person);
    UCaseFamname = true;
    EXPECT_TRUE(body(build()).contains(QStringLiteral("1 NAME Marie \u00c9lise /DUPR\u00c9/")));
    EXPECT_EQ(work.bytes(files::Person), before);
}

TEST_F(GedcomExportTest, EmptyFamilyGivesHeaderAndTrailer) {
    writeFamily(family(), {}, {}, {});
    EXPECT_EQ(body(build()), (QStringList{"0 TRLR", ""}));
}

TEST_F(GedcomExportTest, DamagedRecordsEndTheExportWithRecordErrorAndWriteNothing) {
    for (int damage = 0; damage < 2; ++damage) {
        SCOPED_TRACE(damage);
        told.clear();
        writeSampleFamily(family());
        if (damage == 0) family().marriages[2].NumKids = 42;  // more children than slots
        if (damage == 1) family().config.PersonCount = 9;     // persons the file does not hold
        EXPECT_EQ(exportTo(target(), {"Ann"}), GedcomExportResult::Failed);
        ASSERT_EQ(told.size(), 1);
        EXPECT_EQ(told[0].title, "Record Error");
        EXPECT_EQ(told[0].style, mb::OKOnly | mb::Exclamation);
        EXPECT_TRUE(
            told[0].text.startsWith("An error has occured that appears   \r\n to be caused by file "
                                    "corruption. \r\n  \r\n Please contact Torvak Solutions at \r\n "));
        EXPECT_TRUE(told[0].text.endsWith("  for  \r\n assistance with repairing the data."));
        EXPECT_FALSE(QFile::exists(target()));
        EXPECT_TRUE(GetIniString("USER", "Name").isEmpty());
    }
}

// A working file the disk will not give up is no damage of the records: the
// export says which file, which record and why, and writes nothing.
TEST_F(GedcomExportTest, AnUnreadableWorkingFileIsToldWithItsRecordAndReason) {
    const struct {
        const QString* file;
        int record;
    } reads[] = {{&files::Person, 2}, {&files::MarriageDetail, 1}, {&files::Notes, 1}};
    for (const auto& [file, record] : reads) {
        SCOPED_TRACE(file->toStdString());
        told.clear();
        writeSampleFamily(family());
        testfiles::FailingWriter disk;
        disk.failRead(*file, record);
        EXPECT_EQ(exportTo(target(), {"Ann"}), GedcomExportResult::Failed);
        ASSERT_EQ(told.size(), 1);
        EXPECT_EQ(told[0].text, QStringLiteral("The family data could not be read from \"") + *file +
                                    QStringLiteral("\" in the folder \"") + family().folder +
                                    QStringLiteral("\" (reading record ") + QString::number(record) +
                                    QStringLiteral(": ") + testfiles::FailingWriter::brokenReason() +
                                    QStringLiteral("). No GEDCOM file has been written."));
        EXPECT_EQ(told[0].style, mb::OKOnly | mb::Critical);
        EXPECT_FALSE(QFile::exists(target()));
        EXPECT_TRUE(GetIniString("USER", "Name").isEmpty());
    }
}

// A notes file that cannot be read at all (a folder in its place) gives no
// export without the notes the family holds: the box names the file, its
// folder and the reason, never "has been created".
TEST_F(GedcomExportTest, ANotesFileThatCannotBeReadGivesNoExportWithoutItsNotes) {
    writeSampleFamily(family());
    const QString notes = family().folder + files::Notes;
    ASSERT_TRUE(QFile::remove(notes));
    ASSERT_TRUE(QDir().mkdir(notes));
    EXPECT_EQ(exportTo(target(), {"Ann"}), GedcomExportResult::Failed);
    ASSERT_EQ(told.size(), 1);
    EXPECT_EQ(told[0].text, QStringLiteral("The family data could not be read from \"") + files::Notes +
                                QStringLiteral("\" in the folder \"") + family().folder +
                                QStringLiteral("\" (reading: ") + filewriter::systemReason(EISDIR) +
                                QStringLiteral("). No GEDCOM file has been written."));
    EXPECT_FALSE(told[0].text.contains(QStringLiteral("created")));
    EXPECT_FALSE(QFile::exists(target()));
    EXPECT_TRUE(GetIniString("USER", "Name").isEmpty());
}

// ---- Individuals and families -----------------------------------------------------

TEST_F(GedcomExportTest, EventsFollowTheirDates) {
    PersonRecord dead = person(1, "", "Hill", "F");
    dead.DOD = "1 Jan 1950";
    dead.CurrAddress = "Old address";
    dead.Phone = "123";
    dead.Bap = "Yes";
    dead.InteredPlace = "A place without a date";
    PersonRecord blankDeath = person(2, "Al", "", "M");
    blankDeath.DeathPlace = "Place without a date";
    blankDeath.Bap = "yes";  // only "Yes" itself is a christening
    writeFamily(family(), {{dead, {}}, {blankDeath, {}}}, {}, {});
    // A blank date says when nothing happened: the events stand without a DATE line.
    EXPECT_EQ(body(build()), (QStringList{"0 @I1@ INDI", "1 NAME  /Hill/", "1 SEX F", "1 BIRT", "1 DEAT",
                                          "2 DATE 1 JAN 1950", "1 CHR", "0 @I2@ INDI", "1 NAME Al //",
                                          "1 SEX M", "1 BIRT", "0 TRLR", ""}));
}

TEST_F(GedcomExportTest, EveryPartnerHasHisFamilyAndTheFirstParentsFamilyCounts) {
    // Person 3 is a child of families 2 and 3; the first counts. Person 5, a
    // man, is the wife of family 5 and the husband of family 6.
    writeFamily(family(),
                {{person(1, "H", "A", "M"), {}},
                 {person(2, "W", "A", "F"), {}},
                 {person(3, "C", "A", " "), {}},
                 {person(4, "D", "B", "F"), {}},
                 {person(5, "E", "B", "M"), {}}},
                {marriage(1, 1, 2, {}), marriage(2, 1, 4, {3}), marriage(3, 0, 0, {3}), marriage(4, 3, 2, {}),
                 marriage(5, 1, 5, {}), marriage(6, 5, 4, {})},
                {});
    const QStringList lines = body(build());
    auto record = [&lines](const QString& head) {
        const qsizetype at = lines.indexOf(head);
        qsizetype end = at + 1;
        while (end < lines.size() && !lines[end].startsWith("0 ")) ++end;
        return lines.mid(at, end - at);
    };
    EXPECT_EQ(record("0 @I1@ INDI").mid(4), (QStringList{"1 FAMS @F1@", "1 FAMS @F2@", "1 FAMS @F5@"}));
    EXPECT_EQ(record("0 @I2@ INDI").mid(4), (QStringList{"1 FAMS @F1@", "1 FAMS @F4@"}));
    // No sex: the family that names the person as husband is his all the same.
    EXPECT_EQ(record("0 @I3@ INDI").mid(2), (QStringList{"1 SEX  ", "1 BIRT", "1 FAMS @F4@", "1 FAMC @F2@"}));
    // A man in the wife's place, in record order with his family as husband.
    EXPECT_EQ(record("0 @I5@ INDI").mid(4), (QStringList{"1 FAMS @F5@", "1 FAMS @F6@"}));
    EXPECT_EQ(record("0 @F5@ FAM"), (QStringList{"0 @F5@ FAM", "1 HUSB @I1@", "1 WIFE @I5@"}));
    // A record without partners that holds one child is no family.
    EXPECT_EQ(lines.indexOf("0 @F3@ FAM"), -1);
    EXPECT_EQ(record("0 @F4@ FAM"), (QStringList{"0 @F4@ FAM", "1 HUSB @I3@", "1 WIFE @I2@"}));
}

// A person whose parents are not recorded is kept in a record without
// partners of his or her own, which is no family: no FAM record, no FAMC
// line. Brothers and sisters whose parents are not recorded are one.
TEST_F(GedcomExportTest, APersonWithoutParentsIsInNoFamilyButBrothersAndSistersAre) {
    PersonRecord gone = person(6, "Gone", "B", "M");
    gone.Deleted = -1;
    writeFamily(family(),
                {{person(1, "Al", "A", "M"), {}},
                 {person(2, "Bo", "B", "M"), {}},
                 {person(3, "Cy", "B", "F"), {}},
                 {person(4, "Di", "C", "F"), {}},
                 {person(5, "Ed", "D", "M"), {}},
                 {gone, {}}},
                {marriage(1, 0, 0, {1}), marriage(2, 0, 0, {2, 3}), marriage(3, 1, 4, {}),
                 marriage(4, 0, 0, {4}), marriage(5, 0, 0, {5, 6})},
                {});
    const QByteArray file = build();
    const QStringList lines = body(file);
    QStringList families;
    for (const QString& line : lines)
        if (line.endsWith(" FAM")) families << line;
    EXPECT_EQ(families, (QStringList{"0 @F2@ FAM", "0 @F3@ FAM"}));
    EXPECT_EQ(lines.filter("FAMC"), (QStringList{"1 FAMC @F2@", "1 FAMC @F2@"}));
    const strictged::File ged = strictged::read(file);
    EXPECT_EQ(ged.errors, QStringList());
    EXPECT_EQ(strictged::oneWayLinks(ged), QStringList());
}

// A record without partners goes out as a family where it says something
// the import would not make again: one child with the date, place or marks
// of a marriage. A record the import would not make again and that the
// file cannot hold (a child's second family, a marriage of nobody in the
// file) is left out, and the export's last box says how many.
TEST_F(GedcomExportTest, FamiliesWithoutPartnersGoOutWithTheirMarriageOrAreCountedAndSaid) {
    struct Case {
        const char* what;
        MarriageRecord record;  // marriage 2, after Al and Bo's marriage 1 with child Cy (3)
        MarriageDetailRecord detail;
        QStringList family;  // the lines of the family it gives, none when it gives none
        int leftOut;
    };
    PersonRecord gone = person(5, "Gone", "D", "M");
    gone.Deleted = -1;
    MarriageRecord divorced = marriage(2, 0, 0, {4});
    divorced.Divorced = -1;
    MarriageRecord notMarried = marriage(2, 0, 0, {4});
    notMarried.NotMarried = -1;
    const Case cases[] = {
        {"a person without parents", marriage(2, 0, 0, {4}), {}, {}, 0},
        {"the unknown date of nobody's marriage", marriage(2, 0, 0, {4}), detail("? ??? ????", ""), {}, 0},
        {"a deleted person without parents", marriage(2, 0, 0, {5}), {}, {}, 0},
        {"one child and a marriage date",
         marriage(2, 0, 0, {4}),
         detail("5 Jun 1875", ""),
         {"0 @F2@ FAM", "1 CHIL @I4@", "1 MARR", "2 DATE 5 JUN 1875"},
         0},
        {"one child and a marriage place",
         marriage(2, 0, 0, {4, 5}),
         detail("", "Leeds"),
         {"0 @F2@ FAM", "1 CHIL @I4@", "1 MARR", "2 PLAC Leeds"},
         0},
        {"one child and a divorce", divorced, {}, {"0 @F2@ FAM", "1 CHIL @I4@", "1 DIV Y"}, 0},
        {"one child not married",
         notMarried,
         {},
         {"0 @F2@ FAM", "1 CHIL @I4@", "1 MARR", "2 DATE (Not Married)"},
         0},
        {"a child the file has in another family", marriage(2, 0, 0, {3}), {}, {}, 1},
        {"the same with a marriage date", marriage(2, 0, 0, {3}), detail("1875", ""), {}, 1},
        {"a marriage of nobody", marriage(2, 0, 0, {}), detail("", "Leeds"), {}, 1},
        {"a marriage of the deleted", marriage(2, 0, 0, {5}), detail("1875", ""), {}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        told.clear();
        QList<MarriageDetailRecord> details{detail("1 Jan 1870", "York"), c.detail};
        writeFamily(family(),
                    {{person(1, "Al", "A", "M"), {}},
                     {person(2, "Bo", "B", "F"), {}},
                     {person(3, "Cy", "A", "M"), {}},
                     {person(4, "Di", "C", "F"), {}},
                     {gone, {}}},
                    {marriage(1, 1, 2, {3}), c.record}, details);
        ASSERT_EQ(exportTo(target(), {}), GedcomExportResult::Created);
        const QByteArray file = testfiles::bytesOf(target());
        const QStringList lines = body(file);
        const qsizetype at = lines.indexOf("0 @F2@ FAM");
        EXPECT_EQ(at < 0 ? QStringList() : lines.mid(at, lines.size() - at - 2), c.family);
        EXPECT_EQ(lines.contains("1 FAMC @F2@"), !c.family.isEmpty());
        EXPECT_EQ(strictged::oneWayLinks(strictged::read(file)), QStringList());
        ASSERT_EQ(told.size(), 1);
        EXPECT_EQ(told.last().text.contains(QStringLiteral("left out")), c.leftOut > 0)
            << told.last().text.toStdString();
        if (c.leftOut > 0) EXPECT_TRUE(told.last().text.endsWith(FamiliesLeftOutSentence(c.leftOut)));
    }
    EXPECT_EQ(
        FamiliesLeftOutSentence(1),
        "1 family without husband or wife has been left out: its only child is in another family in the "
        "file, or it names nobody who is in the file.");
    EXPECT_EQ(FamiliesLeftOutSentence(2),
              "2 families without husband or wife have been left out: the only child of each is in another "
              "family in the file, or they name nobody who is in the file.");
}

// A slash of a name cannot stand on the NAME line, whose slashes bound the
// family name: it goes out as a blank there, and the names go out whole as
// the name's GIVN and SURN parts.
TEST_F(GedcomExportTest, NamesWithASlashGoOutWholeAsTheirParts) {
    struct Case {
        const char* given;
        const char* family;
        QStringList lines;
    };
    const Case cases[] = {
        {"Mary", "Smith", {"1 NAME Mary /Smith/"}},
        {"Mary", "", {"1 NAME Mary //"}},
        {"Mary/Maria", "Smith", {"1 NAME Mary Maria /Smith/", "2 GIVN Mary/Maria", "2 SURN Smith"}},
        {"Ann", "Smith/Jones", {"1 NAME Ann /Smith Jones/", "2 GIVN Ann", "2 SURN Smith/Jones"}},
        {"", "Smith/Jones", {"1 NAME  /Smith Jones/", "2 SURN Smith/Jones"}},
        {"A/B", "", {"1 NAME A B //", "2 GIVN A/B"}},
        {"a@b/c", "d", {"1 NAME a@@b c /d/", "2 GIVN a@@b/c", "2 SURN d"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.given);
        writeFamily(family(), {{person(1, c.given, c.family, "F"), {}}}, {marriage(1, 0, 0, {1})}, {});
        const QStringList lines = body(build());
        const qsizetype at = lines.indexOf("1 SEX F");
        ASSERT_GE(at, 2);
        EXPECT_EQ(lines.mid(1, at - 1), c.lines);
    }
}

TEST_F(GedcomExportTest, MarriageLinesFollowTheStatusDateAndPlace) {
    struct Case {
        const char* what;
        bool notMarried, divorced;
        QString date, place;
        QStringList lines;
    };
    const QString longPlace =
        QString("St Mary's church ") + QString(70, 'x') + " near the old bridge in town";
    const QString withNul = QStringLiteral("Church") + QChar(0) + QStringLiteral("x");
    const Case cases[] = {
        {"nothing", false, false, "", "", {}},
        {"date only", false, false, "5 Jun 1875", "", {"1 MARR", "2 DATE 5 JUN 1875"}},
        {"place only", false, false, "", " Rouen ", {"1 MARR", "2 PLAC Rouen"}},
        {"line breaks", false, false, "", "Rouen\r\nNormandy\r\n", {"1 MARR", "2 PLAC Rouen Normandy"}},
        {"not married",
         true,
         false,
         "5 Jun 1875",
         "Rouen",
         {"1 MARR", "2 DATE (Not Married)", "2 PLAC Rouen"}},
        {"not married alone", true, false, "", "", {"1 MARR", "2 DATE (Not Married)"}},
        {"divorced", false, true, "", "", {"1 DIV Y"}},
        {"NUL in place", false, true, "1875", withNul, {"1 MARR", "2 DATE 1875", "1 DIV Y"}},
        {"long place", false, false, "", longPlace, {"1 MARR", "2 PLAC " + longPlace}},
        {"150 without blanks",
         false,
         false,
         "",
         QString(150, 'p'),
         {"1 MARR", "2 PLAC " + QString(150, 'p')}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MarriageRecord m = marriage(1, 1, 2, {});
        m.NotMarried = c.notMarried ? -1 : 0;
        m.Divorced = c.divorced ? -1 : 0;
        writeFamily(family(), {{person(1, "H", "A", "M"), {}}, {person(2, "W", "A", "F"), {}}}, {m},
                    {detail(c.date, c.place)});
        const QStringList lines = body(build());
        const qsizetype at = lines.indexOf("1 WIFE @I2@");
        ASSERT_GE(at, 0);
        EXPECT_EQ(lines.mid(at + 1, lines.size() - at - 3), c.lines);
    }
}

TEST_F(GedcomExportTest, FamilyWithoutHusbandKeepsItsMarriage) {
    MarriageRecord m = marriage(1, 0, 2, {1});
    m.Divorced = -1;
    writeFamily(family(), {{person(1, "C", "A", "M"), {}}, {person(2, "W", "A", "F"), {}}},
                {m, marriage(2, 0, 0, {})}, {detail("1 Jan 1900", "Rouen")});
    const QStringList lines = body(build());
    EXPECT_EQ(lines.mid(lines.indexOf("0 @F1@ FAM")),
              (QStringList{"0 @F1@ FAM", "1 WIFE @I2@", "1 CHIL @I1@", "1 MARR", "2 DATE 1 JAN 1900",
                           "2 PLAC Rouen", "1 DIV Y", "0 TRLR", ""}));
}

// ---- Notes and places --------------------------------------------------------------

TEST_F(GedcomExportTest, NotesExampleGivesExactlyItsLines) {
    EXPECT_EQ(WriteGedText("Farmer.\r\nMoved 1880.\r\nDied young", kGedNotes, "Parish register        "),
              (QStringList{"1 NOTE Information Source: Parish register.", "1 NOTE Farmer.",
                           "1 NOTE Moved 1880.", "2 CONT Died young"}));
}

TEST_F(GedcomExportTest, WrapAt80CutsBeforeTheFirstBlankFromTheThirdOnAtColumn80) {
    const QString a78 = QString(78, 'a');
    struct Case {
        QString text, head;
    };
    const Case cases[] = {
        {"", ""},
        {"short text", "short text"},
        // The blank at column 80 is the third: the head ends at the second.
        {"a b " + QString(75, 'c') + " d", "a b "},
        // The third blank at column 79 is before 80: the cut comes at the fourth.
        {"a b " + QString(74, 'c') + " dd e", "a b " + QString(74, 'c') + " "},
        // Fewer than three blanks: whole, however long.
        {"x " + QString(150, 'y') + " z", "x " + QString(150, 'y') + " z"},
        // A second blank at column 80 or beyond makes a head longer than 80.
        {a78 + " " + QString(20, 'b') + " c d", a78 + " " + QString(20, 'b') + " "},
        {kText200, "She kept the family bible with every birth and marriage written on its first "},
    };
    for (const Case& c : cases) EXPECT_EQ(WrapAt80(c.text), c.head) << c.text.toStdString();
}

TEST_F(GedcomExportTest, NoteOf200CharactersWrapsIntoLinesThatContinueTheirLine) {
    ASSERT_EQ(kText200.size(), 200);
    // Read back with the blanks that fill its last piece; the lead of two
    // blanks counts towards the first line's columns. Each wrapped piece
    // continues the line (CONC), cut inside a word so that no blank stands
    // at the end or the start of a line.
    writeFamily(family(), {{person(1, "A", "B", "F"), kText200}}, {}, {});
    EXPECT_EQ(body(build()).mid(4),
              (QStringList{
                  "1 NOTE She kept the family bible with every birth and marriage written on its firs",
                  "2 CONC t pages and she taught her children and grandchildren to read from it on lon",
                  "2 CONC g winter evenings by the fire. She read it aloud.",
                  "0 TRLR",
                  "",
              }));
}

TEST_F(GedcomExportTest, NoteParagraphsAndTheirEdges) {
    struct Case {
        const char* what;
        QString text, source;
        QStringList lines;
    };
    const QString withNul = QStringLiteral("A") + QChar(0) + QStringLiteral("B");
    const Case cases[] = {
        {"one paragraph", "Just one.", "", {"1 NOTE Just one."}},
        {"ending with a line break", "One.\r\nTwo.\r\n", "", {"1 NOTE One.", "1 NOTE Two."}},
        {"source alone", "", " Census ", {"1 NOTE Information Source: Census."}},
        {"empty paragraph", "One.\r\n\r\nTwo.", "", {"1 NOTE One.", "1 NOTE ", "2 CONT Two."}},
        {"NUL", withNul, "Census", {}},
        // A lone CR or LF ends a paragraph as CR LF does; no letter is lost.
        {"lone CR", "One.\rTwo.", "", {"1 NOTE One.", "2 CONT Two."}},
        {"lone LF", "One.\nTwo.", "", {"1 NOTE One.", "2 CONT Two."}},
        // The blanks that fill the last 42-character piece are no text.
        {"trailing blanks",
         QString(40, 'a') + " " + QString(38, 'b') + " c" + QString(40, ' '),
         "",
         {"1 NOTE " + QString(39, 'a'), "2 CONC a " + QString(38, 'b') + " c"}},
    };
    for (const Case& c : cases) EXPECT_EQ(WriteGedText(c.text, kGedNotes, c.source), c.lines) << c.what;
    EXPECT_TRUE(WriteGedText(withNul, kGedPlace).isEmpty());
}

// The note lines as a reader joins them: a NOTE starts a note (notes apart
// by "\n"), CONT a new line, CONC goes on as written, "@@" is one "@".
QString notesRead(const QStringList& lines) {
    QStringList notes;
    for (const QString& line : lines) {
        const QString value = line.mid(7).replace("@@", "@");
        if (line.startsWith("1 NOTE ")) notes << value;
        if (line.startsWith("2 CONT ")) notes.last() += "\n" + value;
        if (line.startsWith("2 CONC ")) notes.last() += value;
    }
    return notes.join("\n");
}

TEST_F(GedcomExportTest, NoteLinesKeepEveryCharacterWithinTheLineLimit) {
    struct Case {
        const char* what;
        QString text, source, read;
    };
    const QString word600 = QString("0123456789").repeated(60);
    const QString ats = QString(300, '@');
    const QString letters = QString("x y ").repeated(40).trimmed();
    const Case cases[] = {
        {"a word longer than a line", word600, "", word600},
        {"a word in a sentence", "See " + word600 + " here.", "", "See " + word600 + " here."},
        {"a word of 300 @", ats, "", ats},
        {"@ among words", QString("mail a@b.org ").repeated(20), "",
         QString("mail a@b.org ").repeated(20).trimmed()},
        {"words of one letter", letters, "", letters},
        {"two blanks at every cut", QString("ab  ").repeated(60), "", QString("ab  ").repeated(60).trimmed()},
        {"blanks at the ends of typed lines", "  One  \r\n  Two  ", "", "One\nTwo"},
        {"source before a text without line breaks", "Farmer.", "Census",
         "Information Source: Census.\nFarmer."},
    };
    for (const Case& c : cases) {
        const QStringList lines = WriteGedText(c.text, kGedNotes, c.source);
        EXPECT_EQ(notesRead(lines), c.read) << c.what;
        for (const QString& line : lines) {
            EXPECT_LE(line.size(), 255) << c.what;
            // Every "@" of the value doubled: no "@" stands alone.
            EXPECT_EQ(QString(line).remove("@@").count('@'), 0) << c.what;
        }
    }
    // Each piece breaks a word, so that readers that trim their lines keep the blanks.
    const QStringList lines = WriteGedText(QString("ab  ").repeated(60), kGedNotes);
    for (const QString& line : lines.mid(1)) {
        EXPECT_TRUE(line.startsWith("2 CONC ")) << line.toStdString();
        EXPECT_FALSE(line.mid(7).startsWith(' ')) << line.toStdString();
    }
    for (const QString& line : lines) EXPECT_FALSE(line.endsWith(' ')) << line.toStdString();
    // Where the text has no word to cut in (words of one letter, a run of
    // blanks before them), a line ends before a blank, never with one.
    for (const QString& text : {letters, "ab" + QString(100, ' ') + QString("x ").repeated(100) + "cd"}) {
        const QStringList pieces = WriteGedText(text, kGedNotes);
        EXPECT_EQ(notesRead(pieces), text);
        for (const QString& line : pieces) EXPECT_FALSE(line.endsWith(' ')) << line.toStdString();
    }
}

// An unknown or blank date says only that the event happened: no DATE line
// (a death of which nothing more is known is "1 DEAT Y"). No line passes
// the 255 characters of a GEDCOM line, whatever the user typed; a strict
// reader reads every line, and the import reads the family back.
TEST_F(GedcomExportTest, UnknownDatesHaveNoDateLineAndNoLinePassesTheLimit) {
    PersonRecord dead = person(1, "Tom", "Hill", "M");
    dead.DOB = UnknownDate;
    dead.DOD = UnknownDate;
    dead.Bap = "Yes";
    dead.DOBap = UnknownDate;
    dead.InterDate = UnknownDate;
    dead.InteredPlace = QString(50, '@');
    PersonRecord wife = person(2, "Ann", "Hill", "F");
    wife.DOB = "";
    wife.DOD = UnknownDate;
    wife.DeathPlace = "Leeds";
    wife.CurrAddress = QString(50, '@');
    const QString ats(100, '@');
    const QString longPlace = QString("@ The Inn ").repeated(20);
    writeFamily(family(), {{dead, {}}, {wife, {}}, {person(3, "Kim", "Ray", "F"), {}}},
                {marriage(1, 1, 2, {}), marriage(2, 1, 3, {})},
                {detail(UnknownDate, ats), detail("", longPlace)});
    const SubmitterDetails s{QString(300, 'n'), QString(300, '@'), QString(260, 'b'),
                             QString(256, 'c'), QString(300, '5'), QString(280, 'e')};
    QByteArray bytes;
    ASSERT_EQ(BuildGedcomFile(family(), QString(200, 'f') + QString(60, '@') + ".ged", s, bytes),
              GedcomBuild::Ok);
    const QStringList lines = text::fromCp1252(bytes).split("\r\n");
    for (const QString& line : lines) {
        EXPECT_LE(line.size(), 255) << line.left(20).toStdString();
        EXPECT_FALSE(line.contains(UnknownDate)) << line.toStdString();
        EXPECT_NE(Trim(line), "2 DATE") << line.toStdString();
        EXPECT_EQ(QString(line).remove("@@").count('@') % 2, 0) << line.left(20).toStdString();
    }
    auto record = [&lines](const QString& head) {
        const qsizetype at = lines.indexOf(head);
        qsizetype end = at + 1;
        while (end < lines.size() && !lines[end].startsWith("0 ")) ++end;
        return lines.mid(at, end - at);
    };
    EXPECT_EQ(record("0 @I1@ INDI").mid(3, 5),
              (QStringList{"1 BIRT", "1 DEAT Y", "1 CHR", "1 BURI", "2 PLAC " + QString(100, '@')}));
    EXPECT_EQ(record("0 @I2@ INDI").mid(3, 3), (QStringList{"1 BIRT", "1 DEAT", "2 PLAC Leeds"}));
    EXPECT_EQ(record("0 @F1@ FAM").mid(3), (QStringList{"1 MARR", "2 PLAC " + QString(200, '@')}));

    const strictged::File ged = strictged::read(bytes);
    EXPECT_EQ(ged.errors, QStringList());
    EXPECT_EQ(strictged::oneWayLinks(ged), QStringList());

    // The import reads the family back: the events without their dates.
    const gedcom::ImportResult back = gedcom::ConvertGedcom(gedtext::textOfBytes(bytes));
    ASSERT_EQ(back.status, gedcom::ConvertStatus::Ok);
    const PersonRecord& tom = back.persons[0];
    EXPECT_EQ(Trim(tom.DOB), UnknownDate);
    EXPECT_EQ(Trim(tom.DOD), UnknownDate);
    EXPECT_EQ(Trim(tom.DOBap), UnknownDate);
    EXPECT_EQ(Trim(tom.InterDate), UnknownDate);
    EXPECT_EQ(Trim(tom.InteredPlace), QString(50, '@'));
    EXPECT_EQ(Trim(back.persons[1].DOD), UnknownDate);
    EXPECT_EQ(Trim(back.details[0].MarriedDate), UnknownDate);
    EXPECT_EQ(Trim(back.details[0].MarriedAt), ats);
    EXPECT_TRUE(longPlace.startsWith(Trim(back.details[1].MarriedAt)));
    EXPECT_EQ(back.headerCaptions[0], "Name: " + QString(248, 'n'));
}

TEST_F(GedcomExportTest, ReadPersonNoteKeepsTheBlanksOfFollowingPieces) {
    const QString notes = QString(42, 'a') + "b";
    writeFamily(family(), {{person(1, "A", "B", "F"), notes}}, {}, {});
    EXPECT_EQ(ReadPersonNote(family(), 1), notes + QString(41, ' '));
    EXPECT_EQ(ReadPersonNote(family(), 0), "");
    EXPECT_EQ(ReadPersonNote(family(), 65535), "");
    EXPECT_EQ(ReadPersonNote(family(), 9), "");
}

// ---- The target file and the settings -----------------------------------------------

TEST_F(GedcomExportTest, SuccessfulExportStoresTheSettingsAndSaysWhere) {
    writeSampleFamily(family());
    WriteIniString("USER", "Phone", "old phone");
    QFile::remove(target());
    ASSERT_TRUE(testfiles::writeBytes(target(), "old file"));
    int hidden = 0;
    const SubmitterDetails s{"Ann", "Road", "", "", "", "a@b"};
    EXPECT_EQ(exportTo(target(), s, {{}, [&hidden] { ++hidden; }}), GedcomExportResult::Created);

    EXPECT_TRUE(testfiles::bytesOf(target()).startsWith("0 HEAD\r\n"));
    EXPECT_EQ(GetIniString("FilePaths", "GEDCOMSavePath"), out.path() + "/");
    EXPECT_EQ(GetIniString("USER", "Name"), "Ann");
    EXPECT_EQ(GetIniString("USER", "Address1"), "Road");
    EXPECT_EQ(GetIniString("USER", "Email"), "a@b");
    // An emptied box deletes its key.
    EXPECT_EQ(GetIniString("USER", "Phone"), "");
    EXPECT_FALSE(testfiles::bytesOf(SettingsFilePath()).contains("Phone"));
    ASSERT_EQ(told.size(), 1);
    EXPECT_EQ(told[0].text, "GEDCOM file 'family.ged' has been created and stored in the folder: \r\n'" +
                                out.path() + "/'");
    EXPECT_EQ(told[0].title, "Export GEDCOM File");
    EXPECT_EQ(told[0].style, mb::OKOnly | mb::Information);
    EXPECT_GE(hidden, 1);
    EXPECT_EQ(QDir(out.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"family.ged"});
}

TEST_F(GedcomExportTest, FailedWriteReportsAndLeavesTheOldFileAndSettings) {
    writeSampleFamily(family());
    ASSERT_TRUE(testfiles::writeBytes(target(), "old file"));
    // The failure names the target, not the family's records.
    auto failsWithRecordError = [this](const QString& path) {
        told.clear();
        EXPECT_EQ(exportTo(path, {"Ann"}), GedcomExportResult::Failed);
        ASSERT_EQ(told.size(), 1);
        EXPECT_EQ(told[0].title, "Export GEDCOM File");
        EXPECT_EQ(told[0].style, mb::OKOnly | mb::Critical);
        EXPECT_TRUE(
            told[0].text.startsWith("The GEDCOM file could not be written to: \r\n'" + path + "'\r\n"));
        EXPECT_FALSE(told[0].text.contains("corruption"));
        EXPECT_TRUE(GetIniString("USER", "Name").isEmpty());
        EXPECT_TRUE(GetIniString("FilePaths", "GEDCOMSavePath").isEmpty());
    };
    // A write that breaks off, a folder that is not there, a folder as the target.
    for (const QString& path : {target(), out.path() + "/missing folder/family.ged", out.path()}) {
        SCOPED_TRACE(path.toStdString());
        testfiles::FailingWriter disk;
        disk.limitBytes(100);
        failsWithRecordError(path);
        EXPECT_EQ(testfiles::bytesOf(target()), "old file");
        EXPECT_EQ(QDir(out.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"family.ged"});
    }
}

// The export through the program's one writer meeting a disk that breaks
// at the flush or at the move into place: the old file keeps every byte,
// the user hears it once with the system's reason, nothing says the file
// was made, and the settings keep what they held.
TEST_F(GedcomExportTest, AFlushOrAMoveThatFailsKeepsTheOldFileAndSaysWhy) {
    writeSampleFamily(family());
    for (const auto& c : testfiles::kFlushOrMoveFailures) {
        SCOPED_TRACE(c.what);
        told.clear();
        ASSERT_TRUE(testfiles::writeBytes(target(), "old file"));
        testfiles::FailingWriter disk;
        (disk.*c.fail)();
        EXPECT_EQ(exportTo(target(), {"Ann"}), GedcomExportResult::Failed);
        ASSERT_EQ(told.size(), 1);
        EXPECT_EQ(told[0].style, mb::OKOnly | mb::Critical);
        EXPECT_TRUE(
            told[0].text.startsWith("The GEDCOM file could not be written to: \r\n'" + target() + "'\r\n"));
        EXPECT_EQ(told[0].text.count(testfiles::FailingWriter::brokenReason()), 1)
            << told[0].text.toStdString();
        EXPECT_EQ(testfiles::bytesOf(target()), "old file");
        EXPECT_EQ(QDir(out.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"family.ged"});
        EXPECT_TRUE(GetIniString("USER", "Name").isEmpty());
    }
}

TEST_F(GedcomExportTest, FolderTheUserMayNotWriteInLeavesTheOldFile) {
    writeSampleFamily(family());
    ASSERT_TRUE(testfiles::writeBytes(target(), "old file"));
    QFile folder(out.path());
    ASSERT_TRUE(folder.setPermissions(QFile::ReadOwner | QFile::ExeOwner));
    if (QFileInfo(out.path()).isWritable() && ::access(qPrintable(out.path()), W_OK) == 0) {
        ASSERT_TRUE(folder.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        GTEST_SKIP() << "permissions do not bind this user";
    }
    EXPECT_EQ(exportTo(target(), {"Ann"}), GedcomExportResult::Failed);
    ASSERT_TRUE(folder.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    ASSERT_EQ(told.size(), 1);
    EXPECT_EQ(told[0].title, "Export GEDCOM File");
    EXPECT_TRUE(told[0].text.contains("'" + target() + "'"));
    EXPECT_EQ(testfiles::bytesOf(target()), "old file");
    EXPECT_EQ(QDir(out.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"family.ged"});
    EXPECT_TRUE(GetIniString("USER", "Name").isEmpty());
}

// A disk without room for the file is told once, with the drive, the
// folder, the room needed and what to do, and ends the export with nothing
// written: it never asks again about the same disk.
TEST_F(GedcomExportTest, AFullDiskIsToldOnceWithTheFolderAndNothingIsWritten) {
    writeSampleFamily(family());
    ASSERT_TRUE(testfiles::writeBytes(target(), "old file"));
    QByteArray file;
    ASSERT_EQ(BuildGedcomFile(family(), QStringLiteral("family.ged"), {"Ann"}, file), GedcomBuild::Ok);
    SetGedcomFreeSpaceForTests(10);
    int hidden = 0;
    EXPECT_EQ(exportTo(target(), {"Ann"}, {{}, [&hidden] { ++hidden; }}), GedcomExportResult::Failed);
    ASSERT_EQ(told.size(), 1);
    const QString folder = out.path() + "/";
    EXPECT_EQ(told[0].text,
              "The disk is full on drive " + GetDriveName(folder) + "\r\n  \r\nThe GEDCOM file needs " +
                  QLocale(QLocale::English).toString(file.size()) + " bytes in the folder '" + folder +
                  "', where the disk has 10 bytes free. No GEDCOM file has been written.\r\n\r\nFree some "
                  "space on this disk/drive  \r\nor save the file to a different disk: press OK in the "
                  "export window and choose another folder.");
    EXPECT_EQ(told[0].style, mb::OKOnly | mb::Critical);
    EXPECT_EQ(told[0].title, "Export GEDCOM File");
    EXPECT_GE(hidden, 1);
    EXPECT_EQ(testfiles::bytesOf(target()), "old file");
    EXPECT_EQ(QDir(out.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"family.ged"});
    EXPECT_TRUE(GetIniString("USER", "Name").isEmpty());
}

TEST_F(GedcomExportTest, CancelWhileWritingStopsAtOnceAndLeavesNoFile) {
    writeSampleFamily(family());
    for (int cancelAt : {0, 1, 3, 8}) {
        SCOPED_TRACE(cancelAt);
        int steps = 0;
        const GedcomExportHost host{[&steps, cancelAt] { return steps++ >= cancelAt; }, {}};
        EXPECT_EQ(exportTo(target(), {"Ann"}, host), GedcomExportResult::Cancelled);
        EXPECT_EQ(steps, cancelAt + 1);
        EXPECT_FALSE(QFile::exists(target()));
        EXPECT_TRUE(QDir(out.path()).isEmpty());
        EXPECT_TRUE(told.isEmpty());
        EXPECT_TRUE(GetIniString("USER", "Name").isEmpty());
    }
}

}  // namespace

// The Record Error box names the support address the settings template
// gives.
TEST_F(GedcomExportTest, RecordErrorNamesTheSupportAddressOfTheSettings) {
    ASSERT_TRUE(QFile::copy(testdata::programFiles() + "Torvak.In~", SettingsFilePath()));
    const QString contact = GetIniString("Web", "ContactPage");
    ASSERT_FALSE(contact.isEmpty());
    writeSampleFamily(family());
    family().config.PersonCount = 9;  // persons the file does not hold
    EXPECT_EQ(exportTo(target(), {"Ann"}), GedcomExportResult::Failed);
    ASSERT_EQ(told.size(), 1);
    EXPECT_EQ(told[0].title, "Record Error");
    EXPECT_TRUE(told[0].text.contains("\r\n " + contact + "  for  \r\n")) << told[0].text.toStdString();

    // A support e-mail address in the settings is named instead.
    told.clear();
    WriteIniString("Web", "SupportEmail", "help@torvak.example");
    EXPECT_EQ(exportTo(target(), {"Ann"}), GedcomExportResult::Failed);
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told[0].text.contains("\r\n help@torvak.example  for  \r\n"));
}
