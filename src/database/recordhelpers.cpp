#include "database/recordhelpers.h"

#include <algorithm>

#include "database/files.h"
#include "database/hooks.h"
#include "database/notes.h"
#include "database/personfilereader.h"
#include "database/recordfile.h"
#include "database/vars.h"
#include "platform/core/filewriter.h"
#include "platform/core/messagebox.h"

namespace {

using recordfile::Read;

QString personFile(const OpenFamily& family) {
    return family.workingFile(files::Person);
}
QString marriageFile(const OpenFamily& family) {
    return family.workingFile(files::Marriage);
}
QString detailFile(const OpenFamily& family) {
    return family.workingFile(files::MarriageDetail);
}
QString configFile(const OpenFamily& family) {
    return family.workingFile(files::Config);
}

// One record written for the family's road: the safety net refuses it once
// the road has failed, and notes a failure.
FileResult writeRecord(const OpenFamily& family, const QString& path, qint64 n, const QByteArray& record) {
    return family.roadState.through(path, [&] { return recordfile::writeOne(path, n, record); });
}

// What the main window offers once the family has changed: Save, and Save
// As too for a new person (the first of a family has no file yet).
enum class Offer { Save, SaveAndSaveAs };

// Done before a writer changes anything on disk, so that the main window
// offers to save the family.
void markFamilyChanged(OpenFamily& family, Offer offer) {
    MarkFamilyUnsaved(family);
    if (offer == Offer::SaveAndSaveAs) mainWindow().enableSaveAs();
}

bool inMarriageRange(int n) {
    return n >= 1 && n <= limits::MaxMarriages;
}

void reportUnreadablePerson(const FileFailure& failure) {
    mainWindow().personRecordUnreadable(failure);
}

// Person p's record is not in the file although the family counts him or her.
FileFailure pastTheEnd(const OpenFamily& family, int p) {
    FileFailure failure{writestep::Read, family.fileToRead(files::Person),
                        QStringLiteral("the file ends before this record")};
    failure.record = p;
    return failure;
}

void showCapitals(PersonRecord& r) {
    if (UCaseFamname) r.FamName = UCase(r.FamName);
}

PersonRecord readPerson(PersonFileReader& file, int n) {
    PersonRecord r = BlankPerson();
    if (n <= 0) return r;
    if (file.read(n, r) == Read::Failed) reportUnreadablePerson(file.lastFailure());
    showCapitals(r);
    return r;
}

FileResult writeMarriageFiles(const OpenFamily& family, int n, const MarriageRecord& r,
                              const MarriageDetailRecord& detail) {
    if (FileResult married = writeRecord(family, marriageFile(family), n, r.encode()); !married)
        return married;
    return writeRecord(family, detailFile(family), n, detail.encode());
}

bool hasNoNotes(qint32 firstNote) {
    return firstNote < 1 || firstNote >= 65535;
}

}  // namespace

PersonRecord BlankPerson() {
    // A new record's texts are blank already.
    PersonRecord r;
    r.FirstNote = -1;
    return r;
}

PersonRecord ShownCopy(PersonRecord stored) {
    showCapitals(stored);
    return stored;
}

PersonRecord PersonToShow(const OpenFamily& family, int n) {
    if (n <= 0) return BlankPerson();
    PersonFileReader file(family);
    return readPerson(file, n);
}

PersonRecord PersonToShow(PersonFileReader& file, int n) {
    return readPerson(file, n);
}

std::optional<PersonRecord> FindPersonToShow(const OpenFamily& family, int n) {
    QByteArray bytes;
    if (recordfile::readOne(family.fileToRead(files::Person), n, PersonRecord::kSize, bytes) != Read::Ok)
        return std::nullopt;
    PersonRecord r = PersonRecord::decode(bytes.constData());
    showCapitals(r);
    return r;
}

