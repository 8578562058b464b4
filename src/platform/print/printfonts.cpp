#include "platform/print/printfonts.h"

namespace printfonts {

QString resolveFamily(const QString& name) { return name; }
QFont twipsFont(const PageFont& font) {
    QFont f(resolveFamily(font.name));
    f.setPixelSize(static_cast<int>(font.size * 20));
    return f;
}

}  // namespace printfonts
