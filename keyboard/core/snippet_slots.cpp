#include "keyboard/core/snippet_slots.h"

#include <algorithm>
#include <iterator>

namespace vantrel {
namespace {

constexpr SnippetSlot kSlots[] = {
    {1, L"\\1.rtf", L"T1", L'\u0104'},    {2, L"\\2.rtf", L"T2", L'\u0106'},
    {3, L"\\3.rtf", L"T3", L'\u0118'},    {4, L"\\4.rtf", L"T4", L'\u0141'},
    {5, L"\\5.rtf", L"T5", L'\u0143'},    {6, L"\\6.rtf", L"T6", L'\u00D3'},
    {7, L"\\7.rtf", L"T7", L'\u015A'},    {8, L"\\8.rtf", L"T8", L'\u0179'},
    {9, L"\\9.rtf", L"T9", L'\u017B'},    {11, L"\\11.rtf", L"T11", L'\u0105'},
    {22, L"\\22.rtf", L"T22", L'\u0107'}, {33, L"\\33.rtf", L"T33", L'\u0119'},
    {44, L"\\44.rtf", L"T44", L'\u0142'}, {55, L"\\55.rtf", L"T55", L'\u0144'},
    {66, L"\\66.rtf", L"T66", L'\u00F3'}, {77, L"\\77.rtf", L"T77", L'\u015B'},
    {88, L"\\88.rtf", L"T88", L'\u017A'}, {99, L"\\99.rtf", L"T99", L'\u017C'},
};
static_assert(std::size(kSlots) == kSnippetCount);

}  // namespace

std::span<const SnippetSlot> SnippetSlots() { return kSlots; }

const SnippetSlot* FindSnippetSlot(int number) {
    auto it = std::ranges::find(kSlots, number, &SnippetSlot::number);
    return it == std::end(kSlots) ? nullptr : &*it;
}

}  // namespace vantrel
