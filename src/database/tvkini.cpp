#include "database/tvkini.h"

#include "database/names.h"
#include "database/vars.h"
#include "platform/core/profile.h"
#include "platform/core/text.h"

namespace {

QString profilePath(const QString& folder, const QString& file) {
    return file.contains(u'/') ? file : folder + file;
}

}  // namespace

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
    return profile::readString(SettingsFilePath(), section, key);
}

int GetIniInt(const QString& section, const QString& key) {
    return profile::readInt(SettingsFilePath(), section, key);
}

void WriteIniString(const QString& section, const QString& key, const QString& value) {
    // A failed write is not reported: the setting simply is not kept.
    profile::writeString(SettingsFilePath(), section, key, value);
}

void SetQuickKey(int k, QString& text) {
    if (k < 3 || k > 12) return;
    if (Trim(text).isEmpty()) text = QStringLiteral(" ");
    WriteIniString(QStringLiteral("QuickKeys"), QStringLiteral("F") + QString::number(k), Trim(text));
    QuickKeyTexts[k] = Trim(text);
}
