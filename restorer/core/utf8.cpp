/*
 * Converts text between UTF-8 and UTF-16, strictly on the way in. Utf8ToUtf16 walks the bytes one
 * code point at a time through DecodeAt and gives up at the first sequence that fails, reporting
 * its place through `error`. Utf16ToUtf8 has no failure result: it joins surrogate pairs into one
 * code point and picks the byte count by value.
 */
#include "restorer/core/utf8.h"

#include <algorithm>

namespace vantrel::restorer {
namespace {

// The code point starting at utf8[i] and its length, or length 0 when the bytes there are not
// well-formed UTF-8 (overlong forms, surrogates and values past U+10FFFF included).
struct Decoded {
    char32_t codePoint = 0;
    std::size_t length = 0;
};

// `i` must lie inside `utf8`, since the lead byte is read unchecked. For ą, the bytes C4 85 give
// 0x04 from the lead, then (0x04 << 6) | 0x05 = 0x105, length 2.
Decoded DecodeAt(std::string_view utf8, std::size_t i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(utf8[k]); };
    const unsigned char lead = byte(i);
    if (lead < 0x80) return {lead, 1};
    std::size_t length;
    char32_t codePoint;
    char32_t lowest;
    // C0 and C1 are left out because they could only begin overlong two-byte forms.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, codePoint = lead & 0x1F, lowest = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, codePoint = lead & 0x0F, lowest = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, codePoint = lead & 0x07, lowest = 0x10000;
    } else {
        return {};
    }
    // Must come before the loop, which would otherwise read past the end of a sequence cut short.
    if (i + length > utf8.size()) return {};
    for (std::size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) return {};
        codePoint = (codePoint << 6) | (byte(i + k) & 0x3F);
    }
    // `lowest` catches overlong forms that the lead byte lets through: E0 80 80 decodes to 0,
    // below 0x800.
    if (codePoint < lowest || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) return {};
    return {codePoint, length};
}

}  // namespace

std::optional<std::u16string> Utf8ToUtf16(std::string_view utf8, Utf8Error& error) {
    std::u16string utf16;
    // Enough for any input: one to three bytes become one unit, and four bytes become two.
    utf16.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        const Decoded decoded = DecodeAt(utf8, i);
        if (decoded.length == 0) {
            error.byteOffset = i;
            error.line = 1 + static_cast<std::size_t>(
                                 std::count(utf8.begin(), utf8.begin() + static_cast<std::ptrdiff_t>(i), '\n'));
            return std::nullopt;
        }
        if (decoded.codePoint >= 0x10000) {
            // U+1F600 leaves 0xF600, whose top ten bits 0x3D give D83D and low ten bits 0x200 give
            // DE00.
            const char32_t above = decoded.codePoint - 0x10000;
            utf16.push_back(static_cast<char16_t>(0xD800 + (above >> 10)));
            utf16.push_back(static_cast<char16_t>(0xDC00 + (above & 0x3FF)));
        } else {
            utf16.push_back(static_cast<char16_t>(decoded.codePoint));
        }
        i += decoded.length;
    }
    return utf16;
}

std::string Utf16ToUtf8(std::u16string_view utf16) {
    std::string utf8;
    utf8.reserve(utf16.size() + utf16.size() / 4);
    for (std::size_t i = 0; i < utf16.size(); ++i) {
        char32_t c = utf16[i];
        // The bound on i + 1 is tested before the next unit is read, so a high surrogate at the
        // very end is not paired.
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < utf16.size() && utf16[i + 1] >= 0xDC00 && utf16[i + 1] <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (utf16[i + 1] - 0xDC00);
            ++i;
        }
        if (c < 0x80) {
            utf8.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            utf8.push_back(static_cast<char>(0xC0 | (c >> 6)));
            utf8.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            utf8.push_back(static_cast<char>(0xE0 | (c >> 12)));
            utf8.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            utf8.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            utf8.push_back(static_cast<char>(0xF0 | (c >> 18)));
            utf8.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
            utf8.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            utf8.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return utf8;
}

}  // namespace vantrel::restorer
