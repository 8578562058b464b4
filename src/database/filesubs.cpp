/*
 * Reads and writes person, marriage, marriage-detail and configuration records in the working
 * files by record number through recordfile, and notes chains through WriteNotes and RewriteNotes.
 * Each writer calls markFamilyChanged before touching the disk, so Saved is cleared and the main
 * window offers Save. The numbers of new records come from the global Config: SaveNewPerson uses
 * Config.PersonCount and SaveNewMarriage uses Config.MarriageCount as given. Neither raises its
 * count, so the caller must set it first. Family names are upper-cased on read while UCaseFamname
 * is set; StoredPerson clears the flag to get the name as stored.
 */
#include "database/filesubs.h"

#include "database/files.h"
#include "database/hooks.h"
#include "database/notes.h"
#include "database/personfilereader.h"
#include "database/recordfile.h"
#include "database/vars.h"
#include "platform/core/messagebox.h"

namespace {

using recordfile::Read;

QString personFile() {
    return WorkingFile(files::Person);
}
QString marriageFile() {
    return WorkingFile(files::Marriage);
}
QString detailFile() {
    return WorkingFile(files::MarriageDetail);
}
QString configFile() {
    return WorkingFile(files::Config);
}

// Done before a writer changes anything on disk, so that the main window
// offers to save the family.
void markFamilyChanged(bool alsoSaveAs = false) {
    Saved = false;
    mainWindow().setVars(false);
    mainWindow().enableSave();
    // Only SaveNewPerson asks for Save As as well.
    if (alsoSaveAs) mainWindow().enableSaveAs();
}

bool inMarriageRange(int n) {
    // Both bounds are inclusive, so 1 and limits::MaxMarriages are accepted.
    return n >= 1 && n <= limits::MaxMarriages;
}

void reportUnreadablePerson() {
    mainWindow().personRecordUnreadable(PersonReadFailure());
}

void showCapitals(PersonRecord& r) {
    // Changes only the copy in memory. StoredPerson turns the flag off to read the name as it is
    // stored.
    if (UCaseFamname) r.FamName = UCase(r.FamName);
}

bool writeMarriageFiles(int n, const MarriageRecord& r, const MarriageDetailRecord& detail) {
    // The detail record is written only after the marriage record succeeded. If the detail write
    // then fails, the marriage record already written stays.
    const bool married = recordfile::writeOne(marriageFile(), n, r.encode()).ok();
    return married && recordfile::writeOne(detailFile(), n, detail.encode()).ok();
}

bool hasNoNotes(qint32 firstNote) {
    // Any value outside 1..65534 counts as no chain, BlankPerson's -1 among them.
    return firstNote < 1 || firstNote >= 65535;
}

void blankTexts(PersonRecord& r) {
    r.FamName = QString();
    r.GivenNames = QString();
    r.Sex = QString();
    r.DOB = QString();
    r.DOD = QString();
    r.BirthPlace = QString();
    r.Bap = QString();
    r.DOBap = QString();
    r.Baptisplace = QString();
    r.DeathPlace = QString();
    r.InterDate = QString();
    r.InteredPlace = QString();
    r.Occupation = QString();
    r.CurrAddress = QString();
    r.Phone = QString();
    r.Source = QString();
}

}  // namespace

PersonRecord BlankPerson() {
    PersonRecord r;
    blankTexts(r);
    // -1 is one of the values hasNoNotes treats as no chain; the other fields keep PersonRecord's
    // defaults.
    r.FirstNote = -1;
    return r;
}

MessageRequest PersonReadFailure() {
    // The message that ReadPerson hands to mainWindow().personRecordUnreadable on each failing
    // step.
    return {QStringLiteral("Save Error in ReadPersonNew(Pernumm%)") + NL +
                QStringLiteral("Please contact Torvak Solutions for assistance."),
            mb::OKOnly | mb::Critical, QStringLiteral("Torvak family Tree")};
}

PersonRecord ReadPerson(int n) {
    // The reader is opened only for a positive number. The overload below lets a caller reuse one
    // open reader over many reads.
    if (n <= 0) return BlankPerson();
    PersonFileReader file;
    return ReadPerson(file, n);
}

PersonRecord ReadPerson(PersonFileReader& file, int n) {
    // r starts blank, so a failed or past-the-end read returns the blank record. PastEnd comes
    // back without any report.
    PersonRecord r = BlankPerson();
    if (n <= 0) return r;
    // Every failing step reports and the next one still runs: a missing file
    // is reported once for the open and once for the read.
    if (!file.isOpen()) reportUnreadablePerson();
    if (file.read(n, r) == Read::Failed) reportUnreadablePerson();
    showCapitals(r);
    return r;
}

std::optional<PersonRecord> FindPerson(int n) {
    QByteArray bytes;
    // Unlike ReadPerson, a failed read and a number past the end both give nullopt, and nothing is
    // reported.
    if (recordfile::readOne(personFile(), n, PersonRecord::kSize, bytes) != Read::Ok) return std::nullopt;
    PersonRecord r = PersonRecord::decode(bytes.constData());
    showCapitals(r);
    return r;
}

bool SaveNewPerson(PersonRecord& person, const QString& notes, bool* notesCut) {
    // Config.PersonCount must already hold the new person's number; it is not raised here.
    person.PerNum = Config.PersonCount;
    // A new person is live, whatever mark the record was given.
    person.Deleted = 0;
    // The new chain always belongs to the new person, whatever mode added it.
    const qint32 first = WriteNotes(person.PerNum, notes, WorkingFile(files::Notes), notesCut);
    // A chain start above 0 is kept; otherwise -1 marks no chain.
    person.FirstNote = first > 0 ? first : -1;
    // Notes that are blank after Trim need no chain, so they count as written.
    const bool notesWritten = first > 0 || Trim(notes).isEmpty();
    markFamilyChanged(true);
    // If the record write fails, the function returns before the configuration is written.
    if (!recordfile::writeOne(personFile(), Config.PersonCount, person.encode())) return false;
    // WriteConfig is evaluated first, so the configuration is stored even when the notes failed;
    // the result is then false.
    return WriteConfig() && notesWritten;
}

