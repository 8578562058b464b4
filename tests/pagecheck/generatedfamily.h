#pragma once
// A family made from a seed, for the page check: the same seed makes the
// same family on any machine and standard library (familygen/familydraws.h
// draws its texts). Its places hold 1 to 50 characters (a marriage's place
// 1 to 84), its notes one to three paragraphs; the selected person has
// parents and grandparents, one to four partners with children, and a child
// with a family of his own; every kind of event is there for some, missing
// for others.

#include <QList>
#include <QString>
#include <QStringList>

#include "database/openfamily.h"
#include "database/showncouple.h"
#include "familygen/familydraws.h"

namespace pagecheck {

// The draws are the sized families' too (familygen/familydraws.h).
using Draws = familygen::Draws;

struct GeneratedFamily {
    quint32 seed = 0;
    ShownCouple couple;
    // The selected person's family name, which the family name list lists.
    QString familyName;
    // Every text the family's records hold (names, places, notes, dates).
    QStringList texts;
    // Each person's number, family name and given names, in number order.
    struct Named {
        int number;
        QString familyName;
        QString givenNames;
    };
    QList<Named> persons;
    // One line that tells the family: its size and its longest texts.
    QString description;
};

// The dates a family holds: half of them, drawn apart from the rest of the
// family, in another form the date fields keep (the person editor's partial
// and free forms, the GEDCOM import's qualifiers, eras and ranges: "? Jun
// 1950", "AFT MAR 1950", "3-5 MAR 1950", "ABT 44 B.C."), or every one as
// the first families of the check had them ("12 Mar 1950", "Abt 1950",
// "1950"), so that the pages once found breaking a rule stay as they were.
enum class DateForms { EveryStoredForm, AsFirstDrawn };

// Writes the family of `seed` into the family's working folder and selects
// its first person with the partner of the first partnership shown.
GeneratedFamily writeGeneratedFamily(OpenFamily& family, quint32 seed,
                                     DateForms dates = DateForms::EveryStoredForm);

}  // namespace pagecheck
