// The lexicon's tables as the builder makes them (restorer/core/lexicon_format.h): a row of bytes
// under each 32-bit key.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <vector>

namespace vantrel::restorer {

using TableRow = std::array<std::uint8_t, 4>;  // as many bytes of it as the table is wide

struct KeyedTable {
    std::uint32_t width = 1;
    std::uint32_t bucketBits = 0;
    std::vector<std::uint32_t> keys;  // ascending
    std::vector<std::uint8_t> bytes;  // `width` a key
    std::vector<std::uint32_t> buckets;
};

KeyedTable MakeTable(const std::map<std::uint32_t, TableRow>& rows, std::uint32_t width);

// A count as the weight the lexicon keeps (format::kWeightScale); 0 for none worth keeping.
std::uint8_t WeightOfCount(double count);

// A vote as the signed byte the lexicon keeps (format::kVoteScale).
std::uint8_t ByteOfVote(double vote);

}  // namespace vantrel::restorer
