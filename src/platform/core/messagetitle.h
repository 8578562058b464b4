#pragma once
// The title a message box shows when it is asked for without one: the
// program's title, which the program sets as it starts. Until then the
// window layer falls back to the application's name.

#include <QString>

void setDefaultMessageTitle(const QString& title);
const QString& defaultMessageTitle();
