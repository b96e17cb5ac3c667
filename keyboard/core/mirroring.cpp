#include "keyboard/core/mirroring.h"

#include "keyboard/core/key_faces.h"

namespace vantrel {
namespace {

// The latch that keeps the mirroring off a modifier pair while its on-screen key is held.
const std::int16_t* LatchOf(const StateRecord& state, Probe probe) {
    switch (probe) {
        case Probe::ShiftKey:
        case Probe::ShiftKeyR: return &state.shiftLatch;
        case Probe::CtrlKey:
        case Probe::CtrlKeyR: return &state.ctrlLatch;
        case Probe::AltKey:
        case Probe::AltKeyR: return &state.altLatch;
        case Probe::TabKey:
        case Probe::None: break;
    }
    return nullptr;
}

constexpr Probe kModifierProbes[] = {Probe::ShiftKey, Probe::ShiftKeyR, Probe::CtrlKey,
                                     Probe::CtrlKeyR, Probe::AltKey,    Probe::AltKeyR};

const KeyEntry& TabPictureKey() { return *FindKeyByProbe(Probe::TabKey); }

}  // namespace

// At a key-down (`down` -1) a modifier key shows pressed when its probe finds it down; at a
// key-up (`down` 0) it shows normal when its probe finds it up. Any other answer leaves it alone.
void Mirroring::FollowModifierProbes(std::int16_t down) {
    for (Probe probe : kModifierProbes) {
        const std::int16_t* latch = LatchOf(ports_.state, probe);
        if (latch != nullptr && *latch != 0) continue;
        if (ports_.services.ProbeKey(probe) != down) continue;
        const KeyEntry& key = *FindKeyByProbe(probe);
        if (down == kTrue) ShowPressed(ports_.faces, key);
        else ShowNormal(ports_.faces, key);
    }
}

void Mirroring::KeyDown(std::int16_t keyCode, std::int16_t modifierMask) {
    ports_.state.lastKeyCode = keyCode;
    ports_.state.lastShift = modifierMask;
    FollowModifierProbes(kTrue);
    if (ports_.services.TabKey() == kTrue) ShowPressed(ports_.faces, TabPictureKey());
    if (const KeyEntry* key = FindKeyByVirtualKey(keyCode)) ShowPressed(ports_.faces, *key);
}

void Mirroring::KeyUp(std::int16_t keyCode) {
    StateRecord& state = ports_.state;
    state.caretAtKeyUp = ports_.pane.SelectionStart();
    FollowModifierProbes(kFalse);
    if (ports_.services.TabKey() == kFalse) {  // nearly always: Tab is rarely held
        ShowNormal(ports_.faces, TabPictureKey());
        ports_.pane.Focus();
    }
    if (const KeyEntry* key = FindKeyByVirtualKey(keyCode)) ShowNormal(ports_.faces, *key);
    state.lastKeyCode = 0;
    state.lastShift = 0;
    // The selection stays as the key left it. Moving the caret to the end of the text and then
    // putting the selection back would change nothing the user sees but the scroll position,
    // and would lose which end of a selection the caret stands at: the control can be told a
    // selection's span, not its direction, so Shift with the arrows would stop selecting.
}

}  // namespace vantrel
