// Keys typed on the real keyboard while the edit pane has the focus, shown on the picture: the
// key of the event's code, and the seven modifier and Tab keys by asking whether they are down.
// Also records the key code and modifier mask that the typing keys read.
#pragma once

#include <cstdint>

#include "keyboard/core/window_ports.h"

namespace vantrel {

// The 1/2/4 modifier mask of a key event.
inline constexpr std::int16_t kShiftMask = 1;
inline constexpr std::int16_t kCtrlMask = 2;
inline constexpr std::int16_t kAltMask = 4;

class Mirroring {
public:
    explicit Mirroring(const WindowPorts& ports) : ports_(ports) {}

    void KeyDown(std::int16_t keyCode, std::int16_t modifierMask);
    // The key released is the one this key-up shows normal again, whatever was pressed last.
    void KeyUp(std::int16_t keyCode);

private:
    void FollowModifierProbes(std::int16_t down);

    WindowPorts ports_;
};

}  // namespace vantrel
