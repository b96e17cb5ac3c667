#include "restorer/core/word_keys.h"

#include "restorer/core/lexicon_format.h"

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

std::uint32_t WordKey(std::u16string_view form) {
    KeyHash hash;
    hash.Add(form);
    return hash.Value();
}

std::uint32_t PairKey(char16_t side, std::u16string_view neighbour, std::u16string_view form) {
    KeyHash hash;
    hash.Add(side);
    hash.Add(neighbour);
    hash.Add(u'\0');
    hash.Add(form);
    return hash.Value();
}

}  // namespace vantrel::restorer

namespace vantrel::restorer {

std::u16string WordEnding(std::u16string_view lowerForm) {
    return std::u16string(
        lowerForm.substr(lowerForm.size() > format::kEndingLength ? lowerForm.size() - format::kEndingLength : 0));
}

}  // namespace vantrel::restorer
