#pragma once
// The families the connect tests work on.

#include "database/openfamily.h"
#include "support/family.h"

namespace connectfamily {

// John SMITH (1) with his wife Mary (2) and their son Tom (3); John's parents
// Robert (4) and Ann (5) and brother Peter (6); Susan (7), Alan (8) and Kim
// (9, sex not set) belong to nobody; Tom's son Sam (10) and daughter Lily
// (13); Robert's mother Eve (11); Jane (12), Susan's daughter; John's
// sister Rose (14). They are written into the family's folder.
inline void writeSmiths(OpenFamily& family) {
    testfamily::write(family,
                      {
                          {1, "John", "SMITH", "M", "1950"},
                          {2, "Mary", "JONES", "F", "1952"},
                          {3, "Tom", "SMITH", "M", "1976"},
                          {4, "Robert", "SMITH", "M", "1920"},
                          {5, "Ann", "BROWN", "F", "1922"},
                          {6, "Peter", "SMITH", "M", "1955"},
                          {7, "Susan", "GREY", "F", "1950"},
                          {8, "Alan", "SMALL", "M", "1949"},
                          {9, "Kim", "LEE", "", "1960"},
                          {10, "Sam", "SMITH", "M", "2000"},
                          {11, "Eve", "SMITH", "F", "1890"},
                          {12, "Jane", "GREY", "F", "1975"},
                          {13, "Lily", "SMITH", "F", "2002"},
                          {14, "Rose", "SMITH", "F", "1958"},
                      },
                      {
                          {1, 0, 0, {2}},
                          {2, 4, 5, {1, 6, 14}},
                          {3, 1, 2, {3}, false, false, "12 Mar 1975"},
                          {4, 0, 11, {4}},
                          {5, 0, 0, {5}},
                          {6, 0, 0, {7}},
                          {7, 0, 0, {8}},
                          {8, 0, 0, {9}},
                          {9, 3, 0, {10, 13}},
                          {10, 0, 0, {11}},
                          {11, 0, 7, {12}},
                      });
}

}  // namespace connectfamily
