#include "database/workingfiles.h"

#include <algorithm>

#include <QFile>

#include "database/files.h"
#include "database/filewriter.h"
#include "database/names.h"
#include "database/vars.h"
#include "platform/core/messagebox.h"

namespace familyfile {

namespace {

struct LoadFile {
    const QString& temp;
    const QString& working;
};

constexpr int kPerNumAt = personat::kPerNum;
constexpr int kDeletedAt = personat::kDeleted;
constexpr int kFirstNoteAt = personat::kFirstNote;

const LoadFile kLoadSet[] = {
    {files::TempConfig, files::Config},     {files::TempPerson, files::Person},
    {files::TempMarriage, files::Marriage}, {files::TempMarriageDetail, files::MarriageDetail},
    {files::TempNotes, files::Notes},
};

}  // namespace

StoredFamily storedFromWorkingFiles(const QString& folder, bool& ok) {
    StoredFamily f;
    ok = !folder.isEmpty();
    if (!ok) return f;
    f.PersonCount = std::clamp<int>(Config.PersonCount, 0, limits::MaxPersons);
    f.MarriageCount = std::clamp<int>(Config.MarriageCount, 0, limits::MaxMarriages);
    f.CurrentPerson = Config.CurrentPerson;
    // The reader refuses a current person outside the family; one left
    // pointing past it (an addition given up) must not make the file unreadable.
    if (f.PersonCount >= 1 && (f.CurrentPerson < 1 || f.CurrentPerson > f.PersonCount)) f.CurrentPerson = 1;
    for (int k = 3; k <= 12; ++k) f.quickKeys[size_t(k - 3)] = QuickKeyTexts[size_t(k)];

    QByteArray notes;
    ok = ReadWholeFile(folder + files::Person, f.persons) &&
         ReadWholeFile(folder + files::MarriageDetail, f.details) &&
         ReadWholeFile(folder + files::Notes, notes);
    if (!ok) return f;

    f.marriages.resize(qsizetype(f.MarriageCount) * MarriageRecord::kSize);
    for (int k = 1; k <= f.MarriageCount; ++k)
        MarIdx[size_t(k)].encodeTo(f.marriages.data() + qsizetype(k - 1) * MarriageRecord::kSize);

    // Whole records only; a marriage the file lacks has blank details.
    const qsizetype details =
        std::min<qsizetype>(f.details.size() / MarriageDetailRecord::kSize, f.MarriageCount);
    f.details.resize(qsizetype(f.MarriageCount) * MarriageDetailRecord::kSize);
    if (details < f.MarriageCount) {
        char blank[MarriageDetailRecord::kSize];
        MarriageDetailRecord().encodeTo(blank);
        for (int k = int(details) + 1; k <= f.MarriageCount; ++k)
            std::copy_n(blank, sizeof blank,
                        f.details.data() + qsizetype(k - 1) * MarriageDetailRecord::kSize);
    }

    const int persons = int(std::min<qsizetype>(f.persons.size() / PersonRecord::kSize, f.PersonCount));
    f.persons.resize(qsizetype(f.PersonCount) * PersonRecord::kSize);
    if (persons < f.PersonCount) {
        PersonRecord cleared;
        cleared.FirstNote = -1;
        for (int k = persons + 1; k <= f.PersonCount; ++k) {
            cleared.PerNum = qint16(k);
            cleared.encodeTo(f.person(k));
        }
    }
    f.notes.resize(size_t(f.PersonCount));
    for (int k = 1; k <= persons; ++k) {
        char* p = f.person(k);
        // A record never written (a gap of zeros) carries no number of its
        // own; the file's reader refuses numbers out of range, so it goes
        // under the number of its place.
        const qint16 number = bytes::get16(p, kPerNumAt);
        if (number < 1 || number > f.PersonCount) bytes::put16(p, kPerNumAt, qint16(k));
        const qint32 first = bytes::get32(p, kFirstNoteAt);
        if (bytes::get16(p, kDeletedAt) != -1 && first > 0)
            f.notes[size_t(k - 1)] = readNoteChainBytes(notes, first);
    }
    return f;
}

Family fromWorkingFiles(const QString& folder, bool& ok) {
    return fromStored(storedFromWorkingFiles(folder, ok));
}

namespace {

// The load set's configuration: the counts and the current person only.
template <typename AnyFamily>
ConfigRecord loadSetConfig(const AnyFamily& f) {
    ConfigRecord cfg;
    cfg.PersonCount = qint16(f.PersonCount);
    cfg.MarriageCount = qint16(f.MarriageCount);
    cfg.CurrentPerson = qint16(f.CurrentPerson);
    return cfg.zeroedExceptCounts();
}

void tellNotesCut() {
    MsgBox(QStringLiteral("Some notes are to large for Torvak Family Tree to process."), mb::Exclamation,
           QStringLiteral("Open a Family File"));
}

// The five files of the load set, each in one write.
bool writeLoadFiles(const QString& folder, const ConfigRecord& cfg, const QByteArray& persons,
                    const QByteArray& marriages, const QByteArray& details, const QByteArray& notes) {
    return WriteWholeFile(folder + files::TempConfig, cfg.encode()) &&
           WriteWholeFile(folder + files::TempPerson, persons) &&
           WriteWholeFile(folder + files::TempMarriage, marriages) &&
           WriteWholeFile(folder + files::TempMarriageDetail, details) &&
           WriteWholeFile(folder + files::TempNotes, notes);
}

}  // namespace

bool writeLoadSet(const QString& folder, StoredFamily& f) {
    if (folder.isEmpty()) return false;

    QByteArray notes;
    qsizetype noteBytes = 0;
    for (const QByteArray& n : f.notes) noteBytes += n.size();
    notes.reserve(noteBytes / NoteRecord::kTextWidth * NoteRecord::kSize +
                  qsizetype(f.notes.size()) * 2 * NoteRecord::kSize);
    bool notesCut = false;
    for (int k = 1; k <= f.personRecords(); ++k) {
        char* p = f.person(k);
        // A family built elsewhere (an import) may number a person outside its notes.
        const qint16 number = bytes::get16(p, kPerNumAt);
        const bool hasNotes = number >= 1 && size_t(number) <= f.notes.size();
        bool cut = false;
        bytes::put32(
            p, kFirstNoteAt,
            appendNoteChain(notes, number,
                            hasNotes ? QByteArrayView(f.notes[size_t(number - 1)]) : QByteArrayView(), &cut));
        notesCut = notesCut || cut;
    }
    if (notesCut) tellNotesCut();
    return writeLoadFiles(folder, loadSetConfig(f), f.persons, f.marriages, f.details, notes);
}

bool writeLoadSet(const QString& folder, Family& f) {
    if (folder.isEmpty()) return false;

    QByteArray notes;
    bool notesCut = false;
    for (PersonRecord& p : f.persons) {
        // A family built elsewhere (an import) may number a person outside its notes.
        const bool hasNotes = p.PerNum >= 1 && size_t(p.PerNum) <= f.notes.size();
        bool cut = false;
        p.FirstNote =
            appendNoteChain(notes, p.PerNum, hasNotes ? f.notes[size_t(p.PerNum - 1)] : QString(), &cut);
        notesCut = notesCut || cut;
    }
    if (notesCut) tellNotesCut();

    QByteArray per, mar, mce;
    per.reserve(qsizetype(f.persons.size()) * PersonRecord::kSize);
    for (const PersonRecord& p : f.persons) per += p.encode();
    mar.reserve(qsizetype(f.marriages.size()) * MarriageRecord::kSize);
    for (const MarriageRecord& m : f.marriages) mar += m.encode();
    mce.reserve(qsizetype(f.details.size()) * MarriageDetailRecord::kSize);
    for (const MarriageDetailRecord& d : f.details) mce += d.encode();

    return writeLoadFiles(folder, loadSetConfig(f), per, mar, mce, notes);
}

bool replaceWorkingFiles(const QString& folder) {
    if (folder.isEmpty()) return false;
    for (const LoadFile& f : kLoadSet) {
        if (!filewriter::rename(folder + f.temp, folder + f.working)) return false;
    }
    return true;
}

void removeLoadSet(const QString& folder) {
    if (folder.isEmpty()) return;
    for (const LoadFile& f : kLoadSet) QFile::remove(folder + f.temp);
}

}  // namespace familyfile
