#include "database/familyfile.h"

#include <cstring>

#include <QDateTime>
#include <QSet>
#include <QtEndian>

#include "database/names.h"
#include "platform/core/text.h"

namespace familyfile {

namespace {

constexpr qsizetype kSignatureLength = sizeof(kSignature) - 1;
constexpr qsizetype kAutoCapLength = sizeof(kAutoCap) - 1;

// Writing position semantics of a file opened for byte access: writing past
// the end extends it, writing inside overwrites.
class Writer {
public:
    explicit Writer(qint64 expected) { m_buf.reserve(expected); }

    qint64 pos() const { return m_pos; }
    void seek(qint64 offset) { m_pos = offset; }

    void bytes(const char* p, qint64 n) {
        if (n <= 0) return;
        extendTo(m_pos + n);
        std::memcpy(m_buf.data() + m_pos, p, size_t(n));
        m_pos += n;
    }
    void bytes(const QByteArray& b) { bytes(b.constData(), b.size()); }
    void cp1252(QStringView s) {
        extendTo(m_pos + s.size());
        text::toCp1252(s, m_buf.data() + m_pos);
        m_pos += s.size();
    }
    void fill(char c, qint64 n) {
        extendTo(m_pos + n);
        std::memset(m_buf.data() + m_pos, c, size_t(n));
        m_pos += n;
    }
    void u8(quint8 v) { bytes(reinterpret_cast<const char*>(&v), 1); }
    void i16(qint16 v) {
        char b[2];
        qToLittleEndian<qint16>(v, b);
        bytes(b, 2);
    }
    void i32(qint32 v) {
        char b[4];
        qToLittleEndian<qint32>(v, b);
        bytes(b, 4);
    }
    void f64(double v) {
        quint64 raw;
        std::memcpy(&raw, &v, sizeof raw);
        char b[8];
        qToLittleEndian<quint64>(raw, b);
        bytes(b, 8);
    }
    void i16At(qint64 offset, qint16 v) {
        const qint64 keep = m_pos;
        m_pos = offset;
        i16(v);
        m_pos = keep;
    }
    void i32At(qint64 offset, qint32 v) {
        const qint64 keep = m_pos;
        m_pos = offset;
        i32(v);
        m_pos = keep;
    }

    QByteArray take() { return std::move(m_buf); }

private:
    void extendTo(qint64 end) {
        if (end > m_buf.size()) {
            if (end > m_buf.capacity()) m_buf.reserve(std::max<qint64>(end, m_buf.capacity() * 2));
            m_buf.resize(end, '\0');
        }
    }

