// The 18 snippet slots: each Polish letter, capital and small, is a one-letter RTF file beside the
// program, loaded at start into a hidden holder of the same number.
#pragma once

#include <span>
#include <string_view>

namespace vantrel {

struct SnippetSlot {
    int number;                   // 1..9 capitals, 11, 22 .. 99 small letters
    std::wstring_view fileName;   // "4.rtf", beside the program
    std::wstring_view holder;     // "T4"
    wchar_t letter;               // what the file holds, and nothing else
};

inline constexpr int kSnippetCount = 18;

// In loading order: T1 to T9, then T11, T22 to T99.
std::span<const SnippetSlot> SnippetSlots();

const SnippetSlot* FindSnippetSlot(int number);

}  // namespace vantrel
