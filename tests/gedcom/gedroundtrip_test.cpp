// Exported families imported again by this program: the same persons,
// names, dates, places and families, apart from what the export and the
// import change on the way.

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "database/dates.h"
#include "database/names.h"
#include "database/notes.h"
#include "database/vars.h"
#include "exportfamilies.h"
#include "gedcom/gedcomexport.h"
#include "gedcom/geddates.h"
#include "gedcom/gedimport.h"
#include "gedtext.h"
#include "platform/core/clock.h"
#include "platform/core/dateparse.h"
#include "platform/core/messagebox.h"
#include "platform/core/text.h"
#include "support/family.h"
#include "support/files.h"
#include "support/strictgedcom.h"
#include "support/testenv.h"

using namespace exportfamily;

namespace {

const QString kUnknownDate = QStringLiteral("? ??? ????");

struct Family {
    std::vector<PersonRecord> persons;  // live persons only
    std::vector<QString> notes;
    QStringList families;  // "husband|wife|children|divorced|not married|date|place", by names
};

QString nameOf(const PersonRecord& p) {
    return Trim(p.GivenNames) + QLatin1Char('/') + Trim(p.FamName);
}

// Notes compared as words: the export turns the last line break into a
// continuation line, and the import pads its notes.
QString words(const QString& text) {
    return text.simplified();
}

// The family's working files as names and texts, without numbers.
Family readFamily(const OpenFamily& family) {
    Family f;
    QHash<int, QString> names;
    for (int n = 1; n <= family.config.PersonCount; ++n) {
        const PersonRecord p = testfamily::personOnDisk(family, n);
        if (p.Deleted != 0) continue;
        names.insert(n, nameOf(p));
        f.persons.push_back(p);
        f.notes.push_back(words(ReadNotes(n, p.FirstNote, family.folder + files::Notes).shown()));
    }
    for (int k = 1; k <= family.config.MarriageCount; ++k) {
        const MarriageRecord m = testfamily::marriageOnDisk(family, k);
        const MarriageDetailRecord d = testfamily::detailOnDisk(family, k);
        QStringList kids;
        for (int i = 0; i < m.NumKids; ++i) kids << names.value(m.Kids[size_t(i)]);
        f.families << QStringList{names.value(m.Husband),
                                  names.value(m.Wife),
                                  kids.join(','),
                                  QString::number(m.Divorced),
                                  QString::number(m.NotMarried),
                                  Trim(d.MarriedDate),
                                  Trim(d.MarriedAt)}
                          .join('|');
    }
    return f;
}

// A family's line of readFamily with its marriage date as read.
QString withDateRead(const QString& family) {
    QStringList parts = family.split('|');
    parts[5] = gedtext::dateRead(parts[5]);
    return parts.join('|');
}

// The family as it should come back: blank birth and christening dates as
// "? ??? ????", a couple's blank marriage date with a place as "? ??? ????"
// (the marriage event that carries the place says they married), line
// breaks in a marriage place as blanks, places
// without their date and a dead person's address and phone left out, the
// source inside the notes, a husband without a wife joined by "Unknown
// Wife" and a wife without a husband by "Unknown Husband".
Family expectedBack(Family f) {
    for (size_t i = 0; i < f.persons.size(); ++i) {
        PersonRecord& p = f.persons[i];
        if (Trim(p.DOB).isEmpty()) p.DOB = kUnknownDate;
        if (Trim(p.DOD).isEmpty()) p.DeathPlace = QString();
        if (Trim(p.Bap) != "Yes") {
            p.Bap = QString();
            p.DOBap = QString();
            p.Baptisplace = QString();
        } else if (Trim(p.DOBap).isEmpty()) {
            p.DOBap = kUnknownDate;
        }
        if (Trim(p.InterDate).isEmpty()) p.InteredPlace = QString();
        if (!Trim(p.DOD).isEmpty()) {
            p.CurrAddress = QString();
            p.Phone = QString();
        }
        if (!Trim(p.Source).isEmpty()) {
            f.notes[i] = words("Information Source: " + Trim(p.Source) + ". " + f.notes[i]);
        }
        p.Source = QString();
    }
    for (QString& family : f.families) {
        QStringList parts = family.split('|');
        const bool couple = !parts[0].isEmpty() || !parts[1].isEmpty();
        if (!parts[0].isEmpty() && parts[1].isEmpty()) parts[1] = "/Unknown Wife";
        if (parts[0].isEmpty() && !parts[1].isEmpty()) parts[0] = "/Unknown Husband";
        // A couple not married comes back without a date, and a couple's
        // blank date with a place as unknown; a blank date without a place
        // stays blank: no marriage event is made up.
        if (couple && parts[4] != "0") {
            parts[5] = QString();
        } else if (couple && parts[5].isEmpty() && !Trim(parts[6]).isEmpty()) {
            parts[5] = kUnknownDate;
        }
        parts[6] = words(parts[6]);
        family = parts.join('|');
    }
    return f;
}

// Exports the family and imports the file into an empty family in the
// fresh working folder, whose family's folder it then is.
void exportAndImportInto(const OpenFamily& family, const testfamily::WorkFolder& fresh,
                         QByteArray* file = nullptr) {
    QTemporaryDir out;
    const QString path = out.path() + "/family.ged";
    ASSERT_EQ(GenerateGedcom(family, path, {"Ann"}).result, GedcomExportResult::Created);
    if (file) *file = testfiles::bytesOf(path);
    // Every file the export makes is one a strict reader reads whole.
    EXPECT_EQ(strictged::read(testfiles::bytesOf(path)).errors, QStringList());

    OpenFamily& into = fresh.family();
    into.folder = fresh.path();  // even where both folders hold one family
    AppDataPath = fresh.path();
    QDir().mkpath(AppDataPath + files::SettingsFolder);
    testfamily::write(into, {}, {});
    gedcom::GedcomText ged;
    ASSERT_TRUE(gedcom::ValidateGedcomFile(path, ged));
    gedcom::ImportResult result;
    ASSERT_TRUE(gedcom::ConvertForImport(into, ged, result));
    ASSERT_EQ(gedcom::MergeImport(into, result, path).result, gedcom::MergeResult::Ok);
}

void expectSameFamily(const Family& expected, const Family& back) {
    // The import may add persons of its own (an "Unknown Wife") after them.
    ASSERT_GE(back.persons.size(), expected.persons.size());
    for (size_t i = 0; i < expected.persons.size(); ++i) {
        const PersonRecord& e = expected.persons[i];
        const PersonRecord& b = back.persons[i];
        SCOPED_TRACE(nameOf(e).toStdString());
        EXPECT_EQ(nameOf(b), nameOf(e));
        EXPECT_EQ(b.Sex, e.Sex);
        EXPECT_EQ(gedtext::dateRead(b.DOB), gedtext::dateRead(e.DOB));
        EXPECT_EQ(Trim(b.BirthPlace), Trim(e.BirthPlace));
        // The import may judge a person long dead; a recorded death comes back as it was.
        if (!Trim(e.DOD).isEmpty()) {
            EXPECT_EQ(gedtext::dateRead(b.DOD), gedtext::dateRead(e.DOD));
        }
        EXPECT_EQ(Trim(b.DeathPlace), Trim(e.DeathPlace));
        EXPECT_EQ(Trim(b.Bap), Trim(e.Bap));
        EXPECT_EQ(gedtext::dateRead(b.DOBap), gedtext::dateRead(e.DOBap));
        EXPECT_EQ(Trim(b.Baptisplace), Trim(e.Baptisplace));
        EXPECT_EQ(gedtext::dateRead(b.InterDate), gedtext::dateRead(e.InterDate));
        EXPECT_EQ(Trim(b.InteredPlace), Trim(e.InteredPlace));
        EXPECT_EQ(Trim(b.Occupation), Trim(e.Occupation));
        EXPECT_EQ(Trim(b.CurrAddress), Trim(e.CurrAddress));
        EXPECT_EQ(Trim(b.Phone), Trim(e.Phone));
        EXPECT_EQ(Trim(b.Source), Trim(e.Source));
        EXPECT_EQ(back.notes[i], expected.notes[i]);
    }
    QStringList backRead;
    for (const QString& family : back.families) backRead << withDateRead(family);
    for (const QString& family : expected.families) {
        EXPECT_TRUE(backRead.contains(withDateRead(family))) << family.toStdString() << "\nin\n"
                                                             << back.families.join('\n').toStdString();
    }
}

// A sound family with every field filled somewhere: a deleted person who is
// in no family, notes with a source, a blank birth date, an unknown day, a
// death place without a death date, a christening without a date, a
// divorce, a marriage place on two lines and a husband without a wife.
void writeRoundTripFamily(OpenFamily& family) {
    PersonRecord john = johnWithEveryField();
    john.NumPartners = 1;
    PersonRecord gone = person(2, "Gone", "Smith", "M");
    gone.Deleted = -1;
    PersonRecord marie = marieWithAccents();
    marie.NumPartners = 1;
    PersonRecord anne = person(4, "Anne", "Smith", "F");
    anne.DOB = "? ??? 1880";
    anne.Occupation = "Teacher";
    anne.DeathPlace = "Paris";
    PersonRecord tom = person(5, "Tom", "Smith", "M");
    tom.DOB = "1 May 1882";
    tom.Bap = "Yes";
    MarriageRecord divorced = marriage(1, 1, 3, {4, 5});
    divorced.Divorced = -1;
    writeFamily(family,
                {{john, "Farmer.\r\nMoved 1880.\r\nDied young"},
                 {gone, {}},
                 {marie, kText200},
                 {anne, {}},
                 {tom, {}}},
                {divorced, marriage(2, 0, 0, {1}), marriage(3, 5, 0, {}), marriage(4, 0, 0, {3})},
                {detail("5 Jun 1875", "Rouen\r\nNormandy"), {}, detail("", "Somewhere"), {}});
}

// Three generations with only the fields the fixture writer fills, and a
// mother without a husband.
void writeThreeGenerations(OpenFamily& family) {
    testfamily::write(family,
                      {{1, "John", "Smith", "M", "1 Jan 1900"},
                       {2, "Mary", "Jones", "F", "2 Feb 1902", "3 Mar 1980"},
                       {3, "Robert", "Smith", "M", "", "1 Apr 1950"},
                       {4, "Ann", "Brown", "F"},
                       {5, "Peter", "Smith", "M", "5 May 1905"},
                       {6, "Lily", "Jones", "F", "6 Jun 1925"}},
                      {{1, 3, 4, {1, 5}, false, false, "1 Jul 1899", "Leeds"},
                       {2, 1, 2, {}, false, true},
                       {3, 0, 0, {3}},
                       {4, 0, 0, {4}},
                       {5, 0, 0, {2}},
                       {6, 0, 2, {6}}});
}

TEST(GedcomRoundTrip, ExportedFamiliesComeBackThroughTheImport) {
    struct Case {
        const char* what;
        void (*write)(OpenFamily&);
    };
    for (const Case& c :
         {Case{"every field", writeRoundTripFamily}, Case{"three generations", writeThreeGenerations}}) {
        SCOPED_TRACE(c.what);
        testenv::messages().clear();
        testfamily::WorkFolder fresh;
        testfamily::WorkFolder work;  // the family exported
        QDir().mkpath(AppDataPath + files::SettingsFolder);
        c.write(work.family());
        const Family before = readFamily(work.family());
        exportAndImportInto(work.family(), fresh);
        expectSameFamily(expectedBack(before), readFamily(fresh.family()));
    }
}

// What was stored comes back as it was: a blank family name, names holding
// a slash, a family without a marriage date, which gets no marriage event
// nobody entered, and a phrase in brackets, which keeps one pair of them.
TEST(GedcomRoundTrip, NamesFamiliesAndPhrasesComeBackAsStored) {
    testenv::messages().clear();
    testfamily::WorkFolder fresh;
    testfamily::WorkFolder work;
    QDir().mkpath(AppDataPath + files::SettingsFolder);
    struct Name {
        const char* given;
        const char* family;
    };
    const Name names[] = {
        {"Ann", ""}, {"", ""}, {"Mary/Maria", "Smith"}, {"Bo", "Smith/Jones"}, {"A/B", "C/D"}, {"", "Lee/Li"},
    };
    QList<ExportPerson> persons;
    QList<MarriageRecord> marriages;
    int n = 0;
    for (const Name& name : names) {
        ++n;
        persons.append({person(n, name.given, name.family, "M"), {}});
        marriages.append(marriage(n, 0, 0, {n}));
    }
    // A mother on her own with her son, no marriage date entered; a couple
    // whose marriage date is the phrase "(about then)".
    PersonRecord mother = person(n + 1, "Jane", "Hill", "F");
    mother.NumPartners = 1;
    PersonRecord son = person(n + 2, "Tom", "Hill", "M");
    PersonRecord husband = person(n + 3, "Jack", "Hill", "M");
    husband.NumPartners = 1;
    PersonRecord wife = person(n + 4, "Jill", "Hill", "F");
    wife.NumPartners = 1;
    persons.append({{mother, {}}, {son, {}}, {husband, {}}, {wife, {}}});
    marriages.append(marriage(n + 1, 0, n + 1, {n + 2}));
    marriages.append(marriage(n + 2, n + 3, n + 4, {}));
    marriages.append(marriage(n + 3, 0, 0, {n + 1}));
    marriages.append(marriage(n + 4, 0, 0, {n + 3}));
    marriages.append(marriage(n + 5, 0, 0, {n + 4}));
    QList<MarriageDetailRecord> details(marriages.size());
    details[n + 1] = detail("(about then)", {});
    writeFamily(work.family(), persons, marriages, details);
    QByteArray file;
    exportAndImportInto(work.family(), fresh, &file);

    const strictged::File ged = strictged::read(file);
    const strictged::Node* single = ged.record(QStringLiteral("@F%1@").arg(n + 1));
    ASSERT_TRUE(single);
    EXPECT_FALSE(single->child(QStringLiteral("MARR")));
    const strictged::Node* couple = ged.record(QStringLiteral("@F%1@").arg(n + 2));
    ASSERT_TRUE(couple && couple->child(QStringLiteral("MARR")));
    EXPECT_EQ(couple->child(QStringLiteral("MARR"))->child(QStringLiteral("DATE"))->value, "(about then)");

    const Family back = readFamily(fresh.family());
    for (int i = 0; i < n; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Trim(back.persons[size_t(i)].GivenNames), QString::fromUtf8(names[i].given));
        EXPECT_EQ(Trim(back.persons[size_t(i)].FamName), QString::fromUtf8(names[i].family));
    }
    // The single mother's family has no marriage date nobody entered; the
    // phrase comes back without the brackets GEDCOM wrote it in.
    EXPECT_TRUE(back.families.contains("/Unknown Husband|Jane/Hill|Tom/Hill|0|0||"))
        << back.families.join('\n').toStdString();
    EXPECT_TRUE(back.families.contains("Jack/Hill|Jill/Hill||0|0|about then|"))
        << back.families.join('\n').toStdString();
}

