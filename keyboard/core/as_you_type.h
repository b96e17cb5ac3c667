// Polish letters restored as the person types: each word that a character ends is replaced by
// its restored form when the restorer is confident of it. A Backspace or undo right after puts
// back what was typed, and that word is then kept as typed.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "keyboard/core/edit_pane.h"
#include "keyboard/core/restorer_on_demand.h"

namespace vantrel {

class AsYouType {
public:
    explicit AsYouType(RestorerOnDemand& restorer) : restorer_(restorer) {}

    bool On() const { return on_; }
    void Switch(bool on) { on_ = on; }

    // A character has just been typed at the caret. A character that ends a word restores the
    // word before it when the restorer is confident and the person has not taken that word back
    // before. A lexicon that cannot be used switches this off.
    void CharacterTyped(EditPane& pane, char16_t character);

    // Backspace or undo, before the pane acts on it: right after a word was restored as it was
    // typed, takes the change back, keeps the word as typed and returns true (the key then does
    // nothing else).
    bool TakeBackTypedChange(EditPane& pane);

    // Anything but a typed character changed the pane: the last change is no longer just made.
    void PaneChanged() { lastChange_.reset(); }

private:
    struct TypedChange {
        std::size_t begin = 0;
        std::u16string typed;     // the word as it was typed
        std::size_t caret = 0;    // after the character that ended it
        std::size_t length = 0;   // of the whole text, once changed
    };
    struct KeptWord {
        std::size_t begin = 0;
        std::u16string typed;
    };

    RestorerOnDemand& restorer_;
    bool on_ = false;
    std::optional<TypedChange> lastChange_;
    std::optional<KeptWord> kept_;
};

}  // namespace vantrel
