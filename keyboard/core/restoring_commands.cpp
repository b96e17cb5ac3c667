#include "keyboard/core/restoring_commands.h"

#include <algorithm>

#include "keyboard/core/pane_positions.h"
#include "restorer/core/polish_letters.h"
#include "restorer/core/word_scanner.h"

namespace vantrel {

bool RestoreSelectionOrAll(RestorerOnDemand& restorer, EditPane& pane) {
    const restorer::Restorer* ready = restorer.Get(true);
    if (ready == nullptr) return false;
    const std::u16string text = TextOf(pane, 0, LengthOf(pane));
    PaneRange range = SelectionOf(pane);
    if (range.Empty()) range = {0, text.size()};
    const auto changes = ready->ChangesInRange(text, range.begin, std::min(range.end, text.size()));
    if (!changes.empty()) pane.ChangeLetters(changes);
    return true;
}

std::optional<WordForms> FormsAt(RestorerOnDemand& restorer, EditPane& pane, std::size_t position) {
    const restorer::Restorer* ready = restorer.Get(false);
    if (ready == nullptr) return std::nullopt;
    const std::size_t length = LengthOf(pane);
    const std::size_t from = restorer::Restorer::TypedContextStart(position);
    const std::u16string text = TextOf(pane, from, std::min(length, position + restorer::Restorer::kTypedContext));
    const std::size_t at = position - from;
    for (const restorer::ScannedWord& word : restorer::ScanWords(text)) {
        // A click just after a word's last letter still means that word.
        if (at < word.begin || at > word.end) continue;
        WordForms forms{from + word.begin, from + word.end, {}};
        for (const auto& form : ready->Alternatives(text, word.begin, word.end)) forms.forms.push_back(form.spelling);
        if (forms.forms.empty()) return std::nullopt;
        return forms;
    }
    return std::nullopt;
}

void UseForm(EditPane& pane, const WordForms& word, std::size_t index) {
    if (index >= word.forms.size()) return;
    const std::u16string now = TextOf(pane, word.begin, word.end);
    const std::u16string& form = word.forms[index];
    if (now.size() != form.size()) return;  // the text has changed since the menu opened
    std::vector<restorer::LetterChange> changes;
    for (std::size_t i = 0; i < form.size(); ++i) {
        if (restorer::FoldLetter(now[i]) != restorer::FoldLetter(form[i])) return;  // another word by now
        if (now[i] != form[i]) changes.push_back({word.begin + i, form[i]});
    }
    if (!changes.empty()) pane.ChangeLetters(changes);
}

}  // namespace vantrel
