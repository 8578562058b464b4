#include <cerrno>
#include <functional>
#include <memory>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <QDir>
#include <QFile>
#include <QStringEncoder>

#include "database/settingsfile.h"
#include "database/vars.h"
#include "platform/core/filewriter.h"
#include "support/failingwriter.h"
#include "support/family.h"
#include "support/files.h"
#include "support/fillingdisk.h"
#include "support/settingsfile.h"
#include "support/testdata.h"

namespace {

class SettingsFile : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(QDir().mkpath(AppDataPath + QStringLiteral("Torvak Family Tree"))); }
    QByteArray bytes() const { return testfiles::bytesOf(SettingsFilePath()); }
    testfamily::WorkFolder m_work;
};

TEST_F(SettingsFile, LivesInTheSettingsFolder) {
    EXPECT_EQ(SettingsFilePath(), m_work.path() + QStringLiteral("Torvak Family Tree/Torvak.Ini"));
}

TEST_F(SettingsFile, MissingKeysReadEmptyAndErrorComesBackUnchanged) {
    EXPECT_EQ(settings::read(settings::CurrentFile), QString());
    EXPECT_EQ(settings::read(settings::AutoStart), 0);

    EXPECT_TRUE(settings::write(settings::CurrentFile, QStringLiteral("Error")));
    EXPECT_TRUE(settings::write(settings::AutoStart, 2));
    EXPECT_EQ(GetIniString(QStringLiteral("filepaths"), QStringLiteral("currentfile")),
              QStringLiteral("Error"));
    EXPECT_EQ(GetIniInt(QStringLiteral("CONFIGURE"), QStringLiteral("AUTOSTART")), 2);

    EXPECT_TRUE(settings::write(settings::CurrentFile, QString()));
    EXPECT_EQ(settings::read(settings::CurrentFile), QString());
    EXPECT_EQ(bytes(), QByteArray("[FilePaths]\n\n[Configure]\nAutoStart=2\n"));
}

TEST_F(SettingsFile, ExplicitFileWithSlashIgnoresTheFolder) {
    const QString elsewhere = m_work.file(QStringLiteral("win.ini"));
    ASSERT_TRUE(testfiles::writeBytes(elsewhere, "[Intl]\r\niMeasure=1\r\nsCountry=Wales\r\n"));
    const QString wrongFolder = QStringLiteral("/no/such/folder/");
    const settings::TextSetting measure{QStringLiteral("Intl"), QStringLiteral("iMeasure")};
    const settings::TextSetting country{QStringLiteral("Intl"), QStringLiteral("sCountry")};
    EXPECT_EQ(settings::readFrom(wrongFolder, elsewhere, measure), QStringLiteral("1"));
    EXPECT_EQ(settings::readFrom(wrongFolder, elsewhere, country), QStringLiteral("Wales"));
    // A bare file name is taken inside the folder.
    EXPECT_EQ(settings::readFrom(m_work.path(), QStringLiteral("win.ini"), measure), QStringLiteral("1"));
    EXPECT_EQ(settings::readFrom(wrongFolder, QStringLiteral("win.ini"), measure), QString());
}

TEST_F(SettingsFile, QuickKeysStayInStepWithTheFile) {
    QString text = QStringLiteral("  Born in Leeds ");
    EXPECT_TRUE(SetQuickKey(12, text));
    EXPECT_EQ(QuickKeyTexts[12], QStringLiteral("Born in Leeds"));
    EXPECT_EQ(GetIniString(QStringLiteral("QuickKeys"), QStringLiteral("F12")),
              QStringLiteral("Born in Leeds"));

    QString five = QStringLiteral("Farmer");
    EXPECT_TRUE(SetQuickKey(5, five));
    five = QStringLiteral("  ");
    EXPECT_TRUE(SetQuickKey(5, five));
    EXPECT_EQ(five, QStringLiteral(" "));
    EXPECT_EQ(QuickKeyTexts[5], QString());
    EXPECT_EQ(GetIniString(QStringLiteral("QuickKeys"), QStringLiteral("F5")), QString());
    EXPECT_EQ(bytes(), QByteArray("[QuickKeys]\nF12=Born in Leeds\n"));

    // Numbers outside F3..F12 have no slot and are ignored.
    QString stray = QStringLiteral("x");
    EXPECT_TRUE(SetQuickKey(13, stray));
    EXPECT_TRUE(SetQuickKey(2, stray));
    EXPECT_EQ(bytes(), QByteArray("[QuickKeys]\nF12=Born in Leeds\n"));
}

