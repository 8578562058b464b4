#pragma once
// Fitting a person's display name to a width, as the family view and the
// relationship messages show it.

#include <QString>

#include "platform/core/textmeasure.h"

// The person's given names, a blank and the family name, shortened to fit
// widthTwips as measured by device. Reads the person into PersonRec.
QString PersonNameToFit(double widthTwips, int person, const TextMeasurer& device);

// The leading words of the text (trimmed) that fit width - 200 on the
// measurer; the whole text when it fits. When it does not, the last word is
// never taken and the result is empty when the first word does not fit.
QString TakeLineThatFits(const QString& text, double width, const TextMeasurer& device);

// The main window's measuring surface (picdummy): the main window installs
// its own; until then a fixed-width measurer answers.
const TextMeasurer& picdummy();
void setPicdummy(const TextMeasurer* measurer);