// ---- Read back whole, here and by a strict reader ------------------------------------

// Notes with long lines, typed line breaks, an empty line, an "@" and a
// "@I5@" that must stay text, two blanks in a row and a word longer than a
// GEDCOM line.
const QString kLongWord = QStringLiteral("https://archive.example.org/") + QString("abcdefghij").repeated(28);
const QStringList kAdamsLines{
    "Born at the mill house beside the river, where his father and his grandfather had worked the great "
    "wheel for sixty years before him, and where he learnt the trade.",
    "Write to adam@example.org, not to @I5@ of the old file.",
    "",
    "See " + kLongWord + " for the scans.",
    "He left the mill in 1880 and moved to the town, where he kept a shop on the market  square until he "
    "died in 1901 at the age of seventy-two, a well known man.",
};
// Words of one letter: no place inside a word to cut at.
const QString kLetters =
    QString("a b c d e f g h i j k l m n o p q r s t u v w x y z ").repeated(5).trimmed();
// A run of blanks longer than a GEDCOM line: it goes out on a CONC line of
// blanks only.
const QString kLongGap = QStringLiteral("Gap") + QString(250, u' ') + QStringLiteral("end");

// Adam (1) with the notes above and a source; Bert (2), a man stored as
// Adam's wife; Sam (3), of no sex, husband of Cora (4), who also has a
// marriage of her own with no husband and her son Dan (5), whose notes hold
// a long run of blanks.
void writeLinkedFamily(OpenFamily& family) {
    PersonRecord adam = person(1, "Adam", "Hill", "M");
    adam.Source = "Parish register";
    adam.Occupation = "Miller @ the mill";
    adam.NumPartners = 1;
    PersonRecord bert = person(2, "Bert", "Hill", "M");
    bert.NumPartners = 1;
    PersonRecord sam = person(3, "Sam", "Dale", " ");
    sam.NumPartners = 1;
    PersonRecord cora = person(4, "Cora", "Dale", "F");
    cora.BirthPlace = "Hotel @Home";
    cora.NumPartners = 2;
    writeFamily(family,
                {{adam, kAdamsLines.join("\r\n")},
                 {bert, {}},
                 {sam, kLetters},
                 {cora, kText200},
                 {person(5, "Dan", "Dale", "M"), kLongGap}},
                {marriage(1, 1, 2, {}), marriage(2, 3, 4, {}), marriage(3, 0, 4, {5})},
                {detail("2 Feb 1890", "Leeds"), detail("3 Mar 1895", "York"), detail("1 Jan 1900", "Rouen")});
}

