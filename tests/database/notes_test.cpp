/*
 * Notes are kept as chains of fixed-size records in the family's notes file. Each record holds an
 * owner, a count of used characters, up to 42 characters of text and a link to the next record,
 * and a link of -1 ends the chain. The fixture writes person 1, then reads the raw notes file
 * record by record. Each test can set the file to exact records, write through
 * testfamily::notesChain, WriteNotes or RewriteNotes, and compare the chain left on disk as
 * (record, NoteUsed, NextNote) links. ReadNotes reads the text back, and RecordingHooks shows what
 * each write did to the family's saved state.
 */
#include <functional>

#include <gtest/gtest.h>

#include <QFile>

#include "database/notes.h"
#include "database/openfamily.h"
#include "platform/core/messagebox.h"
#include "support/failingwriter.h"
#include "support/family.h"
#include "support/files.h"
#include "support/recordinghooks.h"
#include "support/testenv.h"

namespace {

// Compared character for character with the text NotesTooLargeMessage builds, so the two must stay
// identical.
const QString kTooLarge = QStringLiteral("Some notes are to large for Torvak Family Tree to process.");

// NoteUsed is the text's length, so a piece built from a 42-letter string is a full piece. Owner 1
// is the fixture's only person, and next is a 1-based record number, or -1 to end the chain.
NoteRecord piece(const QString& text, int next, int owner = 1) {
    NoteRecord r;
    r.NoteOwner = owner;
    r.NoteUsed = text.size();
    r.NoteText = text;
    r.NextNote = next;
    return r;
}

// A link of a notes chain, as (record, NoteUsed, NextNote).
struct Link {
    int record;
    int used;
    int next;
    // The defaulted equality and the PrintTo below let EXPECT_EQ compare whole chains as
    // QList<Link> and print each link readably when a comparison fails.
    friend bool operator==(const Link&, const Link&) = default;
};
void PrintTo(const Link& l, std::ostream* os) {
    *os << "{" << l.record << "," << l.used << "," << l.next << "}";
}

// Cycles through 26 letters from start, so letters(28) is "abc…zab" and letters(3, u'A') is "ABC".
// Different starts let a test tell rewritten text from what was there before.
QString letters(int n, QChar start = u'a') {
    QString s;
    for (int i = 0; i < n; ++i) s += QChar(start.unicode() + i % 26);
    return s;
}

class Notes : public ::testing::Test {
protected:
    void SetUp() override {
        // Person 1 must exist before RewriteNotes can be called for it; first starts as that
        // person's FirstNote as stored on disk.
        testfamily::write(family, {{1, "John", "Smith", "M"}}, {});
        first = testfamily::personOnDisk(family, 1).FirstNote;
    }

    // The notes file of the family's folder.
    QString notesPath() const { return family.folder + files::Notes; }
    QByteArray notesBytes() const { return testfiles::bytesOf(notesPath()); }
    // Integer division drops a torn trailing record: 3 * 48 + 7 bytes count as 3 records.
    int recordsOnDisk() const { return static_cast<int>(notesBytes().size() / NoteRecord::kSize); }
    NoteRecord noteOnDisk(int k) const {
        // Record k is 1-based and starts at (k - 1) * kSize, so record 2 starts at byte 48. A k
        // past the end gives a default NoteRecord instead of failing.
        const QByteArray b = notesBytes().mid((k - 1) * NoteRecord::kSize, NoteRecord::kSize);
        return b.size() == NoteRecord::kSize ? NoteRecord::decode(b.constData()) : NoteRecord();
    }
    // Writes the notes file as exactly these records.
    void writeNotesFile(const QList<NoteRecord>& records) const {
        QByteArray all;
        // The tests pass an empty list to start from an empty notes file before each case.
        for (const NoteRecord& r : records) all += r.encode();
        ASSERT_TRUE(testfiles::writeBytes(notesPath(), all));
    }
    // The chain from start, as (record, NoteUsed, NextNote); stops at a repeat.
    QList<Link> chainFrom(int start) const {
        QList<Link> out;
        // The walk ends at a link of 0 or below, and after recordsOnDisk() + 1 links, so a chain
        // that loops back on itself yields a bounded list instead of running forever: with 2
        // records at most 3 links are gathered.
        for (int k = start; k > 0 && out.size() <= recordsOnDisk();) {
            const NoteRecord r = noteOnDisk(k);
            out.append({k, r.NoteUsed, r.NextNote});
            k = r.NextNote;
        }
        return out;
    }

