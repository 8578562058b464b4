/*
 * Converts the working files' fixed-length records to and from their stored bytes. Each record
 * type has one walk function that names every field with its byte offset; passing an Encoder
 * writes the fields into a buffer, and passing a Decoder reads them back, so both directions share
 * one layout. The configuration record also keeps its full byte image, so unnamed blocks survive a
 * round trip, and encoding lays the named fields over that image. RecordSizeOf gives each working
 * file's record length by its name.
 */
#include "database/records.h"

#include <algorithm>

#include <QtEndian>

#include "database/names.h"

namespace bytes {
qint16 get16(const char* p, int offset) {
    return qFromLittleEndian<qint16>(p + offset);
}
qint32 get32(const char* p, int offset) {
    return qFromLittleEndian<qint32>(p + offset);
}
QString getText(const char* p, int offset, int width) {
    return text::fromCp1252(p + offset, width);
}
void put16(char* p, int offset, qint16 v) {
    qToLittleEndian<qint16>(v, p + offset);
}
void put32(char* p, int offset, qint32 v) {
    qToLittleEndian<qint32>(v, p + offset);
}
void putText(char* p, int offset, int width, const QString& s) {
    // Longer text is cut to the width and shorter text is padded with blanks, e.g. width 3: "Yes!"
    // stores "Yes" and "M" stores "M" plus two blanks. Taking the minimum also keeps first(n)
    // within the string.
    const qsizetype n = std::min<qsizetype>(s.size(), width);
    text::toCp1252(QStringView(s).first(n), p + offset);
    // An empty string leaves the whole field blank.
    std::fill(p + offset + n, p + offset + width, ' ');
}
}  // namespace bytes

using namespace bytes;

using namespace personat;

namespace {

// Encoding writes and decoding reads the same walk over a record's fields,
// so each record's layout is written once.
struct Encoder {
    char* p;
    void operator()(int offset, qint16 v) const { put16(p, offset, v); }
    void operator()(int offset, qint32 v) const { put32(p, offset, v); }
    template <int N>
    void operator()(int offset, const FixedText<N>& f) const {
        putText(p, offset, N, f);
    }
    template <size_t N>
    void operator()(int offset, const std::array<qint16, N>& a) const {
        // Array elements sit in consecutive two-byte slots, so an N-element array takes 2*N bytes
        // from offset.
        for (size_t i = 0; i < N; ++i) put16(p, offset + 2 * static_cast<int>(i), a[i]);
    }
};

struct Decoder {
    const char* p;
    void operator()(int offset, qint16& v) const { v = get16(p, offset); }
    void operator()(int offset, qint32& v) const { v = get32(p, offset); }
    template <int N>
    void operator()(int offset, FixedText<N>& f) const {
        f = getText(p, offset, N);
    }
    template <size_t N>
    void operator()(int offset, std::array<qint16, N>& a) const {
        for (size_t i = 0; i < N; ++i) a[i] = get16(p, offset + 2 * static_cast<int>(i));
    }
};

// Record is the record type, const when encoding.
template <class Record, class Field>
void walkPerson(Record& r, const Field& field) {
    // Overload resolution picks the Encoder or Decoder call from each member's declared type,
    // which also sets its stored width: qint16 two bytes, qint32 four, FixedText<N> N bytes. The
    // offsets are contiguous from 0, and NumPartners at 502 ends at 504, PersonRecord::kSize.
    field(kPerNum, r.PerNum);
    field(kFamName, r.FamName);
    field(kGivenNames, r.GivenNames);
    field(kSex, r.Sex);
    field(kDOB, r.DOB);
    field(kDOD, r.DOD);
    field(kBirthPlace, r.BirthPlace);
    field(kBap, r.Bap);
    field(kDOBap, r.DOBap);
    field(kBaptisplace, r.Baptisplace);
    field(kDeathPlace, r.DeathPlace);
    field(kInterDate, r.InterDate);
    field(kInteredPlace, r.InteredPlace);
    field(kOccupation, r.Occupation);
    field(kCurrAddress, r.CurrAddress);
    field(kPhone, r.Phone);
    field(kAutoCapOff, r.AutoCapOff);
    field(kSource, r.Source);
    field(kPerSpare, r.PerSpare);
    field(kDeleted, r.Deleted);
    field(kFirstNote, r.FirstNote);
    field(kNumPartners, r.NumPartners);
}

template <class Record, class Field>
void walkMarriage(Record& r, const Field& field) {
    // Kids holds 41 slots of two bytes from 8 to 89, so Divorced starts at 90. MarSpare's four
    // slots end at 102, the record size.
    field(0, r.MarNum);
    field(2, r.Husband);
    field(4, r.Wife);
    field(6, r.NumKids);
    field(8, r.Kids);
    field(90, r.Divorced);
    field(92, r.NotMarried);
    field(94, r.MarSpare);
}

template <class Record, class Field>
void walkMarriageDetail(Record& r, const Field& field) {
    // 12 date bytes and 200 place bytes fill the 212-byte record.
    field(0, r.MarriedDate);
    field(12, r.MarriedAt);
}

template <class Record, class Field>
void walkNote(Record& r, const Field& field) {
    // NoteText's 42 bytes run from 4 to 45, and NextNote ends the 48-byte record.
    field(0, r.NoteOwner);
    field(2, r.NoteUsed);
    field(4, r.NoteText);
    field(46, r.NextNote);
}

}  // namespace

