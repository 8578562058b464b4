#pragma once
// The settings file Torvak.Ini in the settings folder, and reading any other
// profile file. Missing keys read as "" and 0; writing "" removes the key.

#include <QString>

// Path of the settings file: AppDataPath + "Torvak Family Tree/Torvak.Ini".
QString SettingsFilePath();

// A file name without "/" is taken inside folder; a path with "/" is used as it is.
QString ReadIniString(const QString& folder, const QString& file, const QString& section, const QString& key);
int ReadIniInt(const QString& folder, const QString& file, const QString& section, const QString& key);

// [FilePaths] and [Backup] CurBackupPath hold paths: their values are
// stored in UTF-8 so that they read back exactly (every other value is
// Windows-1252).
bool IsPathSetting(const QString& section, const QString& key);

QString GetIniString(const QString& section, const QString& key);
// A stored folder, or "" when it holds a "?" and no such folder exists: a
// value written in Windows-1252 has "?" for each character the code page
// lacks, and such a path leads nowhere.
QString GetIniFolder(const QString& section, const QString& key);
int GetIniInt(const QString& section, const QString& key);
void WriteIniString(const QString& section, const QString& key, const QString& value);

// Where the user can reach the maker's support: [Web] SupportEmail when the
// settings have one, else the contact page [Web] ContactPage that the
// settings template holds.
QString SupportAddress();

// Stores quick-recall text k (3..12) in [QuickKeys] and QuickKeyTexts; a
// blank text becomes a single blank in the caller's variable.
void SetQuickKey(int k, QString& text);
