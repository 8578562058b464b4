#pragma once
// The message table: captions, prompts, tool tips and message texts that the
// windows share, by number.

#include <array>

#include <QString>

extern std::array<QString, 501> Msg;

// Fills the table; called once at start.
void InitMessages();
