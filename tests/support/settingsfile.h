#pragma once
// The settings file by section and key names as the tests spell them, so
// that a test states what the file holds in its own words and catches a
// typed key whose name is wrong. A write that the file refuses fails the
// test that asked for it.

#include <QString>

#include "platform/core/profile.h"

QString GetIniString(const QString& section, const QString& key);
QString GetIniFolder(const QString& section, const QString& key);
int GetIniInt(const QString& section, const QString& key);
void WriteIniString(const QString& section, const QString& key, const QString& value);

// A settings file that takes the first `allowed` writes and refuses every
// later one, as a disk that fills up would; installed while it lives.
class RefusingSettingsStore : public profile::FileStore {
public:
    explicit RefusingSettingsStore(int allowed = 0);
    ~RefusingSettingsStore() override;
    bool replace(const QString& path, const QByteArray& bytes) override;
    // Writes refused so far.
    int refused() const { return m_refused; }

private:
    int m_allowed;
    int m_refused = 0;
};
