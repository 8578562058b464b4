#pragma once
// The program entry.

#include <QStringList>

// Runs the program's start: folders, message table, then the start-up window.
// Returns false when the program should end at once.
bool Main(const QStringList& arguments);
