#pragma once
// The program entry.
//
// - start: Main, the program entry: AppPath (from TVQ.ini in GetWindowsDir()), the message table,
//   the help file, then the start window registered by src/main.cpp (the splash, handed the main
//   window's family). The help file's path stays with the start module (ProgramHelpFile(), which the
//   help service asks). A left-over update program is deleted and never run.

#include <functional>

#include <QString>
#include <QStringList>

// The folder the program's own data files are installed in (welcome text,
// read-me, settings template, help). It is AppPath when TVQ.ini names no
// program folder. The process entry sets it before Main.
void setDefaultAppPath(const QString& folder);

// The start-up window: Main shows it as its last step and returns what it
// returns (false: the program ends at once). The process entry sets it before
// Main; with none set Main ends its steps and returns true.
void setStartWindow(std::function<bool()> show);

// Runs the program's start: AppPath (from TVQ.ini in GetWindowsDir()), removal of a left-over
// update program, the message table and the help file, then the start-up
// window. The command line is read later by the start-up window.
// Returns false when the program should end at once.
bool Main(const QStringList& arguments);

// The help file in the program folder as Main found it; the help service
// opens it by context. Empty before Main and when there is no program folder.
QString ProgramHelpFile();
