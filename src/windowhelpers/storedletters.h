#pragma once
// Typed texts in the letters the files they are kept in hold: the person
// and marriage editors' fields, the options' field names and quick-recall
// texts, the GEDCOM export's submitter details, the web pages' name and
// addresses. The family file and the GEDCOM file keep one code page, and so
// does the settings file unless it is written in a Unicode encoding: a letter
// typed outside it ("Ł" of "Łukasiewicz", "ř" of "Dvořák") is stored or
// written as the nearest letter it holds, and the user is told which letters
// changed and in which file before they are, never left to find a "?" in the
// name later.

#include <array>

#include <QString>
#include <QStringList>

#include "database/settingkeys.h"
#include "platform/core/messagebox.h"

// Where a typed text is kept; the notice names the file in its own words.
enum class KeptIn { FamilyFile, SettingsFile, GedcomFile };

class StoredLetters {
public:
    // The text as the file will hold it; the letters changed are noted.
    QString fold(const QString& text, KeptIn file = KeptIn::FamilyFile);
    // The text of a setting: as typed where the settings file holds it,
    // else folded as for a file of the code page.
    QString forSetting(const settings::TextSetting& setting, const QString& text);
    bool changedAny() const;
    // The notice that names each letter changed and what it became, under
    // the file that cannot hold it.
    MessageRequest notice() const;
    // Shows the notice when any letter was changed.
    void tell() const;

private:
    static constexpr int kFiles = 3;
    std::array<QStringList, kFiles> m_changes;  // by KeptIn: "Ł as L", each once
};
