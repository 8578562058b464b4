#pragma once
// A person's notes, kept as a chain of 42-character pieces in the notes file.

#include <QString>

// Appends text as a new chain at the end of the notes file at path and points
// PersonRec.FirstNote (and EditRec.FirstNote) at it; a blank text writes nothing.
void WriteNotes(int owner, const QString& text, const QString& path);
// Rewrites the chain starting at PersonRec.FirstNote with text, reusing its records.
void RewriteNotes(int owner, const QString& text);
// The chain's text starting at record first; empty when there is none or on failure.
QString ReadNotes(int owner, qint32 first, const QString& path);