    QByteArray m_buf;
    qint64 m_pos = 0;
};

void writeHeader(Writer& w, const Stamp& stamp) {
    w.seek(at::SaveStamp);
    w.f64(stamp.saveStamp);
    w.i16(stamp.diskNo);
    w.i16(stamp.moreDisks);
    w.seek(at::Signature);
    w.fill('\0', 22);
    w.seek(at::Signature);
    w.bytes(kSignature, kSignatureLength);
    w.seek(at::FileVersion);
    w.i32(kVersion);
}

// The text without its leading and trailing blanks, as Trim gives it.
QStringView trimmed(QStringView s) {
    qsizetype b = 0, e = s.size();
    while (b < e && s[b] == u' ') ++b;
    while (e > b && s[e - 1] == u' ') --e;
    return s.sliced(b, e - b);
}

// The same for stored text: a blank is the same byte in Windows-1252.
QByteArrayView trimmed(QByteArrayView s) {
    qsizetype b = 0, e = s.size();
    while (b < e && s[b] == ' ') ++b;
    while (e > b && s[e - 1] == ' ') --e;
    return s.sliced(b, e - b);
}

QByteArrayView field(const char* record, int offset, int width) {
    return trimmed(QByteArrayView(record + offset, width));
}

// Where each text field lies in a person record, by its tag.
struct FieldPlace {
    quint8 tag;
    int offset;
    int width;
};
constexpr FieldPlace kPersonFields[] = {
    {2, personat::kFamName, 20},      {3, personat::kGivenNames, 30},    {4, personat::kDOB, 12},
    {5, personat::kDOD, 12},          {6, personat::kBirthPlace, 50},    {7, personat::kBap, 3},
    {8, personat::kDOBap, 12},        {9, personat::kBaptisplace, 50},   {10, personat::kDeathPlace, 50},
    {11, personat::kInterDate, 12},   {12, personat::kInteredPlace, 50}, {13, personat::kOccupation, 50},
    {14, personat::kCurrAddress, 50}, {15, personat::kPhone, 48},        {16, personat::kSource, 40},
};
namespace person {
constexpr int PerNum = personat::kPerNum;
constexpr int Sex = personat::kSex;
constexpr int AutoCapOff = personat::kAutoCapOff;
constexpr int Deleted = personat::kDeleted;
constexpr int FirstNote = personat::kFirstNote;
constexpr int NumPartners = personat::kNumPartners;
}  // namespace person
namespace detail {
constexpr int MarriedDate = 0;
constexpr int DateWidth = 12;
constexpr int MarriedAt = 12;
constexpr int AtWidth = 200;
}  // namespace detail

void writeMarriage(Writer& w, const MarriageRecord& m, const char* d) {
    const qint64 start = w.pos();
    w.fill(' ', kMarriageBlanks);
    w.seek(start + 4);
    // A table row can never hold more children than the record has slots.
    const int kids = KidCount(m);
    w.i16(m.MarNum);
    w.i16(m.Husband);
    w.i16(m.Wife);
    w.i16(qint16(kids));
    for (int i = 0; i < kids; ++i) w.i16(m.Kids[i]);
    w.i16(m.Divorced);
    w.i16(m.NotMarried);
    const QByteArrayView date = field(d, detail::MarriedDate, detail::DateWidth);
    if (!date.isEmpty()) {
        w.u8(tag::MarriageDate);
        w.u8(quint8(date.size()));
        w.bytes(date.data(), date.size());
    }
    // The place is kept whoever the partners are: a marriage that has lost
    // its husband still has its place, and the reader takes it either way.
    const QByteArrayView at = field(d, detail::MarriedAt, detail::AtWidth);
    if (!at.isEmpty()) {
        w.u8(tag::MarriageNotes);
        w.i32(qint32(at.size()));
        w.bytes(at.data(), at.size());
    }
    w.i32At(start, qint32(w.pos() - start));
    w.u8(tag::EndMarker);
}

void writePerson(Writer& w, const char* p, QByteArrayView notes) {
    const qint64 start = w.pos();
    w.seek(start + 4);
    w.i16(bytes::get16(p, person::PerNum));
    if (bytes::get16(p, person::Deleted) == -1) {
        w.u8('D');
    } else {
        const char sex = p[person::Sex];
        w.u8(sex == 'M' || sex == 'F' ? quint8(sex) : quint8('N'));
        for (const FieldPlace& f : kPersonFields) {
            const QByteArrayView s = field(p, f.offset, f.width);
            if (s.isEmpty()) continue;
            w.u8(f.tag);
            w.i16(qint16(s.size()));
            w.bytes(s.data(), s.size());
        }
        w.u8(tag::Partners);
        w.u8(quint8(bytes::get16(p, person::NumPartners)));
        if (bytes::get32(p, person::FirstNote) > 0) {
            const QByteArrayView n = trimmed(notes);
            w.u8(tag::PersonNotes);
            w.u8(tag::NotesFollow);
            w.i32(qint32(n.size()));
            w.bytes(n.data(), n.size());
        }
    }
    w.i32At(start, qint32(w.pos() - start));
    w.u8(tag::EndMarker);
}

void writeQuickKeys(Writer& w, const std::array<QString, kQuickKeyCount>& keys) {
    w.seek(at::QuickKeys);
    for (const QString& key : keys) {
        const QStringView t = trimmed(key).left(kQuickKeyWidth);
        w.u8(quint8(t.size()));
        w.cp1252(t);
        w.fill(' ', kQuickKeyWidth - t.size());
    }
    w.i32At(at::QuickKeysEnd, kQuickKeysEndPosition);
}

// ---- Reading ----------------------------------------------------------------

// Thrown when the file runs out or holds a value the reader cannot accept.
struct Fault {};

class Reader {
public:
    explicit Reader(const QByteArray& data) { reset(data, 0); }

