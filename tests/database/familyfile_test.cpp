// The family file's byte layout, written and read in memory, and its notes
// chains against the notes routines.

#include <cstring>
#include <functional>

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include "database/familyfile.h"
#include "database/notes.h"
#include "platform/core/messagebox.h"
#include "support/family.h"
#include "support/files.h"
#include "support/samplefamilies.h"
#include "support/testenv.h"

using namespace familyfile;

namespace {

// These read little-endian integers at a byte offset of the encoded file, whatever the host's byte
// order; the caller must keep offset plus width inside the array.
qint32 i32At(const QByteArray& b, qint64 offset) {
    return qFromLittleEndian<qint32>(b.constData() + offset);
}
qint16 i16At(const QByteArray& b, qint64 offset) {
    return qFromLittleEndian<qint16>(b.constData() + offset);
}
// Overwrites two bytes in place, so a test can damage or rebuild a header or record field without
// changing the file's length.
void put16(QByteArray& b, qint64 offset, qint16 v) {
    qToLittleEndian<qint16>(v, b.data() + offset);
}

// Family members as the codec sees them; the family name is set where it matters.
PersonRecord person(int num, const QString& given, const QString& sex = QStringLiteral("M")) {
    return samplefamilies::person(num, given, QString(), sex);
}

using samplefamilies::marriage;
using samplefamilies::singleChild;

// Three persons, a couple with one child and the parents' own parentless
// records, with a date, notes and quick keys.
Family smallFamily() {
    Family f;
    f.PersonCount = 3;
    f.MarriageCount = 3;
    f.CurrentPerson = 2;
    PersonRecord dad = person(1, QStringLiteral("John Henry"));
    dad.FamName = QStringLiteral("Smith");
    dad.DOB = QStringLiteral("12 Mar 1901");
    dad.Occupation = QStringLiteral("Baker");
    dad.AutoCapOff = 1;
    dad.NumPartners = 1;
    dad.FirstNote = 1;
    PersonRecord mum = person(2, QStringLiteral("Mary"), QStringLiteral("F"));
    mum.FamName = QStringLiteral("Jones");
    mum.NumPartners = 1;
    PersonRecord kid = person(3, QStringLiteral("Pat"), QStringLiteral("N"));
    kid.Source = QStringLiteral("Parish register");
    f.persons = {dad, mum, kid};
    // notes holds one text per person, in person order: notes[2] belongs to person 3.
    f.notes = {QStringLiteral("Came from Cork."), QString(), QString()};
    // Marriages 1 and 2 each hold one parent as a child with no parents; marriage 3 is husband 1
    // and wife 2 with child 3.
    f.marriages = {marriage(1, 0, 0, {1}), marriage(2, 0, 0, {2}), marriage(3, 1, 2, {3})};
    // One detail per marriage; only the couple's has a date and a place.
    f.details.resize(3);
    f.details[2].MarriedDate = QStringLiteral("1 Jun 1925");
    f.details[2].MarriedAt = QStringLiteral("St Mary's, Cork");
    f.quickKeys[0] = QStringLiteral("Cork");
    f.quickKeys[9] = QStringLiteral("Dublin");
    return f;
}

// Its three values come back at header offsets 0, 8 and 10, so a fixed stamp keeps encoded files
// comparable byte for byte.
const Stamp kStamp{20240131123456.0, 1, 0};

// Decodes with default ReadOptions; tests that need the next-disk question call decode themselves.
ReadStatus read(const QByteArray& file, Family& out) {
    return decode(file, out);
}

}  // namespace

