#pragma once
// The program gives colours as one number in the form &HBBGGRR (red in the
// low byte); these convert between that and QColor.

#include <QColor>

inline QColor colourFromBgr(int bgr) {
    return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}

inline int bgrFromColour(const QColor& c) {
    return c.red() | (c.green() << 8) | (c.blue() << 16);
}
