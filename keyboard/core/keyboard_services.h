// Lock keys, modifier probes and keystroke sending over the system's keyboard services.
// Truth values are 16-bit: -1 for true, 0 for false.
#pragma once

#include <cstdint>
#include <string_view>

#include "keyboard/core/key_table.h"
#include "keyboard/core/system_keyboard.h"

namespace vantrel {

inline constexpr std::int16_t kTrue = -1;
inline constexpr std::int16_t kFalse = 0;

class KeyboardServices {
public:
    explicit KeyboardServices(SystemKeyboard& system) : system_(system) {}

    // Whether the physical key is down at this moment.
    std::int16_t ShiftKey() { return IsDown(0xA0); }
    std::int16_t ShiftKeyR() { return IsDown(0xA1); }
    std::int16_t CtrlKey() { return IsDown(0xA2); }
    std::int16_t CtrlKeyR() { return IsDown(0xA3); }
    std::int16_t AltKey() { return IsDown(0xA4); }
    std::int16_t AltKeyR() { return IsDown(0xA5); }
    std::int16_t TabKey() { return IsDown(0x09); }
    std::int16_t ProbeKey(Probe probe);

    // -1 while Caps Lock is on, and also while the Caps Lock key itself is held.
    std::int16_t IsCapsLockOn();
    void ToggleCapsLock();

    // One press and one release per brace name, in order, to the window with the focus; returns
    // at once. A string with an unknown name sends nothing and returns false.
    bool SendKeystrokes(std::string_view keys);

private:
    std::int16_t IsDown(int virtualKey);
    bool ReadState(KeyboardStateBytes& state);

    SystemKeyboard& system_;
};

}  // namespace vantrel
