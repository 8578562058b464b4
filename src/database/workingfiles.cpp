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

const LoadFile kLoadSet[] = {
    {files::TempConfig, files::Config},     {files::TempPerson, files::Person},
    {files::TempMarriage, files::Marriage}, {files::TempMarriageDetail, files::MarriageDetail},
    {files::TempNotes, files::Notes},
};

}  // namespace

Family fromWorkingFiles(const QString& folder, bool& ok) {
    Family f;
    ok = !folder.isEmpty();
    if (!ok) return f;
    f.PersonCount = std::clamp<int>(Config.PersonCount, 0, limits::MaxPersons);
    f.MarriageCount = std::clamp<int>(Config.MarriageCount, 0, limits::MaxMarriages);
    f.CurrentPerson = Config.CurrentPerson;
    // The reader refuses a current person outside the family; one left
    // pointing past it (an addition given up) must not make the file unreadable.
    if (f.PersonCount >= 1 && (f.CurrentPerson < 1 || f.CurrentPerson > f.PersonCount)) f.CurrentPerson = 1;
    for (int k = 3; k <= 12; ++k) f.quickKeys[size_t(k - 3)] = QuickKeyTexts[size_t(k)];

    QByteArray per, mce, notes;
    ok = ReadWholeFile(folder + files::Person, per) && ReadWholeFile(folder + files::MarriageDetail, mce) &&
         ReadWholeFile(folder + files::Notes, notes);
    if (!ok) return f;

    f.marriages.assign(MarIdx.begin() + 1, MarIdx.begin() + 1 + f.MarriageCount);
    f.details.resize(size_t(f.MarriageCount));
    for (int k = 1; k <= f.MarriageCount; ++k) {
        const qint64 at = qint64(k - 1) * MarriageDetailRecord::kSize;
        if (at + MarriageDetailRecord::kSize <= mce.size())
            f.details[size_t(k - 1)] = MarriageDetailRecord::decode(mce.constData() + at);
    }
    f.persons.resize(size_t(f.PersonCount));
    f.notes.resize(size_t(f.PersonCount));
    for (int k = 1; k <= f.PersonCount; ++k) {
        PersonRecord& p = f.persons[size_t(k - 1)];
        const qint64 at = qint64(k - 1) * PersonRecord::kSize;
        if (at + PersonRecord::kSize <= per.size()) {
            p = PersonRecord::decode(per.constData() + at);
            // A record never written (a gap of zeros) carries no number of
            // its own; the file's reader refuses numbers out of range, so
            // it goes under the number of its place.
            if (p.PerNum < 1 || p.PerNum > f.PersonCount) p.PerNum = qint16(k);
        } else {
            p.PerNum = qint16(k);
            p.FirstNote = -1;
        }
        if (p.Deleted != -1 && p.FirstNote > 0) f.notes[size_t(k - 1)] = readNoteChain(notes, p.FirstNote);
    }
    return f;
}

bool writeLoadSet(const QString& folder, Family& f) {
    if (folder.isEmpty()) return false;
    ConfigRecord cfg;
    cfg.PersonCount = qint16(f.PersonCount);
    cfg.MarriageCount = qint16(f.MarriageCount);
    cfg.CurrentPerson = qint16(f.CurrentPerson);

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
    if (notesCut)
        MsgBox(QStringLiteral("Some notes are to large for Torvak Family Tree to process."), mb::Exclamation,
               QStringLiteral("Import GEDCOM File."));

    QByteArray per, mar, mce;
    per.reserve(qsizetype(f.persons.size()) * PersonRecord::kSize);
    for (const PersonRecord& p : f.persons) per += p.encode();
    mar.reserve(qsizetype(f.marriages.size()) * MarriageRecord::kSize);
    for (const MarriageRecord& m : f.marriages) mar += m.encode();
    mce.reserve(qsizetype(f.details.size()) * MarriageDetailRecord::kSize);
    for (const MarriageDetailRecord& d : f.details) mce += d.encode();

    return WriteWholeFile(folder + files::TempConfig, cfg.zeroedExceptCounts().encode()) &&
           WriteWholeFile(folder + files::TempPerson, per) &&
           WriteWholeFile(folder + files::TempMarriage, mar) &&
           WriteWholeFile(folder + files::TempMarriageDetail, mce) &&
           WriteWholeFile(folder + files::TempNotes, notes);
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
