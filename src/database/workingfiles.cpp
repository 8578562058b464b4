#include "database/workingfiles.h"

#include <algorithm>

#include <QFile>

#include "database/files.h"
#include "database/names.h"
#include "database/recordfile.h"
#include "database/roadguard.h"
#include "database/vars.h"
#include "database/workingset.h"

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

StoredFamily storedFromWorkingFiles(const OpenFamily& family, const QString& folder, bool& ok, QString* why,
                                    std::optional<FileFailure>* unread) {
    StoredFamily f;
    ok = !folder.isEmpty();
    if (!ok) return f;
    auto refuse = [&](const QString& reason) {
        ok = false;
        if (why) *why = reason;
        return f;
    };
    // A put-back that failed left files that may be neither old nor new;
    // the copies a failed road kept are the family as it was, and it is
    // read from them.
    const bool fromKept = folder == family.folder && !family.roadState.pendingPutBack.empty();
    if (!family.workingFilesDamage.isEmpty() && !fromKept) return refuse(family.workingFilesDamage);
    f.PersonCount = std::clamp<int>(family.config.PersonCount, 0, limits::MaxPersons);
    f.MarriageCount = std::clamp<int>(family.config.MarriageCount, 0, limits::MaxMarriages);
    f.CurrentPerson = family.config.CurrentPerson;
    // The reader refuses a current person outside the family; one left
    // pointing past it (an addition given up) must not make the file unreadable.
    if (f.PersonCount >= 1 && (f.CurrentPerson < 1 || f.CurrentPerson > f.PersonCount)) f.CurrentPerson = 1;
    for (int k = 3; k <= 12; ++k) f.quickKeys[size_t(k - 3)] = QuickKeyTexts[size_t(k)];

    QByteArray notes;
    const struct {
        const QString* name;
        int recordSize;
        QByteArray* into;
    } wholeFiles[] = {{&files::Person, PersonRecord::kSize, &f.persons},
                      {&files::MarriageDetail, MarriageDetailRecord::kSize, &f.details},
                      {&files::Notes, NoteRecord::kSize, &notes}};
    for (const auto& [name, recordSize, into] : wholeFiles) {
        const QString path = folder + *name;
        if (FileResult read =
                recordfile::readWhole(fromKept ? family.pathToRead(path) : path, recordSize, *into);
            !read) {
            if (unread) *unread = read.failure();
            return refuse(WorkingFilesUnreadableMessage(path, FailureCause(read.failure())));
        }
    }
    // Every person the count promises must be on file: a file cut short
    // (a disk that failed) would otherwise be saved as blank persons.
    if (f.persons.size() / PersonRecord::kSize < f.PersonCount)
        return refuse(WorkingFilesUnreadableMessage(folder + files::Person,
                                                    QStringLiteral("it holds %1 of the %2 person records")
                                                        .arg(f.persons.size() / PersonRecord::kSize)
                                                        .arg(f.PersonCount)));

    f.marriages.resize(qsizetype(f.MarriageCount) * MarriageRecord::kSize);
    for (int k = 1; k <= f.MarriageCount; ++k)
        family.marriages[k].encodeTo(f.marriages.data() + qsizetype(k - 1) * MarriageRecord::kSize);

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

    const int persons = f.PersonCount;
    f.persons.resize(qsizetype(f.PersonCount) * PersonRecord::kSize);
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

Family fromWorkingFiles(const OpenFamily& family, const QString& folder, bool& ok, QString* why) {
    return fromStored(storedFromWorkingFiles(family, folder, ok, why));
}

QString WorkingFilesUnreadableMessage(const QString& path, const QString& reason) {
    return QStringLiteral("The family records in \"") + FileNameOf(path) +
           QStringLiteral("\" in the folder \"") + PathOf(path) + QStringLiteral("\" are not whole (") +
           reason +
           QStringLiteral("). No family file is written from them; the family file on disk stays as it was.");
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

// The five files of the load set, each in one write.
FileResult writeLoadFiles(const QString& folder, const ConfigRecord& cfg, const QByteArray& persons,
                          const QByteArray& marriages, const QByteArray& details, const QByteArray& notes) {
    const std::pair<const QString*, QByteArray> set[] = {
        {&files::TempConfig, cfg.encode()}, {&files::TempPerson, persons},
        {&files::TempMarriage, marriages},  {&files::TempMarriageDetail, details},
        {&files::TempNotes, notes},
    };
    for (const auto& [name, data] : set)
        if (FileResult written = WriteWholeFile(folder + *name, data); !written) return written;
    return {};
}

FileResult noFolder() {
    return FileResult::failed(writestep::Write, QString(), QStringLiteral("no working folder"));
}

}  // namespace

QString NotesCutText() {
    return QStringLiteral("Some notes are to large for Torvak Family Tree to process.");
}

QString NotesCutTitle() {
    return QStringLiteral("Open a Family File");
}

FileResult writeLoadSet(const QString& folder, StoredFamily& f, bool* notesWereCut) {
    if (folder.isEmpty()) return noFolder();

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
    if (notesWereCut) *notesWereCut = notesCut;
    return writeLoadFiles(folder, loadSetConfig(f), f.persons, f.marriages, f.details, notes);
}

FileResult writeLoadSet(const QString& folder, Family& f, bool* notesWereCut) {
    if (folder.isEmpty()) return noFolder();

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
    if (notesWereCut) *notesWereCut = notesCut;

    QByteArray per, mar, mce;
    per.reserve(qsizetype(f.persons.size()) * PersonRecord::kSize);
    for (const PersonRecord& p : f.persons) per += p.encode();
    mar.reserve(qsizetype(f.marriages.size()) * MarriageRecord::kSize);
    for (const MarriageRecord& m : f.marriages) mar += m.encode();
    mce.reserve(qsizetype(f.details.size()) * MarriageDetailRecord::kSize);
    for (const MarriageDetailRecord& d : f.details) mce += d.encode();

    return writeLoadFiles(folder, loadSetConfig(f), per, mar, mce, notes);
}

FileResult replaceWorkingFiles(OpenFamily& family, const QString& folder) {
    if (folder.isEmpty()) return noFolder();
    WorkingSetChange change(folder, QStringLiteral("load"));
    for (const LoadFile& f : kLoadSet)
        if (FileResult staged = change.stageFile(f.working, folder + f.temp); !staged) return staged;
    FileResult replaced = change.commit();
    if (replaced) {
        // A whole family replaced whatever a failed put-back had left.
        if (folder == family.folder) {
            family.workingFilesDamage.clear();
            ForgetPutBack(family);
        }
    } else if (replaced.failure().putBackFailed) {
        family.workingFilesDamage = FileFailureMessage(replaced.failure());
    }
    return replaced;
}

void removeLoadSet(const QString& folder) {
    if (folder.isEmpty()) return;
    for (const LoadFile& f : kLoadSet) QFile::remove(folder + f.temp);
}

}  // namespace familyfile
