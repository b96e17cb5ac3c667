// Mouse and keyboard input as a person gives it, through the system's input queue: it reaches
// whichever window is under the pointer or has the focus, in this process or another.
#pragma once

#include <windows.h>

namespace vantrel::remote {

// Moves the pointer to a point of the screen and clicks the left button there.
bool ClickAt(POINT screenPoint);
// Clicks the middle of a window.
bool ClickMiddleOf(HWND window);
// Presses and releases one key.
bool PressKey(WORD virtualKey);
// Presses and releases one key while a modifier (Shift, Ctrl) is held.
bool PressKeyWith(WORD modifier, WORD virtualKey);

}  // namespace vantrel::remote
