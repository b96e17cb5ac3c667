// A system keyboard that records what is asked of it.
#pragma once

#include <map>
#include <optional>
#include <tuple>
#include <vector>

#include "keyboard/core/system_keyboard.h"

namespace vantrel::testing {

struct KeyEventCall {
    std::uint8_t virtualKey;
    std::uint8_t scanCode;
    std::uint32_t flags;
    std::uintptr_t extraInfo;
    friend bool operator==(const KeyEventCall&, const KeyEventCall&) = default;
};

class FakeSystemKeyboard : public SystemKeyboard {
public:
    std::map<int, std::uint16_t> asyncStates;      // GetAsyncKeyState results by key
    KeyboardStateBytes keyboardState{};
    bool readFails = false;
    std::uint32_t platformId = kPlatformNT;
    std::vector<KeyEventCall> events;
    std::vector<KeyboardStateBytes> written;

    std::uint16_t AsyncKeyState(int virtualKey) override {
        auto it = asyncStates.find(virtualKey);
        return it == asyncStates.end() ? 0 : it->second;
    }
    bool ReadKeyboardState(KeyboardStateBytes& state) override {
        if (readFails) {
            state.fill(0xFF);  // a failed call may leave anything behind; callers must not trust it
            return false;
        }
        state = keyboardState;
        return true;
    }
    bool WriteKeyboardState(const KeyboardStateBytes& state) override {
        written.push_back(state);
        keyboardState = state;
        return true;
    }
    void KeyEvent(std::uint8_t vk, std::uint8_t scan, std::uint32_t flags, std::uintptr_t extra) override {
        events.push_back({vk, scan, flags, extra});
    }
    std::uint32_t PlatformId() override { return platformId; }
};

}  // namespace vantrel::testing
