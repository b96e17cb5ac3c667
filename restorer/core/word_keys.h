// The 32-bit keys under which the lexicon keeps what it knows of words and word pairs. Builder
// and reader compute them with these functions alone.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vantrel::restorer {

// `form` in lower case.
std::uint32_t WordKey(std::u16string_view form);

// `form` (lower case) with `neighbour` (folded, lower case; empty at a sentence boundary) on
// the side named by `side` (format::kLeftNeighbour or kRightNeighbour).
std::uint32_t PairKey(char16_t side, std::u16string_view neighbour, std::u16string_view form);

}  // namespace vantrel::restorer

namespace vantrel::restorer {

// The last letters of a word (format::kEndingLength), by which the lexicon knows what case or
// person it is in.
std::u16string WordEnding(std::u16string_view lowerForm);

}  // namespace vantrel::restorer