TEST(FamilyFileLayout, HeaderAndParentlessChild) {
    const QByteArray b = encode(singleChild(), kStamp);

    // The first eight bytes are read as raw little-endian bits and copied into a double, so the
    // check holds on any host.
    double stamp;
    const quint64 raw = qFromLittleEndian<quint64>(b.constData());
    std::memcpy(&stamp, &raw, sizeof stamp);
    EXPECT_EQ(stamp, 20240131123456.0);
    EXPECT_EQ(i16At(b, 8), 1);
    EXPECT_EQ(i16At(b, 10), 0);
    EXPECT_EQ(i32At(b, 16), 1217);
    EXPECT_EQ(b.mid(32, 18), QByteArray("TORVAK FAMILY TREE"));
    EXPECT_EQ(i32At(b, 50), 1630);
    // Offsets 100, 104 and 108 hold the person count, the marriage count and the current person,
    // as the damage cases below show; singleChild has one of each.
    EXPECT_EQ(i16At(b, 100), 1);
    EXPECT_EQ(i16At(b, 104), 1);
    EXPECT_EQ(i16At(b, 108), 1);
    EXPECT_EQ(i32At(b, 112), 1630);
    // Section starts are stored one past their zero-based offset: 2000 for the marriages at 1999,
    // and at 1807 the value 2019 for the persons at 2018.
    EXPECT_EQ(i32At(b, 1799), 2000);
    EXPECT_EQ(i32At(b, 1811), 0);
    // Every header byte not listed is zero.
    EXPECT_EQ(b.mid(117, 139), QByteArray(139, '\0'));
    EXPECT_EQ(b.mid(1216, 583), QByteArray(583, '\0'));

    // 4 + 4 x 2 + 2 + 2 x 2 bytes, then the end marker at offset 18.
    const QByteArray rec = b.mid(1999, 19);
    // The stored length leaves out the end marker byte, so a record spans length + 1 bytes; every
    // walk over records below steps that way.
    EXPECT_EQ(i32At(rec, 0), 18);
    EXPECT_EQ(rec.mid(4, 14), QByteArray("\x01\x00\x00\x00\x00\x00\x01\x00\x01\x00\x00\x00\x00\x00", 14));
    EXPECT_EQ(quint8(rec[18]), 255);
    EXPECT_EQ(i32At(b, 1807), 2019);
    EXPECT_EQ(i32At(b, 1803), 18);

    // The person section starts there; AutoCap follows it.
    const qint64 person = 2018;
    const qint32 length = i32At(b, person);
    // After the four-byte length come the two-byte person number and one sex character, then
    // tagged texts: here tag 3, a two-byte length of 3 and "Ann".
    EXPECT_EQ(b.mid(person + 4, 3), QByteArray("\x01\x00"
                                               "F",
                                               3));
    EXPECT_EQ(b.mid(person + 7, 6), QByteArray("\x03\x03\x00"
                                               "Ann",
                                               6));
    EXPECT_EQ(b.mid(person + 13, 2), QByteArray("\x11\x00", 2));  // partners, no notes block
    // 4 + 3 + 6 + 2 = 15, so the end marker sits at person + 15.
    EXPECT_EQ(length, 15);
    EXPECT_EQ(quint8(b[person + length]), 255);
    // The AutoCap name is followed by one switch byte per person; singleChild has one.
    EXPECT_EQ(b.mid(person + length + 1, 8), QByteArray("AutoCap\x00", 8));
}

TEST(FamilyFileLayout, BlanksOfTheLastMarriageRemainAsFiller) {
    const QByteArray b = encode(singleChild(), kStamp);
    // The record's 200 blanks reach past the short person and AutoCap sections.
    ASSERT_EQ(b.size(), 1999 + 200);
    // 2018 + 16 (the person record with its marker) + 8 (the AutoCap name and its one switch)
    // gives 2042; the 157 bytes from there to 2199 stay blanks.
    const qint64 end = 2018 + 16 + 8;
    EXPECT_EQ(b.mid(end), QByteArray(b.size() - end, ' '));
}

TEST(FamilyFileLayout, DeletedPersonIsEightBytes) {
    Family f = singleChild();
    // Deleted -1 shrinks the record to length 7, the number, 'D' and the marker, so AutoCap
    // follows straight after at 2026.
    f.persons[0].Deleted = -1;
    f.persons[0].FirstNote = 4;  // a deleted person's notes are not carried
    f.notes[0] = QStringLiteral("gone");
    const QByteArray b = encode(f, kStamp);
    EXPECT_EQ(b.mid(2018, 8), QByteArray("\x07\x00\x00\x00\x01\x00"
                                         "D\xFF",
                                         8));
    EXPECT_EQ(b.mid(2026, 7), QByteArray("AutoCap"));
}

TEST(FamilyFileLayout, QuickKeysAreCutTo95AndPadded) {
    Family f = singleChild();
    // Each key takes 96 bytes from offset 256: a length byte, then 95 characters padded with
    // blanks. Key 0 is cut to 95; key 1 loses its outer blanks.
    f.quickKeys[0] = QString(120, u'x');
    f.quickKeys[1] = QStringLiteral("  Cork  ");
    const QByteArray b = encode(f, kStamp);
    EXPECT_EQ(quint8(b[256]), 95);
    EXPECT_EQ(b.mid(257, 95), QByteArray(95, 'x'));
    EXPECT_EQ(quint8(b[352]), 4);
    EXPECT_EQ(b.mid(353, 95), QByteArray("Cork") + QByteArray(91, ' '));
    EXPECT_EQ(quint8(b[256 + 2 * 96]), 0);  // an empty key: length 0 and blanks
    EXPECT_EQ(b.mid(257 + 2 * 96, 95), QByteArray(95, ' '));

    Family back;
    ASSERT_EQ(read(b, back), ReadStatus::Ok);
    // Reading back keeps the cut text and drops the padding.
    EXPECT_EQ(back.quickKeys[0], QString(95, u'x'));
    EXPECT_EQ(back.quickKeys[1], QStringLiteral("Cork"));
    EXPECT_EQ(back.quickKeys[2], QString());
}