    // folder must be declared before family, because family is a reference into it and members are
    // initialised in declaration order.
    testfamily::WorkFolder folder;
    OpenFamily& family = folder.family();
    // Where the person's chain starts, as the rewrites keep it.
    qint32 first = 0;
};

}  // namespace

TEST_F(Notes, WriteSplitsIntoPiecesOf42) {
    struct Case {
        int length;
        QList<Link> chain;
    };
    // 43 characters split as 42 + 1. 84 characters fill two pieces exactly, yet a third record
    // with NoteUsed 0 still closes the chain.
    const Case cases[] = {
        {1, {{1, 1, -1}}},
        {42, {{1, 42, -1}}},
        {43, {{1, 42, 2}, {2, 1, -1}}},
        {84, {{1, 42, 2}, {2, 42, 3}, {3, 0, -1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        writeNotesFile({});
        const QString text = letters(c.length);
        // The file is empty, so the chain starts at record 1; owner 7 differs from the fixture's
        // person to show the owner is taken from the argument.
        EXPECT_EQ(testfamily::notesChain(7, text, notesPath()), 1);
        EXPECT_EQ(chainFrom(1), c.chain);
        EXPECT_EQ(recordsOnDisk(), c.chain.size());
        EXPECT_EQ(noteOnDisk(1).NoteOwner, 7);
        EXPECT_EQ(noteOnDisk(c.chain.size()).NoteOwner, 7);
        // Later pieces come back whole, padding included.
        EXPECT_EQ(Trim(ReadNotes(7, 1, notesPath()).shown()), text);
    }
}

TEST_F(Notes, WriteAppendsAfterLastWholeRecordAndKeepsBlanks) {
    writeNotesFile({piece("old", -1), piece("older", -1)});
    {
        // A torn last record is overwritten, not counted.
        QFile f(notesPath());
        ASSERT_TRUE(f.open(QIODevice::Append));
        f.write("partial");
    }
    RecordingHooks hooks;
    // Two whole records precede the torn bytes, so the chain lands at record 3 and the file
    // becomes exactly 3 * 48 bytes. The leading blanks of "  indented" are stored, not trimmed.
    EXPECT_EQ(testfamily::notesChain(1, QStringLiteral("  indented"), notesPath()), 3);
    EXPECT_EQ(recordsOnDisk(), 3);
    EXPECT_EQ(notesBytes().size(), 3 * 48);
    EXPECT_EQ(ReadNotes(1, 3, notesPath()).shown(), QStringLiteral("  indented"));
    // A new chain only enables Save: it leaves unchangedSinceBackup uncalled and the family still
    // counted as saved.
    EXPECT_EQ(hooks.saveEnabled, 1);
    EXPECT_TRUE(hooks.unchangedSinceBackupCalls.isEmpty());
    EXPECT_TRUE(family.saved);

    // The next chain goes after the one just written, at record 4.
    EXPECT_EQ(testfamily::notesChain(1, QStringLiteral("x"), notesPath()), 4);
}

TEST_F(Notes, BlankTextWritesNothing) {
    for (const QString& text : {QString(), QStringLiteral("     ")}) {
        // Empty and all-blank text both answer -1, meaning no chain, and write no record.
        EXPECT_EQ(testfamily::notesChain(1, text, notesPath()), -1);
        EXPECT_EQ(recordsOnDisk(), 0);
    }
}

TEST_F(Notes, RewriteReusesTheChainInPlace) {
    struct Case {
        const char* name;
        QList<NoteRecord> file;
        int length;
        QList<Link> chain;
        int records;
    };
    const QString full = letters(42);
    // Record 1 always stays the start, so first is unchanged. Shorter notes reuse the old records
    // in order, and the old chain's last record is never taken for a later piece in these cases:
    // 90 characters (42 + 42 + 6) put the third piece at new record 4. A cleared text keeps record
    // 1 with NoteUsed 0 and link -1.
    const Case cases[] = {
        {"three pieces become two",
         {piece(full, 2), piece(full, 3), piece("end", -1)},
         50,
         {{1, 42, 2}, {2, 8, -1}},
         3},
        {"one piece becomes two", {piece("short", -1)}, 50, {{1, 42, 2}, {2, 8, -1}}, 2},
        // The old last record is left behind; the third piece goes to the end.
        {"three pieces stay three",
         {piece(full, 2), piece(full, 3), piece("end", -1)},
         90,
         {{1, 42, 2}, {2, 42, 4}, {4, 6, -1}},
         4},
        {"cleared", {piece(full, 2), piece("end", -1)}, 0, {{1, 0, -1}}, 2},
        {"two pieces stay two", {piece(full, 2), piece("end", -1)}, 45, {{1, 42, 3}, {3, 3, -1}}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeNotesFile(c.file);
        first = 1;
        const QString notes = letters(c.length, u'A');
        EXPECT_TRUE(RewriteNotes(family, 1, notes, first));
        EXPECT_EQ(first, 1);
        EXPECT_EQ(chainFrom(1), c.chain);
        EXPECT_EQ(recordsOnDisk(), c.records);
        // Trim is needed because later pieces come back padded to 42 characters.
        EXPECT_EQ(Trim(ReadNotes(1, 1, notesPath()).shown()), notes);
    }
}

TEST_F(Notes, RewriteStoresTrimmedTextAndMarksFamilyChanged) {
    writeNotesFile({piece("old", -1)});
    first = 1;
    RecordingHooks hooks;
    const QString notes = QStringLiteral("   Born in Leeds   ");
    // Unlike a new chain, a rewrite stores the text trimmed, marks the family unsaved and reports
    // it as changed since the backup.
    EXPECT_TRUE(RewriteNotes(family, 1, notes, first));
    EXPECT_EQ(ReadNotes(1, 1, notesPath()).shown(), QStringLiteral("Born in Leeds"));
    EXPECT_FALSE(family.saved);
    EXPECT_EQ(hooks.unchangedSinceBackupCalls, QList<bool>{false});
    EXPECT_EQ(hooks.saveEnabled, 1);
}

TEST_F(Notes, RewriteWithoutChainWritesNewOne) {
    writeNotesFile({piece("other person", -1)});
    // -1, 0 and 65535 all mean "no chain", so each rewrite appends a fresh chain after the
    // existing records and sets first to it; e.g. one record on disk gives first 2.
    for (qint32 none : {-1, 0, 65535}) {
        SCOPED_TRACE(none);
        family.saved = true;
        first = none;
        const int before = recordsOnDisk();
        EXPECT_TRUE(RewriteNotes(family, 1, QStringLiteral("New notes"), first));
        EXPECT_EQ(first, before + 1);
        EXPECT_EQ(ReadNotes(1, first, notesPath()).shown(), QStringLiteral("New notes"));
        EXPECT_TRUE(family.saved);  // a new chain only enables Save
        EXPECT_TRUE(testenv::messages().requests().isEmpty());
    }
}

TEST_F(Notes, CaretTypedInNotesSurvivesRewrite) {
    // Carets in the middle, alone, as the 42nd character closing a full piece, next to a piece
    // boundary, and as a run. Each must read back unchanged after the rewrite.
    const QString texts[] = {
        QStringLiteral("Born ^ in Leeds"),
        QStringLiteral("^"),
        letters(41) + QStringLiteral("^") + QStringLiteral(" and the rest of the notes"),
        letters(41) + QStringLiteral("^ ") + letters(42),
        letters(10) + QStringLiteral("^^^"),
    };
    for (const QString& text : texts) {
        SCOPED_TRACE(text.toStdString());
        writeNotesFile({piece("old", -1)});
        first = 1;
        EXPECT_TRUE(RewriteNotes(family, 1, text, first));
        EXPECT_EQ(Trim(ReadNotes(1, 1, notesPath()).shown()), text);
    }
}

TEST_F(Notes, ReadGivesUsedCharactersThenWholePieces) {
    // NoteUsed of the first piece counts; of the later ones it does not.
    NoteRecord first = piece(letters(42), 2);
    first.NoteUsed = 5;
    writeNotesFile({first, piece("and", -1)});
    // The second piece's "and" comes back padded to its full 42 characters: 3 letters plus 39
    // blanks.
    EXPECT_EQ(ReadNotes(1, 1, notesPath()).shown(),
              QStringLiteral("abcde") + QStringLiteral("and") + QString(39, u' '));
}

TEST_F(Notes, ReadOfMissingOrBrokenChainsIsEmpty) {
    struct Case {
        const char* name;
        QList<NoteRecord> file;
        qint32 first;
    };
    NoteRecord negativeUsed = piece("text", -1);
    negativeUsed.NoteUsed = -3;
    // A start of 0, 65535 or above, a start or link past the file's end, a link of 0 or below, or
    // a negative NoteUsed each give empty text for the whole read, not the part before the break.
    const Case cases[] = {
        {"no notes", {piece("text", -1)}, 0},
        {"none marker", {piece("text", -1)}, 65535},
        {"beyond none marker", {piece("text", -1)}, 70000},
        {"first past end", {piece("text", -1)}, 2},
        {"link past end", {piece("text", 5)}, 1},
        {"link zero", {piece("text", 0)}, 1},
        {"link negative", {piece("text", -7)}, 1},
        {"negative used", {negativeUsed}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeNotesFile(c.file);
        EXPECT_EQ(ReadNotes(1, c.first, notesPath()).shown(), QString());
    }
    QFile::remove(notesPath());
    // A missing notes file reads as empty as well.
    EXPECT_EQ(ReadNotes(1, 1, notesPath()).shown(), QString());
}

TEST_F(Notes, LoopingChainIsReadOnceAndRewrittenSafely) {
    const QString a = letters(42, u'a');
    const QString b = letters(42, u'A');
    // 1 -> 2 -> 1 -> ...
    writeNotesFile({piece(a, 2), piece(b, 1)});
    // Records 1 and 2 point at each other; each is read once, giving 84 characters.
    EXPECT_EQ(ReadNotes(1, 1, notesPath()).shown(), a + b);
    // A record that points at itself.
    writeNotesFile({piece(a, 1)});
    EXPECT_EQ(ReadNotes(1, 1, notesPath()).shown(), a);

    for (int length : {30, 100, 200}) {
        SCOPED_TRACE(length);
        // A three-record loop is rewritten with shorter and longer text. 200 characters need 5
        // pieces (4 * 42 + 32), more than the loop has, and the new chain must still end in -1.
        writeNotesFile({piece(a, 2), piece(b, 3), piece(a, 1)});
        first = 1;
        const QString notes = letters(length, u'K');
        EXPECT_TRUE(RewriteNotes(family, 1, notes, first));
        EXPECT_EQ(Trim(ReadNotes(1, 1, notesPath()).shown()), notes);
        const QList<Link> chain = chainFrom(1);
        ASSERT_FALSE(chain.isEmpty());
        EXPECT_EQ(chain.last().next, -1);
    }
}

TEST_F(Notes, RewriteOfChainRunningPastEndMovesToEnd) {
    writeNotesFile({piece(letters(42), 9)});
    first = 1;
    const QString notes = letters(100, u'M');
    EXPECT_TRUE(RewriteNotes(family, 1, notes, first));
    // The old link to 9 points past the 1-record file, so the later pieces are appended at 2 and
    // 3: 100 = 42 + 42 + 16.
    EXPECT_EQ(chainFrom(1), (QList<Link>{{1, 42, 2}, {2, 42, 3}, {3, 16, -1}}));
    EXPECT_EQ(Trim(ReadNotes(1, 1, notesPath()).shown()), notes);
}

TEST_F(Notes, LimitsEndTheChainCleanly) {
    {
        SCOPED_TRACE("WriteNotes: pieces beyond position 32767 are dropped");
        writeNotesFile({});
        const QString text = letters(32900);
        bool cut = false;
        EXPECT_EQ(testfamily::notesChain(1, text, notesPath(), &cut), 1);
        EXPECT_TRUE(cut);
        EXPECT_TRUE(testenv::messages().requests().isEmpty()) << "the window that saved tells the user";
        const MessageRequest r = NotesTooLargeMessage();
        EXPECT_EQ(r.text, kTooLarge);
        EXPECT_EQ(r.title, QStringLiteral("Import GEDCOM File."));
        EXPECT_EQ(r.icon(), mb::Exclamation);
        const QList<Link> chain = chainFrom(1);
        EXPECT_EQ(chain.last().next, -1);
        EXPECT_EQ(chain.size(), recordsOnDisk());
        // 32802 = 781 * 42, the end of the piece that holds character 32767, so everything after
        // that piece is dropped. The writer only sets cut; the saving window shows
        // NotesTooLargeMessage.
        EXPECT_EQ(Trim(ReadNotes(1, 1, notesPath()).shown()), text.left(32802));
        testenv::messages().clear();
    }
    {
        SCOPED_TRACE("WriteNotes: a link above 32767");
        QFile f(notesPath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // 32766 zero records, so the next chain starts at 32767 and its second piece would need
        // record 32768, above the largest link. Only the first 42 letters are kept, and that
        // record's link is -1.
        ASSERT_TRUE(f.resize(qint64(32766) * 48));
        f.close();
        bool cut = false;
        EXPECT_EQ(testfamily::notesChain(1, letters(60), notesPath(), &cut), 32767);
        EXPECT_TRUE(cut);
        EXPECT_EQ(recordsOnDisk(), 32767);
        EXPECT_EQ(noteOnDisk(32767).NextNote, -1);
        EXPECT_EQ(ReadNotes(1, 32767, notesPath()).shown(), letters(42));
        testenv::messages().clear();

        SCOPED_TRACE("RewriteNotes: a new record above 32767");
        first = 32767;
        cut = false;
        // The rewrite of the chain at 32767 meets the same limit for its second piece: it still
        // succeeds, keeps 42 letters and adds no record.
        EXPECT_TRUE(RewriteNotes(family, 1, letters(60, u'Z'), first, &cut));
        EXPECT_TRUE(cut);
        EXPECT_EQ(recordsOnDisk(), 32767);
        EXPECT_EQ(ReadNotes(1, 32767, notesPath()).shown(), letters(42, u'Z'));
        testenv::messages().clear();

        SCOPED_TRACE("a one-piece chain may start above 32767");
        cut = false;
        // A single piece needs no link, so it may start at 32768.
        EXPECT_EQ(testfamily::notesChain(1, QStringLiteral("fits"), notesPath(), &cut), 32768);
        EXPECT_FALSE(cut);

        SCOPED_TRACE("RewriteNotes: a first record above 32767");
        first = 32768;
        const QByteArray before = notesBytes();
        // A chain whose first record is above 32767 is not rewritten: the call fails, sets cut and
        // leaves every byte of the file as it was.
        EXPECT_FALSE(RewriteNotes(family, 1, QStringLiteral("changed"), first, &cut));
        EXPECT_TRUE(cut);
        EXPECT_EQ(notesBytes(), before);
    }
}

// A chain with a piece missing would end in whatever the next record holds:
// the writer says it failed, and nobody is pointed at the broken chain.
TEST_F(Notes, AChainCutShortByAFailedWriteIsAFailure) {
    struct Case {
        const char* name;
        QList<NoteRecord> file;
        std::function<RecordChange()> write;
    };
    const Case cases[] = {
        {"new chain", {}, [this] { return RecordChange(WriteNotes(1, letters(100), notesPath(), first)); }},
        {"rewritten chain",
         {piece("short", -1)},
         [this] { return RewriteNotes(family, 1, letters(100), first); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeNotesFile(c.file);
        // The new chain starts with -1, meaning none; the rewritten one uses record 1 of the file.
        first = c.file.isEmpty() ? -1 : 1;
        const qint32 firstBefore = first;
        testfiles::FailingWriter disk;
        // 100 letters make three pieces, so a failure partway leaves the chain cut. The checks
        // demand that the call reports failure and that first keeps its earlier value.
        disk.failAt(2);
        EXPECT_TRUE(c.write().failed());
        EXPECT_TRUE(disk.failed());
        EXPECT_EQ(first, firstBefore);
    }
}
