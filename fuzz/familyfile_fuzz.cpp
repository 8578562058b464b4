// Feeds arbitrary bytes to the family-file reader, then does with an
// accepted file what a load does (chains its notes, encodes its records)
// and checks that a family the reader accepted survives its own save.

#include <cstdint>
#include <cstdlib>

#include "database/familyfile.h"

using namespace familyfile;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray file(reinterpret_cast<const char*>(data), qsizetype(size));
    Family family;
    ReadOptions options;
    int disks = 0;
    // One further disk, which is the same file again.
    options.nextDisk = [&]() -> std::optional<QByteArray> {
        if (disks++ > 0) return std::nullopt;
        return file;
    };
    if (decode(file, family, options) != ReadStatus::Ok) return 0;

    QByteArray notes;
    for (PersonRecord& p : family.persons) {
        p.FirstNote = appendNoteChain(notes, p.PerNum, family.notes[size_t(p.PerNum - 1)]);
        if (p.encode().size() != PersonRecord::kSize) std::abort();
        (void)readNoteChain(notes, p.FirstNote);
    }
    for (const MarriageRecord& m : family.marriages) (void)m.encode();
    for (const MarriageDetailRecord& d : family.details) (void)d.encode();

    Family again;
    if (decode(encode(family, Stamp{}), again) != ReadStatus::Ok) std::abort();
    if (again.PersonCount != family.PersonCount || again.MarriageCount != family.MarriageCount) std::abort();
    return 0;
}
