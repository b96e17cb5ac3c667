/*
 * Loads the builder's input files and cuts them into the pieces it works with. ReadFileBytes gives
 * the raw bytes, ReadUtf16File decodes them, and the readers of lines and JSON arrays build on
 * that. ReadTaggedForms goes through its file line by line instead, and SplitDocuments works on
 * text already in memory. A file that cannot be opened or decoded ends in a std::runtime_error
 * naming its path.
 */
#include "restorer/builder/text_files.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "restorer/core/utf8.h"

namespace vantrel::restorer {

std::string ReadFileBytes(const std::filesystem::path& path) {
    // Binary mode keeps the bytes as they are, which the automaton file depends on.
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path.string());
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return std::move(bytes).str();
}

std::u16string ReadUtf16File(const std::filesystem::path& path) {
    Utf8Error error;
    auto text = Utf8ToUtf16(ReadFileBytes(path), error);
    if (!text) throw std::runtime_error(path.string() + ":" + std::to_string(error.line) + ": not UTF-8");
    return std::move(*text);
}

// Drops empty lines and the '\r' of Windows line ends, and keeps a last line without a line break:
// "a\r\n\nb" gives "a" and "b".
std::vector<std::u16string> ReadLines(const std::filesystem::path& path) {
    const std::u16string text = ReadUtf16File(path);
    std::vector<std::u16string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find(u'\n', start);
        if (end == std::u16string::npos) end = text.size();
        std::u16string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == u'\r') line.pop_back();
        if (!line.empty()) lines.push_back(std::move(line));
        start = end + 1;
    }
    return lines;
}

// Collects every quoted string in file order and passes over whatever lies between them, so the
// array's structure is not checked. The order matters, as callers take the position as a rank.
std::vector<std::u16string> ReadJsonStringArray(const std::filesystem::path& path) {
    const std::u16string text = ReadUtf16File(path);
    std::vector<std::u16string> strings;
    // One escape gives one UTF-16 unit, so a character written as a surrogate pair of two escapes
    // comes out whole.
    const auto hex = [&](std::size_t at) {
        if (at + 4 > text.size()) throw std::runtime_error(path.string() + ": a \\u escape is cut short");
        return static_cast<char16_t>(std::stoi(std::string(text.begin() + static_cast<std::ptrdiff_t>(at),
                                                           text.begin() + static_cast<std::ptrdiff_t>(at + 4)),
                                               nullptr, 16));
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != u'"') continue;
        std::u16string value;
        for (++i; i < text.size() && text[i] != u'"'; ++i) {
            if (text[i] != u'\\' || i + 1 >= text.size()) {
                value.push_back(text[i]);
                continue;
            }
            const char16_t escaped = text[++i];
            switch (escaped) {
                case u'n': value.push_back(u'\n'); break;
                case u't': value.push_back(u'\t'); break;
                case u'u':
                    value.push_back(hex(i + 1));
                    // Moves from the 'u' to the last of its four digits; the loop's own step then
                    // goes past it.
                    i += 4;
                    break;
                // Serves the quote, backslash and slash, which stand for themselves.
                default: value.push_back(escaped);
            }
        }
        strings.push_back(std::move(value));
    }
    return strings;
}

std::vector<TaggedForm> ReadTaggedForms(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path.string());
    std::vector<TaggedForm> forms;
    std::string line;
    // Blank lines are counted too, so the number in an error is the line's place in the file.
    for (std::size_t number = 1; std::getline(in, line); ++number) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) continue;
        const auto fail = [&](const char* what) {
            return std::runtime_error(path.string() + ":" + std::to_string(number) + ": " + what);
        };
        const std::size_t first = line.find('\t');
        // A line without any tab passes npos on to second, and the one test below catches it.
        const std::size_t second = first == std::string::npos ? first : line.find('\t', first + 1);
        // Exactly two tabs are required, with something before each; the tags after the second may
        // be empty.
        if (second == std::string::npos || line.find('\t', second + 1) != std::string::npos || first == 0 ||
            second == first + 1) {
            throw fail("not a line of form, lemma and tags separated by tabs");
        }
        Utf8Error error;
        auto form = Utf8ToUtf16(std::string_view(line).substr(0, first), error);
        // For "kota", tab, "kot", tab, the tabs are at 4 and 8, so the lemma has 8 - 4 - 1 = 3
        // bytes.
        auto lemma = Utf8ToUtf16(std::string_view(line).substr(first + 1, second - first - 1), error);
        if (!form || !lemma) throw fail("not UTF-8");
        forms.push_back({std::move(*form), std::move(*lemma), line.substr(second + 1)});
    }
    return forms;
}

// Cuts at form feeds and leaves out empty pieces, so "a\f\fb" gives "a" and "b". Text without a
// form feed is one document.
std::vector<std::u16string> SplitDocuments(const std::u16string& text) {
    std::vector<std::u16string> documents;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find(u'\f', start);
        if (end == std::u16string::npos) end = text.size();
        if (end > start) documents.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return documents;
}

}  // namespace vantrel::restorer
