#include "database/tvkini.h"

#include <QFileInfo>

#include "database/names.h"
#include "database/vars.h"
#include "platform/core/profile.h"
#include "platform/core/text.h"

namespace {

QString profilePath(const QString& folder, const QString& file) {
    return file.contains(u'/') ? file : folder + file;
}

// Folder and file paths must read back exactly, whatever their characters:
// a path cut down to Windows-1252 names a folder that does not exist.
profile::ValueText textOf(const QString& section, const QString& key) {
    const bool path = section.compare(QStringLiteral("FilePaths"), Qt::CaseInsensitive) == 0 ||
                      (section.compare(QStringLiteral("Backup"), Qt::CaseInsensitive) == 0 &&
                       key.compare(QStringLiteral("CurBackupPath"), Qt::CaseInsensitive) == 0);
    return path ? profile::ValueText::Utf8 : profile::ValueText::Cp1252;
}

}  // namespace

bool IsPathSetting(const QString& section, const QString& key) {
    return textOf(section, key) == profile::ValueText::Utf8;
}

QString SettingsFilePath() {
    return AppDataPath + files::SettingsFolder + files::Settings;
}

QString ReadIniString(const QString& folder, const QString& file, const QString& section,
                      const QString& key) {
    return profile::readString(profilePath(folder, file), section, key);
}

int ReadIniInt(const QString& folder, const QString& file, const QString& section, const QString& key) {
    return profile::readInt(profilePath(folder, file), section, key);
}

QString GetIniString(const QString& section, const QString& key) {
    return profile::readString(SettingsFilePath(), section, key, textOf(section, key));
}

QString GetIniFolder(const QString& section, const QString& key) {
    const QString folder = GetIniString(section, key);
    // A "?" in a folder that is not there is a character an earlier
    // Windows-1252 store could not keep: that folder was never the user's.
    if (folder.contains(u'?') && !QFileInfo(folder).isDir()) return {};
    return folder;
}

int GetIniInt(const QString& section, const QString& key) {
    return profile::readInt(SettingsFilePath(), section, key);
}

void WriteIniString(const QString& section, const QString& key, const QString& value) {
    // A failed write is not reported: the setting simply is not kept.
    profile::writeString(SettingsFilePath(), section, key, value, textOf(section, key));
}

QString SupportAddress() {
    const QString web = QStringLiteral("Web");
    const QString email = Trim(GetIniString(web, QStringLiteral("SupportEmail")));
    return email.isEmpty() ? Trim(GetIniString(web, QStringLiteral("ContactPage"))) : email;
}

void SetQuickKey(int k, QString& text) {
    if (k < 3 || k > 12) return;
    if (Trim(text).isEmpty()) text = QStringLiteral(" ");
    WriteIniString(QStringLiteral("QuickKeys"), QStringLiteral("F") + QString::number(k), Trim(text));
    QuickKeyTexts[k] = Trim(text);
}
