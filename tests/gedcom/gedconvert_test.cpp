// Converting GEDCOM records: the individual and family parsers, notes, and
// the whole conversion with its ids, families and "Unknown" partners.

#include <gtest/gtest.h>

#include <random>

#include "database/dates.h"
#include "database/familyfile.h"
#include "database/names.h"
#include "gedcom/gedconvert.h"
#include "gedtext.h"
#include "platform/core/clock.h"
#include "samplegedcom.h"

using namespace gedcom;
using gedtext::convert;
using gedtext::nameOf;

namespace {

PersonRecord parse(const QStringList& lines, QString* notes = nullptr, const NoteTexts& noteRecords = {}) {
    QString text;
    PersonRecord p = ParseIndividual(QStringList{QStringLiteral("0 @I1@ INDI")} + lines, noteRecords, text);
    if (notes) *notes = text;
    return p;
}

QString t(const QString& field) {
    return Trim(field);
}

// The persons' numbers in a marriage record's child slots.
QList<int> kidsOf(const MarriageRecord& m) {
    QList<int> kids;
    for (int c = 0; c < m.NumKids; ++c) kids.append(m.Kids[size_t(c)]);
    return kids;
}

}  // namespace

TEST(GedcomIndividual, Names) {
    struct Case {
        QStringList lines;
        QString given;
        QString family;
    } cases[] = {
        // Without slashes the whole value is the given names.
        {{"1 NAME Given"}, "Given", "?"},
        {{"1 NAME Peter Paul"}, "Peter Paul", "?"},
        {{"1 NAME LIVING"}, "LIVING", "?"},
        {{"1 NAME Given /Surname"}, "Given", "?"},
        {{"1 NAME /Surname/"}, "", "Surname"},
        {{"1 NAME Given /Surname/ Jr."}, "Given", "Surname Jr."},
        // Slashes with nothing between them: the family name is blank.
        {{"1 NAME Given //"}, "Given", ""},
        {{"1 NAME //"}, "", ""},
        {{"1 NAME Given / /"}, "Given", ""},
        {{"1 NAME"}, "", "?"},
        // The first name that holds a name is the preferred one.
        {{"1 NAME Joseph /Torture/", "1 NAME William /Smith/"}, "Joseph", "Torture"},
        {{"1 NAME Joseph /Torture/", "1 NAME Bill"}, "Joseph", "Torture"},
        {{"1 NAME Bill", "1 NAME William /Smith/"}, "Bill", "?"},
        {{"1 NAME", "1 NAME William /Smith/"}, "William", "Smith"},
        {{"1 NAME //", "1 NAME Ann /Lee/"}, "Ann", "Lee"},
        {{}, "", ""},
        // A slash of the names themselves: the name's GIVN and SURN parts
        // hold them whole where the NAME line cannot.
        {{"1 NAME Mary Maria /Smith Jones/", "2 GIVN Mary/Maria", "2 SURN Smith/Jones"},
         "Mary/Maria",
         "Smith/Jones"},
        {{"1 NAME Mary /Smith Jones/", "2 GIVN Mary", "2 SURN Smith/Jones"}, "Mary", "Smith/Jones"},
        {{"1 NAME A B /Lee/", "2 GIVN A/B"}, "A/B", "Lee"},
        // Parts without a slash say nothing the NAME line does not.
        {{"1 NAME John /Smith/ Jr.", "2 GIVN Johnny", "2 SURN Smith"}, "John", "Smith Jr."},
        // Only the parts of the name taken, one level below it.
        {{"1 NAME John /Smith/", "2 SOUR @S1@", "3 GIVN A/B"}, "John", "Smith"},
        {{"1 NAME John /Smith/", "1 NAME Jack /Smith/", "2 GIVN Ja/ck"}, "John", "Smith"},
    };
    for (const Case& c : cases) {
        const PersonRecord p = parse(c.lines);
        EXPECT_EQ(t(p.GivenNames), c.given) << c.lines.join('|').toStdString();
        EXPECT_EQ(t(p.FamName), c.family) << c.lines.join('|').toStdString();
    }
}

// GEDCOM lists the preferred event first: the first of a kind that has a
// date or a place is kept whole, so that no person gets the date of one
// event and the place of another, and an empty one before it hides nothing.
// What the later ones say beside it is counted as left out.
TEST(GedcomIndividual, TheFirstOfRepeatedEventsWithADateOrAPlaceIsKept) {
    sysclock::setFixedNow(QDateTime(QDate(2020, 6, 1), QTime(12, 0)));
    struct Case {
        QStringList lines;
        QString dob, birthPlace, dod, deathPlace, bap, bapPlace, burial, buriedAt;
        int datesLeftOut = 0, placesLeftOut = 0;
    } cases[] = {
        {{"1 BIRT", "2 DATE 17 AUG 1908", "2 PLAC York", "1 BIRT", "2 DATE 1906", "2 PLAC Hull"},
         "17 AUG 1908",
         "York",
         "",
         "",
         "",
         "",
         "",
         "",
         1,
         1},
        {{"1 BIRT", "2 DATE 17 AUG 1908", "1 BIRT", "2 DATE 1906", "2 PLAC Hull"},
         "17 AUG 1908",
         "",
         "",
         "",
         "",
         "",
         "",
         "",
         1,
         1},
        // The same date again loses nothing.
        {{"1 BIRT", "2 DATE 1906", "1 BIRT", "2 DATE 1906", "2 SOUR x"}, "1906", "", "", "", "", "", "", ""},
        // An empty first event hides no later one.
        {{"1 BIRT Y", "1 BIRT", "2 DATE 1906"}, "1906", "", "", "", "", "", "", ""},
        {{"1 BIRT", "1 BIRT", "2 DATE 1224", "1 DEAT", "1 DEAT", "2 DATE 1288"},
         "1224",
         "",
         "1288",
         "",
         "",
         "",
         "",
         ""},
        {{"1 BIRT", "2 SOUR @S1@", "1 BIRT", "2 PLAC York", "1 BIRT", "2 PLAC Hull"},
         UnknownDate,
         "York",
         "",
         "",
         "",
         "",
         "",
         "",
         0,
         1},
        {{"1 DEAT", "2 DATE 2 MAR 1950", "1 DEAT", "2 DATE 1951", "2 PLAC Leeds"},
         UnknownDate,
         "",
         "2 MAR 1950",
         "",
         "",
         "",
         "",
         "",
         1,
         1},
        {{"1 CHR", "2 DATE 3 JAN 1850", "1 CHR", "2 DATE 1851"},
         UnknownDate,
         "",
         "",
         "",
         "3 JAN 1850",
         "",
         "",
         "",
         1,
         0},
        {{"1 CHR", "1 CHR", "2 DATE 1851", "2 PLAC Cork"}, UnknownDate, "", "", "", "1851", "Cork", "", ""},
        {{"1 CHR", "1 CHR"}, UnknownDate, "", "", "", UnknownDate, "", "", ""},
        {{"1 DEAT", "2 DATE 1950", "1 BURI", "2 DATE 4 MAR 1950", "2 PLAC Leeds", "1 BURI", "2 DATE 1960",
          "2 PLAC Hull"},
         UnknownDate,
         "",
         "1950",
         "",
         "",
         "",
         "4 MAR 1950",
         "Leeds",
         1,
         1},
        {{"1 DEAT", "2 DATE 1950", "1 BURI", "1 BURI", "2 DATE 1960"},
         UnknownDate,
         "",
         "1950",
         "",
         "",
         "",
         "1960",
         ""},
        {{"1 DEAT", "2 DATE 1950", "1 BURI", "1 BURI"}, UnknownDate, "", "1950", "", "", "", UnknownDate, ""},
        // Only the event's own lines count, not those of its citations.
        {{"1 BIRT", "2 PLAC Baddiley", "2 SOUR @S8@", "3 DATA", "4 DATE 11 Mar 2001", "1 BIRT",
          "2 DATE 1850"},
         UnknownDate,
         "Baddiley",
         "",
         "",
         "",
         "",
         "",
         "",
         1,
         0},
        // A birth of level 2 belongs to something else.
        {{"1 EVEN", "2 BIRT", "3 DATE 1700", "1 BIRT", "2 DATE 1850"},
         "1850",
         "",
         UnknownDate,
         "",
         "",
         "",
         "",
         ""},
    };
    for (const Case& c : cases) {
        QString notes;
        ImportChanges cuts;
        const PersonRecord p =
            ParseIndividual(QStringList{QStringLiteral("0 @I1@ INDI")} + c.lines, {}, notes, nullptr, &cuts);
        const std::string what = c.lines.join('|').toStdString();
        EXPECT_EQ(cuts.datesLeftOut, c.datesLeftOut) << what;
        EXPECT_EQ(cuts.placesLeftOut, c.placesLeftOut) << what;
        EXPECT_EQ(t(p.DOB), c.dob) << what;
        EXPECT_EQ(t(p.BirthPlace), c.birthPlace) << what;
        EXPECT_EQ(t(p.DOD), c.dod) << what;
        EXPECT_EQ(t(p.DeathPlace), c.deathPlace) << what;
        EXPECT_EQ(t(p.DOBap), c.bap) << what;
        EXPECT_EQ(t(p.Baptisplace), c.bapPlace) << what;
        EXPECT_EQ(t(p.InterDate), c.burial) << what;
        EXPECT_EQ(t(p.InteredPlace), c.buriedAt) << what;
    }
    // The dates a later event brings are the person's as the readers see them.
    const PersonRecord p =
        parse({"1 BIRT", "1 BIRT", "2 DATE 1224", "1 DEAT", "1 DEAT", "2 DATE 12 MAR 1288"});
    EXPECT_EQ(AgeText(p.DOB.str(), p.DOD.str()), "64 (approx.)");
    EXPECT_EQ(TimeLineDateKey(p.DOD.str()), "12880312");
}

