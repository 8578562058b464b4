#pragma once
// Message texts that tests of several files compare with, spelled out as the
// user reads them, so that a change to the program's text fails the tests.

#include <QString>

namespace expectedtext {

inline const QString MaxMarriages =
    QStringLiteral("You gave reached the maximum number of marriages permitted.\nPlease contact the author.");

}  // namespace expectedtext
