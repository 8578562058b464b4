#include <gtest/gtest.h>

#include <sys/stat.h>
#include <QDir>
#include <QFile>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTemporaryDir>

#include "platform/core/profile.h"
#include "support/failingwriter.h"
#include "support/files.h"

namespace {

class ProfileFile : public ::testing::Test {
protected:
    QString path() const { return m_dir.filePath(QStringLiteral("test.ini")); }
    void put(const QByteArray& bytes) { ASSERT_TRUE(testfiles::writeBytes(path(), bytes)); }
    QByteArray bytes() const { return testfiles::bytesOf(path()); }
    QString read(const char* section, const char* key) const {
        return profile::readString(path(), QString::fromLatin1(section), QString::fromLatin1(key));
    }
    bool write(const char* section, const char* key, const QString& value,
               profile::ValueText text = profile::ValueText::CodePage) {
        return profile::File(path(), profile::LineEnd::CrLf)
            .writeString(QString::fromLatin1(section), QString::fromLatin1(key), value, text)
            .ok();
    }

private:
    QTemporaryDir m_dir;
};

// The bytes with every line ending in CR LF, the last one too.
QByteArray crlf(QByteArray bytes) {
    bytes.replace("\r\n", "\n");
    bytes.replace('\r', '\n');
    if (!bytes.isEmpty() && !bytes.endsWith('\n')) bytes += '\n';
    return bytes.replace("\n", "\r\n");
}

// A hand-edited file: comments, odd spacing, a line that is no key, LF-only
// line ends, blank lines and no line end at the very end.
const QByteArray kHandEdited =
    "; kept as it is\r\n"
    "[Configure]\r\n"
    "  AutoStart = 2 \r\n"
    "Colour=red\n"
    "not a key line\r\n"
    "\r\n"
    "[FilePaths]\r\n"
    "CurrentFile=/home/a/b.tvk\r\n"
    "FileLoadPath=/home/a/\r\n"
    "\r\n"
    "[QuickKeys]\n"
    "F3=Born in Leeds";

TEST_F(ProfileFile, EmptyValueRemovesOnlyTheKeysLine) {
    put(kHandEdited);
    ASSERT_TRUE(write("filepaths", "CURRENTFILE", QString()));
    QByteArray expected = crlf(kHandEdited);
    expected.replace("CurrentFile=/home/a/b.tvk\r\n", "");
    EXPECT_EQ(bytes(), expected);
    EXPECT_EQ(read("FilePaths", "CurrentFile"), QString());

    // Removing a key that is not there changes nothing and creates nothing.
    ASSERT_TRUE(write("FilePaths", "CurrentFile", QString()));
    EXPECT_EQ(bytes(), expected);
    QFile::remove(path());
    ASSERT_TRUE(write("FilePaths", "CurrentFile", QString()));
    EXPECT_FALSE(QFile::exists(path()));
}

// Every other line stays as it was; only the line ends become one kind.
TEST_F(ProfileFile, WritingChangesOneLineAndKeepsTheRest) {
    put(kHandEdited);
    ASSERT_TRUE(write("CONFIGURE", "colour", QStringLiteral("blue")));
    QByteArray expected = crlf(kHandEdited);
    expected.replace("Colour=red\r\n", "Colour=blue\r\n");
    EXPECT_EQ(bytes(), expected);

    // A new key goes to the end of its section, before the blank line.
    ASSERT_TRUE(write("FilePaths", "BackupPath", QStringLiteral("/b")));
    expected.replace("FileLoadPath=/home/a/\r\n", "FileLoadPath=/home/a/\r\nBackupPath=/b\r\n");
    EXPECT_EQ(bytes(), expected);

    ASSERT_TRUE(write("QuickKeys", "F4", QStringLiteral("Farmer")));
    expected += "F4=Farmer\r\n";
    EXPECT_EQ(bytes(), expected);

    ASSERT_TRUE(write("Print", "Font", QStringLiteral("Arial")));
    expected += "\r\n[Print]\r\nFont=Arial\r\n";
    EXPECT_EQ(bytes(), expected);
}

TEST_F(ProfileFile, NewFileIsWrittenWithCrLfInWindows1252) {
    ASSERT_TRUE(write("Names", "Family", QStringLiteral("M\u00fcller \u20ac")));
    EXPECT_EQ(bytes(), QByteArray("[Names]\r\nFamily=M\xfcller \x80\r\n"));
    EXPECT_EQ(read("Names", "Family"), QStringLiteral("M\u00fcller \u20ac"));
}

TEST_F(ProfileFile, NamesMatchInAnyCaseAndValuesLoseBlanksAndQuotes) {
    put("[Configure]\r\nAutoStart= 2 \r\nTitle=\"  quoted  \"\r\n[configure]\r\nLater=x\r\n"
        "[Other]\r\nAutoStart=9\r\n");
    EXPECT_EQ(read("CONFIGURE", "autostart"), QStringLiteral("2"));
    EXPECT_EQ(read("configure", "TITLE"), QStringLiteral("  quoted  "));
    // The first section of a name is the one that counts.
    EXPECT_EQ(read("Configure", "Later"), QString());
    EXPECT_EQ(read("Missing", "AutoStart"), QString());
    EXPECT_EQ(read("Configure", "Missing"), QString());
    EXPECT_EQ(profile::readString(path() + QStringLiteral(".none"), QStringLiteral("Configure"),
                                  QStringLiteral("AutoStart")),
              QString());
    EXPECT_EQ(profile::File(path() + QStringLiteral(".none"), profile::LineEnd::Lf).problem(), QString());
}

TEST_F(ProfileFile, LongValueReadsBackAs254Characters) {
    QString value;
    for (int i = 0; i < 300; ++i) value += QChar(u'a' + i % 26);
    ASSERT_TRUE(write("S", "K", value));
    EXPECT_EQ(read("S", "K"), value.left(254));
}

TEST_F(ProfileFile, IntegersReadAs16Bit) {
    const struct {
        QByteArray stored;
        int expected;
    } cases[] = {
        {"12", 12},         {"-5", -5},   {"+7", 7},     {"32767", 32767},
        {"-32768", -32768}, {"32768", 0}, {"-32769", 0}, {"99999999999999999999999", 0},
        {"7 cm", 7},        {"abc", 0},   {"", 0},       {"-", 0},
    };
    for (const auto& c : cases) {
        put("[Intl]\r\niMeasure=" + c.stored + "\r\n");
        EXPECT_EQ(profile::readInt(path(), QStringLiteral("intl"), QStringLiteral("IMEASURE")), c.expected)
            << c.stored.constData();
    }
    EXPECT_EQ(profile::readInt(path(), QStringLiteral("Intl"), QStringLiteral("Missing")), 0);
}

TEST_F(ProfileFile, ValuesAndNamesCannotAddLines) {
    ASSERT_TRUE(write("S", "K", QStringLiteral("one\r\n[S]\nInjected=1")));
    EXPECT_EQ(read("S", "Injected"), QString());
    EXPECT_EQ(read("S", "K"), QStringLiteral("one  [S] Injected=1"));

    const QByteArray before = bytes();
    EXPECT_FALSE(write("S", "A=B", QStringLiteral("x")));
    EXPECT_FALSE(write("S\n[T", "K", QStringLiteral("x")));
    EXPECT_FALSE(write("S]", "K", QStringLiteral("x")));
    EXPECT_FALSE(write("S", "  ", QStringLiteral("x")));
    EXPECT_EQ(bytes(), before);
}

TEST_F(ProfileFile, FailedWriteLeavesNothingBehind) {
    const QString inMissingFolder = path() + QStringLiteral("/no/such.ini");
    EXPECT_FALSE(profile::File(inMissingFolder, profile::LineEnd::Lf)
                     .writeString(QStringLiteral("S"), QStringLiteral("K"), QStringLiteral("v")));
    EXPECT_FALSE(QFile::exists(inMissingFolder));
}

TEST_F(ProfileFile, AnyBytesReadWithoutHarm) {
    // Deterministic noise rich in the bytes the parser looks at.
    const char alphabet[] = "[]=;\"' \t\r\n\0\xEF\xBB\xBFSKab09-";
    quint32 seed = 12345;
    for (int round = 0; round < 60; ++round) {
        QByteArray noise;
        for (int i = 0; i < 120; ++i) {
            seed = seed * 1103515245u + 12345u;
            noise += alphabet[(seed >> 16) % (sizeof alphabet - 1)];
        }
        put(noise);
        (void)read("S", "K");
        (void)profile::readInt(path(), QStringLiteral("S"), QStringLiteral("K"));
        ASSERT_TRUE(write("S", "K", QStringLiteral("v")));
        EXPECT_EQ(read("S", "K"), QStringLiteral("v")) << noise.toHex().constData();
    }
}

TEST_F(ProfileFile, MarkOfAUtf8EditorDoesNotHideTheFirstSection) {
    put("\xEF\xBB\xBF[FilePaths]\r\nTorvakPath=/opt/torvak\r\n");
    EXPECT_EQ(read("FilePaths", "TorvakPath"), QStringLiteral("/opt/torvak"));
}

}  // namespace

