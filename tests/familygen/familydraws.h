#pragma once
// The draws families are made from, shared by the page check's families
// (tests/pagecheck/generatedfamily.h) and the sized families of the
// benchmarks (sizedfamily.h): the same seed makes the same texts on any
// machine and standard library, since the numbers come from std::mt19937,
// whose output the standard fixes, through ranges of our own. Names are
// drawn from lists of long names, compound names of two to four parts
// joined by hyphens, names of several words and names of one word.

#include <random>

#include <QString>

namespace familygen {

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

// A family name of at most 20 letters, the field's room.
QString familyName(Draws& draw);
// Given names of at most 30 letters.
QString givenNames(Draws& draw);
// A place of 1 to `longest` characters, of whole words where they fit.
QString place(Draws& draw, int longest);
// A date of the year: "Abt 1950", "1950" or "12 Mar 1950".
QString date(Draws& draw, int year);
// One to three paragraphs of one to four sentences, joined by line ends.
QString notes(Draws& draw);
// One to three lines of one sentence each.
QString noteLines(Draws& draw);
QString occupation(Draws& draw);

}  // namespace familygen
