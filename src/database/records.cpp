#include "database/records.h"

#include <algorithm>

#include <QtEndian>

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
    const qsizetype n = std::min<qsizetype>(s.size(), width);
    text::toCp1252(QStringView(s).first(n), p + offset);
    std::fill(p + offset + n, p + offset + width, ' ');
}
}  // namespace bytes

using namespace bytes;

using namespace personat;

namespace {

template <int N>
void putField(char* p, int offset, const FixedText<N>& f) {
    putText(p, offset, N, f);
}
template <int N>
void getField(const char* p, int offset, FixedText<N>& f) {
    f = getText(p, offset, N);
}
}  // namespace

QByteArray PersonRecord::encode() const {
    QByteArray out(kSize, Qt::Uninitialized);
    encodeTo(out.data());
    return out;
}

void PersonRecord::encodeTo(char* p) const {
    put16(p, kPerNum, PerNum);
    putField(p, kFamName, FamName);
    putField(p, kGivenNames, GivenNames);
    putField(p, kSex, Sex);
    putField(p, kDOB, DOB);
    putField(p, kDOD, DOD);
    putField(p, kBirthPlace, BirthPlace);
    putField(p, kBap, Bap);
    putField(p, kDOBap, DOBap);
    putField(p, kBaptisplace, Baptisplace);
    putField(p, kDeathPlace, DeathPlace);
    putField(p, kInterDate, InterDate);
    putField(p, kInteredPlace, InteredPlace);
    putField(p, kOccupation, Occupation);
    putField(p, kCurrAddress, CurrAddress);
    putField(p, kPhone, Phone);
    put16(p, kAutoCapOff, AutoCapOff);
    putField(p, kSource, Source);
    put16(p, kPerSpare, PerSpare);
    put16(p, kDeleted, Deleted);
    put32(p, kFirstNote, FirstNote);
    put16(p, kNumPartners, NumPartners);
}

PersonRecord PersonRecord::decode(const char* p) {
    PersonRecord r;
    r.PerNum = get16(p, kPerNum);
    getField(p, kFamName, r.FamName);
    getField(p, kGivenNames, r.GivenNames);
    getField(p, kSex, r.Sex);
    getField(p, kDOB, r.DOB);
    getField(p, kDOD, r.DOD);
    getField(p, kBirthPlace, r.BirthPlace);
    getField(p, kBap, r.Bap);
    getField(p, kDOBap, r.DOBap);
    getField(p, kBaptisplace, r.Baptisplace);
    getField(p, kDeathPlace, r.DeathPlace);
    getField(p, kInterDate, r.InterDate);
    getField(p, kInteredPlace, r.InteredPlace);
    getField(p, kOccupation, r.Occupation);
    getField(p, kCurrAddress, r.CurrAddress);
    getField(p, kPhone, r.Phone);
    r.AutoCapOff = get16(p, kAutoCapOff);
    getField(p, kSource, r.Source);
    r.PerSpare = get16(p, kPerSpare);
    r.Deleted = get16(p, kDeleted);
    r.FirstNote = get32(p, kFirstNote);
    r.NumPartners = get16(p, kNumPartners);
    return r;
}

QByteArray MarriageRecord::encode() const {
    QByteArray out(kSize, Qt::Uninitialized);
    encodeTo(out.data());
    return out;
}

void MarriageRecord::encodeTo(char* p) const {
    put16(p, 0, MarNum);
    put16(p, 2, Husband);
    put16(p, 4, Wife);
    put16(p, 6, NumKids);
    for (int i = 0; i < kMaxKids; ++i) put16(p, 8 + 2 * i, Kids[i]);
    put16(p, 90, Divorced);
    put16(p, 92, NotMarried);
    for (int i = 0; i < 4; ++i) put16(p, 94 + 2 * i, MarSpare[i]);
}

bool IsMale(const PersonFields& p) {
    return Trim(p.Sex.str()) == QLatin1String("M");
}

bool IsFemale(const PersonFields& p) {
    return Trim(p.Sex.str()) == QLatin1String("F");
}