// The notes as a reader shows them, lines apart by "\n"; Adam's source leads his.
QStringList notesShown() {
    return {"Information Source: Parish register.\n" + kAdamsLines.join('\n'), "", kLetters, kText200,
            kLongGap};
}

TEST(GedcomRoundTrip, NotesLinksAndMarriagesReadBackWholeHereAndByAStrictReader) {
    testenv::messages().clear();
    testfamily::WorkFolder fresh;
    testfamily::WorkFolder work;
    QDir().mkpath(AppDataPath + files::SettingsFolder);
    writeLinkedFamily(work.family());
    QByteArray file;
    exportAndImportInto(work.family(), fresh, &file);

    // A strict reader: sound lines, every link answered by the one back.
    const strictged::File ged = strictged::read(file);
    EXPECT_EQ(ged.errors, QStringList());
    EXPECT_EQ(strictged::oneWayLinks(ged), QStringList());
    const QStringList kNotesShown = notesShown();
    for (int n = 1; n <= 5; ++n) {
        const strictged::Node* indi = ged.record(QString("@I%1@").arg(n));
        ASSERT_TRUE(indi) << n;
        EXPECT_EQ(strictged::notesOf(*indi), kNotesShown[n - 1]) << n;
    }
    EXPECT_EQ(ged.record("@I1@")->child("OCCU")->value, "Miller @ the mill");
    EXPECT_EQ(ged.record("@I4@")->child("BIRT")->child("PLAC")->value, "Hotel @Home");
    const strictged::Node* wifeOnly = ged.record("@F3@");
    const strictged::Node* marriage = wifeOnly ? wifeOnly->child("MARR") : nullptr;
    EXPECT_TRUE(marriage);
    if (marriage) {
        EXPECT_TRUE(marriage->child("DATE") && marriage->child("DATE")->value == "1 JAN 1900");
        EXPECT_TRUE(marriage->child("PLAC") && marriage->child("PLAC")->value == "Rouen");
    }
    // A wrapped line is cut inside a word, so that a reader that trims its
    // lines loses no blank; only words of one letter leave none to cut in.
    for (int n : {1, 4}) {
        for (const strictged::Node* note : ged.record(QString("@I%1@").arg(n))->all("NOTE")) {
            QString before = note->value;
            for (const strictged::Node& c : note->children) {
                if (c.tag == u"CONC") {
                    EXPECT_FALSE(before.endsWith(u' ') || c.value.startsWith(u' ')) << c.line;
                }
                before = c.value;
            }
        }
    }

    // This program's import: the same notes, lines apart by CR LF, the
    // partners in their places and the date and place of every marriage.
    const OpenFamily& back = fresh.family();
    for (int n = 1; n <= 5; ++n) {
        const PersonRecord p = testfamily::personOnDisk(back, n);
        QString notes = ReadNotes(n, p.FirstNote, back.folder + files::Notes).shown();
        EXPECT_EQ(RTrim(notes).replace("\r\n", "\n"), kNotesShown[n - 1]) << n;
    }
    EXPECT_EQ(Trim(testfamily::personOnDisk(back, 1).Occupation), "Miller @ the mill");
    EXPECT_EQ(Trim(testfamily::personOnDisk(back, 4).BirthPlace), "Hotel @Home");
    const QStringList families = readFamily(back).families;
    for (const char* family :
         {"Adam/Hill|Bert/Hill||0|0|2 FEB 1890|Leeds", "Sam/Dale|Cora/Dale||0|0|3 MAR 1895|York",
          "/Unknown Husband|Cora/Dale|Dan/Dale|0|0|1 JAN 1900|Rouen"}) {
        EXPECT_TRUE(families.contains(family)) << family << "\nin\n" << families.join('\n').toStdString();
    }
}

}  // namespace

