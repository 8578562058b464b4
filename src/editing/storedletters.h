#pragma once
// The person editor's texts in the letters the family file holds. The file
// keeps one code page: a letter typed outside it ("Ł" of "Łukasiewicz", "ř"
// of "Dvořák") is stored as the nearest letter it holds, and the user is
// told which letters changed before they are stored, never left to find a
// "?" in the name later.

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
