#pragma once
// The family the picker and finder tests search: John SMITH (1) with his wife,
// their son, his parents and brother, a son of his own without a mother, and
// people who belong to nobody yet, of every sex, with birth dates of every
// kind, one of them deleted.

#include "database/openfamily.h"
#include "support/family.h"

namespace findingfamily {

inline void write(OpenFamily& family) {
    testfamily::write(family,
                      {
                          {1, "John", "SMITH", "M", "1 Jan 1950", ""},
                          {2, "Mary", "JONES", "F", "4 Apr 1952", ""},
                          {3, "Tom", "SMITH", "M", "1976", ""},
                          {4, "Robert", "SMITH", "M", "1920", "3 May 1990"},
                          {5, "Ann", "BROWN", "F", "1922", ""},
                          {6, "Peter", "SMITH", "M", "1955", ""},
                          {7, "Susan", "SMYTHE", "F", "? ??? ????", ""},
                          {8, "Alan", "SMALL", "M", "", ""},
                          {9, "Beth", "SMALL", "F", "Jan", ""},
                          {10, "Zed", "SMART", "F", "1930", "", true},
                          {11, "Kim", "SMITH", "", "Dec", ""},
                          {12, "Lucy", "Smith", "F", "1850", ""},
                          {13, "Ned", "SMITH", "M", "12 Mar 1980", ""},
                      },
                      {
                          {1, 0, 0, {2}},
                          {2, 4, 5, {1, 6}},
                          {3, 1, 2, {3}, false, false, "12 Mar 1975"},
                          {4, 0, 0, {4}},
                          {5, 0, 0, {5}},
                          {6, 0, 0, {7}},
                          {7, 0, 0, {8, 9}},
                          {8, 0, 0, {11}},
                          {9, 0, 0, {12}},
                          {10, 0, 0, {10}},
                          {11, 1, 0, {13}},
                      });
}

}  // namespace findingfamily
