// GEDCOM files that other programs wrote: every one imports, or is refused
// with a message, and brings its people in with their names, places, notes
// and links. The files are read where they are kept; without them the
// tests skip and say so.

#include <gtest/gtest.h>

#include <map>

#include <QDir>
#include <QRegularExpression>
#include <QSet>
#include <QStringEncoder>
#include <QTemporaryDir>

#include "database/familyfile.h"
#include "database/names.h"
#include "database/openfamily.h"
#include "gedcom/gedcomexport.h"
#include "gedcom/geddates.h"
#include "gedcom/gedimport.h"
#include "gedcom/gedlines.h"
#include "gedtext.h"
#include "platform/core/messagebox.h"
#include "support/family.h"
#include "support/files.h"
#include "support/strictgedcom.h"
#include "support/testenv.h"
#include "testpaths.h"

using namespace gedcom;

namespace {

QString corpusFile(const QString& name) {
    return QStringLiteral(TORVAK_GEDCOM_CORPUS_DIR) + QLatin1Char('/') + name;
}

#define REQUIRE_CORPUS()                                          \
    if (!QDir(QStringLiteral(TORVAK_GEDCOM_CORPUS_DIR)).exists()) \
    GTEST_SKIP() << "The GEDCOM corpus is not at " TORVAK_GEDCOM_CORPUS_DIR "; its tests are skipped"

// A file of the corpus as the import reads it: whether it passed the
// file's checks, and its text.
struct ReadFile {
    bool valid = false;
    GedcomText ged;
};

// Each file read and checked once for every test that takes its text (none
// changes it); each test expects it valid again.
const ReadFile& readFile(const QString& name) {
    static std::map<QString, ReadFile> read;
    auto known = read.find(name);
    if (known == read.end()) {
        ReadFile f;
        f.valid = bool(ValidateGedcomFile(corpusFile(name), f.ged));
        known = read.emplace(name, std::move(f)).first;
    }
    EXPECT_TRUE(known->second.valid) << name.toStdString();
    return known->second;
}

struct Converted {
    const GedcomText& ged;
    ImportResult result;
};

// Each file converted once for the tests that look at what that gives (none
// changes it): converting the larger files costs more than every check made
// on them. Each test that takes a file expects it converted again.
const Converted& convertFile(const QString& name) {
    static std::map<QString, Converted> converted;
    const ReadFile& file = readFile(name);
    auto known = converted.find(name);
    if (known == converted.end())
        known = converted.emplace(name, Converted{file.ged, ConvertGedcom(file.ged)}).first;
    EXPECT_EQ(known->second.result.status, ConvertStatus::Ok) << name.toStdString();
    return known->second;
}

int countRecords(const QStringList& lines, const QString& tag) {
    const QRegularExpression header(QStringLiteral("^0 +@[^@]+@ +") + tag + QStringLiteral(" *$"));
    int n = 0;
    for (const QString& l : lines) n += header.match(l).hasMatch() ? 1 : 0;
    return n;
}

// The links of the file's families to their children: each family and child
// once, of the children whose records the file holds, named by the family's
// CHIL lines or by the child's own FAMC lines to a family the file holds.
int countChildLinks(const QStringList& lines) {
    QSet<QString> persons, families;
    QSet<std::pair<QString, QString>> links, famcLinks;
    QString family, person;
    for (const QString& line : lines) {
        const gedlines::GedLine l = gedlines::ParseLine(gedlines::RightTrimmed(line));
        if (l.level == 0) {
            family = l.is(u"FAM") ? l.xref.toString() : QString();
            person = l.is(u"INDI") ? l.xref.toString() : QString();
            if (!person.isEmpty()) persons.insert(person);
            if (!family.isEmpty()) families.insert(family);
        } else if (l.is(u"CHIL") && !family.isEmpty()) {
            links.insert({family, gedlines::PointerOf(l.rest).toString()});
        } else if (l.level == 1 && l.is(u"FAMC") && !person.isEmpty()) {
            famcLinks.insert({gedlines::PointerOf(l.rest).toString(), person});
        }
    }
    for (const auto& link : famcLinks)
        if (families.contains(link.first)) links.insert(link);
    int n = 0;
    for (const auto& [f, child] : links) n += persons.contains(child) ? 1 : 0;
    return n;
}

bool isUnknownPartner(const PersonRecord& p) {
    return Trim(p.FamName).startsWith(QStringLiteral("Unknown ")) && p.GivenNames.str().trimmed().isEmpty();
}

QString notesOf(const ImportResult& r, int n) {
    return familyfile::readNoteChain(r.notes, r.persons[size_t(n - 1)].FirstNote);
}

// The first person whose family name is name (0 when none).
int personNamed(const ImportResult& r, const QString& family) {
    for (int i = 1; i <= r.personCount(); ++i)
        if (Trim(r.persons[size_t(i - 1)].FamName) == family) return i;
    return 0;
}

bool anyPlaceIs(const ImportResult& r, const QString& place) {
    for (const PersonRecord& p : r.persons)
        for (const QString& f :
             {p.BirthPlace.str(), p.DeathPlace.str(), p.Baptisplace.str(), p.InteredPlace.str()})
            if (Trim(f) == place) return true;
    for (const MarriageDetailRecord& d : r.details)
        if (Trim(d.MarriedAt) == place) return true;
    return false;
}

bool anyNoteHas(const ImportResult& r, const QString& text) {
    for (int i = 1; i <= r.personCount(); ++i)
        if (notesOf(r, i).contains(text)) return true;
    return false;
}

const QStringList kCorpus{"555SAMPLE.GED",
                          "REMARR.GED",
                          "TGC55C.ged",
                          "TGC55CLF.ged",
                          "allged.ged",
                          "bach.ged",
                          "dj_TudorRoyal_ANSI_PAF.ged",
                          "dj_USPresidents_IBMPC.ged",
                          "g4j_ANSEL.GED",
                          "g4j_john_of_sea_20101009.ged",
                          "g4j_utf8_crlf_bom.ged",
                          "gramps_sample.ged",
                          "royal92.ged",
                          "sample-5.51.ged"};

}  // namespace

