#pragma once
// The settings file Torvak.Ini in the settings folder. Its keys and their
// typed reading and writing are in settingkeys.h.
//
// - settingsfile: the settings file's path and its reading and writing; SetQuickKey keeps
//   QuickKeyTexts in step. The paths ([FilePaths] and [Backup] CurBackupPath, IsPathSetting) are
//   stored in UTF-8 so that a folder such as "Документы" reads back as it is; every other value
//   stays Windows-1252. readFolder is what the windows offer: a stored folder that holds "?" and
//   does not exist (a letter Windows-1252 has no byte for, stored as "?") is offered as none, since
//   no folder of that name can be found again. SupportAddress is [Web]
//   SupportEmail, else the template's ContactPage.

#include <QString>

#include "database/settingkeys.h"
#include "platform/core/messagebox.h"

// Path of the settings file: AppDataPath + "Torvak Family Tree/Torvak.Ini".
QString SettingsFilePath();

// [FilePaths] and [Backup] CurBackupPath hold paths: their values are
// stored in UTF-8 so that they read back exactly (every other value is
// Windows-1252).
bool IsPathSetting(const QString& section, const QString& key);

// Where the user can reach the maker's support: [Web] SupportEmail when the
// settings have one, else the contact page [Web] ContactPage that the
// settings template holds.
QString SupportAddress();
// The "Record Error" box for working files that do not hold what they
// should, sending the user to SupportAddress().
MessageRequest RecordErrorMessage();

// Stores quick-recall text k (3..12) in [QuickKeys] and QuickKeyTexts; a
// blank text becomes a single blank in the caller's variable. QuickKeyTexts
// takes the text even when the settings file does not (false): the family
// file carries the texts too.
[[nodiscard]] bool SetQuickKey(int k, QString& text);

// What the user is told once when settings they asked to save could not be
// written: the settings file's name and its folder. The window that asked
// shows it (TellSettingsNotSaved, windowhelpers/notices.h).
QString SettingsNotSavedMessage();
