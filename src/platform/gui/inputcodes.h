#pragma once
// Mouse and keyboard states in the program's own codes, as the windows'
// handlers test them: buttons 1 left, 2 right, 4 middle; shift state 1 Shift,
// 2 Ctrl, 4 Alt, added together.

#include <Qt>

namespace input {
constexpr int LeftButton = 1;
constexpr int RightButton = 2;
constexpr int MiddleButton = 4;

constexpr int ShiftMask = 1;
constexpr int CtrlMask = 2;
constexpr int AltMask = 4;

inline int buttonCode(Qt::MouseButtons buttons) {
    int code = 0;
    if (buttons & Qt::LeftButton) code |= LeftButton;
    if (buttons & Qt::RightButton) code |= RightButton;
    if (buttons & Qt::MiddleButton) code |= MiddleButton;
    return code;
}

inline int shiftState(Qt::KeyboardModifiers modifiers) {
    int code = 0;
    if (modifiers & Qt::ShiftModifier) code |= ShiftMask;
    if (modifiers & Qt::ControlModifier) code |= CtrlMask;
    if (modifiers & Qt::AltModifier) code |= AltMask;
    return code;
}
}  // namespace input