TEST(GedcomCorpus, EveryFileImportsWithEveryRecord) {
    REQUIRE_CORPUS();
    for (const QString& name : kCorpus) {
        SCOPED_TRACE(name.toStdString());
        const Converted& c = convertFile(name);
        const ImportResult& r = c.result;
        // Every INDI record is a person, the "Unknown" partners aside, and
        // every FAM record a family (the only ones with marriage details),
        // but for those the report counts as left out.
        int unknown = 0;
        for (const PersonRecord& p : r.persons) unknown += isUnknownPartner(p) ? 1 : 0;
        const int individuals = countRecords(c.ged.lines, QStringLiteral("INDI"));
        EXPECT_GT(individuals, 0);
        EXPECT_EQ(r.personCount() - unknown, individuals);
        EXPECT_EQ(r.counts.individualsRead, individuals);
        EXPECT_EQ(int(r.details.size()) + r.counts.changes.familiesLeftOut,
                  countRecords(c.ged.lines, QStringLiteral("FAM")));
        // Every link of a family to a child is kept, or counted in the report.
        int kept = 0;
        for (size_t f = 0; f < r.details.size(); ++f) kept += r.marriages[f].NumKids;
        EXPECT_EQ(kept + r.counts.changes.childLinksLeftOut + r.counts.changes.parentFamilyLinksLeftOut,
                  countChildLinks(c.ged.lines));

        // The records obey the family rules: numbers within the family,
        // every person a child exactly once, partners counted.
        std::vector<int> childOf(size_t(r.personCount()) + 1, 0);
        std::vector<int> partners(size_t(r.personCount()) + 1, 0);
        for (const MarriageRecord& m : r.marriages) {
            ASSERT_LE(m.NumKids, 41);
            for (int k = 0; k < m.NumKids; ++k) {
                ASSERT_GE(m.Kids[size_t(k)], 1);
                ASSERT_LE(m.Kids[size_t(k)], r.personCount());
                ++childOf[size_t(m.Kids[size_t(k)])];
            }
            for (int p : {int(m.Husband), int(m.Wife)}) {
                ASSERT_GE(p, 0);
                ASSERT_LE(p, r.personCount());
                if (p) ++partners[size_t(p)];
            }
            EXPECT_EQ(m.Husband > 0, m.Wife > 0);
        }
        for (int i = 1; i <= r.personCount(); ++i) {
            EXPECT_EQ(childOf[size_t(i)], 1) << i;
            EXPECT_EQ(r.persons[size_t(i - 1)].NumPartners, partners[size_t(i)]) << i;
            const QString notes = notesOf(r, i);
            EXPECT_FALSE(notes.contains(QRegularExpression(QStringLiteral("@N[^@ ]*@")))) << i;
            EXPECT_FALSE(notes.contains(QStringLiteral("_UID"))) << i;
        }
    }
    EXPECT_TRUE(testenv::messages().requests().isEmpty());
}