// Values stored as UTF-8 read back exactly, whatever their characters; a
// value stored in Windows-1252 still reads as it was written.
TEST_F(ProfileFile, Utf8ValuesReadBackExactly) {
    const auto utf8 = profile::ValueText::Utf8;
    struct Case {
        QString value;
    } cases[] = {
        {QStringLiteral("/home/anna/\u0414\u043e\u043a\u0443\u043c\u0435\u043d\u0442\u044b/")},
        {QStringLiteral("/home/li/\u6587\u6863/")},
        {QStringLiteral("/home/m/Donn\u00e9es/")},
        {QStringLiteral("/plain/ascii/")},
        {QString(300, QChar(0x0414))},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(write("FilePaths", "Folder", c.value, utf8));
        EXPECT_EQ(read("FilePaths", "Folder"), c.value.left(profile::MaxValueLength));
    }
    put("[FilePaths]\r\nFolder=/home/m/Donn\xe9"
        "es/\r\n");
    EXPECT_EQ(read("FilePaths", "Folder"), QStringLiteral("/home/m/Donn\u00e9es/"));
}

namespace {

QString decodedWithMark(const QByteArray& bytes) {
    return QStringDecoder::decoderForHtml(bytes).decode(bytes);
}

// The text as an editor saving in that encoding writes it, behind its mark.
QByteArray withMark(QStringEncoder::Encoding encoding, const QString& text) {
    return QStringEncoder(encoding, QStringEncoder::Flag::WriteBom).encode(text);
}

}  // namespace

