#pragma once
// A person's notes, kept as a chain of 42-character pieces in the notes file
// "torvak.not". A rewrite reuses the chain's records in place and ends the
// text by its length, so a typed "^" is kept. Readers read each record at
// most once, so a damaged chain cannot hang them.

#include <QString>

#include "database/openfamily.h"
#include "database/recordchange.h"
#include "database/storedread.h"
#include "platform/core/fileresult.h"
#include "platform/core/messagebox.h"

// What the user is told when notes were cut at the notes file's limits
// (*cut set by the writers below); the window that saved shows it.
MessageRequest NotesTooLargeMessage();

// Appends text as a new chain at the end of the notes file at path and
// points first at the chain's first record, which the caller points its
// person at. A blank text writes nothing. first is -1 when nothing was
// written: a blank text, a file with no room for a chain (*cut set, when
// given), or a piece that could not be written, whose failure is returned (a
// chain cut short is no chain). *cut is also set when the text did not fit
// whole and was cut at the file's limits.
[[nodiscard]] FileResult WriteNotes(int owner, const QString& text, const QString& path, qint32& first,
                                    bool* cut = nullptr);
// The same in the family's notes file, for a change of the family: once a
// write of the road under way has failed, the road's safety net refuses it
// (RoadState), and a failure is noted there. Done when the chain is on file
// or the text is blank; not done when the file had no room for it; failed
// with the write that failed.
[[nodiscard]] RecordChange WriteNewNotes(OpenFamily& family, int owner, const QString& text, qint32& first,
                                         bool* cut = nullptr);
// Rewrites the chain starting at record first in the family's notes file
// with the trimmed text, reusing its records; without a chain it writes a new
// one and points first at it, leaving first alone when that writes none.
// Rewriting a chain marks the family unsaved. Done when the notes file holds
// the text (cut at the file's limits: *cut set, as for WriteNotes); not done
// when the chain could not be read or the file has no room for it; failed
// with the write that failed.
[[nodiscard]] RecordChange RewriteNotes(OpenFamily& family, int owner, const QString& text, qint32& first,
                                        bool* cut = nullptr);
// The chain's text starting at record first; empty when there is none or
// the chain is broken (a link past the file's end). Failed when the file
// cannot be opened or a record of the chain cannot be read: an editor that
// took that for no notes would write the typed ones over them. A chain that
// comes back to a record it has already passed ends there.
StoredRead<QString> ReadNotes(int owner, qint32 first, const QString& path);