TEST(FamilyFileLayout, MarriageDateAndNotesBlocks) {
    Family f = smallFamily();
    // Marriage 1 is a parentless child's record with husband 0, yet it still carries a date and a
    // place.
    f.details[0].MarriedDate = QStringLiteral("1900");
    f.details[0].MarriedAt = QStringLiteral("lost: no husband");
    // The place block has a four-byte length, so 200 characters come back whole.
    f.details[2].MarriedAt = QString(200, u'n');
    const QByteArray b = encode(f, kStamp);

    // Record 1 has no husband and keeps its date and its text all the same.
    EXPECT_EQ(i32At(b, 1999), 18 + 6 + 5 + 16);
    EXPECT_EQ(b.mid(1999 + 18, 28), QByteArray("\x01\x04"
                                               "1900"
                                               "\x02\x10\x00\x00\x00"
                                               "lost: no husband\xFF",
                                               28));

    Family back;
    ASSERT_EQ(read(b, back), ReadStatus::Ok);
    // Date and place come back padded to their widths, hence the Trim.
    EXPECT_EQ(Trim(back.details[0].MarriedDate), QStringLiteral("1900"));
    EXPECT_EQ(Trim(back.details[0].MarriedAt), QStringLiteral("lost: no husband"));
    EXPECT_EQ(back.details[2].MarriedAt.str(), QString(200, u'n'));
    EXPECT_EQ(Trim(back.details[2].MarriedDate), QStringLiteral("1 Jun 1925"));
}

TEST(FamilyFileLayout, EveryFieldRoundTrips) {
    Family f = smallFamily();
    PersonRecord& p = f.persons[2];
    const QString fields[] = {
        QStringLiteral("Fam"),        QStringLiteral("Given"),   QStringLiteral("1 Jan 1930"),
        QStringLiteral("2 Feb 1990"), QStringLiteral("Born at"), QStringLiteral("Yes"),
        QStringLiteral("3 Mar 1930"), QStringLiteral("Bap at"),  QStringLiteral("Died at"),
        QStringLiteral("4 Apr 1990"), QStringLiteral("Buried"),  QStringLiteral("Smith"),
        QStringLiteral("1 Main St"),  QStringLiteral("555 12"),  QStringLiteral("Letters é")};
    // Tags 2 to 16 each set one field, in the order of fields[]; "Letters é" carries a character
    // outside ASCII through the file's code page.
    for (int t = 2; t <= 16; ++t) SetPersonField(p, t, fields[t - 2]);
    // NumPartners is carried; FirstNote 9 is not, since chains are made again on reading.
    p.NumPartners = 3;
    p.FirstNote = 9;
    // A blank sex is read back as "N", so the expected record for person 2 is adjusted in the
    // loop.
    f.persons[1].Sex = QStringLiteral(" ");  // not set: stored as "N"
    // Notes of over 300 characters with blanks at both ends come back whole but trimmed.
    f.notes[2] = QStringLiteral("  Long notes ") + QString(300, u'z') + QStringLiteral("  ");

    Family back;
    ASSERT_EQ(read(encode(f, kStamp), back), ReadStatus::Ok);
    EXPECT_EQ(back.PersonCount, 3);
    EXPECT_EQ(back.MarriageCount, 3);
    EXPECT_EQ(back.CurrentPerson, 2);
    for (size_t k = 0; k < 3; ++k) {
        PersonRecord expected = f.persons[k];
        expected.FirstNote = -1;  // chains are made afresh when unpacking
        if (k == 1) expected.Sex = QStringLiteral("N");
        EXPECT_EQ(back.persons[k], expected) << "person " << k + 1;
        EXPECT_EQ(back.marriages[k], f.marriages[k]) << "marriage " << k + 1;
        EXPECT_EQ(back.details[k], f.details[k]) << "marriage " << k + 1;
    }
    EXPECT_EQ(back.notes[0], QStringLiteral("Came from Cork."));
    EXPECT_EQ(back.notes[2], Trim(f.notes[2]));
    EXPECT_EQ(back.quickKeys, f.quickKeys);
}