RecordChange SaveNewPerson(OpenFamily& family, PersonRecord& person, const QString& notes, bool* notesCut) {
    if (FileResult nobody =
            family.roadState.note(CheckPersonNumber(family, family.config.PersonCount, writestep::Write));
        !nobody)
        return nobody;
    person.PerNum = family.config.PersonCount;
    // A new person is live, whatever mark the record was given.
    person.Deleted = 0;
    // The new chain always belongs to the new person, whatever mode added it.
    qint32 first = -1;
    // Notes the file had no room for leave the person without them.
    RecordChange change = WriteNewNotes(family, person.PerNum, notes, first, notesCut);
    person.FirstNote = first > 0 ? first : -1;
    markFamilyChanged(family, Offer::SaveAndSaveAs);
    if (change.failed()) return change;
    if (FileResult written =
            writeRecord(family, personFile(family), family.config.PersonCount, person.encode());
        !written)
        return change.also(written);
    return change.also(WriteConfig(family));
}

RecordChange SaveEditedPerson(OpenFamily& family, PersonRecord& rec, int n, const QString& notes,
                              NotesEdit edit, bool* notesCut) {
    // Checked before the notes are written: nothing is written for nobody.
    if (FileResult nobody = family.roadState.note(CheckPersonNumber(family, n, writestep::Write)); !nobody)
        return nobody;
    RecordChange change;
    if (rec.Deleted == 0) {
        if (!Trim(notes).isEmpty() && hasNoNotes(rec.FirstNote)) {
            qint32 first = -1;
            change = WriteNewNotes(family, rec.PerNum, notes, first, notesCut);
            if (first > 0) rec.FirstNote = first;
        } else if (edit == NotesEdit::Changed) {
            change = RewriteNotes(family, rec.PerNum, notes, rec.FirstNote, notesCut);
        }
    }
    markFamilyChanged(family, Offer::Save);
    if (change.failed()) return change;
    // The person's other fields are kept even when the notes could not be.
    return change.also(writeRecord(family, personFile(family), n, rec.encode()));
}

FileResult CheckPersonNumber(const OpenFamily& family, int n, const QString& step) {
    if (family.isPersonNumber(n)) return {};
    FileFailure failure{step, family.workingFile(files::Person),
                        QStringLiteral("the family has no person number %1").arg(n)};
    if (step == writestep::Read) failure.record = n;
    return failure;
}

PersonRead PersonToWriteBack(const OpenFamily& family, int p) {
    // Nobody's number is never a person that was read: a blank written back
    // as person 0 would land on another record.
    if (FileResult nobody = CheckPersonNumber(family, p, writestep::Read); !nobody)
        return {std::move(nobody.failure()), BlankPerson()};
    recordfile::RecordRead read =
        recordfile::readRecord(family.fileToRead(files::Person), p, PersonRecord::kSize);
    if (read.outcome == Read::Ok) return PersonRecord::decode(read.bytes.constData());
    // The count says the person is there: a blank written back would take
    // his or her place.
    if (read.outcome == Read::PastEnd) read.failure = pastTheEnd(family, p);
    return {std::move(read.failure), BlankPerson()};
}

PersonRead PersonToShowOrFailure(const OpenFamily& family, int p) {
    PersonRead read = PersonToWriteBack(family, p);
    if (!read) return read;
    PersonRecord shown = ShownCopy(read.record());
    shown.PerNum = static_cast<qint16>(p);
    return shown;
}

PersonRecord PersonToList(const OpenFamily& family, int p, std::optional<FileFailure>& unreadable) {
    if (p < 1) return BlankPerson();
    PersonRead read = PersonToShowOrFailure(family, p);
    if (!read && !unreadable) unreadable = read.failure();
    return read.shown();
}

