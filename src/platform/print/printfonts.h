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

class QPaintDevice;

namespace printfonts {

// The family a font name is drawn with.
QString resolveFamily(const QString& name);
// The size in points a font is drawn at (10 for 0 or less, at most 1000).
double resolveSize(double points);
// The font for a device on which one unit of the painter's coordinates is
// one twip: its height in those units is the size in points x 20.
QFont twipsFont(const PageFont& font, const QPaintDevice* device);
// The device text is measured on: 1440 units an inch.
const QPaintDevice* measuringDevice();

}  // namespace printfonts