    void reset(const QByteArray& data, qint64 offset) {
        m_data = data;
        seek(offset);
    }
    const QByteArray& data() const { return m_data; }
    qint64 pos() const { return m_pos; }
    void seek(qint64 offset) {
        if (offset < 0 || offset > m_data.size()) throw Fault{};
        m_pos = offset;
    }
    void skip(qint64 n) {
        need(n);
        m_pos += n;
    }
    quint8 u8() {
        need(1);
        return quint8(m_data[m_pos++]);
    }
    qint16 i16() {
        need(2);
        const qint16 v = qFromLittleEndian<qint16>(m_data.constData() + m_pos);
        m_pos += 2;
        return v;
    }
    qint32 i32() {
        need(4);
        const qint32 v = qFromLittleEndian<qint32>(m_data.constData() + m_pos);
        m_pos += 4;
        return v;
    }
    QString text(qint64 n) {
        need(n);
        const QString s = text::fromCp1252(m_data.constData() + m_pos, n);
        m_pos += n;
        return s;
    }
    // The next n bytes, read past.
    const char* take(qint64 n) {
        need(n);
        const char* p = m_data.constData() + m_pos;
        m_pos += n;
        return p;
    }
    // The byte ahead of the reading position, -1 past the end.
    int peek(qint64 ahead = 0) const {
        return m_pos + ahead < m_data.size() ? int(quint8(m_data[m_pos + ahead])) : -1;
    }
    // A 32-bit value at offset, where bytes past the end count as zero (as
    // reading past the end of a disk gave them).
    qint32 i32OrZeroAt(qint64 offset) const {
        quint32 v = 0;
        for (int i = 3; i >= 0; --i) {
            const qint64 o = offset + i;
            v = (v << 8) | (o >= 0 && o < m_data.size() ? quint8(m_data[o]) : 0u);
        }
        return qint32(v);
    }

private:
    void need(qint64 n) const {
        if (n < 0 || m_pos + n > m_data.size()) throw Fault{};
    }

