#pragma once
// Families of a chosen number of persons made from a seed, for the
// benchmarks of whole jobs and their checks: lines of descent from founders
// whose parents are not recorded, each person with none to three partners
// married in turn (a woman who marries again is a widow by then), a wife
// now and then a widow with children of her first husband, up to six
// children to a couple, every child's family name the father's. The texts
// are those of familygen/familydraws.h: names, dates, places, marriage
// places, every kind of event for some, notes of a few lines for one in
// four. The same seed and size make the same family on any machine.
//
// The family comes as the family-file codec's Family, so a benchmark can
// save it as a family file (familyfile::encode) and open it as the program
// does. Its notes stay within the room of the notes file, so that opening
// it cuts none.

#include "database/familyfile.h"

namespace familygen {

// The sizes the benchmarks run: a small family and the largest of the
// generated ones.
inline constexpr int kSmallFamily = 12;
inline constexpr int kLargestFamily = 14987;

// A family of exactly `persons` persons (1 to the program's limit); person
// 1, a founder, is its current person.
familyfile::Family sizedFamily(quint32 seed, int persons);

}  // namespace familygen