// Dates with unknown parts go out as a GEDCOM reader reads them, the parts
// known with the stored text as their phrase, and come back as they were
// stored; every other date goes out as the GEDCOM date that says it and
// comes back as the same date, in the grammar's words.
TEST(GedcomRoundTrip, PartialDatesGoOutAsGedcomDatesAndComeBackAsStored) {
    testenv::messages().clear();
    testfamily::WorkFolder fresh;
    testfamily::WorkFolder work;
    QDir().mkpath(AppDataPath + files::SettingsFolder);
    PersonRecord ann = person(1, "Ann", "Hill", "F");
    ann.DOB = "? ??? 1893";
    ann.DOD = "? Jun 1895";
    ann.Bap = "Yes";
    ann.DOBap = "12 ??? 1893";
    ann.InterDate = "? Jul ????";
    ann.NumPartners = 1;
    PersonRecord bob = person(2, "Bob", "Hill", "M");
    bob.DOB = "5 Jun 1860";
    bob.DOD = "ABT 1920";
    bob.InterDate = "1920";
    bob.NumPartners = 1;
    writeFamily(work.family(), {{bob, {}}, {ann, {}}}, {marriage(1, 1, 2, {})},
                {detail("? Sep 1890", "Leeds")});
    QByteArray file;
    exportAndImportInto(work.family(), fresh, &file);

    const QStringList lines = text::fromCp1252(file).split(QStringLiteral("\r\n"));
    QStringList dates;
    for (const QString& line : lines) {
        if (!line.startsWith(QStringLiteral("2 DATE "))) continue;
        dates << line.mid(7);
        EXPECT_TRUE(strictged::isDateValue(line.mid(7))) << line.toStdString();
    }
    EXPECT_EQ(dates, (QStringList{"5 JUN 1860", "ABT 1920", "1920", "INT 1893 (? ??? 1893)",
                                  "INT JUN 1895 (? Jun 1895)", "INT 1893 (12 ??? 1893)", "(? Jul ?\?\?\?)",
                                  "INT SEP 1890 (? Sep 1890)"}));

    const Family back = readFamily(fresh.family());
    ASSERT_EQ(back.persons.size(), 2u);
    const PersonRecord& bobBack = back.persons[0];
    const PersonRecord& annBack = back.persons[1];
    EXPECT_EQ(Trim(annBack.DOB), "? ??? 1893");
    EXPECT_EQ(Trim(annBack.DOD), "? Jun 1895");
    EXPECT_EQ(Trim(annBack.DOBap), "12 ??? 1893");
    EXPECT_EQ(Trim(annBack.InterDate), "? Jul ????");
    EXPECT_EQ(Trim(bobBack.DOB), "5 JUN 1860");
    EXPECT_EQ(Trim(bobBack.DOD), "ABT 1920");
    EXPECT_EQ(Trim(bobBack.InterDate), "1920");
    EXPECT_TRUE(back.families.contains("Bob/Hill|Ann/Hill||0|0|? Sep 1890|Leeds"))
        << back.families.join('\n').toStdString();
}