TEST(GedcomFamily, TheFirstOfRepeatedMarriagesWithADateOrAPlaceIsKept) {
    struct Case {
        QStringList lines;
        QString date, place;
        qint16 notMarried;
        int datesLeftOut = 0, placesLeftOut = 0;
    } cases[] = {
        {{"1 MARR", "2 DATE 5 JUN 1920", "2 PLAC York", "1 MARR", "2 DATE 1921", "2 PLAC Hull"},
         "5 JUN 1920",
         "York",
         0,
         1,
         1},
        {{"1 MARR", "2 PLAC York", "1 MARR", "2 DATE 1921", "2 PLAC Hull"}, UnknownDate, "York", 0, 1, 1},
        // Married at Jackson on a date unknown, not on the date of another
        // marriage event at Lawrence.
        {{"1 MARR", "2 PLAC Jackson", "1 MARR", "2 DATE 18 DEC 1869", "2 PLAC Lawrence"},
         UnknownDate,
         "Jackson",
         0,
         1,
         1},
        // An empty first marriage event hides no later one.
        {{"1 MARR Y", "1 MARR", "2 DATE 1921", "2 PLAC Hull"}, "1921", "Hull", 0},
        {{"1 MARR", "2 PLAC York", "2 SOUR @S1@", "3 DATA", "4 DATE 1 JAN 2001"}, UnknownDate, "York", 0},
        {{"1 MARR", "2 DATE 1920", "2 NOTE x", "2 PLAC Leeds"}, "1920", "Leeds", 0},
        {{"1 MARR", "2 DATE 5 JUN 1920", "1 MARR", "2 DATE Not Married"}, "5 JUN 1920", "", 0, 1},
        {{"1 MARR", "2 DATE ABT 15 JAN 1850"}, "ABT JAN 1850", "", 0},
    };
    for (const Case& c : cases) {
        ImportChanges cuts;
        const FamilyRow f = ParseFamily(QStringList{"0 @F1@ FAM"} + c.lines, &cuts);
        const std::string what = c.lines.join('|').toStdString();
        EXPECT_EQ(cuts.datesLeftOut, c.datesLeftOut) << what;
        EXPECT_EQ(cuts.placesLeftOut, c.placesLeftOut) << what;
        EXPECT_EQ(t(f.detail.MarriedDate), c.date) << what;
        EXPECT_EQ(t(f.detail.MarriedAt), c.place) << what;
        EXPECT_EQ(f.NotMarried, c.notMarried) << what;
    }
}

// Dates longer than their field, as real files write them, keep their
// meaning: the year is never cut, and the date rules read the year given.
TEST(GedcomIndividual, LongDatesAreShortenedWithoutChangingTheirMeaning) {
    sysclock::setFixedNow(QDateTime(QDate(2020, 6, 1), QTime(12, 0)));
    struct Case {
        QString date;
        QString stored;
        bool fullDate;  // the time line takes it as an exact day
    } cases[] = {
        {"12 JAN 1850", "12 JAN 1850", true},
        {"ABT 15 JAN 1850", "ABT JAN 1850", false},
        {"ABT 31 DEC 1997", "ABT DEC 1997", false},
        {"BEF 31 DEC 1997", "BEF DEC 1997", false},
        {"CAL 31 DEC 1997", "CAL DEC 1997", false},
        {"BET 1831 AND 1835", "AFT 1831", false},
        {"FROM 1 JAN 1980 TO 1 FEB 1982", "FROM 1980", false},
        {"FROM 31 DEC 1997", "FROM 1997", false},
        {"from 1900 to 1905", "FROM 1900", false},
        {"FROM Jan 1820 TO DEC 1825", "FROM 1820", false},
        {"FROM 28 Jun 1483 TO 1 Feb 1513/4", "FROM 1483", false},
        {"FROM APR 2000 TO 5 MAR 2001", "FROM 2000", false},
        {"TO 31 DEC 1997", "TO DEC 1997", false},
        {"FROM 1 Feb 1513/4", "FROM 1514", false},
        {"INT 31 DEC 1997 (12/31/97)", "INT DEC 1997", false},
        {"INT 1995 (from estimated age)", "INT 1995", false},
        {"12 FEB 1654/55", "12 FEB 1655", true},
        {"12 Feb 1553/4", "12 Feb 1554", true},
        {"12 MAR 1637/1638", "12 MAR 1638", true},
        {"Mar 1527/1528", "Mar 1528", false},
        {"(Early in May 1533)", "ABT May 1533", false},
        {"(Possibly 13 May 1502 - Jan/Mar 1503/4)", "ABT May 1502", false},
        {"(No idea of the date)", UnknownDate, false},
        {"@#DJULIAN@ 15 JAN 1700", "15 JAN 1700", true},
        {"3-5 MAR 1850", "3-5 MAR 1850", false},
        {"1\u20133 July 1035", "1-3 JUL 1035", false},
        {"15 Nov 1090 (?)", "ABT Nov 1090", false},
        {"(?) 15 Nov 1037", "ABT Nov 1037", false},
    };
    for (const Case& c : cases) {
        const PersonRecord p = parse({"1 BIRT", "2 DATE " + c.date});
        EXPECT_EQ(t(p.DOB), c.stored) << c.date.toStdString();
        EXPECT_EQ(!TimeLineDateKey(p.DOB.str()).isEmpty(), c.fullDate) << c.date.toStdString();
        // The year the file gave is the year an age is counted from.
        if (c.stored == UnknownDate) continue;
        const int year = t(p.DOB).right(4).toInt();
        const QString age = AgeText(p.DOB.str(), QString::number(year + 30));
        EXPECT_EQ(Val(Trim(age)), 30) << c.date.toStdString() << " " << age.toStdString();
    }
}

TEST(GedcomIndividual, FieldsTakeTheirValue) {
    const PersonRecord p = parse({"1 SEX F", "1 OCCU Farmer", "1 RESI", "2 ADDR 1 Main St", "1 PHON 555",
                                  "1 OCCU " + QString(50, u'x')});
    EXPECT_EQ(p.Sex.str(), "F");
    EXPECT_EQ(p.Occupation.str(), QString(50, u'x'));
    EXPECT_EQ(t(p.CurrAddress), "1 Main St");
    EXPECT_EQ(t(p.Phone), "555");
    EXPECT_EQ(parse({"1 SEX"}).Sex.str(), "X");  // read as not set
    EXPECT_EQ(t(parse({"1 SOUR @S1@"}).Source), "");
}

TEST(GedcomIndividual, Events) {
    sysclock::setFixedNow(QDateTime(QDate(2020, 6, 1), QTime(12, 0)));
    PersonRecord p = parse({"1 BIRT", "2 PLAC London", "1 DEAT", "2 DATE 1 JAN 1900"});
    EXPECT_EQ(p.DOB.str(), UnknownDate + "  ");
    EXPECT_EQ(t(p.BirthPlace), "London");
    EXPECT_EQ(p.DOD.str(), "1 JAN 1900  ");

    EXPECT_EQ(parse({"1 BIRT", "2 DATE ABT 12 JAN 1850"}).DOB.str(), "ABT JAN 1850");
    EXPECT_EQ(t(parse({"1 DEAT", "2 PLAC Leeds"}).DOD), UnknownDate);
    // "Y" says the person died, when unknown; as the export writes such a death.
    EXPECT_EQ(t(parse({"1 DEAT Y"}).DOD), UnknownDate);
    EXPECT_EQ(t(parse({"1 DEAT y"}).DOD), UnknownDate);
    EXPECT_EQ(t(parse({"1 DEAT"}).DOD), "");

    p = parse({"1 CHR"});
    EXPECT_EQ(p.Bap.str(), "Yes");
    EXPECT_EQ(t(p.DOBap), UnknownDate);
    EXPECT_EQ(t(parse({"1 BURI"}).InterDate), UnknownDate);

    // An event's own date counts, never the date of a citation below it.
    const QStringList cited{"2 DATE 1901", "2 SOUR @S1@", "3 DATA", "4 DATE 1990"};
    EXPECT_EQ(t(parse(QStringList{"1 BIRT"} + cited).DOB), "1901");
    EXPECT_EQ(t(parse(QStringList{"1 BURI"} + cited).InterDate), "1901");
    EXPECT_EQ(t(parse({"1 BIRT", "2 SOUR @S8@", "3 DATA", "4 DATE 11 Mar 2001"}).DOB), UnknownDate);
    EXPECT_EQ(t(parse({"1 DEAT", "2 NOTE x", "3 DATE 1990", "2 PLAC Leeds"}).DOD), UnknownDate);

    // More than 120 years back with only a year and no death: death date unknown.
    EXPECT_EQ(t(parse({"1 BIRT", "2 DATE 1850"}).DOD), UnknownDate);
    EXPECT_EQ(t(parse({"1 BIRT", "2 DATE 12 JAN 1850"}).DOD), "");
}

TEST(GedcomIndividual, NotesJoinTheirLines) {
    struct Case {
        QStringList lines;
        QString notes;
    } cases[] = {
        {{"1 NOTE First", "1 NOTE Second"}, "First\r\nSecond"},
        {{"1 NOTE First", "1 SEX M", "1 NOTE Second"}, "FirstSecond"},
        // CONT starts a new line; CONC goes on as written.
        {{"1 NOTE", "2 CONT Line one"}, "\r\nLine one"},
        {{"1 NOTE", "2 CONT Line one", "2 CONC two"}, "\r\nLine onetwo"},
        {{"1 NOTE A note that was split ", "2 CONC after a blank and in the mi", "2 CONC ddle of a word"},
         "A note that was split after a blank and in the middle of a word"},
        {{"1 NOTE Word", "2 CONC  with its own blank"}, "Word with its own blank"},
        // A CONC line of blanks only holds them all but the one after its
        // tag, and the blanks before it stay.
        {{"1 NOTE Ab", "2 CONC    ", "2 CONC   cd"}, "Ab     cd"},
        {{"1 NOTE Ab  ", "2 CONC   ", "2 CONC cd"}, "Ab    cd"},
        {{"1 NOTE Ab", "2 CONC  ", "2 CONC  ", "2 CONC cd"}, "Ab  cd"},
        {{"1 NOTE Ab", "2 CONC ", "2 CONC cd"}, "Abcd"},
        {{"1 NOTE One", "2 CONT Two", "1 NOTE Three"}, "One\r\nTwo\r\nThree"},
        {{"1 NOTE One", "2 CONT", "2 CONT Three"}, "One\r\n\r\nThree"},
        // A doubled "@" is one "@" of the text, on every kind of line.
        {{"1 NOTE Mail a@@b.org, not @@I5@@", "2 CONC @@", "2 CONT @@x"}, "Mail a@b.org, not @I5@@\r\n@x"},
        // Only CONT and CONC continue a note; other lines do not leak into it.
        {{"1 NOTE Born at sea", "1 OCCU CONTRACTOR", "1 _UID 1234"}, "Born at sea"},
        // A line without a level number is wrapped text of the line before it.
        {{"1 NOTE Moved to", "Leeds in 1880"}, "Moved to Leeds in 1880"},
    };
    for (const Case& c : cases) {
        QString notes;
        parse(c.lines, &notes);
        EXPECT_EQ(notes, c.notes) << c.lines.join('|').toStdString();
    }
}

