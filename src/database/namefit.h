#pragma once
// Fitting a person's display name to a width, as the family view and the
// relationship messages show it, with any measurer. Neither fit drops a name:
// a first word too wide for its line is cut short with "..", keeping at least
// its first letter.

#include <QString>

#include "database/openfamily.h"
#include "platform/core/textmeasure.h"

struct PersonRecord;

// The trimmed given names, a blank and the trimmed family name of the record;
// when that is wider than widthTwips - 200 on device, only the leading given
// names that fit beside the family name (never the last one), or where not
// even the first fits, the first cut short with "..".
QString PersonNameToFit(double widthTwips, const PersonRecord& person, const TextMeasurer& device);
// The same for the family's person number person, read as shown (a number
// that names nobody gives the blank name " ").
QString PersonNameToFit(const OpenFamily& family, double widthTwips, int person, const TextMeasurer& device);
// The name of the family's person number person as the relationship windows
// and messages show it: fitted to 4000 twips with the name measurer.
QString FittedPersonName(const OpenFamily& family, int person);
// The person's tip text: "Given Family  (#n),   born - died", the dates
// trimmed unless trimDates is false.
QString TipText(const PersonRecord& p, bool trimDates = true);

// The leading words of the text (trimmed) that fit width - 200 on the
// measurer; the whole text when it fits. When it does not, the last word is
// never taken, and a first word that does not fit is cut short with "..";
// only an empty text gives an empty line.
QString TakeLineThatFits(const QString& text, double width, const TextMeasurer& device);

// The main window's measuring surface for names: the main window installs
// its own; until then a fixed-width measurer answers.
const TextMeasurer& nameMeasurer();
void setNameMeasurer(const TextMeasurer* measurer);