TEST(GedcomCorpus, EveryFileMergesIntoAFamily) {
    REQUIRE_CORPUS();
    for (const QString& name : kCorpus) {
        SCOPED_TRACE(name.toStdString());
        testfamily::WorkFolder folder;
        OpenFamily& family = folder.family();
        testfamily::write(family, {{1, "Old", "Person", "M"}}, {{1, 0, 0, {1}}});
        const ReadFile& file = readFile(name);
        ASSERT_TRUE(file.valid);
        ImportResult r;
        ASSERT_TRUE(ConvertForImport(family, file.ged, r));
        ASSERT_EQ(MergeImport(family, r, corpusFile(name)).result, MergeResult::Ok);
        EXPECT_EQ(family.config.PersonCount, 1 + r.personCount());
        EXPECT_EQ(testfamily::personOnDisk(family, family.config.PersonCount).PerNum,
                  family.config.PersonCount);
        EXPECT_EQ(family.marriages[family.config.MarriageCount].MarNum, family.config.MarriageCount);
    }
    EXPECT_TRUE(testenv::messages().requests().isEmpty());
}

TEST(GedcomCorpus, AccentsArriveAsWindows1252) {
    REQUIRE_CORPUS();
    const ImportResult& utf8 = convertFile("g4j_utf8_crlf_bom.ged").result;
    for (const char* family : {"Gr\u00FCber", "H\u00E6germann", "Sm\u00EEth", "Gro\u00DFmann", "N\u00F4rden",
                               "J\u00E5ckson", "Cuar\u00F3n", "Gar\u00E7on", "Lowenstein", "\u00DBlrich"})
        EXPECT_GT(personNamed(utf8, QString::fromUtf8(family)), 0) << family;

    EXPECT_GT(personNamed(convertFile("bach.ged").result, QString::fromUtf8("L\u00E4mmerhirt")), 0);
    const ImportResult& gramps = convertFile("gramps_sample.ged").result;
    EXPECT_TRUE(anyPlaceIs(gramps, QString::fromUtf8("L\u00F6derup, Malm\u00F6hus L\u00E4n, Sweden")));
    EXPECT_TRUE(anyPlaceIs(gramps, QString::fromUtf8("R\u00F8nne, Bornholm, Denmark")));

    const ImportResult& ansi = convertFile("dj_TudorRoyal_ANSI_PAF.ged").result;
    EXPECT_TRUE(anyPlaceIs(ansi, QString::fromUtf8("Alcal\u00E1 de Henares, near Madrid")));
    EXPECT_TRUE(anyPlaceIs(ansi, QString::fromUtf8("N\u00F4tre Dame Cathedral, Paris")));

    EXPECT_TRUE(anyNoteHas(convertFile("dj_USPresidents_IBMPC.ged").result,
                           QString::fromUtf8("John C. Fr\u00E9mont")));

    // ANSEL: each mark composed with the letter after it; a letter the code
    // page has no accented form of keeps its base letter.
    const ImportResult& ansel = convertFile("g4j_ANSEL.GED").result;
    struct Mark {
        const char* family;
        const char* upper;
        const char* lower;
    } marks[] = {
        {"acute accent", "\u00C1BCD\u00C9FGH\u00CDJKLMN\u00D3PQRST\u00DAVWX\u00DDZ",
         "\u00E1bcd\u00E9fgh\u00EDjklmn\u00F3pqrst\u00FAvwx\u00FDz"},
        {"umlaut (dieresis)", "\u00C4BCD\u00CBFGH\u00CFJKLMN\u00D6PQRST\u00DCVWX\u0178Z",
         "\u00E4bcd\u00EBfgh\u00EFjklmn\u00F6pqrst\u00FCvwx\u00FFz"},
        {"cedilla", "AB\u00C7DEFGHIJKLMNOPQRSTUVWXYZ", "ab\u00E7defghijklmnopqrstuvwxyz"},
        {"hacek", "ABCDEFGHIJKLMNOPQR\u0160TUVWXY\u017D", "abcdefghijklmnopqr\u0161tuvwxy\u017E"},
    };
    for (const Mark& m : marks) {
        const int p = personNamed(ansel, QString::fromUtf8(m.family));
        ASSERT_GT(p, 0) << m.family;
        EXPECT_EQ(Trim(ansel.persons[size_t(p - 1)].BirthPlace), QString::fromUtf8(m.upper)) << m.family;
        EXPECT_EQ(Trim(ansel.persons[size_t(p - 1)].DeathPlace), QString::fromUtf8(m.lower)) << m.family;
    }
    const int special = personNamed(ansel, QStringLiteral("Special Characters 3"));
    ASSERT_GT(special, 0);
    EXPECT_TRUE(Trim(ansel.persons[size_t(special - 1)].BirthPlace)
                    .startsWith(QString::fromUtf8("degree sign (\u00B0)")));

    const ImportResult& torture = convertFile("TGC55C.ged").result;
    const int charlie = personNamed(torture, QStringLiteral("ANSEL"));
    ASSERT_GT(charlie, 0);
    EXPECT_TRUE(notesOf(torture, charlie).contains(QString::fromUtf8("\u00C0BCD\u00C8FGH\u00CCJKLM")));
}

