#pragma once
// Typed texts in the letters the family's files hold: the person editor's
// fields and the GEDCOM export's submitter details. The files keep one code
// page: a letter typed outside it ("Ł" of "Łukasiewicz", "ř" of "Dvořák") is
// stored or written as the nearest letter it holds, and the user is told
// which letters changed before they are, never left to find a "?" in the
// name later.

#include <QString>
#include <QStringList>

#include "platform/core/messagebox.h"

class StoredLetters {
public:
    // The text as the family file will hold it; the letters changed are noted.
    QString fold(const QString& text);
    bool changedAny() const { return !m_changes.isEmpty(); }
    // The notice that names each letter changed and what it became.
    MessageRequest notice() const;
    // Shows the notice when any letter was changed.
    void tell() const;

private:
    QStringList m_changes;  // "Ł as L", each once
};