namespace {

// What users type into the date boxes, one of each form the date box can
// store: a full date, each qualifier (as a word before a known or unknown
// month, in capitals and small letters), "?" in each place, each era (as
// typed with its periods, which the box stores as blanks, and without), and
// texts it stores as typed; a few longer than the box takes, as a field
// cut to its 12 characters holds them. Each with what the export writes for
// it, what the import gives back, and the date a strict reader reads from
// what the export writes.
struct TypedDate {
    const char* typed;
    const char* stored;
    const char* written;
    const char* back;  // nullptr: as stored
    // "" for a date alone, "ABT", "INT", ... and "(" for a phrase alone;
    // the date's day, month (as the grammar writes it) and year, and
    // whether it is before Christ.
    const char* keyword;
    int day;
    const char* month;
    int year;
    bool beforeChrist;
};

const TypedDate kTypedDates[] = {
    // Full dates.
    {"5 Jun 1945", "5 Jun 1945", "5 JUN 1945", "5 JUN 1945", "", 5, "JUN", 1945, false},
    {"5/6/1945", "5 Jun 1945", "5 JUN 1945", "5 JUN 1945", "", 5, "JUN", 1945, false},
    {"29 Feb 1904", "29 Feb 1904", "29 FEB 1904", "29 FEB 1904", "", 29, "FEB", 1904, false},
    {"1 Jan 100", "1 Jan 100", "1 JAN 100", "1 JAN 0100", "", 1, "JAN", 100, false},
    {"1850", "1850", "1850", nullptr, "", 0, "", 1850, false},
    // "?" in every place, years of three and four digits: the date a GEDCOM
    // reader is told is interpreted, the stored text its phrase.
    {"? ? 1893", "? ??? 1893", "INT 1893 (? ??? 1893)", nullptr, "INT", 0, "", 1893, false},
    {"? Jun 1893", "? Jun 1893", "INT JUN 1893 (? Jun 1893)", nullptr, "INT", 0, "JUN", 1893, false},
    {"12 ? 1893", "12 ??? 1893", "INT 1893 (12 ??? 1893)", nullptr, "INT", 0, "", 1893, false},
    {"12 Jun ?", "12 Jun ????", "(12 Jun ?\?\?\?)", nullptr, "(", 0, "", 0, false},
    {"12 ? ?", "12 ??? ????", "(12 ??? ?\?\?\?)", nullptr, "(", 0, "", 0, false},
    {"? Jun ?", "? Jun ????", "(? Jun ?\?\?\?)", nullptr, "(", 0, "", 0, false},
    {"? ? 893", "? ??? 893", "INT 0893 (? ??? 893)", nullptr, "INT", 0, "", 893, false},
    {"? Jun 893", "? Jun 893", "INT JUN 893 (? Jun 893)", nullptr, "INT", 0, "JUN", 893, false},
    {"12 ? 893", "12 ??? 893", "INT 0893 (12 ??? 893)", nullptr, "INT", 0, "", 893, false},
    {"0 Jun 1950", "? Jun 1950", "INT JUN 1950 (? Jun 1950)", nullptr, "INT", 0, "JUN", 1950, false},
    {"? ? 0893", "? ??? 0893", "INT 0893 (? ??? 0893)", nullptr, "INT", 0, "", 893, false},
    // Qualifiers, in capitals and small letters: in GEDCOM's words.
    {"ABT 1893", "ABT 1893", "ABT 1893", nullptr, "ABT", 0, "", 1893, false},
    {"abt 1893", "abt 1893", "ABT 1893", "ABT 1893", "ABT", 0, "", 1893, false},
    {"Abt 1893", "Abt 1893", "ABT 1893", "ABT 1893", "ABT", 0, "", 1893, false},
    {"c 1850", "c 1850", "ABT 1850", "ABT 1850", "ABT", 0, "", 1850, false},
    {"bef 1850", "bef 1850", "BEF 1850", "BEF 1850", "BEF", 0, "", 1850, false},
    {"aft Jun 1850", "aft Jun 1850", "AFT JUN 1850", "AFT JUN 1850", "AFT", 0, "JUN", 1850, false},
    {"est 1850", "est 1850", "EST 1850", "EST 1850", "EST", 0, "", 1850, false},
    {"cal 1850", "cal 1850", "CAL 1850", "CAL 1850", "CAL", 0, "", 1850, false},
    {"from 1850", "from 1850", "FROM 1850", "FROM 1850", "FROM", 0, "", 1850, false},
    {"to 1850", "to 1850", "TO 1850", "TO 1850", "TO", 0, "", 1850, false},
    {"TO 1895", "TO 1895", "TO 1895", nullptr, "TO", 0, "", 1895, false},
    {"ABT jun 1893", "ABT Jun 1893", "ABT JUN 1893", "ABT JUN 1893", "ABT", 0, "JUN", 1893, false},
    {"ABT ? 1893", "ABT ??? 1893", "INT 1893 (ABT ??? 1893)", nullptr, "INT", 0, "", 1893, false},
    {"abt ? 1893", "abt ??? 1893", "INT 1893 (abt ??? 1893)", nullptr, "INT", 0, "", 1893, false},
    {"BEF ? 1893", "BEF ??? 1893", "INT 1893 (BEF ??? 1893)", nullptr, "INT", 0, "", 1893, false},
    {"bef ? 1893", "bef ??? 1893", "INT 1893 (bef ??? 1893)", nullptr, "INT", 0, "", 1893, false},
    {"AFT ? 1893", "AFT ??? 1893", "INT 1893 (AFT ??? 1893)", nullptr, "INT", 0, "", 1893, false},
    {"aft ? 1893", "aft ??? 1893", "INT 1893 (aft ??? 1893)", nullptr, "INT", 0, "", 1893, false},
    {"EST ? 1893", "EST ??? 1893", "INT 1893 (EST ??? 1893)", nullptr, "INT", 0, "", 1893, false},
    {"CAL ? 1893", "CAL ??? 1893", "INT 1893 (CAL ??? 1893)", nullptr, "INT", 0, "", 1893, false},
    {"INT ? 1893", "INT ??? 1893", "INT 1893 (INT ??? 1893)", nullptr, "INT", 0, "", 1893, false},
    {"ABT Jun ?", "ABT Jun ????", "(ABT Jun ?\?\?\?)", nullptr, "(", 0, "", 0, false},
    {"abt jun ?", "abt Jun ????", "(abt Jun ?\?\?\?)", nullptr, "(", 0, "", 0, false},
    {"circa ? 1850", "circa ? 1850", "INT 1850 (circa ? 1850)", nullptr, "INT", 0, "", 1850, false},
    {"1850?", "1850?", "(1850?)", nullptr, "(", 0, "", 0, false},
    // Eras: a year of one or two digits with three, "B.C." as GEDCOM writes
    // it; a day or month before Christ is no GEDCOM date.
    {"44 B.C.", "44 B C", "044 B.C.", "044 B.C.", "", 0, "", 44, true},
    {"44 b.c.", "44 b c", "044 B.C.", "044 B.C.", "", 0, "", 44, true},
    {"44 BC", "44 BC", "044 B.C.", "044 B.C.", "", 0, "", 44, true},
    {"44 bc", "44 bc", "044 B.C.", "044 B.C.", "", 0, "", 44, true},
    {"44 B.C.E.", "44 B C E", "044 B.C.", "044 B.C.", "", 0, "", 44, true},
    {"25 BC", "25 BC", "025 B.C.", "025 B.C.", "", 0, "", 25, true},
    {"1183 B.C.", "1183 B C", "1183 B.C.", "1183 B.C.", "", 0, "", 1183, true},
    {"1183 BC", "1183 BC", "1183 B.C.", "1183 B.C.", "", 0, "", 1183, true},
    {"ABT 1183 BC", "ABT 1183 BC", "ABT 1183 B.C.", nullptr, "ABT", 0, "", 1183, true},
    {"ABT 1183 B.C.", "ABT 1183 B C", "ABT 1183 B.C.", "ABT 1183 BC", "ABT", 0, "", 1183, true},
    {"ABT 990 BC", "ABT 990 BC", "ABT 990 B.C.", "ABT 990 B.C.", "ABT", 0, "", 990, true},
    {"15 Mar 44 BC", "15 Mar 44 BC", "INT 044 B.C. (15 Mar 44 BC)", nullptr, "INT", 0, "", 44, true},
    {"15.3.44 BC", "15 Mar 44 BC", "INT 044 B.C. (15 Mar 44 BC)", nullptr, "INT", 0, "", 44, true},
    {"? ? 44 BC", "? ??? 44 BC", "INT 044 B.C. (? ??? 44 BC)", nullptr, "INT", 0, "", 44, true},
    {"? Mar 44 BC", "? Mar 44 BC", "INT 044 B.C. (? Mar 44 BC)", nullptr, "INT", 0, "", 44, true},
    {"? ? 144 BC", "? ??? 144 BC", "INT 144 B.C. (? ??? 144 BC)", nullptr, "INT", 0, "", 144, true},
    {"? Jun 144 BC", "? Jun 144 BC", "INT 144 B.C. (? Jun 144 BC)", nullptr, "INT", 0, "", 144, true},
    // Spelt out, "? ??? 144 B C" and "? ??? 1183 BC" would not fit the
    // field: kept as typed.
    {"? ? 144 B.C.", "? ? 144 B C", "INT 144 B.C. (? ? 144 B C)", nullptr, "INT", 0, "", 144, true},
    {"? ? 1183 bc", "? ? 1183 bc", "INT 1183 B.C. (? ? 1183 bc)", nullptr, "INT", 0, "", 1183, true},
    // Texts stored as typed.
    {"unknown", "unknown", "(unknown)", nullptr, "(", 0, "", 0, false},
    {"about then", "about then", "(about then)", nullptr, "(", 0, "", 0, false},
    {"(about then)", "(about then)", "(about then)", "about then", "(", 0, "", 0, false},
    {"Easter 1850", "Easter 1850", "INT 1850 (Easter 1850)", nullptr, "INT", 0, "", 1850, false},
    {"(1850)", "(1850)", "([1850])", "[1850]", "(", 0, "", 0, false},
    {"1850/51", "1850 51", "(1850 51)", nullptr, "(", 0, "", 0, false},
    {"@home 1850", "@home 1850", "INT 1850 (@home 1850)", nullptr, "INT", 0, "", 1850, false},
    {"@@home 1850", "@@home 1850", "INT 1850 (@@home 1850)", nullptr, "INT", 0, "", 1850, false},
    {"INT 1850 (x)", "INT 1850 (x)", "(INT 1850 [x])", "INT 1850 [x]", "(", 0, "", 0, false},
    {"Not Married", "Not Married", "(Not Married)", nullptr, "(", 0, "", 0, false},
    // Longer than the box takes: as a field cut to 12 characters holds them.
    {"BEF 12 Jun 1893", "BEF 12 Jun 1", "(BEF 12 Jun 1)", nullptr, "(", 0, "", 0, false},
    {"BET 1890 AND 1895", "BET 1890 AND", "(BET 1890 AND)", nullptr, "(", 0, "", 0, false},
    {"FROM 1890 TO 1895", "FROM 1890 TO", "(FROM 1890 TO)", nullptr, "(", 0, "", 0, false},
    {"ABT 1850-1860", "ABT 1850 186", "(ABT 1850 186)", nullptr, "(", 0, "", 0, false},
    {"12 Jun 144 BC", "12 Jun 144 B", "(12 Jun 144 B)", nullptr, "(", 0, "", 0, false},
    // Cut, the era is lost: the family's readers read the year of our era.
    {"15 Mar 44 B.C.", "15 Mar 44 B", "INT 15 MAR 044 (15 Mar 44 B)", nullptr, "INT", 15, "MAR", 44, false},
};

// The date a strict reader reads from a DATE line's value, as the table
// gives it: for an interpreted date its date, for a phrase nothing.
QString peerReading(const QString& value) {
    const std::optional<strictged::DateValue> v = strictged::readDateValue(value);
    if (!v) return QStringLiteral("no date value");
    const strictged::Date d = v->first.value_or(strictged::Date());
    return QStringLiteral("%1|%2|%3|%4|%5")
        .arg(v->keyword)
        .arg(d.day)
        .arg(d.month)
        .arg(d.year)
        .arg(d.beforeChrist ? "B.C." : "");
}

QString expectedReading(const TypedDate& t) {
    return QStringLiteral("%1|%2|%3|%4|%5")
        .arg(QString::fromUtf8(t.keyword))
        .arg(t.day)
        .arg(QString::fromUtf8(t.month))
        .arg(t.year)
        .arg(t.beforeChrist ? "B.C." : "");
}

}  // namespace

