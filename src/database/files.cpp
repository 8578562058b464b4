/*
 * Path, folder and file helpers built on QFileInfo, QDir and QStorageInfo, treating every path as
 * a "/"-separated string. PathOf and FileNameOf split a path at its last "/", and DriveTypeOf and
 * TvkExtensionFix build on that split. WriteWholeFile, the text builders and the folder getters
 * keep no state of their own; the getters pass on what folders answers.
 */
#include "database/files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>

#include "database/vars.h"
#include "platform/core/filewriter.h"
#include "platform/core/folders.h"
#include "platform/core/text.h"

namespace {

QString withSlash(const QString& folder) {
    return folder.endsWith(u'/') ? folder : folder + u'/';
}

}  // namespace

int DriveTypeOf(const QString& path) {
    // A relative path never counts as a drive. "/home/a/x.tvk" gives 3 when /home/a exists, even
    // if x.tvk does not; "/nosuch/x" gives 0.
    if (!path.startsWith(u'/')) return 0;
    if (FolderExists(path)) return 3;
    const QString folder = PathOf(path);
    return !folder.isEmpty() && FolderExists(folder) ? 3 : 0;
}

QString PathOf(const QString& path) {
    const qsizetype slash = path.lastIndexOf(u'/');
    // lastIndexOf gives -1 when there is no "/", hence the empty result; "/a/b.tvk" gives "/a/".
    return slash < 0 ? QString() : path.left(slash + 1);
}

QString FileNameOf(const QString& path) {
    // With no "/", lastIndexOf is -1 and mid(0) is the whole path; "/a/" gives "".
    return path.mid(path.lastIndexOf(u'/') + 1);
}

bool FileExists(const QString& path) {
    // A path holding a NUL character is answered false before QFileInfo is asked about it.
    if (path.isEmpty() || path.contains(QChar(0))) return false;
    return QFileInfo(path).isFile();
}

bool FolderExists(const QString& path) {
    if (path.isEmpty() || path.contains(QChar(0))) return false;
    return QFileInfo(path).isDir();
}

FileResult WriteWholeFile(const QString& path, const QByteArray& data) {
    QFile f(path);
    // Each of the three steps records its own step, path and reason. The result stays as
    // constructed only when open, write and flush all pass.
    FileResult result;
    // Unbuffered: the whole file goes out in one write, not copied through a buffer first.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered))
        result = FileResult::failed(writestep::Open, path, f.errorString());
    else if (!filewriter::writeAll(f, data))
        result = FileResult::failed(writestep::Write, path, filewriter::reason());
    else if (!f.flush())
        result = FileResult::failed(writestep::Write, path, f.errorString());
    return result;
}

QString FileNotWrittenText(const QString& what, const QString& path, const QString& reason) {
    // Layout: what, " could not be written to: ", the quoted path on its own line, a blank line,
    // the reason with a full stop, another blank line, then the advice.
    return what + QStringLiteral(" could not be written to: ") + NL + QStringLiteral("'") + path +
           QStringLiteral("'") + NL + NL + reason + QStringLiteral(".") + NL + NL +
           QStringLiteral(
               "Check that the folder exists, that you may write in it and that the disk has room, "
               "or choose another folder.");
}

QString ShortenPath(const QString& path, int maxLength) {
    if (path.size() <= maxLength) return path;
    // Example: the 29-character path "/home/user/family/trees/x.tvk" with maxLength 20 gives start
    // 15. The first "/" from position 15 is at 18, so the result is "/ho..." followed by
    // "/trees/x.tvk".
    const qsizetype start = path.size() - maxLength + 6;
    const qsizetype slash = InStr(path, QStringLiteral("/"), start);
    const QString head = Left(path, 3) + QStringLiteral("...");
    // InStr gives 0 when no "/" lies at or after start.
    return slash == 0 ? head : head + Mid(path, slash);
}

bool IsValidPath(QString& path) {
    // The chop changes the caller's text even when the path then fails the checks; "/home/"
    // becomes "/home".
    if (path.size() > 1 && path.endsWith(u'/')) path.chop(1);
    if (path.isEmpty() || path.size() > 4095 || !path.startsWith(u'/') || path.contains(QChar(0)))
        return false;
    // Splitting "/a" gives an empty first part, which passes the length check.
    for (const QString& part : path.split(u'/'))
        if (part.size() > 255) return false;
    return true;
}

bool CreateFolderPath(QString& path) {
    // The caller's text gets its "/" even when the path is then refused.
    path = withSlash(path);
    // A relative path would grow folders wherever the program was started.
    if (!path.startsWith(u'/') || path.contains(QChar(0))) return false;
    // mkpath also returns true when the whole path already exists.
    return QDir().mkpath(path);
}

QString GetDriveName(const QString& path) {
    QString existing = QDir::cleanPath(path);
    if (!existing.startsWith(u'/')) return QStringLiteral("/");
    while (existing.size() > 1 && !QFileInfo::exists(existing)) existing = QFileInfo(existing).path();
    const QStorageInfo storage(existing);
    // When QStorageInfo gives no usable answer, the result falls back to "/".
    return storage.isValid() && !storage.rootPath().isEmpty() ? storage.rootPath() : QStringLiteral("/");
}

QString GetMyDocumentsFolder() {
    return folders::documents();
}

QString GetAppDataFolder() {
    return folders::appData();
}

QString GetWindowsDir() {
    // Only this getter adds a trailing "/"; the two above return folders' answers as they are.
    return withSlash(folders::windowsFolder());
}

ExtensionFix TvkExtensionFix(const QString& chosenPath) {
    ExtensionFix fix;
    fix.name = FileNameOf(chosenPath);
    const qsizetype dot = fix.name.lastIndexOf(u'.');
    // Examples: "family.txt" gives extension ".txt" and "family.Tvk". "family" has no dot, so the
    // extension stays empty and ".Tvk" is appended. "family." gives extension "." and
    // "family.Tvk".
    if (dot < 0) {
        fix.newName = fix.name + QStringLiteral(".Tvk");
    } else {
        fix.extension = fix.name.mid(dot);
        fix.newName = fix.name.left(dot + 1) + QStringLiteral("Tvk");
    }
    // PathOf keeps its trailing "/", so the join needs none. A chosen path with no "/" gives
    // newName alone.
    fix.newPath = PathOf(chosenPath) + fix.newName;
    return fix;
}

QString ExtensionQuestion(const ExtensionFix& fix) {
    return QStringLiteral("The file name ") + fix.name + QStringLiteral(" with the ") + NL +
           QStringLiteral("extension ") + fix.extension + QStringLiteral(" is not valid. ") + NL +
           QStringLiteral("It will be changed to ") + fix.newName + QStringLiteral(". ") + NL +
           QStringLiteral("Press OK to continue.");
}