bool SaveEditedPerson(PersonRecord& rec, int n, const QString& notes, NotesEdit edit, bool* notesCut) {
    bool notesWritten = true;
    // A deleted record's notes are left alone.
    if (rec.Deleted == 0) {
        // Non-blank notes for a record with no chain start a new chain. Otherwise an edit marked
        // Changed rewrites the chain from rec.FirstNote, and this includes blank notes.
        if (!Trim(notes).isEmpty() && hasNoNotes(rec.FirstNote)) {
            const qint32 first = WriteNotes(rec.PerNum, notes, WorkingFile(files::Notes), notesCut);
            notesWritten = first > 0;
            // If the write fails, FirstNote keeps its old no-chain value.
            if (notesWritten) rec.FirstNote = first;
        } else if (edit == NotesEdit::Changed) {
            notesWritten = RewriteNotes(rec.PerNum, notes, rec.FirstNote, notesCut);
        }
    }
    markFamilyChanged();
    // The person's other fields are kept even when the notes could not be.
    const bool written = recordfile::writeOne(personFile(), n, rec.encode()).ok();
    return written && notesWritten;
}

PersonRecord StoredPerson(int p) {
    // The flag is put back after the read, so the caller's display setting is unchanged. A failed
    // read is still reported by ReadPerson.
    const bool upper = UCaseFamname;
    UCaseFamname = false;
    const PersonRecord stored = ReadPerson(p);
    UCaseFamname = upper;
    return stored;
}

bool WritePersonRecord(const PersonRecord& rec) {
    // The refusal comes before markFamilyChanged, so a record without a number marks nothing as
    // changed.
    if (rec.PerNum < 1) return false;
    markFamilyChanged();
    return recordfile::writeOne(personFile(), rec.PerNum, rec.encode()).ok();
}

MessageRequest MaximumMarriagesMessage() {
    return {QStringLiteral("You gave reached the maximum number of marriages permitted.") +
                QLatin1Char('\n') + QStringLiteral("Please contact the author."),
            mb::OKOnly | mb::Information, QStringLiteral("Problem")};
}

RecordChange SaveNewMarriage(const MarriageRecord& r, const MarriageDetailRecord& detail) {
    // A count below 1 is raised to 1 in Config itself, so the first marriage gets number 1.
    if (Config.MarriageCount < 1) Config.MarriageCount = 1;
    MarriageRecord numbered = r;
    numbered.MarNum = Config.MarriageCount;
    // The refusal comes before anything is marked changed. For example, a count of
    // limits::MaxMarriages + 1 writes nothing.
    if (!inMarriageRange(Config.MarriageCount)) return RecordChange::refused(MaximumMarriagesMessage());
    markFamilyChanged();
    return writeMarriageFiles(Config.MarriageCount, numbered, detail);
}

bool WriteMarriage(int n, const MarriageRecord& r) {
    markFamilyChanged();
    return recordfile::writeOne(marriageFile(), n, r.encode()).ok();
}

RecordChange SaveMarriage(int n, const MarriageRecord& r, const MarriageDetailRecord& detail) {
    // The same range check as SaveNewMarriage, applied to the given number.
    if (!inMarriageRange(n)) return RecordChange::refused(MaximumMarriagesMessage());
    markFamilyChanged();
    return writeMarriageFiles(n, r, detail);
}

MarriageDetailRecord StoredMarriageDetails(int n, bool* readable) {
    QByteArray bytes;
    const Read r = recordfile::readOne(detailFile(), n, MarriageDetailRecord::kSize, bytes);
    // Only a failed read clears readable. A number past the end still counts as readable and gives
    // a default MarriageDetailRecord.
    if (readable) *readable = r != Read::Failed;
    return r == Read::Ok ? MarriageDetailRecord::decode(bytes.constData()) : MarriageDetailRecord();
}

bool LoadMarriages() {
    const int count = LastMarriageRecord();
    // With no marriages the file is never opened, so a missing file is not a failure.
    if (count < 1) return true;
    QFile file(marriageFile());
    if (!file.open(QIODevice::ReadOnly)) return false;
    // MarIdx entries 1 to count are filled in order. A failed read returns false and keeps the
    // entries read so far. A short file ends the loop early and leaves the later entries as they
    // were.
    for (int k = 1; k <= count; ++k) {
        QByteArray bytes;
        const Read r = recordfile::read(file, k, MarriageRecord::kSize, bytes);
        if (r == Read::Failed) return false;
        if (r == Read::PastEnd) break;
        MarIdx[k] = MarriageRecord::decode(bytes.constData());
    }
    return true;
}

bool ReadConfig() {
    QByteArray bytes;
    const Read r = recordfile::readOne(configFile(), 1, ConfigRecord::kSize, bytes);
    // An empty or short file (PastEnd) leaves Config as it was and still counts as read; only
    // Read::Failed gives false.
    if (r == Read::Ok) Config = ConfigRecord::decode(bytes.constData());
    return r != Read::Failed;
}

bool WriteConfig() {
    // The configuration is stored as record 1 of its file.
    return recordfile::writeOne(configFile(), 1, Config.encode()).ok();
}
