#pragma once
// The settings file by section and key names as the tests spell them, so
// that a test states what the file holds in its own words and catches a
// typed key whose name is wrong. A write that the file refuses fails the
// test that asked for it.

#include <QString>
#include <QStringList>

#include "platform/core/filewriter.h"

QString GetIniString(const QString& section, const QString& key);
QString GetIniFolder(const QString& section, const QString& key);
int GetIniInt(const QString& section, const QString& key);
void WriteIniString(const QString& section, const QString& key, const QString& value);
// The message of settings not saved for reason (SettingsNotSavedMessage).
QString SettingsNotSavedBecause(const QString& reason, const QStringList& notSaved = {});
// The reason a settings file that a folder stands in the place of gives.
inline const QString SettingsFileIsAFolder = QStringLiteral("it is a folder");

// A settings file that takes the first `allowed` writes and refuses every
// later one, as a disk that fills up would: installed as the disk access
// while it lives, it fails each later move of a new settings file into
// place, below every check of the program's one writer, and lets every other
// file through.
class RefusingSettingsStore : public filewriter::DiskAccess {
public:
    explicit RefusingSettingsStore(int allowed = 0);
    ~RefusingSettingsStore() override;
    RefusingSettingsStore(const RefusingSettingsStore&) = delete;
    RefusingSettingsStore& operator=(const RefusingSettingsStore&) = delete;
    bool rename(const QString& from, const QString& to) override;
    // Writes refused so far.
    int refused() const { return m_refused; }
    // What each refused write says: a full disk's words.
    static QString reason();
    // The failure each refused write gives.
    static FileFailure failure();

private:
    int m_allowed;
    int m_refused = 0;
};
