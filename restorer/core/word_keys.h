// The 32-bit keys under which the lexicon keeps its counts. Builder and reader compute them with
// this function alone.
#pragma once

#include <cstdint>
#include <string_view>

namespace vantrel::restorer {

// What a count is of (word_chain.h says what tokens and classes are).
enum class CountKind : char16_t {
    Token = 1,      // a token of the chain
    TokenPair = 2,  // a token followed by another
    Class = 3,      // the tokens of a class
    ClassPair = 4,  // a token of one class followed by a token of another
    Followers = 5,       // how many different tokens follow a token
    ClassFollowers = 6,  // how many different classes follow a class
    // What the ranked word list adds to a token's count as a word, and to its class's.
    Ranked = 7,
    ClassRanked = 8,
    EndingVote = 9,  // a feature of a word's surroundings and an ending (ending_votes.h)
};

std::uint32_t CountKey(CountKind kind, std::u16string_view first, std::u16string_view second = {});

}  // namespace vantrel::restorer