// A file reads the same whatever encoding and line ends an editor gave it;
// a write keeps its encoding and gives every line the one line end asked for.
TEST(ProfileDocument, ReadsAndWritesWhatEditorsWrite) {
    const QString text =
        QStringLiteral("; \u00e9t\u00e9\r[Names]\r\nFamily=M\u00fcller\nPath=/\u0414/\r\r[Intl]\riMeasure=1");
    const auto mark = [&](QStringEncoder::Encoding e) { return withMark(e, text); };
    struct Case {
        const char* what;
        QByteArray bytes;
    } cases[] = {
        {"UTF-16 LE", mark(QStringEncoder::Utf16LE)},
        {"UTF-16 BE", mark(QStringEncoder::Utf16BE)},
        {"UTF-8 with a mark", mark(QStringEncoder::Utf8)},
        {"UTF-8 without one", text.toUtf8()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const profile::Document file(c.bytes);
        EXPECT_EQ(file.readString("names", "FAMILY"), QStringLiteral("M\u00fcller"));
        EXPECT_EQ(file.readString("Names", "Path"), QStringLiteral("/\u0414/"));
        EXPECT_EQ(file.readInt("Intl", "iMeasure"), 1);

        const auto written = file.withValue("Names", "Given", QStringLiteral("Zo\u00eb \u0416"),
                                            profile::ValueText::CodePage, profile::LineEnd::Lf);
        ASSERT_TRUE(written);
        const bool marked = c.bytes.startsWith("\xEF\xBB\xBF") || c.bytes.startsWith("\xFF\xFE") ||
                            c.bytes.startsWith("\xFE\xFF");
        EXPECT_EQ(written->left(2), c.bytes.left(2));
        const QString after = marked ? decodedWithMark(*written) : QString::fromUtf8(*written);
        EXPECT_FALSE(after.contains(u'\r'));
        // A UTF-8 or UTF-16 file holds every letter in its own encoding; a
        // file in Windows-1252 what the code page holds.
        const QString given = marked ? QStringLiteral("Zo\u00eb \u0416") : QStringLiteral("Zo\u00eb ?");
        if (marked)
            EXPECT_TRUE(after.contains(QStringLiteral("Path=/\u0414/\nGiven=") + given + u'\n'))
                << qPrintable(after);
        const profile::Document reread(*written);
        EXPECT_EQ(reread.readString("Names", "Given"), given);
        EXPECT_EQ(reread.readString("Names", "Family"), QStringLiteral("M\u00fcller"));
        EXPECT_EQ(reread.readString("Names", "Path"), QStringLiteral("/\u0414/"));
        EXPECT_EQ(reread.readInt("Intl", "iMeasure"), 1);
    }
}

// A window asks before it stores a typed text whether the file will read it
// back as typed, so that it can tell the user of letters the file would
// change: the answer is what a write and a read give, in every encoding, for
// both kinds of value.
TEST(ProfileDocument, KeepsSaysWhetherAValueReadsBackAsWritten) {
    const QString text = QStringLiteral("[Names]\r\nFamily=M\u00fcller\r\n");
    const auto mark = [&](QStringEncoder::Encoding e) { return withMark(e, text); };
    const struct {
        const char* what;
        QByteArray bytes;
    } files[] = {
        {"UTF-16 LE", mark(QStringEncoder::Utf16LE)},
        {"UTF-8 with a mark", mark(QStringEncoder::Utf8)},
        {"Windows-1252", "[Names]\r\nFamily=M\xfcller\r\n"},
        {"none yet", {}},
    };
    const QString values[] = {QStringLiteral("Zo\u00eb"), QStringLiteral("\u0141ucja"),
                              QStringLiteral("\u0416\u0435\u043d\u044f"), QStringLiteral("\U00020B9F")};
    for (const auto& f : files) {
        const profile::Document file(f.bytes);
        for (const QString& value : values) {
            for (const auto kind : {profile::ValueText::CodePage, profile::ValueText::Utf8}) {
                const auto written = file.withValue("Names", "Given", value, kind, profile::LineEnd::CrLf);
                ASSERT_TRUE(written);
                const bool readBack = profile::Document(*written).readString("Names", "Given") == value;
                EXPECT_EQ(file.keeps(value, kind), readBack)
                    << f.what << ", " << value.toStdString()
                    << (kind == profile::ValueText::Utf8 ? ", UTF-8" : "");
            }
        }
    }
    const profile::Document cp1252("[Names]\r\nFamily=M\xfcller\r\n");
    EXPECT_TRUE(cp1252.keeps(QStringLiteral("Zo\u00eb"), profile::ValueText::CodePage));
    EXPECT_FALSE(cp1252.keeps(QStringLiteral("\u0141ucja"), profile::ValueText::CodePage));
    EXPECT_TRUE(cp1252.keeps(QStringLiteral("\u0141ucja"), profile::ValueText::Utf8));
}

// Lines may end in CR alone, as older editors leave them: every key is seen.
TEST(ProfileDocument, LinesEndingInCrAloneAreLines) {
    const profile::Document file("[A]\rx=1\r\r[B]\ry=2\r\nz=3\n\rw=4");
    EXPECT_EQ(file.readString("A", "x"), QStringLiteral("1"));
    EXPECT_EQ(file.readString("B", "y"), QStringLiteral("2"));
    EXPECT_EQ(file.readString("B", "z"), QStringLiteral("3"));
    EXPECT_EQ(file.readString("B", "w"), QStringLiteral("4"));
    EXPECT_EQ(
        *file.withValue("A", "x", QStringLiteral("5"), profile::ValueText::CodePage, profile::LineEnd::Lf),
        QByteArray("[A]\nx=5\n\n[B]\ny=2\nz=3\n\nw=4\n"));
}

// Only an ordinary file of a sane size is read: nothing waits on a pipe or
// reads a device without end. What cannot be read is said, reads as
// missing, and is never written over.
TEST_F(ProfileFile, WhatIsNoSettingsFileIsNotReadNorWritten) {
    const QByteArray name = QFile::encodeName(path());
    struct Case {
        const char* what;
        std::function<bool()> make;
        QString problem;
    } cases[] = {
        {"a named pipe", [&] { return mkfifo(name.constData(), 0600) == 0; },
         QStringLiteral("it is not an ordinary file")},
        {"a link to an endless device", [&] { return QFile::link(QStringLiteral("/dev/zero"), path()); },
         QStringLiteral("it is not an ordinary file")},
        {"a folder", [&] { return QDir().mkdir(path()); }, QStringLiteral("it is a folder")},
        {"a file larger than the limit",
         [&] { return testfiles::writeBytes(path(), "[S]\nK=v\n" + QByteArray(profile::MaxFileSize, ';')); },
         QStringLiteral("it is too large (more than 4 MB)")},
        {"an unreadable file",
         [&] {
             return testfiles::writeBytes(path(), "[S]\nK=v\n") &&
                    QFile::setPermissions(path(), QFile::WriteOwner) &&
                    !QFile(path()).open(QIODevice::ReadOnly);
         },
         QStringLiteral("Permission denied")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(path());
        QDir().rmdir(path());
        if (!c.make()) {
            // Only where the test runs as a user who may read anything.
            EXPECT_STREQ(c.what, "an unreadable file");
            continue;
        }
        profile::File file(path(), profile::LineEnd::Lf);
        EXPECT_EQ(file.problem(), c.problem);
        EXPECT_EQ(file.readString("S", "K"), QString());
        EXPECT_EQ(file.readInt("S", "K"), 0);
        EXPECT_EQ(profile::readString(path(), "S", "K"), QString());
        const QFileInfo before(path());
        EXPECT_FALSE(file.writeString("S", "K", QStringLiteral("w")));
        const QFileInfo after(path());
        EXPECT_EQ(after.isSymLink(), before.isSymLink());
        EXPECT_EQ(after.size(), before.size());
        EXPECT_EQ(after.lastModified(), before.lastModified());
    }
}

// A file at the limit is still read.
TEST_F(ProfileFile, AFileAtTheLimitIsRead) {
    QByteArray bytes = "[S]\nK=v\n";
    bytes += QByteArray(profile::MaxFileSize - bytes.size(), ';');
    put(bytes);
    profile::File file(path(), profile::LineEnd::Lf);
    EXPECT_EQ(file.problem(), QString());
    EXPECT_EQ(file.readString("S", "K"), QStringLiteral("v"));
}

// The kept copy follows the file: the program's own writes, and changes made
// by someone else, even within the same moment and at the same size.
TEST_F(ProfileFile, TheKeptCopyFollowsTheFile) {
    profile::File file(path(), profile::LineEnd::Lf);
    EXPECT_EQ(file.readString("S", "K"), QString());
    for (const char* value : {"1", "2", "3"}) {
        ASSERT_TRUE(file.writeString("S", "K", QString::fromLatin1(value)));
        EXPECT_EQ(file.readString("S", "K"), QLatin1String(value));
        put(QByteArray("[S]\nK=") + char(value[0] + 5) + '\n');
        EXPECT_EQ(file.readString("S", "K"), QString(QChar(value[0] + 5)));
    }
    QFile::remove(path());
    EXPECT_EQ(file.readString("S", "K"), QString());
}

namespace profile_test {
namespace {

// The settings file of a UTF-16 editor that leaves out the byte order mark:
// its zero bytes show the encoding and the byte order. It reads as it is,
// and a write keeps it UTF-16 without a mark, with no line added.
TEST_F(ProfileFile, Utf16WithoutAMarkIsReadAndWrittenBackAsItIs) {
    const QString text =
        QStringLiteral("[Configure]\r\nAutoStart=2\r\n[Field Names]\r\nFamName=\u0424\u0430\u043c\r\n");
    for (const auto encoding : {QStringEncoder::Utf16LE, QStringEncoder::Utf16BE}) {
        SCOPED_TRACE(encoding == QStringEncoder::Utf16LE ? "little-endian" : "big-endian");
        const QByteArray stored = QStringEncoder(encoding).encode(text);
        ASSERT_FALSE(stored.startsWith("\xFF\xFE") || stored.startsWith("\xFE\xFF"));
        put(stored);
        EXPECT_EQ(read("Configure", "AutoStart"), QStringLiteral("2"));
        EXPECT_EQ(read("Field Names", "FamName"), QStringLiteral("\u0424\u0430\u043c"));

        ASSERT_TRUE(write("Configure", "AutoStart", QStringLiteral("1")));
        QString expected = text;
        expected.replace(QStringLiteral("AutoStart=2"), QStringLiteral("AutoStart=1"));
        EXPECT_EQ(bytes(), QStringEncoder(encoding).encode(expected));
        EXPECT_EQ(read("Field Names", "FamName"), QStringLiteral("\u0424\u0430\u043c"));
    }
}

// A file at the size the reader takes is never made larger by a write: the
// write is refused with why, and the file reads on as before.
TEST_F(ProfileFile, AWriteThatWouldPassTheSizeLimitIsRefused) {
    QByteArray atLimit = "[Configure]\nAutoStart=2\n";
    atLimit += QByteArray(profile::MaxFileSize - atLimit.size() - 1, ';') + '\n';
    put(atLimit);
    profile::File file(path(), profile::LineEnd::Lf);
    const FileResult grown = file.writeString("Configure", "SPW", QStringLiteral("argon2:Error"));
    ASSERT_FALSE(grown);
    EXPECT_EQ(grown.failure().path, path());
    EXPECT_EQ(grown.failure().reason,
              QStringLiteral("it would grow too large to be read again (more than 4 MB)"));
    EXPECT_EQ(bytes(), atLimit);
    EXPECT_EQ(file.problem(), QString());
    EXPECT_EQ(file.readString("Configure", "AutoStart"), QStringLiteral("2"));
    // A write that does not grow it still goes in.
    const FileResult same = file.writeString("Configure", "AutoStart", QStringLiteral("1"));
    EXPECT_TRUE(same) << (same ? std::string() : same.failure().reason.toStdString());
    EXPECT_EQ(file.readString("Configure", "AutoStart"), QStringLiteral("1"));
}

// A value the file already reads back as it is, is not written again: a
// name in UTF-8 in a file without a mark keeps its bytes, where a write in
// Windows-1252 would make it "?".
TEST_F(ProfileFile, AValueTheFileAlreadyHoldsKeepsItsBytes) {
    const QByteArray stored = "[Field Names]\r\nFamName=\xD0\xA4\xD0\xB0\xD0\xBC\r\n";
    put(stored);
    ASSERT_TRUE(write("Field Names", "FamName", QStringLiteral("\u0424\u0430\u043c")));
    EXPECT_EQ(bytes(), stored);
    // A new value takes what the file's encoding holds.
    ASSERT_TRUE(write("Field Names", "FamName", QStringLiteral("\u0424\u0430")));
    EXPECT_EQ(read("Field Names", "FamName"), QStringLiteral("??"));
}

// Several values go in with one write, all or none.
TEST_F(ProfileFile, SeveralValuesAreOneWrite) {
    put("[A]\nx=1\n");
    profile::File file(path(), profile::LineEnd::Lf);
    {
        testfiles::FailingWriter disk;
        disk.failNextRename();
        EXPECT_FALSE(file.write({{"A", "x", "2"}, {"B", "y", "3"}}));
        EXPECT_EQ(bytes(), "[A]\nx=1\n");
        EXPECT_EQ(file.readString("A", "x"), QStringLiteral("1"));
    }
    testfiles::FailingWriter disk;
    ASSERT_TRUE(file.write({{"A", "x", "2"}, {"B", "y", "3"}, {"A", "x", "4"}}));
    EXPECT_EQ(bytes(), "[A]\nx=4\n\n[B]\ny=3\n");
    // One write, one sync, one move into place and the sync of its folder.
    EXPECT_EQ(disk.count(), 4);
}

// A file deleted while the program runs is written again from what the run
// last read of it, the keys nobody wrote to included; a file the run never
// saw starts from its template.
TEST_F(ProfileFile, AFileDeletedWhileInUseIsWrittenAgainWithWhatTheRunHeld) {
    const QString templ = path() + QStringLiteral(".template");
    ASSERT_TRUE(testfiles::writeBytes(templ, "[Print Data]\nNotes=1\n"));
    put("[Print Data]\nNotes=1\n[Configure]\nAutoStart=2\n");
    profile::File file(path(), profile::LineEnd::Lf, templ);
    EXPECT_EQ(file.readString("Configure", "AutoStart"), QStringLiteral("2"));
    ASSERT_TRUE(QFile::remove(path()));
    EXPECT_EQ(file.readString("Configure", "AutoStart"), QString());
    ASSERT_TRUE(file.writeString("Backup", "Remind", QStringLiteral("1")));
    EXPECT_EQ(bytes(), "[Print Data]\nNotes=1\n[Configure]\nAutoStart=2\n\n[Backup]\nRemind=1\n");

    profile::File unseen(path() + QStringLiteral(".new"), profile::LineEnd::Lf, templ);
    ASSERT_TRUE(unseen.writeString("Backup", "Remind", QStringLiteral("1")));
    EXPECT_EQ(testfiles::bytesOf(path() + QStringLiteral(".new")),
              "[Print Data]\nNotes=1\n\n[Backup]\nRemind=1\n");
}

// The times tell a change only once the file system's clock has moved on:
// a tenth of a second where its times have fractions, two seconds where
// they are whole seconds (a change at 10.9 s is stamped 10 s).
TEST(ProfileTimes, TheBytesAreComparedWhileTheTimesCannotTell) {
    constexpr qint64 second = 1'000'000'000;
    const qint64 now = 1'700'000'010 * second + 900'000'000;  // 10.9 s into a minute
    const auto stamp = [](qint64 changed) {
        profile::File::Stamp s;
        s.changed = s.modified = changed;
        return s;
    };
    const struct {
        const char* what;
        qint64 changed;
        bool mayHide;
    } cases[] = {
        {"fine times, just now", now - second / 20, true},
        {"fine times, half a second ago", now - second / 2, false},
        {"whole seconds, this second", 1'700'000'010 * second, true},
        {"whole seconds, the second before", 1'700'000'009 * second, true},
        {"whole seconds, three seconds ago", 1'700'000'007 * second, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(profile::timesMayHideAChange(stamp(c.changed), now), c.mayHide) << c.what;
}

}  // namespace
}  // namespace profile_test
