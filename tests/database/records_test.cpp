// Every field of every record type against a byte image built here from the
// stored layout, so that an encoder and a decoder that agree with each other
// on a wrong offset still fail.

#include <gtest/gtest.h>

#include "database/records.h"

namespace {

// A record's bytes, written from the layout's offsets without the codec.
class Image {
public:
    // Every byte starts as the fill, so any byte no field writes keeps it, and the expected image
    // has no gaps the codec could fill by chance.
    Image(int size, char fill) : m_bytes(size, fill) {}

    // Writes the value little-endian, low byte first: 0x0102 at offset 0 gives byte 0x02 then
    // 0x01, and -1 becomes 0xFFFF, two 0xFF bytes. It returns the image so calls chain.
    Image& i16(int offset, qint16 v) {
        const auto u = static_cast<quint16>(v);
        m_bytes[offset] = char(u & 0xFF);
        m_bytes[offset + 1] = char(u >> 8);
        return *this;
    }
    // Writes four bytes, least significant first: 0x01020304 at offset 498 puts 04, 03, 02, 01 at
    // offsets 498 to 501.
    Image& i32(int offset, qint32 v) {
        const auto u = static_cast<quint32>(v);
        for (int k = 0; k < 4; ++k) m_bytes[offset + k] = char((u >> (8 * k)) & 0xFF);
        return *this;
    }
    // Latin-1 bytes as given, padded with blanks to width.
    Image& text(int offset, int width, const QByteArray& latin1) {
        // A text wider than its field fails the test, and the loop still writes only the first
        // width bytes, so it never spills into the next field.
        EXPECT_LE(latin1.size(), width);
        for (int k = 0; k < width; ++k) m_bytes[offset + k] = k < latin1.size() ? latin1[k] : ' ';
        return *this;
    }
    const QByteArray& bytes() const { return m_bytes; }

private:
    QByteArray m_bytes;
};

// A field's text as the record holds it: the bytes' characters, padded.
QString held(const QByteArray& latin1) {
    // fromLatin1 turns each byte into the character of the same code, so "\xE9" becomes é, the
    // character the record is expected to hold after decoding that byte.
    return QString::fromLatin1(latin1);
}

TEST(Records, PersonRecordFieldByField) {
    PersonRecord p;
    p.PerNum = 0x0102;
    p.FamName = held("Sm\xE9th");                       // é
    p.GivenNames = QStringLiteral("John \u20AC Paul");  // € is byte 0x80
    p.Sex = QStringLiteral("M");
    p.DOB = QStringLiteral("1 Jan 1900");
    p.DOD = QStringLiteral("2 Feb 1970");
    p.BirthPlace = QStringLiteral("Cork");
    p.Bap = QStringLiteral("Yes");
    p.DOBap = QStringLiteral("9 Jan 1900");
    p.Baptisplace = QStringLiteral("St Finbarr");
    p.DeathPlace = QStringLiteral("Leeds");
    p.InterDate = QStringLiteral("5 Feb 1970");
    p.InteredPlace = QStringLiteral("Leeds Cemetery");
    p.Occupation = QStringLiteral("Baker");
    p.CurrAddress = QStringLiteral("1 High Street");
    p.Phone = QStringLiteral("555 1234");
    p.AutoCapOff = 1;
    p.Source = QStringLiteral("Parish register");
    p.PerSpare = 0x0A0B;
    p.Deleted = -1;
    p.FirstNote = 0x01020304;
    p.NumPartners = 0x0506;

    // Each text starts where the one before ends (2 + 20 = 22, 22 + 30 = 52), and the last field,
    // the i16 at 502, ends at 504, the image's size.
    Image image(504, '\0');
    image.i16(0, 0x0102)
        .text(2, 20, "Sm\xE9th")
        .text(22, 30, "John \x80 Paul")
        .text(52, 1, "M")
        .text(53, 12, "1 Jan 1900")
        .text(65, 12, "2 Feb 1970")
        .text(77, 50, "Cork")
        .text(127, 3, "Yes")
        .text(130, 12, "9 Jan 1900")
        .text(142, 50, "St Finbarr")
        .text(192, 50, "Leeds")
        .text(242, 12, "5 Feb 1970")
        .text(254, 50, "Leeds Cemetery")
        .text(304, 50, "Baker")
        .text(354, 50, "1 High Street")
        .text(404, 48, "555 1234")
        .i16(452, 1)
        .text(454, 40, "Parish register")
        .i16(494, 0x0A0B)
        .i16(496, -1)
        .i32(498, 0x01020304)
        .i16(502, 0x0506);

    // Both directions are checked against the hand-built image, so an offset that encode and
    // decode share but the layout does not is caught.
    EXPECT_EQ(p.encode(), image.bytes());
    EXPECT_EQ(PersonRecord::decode(image.bytes().constData()), p);
}

TEST(Records, MarriageRecordFieldByField) {
    MarriageRecord m;
    m.MarNum = 15000;
    m.Husband = 0x0102;
    m.Wife = 0x0304;
    m.NumKids = 41;
    // Each child k sits at offset 8 + 2k, and Divorced follows at offset 90.
    for (int k = 0; k < kMaxKids; ++k) m.Kids[size_t(k)] = qint16(1000 + k);
    m.Divorced = -1;
    m.NotMarried = -1;
    // A negative value and 0x7FFF, the largest qint16, show whether the sign survives both
    // directions.
    m.MarSpare = {7, -8, 9, 0x7FFF};

    Image image(102, '\0');
    image.i16(0, 15000).i16(2, 0x0102).i16(4, 0x0304).i16(6, 41);
    for (int k = 0; k < kMaxKids; ++k) image.i16(8 + 2 * k, qint16(1000 + k));
    image.i16(90, -1).i16(92, -1).i16(94, 7).i16(96, -8).i16(98, 9).i16(100, 0x7FFF);

    EXPECT_EQ(m.encode(), image.bytes());
    EXPECT_EQ(MarriageRecord::decode(image.bytes().constData()), m);
}

TEST(Records, MarriageDetailAndNoteRecordsFieldByField) {
    MarriageDetailRecord d;
    d.MarriedDate = QStringLiteral("1 Jun 1925");
    // The carriage return and line feed must pass through byte for byte, with no change of line
    // ending.
    d.MarriedAt = QStringLiteral("St Mary's\r\nCork");
    Image detail(212, '\0');
    detail.text(0, 12, "1 Jun 1925").text(12, 200, "St Mary's\r\nCork");
    EXPECT_EQ(d.encode(), detail.bytes());
    EXPECT_EQ(MarriageDetailRecord::decode(detail.bytes().constData()), d);

    NoteRecord n;
    n.NoteOwner = 0x0102;
    n.NoteUsed = 42;
    // The text fills all 42 bytes of its field, with nothing left to pad.
    n.NoteText = QString(42, u'x');
    n.NextNote = -1;
    Image note(48, '\0');
    note.i16(0, 0x0102).i16(2, 42).text(4, 42, QByteArray(42, 'x')).i16(46, -1);
    EXPECT_EQ(n.encode(), note.bytes());
    EXPECT_EQ(NoteRecord::decode(note.bytes().constData()), n);
}

TEST(Records, ConfigRecordNamedFieldsAndReservedBytes) {
    // Every reserved byte carries a value of its own, to be kept as it is.
    Image image(913, '\0');
    // Byte k holds k * 7 + 3, cut to a char (byte 0 is 3, byte 1 is 10), so a reserved byte that
    // is dropped, moved or zeroed changes the encoding.
    for (int k = 0; k < 913; ++k) image.text(k, 1, QByteArray(1, char(k * 7 + 3)));
    image.i16(0, 1).i16(2, 1).i16(12, 0x0102).i16(14, 0x0304).i16(16, 0x0506).i16(655, 0x0708).i16(657, -1);

    const ConfigRecord c = ConfigRecord::decode(image.bytes().constData());
    EXPECT_EQ(c.PasswordOn, 1);
    EXPECT_EQ(c.EnblPrompts, 1);
    EXPECT_EQ(c.PersonCount, 0x0102);
    EXPECT_EQ(c.MarriageCount, 0x0304);
    EXPECT_EQ(c.CurrentPerson, 0x0506);
    EXPECT_EQ(c.OldUCaseFam, 0x0708);
    EXPECT_EQ(c.FamSaved, -1);
    // Re-encoding the decoded record must give back every reserved byte as it was read.
    EXPECT_EQ(c.encode(), image.bytes());

    ConfigRecord changed = c;
    changed.PersonCount = 9;
    changed.FamSaved = 0;
    // Only the two changed fields' bytes move in the expected image; all the rest must stay.
    image.i16(12, 9).i16(657, 0);
    EXPECT_EQ(changed.encode(), image.bytes());

    // Opening a family file keeps only the counts: numbers zero, texts blank.
    Image zeroed(913, '\0');
    // Each pair is a text field's offset and width: {18, 300} covers bytes 18 to 317. An empty
    // text pads the whole width with blanks, and bytes outside these ranges stay zero.
    const std::pair<int, int> texts[] = {{4, 8},    {18, 300}, {578, 10}, {588, 1},
                                         {589, 50}, {639, 8},  {653, 2},  {663, 250}};
    for (const auto& [offset, width] : texts) zeroed.text(offset, width, QByteArray());
    zeroed.i16(12, 9).i16(14, 0x0304).i16(16, 0x0506);
    EXPECT_EQ(changed.zeroedExceptCounts().encode(), zeroed.bytes());
    // The image is copied, so zeroed is left as it was, and a default record differs from it only
    // in the three counts being zero.
    EXPECT_EQ(ConfigRecord().encode(), Image(zeroed).i16(12, 0).i16(14, 0).i16(16, 0).bytes());
}

TEST(Records, TextLongerThanItsFieldIsCut) {
    MarriageDetailRecord d;
    d.MarriedDate = QStringLiteral("12 Mar 1950 and more");
    // The field holds 12 characters, so the first 12 are kept, the trailing blank after 1950 among
    // them.
    EXPECT_EQ(d.MarriedDate.str(), QStringLiteral("12 Mar 1950 "));
    PersonRecord p;
    p.Sex = QStringLiteral("Male");
    // Sex is one byte wide at offset 52, so "Male" is stored as "M".
    EXPECT_EQ(p.encode().mid(52, 1), QByteArray("M"));
}

}  // namespace
