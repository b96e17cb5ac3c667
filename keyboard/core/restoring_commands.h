// What the pane's menu asks of the restorer: the selection or the whole text restored, a word's
// other forms, and one of them written in place of the word.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "keyboard/core/edit_pane.h"
#include "keyboard/core/restorer_on_demand.h"

namespace vantrel {

// The selection, or the whole text when nothing is selected, in one step. False when the
// lexicon cannot be used.
bool RestoreSelectionOrAll(RestorerOnDemand& restorer, EditPane& pane);

// A word's other forms, as the menu offers them.
struct WordForms {
    std::size_t begin = 0, end = 0;
    std::vector<std::u16string> forms;  // most likely first, in the word's case
};

// The word at `position` and its other forms; nothing when there is no word with any, or no
// lexicon (which is then said at the next use that asks for restoring).
std::optional<WordForms> FormsAt(RestorerOnDemand& restorer, EditPane& pane, std::size_t position);

// Writes one of those forms in place of the word, unless the text has changed since.
void UseForm(EditPane& pane, const WordForms& word, std::size_t index);

}  // namespace vantrel
