#include "restorer/core/utf8.h"

#include <gtest/gtest.h>

namespace vantrel::restorer {
namespace {

TEST(Utf8Test, ValidTextComesBackByteForByte) {
    const std::string text = "Zażółć\r\ngęślą jaźń 🐢 \xE2\x82\xAC\n\x7F";
    Utf8Error error;
    const auto utf16 = Utf8ToUtf16(text, error);
    ASSERT_TRUE(utf16);
    EXPECT_EQ(Utf16ToUtf8(*utf16), text);
}

TEST(Utf8Test, NamesTheLineOfTheFirstBadByte) {
    struct Case {
        std::string bytes;
        std::size_t line;
        std::size_t byteOffset;
    };
    for (const auto& c : std::vector<Case>{
             {"\xFF", 1, 0},
             {"ok\nok\n\xC3(", 3, 6},              // a lead byte without its continuation
             {"a\n\xC0\xAF", 2, 2},                // overlong '/'
             {"\xED\xA0\x80", 1, 0},               // a surrogate
             {"\xF4\x90\x80\x80", 1, 0},           // past U+10FFFF
             {"line\r\nline\r\n\xE2\x82", 3, 12},  // cut short at the end
             {"\x80", 1, 0},                       // a lone continuation byte
         }) {
        Utf8Error error;
        EXPECT_FALSE(Utf8ToUtf16(c.bytes, error));
        EXPECT_EQ(error.line, c.line) << c.bytes;
        EXPECT_EQ(error.byteOffset, c.byteOffset) << c.bytes;
    }
}

}  // namespace
}  // namespace vantrel::restorer
