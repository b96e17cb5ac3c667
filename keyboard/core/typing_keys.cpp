#include "keyboard/core/typing_keys.h"

#include <string>

#include "keyboard/core/key_faces.h"

namespace vantrel {

std::optional<PairMember> ChoosePairMember(std::int16_t capsState, std::int16_t lastShift) {
    const bool capsOn = capsState == kTrue;
    if (lastShift == 1) return capsOn ? PairMember::Unshifted : PairMember::Shifted;
    if (lastShift == 0) return capsOn ? PairMember::Shifted : PairMember::Unshifted;
    return std::nullopt;
}

bool IsTypingKey(const KeyEntry& key) { return key.action != KeyAction::Special; }

void TypingKeys::Press(const KeyEntry& key) {
    // Nothing is typed until the release, and nothing repeats while the button is held.
    ShowPressed(ports_.faces, key);
}

void TypingKeys::Release(const KeyEntry& key) {
    if (key.action == KeyAction::Keystroke) {
        ShowNormal(ports_.faces, key);
        // To whatever has the focus; the pane's caret and selection are its own to change.
        ports_.services.SendKeystrokes(key.keystroke);
        return;
    }
    ReleaseCharacterOrSnippet(key);
}

void TypingKeys::ReleaseCharacterOrSnippet(const KeyEntry& key) {
    StateRecord& state = ports_.state;
    EditPane& pane = ports_.pane;
    state.caretAtClick = pane.SelectionStart();
    ShowNormal(ports_.faces, key);
    state.capsState = ports_.services.IsCapsLockOn();
    const auto member = ChoosePairMember(state.capsState, state.lastShift);
    if (!member) return;

    pane.Focus();
    // A selection made before the click is kept as text: the insertion goes before it.
    pane.Select(state.caretAtClick, 0);
    const bool shifted = *member == PairMember::Shifted;
    if (key.action == KeyAction::SnippetPair) {
        pane.InsertSnippet(shifted ? key.shiftedSlot : key.unshiftedSlot);
    } else {
        const wchar_t character = shifted ? key.shifted : key.unshifted;
        pane.ReplaceSelection(std::wstring_view(&character, 1));
    }
}

}  // namespace vantrel
