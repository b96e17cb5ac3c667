// What the words around a word say of its ending, where its forms end in different letters
// (liczba, liczbą; opcje, opcję): each feature of the surroundings votes for each last letter, as
// the builder learnt from the running text (a logistic regression), and the votes add up. A
// vote for "ą" learnt from one word serves all. The features are taken from the text as typed,
// so they need nothing restored first, and they reach two words to each side where the chain
// model sees one; they need the words after the word, so they are not asked as the user types.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "restorer/core/lexicon.h"
#include "restorer/core/word_scanner.h"

namespace vantrel::restorer {

// The ending a form (in small letters) is voted for by: its last letter.
std::u16string_view VotedEnding(std::u16string_view lowerForm);

// The features of the surroundings of words[index] of `typed`.
std::vector<std::u16string> EndingFeatures(std::u16string_view typed, const std::vector<ScannedWord>& words,
                                           std::size_t index);

std::uint32_t EndingVoteKey(std::u16string_view feature, std::u16string_view ending);

// The votes of `features` for `ending`, added up.
double EndingVotes(const Lexicon& lexicon, const std::vector<std::u16string>& features, std::u16string_view ending);

}  // namespace vantrel::restorer