TEST(FamilyFileLayout, PersonFieldsAreStoredAsTheirFieldsHoldThem) {
    PersonRecord p;
    // The family name is cut to its 20 characters.
    SetPersonField(p, 2, QString(25, u'f'));
    // A zero character blanks the whole date: DOD comes out as 12 blanks.
    SetPersonField(p, 5, QStringLiteral("1 May") + QChar(0));
    // Leading blanks are dropped and the text padded to the field's width, 40 for Source.
    SetPersonField(p, 15, QStringLiteral("  555  "));
    SetPersonField(p, 16, QStringLiteral("  register"));
    // Tags 1 and 40 store nothing: the final comparison shows only the three set fields differ
    // from a blank record.
    SetPersonField(p, 1, QStringLiteral("dropped"));
    SetPersonField(p, 40, QStringLiteral("dropped"));
    EXPECT_EQ(p.FamName.str(), QString(20, u'f'));
    EXPECT_EQ(p.DOD.str(), QString(12, u' '));
    EXPECT_EQ(Trim(p.Phone), QStringLiteral("555"));
    EXPECT_EQ(p.Source.str(), FixedWidth(QStringLiteral("register"), 40));
    EXPECT_EQ(p, [] {
        PersonRecord q;
        q.FamName = QString(20, u'f');
        q.Phone = QStringLiteral("555");
        q.Source = QStringLiteral("register");
        return q;
    }());
}

TEST(FamilyFileReading, AutoCapBytes) {
    Family f = smallFamily();
    QByteArray b = encode(f, kStamp);
    // at points at the first switch byte; the switches follow person order.
    const qint64 at = b.indexOf("AutoCap") + 7;
    // Byte 20 gives AutoCapOff 0, byte 1 gives 1, and any other byte leaves 0.
    b[at] = 20;     // off
    b[at + 1] = 1;  // on
    b[at + 2] = 7;  // not understood: left as cleared
    Family back;
    ASSERT_EQ(read(b, back), ReadStatus::Ok);
    EXPECT_EQ(back.persons[0].AutoCapOff, 0);
    EXPECT_EQ(back.persons[1].AutoCapOff, 1);
    EXPECT_EQ(back.persons[2].AutoCapOff, 0);

    // With the marker renamed no section is found; decoding into the same back resets person 2's
    // AutoCapOff, so nothing from the earlier read is kept.
    b[at - 7] = 'X';  // no section: nothing applied
    ASSERT_EQ(read(b, back), ReadStatus::Ok);
    EXPECT_EQ(back.persons[1].AutoCapOff, 0);
}

TEST(FamilyFileReading, AFileEndingWithThePersonsLoadsWithoutAutoCapValues) {
    Family f = smallFamily();
    f.persons[1].AutoCapOff = 1;
    const QByteArray whole = encode(f, kStamp);
    const qint64 at = whole.indexOf("AutoCap");
    ASSERT_GT(at, 0);
    // A cut right at the marker, or three bytes into its name, both still load.
    for (qint64 kept : {qint64(0), qint64(3)}) {
        SCOPED_TRACE(kept);
        Family back;
        ASSERT_EQ(read(whole.left(at + kept), back), ReadStatus::Ok);
        ASSERT_EQ(back.persons.size(), 3u);
        EXPECT_EQ(back.persons[1].AutoCapOff, 0);
        EXPECT_EQ(back.persons[1].GivenNames.str(), FixedWidth(QStringLiteral("Mary"), 30));
    }
    // The section is there but its bytes are cut short.
    Family back;
    // The whole name plus one of the three switch bytes is refused.
    EXPECT_EQ(read(whole.left(at + 7 + 1), back), ReadStatus::ReadError);
}

TEST(FamilyFileReading, ZeroTagEndsThePersonSection) {
    Family f = smallFamily();
    QByteArray b = encode(f, kStamp);
    // The first person starts at the stored value minus one; each next record starts at offset +
    // length + 1.
    const qint64 first = i32At(b, 1807) - 1;
    const qint64 second = first + i32At(b, first) + 1;
    const qint64 third = second + i32At(b, second) + 1;
    ASSERT_EQ(i16At(b, third + 4), 3);
    // Offset 7 is the first tag, after the length, the number and the sex.
    b[third + 7] = 0;  // its first tag
    Family back;
    ASSERT_EQ(read(b, back), ReadStatus::Ok);
    EXPECT_EQ(back.persons[1].GivenNames.str(), FixedWidth(QStringLiteral("Mary"), 30));
    // Reading stops at the zero tag, so person 3 comes back as a blank record with only its
    // number.
    EXPECT_EQ(back.persons[2], person(3, QString(), QString()));
}

