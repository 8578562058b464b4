#pragma once
// The program gives colours as one number in the form &HBBGGRR (red in the
// low byte); these convert between that and QColor, and name the two
// every window uses.

#include <QColor>

namespace colour {
constexpr int Black = 0x000000;
constexpr int White = 0xFFFFFF;
}  // namespace colour

inline QColor colourFromBgr(int bgr) {
    return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}

inline int bgrFromColour(const QColor& c) {
    return c.red() | (c.green() << 8) | (c.blue() << 16);
}
