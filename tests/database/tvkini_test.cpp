/*
 * Tests for the settings file, which sits in "Torvak Family Tree" under AppDataPath; here that is
 * the temporary work folder. Reads and writes name a section and a key, matched without regard to
 * case. ReadIniInt and ReadIniString also take an explicit folder and file. SetQuickKey keeps
 * QuickKeyTexts and the file's [QuickKeys] section in step. Path settings are stored as UTF-8 and
 * other values as Windows-1252. GetIniFolder declines a stored folder containing "?" unless that
 * folder exists.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "database/tvkini.h"
#include "database/vars.h"
#include "support/family.h"
#include "support/files.h"

namespace {

class SettingsFile : public ::testing::Test {
protected:
    // The settings file is written inside this folder, so it must exist before any write.
    void SetUp() override { ASSERT_TRUE(QDir().mkpath(AppDataPath + QStringLiteral("Torvak Family Tree"))); }
    QByteArray bytes() const { return testfiles::bytesOf(SettingsFilePath()); }
    testfamily::WorkFolder m_work;
};

TEST_F(SettingsFile, LivesInTheSettingsFolder) {
    EXPECT_EQ(SettingsFilePath(), m_work.path() + QStringLiteral("Torvak Family Tree/Torvak.Ini"));
}

TEST_F(SettingsFile, MissingKeysReadEmptyAndErrorComesBackUnchanged) {
    EXPECT_EQ(GetIniString(QStringLiteral("FilePaths"), QStringLiteral("CurrentFile")), QString());
    EXPECT_EQ(GetIniInt(QStringLiteral("Configure"), QStringLiteral("AutoStart")), 0);

    // "Error" is stored and read back like any other text, not treated as a missing value.
    WriteIniString(QStringLiteral("FilePaths"), QStringLiteral("CurrentFile"), QStringLiteral("Error"));
    WriteIniString(QStringLiteral("Configure"), QStringLiteral("AutoStart"), QStringLiteral("2"));
    EXPECT_EQ(GetIniString(QStringLiteral("filepaths"), QStringLiteral("currentfile")),
              QStringLiteral("Error"));
    // Section and key names match in any case, so "CONFIGURE" and "AUTOSTART" find the values
    // written under other capitalisation.
    EXPECT_EQ(GetIniInt(QStringLiteral("CONFIGURE"), QStringLiteral("AUTOSTART")), 2);

    // Writing an empty value removes the key but keeps its section header, followed by a blank
    // separator line.
    WriteIniString(QStringLiteral("FilePaths"), QStringLiteral("CurrentFile"), QString());
    EXPECT_EQ(GetIniString(QStringLiteral("FilePaths"), QStringLiteral("CurrentFile")), QString());
    EXPECT_EQ(bytes(), QByteArray("[FilePaths]\r\n\r\n[Configure]\r\nAutoStart=2\r\n"));
}

TEST_F(SettingsFile, ExplicitFileWithSlashIgnoresTheFolder) {
    const QString elsewhere = m_work.file(QStringLiteral("win.ini"));
    ASSERT_TRUE(testfiles::writeBytes(elsewhere, "[Intl]\r\niMeasure=1\r\nsCountry=Wales\r\n"));
    const QString wrongFolder = QStringLiteral("/no/such/folder/");
    // The file argument contains a slash, so the wrong folder is ignored. A bare "win.ini" is
    // joined to the folder instead, so under the wrong folder the read yields 0.
    EXPECT_EQ(ReadIniInt(wrongFolder, elsewhere, QStringLiteral("Intl"), QStringLiteral("iMeasure")), 1);
    EXPECT_EQ(ReadIniString(wrongFolder, elsewhere, QStringLiteral("Intl"), QStringLiteral("sCountry")),
              QStringLiteral("Wales"));
    // A bare file name is taken inside the folder.
    EXPECT_EQ(ReadIniInt(m_work.path(), QStringLiteral("win.ini"), QStringLiteral("Intl"),
                         QStringLiteral("iMeasure")),
              1);
    EXPECT_EQ(ReadIniInt(wrongFolder, QStringLiteral("win.ini"), QStringLiteral("Intl"),
                         QStringLiteral("iMeasure")),
              0);
}

TEST_F(SettingsFile, QuickKeysStayInStepWithTheFile) {
    QString text = QStringLiteral("  Born in Leeds ");
    // The text is trimmed before it fills slot 12 and the F12 key.
    SetQuickKey(12, text);
    EXPECT_EQ(QuickKeyTexts[12], QStringLiteral("Born in Leeds"));
    EXPECT_EQ(GetIniString(QStringLiteral("QuickKeys"), QStringLiteral("F12")),
              QStringLiteral("Born in Leeds"));

    QString five = QStringLiteral("Farmer");
    SetQuickKey(5, five);
    five = QStringLiteral("  ");
    // SetQuickKey takes its text by reference. A blank text is turned into a single space, while
    // the slot is emptied and the F5 key removed from the file.
    SetQuickKey(5, five);
    EXPECT_EQ(five, QStringLiteral(" "));
    EXPECT_EQ(QuickKeyTexts[5], QString());
    EXPECT_EQ(GetIniString(QStringLiteral("QuickKeys"), QStringLiteral("F5")), QString());
    EXPECT_EQ(bytes(), QByteArray("[QuickKeys]\r\nF12=Born in Leeds\r\n"));

    // Numbers outside F3..F12 have no slot and are ignored.
    QString stray = QStringLiteral("x");
    // 13 and 2 fall outside F3..F12, so the file keeps exactly the earlier bytes.
    SetQuickKey(13, stray);
    SetQuickKey(2, stray);
    EXPECT_EQ(bytes(), QByteArray("[QuickKeys]\r\nF12=Born in Leeds\r\n"));
}

}  // namespace

// Paths are kept in UTF-8 so that a folder outside Windows-1252 reads back
// as the folder it is; other settings stay Windows-1252.
TEST_F(SettingsFile, PathsReadBackExactly) {
    // A folder name of characters outside Windows-1252, which could not survive a Windows-1252
    // store.
    const QString documents =
        QStringLiteral("/home/anna/\u0414\u043e\u043a\u0443\u043c\u0435\u043d\u0442\u044b/");
    const std::pair<const char*, const char*> keys[] = {{"FilePaths", "WebPagesSavePath"},
                                                        {"FilePaths", "GEDCOMSavePath"},
                                                        {"FilePaths", "GEDCOMLoadPath"},
                                                        {"FilePaths", "FileLoadPath"},
                                                        {"Backup", "CurBackupPath"}};
    // Each of these five keys is a path setting, and the non-Latin folder must read back exactly.
    for (const auto& [section, key] : keys) {
        EXPECT_TRUE(IsPathSetting(section, key)) << key;
        WriteIniString(section, key, documents);
        EXPECT_EQ(GetIniString(section, key), documents) << key;
    }
    EXPECT_FALSE(IsPathSetting("USER", "Name"));
    WriteIniString("USER", "Name", QStringLiteral("M\u00fcller"));
    // A non-path value is stored as Windows-1252, so the umlaut becomes the single byte 0xFC.
    EXPECT_TRUE(bytes().contains("Name=M\xfcller\r\n"));
}

// A "?" that a Windows-1252 value holds for a character the code page lacks
// names no folder; a real folder with "?" in its name is still offered.
TEST_F(SettingsFile, AFolderMangledByAnEarlierStoreIsNotOffered) {
    // A folder that really exists and has "?" in its name.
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
        WriteIniString("FilePaths", "WebPagesSavePath", c.stored);
        // The all-"?" path names no folder on disk, so nothing is offered. The real "what?" folder
        // is offered, and so is a plain path without "?".
        EXPECT_EQ(GetIniFolder("FilePaths", "WebPagesSavePath"), c.offered) << c.stored.toStdString();
    }
}