// Each kind of value is stored as the file has always held it: numbers in
// decimal, yes/no as the key's "on" number or 0, read back as written.
TEST_F(SettingsFile, TypedValuesKeepTheirStoredForm) {
    const settings::Section report = settings::reportSection(QStringLiteral("Print Data"));
    EXPECT_TRUE(settings::write(settings::LeftMargin, -1440));
    EXPECT_TRUE(settings::write(settings::reportFontBold(report), true));
    EXPECT_TRUE(settings::write(settings::reportFontItalic(report), false));
    EXPECT_TRUE(settings::write(settings::WebHtmlExtension, true));
    EXPECT_TRUE(settings::write(settings::reportItem(report, QStringLiteral("Burial/Crem")), 1));
    EXPECT_EQ(bytes(), QByteArray("[Printing]\nLMarg=-1440\n"
                                  "\n[Print Data]\nFontBold=-1\nFontItalic=0\nBurial/Crem=1\n"
                                  "\n[WebSite]\nHTMLMode=1\n"));
    EXPECT_EQ(settings::read(settings::LeftMargin), -1440);
    EXPECT_TRUE(settings::read(settings::reportFontBold(report)));
    EXPECT_FALSE(settings::read(settings::reportFontItalic(report)));
    EXPECT_TRUE(settings::read(settings::WebHtmlExtension));

    // A flag reads yes for any number but 0, whoever wrote it.
    WriteIniString(QStringLiteral("WebSite"), QStringLiteral("HTMLMode"), QStringLiteral("2"));
    EXPECT_TRUE(settings::read(settings::WebHtmlExtension));
    WriteIniString(QStringLiteral("WebSite"), QStringLiteral("HTMLMode"), QStringLiteral("0"));
    EXPECT_FALSE(settings::read(settings::WebHtmlExtension));
}

// A settings file that cannot be replaced (here a folder stands in its
// place, which stops even a user who may write anywhere) refuses every
// write, and the caller hears of it.
TEST_F(SettingsFile, AWriteTheFileRefusesSaysSo) {
    ASSERT_TRUE(QDir().mkpath(SettingsFilePath()));
    EXPECT_FALSE(settings::write(settings::CurrentFile, QStringLiteral("Smith.tvk")));
    EXPECT_FALSE(settings::write(settings::AutoStart, 2));
    EXPECT_FALSE(settings::write(settings::WebHtmlExtension, true));
    EXPECT_FALSE(settings::write(settings::UserName, QStringLiteral("Anna")));
    QString text = QStringLiteral("Farmer");
    EXPECT_FALSE(SetQuickKey(4, text));
    // The running program still has the text; the family file carries it.
    EXPECT_EQ(QuickKeyTexts[4], QStringLiteral("Farmer"));
    EXPECT_EQ(settings::read(settings::CurrentFile), QString());

    const FileResult refused = settings::write(settings::UserName, QStringLiteral("Anna"));
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.failure().path, SettingsFilePath());
    EXPECT_EQ(SettingsNotSavedMessage(refused.failure()),
              QStringLiteral("The settings could not be saved: \"Torvak.Ini\" in the folder \"") +
                  m_work.path() +
                  QStringLiteral("Torvak Family Tree/\" could not be written: it is a folder."));
}

}  // namespace

