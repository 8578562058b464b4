#pragma once
// The settings file Torvak.Ini in the settings folder: its path, which of its
// values are paths, the support address, the quick-recall texts and the
// message for a save it refused. Its keys and their typed reading and writing
// are in settingkeys.h.

#include <QFile>
#include <QString>
#include <QStringList>

#include "database/settingkeys.h"
#include "platform/core/fileresult.h"
#include "platform/core/messagebox.h"

// Path of the settings file: AppDataPath + "Torvak Family Tree/Torvak.Ini".
QString SettingsFilePath();
// The template a settings file is made from, Torvak.In~ in the program
// folder; "" while the program folder is not known.
QString SettingsTemplatePath();
// The permissions of a settings file the program makes: the user's alone.
inline constexpr QFile::Permissions SettingsFilePermissions = QFile::ReadOwner | QFile::WriteOwner;

// Makes the settings file from its template (SettingsTemplatePath), through
// the program's one writer, private to the user. Nothing when there is no
// template; fails with the reason when the file could not be written.
[[nodiscard]] FileResult MakeSettingsFileFromTemplate();

// Why the settings file cannot be read ("it is not an ordinary file", "it
// is too large (more than 4 MB)", the system's error text); "" when it can or is
// missing. While it cannot be read, every setting reads as missing and no
// write touches the file.
QString SettingsFileProblem();
// The start's one message about a settings file that cannot be read, naming
// the file, its folder and problem.
MessageRequest SettingsUnreadableMessage(const QString& problem);
// Drops the kept copy of the settings file, which the next read reads anew.
void ForgetSettingsFile();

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
[[nodiscard]] FileResult SetQuickKey(int k, QString& text);

// What the user is told once when settings they asked to save could not be
// written: the settings file's name, its folder and why, and, when given,
// the settings the user changed that were not saved. The window that asked
// shows it (TellSettingsNotSaved, windowhelpers/notices.h).
QString SettingsNotSavedMessage(const FileFailure& failure, const QStringList& notSaved = {});
