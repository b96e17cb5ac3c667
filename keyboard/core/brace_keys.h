// Brace names of keystroke strings ("{F1}", "{BS}", ...) and the keys they stand for.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace vantrel {

struct BraceKey {
    std::string_view name;     // without braces: "PGDN"
    std::uint8_t virtualKey;
    std::uint8_t scanCode;
    bool extended;             // the navigation block's keys, apart from the numeric keypad's
};

const BraceKey* FindBraceKey(std::string_view name);

// "{HOME}{END}" -> the two keys in order. Nothing when the string is empty, has text outside
// braces or names a key that is not known: a string is sent whole or not at all.
std::optional<std::vector<BraceKey>> ParseBraceKeys(std::string_view keys);

}  // namespace vantrel
