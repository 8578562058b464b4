#pragma once
// A search for persons by name, as the finder hands it to the person lists.

#include <QString>

#include "platform/core/text.h"

struct PersonSearch {
    // The texts as typed; a blank text matches every name.
    QString familyName;
    QString givenNames;
    // The names must equal the texts rather than begin with them.
    bool precise = false;

    // Both texts blank once trimmed: the lists then hold everybody.
    bool blank() const { return Trim(familyName).isEmpty() && Trim(givenNames).isEmpty(); }
};