namespace {
// A person record of the family file made by hand: tags with their texts,
// then the partner count and the end marker.
QByteArray handMadePerson(qint16 number, char sex, const QList<std::pair<int, QByteArray>>& tags) {
    // Four bytes for the length, filled in last, then the number at offset 4 and the sex at 6.
    QByteArray r(4, '\0');
    r += QByteArray(2, '\0');
    put16(r, 4, number);
    r += sex;
    for (const auto& [t, text] : tags) {
        r += char(t);
        QByteArray length(2, '\0');
        // Each text gets a two-byte length; texts here stay far below its range.
        put16(length, 0, qint16(text.size()));
        r += length + text;
    }
    r += char(tag::Partners);
    r += char(2);
    r += char(tag::EndMarker);
    // The length counts every byte but the end marker, as the encoder writes it.
    qToLittleEndian<qint32>(qint32(r.size() - 1), r.data());
    return r;
}
}  // namespace

// The reader writes each tagged text straight into its stored field; what it
// stores must be what SetPersonField stores for the same text, whatever the
// text holds.
TEST(FamilyFileReading, TaggedTextsAreStoredAsSetPersonFieldStoresThem) {
    // Each text fills all fifteen tags of one hand-made person.
    const QByteArray texts[] = {
        QByteArray(60, 'x') + "\xE9",        // longer than any field
        QByteArray("  padded  "),            // blanks at both ends
        QByteArray("1 May\0", 6),            // a zero character
        QByteArray("\x80\x81\x8D\x9F\xFF"),  // the code page's upper half
        QByteArray(),                        // empty
        QByteArray("   "),                   // blanks only
        QByteArray("\0  ", 3),
    };
    Family f = smallFamily();
    QByteArray b = encode(f, kStamp);
    const qint64 start = i32At(b, 1807) - 1;
    QByteArray persons;
    QList<PersonRecord> expected;
    int number = 0;
    for (const QByteArray& text : texts) {
        QList<std::pair<int, QByteArray>> tags;
        PersonRecord p;
        p.PerNum = qint16(++number);
        p.Sex = QStringLiteral("F");
        p.NumPartners = 2;
        p.FirstNote = -1;
        for (int t = 2; t <= 16; ++t) {
            tags.append({t, text});
            // The expected record is what SetPersonField stores for the code-page decoding of the
            // same bytes.
            SetPersonField(p, t, text::fromCp1252(text));
        }
        // Tag 1 comes last, to show a tag that stores nothing leaves the fields set before it.
        tags.append({1, QByteArray("skipped")});  // a tag that stores nothing
        persons += handMadePerson(qint16(number), 'F', tags);
        expected.append(p);
    }
    // Keeps smallFamily's header and marriages, whose persons' start is unchanged, swaps in seven
    // hand-made persons and seven zero switch bytes, then sets the person count to 7 and the
    // current person to 1.
    b = b.left(start) + persons + "AutoCap" + QByteArray(int(std::size(texts)), '\0');
    put16(b, 100, qint16(std::size(texts)));
    put16(b, 108, 1);
    // Marriages name persons up to 3: all within the count.
    Family back;
    ASSERT_EQ(read(b, back), ReadStatus::Ok);
    ASSERT_EQ(back.persons.size(), std::size(texts));
    for (int k = 0; k < int(std::size(texts)); ++k) EXPECT_EQ(back.persons[size_t(k)], expected[k]) << k;

    // A person given twice keeps the later record, in his own place.
    QByteArray twice = b.left(start) + handMadePerson(2, 'M', {{3, "First"}}) +
                       handMadePerson(1, 'F', {{3, "One"}}) + handMadePerson(2, 'M', {{3, "Second"}}) +
                       "AutoCap";
    twice += QByteArray(3, '\0');
    put16(twice, 100, 3);
    ASSERT_EQ(read(twice, back), ReadStatus::Ok);
    EXPECT_EQ(Trim(back.persons[0].GivenNames), QStringLiteral("One"));
    EXPECT_EQ(Trim(back.persons[1].GivenNames), QStringLiteral("Second"));
    // Person 3 is never given: he still comes back with his number, blank names and FirstNote -1.
    EXPECT_EQ(back.persons[2].PerNum, 3);
    EXPECT_EQ(Trim(back.persons[2].GivenNames), QString());
    EXPECT_EQ(back.persons[2].FirstNote, -1);
}

