#include "keyboard/core/as_you_type.h"

#include <utility>

#include "keyboard/core/pane_positions.h"

namespace vantrel {

void AsYouType::CharacterTyped(EditPane& pane, char16_t character) {
    lastChange_.reset();
    if (!on_ || !restorer::EndsTypedWord(character)) return;
    const restorer::Restorer* restorer = restorer_.Get(true);
    if (restorer == nullptr) {
        on_ = false;
        return;
    }

    const PaneRange selection = SelectionOf(pane);
    if (!selection.Empty()) return;
    const std::size_t caret = selection.begin;
    const std::size_t from = restorer::Restorer::TypedContextStart(caret);
    const std::u16string before = TextOf(pane, from, caret);
    const auto decision = restorer->WordJustTyped(before);
    if (!decision || !decision->confident || decision->changes.empty()) return;

    const std::size_t begin = from + decision->begin;
    std::u16string typed = before.substr(decision->begin, decision->end - decision->begin);
    if (kept_ && kept_->begin == begin && kept_->typed == typed) return;

    std::vector<restorer::LetterChange> changes = decision->changes;
    for (auto& change : changes) change.position += from;
    if (!pane.ChangeLetters(changes)) return;
    lastChange_ = TypedChange{begin, std::move(typed), caret, LengthOf(pane)};
}

bool AsYouType::TakeBackTypedChange(EditPane& pane) {
    if (!lastChange_) return false;
    const TypedChange change = *std::exchange(lastChange_, std::nullopt);
    // Only right after: the caret where the change left it and nothing typed since.
    const PaneRange selection = SelectionOf(pane);
    if (selection.begin != change.caret || !selection.Empty() || LengthOf(pane) != change.length) return false;
    pane.TakeBackLastStep(static_cast<std::int32_t>(change.caret));
    kept_ = KeptWord{change.begin, change.typed};
    return true;
}

}  // namespace vantrel