PersonRecord StoredPersonToShow(const OpenFamily& family, int p) {
    // Nobody's number (a partner a record does not name, a person a road has
    // yet to count) shows as a blank and is no read that failed.
    if (p <= 0) return BlankPerson();
    const recordfile::RecordRead read =
        recordfile::readRecord(family.fileToRead(files::Person), p, PersonRecord::kSize);
    if (read.outcome == Read::Ok) return PersonRecord::decode(read.bytes.constData());
    if (read.outcome == Read::Failed)
        reportUnreadablePerson(read.failure);
    else if (family.isPersonNumber(p))
        reportUnreadablePerson(pastTheEnd(family, p));
    return BlankPerson();
}

RecordChange WritePersonRecord(OpenFamily& family, const PersonRecord& rec) {
    if (FileResult nobody = family.roadState.note(CheckPersonNumber(family, rec.PerNum, writestep::Write));
        !nobody)
        return nobody;
    markFamilyChanged(family, Offer::Save);
    return writeRecord(family, personFile(family), rec.PerNum, rec.encode());
}

MessageRequest MaximumMarriagesMessage() {
    return {QStringLiteral("You gave reached the maximum number of marriages permitted.") +
                QLatin1Char('\n') + QStringLiteral("Please contact the author."),
            mb::OKOnly | mb::Information, QStringLiteral("Problem")};
}

RecordChange SaveNewMarriage(OpenFamily& family, const MarriageRecord& r,
                             const MarriageDetailRecord& detail) {
    ConfigRecord& config = family.config;
    if (config.MarriageCount < 1) config.MarriageCount = 1;
    MarriageRecord numbered = r;
    numbered.MarNum = config.MarriageCount;
    if (!inMarriageRange(config.MarriageCount)) return RecordChange::refused(MaximumMarriagesMessage());
    markFamilyChanged(family, Offer::Save);
    return writeMarriageFiles(family, config.MarriageCount, numbered, detail);
}

FileResult WriteMarriage(OpenFamily& family, int n, const MarriageRecord& r) {
    markFamilyChanged(family, Offer::Save);
    return writeRecord(family, marriageFile(family), n, r.encode());
}

RecordChange SaveMarriage(OpenFamily& family, int n, const MarriageRecord& r,
                          const MarriageDetailRecord& detail) {
    if (!inMarriageRange(n)) return RecordChange::refused(MaximumMarriagesMessage());
    markFamilyChanged(family, Offer::Save);
    return writeMarriageFiles(family, n, r, detail);
}

MarriageDetailRead StoredMarriageDetails(const OpenFamily& family, int n) {
    const recordfile::RecordRead r =
        recordfile::readRecord(family.fileToRead(files::MarriageDetail), n, MarriageDetailRecord::kSize);
    if (r.outcome == Read::Failed) return MarriageDetailRead(r.failure);
    return r.outcome == Read::Ok ? MarriageDetailRecord::decode(r.bytes.constData()) : MarriageDetailRecord();
}

FileResult LoadMarriages(OpenFamily& family) {
    const int count = family.lastMarriageRecord();
    if (count < 1) return {};
    // The whole records the file holds, up to the count, in one read: a
    // read for each record made loading a large family's table cost three
    // calls to the system for every marriage.
    QByteArray bytes;
    if (FileResult read =
            recordfile::readWhole(family.fileToRead(files::Marriage), MarriageRecord::kSize, bytes,
                                  qint64(count) * MarriageRecord::kSize, filereader::Missing::Fails);
        !read)
        return read;
    const qint64 whole = bytes.size() / MarriageRecord::kSize;
    for (qint64 k = 1; k <= whole; ++k)
        family.marriages[int(k)] =
            MarriageRecord::decode(bytes.constData() + (k - 1) * MarriageRecord::kSize);
    return {};
}

bool ReadConfig(OpenFamily& family) {
    QByteArray bytes;
    const Read r = recordfile::readOne(family.fileToRead(files::Config), 1, ConfigRecord::kSize, bytes);
    if (r == Read::Ok) family.config = ConfigRecord::decode(bytes.constData());
    return r != Read::Failed;
}

FileResult WriteConfig(const OpenFamily& family) {
    return writeRecord(family, configFile(family), 1, family.config.encode());
}
