// Mouse press and release of the 82 keys that type: the command keys send their keystroke
// string to the focused window; the character and Polish-letter keys insert one member of their
// pair into the edit pane, chosen by Caps Lock and the modifiers last reported by the pane.
#pragma once

#include <cstdint>
#include <optional>

#include "keyboard/core/key_table.h"
#include "keyboard/core/window_ports.h"

namespace vantrel {

enum class PairMember { Shifted, Unshifted };

// Caps Lock swaps the pair; Shift alone swaps it back; any other modifier mask types nothing.
std::optional<PairMember> ChoosePairMember(std::int16_t capsState, std::int16_t lastShift);

bool IsTypingKey(const KeyEntry& key);

class TypingKeys {
public:
    explicit TypingKeys(const WindowPorts& ports) : ports_(ports) {}

    void Press(const KeyEntry& key);
    void Release(const KeyEntry& key);

private:
    void ReleaseCharacterOrSnippet(const KeyEntry& key);

    WindowPorts ports_;
};

}  // namespace vantrel