namespace {
// One damage case: its label, the change made to a copy of the good file, and the status decode
// must give.
struct Damage {
    const char* what;
    std::function<void(QByteArray&)> apply;
    ReadStatus expected;
};

// Offset of the third marriage record (the couple) in smallFamily's file.
qint64 coupleRecord(const QByteArray& b) {
    // Steps over marriages 1 and 2 from 1999, each by its length + 1.
    return 1999 + i32At(b, 1999) + 1 + i32At(b, 1999 + 19) + 1;
}
qint64 firstPerson(const QByteArray& b) {
    return i32At(b, 1807) - 1;
}
}  // namespace

TEST(FamilyFileReading, RefusesWhatNoSaveWrites) {
    // From the couple's record, offset 4 holds the marriage number, 6 the husband, 10 the child
    // count and 12 the first child; from a person's record, 4 holds the number and 8 the first
    // text's length.
    const Damage cases[] = {
        {"signature", [](QByteArray& b) { b[40] = 'x'; }, ReadStatus::NotFamilyFile},
        {"too short for a signature", [](QByteArray& b) { b.truncate(40); }, ReadStatus::NotFamilyFile},
        {"no persons", [](QByteArray& b) { put16(b, 100, 0); }, ReadStatus::ReadError},
        {"negative marriages", [](QByteArray& b) { put16(b, 104, -3); }, ReadStatus::ReadError},
        {"no current person", [](QByteArray& b) { put16(b, 108, 0); }, ReadStatus::ReadError},
        {"current person beyond the persons", [](QByteArray& b) { put16(b, 108, 4); }, ReadStatus::ReadError},
        {"15,000 persons", [](QByteArray& b) { put16(b, 100, 15000); }, ReadStatus::ReadError},
        {"20,000 marriages", [](QByteArray& b) { put16(b, 104, 20000); }, ReadStatus::ReadError},
        {"50 children", [](QByteArray& b) { put16(b, coupleRecord(b) + 10, 50); }, ReadStatus::ReadError},
        {"negative children", [](QByteArray& b) { put16(b, coupleRecord(b) + 10, -1); },
         ReadStatus::ReadError},
        {"husband beyond the persons", [](QByteArray& b) { put16(b, coupleRecord(b) + 6, 4); },
         ReadStatus::ReadError},
        {"child beyond the persons", [](QByteArray& b) { put16(b, coupleRecord(b) + 12, 99); },
         ReadStatus::ReadError},
        {"marriage number beyond", [](QByteArray& b) { put16(b, coupleRecord(b) + 4, 4); },
         ReadStatus::ReadError},
        {"person number 0", [](QByteArray& b) { put16(b, firstPerson(b) + 4, 0); }, ReadStatus::ReadError},
        {"person number beyond", [](QByteArray& b) { put16(b, firstPerson(b) + 4, 4); },
         ReadStatus::ReadError},
        {"field length past the end", [](QByteArray& b) { put16(b, firstPerson(b) + 8, 30000); },
         ReadStatus::ReadError},
        {"negative field length", [](QByteArray& b) { put16(b, firstPerson(b) + 8, -2); },
         ReadStatus::ReadError},
        {"marriages start past the end",
         [](QByteArray& b) { qToLittleEndian<qint32>(9999999, b.data() + 1799); }, ReadStatus::ReadError},
        {"persons start before the file", [](QByteArray& b) { qToLittleEndian<qint32>(-5, b.data() + 1807); },
         ReadStatus::ReadError},
        {"AutoCap switches cut off", [](QByteArray& b) { b.truncate(b.indexOf("AutoCap") + 8); },
         ReadStatus::ReadError},
    };
    const QByteArray good = encode(smallFamily(), kStamp);
    for (const Damage& d : cases) {
        // Each case starts from an undamaged copy.
        QByteArray b = good;
        d.apply(b);
        Family back;
        EXPECT_EQ(read(b, back), d.expected) << d.what;
    }
}

