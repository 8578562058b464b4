// Feeds arbitrary bytes to the GEDCOM reader and converter, and checks that
// whatever they make of them obeys the family's rules: every number within
// the records, every child slot in use, every note chain readable, nobody
// his or her own ancestor.

#include <cstdint>
#include <cstdlib>
#include <utility>
#include <vector>

#include "database/familyfile.h"
#include "database/names.h"
#include "gedcom/gedcharset.h"
#include "gedcom/gedconvert.h"
#include "gedcom/geddates.h"
#include "gedcom/gedlines.h"
#include "platform/core/text.h"

using namespace gedcom;

namespace {

// Whether a person is his or her own ancestor through the families that
// hold the children: a walk from each person up to the parents of the
// family he or she is a child in, marking the persons on the way.
bool anyoneIsHisOwnAncestor(const ImportResult& r) {
    const int persons = r.personCount();
    std::vector<int> childIn(size_t(persons) + 1, -1);
    for (size_t f = 0; f < r.marriages.size(); ++f)
        for (int k = 0; k < r.marriages[f].NumKids; ++k)
            childIn[size_t(r.marriages[f].Kids[size_t(k)])] = int(f);
    enum : char { Unseen, OnTheWay, Done };
    std::vector<char> state(size_t(persons) + 1, Unseen);
    for (int start = 1; start <= persons; ++start) {
        if (state[size_t(start)] != Unseen) continue;
        // Each entry: a person and how many of his or her parents are walked.
        std::vector<std::pair<int, int>> path{{start, 0}};
        state[size_t(start)] = OnTheWay;
        while (!path.empty()) {
            auto& [p, walked] = path.back();
            const int f = childIn[size_t(p)];
            if (f < 0 || walked == 2) {
                state[size_t(p)] = Done;
                path.pop_back();
                continue;
            }
            const MarriageRecord& m = r.marriages[size_t(f)];
            const int parent = walked++ == 0 ? m.Husband : m.Wife;
            if (parent < 1) continue;
            if (state[size_t(parent)] == OnTheWay) return true;
            if (state[size_t(parent)] == Unseen) {
                state[size_t(parent)] = OnTheWay;
                path.push_back({parent, 0});
            }
        }
    }
    return false;
}

}  // namespace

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
    if (anyoneIsHisOwnAncestor(r)) std::abort();
    return 0;
}
