/*
 * Passes each call on to the matching Win32 keyboard function and keeps no state of its own, so
 * the key states read and written live in Windows.
 */
#include "keyboard/win32/system_keyboard_win32.h"

#include <windows.h>

namespace vantrel::win32 {

std::uint16_t Win32SystemKeyboard::AsyncKeyState(int virtualKey) {
    // The cast keeps the bits of the signed SHORT, so a key that is down shows as 0x8000 set, not
    // as a negative number.
    return static_cast<std::uint16_t>(::GetAsyncKeyState(virtualKey));
}

bool Win32SystemKeyboard::ReadKeyboardState(KeyboardStateBytes& state) {
    return ::GetKeyboardState(state.data()) != FALSE;
}

bool Win32SystemKeyboard::WriteKeyboardState(const KeyboardStateBytes& state) {
    KeyboardStateBytes copy = state;  // SetKeyboardState takes a non-const buffer
    return ::SetKeyboardState(copy.data()) != FALSE;
}

void Win32SystemKeyboard::KeyEvent(std::uint8_t virtualKey, std::uint8_t scanCode, std::uint32_t flags,
                                   std::uintptr_t extraInfo) {
    ::keybd_event(virtualKey, scanCode, flags, extraInfo);
}

std::uint32_t Win32SystemKeyboard::PlatformId() {
    OSVERSIONINFOA info{};
    // GetVersionExA fails unless the size is set before the call.
    info.dwOSVersionInfoSize = sizeof(info);  // 148
    static_assert(sizeof(OSVERSIONINFOA) == 148);
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    // A failed query reads as platform 0.
    if (!::GetVersionExA(&info)) return 0;
#pragma GCC diagnostic pop
    return info.dwPlatformId;
}

}  // namespace vantrel::win32
