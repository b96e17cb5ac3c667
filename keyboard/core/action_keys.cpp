#include "keyboard/core/action_keys.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <string_view>

#include "keyboard/core/key_faces.h"

namespace vantrel {
namespace {

struct ActionKey {
    std::string_view id;
    ActionRole role;
};

constexpr ActionKey kActionKeys[] = {
    {"R6C1", ActionRole::Shift}, {"R6C13", ActionRole::Shift},      {"R7C1", ActionRole::Ctrl},
    {"R7C9", ActionRole::Ctrl},  {"R7C3", ActionRole::Alt},         {"R7C5", ActionRole::Alt},
    {"R7C2", ActionRole::WindowsLogo}, {"R7C4", ActionRole::Space}, {"R5C1", ActionRole::Caps},
    {"R3C1", ActionRole::Copy},  {"R3C11", ActionRole::Copy},
};

// The latch of a modifier pair; nothing for the other roles.
std::int16_t* LatchOf(StateRecord& state, ActionRole role) {
    switch (role) {
        case ActionRole::Shift: return &state.shiftLatch;
        case ActionRole::Ctrl: return &state.ctrlLatch;
        case ActionRole::Alt: return &state.altLatch;
        default: return nullptr;
    }
}

constexpr std::uint8_t kVkControl = 0x11;
constexpr std::uint8_t kVkA = 0x41;
constexpr std::uint8_t kVkC = 0x43;
constexpr std::uint8_t kVkSpace = 0x20;
constexpr std::uint8_t kSpaceScanCode = 0x39;

struct SynthesisedKey {
    std::uint8_t virtualKey, scanCode;
    std::uint32_t flags;
};

// Ctrl+A selects the whole pane and Ctrl+C copies it. A and C are released as well, so that no
// key stays down for the whole system once the copy is done.
constexpr SynthesisedKey kCopyKeys[] = {
    {kVkControl, 0, 0}, {kVkA, 1, 0},          {kVkControl, 0, 0}, {kVkC, 1, 0},
    {kVkControl, 0, kKeyEventKeyUp}, {kVkA, 1, kKeyEventKeyUp}, {kVkC, 1, kKeyEventKeyUp},
};

}  // namespace

std::optional<ActionRole> ActionRoleOf(const KeyEntry& key) {
    const auto it = std::ranges::find(kActionKeys, key.id, &ActionKey::id);
    if (it == std::end(kActionKeys)) return std::nullopt;
    return it->role;
}

void ActionKeys::Press(const KeyEntry& key) {
    const auto role = ActionRoleOf(key);
    if (!role) return;
    if (std::int16_t* latch = LatchOf(ports_.state, *role)) *latch = 1;
    ShowPressed(ports_.faces, key);
    if (*role == ActionRole::Shift)
        for (const KeyEntry* letter : ShiftGroup()) ShowSmall(ports_.faces, *letter);
}

void ActionKeys::Release(const KeyEntry& key) {
    const auto role = ActionRoleOf(key);
    if (!role) return;
    if (*role == ActionRole::Copy) {
        ReleaseCopyKey(key);
        return;
    }
    ShowNormal(ports_.faces, key);
    switch (*role) {
        case ActionRole::Shift:
            for (const KeyEntry* letter : ShiftGroup()) ShowCapital(ports_.faces, *letter);
            break;
        case ActionRole::Space: SpaC(); break;
        case ActionRole::Caps: ports_.services.ToggleCapsLock(); break;
        default: break;
    }
    if (std::int16_t* latch = LatchOf(ports_.state, *role)) *latch = 0;
}

void ActionKeys::SpaC() {
    ports_.system.KeyEvent(kVkSpace, kSpaceScanCode, 0, 0);
    ports_.system.KeyEvent(kVkSpace, kSpaceScanCode, kKeyEventKeyUp, 0);
}

void ActionKeys::ReleaseCopyKey(const KeyEntry& key) {
    EditPane& pane = ports_.pane;
    pane.Focus();
    // Emptied first: a pane with no text leaves nothing behind from an earlier copy.
    ports_.clipboard.Empty();
    for (const SynthesisedKey& k : kCopyKeys) ports_.system.KeyEvent(k.virtualKey, k.scanCode, k.flags, 0);
    // The pane selects and copies here; the key's own face waits until it has. A window closed
    // meanwhile has already kept the copy for good, and nothing is left to do.
    if (!ports_.events.DoEvents()) return;
    // A control may copy an empty selection as empty text; an empty pane leaves nothing.
    if (pane.TextLength() == 0) ports_.clipboard.Empty();
    // The pane's mirroring showed the synthesised A and C pressed: back to normal, wherever the
    // key table puts them.
    for (const std::uint8_t letter : {kVkA, kVkC})
        if (const KeyEntry* mirrored = FindKeyByVirtualKey(letter)) ShowNormal(ports_.faces, *mirrored);
    ShowNormal(ports_.faces, key);
    pane.Focus();
    pane.Select(pane.TextLength(), 0);
}

}  // namespace vantrel
