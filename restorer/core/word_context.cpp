#include "restorer/core/word_context.h"

#include "restorer/core/polish_letters.h"

namespace vantrel::restorer {
namespace {

// A word that is no word (an address, mp3) tells nothing about its neighbours.
std::u16string NeighbourText(std::u16string_view text, const ScannedWord& word) {
  if (!word.restorable) return {};
  return FoldedLower(text.substr(word.begin, word.end - word.begin));
}

}  // namespace

std::u16string LeftNeighbour(std::u16string_view text, const std::vector<ScannedWord>& words, std::size_t index) {
  if (index == 0 || words[index].starts_sentence) return {};
  return NeighbourText(text, words[index - 1]);
}

std::u16string RightNeighbour(std::u16string_view text, const std::vector<ScannedWord>& words, std::size_t index) {
  if (index + 1 >= words.size() || words[index + 1].starts_sentence) return {};
  return NeighbourText(text, words[index + 1]);
}

}  // namespace vantrel::restorer
