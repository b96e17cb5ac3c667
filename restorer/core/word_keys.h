// The 32-bit keys under which the lexicon keeps its counts and votes. Builder and reader compute
// them with these functions alone: a name (a token, a class, a feature) is hashed once, and a
// key mixes the kind of count with the hashes of the names it is about.
#pragma once

#include <cstdint>
#include <string_view>

namespace vantrel::restorer {

// What a count is of (word_chain.h says what tokens and classes are).
enum class CountKind : std::uint64_t {
    Token = 1,       // what was counted of a token
    TokenPair = 2,   // a token followed by another
    Class = 3,       // what was counted of a class
    ClassPair = 4,   // a token of one class followed by a token of another
    EndingVote = 5,  // a feature of a word's surroundings and an ending (ending_votes.h)
    SureEnding = 6,  // the plain spelling of an ending that every known form spells the same way
};

// FNV-1a over 16-bit units.
class NameHash {
public:
    NameHash& Add(char16_t unit) {
        value_ = (value_ ^ unit) * 0x100000001B3ull;
        return *this;
    }
    NameHash& Add(std::u16string_view units) {
        for (const char16_t unit : units) Add(unit);
        return *this;
    }
    std::uint64_t Value() const { return value_; }

private:
    std::uint64_t value_ = 0xCBF29CE484222325ull;
};

inline std::uint64_t HashName(std::u16string_view name) { return NameHash().Add(name).Value(); }

std::uint32_t CountKey(CountKind kind, std::uint64_t first, std::uint64_t second = 0);

}  // namespace vantrel::restorer
