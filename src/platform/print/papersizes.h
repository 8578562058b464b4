#pragma once
// Paper codes, the printer paper-size numbers the settings store, and the
// paper they stand for. One table maps each code to its name and to Qt's
// page size.

#include <QPageSize>
#include <QSizeF>
#include <QString>

namespace paper {

constexpr int Letter = 1;
constexpr int A4 = 9;
constexpr int UserDefined = 256;

// Code 1-41 or 256 (user-defined).
bool isKnownCode(int code);
// The page size of a code 1-41 with its exact size; invalid for others.
QPageSize pageSize(int code);
// Portrait size in twips (A4 11906 x 16838, Letter 12240 x 15840); an empty
// size for 256 and unknown codes.
QSizeF sizeTwips(int code);
// The code of a Qt page size (the first code with that paper), 0 when it
// has none.
int codeOf(QPageSize::PageSizeId id);
// The code of a paper of this portrait size in twips (within 30 twips), 0
// when none matches.
int codeOfSize(const QSizeF& twips);
// The name of a code as the paper lists show it, trailing blanks included
// ("A4, 210 x 297 mm   "); empty for an unknown code.
QString name(int code);
// The paper the program starts with: Letter where the locale measures in
// inches (US), else A4.
int defaultCode();

}  // namespace paper