    QByteArray m_data;
    qint64 m_pos = 0;
};

bool hasSignature(const QByteArray& file) {
    return file.size() >= at::Signature + kSignatureLength &&
           std::memcmp(file.constData() + at::Signature, kSignature, kSignatureLength) == 0;
}

void check(bool ok) {
    if (!ok) throw Fault{};
}

// The record of a person the file does not give: blank texts, FirstNote -1.
const QByteArray& clearedPersonBytes() {
    static const QByteArray bytes = [] {
        PersonRecord r;
        r.FirstNote = -1;
        return r.encode();
    }();
    return bytes;
}

const QByteArray& blankDetailBytes() {
    static const QByteArray bytes = MarriageDetailRecord().encode();
    return bytes;
}

// length bytes of text at width: cut, or padded with blanks.
void putFitted(char* out, int width, const char* text, qint64 length) {
    const qint64 kept = std::min<qint64>(length, width);
    std::memcpy(out, text, size_t(kept));
    std::memset(out + kept, ' ', size_t(width - kept));
}

// Reads the next marriage record onto the stored marriages and details.
// Returns false when the record ended where one disk of a family file spread
// over several disks ended.
bool readMarriage(Reader& r, StoredFamily& f) {
    r.skip(4);  // the record length is not needed to read it
    MarriageRecord m;
    m.MarNum = r.i16();
    m.Husband = r.i16();
    m.Wife = r.i16();
    m.NumKids = r.i16();
    check(m.MarNum >= 0 && m.MarNum <= f.MarriageCount);
    check(m.Husband >= 0 && m.Husband <= f.PersonCount);
    check(m.Wife >= 0 && m.Wife <= f.PersonCount);
    check(m.NumKids >= 0 && m.NumKids <= kMaxKids);
    for (int i = 0; i < m.NumKids; ++i) {
        m.Kids[i] = r.i16();
        check(m.Kids[i] >= 0 && m.Kids[i] <= f.PersonCount);
    }
    m.Divorced = r.i16();
    m.NotMarried = r.i16();
    char d[MarriageDetailRecord::kSize];
    std::memcpy(d, blankDetailBytes().constData(), sizeof d);
    if (r.peek() == tag::MarriageDate) {
        r.skip(1);
        const qint64 length = r.u8();
        putFitted(d + detail::MarriedDate, detail::DateWidth, r.take(length), length);
    }
    if (r.peek() == tag::MarriageNotes) {
        r.skip(1);
        // The text is at most 200 characters: its length is in the first
        // byte of the 32-bit field.
        const qint64 length = r.u8();
        r.skip(3);
        putFitted(d + detail::MarriedAt, detail::AtWidth, r.take(length), length);
    }
    r.skip(1);  // end marker
    char record[MarriageRecord::kSize];
    m.encodeTo(record);
    f.marriages.append(record, sizeof record);
    f.details.append(d, sizeof d);
    return r.i32OrZeroAt(r.pos() - 1) != tag::EndMarker;
}

// Stores a tagged text of length bytes at the reading position into its
// field, as SetPersonField stores the same text.
void storeField(Reader& r, char* p, int t, qint64 length) {
    if (t < tag::FirstTextField || t > tag::LastTextField) {
        r.skip(length);
        return;
    }
    const FieldPlace& f = kPersonFields[t - tag::FirstTextField];
    const char* text = r.take(length);
    char* out = p + f.offset;
    switch (t) {
        case 5:
        case 15:
            // A zero character in these two marks a field never filled.
            if (std::memchr(text, 0, size_t(length))) {
                std::memset(out, ' ', size_t(f.width));
                break;
            }
            [[fallthrough]];
        case 16: {
            const QByteArrayView s = trimmed(QByteArrayView(text, length));
            putFitted(out, f.width, s.data(), s.size());
            break;
        }
        default:
            putFitted(out, f.width, text, length);
            break;
    }
}

// The persons read so far in the order the file gives them, and where each
// person number went.
struct PersonsRead {
    QByteArray records;
    std::vector<QByteArray> notes;
    std::vector<int> slot;
};

// Reads one person into the persons read so far. False when a zero tag
// ended the person section.
bool readPerson(Reader& r, const StoredFamily& f, PersonsRead& read) {
    r.skip(4);
    const qint16 number = r.i16();
    check(number >= 1 && number <= f.PersonCount);
    const quint8 sex = r.u8();
    char p[PersonRecord::kSize];
    std::memcpy(p, clearedPersonBytes().constData(), sizeof p);
    bytes::put16(p, person::PerNum, number);
    p[person::Sex] = char(sex);
    if (sex == 'D') bytes::put16(p, person::Deleted, -1);
    QByteArray notes;
    for (;;) {
        const quint8 t = r.u8();
        if (t == tag::EndOfFields) return false;
        if (t == tag::EndMarker) break;
        if (t == tag::Partners) {
            bytes::put16(p, person::NumPartners, r.u8());
            if (r.peek() == tag::PersonNotes && r.peek(1) == tag::NotesFollow) {
                r.skip(2);
                const qint64 length = r.i32();
                notes = QByteArray(r.take(length), length);
            }
            r.skip(1);  // end marker
            break;
        }
        const qint16 length = r.i16();
        storeField(r, p, t, length);
    }
    int& at = read.slot[size_t(number)];
    if (at < 0) {
        at = int(read.notes.size());
        read.records.append(p, sizeof p);
        read.notes.push_back(std::move(notes));
    } else {
        std::memcpy(read.records.data() + qsizetype(at) * PersonRecord::kSize, p, sizeof p);
        read.notes[size_t(at)] = std::move(notes);
    }
    return true;
}

}  // namespace

double stampOf(const QDateTime& when) {
    return QString(when.toString(QStringLiteral("yyyyMMddHHmmss"))).toDouble();
}

Family fromStored(const StoredFamily& s) {
    Family f;
    f.PersonCount = s.PersonCount;
    f.MarriageCount = s.MarriageCount;
    f.CurrentPerson = s.CurrentPerson;
    f.quickKeys = s.quickKeys;
    const qsizetype marriages = s.marriages.size() / MarriageRecord::kSize;
    f.marriages.reserve(size_t(marriages));
    for (qsizetype k = 0; k < marriages; ++k)
        f.marriages.push_back(MarriageRecord::decode(s.marriages.constData() + k * MarriageRecord::kSize));
    const qsizetype details = s.details.size() / MarriageDetailRecord::kSize;
    f.details.reserve(size_t(details));
    for (qsizetype k = 0; k < details; ++k)
        f.details.push_back(
            MarriageDetailRecord::decode(s.details.constData() + k * MarriageDetailRecord::kSize));
    const int persons = s.personRecords();
    f.persons.reserve(size_t(persons));
    for (int k = 1; k <= persons; ++k) f.persons.push_back(PersonRecord::decode(s.person(k)));
    f.notes.reserve(s.notes.size());
    for (const QByteArray& n : s.notes) f.notes.push_back(text::fromCp1252(n));
    return f;
}

namespace {

// The counts and texts of the family file's header and end.
struct Frame {
    int PersonCount = 0;
    int MarriageCount = 0;
    int CurrentPerson = 0;
    const std::array<QString, kQuickKeyCount>* quickKeys = nullptr;
    qint64 expectedSize = 0;
};

// The family file from its records, whatever holds them: marriageAt(k) gives
// marriage k, detailAt(k, buffer) and personAt(k, buffer) the stored bytes of
// detail and person k (in buffer or elsewhere), notesAt(k, scratch) person
// k's notes in Windows-1252, all for k from 1.
template <class MarriageAt, class DetailAt, class PersonAt, class NotesAt>
QByteArray encodeRecords(const Frame& f, const Stamp& stamp, const std::function<void()>& progress,
                         MarriageAt marriageAt, DetailAt detailAt, PersonAt personAt, NotesAt notesAt) {
    Writer w(f.expectedSize);
    w.fill('\0', kZeroedArea);
    writeHeader(w, stamp);
    w.i32At(at::MarriagesStart, kFirstMarriagePosition);
    w.i16At(at::PersonCount, qint16(f.PersonCount));
    w.i16At(at::MarriageCount, qint16(f.MarriageCount));
    w.i16At(at::CurrentPerson, qint16(f.CurrentPerson));
    w.i32At(at::CountsVersion, kVersion);

    char detail[MarriageDetailRecord::kSize];
    w.seek(kFirstMarriagePosition - 1);
    for (int k = 1; k <= f.MarriageCount; ++k) writeMarriage(w, marriageAt(k), detailAt(k, detail));
    const qint32 personsStart = qint32(w.pos() + 1);
    w.i32At(at::MarriagesLength, personsStart - (kFirstMarriagePosition + 1));
    w.i32At(at::PersonsStart, personsStart);

    if (progress) progress();
    char person[PersonRecord::kSize];
    QByteArray scratch;
    QByteArray autoCap(std::max(f.PersonCount, 0), '\0');
    for (int k = 1; k <= f.PersonCount; ++k) {
        if (progress && ((k - 1) & 63) == 0) progress();
        const char* p = personAt(k, person);
        writePerson(w, p, notesAt(k, scratch));
        if (bytes::get16(p, person::AutoCapOff) == 1) autoCap[k - 1] = 1;
    }

    w.bytes(kAutoCap, kAutoCapLength);
    w.bytes(autoCap);

    writeQuickKeys(w, *f.quickKeys);
    writeHeader(w, stamp);
    return w.take();
}

// A person the family does not hold: cleared, under his number.
const char* clearedPerson(int k, char* buffer) {
    std::memcpy(buffer, clearedPersonBytes().constData(), PersonRecord::kSize);
    bytes::put16(buffer, person::PerNum, qint16(k));
    return buffer;
}

}  // namespace

QByteArray encode(const Family& f, const Stamp& stamp, const std::function<void()>& progress) {
    const size_t marriages = f.marriages.size(), details = f.details.size(), persons = f.persons.size(),
                 notes = f.notes.size();
    Frame frame{f.PersonCount, f.MarriageCount, f.CurrentPerson, &f.quickKeys, 0};
    frame.expectedSize =
        kZeroedArea + qint64(std::max(f.MarriageCount, 0)) * 256 + qint64(std::max(f.PersonCount, 0)) * 256;
    const MarriageRecord noMarriage;
    return encodeRecords(
        frame, stamp, progress,
        [&](int k) -> const MarriageRecord& {
            return size_t(k) <= marriages ? f.marriages[size_t(k - 1)] : noMarriage;
        },
        [&](int k, char* buffer) -> const char* {
            if (size_t(k) <= details)
                f.details[size_t(k - 1)].encodeTo(buffer);
            else
                std::memcpy(buffer, blankDetailBytes().constData(), MarriageDetailRecord::kSize);
            return buffer;
        },
        [&](int k, char* buffer) -> const char* {
            if (size_t(k) > persons) return clearedPerson(k, buffer);
            f.persons[size_t(k - 1)].encodeTo(buffer);
            return buffer;
        },
        [&](int k, QByteArray& scratch) -> QByteArrayView {
            if (size_t(k) > notes) return {};
            const QString& text = f.notes[size_t(k - 1)];
            scratch.resize(text.size());
            text::toCp1252(text, scratch.data());
            return scratch;
        });
}

QByteArray encode(const StoredFamily& f, const Stamp& stamp, const std::function<void()>& progress) {
    Frame frame{f.PersonCount, f.MarriageCount, f.CurrentPerson, &f.quickKeys, 0};
    frame.expectedSize = kZeroedArea + f.persons.size() + f.details.size() + f.PersonCount + 64 +
                         qint64(std::max(f.MarriageCount, 0)) * (kMarriageBlanks + MarriageRecord::kSize);
    for (const QByteArray& n : f.notes) frame.expectedSize += n.size() + 10;
    const qsizetype marriages = f.marriages.size() / MarriageRecord::kSize;
    const qsizetype details = f.details.size() / MarriageDetailRecord::kSize;
    const int records = f.personRecords();
    const MarriageRecord noMarriage;
    return encodeRecords(
        frame, stamp, progress,
        [&](int k) {
            return k <= marriages ? MarriageRecord::decode(f.marriages.constData() +
                                                           qsizetype(k - 1) * MarriageRecord::kSize)
                                  : noMarriage;
        },
        [&](int k, char*) {
            return k <= details ? f.details.constData() + qsizetype(k - 1) * MarriageDetailRecord::kSize
                                : blankDetailBytes().constData();
        },
        [&](int k, char* buffer) { return k <= records ? f.person(k) : clearedPerson(k, buffer); },
        [&](int k, QByteArray&) {
            return size_t(k) <= f.notes.size() ? QByteArrayView(f.notes[size_t(k - 1)]) : QByteArrayView();
        });
}

ReadStatus decode(const QByteArray& file, Family& f, const ReadOptions& options) {
    StoredFamily stored;
    const ReadStatus status = decode(file, stored, options);
    if (status == ReadStatus::Ok) f = fromStored(stored);
    return status;
}

ReadStatus decode(const QByteArray& file, StoredFamily& f, const ReadOptions& options) {
    if (!hasSignature(file)) return ReadStatus::NotFamilyFile;
    try {
        Reader r(file);
        r.seek(at::PersonCount);
        f.PersonCount = r.i16();
        r.seek(at::MarriageCount);
        f.MarriageCount = r.i16();
        r.seek(at::CurrentPerson);
        f.CurrentPerson = r.i16();
        check(f.PersonCount >= 1 && f.PersonCount <= limits::MaxPersons);
        check(f.MarriageCount >= 1 && f.MarriageCount <= limits::MaxMarriages);
        check(f.CurrentPerson >= 1 && f.CurrentPerson <= f.PersonCount);

        // Nothing is made for a count until the file has shown its records:
        // a few bytes must not make the reader build a whole family.
        f.marriages.clear();
        f.details.clear();
        f.persons.clear();
        f.notes.clear();

        r.seek(at::MarriagesStart);
        r.seek(qint64(r.i32()) - 1);
        for (int k = 1; k <= f.MarriageCount; ++k) {
            if (options.progress && (k & 63) == 1) options.progress();
            if (readMarriage(r, f)) continue;
            std::optional<QByteArray> next = options.nextDisk ? options.nextDisk() : std::nullopt;
            if (!next) return ReadStatus::Cancelled;
            if (!hasSignature(*next)) return ReadStatus::NotFamilyFile;
            r.reset(*next, kNextDiskPosition - 1);
        }

        r.seek(at::PersonsStart);
        r.seek(qint64(r.i32()) - 1);
        PersonsRead read;
        read.slot.assign(size_t(f.PersonCount) + 1, -1);
        // A person takes at least 8 bytes of the file.
        read.records.reserve(qsizetype(std::min<qint64>(f.PersonCount, r.data().size() / 8 + 1)) *
                             PersonRecord::kSize);
        for (int k = 1; k <= f.PersonCount; ++k) {
            if (options.progress && (k & 63) == 1) options.progress();
            if (!readPerson(r, f, read)) break;
        }

        // A file may end with the person section; then, as with any other
        // bytes there, no AutoCap values are applied.
        QByteArrayView autoCap;
        if (r.pos() + kAutoCapLength <= r.data().size() &&
            std::memcmp(r.data().constData() + r.pos(), kAutoCap, kAutoCapLength) == 0) {
            r.skip(kAutoCapLength);
            autoCap = QByteArrayView(r.take(f.PersonCount), f.PersonCount);
        }

        // Person k in place k; a number the file skipped is a blank person.
        f.persons.resize(qsizetype(f.PersonCount) * PersonRecord::kSize);
        f.notes.resize(size_t(f.PersonCount));
        for (int k = 1; k <= f.PersonCount; ++k) {
            const int from = read.slot[size_t(k)];
            char* p = f.person(k);
            if (from < 0) {
                std::memcpy(p, clearedPersonBytes().constData(), PersonRecord::kSize);
                bytes::put16(p, person::PerNum, qint16(k));
            } else {
                std::memcpy(p, read.records.constData() + qsizetype(from) * PersonRecord::kSize,
                            PersonRecord::kSize);
                f.notes[size_t(k - 1)] = std::move(read.notes[size_t(from)]);
            }
        }
        for (qsizetype k = 0; k < autoCap.size(); ++k) {
            const quint8 b = quint8(autoCap[k]);
            if (b == 0 || b == 20)
                bytes::put16(f.person(int(k + 1)), person::AutoCapOff, 0);
            else if (b == 1)
                bytes::put16(f.person(int(k + 1)), person::AutoCapOff, 1);
        }

        for (int i = 0; i < kQuickKeyCount; ++i) {
            r.seek(at::QuickKeys + qint64(i) * kQuickKeyEntry);
            const int n = std::min<int>(r.u8(), kQuickKeyWidth);
            f.quickKeys[size_t(i)] = Trim(r.text(n));
        }
    } catch (const Fault&) {
        return ReadStatus::ReadError;
    }
    return ReadStatus::Ok;
}

void SetPersonField(PersonRecord& p, int t, const QString& value) {
    // A zero character in these two marks a field never filled.
    auto zeroIsBlank = [](const QString& s) { return s.contains(QChar(0)) ? QStringLiteral(" ") : Trim(s); };
    switch (t) {
        case 2:
            p.FamName = value;
            break;
        case 3:
            p.GivenNames = value;
            break;
        case 4:
            p.DOB = value;
            break;
        case 5:
            p.DOD = zeroIsBlank(value);
            break;
        case 6:
            p.BirthPlace = value;
            break;
        case 7:
            p.Bap = value;
            break;
        case 8:
            p.DOBap = value;
            break;
        case 9:
            p.Baptisplace = value;
            break;
        case 10:
            p.DeathPlace = value;
            break;
        case 11:
            p.InterDate = value;
            break;
        case 12:
            p.InteredPlace = value;
            break;
        case 13:
            p.Occupation = value;
            break;
        case 14:
            p.CurrAddress = value;
            break;
        case 15:
            p.Phone = zeroIsBlank(value);
            break;
        case 16:
            p.Source = Trim(value);
            break;
        default:
            break;
    }
}

// ---- Notes files ------------------------------------------------------------

namespace {
constexpr int kNoteRecord = NoteRecord::kSize;
constexpr int kNotePiece = NoteRecord::kTextWidth;
// Links are 16-bit; piece positions are 16-bit in the notes routines too:
// the last piece that can start within them starts at 32761, the 781st.
constexpr qint64 kLastLinkable = 32767;
constexpr qint64 kMaxPieces = 781;
// Readers take a first record at or above this as no notes at all.
constexpr qint64 kNoNotesFrom = 65535;
}  // namespace

qint32 appendNoteChain(QByteArray& file, int owner, const QString& text, bool* cut, qint64 recordsBefore) {
    return appendNoteChain(file, owner, QByteArrayView(text::toCp1252(text)), cut, recordsBefore);
}

qint32 appendNoteChain(QByteArray& file, int owner, QByteArrayView text, bool* cut, qint64 recordsBefore) {
    if (cut) *cut = false;
    if (trimmed(text).isEmpty()) return -1;
    const qint64 start = file.size() / kNoteRecord + 1;
    file.resize((start - 1) * kNoteRecord);  // a torn last record is overwritten
    // Where the chain will start once it is appended after recordsBefore.
    const qint64 startThere = start + std::max<qint64>(recordsBefore, 0);
    if (startThere >= kNoNotesFrom) {
        if (cut) *cut = true;
        return -1;
    }
    // Pieces of 42 from the first character; a text longer than one piece
    // whose length is a multiple of 42 ends with an empty piece.
    const qint64 length = text.size();
    qint64 pieces = length <= kNotePiece ? 1 : length / kNotePiece + 1;
    qint64 room = startThere > kLastLinkable ? 1 : std::min(kMaxPieces, kLastLinkable - startThere + 1);
    const bool lost = std::min(pieces, room) * kNotePiece < length;
    // The notes writer also complains when a chain reaches the last piece
    // position, even if the text ends there.
    if (cut) *cut = lost || length > limits::MaxNoteLength;
    pieces = std::min(pieces, room);

    const qsizetype at = file.size();
    file.resize(at + pieces * kNoteRecord);
    for (qint64 i = 0; i < pieces; ++i) {
        char* rec = file.data() + at + i * kNoteRecord;
        const qint64 from = std::min(i * kNotePiece, length);
        const qint64 used = std::min<qint64>(kNotePiece, length - from);
        bytes::put16(rec, 0, qint16(owner));
        bytes::put16(rec, 2, qint16(used));
        putFitted(rec + 4, kNotePiece, text.data() + from, used);
        bytes::put16(rec, 46, i + 1 < pieces ? qint16(start + i + 1) : qint16(-1));
    }
    return qint32(start);
}

namespace {
// Walks the chain from first as the notes reader does: a link back to a
// record already read ends the chain there. Remembering the records costs
// time on every person's notes, so it is done only when seen is given.
std::optional<QByteArray> walkNoteChain(const QByteArray& file, qint32 first, QSet<qint64>* seen) {
    const qint64 records = file.size() / kNoteRecord;
    if (first > records) return QByteArray();
    const char* rec = file.constData() + qint64(first - 1) * kNoteRecord;
    const qint16 used = bytes::get16(rec, 2);
    if (used < 0) return QByteArray();
    QByteArray result(rec + 4, std::min<qint64>(used, kNotePiece));
    if (seen) seen->insert(first);
    for (qint64 steps = 0; bytes::get16(rec, 46) != -1; ++steps) {
        const qint64 next = bytes::get16(rec, 46);
        if (next <= 0 || next > records) return QByteArray();
        if (seen) {
            if (seen->contains(next)) break;
            seen->insert(next);
        } else if (steps >= records) {
            return std::nullopt;  // longer than the file: there is a loop in it
        }
        rec = file.constData() + (next - 1) * kNoteRecord;
        result.append(rec + 4, kNotePiece);
    }
    return result;
}
}  // namespace

QByteArray readNoteChainBytes(const QByteArray& file, qint32 first) {
    if (first < 1 || first >= kNoNotesFrom) return {};
    if (std::optional<QByteArray> text = walkNoteChain(file, first, nullptr)) return *text;
    QSet<qint64> seen;
    return *walkNoteChain(file, first, &seen);
}

QString readNoteChain(const QByteArray& file, qint32 first) {
    return text::fromCp1252(readNoteChainBytes(file, first));
}

}  // namespace familyfile
