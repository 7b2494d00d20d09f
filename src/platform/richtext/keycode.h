#pragma once
// Key codes as the program's handlers compare them: one number for each key of a US
// keyboard, shifted or not (Tab 9, Enter 13, Esc 27, A to Z 65 to 90, F1 112, ";" and ":"
// 186 ...), and the shift state as a sum of 1 for Shift, 2 for Ctrl and 4 for Alt.
#include <Qt>

namespace qm {

// The key code of a Qt key, or 0 for a key without one.
int virtualKeyCode(int qtKey);
int shiftState(Qt::KeyboardModifiers modifiers);

}  // namespace qm
