#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "database/settingsfile.h"
#include "database/vars.h"
#include "support/family.h"
#include "support/files.h"
#include "support/settingsfile.h"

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
    EXPECT_EQ(bytes(), QByteArray("[FilePaths]\r\n\r\n[Configure]\r\nAutoStart=2\r\n"));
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
    EXPECT_EQ(bytes(), QByteArray("[QuickKeys]\r\nF12=Born in Leeds\r\n"));

    // Numbers outside F3..F12 have no slot and are ignored.
    QString stray = QStringLiteral("x");
    EXPECT_TRUE(SetQuickKey(13, stray));
    EXPECT_TRUE(SetQuickKey(2, stray));
    EXPECT_EQ(bytes(), QByteArray("[QuickKeys]\r\nF12=Born in Leeds\r\n"));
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
    EXPECT_EQ(bytes(), QByteArray("[Printing]\r\nLMarg=-1440\r\n"
                                  "\r\n[Print Data]\r\nFontBold=-1\r\nFontItalic=0\r\nBurial/Crem=1\r\n"
                                  "\r\n[WebSite]\r\nHTMLMode=1\r\n"));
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

    EXPECT_EQ(SettingsNotSavedMessage(),
              QStringLiteral("The settings could not be saved: \"Torvak.Ini\" in the folder \"") +
                  m_work.path() + QStringLiteral("Torvak Family Tree/\" could not be written."));
}

}  // namespace

// Paths are kept in UTF-8 so that a folder outside Windows-1252 reads back
// as the folder it is; other settings stay Windows-1252.
TEST_F(SettingsFile, PathsReadBackExactly) {
    const QString documents =
        QStringLiteral("/home/anna/\u0414\u043e\u043a\u0443\u043c\u0435\u043d\u0442\u044b/");
    const settings::PathSetting* const paths[] = {&settings::WebPagesSavePath, &settings::GedcomSavePath,
                                                  &settings::GedcomLoadPath,   &settings::FileLoadPath,
                                                  &settings::BackupFolder,     &settings::CurrentFile};
    for (const settings::PathSetting* path : paths) {
        EXPECT_TRUE(IsPathSetting(path->section, path->key)) << path->key.toStdString();
        EXPECT_TRUE(settings::write(*path, documents));
        EXPECT_EQ(settings::read(*path), documents) << path->key.toStdString();
    }
    EXPECT_FALSE(IsPathSetting("USER", "Name"));
    WriteIniString("USER", "Name", QStringLiteral("M\u00fcller"));
    EXPECT_TRUE(bytes().contains("Name=M\xfcller\r\n"));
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
