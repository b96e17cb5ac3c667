// What the builder takes from its word sources: the ranked word list without the spellings
// typed without Polish letters, and the forms of the morphological dictionary that the word list
// lacks.
#pragma once

#include <string>
#include <vector>

#include "restorer/builder/lexicon_building.h"

namespace vantrel::restorer {

// `ranked` (most frequent first) without the words that have no Polish letter while a word of the
// same plain spelling with Polish letters ranks far higher: a list counted from text typed by
// people, some without Polish letters, ranks "sie" 273rd beside "się" 3rd, "juz" and "wiec" beside
// "już" and "więc". A plain word seen at least a twentieth as often as its lettered form is a word
// of its own ("ze" 58th beside "że" 5th) and stays.
std::vector<std::u16string> WithoutPlainTypedWords(std::vector<std::u16string> ranked);

// Appends to `forms` each form of `tagged` whose plain spelling (small letters, Polish letters
// folded) no form of `forms` has: words the word list lacks (an inflection, a name, with its
// case), not rival spellings of its words. A rival it left out is mostly rare or dated (kłodki
// beside kłódki, smołka beside smółka) and, with no count behind it, would be chosen as often as
// the common word. Returns how many it added.
std::size_t AddFormsFillingGaps(std::vector<std::u16string>& forms, const std::vector<TaggedForm>& tagged);

}  // namespace vantrel::restorer