TEST(FamilyFileReading, NoTruncatedFileLoads) {
    Family f = smallFamily();
    // Person 2 gets notes so the cuts also run through a notes block.
    f.persons[1].FirstNote = 2;
    f.notes[1] = QStringLiteral("A note of some length to cut through.");
    const QByteArray good = encode(f, kStamp);
    const qint64 autoCap = good.indexOf("AutoCap");
    // The AutoCap name and one switch for each of the three persons end the file, so end is its
    // whole length.
    const qint64 end = autoCap + 7 + f.PersonCount;
    int prompts = 0;
    ReadOptions options;
    // Every next-disk question is counted and answered with a cancel.
    options.nextDisk = [&]() -> std::optional<QByteArray> {
        ++prompts;
        return std::nullopt;
    };
    // Every prefix shorter than the whole file is tried, from empty up.
    for (qint64 n = 0; n < end; ++n) {
        Family back;
        // A file that ends where the AutoCap section would start is whole:
        // it loads without AutoCap values.
        if (n >= autoCap && n < autoCap + 7)
            EXPECT_EQ(decode(good.left(n), back, options), ReadStatus::Ok) << "cut at " << n;
        else
            EXPECT_NE(decode(good.left(n), back, options), ReadStatus::Ok) << "cut at " << n;
    }
    Family back;
    EXPECT_EQ(decode(good.left(end), back, options), ReadStatus::Ok);
    // Only a cut right after a marriage record looks like the end of a disk.
    EXPECT_EQ(prompts, 3);
}

TEST(FamilyFileReading, NextDiskGoesOnAtPosition129) {
    const QByteArray good = encode(smallFamily(), kStamp);
    // Marriage 1 of smallFamily is 19 bytes, so this disk ends right after it.
    const QByteArray firstDisk = good.left(1999 + 19);  // ends after marriage 1
    Family back;
    ReadOptions cancel;
    cancel.nextDisk = [] { return std::optional<QByteArray>(); };
    EXPECT_EQ(decode(firstDisk, back, cancel), ReadStatus::Cancelled);

    ReadOptions notAFamily;
    // 3000 'x' bytes carry no signature, so the next disk is refused as no family file.
    notAFamily.nextDisk = [] { return std::optional<QByteArray>(QByteArray(3000, 'x')); };
    EXPECT_EQ(decode(firstDisk, back, notAFamily), ReadStatus::NotFamilyFile);

    // A second disk whose data goes on at 129 with marriages 2 and 3; its
    // header gives the persons' start.
    QByteArray second = good;
    // rest runs from marriage 2 through the end of marriage 3 and is laid at zero-based 128;
    // everything else in second stays the good file, persons included.
    const QByteArray rest =
        good.mid(1999 + 19, coupleRecord(good) - (1999 + 19) + i32At(good, coupleRecord(good)) + 1);
    second.replace(128, rest.size(), rest);
    ReadOptions next;
    next.nextDisk = [&] { return std::optional<QByteArray>(second); };
    ASSERT_EQ(decode(firstDisk, back, next), ReadStatus::Ok);
    EXPECT_EQ(back.marriages[2], smallFamily().marriages[2]);
}

TEST(FamilyFileNotes, ChainsAsTheNotesRoutinesChainThem) {
    struct Case {
        int length;
        qint64 records;
    };
    // Text lengths with the records they need: 42 characters fit in one, 43 need two, 84 three and
    // 200 five.
    for (const Case c : {Case{1, 1}, Case{42, 1}, Case{43, 2}, Case{84, 3}, Case{200, 5}}) {
        // With one 48-byte record already there the chain starts at record 2, which
        // appendNoteChain returns.
        QByteArray file(48, '\0');  // one record already there
        QString text;
        for (int i = 0; i < c.length; ++i) text += QChar(u'a' + i % 26);
        // cut starts true to show that appendNoteChain clears it.
        bool cut = true;
        EXPECT_EQ(appendNoteChain(file, 7, text, &cut), 2) << c.length;
        EXPECT_FALSE(cut);
        EXPECT_EQ(file.size() / 48 - 1, c.records) << c.length;
        const NoteRecord last = NoteRecord::decode(file.constData() + file.size() - 48);
        EXPECT_EQ(last.NextNote, -1);
        EXPECT_EQ(last.NoteOwner, 7);
        // The last record is padded with blanks, so only trailing blanks are trimmed before
        // comparing.
        EXPECT_EQ(RTrim(readNoteChain(file, 2)), text) << c.length;
    }
    QByteArray file;
    // Blanks-only text writes nothing and returns -1; an empty file, or record 65535, reads as no
    // text.
    EXPECT_EQ(appendNoteChain(file, 1, QStringLiteral("   "), nullptr), -1);
    EXPECT_TRUE(file.isEmpty());
    EXPECT_EQ(readNoteChain(file, 1), QString());
    EXPECT_EQ(readNoteChain(file, 65535), QString());
}

