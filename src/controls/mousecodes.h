#pragma once
// The numbers the skinned controls pass with their mouse events: buttons 1
// left, 2 right, 4 middle (added together for the buttons held during a
// move) and modifier keys 1 Shift, 2 Ctrl, 4 Alt, added together.
#include <Qt>

namespace tamsel {

inline int shiftCode(Qt::KeyboardModifiers m) {
    return (m & Qt::ShiftModifier ? 1 : 0) + (m & Qt::ControlModifier ? 2 : 0) +
           (m & Qt::AltModifier ? 4 : 0);
}

// The button of a press or release; 0 for any other button.
inline int buttonCode(Qt::MouseButton b) {
    switch (b) {
        case Qt::LeftButton:
            return 1;
        case Qt::RightButton:
            return 2;
        case Qt::MiddleButton:
            return 4;
        default:
            return 0;
    }
}

// The buttons held during a move.
inline int buttonsCode(Qt::MouseButtons b) {
    return (b & Qt::LeftButton ? 1 : 0) + (b & Qt::RightButton ? 2 : 0) + (b & Qt::MiddleButton ? 4 : 0);
}

}  // namespace tamsel
