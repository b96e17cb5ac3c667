// The 18 snippet files of the source tree, as the build ships them.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "keyboard/core/snippet_slots.h"

namespace vantrel {
namespace {

std::string ReadSnippet(const SnippetSlot& slot) {
    const std::string name(slot.fileName.begin(), slot.fileName.end());
    std::ifstream file(std::string(VANTREL_SNIPPET_DIR) + "/" + name, std::ios::binary);
    std::ostringstream content;
    content << file.rdbuf();
    return content.str();
}

TEST(SnippetFiles, EachSpellsItsLetterForAnyCodePage) {
    // The letter's Windows-1250 byte: what a reader that skips \u shows instead.
    const std::pair<int, int> fallbacks[] = {{1, 0xA5},  {2, 0xC6},  {3, 0xCA},  {4, 0xA3},  {5, 0xD1},  {6, 0xD3},
                                             {7, 0x8C},  {8, 0x8F},  {9, 0xAF},  {11, 0xB9}, {22, 0xE6}, {33, 0xEA},
                                             {44, 0xB3}, {55, 0xF1}, {66, 0xF3}, {77, 0x9C}, {88, 0x9F}, {99, 0xBF}};
    for (const auto& [number, fallback] : fallbacks) {
        const SnippetSlot& slot = *FindSnippetSlot(number);
        SCOPED_TRACE(number);
        const std::string rtf = ReadSnippet(slot);
        ASSERT_FALSE(rtf.empty());
        EXPECT_EQ(rtf.rfind("{\\rtf1\\ansi\\ansicpg1250", 0), 0u);
        EXPECT_NE(rtf.find("\\fcharset238 Times New Roman;"), std::string::npos);
        char letter[32];
        std::snprintf(letter, sizeof letter, "\\u%d\\'%02x}", static_cast<int>(slot.letter), fallback);
        EXPECT_TRUE(rtf.ends_with(letter)) << "the letter, and nothing after it: " << rtf;
        EXPECT_EQ(rtf.find("\\par "), std::string::npos) << "a paragraph mark would be typed too";
        EXPECT_EQ(rtf.find("\\par}"), std::string::npos);
    }
}

}  // namespace
}  // namespace vantrel
