#pragma once
// The fixed-length records of the working files, and their byte codec. Records are encoded field
// by field at their stored offsets, little-endian, text in Windows-1252 padded with blanks; never
// as a memory image. encodeTo writes a record into a larger buffer. The Windows-1252 conversions
// of platform/core/text.h are one table lookup per character. database/names.h names every
// working file ("torvak.Per", "torvak.mar", "torvak.mce", "torvak.not", "torvak.cfg" and the undo
// and load sets) and the limits.

#include <array>

#include <QByteArray>
#include <QString>

#include "platform/core/text.h"

// A text field that, like the stored one, always holds exactly N characters:
// assigning pads with blanks or cuts.
template <int N>
class FixedText {
public:
    static constexpr int width = N;
    // Every blank field shares one text (Qt's texts are copied on write):
    // a record starts with sixteen of them, and making each afresh cost
    // the readers of whole files more than reading the fields.
    FixedText() : m_s(blank()) {}
    FixedText(const QString& s) : m_s(FixedWidth(s, N)) {}                  // NOLINT: behaves as a text
    FixedText(const char* s) : m_s(FixedWidth(QString::fromUtf8(s), N)) {}  // NOLINT
    FixedText& operator=(const QString& s) {
        m_s = FixedWidth(s, N);
        return *this;
    }
    FixedText& operator=(const char* s) { return *this = QString::fromUtf8(s); }
    operator const QString&() const { return m_s; }  // NOLINT
    const QString& str() const { return m_s; }
    friend bool operator==(const FixedText& a, const FixedText& b) { return a.m_s == b.m_s; }

private:
    static const QString& blank() {
        static const QString text(N, u' ');
        return text;
    }
    QString m_s;
};

// Where each field of a person record is stored, for code that works on the
// stored bytes.
namespace personat {
enum PersonOffset : int {
    kPerNum = 0,
    kFamName = 2,
    kGivenNames = 22,
    kSex = 52,
    kDOB = 53,
    kDOD = 65,
    kBirthPlace = 77,
    kBap = 127,
    kDOBap = 130,
    kBaptisplace = 142,
    kDeathPlace = 192,
    kInterDate = 242,
    kInteredPlace = 254,
    kOccupation = 304,
    kCurrAddress = 354,
    kPhone = 404,
    kAutoCapOff = 452,
    kSource = 454,
    kPerSpare = 494,
    kDeleted = 496,
    kFirstNote = 498,
    kNumPartners = 502,
};
}  // namespace personat

// A person's fields, shared by the stored record and by the main window's
// display copy (SelectedPerson in openfamily.h), which only the record can be
// written from.
struct PersonFields {
    qint16 PerNum = 0;
    FixedText<20> FamName;
    FixedText<30> GivenNames;
    FixedText<1> Sex;
    FixedText<12> DOB;
    FixedText<12> DOD;
    FixedText<50> BirthPlace;
    FixedText<3> Bap;
    FixedText<12> DOBap;
    FixedText<50> Baptisplace;
    FixedText<50> DeathPlace;
    FixedText<12> InterDate;
    FixedText<50> InteredPlace;
    FixedText<50> Occupation;
    FixedText<50> CurrAddress;
    FixedText<48> Phone;
    qint16 AutoCapOff = 0;
    FixedText<40> Source;
    qint16 PerSpare = 0;
    qint16 Deleted = 0;
    qint32 FirstNote = 0;
    qint16 NumPartners = 0;

    friend bool operator==(const PersonFields&, const PersonFields&) = default;
};

// The sex as stored: "M" a man, "F" a woman, anything else not recorded.
bool IsMale(const PersonFields& p);
bool IsFemale(const PersonFields& p);
// The sex is recorded, either of the two; a partner or a child needs it for
// the sides of the couple.
bool SexKnown(const PersonFields& p);

struct PersonRecord : PersonFields {
    static constexpr int kSize = 504;

    QByteArray encode() const;
    // Writes the kSize bytes of encode() at out, for building whole files.
    void encodeTo(char* out) const;
    // bytes must hold kSize bytes.
    static PersonRecord decode(const char* bytes);
    friend bool operator==(const PersonRecord&, const PersonRecord&) = default;
};

constexpr int kMaxKids = 41;

struct MarriageRecord {
    static constexpr int kSize = 102;
    qint16 MarNum = 0;
    qint16 Husband = 0;
    qint16 Wife = 0;
    qint16 NumKids = 0;
    std::array<qint16, kMaxKids> Kids{};
    qint16 Divorced = 0;
    qint16 NotMarried = 0;
    std::array<qint16, 4> MarSpare{};

    QByteArray encode() const;
    void encodeTo(char* out) const;  // kSize bytes
    static MarriageRecord decode(const char* bytes);
    friend bool operator==(const MarriageRecord&, const MarriageRecord&) = default;
};

// The children a record lists, kept within its slots whatever a damaged file
// says NumKids is.
int KidCount(const MarriageRecord& r);

struct MarriageDetailRecord {
    static constexpr int kSize = 212;
    FixedText<12> MarriedDate;
    FixedText<200> MarriedAt;

    QByteArray encode() const;
    void encodeTo(char* out) const;  // kSize bytes
    static MarriageDetailRecord decode(const char* bytes);
    friend bool operator==(const MarriageDetailRecord&, const MarriageDetailRecord&) = default;
};

struct NoteRecord {
    static constexpr int kSize = 48;
    static constexpr int kTextWidth = 42;
    qint16 NoteOwner = 0;
    qint16 NoteUsed = 0;
    FixedText<42> NoteText;
    qint16 NextNote = 0;

    QByteArray encode() const;
    void encodeTo(char* out) const;  // kSize bytes
    static NoteRecord decode(const char* bytes);
    friend bool operator==(const NoteRecord&, const NoteRecord&) = default;
};

// The configuration record. The fields the program uses are named; every
// reserved block is carried byte for byte in `image`, which also holds the
// named fields' places.
struct ConfigRecord {
    static constexpr int kSize = 913;
    qint16 PasswordOn = 0;
    qint16 EnblPrompts = 0;
    qint16 PersonCount = 0;
    qint16 MarriageCount = 0;
    qint16 CurrentPerson = 0;
    qint16 OldUCaseFam = 0;
    qint16 FamSaved = 0;
    QByteArray image = blankImage();

    QByteArray encode() const;
    static ConfigRecord decode(const char* bytes);
    // Every field zero (texts blank) except the three counts.
    ConfigRecord zeroedExceptCounts() const;
    static QByteArray blankImage();
    friend bool operator==(const ConfigRecord&, const ConfigRecord&) = default;
};

// The record length of a working file or of its undo copy, by its name
// (names.h); 0 for any other file.
int RecordSizeOf(const QString& fileName);

// Little-endian field access into a record's bytes.
namespace bytes {
qint16 get16(const char* p, int offset);
qint32 get32(const char* p, int offset);
QString getText(const char* p, int offset, int width);
void put16(char* p, int offset, qint16 v);
void put32(char* p, int offset, qint32 v);
void putText(char* p, int offset, int width, const QString& s);
}  // namespace bytes
