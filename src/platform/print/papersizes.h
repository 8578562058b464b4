#pragma once
// Paper codes, the printer paper-size numbers the settings store, and the
// page sizes they stand for. One table maps each code to Qt's page size.

#include <QPageSize>
#include <QSizeF>
#include <QString>

namespace paper {

constexpr int Letter = 1;
constexpr int A4 = 9;
constexpr int UserDefined = 256;

// Code 1-41 or 256 (user-defined).
bool isKnownCode(int code);
// Qt's page size of a code; QPageSize::Custom for 256 and unknown codes.
QPageSize::PageSizeId pageSizeId(int code);
// Portrait size in twips (A4 11906 x 16838, Letter 12240 x 15840); an empty
// size for 256 and unknown codes.
QSizeF sizeTwips(int code);
// The code of a Qt page size, 0 when it has none.
int codeOf(QPageSize::PageSizeId id);
// The paper the program starts with: Letter where the locale measures in
// inches (US), else A4.
int defaultCode();

}  // namespace paper
