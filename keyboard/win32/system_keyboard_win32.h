/*
 * Puts Win32 behind the SystemKeyboard interface; the class has no data members, so its objects
 * are interchangeable on a thread.
 */
#pragma once

#include "keyboard/core/system_keyboard.h"

namespace vantrel::win32 {

// The system's keyboard services for the calling thread.
class Win32SystemKeyboard final : public SystemKeyboard {
public:
    std::uint16_t AsyncKeyState(int virtualKey) override;
    // False when Windows refuses the call, in which case the contents of state are not to be
    // relied on.
    bool ReadKeyboardState(KeyboardStateBytes& state) override;
    bool WriteKeyboardState(const KeyboardStateBytes& state) override;
    void KeyEvent(std::uint8_t virtualKey, std::uint8_t scanCode, std::uint32_t flags,
                  std::uintptr_t extraInfo) override;
    std::uint32_t PlatformId() override;
};

}  // namespace vantrel::win32
