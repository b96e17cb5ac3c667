// UTF-8 to UTF-16 and back, for the programs that read and write files. Valid UTF-8 comes back
// byte for byte; anything else is refused with the line it is on.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace vantrel::restorer {

struct Utf8Error {
    std::size_t line = 0;        // 1-based
    std::size_t byteOffset = 0;  // of the first bad byte, in the whole input
};

std::optional<std::u16string> Utf8ToUtf16(std::string_view utf8, Utf8Error& error);

std::string Utf16ToUtf8(std::u16string_view utf16);

}  // namespace vantrel::restorer