TEST(GedcomCorpus, TortureTestFiles) {
    REQUIRE_CORPUS();
    // The same file with CR line ends and with CR LF.
    const ImportResult& cr = convertFile("TGC55C.ged").result;
    const ImportResult& crlf = convertFile("TGC55CLF.ged").result;
    EXPECT_GE(cr.personCount(), 15);
    ASSERT_EQ(cr.personCount(), crlf.personCount());
    for (int i = 0; i < cr.personCount(); ++i) EXPECT_EQ(cr.persons[size_t(i)], crlf.persons[size_t(i)]) << i;
    EXPECT_EQ(cr.marriages, crlf.marriages);
    EXPECT_EQ(cr.details, crlf.details);

    // @FAMILY1@ keeps its couple, whatever the "2 HUSB" and "2 WIFE" age
    // lines of its marriage say. The husband has two NAME lines; the first
    // is his preferred name.
    const MarriageRecord& family1 = cr.marriages[0];
    ASSERT_GT(family1.Husband, 0);
    ASSERT_GT(family1.Wife, 0);
    EXPECT_EQ(gedtext::nameOf(cr, family1.Husband), "Joseph Tag Torture");
    EXPECT_EQ(gedtext::nameOf(cr, family1.Wife), "Mary First Jones");
    EXPECT_EQ(Trim(cr.details[0].MarriedDate), "31 DEC 1997");
    EXPECT_EQ(Trim(cr.details[0].MarriedAt), "The place");
}

TEST(GedcomCorpus, RemarriedCoupleKeepsItsDivorces) {
    REQUIRE_CORPUS();
    const ImportResult& r = convertFile("REMARR.GED").result;
    ASSERT_EQ(r.personCount(), 3);
    ASSERT_GE(r.marriageCount(), 3);
    EXPECT_EQ(r.marriages[0].Divorced, -1);
    EXPECT_EQ(r.marriages[1].Divorced, -1);
    EXPECT_EQ(r.marriages[2].Divorced, 0);
    EXPECT_EQ(gedtext::nameOf(r, r.marriages[2].Husband), "Peter Sweet");
    EXPECT_EQ(gedtext::nameOf(r, r.marriages[2].Wife), "Mary Encore");
    EXPECT_EQ(r.persons[1].NumPartners, 3);
}

// A UTF-16 file without a byte-order mark, in either byte order, imports
// with the same persons as its UTF-8 twin.
TEST(GedcomCorpus, Utf16WithoutAByteOrderMarkImportsAsItsUtf8Twin) {
    REQUIRE_CORPUS();
    testfamily::WorkFolder folder;
    const Converted& utf8 = convertFile(QStringLiteral("gramps_sample.ged"));
    ASSERT_GT(utf8.result.personCount(), 0);
    const QString text = QString::fromUtf8(utf8.ged.bytes);
    for (const auto order : {QStringConverter::Utf16LE, QStringConverter::Utf16BE}) {
        QStringEncoder encoder(order, QStringConverter::Flag::Stateless);
        const QByteArray bytes = encoder.encode(text);
        ASSERT_NE(bytes.first(2), QByteArray("\xFF\xFE"));
        ASSERT_NE(bytes.first(2), QByteArray("\xFE\xFF"));
        QTemporaryDir dir;
        const QString path = dir.path() + QStringLiteral("/twin.ged");
        ASSERT_TRUE(testfiles::writeBytes(path, bytes));
        GedcomText ged;
        ASSERT_TRUE(ValidateGedcomFile(path, ged)) << int(order);
        const ImportResult twin = ConvertGedcom(ged);
        ASSERT_EQ(twin.status, ConvertStatus::Ok);
        ASSERT_EQ(twin.personCount(), utf8.result.personCount());
        for (int i = 0; i < twin.personCount(); ++i)
            EXPECT_EQ(twin.persons[size_t(i)].encode(), utf8.result.persons[size_t(i)].encode())
                << int(order) << " person " << i + 1 << " " << gedtext::nameOf(twin, i + 1).toStdString();
        EXPECT_EQ(twin.notes, utf8.result.notes);
        EXPECT_EQ(twin.marriageCount(), utf8.result.marriageCount());
    }
}

