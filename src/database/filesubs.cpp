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
    if (alsoSaveAs) mainWindow().enableSaveAs();
}

bool inMarriageRange(int n) {
    return n >= 1 && n <= limits::MaxMarriages;
}

void showMaximumMarriages() {
    MsgBox(QStringLiteral("You gave reached the maximum number of marriages permitted.") + QLatin1Char('\n') +
               QStringLiteral("Please contact the author."),
           mb::OKOnly | mb::Information, QStringLiteral("Problem"));
}

void showReadPersonError() {
    MsgBox(QStringLiteral("Save Error in ReadPersonNew(Pernumm%)") + NL +
               QStringLiteral("Please contact Torvak Solutions for assistance."),
           mb::OKOnly | mb::Critical, QStringLiteral("Torvak family Tree"));
}

// Reads person n into PersonRec; false when the file could not be read. A
// number past the end of the file leaves PersonRec as it was.
bool readPersonInto(int n) {
    QByteArray bytes;
    const Read r = recordfile::readOne(personFile(), n, PersonRecord::kSize, bytes);
    if (r == Read::Failed) return false;
    if (r == Read::Ok) PersonRec = PersonRecord::decode(bytes.constData());
    return true;
}

void capitaliseFamilyName() {
    if (UCaseFamname) PersonRec.FamName = UCase(PersonRec.FamName);
}

bool writeMarriageFiles(int n, const MarriageRecord& r, const MarriageDetailRecord& detail) {
    const bool married = recordfile::writeOne(marriageFile(), n, r.encode());
    return married && recordfile::writeOne(detailFile(), n, detail.encode());
}

bool hasNoNotes(qint32 firstNote) {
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

void ReadPersonNew(int n) {
    if (n <= 0) return;
    PersonFileReader file;
    ReadPersonNew(file, n);
}

void ReadPersonNew(PersonFileReader& file, int n) {
    if (n <= 0) return;
    // Every failing step reports and the next one still runs: a missing file
    // is reported once for the open and once for the read.
    if (!file.isOpen()) showReadPersonError();
    if (file.read(n, PersonRec) == Read::Failed) showReadPersonError();
    capitaliseFamilyName();
}

void ReadEditedPerson() {
    readPersonInto(PersonRecNum);
    capitaliseFamilyName();
}

bool SaveNewPerson(PersonRecord& person) {
    person.PerNum = Config.PersonCount;
    // A new person is live, whatever mark the record was given.
    person.Deleted = 0;
    // The new chain always belongs to the new person, whatever mode added it.
    const qint32 first = WriteNotes(person.PerNum, NotesText, WorkingFile(files::Notes));
    person.FirstNote = first > 0 ? first : -1;
    const bool notesWritten = first > 0 || Trim(NotesText).isEmpty();
    markFamilyChanged(true);
    if (!recordfile::writeOne(personFile(), Config.PersonCount, person.encode())) return false;
    return WriteConfig() && notesWritten;
}

bool SaveEditedPerson() {
    bool notesWritten = true;
    if (PersonRec.Deleted == 0) {
        if (!Trim(NotesText).isEmpty() && hasNoNotes(PersonRec.FirstNote)) {
            notesWritten = WriteNotes(PersonRec.PerNum, NotesText, WorkingFile(files::Notes)) > 0;
        } else if (NotesChanged) {
            notesWritten = RewriteNotes(PersonRec.PerNum, NotesText);
        }
    }
    markFamilyChanged();
    // The person's other fields are kept even when the notes could not be.
    const bool written = recordfile::writeOne(personFile(), PersonRecNum, PersonRec.encode());
    return written && notesWritten;
}

PersonRecord StoredPerson(int p) {
    const PersonRecord kept = PersonRec;
    const bool upper = UCaseFamname;
    UCaseFamname = false;
    // A failed read gives a blank record, never the one read before.
    const QString keptNotes = NotesText;
    ClearReadPerson();
    ReadPersonNew(p);
    NotesText = keptNotes;
    UCaseFamname = upper;
    const PersonRecord stored = PersonRec;
    PersonRec = kept;
    return stored;
}

bool WritePersonRecord(const PersonRecord& rec) {
    if (rec.PerNum < 1) return false;
    const PersonRecord keptRec = PersonRec;
    const int keptNum = PersonRecNum;
    const QString keptNotes = NotesText;
    const bool keptChanged = NotesChanged;
    PersonRec = rec;
    PersonRecNum = rec.PerNum;
    // The editor's notes belong to the person being edited, not to this one.
    NotesText.clear();
    NotesChanged = false;
    const bool ok = SaveEditedPerson();
    PersonRec = keptRec;
    PersonRecNum = keptNum;
    NotesText = keptNotes;
    NotesChanged = keptChanged;
    return ok;
}

bool SaveNewMarriage(const MarriageRecord& r, const MarriageDetailRecord& detail) {
    if (Config.MarriageCount < 1) Config.MarriageCount = 1;
    MarriageRecord numbered = r;
    numbered.MarNum = Config.MarriageCount;
    if (!inMarriageRange(Config.MarriageCount)) {
        showMaximumMarriages();
        return false;
    }
    markFamilyChanged();
    return writeMarriageFiles(Config.MarriageCount, numbered, detail);
}

bool WriteMarriage(int n, const MarriageRecord& r) {
    markFamilyChanged();
    return recordfile::writeOne(marriageFile(), n, r.encode());
}

bool SaveMarriage(int n, const MarriageRecord& r, const MarriageDetailRecord& detail) {
    if (!inMarriageRange(n)) {
        showMaximumMarriages();
        return false;
    }
    markFamilyChanged();
    return writeMarriageFiles(n, r, detail);
}

MarriageDetailRecord StoredMarriageDetails(int n, bool* readable) {
    QByteArray bytes;
    const Read r = recordfile::readOne(detailFile(), n, MarriageDetailRecord::kSize, bytes);
    if (readable) *readable = r != Read::Failed;
    return r == Read::Ok ? MarriageDetailRecord::decode(bytes.constData()) : MarriageDetailRecord();
}

bool LoadMarriages() {
    const int count = LastMarriageRecord();
    if (count < 1) return true;
    QFile file(marriageFile());
    if (!file.open(QIODevice::ReadOnly)) return false;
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
    if (r == Read::Ok) Config = ConfigRecord::decode(bytes.constData());
    return r != Read::Failed;
}

bool WriteConfig() {
    return recordfile::writeOne(configFile(), 1, Config.encode());
}

void ClearReadPerson() {
    PersonRec.PerNum = 0;
    PersonRec.PerSpare = 0;
    PersonRec.NumPartners = 0;
    blankTexts(PersonRec);
    PersonRec.FirstNote = -1;
    NotesText.clear();
}
