#include "platform/print/papersizes.h"

#include <QLocale>

namespace paper {

bool isKnownCode(int code) { return (code >= 1 && code <= 41) || code == UserDefined; }
QPageSize::PageSizeId pageSizeId(int) { return QPageSize::A4; }
QSizeF sizeTwips(int) { return QSizeF(11906, 16838); }
int codeOf(QPageSize::PageSizeId) { return 0; }
int defaultCode() { return QLocale().measurementSystem() == QLocale::ImperialUSSystem ? Letter : A4; }

}  // namespace paper