TEST(GedcomIndividual, NotePointersReachTheirRecord) {
    const NoteTexts records{{"@N0002@", "Kept in a record"}, {"@N1@", "Another"}};
    QString notes;
    parse({"1 NOTE @N0002@", "1 SEX M", "1 NOTE @N1@", "1 NOTE @N404@"}, &notes, records);
    EXPECT_EQ(notes, "Kept in a recordAnother\r\n");
}

TEST(GedcomFamily, Parsing) {
    FamilyRow f =
        ParseFamily({"0 @F9@ FAM", "1 HUSB @I1@", "1 WIFE @P2@", "1 CHIL @I3@", "1 CHIL @I4@", "1 MARR",
                     "2 DATE 5 JUN 1920", "2 PLAC St Mary's", "2 HUSB", "3 AGE 42y", "2 WIFE", "3 AGE 40y"});
    EXPECT_EQ(f.husband, "@I1@");
    EXPECT_EQ(f.wife, "@P2@");
    EXPECT_EQ(f.kids, (QStringList{"@I3@", "@I4@"}));
    EXPECT_EQ(f.detail.MarriedDate.str(), "5 JUN 1920  ");
    EXPECT_EQ(t(f.detail.MarriedAt), "St Mary's");
    EXPECT_EQ(f.Divorced, 0);

    // Without a marriage event the date is not recorded; with one, married
    // on a date not known.
    EXPECT_EQ(t(ParseFamily({"0 @F1@ FAM"}).detail.MarriedDate), "");
    EXPECT_EQ(t(ParseFamily({"0 @F1@ FAM", "1 HUSB @I1@", "1 WIFE @I2@", "1 DIV Y"}).detail.MarriedDate), "");
    EXPECT_EQ(t(ParseFamily({"0 @F1@ FAM", "1 MARR"}).detail.MarriedDate), UnknownDate);
    EXPECT_EQ(t(ParseFamily({"0 @F1@ FAM", "1 MARR", "2 PLAC Leeds"}).detail.MarriedDate), UnknownDate);
    for (const char* date : {"2 DATE Not Married", "2 DATE NOT MARRIED"}) {
        f = ParseFamily({"0 @F1@ FAM", "1 MARR", date});
        EXPECT_EQ(t(f.detail.MarriedDate), "");
        EXPECT_EQ(f.NotMarried, -1);
    }
    // A note among the marriage's own lines does not end them.
    EXPECT_EQ(t(ParseFamily({"0 @F1@ FAM", "1 MARR", "2 NOTE x", "2 PLAC Leeds"}).detail.MarriedAt), "Leeds");
    EXPECT_EQ(
        t(ParseFamily({"0 @F1@ FAM", "1 MARR", "2 DATE 1920", "2 NOTE x", "2 PLAC Leeds"}).detail.MarriedAt),
        "Leeds");

    struct Div {
        const char* line;
        qint16 divorced;
    } divs[] = {{"1 DIV Y", -1}, {"1 DIV", -1}, {"1 DIV ", -1}, {"1 DIV N", 0}};
    for (const Div& d : divs)
        EXPECT_EQ(ParseFamily({"0 @F1@ FAM", d.line, "2 DATE 1910"}).Divorced, d.divorced);
}

TEST(GedcomConversion, IdsOfAnyFormKeepTheirLinks) {
    // Numbered from 0, with leading zeros, beside each other, as letters,
    // and longer than 31 bits.
    const QStringList ids{"@I0@", "@I0000@", "@I01@", "@I1@", "@P1@", "@I99999999999@"};
    QStringList records;
    for (int i = 0; i < ids.size(); ++i)
        records << "0 " + ids[i] + " INDI" << QStringLiteral("1 NAME P%1 /Test/").arg(i);
    // P0 + P1 parents of P2; P3 + P4 parents of P5.
    records << "0 @F1@ FAM"
            << "1 HUSB " + ids[0] << "1 WIFE " + ids[1] << "1 CHIL " + ids[2];
    records << "0 @F2@ FAM"
            << "1 HUSB " + ids[3] << "1 WIFE " + ids[4] << "1 CHIL " + ids[5];
    const ImportResult r = convert(records);
    ASSERT_EQ(r.status, ConvertStatus::Ok);
    ASSERT_EQ(r.personCount(), 6);
    EXPECT_EQ(r.marriages[0].Husband, 1);
    EXPECT_EQ(r.marriages[0].Wife, 2);
    EXPECT_EQ(kidsOf(r.marriages[0]), QList<int>{3});
    EXPECT_EQ(r.marriages[1].Husband, 4);
    EXPECT_EQ(r.marriages[1].Wife, 5);
    EXPECT_EQ(kidsOf(r.marriages[1]), QList<int>{6});
    EXPECT_EQ(nameOf(r, 5), "P4 Test");
    EXPECT_EQ(r.persons[0].NumPartners, 1);
}

TEST(GedcomConversion, RecordsBetweenIndividualsStayOutOfThem) {
    const ImportResult r = convert(samplegedcom::kMixedRecords);
    ASSERT_EQ(r.status, ConvertStatus::Ok);
    // Ann, Bob after the family, and the unknown husband the family needs.
    ASSERT_EQ(r.personCount(), 3);
    EXPECT_EQ(nameOf(r, 1), "Ann Smith");
    EXPECT_EQ(t(r.persons[0].CurrAddress), "");
    EXPECT_EQ(familyfile::readNoteChain(r.notes, r.persons[0].FirstNote), "Born in Leeds");
    EXPECT_EQ(nameOf(r, 2), "Bob Smith");
    EXPECT_EQ(t(r.persons[2].FamName), "Unknown Husband");
    // F1, Ann's own parents' family, the unknown husband's; the sources,
    // repository, object and submitter add none.
    ASSERT_EQ(r.marriageCount(), 3);
    EXPECT_EQ(r.details.size(), 1u);
    EXPECT_EQ(r.marriages[0].Husband, 3);
    EXPECT_EQ(r.marriages[0].Wife, 1);
    EXPECT_EQ(kidsOf(r.marriages[0]), QList<int>{2});
    EXPECT_EQ(kidsOf(r.marriages[1]), QList<int>{1});
    EXPECT_EQ(kidsOf(r.marriages[2]), QList<int>{3});
    EXPECT_EQ(r.counts.individualsRead, 2);
}

TEST(GedcomConversion, EveryPersonIsAChildOfAFamily) {
    const ImportResult r = convert({"0 @I1@ INDI", "0 @I2@ INDI", "1 NAME A /B/"});
    ASSERT_EQ(r.marriageCount(), 2);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(r.marriages[size_t(i)].MarNum, i + 1);
        EXPECT_EQ(r.marriages[size_t(i)].Husband, 0);
        EXPECT_EQ(r.marriages[size_t(i)].Wife, 0);
        EXPECT_EQ(kidsOf(r.marriages[size_t(i)]), QList<int>{i + 1});
    }
    EXPECT_TRUE(r.details.empty());
    // A record of the header line only is still a person.
    EXPECT_EQ(t(r.persons[0].DOB), UnknownDate);
    EXPECT_EQ(r.persons[0].PerNum, 1);
}