int KidCount(const MarriageRecord& r) {
    return std::clamp<int>(r.NumKids, 0, kMaxKids);
}

MarriageRecord MarriageRecord::decode(const char* p) {
    MarriageRecord r;
    r.MarNum = get16(p, 0);
    r.Husband = get16(p, 2);
    r.Wife = get16(p, 4);
    r.NumKids = get16(p, 6);
    for (int i = 0; i < kMaxKids; ++i) r.Kids[i] = get16(p, 8 + 2 * i);
    r.Divorced = get16(p, 90);
    r.NotMarried = get16(p, 92);
    for (int i = 0; i < 4; ++i) r.MarSpare[i] = get16(p, 94 + 2 * i);
    return r;
}

QByteArray MarriageDetailRecord::encode() const {
    QByteArray out(kSize, Qt::Uninitialized);
    encodeTo(out.data());
    return out;
}

void MarriageDetailRecord::encodeTo(char* p) const {
    putField(p, 0, MarriedDate);
    putField(p, 12, MarriedAt);
}

MarriageDetailRecord MarriageDetailRecord::decode(const char* p) {
    MarriageDetailRecord r;
    getField(p, 0, r.MarriedDate);
    getField(p, 12, r.MarriedAt);
    return r;
}

QByteArray NoteRecord::encode() const {
    QByteArray out(kSize, Qt::Uninitialized);
    encodeTo(out.data());
    return out;
}

void NoteRecord::encodeTo(char* p) const {
    put16(p, 0, NoteOwner);
    put16(p, 2, NoteUsed);
    putField(p, 4, NoteText);
    put16(p, 46, NextNote);
}

NoteRecord NoteRecord::decode(const char* p) {
    NoteRecord r;
    r.NoteOwner = get16(p, 0);
    r.NoteUsed = get16(p, 2);
    getField(p, 4, r.NoteText);
    r.NextNote = get16(p, 46);
    return r;
}

namespace {
enum ConfigOffset {
    kPasswordOn = 0,
    kEnblPrompts = 2,
    kPersonCount = 12,
    kMarriageCount = 14,
    kCurrentPerson = 16,
    kOldUCaseFam = 655,
    kFamSaved = 657,
};
// The text blocks of the record, which a cleared record holds as blanks.
struct TextBlock {
    int offset;
    int width;
};
constexpr TextBlock kConfigTexts[] = {{4, 8},    {18, 300}, {578, 10}, {588, 1},
                                      {589, 50}, {639, 8},  {653, 2},  {663, 250}};
}  // namespace

QByteArray ConfigRecord::blankImage() {
    QByteArray out(kSize, '\0');
    for (const TextBlock& t : kConfigTexts) std::fill_n(out.data() + t.offset, t.width, ' ');
    return out;
}

QByteArray ConfigRecord::encode() const {
    QByteArray out = image.size() == kSize ? image : blankImage();
    char* p = out.data();
    put16(p, kPasswordOn, PasswordOn);
    put16(p, kEnblPrompts, EnblPrompts);
    put16(p, kPersonCount, PersonCount);
    put16(p, kMarriageCount, MarriageCount);
    put16(p, kCurrentPerson, CurrentPerson);
    put16(p, kOldUCaseFam, OldUCaseFam);
    put16(p, kFamSaved, FamSaved);
    return out;
}

ConfigRecord ConfigRecord::decode(const char* p) {
    ConfigRecord r;
    r.image = QByteArray(p, kSize);
    r.PasswordOn = get16(p, kPasswordOn);
    r.EnblPrompts = get16(p, kEnblPrompts);
    r.PersonCount = get16(p, kPersonCount);
    r.MarriageCount = get16(p, kMarriageCount);
    r.CurrentPerson = get16(p, kCurrentPerson);
    r.OldUCaseFam = get16(p, kOldUCaseFam);
    r.FamSaved = get16(p, kFamSaved);
    return r;
}

ConfigRecord ConfigRecord::zeroedExceptCounts() const {
    ConfigRecord r;
    r.PersonCount = PersonCount;
    r.MarriageCount = MarriageCount;
    r.CurrentPerson = CurrentPerson;
    return r;
}