// Paths are kept in UTF-8 so that a folder outside Windows-1252 reads back
// as the folder it is, and so are the reports' font names, each the name of
// an installed font; other settings stay Windows-1252.
TEST_F(SettingsFile, PathsAndFontNamesReadBackExactly) {
    const QString documents =
        QStringLiteral("/home/anna/\u0414\u043e\u043a\u0443\u043c\u0435\u043d\u0442\u044b/");
    const settings::PathSetting* const paths[] = {&settings::WebPagesSavePath, &settings::GedcomSavePath,
                                                  &settings::GedcomLoadPath,   &settings::FileLoadPath,
                                                  &settings::BackupFolder,     &settings::CurrentFile};
    // Stored in UTF-8, not made Windows-1252 with "?" for what it lacks.
    const auto storedExactly = [this](const QString& key, const QString& value) {
        return bytes().contains(key.toUtf8() + '=' + value.toUtf8() + '\n');
    };
    for (const settings::PathSetting* path : paths) {
        EXPECT_TRUE(settings::write(*path, documents));
        EXPECT_TRUE(storedExactly(path->key, documents)) << path->key.toStdString();
        EXPECT_EQ(settings::read(*path), documents) << path->key.toStdString();
    }
    for (const char* report : {"Print Data", "Print Descendants", "Print TimeLine"}) {
        const settings::TextSetting font = settings::reportFontName(settings::reportSection(report));
        const QString name = QStringLiteral("\u0141ato \u5B8B\u4F53");
        EXPECT_TRUE(settings::write(font, name));
        EXPECT_TRUE(storedExactly(font.key, name)) << report;
        EXPECT_EQ(settings::read(font), name) << report;
    }
    WriteIniString("USER", "Name", QStringLiteral("M\u00fcller"));
    EXPECT_TRUE(bytes().contains("Name=M\xfcller\n"));
}

// A "?" that a Windows-1252 value holds for a character the code page lacks
// names no folder; a real folder with "?" in its name is still offered.
TEST_F(SettingsFile, AFolderMangledByAnEarlierStoreIsNotOffered) {
    const QString real = m_work.path() + QStringLiteral("what?/");
    ASSERT_TRUE(QDir().mkpath(real));
    struct Case {
        QString stored;
        QString offered;
    } cases[] = {
        {QStringLiteral("/home/anna/") + QString(9, u'?') + QStringLiteral("/"), QString()},
        {real, real},
        {QStringLiteral("/home/anna/Documents/"), QStringLiteral("/home/anna/Documents/")},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(settings::write(settings::WebPagesSavePath, c.stored));
        EXPECT_EQ(settings::readFolder(settings::WebPagesSavePath), c.offered) << c.stored.toStdString();
    }
}

namespace {

// What a user's editor may leave behind: one file in each encoding and kind of
// line end, each holding a name beyond ASCII and a path beyond Windows-1252
// (where the encoding can hold one).
struct EditorFile {
    const char* what;
    QByteArray bytes;
    QString name;
    QString path;
};

QByteArray encoded(QStringEncoder::Encoding encoding, const QString& text) {
    QStringEncoder encoder(encoding, QStringEncoder::Flag::WriteBom);
    return encoder.encode(text);
}

std::vector<EditorFile> editorFiles() {
    const QString name = QStringLiteral("M\u00fcller");
    const QString path = QStringLiteral("/home/anna/\u0414\u043e\u043a/Lee.tvk");
    const QString text = QStringLiteral("[USER]\r\nName=") + name +
                         QStringLiteral("\r\n[FilePaths]\r\nCurrentFile=") + path + QStringLiteral("\r\n");
    QString crOnly = text;
    crOnly.remove(u'\n');
    QString lfOnly = text;
    lfOnly.remove(u'\r');
    return {
        {"UTF-16 LE", encoded(QStringEncoder::Utf16LE, text), name, path},
        {"UTF-16 BE", encoded(QStringEncoder::Utf16BE, lfOnly), name, path},
        {"UTF-8 with a mark", encoded(QStringEncoder::Utf8, crOnly), name, path},
        {"UTF-8", lfOnly.toUtf8(), name, path},
        {"Windows-1252, CR only", "[USER]\rName=M\xfcller\r[FilePaths]\rCurrentFile=/home/anna/Lee.tvk\r",
         name, QStringLiteral("/home/anna/Lee.tvk")},
    };
}

QString decodedAs(const QByteArray& sample, const QByteArray& bytes) {
    if (sample.startsWith("\xff\xfe")) return QStringDecoder(QStringDecoder::Utf16LE).decode(bytes);
    if (sample.startsWith("\xfe\xff")) return QStringDecoder(QStringDecoder::Utf16BE).decode(bytes);
    if (sample.startsWith("\xef\xbb\xbf")) return QString::fromUtf8(bytes);
    return QString::fromLatin1(bytes);
}

}  // namespace