// A person named as a child by several families is the child of one: the
// family his or her own record calls the birth family, else the first of its
// FAMC families not called adopted or the like, else its first FAMC family,
// else the first family of the file. Every link left out is counted, and a
// family of one partner left with no child and nothing else is left out too,
// rather than given an "Unknown" partner.
TEST(GedcomConversion, AChildNamedBySeveralFamiliesIsTheChildOfOne) {
    // I1 John and I2 Rebecca, I4 and I5 another couple; I3 William is the
    // child, I6 his sister.
    const QStringList people{"0 @I1@ INDI", "1 NAME John /Willis/", "0 @I2@ INDI", "1 NAME Rebecca /Cooper/",
                             "0 @I4@ INDI", "0 @I5@ INDI",          "0 @I6@ INDI"};
    const QStringList couples{"0 @F1@ FAM", "1 HUSB @I1@", "1 WIFE @I2@", "1 CHIL @I3@",
                              "0 @F2@ FAM", "1 HUSB @I4@", "1 WIFE @I5@", "1 CHIL @I3@"};
    struct Case {
        const char* what;
        QStringList william;  // his record's lines after its first
        QStringList families;
        // The file's families as they are kept: "husband+wife:children" by
        // person number (William is 6), "?" for an "Unknown" partner.
        QStringList kept;
        int linksLeftOut, familiesLeftOut;
    } cases[] = {
        {"his FAMC lines name the couple first",
         {"1 FAMC @F2@", "1 FAMC @F1@"},
         {"0 @F1@ FAM", "1 HUSB @I1@", "1 CHIL @I3@", "0 @F2@ FAM", "1 HUSB @I1@", "1 WIFE @I2@",
          "1 CHIL @I3@"},
         {"1+2:6"},
         1,
         1},
        {"the file names no family first: the first of the file",
         {},
         {"0 @F1@ FAM", "1 HUSB @I1@", "1 CHIL @I3@", "0 @F2@ FAM", "1 HUSB @I1@", "1 WIFE @I2@",
          "1 CHIL @I3@"},
         {"1+?:6", "1+2:"},
         1,
         0},
        {"his birth family, whatever the FAMC order",
         {"1 FAMC @F2@", "2 PEDI adopted", "1 FAMC @F1@", "2 PEDI birth"},
         couples,
         {"1+2:6", "3+4:"},
         1,
         0},
        {"a family not called adopted before one that is",
         {"1 FAMC @F1@", "2 PEDI Adopted", "1 FAMC @F2@"},
         couples,
         {"1+2:", "3+4:6"},
         1,
         0},
        {"FAMC and PEDI lines under other lines say nothing",
         {"1 BIRT", "2 FAMC @F2@", "1 FAMC @F2@", "1 FAMC @F1@", "1 NOTE", "2 PEDI birth"},
         couples,
         {"1+2:", "3+4:6"},
         1,
         0},
        {"a FAMC line of a family that does not name him is passed over",
         {"1 FAMC @F9@", "2 PEDI birth", "1 FAMC @F2@"},
         couples,
         {"1+2:", "3+4:6"},
         1,
         0},
        {"one family names him twice",
         {},
         {"0 @F1@ FAM", "1 HUSB @I1@", "1 WIFE @I2@", "1 CHIL @I3@", "1 CHIL @I6@", "1 CHIL @I3@"},
         {"1+2:6,5"},
         0,
         0},
        {"a later family of one partner names both children again",
         {},
         {"0 @F1@ FAM", "1 HUSB @I1@", "1 WIFE @I2@", "1 CHIL @I6@", "1 CHIL @I3@", "0 @F2@ FAM",
          "1 WIFE @I2@", "1 CHIL @I3@", "1 CHIL @I6@"},
         {"1+2:5,6"},
         2,
         1},
        {"a family of one partner that says more than its children stays",
         {"1 FAMC @F2@"},
         {"0 @F1@ FAM", "1 HUSB @I1@", "1 CHIL @I3@", "1 MARR", "2 PLAC Leeds", "0 @F2@ FAM", "1 HUSB @I1@",
          "1 WIFE @I2@", "1 CHIL @I3@", "0 @F3@ FAM", "1 WIFE @I2@", "1 CHIL @I3@", "1 DIV Y"},
         {"1+?:", "1+2:6", "?+2:"},
         2,
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ImportResult r = convert(people + QStringList{"0 @I3@ INDI"} + c.william + c.families);
        ASSERT_EQ(r.status, ConvertStatus::Ok);
        const int fromFile = 6;
        auto number = [&](int n) { return n > fromFile ? QStringLiteral("?") : QString::number(n); };
        QStringList kept;
        for (size_t f = 0; f < r.details.size(); ++f) {
            const MarriageRecord& m = r.marriages[f];
            QStringList kids;
            for (int k : kidsOf(m)) kids.append(QString::number(k));
            kept.append(number(m.Husband) + u'+' + number(m.Wife) + u':' + kids.join(u','));
        }
        EXPECT_EQ(kept, c.kept);
        EXPECT_EQ(r.counts.changes.childLinksLeftOut, c.linksLeftOut);
        EXPECT_EQ(r.counts.changes.familiesLeftOut, c.familiesLeftOut);
        // Every person is a child in exactly one family.
        std::vector<int> filings(size_t(r.personCount()) + 1, 0);
        for (const MarriageRecord& m : r.marriages)
            for (int k : kidsOf(m)) ++filings[size_t(k)];
        for (int i = 1; i <= r.personCount(); ++i) EXPECT_EQ(filings[size_t(i)], 1) << i;
    }
}

// The report says what was left out, in the words of its other lines.
TEST(GedcomConversion, LinksAndFamiliesLeftOutAreReported) {
    ImportChanges one;
    one.childLinksLeftOut = 1;
    one.familiesLeftOut = 1;
    EXPECT_EQ(
        ChangeReportLines(one),
        (QStringList{"1 link of a child to a further family was left out: a person is a child in one family "
                     "only.",
                     "1 family of one partner was left out: its children are filed in another family."}));
    ImportChanges many;
    many.childLinksLeftOut = 18;
    many.familiesLeftOut = 2;
    EXPECT_EQ(ChangeReportLines(many),
              (QStringList{
                  "18 links of children to further families were left out: a person is a child in one "
                  "family only.",
                  "2 families of one partner were left out: their children are filed in other families."}));
}

TEST(GedcomConversion, UnknownPartners) {
    struct Case {
        QStringList family;
        QString name;
        QString sex;
    } cases[] = {
        {{"1 HUSB @I1@"}, "Unknown Wife", "F"},
        {{"1 HUSB @I1@", "1 DIV Y"}, "Unknown Wife (Div.)", "F"},
        {{"1 HUSB @I1@", "1 MARR", "2 DATE Not Married"}, "Unknown Partner", "F"},
        {{"1 WIFE @I1@"}, "Unknown Husband", "M"},
        {{"1 WIFE @I1@", "1 DIV"}, "Unknown Husband (Div.)", "M"},
        // A partner whose record is missing from the file.
        {{"1 WIFE @I1@", "1 HUSB @I7@"}, "Unknown Husband", "M"},
    };
    for (const Case& c : cases) {
        const ImportResult r =
            convert(QStringList{"0 @I1@ INDI", "0 @F1@ FAM"} + c.family + QStringList{"1 CHIL @I9@"});
        ASSERT_EQ(r.personCount(), 2) << c.name.toStdString();
        const PersonRecord& u = r.persons[1];
        EXPECT_EQ(u.FamName.str(), FixedWidth(c.name, 20));  // the field holds 20 characters
        EXPECT_EQ(u.Sex.str(), c.sex);
        EXPECT_EQ(u.GivenNames.str(), QString(30, u' '));
        EXPECT_EQ(t(u.DOB), UnknownDate);
        EXPECT_EQ(u.NumPartners, 1);
        EXPECT_EQ(u.PerNum, 2);
        // F1 with both partners (the missing child leaves no gap), I1's own
        // family, the unknown partner's own family.
        ASSERT_EQ(r.marriageCount(), 3);
        EXPECT_EQ(r.marriages[0].Husband + r.marriages[0].Wife, 3);
        EXPECT_EQ(r.marriages[0].NumKids, 0);
        EXPECT_EQ(kidsOf(r.marriages[2]), QList<int>{2});
    }
}

TEST(GedcomConversion, PartnersAreCountedFromTheFamilies) {
    const ImportResult r = convert({"0 @I1@ INDI", "1 FAMS @F1@", "1 FAMS @F2@", "1 FAMS @F3@", "0 @I2@ INDI",
                                    "1 FAMS @F1@", "0 @F1@ FAM", "1 HUSB @I1@", "1 WIFE @I2@", "0 @F2@ FAM",
                                    "1 HUSB @I1@", "1 WIFE @I2@", "1 DIV"});
    ASSERT_EQ(r.personCount(), 2);
    EXPECT_EQ(r.persons[0].NumPartners, 2);
    EXPECT_EQ(r.persons[1].NumPartners, 2);
    EXPECT_EQ(r.marriages[1].Divorced, -1);
}

TEST(GedcomConversion, FortyOneChildrenFitAndFortyTwoDoNot) {
    for (int n : {41, 42}) {
        QStringList records;
        for (int i = 1; i <= n; ++i) records << QStringLiteral("0 @I%1@ INDI").arg(i);
        records << "0 @F1@ FAM";
        for (int i = 1; i <= n; ++i) records << QStringLiteral("1 CHIL @I%1@").arg(i);
        const ImportResult r = convert(records);
        if (n == 41) {
            ASSERT_EQ(r.status, ConvertStatus::Ok);
            ASSERT_EQ(r.marriageCount(), 1);
            EXPECT_EQ(r.marriages[0].NumKids, 41);
            EXPECT_EQ(r.marriages[0].Kids[40], 41);
        } else {
            EXPECT_EQ(r.status, ConvertStatus::TooManyChildren);
        }
    }
}

// Tabs and other control characters, which other programs warn about, become
// blanks in names, places and dates.
TEST(GedcomConversion, ControlCharactersBecomeBlanks) {
    const ImportResult r = convert({"0 @I1@ INDI",
                                    "1 NAME Ann\tMary /Lee\t/",
                                    "1 BIRT",
                                    "2 DATE 1\tJAN 1900",
                                    "2 PLAC York\tshire",
                                    "1 DEAT",
                                    "2 DATE 1\x01JAN 1950",
                                    "2 PLAC \tLeeds",
                                    "1 CHR",
                                    "2 PLAC Hull\x1f",
                                    "1 BURI",
                                    "2 DATE ABT\t1950",
                                    "2 PLAC Cork\t",
                                    "0 @I2@ INDI",
                                    "0 @F1@ FAM",
                                    "1 HUSB @I2@",
                                    "1 CHIL @I1@",
                                    "1 MARR",
                                    "2 DATE 2\x01JAN 1920",
                                    "2 PLAC St\tMary's"});
    const PersonRecord& p = r.persons[0];
    EXPECT_EQ(t(p.GivenNames), "Ann Mary");
    EXPECT_EQ(t(p.FamName), "Lee");
    EXPECT_EQ(t(p.DOB), "1 JAN 1900");
    EXPECT_EQ(t(p.BirthPlace), "York shire");
    EXPECT_EQ(t(p.DOD), "1 JAN 1950");
    EXPECT_EQ(t(p.DeathPlace), "Leeds");
    EXPECT_EQ(t(p.Baptisplace), "Hull");
    EXPECT_EQ(t(p.InterDate), "ABT 1950");
    EXPECT_EQ(t(p.InteredPlace), "Cork");
    EXPECT_EQ(t(r.details[0].MarriedDate), "2 JAN 1920");
    EXPECT_EQ(t(r.details[0].MarriedAt), "St Mary's");
}

TEST(GedcomConversion, StopsWhenAsked) {
    int calls = 0;
    const ImportResult r = ConvertGedcom(gedtext::textOf(gedtext::file({"0 @I1@ INDI", "0 @I2@ INDI"})),
                                         [&](const QString&) { return ++calls < 4; });
    EXPECT_EQ(r.status, ConvertStatus::Stopped);
    EXPECT_EQ(calls, 4);
}

TEST(GedcomHeader, ShowsTheSourceAndTheSubmitter) {
    const QStringList lines{"0 HEAD",
                            "1 SOUR FAMPROG",
                            "2 NAME Family Program",
                            "2 VERS 5.2",
                            "1 DEST ANSTFILE",
                            "1 DATE 22 OCT 2004",
                            "1 GEDC",
                            "2 VERS 5.5",
                            "0 @S1@ SUBM",
                            "1 NAME The Submitter",
                            "1 ADDR 1 Main St",
                            "2 CONT Springfield",
                            "1 PHON 555 0100",
                            "0 @I1@ INDI"};
    std::array<QString, 8> c = DefaultHeaderCaptions();
    ShowSubmitter(lines, 13, c);
    ShowHeader(lines, 13, c);
    EXPECT_EQ(c[0], "Name: The Submitter");
    EXPECT_EQ(c[1], "Address: 1 Main St  Springfield  ");
    EXPECT_EQ(c[2], "Source: FAMPROG");
    EXPECT_EQ(c[3], "Phone: 555 0100");
    EXPECT_EQ(c[4], "Date: 22 OCT 2004");
    EXPECT_EQ(c[5], "Version: 5.2");
    EXPECT_EQ(c[6], "Destination: ANSTFILE");
    EXPECT_EQ(c[7], "GEDCOM Version: 5.5");

    // The source program's version stands under it, before its name or
    // with no name at all (as this program writes it), never under another
    // part of the header; no submitter leaves the captions; a submitter with
    // no address shows the bare label.
    for (const QStringList& source : {QStringList{"1 SOUR X", "2 VERS 1", "2 NAME X"},
                                      QStringList{"1 SOUR Torvak Family Tree", "2 VERS 1"}}) {
        c = DefaultHeaderCaptions();
        ShowHeader(QStringList{"0 HEAD"} + source + QStringList{"1 DEST PAF", "0 @I1@ INDI"},
                   int(source.size()) + 2, c);
        EXPECT_EQ(c[5], "Version: 1") << source.join('|').toStdString();
    }
    c = DefaultHeaderCaptions();
    ShowHeader({"0 HEAD", "1 SOUR X", "1 DEST Y", "2 VERS 2", "0 @I1@ INDI"}, 4, c);
    ShowSubmitter({"0 HEAD", "1 SOUR X", "0 @I1@ INDI"}, 2, c);
    EXPECT_EQ(c[5], "Version:");
    EXPECT_EQ(c[0], "Name:");
    ShowSubmitter({"0 @S1@ SUBM", "1 NAME A", "1 LANG English", "0 @S2@ SUBM", "1 NAME B"}, 5, c);
    EXPECT_EQ(c[0], "Name: A");
    EXPECT_EQ(c[1], "Address: ");
}

TEST(GedcomHeader, LevelsOfAnyLengthAreReadWithoutOverflow) {
    const QString huge = QStringLiteral("14444444444444444444444444444444444");
    const QStringList lines{"0 HEAD",      huge + " CHAR ANSI", "1 SOUR X",
                            "0 @S1@ SUBM", huge + " NAME A",    "0 @I1@ INDI"};
    std::array<QString, 8> c = DefaultHeaderCaptions();
    ShowHeader(lines, 5, c);
    ShowSubmitter(lines, 5, c);
    EXPECT_EQ(c[2], "Source: X");
    EXPECT_EQ(c[0], "Name: A");

    const ImportResult r =
        convert({"0 @I1@ INDI", "1 BIRT", "2 PLAC Leeds", huge + " PLAC x", "0 @F1@ FAM", "1 CHIL @I1@"});
    ASSERT_EQ(r.status, ConvertStatus::Ok);
    EXPECT_EQ(r.personCount(), 1);
}

TEST(GedcomConversion, EveryFieldOfAPerson) {
    const ImportResult r = convert(samplegedcom::kEveryField);
    ASSERT_EQ(r.status, ConvertStatus::Ok);
    ASSERT_EQ(r.personCount(), 2);
    const PersonRecord& p = r.persons[0];
    const QStringList fields{
        t(p.GivenNames), t(p.FamName),     p.Sex,     t(p.DOB),        t(p.BirthPlace), p.Bap,
        t(p.DOBap),      t(p.Baptisplace), t(p.DOD),  t(p.DeathPlace), t(p.InterDate),  t(p.InteredPlace),
        t(p.Occupation), t(p.CurrAddress), t(p.Phone)};
    EXPECT_EQ(fields,
              (QStringList{"John", "Smith Jr.", "M", "1 JAN 1850", "Cork", "Yes", "3 JAN 1850", "Cork",
                           "2 FEB 1920", "Leeds", "5 FEB 1920", "St Mary's", "Farmer", "1 Main St", "555"}));
    EXPECT_EQ(RTrim(familyfile::readNoteChain(r.notes, p.FirstNote)),
              "A note that was split in the middle\r\nNext line wrapped by another program");
    EXPECT_EQ(p.NumPartners, 1);
    ASSERT_EQ(r.marriageCount(), 3);
    EXPECT_EQ(r.marriages[0].Husband, 1);
    EXPECT_EQ(r.marriages[0].Wife, 2);
    EXPECT_EQ(r.marriages[0].Divorced, -1);
    EXPECT_EQ(t(r.details[0].MarriedDate), "1 JUN 1875");
    EXPECT_EQ(t(r.details[0].MarriedAt), "Cork");
}

// The largest file is built once; the file one person too large is the same
// file with one more individual record.
TEST(GedcomConversion, TheLargestFileFitsAndOneMorePersonDoesNot) {
    QStringList records = samplegedcom::generatedFamily(limits::MaxPersons);
    const ImportResult r = convert(records);
    ASSERT_EQ(r.status, ConvertStatus::Ok);
    EXPECT_EQ(r.personCount(), limits::MaxPersons);
    EXPECT_EQ(r.marriageCount(), 3699 + 203);
    records << QStringLiteral("0 @I%1@ INDI").arg(limits::MaxPersons + 1)
            << QStringLiteral("1 NAME One /More/");
    EXPECT_EQ(convert(records).status, ConvertStatus::TooManyPersons);
}

// Many events of one kind, and an event with a long run of lines of its
// own: the first event of a kind is read once and the later ones are passed
// over, so such a file converts at once.
TEST(GedcomConversion, ManyEventsOverOneLongRunOfDetails) {
    constexpr int n = 40000;
    // A run of lines, n times over (its lines made once).
    auto times = [](const QStringList& run) {
        QStringList lines;
        lines.reserve(run.size() * n);
        for (int i = 0; i < n; ++i) lines += run;
        return lines;
    };
    QStringList records{"0 @I1@ INDI",       "1 BIRT",      "2 DATE 1 JAN 1900", "2 PLAC Leeds", "1 BURI",
                        "2 DATE 1 JAN 1980", "2 PLAC Leeds"};
    records += times({"1 BURI", "1 BIRT", "2 NOTE @N1@", "3 DATE 1999"});
    records << "1 DEAT";
    records += times({"2 SOUR x", "3 DATE 2000"});
    records << "2 DATE 1 JAN 1950";
    records << "0 @F1@ FAM"
            << "1 CHIL @I1@"
            << "1 MARR"
            << "2 DATE NOT MARRIED"
            << "2 PLAC York";
    records += times({"1 MARR", "2 SOUR x", "2 DATE 1 JUN 1920"});
    records << "0 @N1@ NOTE " + QString(300, u'n');
    const ImportResult r = convert(records);
    ASSERT_EQ(r.status, ConvertStatus::Ok);
    const PersonRecord& p = r.persons[0];
    EXPECT_EQ(t(p.DOB), "1 JAN 1900");
    EXPECT_EQ(t(p.BirthPlace), "Leeds");
    EXPECT_EQ(t(p.DOD), "1 JAN 1950");
    EXPECT_EQ(t(p.InterDate), "1 JAN 1980");
    EXPECT_EQ(t(p.InteredPlace), "Leeds");
    EXPECT_EQ(RTrim(familyfile::readNoteChain(r.notes, p.FirstNote)).size(), kMaxNoteLength);
    EXPECT_EQ(t(r.details[0].MarriedDate), "");
    EXPECT_EQ(t(r.details[0].MarriedAt), "York");
    EXPECT_EQ(r.marriages[0].NotMarried, -1);
}

// One note longer than a person's notes can hold: the conversion keeps the
// start of it, as long as the limit, and says that it cut it.
TEST(GedcomConversion, ALongNoteIsCutAtTheLimitAndCounted) {
    struct Case {
        const char* what;
        QStringList records;
    } cases[] = {
        {"own note", samplegedcom::personsWithNotes(1, 44529)},
        {"note record",
         QStringList{"0 @I1@ INDI", "1 NOTE @N1@"} +
             samplegedcom::personsWithNotes(1, 44529).mid(2).replaceInStrings("1 NOTE ", "0 @N1@ NOTE ")},
    };
    for (const Case& c : cases) {
        const ImportResult r = convert(c.records);
        ASSERT_EQ(r.status, ConvertStatus::Ok) << c.what;
        const QString kept = RTrim(familyfile::readNoteChain(r.notes, r.persons[0].FirstNote));
        EXPECT_EQ(kept, samplegedcom::noteOfPerson(1, int(kMaxNoteLength))) << c.what;
        EXPECT_EQ(r.notesCut, std::vector<int>{1}) << c.what;
    }
    // A note that fits is not counted.
    EXPECT_TRUE(convert(samplegedcom::personsWithNotes(3, 1604)).notesCut.empty());
}

// Every field the conversion has to cut is counted, by kind; a value that
// just fits is not.
TEST(GedcomConversion, CutsAreCountedByKind) {
    const QString fits30(30, u'g'), fits20(20, u'f'), fits50(50, u'p');
    const ImportResult none =
        convert({"0 @I1@ INDI", "1 NAME " + fits30 + " /" + fits20 + "/", "1 OCCU " + fits50, "1 BIRT",
                 "2 DATE ABT JAN 1850", "2 PLAC " + fits50, "0 @I2@ INDI", "1 SEX M", "0 @I3@ INDI",
                 "1 SEX F", "0 @F1@ FAM", "1 HUSB @I2@", "1 WIFE @I3@", "1 CHIL @I1@", "1 MARR",
                 "2 PLAC " + QString(200, u'm')});
    EXPECT_FALSE(none.counts.changes.any());
    EXPECT_TRUE(ChangeReportLines(none.counts.changes).isEmpty());

    const ImportResult r = convert({"0 @I1@ INDI",
                                    "1 NAME " + fits30 + "x /" + fits20 + "x/",
                                    "1 OCCU " + fits50 + "x",
                                    "1 PHON " + fits50,
                                    "1 BIRT",
                                    "2 DATE ABT 15 JAN 1850",
                                    "2 PLAC " + fits50 + "x",
                                    "1 DEAT",
                                    "2 DATE 1 JAN 1900",
                                    "1 BURI",
                                    "2 PLAC " + fits50 + "x",
                                    "0 @I2@ INDI",
                                    "1 NAME " + fits30 + "y /Lee/",
                                    "0 @F1@ FAM",
                                    "1 HUSB @I2@",
                                    "1 CHIL @I1@",
                                    "1 MARR",
                                    "2 DATE BET. 1870 AND 1875",
                                    "2 PLAC " + QString(201, u'm'),
                                    "0 @I3@ INDI",
                                    "0 @F2@ FAM",
                                    "1 CHIL @I3@",
                                    "1 MARR",
                                    "2 PLAC Jackson"});
    ASSERT_EQ(r.status, ConvertStatus::Ok);
    ImportChanges expected;
    expected.givenNames = 2;
    expected.familyNames = 1;
    expected.places = 3;
    expected.dates = 2;
    expected.otherFields = 2;
    expected.marriagePlacesWithoutHusband = 1;
    expected.sexesFromFamily = 1;
    expected.unknownPartnersAdded = 1;
    EXPECT_EQ(r.counts.changes, expected);
    EXPECT_EQ(t(r.details[0].MarriedDate), "AFT 1870");
}

// What is still there, less precise, is told apart from what is not stored
// at all: a date of which nothing fits, a death date that the age rule
// drops, and the date and place of a repeated event after the one kept.
TEST(GedcomConversion, ShortenedAndLeftOutAreCountedApart) {
    sysclock::setFixedNow(QDateTime(QDate(2020, 6, 1), QTime(12, 0)));
    const ImportResult r =
        convert({"0 @I1@ INDI", "1 BIRT", "2 DATE ABT 15 JAN 1850", "1 DEAT", "2 DATE (No idea of the date)",
                 "0 @I2@ INDI", "1 BIRT", "2 DATE 1700", "1 BIRT", "2 PLAC Hull", "1 DEAT", "2 DATE 1850",
                 "0 @I3@ INDI", "1 BIRT", "2 DATE 1 JAN 1700", "1 DEAT", "2 PLAC York"});
    ASSERT_EQ(r.status, ConvertStatus::Ok);
    ImportChanges expected;
    expected.dates = 1;
    expected.datesLeftOut = 2;
    expected.placesLeftOut = 1;
    EXPECT_EQ(r.counts.changes, expected);
    EXPECT_EQ(t(r.persons[0].DOD), UnknownDate);
    EXPECT_EQ(t(r.persons[1].DOD), UnknownDate);
    // Dead without a date already: nothing is lost.
    EXPECT_EQ(t(r.persons[2].DOD), UnknownDate);
    EXPECT_EQ(
        ChangeReportLines(r.counts.changes),
        (QStringList{"1 date was shortened to a form the date fields hold.",
                     "2 dates were left out (too long for the date fields, of repeated events, or deaths "
                     "over 120 years after the birth).",
                     "1 place of a repeated event was left out."}));
}

// A date whose last word joins it to a second date that never comes is read
// up to its last word and no further, and the import goes on with its first
// date, where the family's readers read its year.
TEST(GedcomConversion, ADateEndingInAJoinerIsReadWithinItsWords) {
    sysclock::setFixedNow(QDateTime(QDate(2020, 6, 1), QTime(12, 0)));
    const struct {
        QString date, stored;
    } cases[] = {
        {"1850 to", "1850"},
        {"1850 -", "1850"},
        {"BET 1850 AND", "AFT 1850"},
        {"FROM 1850 TO", "FROM 1850"},
        {"1850 \u2013", "1850"},
        {"bet 1850 &", "AFT 1850"},
        {"BET 12 MAR 1850 AND", "AFT MAR 1850"},
        {"FROM 12 MAR 1850 TO", "FROM 1850"},
        {"ABT 12 MAR 1850 -", "ABT MAR 1850"},
    };
    for (const auto& c : cases) {
        const ImportResult r = convert({"0 @I1@ INDI", "1 BIRT", "2 DATE " + c.date});
        ASSERT_EQ(r.status, ConvertStatus::Ok) << c.date.toStdString();
        ASSERT_EQ(r.personCount(), 1) << c.date.toStdString();
        EXPECT_EQ(t(r.persons[0].DOB), c.stored) << c.date.toStdString();
    }
}

// A date that names a year keeps it, so that the person still shows the
// event and an age; a range keeps its earlier end and a qualifier that says
// the year is not exact. What had to go is counted.
TEST(GedcomConversion, DatesKeepTheirYearAndRangesTheirEarlierEnd) {
    sysclock::setFixedNow(QDateTime(QDate(2020, 6, 1), QTime(12, 0)));
    const struct {
        QString birth, death, stored, age;
        int shortened;
    } cases[] = {
        {"1 JAN 1800", "3-5 1850", "1850", "50 (approx.)", 1},
        {"1 JAN 1800", "3 - 5 1850", "1850", "50 (approx.)", 1},
        {"1 JAN 1800", "BET 3 AND 5 1850", "1850", "50 (approx.)", 1},
        {"1 JAN 1800", "INT 1 1850", "INT 1 1850", "50 (approx.)", 0},
        {"1 JAN 1800", "3 -- 5 MAR 1850", "3-5 MAR 1850", "50 (approx.)", 0},
        {"1400", "1450 and 1456", "AFT 1450", "50 (approx.)", 1},
        {"1000", "between 1014 &1020", "AFT 1014", "14 (approx.)", 1},
        {"80 BC", "18 to 26 BC", "18 to 26 BC", "54 (approx.)", 0},
        {"80 BC", "26 to 18 BC", "FROM 26 B.C.", "54 (approx.)", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.death.toStdString());
        const ImportResult r =
            convert({"0 @I1@ INDI", "1 BIRT", "2 DATE " + c.birth, "1 DEAT", "2 DATE " + c.death});
        ASSERT_EQ(r.status, ConvertStatus::Ok);
        ASSERT_EQ(r.personCount(), 1);
        const PersonRecord& p = r.persons[0];
        EXPECT_EQ(t(p.DOD), c.stored);
        EXPECT_EQ(AgeText(p.DOB, p.DOD), c.age);
        ImportChanges expected;
        expected.dates = c.shortened;
        EXPECT_EQ(r.counts.changes, expected);
    }
}

// Each date the conversion changes is counted once, by what is left of it:
// a death date shortened and then dropped by the age rule is only left out;
// a range of days kept with its month and year is not counted; a doubted
// day that gives up its day for its doubt is shortened.
TEST(GedcomConversion, EachChangedDateIsCountedOnce) {
    sysclock::setFixedNow(QDateTime(QDate(2020, 6, 1), QTime(12, 0)));
    const ImportResult r =
        convert({"0 @I1@ INDI", "1 BIRT", "2 DATE 1700", "1 DEAT", "2 DATE BET 1850 AND 1860", "0 @I2@ INDI",
                 "1 BIRT", "2 DATE 3-5 MAR 1850", "0 @I3@ INDI", "1 BIRT", "2 DATE 1\u20133 July 1035",
                 "0 @I4@ INDI", "1 BIRT", "2 DATE 15 Nov 1090 (?)"});
    ASSERT_EQ(r.status, ConvertStatus::Ok);
    EXPECT_EQ(t(r.persons[0].DOD), UnknownDate);
    EXPECT_EQ(t(r.persons[1].DOB), "3-5 MAR 1850");
    EXPECT_EQ(t(r.persons[2].DOB), "1-3 JUL 1035");
    EXPECT_EQ(t(r.persons[3].DOB), "ABT Nov 1090");
    ImportChanges expected;
    expected.dates = 1;
    expected.datesLeftOut = 1;
    EXPECT_EQ(r.counts.changes, expected);
    EXPECT_EQ(
        ChangeReportLines(r.counts.changes),
        (QStringList{"1 date was shortened to a form the date fields hold.",
                     "1 date was left out (too long for the date fields, of a repeated event, or a death "
                     "over 120 years after the birth)."}));
}

// A dual year is stored as the year counted today, which every reader of
// the family reads, and counted; a dual year of a death date the age rule
// drops is counted only as left out.
TEST(GedcomConversion, DualYearsAreStoredAsTheYearCountedTodayAndCounted) {
    sysclock::setFixedNow(QDateTime(QDate(2020, 6, 1), QTime(12, 0)));
    const ImportResult r =
        convert({"0 @I1@ INDI", "1 BIRT", "2 DATE 11 FEB 1731/32", "1 DEAT", "2 DATE 1700/01", "0 @I2@ INDI",
                 "1 BIRT", "2 DATE 1700", "1 DEAT", "2 DATE 1 JAN 1850/51", "0 @I3@ INDI", "0 @F1@ FAM",
                 "1 HUSB @I3@", "1 MARR", "2 DATE ABT 1700/1701"});
    ASSERT_EQ(r.status, ConvertStatus::Ok);
    EXPECT_EQ(t(r.persons[0].DOB), "11 FEB 1732");
    EXPECT_EQ(t(r.persons[0].DOD), "1701");
    EXPECT_EQ(t(r.persons[1].DOD), UnknownDate);
    EXPECT_EQ(t(r.details[0].MarriedDate), "ABT 1701");
    ImportChanges expected;
    expected.dualYears = 3;
    expected.datesLeftOut = 1;
    expected.sexesFromFamily = 1;
    expected.unknownPartnersAdded = 1;
    EXPECT_EQ(r.counts.changes, expected);
}

// The report's lines of the dual years, the sexes taken from the family,
// the couples of one sex, the parents replaced and the links the families
// had no room for, in the words of its other lines.
TEST(GedcomConversion, EveryKindIsReportedInTheWordsOfTheOthers) {
    ImportChanges one;
    one.dualYears = 1;
    one.parentsReplaced = 1;
    one.parentFamilyLinksLeftOut = 1;
    one.sexesFromFamily = 1;
    one.partnersOfOneSex = 1;
    EXPECT_EQ(
        ChangeReportLines(one),
        (QStringList{"1 date with a dual year (such as 1731/32) was stored with the year as it is "
                     "counted today.",
                     "1 parent of a family left out was replaced by an \"Unknown\" partner in the family "
                     "the children are filed in.",
                     "1 link of a person to a family that does not name him or her as a child was left "
                     "out: the family has 41 children.",
                     "1 partner whose sex is not given was taken for a man or a woman by his or her "
                     "place in a family (husband or wife).",
                     "1 family has two partners of one sex: the family view shows the couple from one "
                     "of them only."}));
    ImportChanges many;
    many.dualYears = 26;
    many.parentsReplaced = 2;
    many.parentFamilyLinksLeftOut = 3;
    many.sexesFromFamily = 4;
    many.partnersOfOneSex = 5;
    EXPECT_EQ(ChangeReportLines(many),
              (QStringList{"26 dates with a dual year (such as 1731/32) were stored with the year as it is "
                           "counted today.",
                           "2 parents of families left out were replaced by \"Unknown\" partners in the "
                           "families the children are filed in.",
                           "3 links of persons to families that do not name them as children were left out: "
                           "the families have 41 children.",
                           "4 partners whose sex is not given were taken for men or women by their places in "
                           "families (husband or wife).",
                           "5 families have two partners of one sex: the family view shows each couple from "
                           "one of them only."}));
}

// A FAMC line to a family that does not name the person adds him or her
// to its children; a family that holds 41 already takes no more, and the
// link is counted.
TEST(GedcomConversion, AFamcLinkToAFullFamilyIsCounted) {
    QStringList file{"0 @I99@ INDI", "1 FAMC @F1@", "0 @I98@ INDI", "1 SEX M"};
    for (int k = 1; k <= 41; ++k) file << QStringLiteral("0 @I%1@ INDI").arg(k);
    file << "0 @F1@ FAM"
         << "1 HUSB @I98@";
    for (int k = 1; k <= 41; ++k) file << QStringLiteral("1 CHIL @I%1@").arg(k);
    const ImportResult r = convert(file);
    ASSERT_EQ(r.status, ConvertStatus::Ok);
    EXPECT_EQ(r.marriages[0].NumKids, 41);
    EXPECT_EQ(r.counts.changes.parentFamilyLinksLeftOut, 1);

    file.removeLast();
    const ImportResult room = convert(file);
    ASSERT_EQ(room.status, ConvertStatus::Ok);
    ASSERT_EQ(room.marriages[0].NumKids, 41);
    EXPECT_EQ(room.marriages[0].Kids[40], 1);  // I99, the first person of the file
    EXPECT_EQ(room.counts.changes.parentFamilyLinksLeftOut, 0);
}

namespace {

// Whether a person of the converted family is his or her own ancestor
// through the families that hold the children.
bool anyoneIsHisOwnAncestor(const ImportResult& r) {
    std::vector<int> parentsOf(size_t(r.personCount()) + 1, -1);
    for (size_t f = 0; f < r.marriages.size(); ++f)
        for (int k : kidsOf(r.marriages[f])) parentsOf[size_t(k)] = int(f);
    for (int n = 1; n <= r.personCount(); ++n) {
        std::vector<int> open{n};
        std::vector<bool> seen(parentsOf.size(), false);
        while (!open.empty()) {
            const int p = open.back();
            open.pop_back();
            if (p < 1 || seen[size_t(p)] || parentsOf[size_t(p)] < 0) continue;
            seen[size_t(p)] = true;
            const MarriageRecord& m = r.marriages[size_t(parentsOf[size_t(p)])];
            for (int parent : {int(m.Husband), int(m.Wife)}) {
                if (parent == n) return true;
                open.push_back(parent);
            }
        }
    }
    return false;
}

// The family (index into marriages) that holds person n as a child.
int familyAsChild(const ImportResult& r, int n) {
    for (size_t f = 0; f < r.marriages.size(); ++f)
        if (kidsOf(r.marriages[f]).contains(n)) return int(f);
    return -1;
}

}  // namespace

// A child link that would make a person his or her own ancestor (his own
// father, grandfather and son on the family view) is left out and counted;
// the person is the child of a family of his or her own, and every other
// link stays.
TEST(GedcomConversion, AChildLinkThatClosesALoopIsLeftOutAndCounted) {
    const QString oneLine =
        "1 link of a child to parents was left out: it would have made a person his or her own ancestor.";
    const struct {
        const char* what;
        QStringList records;
        // Child links the loop check must keep: {child, a parent}.
        QList<std::pair<int, int>> kept;
    } cases[] = {
        {"a FAMC line to his own FAMS family",
         {"0 @I1@ INDI", "1 SEX M", "1 FAMS @F1@", "1 FAMC @F1@", "0 @I2@ INDI", "1 SEX F", "1 FAMS @F1@",
          "0 @F1@ FAM", "1 HUSB @I1@", "1 WIFE @I2@"},
         {}},
        {"a CHIL line naming a partner",
         {"0 @I1@ INDI", "1 SEX M", "0 @I2@ INDI", "1 SEX F", "0 @I3@ INDI", "0 @F1@ FAM", "1 HUSB @I1@",
          "1 WIFE @I2@", "1 CHIL @I3@", "1 CHIL @I2@"},
         {{3, 1}}},
        {"two generations: A a child of B, B a child of A",
         {"0 @I1@ INDI", "1 SEX M", "0 @I2@ INDI", "1 SEX M", "0 @F1@ FAM", "1 HUSB @I1@", "1 CHIL @I2@",
          "0 @F2@ FAM", "1 HUSB @I2@", "1 CHIL @I1@"},
         {{2, 1}}},
        {"three generations, through a mother",
         {"0 @I1@ INDI", "1 SEX M", "0 @I2@ INDI", "1 SEX F", "0 @I3@ INDI", "1 SEX M", "0 @F1@ FAM",
          "1 HUSB @I1@", "1 CHIL @I2@", "0 @F2@ FAM", "1 WIFE @I2@", "1 CHIL @I3@", "0 @F3@ FAM",
          "1 HUSB @I3@", "1 CHIL @I1@"},
         {{2, 1}, {3, 2}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const ImportResult r = convert(c.records);
        ASSERT_EQ(r.status, ConvertStatus::Ok);
        EXPECT_FALSE(anyoneIsHisOwnAncestor(r));
        EXPECT_TRUE(ChangeReportLines(r.counts.changes).contains(oneLine))
            << ChangeReportLines(r.counts.changes).join('\n').toStdString();
        // Every person is a child in one family, the links outside the loop in theirs.
        for (int n = 1; n <= r.personCount(); ++n) EXPECT_GE(familyAsChild(r, n), 0) << n;
        for (const auto& [child, parent] : c.kept) {
            const int f = familyAsChild(r, child);
            ASSERT_GE(f, 0) << child;
            const MarriageRecord& m = r.marriages[size_t(f)];
            EXPECT_TRUE(m.Husband == parent || m.Wife == parent) << child;
            EXPECT_EQ(m.NumKids, 1) << child;
        }
    }
    // A family tree with a grandfather, a father and a son closes no loop.
    const ImportResult tree =
        convert({"0 @I1@ INDI", "1 SEX M", "0 @I2@ INDI", "1 SEX M", "0 @I3@ INDI", "0 @F1@ FAM",
                 "1 HUSB @I1@", "1 CHIL @I2@", "0 @F2@ FAM", "1 HUSB @I2@", "1 CHIL @I3@"});
    EXPECT_EQ(tree.counts.changes.childLinksInLoops, 0);
    EXPECT_EQ(tree.marriages[size_t(familyAsChild(tree, 3))].Husband, 2);
    EXPECT_EQ(tree.marriages[size_t(familyAsChild(tree, 2))].Husband, 1);
}

// The report's words are true: a family written the other way round is
// turned round and said so, and a partner whose sex comes from the other
// place of a turned family is told apart from one who takes his own place.
TEST(GedcomConversion, FamiliesTurnedRoundAndTheSexesTheyGiveAreReportedTruly) {
    const ImportResult r = convert({"0 @I1@ INDI", "1 NAME Tom /Lee/", "0 @I2@ INDI", "1 NAME Ann /Lee/",
                                    "0 @I3@ INDI", "1 NAME Sam /Ray/", "0 @F1@ FAM", "1 HUSB @I1@",
                                    "1 WIFE @I2@", "0 @F2@ FAM", "1 HUSB @I3@", "1 WIFE @I1@"});
    ASSERT_EQ(r.status, ConvertStatus::Ok);
    // Tom stands on one side: the husband of both families.
    EXPECT_EQ(r.marriages[1].Husband, 1);
    EXPECT_EQ(r.marriages[1].Wife, 3);
    EXPECT_EQ(r.persons[2].Sex.str(), "F");
    EXPECT_EQ(
        ChangeReportLines(r.counts.changes),
        (QStringList{"2 partners whose sex is not given were taken for men or women by their places in "
                     "families (husband or wife).",
                     "1 family names its husband and wife the other way round (by the sexes given, or "
                     "by their places in families before it): they were turned round.",
                     "1 partner whose sex is not given was taken for a man or a woman by the other place "
                     "in a family that was turned round: the file names him or her as wife or husband."}));

    // By the sexes given alone.
    const ImportResult given = convert(
        {"0 @I1@ INDI", "1 SEX F", "0 @I2@ INDI", "1 SEX M", "0 @F1@ FAM", "1 HUSB @I1@", "1 WIFE @I2@"});
    EXPECT_EQ(given.marriages[0].Husband, 2);
    EXPECT_EQ(ChangeReportLines(given.counts.changes),
              (QStringList{"1 family names its husband and wife the other way round (by the sexes given, or "
                           "by their places in families before it): they were turned round."}));
}

// A second HUSB or WIFE line naming another person replaces the first, and
// the report says so; a family left with neither partner nor child, its
// children filed elsewhere, is left out and said so.
TEST(GedcomConversion, APartnerNamedTwiceAndAnEmptyFamilyAreReported) {
    const ImportResult twice =
        convert({"0 @I1@ INDI", "1 SEX M", "0 @I2@ INDI", "1 SEX M", "0 @I3@ INDI", "1 SEX F", "0 @F1@ FAM",
                 "1 HUSB @I1@", "1 HUSB @I2@", "1 WIFE @I3@", "1 WIFE @I3@"});
    EXPECT_EQ(twice.marriages[0].Husband, 2);
    EXPECT_EQ(twice.marriages[0].Wife, 3);
    EXPECT_EQ(ChangeReportLines(twice.counts.changes),
              (QStringList{"1 family names two husbands or two wives: the one named last was kept, the other "
                           "left out."}));

    const ImportResult empty = convert({"0 @I1@ INDI", "1 SEX F", "0 @I2@ INDI", "1 SEX M", "0 @F1@ FAM",
                                        "1 CHIL @I1@", "0 @F2@ FAM", "1 HUSB @I2@", "1 CHIL @I1@"});
    ASSERT_EQ(empty.status, ConvertStatus::Ok);
    for (const MarriageRecord& m : empty.marriages)
        EXPECT_TRUE(m.Husband > 0 || m.Wife > 0 || m.NumKids > 0) << m.MarNum;
    EXPECT_EQ(ChangeReportLines(empty.counts.changes),
              (QStringList{"1 link of a child to a further family was left out: a person is a child in one "
                           "family only.",
                           "1 family without partners was left out: its children are filed in other "
                           "families.",
                           "1 \"Unknown\" partner was added to a family of one partner, so that every couple "
                           "has two: the persons recorded are one more than the individuals found."}));
}

// What the file names that is not there is said: links to persons it holds
// no record of, left out, and families that name nobody it holds, left out
// like the families emptied by filing their children elsewhere; and the
// "Unknown" partners the family rules add, counted, so that the persons
// recorded add up.
TEST(GedcomConversion, MissingPersonsEmptyFamiliesAndUnknownPartnersAreReported) {
    const ImportResult r = convert({"0 @I1@ INDI", "1 SEX F", "0 @I2@ INDI", "1 SEX M", "0 @I3@ INDI",
                                    "0 @F1@ FAM", "1 WIFE @I1@", "1 CHIL @I3@", "1 CHIL @I9@", "1 CHIL @I8@",
                                    "0 @F2@ FAM", "1 MARR", "2 DATE 1900", "0 @F3@ FAM", "1 HUSB @I7@",
                                    "1 CHIL @I6@", "0 @F4@ FAM", "1 HUSB @I2@", "1 WIFE @I1@"});
    ASSERT_EQ(r.status, ConvertStatus::Ok);
    // F1 with an "Unknown" husband, F4, and the families of the parentless
    // I1, I2 and the "Unknown" husband.
    EXPECT_EQ(r.counts.individualsRead, 3);
    EXPECT_EQ(r.personCount(), 4);
    EXPECT_EQ(r.marriageCount(), 5);
    for (const MarriageRecord& m : r.marriages)
        EXPECT_TRUE(m.Husband > 0 || m.Wife > 0 || m.NumKids > 0) << m.MarNum;
    EXPECT_EQ(ChangeReportLines(r.counts.changes),
              (QStringList{"2 families that name no partner and no child the file holds were left out.",
                           "4 links of families to persons the file holds no record of (HUSB, WIFE or CHIL) "
                           "were left out.",
                           "1 \"Unknown\" partner was added to a family of one partner, so that every couple "
                           "has two: the persons recorded are one more than the individuals found."}));
}

// Names of a UTF-8 file with letters the family file cannot hold are
// stored with the nearest letters it holds, and counted; letters it holds,
// also written as a letter and its mark, are not.
TEST(GedcomConversion, NamesWithLettersOutsideTheCodePageAreCounted) {
    const QStringList lines =
        gedtext::file({"1 CHAR UTF-8", "0 @I1@ INDI", "1 NAME \u0141ucja /W\u0105sowicz/", "0 @I2@ INDI",
                       "1 NAME Anton\u00edn /Dvo\u0159\u00e1k/", "1 NAME Antonin /Dvorak/", "0 @I3@ INDI",
                       "1 NAME Jos\u00e9 /M\u00fcller/", "0 @I4@ INDI", "1 NAME Zoe\u0308 /Bronte\u0308/",
                       "0 @I5@ INDI", "1 NAME Ann /Lee/", "2 NOTE \u0141"});
    const ImportResult r =
        ConvertGedcom(gedtext::textOfBytes(lines.join(QStringLiteral("\r\n")).toUtf8() + "\r\n"));
    ASSERT_EQ(r.status, ConvertStatus::Ok);
    EXPECT_EQ(nameOf(r, 1), "Lucja Wasowicz");
    EXPECT_EQ(nameOf(r, 2), "Anton\u00edn Dvor\u00e1k");
    EXPECT_EQ(nameOf(r, 3), "Jos\u00e9 M\u00fcller");
    EXPECT_EQ(nameOf(r, 4), "Zo\u00eb Bront\u00eb");
    // Ann's name has a note of its own, which is stored with her notes.
    EXPECT_EQ(
        ChangeReportLines(r.counts.changes),
        (QStringList{"2 names had letters the family file cannot hold: they were stored as the nearest "
                     "letters it holds.",
                     "The notes of 1 person had letters the family file cannot hold: they were stored as "
                     "the nearest letters it holds."}));
}

// Every field whose letters the family file cannot hold is counted by its
// kind, once, and a letter with no nearest letter, stored as "?", is said
// apart.
TEST(GedcomConversion, EveryFieldWithLettersOutsideTheCodePageIsCounted) {
    const QStringList lines = gedtext::file({
        "1 CHAR UTF-8",
        "0 @I1@ INDI",
        "1 NAME Jan /Kowalski/",
        "1 SEX M",
        "1 BIRT",
        "2 PLAC \u0141\u00f3d\u017a",  // Łódź
        "1 OCCU \u017beglarz",         // Żeglarz
        "1 NOTE Ga\u0142uszka",
        "2 CONT and \u0141\u00f3d\u017a",
        "1 NOTE @N1@",
        "0 @I2@ INDI",
        "1 NAME Ann /Lee/",
        "1 SEX F",
        "1 DEAT",
        "2 PLAC \u05d9\u05e8\u05d5\u05e9\u05dc\u05d9\u05dd",  // Jerusalem, in Hebrew
        "1 ADDR 3 \u015arodkowa",
        "1 NOTE Met \u03a9",
        "0 @I3@ INDI",
        "1 NAME Eve /Dale/",
        "1 BURI",
        "2 PLAC Saint-\u00c9tienne",  // a letter the code page holds
        "1 NOTE @N1@",
        "0 @F1@ FAM",
        "1 HUSB @I1@",
        "1 WIFE @I2@",
        "1 MARR",
        "2 PLAC Gda\u0144sk",
        "0 @N1@ NOTE Br\u00fcnn is Brno",
        "1 CONT in \u010ce\u0161tina",
    });
    const ImportResult r =
        ConvertGedcom(gedtext::textOfBytes(lines.join(QStringLiteral("\r\n")).toUtf8() + "\r\n"));
    ASSERT_EQ(r.status, ConvertStatus::Ok);
    const PersonRecord& jan = r.persons[0];
    EXPECT_EQ(Trim(jan.BirthPlace), "L\u00f3dz");
    EXPECT_EQ(Trim(jan.Occupation), "Zeglarz");
    EXPECT_EQ(Trim(r.persons[1].DeathPlace), "???????");
    EXPECT_EQ(Trim(r.details[0].MarriedAt), "Gdansk");
    const ImportChanges& c = r.counts.changes;
    EXPECT_EQ(c.namesWithLettersChanged, 0);
    EXPECT_EQ(c.placesWithLettersChanged, 2);          // Łódź, Gdańsk
    EXPECT_EQ(c.otherFieldsWithLettersChanged, 2);     // Żeglarz, Środkowa
    EXPECT_EQ(c.notesWithLettersChanged, 2);           // Jan's (once for all of them), Eve's by its record
    EXPECT_EQ(c.fieldsWithLettersAsQuestionMarks, 2);  // the Hebrew place, Ann's note
    EXPECT_EQ(
        ChangeReportLines(c),
        (QStringList{
            "2 places had letters the family file cannot hold: they were stored as the nearest letters it "
            "holds.",
            "2 occupations, addresses or phone numbers had letters the family file cannot hold: they were "
            "stored as the nearest letters it holds.",
            "The notes of 2 persons had letters the family file cannot hold: they were stored as the "
            "nearest letters it holds.",
            "2 names, places, occupations, addresses, phone numbers or notes had letters the family file "
            "cannot hold and has no near letter for (such as Hebrew or Greek letters, or control "
            "characters): they were stored as \"?\"."}));
}

// A C1 control character (U+0080 to U+009F) is no character of the code
// page, whether a UTF-8 file names it or a Windows-1252 file holds one of
// the five bytes it leaves undefined: shown, it is nothing at all. Every
// field stores it as "?", and the report says so.
TEST(GedcomConversion, C1ControlCharactersAreStoredAsQuestionMarksAndSaid) {
    const QStringList records{
        "0 @I1@ INDI",         "1 NAME Ann /Gda\u0081nsk/", "1 OCCU Mi\u009Dller", "1 BIRT",
        "2 PLAC Lo\u0090ndon", "1 NOTE No\u008Fte",         "0 @I2@ INDI",         "1 NAME Bo /Lee/"};
    struct Case {
        const char* what;
        QByteArray bytes;
    };
    const Case cases[] = {
        {"UTF-8", (gedtext::file(QStringList{"1 CHAR UTF-8"} + records).join(QStringLiteral("\r\n")) +
                   QStringLiteral("\r\n"))
                      .toUtf8()},
        {"Windows-1252", gedtext::bytesOf(gedtext::file(QStringList{"1 CHAR ANSI"} + records))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ImportResult r = ConvertGedcom(gedtext::textOfBytes(c.bytes));
        ASSERT_EQ(r.status, ConvertStatus::Ok);
        const PersonRecord& ann = r.persons[0];
        EXPECT_EQ(Trim(ann.FamName), "Gda?nsk");
        EXPECT_EQ(Trim(ann.Occupation), "Mi?ller");
        EXPECT_EQ(Trim(ann.BirthPlace), "Lo?ndon");
        EXPECT_EQ(Trim(familyfile::readNoteChain(r.notes, ann.FirstNote)), "No?te");
        EXPECT_EQ(r.counts.changes.fieldsWithLettersAsQuestionMarks, 4);
        EXPECT_EQ(nameOf(r, 2), "Bo Lee");
    }
}

// The loop check gives the answers of the plain walk up from each partner
// through the links kept before, whatever the families: the same links
// left out, in the order of the file.
TEST(GedcomConversion, TheLoopCheckLeavesOutWhatAWalkUpFromEachPartnerWould) {
    // The plain walk: person from is n or descends from n by the links kept.
    auto reference = [](const std::vector<FamilyRow>& rows, const QHash<QString, int>& personOf,
                        std::vector<int>& parents) {
        std::vector<int> kept(parents.size(), -1);
        auto partnersOf = [&](int f) {
            return std::array<int, 2>{personOf.value(rows[size_t(f)].husband, 0),
                                      personOf.value(rows[size_t(f)].wife, 0)};
        };
        auto descendsFrom = [&](int from, int n) {
            std::vector<int> open{from};
            std::vector<bool> seen(parents.size(), false);
            while (!open.empty()) {
                const int p = open.back();
                open.pop_back();
                if (p == n) return true;
                if (seen[size_t(p)]) continue;
                seen[size_t(p)] = true;
                if (kept[size_t(p)] >= 0)
                    for (const int parent : partnersOf(kept[size_t(p)]))
                        if (parent > 0) open.push_back(parent);
            }
            return false;
        };
        int leftOut = 0;
        for (int f = 0; f < int(rows.size()); ++f) {
            for (const QString& kid : rows[size_t(f)].kids) {
                const int n = personOf.value(kid, 0);
                if (n == 0 || parents[size_t(n)] != f || kept[size_t(n)] == f) continue;
                bool loop = false;
                for (const int partner : partnersOf(f))
                    loop = loop || (partner > 0 && descendsFrom(partner, n));
                if (loop) {
                    parents[size_t(n)] = -1;
                    ++leftOut;
                } else {
                    kept[size_t(n)] = f;
                }
            }
        }
        return leftOut;
    };
    std::mt19937 random(92);
    int roundsWithLoops = 0;
    for (int round = 0; round < 3000; ++round) {
        // A few persons in many families, so that links often close loops,
        // through one family or several.
        const int persons = 2 + int(random() % 14);
        const int families = 1 + int(random() % 12);
        auto someone = [&]() { return QStringLiteral("@I%1@").arg(random() % (persons + 1)); };
        QHash<QString, int> personOf;
        for (int n = 1; n <= persons; ++n) personOf.insert(QStringLiteral("@I%1@").arg(n), n);
        std::vector<FamilyRow> rows;
        rows.resize(size_t(families));
        std::vector<int> parents(size_t(persons) + 1, -1);
        for (int f = 0; f < families; ++f) {
            FamilyRow& row = rows[size_t(f)];
            row.husband = someone();
            row.wife = someone();
            for (int k = int(random() % 4); k > 0; --k) row.kids.append(someone());
            for (const QString& kid : row.kids)
                if (const int n = personOf.value(kid, 0); n > 0 && parents[size_t(n)] < 0)
                    parents[size_t(n)] = f;
        }
        std::vector<int> expected = parents;
        const int expectedLeftOut = reference(rows, personOf, expected);
        const int leftOut = LeaveOutLoops(rows, personOf, parents);
        ASSERT_EQ(parents, expected) << "round " << round;
        ASSERT_EQ(leftOut, expectedLeftOut) << "round " << round;
        if (leftOut > 0) ++roundsWithLoops;
    }
    EXPECT_GT(roundsWithLoops, 500);
}
