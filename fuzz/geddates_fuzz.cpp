// Feeds arbitrary text to the GEDCOM date reader and fitter as the value of
// one DATE line, and checks what it stores: never wider than the family's
// date field, and a date of which nothing fits stored as the unknown date.

#include <cstdint>
#include <cstdlib>

#include <QString>

#include "database/dates.h"
#include "gedcom/geddates.h"

namespace {

constexpr int kDateWidth = 12;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // A DATE line is one line of a file; longer inputs only slow the search.
    if (size > 512) return 0;
    const QString value = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    const geddates::FittedDate fitted = geddates::FitDate(value, kDateWidth);
    if (fitted.text.size() > kDateWidth) std::abort();
    if (fitted.fit == geddates::Fit::LeftOut && fitted.text != UnknownDate) std::abort();
    // What is stored is read again when the family is exported and imported:
    // it must fit as it stands.
    const geddates::FittedDate again = geddates::FitDate(fitted.text, kDateWidth);
    if (again.text.size() > kDateWidth) std::abort();
    return 0;
}
