// The on-screen keys that do not type through the pane's selection: Shift, Ctrl and Alt (faces
// and latches only), the Windows-logo key, the space bar, Caps and the two copy keys.
#pragma once

#include <optional>

#include "keyboard/core/key_table.h"
#include "keyboard/core/window_ports.h"

namespace vantrel {

enum class ActionRole { Shift, Ctrl, Alt, WindowsLogo, Space, Caps, Copy };

std::optional<ActionRole> ActionRoleOf(const KeyEntry& key);

class ActionKeys {
public:
    explicit ActionKeys(const WindowPorts& ports) : ports_(ports) {}

    void Press(const KeyEntry& key);
    void Release(const KeyEntry& key);

    // One space to the focused window, as the space bar of the real keyboard types it.
    void SpaC();

private:
    void ReleaseCopyKey(const KeyEntry& key);

    WindowPorts ports_;
};

}  // namespace vantrel
