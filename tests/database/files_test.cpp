/*
 * Tests the path helpers from database/files.h: pure string splitting, shortening and validation
 * first, then checks against real files in a temporary folder, and finally the standard folders
 * taken from the XDG environment variables. The disk tests share the FilesOnDisk fixture, whose
 * temporary folder lives only as long as each test. Several helpers take the path by reference, so
 * the tests also check how the path reads after the call.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "database/files.h"

namespace {

TEST(Files, PathAndFileNameSplitAtTheLastSlash) {
    const struct {
        const char* path;
        const char* folder;
        const char* name;
    } cases[] = {
        {"/home/a/b.tvk", "/home/a/", "b.tvk"},
        {"b.tvk", "", "b.tvk"},
        {"/home/a/", "/home/a/", ""},
        {"/", "/", ""},
        {"", "", ""},
    };
    for (const auto& c : cases) {
        // Each expectation streams the input path, so a failure names the case that broke.
        EXPECT_EQ(PathOf(QString::fromLatin1(c.path)), QString::fromLatin1(c.folder)) << c.path;
        EXPECT_EQ(FileNameOf(QString::fromLatin1(c.path)), QString::fromLatin1(c.name)) << c.path;
    }
}

TEST(Files, ShortenPathKeepsHeadAndTail) {
    // 60 characters; max 30 looks for a "/" from position 36 on.
    const QString path = QStringLiteral("/home/user/Documents/Genealogy/Family/Branches/smith-jones.tvk");
    ASSERT_EQ(path.size(), 62);
    const QString shortened = ShortenPath(path.left(60), 30);
    EXPECT_EQ(shortened, QStringLiteral("/ho.../Branches/smith-jones.t"));
    // A path already at the limit comes back unchanged.
    EXPECT_EQ(ShortenPath(path, 62), path);
    // With no slash in the kept tail, the expected result is only the head followed by "...".
    EXPECT_EQ(ShortenPath(QStringLiteral("/a/") + QString(40, u'x'), 20), QStringLiteral("/a/..."));
}

TEST(Files, PathRules) {
    const struct {
        QString path;
        bool valid;
        QString after;
    } cases[] = {
        {QStringLiteral("/home/a/Family Trees/"), true, QStringLiteral("/home/a/Family Trees")},
        {QStringLiteral("/home/a/family.2024.backup"), true, QStringLiteral("/home/a/family.2024.backup")},
        {QStringLiteral("/"), true, QStringLiteral("/")},
        {QStringLiteral("//"), true, QStringLiteral("/")},
        {QStringLiteral("home/a"), false, QStringLiteral("home/a")},
        {QStringLiteral("C:\\Torvak"), false, QStringLiteral("C:\\Torvak")},
        {QString(), false, QString()},
        {QStringLiteral("/a/") + QString(255, u'x'), true, QStringLiteral("/a/") + QString(255, u'x')},
        {QStringLiteral("/a/") + QString(256, u'x'), false, QStringLiteral("/a/") + QString(256, u'x')},
        {QStringLiteral("/a") + QChar(0) + QStringLiteral("b"), false,
         QStringLiteral("/a") + QChar(0) + QStringLiteral("b")},
        {QString(QStringLiteral("/abcdefgh")).repeated(512), false,
         QString(QStringLiteral("/abcdefgh")).repeated(512)},
    };
    // IsValidPath may rewrite its argument, so a copy is passed and compared afterwards. In the
    // cases, a trailing slash is dropped except on the root, "//" becomes "/", and invalid paths
    // stay exactly as given. A 255-character name passes and a 256-character one fails. A
    // 4608-character path made of short names also fails.
    for (const auto& c : cases) {
        QString path = c.path;
        // Only the first 40 characters are printed, which keeps the 4608-character case readable.
        EXPECT_EQ(IsValidPath(path), c.valid) << qPrintable(c.path.left(40));
        EXPECT_EQ(path, c.after) << qPrintable(c.path.left(40));
    }
}

class FilesOnDisk : public ::testing::Test {
protected:
    // Joins a relative name onto the temporary folder, giving an absolute path.
    QString at(const QString& relative) const { return m_dir.path() + u'/' + relative; }
    void makeFile(const QString& relative) {
        QFile f(at(relative));
        // ASSERT inside a void helper ends only the helper, not the calling test.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    QTemporaryDir m_dir;
};

TEST_F(FilesOnDisk, FilesAndFoldersAreToldApart) {
    makeFile(QStringLiteral("family.tvk"));
    ASSERT_TRUE(QDir().mkpath(at(QStringLiteral("folder"))));
    ASSERT_TRUE(QFile::link(at(QStringLiteral("family.tvk")), at(QStringLiteral("link.tvk"))));

    EXPECT_TRUE(FileExists(at(QStringLiteral("family.tvk"))));
    // A symbolic link to a file counts as a file.
    EXPECT_TRUE(FileExists(at(QStringLiteral("link.tvk"))));
    EXPECT_FALSE(FileExists(at(QStringLiteral("folder"))));
    EXPECT_FALSE(FileExists(at(QStringLiteral("missing.tvk"))));
    EXPECT_FALSE(FileExists(QString()));

    EXPECT_TRUE(FolderExists(at(QStringLiteral("folder"))));
    // A trailing slash does not stop a folder from being found.
    EXPECT_TRUE(FolderExists(at(QStringLiteral("folder/"))));
    EXPECT_FALSE(FolderExists(at(QStringLiteral("family.tvk"))));
    EXPECT_FALSE(FolderExists(at(QStringLiteral("missing"))));

    // Saving checks the target's "drive": a folder that is there.
    EXPECT_EQ(DriveTypeOf(at(QStringLiteral("folder"))), 3);
    // Expects 3 when the target's folder exists, even if the file does not, and 0 when that folder
    // is missing or the path is relative.
    EXPECT_EQ(DriveTypeOf(at(QStringLiteral("folder/new.tvk"))), 3);
    EXPECT_EQ(DriveTypeOf(at(QStringLiteral("missing/new.tvk"))), 0);
    EXPECT_EQ(DriveTypeOf(QStringLiteral("new.tvk")), 0);
}

TEST_F(FilesOnDisk, CreateFolderPathMakesEveryLevel) {
    QString path = at(QStringLiteral("one/two three/four"));
    ASSERT_TRUE(CreateFolderPath(path));
    // On success the in-out path gains a trailing slash.
    EXPECT_EQ(path, at(QStringLiteral("one/two three/four/")));
    EXPECT_TRUE(FolderExists(path));

    // A level that is a file cannot become a folder.
    makeFile(QStringLiteral("plain"));
    QString blocked = at(QStringLiteral("plain/sub"));
    EXPECT_FALSE(CreateFolderPath(blocked));

    QString relative = QStringLiteral("relative-level");
    EXPECT_FALSE(CreateFolderPath(relative));
    // A relative path is refused before anything is created in the working folder.
    EXPECT_FALSE(QFileInfo::exists(QStringLiteral("relative-level")));
}

TEST_F(FilesOnDisk, DriveNameIsTheMountPointHoldingThePath) {
    for (const QString& path : {at(QStringLiteral("x")), at(QStringLiteral("missing/deeper/file.tvk"))}) {
        const QString drive = GetDriveName(path);
        EXPECT_TRUE(drive.startsWith(u'/'));
        // Even with missing levels, the path is expected to start with its mount point.
        EXPECT_TRUE(path.startsWith(drive)) << qPrintable(drive);
    }
    EXPECT_EQ(GetDriveName(QStringLiteral("relative/x")), QStringLiteral("/"));
}

TEST(Folders, StandardFoldersFollowTheUsersXdgFolders) {
    // cleanPath removes any trailing slash, so each value is compared in the same form.
    const QString config = QDir::cleanPath(qEnvironmentVariable("XDG_CONFIG_HOME"));
    const QString data = QDir::cleanPath(qEnvironmentVariable("XDG_DATA_HOME"));
    // The test needs XDG_CONFIG_HOME to be set and stops without it.
    ASSERT_FALSE(config.isEmpty());
    EXPECT_EQ(GetWindowsDir(), config + u'/');
    EXPECT_EQ(GetAppDataFolder(), data);
    EXPECT_FALSE(GetMyDocumentsFolder().endsWith(u'/'));
    EXPECT_TRUE(GetMyDocumentsFolder().startsWith(u'/'));
}

}  // namespace
