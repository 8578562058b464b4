#pragma once
// Where the preview's items panel makes each item's check box, before a
// report's row (ReportDescription::panel) moves, renames or hides it. The
// rows place some items where another one stands, so both read these.

#include "print/reporttable.h"

// Where an item's check box is made, in twips, and its caption.
struct ItemPlace {
    const char* caption;
    double left, top, width;
};

// The data-sheet items (the data sheet and the list of all people); hidden
// ones have no place.
inline constexpr ItemPlace kSheetItemPlaces[sheetitem::Count] = {
    {"Person number", 240, 300, 2000},
    {"Todays date", 2460, 300, 2000},
    {"Sex", 240, 660, 2000},
    {"Birth and death dates", 2460, 660, 2175},
    {"Birth and death dates", 0, 0, 2000},
    {"Date of birth", 0, 0, 2000},
    {"Date of death", 0, 0, 2000},
    {"Age", 4680, 660, 2000},
    {"Place of birth", 240, 1020, 2000},
    {nullptr, 2460, 1020, 2000},  // the baptism field's name and " data"
    {"Place of death", 240, 1380, 2000},
    {"Burial/Crem. data", 2460, 1380, 2000},
    {"Occupation", 240, 1740, 2000},
    {"Current address", 2460, 1740, 2000},
    {"Phone", 4680, 1740, 2000},
    {"Current partner", 0, 0, 2000},
    {"Children", 240, 2460, 2000},
    {"Partners", 240, 2100, 2000},
    {"Marriage date(s)", 2460, 2100, 2000},
    {"Marriage notes", 4680, 2100, 2000},
    {"Source", 2460, 2460, 2000},
    {"Notes", 4680, 2460, 2000},
    {"Page numbers", 4710, 300, 1755},
    {"Print break line after each person", 240, 2820, 3735},
    {"Print to file", 240, 3195, 3735},
};

// The items of the other reports, as they stand before a report moves them.
inline constexpr ItemPlace kOtherItemPlaces[otheritem::Count] = {
    {"Name", 180, 660, 1956},
    {"Person number", 180, 300, 1956},
    {"Todays date", 2400, 300, 1956},
    {"Page numbers", 4620, 300, 1956},
    {"Date of birth", 2400, 660, 1956},
    {"Date of death", 4620, 660, 1956},
    {"Place of birth", 2400, 1020, 1956},
    {"Place of death", 4620, 1020, 1956},
    {"Partners", 180, 1020, 1956},
    {"Print heading", 180, 1380, 1956},
    {"Print to File", 180, 1380, 1956},
    {"Print break line after each person", 180, 1020, 3510},
    {"Sex", 4620, 660, 1956},
    {"Marriage details", 180, 120, 1956},
};
