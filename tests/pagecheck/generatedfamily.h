#pragma once
// A family made from a seed, for the page check: the same seed makes the
// same family on any machine and standard library (the numbers come from
// std::mt19937, whose output the standard fixes, through ranges of our
// own). Its names are drawn from lists of long names, compound names of two
// to four parts joined by hyphens, names of several words and names of one
// word; its places hold 1 to 50 characters (a marriage's place 1 to 84),
// its notes one to three paragraphs; the selected person has parents and
// grandparents, one to four partners with children, and a child with a
// family of his own; every kind of event is there for some, missing for
// others.

#include <random>

#include <QList>
#include <QString>
#include <QStringList>

#include "database/openfamily.h"
#include "database/showncouple.h"

namespace pagecheck {

// A deterministic source of numbers: the same seed gives the same draws
// everywhere.
class Draws {
public:
    explicit Draws(quint32 seed);
    // A number from low to high, both included.
    int between(int low, int high);
    // True once in `in` draws.
    bool oneIn(int in);
    template <typename T, size_t N>
    const T& from(const T (&list)[N]) {
        return list[size_t(between(0, int(N) - 1))];
    }

private:
    std::mt19937 m_engine;
};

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

// Writes the family of `seed` into the family's working folder and selects
// its first person with the partner of the first partnership shown.
GeneratedFamily writeGeneratedFamily(OpenFamily& family, quint32 seed);

}  // namespace pagecheck
