// The neighbours a word is judged by: the words right before and after it in the same
// sentence, folded to plain small letters, so that it does not matter whether they were typed
// with Polish letters or not; a comma, semicolon, colon or bracket between stands in for the
// word beyond it. The builder counts pairs with these, the restorer reads them.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "restorer/core/word_scanner.h"

namespace vantrel::restorer {

// The neighbour before words[index], or empty at the start of a sentence.
std::u16string LeftNeighbour(std::u16string_view text, const std::vector<ScannedWord>& words, std::size_t index);

// The neighbour after words[index], or empty at the end of a sentence.
std::u16string RightNeighbour(std::u16string_view text, const std::vector<ScannedWord>& words, std::size_t index);

}  // namespace vantrel::restorer
