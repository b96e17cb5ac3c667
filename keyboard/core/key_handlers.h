// The keyboard window's handlers for the picture keys and for keys typed in the edit pane, over
// the window's state record and ports.
#pragma once

#include <cstdint>

#include "keyboard/core/action_keys.h"
#include "keyboard/core/mirroring.h"
#include "keyboard/core/typing_keys.h"
#include "keyboard/core/window_ports.h"

namespace vantrel {

class KeyHandlers {
public:
    explicit KeyHandlers(const WindowPorts& ports) : typing_(ports), actions_(ports), mirroring_(ports) {}

    // A mouse button went down on a picture key; its release comes to the same key.
    void OnPress(const KeyEntry& key) {
        if (IsTypingKey(key)) typing_.Press(key);
        else actions_.Press(key);
    }
    void OnRelease(const KeyEntry& key) {
        if (IsTypingKey(key)) typing_.Release(key);
        else actions_.Release(key);
    }

    void OnPaneKeyDown(std::int16_t keyCode, std::int16_t modifierMask) { mirroring_.KeyDown(keyCode, modifierMask); }
    void OnPaneKeyUp(std::int16_t keyCode) { mirroring_.KeyUp(keyCode); }

private:
    TypingKeys typing_;
    ActionKeys actions_;
    Mirroring mirroring_;
};

}  // namespace vantrel
