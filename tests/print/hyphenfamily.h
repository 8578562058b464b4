#pragma once
// A family of 32 whose names are as people give them: compound family names
// joined by a hyphen, long given names of several words, and short names of
// one word, with places and notes of ordinary length. The reports are built
// from it on small papers at large sizes, where a line holds a few words and
// a page a few lines.

#include <gtest/gtest.h>

#include <QList>
#include <QString>

#include "database/names.h"
#include "database/openfamily.h"
#include "database/showncouple.h"
#include "support/family.h"

namespace hyphenfamily {

// Family names, each within the twenty letters the field holds: compound
// names that share a first half, and names of one word.
inline const QString kFamilies[] = {
    "Oyelaran-Whitcombe",
    "Oyelaran-Beaumont",
    "Papadimitriou-Lee",
    "Achterberg-Dijkstra",
    "Throckmorton-Hale",
    "Okonkwo",
    "Li",
    "Featherstonehaughbye",
};
inline const QString kMen[] = {"Adebayo Oluwaseun", "Jean-Baptiste Maximilian", "Bo",
                               "Christopher Alexander"};
inline const QString kWomen[] = {"Grace", "Mary-Anne Elizabeth", "Wilhelminagwendolyn", "Ife"};
inline const QString kPlace = "Stratford-upon-Avon, Warwickshire, United Kingdom";
inline const QString kOccupation = "Railway signalman and later a commercial pilot";
inline const QString kNotes =
    "Born in the house on Mill Lane, she trained as a nurse in Newcastle-upon-Tyne and kept a diary "
    "of the war years, now with her granddaughter.";

// Person k of 1..15 has the father 2k and the mother 2k + 1: the selected
// person 1 and three generations of ancestors. The selected person has the
// partner 16 and the children 17..24; child 17 has the partner 25 and the
// child 26; 27..32 are cousins of no recorded parents.
constexpr int Selected = 1;
constexpr int Partner = 16;
constexpr int Count = 32;

struct Family {
    ShownCouple couple;
    // Every family name and given name the family holds.
    QStringList names;
};

inline QString familyOf(int k) {
    while (k > 1 && k % 2 == 0) k /= 2;
    return kFamilies[k % 8];
}

inline Family write(OpenFamily& family) {
    using testfamily::Marriage;
    using testfamily::Person;
    QList<Person> persons;
    const auto add = [&](int k, const QString& fam, bool man, const QString& born, const QString& died) {
        persons.append({k, man ? kMen[k % 4] : kWomen[k % 4], fam, man ? "M" : "F", born, died});
    };
    for (int k = 1; k <= 15; ++k) {
        const int generation = k >= 8 ? 3 : k >= 4 ? 2 : k >= 2 ? 1 : 0;
        add(k, familyOf(k), k == 1 || k % 2 == 0, QString("%1 Aug %2").arg(1 + k).arg(1930 - 28 * generation),
            k == 1 ? QString() : QString("1 May %1").arg(1990 - 28 * generation));
    }
    add(Partner, kFamilies[2], false, "14 Feb 1932", "");
    for (int k = 17; k <= 24; ++k)
        add(k, kFamilies[0], k % 2 == 1, QString("%1 Jul %2").arg(k - 10).arg(1940 + k), "");
    add(25, kFamilies[3], false, "3 Mar 1958", "");
    add(26, kFamilies[0], true, "9 Sep 1980", "");
    for (int k = 27; k <= Count; ++k)
        add(k, kFamilies[k % 8], k % 2 == 0, QString("%1 Jun %2").arg(k - 20).arg(1900 + k), "");

    QList<Marriage> marriages;
    for (int k = 1; k <= 7; ++k)
        marriages.append({k,
                          2 * k,
                          2 * k + 1,
                          {k},
                          false,
                          false,
                          QString("%1 Apr %2").arg(k).arg(1925 - 28 * (k / 2)),
                          kPlace});
    marriages.append(
        {8, Selected, Partner, {17, 18, 19, 20, 21, 22, 23, 24}, false, false, "20 Jun 1955", kPlace});
    marriages.append({9, 17, 25, {26}, false, false, "22 Aug 1979", kPlace});
    QList<int> parentless;
    for (int k = 8; k <= 15; ++k) parentless.append(k);
    parentless.append(Partner);
    parentless.append(25);
    for (int k = 27; k <= Count; ++k) parentless.append(k);
    marriages.append({10, 0, 0, parentless});
    testfamily::write(family, persons, marriages);

    for (int k = 1; k <= Count; ++k) {
        const bool dead = k >= 2 && k <= 15;
        const qint32 notes = testfamily::notesChain(k, kNotes, family.workingFile(files::Notes));
        EXPECT_TRUE(testfamily::changePerson(family, k, [&](PersonRecord& p) {
            p.BirthPlace = kPlace;
            p.Occupation = kOccupation;
            p.FirstNote = notes;
            if (dead) {
                p.DeathPlace = kPlace;
                p.InterDate = "9 May 1991";
                p.InteredPlace = kPlace;
            }
        }));
    }

    Family f;
    f.couple = testfamily::selectWithRelatives(family, Selected);
    f.couple.partner = Partner;
    f.couple.marriage = 8;
    f.couple.partnerName = kWomen[Partner % 4] + " " + kFamilies[2];
    for (const QString& n : kFamilies) f.names.append(n);
    for (const QString& n : kMen) f.names.append(n.split(' '));
    for (const QString& n : kWomen) f.names.append(n.split(' '));
    return f;
}

}  // namespace hyphenfamily
