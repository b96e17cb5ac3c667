#include "restorer/core/word_context.h"

#include "restorer/core/polish_letters.h"

namespace vantrel::restorer {
namespace {

// A word that is no word (an address, mp3) tells nothing about its neighbours.
std::u16string NeighbourText(std::u16string_view text, const ScannedWord& word) {
    if (!word.restorable) return {};
    return FoldedLower(text.substr(word.begin, word.end - word.begin));
}

// Between two words, a comma or a bracket says more about what follows than the word before
// it: ", że" against "ze".
std::u16string Between(std::u16string_view text, const std::vector<ScannedWord>& words, std::size_t before,
                       std::size_t after) {
    if (words[after].startsSentence) return {};
    if (words[after].punctuationBefore != 0) return std::u16string(1, words[after].punctuationBefore);
    return NeighbourText(text, words[before]);
}

}  // namespace

std::u16string LeftNeighbour(std::u16string_view text, const std::vector<ScannedWord>& words, std::size_t index) {
    if (index == 0) return {};
    return Between(text, words, index - 1, index);
}

std::u16string RightNeighbour(std::u16string_view text, const std::vector<ScannedWord>& words, std::size_t index) {
    if (index + 1 >= words.size()) return {};
    return Between(text, words, index + 1, index);
}

}  // namespace vantrel::restorer
