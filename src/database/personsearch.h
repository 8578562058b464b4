#pragma once
// A search for persons by name, as the finder hands it to the person lists: the finder builds it
// from its boxes and hands it to the picker, which passes it to the list functions of
// database/personlist.h. Only the last one stays program-wide, as FinderSearch (vars.h), so that
// the picker's later view and edit openings, from the command bar, the person editor or after a
// deletion, keep listing the persons who match it.

#include <QString>

#include "platform/core/nearestletters.h"
#include "platform/core/text.h"

struct PersonSearch {
    // The texts as typed; a blank text matches every name.
    QString familyName;
    QString givenNames;
    // The names must equal the texts rather than begin with them.
    bool precise = false;

    // Both texts blank once trimmed: the lists then hold everybody.
    bool blank() const { return Trim(familyName).isEmpty() && Trim(givenNames).isEmpty(); }

    // The search in the letters the stored names hold: a name typed with a
    // letter the family file lacks was stored with its nearest letter, and
    // is found by either.
    PersonSearch inStoredLetters() const {
        return {text::nearestCp1252(familyName), text::nearestCp1252(givenNames), precise};
    }
};
