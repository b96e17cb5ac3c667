#include "restorer/core/word_keys.h"

namespace vantrel::restorer {
namespace {

// The finishing step of splitmix64: every bit of the input moves every bit of the output.
std::uint64_t Mix(std::uint64_t value) {
    value = (value ^ (value >> 30)) * 0xBF58476D1CE4E5B9ull;
    value = (value ^ (value >> 27)) * 0x94D049BB133111EBull;
    return value ^ (value >> 31);
}

}  // namespace

std::uint32_t CountKey(CountKind kind, std::uint64_t first, std::uint64_t second) {
    // The top bits pick the bucket: they must be as good as the rest.
    return static_cast<std::uint32_t>(Mix(Mix(static_cast<std::uint64_t>(kind) ^ first) ^ second) >> 32);
}

}  // namespace vantrel::restorer
