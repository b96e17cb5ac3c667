// The keyboard window's state, shared by all of its handlers. Every number 0 and every text
// empty when the window is created.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "keyboard/core/snippet_slots.h"

namespace vantrel {

struct StateRecord {
    std::wstring appPath;                                  // folder of the running program
    std::array<std::wstring, kSnippetCount> snippetNames;  // "\1.rtf" ... in loading order
    std::int16_t lastKeyCode = 0;   // virtual key of the last key-down in the edit pane
    std::int16_t lastShift = 0;     // its modifier mask: 1 Shift, 2 Ctrl, 4 Alt
    std::int16_t shiftLatch = 0;    // 1 while an on-screen Shift, Ctrl or Alt key is held
    std::int16_t ctrlLatch = 0;
    std::int16_t altLatch = 0;
    std::int16_t capsState = 0;     // the last Caps Lock reading: -1 on, 0 off
    std::int32_t caretAtKeyUp = 0;
    std::int32_t caretAtClick = 0;
};

}  // namespace vantrel
