/*
 * Tests for Main, the program's start. The fixture points the default program folder at a
 * temporary folder, removes TVQ.ini from the Windows folder and replaces the start window with a
 * counter that returns m_answer. Each test writes TVQ.ini or leaves it out, runs Main, then checks
 * AppPath, the help file path, loaded messages and leftover update files. TearDown resets all
 * three settings so that no test sees another test's folder or window.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "database/files.h"
#include "database/messages.h"
#include "database/start.h"
#include "database/vars.h"
#include "platform/core/messagetitle.h"
#include "support/files.h"

namespace {

class ProgramEntry : public ::testing::Test {
protected:
    void SetUp() override {
        // TVQ.ini is written into the Windows folder, which may not exist yet in a fresh test
        // environment.
        QDir().mkpath(GetWindowsDir());
        QFile::remove(tvqIni());
        setDefaultAppPath(m_installed.path());
        // m_shown counts how often Main shows the start window. When this returns false, Main({})
        // returns false as well, as WithNoProgramFolderTheStartStillGoesOn shows.
        setStartWindow([this] {
            ++m_shown;
            return m_answer;
        });
    }
    void TearDown() override {
        QFile::remove(tvqIni());
        setDefaultAppPath(QString());
        setStartWindow(nullptr);
    }
    static QString tvqIni() { return GetWindowsDir() + QStringLiteral("TVQ.ini"); }
    static void write(const QString& path, const QByteArray& bytes) {
        ASSERT_TRUE(testfiles::writeBytes(path, bytes));
    }
    void nameProgramFolder(const QString& folder) {
        // The file is written with CRLF line ends, holding only a TorvakPath key under
        // [FilePaths].
        write(tvqIni(), "[FilePaths]\r\nTorvakPath=" + folder.toUtf8() + "\r\n");
    }

    QTemporaryDir m_installed;
    QTemporaryDir m_elsewhere;
    int m_shown = 0;
    bool m_answer = true;
};

TEST_F(ProgramEntry, WithoutTvqIniTheInstalledDataFolderIsTheProgramFolder) {
    Msg[msg::FamilyNameField].clear();
    EXPECT_TRUE(Main({}));
    // AppPath always ends in a slash, and the help file torvak.html is looked for inside it.
    EXPECT_EQ(AppPath, m_installed.path() + u'/');
    EXPECT_EQ(ProgramHelpFile(), m_installed.path() + QStringLiteral("/torvak.html"));
    EXPECT_EQ(Msg[msg::FamilyNameField], QStringLiteral("Family Name"));
    EXPECT_EQ(m_shown, 1);
    EXPECT_EQ(NL, QStringLiteral("\r\n"));
    // A message box asked for without a title shows the program's.
    EXPECT_EQ(defaultMessageTitle(), QStringLiteral("Torvak Family Tree"));
}

TEST_F(ProgramEntry, TorvakPathInTvqIniNamesTheProgramFolder) {
    nameProgramFolder(m_elsewhere.path());
    EXPECT_TRUE(Main({}));
    EXPECT_EQ(AppPath, m_elsewhere.path() + u'/');
    EXPECT_EQ(ProgramHelpFile(), m_elsewhere.path() + QStringLiteral("/torvak.html"));

    // A stored folder that already ends in a slash must not gain a second one.
    nameProgramFolder(m_elsewhere.path() + u'/');
    Main({});
    EXPECT_EQ(AppPath, m_elsewhere.path() + u'/');
}

TEST_F(ProgramEntry, UnusableTorvakPathFallsBackToTheInstalledFolder) {
    // An empty value, a Windows drive path and a relative path are each rejected, so AppPath stays
    // at the installed folder.
    for (const char* stored : {"", "C:\\Program Files\\Torvak", "relative/torvak"}) {
        nameProgramFolder(QString::fromLatin1(stored));
        Main({});
        EXPECT_EQ(AppPath, m_installed.path() + u'/') << stored;
    }
}

TEST_F(ProgramEntry, LeftOverUpdateProgramIsDeletedAndNeverRun) {
    nameProgramFolder(m_elsewhere.path());
    const QString update = m_elsewhere.path() + QStringLiteral("/TVQUpdate.exe");
    const QString marker = m_elsewhere.path() + QStringLiteral("/ran");
    // The update file is a shell script that would create the marker if it ran. The marker's
    // absence therefore shows that Main deleted the file without running it.
    write(update, "#!/bin/sh\ntouch '" + marker.toUtf8() + "'\n");
    QFile::setPermissions(update, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // The one in the installed folder is not the program folder's and stays.
    const QString other = m_installed.path() + QStringLiteral("/TVQUpdate.exe");
    write(other, "x");

    EXPECT_TRUE(Main({}));
    EXPECT_FALSE(QFile::exists(update));
    EXPECT_FALSE(QFile::exists(marker));
    EXPECT_TRUE(QFile::exists(other));
    EXPECT_EQ(m_shown, 1);
}

TEST_F(ProgramEntry, WithNoProgramFolderTheStartStillGoesOn) {
    // With no default folder and the window answering false, Main returns false and leaves AppPath
    // and the help file empty, yet the window is still shown once. With no start window set, Main
    // returns true.
    setDefaultAppPath(QString());
    m_answer = false;
    EXPECT_FALSE(Main({}));
    EXPECT_EQ(AppPath, QString());
    EXPECT_EQ(ProgramHelpFile(), QString());
    EXPECT_EQ(m_shown, 1);

    setStartWindow(nullptr);
    EXPECT_TRUE(Main({}));
}

}  // namespace
