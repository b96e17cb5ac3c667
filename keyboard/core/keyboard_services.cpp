#include "keyboard/core/keyboard_services.h"

#include "keyboard/core/brace_keys.h"

namespace vantrel {
namespace {

constexpr int kCapital = 0x14;
// Caps Lock's own scan code; it is not an extended key. Programs that read scan codes (hooks,
// raw input, remote sessions) must see the key itself.
constexpr std::uint8_t kCapsLockScanCode = 0x3A;

}  // namespace

std::int16_t KeyboardServices::IsDown(int virtualKey) {
    // Only bit 15 counts; bit 0 (pressed since the last query) is ignored.
    return (system_.AsyncKeyState(virtualKey) & 0x8000) != 0 ? kTrue : kFalse;
}

std::int16_t KeyboardServices::ProbeKey(Probe probe) {
    switch (probe) {
        case Probe::ShiftKey: return ShiftKey();
        case Probe::ShiftKeyR: return ShiftKeyR();
        case Probe::CtrlKey: return CtrlKey();
        case Probe::CtrlKeyR: return CtrlKeyR();
        case Probe::AltKey: return AltKey();
        case Probe::AltKeyR: return AltKeyR();
        case Probe::TabKey: return TabKey();
        case Probe::None: break;
    }
    return kFalse;
}

// A read that fails reads as all keys up and every lock off.
bool KeyboardServices::ReadState(KeyboardStateBytes& state) {
    if (system_.ReadKeyboardState(state)) return true;
    state.fill(0);
    return false;
}

std::int16_t KeyboardServices::IsCapsLockOn() {
    KeyboardStateBytes state{};
    ReadState(state);
    return state[kCapital] != 0 ? kTrue : kFalse;
}

void KeyboardServices::ToggleCapsLock() {
    const std::uint32_t platform = system_.PlatformId();
    if (platform == kPlatformWin9x) {
        // Writing back a state that could not be read would release every other key.
        KeyboardStateBytes state{};
        if (!ReadState(state)) return;
        state[kCapital] = static_cast<std::uint8_t>(~state[kCapital]);
        system_.WriteKeyboardState(state);
    } else if (platform == kPlatformNT) {
        system_.KeyEvent(kCapital, kCapsLockScanCode, 0, 0);
        system_.KeyEvent(kCapital, kCapsLockScanCode, kKeyEventKeyUp, 0);
    }
}

bool KeyboardServices::SendKeystrokes(std::string_view keys) {
    const auto parsed = ParseBraceKeys(keys);
    if (!parsed) return false;
    for (const BraceKey& key : *parsed) {
        const std::uint32_t flags = key.extended ? kKeyEventExtendedKey : 0;
        system_.KeyEvent(key.virtualKey, key.scanCode, flags, 0);
        system_.KeyEvent(key.virtualKey, key.scanCode, flags | kKeyEventKeyUp, 0);
    }
    return true;
}

}  // namespace vantrel
