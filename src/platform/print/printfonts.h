#pragma once
// Fonts of printed pages. The reports name the fonts of the system they were
// designed on; each resolves to an installed font with the same metrics where
// one exists ("Arial" to Liberation Sans, "Times New Roman" to Liberation
// Serif, "Courier New" to Liberation Mono) and "MS Sans Serif", which has
// none, to DejaVu Sans. An empty name is Liberation Sans and a size of 0 or
// less is 10 points, so that a document builds from missing settings.

#include <QFont>
#include <QString>

#include "platform/print/pagedocument.h"

namespace printfonts {

// The family a font name is drawn with.
QString resolveFamily(const QString& name);
// A font whose pixel size is the font's height in twips (points x 20), for
// measuring and for painting in twips coordinates.
QFont twipsFont(const PageFont& font);

}  // namespace printfonts