// Every date form the date boxes store goes out as a date a strict GEDCOM
// 5.5.1 reader reads, line by line, the date it says read part by part
// (keyword, day, month, year, era); and comes back through the import as the
// same date to this program, in every date field of a person and as a
// marriage date: a phrase as the text stored, a GEDCOM date in its words.
TEST(GedcomRoundTrip, EveryDateTheDateBoxesStoreGoesOutAsAGedcomDateAndComesBackAsTheSameDate) {
    sysclock::setFixedNow(QDateTime(QDate(2024, 6, 15), QTime(12, 0)));
    dateparse::setOrder(dateparse::Order::DayMonthYear);
    testenv::messages().clear();
    testfamily::WorkFolder fresh;
    testfamily::WorkFolder work;
    QDir().mkpath(AppDataPath + files::SettingsFolder);

    QStringList stored, back;
    for (const TypedDate& t : kTypedDates) {
        QString text = QString::fromUtf8(t.typed);
        const CheckedDate checked = NormaliseDate(text, datefield::Birth, MarriageDate::NotHandedOn);
        ASSERT_TRUE(checked.date) << t.typed;
        EXPECT_EQ(checked.entry, DateEntry::Kept) << t.typed;
        PersonRecord r;
        r.DOB = *checked.date;  // cut to the field, as the record keeps it
        stored << Trim(r.DOB);
        EXPECT_EQ(stored.back(), QString::fromUtf8(t.stored)) << t.typed;
        back << QString::fromUtf8(t.back ? t.back : t.stored);
        const QString written = geddates::DateForGedcom(stored.back());
        EXPECT_EQ(written, QString::fromUtf8(t.written)) << t.typed;
        EXPECT_EQ(peerReading(written), expectedReading(t)) << t.typed;
    }
    // One person for each date, in all four of his or her date fields, each
    // a child of a family of his or her own; couples of them, married on
    // each date.
    const int n = int(stored.size());
    QList<ExportPerson> persons;
    QList<MarriageRecord> marriages;
    QList<MarriageDetailRecord> details;
    for (int i = 1; i <= n; ++i) {
        PersonRecord p = person(i, QStringLiteral("P%1").arg(i), "Dates", i % 2 ? "M" : "F");
        p.DOB = p.DOD = p.DOBap = p.InterDate = stored[i - 1];
        p.Bap = "Yes";
        persons.append({p, {}});
        marriages.append(marriage(i, 0, 0, {i}));
        details.append(MarriageDetailRecord());
    }
    for (int k = 0; k < n; ++k) {
        const int husband = 2 * (k % (n / 2)) + 1;
        marriages.append(marriage(n + k + 1, husband, husband + 1, {}));
        details.append(detail(stored[k], {}));
        ++persons[husband - 1].rec.NumPartners;
        ++persons[husband].rec.NumPartners;
    }
    writeFamily(work.family(), persons, marriages, details);
    QByteArray file;
    exportAndImportInto(work.family(), fresh, &file);

    // Line by line, a strict reader takes every date.
    int dateLines = 0;
    for (const QString& line : text::fromCp1252(file).split(QStringLiteral("\r\n"))) {
        if (!line.startsWith(QStringLiteral("2 DATE "))) continue;
        ++dateLines;
        const QString value = line.mid(7).replace(QStringLiteral("@@"), QStringLiteral("@"));
        EXPECT_TRUE(strictged::isDateValue(value)) << line.toStdString();
    }
    EXPECT_EQ(dateLines, 5 * n);

    // The import gives back every date as the same date.
    for (int i = 1; i <= n; ++i) {
        const PersonRecord p = testfamily::personOnDisk(fresh.family(), i);
        SCOPED_TRACE(kTypedDates[i - 1].typed);
        for (const QString& date : {p.DOB.str(), p.DOD.str(), p.DOBap.str(), p.InterDate.str()}) {
            EXPECT_EQ(Trim(date), back[i - 1]);
            EXPECT_TRUE(geddates::SameDateMeaning(date, stored[i - 1]));
        }
    }
    const QStringList families = readFamily(fresh.family()).families;
    for (int k = 0; k < n; ++k) {
        const int husband = 2 * (k % (n / 2)) + 1;
        // "Not Married" as a date marks the couple not married, as a date
        // written so always has.
        const bool notMarried = stored[k] == u"Not Married";
        const QString expected = QStringLiteral("P%1/Dates|P%2/Dates||0|%3|%4|")
                                     .arg(husband)
                                     .arg(husband + 1)
                                     .arg(notMarried ? -1 : 0)
                                     .arg(notMarried ? QString() : back[k]);
        EXPECT_TRUE(families.contains(expected)) << expected.toStdString();
    }
    dateparse::clearOrder();
}