TEST(FamilyFileNotes, ChainsStopAtTheLinkLimit) {
    // The next-record link is a signed two-byte value, so records 32766 and 32767 can chain but no
    // link reaches 32768: 200 characters are cut to the 84 of two records.
    QByteArray file(48 * 32765, '\0');  // the next chain starts at 32766
    bool cut = false;
    EXPECT_EQ(appendNoteChain(file, 1, QString(200, u'q'), &cut), 32766);
    EXPECT_TRUE(cut);
    EXPECT_EQ(readNoteChain(file, 32766), QString(84, u'q'));
    // Beyond the links a chain is one piece.
    EXPECT_EQ(appendNoteChain(file, 2, QString(50, u'r'), &cut), 32768);
    EXPECT_TRUE(cut);
    EXPECT_EQ(readNoteChain(file, 32768), QString(42, u'r'));
}

namespace {
// Letters cycle a to z, so a misplaced or lost character shows in the comparison.
QString textOf(int length) {
    QString text;
    for (int i = 0; i < length; ++i) text += QChar(u'a' + i % 26);
    return text;
}

using testfiles::bytesOf;

// An ASSERT inside a void helper ends only the helper, not the test that called it.
void setFileBytes(const QString& path, const QByteArray& data) {
    ASSERT_TRUE(testfiles::writeBytes(path, data));
}
}  // namespace

// The family file's notes are chained in memory; they must come out exactly
// as the notes routines would chain them on disk, limits and all.
TEST(FamilyFileNotes, ChainsMatchTheNotesWriter) {
    struct Case {
        qint64 recordsBefore;
        int length;
    };
    // Cases straddle the record size and the 32767 link limit, run far past it, and end with {3,
    // 0}, which sends blanks-only text.
    const Case cases[] = {{0, 1},     {1, 42},    {1, 43},      {0, 84},     {0, 32760},
                          {0, 32790}, {0, 40000}, {32765, 200}, {32766, 50}, {40000, 100},
                          {65533, 5}, {65534, 5}, {3, 0}};
    QTemporaryDir dir;
    const QString path = dir.path() + "/notes";
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.recordsBefore << " records, " << c.length << " characters");
        // Whole records of 0x05 plus 7 bytes of a torn record, the same in memory and on disk.
        const QByteArray before(c.recordsBefore * 48 + 7, '\x05');  // a torn last record too
        const QString text = c.length ? textOf(c.length) : QStringLiteral("   ");
        QByteArray inMemory = before;
        bool cut = false;
        const qint32 chained = appendNoteChain(inMemory, 9, text, &cut);

        setFileBytes(path, before);
        // Both writers say so when they cut the chain.
        bool cutOnDisk = false;
        const qint32 onDisk = testfamily::notesChain(9, text, path, &cutOnDisk);
        EXPECT_EQ(chained, onDisk);
        EXPECT_EQ(cut, cutOnDisk);
        // Bytes are compared only when a chain was written; a result of 0 or less means none.
        if (onDisk > 0) {
            EXPECT_EQ(inMemory, bytesOf(path));
        }
    }
}

TEST(FamilyFileNotes, ChainsReadAsTheNotesReaderReadsThem) {
    QByteArray chain;
    // 100 characters take records 1 to 3.
    appendNoteChain(chain, 1, QString(100, u'a'));  // records 1 to 3
    // Rewrites, on a copy, the two-byte next link at offset 46 of the given 48-byte record.
    auto link = [](QByteArray b, int record, qint16 next) {
        qToLittleEndian<qint16>(next, b.data() + (record - 1) * 48 + 46);
        return b;
    };
    QByteArray negativeUsed = chain;
    // The two bytes at offset 2 of record 1 are the used count, made negative here.
    qToLittleEndian<qint16>(-1, negativeUsed.data() + 2);
    struct Case {
        const char* what;
        QByteArray file;
        qint32 first;
    };
    const Case cases[] = {
        {"whole chain", chain, 1},
        {"from its middle", chain, 2},
        {"looping back to its start", link(chain, 2, 1), 1},
        {"looping onto itself", link(chain, 3, 3), 1},
        {"link past the file", link(chain, 1, 9), 1},
        {"link 0", link(chain, 2, 0), 1},
        {"first past the file", chain, 4},
        {"negative used count", negativeUsed, 1},
        {"no notes", chain, 0},
        {"65535 is no notes", chain, 65535},
    };
    QTemporaryDir dir;
    const QString path = dir.path() + "/notes";
    for (const Case& c : cases) {
        setFileBytes(path, c.file);
        // Each case is read both in memory and by ReadNotes for person 1 from the same bytes on
        // disk.
        EXPECT_EQ(readNoteChain(c.file, c.first), ReadNotes(1, c.first, path).shown()) << c.what;
    }
    // A loop keeps what was read before it, as the editor shows it.
    EXPECT_EQ(readNoteChain(link(chain, 2, 1), 1), QString(84, u'a'));
}
