/*
 * Packs sorted rows into flat arrays with a bucket index over the top bits of the key, and
 * squeezes counts and votes into single bytes.
 */
#include "restorer/builder/keyed_table.h"

#include <algorithm>
#include <cmath>

#include "restorer/core/lexicon_format.h"

namespace vantrel::restorer {
namespace {

// A bucket for every few keys: a lookup reads a bucket and searches that few.
constexpr std::size_t kKeysPerBucket = 8;

}  // namespace

KeyedTable MakeTable(const std::map<std::uint32_t, TableRow>& rows, std::uint32_t width) {
    KeyedTable table;
    table.width = width;
    // For 100 rows this stops at 4 bits: 16 buckets of 8 hold 128. No rows leave 0 bits and one
    // bucket.
    while (table.bucketBits < format::kMaxBucketBits &&
           (std::size_t{1} << table.bucketBits) * kKeysPerBucket < rows.size()) {
        ++table.bucketBits;
    }
    table.buckets.assign((std::size_t{1} << table.bucketBits) + 1, 0);
    for (const auto& [key, row] : rows) {
        table.keys.push_back(key);
        table.bytes.insert(table.bytes.end(), row.begin(), row.begin() + width);
        // Counted one slot late, so that after the running sum bucket b spans buckets[b] to
        // buckets[b + 1]. Zero bits are handled apart because shifting a 32-bit key by 32 is
        // undefined.
        ++table.buckets[(table.bucketBits == 0 ? 0 : key >> (32 - table.bucketBits)) + 1];
    }
    for (std::size_t b = 1; b < table.buckets.size(); ++b) table.buckets[b] += table.buckets[b - 1];
    return table;
}

std::uint8_t WeightOfCount(double count) {
    // The logarithm keeps large counts apart within a byte; a count of 0 gives 0.
    return static_cast<std::uint8_t>(std::clamp(std::round(std::log1p(count) * format::kWeightScale), 0.0, 255.0));
}

std::uint8_t ByteOfVote(double vote) {
    return static_cast<std::uint8_t>(
        static_cast<std::int8_t>(std::clamp(std::round(vote * format::kVoteScale), -127.0, 127.0)));
}

}  // namespace vantrel::restorer
