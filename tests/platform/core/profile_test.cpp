#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "platform/core/profile.h"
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
    bool write(const char* section, const char* key, const QString& value) {
        return profile::writeString(path(), QString::fromLatin1(section), QString::fromLatin1(key), value);
    }

private:
    QTemporaryDir m_dir;
};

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
    QByteArray expected = kHandEdited;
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

TEST_F(ProfileFile, WritingChangesOneLineAndKeepsTheRest) {
    put(kHandEdited);
    ASSERT_TRUE(write("CONFIGURE", "colour", QStringLiteral("blue")));
    QByteArray expected = kHandEdited;
    expected.replace("Colour=red\n", "Colour=blue\n");
    EXPECT_EQ(bytes(), expected);

    // A new key goes to the end of its section, before the blank line.
    ASSERT_TRUE(write("FilePaths", "BackupPath", QStringLiteral("/b")));
    expected.replace("FileLoadPath=/home/a/\r\n", "FileLoadPath=/home/a/\r\nBackupPath=/b\r\n");
    EXPECT_EQ(bytes(), expected);

    // The last section ends without a line end; it gets one before the new key.
    ASSERT_TRUE(write("QuickKeys", "F4", QStringLiteral("Farmer")));
    expected += "\r\nF4=Farmer\r\n";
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
    EXPECT_FALSE(
        profile::writeString(inMissingFolder, QStringLiteral("S"), QStringLiteral("K"), QStringLiteral("v")));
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
        ASSERT_TRUE(profile::writeString(path(), "FilePaths", "Folder", c.value, utf8));
        EXPECT_EQ(profile::readString(path(), "FilePaths", "Folder", utf8),
                  c.value.left(profile::MaxValueLength));
    }
    put("[FilePaths]\r\nFolder=/home/m/Donn\xe9"
        "es/\r\n");
    EXPECT_EQ(profile::readString(path(), "FilePaths", "Folder", utf8),
              QStringLiteral("/home/m/Donn\u00e9es/"));
}
