#pragma once
// Small GEDCOM files, shared by the import's tests and the fuzzer's seed
// writer (header only, so the fuzz build needs no test framework).

#include <QList>
#include <QStringList>

namespace samplegedcom {

// clang-format off: one GEDCOM record to a line.

// F1: children 1 and 2; F2: 1 and 2 with their child 3; a note on Ann.
inline const QStringList kThreePersons{
    "0 @I1@ INDI",      "1 NAME Ann /New/", "1 SEX F",           "1 NOTE Ann's note", "0 @I2@ INDI",
    "1 NAME Bob /New/", "1 SEX M",          "0 @I3@ INDI",       "1 NAME Cy /New/",   "0 @F1@ FAM",
    "1 CHIL @I1@",      "1 CHIL @I2@",      "0 @F2@ FAM",        "1 HUSB @I1@",       "1 WIFE @I2@",
    "1 CHIL @I3@",      "1 MARR",           "2 DATE 5 JUN 1990",
};

// Records of every kind between individuals, a note record reached by a
// pointer, a family with one partner, and individuals after the families.
inline const QStringList kMixedRecords{
    "0 @I1@ INDI",         "1 NAME Ann /Smith/",    "1 NOTE @N1@",
    "1 FAMS @F1@",         "0 @S1@ SOUR",           "1 TITL Parish register",
    "1 NAME Not a person", "0 @N1@ NOTE Born in",   "1 CONC  Leeds",
    "0 @R1@ REPO",         "1 NAME Library",        "1 ADDR 1 Library Road",
    "0 @F1@ FAM",          "1 WIFE @I1@",           "1 CHIL @I2@",
    "0 @S2@ SOUR",         "1 NAME Another source", "0 @I2@ INDI",
    "1 NAME Bob /Smith/",  "1 FAMC @F1@",           "0 @O1@ OBJE",
    "1 FILE x.jpg",        "0 @U1@ SUBM",           "1 NAME The submitter",
};

// Every field the individual parser reads, notes joined every way, and a
// divorce.
inline const QStringList kEveryField{
    "0 @P1@ INDI",
    "1 NAME John /Smith/ Jr.",
    "1 SEX M",
    "1 BIRT",
    "2 DATE 1 JAN 1850",
    "2 PLAC Cork",
    "1 CHR",
    "2 DATE 3 JAN 1850",
    "2 PLAC Cork",
    "1 DEAT",
    "2 DATE 2 FEB 1920",
    "2 PLAC Leeds",
    "1 BURI",
    "2 DATE 5 FEB 1920",
    "2 PLAC St Mary's",
    "1 OCCU Farmer",
    "1 RESI",
    "2 ADDR 1 Main St",
    "1 PHON 555",
    "1 NOTE A note that was split ",
    "2 CONC in the mi",
    "2 CONC ddle",
    "2 CONT Next line",
    "wrapped by another program",
    "1 _UID 1234",
    "1 FAMS @F1@",
    "0 @P2@ INDI",
    "1 NAME Mary /Jones/",
    "1 SEX F",
    "1 FAMS @F1@",
    "0 @F1@ FAM",
    "1 HUSB @P1@",
    "1 WIFE @P2@",
    "1 MARR",
    "2 DATE 1 JUN 1875",
    "2 PLAC Cork",
    "1 DIV",
};

// clang-format on

// The whole file of the records: header, records, trailer.
inline QStringList wholeFile(const QStringList& records) {
    return QStringList{"0 HEAD", "1 SOUR TEST", "1 CHAR ANSI", "1 GEDC", "2 VERS 5.5"} + records +
           QStringList{"0 TRLR"};
}

inline const QList<QStringList> kAll{kThreePersons, kMixedRecords, kEveryField};

// A large family of the given number of persons: families of two partners
// and four children, the partners being children of earlier families, and
// every person with dates, places and, now and then, a note. 14,999
// persons give some 3,900 marriages.
inline QStringList generatedFamily(int persons) {
    constexpr int kKids = 4;
    const int families = (persons - 200) / kKids;
    const int roots = persons - families * kKids;
    auto id = [](const char* kind, int n) {
        return QStringLiteral("@%1%2@").arg(QLatin1String(kind)).arg(n);
    };
    QStringList lines;
    lines.reserve(persons * 12 + families * 8);
    for (int p = 1; p <= persons; ++p) {
        const QString n = QString::number(p);
        lines << "0 " + id("I", p) + " INDI"
              << "1 NAME Given " + n + " /Family" + QString::number(p % 97) + "/"
              << QStringLiteral("1 SEX ") + (p % 2 ? "M" : "F") << "1 BIRT"
              << "2 DATE 12 MAR 1901"
              << "2 PLAC Birth place " + n << "1 DEAT"
              << "2 DATE 1 APR 1970"
              << "2 PLAC Death place " + n << "1 OCCU Occupation " + n;
        if (p % 5 == 0) lines << "1 NOTE A note about person " + n << "2 CONT on two lines";
        if (p > roots) lines << "1 FAMC " + id("F", (p - roots - 1) / kKids + 1);
    }
    for (int f = 1; f <= families; ++f) {
        lines << "0 " + id("F", f) + " FAM"
              << "1 HUSB " + id("I", 2 * f - 1) << "1 WIFE " + id("I", 2 * f);
        for (int k = 1; k <= kKids; ++k) lines << "1 CHIL " + id("I", roots + (f - 1) * kKids + k);
        lines << "1 MARR"
              << "2 DATE 1 JUN 1925";
    }
    return lines;
}

// The note text of person p in personsWithNotes: letters and digits only,
// so that it reads back exactly whatever lines it is split over.
inline QString noteOfPerson(int p, int length) {
    QString text = QStringLiteral("Person%1note").arg(p);
    // The alphabet from the letter p gives, round after round.
    QString round;
    for (int i = 0; i < 26; ++i) round += QChar(u'a' + (p + i) % 26);
    text.reserve(length + round.size());
    while (text.size() < length) text += round;
    return text.left(length);
}

// n persons, each with a note of the given length written as one NOTE line
// and CONC lines of at most 200 characters.
inline QStringList personsWithNotes(int n, int length) {
    QStringList lines;
    for (int p = 1; p <= n; ++p) {
        lines << QStringLiteral("0 @I%1@ INDI").arg(p) << QStringLiteral("1 NAME Noted /Person%1/").arg(p);
        const QString note = noteOfPerson(p, length);
        for (int at = 0; at < note.size(); at += 200)
            lines << (at == 0 ? QStringLiteral("1 NOTE ") : QStringLiteral("2 CONC ")) + note.mid(at, 200);
    }
    return lines;
}

}  // namespace samplegedcom
