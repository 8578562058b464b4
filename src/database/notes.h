#pragma once
// A person's notes, kept as a chain of 42-character pieces in the notes file.

#include <QString>

#include "database/openfamily.h"
#include "platform/core/messagebox.h"

// What the user is told when notes were cut at the notes file's limits
// (*cut set by the writers below); the window that saved shows it.
MessageRequest NotesTooLargeMessage();

// Appends text as a new chain at the end of the notes file at path; the
// caller points its person at the chain. A blank text writes nothing. Returns the chain's first record, or -1
// when nothing was written or a piece could not be written. *cut (when given) is set when the text did not
// fit and was cut, or not written, at the file's limits. road (when given): the road the chain is written
// for, which a failed write stops and which refuses it once it has failed.
[[nodiscard]] qint32 WriteNotes(int owner, const QString& text, const QString& path, bool* cut = nullptr,
                                RoadState* road = nullptr);
// Rewrites the chain starting at record first in the family's notes file
// with the trimmed text, reusing its records; without a chain it writes a new
// one and points first at it, leaving first alone when that fails. Rewriting
// a chain marks the family unsaved. True when the notes file holds the text
// (cut at the file's limits: *cut set, as for WriteNotes); false when the
// file could not be read or written.
[[nodiscard]] bool RewriteNotes(OpenFamily& family, int owner, const QString& text, qint32& first,
                                bool* cut = nullptr);
// The chain's text starting at record first; empty when there is none or on
// failure. A chain that comes back to a record it has already passed ends there.
QString ReadNotes(int owner, qint32 first, const QString& path);
