#include "keyboard/core/snippet_slots.h"

#include <algorithm>
#include <iterator>

#include "common/core/install_layout.h"

namespace vantrel {
namespace {

using layout::kSnippetFiles;

// The file names are the install layout's, in the same order.
constexpr SnippetSlot kSlots[] = {
    {1, kSnippetFiles[0], L"T1", L'\u0104'},    {2, kSnippetFiles[1], L"T2", L'\u0106'},
    {3, kSnippetFiles[2], L"T3", L'\u0118'},    {4, kSnippetFiles[3], L"T4", L'\u0141'},
    {5, kSnippetFiles[4], L"T5", L'\u0143'},    {6, kSnippetFiles[5], L"T6", L'\u00D3'},
    {7, kSnippetFiles[6], L"T7", L'\u015A'},    {8, kSnippetFiles[7], L"T8", L'\u0179'},
    {9, kSnippetFiles[8], L"T9", L'\u017B'},    {11, kSnippetFiles[9], L"T11", L'\u0105'},
    {22, kSnippetFiles[10], L"T22", L'\u0107'}, {33, kSnippetFiles[11], L"T33", L'\u0119'},
    {44, kSnippetFiles[12], L"T44", L'\u0142'}, {55, kSnippetFiles[13], L"T55", L'\u0144'},
    {66, kSnippetFiles[14], L"T66", L'\u00F3'}, {77, kSnippetFiles[15], L"T77", L'\u015B'},
    {88, kSnippetFiles[16], L"T88", L'\u017A'}, {99, kSnippetFiles[17], L"T99", L'\u017C'},
};
static_assert(std::size(kSlots) == kSnippetCount);

}  // namespace

std::span<const SnippetSlot> SnippetSlots() { return kSlots; }

const SnippetSlot* FindSnippetSlot(int number) {
    auto it = std::ranges::find(kSlots, number, &SnippetSlot::number);
    return it == std::end(kSlots) ? nullptr : &*it;
}

}  // namespace vantrel