// Whatever encoding and line ends the user's editor chose, every setting
// reads as it stands, and what the program writes keeps the file in that
// encoding, one kind of line end throughout.
TEST_F(SettingsFile, ReadsAndKeepsTheEncodingsAndLineEndsOfEditors) {
    for (const EditorFile& f : editorFiles()) {
        SCOPED_TRACE(f.what);
        ASSERT_TRUE(testfiles::writeBytes(SettingsFilePath(), f.bytes));
        EXPECT_EQ(settings::read(settings::UserName), f.name);
        EXPECT_EQ(settings::read(settings::CurrentFile), f.path);

        ASSERT_TRUE(settings::write(settings::AutoStart, 2));
        ASSERT_TRUE(settings::write(settings::UserName, QStringLiteral("B\u00e9la")));
        EXPECT_EQ(settings::read(settings::AutoStart), 2);
        EXPECT_EQ(settings::read(settings::UserName), QStringLiteral("B\u00e9la"));
        EXPECT_EQ(settings::read(settings::CurrentFile), f.path);

        const QByteArray written = bytes();
        EXPECT_EQ(written.left(3), f.bytes.left(3)) << "the file keeps its byte order mark, or has none";
        const QString text = decodedAs(f.bytes, written);
        EXPECT_FALSE(text.contains(u'\r')) << qPrintable(text);
        EXPECT_TRUE(text.contains(QStringLiteral("\nAutoStart=2\n"))) << qPrintable(text);
    }
}