// Every date the import stores of the files of other programs goes out as a
// GEDCOM 5.5.1 date that the import reads back as the same date: a phrase
// as it was stored, a GEDCOM date perhaps in the grammar's words.
TEST(GedcomCorpus, EveryStoredDateGoesOutAsAGedcomDateAndComesBack) {
    REQUIRE_CORPUS();
    for (const QString& name : kCorpus) {
        SCOPED_TRACE(name.toStdString());
        const ImportResult& r = convertFile(name).result;
        QStringList dates;
        for (const PersonRecord& p : r.persons)
            dates << p.DOB.str() << p.DOD.str() << p.DOBap.str() << p.InterDate.str();
        for (const MarriageDetailRecord& d : r.details) dates << d.MarriedDate.str();
        for (const QString& stored : dates) {
            const QString date = Trim(stored);
            if (date.isEmpty() || date == QStringLiteral("? ??? ????")) continue;
            const QString written = geddates::DateForGedcom(date);
            EXPECT_TRUE(strictged::isDateValue(written)) << written.toStdString();
            const geddates::FittedDate back = geddates::FitDate(written, 12);
            EXPECT_EQ(back.fit, geddates::Fit::Whole) << written.toStdString();
            EXPECT_EQ(gedtext::dateRead(back.text), gedtext::dateRead(date)) << written.toStdString();
            if (!strictged::readDateValue(written)->first)
                EXPECT_EQ(back.text, date) << written.toStdString();
        }
    }
}

// The smaller files, imported, exported and imported again: a file a strict
// reader reads whole, with no family made up for a person without parents,
// that gives back the same marriage records with the same details, but for
// their numbers and the spelling of their dates.
TEST(GedcomCorpus, ExportedFilesComeBackFamilyForFamily) {
    REQUIRE_CORPUS();
    auto importInto = [](const testfamily::WorkFolder& folder, const GedcomText& ged, const QString& path) {
        OpenFamily& family = folder.family();
        testfamily::write(family, {}, {});
        ImportResult r;
        ASSERT_TRUE(ConvertForImport(family, ged, r));
        ASSERT_EQ(MergeImport(family, r, path).result, MergeResult::Ok);
    };
    auto marriagesOf = [](const OpenFamily& family) {
        QList<QByteArray> records;
        for (int k = 1; k <= family.config.MarriageCount; ++k) {
            MarriageRecord m = testfamily::marriageOnDisk(family, k);
            m.MarNum = 0;
            MarriageDetailRecord detail = testfamily::detailOnDisk(family, k);
            const QByteArray date = gedtext::dateRead(detail.MarriedDate).toUtf8();
            detail.MarriedDate = QString();
            records << m.encode() + detail.encode() + date;
        }
        std::sort(records.begin(), records.end());
        return records;
    };
    for (const QString& name : {"555SAMPLE.GED", "REMARR.GED", "TGC55C.ged", "allged.ged", "bach.ged",
                                "g4j_john_of_sea_20101009.ged", "gramps_sample.ged", "sample-5.51.ged"}) {
        SCOPED_TRACE(name.toStdString());
        testfamily::WorkFolder first;
        const ReadFile& file = readFile(name);
        ASSERT_TRUE(file.valid);
        importInto(first, file.ged, corpusFile(name));
        QTemporaryDir out;
        const QString path = out.path() + QStringLiteral("/again.ged");
        ASSERT_EQ(GenerateGedcom(first.family(), path, {}).result, GedcomExportResult::Created);
        const strictged::File ged = strictged::read(testfiles::bytesOf(path));
        EXPECT_EQ(ged.errors, QStringList());
        EXPECT_EQ(strictged::oneWayLinks(ged), QStringList());
        for (const strictged::Node* family : ged.recordsTagged(QStringLiteral("FAM"))) {
            const bool partners =
                family->child(QStringLiteral("HUSB")) || family->child(QStringLiteral("WIFE"));
            const bool marriage =
                family->child(QStringLiteral("MARR")) || family->child(QStringLiteral("DIV"));
            EXPECT_TRUE(partners || family->all(QStringLiteral("CHIL")).size() >= 2 || marriage)
                << family->xref.toStdString();
        }
        testfamily::WorkFolder second;
        GedcomText again;
        ASSERT_TRUE(ValidateGedcomFile(path, again));
        importInto(second, again, path);
        EXPECT_EQ(second.family().config.PersonCount, first.family().config.PersonCount);
        EXPECT_EQ(marriagesOf(second.family()), marriagesOf(first.family()));
    }
    EXPECT_TRUE(testenv::messages().requests().isEmpty());
}
