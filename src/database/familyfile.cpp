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
        extendTo(m_pos + n);
        std::memcpy(m_buf.data() + m_pos, p, size_t(n));
        m_pos += n;
    }
    void bytes(const QByteArray& b) { bytes(b.constData(), b.size()); }
    void cp1252(QStringView s) {
        extendTo(m_pos + s.size());
        char* d = m_buf.data() + m_pos;
        for (qsizetype i = 0; i < s.size(); ++i) d[i] = text::charToCp1252(s[i]);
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

void writeMarriage(Writer& w, const MarriageRecord& m, const MarriageDetailRecord& d) {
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
    const QStringView date = trimmed(d.MarriedDate.str());
    if (!date.isEmpty()) {
        w.u8(tag::MarriageDate);
        w.u8(quint8(date.size()));
        w.cp1252(date);
    }
    if (m.Husband != 0) {
        const QStringView at = trimmed(d.MarriedAt.str());
        if (!at.isEmpty()) {
            w.u8(tag::MarriageNotes);
            w.i32(qint32(at.size()));
            w.cp1252(at);
        }
    }
    w.i32At(start, qint32(w.pos() - start));
    w.u8(tag::EndMarker);
}

void writeTaggedField(Writer& w, quint8 t, const QString& field) {
    const QStringView s = trimmed(field);
    if (s.isEmpty()) return;
    w.u8(t);
    w.i16(qint16(s.size()));
    w.cp1252(s);
}

void writePerson(Writer& w, const PersonRecord& p, const QString& notes) {
    const qint64 start = w.pos();
    w.seek(start + 4);
    w.i16(p.PerNum);
    if (p.Deleted == -1) {
        w.u8('D');
    } else {
        const QString& sex = p.Sex.str();
        w.u8(sex == u"M" ? 'M' : sex == u"F" ? 'F' : 'N');
        writeTaggedField(w, 2, p.FamName);
        writeTaggedField(w, 3, p.GivenNames);
        writeTaggedField(w, 4, p.DOB);
        writeTaggedField(w, 5, p.DOD);
        writeTaggedField(w, 6, p.BirthPlace);
        writeTaggedField(w, 7, p.Bap);
        writeTaggedField(w, 8, p.DOBap);
        writeTaggedField(w, 9, p.Baptisplace);
        writeTaggedField(w, 10, p.DeathPlace);
        writeTaggedField(w, 11, p.InterDate);
        writeTaggedField(w, 12, p.InteredPlace);
        writeTaggedField(w, 13, p.Occupation);
        writeTaggedField(w, 14, p.CurrAddress);
        writeTaggedField(w, 15, p.Phone);
        writeTaggedField(w, 16, p.Source);
        w.u8(tag::Partners);
        w.u8(quint8(p.NumPartners));
        if (p.FirstNote > 0) {
            const QStringView n = trimmed(notes);
            w.u8(tag::PersonNotes);
            w.u8(tag::NotesFollow);
            w.i32(qint32(n.size()));
            w.cp1252(n);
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
    // n characters held as a field of width characters holds them: cut or
    // padded with blanks, made in one go.
    QString fixedText(qint64 n, int width) {
        need(n);
        const qsizetype kept = std::min<qint64>(n, width);
        QString s(width, Qt::Uninitialized);
        QChar* d = s.data();
        const char* src = m_data.constData() + m_pos;
        for (qsizetype i = 0; i < kept; ++i) d[i] = text::cp1252ToChar(quint8(src[i]));
        for (qsizetype i = kept; i < width; ++i) d[i] = u' ';
        m_pos += n;
        return s;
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

PersonRecord clearedPerson(int number) {
    // Copies share the blank texts of one record instead of making their own.
    static const PersonRecord blank = [] {
        PersonRecord r;
        r.FirstNote = -1;
        return r;
    }();
    PersonRecord r = blank;
    r.PerNum = qint16(number);
    return r;
}

// Reads the next marriage record. Returns false when the record ended where
// one disk of a family file spread over several disks ended.
bool readMarriage(Reader& r, Family& f) {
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
    MarriageDetailRecord d;
    if (r.peek() == tag::MarriageDate) {
        r.skip(1);
        d.MarriedDate = r.fixedText(r.u8(), decltype(d.MarriedDate)::width);
    }
    if (r.peek() == tag::MarriageNotes) {
        r.skip(1);
        // The text is at most 200 characters: its length is in the first
        // byte of the 32-bit field.
        const int length = r.u8();
        r.skip(3);
        d.MarriedAt = r.fixedText(length, decltype(d.MarriedAt)::width);
    }
    r.skip(1);  // end marker
    f.marriages.push_back(m);
    f.details.push_back(d);
    return r.i32OrZeroAt(r.pos() - 1) != tag::EndMarker;
}

// Stores a tagged text of length characters at the reading position. Fields
// that take the text as it is get it at their width straight away.
void storeField(Reader& r, PersonRecord& p, int t, qint64 length) {
    auto direct = [&](auto& field) {
        field = r.fixedText(length, std::remove_reference_t<decltype(field)>::width);
    };
    switch (t) {
        case 2:
            direct(p.FamName);
            break;
        case 3:
            direct(p.GivenNames);
            break;
        case 4:
            direct(p.DOB);
            break;
        case 6:
            direct(p.BirthPlace);
            break;
        case 7:
            direct(p.Bap);
            break;
        case 8:
            direct(p.DOBap);
            break;
        case 9:
            direct(p.Baptisplace);
            break;
        case 10:
            direct(p.DeathPlace);
            break;
        case 11:
            direct(p.InterDate);
            break;
        case 12:
            direct(p.InteredPlace);
            break;
        case 13:
            direct(p.Occupation);
            break;
        case 14:
            direct(p.CurrAddress);
            break;
        case 5:
        case 15:
        case 16:
            SetPersonField(p, t, r.text(length));
            break;
        default:
            r.skip(length);
            break;
    }
}

// Reads one person into the persons read so far; slot[n] is where person n
// went. False when a zero tag ended the person section.
bool readPerson(Reader& r, Family& f, std::vector<int>& slot) {
    r.skip(4);
    const qint16 number = r.i16();
    check(number >= 1 && number <= f.PersonCount);
    const quint8 sex = r.u8();
    PersonRecord p = clearedPerson(number);
    p.Sex = QString(text::cp1252ToChar(sex));
    p.Deleted = sex == 'D' ? -1 : 0;
    QString notes;
    for (;;) {
        const quint8 t = r.u8();
        if (t == tag::EndOfFields) return false;
        if (t == tag::EndMarker) break;
        if (t == tag::Partners) {
            p.NumPartners = r.u8();
            if (r.peek() == tag::PersonNotes && r.peek(1) == tag::NotesFollow) {
                r.skip(2);
                notes = r.text(r.i32());
            }
            r.skip(1);  // end marker
            break;
        }
        const qint16 length = r.i16();
        storeField(r, p, t, length);
    }
    if (slot[size_t(number)] < 0) {
        slot[size_t(number)] = int(f.persons.size());
        f.persons.push_back(p);
        f.notes.push_back(notes);
    } else {
        f.persons[size_t(slot[size_t(number)])] = p;
        f.notes[size_t(slot[size_t(number)])] = notes;
    }
    return true;
}

}  // namespace

double stampOf(const QDateTime& when) {
    return QString(when.toString(QStringLiteral("yyyyMMddHHmmss"))).toDouble();
}

QByteArray encode(const Family& f, const Stamp& stamp, const std::function<void()>& progress) {
    Writer w(kZeroedArea + qint64(f.marriages.size()) * 64 + qint64(f.persons.size()) * 256);
    w.fill('\0', kZeroedArea);
    writeHeader(w, stamp);
    w.i32At(at::MarriagesStart, kFirstMarriagePosition);
    w.i16At(at::PersonCount, qint16(f.PersonCount));
    w.i16At(at::MarriageCount, qint16(f.MarriageCount));
    w.i16At(at::CurrentPerson, qint16(f.CurrentPerson));
    w.i32At(at::CountsVersion, kVersion);

    const MarriageRecord noMarriage;
    const MarriageDetailRecord noDetail;
    w.seek(kFirstMarriagePosition - 1);
    for (int k = 0; k < f.MarriageCount; ++k) {
        const bool have = size_t(k) < f.marriages.size();
        writeMarriage(w, have ? f.marriages[k] : noMarriage,
                      size_t(k) < f.details.size() ? f.details[k] : noDetail);
    }
    const qint32 personsStart = qint32(w.pos() + 1);
    w.i32At(at::MarriagesLength, personsStart - (kFirstMarriagePosition + 1));
    w.i32At(at::PersonsStart, personsStart);

    if (progress) progress();
    const QString noNotes;
    for (int k = 0; k < f.PersonCount; ++k) {
        if (progress && (k & 63) == 0) progress();
        if (size_t(k) < f.persons.size())
            writePerson(w, f.persons[k], size_t(k) < f.notes.size() ? f.notes[k] : noNotes);
        else
            writePerson(w, clearedPerson(k + 1), noNotes);
    }

    w.bytes(kAutoCap, kAutoCapLength);
    for (int k = 0; k < f.PersonCount; ++k)
        w.u8(size_t(k) < f.persons.size() && f.persons[k].AutoCapOff == 1 ? 1 : 0);

    writeQuickKeys(w, f.quickKeys);
    writeHeader(w, stamp);
    return w.take();
}

ReadStatus decode(const QByteArray& file, Family& f, const ReadOptions& options) {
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
        std::vector<int> slot(size_t(f.PersonCount) + 1, -1);
        for (int k = 1; k <= f.PersonCount; ++k) {
            if (options.progress && (k & 63) == 1) options.progress();
            if (!readPerson(r, f, slot)) break;
        }

        // A file may end with the person section; then, as with any other
        // bytes there, no AutoCap values are applied.
        QByteArray autoCap;
        if (r.pos() + kAutoCapLength <= r.data().size() &&
            Trim(r.text(kAutoCapLength)) == QLatin1String(kAutoCap)) {
            r.skip(f.PersonCount);
            autoCap = r.data().mid(r.pos() - f.PersonCount, f.PersonCount);
        }

        // Person k in place k; a number the file skipped is a blank person.
        std::vector<PersonRecord> persons;
        std::vector<QString> notes;
        persons.reserve(size_t(f.PersonCount));
        notes.reserve(size_t(f.PersonCount));
        for (int k = 1; k <= f.PersonCount; ++k) {
            const int from = slot[size_t(k)];
            persons.push_back(from < 0 ? clearedPerson(k) : std::move(f.persons[size_t(from)]));
            notes.push_back(from < 0 ? QString() : std::move(f.notes[size_t(from)]));
        }
        f.persons = std::move(persons);
        f.notes = std::move(notes);
        for (qsizetype k = 0; k < autoCap.size(); ++k) {
            const quint8 b = quint8(autoCap[k]);
            if (b == 0 || b == 20)
                f.persons[size_t(k)].AutoCapOff = 0;
            else if (b == 1)
                f.persons[size_t(k)].AutoCapOff = 1;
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

qint32 appendNoteChain(QByteArray& file, int owner, const QString& text, bool* cut) {
    if (cut) *cut = false;
    if (Trim(text).isEmpty()) return -1;
    const qint64 start = file.size() / kNoteRecord + 1;
    file.resize((start - 1) * kNoteRecord);  // a torn last record is overwritten
    if (start >= kNoNotesFrom) {
        if (cut) *cut = true;
        return -1;
    }
    // Pieces of 42 from the first character; a text longer than one piece
    // whose length is a multiple of 42 ends with an empty piece.
    const qint64 length = text.size();
    qint64 pieces = length <= kNotePiece ? 1 : length / kNotePiece + 1;
    qint64 room = start > kLastLinkable ? 1 : std::min(kMaxPieces, kLastLinkable - start + 1);
    const bool lost = std::min(pieces, room) * kNotePiece < length;
    // The notes writer also complains when a chain reaches the last piece
    // position, even if the text ends there.
    if (cut) *cut = lost || pieces >= kMaxPieces;
    pieces = std::min(pieces, room);

    NoteRecord rec;
    rec.NoteOwner = qint16(owner);
    for (qint64 i = 0; i < pieces; ++i) {
        const QString piece = text.mid(i * kNotePiece, kNotePiece);
        rec.NoteUsed = qint16(piece.size());
        rec.NoteText = piece;
        rec.NextNote = i + 1 < pieces ? qint16(start + i + 1) : qint16(-1);
        file += rec.encode();
    }
    return qint32(start);
}

namespace {
// Walks the chain from first as the notes reader does: a link back to a
// record already read ends the chain there. Remembering the records costs
// time on every person's notes, so it is done only when seen is given.
std::optional<QString> walkNoteChain(const QByteArray& file, qint32 first, QSet<qint64>* seen) {
    const qint64 records = file.size() / kNoteRecord;
    if (first > records) return QString();
    NoteRecord rec = NoteRecord::decode(file.constData() + (first - 1) * kNoteRecord);
    if (rec.NoteUsed < 0) return QString();
    QString result = rec.NoteText.str().left(rec.NoteUsed);
    if (seen) seen->insert(first);
    for (qint64 steps = 0; rec.NextNote != -1; ++steps) {
        const qint64 next = rec.NextNote;
        if (next <= 0 || next > records) return QString();
        if (seen) {
            if (seen->contains(next)) break;
            seen->insert(next);
        } else if (steps >= records) {
            return std::nullopt;  // longer than the file: there is a loop in it
        }
        rec = NoteRecord::decode(file.constData() + (next - 1) * kNoteRecord);
        result += rec.NoteText.str();
    }
    return result;
}
}  // namespace

QString readNoteChain(const QByteArray& file, qint32 first) {
    if (first < 1 || first >= kNoNotesFrom) return {};
    if (std::optional<QString> text = walkNoteChain(file, first, nullptr)) return *text;
    QSet<qint64> seen;
    return *walkNoteChain(file, first, &seen);
}

}  // namespace familyfile
