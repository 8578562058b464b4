// The notice of letters the files cannot hold: one line for each letter
// changed, which reads left to right and shows every mark, under the file
// that cannot hold it in that file's own words.

#include <gtest/gtest.h>

#include <QDir>

#include "database/names.h"
#include "database/settingsfile.h"
#include "database/vars.h"
#include "support/family.h"
#include "support/files.h"
#include "windowhelpers/storedletters.h"

namespace {

TEST(StoredLettersNotice, EachChangeReadsLeftToRightWithItsMarksInSight) {
    const struct {
        QString typed;
        QString stored;
        QString line;  // the notice's line for the one letter changed
    } cases[] = {
        {"\u0141ukasz", "Lukasz", "\u200e\u0141 as L"},
        // A right-to-left letter first would turn the line round.
        {"\u05e9", "?", "\u200e\u05e9 as ?"},
        // A mark that no single letter holds, also shown on a circle.
        {"q\u0301", "q", "\u200eq\u0301 (\u25cc\u0301) as q"},
    };
    for (const auto& c : cases) {
        StoredLetters letters;
        EXPECT_EQ(letters.fold(c.typed), c.stored);
        ASSERT_TRUE(letters.changedAny());
        const QStringList lines = letters.notice().text.split(NL);
        EXPECT_EQ(lines.back(), c.line) << c.typed.toStdString();
    }
    StoredLetters none;
    EXPECT_EQ(none.fold("M\u00fcller"), "M\u00fcller");
    EXPECT_FALSE(none.changedAny());
}

// The notice says which file cannot hold the letters, and so what became
// of them there: stored in the family file or the settings file, written in
// the GEDCOM file. Letters of several files are told in one notice, a
// paragraph for each file.
TEST(StoredLettersNotice, EachFileIsNamedOverItsOwnLetters) {
    const QString familyFile = QStringLiteral(
        "The family file cannot hold some of the letters typed. They are stored as the nearest letters it "
        "holds:");
    const QString settingsFile = QStringLiteral(
        "The settings file cannot hold some of the letters typed. They are stored as the nearest letters it "
        "holds:");
    const QString gedcomFile = QStringLiteral(
        "The GEDCOM file cannot hold some of the letters typed. They are written as the nearest letters it "
        "holds:");
    const QString l = QStringLiteral("\u200e\u0141 as L");
    const QString r = QStringLiteral("\u200e\u0159 as r");
    const struct {
        std::vector<std::pair<KeptIn, QString>> typed;
        QString notice;
    } cases[] = {
        {{{KeptIn::FamilyFile, "\u0141ukasz"}}, familyFile + NL + NL + l},
        {{{KeptIn::SettingsFile, "\u0141ukasz"}}, settingsFile + NL + NL + l},
        {{{KeptIn::GedcomFile, "\u0141ukasz"}, {KeptIn::GedcomFile, "Dvo\u0159\u00e1k \u0141"}},
         gedcomFile + NL + NL + l + NL + r},
        // In the order of the files, whatever the order typed.
        {{{KeptIn::SettingsFile, "Dvo\u0159\u00e1k"}, {KeptIn::FamilyFile, "\u0141ukasz"}},
         familyFile + NL + NL + l + NL + NL + settingsFile + NL + NL + r},
    };
    for (const auto& c : cases) {
        StoredLetters letters;
        for (const auto& [file, text] : c.typed) letters.fold(text, file);
        const MessageRequest notice = letters.notice();
        EXPECT_EQ(notice.text, c.notice);
        EXPECT_EQ(notice.title, QStringLiteral("Letters Changed"));
        EXPECT_EQ(notice.style, mb::OKOnly | mb::Information);
    }
}

// A setting keeps what was typed where the settings file holds it, and the
// nearest letters, told, where it does not: a Windows-1252 file holds only
// its own letters, but every letter of a value it keeps exactly (the name of
// a font, which a letter changed would no longer name).
TEST(StoredLettersNotice, ASettingIsFoldedOnlyWhereTheSettingsFileCannotHoldIt) {
    const testfamily::WorkFolder work;  // the settings folder inside the test's own
    ASSERT_TRUE(QDir().mkpath(AppDataPath + files::SettingsFolder));
    ASSERT_TRUE(testfiles::writeBytes(SettingsFilePath(), "[USER]\r\nName=M\xfcller\r\n"));
    ForgetSettingsFile();
    const settings::TextSetting font = settings::reportFontName(settings::reportSection("Print Data"));
    const struct {
        settings::TextSetting setting;
        QString typed, stored;
    } cases[] = {
        {settings::UserName, QStringLiteral("\u0141ucja"), QStringLiteral("Lucja")},
        {settings::UserName, QStringLiteral("M\u00fcller"), QStringLiteral("M\u00fcller")},
        {font, QStringLiteral("\u0141ato"), QStringLiteral("\u0141ato")},
    };
    for (const auto& c : cases) {
        StoredLetters letters;
        EXPECT_EQ(letters.forSetting(c.setting, c.typed), c.stored);
        EXPECT_EQ(letters.changedAny(), c.stored != c.typed) << c.typed.toStdString();
        if (letters.changedAny())
            EXPECT_TRUE(letters.notice().text.startsWith("The settings file cannot hold"));
    }
}

}  // namespace
