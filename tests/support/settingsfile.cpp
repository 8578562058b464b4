#include "support/settingsfile.h"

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
    profile::installFileStore(this);
}

RefusingSettingsStore::~RefusingSettingsStore() {
    profile::installFileStore(nullptr);
}

bool RefusingSettingsStore::replace(const QString& path, const QByteArray& bytes) {
    if (m_allowed > 0) {
        --m_allowed;
        return FileStore::replace(path, bytes);
    }
    ++m_refused;
    return false;
}

void WriteIniString(const QString& section, const QString& key, const QString& value) {
    if (!settings::write(settings::TextSetting{section, key}, value))
        ADD_FAILURE() << "the settings file refused [" << section.toStdString() << "] " << key.toStdString();
}
