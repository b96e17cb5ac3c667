#include "keyboard/core/brace_keys.h"

#include <algorithm>
#include <iterator>

namespace vantrel {
namespace {

constexpr BraceKey kBraceKeys[] = {
    {"ESC", 0x1B, 0x01, false},   {"F1", 0x70, 0x3B, false},     {"F2", 0x71, 0x3C, false},
    {"F3", 0x72, 0x3D, false},    {"F4", 0x73, 0x3E, false},     {"F5", 0x74, 0x3F, false},
    {"F6", 0x75, 0x40, false},    {"F7", 0x76, 0x41, false},     {"F8", 0x77, 0x42, false},
    {"F9", 0x78, 0x43, false},    {"F10", 0x79, 0x44, false},    {"F11", 0x7A, 0x57, false},
    {"F12", 0x7B, 0x58, false},   {"HOME", 0x24, 0x47, true},    {"PGUP", 0x21, 0x49, true},
    {"END", 0x23, 0x4F, true},    {"PGDN", 0x22, 0x51, true},    {"INSERT", 0x2D, 0x52, true},
    {"DEL", 0x2E, 0x53, true},    {"BS", 0x08, 0x0E, false},     {"TAB", 0x09, 0x0F, false},
    {"ENTER", 0x0D, 0x1C, false}, {"UP", 0x26, 0x48, true},      {"LEFT", 0x25, 0x4B, true},
    {"DOWN", 0x28, 0x50, true},   {"RIGHT", 0x27, 0x4D, true},
};

}  // namespace

const BraceKey* FindBraceKey(std::string_view name) {
    auto it = std::ranges::find(kBraceKeys, name, &BraceKey::name);
    return it == std::end(kBraceKeys) ? nullptr : &*it;
}

std::optional<std::vector<BraceKey>> ParseBraceKeys(std::string_view keys) {
    std::vector<BraceKey> result;
    while (!keys.empty()) {
        if (keys.front() != '{') return std::nullopt;
        const auto close = keys.find('}');
        if (close == std::string_view::npos) return std::nullopt;
        const BraceKey* key = FindBraceKey(keys.substr(1, close - 1));
        if (key == nullptr) return std::nullopt;
        result.push_back(*key);
        keys.remove_prefix(close + 1);
    }
    if (result.empty()) return std::nullopt;
    return result;
}

}  // namespace vantrel
