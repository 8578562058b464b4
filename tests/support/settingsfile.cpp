/*
 * Reads and writes settings through the settings module by section and key. It also provides a
 * disk access that refuses renames onto the settings file once its allowance is spent. The
 * constructor installs it as the file writer's disk access and the destructor installs null, so it
 * affects only the writes made while it lives.
 */
#include "support/settingsfile.h"

#include <cerrno>

#include <gtest/gtest.h>

#include "database/settingsfile.h"

QString GetIniString(const QString& section, const QString& key) {
    return settings::read(settings::TextSetting{section, key});
}

QString GetIniFolder(const QString& section, const QString& key) {
    return settings::readFolder(settings::PathSetting{section, key});
}

int GetIniInt(const QString& section, const QString& key) {
    return settings::read(settings::IntSetting{section, key});
}

RefusingSettingsStore::RefusingSettingsStore(int allowed) : m_allowed(allowed) {
    filewriter::install(this);
}

RefusingSettingsStore::~RefusingSettingsStore() {
    filewriter::install(nullptr);
}

// Only renames onto the settings file path use up the allowance. With allowed = 1, the first such
// rename goes through and the second is refused, counted and given the full-disk reason.
bool RefusingSettingsStore::rename(const QString& from, const QString& to) {
    if (to != SettingsFilePath()) return DiskAccess::rename(from, to);
    if (m_allowed > 0) {
        --m_allowed;
        return DiskAccess::rename(from, to);
    }
    ++m_refused;
    m_reason = reason();
    return false;
}

QString RefusingSettingsStore::reason() {
    return filewriter::systemReason(ENOSPC);
}

FileFailure RefusingSettingsStore::failure() {
    // Reports the Rename step, since the refusal comes at the move into place.
    return FileFailure{writestep::Rename, SettingsFilePath(), reason()};
}

void WriteIniString(const QString& section, const QString& key, const QString& value) {
    if (!settings::write(settings::TextSetting{section, key}, value))
        ADD_FAILURE() << "the settings file refused [" << section.toStdString() << "] " << key.toStdString();
}

QString SettingsNotSavedBecause(const QString& reason, const QStringList& notSaved) {
    // Builds the message for a failure at the Write step on the settings file path.
    return SettingsNotSavedMessage(FileFailure{writestep::Write, SettingsFilePath(), reason}, notSaved);
}
