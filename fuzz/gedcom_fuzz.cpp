// Feeds arbitrary bytes to the GEDCOM reader and converter, and checks that
// whatever they make of them obeys the family's rules: every number within
// the records, every child slot in use, every note chain readable.

#include <cstdint>
#include <cstdlib>

#include "database/familyfile.h"
#include "database/names.h"
#include "gedcom/gedcharset.h"
#include "gedcom/gedconvert.h"
#include "gedcom/geddates.h"
#include "gedcom/gedlines.h"
#include "platform/core/text.h"

using namespace gedcom;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    GedcomText ged;
    ged.bytes = QByteArray(reinterpret_cast<const char*>(data), qsizetype(size));
    ged.text = gedcharset::DecodeGedcom(ged.bytes);
    ged.lines = gedlines::SplitLines(ged.text);
    (void)CheckGedcomText(ged);
    // Any text, read as a date, fits the date fields.
    if (geddates::FitDate(ged.text.left(4 * 1024), 12).text.size() > 12) std::abort();

    const ImportResult r = ConvertGedcom(ged);
    if (r.status != ConvertStatus::Ok) return 0;
    const int persons = r.personCount();
    if (persons > limits::MaxPersons || r.marriageCount() > limits::MaxMarriages) std::abort();
    if (r.details.size() > r.marriages.size()) std::abort();
    for (const PersonRecord& p : r.persons) {
        if (p.encode().size() != PersonRecord::kSize) std::abort();
        // A chain's last piece reads back with the blanks that fill it.
        if (p.FirstNote > 0 && RTrim(familyfile::readNoteChain(r.notes, p.FirstNote)).size() > kMaxNoteLength)
            std::abort();
    }
    for (const MarriageRecord& m : r.marriages) {
        if (m.NumKids < 0 || m.NumKids > limits::MaxKids) std::abort();
        for (int k = 0; k < limits::MaxKids; ++k) {
            const int kid = m.Kids[size_t(k)];
            if (k < m.NumKids ? kid < 1 || kid > persons : kid != 0) std::abort();
        }
        if (m.Husband < 0 || m.Husband > persons || m.Wife < 0 || m.Wife > persons) std::abort();
    }
    return 0;
}
