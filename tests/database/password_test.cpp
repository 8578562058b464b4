/*
 * Exercises the password kept under SPW in the [Configure] section of the settings file.
 * StorePassword writes an argon2id hash with a fresh salt, and CheckPassword compares ignoring
 * case and blanks around the entry. StoredPasswordState classifies the raw value as Missing, Off
 * or Set. Older values in a scrambled hexadecimal form are read through UnscrambleText and
 * replaced by a hash on the first correct entry. The local scrambled helper builds that old form
 * so the tests can plant it.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include "database/names.h"
#include "database/password.h"
#include "database/settingsfile.h"
#include "platform/core/text.h"
#include "support/family.h"
#include "support/files.h"
#include "support/settingsfile.h"

namespace {

// The form older settings files hold: every character of the plain text as
// two hexadecimal digits of its code plus the offset.
QString scrambled(const QString& plain) {
    // The argument is the whole old plain form, such as "03ABC 12345": two length digits, that
    // many characters, then further characters. Each CP1252 byte plus ScrambleOffset becomes two
    // upper-case hexadecimal digits.
    QString out;
    for (const char byte : text::toCp1252(plain)) {
        out += QStringLiteral("%1")
                   .arg(static_cast<unsigned char>(byte) + ScrambleOffset, 2, 16, QLatin1Char('0'))
                   .toUpper();
    }
    return out;
}

class Password : public ::testing::Test {
protected:
    // The settings folder must exist before WriteIniString can create the file in it.
    void SetUp() override { QDir().mkpath(settingsFolder()); }
    static QString settingsFolder() { return QFileInfo(SettingsFilePath()).absolutePath(); }

    static QString spw() { return GetIniString(QStringLiteral("Configure"), QStringLiteral("SPW")); }
    static void setSpw(const QString& value) {
        WriteIniString(QStringLiteral("Configure"), QStringLiteral("SPW"), value);
    }
    static QByteArray settingsFile() { return testfiles::bytesOf(SettingsFilePath()); }

    testfamily::WorkFolder folder;
};

// The stored value is "argon2:" followed by an argon2id string with version 19 and numeric m, t
// and p parameters. Group 1 captures the salt and group 2 the hash, both in base64 without
// padding.
const QRegularExpression kHashed(
    QStringLiteral(R"(^argon2:\$argon2id\$v=19\$m=\d+,t=\d+,p=\d+\$([A-Za-z0-9+/]+)\$([A-Za-z0-9+/]+)$)"));

TEST_F(Password, StoredAsASaltedHashOnly) {
    ASSERT_TRUE(StorePassword(QStringLiteral("abc")));

    const QRegularExpressionMatch m = kHashed.match(spw());
    ASSERT_TRUE(m.hasMatch()) << spw().toStdString();
    // Outside the random salt and hash nothing may hold the password in any
    // form a reader could turn back.
    QByteArray rest = settingsFile();
    // With salt and hash removed, no form of the password may remain anywhere in the file: plain,
    // lower or upper case, its hexadecimal codes, or the old scrambled form with or without its
    // length prefix. Every form is compared upper-cased.
    rest.replace(m.captured(1).toLatin1(), "").replace(m.captured(2).toLatin1(), "");
    for (const QByteArray& form :
         {QByteArray("ABC"), QByteArray("abc"), QByteArray("414243"),
          scrambled(QStringLiteral("ABC")).toLatin1(), scrambled(QStringLiteral("03ABC")).toLatin1()}) {
        EXPECT_FALSE(rest.toUpper().contains(form.toUpper())) << form.toStdString();
    }

    EXPECT_EQ(StoredPasswordState(), StoredPassword::Set);
    // Blanks around the entry and letter case are ignored, but a blank inside it is not, and an
    // empty entry never matches.
    EXPECT_TRUE(CheckPassword(QStringLiteral(" abc ")));
    EXPECT_TRUE(CheckPassword(QStringLiteral("ABC")));
    EXPECT_FALSE(CheckPassword(QStringLiteral("abd")));
    EXPECT_FALSE(CheckPassword(QStringLiteral("ab c")));
    EXPECT_FALSE(CheckPassword(QString()));
}

TEST_F(Password, EveryStoreUsesAFreshSalt) {
    ASSERT_TRUE(StorePassword(QStringLiteral("SECRET")));
    const QString first = spw();
    ASSERT_TRUE(StorePassword(QStringLiteral("SECRET")));
    // The same password stored twice gives two different values, so each store draws a new salt.
    EXPECT_NE(spw(), first);
    EXPECT_TRUE(CheckPassword(QStringLiteral("secret")));
}

TEST_F(Password, OldScrambledValueStillOpensAndIsReplacedByAHash) {
    const QString old = scrambled(QStringLiteral("03ABC 12345"));
    setSpw(old);
    EXPECT_EQ(StoredPasswordState(), StoredPassword::Set);

    EXPECT_FALSE(CheckPassword(QStringLiteral("abd")));
    // A wrong entry leaves the old value in place; only a correct one replaces it with a hash.
    EXPECT_EQ(spw(), old);  // a wrong entry changes nothing

    EXPECT_TRUE(CheckPassword(QStringLiteral(" abc ")));
    EXPECT_TRUE(kHashed.match(spw()).hasMatch());
    EXPECT_TRUE(CheckPassword(QStringLiteral("abc")));

    setSpw(old);
    // Storing over an old value also writes the hashed form.
    ASSERT_TRUE(StorePassword(QStringLiteral("abc")));
    EXPECT_TRUE(kHashed.match(spw()).hasMatch());
    EXPECT_TRUE(CheckPassword(QStringLiteral("ABC")));
}

TEST_F(Password, WhatTheStoredValueMeans) {
    struct Case {
        const char* name;
        QString value;  // the raw SPW value; empty removes the key
        StoredPassword state;
    };
    // Missing, plain "Error" and blanks mean no password. The marker "Error", in the old scrambled
    // form or after "argon2:", means switched off. "ERROR" in the old form is a real password,
    // since the marker is told apart by case. A damaged or empty hash counts as Set, so nothing
    // can open it.
    const Case cases[] = {
        {"missing", QString(), StoredPassword::Missing},
        {"plain Error", QStringLiteral("Error"), StoredPassword::Missing},
        {"blanks", QStringLiteral("   "), StoredPassword::Missing},
        {"old marker", scrambled(QStringLiteral("05Error 23456")), StoredPassword::Off},
        {"new marker", QStringLiteral("argon2:Error"), StoredPassword::Off},
        {"old password", scrambled(QStringLiteral("05ERROR 23456")), StoredPassword::Set},
        // A damaged value keeps the program locked rather than open.
        {"damaged hash", QStringLiteral("argon2:$argon2id$junk"), StoredPassword::Set},
        {"empty hash", QStringLiteral("argon2:"), StoredPassword::Set},
    };
    for (const Case& c : cases) {
        // Clears the key first, so a case with an empty value finds no SPW at all.
        setSpw(QString());
        if (!c.value.isEmpty()) {
            // The profile writer drops blanks around values; put them in by hand.
            ASSERT_TRUE(testfiles::writeBytes(SettingsFilePath(),
                                              "[Configure]\r\nSPW=" + text::toCp1252(c.value) + "\r\n"));
        }
        EXPECT_EQ(StoredPasswordState(), c.state) << c.name;
        EXPECT_EQ(PasswordIsSet(), c.state == StoredPassword::Set) << c.name;
        if (c.state != StoredPassword::Set) {
            EXPECT_FALSE(CheckPassword(QString())) << c.name;
            EXPECT_FALSE(CheckPassword(QStringLiteral("Error"))) << c.name;
        } else if (QString::fromLatin1(c.name).startsWith(u'd') ||
                   QString::fromLatin1(c.name).startsWith(u'e')) {
            EXPECT_FALSE(CheckPassword(QString())) << c.name;
            EXPECT_FALSE(CheckPassword(QStringLiteral("junk"))) << c.name;
        }
    }
}

TEST_F(Password, SwitchingOffAndRemoving) {
    ASSERT_TRUE(StorePassword(QStringLiteral("abc")));
    ASSERT_TRUE(StorePassword(NoPasswordMarker));
    // NoPasswordMarker is stored as the literal "argon2:Error", not hashed, and the old password
    // stops opening.
    EXPECT_EQ(spw(), QStringLiteral("argon2:Error"));
    EXPECT_EQ(StoredPasswordState(), StoredPassword::Off);
    EXPECT_FALSE(CheckPassword(QStringLiteral("abc")));

    // Typed by the user the word is a password like any other.
    ASSERT_TRUE(StorePassword(QStringLiteral("error")));
    EXPECT_EQ(StoredPasswordState(), StoredPassword::Set);
    EXPECT_TRUE(CheckPassword(QStringLiteral("Error")));

    // Storing blanks removes the key from the file altogether.
    ASSERT_TRUE(StorePassword(QStringLiteral("  ")));
    EXPECT_FALSE(settingsFile().contains("SPW"));
    EXPECT_EQ(StoredPasswordState(), StoredPassword::Missing);
}

TEST_F(Password, ACorrectOldEntryThatLooksLikeTheMarkerStaysAPassword) {
    setSpw(scrambled(QStringLiteral("05ERROR 23456")));
    // Case is ignored, so "Error" opens the old "ERROR" password, and the hash written in its
    // place keeps the state Set rather than Off.
    EXPECT_TRUE(CheckPassword(QStringLiteral("Error")));
    EXPECT_EQ(StoredPasswordState(), StoredPassword::Set);
    EXPECT_TRUE(CheckPassword(QStringLiteral("error")));
}

TEST(PasswordScrambling, UnscrambleReadsTheOldForm) {
    struct Case {
        QString stored;
        const char* plain;
    };
    // Values not in the old form read as empty. A length larger than the characters present reads
    // what is there, so "10AB" gives "AB". A trailing lone hexadecimal digit is ignored.
    // Non-numeric length digits read nothing, and CP1252 letters above 127 come back as
    // themselves.
    const Case cases[] = {
        {QStringLiteral("Error"), ""},
        {QStringLiteral("  "), ""},
        {QString(), ""},
        {scrambled(QStringLiteral("05Error 12345")), "Error"},
        {scrambled(QStringLiteral("09ABCDEFGHI 39999")), "ABCDEFGHI"},
        {scrambled(QStringLiteral("12ABCDEFGHIJKL 10000")), "ABCDEFGHIJKL"},
        {scrambled(QStringLiteral("03\u00C4\u00D6\u00DC 12345")), "\u00C4\u00D6\u00DC"},
        // Cut short: what is there is read, nothing beyond.
        {scrambled(QStringLiteral("10AB")), "AB"},
        {scrambled(QStringLiteral("10AB")) + QStringLiteral("4"), "AB"},
        {scrambled(QStringLiteral("9")), ""},
        // Length digits that are no number read nothing.
        {scrambled(QStringLiteral("xyABC")), ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(UnscrambleText(c.stored), QString::fromUtf8(c.plain)) << c.stored.toStdString();
    }
    // Junk of any length is read without reaching past its end.
    const QString junk = scrambled(QStringLiteral("99")) + QString(301, u'Z');
    // The length prefix says 99, and exactly 99 characters come back from the 301 'Z' characters
    // that follow.
    EXPECT_EQ(UnscrambleText(junk).size(), 99);
}

TEST(PasswordScrambling, HexToInt) {
    // Upper-case hexadecimal digits are read as a number: 4A is 74 and 0100 is 256.
    EXPECT_EQ(HexToInt(QStringLiteral("FF")), 255);
    EXPECT_EQ(HexToInt(QStringLiteral("0100")), 256);
    EXPECT_EQ(HexToInt(QStringLiteral("4A")), 74);
    EXPECT_EQ(HexToInt(QString()), 0);
    // Lower-case letters were never written: they count as their code - 55.
    EXPECT_EQ(HexToInt(QStringLiteral("f")), 'f' - 55);
    // The sum is kept in 32 bits: FFFFFFFF reads as -1, and a ninth digit shifts everything out,
    // leaving 0.
    EXPECT_EQ(HexToInt(QStringLiteral("FFFFFFFF")), -1);
    EXPECT_EQ(HexToInt(QStringLiteral("100000000")), 0);  // wraps at 32 bits
}

}  // namespace
