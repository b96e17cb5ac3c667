#include "restorer/core/word_keys.h"

namespace vantrel::restorer {
namespace {

// FNV-1a over 16-bit units, folded to 32 bits.
class KeyHash {
public:
    void Add(char16_t unit) {
        state_ ^= unit;
        state_ *= 0x100000001B3ull;
    }
    void Add(std::u16string_view units) {
        for (const char16_t unit : units) Add(unit);
    }
    std::uint32_t Value() const { return static_cast<std::uint32_t>(state_ ^ (state_ >> 32)); }

private:
    std::uint64_t state_ = 0xCBF29CE484222325ull;
};

}  // namespace

std::uint32_t CountKey(CountKind kind, std::u16string_view first, std::u16string_view second) {
    KeyHash hash;
    hash.Add(static_cast<char16_t>(kind));
    hash.Add(first);
    // No token holds a 0, so "ab" + "c" and "a" + "bc" differ.
    hash.Add(u'\0');
    hash.Add(second);
    return hash.Value();
}

}  // namespace vantrel::restorer
