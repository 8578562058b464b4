#pragma once
// The program entry, Main: it finds the program folder, loads the message
// table and the help file, then shows the start window that src/main.cpp
// registers (the splash, handed the main window's family). A left-over update
// program is deleted and never run. The help file's path stays here
// (ProgramHelpFile(), which the help service asks).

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
