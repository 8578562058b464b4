#pragma once
// The packed family file (*.tvk): its byte layout in one codec (encode and
// decode) that the save and the load share. Family files that users already
// keep must read back, and files written here must read wherever such files
// are read, so the layout is kept byte for byte, including its oddities (the
// header written twice, the 200 blanks at the start of each marriage record
// and the filler they leave).
//
// Save and load work on a StoredFamily (records as stored bytes, notes as
// Windows-1252 text), so that a field goes between the file's tagged text and
// its record slot as bytes, never as a QString. The Family form (records
// decoded) goes through the same writer and reader; fromStored decodes. The
// GEDCOM import and the charts' record reader use the notes-file helpers at
// the end.
//
// The reader is the only judge of what a file may hold: it takes nothing on
// trust, never reads outside the bytes it was given, and refuses a file
// whose counts, numbers or lengths are out of range instead of loading part
// of it.

#include <array>
#include <functional>
#include <optional>
#include <vector>

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include "database/records.h"

namespace familyfile {

// 0-based offsets of the header fields; the layout's positions are these + 1.
namespace at {
constexpr int SaveStamp = 0;
constexpr int DiskNo = 8;
constexpr int MoreDisks = 10;
constexpr int QuickKeysEnd = 16;
constexpr int Signature = 32;
constexpr int FileVersion = 50;
constexpr int PersonCount = 100;
constexpr int MarriageCount = 104;
constexpr int CurrentPerson = 108;
constexpr int CountsVersion = 112;
constexpr int QuickKeys = 256;
constexpr int MarriagesStart = 1799;
constexpr int MarriagesLength = 1803;
constexpr int PersonsStart = 1807;
constexpr int PersonsEnd = 1811;
}  // namespace at

constexpr int kZeroedArea = 2000;                // bytes zeroed before anything is written
constexpr qint32 kFirstMarriagePosition = 2000;  // 1-based, as stored in MarriagesStart
constexpr qint32 kVersion = 1630;
constexpr qint32 kQuickKeysEndPosition = 1217;
constexpr int kQuickKeyCount = 10;  // F3 .. F12
constexpr int kQuickKeyEntry = 96;
constexpr int kQuickKeyWidth = 95;
constexpr int kMarriageBlanks = 200;
constexpr qint64 kNextDiskPosition = 129;  // 1-based: where a further disk's data goes on

inline constexpr char kSignature[] = "TORVAK FAMILY TREE";
inline constexpr char kAutoCap[] = "AutoCap";

// Record tags.
namespace tag {
constexpr quint8 EndOfFields = 0;  // a zero tag ends the person section early
constexpr quint8 MarriageDate = 1;
constexpr quint8 MarriageNotes = 2;
constexpr quint8 FirstTextField = 2;  // FamName
constexpr quint8 LastTextField = 16;  // Source
constexpr quint8 Partners = 17;
constexpr quint8 PersonNotes = 18;
constexpr quint8 NotesFollow = 1;  // second byte of a person's notes block
constexpr quint8 EndMarker = 255;
}  // namespace tag

// One family as the file carries it. Marriage k is at index k - 1 of
// marriages and details, person k at index k - 1 of persons and notes.
struct Family {
    int PersonCount = 0;
    int MarriageCount = 0;
    int CurrentPerson = 0;
    std::vector<MarriageRecord> marriages;
    std::vector<MarriageDetailRecord> details;
    std::vector<PersonRecord> persons;
    std::vector<QString> notes;
    std::array<QString, kQuickKeyCount> quickKeys;  // F3 .. F12
};

// The same family with every record in the bytes the working files store it
// in, so that a load or a save moves fields between the family file and the
// working files without making text of them. Person k's record is at
// (k - 1) x PersonRecord::kSize of persons, and so on; notes[k - 1] is person
// k's notes text in Windows-1252.
struct StoredFamily {
    int PersonCount = 0;
    int MarriageCount = 0;
    int CurrentPerson = 0;
    QByteArray marriages;
    QByteArray details;
    QByteArray persons;
    std::vector<QByteArray> notes;
    std::array<QString, kQuickKeyCount> quickKeys;  // F3 .. F12

    int personRecords() const { return int(persons.size() / PersonRecord::kSize); }
    const char* person(int k) const { return persons.constData() + qsizetype(k - 1) * PersonRecord::kSize; }
    char* person(int k) { return persons.data() + qsizetype(k - 1) * PersonRecord::kSize; }
};

// The same family with its records decoded as they stand.
Family fromStored(const StoredFamily& family);

struct Stamp {
    double saveStamp = 0;  // yyyymmddhhnnss
    qint16 diskNo = 1;
    qint16 moreDisks = 0;
};

// The save time as the header stores it: yyyymmddhhnnss.
double stampOf(const QDateTime& when);

// Writes the family in the file layout. A live person carries a notes block
// when his FirstNote is above 0, holding his notes text trimmed. progress
// runs now and then so that a window can stay responsive.
QByteArray encode(const Family& family, const Stamp& stamp, const std::function<void()>& progress = {});
QByteArray encode(const StoredFamily& family, const Stamp& stamp, const std::function<void()>& progress = {});

enum class ReadStatus {
    Ok,
    NotFamilyFile,  // the signature is not there
    ReadError,      // anything else that is wrong with the file
    Cancelled,      // the next-disk question was cancelled
};

struct ReadOptions {
    // Asked when a marriage record ends where one disk of a family file
    // spread over several disks ended;
    // gives the next disk's file, or nothing to stop.
    std::function<std::optional<QByteArray>()> nextDisk;
    std::function<void()> progress;
};

// Takes a family file apart into family. Persons come back cleared as the
// load clears them (FirstNote -1) with the file's fields, deleted flag,
// partner count and AutoCap switch; a person number the file skips becomes a
// blank person of that number. family is only meaningful when Ok comes back.
ReadStatus decode(const QByteArray& file, Family& family, const ReadOptions& options = {});
ReadStatus decode(const QByteArray& file, StoredFamily& family, const ReadOptions& options = {});

// Stores a text read for a tag into its person field (tags 2 to 16), cut or
// padded to the field's width; the source is trimmed, and a death date or
// phone holding a zero character becomes a single blank. Other tags store nothing.
void SetPersonField(PersonRecord& rec, int tag, const QString& text);

// ---- Notes files ----------------------------------------------------------
// A notes file held in memory, chained as the notes routines chain it.

// Appends text as a new chain at the end of notesFile and gives its first
// record (-1 for a blank text, which stores nothing). A text longer than the
// file's 16-bit links can reach is cut; cut tells whether any of it was lost.
// recordsBefore: the records that will stand before notesFile's first when
// its chains are appended to another notes file (the import's, to the
// family's), so that a chain is cut here where it will be cut there.
qint32 appendNoteChain(QByteArray& notesFile, int owner, const QString& text, bool* cut = nullptr,
                       qint64 recordsBefore = 0);
// The same for a text in Windows-1252.
qint32 appendNoteChain(QByteArray& notesFile, int owner, QByteArrayView text, bool* cut = nullptr,
                       qint64 recordsBefore = 0);

// The chain's text from record first, read as the notes reader reads it:
// the first piece's used characters, then every further piece whole; a link
// back to a piece already read ends it. Empty for no notes and for a chain
// with a link outside the file.
QString readNoteChain(const QByteArray& notesFile, qint32 first);
// The same text in Windows-1252.
QByteArray readNoteChainBytes(const QByteArray& notesFile, qint32 first);

}  // namespace familyfile