// A family exported and imported again is the same family, record for
// record: every person byte for byte, and the same marriage records with
// the same details, but for their numbers and order: the import numbers the
// file's families first and then makes the records of the persons without
// parents, in the order of the persons. A person without parents goes out
// in no family and comes back in a record of his or her own; brothers and
// sisters without parents go out as a family and come back in theirs.
TEST(GedcomRoundTrip, AFamilyComesBackRecordForRecord) {
    testenv::messages().clear();
    testfamily::WorkFolder fresh;
    testfamily::WorkFolder work;
    QDir().mkpath(AppDataPath + files::SettingsFolder);
    QList<ExportPerson> persons;
    for (const auto& [number, given, sex] :
         {std::tuple(1, "Al", "M"), std::tuple(2, "Bea", "F"), std::tuple(3, "Cy", "M"),
          std::tuple(4, "Dot", "F"), std::tuple(5, "Ed", "M"), std::tuple(6, "Fay", "F")}) {
        PersonRecord p = person(number, given, "Hill", sex);
        p.DOB = number <= 2 ? "? ??? ????" : "? ??? 1930";
        p.NumPartners = number <= 2 ? 1 : 0;
        persons.append({p, {}});
    }
    const QList<MarriageRecord> marriages{marriage(1, 0, 0, {1}), marriage(2, 0, 0, {2}),
                                          marriage(3, 1, 2, {3, 4}), marriage(4, 0, 0, {5, 6})};
    const QList<MarriageDetailRecord> details{{}, {}, detail("5 Jun 1925", "Leeds"), {}};
    writeFamily(work.family(), persons, marriages, details);
    exportAndImportInto(work.family(), fresh);

    const OpenFamily& back = fresh.family();
    ASSERT_EQ(back.config.PersonCount, persons.size());
    for (int n = 1; n <= persons.size(); ++n)
        EXPECT_EQ(testfamily::personOnDisk(back, n).encode(), persons[n - 1].rec.encode()) << n;
    // Each marriage record (without its number) with its detail record.
    auto recordsOf = [](const QList<MarriageRecord>& records, const QList<MarriageDetailRecord>& with) {
        QList<QByteArray> out;
        for (qsizetype k = 0; k < records.size(); ++k) {
            MarriageRecord m = records[k];
            m.MarNum = 0;
            out << m.encode() + with[k].encode();
        }
        std::sort(out.begin(), out.end());
        return out;
    };
    ASSERT_EQ(back.config.MarriageCount, marriages.size());
    QList<MarriageRecord> backMarriages;
    QList<MarriageDetailRecord> backDetails;
    for (int k = 1; k <= back.config.MarriageCount; ++k) {
        backMarriages << testfamily::marriageOnDisk(back, k);
        backDetails << testfamily::detailOnDisk(back, k);
        EXPECT_EQ(backMarriages.back().MarNum, k);
    }
    // The marriage date comes back in the GEDCOM grammar's words.
    const QList<MarriageDetailRecord> detailsBack{{}, {}, detail("5 JUN 1925", "Leeds"), {}};
    EXPECT_EQ(recordsOf(backMarriages, backDetails), recordsOf(marriages, detailsBack));
}
