// The system's keyboard services as the keyboard window uses them. The Win32 adapter calls
// GetAsyncKeyState, GetKeyboardState, SetKeyboardState, keybd_event and GetVersionExA; tests
// use a fake.
#pragma once

#include <array>
#include <cstdint>

namespace vantrel {

using KeyboardStateBytes = std::array<std::uint8_t, 256>;

inline constexpr std::uint32_t kPlatformWin9x = 1;  // VER_PLATFORM_WIN32_WINDOWS
inline constexpr std::uint32_t kPlatformNT = 2;     // VER_PLATFORM_WIN32_NT

inline constexpr std::uint32_t kKeyEventExtendedKey = 0x0001;  // KEYEVENTF_EXTENDEDKEY
inline constexpr std::uint32_t kKeyEventKeyUp = 0x0002;        // KEYEVENTF_KEYUP

class SystemKeyboard {
public:
    virtual ~SystemKeyboard() = default;

    // GetAsyncKeyState: bit 15 set while the key is physically down.
    virtual std::uint16_t AsyncKeyState(int virtualKey) = 0;
    // GetKeyboardState / SetKeyboardState of the calling thread; false when the call fails.
    virtual bool ReadKeyboardState(KeyboardStateBytes& state) = 0;
    virtual bool WriteKeyboardState(const KeyboardStateBytes& state) = 0;
    // keybd_event.
    virtual void KeyEvent(std::uint8_t virtualKey, std::uint8_t scanCode, std::uint32_t flags,
                          std::uintptr_t extraInfo) = 0;
    // GetVersionExA on an OSVERSIONINFOA of size 148; the platform id, 0 when the call fails.
    virtual std::uint32_t PlatformId() = 0;
};

}  // namespace vantrel
