// The chain of tokens that the lexicon counts and the restorer reads: the words of a text in
// small letters, with a mark wherever a sentence ends (and before the first word and after the
// last), a comma, semicolon, colon or bracket stands between two words, or a run of letters is
// no word (an address, mp3). A comma says more about what follows it than the word before it
// (", że" against "ze"), so the mark stands in for that word.
//
// Where the lexicon has seen too little of a token beside another, it falls back on the tokens'
// classes: a common word or a mark is a class of its own; a word that is no Polish form but is
// spelled like one (an English word among Polish ones: block, since) belongs to the foreign
// class; any other word shares the class of its ending, which tells its case or person.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "restorer/core/word_scanner.h"

namespace vantrel::restorer {

// Marks begin with a character that no word holds.
inline constexpr std::u16string_view kBoundaryMark = u"\x01.";
inline constexpr std::u16string_view kNonWordMark = u"\x01#";

// The mark between words[index - 1] and words[index]: a boundary before the first word and
// where a sentence ends, else the punctuation between them, else none (empty).
std::u16string_view MarkBefore(const std::vector<ScannedWord>& words, std::size_t index);

// Classes come in two levels: a word's longer ending tells more, its shorter one is seen more.
inline constexpr std::size_t kClassLevels = 2;

struct ClassRule {
    std::uint8_t ownClassWeight = 0;                // a token whose count has this weight is a class of its own
    std::uint8_t endingLengths[kClassLevels] = {};  // the letters at a word's end that name its class
};

// The tokens around words[index] of `typed` in small letters, Polish letters folded: two before it,
// itself, two after it; a mark counts as a token, and beyond the text stand boundaries.
std::array<std::u16string, 5> TokensAround(std::u16string_view typed, const std::vector<ScannedWord>& words,
                                           std::size_t index);

// The name of the class of `token` (a lower-case word or a mark) at `level`, hashed (word_keys.h);
// `weight` is the weight of the token's count. A class that is the token itself has its name.
std::uint64_t TokenClass(std::u16string_view token, bool foreign, std::uint8_t weight, const ClassRule& rule,
                         std::size_t level);

}  // namespace vantrel::restorer