QByteArray PersonRecord::encode() const {
    // The buffer can start uninitialized because every walk covers each byte from 0 to kSize
    // without gaps.
    QByteArray out(kSize, Qt::Uninitialized);
    encodeTo(out.data());
    return out;
}

void PersonRecord::encodeTo(char* p) const {
    walkPerson(*this, Encoder{p});
}

PersonRecord PersonRecord::decode(const char* p) {
    PersonRecord r;
    walkPerson(r, Decoder{p});
    return r;
}

QByteArray MarriageRecord::encode() const {
    QByteArray out(kSize, Qt::Uninitialized);
    encodeTo(out.data());
    return out;
}

void MarriageRecord::encodeTo(char* p) const {
    walkMarriage(*this, Encoder{p});
}

MarriageRecord MarriageRecord::decode(const char* p) {
    MarriageRecord r;
    walkMarriage(r, Decoder{p});
    return r;
}

bool IsMale(const PersonFields& p) {
    return Trim(p.Sex.str()) == QLatin1String("M");
}

bool IsFemale(const PersonFields& p) {
    return Trim(p.Sex.str()) == QLatin1String("F");
}

// A blank Sex field, or any letter other than M or F, counts as unknown.
bool SexKnown(const PersonFields& p) {
    return IsMale(p) || IsFemale(p);
}

int KidCount(const MarriageRecord& r) {
    // A damaged count is held to the Kids slots, e.g. 50 gives 41 and -3 gives 0, so loops over
    // Kids stay in range.
    return std::clamp<int>(r.NumKids, 0, kMaxKids);
}

QByteArray MarriageDetailRecord::encode() const {
    QByteArray out(kSize, Qt::Uninitialized);
    encodeTo(out.data());
    return out;
}

void MarriageDetailRecord::encodeTo(char* p) const {
    walkMarriageDetail(*this, Encoder{p});
}

MarriageDetailRecord MarriageDetailRecord::decode(const char* p) {
    MarriageDetailRecord r;
    walkMarriageDetail(r, Decoder{p});
    return r;
}

QByteArray NoteRecord::encode() const {
    QByteArray out(kSize, Qt::Uninitialized);
    encodeTo(out.data());
    return out;
}

void NoteRecord::encodeTo(char* p) const {
    walkNote(*this, Encoder{p});
}

NoteRecord NoteRecord::decode(const char* p) {
    NoteRecord r;
    walkNote(r, Decoder{p});
    return r;
}

namespace {
// The named fields; the rest of the record travels in its image.
template <class Record, class Field>
void walkConfig(Record& r, const Field& field) {
    // The unnamed bytes between these offsets, including the text blocks below, are carried only
    // in image.
    field(0, r.PasswordOn);
    field(2, r.EnblPrompts);
    field(12, r.PersonCount);
    field(14, r.MarriageCount);
    field(16, r.CurrentPerson);
    field(655, r.OldUCaseFam);
    field(657, r.FamSaved);
}
// The text blocks of the record, which a cleared record holds as blanks.
struct TextBlock {
    int offset;
    int width;
};
// The last block, 663 plus 250, ends at 913, the record size.
constexpr TextBlock kConfigTexts[] = {{4, 8},    {18, 300}, {578, 10}, {588, 1},
                                      {589, 50}, {639, 8},  {653, 2},  {663, 250}};
}  // namespace

QByteArray ConfigRecord::blankImage() {
    // Every byte outside the text blocks starts as zero.
    QByteArray out(kSize, '\0');
    for (const TextBlock& t : kConfigTexts) std::fill_n(out.data() + t.offset, t.width, ' ');
    return out;
}

QByteArray ConfigRecord::encode() const {
    // An image of the wrong length, such as an empty one, is replaced by a blank image so the
    // named offsets stay inside the buffer.
    QByteArray out = image.size() == kSize ? image : blankImage();
    walkConfig(*this, Encoder{out.data()});
    return out;
}

ConfigRecord ConfigRecord::decode(const char* p) {
    ConfigRecord r;
    // Keeping all kSize bytes lets encode() write the reserved blocks back unchanged; p must hold
    // kSize bytes.
    r.image = QByteArray(p, kSize);
    walkConfig(r, Decoder{p});
    return r;
}

ConfigRecord ConfigRecord::zeroedExceptCounts() const {
    // A fresh record gets a blank image, so the old reserved blocks are dropped along with the
    // other named fields.
    ConfigRecord r;
    r.PersonCount = PersonCount;
    r.MarriageCount = MarriageCount;
    r.CurrentPerson = CurrentPerson;
    return r;
}

int RecordSizeOf(const QString& fileName) {
    const std::pair<const QString*, int> sizes[] = {
        {&files::Person, PersonRecord::kSize},
        {&files::UndoPerson, PersonRecord::kSize},
        {&files::Marriage, MarriageRecord::kSize},
        {&files::UndoMarriage, MarriageRecord::kSize},
        {&files::MarriageDetail, MarriageDetailRecord::kSize},
        {&files::UndoMarriageDetail, MarriageDetailRecord::kSize},
        {&files::Notes, NoteRecord::kSize},
        {&files::UndoNotes, NoteRecord::kSize},
        {&files::Config, ConfigRecord::kSize},
        {&files::UndoConfig, ConfigRecord::kSize},
    };
    // Names are compared by value; an undo copy has the same length as its working file.
    for (const auto& [name, size] : sizes)
        if (*name == fileName) return size;
    return 0;
}