// A settings file that is no ordinary file, or one far larger than any
// settings file, is not read: the program neither waits on it nor runs out
// of memory, says why, runs on its usual settings and leaves the file alone.
TEST_F(SettingsFile, WhatCannotBeReadIsSaidAndLeftAlone) {
    const QString file = SettingsFilePath();
    struct Case {
        const char* what;
        std::function<bool()> make;
        const char* reason;
    } cases[] = {
        {"a named pipe", [&] { return mkfifo(QFile::encodeName(file).constData(), 0600) == 0; },
         "not an ordinary file"},
        {"an endless device", [&] { return QFile::link(QStringLiteral("/dev/zero"), file); },
         "not an ordinary file"},
        {"a folder", [&] { return QDir().mkpath(file); }, "a folder"},
        {"a huge file",
         [&] {
             QByteArray huge = "[USER]\nName=Ann\n";
             huge += QByteArray(32 * 1024 * 1024, ';');
             return testfiles::writeBytes(file, huge);
         },
         "too large"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(file);
        QDir().rmdir(file);
        ASSERT_TRUE(c.make());
        const QFileInfo before(file);
        EXPECT_EQ(settings::read(settings::UserName), QString());
        EXPECT_EQ(settings::read(settings::AutoStart), 0);
        EXPECT_TRUE(SettingsFileProblem().contains(QLatin1String(c.reason)))
            << qPrintable(SettingsFileProblem());
        EXPECT_FALSE(settings::write(settings::UserName, QStringLiteral("Bob")));
        const QFileInfo after(file);
        EXPECT_EQ(after.isSymLink(), before.isSymLink());
        EXPECT_EQ(after.size(), before.size());
        EXPECT_EQ(after.lastModified(), before.lastModified());
    }
    QFile::remove(file);
    EXPECT_EQ(SettingsFileProblem(), QString()) << "a missing file is no problem";
    EXPECT_TRUE(settings::write(settings::UserName, QStringLiteral("Bob")));
}

// The file is read once and kept; a change someone else makes on disk, even
// one that keeps its size, is still seen at the next read.
TEST_F(SettingsFile, AChangeOnDiskIsSeen) {
    for (const char* name : {"Ann", "Bob", "Cid"}) {
        ASSERT_TRUE(testfiles::writeBytes(SettingsFilePath(), QByteArray("[USER]\nName=") + name + "\n"));
        EXPECT_EQ(settings::read(settings::UserName), QLatin1String(name));
        EXPECT_TRUE(settings::write(settings::AutoStart, 1));
    }
}

// The program's writes keep the line ends of the template the file is
// copied from: one kind throughout.
TEST_F(SettingsFile, WritesKeepTheTemplatesLineEnds) {
    const QByteArray templ = testfiles::bytesOf(testdata::programFiles() + QStringLiteral("Torvak.In~"));
    ASSERT_FALSE(templ.isEmpty());
    ASSERT_FALSE(templ.contains('\r')) << "the template's lines end in LF alone";
    ASSERT_TRUE(testfiles::writeBytes(SettingsFilePath(), templ));
    EXPECT_TRUE(settings::write(settings::AutoStart, 1));
    EXPECT_TRUE(settings::write(settings::CurrentFile, QStringLiteral("/home/a/Lee.tvk")));
    EXPECT_TRUE(settings::write(settings::UserName, QStringLiteral("Ann")));
    const QByteArray written = bytes();
    EXPECT_FALSE(written.contains('\r'));
    EXPECT_TRUE(written.contains("\n[FilePaths]\nCurrentFile=/home/a/Lee.tvk\n"));
    EXPECT_TRUE(written.endsWith("\n[USER]\nName=Ann\n"));
}

namespace settingsfile_test {
namespace {

// A settings write that the disk fails: the system's own write on a disk
// that fills (below every file class and buffer), the flush that finds the
// disk broken, the move into place. The settings file keeps every byte, the
// write says so with the system's reason, and the setting keeps its value.
TEST_F(SettingsFile, AWriteTheDiskFailsKeepsTheFileWholeAndSaysWhy) {
    using testfiles::FailingWriter;
    const struct {
        const char* what;
        std::function<std::shared_ptr<void>()> fail;
        QString reason;
    } cases[] = {
        {"the disk fills",
         [] {
             return std::make_shared<testfiles::FillingDisk>(
                 AppDataPath + QStringLiteral("Torvak Family Tree"), 10);
         },
         filewriter::systemReason(ENOSPC)},
        {"the flush",
         [] {
             auto disk = std::make_shared<FailingWriter>();
             disk->failNextSync();
             return disk;
         },
         FailingWriter::brokenReason()},
        {"the move into place",
         [] {
             auto disk = std::make_shared<FailingWriter>();
             disk->failNextRename();
             return disk;
         },
         FailingWriter::brokenReason()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ForgetSettingsFile();
        ASSERT_TRUE(testfiles::writeBytes(
            SettingsFilePath(), testfiles::bytesOf(testdata::programFiles() + QStringLiteral("Torvak.In~"))));
        const QByteArray before = bytes();
        EXPECT_EQ(settings::read(settings::UpperCaseFamilyNames), 0);
        FileResult written;
        {
            const std::shared_ptr<void> failing = c.fail();
            written = settings::write(settings::UpperCaseFamilyNames, 1);
        }
        EXPECT_EQ(bytes(), before);
        EXPECT_EQ(settings::read(settings::UpperCaseFamilyNames), 0);
        ASSERT_FALSE(written);
        EXPECT_EQ(written.failure().path, SettingsFilePath());
        EXPECT_EQ(written.failure().reason, c.reason);
        EXPECT_EQ(
            QDir(AppDataPath + QStringLiteral("Torvak Family Tree")).entryList(QDir::Files | QDir::Hidden),
            QStringList{QStringLiteral("Torvak.Ini")});
    }
}

// A settings file deleted while the program runs is written again with what
// this run read of it, so that the report and web settings the template gave
// it are kept beside the one written; a settings file the run never read
// starts from the template.
TEST_F(SettingsFile, ASettingsFileDeletedWhileTheProgramRunsKeepsItsOtherSettings) {
    AppPath = testdata::programFiles();
    const QByteArray templ = testfiles::bytesOf(SettingsTemplatePath());
    ASSERT_TRUE(templ.contains("[Printing]"));
    ASSERT_TRUE(MakeSettingsFileFromTemplate());
    EXPECT_EQ(bytes(), templ);
    EXPECT_EQ(settings::read(settings::LeftMargin), 1440);

    ASSERT_TRUE(QFile::remove(SettingsFilePath()));
    settings::Changes options;
    options.set(settings::UpperCaseFamilyNames, 1);
    options.set(settings::BackupReminder, 1);
    ASSERT_TRUE(options.write());
    EXPECT_EQ(settings::read(settings::LeftMargin), 1440);
    EXPECT_EQ(settings::read(settings::UpperCaseFamilyNames), 1);
    QByteArray expected = templ;
    expected.replace("UCaseFamname=0", "UCaseFamname=1").replace("[Backup]\nRemind=0", "[Backup]\nRemind=1");
    EXPECT_EQ(bytes(), expected);

    ForgetSettingsFile();
    ASSERT_TRUE(QFile::remove(SettingsFilePath()));
    ASSERT_TRUE(settings::write(settings::UpperCaseFamilyNames, 1));
    EXPECT_EQ(bytes(), QByteArray(templ).replace("UCaseFamname=0", "UCaseFamname=1"));
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(SettingsFilePath()).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

}  // namespace
}  // namespace settingsfile_test
